#pragma once

#include "rpc/FXCommand.h"

class FXOutgoingFax;

// "cmdSendFax": announces an outgoing fax, then uploads its recipients list to "RecipientsURI"
// and each attachment's rendered file to "AttachmentsURI". Once the server has accepted the
// fax, a failed upload raises FXHTTPException (the status as its number) whose message says
// that the fax reached the server without that upload.
class FXSendFaxCmd : public FXCommand {
public:
    FXSendFaxCmd(std::shared_ptr<FXAccount> account, std::shared_ptr<FXOutgoingFax> fax);

protected:
    void Execute() override;

private:
    XMLRPC_Message Request() const;
    void Upload(const QString& url, const QByteArray& content, const QString& contentType,
                const QString& what) const;

    std::shared_ptr<FXOutgoingFax> mOutgoingFax;
};
