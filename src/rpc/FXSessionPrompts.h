#pragma once

#include "FXQuestion.h"

#include <functional>
#include <memory>

class FXAccount;
class FXProgressMonitor;

// The windows that the login, logout, new-account and update workers need: the password
// dialog, their questions and the web browser. The client's application puts its own into the
// session context; tests answer directly. Every call reaches the current context's prompts on
// the UI thread, whichever thread the worker runs on.
class FXSessionPrompts {
public:
    // The password dialog for the account, modal within the window: true when the user
    // confirmed it, with the typed password put into the account's user record. Without
    // prompts the answer is a cancel.
    static bool AskForPassword(const std::shared_ptr<FXAccount>& account, FXProgressMonitor* window);
    // Without prompts the answer is the cancel button.
    static FXQuestion::Answer Ask(const FXQuestion& question, FXProgressMonitor* window);
    using Answered = std::function<void(FXQuestion::Answer)>;
    // The question as a sheet of the window, for the UI thread: returns at once, and answered
    // runs once the user has answered (the cancel answer when the window goes first). Without
    // prompts it runs at once with the cancel answer.
    static void AskWithin(const FXQuestion& question, FXProgressMonitor* window, Answered answered);
    // Opens the page in the user's web browser; without prompts it is only logged.
    static void OpenURL(const QString& url);

protected:
    virtual ~FXSessionPrompts() = default;
    virtual bool PasswordDialog(const std::shared_ptr<FXAccount>& account, FXProgressMonitor* window) = 0;
    virtual FXQuestion::Answer Question(const FXQuestion& question, FXProgressMonitor* window) = 0;
    // Prompts that answer directly answer the sheet as the question.
    virtual void QuestionSheet(const FXQuestion& question, FXProgressMonitor* window, Answered answered) {
        answered(Question(question, window));
    }
    virtual void ShowWebPage(const QString& url) = 0;
};
