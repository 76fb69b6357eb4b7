#pragma once

#include <QString>

#include <memory>

class FXAddressBook;
class QDomElement;

// The address books list "Norvane Ziz Arurod Books" of the configuration folder: one XML
// document (root "addressbooks") naming the current address book's file and name, read at
// start-up and written at quit.
class FXAddressBooksFile {
public:
    // The list in the configuration folder; the default book lives in the user data folder.
    FXAddressBooksFile(const QString& configurationFolder, const QString& userDataFolder);

    // The book of the first entry whose file exists, else the default book. A list that
    // cannot be read, or is no XML, is logged and set aside first, so the user's choice stays
    // on disk.
    std::shared_ptr<FXAddressBook> Load();
    // Writes the book as the only entry in place of the list.
    void Save(FXAddressBook& book);
    // A new book on "Norvane Fax Address Book.nvb" of the user data folder.
    std::shared_ptr<FXAddressBook> DefaultAddressBook() const;

    QString File() const { return mFile; }

private:
    bool ParseAddressBook(const QDomElement& element, FXAddressBook& book) const;

    QString mFile;
    QString mUserDataFolder;
    QString mVersion = QStringLiteral("1.0");
};
