/*
 * Checks that the count handed to the icon controller's callback stays equal to the number of
 * unviewed faxes in an account's incoming queue. The fixture fills a queue, gives the account to
 * the controller and records in one vector what the callback gets. The first test clears that
 * vector before each change and compares it whole, so a needless extra count fails too. The second
 * lets it grow through a chain of queue changes and compares its last entry with a fresh walk of
 * the queue.
 */
#include "model/FXAccount.h"
#include "model/FXChangeHints.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "platform/UiThread.h"
#include "windows/browser/FXAppIconController.h"

#include "support/TestServices.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The counts the badge receives while the controller follows an account with two unviewed
// faxes and a viewed one.
class AppIconControllerTest : public ::testing::Test {
protected:
    AppIconControllerTest() {
        platform::UiThread::Attach();
        for (int id = 1; id <= 3; ++id) {
            auto each = std::make_shared<FXIncomingFax>();
            each->SetID(FXFaxID(id));
            each->SetViewed(id == 2);
            account->IncomingQueue()->Append(each);
        }
        // The queue is filled before the controller gets its model, and whatever count that
        // reports is dropped, so a test sees only what its own changes cause.
        controller.SetModel(account.get());
        counts.clear();
    }
    // Lets go of the account while the members still exist. The callback writes to counts, so
    // counts is declared before the controller and outlives it.
    ~AppIconControllerTest() override { controller.SetModel(nullptr); }

    TestServices services;
    std::shared_ptr<FXAccount> account = FXAccount::New();
    std::vector<int> counts;
    FXAppIconController controller{[this](int count) {
        counts.push_back(count);
    }};
};

} // namespace

TEST_F(AppIconControllerTest, OnlyAChangeOfViewingCountsTheQueueAgain) {
    FXIncomingFax& fax = *account->IncomingQueue()->Fax(0);
    const struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<int> counts;
    } cases[] = {
        {"subject", [&] { fax.SetSubject(QStringLiteral("Revised")); }, {}},
        {"status", [&] { fax.SetStatus(QStringLiteral("Printed")); }, {}},
        {"sender", [&] { fax.SetSender(QStringLiteral("Acme")); }, {}},
        {"sender number", [&] { fax.SetSenderNumber(QStringLiteral("+1 555 0100")); }, {}},
        {"date", [&] { fax.SetDateTime(QDateTime(QDate(2026, 5, 1), QTime(9, 0))); }, {}},
        {"viewed", [&] { fax.SetViewed(true); }, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counts.clear();
        c.change();
        // The five changes that leave viewing alone expect an empty list, not a repeated 2.
        // Viewing one of the two unviewed faxes expects the single entry 1.
        EXPECT_EQ(counts, c.counts);
    }
}

namespace {

std::shared_ptr<FXIncomingFax> IncomingFax(int id, int state) {
    auto fax = std::make_shared<FXIncomingFax>();
    fax->SetID(FXFaxID(id));
    fax->SetState(state);
    return fax;
}

// The count as a walk of the whole queue gives it.
int Recount(const FXIncomingQueue& queue) {
    int count = 0;
    for (int i = 0; i < queue.Count(); ++i)
        count += queue.Fax(i)->Viewed() ? 0 : 1;
    return count;
}

} // namespace

TEST_F(AppIconControllerTest, TheKeptCountEqualsARecountThroughTheQueuesChanges) {
    FXIncomingQueue& queue = *account->IncomingQueue();
    // IDs start at 100, clear of the 1 to 8 used elsewhere. The change notice goes out by hand
    // after loading is switched off, when the new list is complete.
    const auto reload = [&](std::vector<int> states) {
        queue.SetLoading(true);
        queue.DeleteAllFaxes();
        QList<std::shared_ptr<FXFax>> faxes;
        for (int i = 0; i < int(states.size()); ++i)
            faxes << IncomingFax(100 + i, states[size_t(i)]);
        queue.AppendAll(faxes);
        queue.SetLoading(false);
        queue.Changed(nullptr, FXChangeHints::AllItemsAdded);
    };
    // The cases build on one another: each works on the queue as the one before left it, so their
    // order matters.
    const struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"unviewed added",
         [&] {
             queue.Append(IncomingFax(4, 0));
         }},
        {"viewed added",
         [&] {
             queue.Append(IncomingFax(5, FXIncomingFax::ViewedState));
         }},
        {"fax of a listed ID left out",
         [&] {
             queue.Append(IncomingFax(4, FXIncomingFax::ViewedState));
         }},
        {"viewed",
         [&] {
             queue.Fax(0)->SetViewed(true);
         }},
        {"unviewed again",
         [&] {
             queue.Fax(1)->SetViewed(false);
         }},
        {"other state",
         [&] {
             queue.Fax(3)->SetState(6);
         }},
        {"viewed removed",
         [&] {
             queue.Remove(queue.Fax(0));
         }},
        {"unviewed removed",
         [&] {
             queue.Remove(queue.Count() - 1);
         }},
        {"several added at once",
         [&] {
             queue.AppendAll(
                 {IncomingFax(6, 0), IncomingFax(7, FXIncomingFax::ViewedState), IncomingFax(8, 2)});
         }},
        {"reloaded",
         [&] {
             reload({0, FXIncomingFax::ViewedState, 0, FXIncomingFax::ViewedState, 5});
         }},
        {"viewed after the reload",
         [&] {
             queue.Fax(0)->SetViewed(true);
         }},
        {"online",
         [&] {
             account->SetOnline(true);
         }},
        {"offline",
         [&] {
             account->SetOnline(false);
         }},
        {"reloaded after going offline",
         [&] {
             reload({0, 0, FXIncomingFax::ViewedState});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(queue.UnviewedCount(), Recount(queue));
        // The vector is not cleared between cases, so a change that reports nothing passes as long
        // as the last reported count still holds. The first case has to report, or there is no
        // last entry to read.
        ASSERT_FALSE(counts.empty());
        EXPECT_EQ(counts.back(), Recount(queue));
    }
    // The last reload empties the queue first, so the earlier cases have no say here: states 0, 0
    // and ViewedState leave two unviewed.
    EXPECT_EQ(counts.back(), 2);
}
