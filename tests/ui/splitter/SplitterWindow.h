#pragma once

#include "ui/base/FXWindow.h"
#include "ui/splitter/SmartSplitter.h"

#include <QList>
#include <QPoint>

#include <functional>

// A window of panes and splitter bars placed at design coordinates, re-laying its bars on each
// resize as the client's windows do.
class SplitterWindow : public FXWindow {
public:
    explicit SplitterWindow(const QSize& size) {
        SetName(QStringLiteral("SplitterWindow"));
        SetContentSize(size.width(), size.height());
    }

    template <class Control>
    Control* Add(Control* control, const QString& name, const QRect& rect,
                 FXLocks locks = FXLock::Left | FXLock::Top, QWidget* parentControl = nullptr) {
        AddControl(control, name, rect, locks, {}, parentControl);
        if (auto* splitter = qobject_cast<SmartSplitter*>(control))
            splitters.append(splitter);
        return control;
    }

    // Shows the window and waits until it is the active one, so that bars draw their enabled look.
    bool ShowActive();
    QRect RectOf(const QWidget* control) { return Controls().Rect(control); }

    QList<SmartSplitter*> splitters;

protected:
    void Resized() override {
        for (SmartSplitter* splitter : splitters)
            splitter->behave();
    }
};

// Drags a bar as the mouse does: pressed at `press` within the bar, then moved by each offset
// from the press point on the screen, then released. The bar moves under the mouse, so each
// step's position within the bar is the screen offset less the distance the bar has moved.
void Drag(SmartSplitter* bar, QPoint press, const QList<int>& offsets);
