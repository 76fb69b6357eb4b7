/*
 * Moves contacts and groups between the composer's contacts list and its recipients list, by
 * button, double click, Return key or drag, and runs the filter over the contacts. Bind gives each
 * list its controller and Connect wires the widgets to the handlers here. The ways of moving a row
 * end in AppendRecipient or AppendContact, apart from contacts made on the spot, which are simply
 * removed. User moves finish in RecipientsChanged, which marks the document modified, while
 * PopulateRecipients fills the list from a fax without doing so. Rows are known by number only
 * briefly, so code that shifts rows works from the bottom up or finds them again by object.
 */
#include "FXComposerListsController.h"

#include "FXComposerWidgets.h"
#include "FXComposerWindow.h"
#include "FXContactsController.h"
#include "FXRecipientsController.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/addressbook/FXAddressBookItem.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXGroupedContact.h"
#include "model/fax/FXFax.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/resources/FXCursors.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/dialogs/FXQuickRecipientWindow.h"
#include "ui/listkit/FXDrag.h"
#include "ui/listkit/FXListBox.h"
#include "windows/inspector/FXInspectorWindow.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>
#include <QToolButton>

#include <map>

namespace {

// The row's object sits in the tag of its first cell. The result is null when that object is not
// an address book item.
std::shared_ptr<FXAddressBookItem> ItemAt(const FXListBox* list, int row) {
    return std::dynamic_pointer_cast<FXAddressBookItem>(
        list->CellTag(row, 0).value<std::shared_ptr<FXObject>>());
}

// Compares pointers, not contents: an equal contact held in another object is not found, and the
// answer is then -1.
int RowOf(const FXListBox* list, const std::shared_ptr<FXAddressBookItem>& item) {
    for (int row = 0; row < list->RowCount(); ++row)
        if (ItemAt(list, row) == item)
            return row;
    return -1;
}

// Sorts again by the list's sort column, when it has one.
void Resort(FXListBox* list) {
    // A sorted column of -1 means the list has no sort order, and a column past the last one is
    // ignored.
    const int sorted = list->SortedColumn();
    if (sorted != -1 && sorted < list->ColumnCount())
        list->PressHeader(sorted);
}

// Each list takes only the other's drag type, so rows never reorder within a list.
const QString kContactsType = QStringLiteral("cntt");
// The type doubles as the key under which a drag item holds its row number. DropObject looks for
// the other list's key, so an item from the same list yields no number and is skipped.
const QString kRecipientsType = QStringLiteral("rcpt");

// Unlike ItemAt, this returns the tagged object whatever its class, which is enough to compare
// identities.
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
    const std::shared_ptr<FXObject> object = ObjectAt(list, row);
    // An empty map tells DragRow to leave the row out of the drag.
    if (!dynamic_cast<const FXAddressBookItem*>(object.get()))
        return {};
    QStringList cells{list->Cell(row, 0)};
    // A contact adds the cells of columns 1 to 3 where the list has them, so a three-column list
    // gives three cells joined by tabs. Other items, such as groups, give only their first cell.
    if (dynamic_cast<const FXContact*>(object.get()))
        for (int column = 1; column < 4 && column < list->ColumnCount(); ++column)
            cells << list->Cell(row, column);
    return {{type, QString::number(row)},
            {QStringLiteral("Object"), QVariant::fromValue(object)},
            {QStringLiteral("Text"), cells.join(QLatin1Char('\t'))}};
}

// The conditions in the popup's order, each with its code.
const std::pair<const char*, int> kConditions[] = {
    {"BrowserConditionStartsWith", FXListFilter::StartsWith},
    {"BrowserConditionEndsWith", FXListFilter::EndsWith},
    {"BrowserConditionIs", FXListFilter::Is},
    {"BrowserConditionIsEmpty", FXListFilter::IsEmpty},
    {"BrowserConditionContains", FXListFilter::Contains},
    {"BrowserConditionDoesNotContain", FXListFilter::DoesNotContain},
};

} // namespace

// The account is held as a function and asked for at each use, so the answer is the one that holds
// at that moment.
FXComposerListsController::FXComposerListsController(FXComposerWindow& window,
                                                     const FXComposerWidgets& widgets,
                                                     std::function<std::shared_ptr<FXAccount>()> account)
    : mWindow(window), mWidgets(widgets), mAccount(std::move(account)) {}

// Reads the rows in the order shown. The mode is an empty string while the list has no recipients
// controller.
QList<FXComposerForm::Recipient> FXComposerListsController::FormRecipients() const {
    QList<FXComposerForm::Recipient> rows;
    const std::shared_ptr<FXRecipientsController> recipients = Recipients();
    const FXListBox* list = mWidgets.RecipientsList;
    for (int row = 0; row < list->RowCount(); ++row) {
        // A group's members shown under it go with the group's own row.
        if (list->Rows()->RowIndent(row) > 0)
            continue;
        // The row's mode key, whatever language shows it.
        rows << FXComposerForm::Recipient{ItemAt(list, row), recipients ? recipients->Mode(row) : QString()};
    }
    return rows;
}

// Can be called repeatedly: a list that already has its controller is left alone. The contacts
// list stays without one until the application has an address book, so a later call may complete
// what an earlier one could not.
void FXComposerListsController::Bind() {
    if (!Recipients()) {
        auto recipients = std::make_shared<FXRecipientsController>();
        recipients->SetViewChanged([this] { mWindow.EnableControls(); });
        // These callbacks hold a bare pointer to this object, so it must live as long as the lists
        // can call them.
        recipients->SetDragHandlers({[this](int row) { return Draggable(mWidgets.RecipientsList, row); },
                                     [this](FXDrag& drag) { DragRow(mWidgets.RecipientsList, drag); },
                                     [this](const std::shared_ptr<FXDrag>& drag) {
                                         DropObject(mWidgets.RecipientsList, drag);
                                     }});
        mWidgets.RecipientsList->SetController(recipients);
    }
    if (!Contacts() && AppServices::AddressBook()) {
        // The wrapper asks mAccount each time the contacts controller needs the account, rather
        // than fixing today's account in it.
        auto contacts =
            std::make_shared<FXContactsController>([this] { return mAccount(); }, mWidgets.RecipientsList);
        contacts->SetViewChanged([this] { mWindow.EnableControls(); });
        contacts->SetDragHandlers({[this](int row) { return Draggable(mWidgets.ContactsList, row); },
                                   [this](FXDrag& drag) { DragRow(mWidgets.ContactsList, drag); },
                                   [this](const std::shared_ptr<FXDrag>& drag) {
                                       DropObject(mWidgets.ContactsList, drag);
                                   }});
        mWidgets.ContactsList->SetController(contacts);
        // The filter's controls came before the controller; it takes what they show.
        ComposerFilterField_Change();
    }
}

// Null until Bind has installed the controller, so callers check the result before using it.
std::shared_ptr<FXContactsController> FXComposerListsController::Contacts() const {
    return std::dynamic_pointer_cast<FXContactsController>(mWidgets.ContactsList->Controller());
}

std::shared_ptr<FXRecipientsController> FXComposerListsController::Recipients() const {
    return std::dynamic_pointer_cast<FXRecipientsController>(mWidgets.RecipientsList->Controller());
}

// Puts a recipient back among the contacts. The position is a row of the recipients list; -1 means
// there is no row to remove. The contact's row is not inserted by hand but comes back through the
// repopulation.
void FXComposerListsController::AppendContact(int position) {
    try {
        if (position != -1)
            mWidgets.RecipientsList->RemoveRow(position);
        // The rebuilt list shows the item again where the book and the filter place it.
        PopulateContacts();
        RecipientsChanged();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// The position is a row of the contacts list. With -1 the item is looked up there, and if it is
// not listed no row is removed.
void FXComposerListsController::AppendRecipient(const std::shared_ptr<FXAddressBookItem>& item,
                                                int position) {
    try {
        Bind();
        if (position == -1)
            position = RowOf(mWidgets.ContactsList, item);
        // The contacts row goes before the duplicate check, so it disappears even when the item is
        // already a recipient. In that case the method returns without marking an edit.
        if (position != -1)
            mWidgets.ContactsList->RemoveRow(position);
        // A recipient already there stays one row: the fax goes to it once.
        if (Recipients()->RecipientRow(item.get()) >= 0)
            return;
        Recipients()->AppendRecipient(item);
        // The new row is appended first and then takes its place in the sort order.
        Resort(mWidgets.RecipientsList);
        RecipientsChanged();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Moves the selected contacts. With rows 2 and 5 selected, row 5 goes first, and row 2 is still
// row 2 when its turn comes.
void FXComposerListsController::DoAddRecipient() {
    // From the last row up, so that a moved row leaves the rows still to visit where they are.
    for (int row = mWidgets.ContactsList->RowCount() - 1; row >= 0; --row) {
        if (!mWidgets.ContactsList->Selected(row))
            continue;
        if (const std::shared_ptr<FXAddressBookItem> item = ItemAt(mWidgets.ContactsList, row)) {
            // Closing a group takes away the member rows below it, so removing this one row
            // removes the whole group. The group's own number does not change, because its members
            // stand after it.
            mWidgets.ContactsList->SetExpanded(row, false);
            AppendRecipient(item, row);
        }
    }
}

// Mirrors DoAddRecipient, but the rebuild of the contacts list happens once for each row that goes
// back to it.
void FXComposerListsController::DoRemoveRecipient() {
    for (int row = mWidgets.RecipientsList->RowCount() - 1; row >= 0; --row) {
        if (!mWidgets.RecipientsList->Selected(row))
            continue;
        const std::shared_ptr<FXAddressBookItem> item = ItemAt(mWidgets.RecipientsList, row);
        // A row whose tag holds no address book item stays where it is.
        if (!item)
            continue;
        mWidgets.RecipientsList->SetExpanded(row, false);
        // A contact made on the spot belongs to no address book to go back to.
        const auto contact = std::dynamic_pointer_cast<FXContact>(item);
        if (contact && contact->Kind() == FXContact::KindUnattached) {
            // The contacts list has nothing to show for this contact, so it is not repopulated.
            // AppendContact reports the change itself, which is why only this branch has to.
            mWidgets.RecipientsList->RemoveRow(row);
            RecipientsChanged();
        } else {
            AppendContact(row);
        }
    }
}

// The common end of the user's changes to the recipients. Filling from a fax does not pass here,
// so it leaves the document unmodified.
void FXComposerListsController::RecipientsChanged() {
    mWindow.EnableControls();
    mWindow.MarkEdited(mWidgets.RecipientsList);
    mWindow.SetDocumentModified(true);
}

// Does nothing while the contacts list has no controller.
void FXComposerListsController::PopulateContacts() {
    if (const std::shared_ptr<FXContactsController> contacts = Contacts())
        contacts->Populate();
}

// Rebuilds the selection from the list that last had the focus. That list is remembered when the
// focus moves to another control, so the selection survives a click on a button. Before either
// list has had the focus the selection is empty.
void FXComposerListsController::SetSelectedContacts() {
    try {
        mSelectedContacts.clear();
        FXListBox* list = mFocusedList == mWidgets.ContactsList || mFocusedList == mWidgets.RecipientsList
                              ? mFocusedList
                              : nullptr;
        if (list)
            for (int row : list->SelectedRows())
                if (auto object = list->CellTag(row, 0).value<std::shared_ptr<FXObject>>())
                    mSelectedContacts << object;
        // Comes after the rebuild, so that the window sees the new selection. The inspector then
        // gets the entry only when exactly one is selected; with none or several it gets null.
        mWindow.EnableControls();
        // A shown inspector follows the single selected entry.
        if (FXInspectorWindow* inspector = FXInspectorWindow::Existing(); inspector && inspector->isVisible())
            inspector->SetTarget(mAccount(),
                                 mSelectedContacts.size() == 1 ? mSelectedContacts.first() : nullptr);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Rebuilds both lists from the fax. The recipients are cleared and the contacts filled first, then
// each recipient found among the contacts is taken out of that list, so that it shows on one side
// only.
void FXComposerListsController::PopulateRecipients(const FXOutgoingFax& fax) {
    Bind();
    mWidgets.RecipientsList->DeleteAllRows();
    PopulateContacts();
    const std::shared_ptr<FXRecipientsController> recipients = Recipients();
    for (int i = 0; i < fax.RecipientCount(); ++i) {
        const std::shared_ptr<FXContact> recipient = fax.Recipient(i);
        std::shared_ptr<FXAddressBookItem> item = recipient;
        // Searches only the rows the contacts list shows now. A recipient without a match there,
        // for example because the filter hides it, keeps the fax's own contact object.
        for (int row = 0; row < mWidgets.ContactsList->RowCount(); ++row) {
            const auto listed = std::dynamic_pointer_cast<FXContact>(ItemAt(mWidgets.ContactsList, row));
            // Groups fail the cast to a contact and are passed over. The match is by
            // SameRecipient, since the fax's contact may be a different object from the listed
            // one.
            if (listed && FXRecipientsController::SameRecipient(*listed, *recipient)) {
                // The recipient row then holds the listed object in place of the fax's, so the
                // same object can move back and forth between the lists.
                item = listed;
                mWidgets.ContactsList->RemoveRow(row);
                // Stopping here also matters because the removal has shifted the rows that follow.
                break;
            }
        }
        // The row shows the mode the fax keeps for the recipient, not a new row's.
        recipients->AppendRecipient(item, -1, fax.RecipientMode(i));
    }
    Resort(mWidgets.RecipientsList);
    // Called directly instead of through RecipientsChanged, since this is a filling and not an
    // edit.
    mWindow.EnableControls();
}

// Call this once: a second call would connect the signals again and run the handlers twice for
// each event. The window is the context object of most connections, so Qt drops them when it is
// destroyed.
void FXComposerListsController::Connect() {
    for (FXListBox* list : {mWidgets.ContactsList, mWidgets.RecipientsList}) {
        QObject::connect(list, &FXListBox::Change, &mWindow,
                         [this, list] { FXWindow::Guard([&] { Change(list); }); });
        QObject::connect(list, &FXListBox::DoubleClick, &mWindow,
                         [this, list] { FXWindow::Guard([&] { DoubleClick(list); }); });
        QObject::connect(list, &FXListBox::Open, &mWindow, [list] { list->AcceptsDropsBelowRows = true; });
        list->SetKeyDownHandler([this, list](QKeyEvent* event) {
            bool used = false;
            // The flag starts as false, so a handler that does not finish inside Guard counts as
            // not having used the key.
            FXWindow::Guard([&] { used = KeyDown(list, event); });
            return used;
        });
        list->SetMouseDownHandler([this, list](int x, int y) {
            bool used = false;
            FXWindow::Guard([&] { used = MouseDown(list, x, y); });
            return used;
        });
    }
    // Focus moves also while the window goes away: the list, not the window, holds the
    // connection, and a window no longer whole is left alone.
    for (FXListBox* list : {mWidgets.ContactsList, mWidgets.RecipientsList})
        QObject::connect(qApp, &QApplication::focusChanged, list,
                         [this, list](QWidget* /*old*/, QWidget* now) {
                             // Once the window's own destructor has run, its object no longer
                             // passes as an FXComposerWindow. The cast then gives null and
                             // GotFocus is not called.
                             if (qobject_cast<FXComposerWindow*>(list->window()) && now == list)
                                 FXWindow::Guard([&] { GotFocus(list); });
                         });
    // Each control runs its step inside the window's error boundary.
    const auto on = [this](auto* control, auto signal, void (FXComposerListsController::*step)()) {
        // The step is a member function without arguments, so whatever the signal carries is
        // dropped and the handler reads the control instead.
        QObject::connect(control, signal, &mWindow,
                         [this, step] { FXWindow::Guard([&] { (this->*step)(); }); });
    };
    on(mWidgets.ComposerQuickRecipient, &QToolButton::clicked,
       &FXComposerListsController::ComposerQuickRecipient_Action);
    on(mWidgets.ComposerAddRecipient, &QToolButton::clicked,
       &FXComposerListsController::ComposerAddRecipient_Action);
    on(mWidgets.ComposerRemoveRecipient, &QToolButton::clicked,
       &FXComposerListsController::ComposerRemoveRecipient_Action);
    on(mWidgets.ComposerFilterField, &FXPopupMenu::Change,
       &FXComposerListsController::ComposerFilterField_Change);
    on(mWidgets.ComposerFilterCondition, &FXPopupMenu::Change,
       &FXComposerListsController::ComposerFilterCondition_Change);
    on(mWidgets.ComposerFilterValue, &FXEditField::TextChange,
       &FXComposerListsController::ComposerFilterValue_TextChange);
}

void FXComposerListsController::ComposerQuickRecipient_Action() {
    auto* dialog = new FXQuickRecipientWindow;
    const QPointer<FXQuickRecipientWindow> asked(dialog);
    // The answer comes in the callback. The QPointer turns null if the dialog is destroyed before
    // that, which is why it is tested before the recipient is read.
    dialog->ShowModalWithin(&mWindow, [this, asked](FXSheet::Outcome outcome) {
        if (outcome != FXSheet::Outcome::Accepted || !asked || !asked->Recipient())
            return;
        // A contact of no book: only its recipient row is added.
        AppendRecipient(asked->Recipient(), -1);
    });
}

void FXComposerListsController::ComposerAddRecipient_Action() {
    DoAddRecipient();
}

void FXComposerListsController::ComposerRemoveRecipient_Action() {
    DoRemoveRecipient();
}

void FXComposerListsController::GotFocus(FXListBox* list) {
    // Must be set before the selection is read, because SetSelectedContacts looks only at the
    // remembered list.
    mFocusedList = list;
    SetSelectedContacts();
}

void FXComposerListsController::Change(FXListBox* list) {
    // Runs first because it calls EnableControls; the state set below for this list's button is
    // therefore the one that stands.
    SetSelectedContacts();
    const QList<int> rows = list->SelectedRows();
    // An empty selection is not movable. A single member row shown under a group is enough to
    // block the move, even when other selected rows could go.
    bool movable = !rows.isEmpty();
    for (int row : rows)
        if (dynamic_cast<const FXGroupedContact*>(ObjectAt(list, row).get()))
            movable = false;
    (list == mWidgets.ContactsList ? mWidgets.ComposerAddRecipient : mWidgets.ComposerRemoveRecipient)
        ->setEnabled(movable);
}

// Moves the whole selection, not just the row under the pointer.
void FXComposerListsController::DoubleClick(FXListBox* list) {
    if (list == mWidgets.ContactsList)
        DoAddRecipient();
    else
        DoRemoveRecipient();
}

bool FXComposerListsController::KeyDown(FXListBox* list, QKeyEvent* event) {
    // Qt reports the main Return key and the keypad's Enter as different keys. Other keys return
    // false and are left to the list.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    const bool contacts = list == mWidgets.ContactsList;
    // The button's state carries the verdict of Change, so a selection with a group's member
    // cannot be moved by key either.
    if (!(contacts ? mWidgets.ComposerAddRecipient : mWidgets.ComposerRemoveRecipient)->isEnabled())
        return false;
    if (contacts)
        DoAddRecipient();
    else
        DoRemoveRecipient();
    return true;
}

bool FXComposerListsController::MouseDown(FXListBox* list, int x, int y) {
    // DragRow needs the place of the press later, when the drag has begun and the pointer has
    // moved on.
    mMouseDownX = x;
    mMouseDownY = y;
    if (list != mWidgets.RecipientsList)
        return false;
    // A press below the last row gives row -1, which RecipientsList_CellClick turns down.
    const int row = list->indexAt(QPoint(x, y)).row();
    return RecipientsList_CellClick(row, list->columnAt(x), x, y);
}

bool FXComposerListsController::Draggable(FXListBox* list, int row) const {
    // A contact of no address book has no place in the contacts list to be dragged to.
    return list != mWidgets.RecipientsList || !IsUnattached(ObjectAt(list, row));
}

void FXComposerListsController::DragRow(FXListBox* list, FXDrag& drag) {
    // The row the press started on leads, when it is among the selected ones.
    const std::shared_ptr<FXObject> pressed = [&]() -> std::shared_ptr<FXObject> {
        // The pressed row is remembered as an object, because closing groups below changes the row
        // numbers.
        const int row = list->indexAt(QPoint(mMouseDownX, mMouseDownY)).row();
        return row >= 0 && list->Selected(row) ? ObjectAt(list, row) : nullptr;
    }();
    // Open groups close first: the group travels as one row, its members do not.
    for (int row = list->RowCount() - 1; row >= 0; --row)
        if (list->Selected(row) && list->Expanded(row))
            list->SetExpanded(row, false);
    const QString type = list == mWidgets.ContactsList ? kContactsType : kRecipientsType;
    // Read only after the groups are closed, so that the numbers put into the drag are those the
    // drop will find.
    QList<int> rows = list->SelectedRows();
    std::sort(rows.begin(), rows.end());
    for (int row : rows)
        if (pressed && ObjectAt(list, row) == pressed) {
            // With rows 2, 5 and 7 selected and the press on 5, the order becomes 5, 2, 7. The
            // loop must end right here, since it walks the very list that has just been changed.
            rows.removeOne(row);
            rows.prepend(row);
            break;
        }
    int count = 0;
    for (int row : rows) {
        const QVariantMap item = DragItem(list, row, type);
        // The counter rises only for rows that can travel, so the items are numbered from 1
        // without gaps and ItemCount matches them.
        if (!item.isEmpty())
            drag.SetItem(QStringLiteral("Item%1").arg(++count), item);
    }
    drag.SetItem(QStringLiteral("ItemCount"), count);
    drag.SetCursor(FXCursors::Shared().Picture(FXCursor::GrabCursor));
}

// Carries out a drop on the given list. The rows come from the opposite list, and each one is
// checked again, because that list may have changed since the drag began.
void FXComposerListsController::DropObject(FXListBox* list, const std::shared_ptr<FXDrag>& drag) {
    if (!drag)
        return;
    const bool toRecipients = list == mWidgets.RecipientsList;
    FXListBox* source = toRecipients ? mWidgets.ContactsList : mWidgets.RecipientsList;
    const QString type = toRecipients ? kContactsType : kRecipientsType;
    // Rows by falling number, so that each move leaves the numbers still to move valid; a row
    // that no longer holds the dragged object moves nothing.
    std::map<int, std::shared_ptr<FXAddressBookItem>, std::greater<>> moves;
    const int count = drag->Item(QStringLiteral("ItemCount")).toInt();
    for (int i = 1; i <= count; ++i) {
        const QVariantMap item = drag->Item(QStringLiteral("Item%1").arg(i)).toMap();
        bool number = false;
        // A missing key gives an empty string, which is not a number. Such an item is skipped
        // rather than taken for row 0.
        const int row = item.value(type).toString().toInt(&number);
        if (!number || row < 0 || row >= source->RowCount())
            continue;
        const auto object = item.value(QStringLiteral("Object")).value<std::shared_ptr<FXObject>>();
        // The row must still hold the very same object. The map keeps one entry for a row number,
        // so a row named twice moves once.
        if (object && ObjectAt(source, row) == object)
            moves.emplace(row, std::dynamic_pointer_cast<FXAddressBookItem>(object));
    }
    // Rows dragged in the order 5, 2, 7 are moved as 7, 5, 2.
    for (const auto& [row, object] : moves) {
        if (!object)
            continue;
        if (toRecipients)
            AppendRecipient(object, row);
        else
            AppendContact(row);
    }
}

// Opens the mode menu for a press in the mode column. True tells the list that the press is used
// up; elsewhere false leaves it to the list's normal handling.
bool FXComposerListsController::RecipientsList_CellClick(int row, int column, int /*x*/, int /*y*/) {
    const std::shared_ptr<FXRecipientsController> recipients = Recipients();
    if (!recipients || column != FXRecipientsController::ModeColumn || row < 0 ||
        row >= mWidgets.RecipientsList->RowCount())
        return false;
    // The object is held by the menu's callback, so it stays alive and can be looked up even if
    // rows move while the menu is open.
    const std::shared_ptr<FXObject> object = ObjectAt(mWidgets.RecipientsList, row);
    auto* menu = new QMenu(&mWindow);
    menu->setObjectName(QStringLiteral("ComposerEmailModeMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu shows the translated text, while each action carries the untranslated key. The
    // chosen mode is thus stored the same way in any language.
    for (const QString& key : {FXFax::ModeTo, FXFax::ModeCC, FXFax::ModeBCC, FXFax::ModeDont})
        menu->addAction(AppServices::LocalizedString(key))->setData(key);
    // The answer comes after the click: the row is found again by its object.
    QObject::connect(menu, &QMenu::triggered, &mWindow, [this, object](QAction* action) {
        FXWindow::Guard([&] {
            const std::shared_ptr<FXRecipientsController> recipients = Recipients();
            const int at = recipients ? mWidgets.RecipientsList->Rows()->RowOf(object.get()) : -1;
            // The recipient was removed while the menu was open, so there is no row left to
            // change.
            if (at < 0)
                return;
            // The document counts as modified only when SetMode reports true; the row is selected
            // in either case.
            if (recipients->SetMode(at, action->data().toString()))
                mWindow.SetDocumentModified(true);
            mWidgets.RecipientsList->SetListIndex(at);
        });
    });
    // Returns at once, without waiting for a choice, so the answer is handled in the callback
    // above.
    menu->popup(QCursor::pos());
    return true;
}

// Refills the texts that depend on the language. The tags stay the same, so the stored filter
// field and condition keep their meaning.
void FXComposerListsController::Localize() {
    // The filter field's rows carry the column they filter by as their tag.
    QStringList fields;
    for (const char* key :
         {"ComposerNameColumn", "ComposerCompanyColumn", "ComposerFaxNumberColumn", "ComposerEmailColumn"})
        fields << AppServices::LocalizedString(QLatin1String(key));
    FXComposerWidgets::FillPopup(mWidgets.ComposerFilterField, fields, {1, 2, 3, 4});
    // On the first filling nothing is selected yet, and the name row is taken.
    if (mWidgets.ComposerFilterField->currentIndex() < 0)
        FXComposerWidgets::SelectRow(mWidgets.ComposerFilterField, 0);
    mWidgets.ContactsList->Localize();
    mWidgets.RecipientsList->Localize();
    // The refilled field popup raised nothing: the condition rows follow it here.
    ComposerFilterField_Change();
}

// Applies the chosen field and then rebuilds the condition popup. Bind and Localize call it too,
// which brings the controls and the controller into line without a user's action.
void FXComposerListsController::ComposerFilterField_Change() {
    const std::shared_ptr<FXContactsController> contacts = Contacts();
    const int row = mWidgets.ComposerFilterField->currentIndex();
    // The tag is stored, not the row number: row 0 gives field 1 and row 3 gives field 4.
    if (contacts && row >= 0)
        contacts->FilterField = mWidgets.ComposerFilterField->RowTag(row).toInt();
    {
        // The field shows the stored value; storing it again is no change.
        const QSignalBlocker silent(mWidgets.ComposerFilterValue);
        // Without a controller there is no stored value to show, so the field is emptied.
        mWidgets.ComposerFilterValue->SetText(contacts ? contacts->FilterValue : QString());
    }
    mWidgets.ComposerFilterCondition->DeleteAllRows();
    // The first condition is the fallback when there is no controller. With IsEmpty stored, the
    // loop stops changing this at 3, its place in kConditions.
    int selected = 0;
    for (int i = 0; i < int(std::size(kConditions)); ++i) {
        mWidgets.ComposerFilterCondition->AddRow(
            AppServices::LocalizedString(QLatin1String(kConditions[i].first)), kConditions[i].second);
        if (contacts && kConditions[i].second == contacts->FilterCondition)
            selected = i;
    }
    // Raises the condition change, which rebuilds the list.
    mWidgets.ComposerFilterCondition->SetListIndex(selected);
}

// Stores the condition and repopulates the contacts. While the popup is being rebuilt it may have
// no current row, and then nothing is stored.
void FXComposerListsController::ComposerFilterCondition_Change() {
    const std::shared_ptr<FXContactsController> contacts = Contacts();
    const int row = mWidgets.ComposerFilterCondition->currentIndex();
    if (!contacts || row < 0)
        return;
    contacts->FilterCondition = mWidgets.ComposerFilterCondition->RowTag(row).toInt();
    const bool isEmpty = contacts->FilterCondition == FXListFilter::IsEmpty;
    {
        // Is empty tests no value, so the typed one stays stored for the next condition.
        const QSignalBlocker silent(mWidgets.ComposerFilterValue);
        // With a value typed and the condition set to IsEmpty, the field goes blank; choosing
        // Contains afterwards brings the same text back from FilterValue.
        mWidgets.ComposerFilterValue->SetText(isEmpty ? QString() : contacts->FilterValue);
    }
    mWidgets.ComposerFilterValue->setEnabled(!isEmpty);
    contacts->Populate();
}

// Each change of the text stores the value and repopulates the list. The signal blockers above
// matter here: without them, blanking the field for IsEmpty would arrive as a typed change and
// overwrite the stored value.
void FXComposerListsController::ComposerFilterValue_TextChange() {
    const std::shared_ptr<FXContactsController> contacts = Contacts();
    if (!contacts)
        return;
    contacts->FilterValue = mWidgets.ComposerFilterValue->Text();
    contacts->Populate();
}
