#include "model/FXAccount.h"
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
        controller.SetModel(account.get());
        counts.clear();
    }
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
        EXPECT_EQ(counts, c.counts);
    }
}
