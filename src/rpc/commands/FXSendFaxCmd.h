#pragma once

#include "rpc/FXCommand.h"

class FXOutgoingFax;

// "cmdSendFax": announces an outgoing fax, then uploads its recipients list to "RecipientsURI"
// and each attachment's rendered file to "AttachmentsURI". An attachment whose page file is
// gone raises FXHTTPException numbered 0 before the fax is announced. Once the server has
// accepted the fax, any failure of an upload (a refusal, an error page, a dropped connection or
// one that stalled, a file that cannot be read) raises FXHTTPException, numbered with the HTTP
// status (0 when none came), whose message says that the fax reached the server without that
// part, named as the user attached it. A cancel stays a cancel.
class FXSendFaxCmd : public FXCommand {
public:
    FXSendFaxCmd(std::shared_ptr<FXAccount> account, std::shared_ptr<FXOutgoingFax> fax);

protected:
    void Execute() override;

private:
    XMLRPC_Message Request() const;
    void UploadParts(const QString& recipientsURL, const QString& attachmentsURL) const;
    // Inside a catch handler of an upload: the one failure of a fax the server holds in part.
    [[noreturn]] void RaiseUploadFailure(const QString& what, int status) const;

    std::shared_ptr<FXOutgoingFax> mOutgoingFax;
};
