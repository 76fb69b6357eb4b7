#include "FXSetupPrompts.h"

#include "FXLoginWindow.h"
#include "base/AppServices.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

void FXSetupPrompts::Install() {
    static FXSetupPrompts prompts;
    SetCurrent(&prompts);
}

QWidget* FXSetupPrompts::Window(FXProgressMonitor* window) {
    return dynamic_cast<QWidget*>(window);
}

bool FXSetupPrompts::PasswordDialog(const std::shared_ptr<FXAccount>& account, FXProgressMonitor* window) {
    FXLoginWindow dialog(account);
    dialog.ShowModalWithin(Window(window));
    return dialog.UserAccepted();
}

FXQuestion::Answer FXSetupPrompts::Question(const FXQuestion& question, FXProgressMonitor* window) {
    QMessageBox box(question.icon == FXQuestion::Icon::Caution ? QMessageBox::Warning
                                                               : QMessageBox::Information,
                    QString(), question.message, QMessageBox::NoButton, Window(window));
    box.setInformativeText(question.explanation);
    QHash<QAbstractButton*, FXQuestion::Answer> answers;
    auto add = [&](const QString& caption, QMessageBox::ButtonRole role, FXQuestion::Answer answer) {
        if (caption.isEmpty())
            return;
        QPushButton* button = box.addButton(caption, role);
        answers.insert(button, answer);
        if (answer == question.defaultAnswer)
            box.setDefaultButton(button);
        if (answer == FXQuestion::Answer::Cancel)
            box.setEscapeButton(button);
    };
    add(question.actionButton, QMessageBox::AcceptRole, FXQuestion::Answer::Action);
    add(question.alternateButton, QMessageBox::DestructiveRole, FXQuestion::Answer::Alternate);
    add(question.cancelButton, QMessageBox::RejectRole, FXQuestion::Answer::Cancel);
    box.exec();
    // Closed without a button (Escape with no cancel button): the cancel answer.
    return answers.value(box.clickedButton(), FXQuestion::Answer::Cancel);
}

void FXSetupPrompts::ShowWebPage(const QString& url) {
    if (!QDesktopServices::openUrl(QUrl(url)))
        AppServices::Log(QStringLiteral("Cannot open ") + url);
}
