#include "FXQuitWindows.h"

#include "FXClientSession.h"
#include "base/AppServices.h"
#include "ui/base/FXWindow.h"
#include "windows/browser/FXBrowserWindow.h"
#include "windows/composer/FXComposerWindow.h"
#include "windows/inspector/FXInspectorWindow.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

void FXQuitWindows::Quit(bool& quitting) {
    // The windows close for good now, and one with changes the user keeps may still say no.
    quitting = true;
    // The composers ask first: a quit that one of them holds up leaves the other windows open.
    bool asking = false;
    for (FXWindow* window : FXWindow::Windows())
        if (qobject_cast<FXComposerWindow*>(window) && window->isVisible()) {
            window->close();
            asking = asking || window->isVisible();
        }
    // The inspector asks next, about the edits not applied.
    if (FXInspectorWindow* inspector = FXInspectorWindow::Existing();
        !asking && inspector && inspector->isVisible()) {
        inspector->close();
        asking = inspector->isVisible();
    }
    if (!asking)
        QCoreApplication::quit();
    // A window still open said no: the client goes on as before.
    const QList<FXWindow*> windows = FXWindow::Windows();
    if (std::any_of(windows.begin(), windows.end(), [](FXWindow* window) { return window->isVisible(); }))
        quitting = false;
}

void FXQuitWindows::CloseAll() {
    QList<QPointer<FXWindow>> windows;
    for (FXWindow* window : FXWindow::Windows())
        windows << window;
    // Nobody is asked any more: a composer's changes go where the user finds them again.
    for (const QPointer<FXWindow>& window : std::as_const(windows))
        if (auto* composer = qobject_cast<FXComposerWindow*>(window.data()); composer && !composer->Closed())
            FXClientSession::RunStep([composer] { KeepComposedFax(*composer); });
    for (const QPointer<FXWindow>& window : std::as_const(windows)) {
        if (window)
            FXClientSession::RunStep([&window] { window->close(); });
    }
    FXClientSession::RunStep([] { FXBrowserWindow::Release(); });
}

void FXQuitWindows::KeepComposedFax(FXComposerWindow& composer) {
    // A document still turning into pages is a change too.
    if (!composer.DocumentModified() && composer.RenderingQueue().isEmpty())
        return;
    if (!composer.Account())
        AppServices::Log(QStringLiteral("A composed fax without an account is dropped at the quit"));
    else if (composer.KeepInPendingFaxes())
        AppServices::Log(QStringLiteral("A composed fax is saved to the pending faxes at the quit"));
    else
        AppServices::Log(QStringLiteral("A composed fax could not be saved at the quit"));
    composer.SetDocumentModified(false);
}
