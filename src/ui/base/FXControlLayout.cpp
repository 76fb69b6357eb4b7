/*
 * Places a window's controls and moves or stretches them as the window, or a control that holds
 * others, changes size. Resized and InnerResized reduce a new size to its difference from the last
 * one and give that to Follow, which alters the kept rectangle before Apply puts it on the widget.
 * Since each step builds on the one before, the last size and the rectangles must stay in step.
 */
#include "FXControlLayout.h"

#include <algorithm>

void FXControlLayout::Add(QWidget* widget, const QRect& rect, FXLocks locks, QWidget* parentControl) {
    widget->setParent(parentControl ? parentControl : mContainer);
    mControls.append({widget, rect, locks, parentControl});
    Apply(mControls.last());
}

FXControlLayout::Control* FXControlLayout::Find(const QWidget* widget) {
    for (Control& control : mControls)
        if (control.widget == widget)
            return &control;
    return nullptr;
}

QRect FXControlLayout::Rect(const QWidget* widget) const {
    for (const Control& control : mControls)
        if (control.widget == widget)
            return control.rect;
    // A widget that was never added answers with its present geometry, and a null one with an
    // empty rectangle.
    return widget ? widget->geometry() : QRect();
}

void FXControlLayout::SetRect(QWidget* widget, const QRect& rect) {
    if (Control* control = Find(widget)) {
        control->rect = rect;
        Apply(*control);
    } else if (widget) {
        widget->setGeometry(rect);
    }
}

void FXControlLayout::Resized(const QSize& size) {
    // With no size known yet, this one only becomes the base for later differences and moves
    // nothing.
    if (!mSize.isValid()) {
        mSize = size;
        return;
    }
    const int dw = size.width() - mSize.width();
    const int dh = size.height() - mSize.height();
    mSize = size;
    if (dw == 0 && dh == 0)
        return;
    for (Control& control : mControls)
        if (!control.parentControl && control.widget)
            Follow(control, dw, dh);
}

void FXControlLayout::InnerResized(QWidget* parentControl, const QSize& size) {
    auto known = std::find_if(mInnerSizes.begin(), mInnerSizes.end(),
                              [parentControl](const auto& entry) { return entry.first == parentControl; });
    if (known == mInnerSizes.end()) {
        mInnerSizes.append({parentControl, size});
        return;
    }
    const int dw = size.width() - known->second.width();
    const int dh = size.height() - known->second.height();
    known->second = size;
    if (dw == 0 && dh == 0)
        return;
    for (Control& control : mControls)
        if (control.parentControl == parentControl && control.widget)
            Follow(control, dw, dh);
}

// With the window 40 wider, a control 100 wide locked left and right becomes 140 wide; locked
// right only, it moves 40 to the right; without the right lock it stays put. Bottom and top work
// the same way for the height.
void FXControlLayout::Follow(Control& control, int dw, int dh) {
    QRect& r = control.rect;
    if (control.locks.testFlag(FXLock::Right)) {
        if (control.locks.testFlag(FXLock::Left))
            r.setWidth(r.width() + dw);
        else
            r.moveLeft(r.left() + dw);
    }
    if (control.locks.testFlag(FXLock::Bottom)) {
        if (control.locks.testFlag(FXLock::Top))
            r.setHeight(r.height() + dh);
        else
            r.moveTop(r.top() + dh);
    }
    Apply(control);
}

void FXControlLayout::Apply(const Control& control) {
    if (!control.widget)
        return;
    const QRect& r = control.rect;
    // Only the widget gets the clamped size: a kept width of -15 shows as 0, and growing by 40
    // brings it to 25.
    control.widget->setGeometry(r.left(), r.top(), qMax(r.width(), 0), qMax(r.height(), 0));
}
