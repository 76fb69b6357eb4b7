/*
 * Uses the one QLineEdit text for both the user's entry and the grey description, with
 * mDescripting telling which of them it is. Focus events and SetText switch between the two;
 * Text() hides the description from callers. mAdjusting is set around the field's own switches, so
 * that the textChanged handler neither ends the description nor emits TextChange for them.
 */
#include "FXEditField.h"

#include <QPalette>

namespace {

const QColor kDescriptionColour(128, 128, 128);

} // namespace

FXEditField::FXEditField(QWidget* parent) : QLineEdit(parent) {
    ApplyColour(kDescriptionColour);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (mAdjusting)
            return;
        // A text set past SetText ends the description too, so that what shows is what reads.
        if (mDescripting && !text.isEmpty()) {
            mDescripting = false;
            ApplyColour(mNormalTextColor);
        }
        emit TextChange();
    });
    // The names are those of the Edit menu's entries, by which the menu bar looks up handlers; a
    // renamed entry would no longer reach the field.
    mMenuHandlers.Bind(QStringLiteral("EditClear"), [this] { return _EditClear_Action(); });
    mMenuHandlers.Bind(QStringLiteral("EditCopy"), [this] { return _EditCopy_Action(); });
    mMenuHandlers.Bind(QStringLiteral("EditCut"), [this] { return _EditCut_Action(); });
    mMenuHandlers.Bind(QStringLiteral("EditPaste"), [this] { return _EditPaste_Action(); });
    mMenuHandlers.Bind(QStringLiteral("EditSelectAll"), [this] { return _EditSelectAll_Action(); });
}

void FXEditField::ApplyColour(const QColor& colour) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, colour);
    setPalette(palette);
}

void FXEditField::ShowDescription() {
    mAdjusting = true;
    mDescripting = true;
    ApplyColour(kDescriptionColour);
    setText(mDescription);
    mAdjusting = false;
}

void FXEditField::SetDescription(const QString& description) {
    mDescription = description;
    // While a real text shows, the new description is just stored, for the next time the field is
    // left empty.
    if (!mDescripting)
        return;
    mAdjusting = true;
    setText(description);
    mAdjusting = false;
}

QString FXEditField::Text() const {
    return mDescripting ? QString() : text();
}

// With the focus, an empty value stays empty for typing; without it, an empty value brings the
// description back.
void FXEditField::SetText(const QString& value) {
    if (mFocused) {
        setText(value);
    } else if (!value.isEmpty()) {
        // Not left to the textChanged handler: a value equal to the description changes no text
        // and sends no signal, yet must read as a real text from now on.
        if (mDescripting) {
            mDescripting = false;
            ApplyColour(mNormalTextColor);
        }
        setText(value);
    } else if (!mDescripting) {
        ShowDescription();
    }
}

void FXEditField::SetTextColor(const QColor& colour) {
    mNormalTextColor = colour;
    if (!mDescripting)
        ApplyColour(colour);
}

void FXEditField::focusInEvent(QFocusEvent* event) {
    mFocused = true;
    if (mDescripting) {
        mAdjusting = true;
        mDescripting = false;
        ApplyColour(mNormalTextColor);
        clear();
        mAdjusting = false;
    }
    QLineEdit::focusInEvent(event);
    emit GotFocus();
}

void FXEditField::focusOutEvent(QFocusEvent* event) {
    mFocused = false;
    // Runs before LostFocus is emitted, so its listeners find the field already settled.
    if (text().isEmpty())
        ShowDescription();
    QLineEdit::focusOutEvent(event);
    emit LostFocus();
}

void FXEditField::showEvent(QShowEvent* event) {
    QLineEdit::showEvent(event);
    if (mOpened)
        return;
    // Set before Opening(), so that a show event raised from there cannot open the field twice.
    // Later shows skip both the hook and the signal.
    mOpened = true;
    Opening();
    emit Open();
}

// The field edits its own text: a command that fell through would reach the window's
// handlers, where Clear deletes the selected items.
bool FXEditField::_EditClear_Action() {
    // Without a selection del() would remove just the character after the cursor, so the whole
    // text is cleared instead.
    if (hasSelectedText())
        del();
    else
        clear();
    return true;
}

bool FXEditField::_EditCopy_Action() {
    copy();
    return true;
}

bool FXEditField::_EditCut_Action() {
    cut();
    return true;
}

bool FXEditField::_EditPaste_Action() {
    paste();
    return true;
}

bool FXEditField::_EditSelectAll_Action() {
    setSelection(0, static_cast<int>(text().size()));
    return true;
}
