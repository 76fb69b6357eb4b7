#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// One fax number of a person, with the label the card gives it.
struct VCardFax {
    QString label;
    QString number;
};

// What the client takes of one person of the system address book, as the card holds it.
struct VCardPerson {
    QString uid;
    QString fullName;
    QString firstName;
    QString middleName;
    QString lastName;
    QString organisation;
    QString title;
    QList<VCardFax> faxes;
    // The preferred entries, else the first.
    QString email;
    QString street;
    QString city;
    QString region;
    QString postalCode;
    QString country;
};

// The system address book on Linux: a folder of vCard files (*.vcf, vCard 3.0 and 4.0), by
// default $XDG_DATA_HOME/contacts. A "TEL" whose TYPE includes "fax", or whose label contains
// "fax", letter case ignored, is a fax number.
class VCardFolder {
public:
    struct Contents {
        QList<VCardPerson> people;
        // One line for each file or card that could not be read and was passed over.
        QStringList problems;
    };

    static QString DefaultFolder();

    explicit VCardFolder(const QString& folder) : mFolder(folder) {}

    // The people of every card file in the order of the file names. A missing folder holds
    // none; one that cannot be listed raises IOException.
    Contents Read() const;
    // The cards of one file's text; a card without its end is a problem and left out.
    static Contents ParseCards(const QString& text);

private:
    QString mFolder;
};

} // namespace platform
