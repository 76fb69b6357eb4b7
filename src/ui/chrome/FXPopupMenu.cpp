/*
 * Lets code change the rows and the selection without the combo box's own signal counting as a
 * user's choice: such changes run with mSilent set, and SetListIndex then raises Change once
 * itself, even for the row already selected.
 */
#include "FXPopupMenu.h"

#include <QScopedValueRollback>

FXPopupMenu::FXPopupMenu(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!mSilent)
            emit Change();
    });
}

void FXPopupMenu::AddRow(const QString& text, const QVariant& tag) {
    const QScopedValueRollback silent(mSilent, true);
    // The combo box selects the first row added to it; the popup keeps having none.
    const int selected = currentIndex();
    addItem(text, tag);
    setCurrentIndex(selected);
}

void FXPopupMenu::DeleteAllRows() {
    const QScopedValueRollback silent(mSilent, true);
    clear();
}

void FXPopupMenu::SetListIndex(int row) {
    {
        const QScopedValueRollback silent(mSilent, true);
        // With three rows, both 3 and -5 turn into -1, which clears the selection.
        setCurrentIndex(row >= 0 && row < count() ? row : -1);
    }
    emit Change();
}
