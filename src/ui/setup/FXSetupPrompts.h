#pragma once

#include "rpc/FXSessionPrompts.h"

class FXSessionContext;
class QMessageBox;
class QWidget;

// The session workers' windows on the screen: the login dialog for a password that is not
// remembered, message boxes for their questions, and the desktop's web browser.
class FXSetupPrompts : public FXSessionPrompts {
public:
    // Makes the client's prompts the session's, for the rest of the run.
    static void Install(FXSessionContext& session);

protected:
    bool PasswordDialog(const std::shared_ptr<FXAccount>& account, FXProgressMonitor* window) override;
    FXQuestion::Answer Question(const FXQuestion& question, FXProgressMonitor* window) override;
    void QuestionSheet(const FXQuestion& question, FXProgressMonitor* window, Answered answered) override;
    void ShowWebPage(const QString& url) override;

private:
    // A message box for the question, not yet shown; answered runs when it finishes.
    static QMessageBox* QuestionBox(const FXQuestion& question, FXProgressMonitor* window, Answered answered);
    // The window that the worker reports progress to, when it is one.
    static QWidget* Window(FXProgressMonitor* window);
};
