/*
 * Moves entries between the contacts list and the recipients list, by button, double click, Return
 * key or drag, and lets a click in the mode column choose a recipient's mode. Both lists share one
 * set of handlers, which compare the list they get with the two widgets to pick the direction. A
 * drag is packed by List_DragRow and unpacked by List_DropObject, which agree on the keys
 * ItemCount, Item1 and so on, and on one type per source list. The moves themselves end in
 * AppendRecipient, AppendContact, DoAddRecipient and DoRemoveRecipient.
 */
#include "FXComposerWindow.h"

#include "FXRecipientsController.h"
#include "base/AppServices.h"
#include "model/addressbook/FXAddressBookItem.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXGroupedContact.h"
#include "model/fax/FXFax.h"
#include "model/resources/FXCursors.h"
#include "ui/dialogs/FXQuickRecipientWindow.h"
#include "ui/listkit/FXDrag.h"
#include "ui/listkit/FXListBox.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include <map>

namespace {

// Each list takes only the other's drag type, so rows never reorder within a list.
const QString kContactsType = QStringLiteral("cntt");
const QString kRecipientsType = QStringLiteral("rcpt");

// The object of a row travels in the tag of its column 0. A tag that holds no such pointer gives
// null, so callers test the result or cast it.
std::shared_ptr<FXObject> ObjectAt(const FXListBox* list, int row) {
    return list->CellTag(row, 0).value<std::shared_ptr<FXObject>>();
}

bool IsUnattached(const std::shared_ptr<FXObject>& object) {
    const auto* contact = dynamic_cast<const FXContact*>(object.get());
    return contact && contact->Kind() == FXContact::KindUnattached;
}

// A drag item for a movable row: its number under the list's type, its object to check the row
// against at the drop, and its text for a reader outside the lists.
QVariantMap DragItem(const FXListBox* list, int row, const QString& type) {
    // An empty map means the row cannot travel, and List_DragRow leaves it out of the count.
    const std::shared_ptr<FXObject> object = ObjectAt(list, row);
    if (!dynamic_cast<const FXAddressBookItem*>(object.get()))
        return {};
    QStringList cells{list->Cell(row, 0)};
    // A contact gives up to four cells, columns 0 to 3, joined by tabs; in a list of three columns
    // it gives three. Other items give their first cell alone.
    if (dynamic_cast<const FXContact*>(object.get()))
        for (int column = 1; column < 4 && column < list->ColumnCount(); ++column)
            cells << list->Cell(row, column);
    return {{type, QString::number(row)},
            {QStringLiteral("Object"), QVariant::fromValue(object)},
            {QStringLiteral("Text"), cells.join(QLatin1Char('\t'))}};
}

} // namespace

void FXComposerWindow::ConnectListHandlers() {
    for (FXListBox* list : {mWidgets.ContactsList, mWidgets.RecipientsList}) {
        connect(list, &FXListBox::Change, this, [this, list] { Guard([&] { List_Change(list); }); });
        connect(list, &FXListBox::DoubleClick, this,
                [this, list] { Guard([&] { List_DoubleClick(list); }); });
        connect(list, &FXListBox::Open, this, [this, list] { Guard([&] { List_Open(list); }); });
        list->SetKeyDownHandler([this, list](QKeyEvent* event) {
            bool used = false;
            Guard([&] { used = List_KeyDown(list, event); });
            return used;
        });
        list->SetMouseDownHandler([this, list](int x, int y) {
            bool used = false;
            Guard([&] { used = List_MouseDown(list, x, y); });
            return used;
        });
    }
    // Focus moves also while the window goes away: the list, not the window, holds the
    // connection, and a window no longer whole is left alone.
    for (FXListBox* list : {mWidgets.ContactsList, mWidgets.RecipientsList})
        connect(qApp, &QApplication::focusChanged, list, [list](QWidget* /*old*/, QWidget* now) {
            // Once the composer's own destructor has run, qobject_cast no longer sees an
            // FXComposerWindow and gives null, so a focus change during the teardown of the
            // children calls nothing.
            if (auto* window = qobject_cast<FXComposerWindow*>(list->window()); window && now == list)
                Guard([&] { window->List_GotFocus(list); });
        });
    ConnectEntry(mWidgets.ComposerQuickRecipient, &QToolButton::clicked,
                 &FXComposerWindow::ComposerQuickRecipient_Action);
    ConnectEntry(mWidgets.ComposerAddRecipient, &QToolButton::clicked,
                 &FXComposerWindow::ComposerAddRecipient_Action);
    ConnectEntry(mWidgets.ComposerRemoveRecipient, &QToolButton::clicked,
                 &FXComposerWindow::ComposerRemoveRecipient_Action);
}

void FXComposerWindow::ComposerQuickRecipient_Action() {
    auto* dialog = new FXQuickRecipientWindow;
    // The answer arrives after this method has returned. The guarded pointer reads null if the
    // dialog was deleted by then, and the callback adds nothing.
    const QPointer<FXQuickRecipientWindow> asked(dialog);
    dialog->ShowModalWithin(this, [this, asked](FXSheet::Outcome outcome) {
        if (outcome != FXSheet::Outcome::Accepted || !asked || !asked->Recipient())
            return;
        // A contact of no book: only its recipient row is added.
        AppendRecipient(asked->Recipient(), -1);
    });
}

void FXComposerWindow::ComposerAddRecipient_Action() {
    DoAddRecipient();
}

void FXComposerWindow::ComposerRemoveRecipient_Action() {
    DoRemoveRecipient();
}

void FXComposerWindow::List_Open(FXListBox* list) {
    list->AcceptsDropsBelowRows = true;
}

void FXComposerWindow::List_GotFocus(FXListBox* list) {
    // Set before SetSelectedContacts, which reads the selection of the list stored here.
    mFocusedList = list;
    SetSelectedContacts();
}

void FXComposerWindow::List_Change(FXListBox* list) {
    SetSelectedContacts();
    const QList<int> rows = list->SelectedRows();
    // The button is enabled for a selection that is not empty and holds no grouped contact. With
    // three rows selected and one of them a grouped contact, it is off for all three.
    bool movable = !rows.isEmpty();
    for (int row : rows)
        if (dynamic_cast<const FXGroupedContact*>(ObjectAt(list, row).get()))
            movable = false;
    (list == mWidgets.ContactsList ? mWidgets.ComposerAddRecipient : mWidgets.ComposerRemoveRecipient)
        ->setEnabled(movable);
}

void FXComposerWindow::List_DoubleClick(FXListBox* list) {
    if (list == mWidgets.ContactsList)
        DoAddRecipient();
    else
        DoRemoveRecipient();
}

bool FXComposerWindow::List_KeyDown(FXListBox* list, QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    const bool contacts = list == mWidgets.ContactsList;
    // The button's state, kept by List_Change, also decides whether Return moves anything. When it
    // is off, the key is reported as not used.
    if (!(contacts ? mWidgets.ComposerAddRecipient : mWidgets.ComposerRemoveRecipient)->isEnabled())
        return false;
    if (contacts)
        DoAddRecipient();
    else
        DoRemoveRecipient();
    return true;
}

bool FXComposerWindow::List_MouseDown(FXListBox* list, int x, int y) {
    // Kept for List_DragRow, which needs the point where the press began and gets no position of
    // its own.
    mListBoxMouseDownX = x;
    mListBoxMouseDownY = y;
    if (list != mWidgets.RecipientsList)
        return false;
    const int row = list->indexAt(QPoint(x, y)).row();
    return RecipientsList_CellClick(row, list->columnAt(x), x, y);
}

bool FXComposerWindow::List_Draggable(FXListBox* list, int row) {
    // A contact of no address book has no place in the contacts list to be dragged to.
    return list != mWidgets.RecipientsList || !IsUnattached(ObjectAt(list, row));
}

void FXComposerWindow::List_DragRow(FXListBox* list, FXDrag& drag) {
    // The row the press started on leads, when it is among the selected ones.
    const std::shared_ptr<FXObject> pressed = [&]() -> std::shared_ptr<FXObject> {
        // A press outside the rows gives row -1, and then no row leads. The object is remembered
        // rather than the number, because closing groups below can shift the numbers.
        const int row = list->indexAt(QPoint(mListBoxMouseDownX, mListBoxMouseDownY)).row();
        return row >= 0 && list->Selected(row) ? ObjectAt(list, row) : nullptr;
    }();
    // Open groups close first: the group travels as one row, its members do not.
    for (int row = list->RowCount() - 1; row >= 0; --row)
        if (list->Selected(row) && list->Expanded(row))
            list->SetExpanded(row, false);
    const QString type = list == mWidgets.ContactsList ? kContactsType : kRecipientsType;
    // Read after the groups have closed, since the numbers taken along must be the ones the drop
    // will find.
    QList<int> rows = list->SelectedRows();
    std::sort(rows.begin(), rows.end());
    for (int row : rows)
        if (pressed && ObjectAt(list, row) == pressed) {
            // Selected rows 2, 5 and 7 with the press on 5 become 5, 2, 7. The loop must end here,
            // because it is walking the list that was just changed.
            rows.removeOne(row);
            rows.prepend(row);
            break;
        }
    // Counts packed items, not selected rows. Skipped rows leave no gap, so the drop can read from
    // Item1 up to ItemCount.
    int count = 0;
    for (int row : rows) {
        const QVariantMap item = DragItem(list, row, type);
        if (!item.isEmpty())
            drag.SetItem(QStringLiteral("Item%1").arg(++count), item);
    }
    drag.SetItem(QStringLiteral("ItemCount"), count);
    drag.SetCursor(FXCursors::Shared().Picture(FXCursor::GrabCursor));
}

void FXComposerWindow::List_DropObject(FXListBox* list, const std::shared_ptr<FXDrag>& drag) {
    if (!drag)
        return;
    const bool toRecipients = list == mWidgets.RecipientsList;
    // The source is taken to be the other list, and row numbers are checked against that one.
    FXListBox* source = toRecipients ? mWidgets.ContactsList : mWidgets.RecipientsList;
    const QString type = toRecipients ? kContactsType : kRecipientsType;
    // Rows by falling number, so that each move leaves the numbers still to move valid; a row
    // that no longer holds the dragged object moves nothing.
    std::map<int, std::shared_ptr<FXAddressBookItem>, std::greater<>> moves;
    // A drag without this entry gives 0, and nothing is moved.
    const int count = drag->Item(QStringLiteral("ItemCount")).toInt();
    for (int i = 1; i <= count; ++i) {
        const QVariantMap item = drag->Item(QStringLiteral("Item%1").arg(i)).toMap();
        bool number = false;
        // An item dragged from the same list lacks this type. Its value is then an empty string,
        // the conversion fails and the item is skipped.
        const int row = item.value(type).toString().toInt(&number);
        if (!number || row < 0 || row >= source->RowCount())
            continue;
        const auto object = item.value(QStringLiteral("Object")).value<std::shared_ptr<FXObject>>();
        // The row must still hold the very same object, by pointer. Rows that arrive as 5, 2, 7
        // are kept in the map as 7, 5, 2, and a row named twice is kept once.
        if (object && ObjectAt(source, row) == object)
            moves.emplace(row, std::dynamic_pointer_cast<FXAddressBookItem>(object));
    }
    for (const auto& [row, object] : moves) {
        if (!object)
            continue;
        if (toRecipients)
            AppendRecipient(object, row);
        else
            AppendContact(object, row);
    }
}

// Returns true when the click was used to open the mode menu. Clicks in other columns or outside
// the rows return false.
bool FXComposerWindow::RecipientsList_CellClick(int row, int column, int /*x*/, int /*y*/) {
    const std::shared_ptr<FXRecipientsController> recipients = RecipientsController();
    if (!recipients || column != FXRecipientsController::ModeColumn || row < 0 ||
        row >= mWidgets.RecipientsList->RowCount())
        return false;
    // The menu's handler keeps a share of this object, so it stays alive to be looked up while the
    // menu is open, even if its row goes away.
    const std::shared_ptr<FXObject> object = ObjectAt(mWidgets.RecipientsList, row);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ComposerEmailModeMenu"));
    // popup returns at once, so the menu outlives this method and deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const QString& key : {FXFax::ModeTo, FXFax::ModeCC, FXFax::ModeBCC, FXFax::ModeDont})
        menu->addAction(AppServices::LocalizedString(key))->setData(key);
    // The answer comes after the click: the row is found again by its object.
    connect(menu, &QMenu::triggered, this, [this, object](QAction* action) {
        Guard([&] {
            // Both the controller and the row are looked up anew. If the recipient was removed
            // meanwhile, RowOf gives a negative row and the choice is dropped.
            const std::shared_ptr<FXRecipientsController> recipients = RecipientsController();
            const int at = recipients ? mWidgets.RecipientsList->Rows()->RowOf(object.get()) : -1;
            if (at < 0)
                return;
            if (recipients->SetMode(at, action->data().toString()))
                SetDocumentModified(true);
            mWidgets.RecipientsList->SetListIndex(at);
        });
    });
    menu->popup(QCursor::pos());
    return true;
}
