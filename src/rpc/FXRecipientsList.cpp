/*
 * Builds the text of a recipients list from a fax and its contacts. Format starts with the header
 * line and appends lines from FormatRecipient, which reads the contact's fields, takes the number
 * from FaxNumber and cleans each value before joining. The e-mail addresses come from the fax, not
 * from the contact's fields. The text stays a QString until Format encodes it as a whole.
 */
#include "FXRecipientsList.h"

#include "base/AppServices.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXOutgoingFax.h"
#include "platform/RunLock.h"

#include <QStringList>

namespace {
const QString kLineEnd = QStringLiteral("\r\n");

// Replaces one character by one, so the length stays: CR LF inside a value becomes two spaces.
QString Clean(QString value) {
    for (QChar& c : value) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return value;
}

QString Field(const FXContact& contact, const char* name) {
    return contact.Value(QLatin1String(name)).toString();
}
} // namespace

QString FXRecipientsList::FormatRecipientHeaders() {
    return QStringLiteral(
               "FullName\tFirstName\tLastName\tSalution\tTitle\tCompany\tSmartDialing\tCountryCode\t"
               "AreaCode\tNumber\tAddress1\tAddress2\tCity\tState\tCountry\tPostalCode\tEmail\t"
               "EmailCc\tEmailBcc\tCommType\tCustom1\tCustom2\tCustom3") +
           kLineEnd;
}

// The prefix is added only to a contact of the system kind, and only while AddAABPrefix is on;
// without preferences the number stays as stored.
QString FXRecipientsList::FaxNumber(const FXContact& contact) {
    const QString number = Field(contact, "FaxNumber");
    const FXPreferences* preferences = AppServices::Preferences();
    if (contact.Kind() != FXContact::KindSystem || !preferences ||
        !preferences->BooleanSetting(QStringLiteral("AddAABPrefix")))
        return number;
    // Only the digits 0 to 9 count: "(555) 123-4567" has 10, so a length setting of 10 adds the
    // prefix and 7 does not. A setting of 0 adds it whatever the count.
    const auto digits =
        std::count_if(number.cbegin(), number.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const int length = preferences->IntegerSetting(QStringLiteral("AABNumberLengthToPrefix"));
    if (length == 0 || length == digits)
        return preferences->StringSetting(QStringLiteral("AABPrefix")) + number;
    return number;
}

QString FXRecipientsList::FormatRecipient(const FXContact* contact, int communicationType, const QString& to,
                                          const QString& cc, const QString& bcc) {
    if (!contact)
        return {};
    const QString commType = communicationType == 3   ? QStringLiteral("3")
                             : communicationType == 2 ? QStringLiteral("2")
                                                      : QStringLiteral("1");
    // The values stand in the order of the header's 23 columns, since only the position ties a
    // value to its name; a column added or moved there needs the same change here.
    const QStringList values{
        Field(*contact, "FullName"),
        Field(*contact, "FirstName"),
        Field(*contact, "LastName"),
        Field(*contact, "Salutation"),
        Field(*contact, "Title"),
        Field(*contact, "Company"),
        contact->Value(QStringLiteral("SmartDialing")).toBool() ? QStringLiteral("1") : QStringLiteral("0"),
        Field(*contact, "CountryCode"),
        Field(*contact, "AreaCode"),
        FaxNumber(*contact),
        Field(*contact, "Address1"),
        Field(*contact, "Address2"),
        Field(*contact, "City"),
        Field(*contact, "State"),
        Field(*contact, "Country"),
        Field(*contact, "PostalCode"),
        to,
        cc,
        bcc,
        commType,
        Field(*contact, "Custom1"),
        Field(*contact, "Custom2"),
        Field(*contact, "Custom3"),
    };
    QStringList cleaned;
    for (const QString& value : values)
        cleaned << Clean(value);
    return cleaned.join(QLatin1Char('\t')) + kLineEnd;
}

QByteArray FXRecipientsList::Format(const FXOutgoingFax& fax) {
    QString list = FormatRecipientHeaders();
    if (fax.SendMode() == 2 || fax.SendMode() == 3) {
        QString to;
        QString cc;
        QString bcc;
        fax.RecipientAddresses(to, cc, bcc);
        // One line carries all the addresses, with the first recipient's contact fields. A fax in
        // mode 3 with two recipients and an address thus gives one line of type 2 and two of type
        // 1 after the header.
        if (!to.isEmpty() || !cc.isEmpty() || !bcc.isEmpty())
            list += FormatRecipient(fax.Recipient(0).get(), 2, to, cc, bcc);
    }
    if (fax.SendMode() != 2) {
        for (int i = 0; i < fax.RecipientCount(); ++i) {
            list += FormatRecipient(fax.Recipient(i).get(), 1, {}, {}, {});
            platform::Yield();
        }
    }
    return list.toUtf8();
}
