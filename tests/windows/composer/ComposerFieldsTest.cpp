/*
 * Opens composer windows on faxes of test accounts, works their widgets as a user would, and
 * checks the modified mark, the title, the popup rows and the fax that results. Each test first
 * registers its accounts, whose order gives their rows in the account popup, and then opens a
 * window on one of them. Widget changes reach the outgoing fax through MakeOutgoingFax, so it is
 * called again after a change before the fax is read.
 */
#include "ComposerFiles.h"
#include "ComposerFixture.h"

#include "model/FXAccount.h"
#include "model/FXUserGroup.h"
#include "model/fax/FXCoverPage.h"
#include "model/fax/FXFaxLine.h"
#include "model/fax/FXOutgoingFax.h"
#include "rpc/FXSessionContext.h"
#include "support/TestAccountRegistry.h"
#include "support/TestSession.h"
#include "ui/chrome/FXEditArea.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXPopupMenu.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimeEdit>

#include <functional>

namespace {

// Composers over accounts of the test's own list, each opened from a fax of its account.
class ComposerFields : public ComposerTest {
protected:
    // The session gets the registry while it is still empty; accounts added later are found
    // through it. The texts are fixed here because the tests compare whole rows and titles with
    // them.
    ComposerFields() {
        session.SetAccounts(&registry);
        services.SetText("NoSubject", "No subject");
        services.SetText("ComposerCoverPageNone", "None");
        services.SetText("ComposerFaxLineNextAvailable", "Next available");
    }

    // One flag grants or denies all four privileges together. Lines and cover page carry the
    // account's name, so a row left over from another account is recognised after a switch. The
    // account enters the registry last, when it is complete.
    std::shared_ptr<FXAccount> AddAccount(const QString& name, bool privileged) {
        auto account = FXAccount::New();
        account->SetName(name);
        account->SetOnline(true);
        account->User()->SetName(name + "-user");
        // The loop runs over pointers to setters, which must share one signature to fit in the
        // list. The call through such a pointer needs a plain object pointer, hence the get().
        for (auto allow : {&FXUser::SetAllowPrivate, &FXUser::SetAllowLineChange,
                           &FXUser::SetAllowPhoneCardChange, &FXUser::SetAllowUrgent})
            (account->User().get()->*allow)(privileged);
        for (const QString& line : {name + " line 1", name + " line 2"}) {
            auto faxLine = std::make_shared<FXFaxLine>();
            faxLine->SetName(line);
            faxLine->SetOutgoingEnabled(true);
            account->Server()->FaxLines() << faxLine;
        }
        auto coverPage = std::make_shared<FXCoverPage>();
        coverPage->SetName(name + " cover");
        account->Server()->CoverPages() << coverPage;
        registry.accounts << account;
        return account;
    }

    // The fax has its account and phone card before the window is made from it. Filling goes on
    // after Show, so the helper waits for its end; a test acting earlier could have its change
    // overwritten or counted as part of the filling. It uses EXPECT because a fatal assertion
    // cannot stand in a function that returns a value. Ownership goes to NewComposer and the
    // pointer returned is borrowed.
    FXComposerWindow* Opened(const std::shared_ptr<FXAccount>& account) {
        auto fax = std::make_shared<FXOutgoingFax>();
        fax->SetAccount(account);
        fax->SetPhoneCardInfo("card 7");
        FXComposerWindow* composer =
            NewComposer(std::make_unique<FXComposerWindow>(FXSessionContext::Current(), fax));
        composer->Show();
        EXPECT_TRUE(WaitFor([&] { return !composer->Populating(); }, 10000));
        return composer;
    }

    static QStringList Rows(const FXPopupMenu* popup) {
        QStringList rows;
        for (int row = 0; row < popup->count(); ++row)
            rows << popup->itemText(row);
        return rows;
    }

    TestSession session;
    TestAccountRegistry registry;
};

TEST_F(ComposerFields, EachHandledChangeMarksTheWindowModifiedExceptTheSendMode) {
    struct Case {
        const char* name;
        std::function<void(FXComposerWindow*)> change;
        bool modified;
    };
    const Case cases[] = {
        {"subject", [](FXComposerWindow* c) { c->Widgets().SubjectField->setText("Offer"); }, true},
        {"priority", [](FXComposerWindow* c) { c->Widgets().Priority->setCurrentIndex(3); }, true},
        {"cover page", [](FXComposerWindow* c) { c->Widgets().CoverPage->setCurrentIndex(1); }, true},
        {"fine resolution",
         [](FXComposerWindow* c) {
             // Choosing the cover page already marks the window modified, as the case above shows.
             // The mark is taken back so that the click alone has to set it again.
             c->Widgets().CoverPage->setCurrentIndex(1);
             c->SetDocumentModified(false);
             c->Widgets().ComposerFineResolution->click();
         },
         true},
        {"private", [](FXComposerWindow* c) { c->Widgets().ComposerPrivate->click(); }, true},
        {"billing 1", [](FXComposerWindow* c) { c->Widgets().BillingFields[0]->setText("b"); }, true},
        {"billing 3", [](FXComposerWindow* c) { c->Widgets().BillingFields[2]->setText("b"); }, true},
        {"sender", [](FXComposerWindow* c) { c->Widgets().SenderPopup->SetListIndex(0); }, true},
        {"fax line", [](FXComposerWindow* c) { c->Widgets().FaxLinePopup->setCurrentIndex(2); }, true},
        {"phone card", [](FXComposerWindow* c) { c->Widgets().PhoneCardField->SetText("card 8"); }, true},
        {"send later", [](FXComposerWindow* c) { c->Widgets().ComposerSendLater->click(); }, true},
        {"send now", [](FXComposerWindow* c) { c->Widgets().ComposerSendNow->click(); }, true},
        {"fax and e-mail without a cover page", [](FXComposerWindow* c) { ChooseSendMode(c, 2); }, false},
        {"e-mail", [](FXComposerWindow* c) { ChooseSendMode(c, 1); }, false},
        {"account", [](FXComposerWindow* c) { c->Widgets().AccountPopup->setCurrentIndex(1); }, true},
    };
    // The second account is there for the last case, which needs a row 1 to switch to.
    const auto account = AddAccount("A", true);
    AddAccount("B", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new window, since a mark set by one change would hide that the next one
        // sets none. The check before the change makes sure that opening and filling the window
        // did not set it.
        FXComposerWindow* composer = Opened(account);
        ASSERT_FALSE(composer->DocumentModified());
        c.change(composer);
        EXPECT_EQ(composer->DocumentModified(), c.modified);
    }
}

TEST_F(ComposerFields, TheTitleFollowsTheSubjectAndAnEmptyOneReadsNoSubject) {
    FXComposerWindow* composer = Opened(AddAccount("A", true));
    // The blanks around the subject are kept. "[*]" is Qt's placeholder for the modified sign and
    // is part of what windowTitle returns. The empty subject comes after one with text, so that
    // clearing the field is a real change; setting equal text would send no signal.
    for (const auto& [subject, title] : {std::pair<const char*, const char*>{" Offer ", " Offer [*]"},
                                         {"", "No subject[*]"},
                                         {"O", "O[*]"}}) {
        composer->Widgets().SubjectField->setText(subject);
        EXPECT_EQ(composer->windowTitle(), title);
    }
}

TEST_F(ComposerFields, AnAccountChangeTakesTheNewAccountsRowsAndPrivilegesAndKeepsThePhoneCard) {
    const auto a = AddAccount("A", true);
    const auto b = AddAccount("B", false);
    // Together with the group added below, this leaves Sales as the sole sender row; the user's
    // own name, "B-user", is not offered.
    b->User()->SetEnforceGroup(true);
    auto group = std::make_shared<FXUserGroup>();
    group->SetName("Sales");
    b->User()->Groups() << group;
    // Row 0 of the cover page popup is "None", so 1 selects B's first cover page.
    b->SetDefaultCoverPage(1);
    FXComposerWindow* composer = Opened(a);
    // Line, private mark and priority are set to values that B does not allow, so that the switch
    // has something to take back. Priority row 4 does not exist among B's two rows and falls to
    // the last of them, row 1.
    composer->Widgets().FaxLinePopup->setCurrentIndex(2);
    composer->Widgets().ComposerPrivate->setChecked(true);
    composer->Widgets().Priority->setCurrentIndex(4);

    composer->Widgets().AccountPopup->setCurrentIndex(1);
    EXPECT_EQ(composer->Account(), b);
    // A group-enforcing user sends as its groups only.
    EXPECT_EQ(Rows(composer->Widgets().SenderPopup), QStringList({"Sales"}));
    EXPECT_EQ(composer->Widgets().SenderPopup->currentIndex(), 0);
    EXPECT_EQ(Rows(composer->Widgets().CoverPage), QStringList({"None", "B cover"}));
    EXPECT_EQ(composer->Widgets().CoverPage->currentIndex(), 1);
    // The old server's line numbers mean nothing to the new one.
    EXPECT_EQ(Rows(composer->Widgets().FaxLinePopup),
              QStringList({"Next available", "1 - B line 1", "2 - B line 2"}));
    EXPECT_EQ(composer->Widgets().FaxLinePopup->currentIndex(), 0);
    EXPECT_FALSE(composer->Widgets().FaxLinePopup->isEnabled());
    EXPECT_FALSE(composer->Widgets().PhoneCardField->isEnabled());
    // The field is disabled for B but not emptied. The text has to survive there, because the fax
    // made after going back to A still carries "card 7".
    EXPECT_EQ(composer->Widgets().PhoneCardField->Text(), "card 7");
    EXPECT_FALSE(composer->Widgets().ComposerPrivate->isEnabled());
    EXPECT_FALSE(composer->Widgets().ComposerPrivate->isChecked());
    // Without the urgent privilege the priority keeps to its last row.
    EXPECT_EQ(composer->Widgets().Priority->count(), 2);
    EXPECT_EQ(composer->Widgets().Priority->currentIndex(), 1);
    EXPECT_TRUE(composer->DocumentModified());

    composer->Widgets().AccountPopup->setCurrentIndex(0);
    EXPECT_EQ(Rows(composer->Widgets().SenderPopup), QStringList({"A-user"}));
    EXPECT_TRUE(composer->Widgets().FaxLinePopup->isEnabled());
    EXPECT_TRUE(composer->Widgets().ComposerPrivate->isEnabled());
    composer->MakeOutgoingFax();
    EXPECT_EQ(composer->OutgoingFax()->AccountName(), "A");
    EXPECT_EQ(composer->OutgoingFax()->LineUse(), 0);
    EXPECT_EQ(composer->OutgoingFax()->PhoneCardInfo(), "card 7");
}

TEST_F(ComposerFields, SendLaterShowsAndSendsTheMomentItScheduled) {
    FXComposerWindow* composer = Opened(AddAccount("A", true));
    // The calendar shows another day than the one of the click.
    {
        // With its signals blocked the calendar shows a day nine days ahead without the window
        // hearing of it. The click then has to bring the calendar to the current day by itself.
        const QSignalBlocker silent(composer->Widgets().ScheduledDateField);
        composer->Widgets().ScheduledDateField->setSelectedDate(QDate::currentDate().addDays(9));
    }
    // The moments just before and after the click enclose the one the window schedules, so the
    // test need not know it exactly.
    const QDateTime before = FXSessionContext::Current().Now();
    composer->Widgets().ComposerSendLater->click();
    const QDateTime after = FXSessionContext::Current().Now();
    EXPECT_TRUE(composer->Widgets().ScheduledTimeField->isEnabled());
    EXPECT_EQ(composer->Widgets().ScheduledDateField->selectedDate(), before.date());
    composer->MakeOutgoingFax();
    // The minute of the click, as the time field shows it.
    const auto minute = [](const QDateTime& moment) {
        // Integer division drops the seconds: 125 becomes 120. The lower bound needs this, because
        // a click at 12:00:20 schedules 12:00:00, which lies before the moment measured.
        return moment.toSecsSinceEpoch() / 60 * 60;
    };
    EXPECT_GE(composer->OutgoingFax()->DateTime().toSecsSinceEpoch(), minute(before));
    EXPECT_LE(composer->OutgoingFax()->DateTime().toSecsSinceEpoch(), minute(after));

    // Only the time changes: today at that time, the calendar's day as shown. The field shows
    // no seconds, so none go out.
    composer->Widgets().ScheduledTimeField->setTime(QTime(6, 30, 15));
    composer->MakeOutgoingFax();
    EXPECT_EQ(composer->OutgoingFax()->DateTime(), QDateTime(before.date(), QTime(6, 30)));
    // Now the day alone changes, and 6:30 from the step before must stay.
    composer->Widgets().ScheduledDateField->setSelectedDate(before.date().addDays(2));
    composer->MakeOutgoingFax();
    EXPECT_EQ(composer->OutgoingFax()->DateTime(), QDateTime(before.date().addDays(2), QTime(6, 30)));

    // An e-mail goes now, and going back to a fax leaves it so.
    for (const int mode : {1, 0}) {
        // The e-mail mode comes first and resets the schedule; the fax mode after it must not
        // bring back the day and time chosen above.
        SCOPED_TRACE(mode);
        ChooseSendMode(composer, mode);
        EXPECT_TRUE(composer->Widgets().ComposerSendNow->isChecked());
        EXPECT_FALSE(composer->Widgets().ScheduledDateField->isEnabled());
        composer->MakeOutgoingFax();
        // Some time passes between making the fax and reading the clock, so the two may differ by
        // less than a minute in either direction. The moment scheduled before lay two days ahead
        // and would fail.
        EXPECT_LT(qAbs(composer->OutgoingFax()->DateTime().secsTo(FXSessionContext::Current().Now())), 60);
    }
}

} // namespace
