#include "HostWindows.h"

#include "actions/FXSendAction.h"
#include "model/FXServer.h"
#include "platform/UiThread.h"
#include "rpc/SessionFixture.h"
#include "support/EventWait.h"
#include "support/SendableFax.h"

#include <QTimer>

namespace {

// A fax with something to deliver, once it has recipients.
std::shared_ptr<FXOutgoingFax> FaxWithCoverPage() {
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetCoverPage(1);
    return fax;
}

// A composer whose form the test sets: what it answers and how often it was asked.
class FormComposer : public RecordingWindow, public FXComposerTarget {
public:
    std::shared_ptr<FXAccount> Account() const override { return account; }
    void Show() override {}
    std::shared_ptr<FXOutgoingFax> OutgoingFax() const override { return fax; }
    QList<std::shared_ptr<FXObject>> SelectedContacts() const override { return {}; }
    void LoadSelectedPage() override {}
    bool Sendable() const override { return sendable; }
    std::shared_ptr<FXOutgoingFax> MakeOutgoingFax() override {
        ++made;
        return fax;
    }
    bool SaveToPendingFaxes() override {
        ++saves;
        return saved;
    }
    bool Sending() const override { return false; }
    void SetSending(bool) override { ADD_FAILURE() << "an offline or refused fax is not sent"; }
    void SendFaxComplete() override {}
    void Attach(const QString&) override {}
    void AppendRecipient(const std::shared_ptr<FXAddressBookItem>&, int) override {}

    std::shared_ptr<FXAccount> account;
    std::shared_ptr<FXOutgoingFax> fax = FaxWithCoverPage();
    bool sendable = true;
    bool saved = true;
    int made = 0;
    int saves = 0;
};

// The action's checks and the offline road, against an account that is not logged in: nothing
// here reaches a server.
class SendAction : public ::testing::Test {
protected:
    SendAction() {
        platform::UiThread::Attach();
        for (const char* key :
             {"SendNoAccountDefined", "SendEmailSettingsNotConfigured", "SendRecipientsWithoutEmailAddress",
              "SendRecipientsWithoutFaxNumber", "OKButton"}) {
            services.SetText(QLatin1String(key), QLatin1String(key));
            services.SetText(QLatin1String(key) + QStringLiteral("Message"),
                             QLatin1String(key) + QStringLiteral("Message"));
        }
        services.SetText(QStringLiteral("SendNotConnectedToServer"), QStringLiteral("not connected to ~1"));
        services.SetText(QStringLiteral("SendNotConnectedToServerMessage"), QStringLiteral("kept in ~1"));
        services.SetText(QStringLiteral("FolderPendingFaxes"), QStringLiteral("Pending"));
        account->Server()->SetName(QStringLiteral("Main"));
        composer.account = account;
    }

    // Runs the action once its posted steps (a close) have had their turn.
    void Send() {
        action.Run();
        bool settled = false;
        QTimer::singleShot(0, [&] { settled = true; });
        ASSERT_TRUE(WaitFor([&] { return settled; }, 10000));
    }

    TestServices services;
    TestSession session;
    TestPrompts prompts{session};
    std::shared_ptr<FXAccount> account = FXAccount::New();
    FormComposer composer;
    FXSendAction action{&composer, session};
};

} // namespace

// The checks run in a fixed order and the first that fails is the one message shown; a fax that
// passes them all waits among the pending faxes.
TEST_F(SendAction, TheFirstFailedCheckInOrderIsTheOneMessage) {
    const QString pass = QStringLiteral("not connected to Main");
    const struct {
        int mode;
        const char* userEmail;
        // Per recipient: "e" it has an e-mail address, "f" a fax number.
        QStringList recipients;
        QString message;
    } cases[] = {
        {1, "", {"f", "e"}, QStringLiteral("SendRecipientsWithoutFaxNumber")},
        {1, "", {"f", "f"}, pass},
        {2, "", {""}, QStringLiteral("SendEmailSettingsNotConfigured")},
        {2, "me@example.com", {"e", "f", ""}, QStringLiteral("SendRecipientsWithoutEmailAddress")},
        {2, "me@example.com", {"e"}, pass},
        {3, "", {""}, QStringLiteral("SendEmailSettingsNotConfigured")},
        {3, "me@example.com", {"ef", ""}, QStringLiteral("SendRecipientsWithoutEmailAddress")},
        {3, "me@example.com", {"ef", "e", "e"}, QStringLiteral("SendRecipientsWithoutFaxNumber")},
        {3, "me@example.com", {"ef"}, pass},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.mode * 100 + int(row.recipients.size()));
        prompts.questions.clear();
        prompts.answers = {FXQuestion::Answer::Cancel};
        account->User()->SetEmailAddress(QLatin1String(row.userEmail));
        composer.fax = FaxWithCoverPage();
        composer.fax->SetSendMode(row.mode);
        for (const QString& has : row.recipients)
            composer.fax->AppendRecipient(
                Recipient(
                    {{"FullName", "Someone"},
                     {"Email", has.contains(QLatin1Char('e')) ? QStringLiteral("x@example.com") : QString()},
                     {"FaxNumber", has.contains(QLatin1Char('f')) ? QStringLiteral("555") : QString()}}),
                FXFax::ModeTo);
        Send();
        ASSERT_EQ(prompts.questions.size(), 1) << "one message, however many recipients lack a field";
        const FXQuestion& question = prompts.questions.first();
        EXPECT_EQ(question.message, row.message);
        EXPECT_EQ(question.icon, row.message == pass ? FXQuestion::Icon::Note : FXQuestion::Icon::Caution);
        EXPECT_EQ(question.explanation, row.message == pass ? QStringLiteral("kept in Pending")
                                                            : row.message + QStringLiteral("Message"));
        EXPECT_EQ(question.actionButton, QStringLiteral("OKButton"));
        EXPECT_TRUE(question.cancelButton.isEmpty());
    }
    EXPECT_FALSE(composer.Closed()) << "every answer above was an abandoned sheet";
    EXPECT_EQ(composer.saves, 0);
}

// Without an account nothing is read from the form; a form that cannot go (a shortcut that came
// while the command showed disabled) asks nothing and sends nothing.
TEST_F(SendAction, NoAccountOrNoSendableFormStopsBeforeTheFormIsRead) {
    composer.account = nullptr;
    Send();
    ASSERT_EQ(prompts.questions.size(), 1);
    EXPECT_EQ(prompts.questions.first().message, QStringLiteral("SendNoAccountDefined"));

    composer.account = account;
    composer.sendable = false;
    EXPECT_FALSE(action.Enabled());
    Send();
    EXPECT_EQ(prompts.questions.size(), 1);
    EXPECT_EQ(composer.made, 0);
}

// Offline, the composer closes only once the user read the message and the fax was kept.
TEST_F(SendAction, OfflineTheComposerClosesOnlyOnceTheFaxWasKept) {
    const struct {
        const char* name;
        FXQuestion::Answer answer;
        bool saved;
        int saves;
        bool closed;
    } cases[] = {
        {"sheet abandoned", FXQuestion::Answer::Cancel, true, 0, false},
        {"not kept", FXQuestion::Answer::Action, false, 1, false},
        {"kept", FXQuestion::Answer::Action, true, 1, true},
    };
    composer.fax->AppendRecipient(Recipient({{"FaxNumber", "555"}}), FXFax::ModeTo);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        composer.saves = 0;
        composer.saved = row.saved;
        prompts.answers = {row.answer};
        Send();
        EXPECT_EQ(composer.saves, row.saves);
        EXPECT_EQ(composer.Closed(), row.closed);
    }
}
