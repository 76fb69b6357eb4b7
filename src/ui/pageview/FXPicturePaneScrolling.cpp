// The page pane's anchors: where the displayed page lies, how dragging, Scroll and the bars
// move it, and how the bars follow.
#include "FXPicturePane.h"

#include "FXPicturePaneScrollBar.h"

#include <QWheelEvent>

QPoint FXPicturePane::Anchor() const {
    return {mAnchorX, mAnchorY};
}

// Negative along an axis where the page and its insets leave room. A page 1000 wide with insets
// adding up to 20 overflows a pane of 800 by 220.
QSize FXPicturePane::Overflow() const {
    if (mTransformed.isNull())
        return {0, 0};
    return {mTransformed.width() + InsetLeft + InsetRight - width(),
            mTransformed.height() + InsetTop + InsetBottom - height()};
}

void FXPicturePane::ValidateAnchor() {
    if (mTransformed.isNull())
        return;
    const auto clamp = [](int& anchor, int overflow) {
        if (overflow <= 0) {
            anchor = 0;
            return;
        }
        // The anchor is the page's shift from its centred place, so half the overflow is the limit
        // either way. An overflow of 221 gives 110.5, cut to 110 on both sides.
        const double half = overflow / 2.0;
        if (anchor >= half)
            anchor = int(half);
        else if (anchor < -half)
            anchor = int(-half);
    };
    const QSize overflow = Overflow();
    clamp(mAnchorX, overflow.width());
    clamp(mAnchorY, overflow.height());
}

void FXPicturePane::ManageScrollbars() {
    // setValue raises valueChanged, which comes back through the bar to Scroll. The flag stops it
    // there; otherwise the anchor would move a second time.
    mAdjustingScrollBars = true;
    const QSize overflow = Overflow();
    const int a = std::max(overflow.width(), 0);
    const int b = std::max(overflow.height(), 0);
    if (mHorizontalBar) {
        // The maximum goes first because setValue clamps to the range. With a = 220, anchors of
        // 110, 0 and -110 become the values 0, 110 and 220.
        mHorizontalBar->setMaximum(a);
        mHorizontalBar->setValue(int(a / 2.0 - mAnchorX));
        mHorizontalBar->setPageStep(width());
        mHorizontalBar->setSingleStep(10);
    }
    if (mVerticalBar) {
        mVerticalBar->setMaximum(b);
        mVerticalBar->setValue(int(b / 2.0 - mAnchorY));
        mVerticalBar->setPageStep(height());
        mVerticalBar->setSingleStep(10);
    }
    if (a > 0 || b > 0)
        ApplyCursor(GetCursor(mMode, false));
    else
        unsetCursor();
    mAdjustingScrollBars = false;
}

void FXPicturePane::AdjustScrollbars() {
    mAdjustingScrollBars = true;
    if (mHorizontalBar)
        mHorizontalBar->setValue(int(mHorizontalBar->maximum() / 2.0 - mAnchorX));
    if (mVerticalBar)
        mVerticalBar->setValue(int(mVerticalBar->maximum() / 2.0 - mAnchorY));
    mAdjustingScrollBars = false;
}

void FXPicturePane::Scroll(int dx, int dy) {
    // While a gesture runs, the page must not shift under the stroke or stamp.
    if (mAdjustingScrollBars || mPrevious != QPoint(-1, -1))
        return;
    mAnchorX += dx;
    mAnchorY += dy;
    RedrawNow();
}

void FXPicturePane::wheelEvent(QWheelEvent* event) {
    // A notch moves the page as far as three steps of its bars.
    QPoint delta = event->pixelDelta();
    if (delta.isNull())
        delta = event->angleDelta() * 30 / QWheelEvent::DefaultDeltasPerStep;
    // Shift turns a wheel that has only one direction sideways.
    if (event->modifiers().testFlag(Qt::ShiftModifier) && delta.x() == 0)
        delta = {delta.y(), 0};
    const QSize overflow = Overflow();
    // An ignored event goes on to the parent widget, which may scroll instead.
    if (delta.isNull() || (overflow.width() <= 0 && overflow.height() <= 0)) {
        event->ignore();
        return;
    }
    event->accept();
    Scroll(delta.x(), delta.y());
}

// Insets don't count here, unlike in Overflow: a page 790 wide in a pane of 800 can't be dragged
// sideways, though insets of 20 give its bar a range of 10.
bool FXPicturePane::Pannable() const {
    return !mTransformed.isNull() && (width() < mTransformed.width() || height() < mTransformed.height());
}

void FXPicturePane::PanTo(int x, int y) {
    if (!Pannable() || QPoint(x, y) == mPrevious)
        return;
    // An axis moves only if the page is larger than the pane there and the scale doesn't fit the
    // page to it.
    if (mScale != FitWidth && width() < mTransformed.width())
        mAnchorX += x - mPrevious.x();
    if (mScale != FitHeight && height() < mTransformed.height())
        mAnchorY += y - mPrevious.y();
    mPrevious = {x, y};
    RedrawNow();
    AdjustScrollbars();
}

void FXPicturePane::Resized() {
    // Dropping the scaled page has it prepared anew; a scale of zero or more doesn't depend on the
    // pane's size and keeps it.
    if (mScale < 0)
        mTransformed = QImage();
    const bool blocked = BlockRepaints;
    BlockRepaints = false;
    update();
    BlockRepaints = blocked;
}

void FXPicturePane::SetHorizontalScrollBar(FXPicturePaneScrollBar* bar) {
    if (mHorizontalBar)
        mHorizontalBar->SetPicturePane(nullptr);
    mHorizontalBar = bar;
    if (bar) {
        // The bar is reset before it learns its pane, so a change of value here only updates its
        // last value and scrolls nothing.
        bar->setMaximum(0);
        bar->setValue(0);
        bar->SetPicturePane(this);
    }
}

void FXPicturePane::SetVerticalScrollBar(FXPicturePaneScrollBar* bar) {
    if (mVerticalBar)
        mVerticalBar->SetPicturePane(nullptr);
    mVerticalBar = bar;
    if (bar) {
        bar->setMaximum(0);
        bar->setValue(0);
        bar->SetPicturePane(this);
    }
}
