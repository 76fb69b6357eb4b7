#include "FXAddressBooksFile.h"

#include "FXAddressBook.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "base/Utils.h"
#include "model/FXStorableText.h"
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
        if (QFileInfo::exists(mFile)) {
            const std::optional<QByteArray> content = UnreadableFile::ReadComplete(mFile);
            QDomDocument document;
            if (!content || !document.setContent(*content)) {
                AppServices::Log(QStringLiteral("The address books list %1 is no XML document").arg(mFile));
                UnreadableFile::MoveAside(mFile, kLabel);
                return DefaultAddressBook();
            }
            const QDomElement root = document.documentElement();
            mVersion = root.attribute(QStringLiteral("version"));
            // Every child is an entry, whatever its name; the first usable one is the book.
            for (QDomElement child = root.firstChildElement(); !child.isNull();
                 child = child.nextSiblingElement()) {
                auto book = std::make_shared<FXAddressBook>();
                if (ParseAddressBook(child, *book))
                    return book;
                platform::Yield();
            }
        }
        return DefaultAddressBook();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXAddressBooksFile::ParseAddressBook(const QDomElement& element, FXAddressBook& book) const {
    try {
        const QString path = element.attribute(QStringLiteral("path"));
        const QString file = Utils::ParseJavaFilepath(path);
        if (file.isEmpty() || QFileInfo(file).isDir())
            return false;
        book.SetFilepath(path);
        book.SetFile(file);
        // The stored name wins over the file's title, an empty one too.
        book.SetName(element.attribute(QStringLiteral("name")));
        return true;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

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
        writer.writeEmptyElement(QStringLiteral("addressbook"));
        // Characters XML cannot hold would leave a list no later start could read.
        writer.writeAttribute(QStringLiteral("path"), FXStorableText::Clean(book.Filepath()));
        writer.writeAttribute(QStringLiteral("name"), FXStorableText::Clean(book.Name()));
        writer.writeEndDocument();
        FolderItemExtensions::ReplaceWithNewTextFile(mFile, text, kLabel);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
