#pragma once

#include "FXInspectorSteps.h"

#include <QScopedValueRollback>
#include <QString>

#include <functional>

class FXInspectorPane;
class FXWindow;
class QPushButton;
class QWidget;

// What the inspector's panes share: the Apply button and the edits it waits for, the pane on
// view whose edits it takes, whether the window itself is filling its controls, and the server
// steps the panes run.
class FXInspectorApply {
public:
    // retitle sets the window's title anew from its target, as an apply that stands does.
    FXInspectorApply(FXWindow& window, std::function<void()> retitle,
                     FXInspectorSteps::HoldChanged holdChanged)
        : mWindow(window), mRetitle(std::move(retitle)), mSteps(window, std::move(holdChanged)) {}

    FXWindow& Window() const { return mWindow; }
    FXInspectorSteps& Steps() { return mSteps; }
    void SetButton(QPushButton* button) { mButton = button; }
    QPushButton* Button() const { return mButton; }

    // The pane whose object is on view; none while "No properties" shows.
    void SetShown(FXInspectorPane* pane) { mShown = pane; }
    FXInspectorPane* Shown() const { return mShown; }

    // True while the window itself writes into its controls: their changes are no edits.
    bool Populating() const { return mPopulating; }
    [[nodiscard]] QScopedValueRollback<bool> Populate() {
        return QScopedValueRollback<bool>(mPopulating, true);
    }
    // An entry control of the window counts an edit with each change the user makes.
    void Watch(QWidget* control);
    void Edited();
    // Apply is on while the shown pane's edits can be applied.
    void EnableApplyButton();
    void Retitle() const { mRetitle(); }

    // Hands the edits to the shown pane; true when they were applied. A pane that waits for
    // the server or the user answers false and calls LateApplyEnded once its edits stand;
    // afterLateApply then runs (a close that waited for the apply goes on).
    bool ApplyChanges(std::function<void()> afterLateApply = {});
    void LateApplyEnded();
    // A caution with an OK button for edits that cannot be applied; target changes wait until
    // it is read.
    void CautionRefusal(const QString& message);

private:
    FXWindow& mWindow;
    std::function<void()> mRetitle;
    FXInspectorSteps mSteps;
    QPushButton* mButton = nullptr;
    FXInspectorPane* mShown = nullptr;
    bool mPopulating = false;
    std::function<void()> mAfterLateApply;
};
