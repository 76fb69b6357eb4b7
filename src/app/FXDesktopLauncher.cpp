/*
 * Passes a URL to the replaceable opener, or to QDesktopServices while none is set, and logs a
 * false result from either.
 */
#include "FXDesktopLauncher.h"

#include "base/AppServices.h"

#include <QDesktopServices>

namespace {
// Built on first use, so static initialization order does not matter.
FXDesktopLauncher::Opener& CurrentOpener() {
    static FXDesktopLauncher::Opener opener;
    return opener;
}
} // namespace

bool FXDesktopLauncher::Open(const QUrl& url) {
    const Opener& opener = CurrentOpener();
    const bool opened = opener ? opener(url) : QDesktopServices::openUrl(url);
    if (!opened)
        AppServices::Log(QStringLiteral("Cannot open ") + url.toDisplayString());
    return opened;
}

void FXDesktopLauncher::SetOpener(Opener opener) {
    CurrentOpener() = std::move(opener);
}
