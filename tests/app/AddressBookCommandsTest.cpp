/*
 * Runs the address book commands as a user would, from the menu, the main window's toolbar and an
 * opened document, and checks the editors they raise and the books they change. The application's
 * actions own the flow: a command opens an editor, the action counts as running while it is open,
 * and OK or Cancel ends it. ShownEditor() and Answer() find the windows and questions that come
 * up. Results are read from the application's book and, where saving matters, from a second object
 * loaded from disk.
 */
#include "AppFixture.h"

#include "actions/FXApplicationActions.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXAddressBooksFile.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "support/EventWait.h"
#include "ui/addressbook/FXCountryListWindow.h"
#include "ui/addressbook/FXNewContactWindow.h"
#include "ui/addressbook/FXNewGroupWindow.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/listkit/FXListBox.h"
#include "windows/browser/FXBrowserWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using AddressBookCommands = AppFixture;

const char* const kItems[] = {"MenuNewContact", "MenuNewGroup", "MenuNewAddressBook",
                              "MenuSelectAddressBook"};

// The new-contact editor on screen; none when none came.
FXNewContactWindow* ShownEditor() {
    // The first visible editor in the window list is taken, so a test should have just one open
    // when it asks.
    for (FXWindow* window : FXWindow::Windows())
        if (auto* editor = qobject_cast<FXNewContactWindow*>(window); editor && editor->isVisible())
            return editor;
    return nullptr;
}

// The question on screen with that button, answered by it; false when none came.
bool Answer(const QString& caption) {
    bool answered = false;
    // The click is made inside the polled condition, because the question may come up only after
    // some polls. The alerts are listed anew each time, so no pointer is kept from one poll to the
    // next.
    WaitFor([&] {
        for (QMessageBox* box : VisibleAlerts()) {
            for (QAbstractButton* button : box->buttons()) {
                // The flag allows a single click, even when several boxes show a button with this
                // caption.
                if (!answered && button->text() == caption) {
                    button->click();
                    answered = true;
                }
            }
        }
        return answered;
    });
    return answered;
}

} // namespace

TEST_F(AddressBookCommands, EachMenuItemRunsTheApplicationsActionAndTakesItsEnabling) {
    Open();
    for (const char* item : kItems) {
        SCOPED_TRACE(item);
        EXPECT_TRUE(mApp->MenuActions()->MenuHandlers().Has(QLatin1String(item)));
        EXPECT_TRUE(FXApplicationActions::Find(QLatin1String(item)));
    }
    // The items take their state from this event, so it has to run before Enabled() is read.
    mApp->Event_EnableMenuItems();
    const auto enabled = [](const char* item) {
        return FXMenuBar::Instance()->Find(QLatin1String(item))->Enabled();
    };
    EXPECT_TRUE(enabled("MenuNewContact"));
    EXPECT_FALSE(enabled("MenuNewGroup")) << "no window with selected contacts";
    EXPECT_TRUE(enabled("MenuNewAddressBook"));
    EXPECT_TRUE(enabled("MenuSelectAddressBook"));

    // The action runs while its editor is open, and a cancel ends it.
    EXPECT_TRUE(mApp->MenuActions()->MenuHandlers().Run(QStringLiteral("MenuNewContact")));
    // Held weakly, since closing the editor may delete it.
    const QPointer<FXNewContactWindow> editor = ShownEditor();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(mApp->NewContactAction()->Running());
    editor->CancelButton()->click();
    EXPECT_FALSE(mApp->NewContactAction()->Running());
}

TEST_F(AddressBookCommands, TheMainWindowsButtonsRunTheApplicationsActions) {
    Open();
    FXBrowserWindow& browser = FXBrowserWindow::Instance();
    browser.Show();
    // The button's state is worked out here, so this comes before the check that it is enabled.
    browser.EnableControls();
    FXToolbarButton* button = browser.ToolbarButton(QStringLiteral("BrowserNewContact"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    emit button->Action();
    // The main window in front: the save box shown and locked, no server offered offline.
    const QPointer<FXNewContactWindow> editor = ShownEditor();
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->NewContactSaveToAddressBook()->isHidden());
    EXPECT_FALSE(editor->NewContactSaveToAddressBook()->isEnabled());
    EXPECT_TRUE(editor->WhereToSavePop()->isHidden());
    editor->Close();
}

TEST_F(AddressBookCommands, AnAddressBookOpenedAsADocumentIsTheBookAtOnceAndAfterACrash) {
    Open();
    const QString other = QDir(TemporaryHome::Path()).filePath(QStringLiteral("Clients.nvb"));
    {
        // The book is written and its object released before the client is asked to open the same
        // file.
        const auto clients = std::make_shared<FXAddressBook>(other);
        auto olga = std::make_shared<FXContact>();
        olga->SetKind(FXContact::KindLocal);
        olga->SetValue(QStringLiteral("FullName"), QStringLiteral("Olga"));
        clients->Append(olga);
        clients->Save();
    }
    // The same object is watched throughout: opening a document changes the file and contents of
    // this book and doesn't put another in its place.
    const std::shared_ptr<FXAddressBook> book = mApp->ClientSession().AddressBook();
    const QString before = book->GetFile();
    mApp->Requests().Documents().Open(other);
    // Cancel has to leave the book on its old file; the same document is then opened again and
    // accepted.
    ASSERT_TRUE(Answer(AppServices::LocalizedString(QStringLiteral("CancelButton"))));
    EXPECT_EQ(book->GetFile(), before);

    mApp->Requests().Documents().Open(other);
    ASSERT_TRUE(Answer(AppServices::LocalizedString(QStringLiteral("SelectAddressBookContinue"))));
    EXPECT_EQ(book->GetFile(), other);
    ASSERT_EQ(book->Count(nullptr), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<FXContact>(book->Item(0))->Value(QStringLiteral("FullName")),
              QStringLiteral("Olga"));

    // Read by a new start without the quit that would write the list.
    FXAddressBooksFile list(mApp->ClientSession().ConfigurationFolder(),
                            mApp->ClientSession().UserDataFolder());
    // A separate list object reads the folders while the application still runs, so the choice
    // must already have been written when the document was accepted. The book's name is that of
    // its file without the ending: Clients.nvb gives "Clients".
    const std::shared_ptr<FXAddressBook> next = list.Load();
    EXPECT_EQ(next->GetFile(), other);
    EXPECT_EQ(next->Name(), QStringLiteral("Clients"));
}

// The actions through the opener's real editors: a contact with smart dialing and a picked
// country is saved in the application's book, and a group name already taken is refused until it
// is changed.
TEST_F(AddressBookCommands, TheEditorsMakeAContactAndAGroupForTheActions) {
    Open();
    FXBrowserWindow& browser = FXBrowserWindow::Instance();
    browser.Show();
    emit browser.ToolbarButton(QStringLiteral("BrowserNewContact"))->Action();
    const QPointer<FXNewContactWindow> editor = ShownEditor();
    ASSERT_TRUE(editor);
    const auto type = [](FXEditField* field, const QString& text) {
        // The field is sent a focus event by hand before the keys, so that it behaves as if the
        // user had entered it, whether or not the test's window really has the focus.
        QFocusEvent focus(QEvent::FocusIn);
        QCoreApplication::sendEvent(field, &focus);
        QTest::keyClicks(field, text);
    };
    type(editor->ContactFullNameField(), QStringLiteral("Ann Smith"));
    type(editor->ContactFaxNumberField(), QStringLiteral("(416) 555-1234"));
    // Two clicks bring the box back to the state it began in, with its click handling run both
    // ways.
    editor->InspectorContactSmartDialing()->click();
    editor->InspectorContactSmartDialing()->click();
    editor->ContactCountryButton()->click();
    auto* list = editor->findChild<FXCountryListWindow*>();
    ASSERT_TRUE(list);
    for (int row = 0; row < list->CountryList()->RowCount(); ++row)
        if (list->CountryList()->Cell(row, 0) == QStringLiteral("Canada"))
            list->CountryList()->SetListIndex(row);
    list->OKButton()->click();
    // A click on a disabled button does nothing in Qt, so without this check a refused form would
    // show up only later as a missing contact.
    ASSERT_TRUE(editor->OKButton()->isEnabled());
    editor->OKButton()->click();
    EXPECT_FALSE(mApp->NewContactAction()->Running());

    // Loaded from the file into a new object, so the checks see what was saved and not what the
    // application holds in memory.
    const auto reread = std::make_shared<FXAddressBook>(mApp->ClientSession().AddressBook()->GetFile());
    reread->Load();
    ASSERT_EQ(reread->Count(nullptr), 1) << "saved";
    const auto ann = std::dynamic_pointer_cast<FXContact>(reread->Item(0));
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->Value(QStringLiteral("FullName")), QStringLiteral("Ann Smith"));
    EXPECT_EQ(ann->Value(QStringLiteral("Country")), QStringLiteral("Canada"));
    // The one typed text "(416) 555-1234" is split into area code 416 and number 555-1234, and the
    // full number joins them again as 416-555-1234.
    EXPECT_EQ(ann->Value(QStringLiteral("AreaCode")), QStringLiteral("416"));
    EXPECT_EQ(ann->Value(QStringLiteral("FaxNumber")), QStringLiteral("555-1234"));
    EXPECT_EQ(ann->FullFaxNumber(), QStringLiteral("416-555-1234"));

    // Added straight to the book, so that the name typed below is already taken.
    auto family = std::make_shared<FXContactGroup>();
    family->SetName(QStringLiteral("Family"));
    mApp->ClientSession().AddressBook()->Append(family);
    // The new contact selected in the book's list makes the group.
    const std::shared_ptr<FXAddressBook> book = mApp->ClientSession().AddressBook();
    // The item list shows the contents of the folder selected here, so the book has to be chosen
    // before its rows are searched.
    browser.FolderList()->SetListIndex(browser.FolderList()->Rows()->RowOf(book.get()));
    // Every row is set, not just the match, so nothing else stays selected and the group gets Ann
    // Smith alone.
    for (int row = 0; row < browser.ItemList()->RowCount(); ++row)
        browser.ItemList()->SetSelected(row, browser.ItemList()->Cell(row, 0) == QStringLiteral("Ann Smith"));
    // The new group command depends on selected contacts, so the controls are brought up to date
    // after the selection.
    browser.EnableControls();
    emit browser.ToolbarButton(QStringLiteral("BrowserNewGroup"))->Action();
    auto* sheet = browser.findChild<FXNewGroupWindow*>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    // Differs from the existing "Family" only in case and is still refused: group names are
    // compared without regard to case.
    type(sheet->NameField(), QStringLiteral("family"));
    sheet->OKButton()->click();
    QMessageBox* note = nullptr;
    // The note is looked for among the sheet's own children and has to be visible before its
    // button is clicked.
    ASSERT_TRUE(WaitFor([&] {
        note = sheet->findChild<QMessageBox*>();
        return note && note->isVisible();
    }));
    note->buttons().first()->click();
    EXPECT_TRUE(mApp->NewGroupAction()->Running()) << "still open";
    // The keys add to the refused text still in the field: "family" and " 2" make "family 2", the
    // name looked up below.
    type(sheet->NameField(), QStringLiteral(" 2"));
    sheet->OKButton()->click();
    EXPECT_FALSE(mApp->NewGroupAction()->Running());
    const std::shared_ptr<FXContactGroup> made = book->Group(QStringLiteral("family 2"));
    ASSERT_TRUE(made);
    ASSERT_EQ(made->Count(), 1);
    EXPECT_EQ(made->Contact(0)->Value(QStringLiteral("FullName")), QStringLiteral("Ann Smith"));
}
