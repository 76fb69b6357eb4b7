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
    } else {
        document.appendChild(document.createProcessingInstruction(
            QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
        document.appendChild(document.createElement(kRoot));
    }
    QDomElement root = document.documentElement();
    QDomElement found;
    for (QDomElement child = root.firstChildElement(); !child.isNull() && found.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName().compare(name, Qt::CaseInsensitive) == 0)
            found = child;
    }
    QDomElement replacement = document.createElement(name);
    replacement.appendChild(document.createTextNode(text));
    if (found.isNull())
        root.appendChild(replacement);
    else
        root.replaceChild(replacement, found);
    FolderItemExtensions::ReplaceWithNewTextFile(mFile, document.toByteArray(), kRoot);
}
