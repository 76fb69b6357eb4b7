#pragma once

#include "ui/base/FXWindow.h"

#include <QPointer>
#include <QPushButton>

class QKeyEvent;

// A dialog of the account set-up: a window of fixed design that the caller shows modal within
// another window; the caller hears of its end through Finished. Dialogs live on the heap and
// delete themselves once closed (after their workers ended).
class FXSetupDialog : public FXWindow {
    Q_OBJECT

public:
    explicit FXSetupDialog(QWidget* parent = nullptr);

    // Shows the dialog as a sheet of the window (none: modal to the whole application) and
    // returns at once.
    void ShowModalWithin(QWidget* window);

signals:
    // The dialog closed, however.
    void Finished();

protected:
    void Closing() override;
    // A push button of the dialog; the default one answers Return, a cancel one Escape.
    QPushButton* MakeButton(const QString& caption, bool isDefault);
    void keyPressEvent(QKeyEvent* event) override;
    void SetCancelButton(QPushButton* button) { mCancelButton = button; }
    // A caution within the dialog; it returns at once and the dialog waits behind the message.
    void ShowCaution(const QString& message, const QString& explanation = {});

private:
    QPointer<QPushButton> mCancelButton;
};
