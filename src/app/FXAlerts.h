#pragma once

#include <QObject>
#include <QString>

#include <memory>

class FXLocalization;
class QMessageBox;

// The client's alerts: a message box titled with the application's name and an OK button in
// the user's language. None of them waits for the user; one asked for on another thread is
// shown on the UI thread.
class FXAlerts : public QObject {
    Q_OBJECT

public:
    explicit FXAlerts(const FXLocalization& texts);
    ~FXAlerts() override;

    // A caution over the active window.
    void ShowErrorAlert(const QString& message, const QString& explanation);
    // A sheet of the active window when modal, a window of its own otherwise; it returns at
    // once either way.
    void ShowMessage(bool caution, const QString& message, const QString& explanation, bool modal);
    // The caution of a launch that the running client did not answer: the event loop ends once
    // the user closes it.
    void ShowNoAnswer();

private:
    const FXLocalization& mTexts;
    std::unique_ptr<QMessageBox> mNoAnswerAlert;
};
