/*
 * Drives real composer windows and checks how account, server settings and preferences shape the
 * form, and what the form leaves on the outgoing fax. The fixture supplies accounts and texts; a
 * typical test prepares an account and a fax, opens a composer on it, changes widgets and calls
 * MakeOutgoingFax to read the result. Privileges, cover pages and billing fields are set before
 * the window is made, as it is filled from them. Tables of cases share one fixture, so each round
 * clears or resets what it needs, while earlier composers stay alive until the test ends.
 */
#include "ComposerFiles.h"
#include "ComposerFixture.h"

#include "actions/HostWindows.h"
#include "model/FXAccount.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXBillingField.h"
#include "model/fax/FXCoverPage.h"
#include "model/fax/FXOutgoingFax.h"
#include "support/TestAccountRegistry.h"
#include "support/TestSession.h"
#include "ui/chrome/FXEditArea.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/listkit/FXListBox.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

std::shared_ptr<FXContact> Contact(const QString& name, int kind = FXContact::KindLocal) {
    auto contact = std::make_shared<FXContact>(
        QVariantMap{{"FullName", name}, {"FaxNumber", name + "-fax"}, {"Email", name + "@example.com"}});
    contact->SetKind(kind);
    return contact;
}

std::shared_ptr<FXContactGroup> Group(const QString& name, const QList<std::shared_ptr<FXContact>>& members) {
    auto group = std::make_shared<FXContactGroup>();
    group->SetName(name);
    for (const auto& member : members)
        group->Append(member);
    return group;
}

// One string per recipient in sending order, name and mode together, as in "A/ComposerEmailAsTo".
// The mode is the text's key, not the localized "To:", so these checks hold in any language.
QStringList Names(const FXFax& fax) {
    QStringList names;
    for (int i = 0; i < fax.RecipientCount(); ++i)
        names << fax.Recipient(i)->Value("FullName").toString() + "/" + fax.RecipientMode(i);
    return names;
}

class ComposerForm : public ComposerTest {
protected:
    // The texts must be there before a composer is made, since its popups, billing labels and
    // attachment names are built from them. The ~1 in the attachment text is where the position
    // goes.
    ComposerForm() {
        session.SetAccounts(&registry);
        for (const auto& [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"FilenameCoverPage", "Cover Page"},
                 {"FilenameAttachment", "Attachment ~1"},
                 {"ComposerEmailAsTo", "To:"},
                 {"ComposerEmailAsCC", "CC:"},
                 {"ComposerEmailAsBCC", "BCC:"},
                 {"ComposerPriorityBulk", "Bulk"},
                 {"ComposerPriorityNormal", "Normal"},
                 {"ComposerPriorityImportant", "Important"},
                 {"ComposerPriorityASAP", "ASAP"},
                 {"ComposerPriorityUrgent", "Urgent"},
                 {"ComposerCoverPageNone", "None"},
                 {"ComposerBilling1Label", "Billing 1:"},
                 {"ComposerBilling2Label", "Billing 2:"},
                 {"ComposerBilling3Label", "Billing 3:"}})
            services.SetText(key, text);
    }

    // Accounts join the registry in call order, so a test can name one by its index. Server and
    // user details follow from the name: "A" gives "A.example.com", "A server" and "A-user".
    std::shared_ptr<FXAccount> AddAccount(const QString& name, bool online = false) {
        auto account = FXAccount::New();
        account->SetName(name);
        account->Server()->SetAddress(name + ".example.com");
        account->Server()->SetName(name + " server");
        account->User()->SetName(name + "-user");
        account->SetOnline(online);
        registry.accounts << account;
        return account;
    }

    // A null account is allowed here: the account test uses it for a stored fax that belongs to
    // none.
    std::shared_ptr<FXOutgoingFax> FaxOf(const std::shared_ptr<FXAccount>& account) {
        auto fax = std::make_shared<FXOutgoingFax>();
        fax->SetAccount(account);
        return fax;
    }

    // A composer shown and filled from its fax.
    FXComposerWindow* Opened(std::unique_ptr<FXComposerWindow> made) {
        // Filling goes on after Show returns, so widgets are not to be read or changed before
        // Populating ends. A window that is still filling after ten seconds fails the test but is
        // returned all the same.
        FXComposerWindow* composer = NewComposer(std::move(made));
        composer->Show();
        EXPECT_TRUE(WaitFor([&] { return !composer->Populating(); }, 10000));
        return composer;
    }
    FXComposerWindow* Opened(const std::shared_ptr<FXOutgoingFax>& fax) {
        return Opened(std::make_unique<FXComposerWindow>(FXSessionContext::Current(), fax));
    }

    TestSession session;
    TestAccountRegistry registry;
};

TEST_F(ComposerForm, ChoosesTheAccountAsEachConstructorOrdersTheCandidates) {
    // Accounts by name with their online state; the fax's own account and the main window's
    // selection by index, -1 for none.
    struct Case {
        // One case builds accounts named A0, A1 and so on from the online list; faxAccount,
        // selected and expected are indexes into it.
        const char* name;
        QList<bool> online;
        bool fromFax;
        int faxAccount;
        int selected;
        int expected;
    };
    // A new fax takes the first online account, then the selected one, then the first. A stored
    // fax takes its own, then the selected, then the first online, and otherwise none. With
    // accounts {offline, offline} and nothing selected, the new fax gets A0 and the stored one
    // stays without an account.
    const Case cases[] = {
        {"no accounts", {}, false, -1, -1, -1},
        {"new: first online", {false, true, true}, false, -1, 0, 1},
        {"new: the selected before the first", {false, false}, false, -1, 1, 1},
        {"new: the first when none is online", {false, false}, false, -1, -1, 0},
        {"fax: its own account", {true, false}, true, 1, 0, 1},
        {"fax: the selected before the online", {true, false}, true, -1, 1, 1},
        {"fax: the first online", {false, true}, true, -1, -1, 1},
        {"fax: none without a match", {false, false}, true, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the accounts of the previous case would stay ahead of the new ones and
        // shift every index.
        registry.accounts.clear();
        for (int i = 0; i < c.online.size(); ++i)
            AddAccount(QString("A%1").arg(i), c.online.at(i));
        // Stands for the main window and lives for one round, so a selection cannot leak into the
        // next case. It is set up before the composer, whose account is checked without the window
        // being shown.
        HostBrowser browser;
        if (c.selected >= 0)
            browser.account = registry.accounts.at(c.selected);
        auto made = c.fromFax ? std::make_unique<FXComposerWindow>(
                                    FXSessionContext::Current(),
                                    FaxOf(c.faxAccount >= 0 ? registry.accounts.at(c.faxAccount) : nullptr))
                              : std::make_unique<FXComposerWindow>(FXSessionContext::Current());
        FXComposerWindow* composer = NewComposer(std::move(made));
        EXPECT_EQ(composer->Account(), c.expected >= 0 ? registry.accounts.at(c.expected) : nullptr);
        // A new fax gets the chosen account's name at once, and an empty one when there is none.
        // For a stored fax the choice is checked on the window alone.
        if (!c.fromFax) {
            EXPECT_EQ(composer->OutgoingFax()->AccountName(),
                      c.expected >= 0 ? QString("A%1").arg(c.expected) : "");
        }
    }
}

TEST_F(ComposerForm, NewFaxTakesItsPriorityAndResolutionFromTheSettings) {
    // The setting is matched exactly: lower case "normal" and "Urgent " with a trailing blank are
    // unknown and give 0, the same as "Bulk" and an empty setting.
    const std::pair<const char*, int> cases[] = {{"Urgent", 100}, {"ASAP", 75},  {"Important", 50},
                                                 {"Normal", 25},  {"normal", 0}, {"Bulk", 0},
                                                 {"", 0},         {"Urgent ", 0}};
    for (const auto& [setting, priority] : cases) {
        SCOPED_TRACE(setting);
        preferences.SetSetting("ComposerDefaultPriority", setting);
        // Ties the resolution to the priority so that both of its values come up in the one table:
        // on for the cases that give 0, off for the others.
        preferences.SetSetting("ComposerFineCoverPageResolution", priority == 0);
        FXComposerWindow* composer = NewComposer();
        EXPECT_EQ(composer->OutgoingFax()->Priority(), priority);
        EXPECT_EQ(composer->OutgoingFax()->FineResolution(), priority == 0);
    }
}

TEST_F(ComposerForm, RecipientsComeFromContactsAndEachMemberOfAGroup) {
    const auto a = Contact("A");
    const auto b = Contact("B");
    const auto c = Contact("C");
    const auto pair = Group("Pair", {b, c});
    // The list adds up to 1 + 2 + 0 + 2 + 0 recipients. A group named twice gives its members
    // twice, as duplicates are kept, while an empty group and a null entry add nothing and do no
    // harm.
    FXComposerWindow* composer = NewComposer(std::make_unique<FXComposerWindow>(
        FXSessionContext::Current(),
        QList<std::shared_ptr<FXAddressBookItem>>{a, pair, Group("Empty", {}), pair, nullptr}));
    EXPECT_EQ(Names(*composer->OutgoingFax()),
              QStringList({"A/ComposerEmailAsTo", "B/ComposerEmailAsTo", "C/ComposerEmailAsTo",
                           "B/ComposerEmailAsTo", "C/ComposerEmailAsTo"}));
}

TEST_F(ComposerForm, ListsTheCoverPageFirstAndNamesAttachmentsByTheirPosition) {
    const auto account = AddAccount("A", true);
    const auto fax = FaxOf(account);
    fax->SetCoverPageFile("/tmp/cover.tif");
    // Two of the three have no name, so the window has to supply one; the middle one keeps its
    // own.
    for (const char* name : {"", "Named", ""}) {
        auto attachment = std::make_shared<FXAttachment>();
        attachment->SetName(name);
        attachment->SetPageCount(2);
        fax->AppendAttachment(attachment);
    }
    FXComposerWindow* composer = Opened(fax);
    QStringList names;
    for (const auto& attachment : composer->Attachments())
        names << attachment->Name();
    // The number is the place in the whole list, where the cover page takes place 0. The last
    // attachment is therefore 3, although just one other was numbered before it.
    EXPECT_EQ(names, QStringList({"Cover Page", "Attachment 1", "Named", "Attachment 3"}));
    const auto& cover = composer->Attachments().first();
    EXPECT_EQ(cover->RenderedFile(), "/tmp/cover.tif");
    EXPECT_EQ(cover->OriginalFile(), "/tmp/cover.tif");
    EXPECT_EQ(cover->PageCount(), 1);
    EXPECT_EQ(cover->Type(), "image/tiff");
    // Until the form is applied the fax stays as it was stored.
    EXPECT_EQ(fax->CoverPageFile(), "/tmp/cover.tif");
    // The cover page is in the window's list by now but not yet among the fax's attachments, so
    // closing without applying changes nothing.
    EXPECT_EQ(fax->AttachmentCount(), 3);

    // Applied twice, because the first pass moves the cover page from its own field into the
    // attachments. A second pass must find it there and not add it again: four attachments both
    // times.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_EQ(composer->MakeOutgoingFax(), fax);
        EXPECT_TRUE(fax->CoverPageFile().isEmpty());
        ASSERT_EQ(fax->AttachmentCount(), 4);
        // The same object as in the window's list, not a copy of it.
        EXPECT_EQ(fax->Attachment(0), cover);
        // One page for the cover and two for each of the three attachments: 1 + 3 * 2.
        EXPECT_EQ(fax->PageCount(), 7);
    }
}

TEST_F(ComposerForm, HiddenAccountPopupMovesTheControlsBelowItUp) {
    // The setting takes effect when a composer is made, so changing it between the two gives one
    // window of each kind to compare.
    preferences.SetSetting("ComposerShowAccountPopup", true);
    FXComposerWindow* shown = NewComposer();
    preferences.SetSetting("ComposerShowAccountPopup", false);
    FXComposerWindow* hidden = NewComposer();
    EXPECT_FALSE(shown->Widgets().AccountPopup->isHidden());
    EXPECT_FALSE(shown->Label("ComposerAccountLabel")->isHidden());
    EXPECT_TRUE(hidden->Widgets().AccountPopup->isHidden());
    EXPECT_TRUE(hidden->Label("ComposerAccountLabel")->isHidden());
    // The places are taken from the window's own layout, not from the widgets' geometry, so
    // neither window has to be shown.
    const auto rect = [](FXComposerWindow* composer, QWidget* control) {
        return composer->Controls().Rect(control);
    };
    // Each pair is the same control in both windows. A control added between the account popup and
    // the comments belongs in this list, or its move goes unchecked.
    const auto pairs = {
        std::pair<QWidget*, QWidget*>{shown->Label("ComposerSenderLabel"),
                                      hidden->Label("ComposerSenderLabel")},
        {shown->Widgets().SenderPopup, hidden->Widgets().SenderPopup},
        {shown->Widgets().SendModePopup, hidden->Widgets().SendModePopup},
        {shown->Widgets().CoverPage, hidden->Widgets().CoverPage},
        {shown->Widgets().ComposerFineResolution, hidden->Widgets().ComposerFineResolution},
        {shown->Widgets().SubjectField, hidden->Widgets().SubjectField},
        {shown->Widgets().Priority, hidden->Widgets().Priority},
        {shown->Widgets().ComposerPrivate, hidden->Widgets().ComposerPrivate},
        {shown->Widgets().ComposerCommentsLabel, hidden->Widgets().ComposerCommentsLabel},
    };
    for (const auto& [before, after] : pairs) {
        SCOPED_TRACE(before->objectName().toStdString());
        EXPECT_EQ(rect(hidden, after), rect(shown, before).translated(0, -26));
    }
    // The comments grow by as much, their bottom edge above the billing rows kept.
    EXPECT_EQ(rect(hidden, hidden->Widgets().CommentsField),
              rect(shown, shown->Widgets().CommentsField).adjusted(0, -26, 0, 0));
    // The billing rows hang from the bottom and stay put; the comments field above takes up the 26
    // that became free.
    EXPECT_EQ(rect(hidden, hidden->Widgets().BillingFields[0]),
              rect(shown, shown->Widgets().BillingFields[0]));
    for (FXComposerWindow* composer : {shown, hidden}) {
        // Without a selected contact or recipient there is nothing to add or remove, with the
        // account popup shown or hidden.
        EXPECT_FALSE(composer->Widgets().ComposerAddRecipient->isEnabled());
        EXPECT_FALSE(composer->Widgets().ComposerRemoveRecipient->isEnabled());
    }
}

// The popup offers Bulk and Normal to a user without the privilege and all five rows to one with
// it. The row shown for a stored value and the value written for a chosen row are checked apart,
// since the two can differ.
TEST_F(ComposerForm, PriorityRowsFollowTheUrgentPrivilegeAndApplyAsTheirValue) {
    struct Case {
        bool urgent;
        int stored;
        int rows;
        int selected;
        int choose;
        int applied;
    };
    // Columns are privilege, stored value, row count, row shown, row chosen, value applied. In
    // {true, 30, 5, 0, 1, 25} the stored 30 matches no row and shows as row 0; choosing row 1 then
    // writes 25.
    const Case cases[] = {
        {false, 0, 2, 0, 0, 0},
        {false, 25, 2, 1, 1, 25},
        {true, 50, 5, 2, 2, 50},
        {true, 75, 5, 3, 3, 75},
        {true, 100, 5, 4, 4, 100},
        {true, 100, 5, 4, 0, 0},
        {true, 30, 5, 0, 1, 25},
        // Past the last row of a user without the privilege: the last row, never urgent.
        {false, 100, 2, 1, 1, 25},
        {false, 50, 2, 1, -1, 25},
        // No row chosen is normal.
        {true, 100, 5, 4, -1, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.urgent << " " << c.stored << " " << c.choose);
        registry.accounts.clear();
        const auto account = AddAccount("A", true);
        // Set before the window opens, as the rows are built for the user's privilege while it
        // fills.
        account->User()->SetAllowUrgent(c.urgent);
        const auto fax = FaxOf(account);
        fax->SetPriority(c.stored);
        FXComposerWindow* composer = Opened(fax);
        ASSERT_EQ(composer->Widgets().Priority->count(), c.rows);
        EXPECT_EQ(composer->Widgets().Priority->currentIndex(), c.selected);
        // The last row's text shows which rows were left out: the list is cut at its end, so row
        // numbers mean the same for both kinds of user.
        EXPECT_EQ(composer->Widgets().Priority->itemText(c.rows - 1), c.urgent ? "Urgent" : "Normal");
        // A choice of -1 clears the popup.
        composer->Widgets().Priority->setCurrentIndex(c.choose);
        EXPECT_EQ(composer->MakeOutgoingFax()->Priority(), c.applied);
    }
}

TEST_F(ComposerForm, ALanguageSwitchKeepsTheChosenRowsAndLeavesTheFaxUnmodified) {
    const auto account = AddAccount("A", true);
    account->User()->SetAllowUrgent(true);
    for (const char* name : {"Plain", "Memo"}) {
        auto coverPage = std::make_shared<FXCoverPage>();
        coverPage->SetName(name);
        account->Server()->CoverPages() << coverPage;
    }
    const auto fax = FaxOf(account);
    // Row 2 is "Memo", after the row for none and "Plain"; the priority of 75 is row 3. Neither is
    // row 0, so a popup that fell back to its first row would be noticed.
    fax->SetCoverPage(2);
    fax->SetPriority(75);
    FXComposerWindow* composer = Opened(fax);
    // The text has to change before Localize runs, so that the popup really gets a different first
    // row.
    services.SetText("ComposerCoverPageNone", "Keine");
    composer->Localize();
    EXPECT_EQ(composer->Widgets().CoverPage->currentIndex(), 2);
    EXPECT_EQ(composer->Widgets().Priority->currentIndex(), 3);
    // Filling popups again fires their change signals unless they are held back; a language switch
    // must not count as an edit by the user.
    EXPECT_FALSE(composer->DocumentModified());
}

TEST_F(ComposerForm, SendableNeedsRecipientsAndForAFaxPagesOrACoverPage) {
    // Mode is the fax's stored value, not a popup row: 1 is fax, 2 is e-mail, 3 is both.
    struct Case {
        int mode;
        bool recipient;
        int coverPage;
        bool attachment;
        bool sendable;
    };
    // In the last case the stored 3 is past the end: two cover pages give rows 0 to 2. Counting it
    // as a choice would let a fax without a single page go out.
    const Case cases[] = {
        {1, false, 0, false, false},
        {1, true, 0, false, false},
        {1, true, 1, false, true},
        {1, true, 0, true, true},
        {1, false, 1, true, false},
        {2, true, 0, false, true},
        {2, false, 1, true, false},
        {3, true, 0, false, false},
        {3, true, 2, false, true},
        {3, true, 0, true, true},
        {3, false, 1, true, false},
        {0, true, 1, true, false},
        // A stored cover page the server no longer offers is none.
        {1, true, 3, false, false},
    };
    const auto account = AddAccount("A", true);
    for (const char* name : {"Plain", "Memo"}) {
        auto coverPage = std::make_shared<FXCoverPage>();
        coverPage->SetName(name);
        account->Server()->CoverPages() << coverPage;
    }
    // Each case gets a fax of its own, while the account with its two cover pages serves them all.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << c.recipient << c.coverPage << c.attachment);
        const auto fax = FaxOf(account);
        fax->SetSendMode(c.mode);
        fax->SetCoverPage(c.coverPage);
        if (c.recipient)
            fax->AppendRecipient(Contact("R"), {});
        // The attachment has neither file nor page count; being in the list is enough for the
        // rule.
        if (c.attachment)
            fax->AppendAttachment(std::make_shared<FXAttachment>());
        FXComposerWindow* composer = Opened(fax);
        EXPECT_EQ(composer->Sendable(), c.sendable);
    }
    // Nothing chosen on the cover page popup is no cover page: the empty fax never goes.
    const auto fax = FaxOf(account);
    fax->SetCoverPage(1);
    fax->AppendRecipient(Contact("R"), {});
    FXComposerWindow* composer = Opened(fax);
    // Must hold first, otherwise the check after clearing the popup would pass for some other
    // reason.
    ASSERT_TRUE(composer->Sendable());
    composer->Widgets().CoverPage->setCurrentIndex(-1);
    EXPECT_FALSE(composer->Sendable());
    // The popup's -1 is stored as 0, the value for no cover page, and does not reach the fax as it
    // is.
    EXPECT_EQ(composer->MakeOutgoingFax()->CoverPage(), 0);
}

// Covers recipients from two sources: two stored ones with their modes and, added in the window,
// one contact and one group. MakeOutgoingFax rewrites the whole list from the rows, so order and
// modes come from there.
TEST_F(ComposerForm, ApplyingWritesTheFormAndEachGroupMemberWithItsRowsMode) {
    const auto account = AddAccount("A", true);
    const auto fax = FaxOf(account);
    fax->AppendRecipient(Contact("T"), "ComposerEmailAsTo");
    fax->AppendRecipient(Contact("C"), "ComposerEmailAsCC");
    fax->SetSubject("Offer");
    fax->SetComment("one\rtwo");
    fax->SetBilling({"b1", "b2", "b3"});
    FXComposerWindow* composer = Opened(fax);
    // The [*] is Qt's placeholder for the modified marker; a title without it could not show
    // unsaved changes.
    EXPECT_EQ(composer->windowTitle(), "Offer[*]");
    EXPECT_FALSE(composer->DocumentModified());
    // With -1 the row goes to the end of the list, as the order of names below shows.
    composer->AppendRecipient(Contact("N"), -1);
    composer->AppendRecipient(Group("Pair", {Contact("B1"), Contact("B2")}), -1);
    EXPECT_TRUE(composer->DocumentModified());
    composer->Widgets().SubjectField->setText("Offer 2");
    composer->Widgets().BillingFields[1]->setText("project");
    // The second pass would show recipients doubled if applying added to the fax's list instead of
    // replacing it.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        composer->MakeOutgoingFax();
        // The reopened fax keeps its recipients' modes; a new contact row starts as blind copy.
        EXPECT_EQ(Names(*fax),
                  QStringList({"T/ComposerEmailAsTo", "C/ComposerEmailAsCC", "N/ComposerEmailAsBCC",
                               "B1/ComposerEmailAsTo", "B2/ComposerEmailAsTo"}));
    }
    EXPECT_EQ(fax->Subject(), "Offer 2");
    // A fax without a cover page has no comments to send.
    EXPECT_EQ(fax->Comment(), "");
    // Index 1 is the second billing row; the two rows left alone keep their stored values.
    EXPECT_EQ(fax->Billing(), QStringList({"b1", "project", "b3"}));
    EXPECT_EQ(fax->AccountName(), "A");
    EXPECT_EQ(fax->ServerAddress(), "A.example.com");
    EXPECT_EQ(fax->ServerName(), "A server");
    EXPECT_EQ(fax->Sender(), "A-user");
    // The test set no mode up to here: 1, a plain fax, is what the window starts with.
    EXPECT_EQ(fax->SendMode(), 1);
    // No schedule was chosen, so the moment of applying is filled in.
    EXPECT_TRUE(fax->DateTime().isValid());

    // The comments only go with a cover page or an e-mail.
    ChooseSendMode(composer, 1);
    // The text goes in after the switch to e-mail. Before it, with a fax and no cover page, the
    // field is closed and holds nothing.
    composer->Widgets().CommentsField->setPlainText("a\nb\r\nc");
    composer->MakeOutgoingFax();
    // Popup rows count from 0 and modes from 1, so row 1 is mode 2.
    EXPECT_EQ(fax->SendMode(), 2);
    // Both \n and \r\n end up as a single \r.
    EXPECT_EQ(fax->Comment(), "a\rb\rc");
}

// Whether a row is shown depends on the enabled flag alone, and its label on the name alone. A
// name that contains "not set" in any case gives way to the default label, even on a row that is
// shown.
TEST_F(ComposerForm, ShownBillingRowsStackUpFromTheLowestSlot) {
    struct Case {
        QList<bool> enabled;
        QStringList names;
        QStringList labels;
        // The slot each shown row takes, 0 being the lowest (the third row's place).
        QList<int> places;
    };
    // In the third case rows 1 and 3 are shown: row 3 takes the lowest slot, 0, and row 1 closes
    // the gap left by row 2 and takes slot 1. Its name contains "not set", so it reads "Billing
    // 1:". The hidden second row has place -1.
    const Case cases[] = {
        {{false, false, false},
         {"NOT SET", "not set", "Not Set 3"},
         {"Billing 1:", "Billing 2:", "Billing 3:"},
         {-1, -1, -1}},
        {{true, false, false},
         {"Project", "NOT SET", "NOT SET"},
         {"Project:", "Billing 2:", "Billing 3:"},
         {0, -1, -1}},
        {{true, false, true},
         {"x not set", "NOT SET", "Client"},
         {"Billing 1:", "Billing 2:", "Client:"},
         {1, -1, 0}},
        {{false, true, false},
         {"NOT SET", "NOT SET", "NOT SET"},
         {"Billing 1:", "Billing 2:", "Billing 3:"},
         {-1, 0, -1}},
        // A name with its own colon keeps the one.
        {{true, true, true}, {"A", "B:", "C"}, {"A:", "B:", "C:"}, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels.join(",").toStdString());
        registry.accounts.clear();
        const auto account = AddAccount("A", true);
        for (int i = 0; i < 3; ++i) {
            account->Server()->BillingFields().at(i)->SetEnabled(c.enabled.at(i));
            account->Server()->BillingFields().at(i)->SetName(c.names.at(i));
        }
        FXComposerWindow* composer = Opened(FaxOf(account));
        FXControlLayout& layout = composer->Controls();
        // The third row marks slot 0 for every case. That works because it keeps its place in the
        // layout even when it is hidden.
        const QRect lowest = layout.Rect(composer->Widgets().BillingFields[2]);
        const QRect lowestLabel = layout.Rect(composer->Widgets().BillingLabels[2]);
        int shown = 0;
        for (int i = 0; i < 3; ++i) {
            const int n = i + 1;
            EXPECT_EQ(composer->Widgets().BillingLabels[n - 1]->text(), c.labels.at(i));
            EXPECT_EQ(composer->Widgets().BillingFields[n - 1]->isHidden(), c.places.at(i) < 0);
            EXPECT_EQ(composer->Widgets().BillingLabels[n - 1]->isHidden(), c.places.at(i) < 0);
            // The place of a hidden row does not matter, so it is neither compared nor counted.
            if (c.places.at(i) < 0)
                continue;
            ++shown;
            // Slots are 29 apart, so the top row of three sits 58 above the lowest one.
            EXPECT_EQ(layout.Rect(composer->Widgets().BillingFields[n - 1]).top(),
                      lowest.top() - 29 * c.places.at(i));
            EXPECT_EQ(layout.Rect(composer->Widgets().BillingLabels[n - 1]).top(),
                      lowestLabel.top() - 29 * c.places.at(i));
        }
        // The comments end higher by 29 for each row shown. With none shown they reach down to the
        // bottom of the lowest slot.
        EXPECT_EQ(layout.Rect(composer->Widgets().CommentsField).bottom(), lowest.bottom() - 29 * shown);
    }
}

TEST_F(ComposerForm, SendModeAndCoverPageDecideWhichOptionsAreOpen) {
    // Here mode is the popup's row, with -1 for no row. The four flags fine, comments, billing and
    // faxOptions say which controls stay open, and stored is the text kept as the default mode.
    struct Case {
        int mode;
        int coverPage;
        bool privileges;
        bool fine;
        bool comments;
        bool billing;
        bool faxOptions;
        const char* stored;
    };
    // Fine resolution needs a fax with a cover page, so {1, 1, ...} closes it although a cover
    // page is chosen. Comments need a cover page or an e-mail. Row -1 behaves as a plain fax and
    // is stored as one.
    const Case cases[] = {
        {0, 0, true, false, false, true, true, "Fax"},
        {0, 1, true, true, true, true, true, "Fax"},
        {1, 1, true, false, true, false, false, "Email"},
        {2, 0, true, false, true, true, true, "FaxAndEmail"},
        {2, 2, false, true, true, true, true, "FaxAndEmail"},
        {-1, 1, false, true, true, true, true, "Fax"},
    };
    const auto account = AddAccount("A", true);
    for (const char* name : {"Plain", "Memo"}) {
        auto coverPage = std::make_shared<FXCoverPage>();
        coverPage->SetName(name);
        account->Server()->CoverPages() << coverPage;
    }
    // Starts the box checked, so an unchecked one at the end means that the window cleared it
    // along with closing it.
    preferences.SetSetting("ComposerFineCoverPageResolution", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.coverPage << " " << c.privileges);
        // The account is shared by the cases, so all three privileges are set anew each time, and
        // before the window opens.
        account->User()->SetAllowPrivate(c.privileges);
        account->User()->SetAllowLineChange(c.privileges);
        account->User()->SetAllowPhoneCardChange(c.privileges);
        FXComposerWindow* composer = Opened(FaxOf(account));
        // Starts from a fax to be sent later; otherwise the jump to sending now that an e-mail
        // causes would not show.
        composer->Widgets().ComposerSendLater->setChecked(true);
        composer->Widgets().ComposerSendNow->setChecked(false);
        composer->Widgets().CoverPage->setCurrentIndex(c.coverPage);
        // Written before the mode is chosen, so that closing the field can be seen to empty it:
        // "note" stays where comments are open and is gone in the first case.
        composer->Widgets().CommentsField->setPlainText("note");
        // Comes last, since the checks below look at what this choice does to everything set
        // above.
        ChooseSendMode(composer, c.mode);
        EXPECT_EQ(composer->SendMode(), c.mode == 1 ? 2 : c.mode == 2 ? 3 : 1);
        EXPECT_EQ(preferences.StringSetting("ComposerDefaultMode"), c.stored);
        EXPECT_EQ(composer->Widgets().ComposerFineResolution->isEnabled(), c.fine);
        EXPECT_EQ(composer->Widgets().ComposerFineResolution->isChecked(), c.fine);
        EXPECT_EQ(composer->Widgets().CommentsField->isEnabled(), c.comments);
        EXPECT_EQ(composer->Widgets().CommentsField->toPlainText(), c.comments ? "note" : "");
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(composer->Widgets().BillingFields[n - 1]->isEnabled(), c.billing);
        EXPECT_EQ(composer->Widgets().Priority->isEnabled(), c.faxOptions);
        EXPECT_EQ(composer->Widgets().CoverPage->isEnabled(), c.faxOptions);
        // These three need both the privilege and a fax. In {1, 1, true, ...} the user has the
        // privilege, yet the e-mail closes them.
        EXPECT_EQ(composer->Widgets().ComposerPrivate->isEnabled(), c.faxOptions && c.privileges);
        EXPECT_EQ(composer->Widgets().FaxLinePopup->isEnabled(), c.faxOptions && c.privileges);
        EXPECT_EQ(composer->Widgets().PhoneCardField->isEnabled(), c.faxOptions && c.privileges);
        EXPECT_EQ(composer->Widgets().ComposerSendLater->isEnabled(), c.faxOptions);
        // E-mail goes now; the schedule stays open only for a fax sent later.
        EXPECT_EQ(composer->Widgets().ComposerSendNow->isChecked(), !c.faxOptions);
        EXPECT_EQ(composer->Widgets().ScheduledDateField->isEnabled(), c.faxOptions);
    }
}

TEST_F(ComposerForm, WhileSendingTheWindowTakesNoEdits) {
    const auto account = AddAccount("A", true);
    FXComposerWindow* composer = Opened(FaxOf(account));
    const auto enabled = [&](const char* button) {
        return composer->ToolbarButton(button)->isEnabled();
    };
    // Off and on again: the end of sending has to give the controls back, and a second sending has
    // to lock them once more.
    for (const bool sending : {true, false, true}) {
        SCOPED_TRACE(sending);
        composer->SetSending(sending);
        EXPECT_EQ(composer->Sending(), sending);
        EXPECT_EQ(composer->Widgets().ComposerTabs->isEnabled(), !sending);
        EXPECT_EQ(composer->Widgets().ContactsList->isEnabled(), !sending);
        EXPECT_EQ(composer->Widgets().ViewerToolbar->isEnabled(), !sending);
        EXPECT_EQ(enabled("ComposerAddAttachment"), !sending);
        EXPECT_EQ(enabled("ComposerAnnotate"), !sending);
        // Help stays open while a fax is being sent.
        EXPECT_TRUE(enabled("HelpButton"));
        // Without the address book's and the send area's actions their commands stay off.
        EXPECT_FALSE(enabled("ComposerNewRecipient"));
        EXPECT_FALSE(enabled("ComposerNewGroup"));
        EXPECT_FALSE(enabled("ComposerSend"));
        // Checked while sending only; with no attachments in this fax, its state at other times is
        // left open here.
        if (sending) {
            EXPECT_FALSE(enabled("ComposerDeleteAttachment"));
        }
    }
}

TEST_F(ComposerForm, RecipientRowsLeaveTheContactsListByIdentity) {
    const auto account = AddAccount("A", true);
    FXComposerWindow* composer = Opened(FaxOf(account));
    FXListBox* contacts = composer->Widgets().ContactsList;
    FXListBox* recipients = composer->Widgets().RecipientsList;
    // Two contacts with the same values stand in the list, and just this one is added as a
    // recipient. A match by name or number could take out the wrong row or both.
    const auto listed = Contact("L", FXContact::KindServer);
    // A row as the contacts list's controller makes it, and an equal contact of another identity.
    const auto equal = Contact("L", FXContact::KindServer);
    for (const auto& contact : {equal, listed}) {
        const int row = contacts->InsertRow(contacts->RowCount(), false, contact);
        // The tag is stored as a pointer to FXObject because QVariant hands a value back by its
        // exact type: stored as FXContact, the lookup by FXObject would give null.
        contacts->SetCellTag(row, 0, QVariant::fromValue(std::static_pointer_cast<FXObject>(contact)));
    }
    // Clears the flag after the setup, so that the modified state below can come from the added
    // recipients alone.
    composer->SetDocumentModified(false);
    composer->AppendRecipient(listed, -1);
    composer->AppendRecipient(Group("G", {Contact("M")}), -1);
    composer->AppendRecipient(Contact("Spot", FXContact::KindUnattached), -1);
    EXPECT_TRUE(composer->DocumentModified());
    ASSERT_EQ(contacts->RowCount(), 1);
    // Compares pointers: the row left over is the equal contact, and the listed one is gone.
    EXPECT_EQ(contacts->CellTag(0, 0).value<std::shared_ptr<FXObject>>(), equal);
    // All three became recipients, though the group and the spot contact had no row in the
    // contacts list to take out.
    ASSERT_EQ(recipients->RowCount(), 3);
    const auto cells = [&](int row) {
        QStringList texts;
        for (int column = 0; column < recipients->ColumnCount(); ++column)
            texts << recipients->Cell(row, column);
        return texts;
    };
    // The mode column shows the localized "BCC:", while the fax stores the key. A group has no
    // number, address or mode of its own, so its row shows just the name.
    EXPECT_EQ(cells(0), QStringList({"L", "", "L-fax", "BCC:", "L@example.com"}));
    EXPECT_EQ(cells(1), QStringList({"G", "", "", "", ""}));
    const auto picture = [&](int row) {
        // The picture sits beside the name in column 0, under the role that Qt's item views draw
        // it from.
        return recipients->Rows()->data(recipients->Rows()->index(row, 0), Qt::DecorationRole).value<QIcon>();
    };
    EXPECT_FALSE(picture(0).isNull());
    EXPECT_FALSE(picture(1).isNull());
    // A contact of no book shows a contact's picture too, its name in line with the others.
    EXPECT_FALSE(picture(2).isNull());
}

} // namespace
