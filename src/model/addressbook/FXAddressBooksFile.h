#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class FXAddressBook;
class QDomElement;

// The address books list "Norvane Ziz Arurod Books" of the configuration folder: one XML
// document (root "addressbooks") naming the current address book's file and name, after those
// of books whose files were missing at start-up, read at start-up and written at quit.
class FXAddressBooksFile {
public:
    // The list in the configuration folder; the default book lives in the user data folder.
    FXAddressBooksFile(const QString& configurationFolder, const QString& userDataFolder);

    // The book of the first entry whose file exists, else the default book. Entries before it
    // whose files are missing (a drive not mounted) are kept for the save. A list that cannot
    // be read, or is no XML, is logged and set aside first, so the user's choice stays on disk.
    std::shared_ptr<FXAddressBook> Load();
    // Writes the book's entry in place of the list: after the kept entries while it is the
    // book that Load gave, so that the next start opens the user's choice once it is back;
    // alone once the user has chosen another file.
    void Save(FXAddressBook& book);
    // A new book on "Norvane Fax Address Book.nvb" of the user data folder.
    std::shared_ptr<FXAddressBook> DefaultAddressBook() const;

    QString File() const { return mFile; }
    // Where the last load set aside a list it could not read; empty when it read the list.
    QString SetAsideCopy() const { return mSetAsideCopy; }
    // The stored locations of the kept entries whose files were missing at the last load.
    QStringList MissingBooks() const;

private:
    struct Entry {
        QString path;
        QString name;
    };

    std::shared_ptr<FXAddressBook> ReadBook();
    // False for an entry that names no book file; one whose file is missing is added to
    // mMissingEntries.
    bool ParseAddressBook(const QDomElement& element, FXAddressBook& book);

    QString mFile;
    QString mUserDataFolder;
    QString mVersion = QStringLiteral("1.0");
    QString mSetAsideCopy;
    QList<Entry> mMissingEntries;
    // The file of the book the last load gave.
    QString mLoadedFile;
};
