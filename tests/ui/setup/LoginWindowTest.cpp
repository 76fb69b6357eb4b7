/*
 * Tests the login dialog by itself, and then the prompts that worker threads put to the user
 * through the session. A worker calls `FXSessionPrompts` and blocks, while the UI thread shows a
 * sheet, runs its event loop and hands the answer back. So the tests with prompts install them
 * first, arrange the click or key with `WhenShown` before the question is asked, or start the
 * workers and wait until their sheets are visible. Variables shared with running workers are
 * atomic.
 */
#include "SetupFixture.h"

#include "platform/PlatformExceptions.h"
#include "rpc/FXSessionPrompts.h"
#include "rpc/workers/FXLoginThread.h"
#include "rpc/workers/FXLogoutThread.h"
#include "support/FrontWindow.h"
#include "support/OnWorker.h"
#include "support/VisibleWindow.h"
#include "ui/base/FXWindow.h"
#include "ui/chrome/FXEditField.h"
#include "ui/setup/FXLoginWindow.h"
#include "ui/setup/FXPasswordField.h"
#include "ui/setup/FXPrompts.h"

#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <optional>

namespace {

// An account filled in by hand, enough for the dialog to show; no server has to answer at this
// address.
std::shared_ptr<FXAccount> FrontOfficeAccount(const QString& password) {
    auto account = FXAccount::New();
    account->Server()->SetName(QStringLiteral("Front Office"));
    account->Server()->SetAddress(QStringLiteral("10.0.0.5"));
    account->User()->SetName(QStringLiteral("mary"));
    account->User()->SetPassword(password);
    return account;
}

class LoginWindowTest : public ::testing::Test {
protected:
    LoginWindowTest() {
        services.SetText(QStringLiteral("LoginMessage"), QStringLiteral("Login to server ~1 (~2)"));
    }
    TestServices services;
};

// The client's prompts, the session's for one test.
class InstalledPrompts : public FXPrompts {
public:
    // The session gets a plain pointer to this object, which the destructor takes back. The tests
    // declare it as their first local, so it is destroyed after the windows and workers declared
    // later.
    explicit InstalledPrompts(FXSessionContext& session) : mSession(session) { session.SetPrompts(this); }
    ~InstalledPrompts() override { mSession.SetPrompts(nullptr); }

private:
    // A reference, so the session has to outlive the prompts.
    FXSessionContext& mSession;
};

} // namespace

TEST_F(LoginWindowTest, ShowsTheServerAndUserAndSelectsTheHeldPasswordSoTypingReplacesIt) {
    const auto account = FrontOfficeAccount(QStringLiteral("old"));
    FXLoginWindow dialog(account);
    dialog.show();
    EXPECT_EQ(dialog.LoginMessage()->text(), QStringLiteral("Login to server Front Office (10.0.0.5)"));
    EXPECT_EQ(dialog.UserNameField()->text(), QStringLiteral("mary"));
    EXPECT_EQ(dialog.PasswordField()->echoMode(), QLineEdit::Password);
    // The whole held password is selected, so the first key replaces it: typing "n" gives "n", not
    // "oldn".
    EXPECT_EQ(dialog.PasswordField()->selectedText(), QStringLiteral("old"));
    QTest::keyClicks(dialog.PasswordField(), QStringLiteral("n"));
    dialog.LoginLogin()->click();
    EXPECT_TRUE(dialog.UserAccepted());
    // The dialog shares the account with the caller and writes the password into it on acceptance.
    EXPECT_EQ(account->User()->Password(), QStringLiteral("n"));
    EXPECT_TRUE(dialog.Closed());
}

TEST_F(LoginWindowTest, AnEmptyPasswordIsAcceptedAndCancelOrCloseLeavesThePasswordAlone) {
    const auto account = FrontOfficeAccount(QString());
    {
        FXLoginWindow dialog(account);
        dialog.show();
        dialog.LoginLogin()->click();
        EXPECT_TRUE(dialog.UserAccepted());
        // An empty password is a valid entry, so `UserAccepted()` is what tells acceptance from
        // cancelling, not the text.
        EXPECT_EQ(account->User()->Password(), QString());
    }
    // Given a value that differs from the text typed below, so a cancelled dialog that still wrote
    // its field would be noticed.
    account->User()->SetPassword(QStringLiteral("kept"));
    for (const bool menuClose : {false, true}) {
        FXLoginWindow dialog(account);
        dialog.show();
        QTest::keyClicks(dialog.PasswordField(), QStringLiteral("typed"));
        if (menuClose)
            dialog.MenuHandlers().Run(QStringLiteral("MenuClose"));
        else
            dialog.CancelButton()->click();
        EXPECT_TRUE(dialog.Closed());
        EXPECT_FALSE(dialog.UserAccepted());
        EXPECT_EQ(account->User()->Password(), QStringLiteral("kept"));
    }
}

TEST_F(LoginWindowTest, WideningMovesTheButtonsAndWidensTheFieldButNeverTheHeight) {
    FXLoginWindow dialog(FrontOfficeAccount(QString()));
    dialog.show();
    const int height = dialog.height();
    // Asks for a new width and a new height together; the width is taken and the height is
    // refused.
    dialog.resize(456, 300);
    QApplication::processEvents();
    EXPECT_EQ(dialog.height(), height);
    // The buttons keep to the right edge: 352 + 84 = 436, 20 short of the width 456. Cancel ends
    // at 340, 12 before the login button.
    EXPECT_EQ(dialog.LoginLogin()->geometry(), QRect(352, 113, 84, 20));
    EXPECT_EQ(dialog.CancelButton()->geometry(), QRect(256, 113, 84, 20));
    EXPECT_EQ(dialog.PasswordField()->width(), 314);
    // The user name keeps its place and its width of 214; of the two fields just the password's
    // grows.
    EXPECT_EQ(dialog.UserNameField()->geometry(), QRect(122, 47, 214, 20));
}

TEST_F(LoginWindowTest, ThePasswordFieldNeverCopiesOrCutsItsText) {
    FXLoginWindow dialog(FrontOfficeAccount(QStringLiteral("secret")));
    dialog.show();
    // A known text in the clipboard makes any copy visible, even one that would put an empty
    // string there.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    dialog.PasswordField()->selectAll();
    // The commands are tried by menu handler and by key, as they can reach the field by separate
    // routes. The text is fully selected, so there is something to copy, and the cut must not
    // remove it either.
    dialog.PasswordField()->MenuHandlers().Run(QStringLiteral("EditCopy"));
    dialog.PasswordField()->MenuHandlers().Run(QStringLiteral("EditCut"));
    QTest::keySequence(dialog.PasswordField(), QKeySequence::Copy);
    QTest::keySequence(dialog.PasswordField(), QKeySequence::Cut);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(dialog.PasswordField()->Text(), QStringLiteral("secret"));
}

TEST_F(SetupTest, TheLoginAsksForThePasswordInASheetOfTheWindowThenLogsInAndOut) {
    InstalledPrompts prompts{session};
    auto account = FXAccount::New();
    account->SetName(QStringLiteral("Demo"));
    account->SetServer(SimulatorServer());
    account->User()->SetName(QStringLiteral("demo"));
    FXWindow main;
    main.show();

    // Cancelled, nothing is logged in.
    WhenShown<FXLoginWindow>([](FXLoginWindow* dialog) { dialog->CancelButton()->click(); });
    // The prompt blocks its caller until it is answered, so it runs on a worker while this thread
    // keeps the event loop going. The click was arranged before, since this line returns only
    // after the dialog is gone.
    EXPECT_FALSE(OnWorkerWhileLooping([&] { return FXSessionPrompts::AskForPassword(account, &main); }));

    QWidget* parent = nullptr;
    WhenShown<FXLoginWindow>([&](FXLoginWindow* dialog) {
        // Noted while the dialog is open and compared after the prompt has returned.
        parent = dialog->parentWidget();
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        QTest::keyClicks(dialog->PasswordField(), QStringLiteral("demo"));
        QTest::keyClick(dialog->PasswordField(), Qt::Key_Return);
    });
    // Stops the test on failure, because the login below needs the password that was typed.
    ASSERT_TRUE(OnWorkerWhileLooping([&] { return FXSessionPrompts::AskForPassword(account, &main); }));
    EXPECT_EQ(parent, &main);
    EXPECT_EQ(account->User()->Password(), QStringLiteral("demo"));
    OnWorker([&] { FXLoginThread(account, &main, false, session).Run(); });
    EXPECT_TRUE(account->Online());
    // The test did not set an address, so this value shows that the login brought the user's data
    // back from the server.
    EXPECT_EQ(account->User()->EmailAddress(), QStringLiteral("demo@example.com"));
    OnWorker([&] { FXLogoutThread(account, &main).Run(); });
    EXPECT_FALSE(account->Online());
}

// At a start with several logins, a login's alert may stand in front when the next one asks for
// its password, and the window manager may then give the keyboard to the window the prompt
// blocks: the prompt that opened last takes it back, so that the user types into it.
TEST_F(SetupTest, TheLoginPromptOpenedOverAnAlertKeepsTheKeyboard) {
    InstalledPrompts prompts{session};
    auto account = FrontOfficeAccount(QString());
    FXWindow main;
    // The check at the end is about keyboard focus, which needs a window the system has really
    // made active.
    ASSERT_TRUE(BringToFront(main));
    QMessageBox alert(QMessageBox::Warning, QString(), QStringLiteral("A login failed"), QMessageBox::Ok,
                      &main);
    // `open()` returns at once, unlike `exec()`, so the alert is still standing when the prompt
    // comes up.
    alert.open();
    // The form that does not block: it is called on the UI thread, returns while the dialog is
    // open, and gives its answer to the callback, which this test has no use for.
    FXSessionPrompts::AskForPasswordWithin(account, &main, [](bool) {});
    const QPointer<FXLoginWindow> dialog = ShownWindow<FXLoginWindow>();
    ASSERT_TRUE(dialog);

    // Plays the part of the window manager that hands the keyboard to the blocked window.
    // Activation may arrive late, hence the generous wait that follows.
    main.activateWindow();
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == dialog; }, 10000));
    EXPECT_EQ(QApplication::focusWidget(), dialog->PasswordField());
    dialog->CancelButton()->click();
}

TEST_F(SetupTest, QuestionsAnswerWithTheButtonChosenAndEscapeIsTheCancelButton) {
    InstalledPrompts prompts{session};
    FXQuestion question;
    question.icon = FXQuestion::Icon::Caution;
    question.message = QStringLiteral("The fax server is older than this client.");
    question.actionButton = QStringLiteral("Visit Web Site");
    // The cancelling button is captioned "OK" here, so the last case shows that the answer depends
    // on the button's role and not on its caption.
    question.cancelButton = QStringLiteral("OK");
    struct Case {
        std::function<void(QMessageBox*)> act;
        FXQuestion::Answer answer;
    };
    const QList<Case> cases = {
        {[](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, FXQuestion::Answer::Cancel},
        {[](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, FXQuestion::Answer::Action},
        {[](QMessageBox* box) {
             for (QAbstractButton* button : box->buttons())
                 if (button->text() == QStringLiteral("OK"))
                     button->click();
         },
         FXQuestion::Answer::Cancel},
    };
    for (const Case& test : cases) {
        QString shown;
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            // Read before `act`, which closes the box.
            shown = box->text();
            test.act(box);
        });
        // Asked without a window, so the question has to work with no parent as well.
        EXPECT_EQ(OnWorkerWhileLooping([&] { return FXSessionPrompts::Ask(question, nullptr); }),
                  test.answer);
        EXPECT_EQ(shown, question.message);
    }
}

TEST_F(SetupTest, ClosingAWindowAnswersTheQuestionItsWorkWaitsOn) {
    InstalledPrompts prompts{session};
    QPointer<FXWindow> window = new FXWindow;
    // Closing is to delete the window, which is what the test waits for below; the `QPointer`
    // turns null when that happens.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // Empty until the worker has its answer, so a question that was never answered does not pass
    // for Cancel.
    std::optional<FXQuestion::Answer> answer;
    window->StartWorker(
        [&answer, monitor = static_cast<FXProgressMonitor*>(window.data())] {
            FXQuestion question;
            question.message = QStringLiteral("Send the pending fax?");
            question.actionButton = QStringLiteral("Send");
            answer = FXSessionPrompts::Ask(question, monitor);
        },
        nullptr);
    // The question runs modal, so the window is closed from within its loop.
    WhenShown<QMessageBox>([&](QMessageBox*) { window->Close(); });
    ASSERT_TRUE(WaitUntilDeleted(window)) << "the worker was left waiting for an answer";
    // Closing the window counts as the cancel button, although nobody clicked it.
    EXPECT_EQ(answer, FXQuestion::Answer::Cancel);
    EXPECT_TRUE(CloseMessageBoxes().isEmpty());
}

namespace {

// With these captions "Yes" comes back as `Action` and "No" as `Cancel`.
FXQuestion YesNo(const QString& message) {
    FXQuestion question;
    question.message = message;
    question.actionButton = QStringLiteral("Yes");
    question.cancelButton = QStringLiteral("No");
    return question;
}

// The shown question with that message; none until it shows.
QMessageBox* ShownQuestion(const QString& message) {
    // Goes through all top-level windows and compares the text, so two questions open at once can
    // be told apart.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible() && box->text() == message)
            return box;
    }
    return nullptr;
}

bool LoginShown() {
    return VisibleWindow<FXLoginWindow>() != nullptr;
}

// Does nothing if no button has that caption. The box is used unchecked, so callers first make
// sure that it is shown.
void Click(QMessageBox* box, const QString& caption) {
    for (QAbstractButton* button : box->buttons())
        if (button->text() == caption)
            button->click();
}

} // namespace

// Each worker waits for its own sheet on its own thread, so the UI thread answers them in any
// order and neither answer reaches the other worker.
TEST_F(SetupTest, TwoWorkersAskingAtOnceGetASheetEachAnsweredInAnyOrder) {
    InstalledPrompts prompts{session};
    FXWindow main;
    main.show();
    // Neither button of a `YesNo` question gives `Alternate`, so a start value left over cannot
    // pass for an answer.
    std::atomic<FXQuestion::Answer> first = FXQuestion::Answer::Alternate;
    std::atomic<FXQuestion::Answer> second = FXQuestion::Answer::Alternate;
    // The threads are declared after the variables they write to and are therefore destroyed
    // before them.
    platform::WorkerThread one([&] { first = FXSessionPrompts::Ask(YesNo(QStringLiteral("first")), &main); });
    platform::WorkerThread two(
        [&] { second = FXSessionPrompts::Ask(YesNo(QStringLiteral("second")), &main); });
    one.Start();
    two.Start();
    ASSERT_TRUE(WaitFor(
        [] { return ShownQuestion(QStringLiteral("first")) && ShownQuestion(QStringLiteral("second")); }));
    EXPECT_FALSE(one.IsFinished());
    EXPECT_FALSE(two.IsFinished());

    // The question answered first is the one that belongs to the worker started last, and it gets
    // Yes while the other gets No, so swapped answers would show.
    Click(ShownQuestion(QStringLiteral("second")), QStringLiteral("Yes"));
    ASSERT_TRUE(WaitFor([&] { return two.IsFinished(); }));
    EXPECT_EQ(second.load(), FXQuestion::Answer::Action);
    EXPECT_FALSE(one.IsFinished()) << "the first worker still waits for its own answer";
    ASSERT_NE(ShownQuestion(QStringLiteral("first")), nullptr);
    Click(ShownQuestion(QStringLiteral("first")), QStringLiteral("No"));
    ASSERT_TRUE(WaitFor([&] { return one.IsFinished(); }));
    EXPECT_EQ(first.load(), FXQuestion::Answer::Cancel);
}

// The UI thread never waits for the user: the blocking forms refuse it and show nothing.
TEST_F(SetupTest, TheBlockingPromptsOnTheUiThreadAreAProgrammingError) {
    InstalledPrompts prompts{session};
    // The test body itself runs on the UI thread, so a direct call is all it takes to get the
    // exception.
    EXPECT_THROW(FXSessionPrompts::Ask(YesNo(QStringLiteral("Send?")), nullptr), WrongThreadException);
    EXPECT_THROW(FXSessionPrompts::AskForPassword(FXAccount::New(), nullptr), WrongThreadException);
    EXPECT_TRUE(CloseMessageBoxes().isEmpty());
    EXPECT_FALSE(LoginShown());
}

// A worker cancelled while its sheet shows stops waiting, and the sheet goes with the wait.
TEST_F(SetupTest, ACancelledWorkerStopsWaitingAndTakesItsSheetAway) {
    InstalledPrompts prompts{session};
    FXWindow main;
    main.show();
    const auto account = FXAccount::New();
    // Both start values are the opposite of what a cancelled prompt gives, so the checks below
    // pass only if the workers wrote their results.
    std::atomic<bool> accepted = true;
    std::atomic<FXQuestion::Answer> answer = FXQuestion::Answer::Action;
    platform::WorkerThread password([&] { accepted = FXSessionPrompts::AskForPassword(account, &main); });
    platform::WorkerThread question(
        [&] { answer = FXSessionPrompts::Ask(YesNo(QStringLiteral("Send?")), &main); });
    password.Start();
    question.Start();
    ASSERT_TRUE(WaitFor([] { return ShownQuestion(QStringLiteral("Send?")) && LoginShown(); }));
    // Nothing is clicked: the cancelled wait itself has to return, with refusal for the password
    // and `Cancel` for the question.
    password.Cancel();
    question.Cancel();
    ASSERT_TRUE(WaitFor([&] { return password.IsFinished() && question.IsFinished(); }));
    EXPECT_FALSE(accepted.load());
    EXPECT_EQ(answer.load(), FXQuestion::Answer::Cancel);
    // The sheets belong to the UI thread and may close a little after the workers have ended, so
    // this is waited for and not checked at once.
    EXPECT_TRUE(WaitFor([] { return !ShownQuestion(QStringLiteral("Send?")) && !LoginShown(); }));
}
