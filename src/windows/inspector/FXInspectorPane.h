#pragma once

#include "FXInspectorApply.h"
#include "FXInspectorControls.h"
#include "ui/base/FXWindow.h"

class QTabWidget;

// One panel of the inspector and the object it shows: filled by the pane's Set..., written back
// by its Apply... Every pane works over the window's controls and the shared Apply and steps.
class FXInspectorPane {
public:
    FXInspectorPane(FXInspectorControls& controls, FXInspectorApply& apply, int panel)
        : mControls(controls), mApply(apply), mPanel(panel) {}
    virtual ~FXInspectorPane() = default;
    FXInspectorPane(const FXInspectorPane&) = delete;
    FXInspectorPane& operator=(const FXInspectorPane&) = delete;

    int Panel() const { return mPanel; }
    // Lets go of the object shown, as a new target does.
    virtual void Clear() = 0;
    // Writes the edits into the object shown; false when they were not applied (the user has
    // been told) or when the pane ends the apply later through LateApplyEnded.
    virtual bool Apply() { return false; }
    // Whether the edits as they stand can be applied at all.
    virtual bool CanApply() const { return true; }
    // The pane's texts in the user's language, the window's Populating raised meanwhile.
    virtual void Localize() {}

protected:
    template <class T> T* Control(const char* name) const {
        return mControls.Control<T>(QLatin1String(name));
    }
    QTabWidget* Tabs() const { return mControls.Panel(mPanel); }
    // The pane's panel in place of the others, its object the one Apply takes.
    void Show() {
        mControls.ShowPanel(mPanel);
        mApply.SetShown(this);
    }
    FXInspectorSteps& Steps() const { return mApply.Steps(); }
    FXWindow& Window() const { return mApply.Window(); }
    // Connects a control's signal to a handler of the pane through the windows' error boundary;
    // the handler takes the signal's leading arguments or none.
    template <class Sender, class Signal, class Pane, class... Arguments>
    void Connect(Sender* sender, Signal signal, void (Pane::*handler)(Arguments...)) {
        auto* pane = static_cast<Pane*>(this);
        QObject::connect(sender, signal, &Window(), [pane, handler](Arguments... arguments) {
            FXWindow::Guard([&] { (pane->*handler)(arguments...); });
        });
    }

    FXInspectorControls& mControls;
    FXInspectorApply& mApply;

private:
    const int mPanel;
};
