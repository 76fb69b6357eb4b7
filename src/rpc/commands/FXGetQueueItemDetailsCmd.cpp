#include "FXGetQueueItemDetailsCmd.h"

#include "FXPageCount.h"
#include "base/ExceptionExtensions.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXFax.h"
#include "rpc/FXQueueItem.h"
#include "rpc/FXServerTime.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"
#include "rpc/xmlrpc/XMLRPC_Date.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"

FXGetQueueItemDetailsCmd::FXGetQueueItemDetailsCmd(std::shared_ptr<FXAccount> account,
                                                   std::shared_ptr<FXFax> fax)
    : FXCommand(std::move(account)), mFax(std::move(fax)) {}

void FXGetQueueItemDetailsCmd::Execute() {
    try {
        if (!mFax)
            throw NilObjectException(QStringLiteral("No fax to read the details of"));
        std::vector<XMLRPC_Dictionary::Member> members;
        if (const auto code = FXQueueItem::QueueCodeOf(*mFax))
            members.emplace_back(QStringLiteral("Queue"), std::make_shared<XMLRPC_Integer>(*code));
        members.emplace_back(QStringLiteral("QID"),
                             std::make_shared<XMLRPC_Integer>(FXQueueItem::QID(*mFax)));
        const auto reply = SendRequest(SessionMessage(QStringLiteral("cmdGetQueueItemDetails"), members),
                                       QStringLiteral("CmdGetQueueItemDetailsFailedMessage"));
        const auto text = [&reply](const char* name) {
            return QString::fromUtf8(reply->Required<XMLRPC_Binary>(QLatin1String(name))->Value());
        };
        mFax->SetSubject(text("Subject"));
        mFax->SetSender(text("From"));
        if (mFax->RecipientCount() == 0)
            mFax->AppendRecipient(std::make_shared<FXContact>(), QString());
        const std::shared_ptr<FXContact> recipient = mFax->Recipient(0);
        recipient->SetValue(QStringLiteral("FullName"), text("To"));
        recipient->SetValue(QStringLiteral("Company"), text("Company"));
        recipient->SetValue(QStringLiteral("FaxNumber"), text("FaxNumber"));
        recipient->SetValue(QStringLiteral("Address1"), text("Address1"));
        mFax->SetDateTime(
            FXServerTime::FromGMT(reply->Required<XMLRPC_Date>(QStringLiteral("Date"))->Value()));
        mFax->SetFlags(reply->Required<XMLRPC_Integer>(QStringLiteral("Flags"))->Value());
        mFax->SetPageCount(FXPageCount::Read(*reply));
        mFax->SetStatus(text("Status"));
        mFax->SetStatusMessage(text("Reason"));
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("FXGetQueueItemDetailsCmd.Execute"));
    }
}
