/*
 * Keeps a list of actions beside the drop-down menu, so that a row number leads to its action and
 * back. A user's choice arrives in Choose, which selects the row through SetSelectedRow and then
 * emits Action.
 */
#include "FXPopupButton.h"

#include <QMenu>

FXPopupButton::FXPopupButton(QWidget* parent) : QToolButton(parent), mMenu(new QMenu(this)) {
    setMenu(mMenu);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(mMenu, &QMenu::triggered, this, &FXPopupButton::Choose);
}

void FXPopupButton::AddRow(const QString& text) {
    QAction* action = mMenu->addAction(text);
    action->setCheckable(true);
    mRows << action;
}

// Separators count as rows: after one row and a separator, the next row is number 2.
void FXPopupButton::AddSeparator() {
    mRows << mMenu->addSeparator();
}

void FXPopupButton::RemoveAllRows() {
    mMenu->clear();
    // Clearing the menu deletes its actions, so the list must be emptied with it.
    mRows.clear();
    mSelectedRow = -1;
}

QString FXPopupButton::RowText(int row) const {
    if (row < 0 || row >= mRows.size())
        return {};
    return mRows[row]->text();
}

void FXPopupButton::SetRowText(int row, const QString& text) {
    if (row >= 0 && row < mRows.size() && !mRows[row]->isSeparator())
        mRows[row]->setText(text);
}

void FXPopupButton::SetSelectedRow(int row) {
    mSelectedRow = row >= 0 && row < mRows.size() ? row : -1;
    for (int index = 0; index < mRows.size(); ++index)
        mRows[index]->setChecked(index == mSelectedRow);
}

void FXPopupButton::SetCaptionToSelection(const QString& fallback) {
    SetCaption(mSelectedRow >= 0 ? RowText(mSelectedRow) : fallback);
}

void FXPopupButton::Choose(QAction* action) {
    const int row = int(mRows.indexOf(action));
    if (row < 0 || action->isSeparator())
        return;
    // Clicking the row already selected toggles its check mark off; selecting it again restores
    // the mark before Action is raised.
    SetSelectedRow(row);
    emit Action(row);
}
