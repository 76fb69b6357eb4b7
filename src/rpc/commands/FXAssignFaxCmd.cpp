#include "FXAssignFaxCmd.h"

#include "base/ExceptionExtensions.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "rpc/FXQueueItem.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"

namespace {
XMLRPC_ValuePtr OrUnknown(const QString& text) {
    return std::make_shared<XMLRPC_Binary>(text.isEmpty() ? QByteArrayLiteral("<Unknown>") : text.toUtf8());
}
} // namespace

FXAssignFaxCmd::FXAssignFaxCmd(std::shared_ptr<FXAccount> account, std::shared_ptr<FXIncomingFax> fax,
                               QString sender, QString senderNumber, QString recipient, QString subject)
    : FXCommand(std::move(account)), mIncomingFax(std::move(fax)), mSender(std::move(sender)),
      mSenderNumber(std::move(senderNumber)), mRecipient(std::move(recipient)), mSubject(std::move(subject)) {
}

void FXAssignFaxCmd::Execute() {
    try {
        if (!mIncomingFax)
            throw NilObjectException(QStringLiteral("No fax to assign"));
        SendRequest(SessionMessage(QStringLiteral("cmdAssignFax"),
                                   {{QStringLiteral("QID"),
                                     std::make_shared<XMLRPC_Integer>(FXQueueItem::QID(*mIncomingFax))},
                                    {QStringLiteral("From"), OrUnknown(mSender)},
                                    {QStringLiteral("FromNumber"), OrUnknown(mSenderNumber)},
                                    {QStringLiteral("To"), OrUnknown(mRecipient)},
                                    {QStringLiteral("Subject"), OrUnknown(mSubject)}}),
                    QStringLiteral("CmdAssignFaxFailedMessage"));
        mIncomingFax->DeleteAllRecipients();
        if (!mRecipient.isEmpty()) {
            auto contact = std::make_shared<FXContact>();
            contact->SetValue(QStringLiteral("FullName"), mRecipient);
            mIncomingFax->AppendRecipient(contact, QString());
        }
        mIncomingFax->SetSenderNumber(mSenderNumber);
        mIncomingFax->SetSubject(mSubject);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
