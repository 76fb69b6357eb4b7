#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class FXContact;
class FXOutgoingFax;

// The recipients list that a send uploads: a header line of 23 column names, then the e-mail
// line (send modes 2 and 3, when any address is given) and one fax line per recipient (modes
// 1 and 3), TAB-separated, each line ended by CR LF, UTF-8. The format has no escapes, so a
// TAB or line break inside a value becomes a space.
class FXRecipientsList {
public:
    static QByteArray Format(const FXOutgoingFax& fax);

    static QString FormatRecipientHeaders();
    // Empty for no contact. communicationType: 2 and 3 as given, anything else 1.
    static QString FormatRecipient(const FXContact* contact, int communicationType, const QString& to,
                                   const QString& cc, const QString& bcc);
    // The contact's fax number, with the system address book's prefix where the settings ask.
    static QString FaxNumber(const FXContact& contact);
};
