/*
 * Checks when a book reads its file, which contacts it admits, and what it drops when its file
 * changes or it is emptied. A test writes a tab-separated book into the temporary home, hands it
 * over with SetFile, and triggers the read through Load or Append. Where notices are compared, the
 * recorder is cleared after the setup, so that the expected list, whose order counts, holds just
 * the step under test.
 */
#include "AddressBookFixture.h"

#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>

namespace {

// Opening for writing truncates the file, so tests can share the name Book.nvb without seeing each
// other's rows.
QString WrittenBook(const QString& name, const QByteArray& content) {
    const QString path = QDir(TemporaryHome::Path()).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

std::shared_ptr<FXContactGroup> AddGroup(FXAddressBook& book, const QString& name) {
    auto group = std::make_shared<FXContactGroup>();
    group->SetName(name);
    book.AppendInternal(group);
    return group;
}

} // namespace

TEST_F(AddressBookTest, AppendReadsTheFileFirstAndTakesOnlyTheBooksOwnKinds) {
    book->SetFile(WrittenBook(QStringLiteral("Book.nvb"), "Name\nFrom File\n"));
    EXPECT_EQ(book->Count(nullptr), 0) << "setting the file reads nothing";
    notices.heard.clear();
    book->Append(MakeContact(QStringLiteral("New"), FXContact::KindLocal));
    // Append loads the file before it adds, so the contact from the file is announced ahead of the
    // new one. The Load that follows finds the reading done and returns false.
    EXPECT_EQ(notices.heard, (QStringList{"ItemAdded:From File", "ItemAdded:New"}));
    EXPECT_FALSE(book->Load());

    notices.heard.clear();
    for (const int kind : {FXContact::KindServer, FXContact::KindUnattached})
        book->Append(MakeContact(QStringLiteral("Other"), kind));
    EXPECT_EQ(book->Count(nullptr), 2);
    EXPECT_TRUE(notices.heard.isEmpty());
}

TEST_F(AddressBookTest, ABatchSkipsContactsOfOtherKindsAndIsAnnouncedOnce) {
    book->SetFile(WrittenBook(QStringLiteral("Book.nvb"), QByteArray()));
    book->Load();
    notices.heard.clear();
    const int kinds[] = {FXContact::KindLocal, FXContact::KindLocal, FXContact::KindServer,
                         FXContact::KindSystem, FXContact::KindLocal};
    QList<std::shared_ptr<FXContact>> batch;
    for (int i = 0; i < int(std::size(kinds)); ++i)
        batch << MakeContact(QStringLiteral("C%1").arg(i), kinds[i]);
    book->AppendManyContacts(batch);

    EXPECT_EQ(notices.heard, QStringList{"AllItemsAdded:"});
    // C2 is a server contact and is left out, so five contacts make four items. C4 moves up to
    // index 2, and the system contact C3 goes behind the local ones to index 3.
    ASSERT_EQ(book->Count(nullptr), 4);
    EXPECT_EQ(book->Item(2), batch[4]);
    EXPECT_EQ(book->Item(3), batch[3]);
    EXPECT_EQ(batch[4]->Parent(), book);
    EXPECT_FALSE(batch[2]->Parent());
    EXPECT_EQ(services.LogLines().filter(QStringLiteral("C2")).size(), 1);
}

TEST_F(AddressBookTest, SettingTheFileOfALoadedBookReplacesItsGroupsAndLocalContacts) {
    // The Groups column holds names set between tab marks, each written as a backslash and a t;
    // real tabs would split the column.
    const QString first = WrittenBook(QStringLiteral("First.nvb"), "Name\tGroups\nAnn\t\\tOld\\t\n");
    const QString second = WrittenBook(QStringLiteral("Second.nvb"), "Name\tGroups\nBo\t\\tNew\\t\n");
    book->SetFile(first);
    EXPECT_TRUE(book->Load());
    const std::shared_ptr<FXContact> system = MakeContact(QStringLiteral("Sys"), FXContact::KindSystem);
    book->AppendInternal(system);
    book->LoadServerContacts(*account, QStringLiteral("Name\nSrv\n"));
    notices.heard.clear();

    book->SetFile(second);
    EXPECT_EQ(book->Name(), QStringLiteral("Second"));
    EXPECT_EQ(notices.heard, (QStringList{"Name:", "File:", "ItemRemoved:Old", "ItemRemoved:Ann",
                                          "ItemAdded:New", "ContactAdded:New", "ItemAdded:Bo"}));
    // Groups count as items too: New, Bo and Sys, plus Srv from the account, make four. Sys was in
    // the book before New and Bo, yet stands behind them at index 2.
    EXPECT_EQ(book->Count(account.get()), 4);
    EXPECT_EQ(book->Item(2), system);
    EXPECT_FALSE(book->Group(QStringLiteral("Old")));
}

TEST_F(AddressBookTest, EmptyingKeepsServerContactsAndTheGroupsThatStillHaveMembers) {
    book->SetFile(WrittenBook(QStringLiteral("Book.nvb"), "Name\tGroups\nAnn\t\\tLocal\\tShared\\t\n"));
    book->Load();
    book->AppendInternal(MakeContact(QStringLiteral("Sys"), FXContact::KindSystem));
    book->LoadServerContacts(*account, QStringLiteral("Name\tGroups\nSrv\t\\tShared\\t\n"));
    AddGroup(*book, QStringLiteral("Unused"));

    book->Empty();
    // The two items left are the groups Shared and Unused. Shared loses Ann but still has Srv as a
    // member, while Unused had no member to lose and so is not taken out.
    EXPECT_EQ(book->Count(nullptr), 2);
    EXPECT_FALSE(book->Group(QStringLiteral("Local")));
    ASSERT_TRUE(book->Group(QStringLiteral("Shared")));
    EXPECT_EQ(book->Group(QStringLiteral("Shared"))->Count(), 1);
    EXPECT_TRUE(book->Group(QStringLiteral("Unused")));
    EXPECT_EQ(Names(account->Contacts()), QStringList{"Srv"});
}

TEST_F(AddressBookTest, GroupsAreFoundByTheirPresentNameInAnyLetterCase) {
    const std::shared_ptr<FXContactGroup> first = AddGroup(*book, QStringLiteral("Sales"));
    const std::shared_ptr<FXContactGroup> second = AddGroup(*book, QStringLiteral("SALES"));
    EXPECT_EQ(book->Group(QStringLiteral("sales")), first);

    first->SetName(QStringLiteral("Team"));
    EXPECT_EQ(book->Group(QStringLiteral("team")), first);
    // The rename frees the old name, so the lookup now reaches the second group, which the first
    // one had hidden.
    EXPECT_EQ(book->Group(QStringLiteral("sales")), second);
    book->Remove(second);
    EXPECT_FALSE(book->Group(QStringLiteral("Sales")));
    EXPECT_FALSE(book->Group(QStringLiteral("Nobody")));
}
