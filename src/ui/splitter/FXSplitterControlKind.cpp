/*
 * Sorts a widget into a kind by its Qt class and derives layout guesses from that kind. The other
 * public methods all start from Of, so a change in its order of tests changes the sizes and the
 * resizing rule too. Nothing is stored; a list or text widget's scroll bar policy and a label's
 * word wrap refine some of the guesses. A null control is of kind Other and gets the default
 * values.
 */
#include "FXSplitterControlKind.h"

#include "SmartSplitter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// Widgets of these classes are controls of their own kind; only a plain or custom widget is a
// canvas that draws itself.
bool StandardControl(const QWidget* control) {
    // By the time Of asks, it has already returned for frames and line edits, so there it is
    // buttons and sliders, scroll bars included, that this keeps from being a Canvas.
    return qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QFrame*>(control) ||
           qobject_cast<const QAbstractSlider*>(control) || qobject_cast<const QLineEdit*>(control);
}

} // namespace

FXSplitterControlKind::Kind FXSplitterControlKind::Of(const QWidget* control) {
    if (!control)
        return Other;
    // qobject_cast also accepts subclasses, so the order matters: item views, stacked widgets,
    // labels and multi-line text edits are all QFrames and must be recognised before the frame
    // test below.
    if (qobject_cast<const SmartSplitter*>(control))
        return Splitter;
    if (qobject_cast<const QAbstractItemView*>(control))
        return ListBox;
    if (qobject_cast<const QComboBox*>(control))
        return PopupMenu;
    if (qobject_cast<const QTabWidget*>(control))
        return TabPanel;
    if (qobject_cast<const QStackedWidget*>(control))
        return PagePanel;
    if (qobject_cast<const QGroupBox*>(control))
        return GroupBox;
    if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control))
        return CheckBox;
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QTextEdit*>(control) ||
        qobject_cast<const QPlainTextEdit*>(control))
        return TextField;
    if (qobject_cast<const QLabel*>(control))
        return StaticText;
    if (const auto* frame = qobject_cast<const QFrame*>(control)) {
        if (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine)
            return Line;
        // Comparing meta-objects demands QFrame itself, not a class derived from it: a QScrollArea
        // is therefore Other. A subclass declared without Q_OBJECT shares QFrame's meta-object and
        // still counts as a Rectangle.
        if (control->metaObject() == &QFrame::staticMetaObject)
            return Rectangle;
        return Other;
    }
    return StandardControl(control) ? Other : Canvas;
}

bool FXSplitterControlKind::CommonlyHasEmbeddedControls(const QWidget* control) {
    switch (Of(control)) {
    case TabPanel:
    case PagePanel:
    case GroupBox:
    case Canvas:
    case Splitter:
    case Rectangle:
    case TextField:
    case ListBox:
        return true;
    default:
        return false;
    }
}

// A vertical bar moves sideways, so the result is a width for it and a height for a horizontal
// bar. That is why a check box gets 18 in one case and 2 in the other.
int FXSplitterControlKind::SuggestMinSizeVisible(const QWidget* control, bool verticalBar) {
    switch (Of(control)) {
    case ListBox:
        return 20;
    case CheckBox:
    case PopupMenu:
        return verticalBar ? 18 : 2;
    case TextField:
        return verticalBar ? 20 : 2;
    case GroupBox:
    case PagePanel:
    case TabPanel:
        return 28;
    default:
        return 2;
    }
}

int FXSplitterControlKind::SuggestOffsetSize(const QWidget* control, bool verticalBar) {
    switch (Of(control)) {
    case TabPanel:
        return 140;
    case GroupBox:
    case PagePanel:
        return 100;
    case ListBox:
        if (verticalBar)
            return 86;
        return HasScrollBar(control, true) ? 66 : 30;
    // A QLineEdit is no scroll area and gets 60 or 30. A QTextEdit with its default policies gets
    // 80 beside a vertical bar and 46 beside a horizontal one, which leaves room for the scroll
    // bar.
    case TextField:
        if (verticalBar)
            return HasScrollBar(control, false) ? 80 : 60;
        return MultiLine(control) && HasScrollBar(control, true) ? 46 : 30;
    case CheckBox:
        return verticalBar ? 60 : 30;
    case PopupMenu:
    case StaticText:
        return verticalBar ? 40 : 30;
    default:
        return 30;
    }
}

bool FXSplitterControlKind::SuggestShouldResize(const QWidget* control, bool verticalBar, bool lockedAcross) {
    // The splitter test comes before lockedAcross, so that a splitter parallel to the bar does not
    // stretch even when locked. One of 8 by 300 beside a vertical bar compares true with true and
    // gives false; beside a horizontal bar it goes on and gives true. Equal sides count as
    // horizontal.
    const Kind kind = Of(control);
    // A splitter is judged by its shape: it counts as vertical when narrower than high.
    if (kind == Splitter && (control->width() < control->height()) == verticalBar)
        return false;
    // For the remaining cases the lock decides, even for kinds such as CheckBox or Line that the
    // switch would refuse.
    if (lockedAcross)
        return true;
    switch (kind) {
    case Rectangle:
    case Canvas:
    case Splitter:
    case ListBox:
        return true;
    // A single-line field gains from more width but not from more height, so it grows with a
    // vertical bar alone; a wrapping label below is the reverse.
    case TextField:
        if (verticalBar || MultiLine(control))
            return true;
        return false;
    case StaticText:
        return !verticalBar && MultiLine(control);
    case PopupMenu:
        return verticalBar;
    case GroupBox:
    case PagePanel:
    case TabPanel:
        return true;
    default:
        return false;
    }
}

bool FXSplitterControlKind::MultiLine(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->wordWrap();
    return qobject_cast<const QTextEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control);
}

bool FXSplitterControlKind::HasScrollBar(const QWidget* control, bool horizontal) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(control);
    if (!area)
        return false;
    // The policy is asked, not whether the bar is visible now: a bar shown as needed counts, so
    // the guess does not change with the contents.
    const Qt::ScrollBarPolicy policy =
        horizontal ? area->horizontalScrollBarPolicy() : area->verticalScrollBarPolicy();
    return policy != Qt::ScrollBarAlwaysOff;
}
