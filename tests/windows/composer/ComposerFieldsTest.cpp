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
    ComposerFields() {
        session.SetAccounts(&registry);
        services.SetText("NoSubject", "No subject");
        services.SetText("ComposerCoverPageNone", "None");
        services.SetText("ComposerFaxLineNextAvailable", "Next available");
    }

    std::shared_ptr<FXAccount> AddAccount(const QString& name, bool privileged) {
        auto account = FXAccount::New();
        account->SetName(name);
        account->SetOnline(true);
        account->User()->SetName(name + "-user");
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

    FXComposerWindow* Opened(const std::shared_ptr<FXAccount>& account) {
        auto fax = std::make_shared<FXOutgoingFax>();
        fax->SetAccount(account);
        fax->SetPhoneCardInfo("card 7");
        FXComposerWindow* composer = NewComposer(std::make_unique<FXComposerWindow>(fax));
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
        {"subject", [](FXComposerWindow* c) { c->SubjectField()->setText("Offer"); }, true},
        {"priority", [](FXComposerWindow* c) { c->Priority()->setCurrentIndex(3); }, true},
        {"cover page", [](FXComposerWindow* c) { c->CoverPage()->setCurrentIndex(1); }, true},
        {"fine resolution",
         [](FXComposerWindow* c) {
             c->CoverPage()->setCurrentIndex(1);
             c->SetDocumentModified(false);
             c->ComposerFineResolution()->click();
         },
         true},
        {"private", [](FXComposerWindow* c) { c->ComposerPrivate()->click(); }, true},
        {"billing 1", [](FXComposerWindow* c) { c->BillingField(1)->setText("b"); }, true},
        {"billing 3", [](FXComposerWindow* c) { c->BillingField(3)->setText("b"); }, true},
        {"sender", [](FXComposerWindow* c) { c->SenderPopup()->SetListIndex(0); }, true},
        {"fax line", [](FXComposerWindow* c) { c->FaxLinePopup()->setCurrentIndex(2); }, true},
        {"phone card", [](FXComposerWindow* c) { c->PhoneCardField()->SetText("card 8"); }, true},
        {"send later", [](FXComposerWindow* c) { c->ComposerSendLater()->click(); }, true},
        {"send now", [](FXComposerWindow* c) { c->ComposerSendNow()->click(); }, true},
        {"fax and e-mail without a cover page", [](FXComposerWindow* c) { ChooseSendMode(c, 2); }, false},
        {"e-mail", [](FXComposerWindow* c) { ChooseSendMode(c, 1); }, false},
        {"account", [](FXComposerWindow* c) { c->AccountPopup()->setCurrentIndex(1); }, true},
    };
    const auto account = AddAccount("A", true);
    AddAccount("B", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FXComposerWindow* composer = Opened(account);
        ASSERT_FALSE(composer->DocumentModified());
        c.change(composer);
        EXPECT_EQ(composer->DocumentModified(), c.modified);
    }
}

TEST_F(ComposerFields, TheTitleFollowsTheSubjectAndAnEmptyOneReadsNoSubject) {
    FXComposerWindow* composer = Opened(AddAccount("A", true));
    for (const auto& [subject, title] : {std::pair<const char*, const char*>{" Offer ", " Offer [*]"},
                                         {"", "No subject[*]"},
                                         {"O", "O[*]"}}) {
        composer->SubjectField()->setText(subject);
        EXPECT_EQ(composer->windowTitle(), title);
    }
}

TEST_F(ComposerFields, AnAccountChangeTakesTheNewAccountsRowsAndPrivilegesAndKeepsThePhoneCard) {
    const auto a = AddAccount("A", true);
    const auto b = AddAccount("B", false);
    b->User()->SetEnforceGroup(true);
    auto group = std::make_shared<FXUserGroup>();
    group->SetName("Sales");
    b->User()->Groups() << group;
    b->SetDefaultCoverPage(1);
    FXComposerWindow* composer = Opened(a);
    composer->FaxLinePopup()->setCurrentIndex(2);
    composer->ComposerPrivate()->setChecked(true);
    composer->Priority()->setCurrentIndex(4);

    composer->AccountPopup()->setCurrentIndex(1);
    EXPECT_EQ(composer->Account(), b);
    // A group-enforcing user sends as its groups only.
    EXPECT_EQ(Rows(composer->SenderPopup()), QStringList({"Sales"}));
    EXPECT_EQ(composer->SenderPopup()->currentIndex(), 0);
    EXPECT_EQ(Rows(composer->CoverPage()), QStringList({"None", "B cover"}));
    EXPECT_EQ(composer->CoverPage()->currentIndex(), 1);
    // The old server's line numbers mean nothing to the new one.
    EXPECT_EQ(Rows(composer->FaxLinePopup()),
              QStringList({"Next available", "1 - B line 1", "2 - B line 2"}));
    EXPECT_EQ(composer->FaxLinePopup()->currentIndex(), 0);
    EXPECT_FALSE(composer->FaxLinePopup()->isEnabled());
    EXPECT_FALSE(composer->PhoneCardField()->isEnabled());
    EXPECT_EQ(composer->PhoneCardField()->Text(), "card 7");
    EXPECT_FALSE(composer->ComposerPrivate()->isEnabled());
    EXPECT_FALSE(composer->ComposerPrivate()->isChecked());
    // Without the urgent privilege the priority keeps to its last row.
    EXPECT_EQ(composer->Priority()->count(), 2);
    EXPECT_EQ(composer->Priority()->currentIndex(), 1);
    EXPECT_TRUE(composer->DocumentModified());

    composer->AccountPopup()->setCurrentIndex(0);
    EXPECT_EQ(Rows(composer->SenderPopup()), QStringList({"A-user"}));
    EXPECT_TRUE(composer->FaxLinePopup()->isEnabled());
    EXPECT_TRUE(composer->ComposerPrivate()->isEnabled());
    composer->MakeOutgoingFax();
    EXPECT_EQ(composer->OutgoingFax()->AccountName(), "A");
    EXPECT_EQ(composer->OutgoingFax()->LineUse(), 0);
    EXPECT_EQ(composer->OutgoingFax()->PhoneCardInfo(), "card 7");
}

TEST_F(ComposerFields, SendLaterShowsAndSendsTheMomentItScheduled) {
    FXComposerWindow* composer = Opened(AddAccount("A", true));
    // The calendar shows another day than the one of the click.
    {
        const QSignalBlocker silent(composer->ScheduledDateField());
        composer->ScheduledDateField()->setSelectedDate(QDate::currentDate().addDays(9));
    }
    const QDateTime before = FXSessionContext::Current().Now();
    composer->ComposerSendLater()->click();
    const QDateTime after = FXSessionContext::Current().Now();
    EXPECT_TRUE(composer->ScheduledTimeField()->isEnabled());
    EXPECT_EQ(composer->ScheduledDateField()->selectedDate(), before.date());
    composer->MakeOutgoingFax();
    // The minute of the click, as the time field shows it.
    const auto minute = [](const QDateTime& moment) {
        return moment.toSecsSinceEpoch() / 60 * 60;
    };
    EXPECT_GE(composer->OutgoingFax()->DateTime().toSecsSinceEpoch(), minute(before));
    EXPECT_LE(composer->OutgoingFax()->DateTime().toSecsSinceEpoch(), minute(after));

    // Only the time changes: today at that time, the calendar's day as shown. The field shows
    // no seconds, so none go out.
    composer->ScheduledTimeField()->setTime(QTime(6, 30, 15));
    composer->MakeOutgoingFax();
    EXPECT_EQ(composer->OutgoingFax()->DateTime(), QDateTime(before.date(), QTime(6, 30)));
    composer->ScheduledDateField()->setSelectedDate(before.date().addDays(2));
    composer->MakeOutgoingFax();
    EXPECT_EQ(composer->OutgoingFax()->DateTime(), QDateTime(before.date().addDays(2), QTime(6, 30)));

    // An e-mail goes now, and going back to a fax leaves it so.
    for (const int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        ChooseSendMode(composer, mode);
        EXPECT_TRUE(composer->ComposerSendNow()->isChecked());
        EXPECT_FALSE(composer->ScheduledDateField()->isEnabled());
        composer->MakeOutgoingFax();
        EXPECT_LT(qAbs(composer->OutgoingFax()->DateTime().secsTo(FXSessionContext::Current().Now())), 60);
    }
}

} // namespace
