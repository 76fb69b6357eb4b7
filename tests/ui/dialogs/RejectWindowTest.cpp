/*
 * Opens the reject sheet for an account whose user is jdoe and checks the proposed reason, the
 * Reject button, the reason handed back and where the text is drawn. The proposal comes from the
 * localized text RejectDefaultReason, so each test that needs one sets it before opening the
 * sheet.
 */
#include "DialogFixture.h"

#include "model/FXAccount.h"
#include "model/FXUser.h"
#include "ui/chrome/FXEditField.h"
#include "ui/dialogs/FXRejectWindow.h"

#include <QPushButton>
#include <QTest>

namespace {

std::shared_ptr<FXAccount> Account() {
    auto account = FXAccount::New();
    account->User()->SetName(QStringLiteral("jdoe"));
    return account;
}

using RejectWindowTest = DialogTest;

} // namespace

TEST_F(RejectWindowTest, ProposesTheDefaultReasonWithTheUsersNameWhollySelected) {
    // The mark ~1 gives way to the user's name: "Refused by ~1." becomes "Refused by jdoe."
    services.SetText(QStringLiteral("RejectDefaultReason"), QStringLiteral("Refused by ~1."));
    const QPointer<FXRejectWindow> sheet = Open<FXRejectWindow>(Account());
    EXPECT_EQ(sheet->ReasonField()->Text(), QStringLiteral("Refused by jdoe."));
    EXPECT_EQ(sheet->ReasonField()->selectedText(), QStringLiteral("Refused by jdoe."));
    EXPECT_TRUE(sheet->RejectReject()->isEnabled());

    // The whole proposal is selected, so the first key replaces it and no part of it is left
    // before "Spam".
    QTest::keyClicks(sheet->ReasonField(), QStringLiteral("Spam"));
    EXPECT_EQ(sheet->ReasonField()->Text(), QStringLiteral("Spam"));
}

TEST_F(RejectWindowTest, RejectIsEnabledForAnyTextAndStoresItAsShown) {
    services.SetText(QStringLiteral("RejectDefaultReason"), QStringLiteral("Refused by ~1."));
    struct Case {
        QString typed;
        bool enabled;
    };
    for (const Case& c : {Case{QString(), false}, Case{QStringLiteral(" "), true},
                          Case{QStringLiteral("  Not ours "), true}}) {
        SCOPED_TRACE(c.typed.toStdString());
        const QPointer<FXRejectWindow> sheet = Open<FXRejectWindow>(Account());
        FXEditField& field = *sheet->ReasonField();
        // Removes the proposed reason first, so that the field holds exactly the case's text. For
        // the empty case nothing is typed after it, and Reject has to be disabled.
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, c.typed);
        EXPECT_EQ(sheet->RejectReject()->isEnabled(), c.enabled);
        QTest::keyClick(sheet.data(), Qt::Key_Return);
        EXPECT_EQ(sheet->Closed(), c.enabled);
        if (!c.enabled) {
            // A refused Return leaves the sheet open, so it is cancelled before the next case.
            sheet->CancelButton()->click();
            continue;
        }
        EXPECT_FALSE(sheet->Canceled());
        EXPECT_EQ(sheet->Reason(), c.typed);
    }
}

// No default text is set here, so the field is empty and Reject waits for the first key.
TEST_F(RejectWindowTest, WithoutADefaultReasonTheFieldOpensEmptyAndRejectDisabled) {
    const QPointer<FXRejectWindow> sheet = Open<FXRejectWindow>(Account());
    EXPECT_EQ(sheet->ReasonField()->Text(), QString());
    EXPECT_FALSE(sheet->RejectReject()->isEnabled());
}

TEST_F(RejectWindowTest, TheReasonStartsAtTheTopOfItsTallField) {
    services.SetText(QStringLiteral("RejectDefaultReason"), QStringLiteral("Refused by ~1."));
    const QPointer<FXRejectWindow> sheet = Open<FXRejectWindow>(Account());
    FXEditField& field = *sheet->ReasonField();
    // Without a field of more than three lines the last check would prove little. At height 90 a
    // line is under 30, so a centred one would start below 30, while the limit is 90 / 4 = 22.
    ASSERT_GT(field.height(), 3 * field.fontMetrics().height());
    // The first row inside the frame where anything is drawn over the field's blank background.
    const QImage shown = field.grab().toImage();
    // Taken near the bottom, half way across, where a single line at the top does not reach.
    const QRgb blank = shown.pixel(shown.width() / 2, shown.height() - 5);
    // Both loops stop at the first pixel that differs, since their conditions test top as well.
    // The 4 pixels left out at each edge keep the frame from counting as text.
    int top = -1;
    for (int y = 4; y < shown.height() - 4 && top < 0; ++y)
        for (int x = 4; x < shown.width() - 4 && top < 0; ++x)
            if (shown.pixel(x, y) != blank)
                top = y;
    // A field with nothing drawn leaves top at -1, which would pass the check below.
    ASSERT_GE(top, 0) << "the reason shows";
    EXPECT_LT(top, shown.height() / 4);
}
