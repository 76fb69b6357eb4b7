// The settings files a start reads, each read from the same bytes: the accounts file, whose
// save must write what its load gave as it stands, the preferences file and the older release's
// settings that the preferences take over; then the notifier's write of its bounds into a
// preferences file that reads, which must succeed and leave every other element as it read and
// one bounds element, the one both programs read, with the new text.

#include "FuzzSupport.h"

#include "model/FXAccount.h"
#include "model/FXAccountsFile.h"
#include "model/FXPreferences.h"
#include "model/FXPreferencesFile.h"
#include "model/FXStorableText.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// Beside the preferences file, where the older release left its settings.
QString OlderSettingsFile(const FXPreferences& preferences) {
    return QFileInfo(preferences.File()).dir().filePath(QStringLiteral("Client/Norvane Ziz Arurod Prefs"));
}
const QString kBounds = QStringLiteral("NotifierBounds");
const QString kBoundsText = QStringLiteral("900 600 320 140");

bool IsBounds(const FXPreferencesFile::Element& element) {
    return element.name.compare(kBounds, Qt::CaseInsensitive) == 0;
}

QStringList Others(const QList<FXPreferencesFile::Element>& elements) {
    QStringList others;
    for (const FXPreferencesFile::Element& element : elements) {
        if (!IsBounds(element))
            others << element.name << element.text;
    }
    return others;
}

// The save writes its copy of the accounts cleaned of what XML cannot hold: a text that the
// cleaning changes would change an account at its first save.
void CheckAccountsSave(const FXAccountsFile& file, const QList<std::shared_ptr<FXAccount>>& accounts) {
    FXAccountsFile::Snapshot snapshot = file.Copy(accounts);
    const QString copied = snapshot.document.toString(-1);
    FXStorableText::CleanTree(snapshot.document);
    if (snapshot.document.toString(-1) != copied) {
        fprintf(stderr, "The accounts save would not write what the load gave\n");
        std::abort();
    }
}

void CheckBoundsWrite(const QByteArray& content) {
    fuzz::FreshHome();
    const FXPreferencesFile file(FXPreferencesFile::Locate());
    fuzz::WriteFile(file.File(), content);
    QList<FXPreferencesFile::Element> before;
    try {
        before = file.Read();
    } catch (const RuntimeException&) {
        // Refused as unreadable, and so never written.
        return;
    }
    // What the client reads, the notifier must be able to write its bounds into.
    try {
        file.WriteElement(kBounds, kBoundsText);
    } catch (const RuntimeException& e) {
        fprintf(stderr, "The bounds write refused a file that reads: %s\n", qPrintable(e.Message()));
        std::abort();
    }
    // What the write made must read.
    const QList<FXPreferencesFile::Element> after = file.Read();
    const qsizetype bounds = std::count_if(after.begin(), after.end(), IsBounds);
    const auto written = std::find_if(after.begin(), after.end(), IsBounds);
    if (Others(after) != Others(before) || bounds != 1 || written->text != kBoundsText) {
        fprintf(stderr, "The bounds write changed the file's other elements or left %d bounds elements\n",
                int(bounds));
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray content = fuzz::Bytes(data, size);

    const QDir home(fuzz::FreshHome());
    FXAccountsFile accounts(home.filePath(QStringLiteral("Configuration")));
    fuzz::WriteFile(accounts.File(), content);
    fuzz::Tolerating([&] {
        const QList<std::shared_ptr<FXAccount>> loaded = accounts.Load();
        CheckAccountsSave(accounts, loaded);
        for (const std::shared_ptr<FXAccount>& account : loaded)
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
    CheckBoundsWrite(content);
    return 0;
}
