/*
 * Takes the client through its automatic support report and its support mail window, with a
 * simulated HTTPS server that hands out the mail settings and an SMTP sink that receives the mail.
 * SetUp leaves the error count at 3, so a single Fault() brings up the question. Question() then
 * waits for it, Answer() clicks a button, and Running() turning false marks the end of the round.
 * A test that faults again sets the count back to 3 first.
 */
#include "AppFixture.h"

#include "app/FXAutoSupportReport.h"
#include "model/FXPreferences.h"
#include "model/FXServer.h"
#include "model/FXUser.h"
#include "platform/HttpTransfer.h"
#include "platform/PlatformExceptions.h"
#include "support/EventWait.h"
#include "ui/support/FXSpellHighlighter.h"
#include "ui/support/FXSupportEmailWindow.h"
#include "ui/support/SmtpSink.h"
#include "windows/browser/FXBrowserWindow.h"

#include <QJsonArray>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

// Serves three times over: as the key of the file in the simulator, as the tail of the settings
// URL, and as the name under which the simulator counts fetches.
const QString kSettingsPath = QStringLiteral("/email_support_info.txt");

// The client with repeated faults behind it: the count stands at the mark, the mail settings
// come from the simulator over HTTPS and name the sink.
class AutoSupportReport : public AppFixture {
protected:
    void SetUp() override {
        // Skipping here leaves before the application is made, and GoogleTest still calls
        // TearDown(), which is why that checks mApp and resets pointers that may be null.
        if (!FaxServerSimulator::CanMakeCertificates())
            GTEST_SKIP() << "openssl is needed to make the test certificates";
        // Names the test authority, so that the client accepts the certificate the simulator is
        // given below.
        qputenv(platform::HttpTransfer::kAuthoritiesVariable,
                QFile::encodeName(FaxServerSimulator::TestAuthority()));
        AppFixture::SetUp();
        // The sink comes first because the simulator serves the settings text that the sink
        // provides.
        sink = std::make_unique<SmtpSink>();
        simulator = std::make_unique<FaxServerSimulator>(
            FaxServerSimulator::IssueCertificate(QStringLiteral("IP:127.0.0.1")));
        simulator->MergeData(
            {{QStringLiteral("files"),
              QJsonObject{{kSettingsPath, QJsonObject{{QStringLiteral("content"),
                                                       QString::fromUtf8(sink->SettingsText())}}}}}});
        Open();
        FXPreferences* preferences = mApp->ClientSession().Preferences();
        // Set after Open(), because the open event loads the preferences.
        preferences->SetSetting(QStringLiteral("SupportSettingsURL"), simulator->BaseUrl() + kSettingsPath);
        preferences->SetSetting(QStringLiteral("SupportMailHostName"), QStringLiteral("127.0.0.1"));
        preferences->SetSetting(QStringLiteral("AutoErrorCount"), 3);
    }

    void TearDown() override {
        DeleteAlerts(VisibleAlerts());
        // Tests mark accounts online without any login, so they are set offline again before the
        // application is taken down.
        if (mApp)
            for (int i = 0; i < mApp->ClientSession().AccountCount(); ++i)
                mApp->ClientSession().Account(i)->SetOnline(false);
        // The application goes before the simulator and the sink, so nothing it still does on its
        // way out meets a server that has vanished.
        AppFixture::TearDown();
        simulator.reset();
        sink.reset();
        qunsetenv(platform::HttpTransfer::kAuthoritiesVariable);
    }

    void Fault() {
        mApp->Event_UnhandledException(
            std::make_exception_ptr(NilObjectException(QStringLiteral("no window"))));
    }

    // The question, once the report's files are collected.
    QMessageBox* Question() {
        // Gives null if no question comes in time, so callers assert the result before they use
        // it.
        if (!WaitFor([&] { return mApp->AutoSupportReport().Question() != nullptr; }))
            return nullptr;
        return mApp->AutoSupportReport().Question();
    }

    // Finds the button by its localized text. A key that matches no button clicks nothing, and the
    // caller's wait for the report to end would then run out.
    void Answer(QMessageBox* question, const char* key) {
        for (QAbstractButton* button : question->buttons())
            if (button->text() == mApp->LocalizedString(QLatin1String(key)))
                button->click();
    }

    // Looks one level above the user data folder, where the report puts its two files, the archive
    // and the system profile.
    QStringList SupportFiles() const {
        return QDir(QFileInfo(mApp->ClientSession().UserDataFolder()).absolutePath())
            .entryList({QStringLiteral("NVFXClient*"), QStringLiteral("System Profiler Data*")}, QDir::Files);
    }

    std::unique_ptr<SmtpSink> sink;
    std::unique_ptr<FaxServerSimulator> simulator;
};

// Derives the other names from the first: "Second" gives the display name "Second User" and the
// server "Second Server", which the expected report lines rely on.
std::shared_ptr<FXAccount> Account(const QString& name, const QString& email) {
    auto account = FXAccount::New();
    account->SetName(name);
    account->User()->SetDisplayName(name + QStringLiteral(" User"));
    account->User()->SetEmailAddress(email);
    account->Server()->SetName(name + QStringLiteral(" Server"));
    return account;
}

} // namespace

TEST_F(AutoSupportReport, OnlyTheUsersYesSendsTheLogAndTheProfile) {
    // Faxes lie in the user data folder beside the log: none of them leaves.
    QDir().mkpath(QDir(mApp->ClientSession().UserDataFolder()).filePath(QStringLiteral("Faxes")));
    QFile fax(QDir(mApp->ClientSession().UserDataFolder()).filePath(QStringLiteral("Faxes/fax-1.tif")));
    ASSERT_TRUE(fax.open(QIODevice::WriteOnly));
    fax.write("II*\0");
    fax.close();
    // The refusal goes first because the sink and the simulator count over both rounds: 0 after
    // the no, then 1 after the yes. The other way round, the refusal would find the mail of the
    // round before.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        mApp->ClientSession().Preferences()->SetSetting(QStringLiteral("AutoErrorCount"), 3);
        Fault();
        QMessageBox* question = Question();
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(question->detailedText().startsWith(QStringLiteral("An unhandled error occurred.\n")));
        EXPECT_TRUE(question->detailedText().contains(QStringLiteral("\nDistribution: ")))
            << "the profile shows";
        EXPECT_EQ(SupportFiles().size(), 2);
        // A fault while the user is asked asks nothing more.
        mApp->ClientSession().Preferences()->SetSetting(QStringLiteral("AutoErrorCount"), 3);
        Fault();
        EXPECT_EQ(mApp->AutoSupportReport().Question(), question);
        EXPECT_EQ(simulator->CallCount(kSettingsPath), 0) << "nothing is fetched before the answer";

        Answer(question, yes ? "AutoReportSend" : "AutoReportDontSend");
        // Sending goes on after the click, so the files, the log and the sink are looked at only
        // once the report has ended. Both answers must remove the two files.
        ASSERT_TRUE(WaitFor([&] { return !mApp->AutoSupportReport().Running(); }));
        EXPECT_TRUE(SupportFiles().isEmpty());
        const QStringList log = LogMessages(mApp->ClientSession().UserDataFolder());
        EXPECT_TRUE(
            log.contains(yes ? QStringLiteral("Automatic support report sent")
                             : QStringLiteral("The user chose not to send the automatic support report")));
        EXPECT_EQ(sink->Messages().size(), yes ? 1 : 0);
        EXPECT_EQ(simulator->CallCount(kSettingsPath), yes ? 1 : 0);
    }
    const QJsonObject message = sink->Messages().value(0);
    EXPECT_EQ(message.value(QStringLiteral("mail_from")).toString(), QStringLiteral("<support@norvane.com>"));
    EXPECT_EQ(message.value(QStringLiteral("subject")).toString(),
              QStringLiteral("Auto-report on unhandled exception support@norvane.com"));
    const QJsonArray parts = message.value(QStringLiteral("parts")).toArray();
    // The first part is the report's text, the second the zip archive. No account exists in this
    // test, so the text carries the placeholders for a missing account, spelled as the client
    // writes them.
    ASSERT_EQ(parts.size(), 2);
    const QString text = parts[0].toObject().value(QStringLiteral("text")).toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("From: No Account DisplayName set"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("User's email address: No Account Email Assress")));
    QStringList entries;
    for (const QJsonValue& entry : parts[1].toObject().value(QStringLiteral("zip_entries")).toArray())
        entries << entry.toObject().value(QStringLiteral("name")).toString();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0], QStringLiteral("Log.txt"));
    EXPECT_TRUE(entries[1].startsWith(QStringLiteral("System Profiler Data "))) << "and nothing else";
}

TEST_F(AutoSupportReport, TheReportNamesTheFirstOnlineAccountElseTheMainWindowsElseTheFirst) {
    mApp->ClientSession().AppendAccount(
        Account(QStringLiteral("First"), QStringLiteral("first@example.org")));
    mApp->ClientSession().AppendAccount(
        Account(QStringLiteral("Second"), QStringLiteral("second@example.org")));
    // The rows build on one another: the main window is released for the last one and is not made
    // again, so a row that needs it has to stand before that.
    const struct {
        const char* name;
        bool secondOnline;
        bool mainWindow;
        QString expected;
    } rows[] = {
        {"the second online", true, true, QStringLiteral("Second")},
        // The main window shows the account added last.
        {"none online: the main window's", false, true, QStringLiteral("Second")},
        {"none online or selected", false, false, QStringLiteral("First")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        mApp->ClientSession().Account(1)->SetOnline(row.secondOnline);
        if (!row.mainWindow)
            FXBrowserWindow::Release();
        mApp->ClientSession().Preferences()->SetSetting(QStringLiteral("AutoErrorCount"), 3);
        Fault();
        QMessageBox* question = Question();
        ASSERT_NE(question, nullptr);
        const QString report = question->detailedText();
        EXPECT_TRUE(report.contains(
            QStringLiteral("User's email address: %1@example.org\n").arg(row.expected.toLower())))
            << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("Server Name: %1 Server\n").arg(row.expected)));
        // Declining ends the round without a mail and lets the next row ask again; while a
        // question is open, a new fault would raise no other.
        Answer(question, "AutoReportDontSend");
        ASSERT_TRUE(WaitFor([&] { return !mApp->AutoSupportReport().Running(); }));
    }
}

TEST_F(AutoSupportReport, HelpEmailTechnicalSupportShowsTheOneSupportWindow) {
    // No dictionary: the description goes unchecked and the log says so once.
    const QTemporaryDir noDictionaries;
    qputenv("DICPATH", QFile::encodeName(noDictionaries.path()));
    // Clears the variable also when an ASSERT leaves the test early, so later tests do not inherit
    // the empty dictionary folder.
    const auto restore = qScopeGuard([] { qunsetenv("DICPATH"); });
    ASSERT_TRUE(mApp->MenuActions()->MenuHandlers().Run(QStringLiteral("MenuEmailTechnicalSupport")));
    FXSupportEmailWindow* window = FXSupportEmailWindow::Existing();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    ASSERT_TRUE(mApp->MenuActions()->MenuHandlers().Run(QStringLiteral("MenuEmailTechnicalSupport")));
    EXPECT_EQ(FXSupportEmailWindow::Existing(), window) << "never a second one";
    // The attachments are gathered by workers, so their names are read only after those have
    // ended.
    ASSERT_TRUE(WaitFor([&] { return !window->WorkersRunning(); }));
    EXPECT_TRUE(window->AttachmentNames().startsWith(QStringLiteral("Log.txt "))) << "the client's own log";
    window->SupportEmailComments()->setPlainText(QStringLiteral("Teh fax"));
    // The misspelled word is there to be marked, yet without a dictionary no highlighter is
    // attached to the text at all.
    EXPECT_EQ(window->SupportEmailComments()->document()->findChild<FXSpellHighlighter*>(), nullptr);
    window->CancelButton()->click();
    // count() compares whole entries, so exactly one line with this text must stand in the log,
    // although the command was run twice.
    EXPECT_EQ(
        LogMessages(mApp->ClientSession().UserDataFolder())
            .count(QStringLiteral("No spelling dictionary is installed: the support mail is not checked")),
        1);
}
