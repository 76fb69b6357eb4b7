#pragma once

#include "rpc/FXSessionPrompts.h"

class FXSessionContext;
class QMessageBox;
class QWidget;

// The prompts of every worker on the screen: the login dialog for a password that is not
// remembered and message boxes for their questions, each a sheet of the worker's window, and
// the desktop's web browser.
class FXPrompts : public FXSessionPrompts {
public:
    // Makes the client's prompts the current ones, for the rest of the run.
    static void Install(FXSessionContext& session);

protected:
    Withdrawal PasswordSheet(const std::shared_ptr<FXAccount>& account, FXProgressMonitor* window,
                             PasswordAnswered answered) override;
    Withdrawal QuestionSheet(const FXQuestion& question, FXProgressMonitor* window,
                             Answered answered) override;
    void ShowWebPage(const QString& url) override;

private:
    // The window that the worker reports progress to, when it is one.
    static QWidget* Window(FXProgressMonitor* window);
};
