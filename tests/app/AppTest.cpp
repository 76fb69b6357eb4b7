#include "AppFixture.h"

#include "base/FXExceptions.h"
#include "support/FaxServerSimulator.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/setup/FXServerLookupWindow.h"
#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QStringList LogMessages(const QString& userDataFolder) {
    QFile file(QDir(userDataFolder).filePath(QStringLiteral("Log.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList messages;
    static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d "));
    for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.isEmpty())
            messages << line.remove(stamp);
    }
    return messages;
}

using AppTest = AppFixture;

} // namespace

TEST_F(AppTest, AFirstStartCreatesTheFolderTree) {
    const QDir home(TemporaryHome::Path());
    for (const char* folder :
         {".config/Norvane Fax/Client/Configuration", ".config/Norvane Fax/Client/AnnotationTools",
          "Documents/Norvane Fax User Data/Client/User Faxes",
          "Documents/Norvane Fax User Data/Client/Temp"}) {
        const QFileInfo info(home.filePath(QString::fromUtf8(folder)));
        EXPECT_TRUE(info.isDir()) << folder;
        EXPECT_TRUE(info.permissions().testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) << folder;
    }
    EXPECT_EQ(mApp->UserDataFolder(),
              home.filePath(QStringLiteral("Documents/Norvane Fax User Data/Client")));
    EXPECT_FALSE(mApp->quitOnLastWindowClosed());
}

TEST_F(AppTest, OpenAndCloseWriteTheirStepsInOrder) {
    mApp->Event_Open();
    const QDir temp(mApp->TempFolder());
    temp.mkpath(QStringLiteral("kept/inner"));
    QFile(temp.filePath(QStringLiteral("kept/inner/file"))).open(QIODevice::WriteOnly);
    QFile(temp.filePath(QStringLiteral("scratch.tif"))).open(QIODevice::WriteOnly);
    mApp->Event_Close();

    const QString version = mApp->Version().Str();
    const QStringList expected{QString(58, QLatin1Char('-')),
                               QStringLiteral("Norvane Client ") + version + QStringLiteral(" Launched"),
                               QStringLiteral("System = "),
                               QStringLiteral("Loading Languages"),
                               QStringLiteral("Loading Preferences"),
                               QStringLiteral("Loading Localization"),
                               QStringLiteral("Pruning log file"),
                               QStringLiteral("Set up Actions"),
                               QStringLiteral("Set the menubar"),
                               QStringLiteral("Loading Accounts"),
                               QStringLiteral("Loading User Folders"),
                               QStringLiteral("Disconnecting accounts..."),
                               QStringLiteral("Accounts disconnected"),
                               QStringLiteral("Cleaning up temp folder..."),
                               QStringLiteral("Temp folder cleaned"),
                               QStringLiteral("Saving preferences"),
                               QStringLiteral("Saving accounts"),
                               QStringLiteral("Saving user folders"),
                               QStringLiteral("Saving local folders"),
                               QStringLiteral("Norvane Client ") + version + QStringLiteral(" Quit"),
                               QString(58, QLatin1Char('-'))};
    const QStringList logged = LogMessages(mApp->UserDataFolder());
    ASSERT_EQ(logged.size(), expected.size()) << logged.join(QLatin1Char('|')).toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(logged[i].startsWith(expected[i])) << logged[i].toStdString();

    EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("scratch.tif"))));
    EXPECT_TRUE(QFileInfo::exists(temp.filePath(QStringLiteral("kept/inner/file"))));
}

TEST_F(AppTest, TextsComeFromTheShippedDefaultTable) {
    mApp->Event_Open();
    ASSERT_FALSE(mApp->Languages().isEmpty());
    EXPECT_EQ(mApp->Languages()[0].Identifier(), QStringLiteral("en"));
    EXPECT_EQ(mApp->LocalizedString(QStringLiteral("NoSuchKey")), QString());
}

TEST_F(AppTest, ALogoutRefusedAtQuitStopsNeitherTheOtherLogoutsNorTheSaves) {
    FaxServerSimulator simulator(FaxServerSimulator::Folder() + QStringLiteral("/demo.json"));
    mApp->Event_Open();
    for (const QString& name : {QStringLiteral("First"), QStringLiteral("Second")}) {
        auto account = FXAccount::New();
        account->SetName(name);
        account->Server()->SetAddress(simulator.Host());
        account->Server()->SetPort(simulator.Port());
        account->User()->SetName(QStringLiteral("demo"));
        account->User()->SetPassword(QStringLiteral("demo"));
        account->RequestSession();
        account->Login();
        mApp->AppendAccount(account);
    }
    ASSERT_TRUE(mApp->Account(0)->Online() && mApp->Account(1)->Online());
    simulator.SetFault(QStringLiteral("cmdLogout"), {{QStringLiteral("result"), -17000}, {QStringLiteral("times"), 1}});

    mApp->Event_Close();
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogout")), 2);
    EXPECT_FALSE(mApp->Account(1)->Online());
    const QStringList logged = LogMessages(mApp->UserDataFolder());
    EXPECT_TRUE(logged.filter(QStringLiteral("Logout of First failed:")).size() == 1);
    EXPECT_TRUE(logged.contains(QStringLiteral("Saving accounts")));
    EXPECT_TRUE(logged.last().startsWith(QLatin1Char('-')));
}

TEST(ClientProgram, QuitsThroughItsCloseSequenceOnSigterm) {
    const QString userData =
        QDir(TemporaryHome::Path()).filePath(QStringLiteral("Documents/Norvane Fax User Data/Client"));
    // A log left by an earlier test of this process would end the wait too early.
    QDir(userData).removeRecursively();
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QStringLiteral(NV_TEST_BINARY_DIR "/bin/norvane-client"), {});
    ASSERT_TRUE(client.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(LogMessages(userData).contains(QStringLiteral("Pruning log file")), 30000);
    client.terminate();
    ASSERT_TRUE(client.waitForFinished(30000));
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0);
    const QStringList logged = LogMessages(userData);
    ASSERT_GE(logged.size(), 2);
    EXPECT_TRUE(logged[logged.size() - 2].endsWith(QStringLiteral(" Quit")));
}

TEST_F(AppTest, TheNewAccountCommandOpensTheServerLookupWindow) {
    mApp->Event_Open();
    FXMenuBar* menus = FXMenuBar::Instance();
    ASSERT_TRUE(menus->Dispatch(menus->Find(QStringLiteral("MenuNewAccount")), nullptr));
    const auto lookups = [] {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += qobject_cast<FXServerLookupWindow*>(widget) && widget->isVisible();
        return count;
    };
    EXPECT_EQ(lookups(), 1);
    EXPECT_FALSE(mApp->NewAccountAction()->Running());
}
