#pragma once

#include "model/FXMonitor.h"

#include <QPointer>
#include <QString>

#include <memory>

class FXBrowserTarget;
class FXObject;
class FXWindow;

// The main window's status line: whether the selected account is online and what its queues
// hold, or how many items the selected local folder or the address book holds. Rewritten when
// the model is replaced and on every notice that reaches it.
class FXStatusBarController : public FXMonitor {
public:
    // The address book is counted as the browser's list shows it, with the server contacts of
    // its contact account; without a browser, with none.
    explicit FXStatusBarController(FXWindow& window, const FXBrowserTarget* browser = nullptr)
        : mWindow(&window), mBrowser(browser) {}
    ~FXStatusBarController();
    FXStatusBarController(const FXStatusBarController&) = delete;
    FXStatusBarController& operator=(const FXStatusBarController&) = delete;

    // Moves the registration to the new model (the same one again ends last in its monitors)
    // and rewrites the line; none empties it.
    void SetModel(const std::shared_ptr<FXObject>& model);
    // Never ends a notice.
    bool ModelChanged(FXObject* source, const QString& hint) override;

private:
    // A failure is logged and leaves the line as it was, so the notice still goes on.
    void ShowStatus(const char* where);
    QString StatusMessage() const;

    QPointer<FXWindow> mWindow;
    const FXBrowserTarget* mBrowser;
    std::shared_ptr<FXObject> mModel;
};
