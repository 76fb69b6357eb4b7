/*
 * Gives a splitter one coordinate space for controls that may sit inside different parents. When
 * the bar's top-level window is an FXWindow, lists, rectangles, size and locks come from its
 * control layout; otherwise plain Qt children and geometry under the bar's parent stand in. Rect
 * adds the parent's origin and SetRect subtracts it, so a rectangle read from one can be passed to
 * the other.
 */
#include "FXSplitterWindow.h"

#include "ui/base/FXWindow.h"

#include <QStackedWidget>
#include <QTabWidget>

namespace {

FXWindow* WindowOf(const QWidget* control) {
    return control ? qobject_cast<FXWindow*>(control->window()) : nullptr;
}

} // namespace

FXSplitterWindow::FXSplitterWindow(QWidget* control) : mControl(control) {}

QWidget* FXSplitterWindow::Content() const {
    if (FXWindow* window = WindowOf(mControl))
        return window->Content();
    return mControl ? mControl->parentWidget() : nullptr;
}

QList<QWidget*> FXSplitterWindow::Controls() const {
    QList<QWidget*> controls;
    if (FXWindow* window = WindowOf(mControl)) {
        for (const FXControlLayout::Control& control : window->Controls().Controls())
            if (control.widget)
                controls.append(control.widget);
    } else if (QWidget* content = Content()) {
        controls = content->findChildren<QWidget*>();
    }
    return controls;
}

// The offset between a control's parent and the content widget. A parent at (100, 20) turns a
// local (5, 5) into (105, 25); a control directly on the content, or outside it, gets no offset.
QPoint FXSplitterWindow::Origin(const QWidget* control) const {
    QWidget* content = Content();
    QWidget* parent = control->parentWidget();
    if (!parent || parent == content || !content || !content->isAncestorOf(parent))
        return {};
    return parent->mapTo(content, QPoint());
}

QRect FXSplitterWindow::Rect(const QWidget* control) const {
    if (!control)
        return {};
    FXWindow* window = WindowOf(mControl);
    const QRect local = window ? window->Controls().Rect(control) : control->geometry();
    return local.translated(Origin(control));
}

void FXSplitterWindow::SetRect(QWidget* control, const QRect& rect) {
    const QRect local = rect.translated(-Origin(control));
    // Plain widget geometry has no place for a negative extent, so only the fallback clamps to 0.
    if (FXWindow* window = WindowOf(mControl))
        window->Controls().SetRect(control, local);
    else
        control->setGeometry(local.left(), local.top(), qMax(local.width(), 0), qMax(local.height(), 0));
}

QSize FXSplitterWindow::Size() const {
    if (FXWindow* window = WindowOf(mControl); window && window->Controls().Size().isValid())
        return window->Controls().Size();
    QWidget* content = Content();
    return content ? content->size() : QSize();
}

FXLocks FXSplitterWindow::Locks(const QWidget* control) const {
    if (FXWindow* window = WindowOf(mControl))
        if (const FXControlLayout::Control* entry = window->Controls().Find(control))
            return entry->locks;
    return FXLock::None;
}

// QTabWidget keeps its pages in an inner QStackedWidget, so a page's parent is that stack and the
// tab widget is one level further up. The indexOf test rejects children of the stack that are not
// pages.
QWidget* FXSplitterWindow::PanelOfPage(const QWidget* page) {
    auto* stack = page ? qobject_cast<QStackedWidget*>(page->parentWidget()) : nullptr;
    if (!stack || stack->indexOf(const_cast<QWidget*>(page)) < 0)
        return nullptr;
    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
        return tabs;
    return stack;
}

QWidget* FXSplitterWindow::ParentControl(const QWidget* control) {
    QWidget* parent = control ? control->parentWidget() : nullptr;
    if (!parent)
        return nullptr;
    if (QWidget* panel = PanelOfPage(parent))
        return panel;
    if (FXWindow* window = WindowOf(control); window && parent == window->Content())
        return nullptr;
    return parent;
}

int FXSplitterWindow::PageIndex(const QWidget* control) {
    QWidget* page = control ? control->parentWidget() : nullptr;
    if (!PanelOfPage(page))
        return -1;
    // The cast cannot fail here: PanelOfPage has just found the page in such a stack.
    return qobject_cast<QStackedWidget*>(page->parentWidget())->indexOf(page);
}
