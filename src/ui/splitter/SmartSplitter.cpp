/*
 * Runs a splitter bar from its first show through dragging and painting. The first show fixes the
 * orientation, attaches controls, and takes the limits and the starting proportion. A press then
 * records the grab point, moves turn pointer travel into moveDistance calls, and the release ends
 * the drag, moving the attached controls only then if live dragging is off. Painting lays down
 * background, grip and the Paint handlers' drawing, in that order.
 */
#include "SmartSplitter.h"

#include "CanvasSmartSplitterDebugger.h"
#include "base/AppServices.h"
#include "ui/foundation/FXGradients.h"
#include "ui/foundation/FXStyle.h"

#include <QMouseEvent>
#include <QPainter>

SmartSplitter::SmartSplitter(QWidget* parent) : QWidget(parent), mWindow(this) {
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

SmartSplitter::~SmartSplitter() = default;

void SmartSplitter::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (mOpened)
        return;
    // Set before opening, so that behave already works when an Open handler calls it; later shows
    // do not open the bar again.
    mOpened = true;
    Event_Open();
}

void SmartSplitter::Event_Open() {
    opening = true;
    const QRect bar = mWindow.Rect(this);
    isVertical = bar.width() < bar.height();
    // A limit of 0 counts as not given. This must be noted before OpenSmartSplitter fills the same
    // fields with computed values.
    maxLimitPropSet = MaxLimit != 0;
    minLimitPropSet = MinLimit != 0;
    maxLimitOffsetPropSet = MaxLimitOffset != 0;
    minLimitOffsetPropSet = MinLimitOffset != 0;
    if (Debug)
        setDebug(true);
    // The swap has to come before WindowExtent is read, because the orientation decides whether
    // that is the window's width or height.
    if (SwapOrientation)
        isVertical = !isVertical;
    positionAtOpen = position();
    windowSizeAtOpen = WindowExtent();
    windowSizeLast = windowSizeAtOpen;
    OpenSmartSplitter();
    proportionAtOpen = proportionValue;
}

void SmartSplitter::OpenSmartSplitter() {
    setFocusPolicy(Qt::NoFocus);
    showWarningsDialogs = false;
    // A negative offset still counts as given: -1 becomes 0 here, and attach will not raise it to
    // a control's suggestion.
    MaxLimitOffset = qMax(0, MaxLimitOffset);
    MinLimitOffset = qMax(0, MinLimitOffset);
    atMaxLimit = false;
    atMinLimit = false;
    doNotAttachEmbeddedControls = false;
    if (!minLimitPropSet)
        MinLimit = 9999;
    // Qt windows have no textured frame to sit on.
    backgroundDark = false;
    mGrip.SetBackgroundDark(backgroundDark);
    assignCursor();
    // The last position at which the whole bar still fits: a window extent of 800 and a bar 8
    // thick give 792.
    if (!maxLimitPropSet)
        MaxLimit = WindowExtent() - Thickness();
    setHandleType(3);
    // The list is emptied before Open is raised, so attachments made earlier are lost. If a
    // handler attaches even one control, the automatic search is skipped.
    unAttachAllControls();
    emit Open();
    if (mAttached.isEmpty())
        attachNearbyControls();
    assignLimits();
    proportionValue = ProportionAt(position());
}

void SmartSplitter::assignCursor() {
    if (conceal || !isEnabled())
        unsetCursor();
    else
        setCursor(isVertical ? Qt::SplitHCursor : Qt::SplitVCursor);
}

void SmartSplitter::mousePressEvent(QMouseEvent* event) {
    // An ignored press goes on to the parent widget. As mouseDownTriggered stays false, the moves
    // and release that follow do nothing either.
    if (conceal) {
        event->ignore();
        return;
    }
    assignLimits();
    mouseDownTriggered = true;
    const QPoint at = event->position().toPoint();
    mouseDownX = at.x();
    mouseDownY = at.y();
    positionAtMouseDown = position();
    refreshDebugCanvas();
    emit MouseDown(at.x(), at.y());
    event->accept();
    update();
}

void SmartSplitter::mouseMoveEvent(QMouseEvent* event) {
    if (!mouseDownTriggered)
        return;
    const QPoint at = event->position().toPoint();
    // Coordinates are relative to the bar, which itself moves, so this is the step still to go and
    // not the travel since the press. Grabbed at x 3 with the pointer now at 10, the bar moves 7
    // and the pointer is over 3 again.
    moveDistance(isVertical ? at.x() - mouseDownX : at.y() - mouseDownY, false);
    if (debugCanvas)
        debugCanvas->markSplitter(this, MinLimit, MaxLimit, isVertical);
    emit MouseDrag(at.x(), at.y());
}

void SmartSplitter::mouseReleaseEvent(QMouseEvent* event) {
    if (!mouseDownTriggered)
        return;
    if (DisableLiveDrag) {
        // The whole drag in one step: pressed at 200 and released at 260, the controls are
        // adjusted by 60.
        const int distance = position() - positionAtMouseDown;
        emit Moved(distance);
        adjustAttachedControls(distance, false);
    }
    mouseDownTriggered = false;
    window()->update();
    const QPoint at = event->position().toPoint();
    emit MouseUp(at.x(), at.y());
}

void SmartSplitter::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    assignCursor();
    emit MouseEnter();
}

void SmartSplitter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackground(palette().window());
    drawBackground(painter);
    drawHandle(painter);
    emit Paint(&painter);
}

void SmartSplitter::drawBackground(QPainter& painter) {
    // A vertical bar lets the window show through.
    if (isVertical)
        return;
    painter.drawImage(0, 0,
                      FXGradients::CreateGradient(width(), height(), FXStyle::Current().GradientStyle, true));
}

void SmartSplitter::drawHandle(QPainter& painter) {
    // Until the first paint in an active window, opening keeps both enabled and lifted true, so a
    // new bar does not first appear dimmed.
    const bool active = isActiveWindow();
    if (active)
        opening = false;
    if (conceal)
        return;
    FXSplitterGrip::Look look;
    look.vertical = isVertical;
    look.enabled = (active && isEnabled()) || opening;
    look.lifted = (!active && isEnabled()) || opening;
    look.outline = DisableLiveDrag && mouseDownTriggered;
    look.top = mWindow.Rect(this).top();
    mGrip.Draw(painter, size(), {handleDimple, handleLarge, handleCount}, look);
}

void SmartSplitter::setHandleType(int type) {
    const QRect bar = mWindow.Rect(this);
    const int across = isVertical ? bar.width() : bar.height();
    const int along = isVertical ? bar.height() : bar.width();
    const FXSplitterGrip::Marks marks = FXSplitterGrip::MarksOfType(
        type, {handleDimple, handleLarge, handleCount}, backgroundDark, across, along);
    handleDimple = marks.dimple;
    handleLarge = marks.large;
    handleCount = marks.count;
    update();
}

void SmartSplitter::behave() {
    // The window's first resize may come before its controls open; the bar knows nothing yet.
    if (!mOpened)
        return;
    // The limits are renewed first so that the move by 0, which only re-lays the panes, works with
    // those of the resized window.
    assignLimits();
    moveDistance(0, true);
    refreshDebugCanvas();
}

void SmartSplitter::setConceal(bool flag) {
    conceal = flag;
    update();
}

void SmartSplitter::setDebug(bool on) {
    if (on) {
        for (QWidget* control : mWindow.Controls()) {
            if (auto* canvas = qobject_cast<CanvasSmartSplitterDebugger*>(control)) {
                debugCanvas = canvas;
                canvas->debug = true;
                break;
            }
        }
        if (!debugCanvas)
            AppServices::Alert(QStringLiteral("SmartSplitter '") + objectName() +
                               QStringLiteral("' needs a CanvasSmartSplitterDebugger to be present in "
                                              "the window for debug mode to work."));
    } else {
        if (debugCanvas) {
            // The flag is cleared and the canvas redrawn while the pointer is still held; once it
            // is null, refreshDebugCanvas returns at once.
            debugCanvas->debug = false;
            refreshDebugCanvas();
        }
        debugCanvas = nullptr;
    }
    refreshDebugCanvas();
}

void SmartSplitter::refreshDebugCanvas() {
    if (!debugCanvas)
        return;
    debugCanvas->clearP();
    debugCanvas->markSplitter(this, MinLimit, MaxLimit, isVertical);
    debugCanvas->update();
}

void SmartSplitter::ShowWarning(const QString& message) {
    // Opening turns the dialogs off, so they appear only if switched on from the Open handler or
    // later.
    if (showWarningsDialogs)
        AppServices::Alert(message);
}

int SmartSplitter::Thickness() const {
    return Extent(mWindow.Rect(this));
}

int SmartSplitter::WindowExtent() const {
    const QSize size = mWindow.Size();
    return isVertical ? size.width() : size.height();
}
