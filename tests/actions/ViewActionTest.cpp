/*
 * Checks when the view action is enabled and which viewers a run opens. The tests set the folder
 * and selection of the fixture's browser window, build the action on it and, for the runs, read
 * the requests gathered by a RecordingOpener. A viewer already open on a selected fax is brought
 * forward instead of opening another.
 */
#include "QueueActionFixture.h"
#include "actions/FXViewAction.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

namespace {
// Builds a sent fax without storing it anywhere. Whether it has an attachment decides if it can be
// viewed, and one fax without disables the action for the whole selection.
std::shared_ptr<FXOutgoingFax> SentFax(const std::shared_ptr<FXSentFaxesFolder>& folder,
                                       bool withAttachment) {
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetParent(folder);
    if (withAttachment)
        fax->AppendAttachment(std::make_shared<FXAttachment>());
    return fax;
}
} // namespace

TEST_F(QueueActions, ViewIsEnabledForReceivedFaxesAndForOutgoingOnesThatCanBeViewed) {
    const auto local = std::make_shared<FXLocalIncomingFolder>();
    const auto sent = std::make_shared<FXSentFaxesFolder>(TemporaryHome::Path());
    const auto pending = std::make_shared<FXPendingFaxesFolder>(TemporaryHome::Path());
    // This is the queue's own fax and not a copy, so the flag stays set for the whole test. The
    // rows that expect an outgoing fax to be viewable use Out(0).
    const auto confidential = Out(1);
    confidential->SetConfidential(true);
    const auto contact = std::make_shared<FXContact>();
    struct Row {
        const char* name;
        std::shared_ptr<FXObject> folder;
        QList<std::shared_ptr<FXObject>> items;
        bool enabled;
    };
    // The folder decides how strictly the items are checked. Out(0) can be viewed from the
    // outgoing queue but not from the pending folder, while the incoming queue enables the action
    // even for a contact, which a run then skips.
    const Row rows[] = {
        {"incoming faxes", account->IncomingQueue(), {In(0), In(1)}, true},
        {"nothing selected", account->IncomingQueue(), {}, false},
        {"a filed fax", local, {In(0)}, true},
        {"queued outgoing faxes", account->OutgoingQueue(), {Out(0)}, true},
        {"with a confidential one", account->OutgoingQueue(), {Out(0), confidential}, false},
        {"a received fax among outgoing ones", account->OutgoingQueue(), {Out(0), In(0)}, false},
        {"a sent fax with an attachment", sent, {SentFax(sent, true)}, true},
        {"a sent fax without attachments", sent, {SentFax(sent, true), SentFax(sent, false)}, false},
        {"the pending folder", pending, {Out(0)}, false},
        {"the account's row", account, {In(0)}, false},
        {"a contact in the incoming queue", account->IncomingQueue(), {contact}, true},
    };
    for (const Row& row : rows) {
        browser.folder = row.folder;
        browser.items = row.items;
        FXViewAction action(&browser);
        EXPECT_EQ(action.Enabled(), row.enabled) << row.name;
        EXPECT_TRUE(action.Visible()) << row.name;
    }
    HostViewer viewer;
    // A received fax would do in the main window, so it is the kind of window that disables the
    // action here.
    viewer.fax = In(0);
    EXPECT_FALSE(FXViewAction(&viewer).Enabled()) << "only the main window's selection is viewed";
}

TEST_F(QueueActions, ViewOpensAViewerPerSelectedFaxOrBringsTheOpenOneForward) {
    RecordingOpener opener;
    const auto contact = std::make_shared<FXContact>();
    // Stands for a viewer the user already has open on one of the selected faxes. Its counter
    // rises when the action brings it forward, not through the show call here.
    HostViewer open;
    open.fax = In(1);
    open.show();
    // Four items give two new viewers: In(0) and Out(0) get one each, the contact gets none and
    // In(1) has the open one.
    browser.items = {In(0), contact, In(1), Out(0)};

    FXViewAction action(&browser);
    action.Run();

    EXPECT_FALSE(action.Running()) << "no worker";
    EXPECT_EQ(open.shown, 1);
    ASSERT_EQ(opener.viewers.size(), 2) << "the contact is skipped, the open viewer reused";
    const std::shared_ptr<FXFax> expected[] = {In(0), Out(0)};
    for (int index = 0; index < 2; ++index) {
        EXPECT_EQ(opener.viewers[index].fax, expected[index]);
        EXPECT_EQ(opener.viewers[index].account, account);
        EXPECT_EQ(opener.viewers[index].objects, browser.items) << "pages through the whole list";
    }
}

TEST_F(QueueActions, ViewOpensThreeViewersInSelectionOrder) {
    RecordingOpener opener;
    HostViewer elsewhere;
    // Has the same ID as In(0) but is another object. Open viewers are matched by the fax object,
    // so this one must be left alone and In(0) gets a viewer of its own.
    elsewhere.fax = std::make_shared<FXIncomingFax>();
    elsewhere.fax->SetID(In(0)->ID());
    elsewhere.show();
    browser.items = {In(1), In(0), Out(1)};
    FXViewAction(&browser).Run();
    EXPECT_EQ(elsewhere.shown, 0) << "a viewer on an equal copy is not this fax's";
    ASSERT_EQ(opener.viewers.size(), 3);
    EXPECT_EQ(opener.viewers[0].fax, In(1));
    EXPECT_EQ(opener.viewers[1].fax, In(0));
    EXPECT_EQ(opener.viewers[2].fax, Out(1));
}
