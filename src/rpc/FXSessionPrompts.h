#pragma once

#include "FXQuestion.h"

#include <functional>
#include <memory>

class FXAccount;
class FXProgressMonitor;

// The windows that the login, logout, new-account and update workers need: the password
// dialog, their questions and the web browser. The client's application puts its own into the
// session context; tests answer directly. The dialogs are sheets: the UI thread shows them and returns to its
// loop, and the answer comes later, however many are open at once.
class FXSessionPrompts {
public:
    using PasswordAnswered = std::function<void(bool accepted)>;
    using Answered = std::function<void(FXQuestion::Answer)>;
    // Takes a shown sheet away unanswered, so that it answers a cancel; harmless once it has
    // gone. Empty for an answer given at once.
    using Withdrawal = std::function<void()>;

    // For a worker, which waits for the answer: the password dialog for the account as a sheet
    // of the window, true when the user confirmed it, with the typed password put into the
    // account's user record. A cancel without prompts, and once the worker's token is cancelled
    // (its sheet then goes). On the UI thread it raises WrongThreadException: the UI thread
    // never waits for the user.
    static bool AskForPassword(const std::shared_ptr<FXAccount>& account, FXProgressMonitor* window);
    // For a worker, as AskForPassword; the answer is the cancel button when there is none.
    static FXQuestion::Answer Ask(const FXQuestion& question, FXProgressMonitor* window);
    // For the UI thread: the same sheets, returning at once; answered runs on the UI thread once
    // the user has answered (a cancel when the sheet ends any other way, its window going among
    // them). Without prompts it runs at once with a cancel. A question's sheet can be withdrawn.
    static void AskForPasswordWithin(const std::shared_ptr<FXAccount>& account, FXProgressMonitor* window,
                                     PasswordAnswered answered);
    static Withdrawal AskWithin(const FXQuestion& question, FXProgressMonitor* window, Answered answered);
    // Opens the page in the user's web browser; without prompts it is only logged.
    static void OpenURL(const QString& url);

protected:
    virtual ~FXSessionPrompts() = default;
    // Prompts that show no sheet answer here, at once; by default a cancel.
    virtual bool PasswordDialog(const std::shared_ptr<FXAccount>& account, FXProgressMonitor* window);
    virtual FXQuestion::Answer Question(const FXQuestion& question, FXProgressMonitor* window);
    // On the UI thread: shows the sheet and returns at once; answered runs once, on the UI
    // thread. By default the answer above, given at once.
    virtual Withdrawal PasswordSheet(const std::shared_ptr<FXAccount>& account, FXProgressMonitor* window,
                                     PasswordAnswered answered);
    virtual Withdrawal QuestionSheet(const FXQuestion& question, FXProgressMonitor* window,
                                     Answered answered);
    virtual void ShowWebPage(const QString& url) = 0;

private:
    // Shows a sheet through show from a worker and waits for its answer there.
    template <class T, class Show> static T AnswerOnWorker(T unanswered, const Show& show);
};
