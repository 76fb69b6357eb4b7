/*
 * Checks the composer's form as plain data, without a window: when it may be sent, what
 * ApplyChanges writes onto an outgoing fax, and how priority rows and values convert. The sendable
 * rule runs over a table of cases, each building a form from a mode and a few counts. The apply
 * tests fill a form, hand it a fax that already holds something, and read the fax back. The moment
 * of sending is passed in, so the expected date does not hang on the clock.
 */
#include "model/FXAccount.h"
#include "model/FXServer.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFax.h"
#include "model/fax/FXOutgoingFax.h"
#include "platform/PlatformExceptions.h"
#include "windows/composer/FXComposerForm.h"

#include <gtest/gtest.h>

namespace {

// The fax number follows from the name: "A" gets "A-fax". The tests tell contacts apart by the
// name alone.
std::shared_ptr<FXContact> Contact(const QString& name) {
    return std::make_shared<FXContact>(QVariantMap{{"FullName", name}, {"FaxNumber", name + "-fax"}});
}

// An attachment with a page count and no file behind it, which is enough for the page total.
std::shared_ptr<FXAttachment> Pages(int count) {
    auto attachment = std::make_shared<FXAttachment>();
    attachment->SetPageCount(count);
    return attachment;
}

// The rows below fill this by position. Several fields in a row are plain ints, so swapping two of
// them would still compile and quietly change what each case means.
struct SendableCase {
    const char* name;
    int sendMode;
    int recipients;
    int coverPage;
    int attachments;
    bool sendable;
};

// GoogleTest finds this through the argument's namespace and prints a failing case by its name;
// without it the message would show the struct's raw bytes.
void PrintTo(const SendableCase& c, std::ostream* out) {
    *out << c.name;
}

class FormSendable : public ::testing::TestWithParam<SendableCase> {};

} // namespace

// The form decides without a window: recipients, and for a fax a cover page or pages.
TEST_P(FormSendable, FollowsTheSendModesRule) {
    const SendableCase& c = GetParam();
    FXComposerForm form;
    form.sendMode = c.sendMode;
    form.coverPage = c.coverPage;
    for (int i = 0; i < c.recipients; ++i)
        form.recipients << FXComposerForm::Recipient{Contact(QString::number(i)), {}};
    for (int i = 0; i < c.attachments; ++i)
        form.attachments << Pages(1);
    EXPECT_EQ(form.Sendable(), c.sendable);
}

// A cover page of 0 and one of -1 both count as none. Mode 2 goes with a recipient alone, modes 1
// and 3 also need a cover page or an attachment, and mode 0 fails even with all three.
INSTANTIATE_TEST_SUITE_P(Cases, FormSendable,
                         ::testing::Values(SendableCase{"fax with a cover page", 1, 1, 2, 0, true},
                                           SendableCase{"fax with an attachment", 1, 2, 0, 1, true},
                                           SendableCase{"fax with neither", 1, 1, 0, 0, false},
                                           SendableCase{"no cover page row selected", 1, 1, -1, 0, false},
                                           SendableCase{"fax without recipients", 1, 0, 1, 1, false},
                                           SendableCase{"e-mail needs no pages", 2, 1, 0, 0, true},
                                           SendableCase{"e-mail without recipients", 2, 0, 0, 1, false},
                                           SendableCase{"fax and e-mail needs pages", 3, 1, 0, 0, false},
                                           SendableCase{"fax and e-mail with pages", 3, 1, 0, 1, true},
                                           SendableCase{"no send mode", 0, 1, 1, 1, false}));

// ApplyChanges writes the whole form onto the fax: a group's members each, the pages of every
// attachment counted, line breaks stored as the server keeps them, the moment now or scheduled.
TEST(ComposerFormModel, ApplyChangesWritesTheFormOntoTheFax) {
    auto account = FXAccount::New();
    account->SetName("Desk");
    account->Server()->SetName("Main");
    account->Server()->SetAddress("fax.example.com");
    auto group = std::make_shared<FXContactGroup>();
    group->SetName("Pair");
    group->Append(Contact("B"));
    group->Append(Contact("C"));
    const QDateTime now(QDate(2026, 5, 4), QTime(9, 30));
    const QDateTime later(QDate(2026, 5, 5), QTime(8, 15));

    // An unset schedule takes the moment passed in, 9:30 on the 4th; a set one wins over it, 8:15
    // on the 5th.
    const struct {
        QDateTime scheduled;
        QDateTime sent;
    } moments[] = {{{}, now}, {later, later}};
    for (const auto& moment : moments) {
        FXComposerForm form;
        form.account = account;
        form.sender = "ann";
        form.sendMode = 3;
        form.coverPage = 2;
        form.fineResolution = true;
        form.subject = "Offer";
        form.priority = FXComposerForm::PriorityOfRow(3);
        form.confidential = true;
        // Mixes two kinds of line break: the \r\n has to become one \r, not two, so three lines
        // come back with two breaks.
        form.comment = "one\r\ntwo\nthree";
        form.billing = {"a", "b", "c"};
        form.lineUse = 2;
        form.phoneCardInfo = "card";
        form.scheduled = moment.scheduled;
        form.recipients = {{Contact("A"), FXFax::ModeCC}, {group, {}}};
        form.attachments = {Pages(2), Pages(3)};

        FXOutgoingFax fax;
        // Old content for the form to replace; on an empty fax a leftover file or recipient could
        // not show.
        fax.SetCoverPageFile("/cover.nvt");
        fax.AppendRecipient(Contact("Old"), {});
        form.ApplyChanges(fax, now);

        EXPECT_EQ(fax.AccountName(), "Desk");
        EXPECT_EQ(fax.ServerName(), "Main");
        EXPECT_EQ(fax.ServerAddress(), "fax.example.com");
        EXPECT_EQ(fax.Sender(), "ann");
        EXPECT_EQ(fax.SendMode(), 3);
        EXPECT_EQ(fax.CoverPage(), 2);
        EXPECT_TRUE(fax.FineResolution());
        EXPECT_EQ(fax.Subject(), "Offer");
        // The value of row 3, which the form got through PriorityOfRow.
        EXPECT_EQ(fax.Priority(), 75);
        EXPECT_TRUE(fax.Confidential());
        EXPECT_EQ(fax.Comment(), "one\rtwo\rthree");
        EXPECT_EQ(fax.Billing(), (QStringList{"a", "b", "c"}));
        EXPECT_EQ(fax.LineUse(), 2);
        EXPECT_EQ(fax.PhoneCardInfo(), "card");
        EXPECT_EQ(fax.DateTime(), moment.sent);
        QStringList names;
        for (int i = 0; i < fax.RecipientCount(); ++i)
            names << fax.Recipient(i)->Value("FullName").toString();
        EXPECT_EQ(names, (QStringList{"A", "B", "C"})) << "the old recipients gone, the group's members each";
        EXPECT_EQ(fax.RecipientMode(0), FXFax::ModeCC);
        EXPECT_TRUE(fax.CoverPageFile().isEmpty()) << "the cover page is the first attachment now";
        EXPECT_EQ(fax.AttachmentCount(), 2);
        // The attachments' pages, 2 + 3; the chosen cover page 2 adds none to the count.
        EXPECT_EQ(fax.PageCount(), 5);
    }
}

// Without an account the fax has nowhere to go: nothing is written.
TEST(ComposerFormModel, ApplyChangesWithoutAnAccountFailsAndLeavesTheFax) {
    FXComposerForm form;
    form.subject = "Offer";
    FXOutgoingFax fax;
    // Differs from the form's subject, so a write made before the exception would show.
    fax.SetSubject("Kept");
    EXPECT_THROW(form.ApplyChanges(fax, QDateTime::currentDateTime()), NilObjectException);
    EXPECT_EQ(fax.Subject(), "Kept");
}

// The priority popup's rows and the fax's priorities map both ways; an unknown one is bulk.
TEST(ComposerFormModel, PriorityRowsMapBothWays) {
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(FXComposerForm::RowOfPriority(FXComposerForm::PriorityOfRow(row)), row) << row;
    EXPECT_EQ(FXComposerForm::PriorityOfRow(-1), 25) << "no row is normal";
    // 60 is no row's value and is not rounded to a near one: it falls to row 0.
    EXPECT_EQ(FXComposerForm::RowOfPriority(60), 0);
}
