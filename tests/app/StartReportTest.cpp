#include "AppFixture.h"

#include "app/FXStartReport.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "support/EventWait.h"
#include "support/FaxServerSimulator.h"
#include "support/TemporaryHome.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxModel.h"
#include "windows/browser/FXBrowserWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QPointer>

#include <gtest/gtest.h>

#include <optional>

namespace {

// What the main window showed when the report wrote a line.
struct ReportedLine {
    QByteArray text;
    std::shared_ptr<FXObject> selectedFolder;
    // The dates of the item list's faxes, top row first.
    QList<QDateTime> dates;
};

// The client on the test's home with an account that logs in by itself and opens its incoming
// queue, the faxes of all the demo's users, listed newest first. Its user is this process's
// own: the remembered password's entry in the test session's keyring is shared by the tests
// that run side by side, and one that forgets the demo user's would fail this login.
class StartReport : public AppFixture {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("NV_SECRET_SERVICE"))
            GTEST_SKIP() << "no private Secret Service for the tests (scripts/test starts one)";
        AppFixture::SetUp();
        mSimulator.emplace(FaxServerSimulator::Folder() + QStringLiteral("/demo.json"));
    }
    void TearDown() override {
        // The report's writer records into the test's own lines.
        delete mReport.data();
        if (mApp)
            mApp->Event_Close();
        AppFixture::TearDown();
    }

    // The sort newest first, and the account.
    void WriteHome() {
        const QString path =
            QDir(TemporaryHome::Path()).filePath(QStringLiteral(".config/Norvane Fax/Client Preferences"));
        QDir().mkpath(QFileInfo(path).path());
        QFile settings(path);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("<Preferences><IncomingQueueSortedColumn>3</IncomingQueueSortedColumn>"
                       "<IncomingQueueSortedAscending>false</IncomingQueueSortedAscending></Preferences>");
        settings.close();
        const QString user = QStringLiteral("report%1").arg(QCoreApplication::applicationPid());
        mSimulator->MergeData(
            {{"users",
              QJsonObject{{user, QJsonObject{{"password", "demo"},
                                             {"privileges", QJsonObject{{"FullQueueAccess", true}}}}}}}});
        auto account = DemoAccount(*mSimulator, QStringLiteral("Desk"));
        account->User()->SetName(user);
        account->SetShowAllUsersSetting(true);
        account->SetOpenIncomingOnLogin(true);
        SaveAutomaticLogin(account);
    }

    // Each line with what the main window shows as it is written.
    void Install() {
        mReport = new FXStartReport([this](const QByteArray& line) {
            ReportedLine reported{line, nullptr, {}};
            FXBrowserWindow& window = FXBrowserWindow::Instance(mApp->Session());
            reported.selectedFolder = window.SelectedFolder();
            const FXListBoxModel& rows = *window.ItemList()->Rows();
            for (int row = 0; row < rows.Rows(); ++row) {
                const auto fax = std::dynamic_pointer_cast<FXIncomingFax>(rows.RowObject(row));
                reported.dates << (fax ? fax->DateTime() : QDateTime());
            }
            mLines << reported;
        });
    }

    // Answers the quit's logout too.
    std::optional<FaxServerSimulator> mSimulator;
    QPointer<FXStartReport> mReport;
    QList<ReportedLine> mLines;
};

qint64 Nanoseconds(const QByteArray& line, const QByteArray& milestone) {
    return line.startsWith(milestone + ' ') ? line.mid(milestone.size() + 1).toLongLong() : -1;
}

} // namespace

TEST_F(StartReport, TellsTheFirstFrameAndThenTheSelectedQueueOnceItShowsEveryFaxInItsOrder) {
    WriteHome();
    Install();
    Open();
    // The report ends itself with the list's line.
    ASSERT_TRUE(WaitFor([&] { return !mReport; })) << mLines.size() << " lines";
    ASSERT_EQ(mLines.size(), 2);

    const qint64 frame = Nanoseconds(mLines[0].text, "First frame");
    const qint64 list = Nanoseconds(mLines[1].text, "List shown");
    EXPECT_GT(frame, 0) << mLines[0].text.constData();
    EXPECT_GE(list, frame) << mLines[1].text.constData();

    const auto queue = std::dynamic_pointer_cast<FXIncomingQueue>(mLines[1].selectedFolder);
    ASSERT_NE(queue, nullptr) << "the account's login opened its incoming queue";
    const QList<QDateTime>& dates = mLines[1].dates;
    ASSERT_GT(queue->Count(), 1);
    ASSERT_EQ(dates.size(), queue->Count()) << "every fax of the queue";
    for (qsizetype row = 1; row < dates.size(); ++row)
        EXPECT_GE(dates[row - 1], dates[row]) << "row " << row << ": newest first";
}
