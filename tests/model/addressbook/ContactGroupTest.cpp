#include "AddressBookFixture.h"

#include "platform/PlatformExceptions.h"

namespace {

bool ListsGroup(const FXContact& contact, const FXContactGroup* group) {
    for (const std::weak_ptr<FXContactGroup>& each : *contact.Groups()) {
        if (each.lock().get() == group)
            return true;
    }
    return false;
}

} // namespace

TEST_F(AddressBookTest, MembershipIsKeptOnBothSides) {
    auto group = std::make_shared<FXContactGroup>();
    group->SetName(QStringLiteral("Sales"));
    book->AppendInternal(group);
    const std::shared_ptr<FXContact> ann = MakeContact(QStringLiteral("Ann"), FXContact::KindLocal);
    const std::shared_ptr<FXContact> bob = MakeContact(QStringLiteral("Bob"), FXContact::KindLocal);
    group->Append(ann);
    group->Append(bob);
    EXPECT_EQ(group->Count(), 2);
    EXPECT_EQ(group->IndexOf(bob.get()), 1);
    EXPECT_TRUE(ListsGroup(*ann, group.get()));

    const std::shared_ptr<FXContactGroup> copy = group->Clone();
    EXPECT_EQ(copy->Name(), QStringLiteral("Sales"));
    EXPECT_EQ(copy->Contact(1), bob);
    EXPECT_EQ(ann->Groups()->size(), 2);
    EXPECT_FALSE(copy->Parent());

    // A contact that is no member changes nothing; nor does the name it already has.
    notices.heard.clear();
    group->Remove(MakeContact(QStringLiteral("Nobody"), FXContact::KindLocal));
    group->SetName(QStringLiteral("Sales"));
    EXPECT_TRUE(notices.heard.isEmpty());
    EXPECT_THROW(group->Contact(2), OutOfBoundsException);
    EXPECT_THROW(group->Append(nullptr), NilObjectException);

    // The last member to leave takes the group out of its book; the clone in no book stays.
    group->DeleteAllContacts();
    EXPECT_EQ(notices.heard,
              (QStringList{"ContactRemoved:Sales", "ContactRemoved:Sales", "ItemRemoved:Sales"}));
    EXPECT_FALSE(ListsGroup(*ann, group.get()));
    EXPECT_TRUE(ListsGroup(*ann, copy.get()));
    EXPECT_FALSE(group->Parent());
    EXPECT_EQ(book->Count(nullptr), 0);
    copy->DeleteAllContacts();
    EXPECT_EQ(copy->Count(), 0);
    EXPECT_TRUE(ann->Groups()->isEmpty());
}

TEST_F(AddressBookTest, RemovingAGroupFreesItsMembers) {
    const std::shared_ptr<FXContact> ann = MakeContact(QStringLiteral("Ann"), FXContact::KindLocal);
    book->AppendInternal(ann);
    auto group = std::make_shared<FXContactGroup>();
    group->SetName(QStringLiteral("Friends"));
    book->AppendInternal(group);
    group->Append(ann);
    notices.heard.clear();
    book->Remove(group);
    // The members leave after the group left the book: their notices end at the group.
    EXPECT_EQ(notices.heard, QStringList{"ItemRemoved:Friends"});
    EXPECT_TRUE(ann->Groups()->isEmpty());
    EXPECT_EQ(book->Item(0), ann);

    // The book owns its groups; a member does not keep a group alive.
    const std::weak_ptr<FXContactGroup> gone = group;
    auto other = std::make_shared<FXContactGroup>();
    other->Append(ann);
    const std::weak_ptr<FXContactGroup> unowned = other;
    group.reset();
    other.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(unowned.expired());
}
