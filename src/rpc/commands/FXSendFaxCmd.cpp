#include "FXSendFaxCmd.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/FXAccount.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"
#include "platform/RunLock.h"
#include "rpc/FXRecipientsList.h"
#include "rpc/FXServerTime.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"
#include "rpc/xmlrpc/XMLRPC_Boolean.h"
#include "rpc/xmlrpc/XMLRPC_Date.h"
#include "rpc/xmlrpc/XMLRPC_Double.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"
#include "rpc/xmlrpc/XMLRPC_String.h"

#include <QFile>
#include <QFileInfo>

namespace {
constexpr int kHttpOk = 200;

void Log(const QString& text) {
    AppServices::Log(text);
}

XMLRPC_ValuePtr Text(const QString& text) {
    return std::make_shared<XMLRPC_Binary>(text.toUtf8());
}

QList<std::shared_ptr<FXAttachment>> Attachments(const FXOutgoingFax& fax) {
    QList<std::shared_ptr<FXAttachment>> attachments;
    for (int i = 0; i < fax.AttachmentCount(); ++i) {
        if (const std::shared_ptr<FXAttachment> attachment = fax.Attachment(i))
            attachments << attachment;
        platform::Yield();
    }
    return attachments;
}

// The document as the user attached it, not the page file stored for it: the file they chose,
// else the name that the composer lists.
QString AttachedName(const FXAttachment& attachment) {
    const QString original = attachment.OriginalFile();
    if (!original.isEmpty() && original != attachment.RenderedFile())
        return QFileInfo(original).fileName();
    return attachment.Name().isEmpty() ? QFileInfo(attachment.RenderedFile()).fileName() : attachment.Name();
}
} // namespace

FXSendFaxCmd::FXSendFaxCmd(std::shared_ptr<FXAccount> account, std::shared_ptr<FXOutgoingFax> fax)
    : FXCommand(std::move(account)), mOutgoingFax(std::move(fax)) {}

XMLRPC_Message FXSendFaxCmd::Request() const {
    const FXOutgoingFax& fax = *mOutgoingFax;
    const QDateTime when = fax.DateTime().isValid() ? fax.DateTime() : QDateTime::currentDateTime();
    const QStringList billing = fax.Billing();
    std::vector<XMLRPC_Dictionary::Member> members{
        {QStringLiteral("From"), Text(fax.Sender())},
        {QStringLiteral("Subject"), Text(fax.Subject())},
        {QStringLiteral("SendDateTime"), std::make_shared<XMLRPC_Date>(FXServerTime::ToGMT(when))},
        {QStringLiteral("Priority"), std::make_shared<XMLRPC_Integer>(fax.Priority())},
        {QStringLiteral("Resolution"), std::make_shared<XMLRPC_Integer>(fax.FineResolution() ? 1 : 0)},
        {QStringLiteral("CoverPage"), std::make_shared<XMLRPC_Integer>(fax.CoverPage())},
        {QStringLiteral("Private"), std::make_shared<XMLRPC_Boolean>(fax.Confidential())},
        {QStringLiteral("Comment"), Text(fax.Comment())},
        {QStringLiteral("Billing1"), Text(billing.value(0))},
        {QStringLiteral("Billing2"), Text(billing.value(1))},
        {QStringLiteral("Billing3"), Text(billing.value(2))},
    };
    const FXUser& user = UserRecord();
    if (user.AllowLineChange()) {
        const int line = fax.LineUse();
        const int bits = line <= 0 || line > 32 ? 0 : static_cast<int>(uint32_t(1) << (line - 1));
        members.emplace_back(QStringLiteral("LineUse"), std::make_shared<XMLRPC_Integer>(bits));
    }
    if (user.AllowPhoneCardChange())
        members.emplace_back(QStringLiteral("PhoneCardInfo"), Text(fax.PhoneCardInfo()));
    int count = 0;
    qint64 size = 0;
    for (const auto& attachment : Attachments(fax)) {
        ++count;
        size += QFileInfo(attachment->RenderedFile()).size();
    }
    members.emplace_back(QStringLiteral("NumAttachments"), std::make_shared<XMLRPC_Integer>(count));
    members.emplace_back(QStringLiteral("AttachmentsSize"), std::make_shared<XMLRPC_Double>(double(size)));
    return SessionMessage(QStringLiteral("cmdSendFax"), members);
}

void FXSendFaxCmd::UploadParts(const QString& recipientsURL, const QString& attachmentsURL) const {
    QString what = AppServices::LocalizedString(QStringLiteral("CmdSendFaxRecipientsList"));
    try {
        Log(QStringLiteral("FXSendFaxCmd.Execute: 4"));
        Upload(recipientsURL, FXRecipientsList::Format(*mOutgoingFax),
               QStringLiteral("tab-separated-values"));
        Log(QStringLiteral("FXSendFaxCmd.Execute: 5"));
        for (const auto& attachment : Attachments(*mOutgoingFax)) {
            const QString path = attachment->RenderedFile();
            what = AttachedName(*attachment);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw IOException(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
            const QByteArray bytes = file.readAll();
            file.close();
            Upload(attachmentsURL, bytes, attachment->Type());
            platform::Yield();
        }
    } catch (const CancelledException&) {
        throw;
    } catch (const FXHTTPException& error) {
        RaiseUploadFailure(what, error.ErrorNumber());
    } catch (...) {
        RaiseUploadFailure(what, 0);
    }
}

void FXSendFaxCmd::RaiseUploadFailure(const QString& what, int status) const {
    // The server has the fax already: whatever went wrong, the user must learn that this part did
    // not arrive, and the caller must not take the fax for sent.
    AppServices::Log(QStringLiteral("**FXSendFaxCmd: an upload failed after the fax was accepted"),
                     ExceptionExtensions::ForLog(std::current_exception()));
    // An upload fails with status 200 only when the server answered with an error page.
    const QString key = status == kHttpOk ? QStringLiteral("CmdSendFaxUploadErrorPageMessage")
                                          : QStringLiteral("CmdSendFaxUploadFailedMessage");
    throw FXHTTPException(AppServices::LocalizedString(key, {mOutgoingFax->Subject(), what}), status);
}

void FXSendFaxCmd::Execute() {
    try {
        Log(QStringLiteral("FXSendFaxCmd.Execute: 1"));
        // Returning here would let the caller file the fax as sent.
        if (!mOutgoingFax) {
            Log(QStringLiteral("**FXSendFaxCmd: OutgoingFax is Nil"));
            throw NilObjectException(QStringLiteral("No fax to send"));
        }
        if (!AccountPtr()) {
            Log(QStringLiteral("**FXSendFaxCmd: Account is Nil"));
            throw NilObjectException(QStringLiteral("No account to send the fax with"));
        }
        // A document without its pages would leave the fax short on the server; nothing is sent.
        if (const std::shared_ptr<FXAttachment> missing = mOutgoingFax->AttachmentWithoutPages()) {
            Log(QStringLiteral("**FXSendFaxCmd: no page file for ") + missing->RenderedFilepath());
            throw FXUnsentHTTPException(
                AppServices::LocalizedString(QStringLiteral("CmdSendFaxPagesMissingMessage"),
                                             {mOutgoingFax->Subject(), AttachedName(*missing)}),
                0);
        }
        const XMLRPC_Message message = Request();
        Log(QStringLiteral("FXSendFaxCmd.Execute: 3"));
        const auto reply = SendRequest(message, QStringLiteral("CmdSendFaxFailedMessage"));
        // Both places are known before the first upload: a reply that lacks one sends nothing.
        const QString recipientsURL =
            MakeURLFromURI(reply->Required<XMLRPC_String>(QStringLiteral("RecipientsURI"))->Value());
        const QString attachmentsURL =
            MakeURLFromURI(reply->Required<XMLRPC_String>(QStringLiteral("AttachmentsURI"))->Value());
        UploadParts(recipientsURL, attachmentsURL);
        Log(QStringLiteral("FXSendFaxCmd.Execute: 6"));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
