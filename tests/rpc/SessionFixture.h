#pragma once

#include "model/FXAccount.h"
#include "model/FXProgressMonitor.h"
#include "rpc/FXSessionContext.h"
#include "rpc/FXSessionPrompts.h"
#include "rpc/FXSessionServices.h"
#include "support/FaxServerSimulator.h"
#include "support/TestAccountRegistry.h"
#include "support/TestServices.h"
#include "support/TestSession.h"
#include "support/TestSessionServices.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <mutex>

// The windows as a test answers them: questions get the queued answers (a cancel when none is
// left), the password dialog types the queued password or cancels.
class TestPrompts : public FXSessionPrompts {
public:
    explicit TestPrompts(FXSessionContext& session) : mSession(session) { session.SetPrompts(this); }
    ~TestPrompts() override { mSession.SetPrompts(nullptr); }

    std::deque<FXQuestion::Answer> answers;
    // A password per dialog; none cancels it.
    std::deque<std::optional<QString>> passwords;
    QList<FXQuestion> questions;
    QStringList passwordDialogs;
    QStringList openedPages;
    bool allOnUiThread = true;

protected:
    bool PasswordDialog(const std::shared_ptr<FXAccount>& account, FXProgressMonitor* window) override;
    FXQuestion::Answer Question(const FXQuestion& question, FXProgressMonitor* window) override;
    void ShowWebPage(const QString& url) override;

private:
    FXSessionContext& mSession;
};

// A window's progress display, as a test reads it.
class TestProgress : public FXProgressMonitor {
public:
    void SetProgressAnimated(bool animated) override { this->animated = animated; }
    void SetProgressMessage(const QString& message) override {
        this->message = message;
        messages << message;
    }
    void SetProgressValue(int) override {}

    bool animated = false;
    QString message;
    QStringList messages;
};

// The simulator with demo data, an account for it, and the test's session: its account list and
// its answers to every service. Requests use the client's retry rule at a tenth of its times.
class SessionTest : public ::testing::Test {
protected:
    SessionTest();

    // An offline account of the simulator for the user, with a remembered password.
    std::shared_ptr<FXAccount> NewAccount(const QString& user = QStringLiteral("demo"),
                                          const QString& password = QStringLiteral("demo"));
    // The same account with a session, logged in.
    std::shared_ptr<FXAccount> OnlineAccount();
    // The sessions the simulator holds open, by identifier.
    QJsonObject OpenSessions() const;
    // The XML-RPC methods the simulator saw, in order.
    QStringList Methods() const;

    TestServices services;
    TestSession session;
    TestPrompts prompts{session};
    TestSessionServices sessionServices{session};
    TestAccountRegistry registry;
    FaxServerSimulator simulator;
};
