#include "FXInspectorWindow.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXOutgoingFax.h"
#include "rpc/FXSessionPrompts.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

void FXInspectorWindow::Edited() {
    if (!mPopulating)
        EnableApplyButton();
}

void FXInspectorWindow::EnableApplyButton() {
    bool enabled = true;
    if (mContact) {
        auto text = [this](const char* name) {
            return Control<FXEditField>(QLatin1String(name))->Text();
        };
        const bool named =
            !text("ContactFullNameField").isEmpty() ||
            (!text("ContactFirstNameField").isEmpty() && !text("ContactLastNameField").isEmpty());
        enabled = named && !text("ContactFaxNumberField").isEmpty();
        if (Control<QCheckBox>(QStringLiteral("InspectorContactSmartDialing"))->isChecked())
            enabled = enabled && !text("ContactCountryCodeField").isEmpty();
    }
    mApply->setEnabled(enabled);
}

void FXInspectorWindow::InspectorApply_Action() {
    try {
        ApplyChanges();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXInspectorWindow::ApplyChanges(std::function<void()> afterLateApply) {
    // A new apply drops what an earlier one, refused on the way, left to do.
    mAfterLateApply = std::move(afterLateApply);
    bool applied = false;
    if (mAccount)
        applied = ApplyAccountChanges();
    else if (mOutgoingFax)
        applied = ApplyOutgoingFaxChanges();
    else if (mContact)
        applied = ApplyContactChanges();
    else if (mGroup)
        applied = ApplyGroupChanges(true);
    else if (mFolder)
        applied = ApplyFolderChanges();
    // What was not applied has been explained by its pane; the edits stay for another try.
    if (!applied)
        return false;
    mAfterLateApply = {};
    SetTitle(mTarget);
    mApply->setEnabled(false);
    return true;
}

void FXInspectorWindow::LateApplyEnded() {
    SetTitle(mTarget);
    mApply->setEnabled(false);
    if (const auto after = std::exchange(mAfterLateApply, {}))
        after();
}

void FXInspectorWindow::Hide() {
    if (mApply->isEnabled())
        AskToApply(false);
    else
        hide();
}

void FXInspectorWindow::DropPendingEdits() {
    FXInspectorWindow* inspector = Existing();
    if (inspector && inspector->mApply->isEnabled()) {
        AppServices::Log(QStringLiteral("Inspector edits not applied were dropped"),
                         inspector->windowTitle());
        inspector->mApply->setEnabled(false);
    }
}

bool FXInspectorWindow::CancelClose(bool appQuitting) {
    if (!mApply->isEnabled() || !isVisible())
        return false;
    AskToApply(appQuitting);
    return true;
}

void FXInspectorWindow::AskToApply(bool appQuitting) {
    // One question at a time; the close waits for its answer.
    if (mAskingToApply)
        return;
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
                if (answer == FXQuestion::Answer::Cancel)
                    return;
                const auto close = [this, appQuitting] {
                    mApply->setEnabled(false);
                    hide();
                    // The quit this window held up goes on.
                    if (appQuitting)
                        FXMenuBar::Instance()->Dispatch(
                            FXMenuBar::Instance()->Find(QStringLiteral("MenuQuit")), nullptr);
                };
                // An apply that ends later closes the window then; a refused one keeps it open.
                if (answer == FXQuestion::Answer::Action && !ApplyChanges(close))
                    return;
                close();
            });
        });
    });
}
