/*
 * Checks the line that a status bar controller writes into its window for the model it is given.
 * Small helpers build the models: accounts with a chosen number of faxes in each queue, local
 * folders, and address books of a set size. The fixture gives each phrase a text that repeats its
 * key, so an expected line shows which phrase was picked and whether a count went into it. The
 * tests hand a model to SetModel, change or replace it, and read the window's StaticMessage after
 * each step.
 */
#include "model/FXAccount.h"
#include "model/FXChangeHints.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "platform/PlatformExceptions.h"
#include "platform/UiThread.h"
#include "ui/base/FXWindow.h"
#include "windows/browser/FXStatusBarController.h"

#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A book of a set size; a negative size fails every count.
class SizedBook : public FXAddressBook {
public:
    explicit SizedBook(int size) : mSize(size) {}
    int Count(const FXAccount*) const override {
        // Zero is a valid size and is returned like the others, so the phrase for an empty book
        // can be tested apart from a failing count.
        if (mSize < 0)
            throw OutOfBoundsException(QStringLiteral("no count"));
        return mSize;
    }

private:
    int mSize;
};

class StatusWindow : public FXWindow {
public:
    // The window is the label's Qt parent and so deletes it.
    StatusWindow() { SetStatusBarMessage(new QLabel(this)); }
};

class Recorder : public FXMonitor {
public:
    bool ModelChanged(FXObject*, const QString& hint) override {
        hints << hint;
        return false;
    }
    QStringList hints;
};

std::shared_ptr<FXAccount> Account(bool online, int incoming, int outgoing) {
    auto account = FXAccount::New();
    for (int i = 0; i < incoming; ++i) {
        // The IDs count from 1 in each queue by itself: an account made with 5 and 12 has incoming
        // faxes 1 to 5 and outgoing faxes 1 to 12.
        auto fax = std::make_shared<FXIncomingFax>();
        fax->SetID(FXFaxID(i + 1));
        account->IncomingQueue()->Append(fax);
    }
    for (int i = 0; i < outgoing; ++i) {
        auto fax = std::make_shared<FXOutgoingFax>();
        fax->SetID(FXFaxID(i + 1));
        account->OutgoingQueue()->Append(fax);
    }
    // An offline account keeps the faxes put in above, so the offline row can show that its line
    // ignores counts of 5 and 12.
    account->SetOnline(online);
    return account;
}

template <class Folder> std::shared_ptr<Folder> LocalFolder(int count) {
    auto folder = std::make_shared<Folder>(TemporaryHome::Path());
    for (int i = 0; i < count; ++i) {
        auto fax = std::make_shared<FXOutgoingFax>();
        fax->SetSubject(QStringLiteral("Fax %1").arg(i));
        folder->Append(fax);
    }
    return folder;
}

class StatusBarControllerTest : public ::testing::Test {
protected:
    StatusBarControllerTest() {
        platform::UiThread::Attach();
        // The phrases for none and one keep their "~1": only a larger count is put in.
        for (const char* prefix :
             {"BrowserStatusIncomingFaxes", "BrowserStatusOutgoingFaxes", "BrowserStatusPendingFaxes",
              "BrowserStatusSentFaxes", "BrowserStatusAddressBookItems"}) {
            // For example, BrowserStatusSentFaxesNone reads "BrowserStatusSentFaxes none ~1",
            // while the Multiple text with 12 put in reads "BrowserStatusSentFaxes 12".
            const QString key = QLatin1String(prefix);
            services.SetText(key + QStringLiteral("None"), key + QStringLiteral(" none ~1"));
            services.SetText(key + QStringLiteral("One"), key + QStringLiteral(" one ~1"));
            services.SetText(key + QStringLiteral("Multiple"), key + QStringLiteral(" ~1"));
        }
        services.SetText(QStringLiteral("BrowserStatusAccountOffline"), QStringLiteral("Offline"));
    }

    TestServices services;
    StatusWindow window;
    // Takes a reference to the window, so it must stay declared after it: it is then built later
    // and destroyed first.
    FXStatusBarController status{window};
};

} // namespace

TEST_F(StatusBarControllerTest, TheLineTellsTheModelsCounts) {
    const struct Row {
        const char* name;
        // A function rather than a model, so that each model is built when its row's turn comes.
        std::function<std::shared_ptr<FXObject>()> model;
        const char* line;
    } rows[] = {
        {"none", [] { return nullptr; }, ""},
        {"offline", [] { return Account(false, 5, 12); }, "Offline"},
        {"online 0/1", [] { return Account(true, 0, 1); },
         "BrowserStatusIncomingFaxes none ~1 BrowserStatusOutgoingFaxes one ~1"},
        {"online 5/12", [] { return Account(true, 5, 12); },
         "BrowserStatusIncomingFaxes 5 BrowserStatusOutgoingFaxes 12"},
        {"online 1000/0", [] { return Account(true, 1000, 0); },
         "BrowserStatusIncomingFaxes 1000 BrowserStatusOutgoingFaxes none ~1"},
        {"pending 0", [] { return LocalFolder<FXPendingFaxesFolder>(0); },
         "BrowserStatusPendingFaxes none ~1"},
        {"pending 5", [] { return LocalFolder<FXPendingFaxesFolder>(5); }, "BrowserStatusPendingFaxes 5"},
        {"sent 1", [] { return LocalFolder<FXSentFaxesFolder>(1); }, "BrowserStatusSentFaxes one ~1"},
        {"sent 12", [] { return LocalFolder<FXSentFaxesFolder>(12); }, "BrowserStatusSentFaxes 12"},
        {"book 0", [] { return std::make_shared<SizedBook>(0); }, "BrowserStatusAddressBookItems none ~1"},
        {"book 1000", [] { return std::make_shared<SizedBook>(1000); }, "BrowserStatusAddressBookItems 1000"},
        {"queue", [] { return Account(true, 5, 0)->IncomingQueue(); }, ""},
    };
    for (const Row& row : rows) {
        // A known text goes in first: a row that expects an empty line then proves that the
        // controller cleared it, not that it was empty all along.
        window.SetStaticMessage(QStringLiteral("before"));
        status.SetModel(row.model());
        EXPECT_EQ(window.StaticMessage(), QLatin1String(row.line)) << row.name;
    }
}

TEST_F(StatusBarControllerTest, TheLineFollowsTheModelAndOnlyTheModel) {
    const std::shared_ptr<FXAccount> account = Account(true, 1, 0);
    status.SetModel(account);
    status.SetModel(account);
    Recorder later;
    account->AppendMonitor(&later);
    // Registered once: a second registration would be asked before the later monitor too.
    account->IncomingQueue()->Append(std::make_shared<FXIncomingFax>());
    // The append raises the incoming count from 1 to 2, so the phrase moves from the one form to
    // the counted form. The change was made to the queue, yet it reaches the monitors of its
    // account.
    EXPECT_EQ(window.StaticMessage(),
              QStringLiteral("BrowserStatusIncomingFaxes 2 BrowserStatusOutgoingFaxes none ~1"));
    EXPECT_EQ(later.hints, QStringList{FXChangeHints::ItemAdded});
    account->RemoveMonitor(&later);

    status.SetModel(std::make_shared<SizedBook>(3));
    // The account still changes here but is no longer the model, so the line must keep the book's
    // count of 3.
    account->IncomingQueue()->Append(std::make_shared<FXIncomingFax>());
    EXPECT_EQ(window.StaticMessage(), QStringLiteral("BrowserStatusAddressBookItems 3"));
}

TEST_F(StatusBarControllerTest, AFailingLineIsLoggedAndTheNoticeGoesOn) {
    auto book = std::make_shared<SizedBook>(-1);
    window.SetStaticMessage(QStringLiteral("before"));
    // The count already throws while the model is being set; the exception must not come out of
    // SetModel.
    status.SetModel(book);
    Recorder later;
    book->AppendMonitor(&later);
    book->Changed(nullptr, FXChangeHints::Name);
    // The later monitor stands behind the controller, so its hint shows that the controller's
    // failure did not cut the notice short.
    EXPECT_EQ(later.hints, QStringList{FXChangeHints::Name});
    EXPECT_EQ(window.StaticMessage(), QStringLiteral("before"));
    EXPECT_TRUE(services.LogLines().filter(QStringLiteral("FXStatusBarController.ModelChanged")).size() == 1);
    book->RemoveMonitor(&later);
}
