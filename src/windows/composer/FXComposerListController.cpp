/*
 * Keeps the rows of a list box in step with the address book set as its model. The book's notices
 * reach UpdateView, which adds, removes, rebuilds or redraws rows by the hint and then runs the
 * view-changed callback. Drags and drops go to the handlers the owner sets. Column widths are read
 * in LoadView and written back in UnloadView under the same setting key, so both need a view and a
 * preference store.
 */
#include "FXComposerListController.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXChangeHints.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXAddressBookItem.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "ui/base/FXWindow.h"
#include "ui/foundation/FXStyle.h"
#include "ui/listkit/FXListBox.h"

#include <QPainter>

FXComposerListController::FXComposerListController(const FXAddressBookRows& rows, QString widthsKey)
    : mRows(rows), mWidthsKey(std::move(widthsKey)) {
    SetModel(std::static_pointer_cast<FXObject>(AppServices::AddressBook()));
    Hierarchical = true;
}

// The list box draws the selection over the stripes.
bool FXComposerListController::CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int /*column*/) {
    const FXStyle& style = FXStyle::Current();
    // Row 0 gets the plain colour, row 1 the alternate one, row 2 the plain one again.
    g.fillRect(cell, row % 2 == 1 ? style.ListAltBackRowColor : style.ListBackRowColor);
    return false;
}

void FXComposerListController::Drag(FXDrag& drag) {
    if (mDragHandlers.drag)
        mDragHandlers.drag(drag);
}

bool FXComposerListController::Draggable(int row) {
    return mDragHandlers.draggable && mDragHandlers.draggable(row);
}

// Where on the list the rows land makes no difference.
void FXComposerListController::Drop(const std::shared_ptr<FXDrag>& drag, int /*row*/) {
    if (mDragHandlers.drop)
        mDragHandlers.drop(drag);
}

bool FXComposerListController::Droppable(int /*row*/) {
    return bool(mDragHandlers.drop);
}

bool FXComposerListController::IsFolder(FXObject* object) {
    return FXAddressBookRows::IsGroup(object);
}

QIcon FXComposerListController::ObjectIcon(FXObject* object) {
    try {
        return FXAddressBookRows::ObjectIcon(object);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXComposerListController::ExpandRow(int row) {
    try {
        // Only a group's row passes the cast; a plain contact gives null and gets no member rows.
        const auto group = std::dynamic_pointer_cast<FXContactGroup>(ObjectAtRow(row));
        if (group && View())
            mRows.AppendMembers(*View(), group);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXComposerListController::UpdateView(FXObject* source, const QString& hint) {
    try {
        // A notice from something other than an address book item ends here, without running the
        // view-changed callback.
        if (!dynamic_cast<FXAddressBookItem*>(source))
            return false;
        if (hint.compare(FXChangeHints::ItemAdded, Qt::CaseInsensitive) == 0) {
            ItemAdded(source);
        } else if (hint.compare(FXChangeHints::ItemRemoved, Qt::CaseInsensitive) == 0) {
            // Member rows are tagged with their membership, so they stay.
            ItemRemoved(source);
        } else if (hint.compare(FXChangeHints::ContactAdded, Qt::CaseInsensitive) == 0 ||
                   hint.compare(FXChangeHints::ContactRemoved, Qt::CaseInsensitive) == 0) {
            // A negative row means the list does not show the group, so there is nothing to
            // rebuild.
            const int row = RowForObject(source);
            // Collapsing and expanding again builds the group's children anew.
            if (View() && row >= 0 && View()->Expanded(row)) {
                // Only an open group is rebuilt. A closed one needs nothing now, since ExpandRow
                // appends its members when it opens.
                View()->SetExpanded(row, false);
                View()->SetExpanded(row, true);
            }
        } else {
            // A hint not matched above counts as a change to the item itself.
            if (RowForObject(source) >= 0)
                UpdateRow(source);
            // A contact may also stand as a member under open groups, even without a row of its
            // own, so this step does not depend on the one before.
            if (const auto* contact = dynamic_cast<const FXContact*>(source); contact && View())
                mRows.UpdateMembers(*View(), *contact);
        }
        // Runs even when the notice changed no row here, so the callback must bear being called
        // often.
        if (View() && mViewChanged)
            mViewChanged();
        return false;
    } catch (...) {
        ExceptionExtensions::Cascade({hint});
    }
}

// Without a preference store (a list outside the client) the list keeps its defaults.
void FXComposerListController::LoadView() {
    try {
        // The name takes the room of a wide window.
        if (View())
            View()->SetFirstColumnTakesRoom(true);
        const FXPreferences* preferences = FXWindow::Preferences();
        // ShownWidths lets a subclass adapt the stored widths before they are shown; UnloadView
        // stores the box's current widths as they are.
        if (preferences && View())
            View()->SetColumnWidths(ShownWidths(preferences->StringSetting(mWidthsKey)));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXComposerListController::UnloadView() {
    try {
        FXPreferences* preferences = FXWindow::Preferences();
        if (preferences && View())
            preferences->SetSetting(mWidthsKey, View()->ColumnWidths());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
