#pragma once

#include "FXWindow.h"

#include <QPointer>
#include <QPushButton>

class QKeyEvent;

// A dialog of fixed design that the caller shows modal within another window: the account
// set-up's dialogs and the sheets that ask what an operation needs. The caller hears of its
// end through Finished, or waits for it in RunModalWithin. Dialogs live on the heap and delete
// themselves once closed (after their workers ended), from the caller's event loop, so the
// caller reads the results right after the close.
class FXSetupDialog : public FXWindow {
    Q_OBJECT

public:
    explicit FXSetupDialog(QWidget* parent = nullptr);

    // Shows the dialog as a sheet of the window (none: modal to the whole application) and
    // returns at once.
    void ShowModalWithin(QWidget* window);
    // Shows it as ShowModalWithin does and returns once it has closed.
    void RunModalWithin(QWidget* window);

    // Closed other than by CloseAccepted: Cancel, Escape, "MenuClose" or the window manager
    // all leave the results empty, and a caller must not act on them.
    bool Canceled() const { return mCanceled; }

signals:
    // The dialog closed, however.
    void Finished();

protected:
    void Closing() override;
    // Closes the dialog after its OK button stored the results.
    void CloseAccepted();
    // A push button of the dialog; the default one answers Return, a cancel one Escape.
    QPushButton* MakeButton(const QString& caption, bool isDefault);
    void keyPressEvent(QKeyEvent* event) override;
    void SetCancelButton(QPushButton* button) { mCancelButton = button; }
    // A caution within the dialog; it returns at once and the dialog waits behind the message.
    void ShowCaution(const QString& message, const QString& explanation = {});

private:
    QPointer<QPushButton> mCancelButton;
    bool mAccepted = false;
    bool mCanceled = false;
};
