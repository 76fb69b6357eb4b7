/*
 * Tests FXExportAction from the window it is built on, through the save sheet, to the written
 * file. The browser exports the address book it shows, and a report window is handed the chosen
 * file through FXReporterTarget. FileDialogAnswers stands in for the sheet: a queued file name
 * answers at once, an empty one cancels, and with none queued the action stays running until the
 * test calls the pending callback. Answers therefore have to be queued before Run. Results are
 * read from the Exports folder, the reporter's list, the log and the reported errors.
 */
#include "FileDialogAnswers.h"
#include "HostWindows.h"
#include "actions/FXExportAction.h"
#include "actions/FXReporterTarget.h"
#include "model/FXAccount.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "platform/UiThread.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"
#include "support/TestSession.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A report window as the actions see it: its title and the files it exported to.
class HostReporter : public RecordingWindow, public FXReporterTarget {
public:
    QString TitleFieldText() const override { return title; }
    void Export(const QString& file) override { exported << file; }

    QString title;
    QStringList exported;
};

// Gives the tests a book with one contact, shown in the browser, and an Exports folder that is
// emptied before each test.
class ExportActionTest : public ::testing::Test {
protected:
    ExportActionTest() {
        platform::UiThread::Attach();
        services.SetPreferences(&preferences);
        services.SetAddressBook(book);
        // Each key is registered as its own text, so a test that expects the caption
        // "ExportExport" checks which key the action looked up, not a translation.
        for (const char* key : {"ExportExport", "CancelButton"})
            services.SetText(QLatin1String(key), QLatin1String(key));
        services.SetText(QStringLiteral("Untitled"), QStringLiteral("Untitled"));
        // Files left by an earlier test would break the check that a cancelled export leaves the
        // folder empty. The folder is made again because the exports write straight into it.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        auto ann = std::make_shared<FXContact>(
            QVariantMap{{QStringLiteral("FullName"), QStringLiteral("Ann")},
                        {QStringLiteral("FaxNumber"), QStringLiteral("555 0100")}});
        ann->SetKind(FXContact::KindLocal);
        book->Append(ann);
        browser.folder = book;
        browser.show();
    }

    // A file that can't be opened gives an empty array. Splitting that at line ends gives one
    // element, so a missing export fails the check for at least two lines before the second one is
    // read.
    static QByteArray Content(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TestServices services;
    TestSession session;
    FXPreferences preferences;
    const QString folder = TemporaryHome::Path() + QStringLiteral("/Exports");
    std::shared_ptr<FXAddressBook> book = std::make_shared<FXAddressBook>(
        TemporaryHome::Path() + QStringLiteral("/Norvane Fax Address Book.nvb"));
    HostBrowser browser;
    FileDialogAnswers dialogs;
};

} // namespace

TEST_F(ExportActionTest, EnabledForTheAddressBookInTheMainWindowAndForEveryReport) {
    auto account = FXAccount::New();
    HostReporter reporter;
    HostViewer viewer;
    const struct Case {
        const char* name;
        FXWindow* window;
        std::shared_ptr<FXObject> folder;
        bool enabled;
    } cases[] = {
        {"address book", &browser, book, true},
        {"account", &browser, account, false},
        {"user folder", &browser, std::make_shared<FXLocalIncomingFolder>(), false},
        {"nothing selected", &browser, nullptr, false},
        {"report", &reporter, nullptr, true},
        {"viewer", &viewer, nullptr, false},
    };
    // Only the enabled state varies between the rows. The action stays visible in the viewer and
    // with nothing selected, so a disabled export is greyed and not hidden.
    for (const Case& c : cases) {
        browser.folder = c.folder;
        FXExportAction action(c.window);
        EXPECT_EQ(action.Enabled(), c.enabled) << c.name;
        EXPECT_TRUE(action.Visible()) << c.name;
    }
}

TEST_F(ExportActionTest, TheSheetSuggestsTheBooksOrReportsTitleAsAPlainFileName) {
    HostReporter reporter;
    // The suggested name is the title made fit for a file name, plus ".txt": "a/b" loses its slash
    // and becomes "ab.txt", and ".x" loses its dot and becomes "x.txt". Without a title, the book
    // falls back to the base name of its file and a report to the text "Untitled".
    const struct Case {
        const char* name;
        bool report;
        QString title;
        QString suggested;
    } cases[] = {
        {"named book", false, QStringLiteral("Clients"), QStringLiteral("Clients.txt")},
        {"unnamed default book", false, QString(), QStringLiteral("Norvane Fax Address Book.txt")},
        {"report", true, QStringLiteral("March"), QStringLiteral("March.txt")},
        {"empty report title", true, QString(), QStringLiteral("Untitled.txt")},
        {"a slash", true, QStringLiteral("a/b"), QStringLiteral("ab.txt")},
        {"a leading dot", true, QStringLiteral(".x"), QStringLiteral("x.txt")},
        {"control characters", true, QStringLiteral("\tQ1\n"), QStringLiteral("Q1.txt")},
    };
    for (const Case& c : cases) {
        book->SetName(c.title);
        reporter.title = c.title;
        // The cast is needed because pointers to the two host types don't convert to each other;
        // with one side an FXWindow pointer, the other converts to it.
        FXExportAction action(c.report ? static_cast<FXWindow*>(&reporter) : &browser);
        // An empty name cancels the sheet at once. The request is recorded before the answer is
        // given, so it can still be examined although nothing is exported.
        dialogs.files.push_back(QString());
        action.Run();
        ASSERT_FALSE(dialogs.requests.isEmpty()) << c.name;
        // Taking the request out leaves the list empty, so the check for a request in the next row
        // can't pass on an old one.
        const FXFileDialogRequest request = dialogs.requests.takeLast();
        EXPECT_EQ(request.suggestedName, c.suggested) << c.name;
        EXPECT_EQ(request.mode, FXFileDialogRequest::Mode::Save) << c.name;
        EXPECT_TRUE(request.sheet) << c.name;
        EXPECT_EQ(request.actionCaption, QStringLiteral("ExportExport")) << c.name;
        EXPECT_EQ(request.cancelCaption, QStringLiteral("CancelButton")) << c.name;
        EXPECT_TRUE(request.fileTypes.isEmpty()) << c.name;
    }
    EXPECT_TRUE(reporter.exported.isEmpty());
}

TEST_F(ExportActionTest, TheBookIsWrittenOnceTheUserChoseAFileAndACancelWritesNothing) {
    FXExportAction action(&browser);
    // No file is queued, so the sheet's callback is kept in pending and the action goes on running
    // after Run has returned.
    action.Run();
    EXPECT_TRUE(action.Running()) << "the sheet is open";
    action.Run();
    EXPECT_EQ(dialogs.requests.size(), 1) << "a second run while the sheet is open";
    EXPECT_TRUE(services.LogLines().contains(QStringLiteral("Action already running, returning")));
    // The callback is moved out before it is called, which leaves pending empty; an action that
    // opened another sheet from inside the callback could store its own there.
    std::exchange(dialogs.pending, {})(QString());
    EXPECT_FALSE(action.Running());
    EXPECT_TRUE(QDir(folder).isEmpty()) << "cancelled";

    const QString file = folder + QStringLiteral("/Clients.txt");
    dialogs.files.push_back(file);
    // The same action object is run again, so this also shows that a cancel leaves it ready for
    // another export.
    action.Run();
    // The first line carries the version and the contacts follow. The name is looked for between
    // two tabs, so it must be a whole field that is neither the first nor the last.
    const QList<QByteArray> lines = Content(file).split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Version\t")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains("\tAnn\t")) << lines[1].toStdString();
    EXPECT_TRUE(services.ReportedErrors().isEmpty());
}

TEST_F(ExportActionTest, AFailedExportIsShown) {
    services.ExpectErrors();
    // A file where the target's folder should be: no file can be written there, whoever runs.
    const QString notAFolder = folder + QStringLiteral("/Notes");
    QFile plain(notAFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    dialogs.files.push_back(notAFolder + QStringLiteral("/Clients.txt"));
    FXExportAction action(&browser);
    action.Run();
    // A failed write has to end the action as well; if it stayed running, later runs would be
    // turned away.
    EXPECT_FALSE(action.Running());
    ASSERT_EQ(services.ReportedErrors().size(), 1);
    EXPECT_TRUE(services.ReportedErrors()[0].message.contains(QStringLiteral("Notes/Clients.txt")))
        << services.ReportedErrors()[0].message.toStdString();
}

TEST_F(ExportActionTest, AReportWindowExportsItsReportToTheChosenFile) {
    HostReporter reporter;
    reporter.title = QStringLiteral("March");
    const QString file = folder + QStringLiteral("/March.txt");
    dialogs.files.push_back(file);
    FXExportAction action(&reporter);
    ASSERT_TRUE(action.Enabled());
    // The queued file is answered inside Run, so the report's export has already happened when Run
    // returns and no waiting is needed.
    action.Run();
    EXPECT_EQ(reporter.exported, QStringList{file});
    EXPECT_FALSE(action.Running());
}
