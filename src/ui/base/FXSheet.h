#pragma once

#include "FXWindow.h"

#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>
#include <optional>

class FXAccount;
class QKeyEvent;
class QMessageBox;

// The base of every sheet: a dialog of fixed design that asks, modal within another window,
// what an operation or the account set-up needs. It never runs a loop of its own: the caller
// hears of its end through the answer it gave ShowModalWithin (or Finished) and acts only on
// Accepted. Sheets live on the heap and delete themselves once closed (after their workers
// ended), from a later turn of the event loop, so the answer may still read the results.
class FXSheet : public FXWindow {
    Q_OBJECT

public:
    // How a sheet ended: Accepted only when its OK button stored the results. Any other end is
    // Cancelled: Cancel, Escape, "MenuClose" or the window manager, the window it is a sheet of
    // closing or taking it along, the session it asks for ending, the program quitting.
    enum class Outcome { Accepted, Cancelled };
    using Answered = std::function<void(Outcome)>;

    explicit FXSheet(QWidget* parent = nullptr);
    ~FXSheet() override;

    // Shows the sheet within the window (none: modal to the whole application) and returns at
    // once. answered runs once, on the UI thread through the error boundary, when it ends.
    void ShowModalWithin(QWidget* window, Answered answered = {});
    // The sheet asks for the account's session: it ends cancelled once the session logs out or
    // the account is removed.
    void EndWithSession(const std::shared_ptr<FXAccount>& account);

    // Ended other than by CloseAccepted; the results are then empty, and a caller must not act
    // on them. False while the sheet shows.
    bool Canceled() const { return mOutcome == Outcome::Cancelled; }

signals:
    // The sheet closed, however; a sheet taken along by its window without a close only
    // answers.
    void Finished();

protected:
    void Closing() override;
    // Closes the sheet after its OK button stored the results.
    void CloseAccepted();
    // The sheet's "Cancel" button (its name "CancelButton"), which Escape clicks.
    QPushButton* AddCancelButton(const QRect& rect, FXLocks locks);
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void SetCancelButton(QPushButton* button) { mCancelButton = button; }
    // A caution within the sheet; it returns at once and the sheet waits behind the message.
    void ShowCaution(const QString& message, const QString& explanation = {});

private:
    // Gives the answer once; later ends are no news.
    void End(Outcome outcome);
    void CentreCaution();

    QPointer<QPushButton> mCancelButton;
    QPointer<QMessageBox> mCaution;
    bool mAccepted = false;
    std::optional<Outcome> mOutcome;
    Answered mAnswered;
};
