/*
 * Ties menu item names to commands and carries them out, mostly by handing a file, folder or web
 * address to the desktop. Bind puts callbacks that hold this object among the handlers and
 * installs the help opener that the windows share; the destructor ends the worker and takes the
 * opener back. The commands bound here answer true even when nothing could be opened, since the
 * user has then been told in another way.
 */
#include "FXApplicationCommands.h"

#include "App.h"
#include "FXDesktopLauncher.h"
#include "base/AppServices.h"
#include "base/FXWorker.h"
#include "model/FXProtocolSettings.h"
#include "platform/VCardFolder.h"
#include "rpc/workers/FXCheckForUpdateThread.h"
#include "ui/base/FXWindow.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/dialogs/FXPageSetupWindow.h"
#include "ui/foundation/FXMenuHandlers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>

namespace {
const QString kUserManual = QStringLiteral("User Manual.pdf");

// A path with a leading slash replaces the whole path of the site's address: with a site address
// that ends in "/en/", "/PDFs/NVFv6FAQ.pdf" still resolves from the root of the host.
QUrl OnWebSite(const QString& path) {
    return QUrl(FXProtocolSettings::WebSiteURL()).resolved(QUrl(path));
}

// The sizes of the system's default printer; without one, printing writes a PDF, which takes
// every standard size.
QList<QPageSize> PaperSizes() {
    if (const QPrinterInfo printer = QPrinterInfo::defaultPrinter(); !printer.isNull()) {
        // A printer that reports no sizes is treated like no printer, so the list does not come
        // back empty for it.
        if (const QList<QPageSize> sizes = printer.supportedPageSizes(); !sizes.isEmpty())
            return sizes;
    }
    QList<QPageSize> sizes;
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        // Custom stands for no fixed size, so a QPageSize made from the number alone would be
        // invalid.
        if (id != QPageSize::Custom)
            sizes.append(QPageSize(QPageSize::PageSizeId(id)));
    }
    return sizes;
}
} // namespace

FXApplicationCommands::FXApplicationCommands(const QString& applicationFolder)
    : mApplicationFolder(applicationFolder), mHelpPages(applicationFolder) {}

FXApplicationCommands::~FXApplicationCommands() {
    // The worker ends first, while the object that owns it is still whole. The help opener is
    // withdrawn only if Bind installed it, so an object that was never bound leaves another's
    // opener in place.
    FXWorker::EndWork(this);
    if (mOpensHelp)
        FXWindow::SetHelpOpener(nullptr);
}

void FXApplicationCommands::Bind(FXMenuHandlers& handlers) {
    handlers.Bind(QStringLiteral("MenuCheckForUpdate"), [this] { return CheckForUpdate(); });
    handlers.Bind(QStringLiteral("MenuPageSetup"), [this] { return PageSetup(); });
    handlers.Bind(QStringLiteral("MenuUserManual"), [this] { return UserManual(); });
    handlers.Bind(QStringLiteral("MenuSystemAddressBook"), [this] { return SystemAddressBook(); });
    // The functions are kept, not their results: each address is read from the settings when the
    // command is chosen.
    const std::pair<const char*, QUrl (*)()> pages[] = {
        {"MenuGoToHomePage", &HomePage}, {"MenuGoToDownloadPage", &DownloadPage}, {"MenuFAQ", &FAQ}};
    for (const auto& [name, page] : pages) {
        // The pointer is copied because the table is gone when Bind returns. These handlers do not
        // use this object.
        handlers.Bind(QLatin1String(name), [page = page] {
            FXDesktopLauncher::Open(page());
            return true;
        });
    }
    FXWindow::SetHelpOpener([this](const QString& page) { mHelpPages.Show(page); });
    mOpensHelp = true;
}

void FXApplicationCommands::EnableMenuItems() const {
    if (FXMenuItem* item = FXMenuBar::Instance()->Find(QStringLiteral("MenuSystemAddressBook")))
        item->SetEnabled(true);
}

bool FXApplicationCommands::CheckForUpdate(bool manualCheck) {
    // A repeated command counts as handled, though its manualCheck is dropped: a manual check
    // asked for during the one at start-up does not change how that one reports.
    if (UpdateCheckRunning())
        return true;
    // The feed may be slow to answer; the menus and windows stay usable meanwhile.
    FXWorker::Start(
        this, [manualCheck] { FXCheckForUpdateThread(manualCheck).Run(); }, FXWorker::Raise);
    return true;
}

bool FXApplicationCommands::UpdateCheckRunning() const {
    // Workers are looked up by their owner. A second kind of work started for this object would
    // also count as an update check and hold the real one back.
    return FXWorker::AnyRunning(this);
}

bool FXApplicationCommands::PageSetup() {
    auto* dialog = new FXPageSetupWindow(App::Current()->PageSetup(), PaperSizes());
    dialog->ShowModalWithin(nullptr, [dialog](FXSheet::Outcome outcome) {
        // Any other outcome leaves the application's page setup as it was.
        if (outcome == FXSheet::Outcome::Accepted)
            App::Current()->SetPageSetup(dialog->PageSetup());
    });
    return true;
}

bool FXApplicationCommands::UserManual() {
    const QString manual = QDir(mApplicationFolder).filePath(kUserManual);
    if (QFileInfo(manual).isFile())
        FXDesktopLauncher::Open(QUrl::fromLocalFile(manual));
    else
        FXHelpPages::ShowNotFound(manual);
    return true;
}

bool FXApplicationCommands::SystemAddressBook() {
    const QString folder = platform::VCardFolder::DefaultFolder();
    // Only a folder made here gets the owner's rights set; one that exists keeps its own. The
    // execute right is what lets the owner enter the folder.
    if (!QFileInfo(folder).isDir()) {
        // People's addresses are the user's alone.
        if (!QDir().mkpath(folder) ||
            !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner)) {
            AppServices::Notice(
                AppServices::LocalizedString(QStringLiteral("SystemAddressBookNotMade")),
                AppServices::LocalizedString(QStringLiteral("SystemAddressBookNotMadeMessage"), {folder}));
            return true;
        }
    }
    FXDesktopLauncher::Open(QUrl::fromLocalFile(folder));
    return true;
}

QUrl FXApplicationCommands::HomePage() {
    return OnWebSite(QStringLiteral("/"));
}

QUrl FXApplicationCommands::DownloadPage() {
    // The settings hold this address whole, so it does not depend on the web site's address.
    return QUrl(FXProtocolSettings::DownloadPageURL());
}

QUrl FXApplicationCommands::FAQ() {
    return OnWebSite(QStringLiteral("/PDFs/NVFv6FAQ.pdf"));
}
