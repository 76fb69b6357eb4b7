/*
 * Carries out Apply and stands between pending edits and the closing of the window. Hide and
 * CancelClose take an enabled Apply button as the sign of edits and lead to AskToApply, whose
 * answer applies, drops or keeps them before the window hides or a quit goes on.
 */
#include "FXInspectorWindow.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/fax/FXFax.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "rpc/FXSessionPrompts.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"

#include <QPushButton>
#include <QTimer>

void FXInspectorWindow::InspectorApply_Action() {
    try {
        mApply.ApplyChanges();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXInspectorWindow::Hide() {
    if (mApply.Button()->isEnabled())
        AskToApply(false);
    else
        hide();
}

void FXInspectorWindow::DropPendingEdits() {
    // Existing is used so that a quit does not make an inspector just to find it without edits.
    FXInspectorWindow* inspector = Existing();
    if (inspector && inspector->InspectorApply()->isEnabled()) {
        AppServices::Log(QStringLiteral("Inspector edits not applied were dropped"),
                         inspector->windowTitle());
        // Disabling the button is what drops the edits: CancelClose then has nothing to ask about.
        inspector->InspectorApply()->setEnabled(false);
    }
}

// True stops the close, which the answer takes up again later. A hidden window never holds up a
// quit.
bool FXInspectorWindow::CancelClose(bool appQuitting) {
    if (!mApply.Button()->isEnabled() || !isVisible())
        return false;
    AskToApply(appQuitting);
    return true;
}

void FXInspectorWindow::AskToApply(bool appQuitting) {
    // One question at a time; the close waits for its answer.
    if (mAskingToApply)
        return;
    // The window title stands in for a target that none of the casts below matches, such as an
    // account.
    QString name = windowTitle();
    if (auto contact = std::dynamic_pointer_cast<FXContact>(mTarget))
        name = contact->Value(QStringLiteral("FullName")).toString();
    else if (auto group = std::dynamic_pointer_cast<FXContactGroup>(mTarget))
        name = group->Name();
    else if (auto folder = std::dynamic_pointer_cast<FXFolder>(mTarget))
        name = folder->Name();
    else if (auto fax = std::dynamic_pointer_cast<FXFax>(mTarget))
        name = fax->Subject();
    FXQuestion question;
    question.icon = FXQuestion::Icon::Caution;
    question.message = AppServices::LocalizedString(QStringLiteral("InspectorApplyChanges"), {name});
    question.actionButton = AppServices::LocalizedString(QStringLiteral("InspectorApply"));
    question.cancelButton = AppServices::LocalizedString(QStringLiteral("CancelButton"));
    question.alternateButton = AppServices::LocalizedString(QStringLiteral("InspectorDontApply"));
    mAskingToApply = true;
    FXSessionPrompts::AskWithin(question, this, [this, appQuitting](FXQuestion::Answer answer) {
        mAskingToApply = false;
        // An answer given at once comes inside the close it answers: the close goes on after it.
        QTimer::singleShot(0, this, [this, answer, appQuitting] {
            Guard([&] {
                // Cancel leaves the edits, the button and the window as they are, and a quit is
                // not taken up again.
                if (answer == FXQuestion::Answer::Cancel)
                    return;
                const auto close = [this, appQuitting] {
                    // Disabled before the quit is dispatched, so that CancelClose does not ask the
                    // same question again.
                    mApply.Button()->setEnabled(false);
                    hide();
                    // The quit this window held up goes on.
                    if (appQuitting)
                        FXMenuBar::Instance()->Dispatch(
                            FXMenuBar::Instance()->Find(QStringLiteral("MenuQuit")), nullptr);
                };
                // An apply that ends later closes the window then; a refused one keeps it open.
                if (answer == FXQuestion::Answer::Action && !mApply.ApplyChanges(close))
                    return;
                close();
            });
        });
    });
}
