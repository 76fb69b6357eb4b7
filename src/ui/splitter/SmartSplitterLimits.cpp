// The bar's position, its limits and offset stops, and the re-layout of the attached controls.
#include "CanvasSmartSplitterDebugger.h"
#include "SmartSplitter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const int kLimitNotKnown = 9999;

// Real pixel values become whole ones only through here: the fraction goes, and a value with
// no finite meaning (a proportion between equal limits, a wild setProportion) never reaches
// an integer.
int Whole(double value) {
    if (std::isnan(value))
        return 0;
    const double low = std::numeric_limits<int>::min();
    const double high = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::clamp(value, low, high)));
}

int Narrow(qint64 value) {
    return static_cast<int>(
        std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double Clamp01(double value) {
    return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
}

} // namespace

int SmartSplitter::position() const {
    return Near(mWindow.Rect(this));
}

double SmartSplitter::ProportionAt(qint64 at) const {
    // Equal limits leave no room to stand in: the bar counts as at the minimum.
    if (MaxLimit == MinLimit)
        return 0.0;
    return static_cast<double>(at - MinLimit) / (static_cast<double>(MaxLimit) - MinLimit);
}

void SmartSplitter::MoveBar(int distance) {
    QRect bar = mWindow.Rect(this);
    if (isVertical)
        bar.translate(distance, 0);
    else
        bar.translate(0, distance);
    mWindow.SetRect(this, bar);
}

void SmartSplitter::assignLimits() {
    DropDeletedControls();
    if (MinLimit == kLimitNotKnown)
        MinLimit = 0;
    if (minAttachedControl && !minLimitPropSet)
        MinLimit = Near(mWindow.Rect(minAttachedControl)) - Thickness();
    if (!maxAttachedControl) {
        // A limit tied to no control follows the window's far edge.
        if (!maxLimitPropSet)
            MaxLimit += WindowExtent() - windowSizeLast;
    } else if (!maxLimitPropSet) {
        MaxLimit = Far(mWindow.Rect(maxAttachedControl));
    }
    windowSizeLast = WindowExtent();
}

void SmartSplitter::moveDistance(int requested, bool relayout) {
    if (MinLimit == kLimitNotKnown)
        MinLimit = 0;
    const qint64 pos = position();
    qint64 distance = requested;
    const auto target = [&] {
        return pos + distance;
    };
    const qint64 minimum = MinLimit;
    const qint64 maximum = MaxLimit;

    if (relayout && StayProportional)
        distance = Whole(minimum + (maximum - minimum) * proportionValue - pos);
    else
        proportionValue = ProportionAt(target());
    proportionValue = Clamp01(proportionValue);

    const bool collapseAtMin = target() < minimum + MinLimitOffset / 2.0 || (atMinLimit && relayout);
    if (collapseAtMin && !StopAtMinOffset) {
        atMinLimit = true;
        distance = minimum - pos;
    } else {
        atMinLimit = false;
        if (target() < minimum + MinLimitOffset)
            distance = minimum + MinLimitOffset - pos;
    }
    const bool collapseAtMax = maximum - MaxLimitOffset / 2.0 < target() || (atMaxLimit && relayout);
    if (collapseAtMax && !StopAtMaxOffset) {
        atMaxLimit = true;
        distance = maximum - pos;
    } else {
        atMaxLimit = false;
        if (maximum - MaxLimitOffset < target())
            distance = maximum - MaxLimitOffset - pos;
    }
    if (target() < minimum)
        distance = minimum - pos;
    if (target() > maximum)
        distance = maximum - pos;

    if (distance == 0 && !relayout)
        return;
    const int applied = Narrow(distance);
    MoveBar(applied);
    if (mouseDownTriggered && debugCanvas)
        debugCanvas->clearP();
    if (!DisableLiveDrag) {
        emit Moved(applied);
        adjustAttachedControls(applied, relayout);
    } else if (relayout) {
        adjustAttachedControls(applied, relayout);
    }
}

void SmartSplitter::adjustAttachedControls(int distance, bool relayout) {
    DropDeletedControls();
    const int barPosition = position();
    const int thickness = Thickness();
    const int tolerance = isVertical ? 1 : 2;
    for (int i = 0; i < mAttached.size(); ++i) {
        const Attachment a = mAttached[i];
        QWidget* c = a.control;
        if (!c)
            continue;
        const QRect before = mWindow.Rect(c);
        int pos = Near(before);
        int size = Extent(before);
        if (a.behind) {
            if (a.shouldCenter) {
                pos = Whole((MinLimit + thickness / 2.0) +
                            (static_cast<double>(barPosition) - MinLimit) / 2.0 - size / 2.0);
            } else {
                if (a.shouldMove)
                    pos += distance;
                if (a.shouldResize)
                    size += distance;
            }
        } else if (a.shouldCenter) {
            pos = Whole((static_cast<double>(barPosition) + thickness) +
                        (static_cast<double>(MaxLimit) - barPosition - thickness) / 2.0 - size / 2.0);
        } else {
            if (a.shouldMove)
                pos += distance;
            if (a.shouldResize)
                size -= distance;
        }
        if (size < 1 && !c->isHidden())
            c->hide();
        QRect after = before;
        if (isVertical) {
            after.setWidth(size);
            after.moveLeft(pos);
        } else {
            after.setHeight(size);
            after.moveTop(pos);
        }
        if (after != before)
            mWindow.SetRect(c, after);

        bool show = size >= 1 && size >= a.minSizeVisible;
        const QRect now = mWindow.Rect(c);
        if (!a.shouldMove && !a.shouldResize) {
            // A control that stays put is hidden once the bar covers it.
            if (a.behind ? barPosition + tolerance < Far(now)
                         : Near(now) < barPosition + thickness - tolerance)
                show = false;
        }
        if (!qobject_cast<SmartSplitter*>(c)) {
            if (QWidget* parent = FXSplitterWindow::ParentControl(c)) {
                const QRect p = mWindow.Rect(parent);
                if (now.left() < p.left() || p.left() + p.width() < now.left() + now.width() ||
                    now.top() < p.top() || p.top() + p.height() < now.top() + now.height())
                    show = false;
            }
        }
        if (show) {
            if (c->isHidden() && a.normallyVisible)
                c->show();
        } else if (!c->isHidden()) {
            c->hide();
        }
        if (debugCanvas)
            debugCanvas->markControl(c);
    }
    if (relayout)
        return;
    // A nested bar of the same orientation lays out its own panes after this one moved.
    for (int i = 0; i < mAttached.size(); ++i)
        if (auto* nested = qobject_cast<SmartSplitter*>(mAttached[i].control.data()))
            if (nested->isVertical == isVertical)
                nested->behave();
}

void SmartSplitter::setPosition(int newPosition) {
    if (warningIfNonAttached(QStringLiteral("setPosition")))
        return;
    const int old = position();
    moveDistance(Narrow(static_cast<qint64>(newPosition) - old), false);
    if (DisableLiveDrag)
        adjustAttachedControls(position() - old, true);
    refreshDebugCanvas();
}

void SmartSplitter::setProportion(const QVariant& value) {
    if (warningIfNonAttached(QStringLiteral("setProportion")))
        return;
    const bool real = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
    if (showWarningsDialogs && !real && value.toInt() != 0 && value.toInt() != 1) {
        ShowWarning(
            QStringLiteral("The value type passed to the SmartSplitter '") + objectName() +
            QStringLiteral("' method 'setProportion' is not a single or double.\n\nProportion must be "
                           "referenced as a single or double - double is preferred as that is how it "
                           "is referenced internally."));
        return;
    }
    proportionValue = value.toDouble();
    atMinLimit = false;
    atMaxLimit = false;
    const bool stayProportional = StayProportional;
    StayProportional = true;
    behave();
    StayProportional = stayProportional;
    refreshDebugCanvas();
}

void SmartSplitter::resetPosition() {
    if (StayProportional) {
        setProportion(proportionAtOpen);
        return;
    }
    const FXLocks locks = mWindow.Locks(this);
    if (locks.testFlag(isVertical ? FXLock::Right : FXLock::Bottom))
        setPosition(WindowExtent() + positionAtOpen - windowSizeAtOpen);
    else
        setPosition(positionAtOpen);
}

void SmartSplitter::setMinLimit(int value) {
    MinLimit = value;
    minAttachedControl = nullptr;
    mMinEndHeld = false;
    refreshDebugCanvas();
}

void SmartSplitter::setMaxLimit(int value) {
    MaxLimit = value;
    maxAttachedControl = nullptr;
    mMaxEndHeld = false;
    refreshDebugCanvas();
}

void SmartSplitter::setMinLimitOffset(int value) {
    MinLimitOffset = qMax(0, value);
    refreshDebugCanvas();
}

void SmartSplitter::setMaxLimitOffset(int value) {
    MaxLimitOffset = qMax(0, value);
    refreshDebugCanvas();
}

void SmartSplitter::setMinLimitOffset(QWidget* control) {
    assignLimits();
    MinLimitOffset = Far(mWindow.Rect(control)) - MinLimit;
    refreshDebugCanvas();
}

void SmartSplitter::setMaxLimitOffset(QWidget* control) {
    assignLimits();
    MaxLimitOffset = MaxLimit + Thickness() - Near(mWindow.Rect(control));
    refreshDebugCanvas();
}
