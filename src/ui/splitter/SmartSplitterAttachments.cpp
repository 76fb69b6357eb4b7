// Which controls a bar carries, on which side, and how each follows it.
#include "CanvasSmartSplitterDebugger.h"
#include "FXSplitterControlKind.h"
#include "SmartSplitter.h"

#include <cstdlib>

namespace {

// Comparisons against this are strict: a gap of 4 is near, a gap of 5 is not.
const int kNearby = 5;

// Whether span b (start, length) lies alongside span a within the tolerance.
bool Overlaps(int aStart, int aLength, int bStart, int bLength) {
    // The three cases are b starting within a, b ending within a, and b reaching past both ends.
    // The last catches a long pane beside a short bar: a at 50 with length 100 and b at 0 with
    // length 300 have neither end of b inside a.
    const int t = kNearby;
    return (aStart - t < bStart && bStart < aStart + aLength + t) ||
           (aStart - t < bStart + bLength && bStart + bLength < aStart + aLength + t) ||
           (bStart - t < aStart && aStart + aLength < bStart + bLength + t);
}

// Whether span b ends at a's start or starts at a's end, within the tolerance.
bool Adjoins(int aStart, int aLength, int bStart, int bLength) {
    // For a bar at 200 that is 8 thick, a pane from 0 to 197 adjoins (3 off), as does one starting
    // at 212 (4 off), while one starting at 213 does not.
    return std::abs(aStart - bStart - bLength) < kNearby || std::abs(aStart + aLength - bStart) < kNearby;
}

} // namespace

// The result points into mAttached, so don't keep it across an append or a removal. The null check
// stops a null argument from matching an entry whose control was deleted.
SmartSplitter::Attachment* SmartSplitter::Find(const QWidget* control) {
    for (Attachment& a : mAttached)
        if (control && a.control == control)
            return &a;
    return nullptr;
}

QList<QWidget*> SmartSplitter::AttachedControls() const {
    QList<QWidget*> controls;
    for (const Attachment& a : mAttached)
        if (a.control)
            controls.append(a.control);
    return controls;
}

std::optional<SmartSplitter::Attachment> SmartSplitter::AttachmentOf(const QWidget* control) const {
    for (const Attachment& a : mAttached)
        if (control && a.control == control)
            return a;
    return std::nullopt;
}

// Records one control with suggested settings and then, for kinds that commonly embed others, its
// children by calling itself. A control that is already attached is left as it is, settings
// included. Sides are judged by the near edge alone, and a control level with the bar counts as in
// front.
void SmartSplitter::attach(QWidget* control) {
    if (!control || control == this || FXSplitterControlKind::Of(control) == FXSplitterControlKind::Line)
        return;
    QWidget* parent = FXSplitterWindow::ParentControl(control);
    bool nested = false;
    for (const Attachment& a : mAttached) {
        // Nesting is recognised only if the container is already in the list, so attach a
        // container before its children.
        if (a.control == control)
            return;
        if (parent && a.control == parent)
            nested = true;
    }
    const QRect rect = mWindow.Rect(control);
    const QRect bar = mWindow.Rect(this);
    const FXLocks locks = mWindow.Locks(control);
    // Both opposite edges must be locked; a lock on one of them does not count.
    const bool lockedAcross = isVertical ? locks.testFlags(FXLock::Left | FXLock::Right)
                                         : locks.testFlags(FXLock::Top | FXLock::Bottom);
    const bool suggestResize = FXSplitterControlKind::SuggestShouldResize(control, isVertical, lockedAcross);

    Attachment a;
    a.control = control;
    // isHidden reports only a control hidden itself, so one on a page that isn't showing still
    // counts as normally visible.
    a.normallyVisible = !control->isHidden();
    a.minSizeVisible = FXSplitterControlKind::SuggestMinSizeVisible(control, isVertical);
    a.size = Extent(rect);
    a.behind = Near(rect) < Near(bar);
    if (a.behind) {
        // A child resizes only if it reaches its container's far edge, the edge that moves.
        if (nested)
            a.shouldResize = std::abs(Far(mWindow.Rect(parent)) - Far(rect)) < kNearby && suggestResize;
        else
            a.shouldResize = suggestResize;
    } else if (!nested) {
        // A child in front rides on its container.
        a.shouldMove = true;
        a.shouldResize = suggestResize;
    }
    // The entry has to be in the list before the children are attached below, or they would not be
    // seen as nested.
    mAttached.append(a);
    if (a.behind)
        setMinAttachedControl(control, true);
    else
        setMaxAttachedControl(control, true);

    // The largest suggestion on each side wins: 30 followed by 20 stays 30. An offset given by the
    // layout is left alone.
    const int offset = FXSplitterControlKind::SuggestOffsetSize(control, isVertical);
    if (a.behind && !minLimitOffsetPropSet)
        MinLimitOffset = qMax(MinLimitOffset, offset);
    if (!a.behind && !maxLimitOffsetPropSet)
        MaxLimitOffset = qMax(MaxLimitOffset, offset);

    if (doNotAttachEmbeddedControls || !FXSplitterControlKind::CommonlyHasEmbeddedControls(control))
        return;
    for (int i = 0; i < mWindow.Controls().size(); ++i) {
        QWidget* child = mWindow.Controls().at(i);
        if (FXSplitterWindow::ParentControl(child) == control)
            attach(child);
    }
}

// Attaches the bar's siblings that touch one of its long sides and lie alongside it. Their
// embedded children come in through attach, not through this search.
void SmartSplitter::attachNearbyControls() {
    const QRect bar = mWindow.Rect(this);
    QWidget* barParent = FXSplitterWindow::ParentControl(this);
    const FXSplitterControlKind::Kind parentKind = FXSplitterControlKind::Of(barParent);
    const bool onPages = barParent && (parentKind == FXSplitterControlKind::TabPanel ||
                                       parentKind == FXSplitterControlKind::PagePanel);
    const int page = FXSplitterWindow::PageIndex(this);
    for (int i = 0; i < mWindow.Controls().size(); ++i) {
        QWidget* c = mWindow.Controls().at(i);
        if (FXSplitterWindow::ParentControl(c) != barParent)
            continue;
        // Controls on different pages of one panel all report the panel as their parent, and only
        // the page index tells them apart.
        if (onPages && FXSplitterWindow::PageIndex(c) != page)
            continue;
        const QRect r = mWindow.Rect(c);
        const bool nearby = isVertical ? Overlaps(bar.top(), bar.height(), r.top(), r.height()) &&
                                             Adjoins(bar.left(), bar.width(), r.left(), r.width())
                                       : Overlaps(bar.left(), bar.width(), r.left(), r.width()) &&
                                             Adjoins(bar.top(), bar.height(), r.top(), r.height());
        // A bar less than 5 thick passes this test against itself; attach turns it away.
        if (nearby)
            attach(c);
    }
}

void SmartSplitter::setAttachedControlMinSizeVisible(QWidget* control, int size) {
    if (Attachment* a = Find(control))
        a->minSizeVisible = size;
    else
        warningForControlNotAttached(control, QStringLiteral("setAttachedControlMinSizeVisible"));
}

void SmartSplitter::setAttachedControlNormallyVisible(QWidget* control, bool visible) {
    if (Attachment* a = Find(control))
        a->normallyVisible = visible;
    else
        warningForControlNotAttached(control, QStringLiteral("setAttachedControlNormallyVisible"));
}

// Centring and resizing exclude each other, so turning one on clears the other; turning one off
// does not bring the other back. Unlike the other setters for attached controls, this one lays the
// controls out again at once.
void SmartSplitter::setAttachedControlShouldCenter(QWidget* control, bool center) {
    Attachment* a = Find(control);
    if (!a) {
        warningForControlNotAttached(control, QStringLiteral("setAttachedControlShouldCenter"));
        return;
    }
    a->shouldCenter = center;
    if (center)
        a->shouldResize = false;
    assignLimits();
    adjustAttachedControls(0, false);
}

void SmartSplitter::setAttachedControlShouldMove(QWidget* control, bool move) {
    if (Attachment* a = Find(control))
        a->shouldMove = move;
    else
        warningForControlNotAttached(control, QStringLiteral("setAttachedControlShouldMove"));
}

void SmartSplitter::setAttachedControlShouldResize(QWidget* control, bool resize) {
    Attachment* a = Find(control);
    if (!a) {
        warningForControlNotAttached(control, QStringLiteral("setAttachedControlShouldResize"));
        return;
    }
    a->shouldResize = resize;
    if (resize)
        a->shouldCenter = false;
}

// The min end is the control with the smallest near edge. With onlyIfFurther, a control at 40
// replaces one at 100, while a tie or a null keeps the present one; without it, the argument is
// taken as is and null clears the end.
void SmartSplitter::setMinAttachedControl(QWidget* control, bool onlyIfFurther) {
    if (!onlyIfFurther || !minAttachedControl)
        minAttachedControl = control;
    else if (control && Near(mWindow.Rect(control)) < Near(mWindow.Rect(minAttachedControl)))
        minAttachedControl = control;
    mMinEndHeld = !minAttachedControl.isNull();
    refreshDebugCanvas();
}

void SmartSplitter::setMaxAttachedControl(QWidget* control, bool onlyIfFurther) {
    // Here the far edge decides: a control at 300 that is 200 wide (ending at 500) beats one at
    // 400 that is 50 wide (ending at 450).
    if (!onlyIfFurther || !maxAttachedControl)
        maxAttachedControl = control;
    else if (control && Far(mWindow.Rect(control)) > Far(mWindow.Rect(maxAttachedControl)))
        maxAttachedControl = control;
    mMaxEndHeld = !maxAttachedControl.isNull();
    refreshDebugCanvas();
}

void SmartSplitter::unAttach(QWidget* control, bool quiet) {
    const int index = [&] {
        for (int i = 0; i < mAttached.size(); ++i)
            if (control && mAttached[i].control == control)
                return i;
        return -1;
    }();
    if (index < 0) {
        // The recursive calls below are quiet because an embedded child need not have been
        // attached.
        if (!quiet)
            warningForControlNotAttached(control, QStringLiteral("unAttach"));
        return;
    }
    mAttached.removeAt(index);
    if (FXSplitterControlKind::CommonlyHasEmbeddedControls(control)) {
        for (int i = 0; i < mWindow.Controls().size(); ++i) {
            QWidget* child = mWindow.Controls().at(i);
            if (FXSplitterWindow::ParentControl(child) == control)
                unAttach(child, true);
        }
    }
    // The limits must not come from a control the bar no longer carries.
    ChooseEndControls();
}

// The held flags are cleared along with the pointers; otherwise DropDeletedControls would take the
// null ends for deleted controls.
void SmartSplitter::unAttachAllControls() {
    mAttached.clear();
    minAttachedControl = nullptr;
    maxAttachedControl = nullptr;
    mMinEndHeld = false;
    mMaxEndHeld = false;
}

void SmartSplitter::DropDeletedControls() {
    // Dead entries go first, so ChooseEndControls passes no null control to the setters.
    mAttached.removeIf([](const Attachment& a) { return a.control.isNull(); });
    // An end control that was deleted gives way to the furthest of the controls still attached.
    const bool minDeleted = minAttachedControl.isNull() && mMinEndHeld;
    const bool maxDeleted = maxAttachedControl.isNull() && mMaxEndHeld;
    if (minDeleted || maxDeleted)
        ChooseEndControls();
}

// Both ends are cleared first because the setters, asked for the further control, would otherwise
// keep an old end that is no longer attached. An end set by hand is replaced as well. The setters
// are virtual and run while mAttached is being walked, so an override must not change the list.
void SmartSplitter::ChooseEndControls() {
    minAttachedControl = nullptr;
    maxAttachedControl = nullptr;
    mMinEndHeld = false;
    mMaxEndHeld = false;
    for (const Attachment& a : mAttached) {
        if (a.behind)
            setMinAttachedControl(a.control, true);
        else
            setMaxAttachedControl(a.control, true);
    }
}

void SmartSplitter::warningForControlNotAttached(QWidget* control, const QString& methodName) {
    const QString lineEnds = QStringLiteral("\n\n");
    if (control)
        ShowWarning(QStringLiteral("The control '") + control->objectName() +
                    QStringLiteral("' passed to the SmartSplitter '") + objectName() +
                    QStringLiteral("' method '") + methodName + QStringLiteral("' has not been attached.") +
                    lineEnds + QStringLiteral("Control must be attached BEFORE calling this method."));
    else
        ShowWarning(QStringLiteral("The control passed to the SmartSplitter '") + objectName() +
                    QStringLiteral("' method '") + methodName + QStringLiteral("' is NIL.") + lineEnds +
                    QStringLiteral("Don't go calling this method with nonexistent controls!"));
}

// The result does not depend on the dialogs: it is true whenever nothing is attached, even if no
// message is shown.
bool SmartSplitter::warningIfNonAttached(const QString& methodName) {
    if (!mAttached.isEmpty())
        return false;
    ShowWarning(QStringLiteral("SmartSplitter '") + objectName() + QStringLiteral("' method '") + methodName +
                QStringLiteral("' WARNING:\n\nAll controls should be attached BEFORE calling this method.   "
                               "Call will be ignored."));
    return true;
}
