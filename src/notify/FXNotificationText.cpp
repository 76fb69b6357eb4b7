/*
 * Builds a localization key from fragments (which of recipient and subject are known, fax or
 * e-mail, the outcome) and has the application's string table turn it into a sentence. MakeMessage
 * gets the key and its arguments from MessageKey, then looks the text up through AppServices.
 */
#include "FXNotificationText.h"

#include "base/AppServices.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXOutgoingFax.h"

namespace {

QString EventWord(int kind) {
    switch (kind) {
    case 2:
        return QStringLiteral("Sent");
    case 3:
        return QStringLiteral("Rejected");
    case 4:
        return QStringLiteral("Failed");
    default:
        return {};
    }
}

} // namespace

QString FXNotificationText::MessageKey(int kind, const FXFax& fax, QStringList& arguments) {
    arguments.clear();
    const bool incoming = kind == 1;
    // Kind 1 has no event word either, so it is told apart first; another kind without a word,
    // such as 0, ends here with the arguments already cleared.
    if (!incoming && EventWord(kind).isEmpty())
        return {};
    const auto* outgoing = dynamic_cast<const FXOutgoingFax*>(&fax);
    const bool email = outgoing && outgoing->SendMode() == 2;
    const QString subject = fax.Subject();
    QString name;
    // The first recipient alone is named, and it is touched only once the count shows that there
    // is one.
    if (fax.RecipientCount() != 0)
        name = fax.Recipient(0)->Value(QStringLiteral("FullName")).toString();

    QString form;
    if (!name.isEmpty() && !subject.isEmpty()) {
        form = QStringLiteral("AssignedAndTitled");
        // The new fax's text names its addressee first; the outgoing texts their subject.
        arguments = incoming ? QStringList{name, subject} : QStringList{subject, name};
    } else if (!name.isEmpty()) {
        form = QStringLiteral("Assigned");
        arguments = {name};
    } else if (!subject.isEmpty()) {
        form = QStringLiteral("Titled");
        arguments = {subject};
    }
    if (incoming)
        return QStringLiteral("NotifierNew") + form + QStringLiteral("FaxMessage");
    // A sent e-mail with a subject but no recipient name gives "NotifierTitledEmailSentMessage"; a
    // fax with neither gives "NotifierFaxSentMessage".
    return QStringLiteral("Notifier") + form + (email ? QStringLiteral("Email") : QStringLiteral("Fax")) +
           EventWord(kind) + QStringLiteral("Message");
}

QString FXNotificationText::MakeMessage(int kind, const FXFax& fax) {
    QStringList arguments;
    const QString key = MessageKey(kind, fax, arguments);
    if (key.isEmpty())
        return {};
    QString text = AppServices::LocalizedString(key, arguments);
    // A rejection tells why, when the server said so.
    if (kind == 3 && fax.RecipientCount() != 0 && !fax.StatusMessage().isEmpty())
        text += QLatin1Char(' ') + fax.StatusMessage();
    return text;
}
