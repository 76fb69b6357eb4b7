/*
 * Puts the session workers' requests on the screen and brings the answers back. Password requests
 * and plain questions hold the caller in a nested event loop, while sheets return at once and
 * answer through a callback. Both kinds of question use the same self-deleting message box, so
 * results travel through captured variables and are not read from a widget afterwards. A dialog
 * that ends without a choice counts as not accepted, or as Cancel.
 */
#include "FXSetupPrompts.h"

#include "FXLoginWindow.h"
#include "base/AppServices.h"
#include "rpc/FXSessionContext.h"
#include "ui/base/FXWindow.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

void FXSetupPrompts::Install(FXSessionContext& session) {
    // A function-local static lives until the program exits, so the pointer handed to the session
    // stays valid; a second call passes the same object.
    static FXSetupPrompts prompts;
    session.SetPrompts(&prompts);
}

QWidget* FXSetupPrompts::Window(FXProgressMonitor* window) {
    return dynamic_cast<QWidget*>(window);
}

bool FXSetupPrompts::PasswordDialog(const std::shared_ptr<FXAccount>& account, FXProgressMonitor* window) {
    // The worker that asks waits for the user here; the dialog may also go with its window.
    auto* dialog = new FXLoginWindow(account);
    bool accepted = false;
    QEventLoop waiting;
    // Connected before the quit slot on the same signal, because slots run in connection order and
    // the choice must be read while the dialog still exists. If the dialog is destroyed without
    // Finished, accepted stays false.
    QObject::connect(dialog, &FXSetupDialog::Finished, &waiting, [&] { accepted = dialog->UserAccepted(); });
    QObject::connect(dialog, &QObject::destroyed, &waiting, &QEventLoop::quit);
    QObject::connect(dialog, &FXSetupDialog::Finished, &waiting, &QEventLoop::quit);
    dialog->ShowModalWithin(Window(window));
    waiting.exec();
    return accepted;
}

QMessageBox* FXSetupPrompts::QuestionBox(const FXQuestion& question, FXProgressMonitor* window,
                                         Answered answered) {
    // On the heap: the window it belongs to may go while the user looks at it.
    auto* box = new QMessageBox(question.icon == FXQuestion::Icon::Caution ? QMessageBox::Warning
                                                                           : QMessageBox::Information,
                                QString(), question.message, QMessageBox::NoButton, Window(window));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setInformativeText(question.explanation);
    QHash<QAbstractButton*, FXQuestion::Answer> answers;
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
    // Closed without a button (Escape with no cancel button, or its window went): the cancel answer.
    auto answer = std::make_shared<FXQuestion::Answer>(FXQuestion::Answer::Cancel);
    // A click is stored first, and finished, which follows it, passes it on. The value is shared
    // because this function returns before the box is even shown.
    QObject::connect(box, &QMessageBox::buttonClicked, box, [answer, answers](QAbstractButton* button) {
        *answer = answers.value(button, FXQuestion::Answer::Cancel);
    });
    QObject::connect(box, &QDialog::finished, box,
                     [answer, answered = std::move(answered)] { answered(*answer); });
    return box;
}

FXQuestion::Answer FXSetupPrompts::Question(const FXQuestion& question, FXProgressMonitor* window) {
    FXQuestion::Answer answer = FXQuestion::Answer::Cancel;
    // exec blocks until the box has ended, so the reference to the local holds; the box is deleted
    // by then, which is why the callback carries the answer out.
    QuestionBox(question, window, [&answer](FXQuestion::Answer given) { answer = given; })->exec();
    return answer;
}

void FXSetupPrompts::QuestionSheet(const FXQuestion& question, FXProgressMonitor* window, Answered answered) {
    // open returns at once, so the callback moves into the box's connection. The question itself
    // is not kept; its texts were copied into the box.
    QuestionBox(question, window, [answered = std::move(answered)](FXQuestion::Answer answer) {
        FXWindow::Guard([&] { answered(answer); });
    })->open();
}

void FXSetupPrompts::ShowWebPage(const QString& url) {
    if (!QDesktopServices::openUrl(QUrl(url)))
        AppServices::Log(QStringLiteral("Cannot open ") + url);
}
