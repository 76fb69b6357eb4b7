/*
 * Asks the server for one queue item, named by its queue code and ID, and overwrites the fax with
 * the answer. The fax given to the constructor serves both ends: the request is built from it, and
 * the reply's values are written back to it and to its first recipient. Failures at any step, a
 * null fax included, leave through Cascade.
 */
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
        // Tested before the request is built, because the queue code and the QID are both read
        // from the fax.
        if (!mFax)
            throw NilObjectException(QStringLiteral("No fax to read the details of"));
        std::vector<XMLRPC_Dictionary::Member> members;
        // The queue code is optional: when the fax yields none, the request names the item by its
        // QID alone.
        if (const auto code = FXQueueItem::QueueCodeOf(*mFax))
            members.emplace_back(QStringLiteral("Queue"), std::make_shared<XMLRPC_Integer>(*code));
        members.emplace_back(QStringLiteral("QID"),
                             std::make_shared<XMLRPC_Integer>(FXQueueItem::QID(*mFax)));
        const auto reply = SendRequest(SessionMessage(QStringLiteral("cmdGetQueueItemDetails"), members),
                                       QStringLiteral("CmdGetQueueItemDetailsFailedMessage"));
        const auto text = [&reply](const char* name) {
            return QString::fromUtf8(reply->Required<XMLRPC_Binary>(QLatin1String(name))->Value());
        };
        // Every member is read before the first is stored: a reply that lacks one changes nothing.
        const QString subject = text("Subject");
        const QString sender = text("From");
        // Left is the contact's field name, right the reply member that fills it; they differ for
        // the name, where To goes into FullName. The replies are read while the array is built, so
        // a missing member throws here and not in the loop that stores them.
        const QString fields[][2] = {{QStringLiteral("FullName"), text("To")},
                                     {QStringLiteral("Company"), text("Company")},
                                     {QStringLiteral("FaxNumber"), text("FaxNumber")},
                                     {QStringLiteral("Address1"), text("Address1")}};
        const QDateTime date =
            FXServerTime::FromGMT(reply->Required<XMLRPC_Date>(QStringLiteral("Date"))->Value());
        const int flags = reply->Required<XMLRPC_Integer>(QStringLiteral("Flags"))->Value();
        const int pages = FXPageCount::Read(*reply);
        const QString status = text("Status");
        const QString reason = text("Reason");
        mFax->SetSubject(subject);
        mFax->SetSender(sender);
        // A fax without recipients gets an empty contact first, so that Recipient(0) has one to
        // return. Otherwise the existing first contact is changed in place, and later recipients
        // are not touched.
        if (mFax->RecipientCount() == 0)
            mFax->AppendRecipient(std::make_shared<FXContact>(), QString());
        const std::shared_ptr<FXContact> recipient = mFax->Recipient(0);
        for (const auto& [name, value] : fields)
            recipient->SetValue(name, value);
        mFax->SetDateTime(date);
        mFax->SetFlags(flags);
        mFax->SetPageCount(pages);
        mFax->SetStatus(status);
        mFax->SetStatusMessage(reason);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
