#include "FXSheet.h"

#include "FXSessionEnd.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <utility>

FXSheet::FXSheet(QWidget* parent) : FXWindow(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // The program's end answers no sheet: whatever waited on one learns that it was cancelled.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        if (!mOutcome)
            Close();
    });
}

FXSheet::~FXSheet() {
    // Taken along by its window without a close, or deleted directly: the answer must not
    // reach into the half-destroyed sheet, so Finished is not emitted.
    if (mOutcome)
        return;
    mOutcome = Outcome::Cancelled;
    if (Answered answered = std::exchange(mAnswered, {}))
        Guard([&] { answered(Outcome::Cancelled); });
}

void FXSheet::ShowModalWithin(QWidget* window, Answered answered) {
    mAnswered = std::move(answered);
    if (window) {
        // A sheet: it stays with the window and blocks only it.
        setParent(window, windowFlags());
        setWindowModality(Qt::WindowModal);
        // The sheet that opened last keeps the keyboard: a window manager may hand it to the
        // window the sheet blocks (an alert that opened before it led it there), where no typing
        // lands.
        connect(qApp, &QGuiApplication::focusWindowChanged, this,
                [this, blocked = window->window()](QWindow* focused) {
                    Guard([&] {
                        if (focused && focused == blocked->windowHandle() && isVisible() &&
                            QGuiApplication::modalWindow() == windowHandle())
                            activateWindow();
                    });
                });
    } else {
        setWindowModality(Qt::ApplicationModal);
    }
    show();
}

void FXSheet::EndWithSession(const std::shared_ptr<FXAccount>& account) {
    if (!account)
        return;
    new FXSessionEnd(
        account,
        [this] {
            if (!Closed())
                Close();
        },
        this);
}

void FXSheet::CloseAccepted() {
    mAccepted = true;
    Close();
}

void FXSheet::Closing() {
    End(mAccepted ? Outcome::Accepted : Outcome::Cancelled);
}

void FXSheet::End(Outcome outcome) {
    if (mOutcome)
        return;
    mOutcome = outcome;
    emit Finished();
    if (Answered answered = std::exchange(mAnswered, {}))
        Guard([&] { answered(outcome); });
}

QPushButton* FXSheet::AddCancelButton(const QRect& rect, FXLocks locks) {
    QPushButton* button = AddButton(QStringLiteral("CancelButton"), rect, QStringLiteral("Cancel"), locks);
    SetCancelButton(button);
    return button;
}

void FXSheet::keyPressEvent(QKeyEvent* event) {
    const bool escape = event->key() == Qt::Key_Escape;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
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

void FXSheet::ShowCaution(const QString& message, const QString& explanation) {
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok, this);
    box->setInformativeText(explanation);
    box->setAttribute(Qt::WA_DeleteOnClose);
    mCaution = box;
    box->open();
    CentreCaution();
}

void FXSheet::moveEvent(QMoveEvent* event) {
    FXWindow::moveEvent(event);
    // A caution raised as the sheet opens is placed before the window manager has placed the
    // sheet: it follows the sheet to stay over it.
    CentreCaution();
}

void FXSheet::CentreCaution() {
    if (!mCaution || !mCaution->isVisible())
        return;
    const QRect box = mCaution->frameGeometry();
    mCaution->move(mCaution->pos() + frameGeometry().center() - box.center());
}
