#include "FXSessionPrompts.h"

#include "FXSessionContext.h"
#include "base/AppServices.h"
#include "platform/UiThread.h"

namespace {
FXSessionPrompts* Current() {
    return FXSessionContext::Current().Prompts();
}
} // namespace

bool FXSessionPrompts::AskForPassword(const std::shared_ptr<FXAccount>& account, FXProgressMonitor* window) {
    FXSessionPrompts* prompts = Current();
    bool accepted = false;
    if (prompts)
        platform::UiThread::Call([&] { accepted = prompts->PasswordDialog(account, window); });
    return accepted;
}

FXQuestion::Answer FXSessionPrompts::Ask(const FXQuestion& question, FXProgressMonitor* window) {
    FXSessionPrompts* prompts = Current();
    FXQuestion::Answer answer = FXQuestion::Answer::Cancel;
    if (prompts)
        platform::UiThread::Call([&] { answer = prompts->Question(question, window); });
    return answer;
}

void FXSessionPrompts::AskWithin(const FXQuestion& question, FXProgressMonitor* window, Answered answered) {
    if (FXSessionPrompts* prompts = Current())
        prompts->QuestionSheet(question, window, std::move(answered));
    else
        answered(FXQuestion::Answer::Cancel);
}

void FXSessionPrompts::OpenURL(const QString& url) {
    FXSessionPrompts* prompts = Current();
    if (!prompts) {
        AppServices::Log(QStringLiteral("No browser to open ") + url);
        return;
    }
    platform::UiThread::Call([&] { prompts->ShowWebPage(url); });
}
