/*
 * Checks which notices the address book sends, and what becomes of the session, when an account
 * goes offline or gains and loses a local copy of a server entry.
 */
#include "AddressBookFixture.h"

#include "model/addressbook/FXContactHelper.h"

TEST_F(AddressBookTest, GoingOfflineUnloadsTheServerContactsAndClosesTheSession) {
    account->SetOnline(true);
    // The group list uses a typed backslash and t inside its field, so it does not split the
    // column.
    book->LoadServerContacts(*account, QStringLiteral("Name\tGroups\nAnn\t\\tTeam\\t\nBob\t\n"));
    const std::shared_ptr<FXContact> ann = account->Contacts().first();
    // Drops the notices of loading, leaving those of going offline.
    notices.heard.clear();

    account->SetOnline(false);
    EXPECT_TRUE(account->Contacts().isEmpty());
    EXPECT_EQ(notices.heard,
              (QStringList{"ItemRemoved:Bob", "ItemRemoved:Ann", "ContactRemoved:Team", "ItemRemoved:Team"}));
    // The held pointer keeps Ann usable after her removal, so the refusal comes from the closed
    // session. The identifier itself stays.
    EXPECT_FALSE(FXContactHelper::ClientContactToServerContact(account->SessionID(), ann->GetDictionary()));
    EXPECT_EQ(account->SessionID(), QStringLiteral("session-1"));
}

TEST_F(AddressBookTest, LocalCopiesOfServerEntriesAreAnnouncedOnTheAddressBook) {
    const std::shared_ptr<FXContact> entry = MakeContact(QStringLiteral("New"), FXContact::KindServer);
    account->AddLocalCopyOfServerContact(entry);
    EXPECT_EQ(book->Item(0, account.get()), entry);
    account->DeleteLocalCopyOfServerContact(entry);
    // Deleting twice is harmless: one removal is heard.
    account->DeleteLocalCopyOfServerContact(entry);
    EXPECT_TRUE(account->Contacts().isEmpty());
    EXPECT_EQ(notices.heard, (QStringList{"ItemAdded:New", "ItemRemoved:New"}));
}
