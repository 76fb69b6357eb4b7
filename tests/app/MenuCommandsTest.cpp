/*
 * Chooses menu items by name and checks what comes of them: the URL handed to the desktop, the
 * alert on screen, the worker's request to the feed or the page layout that printing receives. The
 * fixture puts a recorder in place of the desktop opener, so a test sees what would have opened
 * while nothing leaves the process. Alerts are taken off the screen as they are read, because
 * later checks count those still visible. Tests that need documents write them below the temporary
 * home and point the help or command objects at that folder.
 */
#include "AppFixture.h"

#include "app/FXApplicationCommands.h"
#include "app/FXClientRequests.h"
#include "app/FXDesktopLauncher.h"
#include "app/FXDocumentRouter.h"
#include "platform/SpecialFolders.h"
#include "platform/VCardFolder.h"
#include "rpc/FXSessionContext.h"
#include "rpc/FXSessionPrompts.h"
#include "support/EventWait.h"
#include "support/FaxPageFile.h"
#include "support/FaxServerSimulator.h"
#include "support/TemporaryHome.h"
#include "ui/base/FXWindow.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/dialogs/FXPageSetupWindow.h"
#include "windows/viewer/FXViewerPrinter.h"
#include "windows/viewer/FXViewerWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// The update check's questions as they reach the UI thread; each is cancelled.
class RecordedPrompts : public FXSessionPrompts {
public:
    // In place of the session's own prompts for the object's lifetime.
    explicit RecordedPrompts(FXSessionContext& session) : mSession(session), mReplaced(session.Prompts()) {
        // The earlier prompts were read in the initializer list, before this line replaces them.
        // The destructor puts them back through the stored reference, so the session must outlive
        // this object.
        session.SetPrompts(this);
    }
    ~RecordedPrompts() override { mSession.SetPrompts(mReplaced); }

    QStringList messages;

protected:
    bool PasswordDialog(const std::shared_ptr<FXAccount>&, FXProgressMonitor*) override { return false; }
    // Answering at once with Cancel lets the worker that asked go on without a dialog; the message
    // is kept for the test to compare.
    FXQuestion::Answer Question(const FXQuestion& question, FXProgressMonitor*) override {
        messages << question.message;
        return FXQuestion::Answer::Cancel;
    }
    void ShowWebPage(const QString&) override {}

private:
    FXSessionContext& mSession;
    FXSessionPrompts* mReplaced;
};

// A window whose help names a page.
class HelpedWindow : public FXWindow {
public:
    explicit HelpedWindow(const QString& page) { SetContextualHelpPath(page); }
};

// The client after its open event, with the desktop's hand-overs recorded instead of made.
class MenuCommands : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Open();
        // The start-up's own check, which finds no feed, is over before a command runs.
        ASSERT_TRUE(WaitFor([&] { return !mApp->MenuActions()->Commands().UpdateCheckRunning(); }));
        // The recorder captures the fixture, so TearDown has to withdraw it before the fixture and
        // its list are gone. Its true tells the client that the document opened, which keeps the
        // client from reporting a failure.
        FXDesktopLauncher::SetOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override {
        FXDesktopLauncher::SetOpener({});
        AppFixture::TearDown();
    }

    // Refreshes the menus first, then returns Dispatch's own result, which tells whether the
    // choice was handled and not whether something opened.
    bool Choose(const char* item) {
        FXMenuBar* menus = FXMenuBar::Instance();
        menus->UpdateMenus(nullptr);
        return menus->Dispatch(menus->Find(QLatin1String(item)), nullptr);
    }

    // The one alert on screen, as message and explanation; it is closed.
    static QStringList TakeAlert() {
        const QList<QMessageBox*> alerts = VisibleAlerts();
        // With no alert or several, the result is a single text such as "2 alerts". It cannot
        // equal a pair of message and explanation, and the count shows up in the failure output.
        if (alerts.size() != 1)
            return {QStringLiteral("%1 alerts").arg(alerts.size())};
        // The owning pointer deletes the box on return, after both texts were copied into the
        // result, so the next VisibleAlerts() no longer finds it.
        const std::unique_ptr<QMessageBox> alert(alerts[0]);
        return {alert->text(), alert->informativeText()};
    }

    // The path goes into the localized text as given, so callers pass it in the form the client
    // shows: "Help/Page.html" for a help page, the full path for the manual.
    QStringList HelpAlert(const QString& path) const {
        return {mApp->LocalizedString(QStringLiteral("HelpNotFound")),
                mApp->LocalizedString(QStringLiteral("HelpNotFoundMessage"), {path})};
    }

    QList<QUrl> opened;
};

// Creates the missing parent folders and then sets the permissions outright: read and write for
// the owner plus the extra ones. A file is therefore executable only when ExeOwner is passed,
// whatever the process's defaults are.
void WriteFile(const QString& path, const QByteArray& content, QFileDevice::Permissions extra = {}) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | extra);
}

} // namespace

TEST_F(MenuCommands, HelpOpensOnlyADocumentInsideTheHelpFolder) {
    const QString application = TemporaryHome::Path() + QStringLiteral("/Program");
    const QString help = application + QStringLiteral("/Help/");
    const QByteArray page = "<html><body>Help</body></html>";
    WriteFile(help + QStringLiteral("Inside.html"), page);
    WriteFile(help + QStringLiteral("sub/Deep.html"), page);
    // Lies beside the help folder and not in it, so a name or link that reaches this page has left
    // the folder.
    WriteFile(application + QStringLiteral("/Secret.html"), page);
    WriteFile(help + QStringLiteral("Tool.sh"), "#!/bin/sh\necho run\n", QFileDevice::ExeOwner);
    WriteFile(help + QStringLiteral("Runnable.html"), page, QFileDevice::ExeOwner);
    WriteFile(help + QStringLiteral("Start.desktop"), "[Desktop Entry]\nType=Application\nExec=true\n");
    ASSERT_TRUE(
        QFile::link(application + QStringLiteral("/Secret.html"), help + QStringLiteral("LinkOut.html")));
    // A relative target is resolved from the link's own folder, so this link stays inside and
    // leads to Help/sub/Deep.html.
    ASSERT_TRUE(QFile::link(QStringLiteral("sub/Deep.html"), help + QStringLiteral("LinkIn.html")));
    // Leads to the folder above, which lets "Up/Secret.html" point outside without a ".." in the
    // name itself.
    ASSERT_TRUE(QFile::link(QStringLiteral(".."), help + QStringLiteral("Up")));

    // The page's text and the document opened, as a path below the help folder; empty: refused.
    const std::pair<const char*, const char*> cases[] = {
        {"Inside.html", "Inside.html"},
        {"sub/Deep.html", "sub/Deep.html"},
        {"LinkIn.html", "sub/Deep.html"},
        {"../Secret.html", ""},
        {"sub/../Inside.html", ""},
        {"./Inside.html", ""},
        {"/Inside.html", ""},
        {"sub//Deep.html", ""},
        {"", ""},
        {"LinkOut.html", ""},
        {"Up/Secret.html", ""},
        {"Tool.sh", ""},
        {"Runnable.html", ""},
        {"Start.desktop", ""},
        {"sub", ""},
        {"Missing.html", ""},
    };
    // Takes the program's folder and finds Help below it. The comparison uses the canonical path,
    // since the temporary home may itself be reached through a link.
    const FXHelpPages pages(application);
    const QString folder = QFileInfo(help).canonicalFilePath();
    ASSERT_EQ(pages.HelpFolder(), folder);
    // Both the text of the name and the file it leads to count. "sub/../Inside.html" and
    // "./Inside.html" would end at a page inside the folder and are refused for their form, while
    // "LinkOut.html" has a plain form and is refused for its target.
    for (const auto& [name, expected] : cases) {
        const QString document = pages.Document(QLatin1String(name));
        // An empty expectation stands for a refusal, which Document() reports as an empty string.
        // A link is answered with the file behind it: "LinkIn.html" gives the folder's path
        // followed by "/sub/Deep.html".
        EXPECT_EQ(document, *expected ? folder + QLatin1Char('/') + QLatin1String(expected) : QString())
            << name;

        // Emptied for each case, so that a URL recorded for an earlier name cannot pass for this
        // one.
        opened.clear();
        pages.Show(QLatin1String(name));
        if (*expected) {
            EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(document)}) << name;
            EXPECT_TRUE(VisibleAlerts().isEmpty()) << name;
        } else {
            EXPECT_TRUE(opened.isEmpty()) << name;
            EXPECT_EQ(TakeAlert(), HelpAlert(QStringLiteral("Help/") + QLatin1String(name))) << name;
        }
    }
}

TEST_F(MenuCommands, AWindowsHelpReachesTheHelpPagesBesideTheProgram) {
    HelpedWindow window(QStringLiteral("Page.html"));
    // Runs the window's own handler without going through the menu bar. The page does not exist,
    // so the alert with its path is the proof that the request arrived at the help pages.
    ASSERT_TRUE(window.MenuHandlers().Run(QStringLiteral("MenuContextualHelp")));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(TakeAlert(), HelpAlert(QStringLiteral("Help/Page.html")));
}

TEST_F(MenuCommands, TheUpdateCheckRunsOnAWorkerAndTheCommandReturnsAtOnce) {
    FaxServerSimulator simulator;
    // Must be in place before the command is chosen, since the worker's question goes to the
    // prompts the session holds.
    RecordedPrompts prompts{mApp->Session()};
    simulator.MergeData({{"updates", QJsonObject{{"major_number", 0}, {"minor_number", 9}}}});
    mApp->ClientSession().Preferences()->SetSetting(QStringLiteral("UpdateFeedURL"),
                                                    simulator.BaseUrl() + "/clientupdates.xml");
    ASSERT_TRUE(Choose("MenuCheckForUpdate"));
    // The check waits for the UI thread to ask its question, so it cannot have ended yet.
    EXPECT_TRUE(mApp->MenuActions()->Commands().UpdateCheckRunning());
    EXPECT_TRUE(prompts.messages.isEmpty());
    // The choice counts as handled but starts no second check: one message and one request to the
    // feed are expected below.
    ASSERT_TRUE(Choose("MenuCheckForUpdate")) << "a second choice while the check runs";

    // The wait also lets the UI thread process events, without which the worker's question would
    // stay unanswered and the check would not end.
    ASSERT_TRUE(WaitFor([&] { return !mApp->MenuActions()->Commands().UpdateCheckRunning(); }));
    // A check chosen from the menu tells that the copy is current, where the one at start says
    // nothing.
    EXPECT_EQ(prompts.messages,
              QStringList{mApp->LocalizedString(QStringLiteral("CheckForUpdateCopyIsUpToDate"))});
    EXPECT_EQ(simulator.CallCount(QStringLiteral("/clientupdates.xml")), 1);
    EXPECT_TRUE(VisibleAlerts().isEmpty());
}

TEST_F(MenuCommands, TheSystemAddressBookIsAlwaysEnabledAndItsFolderMadeWhenMissing) {
    const QString folder = platform::VCardFolder::DefaultFolder();
    // Qt reports the current user's rights in the User flags beside the Owner flags, so a folder
    // with mode 0700 that belongs to this user reads as all six. Comparing for equality also
    // demands that group and others have no rights.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                               QFileDevice::WriteUser | QFileDevice::ExeUser;
    FXMenuBar::Instance()->UpdateMenus(nullptr);
    EXPECT_TRUE(FXMenuBar::Instance()->Find(QStringLiteral("MenuSystemAddressBook"))->Enabled());

    ASSERT_TRUE(Choose("MenuSystemAddressBook"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QFileInfo(folder).permissions(), ownerOnly);
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(folder)});

    // A folder that is there keeps its cards.
    WriteFile(folder + QStringLiteral("/Ann.vcf"), "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nEND:VCARD\r\n");
    ASSERT_TRUE(Choose("MenuSystemAddressBook"));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Ann.vcf")));
    EXPECT_EQ(opened.size(), 2);
    EXPECT_TRUE(VisibleAlerts().isEmpty());
}

TEST_F(MenuCommands, AContactsFolderThatCannotBeMadeIsToldAndNothingOpens) {
    const QString folder = platform::VCardFolder::DefaultFolder();
    // A plain file at the folder's own path makes its creation fail, whatever rights the tests run
    // with.
    WriteFile(folder, "in the way");
    ASSERT_TRUE(Choose("MenuSystemAddressBook"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(
        TakeAlert(),
        (QStringList{mApp->LocalizedString(QStringLiteral("SystemAddressBookNotMade")),
                     mApp->LocalizedString(QStringLiteral("SystemAddressBookNotMadeMessage"), {folder})}));
}

namespace {

// The page setup sheet on screen, once the menu item was chosen.
QPointer<FXPageSetupWindow> ShownPageSetup() {
    // Only a visible sheet counts, so a closed one that has not been deleted yet is passed over.
    // The caller gets a QPointer, which turns null when the sheet is deleted.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* sheet = qobject_cast<FXPageSetupWindow*>(widget); sheet && sheet->isVisible())
            return sheet;
    }
    return nullptr;
}

} // namespace

TEST_F(MenuCommands, PageSetupOffersThePrintersSizesAndWhatItSetsIsWhatPrintingGets) {
    // Legal in landscape differs from the portrait and the other size chosen further down, so a
    // setup that was not stored would show. The margins have no control used here and must come
    // through unchanged.
    const QPageLayout stored(QPageSize(QPageSize::Legal), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));
    mApp->SetPageSetup(stored);
    ASSERT_TRUE(Choose("MenuPageSetup"));
    QPointer<FXPageSetupWindow> sheet = ShownPageSetup();
    ASSERT_TRUE(sheet) << "no printer of the system is needed";
    EXPECT_TRUE(VisibleAlerts().isEmpty());
    QComboBox* sizes = sheet->PaperSizePopup();
    EXPECT_EQ(sizes->currentText(), QPageSize(QPageSize::Legal).name());
    EXPECT_TRUE(sheet->Landscape()->isChecked());
    // Without a printer of the system, printing writes a PDF, which takes every standard size.
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // What can be expected depends on the machine. With a printer the list holds at least as many
    // sizes as it supports; without one, A5 serves as a sample of the standard sizes.
    if (printer.isNull())
        EXPECT_GE(sizes->findText(QPageSize(QPageSize::A5).name()), 0);
    else
        EXPECT_GE(sizes->count(), printer.supportedPageSizes().size());

    // A cancel keeps the stored setup.
    sheet->CancelButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !ShownPageSetup(); }, 5000));
    EXPECT_TRUE(mApp->PageSetup().isEquivalentTo(stored));

    ASSERT_TRUE(Choose("MenuPageSetup"));
    sheet = ShownPageSetup();
    ASSERT_TRUE(sheet);
    sizes = sheet->PaperSizePopup();
    // Takes an entry that is not the current one: index 0, or index 1 when 0 is current. The list
    // therefore needs at least two sizes.
    const int other = sizes->currentIndex() == 0 ? 1 : 0;
    const QString chosen = sizes->itemText(other);
    sizes->setCurrentIndex(other);
    sheet->Portrait()->click();
    sheet->OKButton()->click();
    // Waits for the stored setup and not for the sheet to vanish, because the stored setup is what
    // the checks below read.
    ASSERT_TRUE(WaitFor([&] { return mApp->PageSetup().pageSize().name() == chosen; }, 5000));
    EXPECT_EQ(mApp->PageSetup().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(mApp->PageSetup().margins(), stored.margins());

    // The printing of a viewer the client opens starts from it.
    mApp->Requests().Documents().Open(
        WriteFaxPage(QDir(TemporaryHome::Path()).filePath(QStringLiteral("Page.nvx"))));
    FXViewerWindow* viewer = nullptr;
    for (FXWindow* window : FXWindow::Windows())
        if (auto* opened = qobject_cast<FXViewerWindow*>(window))
            viewer = opened;
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !viewer->Downloading(); }, 20000));
    // Stays empty until the print dialog is asked for, so a print command that did not get that
    // far fails differently from one with a wrong layout.
    std::optional<QPageLayout> printed;
    viewer->SetFileDialogs(
        [&](QPrinter& printing, int, QWidget*, const FXViewerPrinter::Answered& answered) {
            // Copies the layout the printer has when the dialog would appear, before a user could
            // change it; the false is then given as the dialog's answer.
            printed = printing.pageLayout();
            answered(false);
        },
        {});
    // No wait follows, so the dialog function has to be called before the emit returns.
    emit viewer->ToolbarButton(QStringLiteral("ViewerPrint"))->Action();
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->pageSize().name(), chosen);
    EXPECT_EQ(printed->orientation(), QPageLayout::Portrait);
    viewer->Close();

    // A size known under two names shows under the setup's own.
    mApp->SetPageSetup(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    ASSERT_TRUE(Choose("MenuPageSetup"));
    sheet = ShownPageSetup();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->PaperSizePopup()->currentText(), QPageSize(QPageSize::A4).name());
    sheet->CancelButton()->click();
}

TEST_F(MenuCommands, TheWebPagesLieOnTheMakersSite) {
    struct Case {
        const char* item;
        const char* site;
        const char* url;
    };
    const Case cases[] = {
        {"MenuGoToHomePage", nullptr, "https://www.norvane.com/"},
        {"MenuGoToDownloadPage", nullptr, "https://www.norvane.com/downloadssuccess.html"},
        {"MenuFAQ", nullptr, "https://www.norvane.com/PDFs/NVFv6FAQ.pdf"},
        {"MenuGoToHomePage", "http://fax.example.org/norvane/index.html", "http://fax.example.org/"},
        {"MenuFAQ", "http://fax.example.org:8080", "http://fax.example.org:8080/PDFs/NVFv6FAQ.pdf"},
    };
    for (const Case& c : cases) {
        // A row without a site leaves the setting alone, so the first three rows test the built-in
        // address. Once set, the value stays for the rows after it, which is why these come first.
        // Of a configured site the path is dropped and the port kept: the row with a path expects
        // the host's root, the row with port 8080 expects the page under that port.
        if (c.site)
            mApp->ClientSession().Preferences()->SetSetting(QStringLiteral("MakerWebSiteURL"), c.site);
        opened.clear();
        ASSERT_TRUE(Choose(c.item)) << c.item;
        EXPECT_EQ(opened, QList<QUrl>{QUrl(QLatin1String(c.url))}) << c.item << " " << (c.site ? c.site : "");
    }
}

TEST_F(MenuCommands, WithoutTheManualBesideTheProgramItsFullPathIsTold) {
    const QString application = TemporaryHome::Path() + QStringLiteral("/Program");
    // Built for a folder in which this test puts no manual, since the client's real program folder
    // does hold one, as the next test shows.
    FXApplicationCommands commands(application);
    // True although nothing opened: telling the user counts as having carried out the command.
    ASSERT_TRUE(commands.UserManual());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(TakeAlert(), HelpAlert(QDir(application).filePath(QStringLiteral("User Manual.pdf"))));
}

TEST_F(MenuCommands, TheManualBesideTheProgramOpens) {
    // The one the build makes, from the menu.
    ASSERT_TRUE(Choose("MenuUserManual"));
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(QDir(platform::SpecialFolders::ApplicationFolder())
                                                          .filePath(QStringLiteral("User Manual.pdf")))});
    // The later comparison expects exactly one URL, so the one from the menu has to go first.
    opened.clear();

    const QString application = TemporaryHome::Path() + QStringLiteral("/Program");
    WriteFile(application + QStringLiteral("/User Manual.pdf"), "%PDF-1.4\n");
    FXApplicationCommands commands(application);
    ASSERT_TRUE(commands.UserManual());
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(application + QStringLiteral("/User Manual.pdf"))});
    EXPECT_TRUE(VisibleAlerts().isEmpty());
}
