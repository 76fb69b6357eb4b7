#include "FXProtocolSettings.h"

#include "base/AppServices.h"
#include "model/FXPreferences.h"

namespace {
const QString kIgnoredUpdateVersionKey = QStringLiteral("IgnoredUpdateVersion");
}

QString FXProtocolSettings::WebSiteURL() {
    return Text(kWebSiteKey, FXPreferences::kWebSiteDefault);
}

QString FXProtocolSettings::UpdateFeedURL() {
    return Text(kUpdateFeedKey, FXPreferences::UpdateFeedDefault());
}

QString FXProtocolSettings::DownloadPageURL() {
    return Text(kDownloadPageKey, FXPreferences::kDownloadPageDefault);
}

QString FXProtocolSettings::SupportSettingsURL() {
    return Text(QStringLiteral("SupportSettingsURL"), FXPreferences::SupportSettingsDefault());
}

QString FXProtocolSettings::SupportMailHostName() {
    return Text(QStringLiteral("SupportMailHostName"), FXPreferences::kSupportMailHostDefault);
}

QString FXProtocolSettings::SupportMailboxAddress() {
    return Text(QStringLiteral("SupportMailboxAddress"), FXPreferences::kSupportMailboxDefault);
}

bool FXProtocolSettings::Enabled(const QString& key) {
    FXPreferences* preferences = AppServices::Preferences();
    return !preferences || preferences->BooleanSetting(key);
}

QString FXProtocolSettings::IgnoredUpdateVersion() {
    FXPreferences* preferences = AppServices::Preferences();
    return preferences ? preferences->StringSetting(kIgnoredUpdateVersionKey) : QString();
}

void FXProtocolSettings::SetIgnoredUpdateVersion(const QString& version) {
    if (FXPreferences* preferences = AppServices::Preferences())
        preferences->SetSetting(kIgnoredUpdateVersionKey, version);
}

QString FXProtocolSettings::Text(const QString& key, const QString& fallback) {
    FXPreferences* preferences = AppServices::Preferences();
    const QString value = preferences ? preferences->StringSetting(key) : QString();
    return value.isEmpty() ? fallback : value;
}
