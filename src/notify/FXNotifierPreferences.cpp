#include "FXNotifierPreferences.h"

#include "model/FXPreferences.h"

namespace {
const QString kLanguage = QStringLiteral("Language");
const QString kNotifierBounds = QStringLiteral("NotifierBounds");
} // namespace

FXNotifierPreferences::FXNotifierPreferences() : mFile(FXPreferencesFile::Locate()), mReading(mFile.File()) {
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
    const QList<FXPreferencesFile::Element> elements = mFile.Read();
    SetDefaults();
    // Of several elements of a key the last with a text counts, the one the bounds write gives it.
    for (const FXPreferencesFile::Element& element : elements) {
        const QString key = Fold(element.name);
        if ((key == Fold(kLanguage) || key == Fold(kNotifierBounds)) && !element.text.isEmpty())
            mSettings.insert(key, element.text);
    }
    mReading.Record(stamp);
}

void FXNotifierPreferences::SaveBounds() {
    mFile.WriteElement(kNotifierBounds, StringSetting(kNotifierBounds));
}

QString FXNotifierPreferences::StringSetting(const QString& key) const {
    return mSettings.value(Fold(key));
}

QList<int> FXNotifierPreferences::BoundsSetting(const QString& key) const {
    // The first four numbers count; those not stored are -1.
    QList<int> bounds = FXPreferences::IntegerArray(StringSetting(key)).mid(0, 4);
    while (bounds.size() < 4)
        bounds.append(-1);
    return bounds;
}

void FXNotifierPreferences::SetBoundsSetting(const QString& key, const QList<int>& bounds) {
    mSettings.insert(Fold(key), FXPreferences::BoundsText(bounds));
}
