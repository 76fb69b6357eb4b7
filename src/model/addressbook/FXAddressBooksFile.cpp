/*
 * Reads and writes the XML list that says which address book to open. Loading takes the first
 * usable entry and falls back to a default book in the user data folder when there is none.
 * Entries whose file was not found are remembered, and saving writes them back as long as the
 * loaded book is still the current one. Loading should therefore come before saving, which also
 * reuses the version it read.
 */
#include "FXAddressBooksFile.h"

#include "FXAddressBook.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "base/Utils.h"
#include "model/FXStorableText.h"
#include "model/FXXmlFileText.h"
#include "model/UnreadableFile.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QXmlStreamWriter>

namespace {

const QString kLabel = QStringLiteral("address books list");

// A stored location that could name a file: absolute, and no step out of a folder.
bool NamesALocation(const QString& path) {
    // "/a/b" passes; "b", "/a/" and "/a/../b" do not. A name that merely contains dots, such as
    // "a..b", is no step and passes.
    if (!path.startsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('/')))
        return false;
    for (const QString& step : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (step == QLatin1String(".") || step == QLatin1String(".."))
            return false;
    }
    return true;
}

} // namespace

FXAddressBooksFile::FXAddressBooksFile(const QString& configurationFolder, const QString& userDataFolder)
    : mUserDataFolder(userDataFolder) {
    if (configurationFolder.isEmpty())
        throw NilObjectException(QStringLiteral("The address books list has no folder"));
    mFile = QDir(configurationFolder).filePath(QStringLiteral("Norvane Ziz Arurod Books"));
}

std::shared_ptr<FXAddressBook> FXAddressBooksFile::DefaultAddressBook() const {
    return std::make_shared<FXAddressBook>(
        QDir(mUserDataFolder).filePath(QStringLiteral("Norvane Fax Address Book.nvb")));
}

std::shared_ptr<FXAddressBook> FXAddressBooksFile::Load() {
    try {
        // Both describe the latest load alone; entries left from an earlier one would be reported
        // and saved twice.
        mSetAsideCopy.clear();
        mMissingEntries.clear();
        const std::shared_ptr<FXAddressBook> book = ReadBook();
        // Save compares against this to tell whether the user has moved to another book since.
        mLoadedFile = book->GetFile();
        return book;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

std::shared_ptr<FXAddressBook> FXAddressBooksFile::ReadBook() {
    // No list yet is the normal state before the first save, so nothing is logged or set aside.
    if (!QFileInfo::exists(mFile))
        return DefaultAddressBook();
    const std::optional<QByteArray> content = UnreadableFile::ReadComplete(mFile);
    QDomDocument document;
    QString error;
    try {
        if (content)
            document = FXXmlFileText(*content, mFile).Document();
    } catch (const IOException& e) {
        error = e.Message();
    }
    // The document is assigned only when reading and parsing both succeed, so this one test covers
    // both failures. After a failed read the logged error text is empty.
    if (document.isNull()) {
        AppServices::Log(QStringLiteral("The address books list %1 is no XML document").arg(mFile), error);
        // Takes the unreadable list out of the way of the next save, which writes to the same
        // path.
        mSetAsideCopy = UnreadableFile::MoveAside(mFile, kLabel);
        return DefaultAddressBook();
    }
    const QDomElement root = document.documentElement();
    mVersion = root.attribute(QStringLiteral("version"));
    // Every child is an entry, whatever its name; the first usable one is the book.
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        auto book = std::make_shared<FXAddressBook>();
        // Entries behind the first usable one are not looked at, so the missing entries are those
        // that stood before it.
        if (ParseAddressBook(child, *book))
            return book;
        platform::Yield();
    }
    // The missing entries stay remembered, so saving the default book keeps them in the list.
    return DefaultAddressBook();
}

QStringList FXAddressBooksFile::MissingBooks() const {
    QStringList paths;
    for (const Entry& entry : mMissingEntries)
        paths << entry.path;
    return paths;
}

// Fills the book only when the entry is usable. After false the book is untouched, though the
// entry may have been noted as missing.
bool FXAddressBooksFile::ParseAddressBook(const QDomElement& element, FXAddressBook& book) {
    try {
        const QString path = element.attribute(QStringLiteral("path"));
        const QString file = Utils::ParseJavaFilepath(path);
        if (file.isEmpty()) {
            // Only a path that could name a file is worth keeping for a later start; other text is
            // dropped.
            if (NamesALocation(path))
                mMissingEntries.append({path, element.attribute(QStringLiteral("name"))});
            return false;
        }
        // A folder cannot be opened as a book, and as it does exist, it is not noted as missing
        // either.
        if (QFileInfo(file).isDir())
            return false;
        // The path is kept as the list wrote it, so Save can write the same text again instead of
        // forming a new one.
        book.SetFilepath(path);
        book.SetFile(file);
        // The stored name wins over the file's title, an empty one too.
        book.SetName(element.attribute(QStringLiteral("name")));
        return true;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Writes the whole list anew from the given book and the missing entries. It may change the book,
// by giving it a stored path.
void FXAddressBooksFile::Save(FXAddressBook& book) {
    try {
        if (book.Filepath().isEmpty())
            book.SetFilepath(Utils::FormatJavaFilepath(book.GetFile()));
        // The stream writer keeps the attributes in the order written: "path" before "name".
        QByteArray text;
        QXmlStreamWriter writer(&text);
        writer.setAutoFormatting(true);
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("addressbooks"));
        writer.writeAttribute(QStringLiteral("version"), mVersion);
        QList<Entry> entries;
        // Once another book has been chosen, the missing ones are no longer carried along.
        if (book.GetFile() == mLoadedFile) {
            for (const Entry& missing : std::as_const(mMissingEntries)) {
                // The current book is added below, so an entry with its path would list it twice.
                if (missing.path != book.Filepath())
                    entries << missing;
            }
        }
        // The current book comes last, because loading takes the first usable entry. If "/x/a" was
        // missing and "/y/b" was loaded, they are written in that order, and "/x/a" is opened
        // again once its file is back.
        entries.append({book.Filepath(), book.Name()});
        for (const Entry& entry : std::as_const(entries)) {
            writer.writeEmptyElement(QStringLiteral("addressbook"));
            // Characters XML cannot hold would leave a list no later start could read.
            writer.writeAttribute(QStringLiteral("path"), FXStorableText::Clean(entry.path));
            writer.writeAttribute(QStringLiteral("name"), FXStorableText::Clean(entry.name));
        }
        writer.writeEndDocument();
        FolderItemExtensions::ReplaceWithNewTextFile(mFile, text, kLabel);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
