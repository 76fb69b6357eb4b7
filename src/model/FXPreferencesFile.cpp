#include "FXPreferencesFile.h"

#include "FXPreferencesFileLock.h"
#include "UnreadableFile.h"
#include "base/FolderItemExtensions.h"
#include "base/Utils.h"
#include "platform/PlatformExceptions.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

namespace {
const QString kRoot = QStringLiteral("Preferences");
} // namespace

QString FXPreferencesFile::Locate() {
    const QString preferences = Utils::FixPath(platform::SpecialFolders::PreferencesFolder());
    if (preferences.isEmpty())
        throw NilObjectException(QStringLiteral("The system names no preferences folder"));
    const QString folder = QDir(preferences).filePath(QStringLiteral("Norvane Fax"));
    FolderItemExtensions::CreatePrivateFolder(folder);
    return QDir(folder).filePath(QStringLiteral("Client Preferences"));
}

QDomDocument FXPreferencesFile::Document() const {
    const std::optional<QByteArray> content = UnreadableFile::ReadComplete(mFile);
    if (!content)
        throw IOException(QStringLiteral("Cannot read the preferences file %1").arg(mFile));
    QDomDocument document;
    QString error;
    if (!document.setContent(*content, &error))
        throw IOException(QStringLiteral("The preferences file %1 is not well-formed: %2").arg(mFile, error));
    return document;
}

QList<FXPreferencesFile::Element> FXPreferencesFile::Read() const {
    const QDomDocument document = Document();
    QList<Element> elements;
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        elements.append({child.tagName(), child.text()});
    return elements;
}

void FXPreferencesFile::WriteElement(const QString& name, const QString& text) const {
    const FXPreferencesFileLock lock(mFile);
    QDomDocument document;
    if (QFileInfo::exists(mFile)) {
        document = Document();
        // The document is written in UTF-8, whatever the file declared.
        if (const QDomNode first = document.firstChild();
            first.isProcessingInstruction() && first.nodeName() == QLatin1String("xml"))
            document.replaceChild(Declaration(document), first);
    } else {
        document.appendChild(Declaration(document));
        document.appendChild(document.createElement(kRoot));
    }
    QDomElement root = document.documentElement();
    QList<QDomElement> found;
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName().compare(name, Qt::CaseInsensitive) == 0)
            found.append(child);
    }
    QDomElement replacement = document.createElement(name);
    replacement.appendChild(document.createTextNode(text));
    if (found.isEmpty()) {
        root.appendChild(replacement);
    } else {
        // Both programs read the last element of the name: it takes the text, the others go.
        root.replaceChild(replacement, found.takeLast());
        for (const QDomElement& other : std::as_const(found))
            root.removeChild(other);
    }
    FolderItemExtensions::ReplaceWithNewTextFile(mFile, document.toByteArray(), kRoot);
}

QDomProcessingInstruction FXPreferencesFile::Declaration(QDomDocument& document) {
    // What QDomDocument::toByteArray writes.
    return document.createProcessingInstruction(QStringLiteral("xml"),
                                                QStringLiteral("version=\"1.0\" encoding=\"UTF-8\""));
}
