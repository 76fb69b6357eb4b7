#include "FXInspectorApply.h"

#include "FXInspectorPane.h"
#include "base/AppServices.h"
#include "rpc/FXSessionPrompts.h"
#include "ui/base/FXWindow.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXPopupMenu.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

void FXInspectorApply::Watch(QWidget* control) {
    const auto edited = [this] {
        FXWindow::Guard([this] { Edited(); });
    };
    if (auto* edit = qobject_cast<FXEditField*>(control))
        QObject::connect(edit, &FXEditField::TextChange, &mWindow, edited);
    else if (auto* popup = qobject_cast<FXPopupMenu*>(control))
        QObject::connect(popup, &FXPopupMenu::Change, &mWindow, edited);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        QObject::connect(combo, &QComboBox::currentTextChanged, &mWindow, edited);
    else if (auto* text = qobject_cast<QLineEdit*>(control))
        QObject::connect(text, &QLineEdit::textChanged, &mWindow, edited);
    else if (auto* box = qobject_cast<QCheckBox*>(control))
        QObject::connect(box, &QCheckBox::clicked, &mWindow, edited);
    else if (auto* time = qobject_cast<QTimeEdit*>(control))
        QObject::connect(time, &QTimeEdit::timeChanged, &mWindow, edited);
    else if (auto* calendar = qobject_cast<QCalendarWidget*>(control))
        QObject::connect(calendar, &QCalendarWidget::selectionChanged, &mWindow, edited);
}

void FXInspectorApply::Edited() {
    if (!mPopulating)
        EnableApplyButton();
}

void FXInspectorApply::EnableApplyButton() {
    mButton->setEnabled(!mShown || mShown->CanApply());
}

bool FXInspectorApply::ApplyChanges(std::function<void()> afterLateApply) {
    // A new apply drops what an earlier one, refused on the way, left to do.
    mAfterLateApply = std::move(afterLateApply);
    // What was not applied has been explained by its pane; the edits stay for another try.
    if (!mShown || !mShown->Apply())
        return false;
    mAfterLateApply = {};
    Retitle();
    mButton->setEnabled(false);
    return true;
}

void FXInspectorApply::LateApplyEnded() {
    Retitle();
    mButton->setEnabled(false);
    if (const auto after = std::exchange(mAfterLateApply, {}))
        after();
}

void FXInspectorApply::CautionRefusal(const QString& message) {
    FXQuestion caution;
    caution.icon = FXQuestion::Icon::Caution;
    caution.message = message;
    caution.actionButton = AppServices::LocalizedString(QStringLiteral("OKButton"));
    mSteps.Hold();
    FXSessionPrompts::AskWithin(caution, &mWindow, [this](FXQuestion::Answer) { mSteps.Release(); });
}
