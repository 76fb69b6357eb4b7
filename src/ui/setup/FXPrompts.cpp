/*
 * Puts the workers' questions on the screen without waiting for the answer. PasswordSheet and
 * QuestionSheet show a sheet, return at once, and later call the given callback with the result.
 * What they return is a withdrawal, with which the caller can take the sheet back; it holds a
 * guarded pointer and does nothing once the sheet is gone. Install makes one shared instance the
 * session's prompts.
 */
#include "FXPrompts.h"

#include "FXLoginWindow.h"
#include "base/AppServices.h"
#include "rpc/FXSessionContext.h"
#include "ui/base/FXSessionEnd.h"
#include "ui/base/FXWindow.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include <utility>

void FXPrompts::Install(FXSessionContext& session) {
    // A function static lives until the program ends, so the pointer given to the session stays
    // valid, and a second Install hands over the same object.
    static FXPrompts prompts;
    session.SetPrompts(&prompts);
}

QWidget* FXPrompts::Window(FXProgressMonitor* window) {
    // A cast across to an unrelated base: it gives null for a null monitor and for one that is not
    // a widget, and the sheet then has no parent window.
    return dynamic_cast<QWidget*>(window);
}

FXSessionPrompts::Withdrawal FXPrompts::PasswordSheet(const std::shared_ptr<FXAccount>& account,
                                                      FXProgressMonitor* window, PasswordAnswered answered) {
    // On the heap: the window it belongs to may go while the user looks at it.
    const QPointer<FXLoginWindow> dialog = new FXLoginWindow(account);
    dialog->EndWithSession(account);
    dialog->ShowModalWithin(Window(window), [answered = std::move(answered)](FXSheet::Outcome outcome) {
        // Cancel, a withdrawal and other ways of closing without Login arrive here as an outcome
        // other than Accepted, so they answer false.
        answered(outcome == FXSheet::Outcome::Accepted);
    });
    return [dialog] {
        if (dialog)
            dialog->Close();
    };
}

FXSessionPrompts::Withdrawal FXPrompts::QuestionSheet(const FXQuestion& question, FXProgressMonitor* window,
                                                      Answered answered) {
    // On the heap: the window it belongs to may go while the user looks at it.
    auto* box = new QMessageBox(question.icon == FXQuestion::Icon::Caution ? QMessageBox::Warning
                                                                           : QMessageBox::Information,
                                QString(), question.message, QMessageBox::NoButton, Window(window));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setInformativeText(question.explanation);
    QHash<QAbstractButton*, FXQuestion::Answer> answers;
    // A question with an empty caption gets no such button. The default answer marks the button
    // that Return presses, and the cancel answer the one for Escape.
    auto add = [&](const QString& caption, QMessageBox::ButtonRole role, FXQuestion::Answer answer) {
        if (caption.isEmpty())
            return;
        QPushButton* button = box->addButton(caption, role);
        answers.insert(button, answer);
        if (answer == question.defaultAnswer)
            box->setDefaultButton(button);
        if (answer == FXQuestion::Answer::Cancel)
            box->setEscapeButton(button);
    };
    add(question.actionButton, QMessageBox::AcceptRole, FXQuestion::Answer::Action);
    add(question.alternateButton, QMessageBox::DestructiveRole, FXQuestion::Answer::Alternate);
    add(question.cancelButton, QMessageBox::RejectRole, FXQuestion::Answer::Cancel);
    // One answer, the first: the button's, else the cancel answer for a box closed without one
    // (Escape with no cancel button, its window closing or taking it along, the program's end).
    struct Pending {
        FXQuestion::Answer answer = FXQuestion::Answer::Cancel;
        Answered answered;
        void Give() {
            // The callback is emptied before it is called, so a second Give finds nothing, even
            // one that comes from inside the answer itself.
            if (Answered once = std::exchange(answered, {}))
                FXWindow::Guard([&] { once(answer); });
        }
    };
    auto pending = std::make_shared<Pending>(Pending{FXQuestion::Answer::Cancel, std::move(answered)});
    // The click only notes the answer. QMessageBox sends finished afterwards, and the answer is
    // given there, when the box is done.
    QObject::connect(box, &QMessageBox::buttonClicked, box, [pending, answers](QAbstractButton* button) {
        pending->answer = answers.value(button, FXQuestion::Answer::Cancel);
    });
    QObject::connect(box, &QDialog::finished, box, [pending] { pending->Give(); });
    // Covers a box deleted without finishing, as when its parent window is destroyed. After a
    // normal end the callback is already used up and this does nothing.
    QObject::connect(box, &QObject::destroyed, [pending] {
        pending->answer = FXQuestion::Answer::Cancel;
        pending->Give();
    });
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, box, &QDialog::reject);
    if (question.session)
        new FXSessionEnd(
            question.session, [box] { box->reject(); }, box);
    // Returns at once, unlike exec. The answer comes later through pending, which the connections
    // above keep alive.
    box->open();
    const QPointer<QMessageBox> shown = box;
    return [shown] {
        if (shown)
            shown->reject();
    };
}

void FXPrompts::ShowWebPage(const QString& url) {
    // A true result means just that the desktop took the request, so a page that fails later in
    // the browser is not logged.
    if (!QDesktopServices::openUrl(QUrl(url)))
        AppServices::Log(QStringLiteral("Cannot open ") + url);
}
