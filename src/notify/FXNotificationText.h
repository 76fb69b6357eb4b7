#pragma once

#include <QString>
#include <QStringList>

class FXFax;

// The sentence that tells what a notice is about: one of the texts for a new fax or for an
// outgoing fax or e-mail that was sent, rejected or failed, chosen by whether the fax names a
// recipient and a subject, which fill the text's markers.
class FXNotificationText {
public:
    // Empty for a kind other than 1 (arrived) and 2, 3, 4 (sent, rejected, failed).
    static QString MakeMessage(int kind, const FXFax& fax);

    // The key of the text and its arguments, in marker order; an empty key for no text.
    static QString MessageKey(int kind, const FXFax& fax, QStringList& arguments);
};
