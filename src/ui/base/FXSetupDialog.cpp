/*
 * Shows a dialog modally, with or without waiting for its end, and settles whether it was
 * accepted. CloseAccepted sets its mark before closing, and Closing works out the cancelled state
 * from that mark before it emits Finished, so a listener already reads the final answer.
 */
#include "FXSetupDialog.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

FXSetupDialog::FXSetupDialog(QWidget* parent) : FXWindow(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
}

// setParent hides the widget and would reset its window flags, so the flags are passed along and
// show comes last, after the modality is set.
void FXSetupDialog::ShowModalWithin(QWidget* window) {
    if (window) {
        // A sheet: it stays with the window and blocks only it.
        setParent(window, windowFlags());
        setWindowModality(Qt::WindowModal);
    } else {
        setWindowModality(Qt::ApplicationModal);
    }
    show();
}

void FXSetupDialog::RunModalWithin(QWidget* window) {
    QEventLoop waiting;
    connect(this, &FXSetupDialog::Finished, &waiting, &QEventLoop::quit);
    // The window it is a sheet of may take it along.
    connect(this, &QObject::destroyed, &waiting, &QEventLoop::quit);
    ShowModalWithin(window);
    // A quit sent before the loop runs is lost, so waiting for a dialog that closed while it was
    // being shown would never end. After the wait the dialog may already be destroyed, so no
    // member may be used from here on.
    if (!Closed())
        waiting.exec();
}

void FXSetupDialog::CloseAccepted() {
    mAccepted = true;
    Close();
}

void FXSetupDialog::Closing() {
    mCanceled = !mAccepted;
    emit Finished();
}

QPushButton* FXSetupDialog::MakeButton(const QString& caption, bool isDefault) {
    auto* button = new QPushButton(caption);
    button->setAutoDefault(false);
    button->setDefault(isDefault);
    return button;
}

void FXSetupDialog::keyPressEvent(QKeyEvent* event) {
    const bool escape = event->key() == Qt::Key_Escape;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // With no cancel button, or a disabled one, Escape goes on to the base class.
    if (escape && mCancelButton && mCancelButton->isEnabled()) {
        mCancelButton->click();
        return;
    }
    if (enter) {
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isEnabled() && button->isVisible()) {
                button->click();
                return;
            }
        }
    }
    FXWindow::keyPressEvent(event);
}

void FXSetupDialog::ShowCaution(const QString& message, const QString& explanation) {
    // The box lives on the heap because open returns before it is answered; it deletes itself when
    // closed.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok, this);
    box->setInformativeText(explanation);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
