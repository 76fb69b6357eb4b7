#pragma once

#include "model/FXPreferences.h"
#include "platform/UiThread.h"
#include "rpc/SessionFixture.h"
#include "support/EventWait.h"
#include "support/TemporaryHome.h"
#include "support/TestApplication.h"
#include "support/TestServices.h"
#include "support/TestSession.h"
#include "windows/inspector/FXInspectorWindow.h"

#include <gtest/gtest.h>

// The program around the inspector: fresh preferences, texts with their key in them, the
// session's prompts answering the questions; the one inspector goes with the test.
class InspectorTest : public ::testing::Test {
protected:
    InspectorTest() {
        platform::UiThread::Attach();
        services.SetPreferences(&preferences);
        for (const char* key : {"InspectorTitle", "InspectorApply", "InspectorDontApply", "CancelButton"})
            services.SetText(key, key);
        for (const char* key : {"InspectorAccountTitle", "InspectorOutgoingFaxTitle",
                                "InspectorIncomingFaxTitle", "InspectorContactTitle", "InspectorGroupTitle",
                                "InspectorFolderTitle", "InspectorApplyChanges"})
            services.SetText(key, QString::fromLatin1(key) + " ~1");
    }

    ~InspectorTest() override { FXWindow::Delete(FXInspectorWindow::Existing()); }

    FXInspectorWindow* Inspector() { return FXInspectorWindow::Instance(session); }

    TestServices services;
    FXPreferences preferences;
    TestApplication application;
    TestSession session;
    TestPrompts prompts{session};
};

// The account pane against the simulator's demo account: the accounts file is saved as the
// client saves it, through the credential store, and each save is counted.
#include "model/FXAccountsFile.h"
#include "model/FXAccountsSaver.h"
#include "platform/CredentialStore.h"
#include "rpc/FXAccountRequests.h"
#include "support/OnWorker.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXPopupMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QToolButton>

class SavingAccountRegistry : public TestAccountRegistry {
public:
    SavingAccountRegistry() : file(Folder()) { QDir().mkpath(Folder()); }

    static QString Folder() { return QDir(TemporaryHome::Path()).filePath(QStringLiteral("config")); }

    void AccountChanged(const std::shared_ptr<FXAccount>& account) override {
        changed << account;
        saver.Save(accounts);
    }
    // The accounts as the file holds them once the saves asked for have ended.
    QList<std::shared_ptr<FXAccount>> Saved() {
        EXPECT_TRUE(saver.WaitForSaves(std::chrono::seconds(20)));
        return FXAccountsFile(Folder()).Load();
    }

    FXAccountsFile file;
    FXAccountsSaver saver{file};
    QList<std::shared_ptr<FXAccount>> changed;
};

class AccountPaneTest : public SessionTest {
protected:
    AccountPaneTest() {
        services.SetPreferences(&preferences);
        session.SetAccounts(&accounts);
        for (const char* key : {"OKButton", "NewAccountNameEmpty", "InspectorAccountServerInvalid",
                                "InspectorAccountCoverPageNone", "InspectorAccountFaxLineNextAvailable",
                                "InspectorAccountPrivilegeActivated", "InspectorAccountPrivilegeDeactivated",
                                "InspectorAccountMinute", "InspectorAccountMinutes",
                                "InspectorAccountMyOutgoingActivity", "InspectorAccountAllOutgoingActivity"})
            services.SetText(QLatin1String(key), QLatin1String(key));
        for (const char* key : {"NewAccountNameTaken", "InspectorAccountTitle"})
            services.SetText(QLatin1String(key), QLatin1String(key) + QStringLiteral(" ~1"));
        services.SetText(QStringLiteral("LoginChangingPollingInterval"), QStringLiteral("~1 polls every ~2"));
        // The demo user under a name of this process, whose saves have keyring entries of their
        // own while tests run side by side.
        simulator.MergeData(
            {{"users",
              QJsonObject{{User(), QJsonObject{{"password", "demo"},
                                               {"settings", QJsonObject{{"Alias", "Demo User"},
                                                                        {"DefaultGroup", "Sales"},
                                                                        {"EmailAddress", "demo@example.com"},
                                                                        {"LineUse", 1}}}}}}}});
        // Made once the preferences are there, whose recent aliases it offers.
        inspector = FXInspectorWindow::Instance(session);
    }
    ~AccountPaneTest() override {
        FXWindow::Delete(FXInspectorWindow::Existing());
        accounts.saver.WaitForSaves(std::chrono::seconds(20));
        if (qEnvironmentVariableIsSet("NV_SECRET_SERVICE"))
            OnWorker([this] { platform::CredentialStore::Remove(simulator.Host(), User(), nullptr); });
    }

    static QString User() { return QStringLiteral("pane%1").arg(QCoreApplication::applicationPid()); }
    // The user's account, listed, logged in and granted what the login would read of the
    // user's privileges.
    std::shared_ptr<FXAccount> ListedOnlineAccount(bool administrator) {
        auto account = LoggedIn();
        account->User()->SetAdministrator(administrator);
        for (auto grant :
             {&FXUser::SetAllowAlias, &FXUser::SetAllowAutomaticLogin, &FXUser::SetAllowEmailForwarding,
              &FXUser::SetAllowLineChange, &FXUser::SetAllowPhoneCardChange, &FXUser::SetAllowShowAllUsers})
            (account->User().get()->*grant)(true);
        accounts.accounts << account;
        return account;
    }
    std::shared_ptr<FXAccount> LoggedIn() {
        auto account = NewAccount(User());
        OnWorker([&] { FXAccountRequests(account).RequestSession(); });
        OnWorker([&] { FXAccountRequests(account).Login(); });
        return account;
    }
    std::shared_ptr<FXAccount> ListedAccount() {
        auto account = NewAccount(User());
        accounts.accounts << account;
        return account;
    }
    // Shows the account and waits for the server's settings.
    void Show(const std::shared_ptr<FXAccount>& account) {
        inspector->SetTarget(nullptr, account);
        ASSERT_TRUE(WaitFor([&] { return !inspector->WorkersRunning(); }, 10000));
    }
    // Presses Apply and waits for its server step and its saves.
    void Apply() {
        ASSERT_TRUE(inspector->InspectorApply()->isEnabled());
        inspector->InspectorApply()->click();
        ASSERT_TRUE(
            WaitFor([&] { return !inspector->WorkersRunning() && !inspector->Steps().Held(); }, 10000));
        EXPECT_TRUE(accounts.saver.WaitForSaves(std::chrono::seconds(20)));
    }
    // The user's settings as the simulator holds them.
    std::shared_ptr<FXUser> ServerRecord() {
        auto reader = LoggedIn();
        OnWorker([&] { FXAccountRequests(reader).GetSettings(); });
        return reader->User();
    }

public:
    // The pane's controls, also for the checks of a table's rows.
    template <class T = FXEditField> T* Control(const char* name) {
        return inspector->Control<T>(QLatin1String(name));
    }
    QCheckBox* Box(const char* name) { return Control<QCheckBox>(name); }
    FXPopupMenu* Popup(const char* name) { return Control<FXPopupMenu>(name); }
    QComboBox* AliasField() { return Control<QComboBox>("AccountAliasField"); }
    QToolButton* Arrow(const char* which) {
        return Control<QWidget>("LittleArrows1")->findChild<QToolButton*>(QLatin1String(which));
    }

protected:
    QStringList Questions() const {
        QStringList messages;
        for (const FXQuestion& question : prompts.questions)
            messages << question.message;
        return messages;
    }

    FXPreferences preferences;
    TestApplication application;
    SavingAccountRegistry accounts;
    FXInspectorWindow* inspector = nullptr;
};
