#include "FXNotifierPreferences.h"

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

FXNotifierPreferences::FXNotifierPreferences() {
    const QString preferences = platform::SpecialFolders::PreferencesFolder();
    if (preferences.isEmpty())
        throw IOException(QStringLiteral("The system names no preferences folder"));
    QDir folder(preferences);
    const QString name = QStringLiteral("Norvane Fax");
    if (!folder.mkpath(name))
        throw IOException(QStringLiteral("Cannot create the folder %1").arg(folder.filePath(name)));
    mFile = QDir(folder.filePath(name)).filePath(QStringLiteral("Client Preferences"));
    SetDefaults();
}

void FXNotifierPreferences::SetDefaults() {
    mSettings.clear();
    mSettings.insert(Fold(kLanguage), QStringLiteral("en"));
    mSettings.insert(Fold(kNotifierBounds), QStringLiteral("-1 -1 -1 -1"));
}

void FXNotifierPreferences::Load() {
    if (!QFileInfo::exists(mFile))
        return;
    const std::optional<QByteArray> content = UnreadableFile::ReadComplete(mFile);
    if (!content)
        throw IOException(QStringLiteral("Cannot read %1").arg(mFile));
    QDomDocument document;
    QString error;
    if (!document.setContent(*content, &error))
        throw IOException(QStringLiteral("%1 is not well-formed: %2").arg(mFile, error));
    // Built aside: a failure above keeps the last good values.
    SetDefaults();
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString key = Fold(child.tagName());
        const QString text = child.text();
        if ((key == Fold(kLanguage) || key == Fold(kNotifierBounds)) && !text.isEmpty())
            mSettings.insert(key, text);
    }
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
