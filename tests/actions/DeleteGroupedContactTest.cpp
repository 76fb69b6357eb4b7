/*
 * Deletes one grouped-contact row through FXDeleteThread on a worker and checks the book, both
 * groups and the row itself afterwards.
 */
#include "actions/FXDeleteThread.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/addressbook/FXGroupedContact.h"
#include "rpc/SessionFixture.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"
#include "support/TestSession.h"

#include <gtest/gtest.h>

// A member row deleted takes the contact out of that group only: the book and the contact's
// other groups keep it, and nothing is asked even with confirmation on.
TEST(DeleteGroupedContact, TheContactLeavesThatGroupOnly) {
    TestServices services;
    FXPreferences preferences;
    services.SetPreferences(&preferences);
    // With confirmation off, the empty list of questions below would prove nothing.
    preferences.SetSetting(QStringLiteral("ConfirmBeforeDeleting"), true);
    TestSession session;
    TestPrompts prompts{session};

    const auto book =
        std::make_shared<FXAddressBook>(TemporaryHome::Path() + QStringLiteral("/Contacts.nvb"));
    auto contact =
        std::make_shared<FXContact>(QVariantMap{{QStringLiteral("FullName"), QStringLiteral("Ann")}});
    contact->SetKind(FXContact::KindLocal);
    book->Append(contact);
    // Both groups and the book hold the same contact object, so the pointer searches below tell
    // exactly which of them let it go.
    QList<std::shared_ptr<FXContactGroup>> groups;
    for (const char* name : {"Sales", "Board"}) {
        auto group = std::make_shared<FXContactGroup>();
        group->SetName(QLatin1String(name));
        group->Append(contact);
        book->Append(group);
        groups << group;
    }
    // The row pairs the contact with one group; groups[0], "Sales", is the one to lose it, while
    // "Board" keeps it.
    auto member = std::make_shared<FXGroupedContact>();
    member->SetContact(contact);
    member->SetGroup(groups[0]);

    // Checked before the delete too, so that finding the contact in the book afterwards means it
    // stayed there.
    ASSERT_NE(book->IndexOf(contact.get()), -1);
    TestProgress progress;
    FXDeleteThread thread({member}, &progress, nullptr, session);
    OnWorker([&] { thread.Run(); });
    EXPECT_TRUE(thread.Successful());
    EXPECT_TRUE(prompts.questions.isEmpty());
    EXPECT_EQ(groups[0]->IndexOf(contact.get()), -1);
    EXPECT_NE(groups[1]->IndexOf(contact.get()), -1);
    EXPECT_NE(book->IndexOf(contact.get()), -1);
    // The delete also clears the row's own links, so it no longer leads to the contact or the
    // group.
    EXPECT_FALSE(member->Contact());
    EXPECT_FALSE(member->Group());
}
