#pragma once

#include "ui/base/FXControlLayout.h"

#include <QList>
#include <QPointer>
#include <QRect>

class FXWindow;
class QWidget;

// A splitter's view of its window: the controls in their control order and their rectangles in
// window coordinates. Rectangles go through the window's control layout, whose unclamped
// rectangles keep an extent of 0 or less that no widget can hold, so that a pane squeezed to
// nothing comes back whole and the window's edge locks work on the same rectangles.
class FXSplitterWindow {
public:
    explicit FXSplitterWindow(QWidget* control);

    QList<QWidget*> Controls() const;
    QRect Rect(const QWidget* control) const;
    void SetRect(QWidget* control, const QRect& rect);
    QSize Size() const;
    FXLocks Locks(const QWidget* control) const;
    // The control that holds this one, or none when it sits on the window itself. A control on
    // a page of a tab or page panel is held by the panel, on the page's index.
    static QWidget* ParentControl(const QWidget* control);
    static int PageIndex(const QWidget* control);

private:
    QWidget* Content() const;
    QPoint Origin(const QWidget* control) const;
    static QWidget* PanelOfPage(const QWidget* page);

    QPointer<QWidget> mControl;
};
