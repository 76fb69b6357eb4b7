// The settings files a start reads, each read from the same bytes: the accounts file, the
// preferences file and the older release's settings that the preferences take over.

#include "FuzzSupport.h"

#include "model/FXAccount.h"
#include "model/FXAccountsFile.h"
#include "model/FXPreferences.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Beside the preferences file, where the older release left its settings.
QString OlderSettingsFile(const FXPreferences& preferences) {
    return QFileInfo(preferences.File()).dir().filePath(QStringLiteral("Client/Norvane Ziz Arurod Prefs"));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray content = fuzz::Bytes(data, size);

    const QDir home(fuzz::FreshHome());
    FXAccountsFile accounts(home.filePath(QStringLiteral("Configuration")));
    fuzz::WriteFile(accounts.File(), content);
    fuzz::Tolerating([&] {
        for (const std::shared_ptr<FXAccount>& account : accounts.Load())
            account->Dispose();
    });

    // One file per home, so that neither reader's outcome hides the other's.
    fuzz::FreshHome();
    fuzz::Tolerating([&] {
        FXPreferences preferences;
        fuzz::WriteFile(OlderSettingsFile(preferences), content);
        preferences.Load();
    });
    fuzz::FreshHome();
    fuzz::Tolerating([&] {
        FXPreferences preferences;
        fuzz::WriteFile(preferences.File(), content);
        preferences.Load();
    });
    return 0;
}
