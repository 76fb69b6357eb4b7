#include "FXSessionPrompts.h"

#include "FXSessionContext.h"
#include "base/AppServices.h"
#include "platform/PendingAnswer.h"
#include "platform/PlatformExceptions.h"
#include "platform/UiThread.h"

#include <QCoreApplication>

namespace {
FXSessionPrompts* Current() {
    return FXSessionContext::Current().Prompts();
}
} // namespace

template <class T, class Show> T FXSessionPrompts::AnswerOnWorker(T unanswered, const Show& show) {
    if (platform::UiThread::IsCurrent())
        throw WrongThreadException(QStringLiteral("The UI thread would wait for the user's answer"));
    auto answer = std::make_shared<platform::PendingAnswer<T>>(unanswered, platform::CancelToken::Current());
    Withdrawal withdraw;
    platform::UiThread::Call([&] { withdraw = show([answer](T given) { answer->Give(given); }); });
    const T result = answer->Wait();
    // The worker gave up: its sheet must not stay behind for an answer nobody reads.
    if (!answer->Given() && withdraw && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), withdraw, Qt::QueuedConnection);
    return result;
}

bool FXSessionPrompts::AskForPassword(const std::shared_ptr<FXAccount>& account, FXProgressMonitor* window) {
    FXSessionPrompts* prompts = Current();
    return AnswerOnWorker(false, [&](PasswordAnswered answered) {
        if (!prompts) {
            answered(false);
            return Withdrawal();
        }
        return prompts->PasswordSheet(account, window, std::move(answered));
    });
}

FXQuestion::Answer FXSessionPrompts::Ask(const FXQuestion& question, FXProgressMonitor* window) {
    FXSessionPrompts* prompts = Current();
    return AnswerOnWorker(FXQuestion::Answer::Cancel, [&](Answered answered) {
        if (!prompts) {
            answered(FXQuestion::Answer::Cancel);
            return Withdrawal();
        }
        return prompts->QuestionSheet(question, window, std::move(answered));
    });
}

void FXSessionPrompts::AskForPasswordWithin(const std::shared_ptr<FXAccount>& account,
                                            FXProgressMonitor* window, PasswordAnswered answered) {
    if (FXSessionPrompts* prompts = Current())
        prompts->PasswordSheet(account, window, std::move(answered));
    else
        answered(false);
}

FXSessionPrompts::Withdrawal FXSessionPrompts::AskWithin(const FXQuestion& question,
                                                         FXProgressMonitor* window, Answered answered) {
    if (!answered)
        answered = [](FXQuestion::Answer) {
        };
    if (FXSessionPrompts* prompts = Current())
        return prompts->QuestionSheet(question, window, std::move(answered));
    answered(FXQuestion::Answer::Cancel);
    return {};
}

void FXSessionPrompts::OpenURL(const QString& url) {
    FXSessionPrompts* prompts = Current();
    if (!prompts) {
        AppServices::Log(QStringLiteral("No browser to open ") + url);
        return;
    }
    platform::UiThread::Call([&] { prompts->ShowWebPage(url); });
}

bool FXSessionPrompts::PasswordDialog(const std::shared_ptr<FXAccount>&, FXProgressMonitor*) {
    return false;
}

FXQuestion::Answer FXSessionPrompts::Question(const FXQuestion&, FXProgressMonitor*) {
    return FXQuestion::Answer::Cancel;
}

FXSessionPrompts::Withdrawal FXSessionPrompts::PasswordSheet(const std::shared_ptr<FXAccount>& account,
                                                             FXProgressMonitor* window,
                                                             PasswordAnswered answered) {
    answered(PasswordDialog(account, window));
    return {};
}

FXSessionPrompts::Withdrawal FXSessionPrompts::QuestionSheet(const FXQuestion& question,
                                                             FXProgressMonitor* window, Answered answered) {
    answered(Question(question, window));
    return {};
}
