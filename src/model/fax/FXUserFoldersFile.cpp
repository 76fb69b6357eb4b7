/*
 * Keeps the list of user folders in one XML file, each entry a name and a path. Load bounds each
 * entry, sets up a folder from it and remembers in mLeftOut the entries that failed; Save writes
 * the given folders followed by those entries, so Load must come before the first Save or the
 * stored list is replaced unseen. The version read from the root is carried over to the next Save
 * in mVersion. A path from the list is used only when it lies inside the default location;
 * otherwise the place is derived from the folder's name.
 */
#include "FXUserFoldersFile.h"

#include "FXFileConfinement.h"
#include "FXLocalIncomingFolder.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "base/Utils.h"
#include "model/FXStorableText.h"
#include "model/FXXmlFileText.h"
#include "model/UnreadableFile.h"
#include "platform/RunLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

// The list and the folders have separate places: the list file lies in configurationFolder, the
// folders' directories in defaultLocation.
FXUserFoldersFile::FXUserFoldersFile(const QString& configurationFolder, const QString& defaultLocation)
    : mDefaultUserFolderLocation(defaultLocation),
      mFile(QDir(configurationFolder).filePath(QStringLiteral("Norvane Ziz Arurod User Folders"))) {
    FXFileConfinement::AddRoot(defaultLocation);
}

QList<std::shared_ptr<FXLocalIncomingFolder>> FXUserFoldersFile::Load() {
    try {
        QList<std::shared_ptr<FXLocalIncomingFolder>> folders;
        // Cleared before any early return: entries of an earlier Load would otherwise be written
        // again by the next Save.
        mLeftOut.clear();
        QFile file(mFile);
        if (!file.exists())
            return folders;
        if (!file.open(QIODevice::ReadOnly)) {
            // Set aside, so that the next Save cannot replace the list it holds with an empty one.
            UnreadableFile::MoveAside(mFile, QStringLiteral("user folders"));
            return folders;
        }
        // Read whole and closed at once, since the file may be moved aside further down.
        const QByteArray content = file.readAll();
        file.close();
        const FXXmlFileText text(content, mFile);
        QXmlStreamReader reader(text.Text());
        int depth = 0;
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::EndElement) {
                --depth;
            } else if (token == QXmlStreamReader::StartElement) {
                ++depth;
                const QXmlStreamAttributes attributes = reader.attributes();
                // The root counts as 1 and its children as 2; each end tag steps back. A "folder"
                // element nested any deeper is ignored.
                if (depth == 1) {
                    mVersion = attributes.value(QStringLiteral("version")).toString();
                } else if (depth == 2 && reader.name() == QStringLiteral("folder")) {
                    // Bounded before use, so that an entry that ends up in mLeftOut is also saved
                    // back in its bounded form.
                    const Entry entry = BoundedEntry(attributes.value(QStringLiteral("name")).toString(),
                                                     attributes.value(QStringLiteral("path")).toString());
                    auto folder = std::make_shared<FXLocalIncomingFolder>();
                    try {
                        ParseUserFolder(entry.name, entry.path, *folder);
                        folders.append(folder);
                    } catch (...) {
                        // Raising would cost every other folder; the entry stays in the list, so
                        // that a later start finds it again.
                        mLeftOut.append(entry);
                        AppServices::Log(QStringLiteral("The user folder \"%1\" could not be set up and is "
                                                        "left out; the list keeps it")
                                             .arg(entry.name),
                                         ExceptionExtensions::StackTrace(std::current_exception()));
                    }
                    platform::Yield();
                }
            }
        }
        if (!text.Fault().isEmpty())
            AppServices::Log(text.Fault());
        // The folders read before the damage are still returned. With the damaged file set aside,
        // the next Save writes a new list of them without destroying the old content.
        if (reader.hasError() || !text.Fault().isEmpty())
            UnreadableFile::MoveAside(mFile, QStringLiteral("user folders"));
        return folders;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

FXUserFoldersFile::Entry FXUserFoldersFile::BoundedEntry(const QString& name, const QString& path) {
    // As long as the file system takes: a folder's name is one step of a path.
    constexpr qsizetype kNameBytes = 255;
    constexpr qsizetype kPathBytes = 4096;
    Entry entry{FXStorableText::Bounded(name, kNameBytes), path};
    if (entry.name.size() < name.size())
        AppServices::Log(QStringLiteral("A user folder's name of %1 characters is cut to \"%2\"")
                             .arg(name.size())
                             .arg(entry.name));
    // A place no path can name; the folder is then found by its name.
    if (FXStorableText::Bounded(path, kPathBytes).size() < path.size()) {
        // Cleared and not cut: a shortened path would name some other place. ParseUserFolder takes
        // the empty path as none.
        entry.path.clear();
        AppServices::Log(QStringLiteral("The user folder \"%1\" names a path of %2 characters")
                             .arg(entry.name)
                             .arg(path.size()));
    }
    return entry;
}

QString FXUserFoldersFile::DefaultFolderFor(const QString& location, const QString& name) {
    QString step = name;
    // The name must stay a single step below location: "a/b" becomes "a-b", while an empty name,
    // "." and ".." would name location itself or its parent and are replaced.
    step.replace(QLatin1Char('/'), QLatin1Char('-'));
    if (step.isEmpty() || step == QStringLiteral(".") || step == QStringLiteral(".."))
        step = QStringLiteral("Untitled Folder");
    // Joined as text: QDir::filePath takes a name starting with ":" for a resource path and
    // answers it alone, which a folder would then be made for in the working directory.
    return location + QLatin1Char('/') + step;
}

void FXUserFoldersFile::ParseUserFolder(const QString& name, const QString& path,
                                        FXLocalIncomingFolder& folder) const {
    try {
        folder.SetName(name);
        const QString cleaned = QDir::cleanPath(path);
        // Looked for in the path as given, because cleanPath resolves ".." by text alone:
        // "/u/A/../B" cleans to "/u/B", though the system, if A is a link, goes to another folder.
        // The uncleaned path is what the folder receives, so it has to pass by itself.
        const bool stepsUp = path.split(QLatin1Char('/')).contains(QStringLiteral(".."));
        if (path.size() > 3 && !stepsUp && FXFileConfinement::IsInside(cleaned, mDefaultUserFolderLocation)) {
            folder.SetJavaPath(path);
            return;
        }
        // Only a path that was refused is logged; an empty or very short one goes to the default
        // place without a word.
        if (path.size() > 3)
            AppServices::Log(
                QStringLiteral("The user folder \"%1\" names a place outside the user faxes folder: %2")
                    .arg(name, path));
        // Depends on the name alone, so the same entry leads to the same directory at every start.
        folder.SetJavaPath(Utils::FormatJavaFilepath(DefaultFolderFor(mDefaultUserFolderLocation, name)));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QDomElement FXUserFoldersFile::FormatUserFolder(const QString& elementName,
                                                const FXLocalIncomingFolder& folder,
                                                QDomDocument& document) const {
    try {
        return FormatEntry(elementName, {folder.Name(), folder.JavaPath()}, document);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Shared by live folders and left-out entries, so that Load reads both back in the same way.
QDomElement FXUserFoldersFile::FormatEntry(const QString& elementName, const Entry& entry,
                                           QDomDocument& document) {
    QDomElement element = document.createElement(elementName);
    element.setAttribute(QStringLiteral("name"), entry.name);
    element.setAttribute(QStringLiteral("path"), entry.path);
    return element;
}

void FXUserFoldersFile::Save(const QList<std::shared_ptr<FXLocalIncomingFolder>>& folders) {
    try {
        QDomDocument document;
        document.appendChild(document.createProcessingInstruction(
            QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
        QDomElement root = document.createElement(QStringLiteral("folders"));
        root.setAttribute(QStringLiteral("version"), mVersion);
        document.appendChild(root);
        for (const std::shared_ptr<FXLocalIncomingFolder>& folder : folders) {
            // A null entry is skipped and leaves no element in the file.
            if (folder)
                root.appendChild(FormatUserFolder(QStringLiteral("folder"), *folder, document));
            platform::Yield();
        }
        // Left-out entries go to the end: of A, B and C with B left out, the file then holds A, C,
        // B. A folder that cannot be set up today thus keeps its place on the list.
        for (const Entry& entry : std::as_const(mLeftOut))
            root.appendChild(FormatEntry(QStringLiteral("folder"), entry, document));
        // Runs once the tree is complete, so that it covers the left-out entries too, and before
        // the tree is turned into bytes.
        FXStorableText::CleanTree(document);
        FolderItemExtensions::ReplaceWithNewTextFile(mFile, document.toByteArray(),
                                                     QStringLiteral("Folders"));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
