/*
 * Changes an outgoing fax's details on the server first and in the local fax afterwards. Execute
 * gathers the contact's values into a list, sends them in one request and reuses that list for the
 * write-back, so both sides get the same texts. The setters stand after the request, so an
 * exception up to that point leaves the fax as it was.
 */
#include "FXSetQueueItemDetailsCmd.h"

#include "base/ExceptionExtensions.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXOutgoingFax.h"
#include "rpc/FXQueueItem.h"
#include "rpc/FXServerTime.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"
#include "rpc/xmlrpc/XMLRPC_Date.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"

#include <QStringList>

FXSetQueueItemDetailsCmd::FXSetQueueItemDetailsCmd(std::shared_ptr<FXAccount> account,
                                                   std::shared_ptr<FXOutgoingFax> fax, QString subject,
                                                   QString sender, std::shared_ptr<FXContact> recipient,
                                                   QDateTime dateTime)
    : FXCommand(std::move(account)), mFax(std::move(fax)), mSubject(std::move(subject)),
      mSender(std::move(sender)), mRecipient(std::move(recipient)), mDateTime(std::move(dateTime)) {}

void FXSetQueueItemDetailsCmd::Execute() {
    try {
        if (!mFax || !mRecipient)
            throw NilObjectException(QStringLiteral("No fax or recipient to change"));
        const std::shared_ptr<FXContact> current = mFax->Recipient(0);
        // For "Address1" the presence of the key decides, not its text: a contact that holds the
        // key with an empty value erases the address, while one without it takes the value of the
        // item's first recipient.
        const auto field = [&](const QString& name) {
            const auto fields = mRecipient->GetDictionary();
            if (name == QLatin1String("Address1") && current && (!fields || !fields->contains(name)))
                return current->Value(name).toString();
            return mRecipient->Value(name).toString();
        };
        const QStringList names{QStringLiteral("FullName"), QStringLiteral("Company"),
                                QStringLiteral("FaxNumber"), QStringLiteral("Address1")};
        // The values keep the order of the names: the request picks them by index 0 to 3 and the
        // write-back pairs them by index again. Reordering the names means changing the indexes
        // too.
        QStringList values;
        for (const QString& name : names)
            values << field(name);
        const auto text = [](const QString& value) {
            return std::make_shared<XMLRPC_Binary>(value.toUtf8());
        };
        SendRequest(
            SessionMessage(
                QStringLiteral("cmdSetQueueItemDetails"),
                {{QStringLiteral("Queue"), std::make_shared<XMLRPC_Integer>(FXQueueItem::kOutgoing)},
                 {QStringLiteral("QID"), std::make_shared<XMLRPC_Integer>(FXQueueItem::QID(*mFax))},
                 {QStringLiteral("Subject"), text(mSubject)},
                 {QStringLiteral("From"), text(mSender)},
                 {QStringLiteral("To"), text(values[0])},
                 {QStringLiteral("Company"), text(values[1])},
                 {QStringLiteral("FaxNumber"), text(values[2])},
                 {QStringLiteral("Address1"), text(values[3])},
                 {QStringLiteral("Date"), std::make_shared<XMLRPC_Date>(FXServerTime::ToGMT(mDateTime))}}),
            QStringLiteral("CmdSetQueueItemDetailsFailedMessage"));
        mFax->SetSubject(mSubject);
        mFax->SetSender(mSender);
        std::shared_ptr<FXContact> recipient = current;
        // An item without a recipient takes one, so that the values are not lost.
        if (!recipient) {
            recipient = std::make_shared<FXContact>();
            mFax->AppendRecipient(recipient, QString());
        }
        for (int i = 0; i < names.size(); ++i)
            recipient->SetValue(names[i], values[i]);
        // The fax keeps the date as it was given; just the request carries it converted to GMT.
        mFax->SetDateTime(mDateTime);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
