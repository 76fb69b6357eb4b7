#pragma once

#include "app/App.h"
#include "app/FXNotifier.h"
#include "base/AppServices.h"
#include "model/FXAccount.h"
#include "model/FXAccountsFile.h"
#include "model/FXServer.h"
#include "model/FXUser.h"
#include "platform/CredentialStore.h"
#include "support/FaxServerSimulator.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"
#include "ui/base/FXWindow.h"
#include "windows/composer/FXComposerWindow.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

// The messages of the client's log in that user data folder, without their time stamps.
inline QStringList LogMessages(const QString& userDataFolder) {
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

// The alerts on screen; a test deletes each one it has read.
inline QList<QMessageBox*> VisibleAlerts() {
    QList<QMessageBox*> alerts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* alert = qobject_cast<QMessageBox*>(widget); alert && alert->isVisible())
            alerts << alert;
    }
    return alerts;
}

// Deletes the alerts. An alert raised while another one was in front belongs to that one and
// goes with it, so each is deleted only while it still stands.
inline void DeleteAlerts(const QList<QMessageBox*>& alerts) {
    const QList<QPointer<QMessageBox>> standing(alerts.begin(), alerts.end());
    for (const QPointer<QMessageBox>& alert : standing)
        delete alert.data();
}

// The composers open now, the last activated first.
inline QList<FXComposerWindow*> Composers() {
    QList<FXComposerWindow*> composers;
    for (FXWindow* window : FXWindow::Windows())
        if (auto* composer = qobject_cast<FXComposerWindow*>(window); composer && !composer->Closed())
            composers << composer;
    return composers;
}

// An offline account named name for the simulator's user "demo", password "demo".
inline std::shared_ptr<FXAccount> DemoAccount(const FaxServerSimulator& simulator, const QString& name) {
    auto account = FXAccount::New();
    account->SetName(name);
    account->Server()->SetAddress(simulator.Host());
    account->Server()->SetPort(simulator.Port());
    account->User()->SetName(QStringLiteral("demo"));
    account->User()->SetPassword(QStringLiteral("demo"));
    return account;
}

// A client application object on the test's fresh home, before its open event.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { DeleteWindows(); }

    // A new application object on the same home, as the next start of the client finds it,
    // launched with these arguments after the program's name.
    void Start(const QStringList& arguments = {}) {
        // No notifier beside the test's client unless a test puts one there.
        FXNotifier::SetProgramFolder(QDir(TemporaryHome::Path()).filePath(QStringLiteral("Programs")));
        Stop();
        // The application keeps the launch's arguments for its life.
        mArguments = {QByteArrayLiteral("norvane-client")};
        for (const QString& argument : arguments)
            mArguments << argument.toLocal8Bit();
        mArgv.clear();
        for (QByteArray& argument : mArguments)
            mArgv.push_back(argument.data());
        mArgv.push_back(nullptr);
        mArgc = int(mArguments.size());
        mApp = std::make_unique<App>(mArgc, mArgv.data());
    }

    // The application object goes as the client's end has it go, its windows first: a window
    // left over would watch the object freed here in the next test.
    void Stop() {
        DeleteWindows();
        mApp.reset();
    }

    // The open event, with the answer of a user who starts without accounts and works offline.
    void Open() {
        mApp->Event_Open();
        for (QMessageBox* alert : VisibleAlerts()) {
            if (alert->text() == AppServices::LocalizedString(QStringLiteral("CreateAccountQuestion")))
                alert->escapeButton()->click();
        }
    }

    // The client's windows go before the application object, each after its work ended: the
    // event loop that would delete a closed one never runs in a test. Windows that a test let
    // outlive the application object are past deleting.
    void DeleteWindows() {
        if (!mApp)
            return;
        QList<QPointer<FXWindow>> windows;
        for (FXWindow* window : FXWindow::Windows())
            windows << window;
        for (const QPointer<FXWindow>& window : std::as_const(windows))
            FXWindow::Delete(window.data());
    }

    // The accounts file with this one account, which logs in at start with its password in the
    // test session's Secret Service (NV_SECRET_SERVICE), without a notifier.
    void SaveAutomaticLogin(const std::shared_ptr<FXAccount>& account) {
        account->SetLoginAutomatically(true);
        account->SetRememberPassword(true);
        // No notifier: it would outlive the client and the test.
        account->SetShowNotifications(false);
        // The file keeps the endpoint as the set-up forms it.
        account->Server()->MakeURL();
        QString error;
        const std::optional<QString> stored = OnWorker([&] {
            FXAccountsFile(mApp->ClientSession().ConfigurationFolder()).Save({account});
            return platform::CredentialStore::Find(account->Server()->Address(), account->User()->Name(),
                                                   &error);
        });
        ASSERT_EQ(stored, account->User()->Password()) << error.toStdString();
    }

    int mArgc = 1;
    QList<QByteArray> mArguments;
    std::vector<char*> mArgv;
    std::unique_ptr<App> mApp;
};
