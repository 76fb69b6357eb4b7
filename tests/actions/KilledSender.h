#pragma once

#include "rpc/SessionFixture.h"

#include "actions/FXSendThread.h"
#include "model/FXServer.h"
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXOutgoingFax.h"
#include "platform/UiThread.h"
#include "rpc/FXAccountRequests.h"
#include "support/ChildProcess.h"
#include "support/EventWait.h"
#include "support/OnWorker.h"
#include "support/SendFolders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

// A sender killed at a step of a send, as a crash or the user would kill the program: the
// protocol cannot tell a fax sent twice from two faxes, so what the kill leaves must never
// have the next batch send the fax again unasked.

// The steps of a send at which the child is killed.
struct SendStep {
    const char* name;
    // The child's log entry to stop at, or the server's hold that the child waits in.
    const char* stopAt;
    const char* holdKey;
    const char* hold;
};
inline constexpr SendStep kSendSteps[] = {
    {"marked, nothing sent yet", "FXSendFaxCmd.Execute: 1", nullptr, nullptr},
    {"the server holds the announcement", "", "cmdSendFax", R"({"delay": 60, "times": 1})"},
    {"announced, no upload yet", "FXSendFaxCmd.Execute: 4", nullptr, nullptr},
    {"recipients uploaded", "FXSendFaxCmd.Execute: 5", nullptr, nullptr},
    {"the server holds the first attachment", "", "file:attachments", R"({"silent": true, "times": 1})"},
    {"every upload answered, not yet filed", "FXSendFaxCmd.Execute: 6", nullptr, nullptr},
};

// A kill test's case is the index of its step in kSendSteps; one step a case, so that each
// child's start and the next batch fit in one test's time also on a busy machine.
inline auto SendStepIndexes() {
    return ::testing::Range(0, int(std::size(kSendSteps)));
}

// The case's name, the step's words joined: "marked, nothing sent yet" is MarkedNothingSentYet.
inline std::string SendStepName(const ::testing::TestParamInfo<int>& info) {
    std::string name;
    bool wordStart = true;
    for (const char* at = kSendSteps[info.param].name; *at; ++at) {
        if (!std::isalnum(static_cast<unsigned char>(*at))) {
            wordStart = true;
            continue;
        }
        name += wordStart ? char(std::toupper(static_cast<unsigned char>(*at))) : *at;
        wordStart = false;
    }
    return name;
}

// The sends of the fax of that subject in the simulator's queues report.
inline QList<QJsonObject> SendsOfSubject(const QJsonObject& queues, const QString& subject) {
    QList<QJsonObject> found;
    for (const QJsonValue& send : queues.value(QStringLiteral("sends")).toArray()) {
        const QJsonObject object = send.toObject();
        if (object.value(QStringLiteral("request")).toObject().value(QStringLiteral("Subject")).toString() ==
            subject)
            found << object;
    }
    return found;
}

// Whether the server holds the request of the step's hold: the announcement, or the first
// attachment under way.
inline bool ServerHoldsStep(const QJsonObject& queues, const QString& subject, const SendStep& step) {
    const QList<QJsonObject> sends = SendsOfSubject(queues, subject);
    const bool attachments = QLatin1String(step.holdKey) == QLatin1String("file:attachments");
    return !sends.isEmpty() &&
           (!attachments || !sends.first().value(QStringLiteral("attachments")).toArray().isEmpty());
}

// What a child sender is told, in one environment variable: the user data folder, the
// simulator's host and port, the account's name, the log entry at which it stops and the
// subject of the fax it composes.
inline constexpr const char* kChildSenderVariable = "NV_TEST_CHILD_SENDER";

// The child's side, in a disabled test of the test program: logged in to the simulator with the
// account given, the pending and sent folders of the user data folder given loaded, held at
// the given log entry until killed.
class ChildSender {
public:
    ChildSender() : mGiven(qEnvironmentVariable(kChildSenderVariable).split(QLatin1Char('\t'))) {
        if (!Given())
            return;
        platform::UiThread::Attach();
        services.ExpectErrors();
        services.SetLogHook([stopAt = mGiven[4]](const QString& message) {
            if (message != stopAt)
                return;
            std::printf("at %s\n", qPrintable(message));
            std::fflush(stdout);
            // Held here until the test kills the program; bounded so that no orphan lives on.
            std::this_thread::sleep_for(std::chrono::seconds(60));
            std::abort();
        });
        session.SetAccounts(&registry);
        FXFileConfinement::AddRoot(Home());
        account->SetName(mGiven[3]);
        account->Server()->SetAddress(mGiven[1]);
        account->Server()->SetPort(mGiven[2].toInt());
        account->User()->SetName(QStringLiteral("demo"));
        account->User()->SetPassword(QStringLiteral("demo"));
        registry.accounts << account;
        OnWorker([&] { FXAccountRequests(account).RequestSession(); });
        OnWorker([&] { FXAccountRequests(account).Login(); });
        folders.pending = std::make_shared<FXPendingFaxesFolder>(mGiven[0]);
        folders.sent = std::make_shared<FXSentFaxesFolder>(mGiven[0]);
        folders.pending->Load();
    }

    bool Given() const { return mGiven.size() == 6; }
    // The parent's home, which holds the user data folder.
    QString Home() const { return QFileInfo(mGiven[0]).absolutePath(); }
    QString Subject() const { return mGiven[5]; }

private:
    const QStringList mGiven;

public:
    TestServices services;
    TestSession session;
    TestPrompts prompts{session};
    TestAccountRegistry registry;
    std::shared_ptr<FXAccount> account = FXAccount::New();
    SendFolders folders{session};
};

// The parent's side: runs the child test of the filter on the user data folder and the
// simulator's account, and kills it once it is at the step: at its log entry, or, for a hold,
// once held() says the server holds the request. False when it never got there.
inline bool KillChildSenderAt(const SendStep& step, const QString& filter, FaxServerSimulator& simulator,
                              const FXAccount& account, const QString& subject,
                              const std::function<bool()>& held) {
    if (step.holdKey)
        simulator.SetFault(QLatin1String(step.holdKey),
                           QJsonDocument::fromJson(QByteArray(step.hold)).object());
    qputenv(kChildSenderVariable,
            QStringList{SendFolders::Parent(), simulator.Host(), QString::number(simulator.Port()),
                        account.Name(), QLatin1String(step.stopAt), subject}
                .join(QLatin1Char('\t'))
                .toUtf8());
    ChildProcess child(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + filter},
        ChildProcess::Output::Capture);
    qunsetenv(kChildSenderVariable);
    // The child's start and its way to the step, within a part of the test's time.
    constexpr int kReachMs = 15000;
    bool reached = false;
    if (step.holdKey) {
        reached = WaitFor(held, kReachMs);
    } else {
        QElapsedTimer clock;
        clock.start();
        while (!reached && !clock.hasExpired(kReachMs)) {
            const std::optional<QByteArray> line =
                child.ReadLine(int(std::max<qint64>(1, kReachMs - clock.elapsed())));
            if (!line)
                break;
            reached = *line == "at " + QByteArray(step.stopAt);
        }
    }
    child.Kill();
    simulator.ClearFaults();
    return reached;
}

// The next batch, as the next login starts it, from what the killed sender left on disk: the
// fax is kept, whole and marked, the user is asked about it by name, and a Cancel sends nothing.
// sends() counts the fax's sends on the server. Answers the fax, for a send on the user's word.
inline std::shared_ptr<FXOutgoingFax> ExpectTheNextBatchToAskFirst(SendFolders& folders, TestPrompts& prompts,
                                                                   FXProgressMonitor& monitor,
                                                                   const FXSessionContext& session,
                                                                   const std::function<int()>& sends,
                                                                   const QString& question) {
    const int onServer = sends();
    folders.pending = std::make_shared<FXPendingFaxesFolder>(SendFolders::Parent());
    folders.pending->Load();
    EXPECT_EQ(folders.pending->Count(), 1) << "the fax is kept until it is filed";
    if (folders.pending->Count() != 1)
        return nullptr;
    const std::shared_ptr<FXOutgoingFax> left = folders.pending->Fax(0);
    EXPECT_GT(left->AttachmentCount(), 0);
    for (const QString& file : left->StoredFiles())
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    EXPECT_TRUE(folders.pending->BeingSent(left));
    prompts.questions.clear();
    prompts.answers = {FXQuestion::Answer::Cancel};
    FXSendThread again(left, &monitor, session);
    OnWorker([&] { again.Run(); }, std::chrono::seconds(10));
    EXPECT_EQ(sends(), onServer) << "sent again unasked";
    EXPECT_EQ(prompts.questions.size(), 1);
    EXPECT_EQ(prompts.questions.value(0).message, question);
    EXPECT_EQ(SendFolders::SubjectsOnDisk<FXPendingFaxesFolder>(), QStringList{left->Subject()});
    return left;
}
