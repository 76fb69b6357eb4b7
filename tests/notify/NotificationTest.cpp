/*
 * Checks how a notice derives its kind from the fax it is built with, and how long it keeps that
 * fax and its account.
 */
#include "notify/FXNotification.h"

#include "model/FXAccount.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXOutgoingFax.h"

#include "support/TestServices.h"

#include <gtest/gtest.h>

namespace {

// The highest of three bits decides for an outgoing fax: 16 is Failed, then 8 is Rejected, then 4
// is Sent. So 12 (8 + 4) is Rejected, 28 (16 + 8 + 4) is Failed, and -1, with every bit set, is
// Failed too. Other bits alone give None. A received fax is Received even in state 16.
TEST(NotificationTest, KindFollowsTheFaxClassAndTheOutgoingStateBits) {
    TestServices services;
    const auto account = FXAccount::New();
    const struct {
        bool incoming;
        int state;
        int kind;
    } cases[] = {
        {true, 0, FXNotification::Received},   {true, 16, FXNotification::Received},
        {false, 4, FXNotification::Sent},      {false, 8, FXNotification::Rejected},
        {false, 12, FXNotification::Rejected}, {false, 16, FXNotification::Failed},
        {false, 20, FXNotification::Failed},   {false, 24, FXNotification::Failed},
        {false, 28, FXNotification::Failed},   {false, -1, FXNotification::Failed},
        {false, 0, FXNotification::None},      {false, 1, FXNotification::None},
        {false, 2, FXNotification::None},      {false, 3, FXNotification::None},
        {false, 32, FXNotification::None},
    };
    for (const auto& c : cases) {
        std::shared_ptr<FXFax> fax;
        if (c.incoming)
            fax = std::make_shared<FXIncomingFax>();
        else
            fax = std::make_shared<FXOutgoingFax>();
        fax->SetState(c.state);
        const FXNotification notification(account, fax);
        EXPECT_EQ(notification.Kind(), c.kind) << c.incoming << ' ' << c.state;
        EXPECT_EQ(notification.Fax(), fax);
        EXPECT_EQ(notification.Account(), account);
    }
}

TEST(NotificationTest, KeepsItsFaxAfterTheQueueLetsGoAndDropsItOnClear) {
    TestServices services;
    const auto account = FXAccount::New();
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetState(4);
    FXNotification notification(account, fax);
    // Watches the fax without owning it; after the reset below the notice holds the only
    // reference.
    const std::weak_ptr<FXFax> watched = fax;
    fax.reset();

    ASSERT_FALSE(watched.expired());
    notification.Clear();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(notification.Account(), nullptr);
    // The kind outlasts the fax, so it cannot depend on asking the fax again.
    EXPECT_EQ(notification.Kind(), FXNotification::Sent);
}

} // namespace
