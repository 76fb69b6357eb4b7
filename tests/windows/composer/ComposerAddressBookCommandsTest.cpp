/*
 * Clicks the composer's new recipient and new group buttons and checks what reaches the recipients
 * list and the address book. The fixture registers the application's commands under their menu
 * names and installs an opener that answers in place of the editor windows. A click therefore runs
 * through the command, the opener and the answer before it returns, and the tests can read the
 * result on the next line. The composer's selection is a plain list set by the test, which must
 * call EnableControls afterwards to bring the buttons into line.
 */
#include "actions/FXApplicationActions.h"
#include "actions/FXDocumentOpener.h"
#include "actions/FXNewContactAction.h"
#include "actions/FXNewGroupAction.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "platform/UiThread.h"
#include "rpc/FXSessionContext.h"
#include "support/EventWait.h"
#include "support/TemporaryHome.h"
#include "support/TestApplication.h"
#include "support/TestServices.h"
#include "support/TestSession.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/listkit/FXListBox.h"
#include "windows/composer/FXComposerWindow.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A composer whose lists have the test's selection.
class SelectingComposer : public FXComposerWindow {
public:
    // The current session context is read here, so it must be in place before a composer is made.
    SelectingComposer() : FXComposerWindow(FXSessionContext::Current()) {}
    QList<std::shared_ptr<FXObject>> selection;
    QList<std::shared_ptr<FXObject>> SelectedContacts() const override { return selection; }
};

// The editors answer at once with what the test set.
class AnsweringOpener : public FXDocumentOpener {
public:
    // Becomes the current opener for its lifetime. The destructor sets null rather than an earlier
    // opener, so two of these must not overlap.
    AnsweringOpener() { SetCurrent(this); }
    ~AnsweringOpener() override { SetCurrent(nullptr); }

    std::shared_ptr<FXContact> contact;
    std::shared_ptr<FXContactGroup> group;

protected:
    void Viewer(const std::shared_ptr<FXAccount>&, const std::shared_ptr<FXFax>&,
                const QList<std::shared_ptr<FXObject>>&) override {}
    void Composer(const std::shared_ptr<FXOutgoingFax>&) override {}
    FXComposerTarget* NewComposer(const QList<std::shared_ptr<FXAddressBookItem>>&) override {
        return nullptr;
    }
    void Inspector() override {}
    void NewContactWindow(bool, bool, bool, ContactAnswered answered) override {
        // The first argument is true just when the test set no contact, and then goes with a null
        // one. NewGroupWindow answers by the same rule.
        answered(!contact, contact);
    }
    void NewGroupWindow(FXWindow*, GroupAnswered answered) override { answered(!group, group); }
};

// A composer in front with the application's new contact and group commands registered.
class ComposerAddressBookCommands : public ::testing::Test {
protected:
    ComposerAddressBookCommands() {
        platform::UiThread::Attach();
        services.SetPreferences(&preferences);
        services.SetAddressBook(book);
        FXApplicationActions::Register(QStringLiteral("MenuNewContact"), &newContact);
        FXApplicationActions::Register(QStringLiteral("MenuNewGroup"), &newGroup);
        ann->SetValue(QStringLiteral("FullName"), QStringLiteral("Ann"));
        ann->SetKind(FXContact::KindLocal);
        book->Append(ann);
        // Made last in the set-up, once the preferences, the address book and the commands are in
        // place.
        composer = new SelectingComposer;
        composer->Show();
        composer->activateWindow();
        EXPECT_TRUE(
            WaitFor([&] { return FXWindow::Windows().value(0) == composer && !composer->Populating(); }));
    }
    ~ComposerAddressBookCommands() override {
        // The composer is ended and deleted while the commands, the book and the preferences still
        // exist. The registry and the services hold plain pointers to members of this fixture, so
        // they are emptied before those members go.
        composer->EndWork();
        delete composer;
        FXApplicationActions::Clear();
        services.SetAddressBook(nullptr);
        services.SetPreferences(nullptr);
    }

    FXToolbarButton* Button(const char* name) const { return composer->ToolbarButton(QLatin1String(name)); }

    TestServices services;
    TestSession session;
    FXPreferences preferences;
    TestApplication application;
    std::shared_ptr<FXAddressBook> book =
        std::make_shared<FXAddressBook>(TemporaryHome::Path() + QStringLiteral("/Local.nvb"));
    std::shared_ptr<FXContact> ann = std::make_shared<FXContact>();
    AnsweringOpener opener;
    FXNewContactAction newContact;
    FXNewGroupAction newGroup;
    SelectingComposer* composer = nullptr;
};

} // namespace

TEST_F(ComposerAddressBookCommands, TheNewRecipientAndGroupButtonsRunTheApplicationsCommands) {
    // A new recipient needs no selection, but a new group is made from the selected contacts, so
    // only the first button may be enabled.
    composer->selection = {};
    composer->EnableControls();
    EXPECT_TRUE(Button("ComposerNewRecipient")->isEnabled());
    EXPECT_FALSE(Button("ComposerNewGroup")->isEnabled()) << "no contacts selected";

    composer->selection = {ann};
    {
        // Another client window in front leaves the button as the composer's selection says.
        FXWindow other;
        other.show();
        // Sent by hand instead of waiting for the window system, so that the other window moves to
        // the front of the list at once.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&other, &activate);
        ASSERT_EQ(FXWindow::Windows().first(), &other);
        composer->EnableControls();
        EXPECT_TRUE(Button("ComposerNewGroup")->isEnabled());
    }
    composer->EnableControls();
    ASSERT_TRUE(Button("ComposerNewGroup")->isEnabled());
    // Set before the click, because the opener answers while the click is still being handled.
    opener.group = std::make_shared<FXContactGroup>();
    opener.group->SetName(QStringLiteral("Friends"));
    QTest::mouseClick(Button("ComposerNewGroup"), Qt::LeftButton);
    const std::shared_ptr<FXContactGroup> group = book->Group(QStringLiteral("Friends"));
    ASSERT_TRUE(group);
    // The contact selected in the composer became the new group's first member.
    EXPECT_EQ(group->Contact(0), ann);

    opener.contact = std::make_shared<FXContact>();
    opener.contact->SetValue(QStringLiteral("FullName"), QStringLiteral("Once"));
    // The count before the click is the base, so the check holds whatever the list already shows.
    const int recipients = composer->Widgets().RecipientsList->RowCount();
    QTest::mouseClick(Button("ComposerNewRecipient"), Qt::LeftButton);
    EXPECT_EQ(composer->Widgets().RecipientsList->RowCount(), recipients + 1);
}
