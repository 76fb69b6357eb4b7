/*
 * Drives the composer's contacts and recipients lists through clicks, keys, buttons, drags, menus
 * and filter fields, then compares the rows each list shows. Contacts go into the book or an
 * account before Opened makes a window, waits for it to be populated and brings the lists' page to
 * the front. Rows are compared as text, with group members indented, so one string list describes
 * both order and nesting. The fixture owns the windows and ends their work before the session and
 * accounts they use go away.
 */
#include "ComposerBookFixture.h"

#include "model/addressbook/FXGroupedContact.h"
#include "model/fax/FXFax.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/resources/FXCursors.h"
#include "platform/UiThread.h"
#include "support/EventWait.h"
#include "support/TemporaryHome.h"
#include "support/TestApplication.h"
#include "support/TestSession.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/dialogs/FXQuickRecipientWindow.h"
#include "ui/listkit/FXDragMimeData.h"
#include "ui/listkit/FXListBox.h"
#include "windows/composer/FXComposerWindow.h"
#include "windows/composer/FXRecipientsController.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// Each level of nesting adds two spaces, so the member row "  Dent" of an open group and the
// contact row "Dent" are different names. RowOf and Select can therefore pick either one.
QString NameAt(const FXListBox* list, int row) {
    return QString(list->Rows()->RowIndent(row) * 2, QLatin1Char(' ')) + list->Cell(row, 0);
}

// Runs from top to bottom over the rows the list has now. Members of a closed group are not among
// them, so the result also tells whether a group is open.
QStringList Listed(const FXListBox* list) {
    QStringList names;
    for (int row = 0; row < list->RowCount(); ++row)
        names << NameAt(list, row);
    return names;
}

// Returns the first match, or -1 when no row has the name. The name must carry its indent: "Eve"
// does not find the member row "  Eve".
int RowOf(const FXListBox* list, const QString& name) {
    for (int row = 0; row < list->RowCount(); ++row)
        if (NameAt(list, row) == name)
            return row;
    return -1;
}

// Selects the rows of these names alone, as the user's clicks do.
void Select(FXListBox* list, const QStringList& names) {
    // Without this, rows selected earlier would move together with the named ones.
    list->clearSelection();
    for (const QString& name : names) {
        const int row = RowOf(list, name);
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
        // rows selected so far.
        ASSERT_GE(row, 0) << name.toStdString();
        list->SetSelected(row, true);
    }
}

// Types the text into the field as the user does: the field has the focus, so an empty text
// is no placeholder.
void Type(FXEditField* field, const QString& text) {
    // sendEvent delivers the event before it returns and does not need the window to be active, so
    // the field has handled the focus before its text changes.
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(field, &focus);
    field->setText(text);
}

// A composer over the application's address book, file-backed as in the client, with the
// fixture's account as the sending one.
class ComposerLists : public ComposerBookTest {
protected:
    // The accounts and sort settings are in place before any composer exists. The expected lists
    // of the tests below rely on column 0 ascending, for example "Elsewhere" before "Local".
    ComposerLists() {
        session.SetAccounts(&applicationAccounts);
        account->SetName("A");
        // Offline, as every account here: the opening asks no server, which this fixture has none of.
        account->User()->SetName("A-user");
        // Sorted by name, so that rows keep their places whatever the order of the moves.
        preferences.SetSetting("ComposerContactSortedColumn", 0);
        preferences.SetSetting("ComposerContactSortedAscending", true);
    }
    // Each window ends its work while all of them still exist, and only then are they destroyed.
    // This happens in the destructor's body, so the session, the application object and the base
    // fixture's accounts and book are still alive.
    ~ComposerLists() override {
        for (auto& composer : composers)
            composer->EndWork();
        composers.clear();
    }

    // The kind decides where the contact is stored: a server contact goes to the account, an
    // unattached one nowhere, and any other into the book. All get the company "<name> Ltd" and
    // the fax number 555, which the filter and drag tests count on.
    std::shared_ptr<FXContact> AddContact(const QString& name, int kind = FXContact::KindLocal) {
        std::shared_ptr<FXContact> contact = MakeContact(name, kind);
        contact->SetValue("Company", name + " Ltd");
        contact->SetValue("FaxNumber", "555");
        if (kind == FXContact::KindServer)
            account->Contacts() << contact;
        else if (kind != FXContact::KindUnattached)
            book->AppendInternal(contact);
        return contact;
    }
    FXComposerWindow* Opened(const std::shared_ptr<FXOutgoingFax>& fax = {}) {
        // Without a fax from the caller, a new one is made on the fixture's account. It has no
        // recipients, so the recipients list starts empty.
        auto made = std::make_unique<FXComposerWindow>(
            FXSessionContext::Current(), fax ? fax : [&] {
                auto fresh = std::make_shared<FXOutgoingFax>();
                fresh->SetAccount(account);
                return fresh;
            }());
        composers.push_back(std::move(made));
        // The vector may move its pointers as it grows, but the windows themselves stay where they
        // are, so this raw pointer is good until the fixture's destructor.
        FXComposerWindow* composer = composers.back().get();
        composer->Show();
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns one. After a timeout the caller still gets the window.
        EXPECT_TRUE(WaitFor([&] { return !composer->Populating(); }, 10000));
        // The lists' page in front, so that they are shown and laid out.
        composer->Widgets().ComposerTabs->setCurrentIndex(0);
        EXPECT_TRUE(WaitFor([&] { return composer->Widgets().RecipientsList->isVisible(); }, 10000));
        return composer;
    }

    // The drag of the source list's selection, dropped below the target's rows.
    static void DragAndDrop(FXListBox* source, FXListBox* target, bool expectDrag = true) {
        // With expectDrag false the test is that the list refuses to make drag data at all;
        // nothing is dropped then.
        std::unique_ptr<FXDragMimeData> data = source->MakeDragData();
        ASSERT_EQ(data != nullptr, expectDrag);
        if (!data)
            return;
        // HandleDrop takes no position, so the point must be given by HandleDrag first. It lies 12
        // pixels above the viewport's lower edge, which is below the last row as long as the rows
        // do not fill the list.
        target->HandleDrag(QPoint(5, target->viewport()->height() - 12));
        target->HandleDrop(data->Payload());
    }

    TestSession session;
    TestApplication application;
    std::vector<std::unique_ptr<FXComposerWindow>> composers;
};

TEST_F(ComposerLists, RowsMoveByEveryRoadAndOnlyMovableRowsGo) {
    // Return and Enter are separate keys in Qt, the main one and the keypad's, so each needs its
    // own case.
    enum Road { DoubleClick, Return, Enter, Button, Drag };
    struct Case {
        const char* name;
        Road road;
        QStringList selected;
        QStringList contacts;
        QStringList recipients;
        bool buttonEnabled;
    };
    // The contacts list as each case starts, with the group open. The members Dent and Eve appear
    // twice, once indented under Crew and once as contacts of their own. Moving Crew takes only
    // the indented rows with it.
    const QStringList all{"Crew", "  Dent", "  Eve", "Abbot", "Cabot", "Dent", "Eve"};
    // The group stays open where it does not move; the recipients list keeps the order of the
    // moves, which run from the bottom up.
    const Case cases[] = {
        {"double-click",
         DoubleClick,
         {"Abbot"},
         {"Crew", "  Dent", "  Eve", "Cabot", "Dent", "Eve"},
         {"Abbot"},
         true},
        {"return",
         Return,
         {"Abbot", "Cabot"},
         {"Crew", "  Dent", "  Eve", "Dent", "Eve"},
         {"Cabot", "Abbot"},
         true},
        {"enter", Enter, {"Cabot"}, {"Crew", "  Dent", "  Eve", "Abbot", "Dent", "Eve"}, {"Cabot"}, true},
        {"button", Button, {"Eve"}, {"Crew", "  Dent", "  Eve", "Abbot", "Cabot", "Dent"}, {"Eve"}, true},
        {"drag",
         Drag,
         {"Abbot", "Eve"},
         {"Crew", "  Dent", "  Eve", "Cabot", "Dent"},
         {"Eve", "Abbot"},
         true},
        {"expanded group by double-click",
         DoubleClick,
         {"Crew"},
         {"Abbot", "Cabot", "Dent", "Eve"},
         {"Crew"},
         true},
        {"expanded group by drag",
         Drag,
         {"Crew", "Cabot"},
         {"Abbot", "Dent", "Eve"},
         {"Cabot", "Crew"},
         true},
        // A member row never moves by itself; the keys and the button leave such a selection.
        {"member row and contact by double-click",
         DoubleClick,
         {"  Dent", "Abbot"},
         {"Crew", "  Dent", "  Eve", "Cabot", "Dent", "Eve"},
         {"Abbot"},
         false},
        {"member row and contact by return", Return, {"  Dent", "Abbot"}, all, {}, false},
        {"member row by drag", Drag, {"  Eve"}, all, {}, false},
    };
    // Dent and Eve are kept because the group is built from the same contact objects that stand in
    // the book.
    const auto abbot = AddContact("Abbot");
    AddContact("Cabot");
    const auto dent = AddContact("Dent");
    const auto eve = AddContact("Eve");
    AddGroup("Crew", {dent, eve});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own window, so the selection, the open group and the modified state
        // of one case do not reach the next.
        FXComposerWindow* composer = Opened();
        FXListBox* contacts = composer->Widgets().ContactsList;
        FXListBox* recipients = composer->Widgets().RecipientsList;
        // Opening the group adds its two member rows and shifts the contacts below it, so it comes
        // before the selection, which works by row number.
        contacts->SetExpanded(RowOf(contacts, "Crew"), true);
        ASSERT_EQ(Listed(contacts), all);
        contacts->setFocus();
        Select(contacts, c.selected);
        // One member row in the selection is enough to disable the button, even when a movable
        // contact is selected with it.
        EXPECT_EQ(composer->Widgets().ComposerAddRecipient->isEnabled(), c.buttonEnabled);
        switch (c.road) {
        case DoubleClick:
            // The signal is emitted directly, so the current selection decides what moves, not a
            // mouse position. With "  Dent" and "Abbot" selected, Abbot moves and the member row
            // stays.
            emit contacts->DoubleClick();
            break;
        case Return:
            QTest::keyClick(contacts, Qt::Key_Return);
            break;
        case Enter:
            QTest::keyClick(contacts, Qt::Key_Enter);
            break;
        case Button:
            composer->Widgets().ComposerAddRecipient->click();
            break;
        case Drag:
            // A member row can still be picked up: drag data is expected for "  Eve" as well, and
            // it is the drop that moves nothing.
            DragAndDrop(contacts, recipients);
            break;
        }
        EXPECT_EQ(Listed(contacts), c.contacts);
        // For "expanded group by drag", Crew is row 0 and Cabot row 4. Cabot goes first, being
        // lower, and Crew follows, which gives Cabot, Crew.
        EXPECT_EQ(Listed(recipients), c.recipients);
        // An attempt that moves nothing must leave the document unmodified.
        EXPECT_EQ(composer->DocumentModified(), !c.recipients.isEmpty());

        // And back the same road.
        recipients->setFocus();
        // Everything that went over is selected, so one action has to empty the list. In the cases
        // where nothing moved, this selects nothing and the remove button must stay disabled.
        recipients->selectAll();
        EXPECT_EQ(composer->Widgets().ComposerRemoveRecipient->isEnabled(), !c.recipients.isEmpty());
        switch (c.road) {
        case DoubleClick:
            emit recipients->DoubleClick();
            break;
        case Return:
            QTest::keyClick(recipients, Qt::Key_Return);
            break;
        case Enter:
            QTest::keyClick(recipients, Qt::Key_Enter);
            break;
        case Button:
            if (composer->Widgets().ComposerRemoveRecipient->isEnabled())
                composer->Widgets().ComposerRemoveRecipient->click();
            break;
        case Drag:
            // An empty list has no row to drag, while DragAndDrop expects drag data by default.
            if (!c.recipients.isEmpty())
                DragAndDrop(recipients, contacts);
            break;
        }
        EXPECT_EQ(Listed(recipients), QStringList());
        // A rebuilt list shows the group closed.
        EXPECT_EQ(Listed(contacts),
                  c.recipients.isEmpty() ? all : QStringList({"Crew", "Abbot", "Cabot", "Dent", "Eve"}));
    }
    (void)abbot;
}

TEST_F(ComposerLists, AContactOfNoBookLeavesTheRecipientsForGoodAndIsNeverDragged) {
    AddContact("Abbot");
    FXComposerWindow* composer = Opened();
    FXListBox* contacts = composer->Widgets().ContactsList;
    FXListBox* recipients = composer->Widgets().RecipientsList;
    // Spot is in neither the book nor an account, so the contacts list has no row for it, and it
    // is handed to the composer directly.
    composer->AppendRecipient(AddContact("Spot", FXContact::KindUnattached), -1);
    // Abbot is taken from the contacts row's own tag, so the composer gets the very object that
    // the list shows. The tag holds the base type, hence the cast.
    composer->AppendRecipient(std::dynamic_pointer_cast<FXAddressBookItem>(
                                  contacts->CellTag(0, 0).value<std::shared_ptr<FXObject>>()),
                              0);
    ASSERT_EQ(Listed(recipients), QStringList({"Spot", "Abbot"}));
    // It shows a contact's picture, so that its name stands in line with the others.
    const auto picture = [&](int row) {
        return recipients->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
    };
    EXPECT_FALSE(picture(0).isNull());
    // The two icons are separate values, so they are drawn at the same size and compared as
    // images.
    EXPECT_EQ(picture(0).pixmap(16).toImage(), picture(1).pixmap(16).toImage());
    recipients->setFocus();
    Select(recipients, {"Abbot", "Spot"});
    // Abbot alone could be dragged, but one unattached contact in the selection prevents the whole
    // drag.
    DragAndDrop(recipients, contacts, false);
    Select(recipients, {"Spot"});
    emit recipients->DoubleClick();
    EXPECT_EQ(Listed(recipients), QStringList({"Abbot"}));
    // Spot has not turned up among the contacts, and Abbot is not listed there because it is still
    // a recipient.
    EXPECT_EQ(Listed(contacts), QStringList());
}

TEST_F(ComposerLists, AQuickRecipientAddsOnlyItsRowAndACancelAddsNothing) {
    AddContact("Abbot");
    FXComposerWindow* composer = Opened();
    // Cancel comes first: both passes use the same window, and once a recipient is added the
    // document stays modified, so the unmodified check would no longer hold.
    for (const bool add : {false, true}) {
        SCOPED_TRACE(add);
        composer->Widgets().ComposerQuickRecipient->click();
        FXQuickRecipientWindow* dialog = nullptr;
        ASSERT_TRUE(WaitFor(
            [&] {
                // The top-level widgets include hidden ones, so the visibility check keeps a
                // dialog closed in the first pass from being taken for the new one.
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (auto* shown = qobject_cast<FXQuickRecipientWindow*>(widget);
                        shown && shown->isVisible())
                        dialog = shown;
                return dialog != nullptr;
            },
            10000));
        dialog->FullNameField()->setText("Spot");
        dialog->FaxField()->setText("777");
        (add ? dialog->QuickRecipientAdd() : dialog->CancelButton())->click();
        ASSERT_TRUE(WaitFor([&] { return !dialog->isVisible(); }, 10000));
        EXPECT_EQ(Listed(composer->Widgets().RecipientsList), add ? QStringList({"Spot"}) : QStringList());
        // A quick recipient joins this fax only; the contacts list does not gain a row for it.
        EXPECT_EQ(Listed(composer->Widgets().ContactsList), QStringList({"Abbot"}));
        EXPECT_EQ(composer->DocumentModified(), add);
    }
}

TEST_F(ComposerLists, ADropMovesTheNotedRowsFromTheBottomUpAndNothingStale) {
    QList<std::shared_ptr<FXContact>> people;
    for (char letter = 'A'; letter <= 'L'; ++letter)
        people << AddContact(QString(QLatin1Char(letter)) + "name");
    FXComposerWindow* composer = Opened();
    FXListBox* contacts = composer->Widgets().ContactsList;
    FXListBox* recipients = composer->Widgets().RecipientsList;
    contacts->setFocus();
    contacts->clearSelection();
    // The names run from A to L, so rows 2, 5 and 9 are Cname, Fname and Jname.
    for (int row : {2, 5, 9})
        contacts->SetSelected(row, true);
    std::unique_ptr<FXDragMimeData> data = contacts->MakeDragData();
    ASSERT_TRUE(data);
    const std::shared_ptr<FXDrag> drag = data->Payload();
    EXPECT_EQ(drag->Item("ItemCount").toInt(), 3);
    // The payload numbers its items from 1 in row order and notes each item's row beside its text.
    // The text is the row's cells, each followed by a tab or the row's end, with the empty last
    // column kept.
    EXPECT_EQ(drag->Item("Item1").toMap().value("cntt").toString(), "2");
    EXPECT_EQ(drag->Item("Item1").toMap().value("Text").toString(), "Cname\tCname Ltd\t555\t");

    // Its own list's drag type is no drop for the contacts list.
    contacts->HandleDrag(QPoint(5, 5));
    contacts->HandleDrop(drag);
    EXPECT_EQ(contacts->RowCount(), 12);

    // Row 5 no longer holds what was dragged from it once another row went.
    composer->AppendRecipient(people.at(0), -1);
    recipients->HandleDrag(QPoint(5, recipients->viewport()->height() - 12));
    recipients->HandleDrop(drag);
    EXPECT_EQ(Listed(recipients), QStringList({"Aname"}));

    contacts->clearSelection();
    for (int row : {2, 5, 9})
        contacts->SetSelected(row, true);
    // A new drag notes the rows as they are now: 2, 5 and 9 are Dname, Gname and Kname.
    data = contacts->MakeDragData();
    recipients->HandleDrag(QPoint(5, recipients->viewport()->height() - 12));
    recipients->HandleDrop(data->Payload());
    // Row 9 first, then 5, then 2.
    EXPECT_EQ(Listed(recipients), QStringList({"Aname", "Kname", "Gname", "Dname"}));
    // Of twelve contacts, one was appended directly and three were dropped.
    EXPECT_EQ(contacts->RowCount(), 8);
}

TEST_F(ComposerLists, TheModeMenuSetsTheKeyMarksModifiedAndKeepsItThroughAnEditAndALanguage) {
    const auto abbot = AddContact("Abbot");
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetAccount(account);
    // The recipient starts as To, so a CC found later can only have come from the menu.
    fax->AppendRecipient(abbot, FXFax::ModeTo);
    FXComposerWindow* composer = Opened(fax);
    FXListBox* recipients = composer->Widgets().RecipientsList;
    ASSERT_EQ(Listed(recipients), QStringList({"Abbot"}));
    ASSERT_FALSE(composer->DocumentModified());
    const auto recipientsController =
        std::dynamic_pointer_cast<FXRecipientsController>(recipients->Controller());
    // Item views receive their mouse events on the viewport, so the click goes there, at the
    // cell's middle. The result is null when no mode menu exists after the click, which is what
    // the other columns must give.
    const auto click = [&](int column) {
        const QRect cell = recipients->visualRect(recipients->Rows()->index(0, column));
        QTest::mouseClick(recipients->viewport(), Qt::LeftButton, {}, cell.center());
        return composer->findChild<QMenu*>("ComposerEmailModeMenu");
    };
    // Other columns are the list's own.
    for (int column : {0, 2, 4})
        EXPECT_EQ(click(column), nullptr) << column;
    QMenu* menu = click(FXRecipientsController::ModeColumn);
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, QStringList({"To:", "CC:", "BCC:", "nt:"}));
    // Index 1 is "CC:" in the order just checked.
    menu->actions().at(1)->trigger();
    menu->close();
    EXPECT_EQ(recipientsController->Mode(0), FXFax::ModeCC);
    EXPECT_EQ(recipients->Cell(0, FXRecipientsController::ModeColumn), "CC:");
    EXPECT_TRUE(composer->DocumentModified());

    // Both a contact's value and the CC text change while the window is open. The row must show
    // the two new texts and still keep the mode that was chosen.
    abbot->SetValue("Company", "Zeta");
    services.SetText("ComposerEmailAsCC", "Kopie:");
    composer->Localize();
    EXPECT_EQ(recipients->Cell(0, 1), "Zeta");
    EXPECT_EQ(recipients->Cell(0, FXRecipientsController::ModeColumn), "Kopie:");
    // The mode is set in the list's controller; the fax is read only after the composer has
    // written its recipients into it.
    composer->MakeOutgoingFax();
    ASSERT_EQ(fax->RecipientCount(), 1);
    EXPECT_EQ(fax->RecipientMode(0), FXFax::ModeCC);
}

TEST_F(ComposerLists, AnAccountChangeListsOnlyTheNewAccountsServerContacts) {
    AddContact("Local");
    AddContact("Served", FXContact::KindServer);
    const auto other = AddAccount("session-2");
    other->SetName("B");
    // Made with MakeContact because AddContact would put it in the fixture's first account.
    auto elsewhere = MakeContact("Elsewhere", FXContact::KindServer);
    other->Contacts() << elsewhere;
    FXComposerWindow* composer = Opened();
    EXPECT_EQ(Listed(composer->Widgets().ContactsList), QStringList({"Local", "Served"}));
    // Row 1 is the second account. Served goes and Elsewhere comes, while Local stays because the
    // book belongs to no account.
    composer->Widgets().AccountPopup->setCurrentIndex(1);
    EXPECT_EQ(Listed(composer->Widgets().ContactsList), QStringList({"Elsewhere", "Local"}));
}

TEST_F(ComposerLists, TheFilterNarrowsTheContactsByFieldConditionAndValue) {
    struct Case {
        int field;
        int condition;
        const char* value;
        QStringList listed;
    };
    // Rows of the two popups: fields name, company, fax number, e-mail; conditions starts
    // with, ends with, is, is empty, contains, does not contain.
    const Case cases[] = {
        {0, 0, "ab", {"Abbot"}},
        {0, 4, "ab", {"Abbot", "Cabot"}},
        {0, 1, "BOT", {"Abbot", "Cabot"}},
        {0, 2, "cabot", {"Cabot"}},
        {0, 5, "ab", {"Crew", "Eve"}},
        {0, 0, "cr", {"Crew"}},
        {0, 0, "", {"Crew", "Abbot", "Cabot", "Eve"}},
        {0, 0, "abbots", {}},
        // Groups have no company, fax number or e-mail: hidden while those filter.
        {1, 0, "Cabot", {"Cabot"}},
        {1, 3, "", {"Eve"}},
        {2, 4, "555", {"Abbot", "Cabot"}},
        {3, 3, "", {"Abbot", "Cabot", "Eve"}},
    };
    const auto abbot = AddContact("Abbot");
    AddContact("Cabot");
    const auto eve = AddContact("Eve");
    // Eve has no company and no fax number, so she is the contact that "is empty" finds, and
    // "contains 555" leaves her out.
    eve->SetValue("Company", "");
    eve->SetValue("FaxNumber", "");
    AddGroup("Crew", {eve});
    FXComposerWindow* composer = Opened();
    FXListBox* contacts = composer->Widgets().ContactsList;
    for (const Case& c : cases) {
        // All cases run on one window, so each must set field, condition and value; otherwise the
        // previous case's choice would still filter.
        SCOPED_TRACE(testing::Message() << c.field << " " << c.condition << " " << c.value);
        composer->Widgets().ComposerFilterField->SetListIndex(c.field);
        composer->Widgets().ComposerFilterCondition->SetListIndex(c.condition);
        Type(composer->Widgets().ComposerFilterValue, c.value);
        // Matching ignores case: "BOT" as an ending finds both Abbot and Cabot. An empty value
        // with "starts with" narrows nothing.
        EXPECT_EQ(Listed(contacts), c.listed);
        // Condition 3, "is empty", needs no value, so its field is disabled for that condition
        // alone.
        EXPECT_EQ(composer->Widgets().ComposerFilterValue->isEnabled(), c.condition != 3);
    }

    // The condition stays through a change of field, and the value shows again after is empty.
    composer->Widgets().ComposerFilterField->SetListIndex(0);
    composer->Widgets().ComposerFilterCondition->SetListIndex(4);
    Type(composer->Widgets().ComposerFilterValue, "bot");
    // Each change of field or condition narrows the list at once, the typed value unchanged.
    composer->Widgets().ComposerFilterField->SetListIndex(1);
    EXPECT_EQ(composer->Widgets().ComposerFilterCondition->currentIndex(), 4);
    EXPECT_EQ(composer->Widgets().ComposerFilterValue->Text(), "bot");
    // Both companies, "Abbot Ltd" and "Cabot Ltd", contain "bot"; Eve's is empty and the group has
    // none.
    EXPECT_EQ(Listed(contacts), QStringList({"Abbot", "Cabot"}));
    composer->Widgets().ComposerFilterCondition->SetListIndex(3);
    EXPECT_EQ(composer->Widgets().ComposerFilterValue->Text(), "");
    EXPECT_EQ(Listed(contacts), QStringList({"Eve"}));
    composer->Widgets().ComposerFilterCondition->SetListIndex(4);
    EXPECT_EQ(composer->Widgets().ComposerFilterValue->Text(), "bot");

    // A recipient never comes back while the filter is typed.
    composer->Widgets().ComposerFilterField->SetListIndex(0);
    composer->Widgets().ComposerFilterCondition->SetListIndex(0);
    Type(composer->Widgets().ComposerFilterValue, "");
    composer->AppendRecipient(abbot, -1);
    // Typing both narrows and widens the filter, and each of these texts would match Abbot. The
    // contact must stay out of the list because it is a recipient.
    for (const char* typed : {"a", "ab", "a", ""}) {
        SCOPED_TRACE(typed);
        Type(composer->Widgets().ComposerFilterValue, typed);
        EXPECT_EQ(RowOf(contacts, "Abbot"), -1);
        EXPECT_EQ(Listed(composer->Widgets().RecipientsList), QStringList({"Abbot"}));
    }
}

} // namespace

// Rows dragged between the lists show the grab cursor's picture, from either list.
TEST_F(ComposerLists, ADraggedRowShowsTheGrabCursor) {
    FXCursors::Shared().Make(QStringLiteral(NV_TEST_BINARY_DIR "/Resources"));
    // The guard is set right after loading, so the shared pictures are released even when an
    // ASSERT leaves the test early.
    const auto release = qScopeGuard([] { FXCursors::Shared().Release(); });
    const QPixmap grab = FXCursors::Shared().Picture(FXCursor::GrabCursor);
    ASSERT_FALSE(grab.isNull());
    const auto abbot = AddContact(QStringLiteral("Abbot"));
    AddContact(QStringLiteral("Baker"));
    FXComposerWindow* composer = Opened();
    // Moving Abbot over gives each list one row to drag, with Baker left among the contacts.
    composer->AppendRecipient(abbot, -1);
    for (FXListBox* list : {composer->Widgets().ContactsList, composer->Widgets().RecipientsList}) {
        SCOPED_TRACE(list->objectName().toStdString());
        ASSERT_GT(list->RowCount(), 0);
        list->clearSelection();
        list->SetSelected(0, true);
        const std::unique_ptr<FXDragMimeData> data = list->MakeDragData();
        ASSERT_TRUE(data);
        // Equal cache keys mean that both pixmaps have the same contents, with no need to compare
        // pixels.
        EXPECT_EQ(data->Payload()->Cursor().cacheKey(), grab.cacheKey());
    }
}

// The room a list gains goes to its name column, and goes again when the list narrows; the
// widths the list saves stay those set.
TEST_F(ComposerLists, TheRoomAListGainsGoesToItsNameColumn) {
    FXComposerWindow* composer = Opened();
    for (FXListBox* list : {composer->Widgets().RecipientsList, composer->Widgets().ContactsList}) {
        SCOPED_TRACE(list->objectName().toStdString());
        QHeaderView* header = list->header();
        const int name = header->sectionSize(0);
        const int company = header->sectionSize(1);
        const QString saved = list->ColumnWidths();
        // The 600 extra pixels are far more than the 100 the wait asks for, so the check does not
        // depend on exactly how much of the room reaches the column.
        list->resize(list->width() + 600, list->height());
        ASSERT_TRUE(WaitFor([&] { return header->sectionSize(0) > name + 100; }, 10000));
        EXPECT_EQ(header->sectionSize(1), company);
        // The widened name column must not leak into the saved widths, or a list opened later
        // would start from the stretched size.
        EXPECT_EQ(list->ColumnWidths(), saved);
        list->resize(list->width() - 600, list->height());
        // Narrowing by the same amount must bring back exactly the starting width, so no pixels
        // are gained or lost on the way.
        ASSERT_TRUE(WaitFor([&] { return header->sectionSize(0) == name; }, 10000));
    }
}
