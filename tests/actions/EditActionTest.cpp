/*
 * Tests when FXEditAction is visible and enabled, and what running it does: open a composer, bring
 * an open one forward, ask a question or open the inspector. A test fills a host window (browser,
 * viewer or composer), builds the action on it and then reads the recorders: opener for new
 * composers and inspectors, prompts for questions, and a composer host's shown counter. The folder
 * set on the browser decides the path, since faxes selected in the pending folder lead to
 * composers while the other editable objects lead to the inspector. The hosts are filled before
 * the action is built, and tables of rows reuse the same browser.
 */
#include "QueueActionFixture.h"
#include "actions/FXEditAction.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

namespace {

class Edits : public QueueActions {
protected:
    // Used as the browser's folder. The faxes are only put in the selection and not added to the
    // folder, so the tests depend on which folder is shown, not on its contents.
    std::shared_ptr<FXPendingFaxesFolder> pending =
        std::make_shared<FXPendingFaxesFolder>(TemporaryHome::Path());
    RecordingOpener opener;
};

// Compared in full with the question's message, so a change of wording in the action has to be
// made here too.
const QString kNoAccountOnline =
    QStringLiteral("There are no user accounts online. Pending Faxes are not available.");

} // namespace

// Visible and Enabled are checked apart because they differ: the folder alone hides the action, as
// in the incoming queue, while a selection that doesn't fit leaves it visible but disabled.
TEST_F(Edits, AreShownInTheMainWindowOutsideTheIncomingQueueAndEnabledByItsSelection) {
    // Not part of the outgoing queue, only selected while that queue is shown, so its row turns on
    // the fax's own confidential flag.
    const auto confidential = std::make_shared<FXOutgoingFax>();
    confidential->SetConfidential(true);
    const auto book = std::make_shared<FXAddressBook>();
    const auto contact = std::make_shared<FXContact>();
    const auto pendingFax = std::make_shared<FXOutgoingFax>();
    struct Row {
        const char* name;
        std::shared_ptr<FXObject> folder;
        QList<std::shared_ptr<FXObject>> items;
        bool enabled;
        bool visible;
    };
    // Queued faxes and contacts need exactly one selected item: none or two disable the action. An
    // account or a user folder is itself the thing to edit, so an empty selection is enough there,
    // but not in the pending folder.
    const Row rows[] = {
        {"the incoming queue", account->IncomingQueue(), {In(0)}, false, false},
        {"the sent folder",
         std::make_shared<FXSentFaxesFolder>(TemporaryHome::Path()),
         {pendingFax},
         false,
         true},
        {"one queued fax", account->OutgoingQueue(), {Out(0)}, true, true},
        {"a confidential queued fax", account->OutgoingQueue(), {confidential}, false, true},
        {"two queued faxes", account->OutgoingQueue(), {Out(0), Out(1)}, false, true},
        {"one contact", book, {contact}, true, true},
        {"no contact", book, {}, false, true},
        {"two contacts", book, {contact, std::make_shared<FXContact>()}, false, true},
        {"an account", account, {}, true, true},
        {"a user folder", std::make_shared<FXLocalIncomingFolder>(), {}, true, true},
        {"a pending fax", pending, {pendingFax}, true, true},
        {"the pending folder with nothing selected", pending, {}, false, true},
    };
    for (const Row& row : rows) {
        browser.folder = row.folder;
        browser.items = row.items;
        FXEditAction action(&browser, session);
        EXPECT_EQ(action.Enabled(), row.enabled) << row.name;
        EXPECT_EQ(action.Visible(), row.visible) << row.name;
    }

    // The viewer holds a fax that would enable the action in the outgoing queue, yet here it is
    // neither visible nor enabled.
    HostViewer viewer;
    viewer.fax = Out(0);
    EXPECT_FALSE(FXEditAction(&viewer, session).Visible());
    EXPECT_FALSE(FXEditAction(&viewer, session).Enabled());
    // In a composer the action stays hidden, but Enabled still follows the contacts: 0 gives
    // false, 1 gives true and 2 gives false.
    HostComposer composer;
    EXPECT_FALSE(FXEditAction(&composer, session).Visible());
    for (const int contacts : {0, 1, 2}) {
        composer.contacts.clear();
        for (int i = 0; i < contacts; ++i)
            composer.contacts << std::make_shared<FXContact>();
        EXPECT_EQ(FXEditAction(&composer, session).Enabled(), contacts == 1) << contacts << " contacts";
    }
}

TEST_F(Edits, APendingFaxOpenInAComposerIsBroughtForwardAndTheOtherOpensInANewOne) {
    // The account that is not online comes first, as the next test shows by using such an account
    // alone. Passing here therefore means that one online account anywhere in the list is enough.
    registry.accounts = {NewAccount(), account};
    const auto open = std::make_shared<FXOutgoingFax>();
    const auto closed = std::make_shared<FXOutgoingFax>();
    // Shows a fax that is not selected, so it proves that the composer is matched by its fax and
    // not just by being open.
    HostComposer other;
    other.fax = std::make_shared<FXOutgoingFax>();
    HostComposer composer;
    composer.fax = open;
    browser.folder = pending;
    // The selection mixes both cases in a single run: the first fax needs a new composer and the
    // second must reuse the window that has it.
    browser.items = {closed, open};

    FXEditAction(&browser, session).Run();

    EXPECT_EQ(composer.shown, 1);
    EXPECT_EQ(other.shown, 0);
    EXPECT_EQ(opener.composers, (QList<std::shared_ptr<FXOutgoingFax>>{closed}))
        << "no fax gets two composers";
    EXPECT_TRUE(prompts.questions.isEmpty());
}

TEST_F(Edits, WithNoAccountOnlineEachPendingFaxIsRefusedWithANote) {
    registry.accounts = {NewAccount()};
    browser.folder = pending;
    // Two faxes are selected so that the count below can tell one question per fax from one
    // question per run.
    browser.items = {std::make_shared<FXOutgoingFax>(), std::make_shared<FXOutgoingFax>()};

    FXEditAction(&browser, session).Run();

    EXPECT_TRUE(opener.composers.isEmpty());
    ASSERT_EQ(prompts.questions.size(), 2);
    // Empty cancel and alternate captions mean that the note offers only its OK button, so there
    // is nothing for the user to decide.
    for (const FXQuestion& question : prompts.questions) {
        EXPECT_EQ(question.icon, FXQuestion::Icon::Note);
        EXPECT_EQ(question.message, kNoAccountOnline);
        EXPECT_EQ(question.actionButton, QStringLiteral("OK"));
        EXPECT_TRUE(question.cancelButton.isEmpty());
        EXPECT_TRUE(question.alternateButton.isEmpty());
    }
}

TEST_F(Edits, EverythingElseOpensTheInspector) {
    const auto book = std::make_shared<FXAddressBook>();
    HostComposer composer;
    composer.contacts = {std::make_shared<FXContact>()};
    HostViewer viewer;
    viewer.fax = Out(0);
    struct Row {
        const char* name;
        FXWindow* window;
        std::shared_ptr<FXObject> folder;
        QList<std::shared_ptr<FXObject>> items;
        int inspectors;
    };
    // The window column picks the host the action is built on; folder and items go to the browser
    // even in the composer and viewer rows, where they are null and empty.
    const Row rows[] = {
        {"an account", &browser, account, {}, 1},
        {"a contact", &browser, book, {std::make_shared<FXContact>()}, 1},
        {"a user folder", &browser, std::make_shared<FXLocalIncomingFolder>(), {}, 1},
        {"a queued fax", &browser, account->OutgoingQueue(), {Out(0)}, 1},
        {"the pending folder with nothing selected", &browser, pending, {}, 1},
        {"a composer's contact", &composer, nullptr, {}, 1},
        {"a viewer", &viewer, nullptr, {}, 0},
    };
    for (const Row& row : rows) {
        browser.folder = row.folder;
        browser.items = row.items;
        // The opener is shared by the rows, so the count starts again at zero. The composers list
        // is not cleared, so one opened in an earlier row would also fail the later ones.
        opener.inspectors = 0;
        // Run is called without asking Enabled first. This matters for the pending folder with
        // nothing selected: the action is disabled there, but running it still opens one
        // inspector.
        FXEditAction(row.window, session).Run();
        EXPECT_EQ(opener.inspectors, row.inspectors) << row.name;
        EXPECT_TRUE(opener.composers.isEmpty()) << row.name;
    }
}
