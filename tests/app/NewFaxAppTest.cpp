/*
 * Opens composers for a new fax in three situations and checks whom each one is addressed to. From
 * the main window, the selected contacts and the members of the selected groups become the
 * recipients; from another composer, or on activation with no window on screen, the composer
 * starts empty although a contact is selected in the main window. A test notes the composers that
 * exist before the command, and a helper finds the new one by comparing and waits until it is
 * filled.
 */
#include "AppFixture.h"

#include "model/FXPreferences.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/fax/FXOutgoingFax.h"
#include "support/EventWait.h"
#include "support/FrontWindow.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxModel.h"
#include "windows/browser/FXBrowserWindow.h"
#include "windows/composer/FXComposerWindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Collects the recipients by index, so that a test can compare the whole list at once, order
// included.
QList<std::shared_ptr<FXContact>> Recipients(const FXComposerWindow& composer) {
    QList<std::shared_ptr<FXContact>> recipients;
    for (int i = 0; i < composer.OutgoingFax()->RecipientCount(); ++i)
        recipients << composer.OutgoingFax()->Recipient(i);
    return recipients;
}

// The client opened on a fresh home, with two contacts and a group of two more in its book.
class NewFaxApp : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Open();
        team->SetName(QStringLiteral("Team"));
        team->Append(cleo);
        team->Append(dan);
        // Cleo and Dan go into the book on their own as well as into the group. Both places share
        // the same objects, which lets the tests compare recipients by pointer.
        for (const auto& contact : {ann, bob, cleo, dan})
            mApp->ClientSession().AddressBook()->Append(contact);
        mApp->ClientSession().AddressBook()->Append(team);
    }

    static std::shared_ptr<FXContact> Contact(const char* name) {
        auto contact = std::make_shared<FXContact>();
        contact->SetKind(FXContact::KindLocal);
        contact->SetValue(QStringLiteral("FullName"), QLatin1String(name));
        return contact;
    }

    // The main window in front, the address book shown and the objects selected in its list.
    FXBrowserWindow& MainWindowWith(const QList<std::shared_ptr<FXObject>>& selected) {
        FXBrowserWindow& main = FXBrowserWindow::Instance();
        // EXPECT is used because ASSERT can stand only in a function that returns void. The
        // function therefore goes on after a failure, and the row is checked again below before it
        // is used.
        EXPECT_TRUE(BringToFront(main));
        FXListBox* folders = main.FolderList();
        const int book = folders->Rows()->RowOf(mApp->ClientSession().AddressBook().get());
        EXPECT_GE(book, 0);
        // The address book has to be selected before the items are looked up, since the item list
        // shows the content of the selected folder.
        folders->SetListIndex(book);
        FXListBox* items = main.ItemList();
        // Drops what an earlier call left selected; the loop then adds one row after another to an
        // empty selection.
        items->clearSelection();
        for (const auto& item : selected) {
            const int row = items->Rows()->RowOf(item.get());
            EXPECT_GE(row, 0);
            if (row >= 0)
                items->SetSelected(row, true);
        }
        return main;
    }

    // The one composer opened since before, shown and done with its opening.
    static FXComposerWindow* Opened(const QList<FXComposerWindow*>& before) {
        // Keeps the composers that are not in the earlier list: with {other} before and {other,
        // new} now, the result is {new}. A count other than one fails the test and returns null,
        // so callers assert the pointer before they use it.
        QList<FXComposerWindow*> opened;
        for (FXComposerWindow* composer : Composers())
            if (!before.contains(composer))
                opened << composer;
        EXPECT_EQ(opened.size(), 1);
        if (opened.size() != 1)
            return nullptr;
        // The recipients may be read only once the composer has stopped populating, so the wait
        // belongs to finding it.
        EXPECT_TRUE(WaitFor([&] { return !opened.first()->Populating(); }, 20000));
        EXPECT_TRUE(opened.first()->isVisible());
        return opened.first();
    }

    // Made while the fixture is constructed, ahead of SetUp, which fills the group and the book
    // with them. As gtest builds a new fixture for each test, no test sees another's contacts.
    std::shared_ptr<FXContact> ann = Contact("Ann");
    std::shared_ptr<FXContact> bob = Contact("Bob");
    std::shared_ptr<FXContact> cleo = Contact("Cleo");
    std::shared_ptr<FXContact> dan = Contact("Dan");
    std::shared_ptr<FXContactGroup> team = std::make_shared<FXContactGroup>();
};

} // namespace

TEST_F(NewFaxApp, TheMenuAndTheButtonOpenAComposerForTheSelectedContactsAndGroups) {
    // Each case returns false when its control is disabled, so that a disabled item or button
    // fails the assertion in the loop.
    const struct Case {
        const char* name;
        std::function<bool(FXBrowserWindow&)> choose;
    } cases[] = {
        {"File > New Fax",
         [](FXBrowserWindow& main) {
             FXMenuBar* menus = FXMenuBar::Instance();
             menus->UpdateMenus(&main);
             return menus->Find(QStringLiteral("MenuNewFax"))->Enabled() &&
                    menus->Dispatch(menus->Find(QStringLiteral("MenuNewFax")), &main);
         }},
        {"the toolbar button",
         [](FXBrowserWindow& main) {
             // A signal emitted from code reaches its slots even when the button is disabled, so
             // the state has to be asked for first.
             FXToolbarButton* button = main.ToolbarButton(QStringLiteral("BrowserNewFax"));
             if (!button->isEnabled())
                 return false;
             emit button->Action();
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The objects are passed in another order than the list's, so the expectations below show
        // that the row order counts and not the order of selecting.
        FXBrowserWindow& main = MainWindowWith({ann, team, bob});
        ASSERT_EQ(main.SelectedItems(), (QList<std::shared_ptr<FXObject>>{team, ann, bob}))
            << "the list shows the groups first";
        // Taken on each round just before the choice, so that the composer it opens is the only
        // difference.
        const QList<FXComposerWindow*> before = Composers();
        ASSERT_TRUE(c.choose(main));
        FXComposerWindow* composer = Opened(before);
        ASSERT_TRUE(composer);
        // The selection {team, ann, bob} becomes {cleo, dan, ann, bob}: the group is replaced in
        // its place by its members.
        EXPECT_EQ(Recipients(*composer), (QList<std::shared_ptr<FXContact>>{cleo, dan, ann, bob}))
            << "the group's members, then the contacts, in list order";
        composer->Close();
    }
}

TEST_F(NewFaxApp, AComposerInFrontGetsANewComposerWithoutRecipients) {
    // Ann stays selected in the main window behind the composer, so the empty recipient list shows
    // that this selection is not used.
    MainWindowWith({ann});
    auto* other = new FXComposerWindow();
    other->Show();
    ASSERT_TRUE(BringToFront(*other));
    FXMenuBar* menus = FXMenuBar::Instance();
    menus->UpdateMenus(other);
    ASSERT_TRUE(menus->Dispatch(menus->Find(QStringLiteral("MenuNewFax")), other));
    FXComposerWindow* composer = Opened({other});
    ASSERT_TRUE(composer);
    EXPECT_TRUE(Recipients(*composer).isEmpty());
}

TEST_F(NewFaxApp, TheActivationWithoutAWindowOpensAnEmptyComposerWhenTheSettingSaysSo) {
    // The contact is selected first and the window hidden afterwards: the activation finds no
    // window on screen, and the selection left behind must not turn into a recipient.
    MainWindowWith({ann}).hide();
    mApp->ClientSession().Preferences()->SetSetting(QStringLiteral("ActivationAction"),
                                                    QStringLiteral("OpenComposer"));
    mApp->Event_Activate();
    // No composer was opened before the activation, so the earlier list is empty and whatever
    // composer exists counts as new.
    FXComposerWindow* composer = Opened({});
    ASSERT_TRUE(composer);
    EXPECT_TRUE(Recipients(*composer).isEmpty());
    // The composer appears in place of the main window, which stays hidden.
    EXPECT_FALSE(FXBrowserWindow::Instance().isVisible());
}
