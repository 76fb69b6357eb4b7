/*
 * Opens a modal date sheet within a host window and checks the day it selects, the limits of its
 * calendar, the answer it gives on closing, and its texts, size and help entry. The tests open
 * sheets through the fixture, act on the sheet's own controls, and then read two results: the
 * outcome that the closing callback stored, and the sheet's Date. The stored outcome outlives the
 * sheet, so a test that reads it for several sheets has to clear it in between.
 */
#include "ui/chrome/FXMenuBar.h"
#include "windows/reports/FXDateWindow.h"

#include "support/SheetDismissal.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <optional>

namespace {

class DateWindow : public ::testing::Test {
protected:
    DateWindow() {
        host.SetContentSize(640, 480);
        host.show();
    }

    // A new date window within the host, shown; its answer goes into outcome.
    QPointer<FXDateWindow> Open(const QDate& initial, const QDate& minimum = {}, const QDate& maximum = {}) {
        // The QPointer handed back turns null once the sheet is deleted, so a test can assert that
        // a closed sheet still exists before it reads from it.
        auto* sheet = new FXDateWindow(initial, minimum, maximum);
        sheet->ShowModalWithin(&host, [this](FXSheet::Outcome answer) { outcome = answer; });
        return sheet;
    }

    // Declared before the host, so the services are built first and destroyed last.
    TestServices services;
    FXWindow host;
    // Empty until a sheet has answered. An empty optional equals no Outcome, so a callback that
    // never ran fails the comparison.
    std::optional<FXSheet::Outcome> outcome;
};

const QDate kMarch5(2024, 3, 5);

} // namespace

TEST_F(DateWindow, TheInitialDateIsKeptWithinTheLimits) {
    // The calendar's own widest range stands for an open side.
    QCalendarWidget open;
    const QDate earliest = open.minimumDate();
    const QDate latest = open.maximumDate();
    const QDate today = QDate::currentDate();
    struct Case {
        const char* what;
        QDate initial, minimum, maximum;
        QDate selected, shownMinimum, shownMaximum;
    };
    // A null limit leaves its side open, and a null initial date stands for today. An initial date
    // outside the limits moves to the nearer one: March 5 with a minimum of March 15 selects March
    // 15, and with a maximum of February 24 selects February 24.
    const Case cases[] = {
        {"within", kMarch5, kMarch5.addDays(-3), kMarch5.addDays(3), kMarch5, kMarch5.addDays(-3),
         kMarch5.addDays(3)},
        {"no limits", kMarch5, {}, {}, kMarch5, earliest, latest},
        {"a minimum only", kMarch5, kMarch5.addYears(-1), {}, kMarch5, kMarch5.addYears(-1), latest},
        {"a maximum only", kMarch5, {}, kMarch5.addDays(1), kMarch5, earliest, kMarch5.addDays(1)},
        {"before the minimum",
         kMarch5,
         kMarch5.addDays(10),
         {},
         kMarch5.addDays(10),
         kMarch5.addDays(10),
         latest},
        {"after the maximum",
         kMarch5,
         {},
         kMarch5.addDays(-10),
         kMarch5.addDays(-10),
         earliest,
         kMarch5.addDays(-10)},
        {"none", {}, {}, {}, today, earliest, latest},
        {"none after the maximum", {}, {}, today.addDays(-2), today.addDays(-2), earliest, today.addDays(-2)},
    };
    for (const Case& c : cases) {
        const QPointer<FXDateWindow> sheet = Open(c.initial, c.minimum, c.maximum);
        EXPECT_EQ(sheet->Calendar()->selectedDate(), c.selected) << c.what;
        EXPECT_EQ(sheet->Calendar()->minimumDate(), c.shownMinimum) << c.what;
        EXPECT_EQ(sheet->Calendar()->maximumDate(), c.shownMaximum) << c.what;
        sheet->CancelButton()->click();
    }
}

TEST_F(DateWindow, OkAnswersTheCalendarsDay) {
    QPointer<FXDateWindow> sheet = Open(kMarch5);
    // The preselected day is not yet an answer: Date stays invalid until the sheet is accepted.
    EXPECT_FALSE(sheet->Date().isValid());
    sheet->OKButton()->click();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->Closed());
    EXPECT_EQ(outcome, FXSheet::Outcome::Accepted);
    EXPECT_FALSE(sheet->Canceled());
    EXPECT_EQ(sheet->Date(), kMarch5);

    // Return in the calendar, on a day the user picked.
    outcome.reset();
    // The minimum equals the initial date, so the limit itself counts as allowed; March 14, picked
    // next, lies after it.
    sheet = Open(kMarch5, kMarch5, {});
    sheet->Calendar()->setSelectedDate(kMarch5.addDays(9));
    // The key goes to the calendar's inner item view, not to the sheet, and has to accept the
    // sheet without a click on OK.
    QTest::keyClick(sheet->Calendar()->findChild<QAbstractItemView*>(), Qt::Key_Return);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(outcome, FXSheet::Outcome::Accepted);
    EXPECT_EQ(sheet->Date(), kMarch5.addDays(9));
}

TEST_F(DateWindow, EveryOtherEndIsCancelAndLeavesTheDateUnset) {
    for (const Dismissal way : kDismissals) {
        SCOPED_TRACE(DismissalName(way));
        // Otherwise the answer of the previous way could pass for this one.
        outcome.reset();
        const QPointer<FXDateWindow> sheet = Open(kMarch5);
        // With a day picked that differs from the initial one, the sheet has a selection to
        // discard.
        sheet->Calendar()->setSelectedDate(kMarch5.addDays(1));
        Dismiss(*sheet, way);
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->Closed());
        EXPECT_EQ(outcome, FXSheet::Outcome::Cancelled);
        EXPECT_TRUE(sheet->Canceled());
        EXPECT_FALSE(sheet->Date().isValid());
    }
}

TEST_F(DateWindow, ShowsItsTextsAndNoHelp) {
    services.SetText(QStringLiteral("FXDateWindow"), QStringLiteral("Datum"));
    services.SetText(QStringLiteral("DateDateLabel"), QStringLiteral("Tag:"));
    services.SetText(QStringLiteral("OKButton"), QStringLiteral("Gut"));
    const QPointer<FXDateWindow> sheet = Open(kMarch5);
    EXPECT_EQ(sheet->Title(), QStringLiteral("Datum"));
    EXPECT_EQ(sheet->DateDateLabel()->text(), QStringLiteral("Tag:"));
    EXPECT_EQ(sheet->OKButton()->text(), QStringLiteral("Gut"));
    // A key without text keeps the design caption.
    EXPECT_EQ(sheet->CancelButton()->text(), QStringLiteral("Cancel"));
    // Fixed, at least of the design's size, with room for the calendar's whole month.
    EXPECT_EQ(sheet->minimumSize(), sheet->maximumSize());
    EXPECT_GE(sheet->width(), 247);
    EXPECT_GE(sheet->height(), 209);
    EXPECT_GE(sheet->Calendar()->width(), sheet->Calendar()->minimumSizeHint().width());
    EXPECT_GE(sheet->Calendar()->height(), sheet->Calendar()->minimumSizeHint().height());

    // The window names no help page: under a menu bar its help entry is disabled, and the
    // command opens nothing.
    QStringList opened;
    // The opener refers to a local list, so it must be taken out again before this test returns.
    FXWindow::SetHelpOpener([&](const QString& path) { opened << path; });
    FXMenuBar* bar = FXMenuBar::Instance();
    sheet->SetMenuBar(bar);
    bar->UpdateMenus(sheet);
    EXPECT_FALSE(bar->Find(QStringLiteral("MenuContextualHelp"))->Enabled());
    EXPECT_TRUE(bar->Find(QStringLiteral("MenuClose"))->Enabled());
    // Run answers true although the entry is disabled; that no page was opened shows only in the
    // list checked below.
    EXPECT_TRUE(sheet->MenuHandlers().Run(QStringLiteral("MenuContextualHelp")));
    FXWindow::SetHelpOpener({});
    EXPECT_TRUE(opened.isEmpty());
    sheet->CancelButton()->click();
}
