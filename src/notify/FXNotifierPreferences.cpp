#include "FXNotifierPreferences.h"

#include "base/FolderItemExtensions.h"
#include "model/FXPreferencesFileLock.h"
#include "model/LeadingNumber.h"
#include "model/UnreadableFile.h"
#include "platform/PlatformExceptions.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QDomDocument>

namespace {
const QString kLanguage = QStringLiteral("Language");
const QString kNotifierBounds = QStringLiteral("NotifierBounds");
} // namespace

namespace {
QString PreferencesFile() {
    const QString preferences = platform::SpecialFolders::PreferencesFolder();
    if (preferences.isEmpty())
        throw IOException(QStringLiteral("The system names no preferences folder"));
    QDir folder(preferences);
    const QString name = QStringLiteral("Norvane Fax");
    if (!folder.mkpath(name))
        throw IOException(QStringLiteral("Cannot create the folder %1").arg(folder.filePath(name)));
    return QDir(folder.filePath(name)).filePath(QStringLiteral("Client Preferences"));
}

QDomDocument ReadDocument(const QString& file) {
    const std::optional<QByteArray> content = UnreadableFile::ReadComplete(file);
    if (!content)
        throw IOException(QStringLiteral("Cannot read %1").arg(file));
    QDomDocument document;
    QString error;
    if (!document.setContent(*content, &error))
        throw IOException(QStringLiteral("%1 is not well-formed: %2").arg(file, error));
    return document;
}
} // namespace

FXNotifierPreferences::FXNotifierPreferences() : mReading(PreferencesFile()) {
    SetDefaults();
}

void FXNotifierPreferences::SetDefaults() {
    mSettings.clear();
    mSettings.insert(Fold(kLanguage), QStringLiteral("en"));
    mSettings.insert(Fold(kNotifierBounds), QStringLiteral("-1 -1 -1 -1"));
}

void FXNotifierPreferences::Load() {
    const std::optional<FXFileStamp> stamp = mReading.Begin();
    if (!stamp)
        return;
    // A failure here keeps the last good values.
    const QDomDocument document = ReadDocument(File());
    SetDefaults();
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString key = Fold(child.tagName());
        const QString text = child.text();
        if ((key == Fold(kLanguage) || key == Fold(kNotifierBounds)) && !text.isEmpty())
            mSettings.insert(key, text);
    }
    mReading.Record(stamp);
}

void FXNotifierPreferences::SaveBounds() {
    const FXPreferencesFileLock lock(File());
    QDomDocument document;
    if (QFileInfo::exists(File())) {
        document = ReadDocument(File());
    } else {
        document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                                  QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
        document.appendChild(document.createElement(QStringLiteral("Preferences")));
    }
    QDomElement root = document.documentElement();
    QDomElement bounds;
    for (QDomElement child = root.firstChildElement(); !child.isNull() && bounds.isNull();
         child = child.nextSiblingElement()) {
        if (Fold(child.tagName()) == Fold(kNotifierBounds))
            bounds = child;
    }
    QDomElement replacement = document.createElement(kNotifierBounds);
    replacement.appendChild(document.createTextNode(StringSetting(kNotifierBounds)));
    if (bounds.isNull())
        root.appendChild(replacement);
    else
        root.replaceChild(replacement, bounds);
    FolderItemExtensions::ReplaceWithNewTextFile(File(), document.toByteArray(), QStringLiteral("preferences"));
}

QString FXNotifierPreferences::StringSetting(const QString& key) const {
    return mSettings.value(Fold(key));
}

QList<int> FXNotifierPreferences::BoundsSetting(const QString& key) const {
    QList<int> bounds{-1, -1, -1, -1};
    const QString text = StringSetting(key);
    if (text.isEmpty())
        return bounds;
    // Single blanks separate the numbers; a doubled blank gives an empty piece, read as 0.
    const QStringList pieces = text.split(QLatin1Char(' '));
    for (qsizetype i = 0; i < qMin<qsizetype>(4, pieces.size()); ++i)
        bounds[i] = LeadingNumber::Integer(pieces[i]);
    return bounds;
}

void FXNotifierPreferences::SetBoundsSetting(const QString& key, const QList<int>& bounds) {
    if (bounds.size() < 4)
        throw OutOfBoundsException(QStringLiteral("A bounds setting needs four numbers"));
    QStringList pieces;
    for (qsizetype i = 0; i < 4; ++i)
        pieces << QString::number(bounds[i]);
    mSettings.insert(Fold(key), pieces.join(QLatin1Char(' ')));
}
