/*
 * Drives a report window through its controls and checks what it lists, shows and remembers. A
 * typical test puts faxes into a queue of the fixture's account, opens a window on it, changes an
 * option and waits for the rebuild that follows before it reads the report. Option changes start
 * the refresh timer, so the rebuild count tells the new report from the old one, while filter
 * dates, texts and control states are read straight after the change. The fixture's clock,
 * preferences and page setup feed the window, and tests change them to steer it.
 */
#include "ReporterWindowFixture.h"

#include "model/FXChangeHints.h"
#include "ui/chrome/ConItem.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/chrome/FXToolbar.h"
#include "ui/chrome/HCMenu.h"
#include "ui/pageview/FXPicturePane.h"
#include "windows/reports/FXDateWindow.h"

#include "support/LocalZone.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// An invalid date, used both for a fax without a date and as the expected end of an open range. Qt
// compares two invalid dates as equal, so EXPECT_EQ works on it.
const QDateTime kUndated;

// A folder that is no queue: a report on it has no type.
class PlainFolder : public FXFolder {
public:
    int Count() const override { return int(items.size()); }
    std::shared_ptr<FXObject> Item(int index) const override { return items.at(index); }
    QList<std::shared_ptr<FXObject>> items;
};

// The result is in local time, so the same arguments name another moment once a test has set its
// own time zone.
QDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// The six controls of the custom date range.
QList<QWidget*> DateControls(const FXReporterWindow& window) {
    return {window.ReporterFromLabel(), window.StartDateField(), window.StartDateButton(),
            window.ReporterToLabel(),   window.EndDateField(),   window.EndDateButton()};
}

// With false it demands that all of them are disabled, which is more than the negation of
// AllEnabled(controls, true): that would pass with a single disabled control.
bool AllEnabled(const QList<QWidget*>& controls, bool enabled) {
    return std::all_of(controls.begin(), controls.end(),
                       [enabled](const QWidget* control) { return control->isEnabled() == enabled; });
}

// The order matters: the status filter test picks its boxes by index, 0 for sent up to 3 for
// suspended.
QList<QCheckBox*> StatusBoxes(const FXReporterWindow& window) {
    return {window.ReporterIncludeSent(), window.ReporterIncludeFailed(), window.ReporterIncludeRejected(),
            window.ReporterIncludeSuspended()};
}

} // namespace

// The kind of folder decides the title, the sort choices, the help entry and whether the status
// filters show. The scope choices, the disabled date controls and the ticked status boxes are the
// same for the three folders.
TEST_F(ReporterTest, OpensOnItsQueueByReportType) {
    AddIncoming(QStringLiteral("older"), At(2024, 3, 1, 9));
    AddIncoming(QStringLiteral("newer"), At(2024, 3, 5, 9));
    AddOutgoing(QStringLiteral("sent"), QStringLiteral("Sent"), At(2024, 3, 2));
    auto folder = std::make_shared<PlainFolder>();
    // The folder holds a fax, so the empty report expected for it comes from its missing type and
    // not from a lack of items.
    folder->items << std::make_shared<FXIncomingFax>();
    const struct Case {
        const char* name;
        std::shared_ptr<FXFolder> folder;
        int type;
        const char* title;
        int sortRows;
        bool filtersShown;
        const char* subjects;
        bool help;
    } cases[] = {
        {"incoming", account->IncomingQueue(), 1, "ReporterIncomingFaxesTitle", 5, false, "newer older",
         true},
        {"outgoing", account->OutgoingQueue(), 2, "ReporterOutgoingFaxesTitle", 5, true, "sent", true},
        {"other folder", folder, 0, "FXReporterWindow", 0, true, "", false},
    };
    for (const Case& c : cases) {
        FXReporterWindow window(c.folder, session, PageSetup());
        Open(window);
        EXPECT_EQ(window.Type(), c.type) << c.name;
        EXPECT_EQ(window.windowTitle(), QLatin1String(c.title)) << c.name;
        EXPECT_EQ(window.TitleField()->Text(), QLatin1String(c.title)) << c.name;
        // The title opens selected, so that typing replaces it.
        EXPECT_EQ(window.TitleField()->selectedText(), QLatin1String(c.title)) << c.name;

        FXPopupMenu* scope = window.Scope();
        ASSERT_EQ(scope->RowCount(), 5) << c.name;
        EXPECT_EQ(scope->ListIndex(), 0) << c.name;
        // Row and tag differ: the first three tags are one above their rows, row 3 has none, and
        // the custom dates have 4 as both row and tag.
        const QList<QVariant> tags = {1, 2, 3, QVariant(), 4};
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(scope->RowTag(row), tags[row]) << c.name << " row " << row;
        EXPECT_EQ(scope->RowText(1), QStringLiteral("ReporterFaxesOfToday")) << c.name;
        EXPECT_EQ(window.Sort()->RowCount(), c.sortRows) << c.name;
        // A popup without rows has no selection, which reads as -1.
        EXPECT_EQ(window.Sort()->ListIndex(), c.sortRows ? 0 : -1) << c.name;
        EXPECT_FALSE(window.ReporterAscending()->isChecked()) << c.name;
        EXPECT_TRUE(AllEnabled(DateControls(window), false)) << c.name;
        EXPECT_TRUE(window.StartDateField()->Text().isEmpty()) << c.name;
        EXPECT_FALSE(window.FilterStartDate().isValid() || window.FilterEndDate().isValid()) << c.name;
        EXPECT_EQ(window.ReporterFiltersBox()->isVisibleTo(&window), c.filtersShown) << c.name;
        // The boxes stay ticked even where they are hidden, so an incoming report starts with the
        // same filter state as an outgoing one.
        for (QCheckBox* box : StatusBoxes(window)) {
            EXPECT_EQ(box->isVisibleTo(&window), c.filtersShown) << c.name;
            EXPECT_TRUE(box->isChecked()) << c.name;
        }
        EXPECT_EQ(Subjects(window), c.subjects) << c.name;
        // The report without any fax also counts as one page.
        EXPECT_EQ(window.ProgressText()->text(), QStringLiteral("1 page")) << c.name;

        // The menu entries are brought up to date for this window first; the enabled and checked
        // states below are read after that.
        FXMenuBar::Instance()->UpdateMenus(&window);
        EXPECT_EQ(window.MenuEntry(QStringLiteral("MenuContextualHelp"))->Enabled(), c.help) << c.name;
        EXPECT_TRUE(window.MenuViewToolbar()->Checked()) << c.name;
    }
}

// Keystrokes and clicks that come while a rebuild waits are answered by that one rebuild.
TEST_F(ReporterTest, QuickChangesCostOneRebuild) {
    AddIncoming(QStringLiteral("a"), At(2024, 3, 1));
    AddIncoming(QStringLiteral("b"), At(2024, 3, 2));
    FXReporterWindow window(account->IncomingQueue(), session, PageSetup());
    Open(window);
    // The exact count matters here, since the test then expects just one more for three changes.
    ASSERT_EQ(window.Rebuilds(), 1);
    EXPECT_EQ(Subjects(window), "b a");
    window.TitleField()->SetText(QStringLiteral("March"));
    window.Sort()->SetListIndex(2);
    window.ReporterAscending()->click();
    Rebuilt(window, 1);
    EXPECT_EQ(window.Rebuilds(), 2);
    // An idle timer shows that no further rebuild is due; otherwise the count of 2 could still
    // grow after the check.
    EXPECT_FALSE(window.RefreshTimer()->isActive());
    // By subject, ascending: the rebuild read every option as it stood.
    EXPECT_EQ(Subjects(window), "a b");
    EXPECT_EQ(window.TitleFieldText(), QStringLiteral("March"));
}

// The report takes the queue as it stands at a rebuild; a change of the queue alone rebuilds
// nothing.
TEST_F(ReporterTest, TheQueueIsReadAtRebuildsOnly) {
    AddIncoming(QStringLiteral("first"), At(2024, 3, 1));
    FXReporterWindow window(account->IncomingQueue(), session, PageSetup());
    Open(window);
    AddIncoming(QStringLiteral("second"), At(2024, 3, 2));
    // Adding a fax has not even started the timer, so the old list below is not merely a rebuild
    // that is late.
    EXPECT_FALSE(window.RefreshTimer()->isActive());
    EXPECT_EQ(Subjects(window), "first");
    // Any option would do to start a rebuild; this one also turns the order, so the older fax now
    // comes first.
    window.ReporterAscending()->click();
    Rebuilt(window, 1);
    EXPECT_EQ(Subjects(window), "first second");
}

// A range runs from midnight of its first day to the last second of its last day, by calendar
// days, also across a change to summer time.
TEST_F(ReporterTest, ScopesSetTheirRangeFromTheClock) {
    // Set before the table is built, because At() makes local times and the summer time cases
    // depend on Berlin's clock changes.
    const LocalZone zone("Europe/Berlin");
    // Weeks run from Sunday to Saturday: Wednesday 6 March gives 3 to 9 March. Sunday 31 March has
    // 23 hours in Berlin, so midnight plus 7 * 24 hours would land at 01:00 on 7 April; 27 October
    // has 25, and the same sum would stop at 23:00 on 2 November. The expected ends hold only for
    // counting in calendar days.
    const struct Case {
        const char* name;
        QDateTime now;
        int row;
        QDateTime start;
        QDateTime end;
    } cases[] = {
        {"week on a Wednesday", At(2024, 3, 6, 10, 30), 2, At(2024, 3, 3), At(2024, 3, 9, 23, 59, 59)},
        {"week on a Sunday", At(2024, 3, 3, 0, 0, 1), 2, At(2024, 3, 3), At(2024, 3, 9, 23, 59, 59)},
        {"week on a Saturday", At(2024, 3, 9, 23, 59, 59), 2, At(2024, 3, 3), At(2024, 3, 9, 23, 59, 59)},
        {"week of summer time", At(2024, 4, 3, 12), 2, At(2024, 3, 31), At(2024, 4, 6, 23, 59, 59)},
        {"week of winter time", At(2024, 10, 30, 12), 2, At(2024, 10, 27), At(2024, 11, 2, 23, 59, 59)},
        {"today", At(2024, 3, 31, 12), 1, At(2024, 3, 31), At(2024, 3, 31, 23, 59, 59)},
        {"custom", At(2024, 3, 6, 10, 30), 4, At(2024, 1, 1), At(2024, 3, 6, 23, 59, 59)},
        {"all", At(2024, 3, 6, 10, 30), 0, kUndated, kUndated},
    };
    FXReporterWindow window(account->IncomingQueue(), session, PageSetup());
    Open(window);
    for (const Case& c : cases) {
        now = c.now;
        // The first five cases choose row 2 again and again, so choosing the row that is already
        // selected must also read the clock anew.
        window.Scope()->SetListIndex(c.row);
        // Read without waiting for a rebuild: the range is set by the choice itself.
        EXPECT_EQ(window.FilterStartDate(), c.start) << c.name;
        EXPECT_EQ(window.FilterEndDate(), c.end) << c.name;
        const QString start =
            c.start.isValid() ? QLocale().toString(c.start.date(), QLocale::ShortFormat) : QString();
        const QString end =
            c.end.isValid() ? QLocale().toString(c.end.date(), QLocale::ShortFormat) : QString();
        EXPECT_EQ(window.StartDateField()->Text(), start) << c.name;
        EXPECT_EQ(window.EndDateField()->Text(), end) << c.name;
        // Row 4, the custom dates, is the one choice that lets the user edit the range.
        EXPECT_TRUE(AllEnabled(DateControls(window), c.row == 4)) << c.name;
    }
}

// The range's ends are in it; a fax without a date is in no range.
TEST_F(ReporterTest, ARangeKeepsItsBoundarySeconds) {
    // The fixture's clock stands on 6 March 2024, so these faxes lie one second outside and
    // exactly on either end of that day.
    AddIncoming(QStringLiteral("before"), At(2024, 3, 5, 23, 59, 59));
    AddIncoming(QStringLiteral("first"), At(2024, 3, 6, 0, 0, 0));
    AddIncoming(QStringLiteral("last"), At(2024, 3, 6, 23, 59, 59));
    AddIncoming(QStringLiteral("after"), At(2024, 3, 7, 0, 0, 0));
    AddIncoming(QStringLiteral("undated"), kUndated);
    FXReporterWindow window(account->IncomingQueue(), session, PageSetup());
    Open(window);
    // Newest first, with the undated fax after the dated ones.
    EXPECT_EQ(Subjects(window), "after last first before undated");
    window.Scope()->SetListIndex(1);
    Rebuilt(window, 1);
    EXPECT_EQ(Subjects(window), "last first");
    // Going back to all faxes lifts the range, which brings the undated fax back as well.
    window.Scope()->SetListIndex(0);
    Rebuilt(window, 2);
    EXPECT_EQ(Subjects(window), "after last first before undated");
}

// The times fall by an hour from fax to fax, so the newest-first order equals the order of adding
// and each expected line is the full one with words left out.
TEST_F(ReporterTest, StatusFiltersLeaveOutTheirFaxes) {
    AddOutgoing(QStringLiteral("sent"), QStringLiteral("Sent"), At(2024, 3, 1, 6));
    // Differs from the plain status in case and in the text behind it, yet the box for sent faxes
    // covers it too.
    AddOutgoing(QStringLiteral("SENT-later"), QStringLiteral("SENT to 555"), At(2024, 3, 1, 5));
    AddOutgoing(QStringLiteral("failed"), QStringLiteral("Failed: busy"), At(2024, 3, 1, 4));
    AddOutgoing(QStringLiteral("rejected"), QStringLiteral("Rejected"), At(2024, 3, 1, 3));
    // None of the four boxes covers this status, so the fax stays in the report in all cases.
    AddOutgoing(QStringLiteral("waiting"), QStringLiteral("Waiting"), At(2024, 3, 1, 2));
    // State 2 makes this a suspended fax while its status still says sent: it goes when either box
    // 0 or box 3 is cleared.
    AddOutgoing(QStringLiteral("held"), QStringLiteral("Sent"), At(2024, 3, 1, 1), 2);
    const std::string all = "sent SENT-later failed rejected waiting held";
    const struct Case {
        int box;
        const char* left;
    } cases[] = {
        {0, "failed rejected waiting"},
        {1, "sent SENT-later rejected waiting held"},
        {2, "sent SENT-later failed waiting held"},
        {3, "sent SENT-later failed rejected waiting"},
    };
    FXReporterWindow window(account->OutgoingQueue(), session, PageSetup());
    Open(window);
    EXPECT_EQ(Subjects(window), all);
    for (const Case& c : cases) {
        QCheckBox* box = StatusBoxes(window)[c.box];
        // Taken before the click, so that Rebuilt() waits for a rebuild this click caused and not
        // for an earlier one.
        int rebuilds = window.Rebuilds();
        box->click();
        Rebuilt(window, rebuilds);
        EXPECT_EQ(Subjects(window), c.left) << c.box;
        rebuilds = window.Rebuilds();
        // The second click ticks the box again, so the next case starts from the full report.
        box->click();
        Rebuilt(window, rebuilds);
        EXPECT_EQ(Subjects(window), all) << c.box;
    }
}

TEST_F(ReporterTest, TheToolbarSettingsAreTheReportsOwn) {
    FXReporterWindow window(account->IncomingQueue(), session, PageSetup());
    Open(window);
    // The user picks "icon only" in the menu that a contextual click opens.
    emit window.ReportToolbar()->ContextualClick(window.ReportToolbar()->mapToGlobal(QPoint(5, 5)));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    menu->setActiveAction(menu->actions().at(1));
    QTest::keyClick(menu, Qt::Key_Return);
    // The choice shows in two forms: the window gives the mode as a number, the preferences keep
    // it as a word.
    EXPECT_EQ(window.ToolbarMode(), 1);
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("ReporterToolbarMode")), QStringLiteral("IconOnly"));
    window.SetToolbarSmallSize(true);
    EXPECT_TRUE(preferences.BooleanSetting(QStringLiteral("ReporterToolbarSmallSize")));

    // Ctrl+1 hides the toolbar: the rows below move up by its height and the page grows.
    window.activateWindow();
    // The key press below goes to the window's shortcuts, which need the window to be active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto rect = [&](QWidget* control) {
        return window.Controls().Rect(control);
    };
    // The rectangles are taken while the toolbar still shows, as the expected moves are worked out
    // from them.
    const int height = rect(window.ReportToolbar()).height();
    const QRect title = rect(window.TitleField());
    const QRect options = rect(window.ReporterOptionsBox());
    const QRect pane = rect(window.PreviewPane());
    const QRect status = rect(window.ProgressText());
    QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
    EXPECT_FALSE(window.ToolbarVisible());
    EXPECT_FALSE(window.MenuViewToolbar()->Checked());
    EXPECT_FALSE(preferences.BooleanSetting(QStringLiteral("ReporterToolbarVisible")));
    EXPECT_EQ(rect(window.TitleField()), title.translated(0, -height));
    EXPECT_EQ(rect(window.ReporterOptionsBox()), options.translated(0, -height));
    // Only the top edge moves up. The bottom stays, so the pane gains the toolbar's height and the
    // status line below it keeps its place.
    EXPECT_EQ(rect(window.PreviewPane()), pane.adjusted(0, -height, 0, 0));
    EXPECT_EQ(rect(window.ProgressText()), status);

    // The next report opens as this one was left.
    FXReporterWindow next(account->IncomingQueue(), session, PageSetup());
    // The first window is still open here: the settings reach the second one through the
    // preferences as soon as they change, without a close.
    Open(next);
    EXPECT_EQ(next.ToolbarMode(), 1);
    EXPECT_TRUE(next.ToolbarSmallSize());
    EXPECT_FALSE(next.ToolbarVisible());
    EXPECT_FALSE(next.MenuViewToolbar()->Checked());
    std::string checks;
    for (int item : {0, 1, 2, 4})
        checks += next.ToolbarMenu().Items[item]->Checked ? '1' : '0';
    // Of the items 0, 1, 2 and 4, the second and the last are checked, in step with mode 1 and the
    // small size.
    EXPECT_EQ(checks, "0101");
    next.Close();
    // The second window took the focus, so the first must be active again before it can get the
    // shortcut.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
    EXPECT_TRUE(window.ToolbarVisible());
    EXPECT_TRUE(preferences.BooleanSetting(QStringLiteral("ReporterToolbarVisible")));
    // Showing the toolbar again undoes the move exactly, so hiding and showing leaves no drift in
    // the layout.
    EXPECT_EQ(rect(window.PreviewPane()), pane);
}

TEST_F(ReporterTest, TheStatusLineCountsThePages) {
    FXReporterWindow empty(account->IncomingQueue(), session, PageSetup());
    Open(empty);
    EXPECT_EQ(empty.PageCount(), 1);
    EXPECT_EQ(empty.ProgressText()->text(), QStringLiteral("1 page"));
    // Far more faxes than a page holds. The exact page count depends on the fonts, so the test
    // asks for at least two and compares the text with the window's own count.
    for (int day = 0; day < 200; ++day)
        AddIncoming(QStringLiteral("fax"), At(2024, 1, 1).addDays(day));
    FXReporterWindow full(account->IncomingQueue(), session, PageSetup());
    Open(full);
    EXPECT_GE(full.PageCount(), 2);
    EXPECT_EQ(full.ProgressText()->text(), QStringLiteral("%1 pages").arg(full.PageCount()));
}

// Closed with a rebuild waiting, the window walks no queue any more: it has let it go.
TEST_F(ReporterTest, ClosingDropsTheWaitingRebuild) {
    AddIncoming(QStringLiteral("fax"), At(2024, 3, 1));
    FXReporterWindow window(account->IncomingQueue(), session, PageSetup());
    Open(window);
    window.TitleField()->SetText(QStringLiteral("changed"));
    // Makes sure a rebuild is really waiting; without one the check after the close would prove
    // nothing.
    ASSERT_TRUE(window.RefreshTimer()->isActive());
    window.Close();
    EXPECT_FALSE(window.RefreshTimer()->isActive());
    EXPECT_EQ(window.Folder(), nullptr);
    EXPECT_EQ(window.ExportAction(), nullptr);
    // The notice comes once directly and once through the application. After the close neither may
    // rebuild, so the count stays at the one from opening.
    window.ModelChanged(nullptr, FXChangeHints::PageSetup);
    application.Changed(nullptr, FXChangeHints::PageSetup);
    EXPECT_EQ(window.Rebuilds(), 1);
}

// A new page setup gives the preview a sheet of the new paper and rebuilds at once.
TEST_F(ReporterTest, APageSetupChangeRebuildsAtOnce) {
    AddIncoming(QStringLiteral("fax"), At(2024, 3, 1));
    FXReporterWindow window(account->IncomingQueue(), session, PageSetup());
    Open(window);
    // US Letter measures 612 by 792 points, and the sheet has one pixel for each point.
    EXPECT_EQ(window.Preview().size(), QSize(612, 792));
    EXPECT_EQ(window.Preview().format(), QImage::Format_RGB16);
    // The window asks for the page setup through the fixture's function, so the member must hold
    // the new value before the notice goes out.
    pageSetup = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(20, 20, 20, 20),
                            QPageLayout::Point);
    application.Changed(nullptr, FXChangeHints::PageSetup);
    // There is no wait in between: the rebuild has run by the time the notice returns, unlike one
    // that an option change puts on the timer.
    EXPECT_EQ(window.Rebuilds(), 2);
    // A4 is 595 by 842 points, here with its sides swapped for landscape.
    EXPECT_EQ(window.Preview().size(), QSize(842, 595));
    EXPECT_EQ(Subjects(window), "fax");
    // Another notice leaves the report alone.
    application.Changed(nullptr, QStringLiteral("Subject"));
    EXPECT_EQ(window.Rebuilds(), 2);
    EXPECT_FALSE(window.RefreshTimer()->isActive());
}

TEST_F(ReporterTest, TheSizeIsKeptForTheNextReport) {
    FXReporterWindow window(account->IncomingQueue(), session, PageSetup());
    Open(window);
    EXPECT_EQ(window.Content()->size(), QSize(575, 520));
    // What the window needs in height beyond its content. It varies with the style, so the sizes
    // below add it instead of using a fixed number.
    const int bar = window.size().height() - window.Content()->height();
    window.resize(700, 600 + bar);
    // The layout may follow the resize later from the event loop, so the content's size is
    // awaited.
    ASSERT_TRUE(WaitFor([&] { return window.Content()->size() == QSize(700, 600); }, 5000));
    // The size stored is that of the whole window, while the two places for the position hold -1
    // here.
    EXPECT_EQ(preferences.IntegerArraySetting(QStringLiteral("ReporterBounds")),
              (QList<int>{-1, -1, 700, 600 + bar}));
    // A report on the other queue takes over the same size: it is kept for report windows in
    // general, not per type.
    FXReporterWindow next(account->OutgoingQueue(), session, PageSetup());
    Open(next);
    EXPECT_EQ(next.size(), QSize(700, 600 + bar));
    EXPECT_EQ(next.minimumSize(), QSize(575, 400 + bar));
}

// The start's calendar ends at the end date and the end's begins at the start date; a
// cancelled calendar changes nothing.
TEST_F(ReporterTest, TheDateButtonsKeepTheRangeInOrder) {
    AddIncoming(QStringLiteral("february"), At(2024, 2, 10, 12));
    AddIncoming(QStringLiteral("march"), At(2024, 3, 5, 12));
    FXReporterWindow window(account->IncomingQueue(), session, PageSetup());
    Open(window);
    // The custom range starts out as 1 January to 6 March 2024, the day on the fixture's clock, so
    // both faxes are in it.
    window.Scope()->SetListIndex(4);
    Rebuilt(window, 1);
    EXPECT_EQ(Subjects(window), "march february");
    // Clicks the button and returns the date sheet then visible, or null if none shows.
    const auto calendar = [&](QPushButton* button) {
        button->click();
        // A closed sheet deletes itself later: the one that shows is the new one.
        FXDateWindow* shown = nullptr;
        for (FXDateWindow* sheet : window.findChildren<FXDateWindow*>())
            if (sheet->isVisible())
                shown = sheet;
        return shown;
    };

    FXDateWindow* sheet = calendar(window.StartDateButton());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Calendar()->selectedDate(), QDate(2024, 1, 1));
    EXPECT_EQ(sheet->Calendar()->maximumDate(), QDate(2024, 3, 6));
    sheet->Calendar()->setSelectedDate(QDate(2024, 3, 1));
    sheet->OKButton()->click();
    // OK moves the start at once, to midnight of the chosen day; the list follows with the rebuild
    // awaited below.
    EXPECT_EQ(window.FilterStartDate(), At(2024, 3, 1));
    EXPECT_EQ(window.StartDateField()->Text(), QLocale().toString(QDate(2024, 3, 1), QLocale::ShortFormat));
    Rebuilt(window, 2);
    EXPECT_EQ(Subjects(window), "march");

    sheet = calendar(window.EndDateButton());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Calendar()->selectedDate(), QDate(2024, 3, 6));
    // The limit follows the start just chosen, 1 March, and not the 1 January the range began
    // with.
    EXPECT_EQ(sheet->Calendar()->minimumDate(), QDate(2024, 3, 1));
    sheet->Calendar()->setSelectedDate(QDate(2024, 3, 2));
    sheet->CancelButton()->click();
    // 2 March was selected but cancelled, so the end keeps its date and its last second, and no
    // rebuild is started.
    EXPECT_EQ(window.FilterEndDate(), At(2024, 3, 6, 23, 59, 59));
    EXPECT_FALSE(window.RefreshTimer()->isActive());
}

// A new language retitles the window and its choices and keeps what the user chose, the dates of
// the custom range included.
TEST_F(ReporterTest, ANewLanguageKeepsTheChoices) {
    FXReporterWindow window(account->OutgoingQueue(), session, PageSetup());
    Open(window);
    window.Scope()->SetListIndex(4);
    window.Sort()->SetListIndex(3);
    Rebuilt(window, 1);
    // Not the 1 January that choosing the custom range sets, so a range reset by the change of
    // language would show.
    const QDateTime start = At(2024, 2, 1);
    window.StartDateButton()->click();
    for (FXDateWindow* sheet : window.findChildren<FXDateWindow*>())
        if (sheet->isVisible()) {
            sheet->Calendar()->setSelectedDate(start.date());
            sheet->OKButton()->click();
        }
    ASSERT_EQ(window.FilterStartDate(), start);
    window.TitleField()->SetText(QStringLiteral("Mine"));
    // The new date and the new title are both taken up before the language changes, so a running
    // timer at the end could come only from Localize().
    Rebuilt(window, 2);

    services.SetText(QStringLiteral("ReporterOutgoingFaxesTitle"), QStringLiteral("Ausgehende Faxe"));
    services.SetText(QStringLiteral("ReporterFaxesOfCustomDates"), QStringLiteral("Eigene Daten"));
    services.SetText(QStringLiteral("ReporterIncludeSent"), QStringLiteral("Gesendete"));
    // The texts are replaced first, as this call is what makes the window read them again.
    window.Localize();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ausgehende Faxe"));
    EXPECT_EQ(window.Scope()->RowText(4), QStringLiteral("Eigene Daten"));
    EXPECT_EQ(window.ReporterIncludeSent()->text(), QStringLiteral("Gesendete"));
    // The rows have new texts, so the selection is compared by index.
    EXPECT_EQ(window.Scope()->ListIndex(), 4);
    EXPECT_EQ(window.Sort()->ListIndex(), 3);
    EXPECT_EQ(window.FilterStartDate(), start);
    EXPECT_TRUE(AllEnabled(DateControls(window), true));
    // A title the user typed is kept, although the window's own title above has changed its
    // language.
    EXPECT_EQ(window.TitleFieldText(), QStringLiteral("Mine"));
    // The change of language asks for no rebuild.
    EXPECT_FALSE(window.RefreshTimer()->isActive());
}
