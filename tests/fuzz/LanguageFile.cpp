// The localized text tables: the bytes as the default table and as a language file of the
// languages folder, listed, made current and looked up with arguments.

#include "FuzzSupport.h"

#include "base/FXLocalization.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray content = fuzz::Bytes(data, size);
    const QDir home(fuzz::FreshHome());
    const QString defaults = fuzz::WriteFile(home.filePath(QStringLiteral("DefaultStrings.txt")), content);
    const QDir languages(home.filePath(QStringLiteral("Languages")));
    fuzz::WriteFile(languages.filePath(QStringLiteral("Strings_xx.txt")), content);

    FXLocalization localization(defaults, languages.path());
    fuzz::Tolerating([&] {
        localization.LoadLanguagesInfo();
        localization.SetLanguage(QStringLiteral("xx"));
    });
    // Every key the table holds, with more arguments than any text asks for.
    for (const QString& line : QString::fromUtf8(content).split(QLatin1Char('\n'))) {
        const QStringList entry = FXLocalization::ParseLocalizedLine(line);
        if (!entry.isEmpty())
            localization.LocalizedString(entry[0], {QStringLiteral("~1"), QStringLiteral("~2~1"), entry[1]});
    }
    return 0;
}
