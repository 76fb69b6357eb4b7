/*
 * Tests the list of an account's incoming faxes: the text, colour and weight of its cells,
 * sorting, filtering, dragging, stored column widths and the way rows follow the server's queue.
 * Most tests start from one fully set fax, change the fields that matter through a function given
 * to Add, and read the outcome from the list box, so controller and list are tested together.
 * Faxes are known by their ids, which count up from 1 in the order they are added. The live test
 * fills the queue through real requests to the simulator instead, and watches the notices sent on
 * the way.
 */
#include "FilterTable.h"
#include "QueueListWindow.h"
#include "rpc/QueueFixture.h"

#include "model/FXAccount.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "platform/UiThread.h"
#include "rpc/FXAccountRequests.h"
#include "ui/listkit/FXDrag.h"
#include "windows/browser/FXIncomingQueueController.h"

#include "support/OnWorker.h"

#include <QHeaderView>
#include <QLocale>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <functional>

namespace {

// A fax that the user has already viewed, from Acme to Jane Doe, with every field set.
std::shared_ptr<FXIncomingFax> Fax(int id) {
    auto fax = std::make_shared<FXIncomingFax>();
    fax->SetID(FXFaxID(id));
    fax->SetSender(QStringLiteral("Acme"));
    fax->AppendRecipient(Contact(QStringLiteral("Jane Doe")), {});
    fax->SetSubject(QStringLiteral("Invoice"));
    fax->SetDateTime(At(2026, 3, 5, 10));
    fax->SetPageCount(3);
    fax->SetStatus(QStringLiteral("Received"));
    fax->SetSenderNumber(QStringLiteral("+1 212 555 0100"));
    fax->SetState(1);
    return fax;
}

using IncomingQueueControllerTest =
    QueueListTest<FXIncomingQueueController, FXIncomingFax, &FXAccount::IncomingQueue, &Fax>;
using IncomingQueueLiveTest = QueueListLiveTest<FXIncomingQueueController, &FXAccount::IncomingQueue>;

} // namespace

// Labels in square brackets are text keys for which the test has set no text. They show that the
// cell looked its word up, since a word written into the controller would appear without brackets.
TEST_F(IncomingQueueControllerTest, CellsShowTheirTextsInTheirColourAndWeight) {
    using Change = std::function<void(FXIncomingFax&)>;
    const QColor green(0x00, 0xB2, 0x00);
    const QString today = QStringLiteral("[Today] ") + ShortTime(8, 30);
    const QString yesterday = QStringLiteral("[Yesterday] ") + ShortTime(23, 0);
    const QString older = QLocale::system().toString(QDate(2026, 1, 1), QLocale::ShortFormat) +
                          QLatin1Char(' ') + ShortTime(12, 0);
    struct Case {
        const char* what;
        // The time the clock shows in this case. Left empty, the case does not depend on the
        // current day.
        QDateTime now;
        Change change;
        // Columns count from 0: sender, recipients, subject, date, pages, status and fax number.
        // The filter fields further down use other numbers for the same data.
        int column;
        QString text;
        // An empty entry is an invalid QColor, expected wherever the fax is viewed. Green is due
        // in every tested column of an unviewed one.
        QColor colour;
        bool bold;
    } cases[] = {
        {"sender", {}, {}, 0, QStringLiteral("Acme"), {}, false},
        {"no sender",
         {},
         [](FXIncomingFax& f) { f.SetSender({}); },
         0,
         QStringLiteral("[Unknown]"),
         {},
         false},
        {"the user's name as sender",
         {},
         [](FXIncomingFax& f) { f.SetSender(QStringLiteral("Jane Doe")); },
         0,
         QStringLiteral("Jane Doe"),
         {},
         false},
        {"own name", {}, {}, 1, QStringLiteral("Jane Doe"), {}, true},
        {"own name in other case",
         {},
         [](FXIncomingFax& f) {
             // The preset recipient goes first, so that the new one stands alone. Bold marks the
             // user's own name, in any case, as the sole recipient: with a second name after it
             // the cell is plain, and so is the same name as sender.
             f.DeleteAllRecipients();
             f.AppendRecipient(Contact(QStringLiteral("JANE doe")), {});
         },
         1,
         QStringLiteral("JANE doe"),
         {},
         true},
        {"own name among others",
         {},
         [](FXIncomingFax& f) { f.AppendRecipient(Contact(QStringLiteral("Bob")), {}); },
         1,
         QStringLiteral("Jane Doe, Bob"),
         {},
         false},
        {"no recipient",
         {},
         [](FXIncomingFax& f) { f.DeleteAllRecipients(); },
         1,
         QStringLiteral("[NoRecipient]"),
         {},
         false},
        {"subject", {}, {}, 2, QStringLiteral("Invoice"), {}, false},
        {"no subject",
         {},
         [](FXIncomingFax& f) { f.SetSubject({}); },
         2,
         QStringLiteral("[NoSubject]"),
         {},
         false},
        {"today on 1 January",
         At(2027, 1, 1, 9),
         [](FXIncomingFax& f) { f.SetDateTime(At(2027, 1, 1, 8, 30)); },
         3,
         today,
         {},
         false},
        {"yesterday on 1 January",
         At(2027, 1, 1, 9),
         [](FXIncomingFax& f) { f.SetDateTime(At(2026, 12, 31, 23)); },
         3,
         yesterday,
         {},
         false},
        {"yesterday on the 1st of a month",
         At(2026, 3, 1, 9),
         [](FXIncomingFax& f) { f.SetDateTime(At(2026, 2, 28, 23)); },
         3,
         yesterday,
         {},
         false},
        {"a year ago",
         At(2027, 1, 1, 9),
         [](FXIncomingFax& f) { f.SetDateTime(At(2026, 1, 1)); },
         3,
         older,
         {},
         false},
        {"no date", {}, [](FXIncomingFax& f) { f.SetDateTime({}); }, 3, QString(), {}, false},
        {"pages", {}, [](FXIncomingFax& f) { f.SetPageCount(12); }, 4, QStringLiteral("12"), {}, false},
        {"status word", {}, {}, 5, QStringLiteral("[StatusReceived]"), {}, false},
        {"status word in other case",
         {},
         [](FXIncomingFax& f) { f.SetStatus(QStringLiteral("max RETRIES")); },
         5,
         QStringLiteral("[StatusMaxRetries]"),
         {},
         false},
        {"printed",
         {},
         [](FXIncomingFax& f) { f.SetStatus(QStringLiteral("printed")); },
         5,
         QStringLiteral("[StatusPrinted]"),
         {},
         false},
        {"word outside the table",
         {},
         [](FXIncomingFax& f) { f.SetStatus(QStringLiteral("Queued")); },
         5,
         QStringLiteral("Queued"),
         {},
         false},
        {"fax number", {}, {}, 6, QStringLiteral("+1 212 555 0100"), {}, false},
        {"no fax number",
         {},
         [](FXIncomingFax& f) { f.SetSenderNumber({}); },
         6,
         QStringLiteral("[Unknown]"),
         {},
         false},
        {"unviewed sender",
         {},
         [](FXIncomingFax& f) { f.SetViewed(false); },
         0,
         QStringLiteral("Acme"),
         green,
         false},
        {"unviewed own name",
         {},
         [](FXIncomingFax& f) { f.SetViewed(false); },
         1,
         QStringLiteral("Jane Doe"),
         green,
         true},
        {"unviewed fax number",
         {},
         [](FXIncomingFax& f) { f.SetViewed(false); },
         6,
         QStringLiteral("+1 212 555 0100"),
         green,
         false},
    };
    for (const Case& c : cases) {
        // A case without a time puts an empty clock back, so the fixed time of an earlier case
        // does not carry over.
        session.SetClock(c.now.isValid() ? std::function<QDateTime()>([now = c.now] { return now; })
                                         : std::function<QDateTime()>());
        // Faxes of earlier cases stay in the list, and the new one may land anywhere in the sort
        // order, so its row is looked up.
        const int row = RowOf(Add(c.change));
        ASSERT_GE(row, 0) << c.what;
        EXPECT_EQ(list().Cell(row, c.column), c.text) << c.what;
        const TextLook look = LookOf(list(), row, c.column);
        EXPECT_EQ(look.colour, c.colour) << c.what;
        EXPECT_EQ(look.bold, c.bold) << c.what;
    }
}

// The green of an unviewed fax would not read on the selection: there the row shows the
// selection's text colour, bold.
TEST_F(IncomingQueueControllerTest, ASelectedUnviewedFaxReadsOnTheSelection) {
    const auto fax = Add([](FXIncomingFax& f) { f.SetViewed(false); });
    const int row = RowOf(fax);
    const auto pixels = [&](const std::function<bool(QColor)>& test) {
        const QImage shown = list().viewport()->grab().toImage();
        // Uniting the cells of all columns gives the whole row, so the count takes in the
        // selection's background and every text, but no other row.
        QRect cells;
        for (int column = 0; column < list().ColumnCount(); ++column)
            cells |= list().visualRect(list().Rows()->index(row, column));
        int count = 0;
        for (int y = cells.top(); y <= cells.bottom(); ++y)
            for (int x = cells.left(); x <= cells.right(); ++x)
                count += test(shown.pixelColor(x, y)) ? 1 : 0;
        return count;
    };
    const auto green = [](QColor c) {
        // The limits are wide enough for the green of the text, with 178 for green and 0 for red
        // and blue, and for edge pixels blended with the background.
        return c.green() > 120 && c.red() < 90 && c.blue() < 90;
    };
    const auto white = [](QColor c) {
        return c.red() > 235 && c.green() > 235 && c.blue() > 235;
    };
    // Shows that the count can see the green at all. Without it, the zero after selecting would
    // prove nothing.
    ASSERT_GT(pixels(green), 0);

    list().SetSelected(row, true);
    EXPECT_EQ(pixels(green), 0);
    // The same row is counted twice on the same selection, unviewed and then viewed. Text and
    // background stay alike, so more white pixels can only come from heavier strokes.
    const int boldInk = pixels(white);
    fax->SetViewed(true);
    EXPECT_GT(boldInk, pixels(white)) << "the unviewed row is drawn bold";
}

TEST_F(IncomingQueueControllerTest, DatesSortUndatedFirstBothWaysAndPagesByNumber) {
    // Faxes 2 and 4 have no date, and fax 6 is three hours earlier than fax 3 on the same day.
    // Ascending order starts with 2 and 4, and descending order ends with them, still 2 before 4:
    // equal rows keep their order, so descending is not the ascending list read backwards.
    const QDateTime dates[] = {At(2026, 5, 2), QDateTime(),    At(2026, 5, 1),
                               QDateTime(),    At(2026, 5, 3), At(2026, 5, 1, 9)};
    // Chosen so that sorting as text would differ: "10" and "12" would come before "2", while by
    // number fax 3 with 2 pages precedes fax 1 with 10.
    const int pages[] = {10, 9, 2, 1, 12, 3};
    for (int i = 0; i < 6; ++i)
        Add([&](FXIncomingFax& f) {
            f.SetDateTime(dates[i]);
            f.SetPageCount(pages[i]);
        });
    struct Case {
        int column;
        int direction;
        QList<int> ids;
    } cases[] = {
        {3, FXDragListBox::SortAscending, {2, 4, 6, 3, 1, 5}},
        {3, FXDragListBox::SortDescending, {5, 1, 3, 6, 2, 4}},
        {4, FXDragListBox::SortAscending, {4, 3, 6, 2, 1, 5}},
        {4, FXDragListBox::SortDescending, {5, 1, 2, 6, 3, 4}},
    };
    // The second round reaches every order again from a list that is already sorted in another
    // way, so a result that depended on the starting order would show.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            list().SetColumnSortDirection(c.column, c.direction);
            list().PressHeader(c.column);
            EXPECT_EQ(Shown(), c.ids) << "column " << c.column << " direction " << c.direction;
        }
    }
    // The controller keeps the column and direction of the last header press, which is the last
    // case of the table.
    EXPECT_EQ(controller->SortedColumn, 4);
    EXPECT_FALSE(controller->SortAscending);
}

// Dates compare to the second: faxes of the same second keep their order both ways.
TEST_F(IncomingQueueControllerTest, DatesOfTheSameSecondKeepTheirOrder) {
    // All three times lie within 12:00:00. Sorting by milliseconds would give 2, 3, 1 when
    // ascending, so the unchanged 1, 2, 3 shows that the fraction is ignored.
    for (int msec : {700, 200, 450})
        Add([msec](FXIncomingFax& f) { f.SetDateTime(At(2026, 5, 2).addMSecs(msec)); });
    for (int direction : {FXDragListBox::SortAscending, FXDragListBox::SortDescending}) {
        list().SetColumnSortDirection(3, direction);
        list().PressHeader(3);
        EXPECT_EQ(Shown(), (QList<int>{1, 2, 3})) << "direction " << direction;
    }
}

TEST_F(IncomingQueueControllerTest, SendersSortByTheirShownTexts) {
    // A text that sorts last here, where an empty one would sort first.
    services.SetText(QStringLiteral("Unknown"), QStringLiteral("Unknown"));
    // The ids follow this order, so fax 2 is the one without a sender. By its stored text it would
    // lead the list, but by the text it shows it comes after "beta".
    for (const char* sender : {"beta", "", "Alpha", "1 Stop"})
        Add([&](FXIncomingFax& f) { f.SetSender(QLatin1String(sender)); });
    list().SetColumnSortDirection(0, FXDragListBox::SortAscending);
    list().PressHeader(0);
    EXPECT_EQ(Shown(), (QList<int>{4, 3, 1, 2})) << "an empty sender sorts as \"Unknown\"";
}

TEST_F(IncomingQueueControllerTest, FiltersTestTheirFieldByTheCondition) {
    // With a text that differs from the stored word, the table can tell which one the status
    // filter tests: "gedruckt" finds fax 1 and "printed" finds nothing.
    services.SetText(QStringLiteral("StatusPrinted"), QStringLiteral("Gedruckt"));
    Add([](FXIncomingFax& f) {
        f.SetSender(QStringLiteral("Acme Corp"));
        f.SetStatus(QStringLiteral("Printed"));
    });
    Add([](FXIncomingFax& f) {
        f.SetSender(QStringLiteral("Bolt"));
        f.DeleteAllRecipients();
        // Two recipients are tested as one joined text, "Bob, Jane Doe". An equal filter on the
        // second name alone therefore finds fax 1 and not this one.
        f.AppendRecipient(Contact(QStringLiteral("Bob")), {});
        f.AppendRecipient(Contact(QStringLiteral("Jane Doe")), {});
        f.SetSubject({});
        f.SetDateTime({});
        f.SetPageCount(12);
        f.SetSenderNumber({});
    });
    Add([](FXIncomingFax& f) {
        f.SetSender(QStringLiteral("acme"));
        f.DeleteAllRecipients();
        f.SetSubject(QStringLiteral("Order"));
        f.SetDateTime(At(2026, 3, 6, 9));
        f.SetPageCount(1);
        f.SetStatus(QStringLiteral("Queued"));
        f.SetSenderNumber(QStringLiteral("+44 20 7946 0000"));
    });
    struct Case {
        // Fields are numbered apart from the columns: 1 recipients, 2 sender, 3 fax number, 4
        // subject, 5 date, 6 pages and 8 status. Under 7 and 12 the filter leaves all rows.
        // Missing recipients, subjects and numbers count as empty here, although their cells show
        // a placeholder.
        int field;
        int condition;
        const char* value;
        QList<int> shown;
    } cases[] = {
        {2, 5, "AC", {1, 3}},
        {2, 5, "me", {}},
        {2, 5, "", {1, 2, 3}},
        {2, 1, "acme", {3}},
        {1, 1, "jane DOE", {1}},
        {1, 2, "", {3}},
        {1, 3, "o", {1, 2}},
        {3, 5, "+1", {1}},
        {3, 2, "", {2}},
        {4, 3, "VOI", {1}},
        {4, 4, "voi", {2, 3}},
        {4, 2, "", {2}},
        {4, 6, "DER", {3}},
        {5, 1, "2026-03-05", {1}},
        {5, 7, "2026-03-06", {1}},
        {5, 8, "2026-03-05", {3}},
        {5, 1, "not a date", {1, 2, 3}},
        {6, 7, "10", {1, 3}},
        {6, 8, "9", {2}},
        {6, 1, "3", {1}},
        {6, 1, "three", {1, 2, 3}},
        {8, 1, "gedruckt", {1}},
        {8, 1, "printed", {}},
        {8, 5, "[statusrec", {2}},
        {8, 1, "queued", {3}},
        {7, 1, "x", {1, 2, 3}},
        {12, 1, "1", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        ApplyFilter(*controller, c.field, c.condition, c.value);
        QList<int> shown = Shown();
        // The rows come in the list's sort order, which is not the matter here, so the ids are
        // sorted before they are compared.
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, c.shown) << c.field << " " << c.condition << " '" << c.value << "'";
    }
}

TEST_F(IncomingQueueControllerTest, TheDefaultFilterIsSenderStartsWith) {
    FXIncomingQueueController fresh(session);
    EXPECT_EQ(fresh.FilterField, FXIncomingQueueController::SenderField);
    EXPECT_EQ(fresh.FilterCondition, FXFolderController::StartsWith);
    EXPECT_TRUE(fresh.FilterValue.isEmpty());
    // Column 2 is the subject, so a list with no stored sort shows subjects from Z to A. The live
    // test's expected orders rest on this.
    EXPECT_EQ(fresh.SortedColumn, 2);
    EXPECT_FALSE(fresh.SortAscending);
}

TEST_F(IncomingQueueControllerTest, ADragCarriesTheSelectedFaxesInRowOrderAndTheAccount) {
    for (int i = 0; i < 4; ++i)
        Add();
    list().SetColumnSortDirection(0, FXDragListBox::SortAscending);
    list().PressHeader(0);
    // Selected as 3, 0, 2, the faxes must still be numbered by row: Item1 is row 0, Item2 row 2
    // and Item3 row 3. A folder files dropped faxes in this numbering.
    for (int row : {3, 0, 2})
        list().SetSelected(row, true);
    EXPECT_TRUE(list().Controller()->EventDraggable(1));
    FXDrag drag;
    list().Controller()->EventDrag(drag);
    EXPECT_EQ(drag.Item(QStringLiteral("ItemCount")).toInt(), 3);
    const int rows[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        // The variant is asked for a pointer to FXObject, so the drag has to store exactly that
        // type. A pointer to the fax class would come back null unless a conversion were
        // registered.
        const auto item = drag.Item(QStringLiteral("Item%1").arg(i + 1)).value<std::shared_ptr<FXObject>>();
        EXPECT_EQ(item, list().Rows()->RowObject(rows[i])) << "item " << i + 1;
    }
    EXPECT_FALSE(drag.Item(QStringLiteral("Item4")).isValid());
    EXPECT_EQ(drag.Item(QStringLiteral("Account")).value<std::shared_ptr<FXObject>>(),
              std::static_pointer_cast<FXObject>(account));
}

TEST_F(IncomingQueueControllerTest, WidthsAndSortComeBackInTheNextBinding) {
    Add();
    list().SetColumnWidths(QStringLiteral("90,110,130,70,50,60,*"));
    list().SetColumnSortDirection(4, FXDragListBox::SortAscending);
    list().PressHeader(4);
    // Taking the controller away is the moment when the widths are stored, so the setting can be
    // checked only after this.
    window.list->SetController(nullptr);
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("IncomingQueueColumnWidths")),
              QStringLiteral("90,110,130,70,50,60,*"));

    QueueListWindow other;
    // A new controller in a new window shares nothing with the first but the session and the
    // preferences, so widths and sort can only have come from there.
    auto next = std::make_shared<FXIncomingQueueController>(session);
    next->SetModel(account->IncomingQueue());
    other.list->SetController(next);
    EXPECT_EQ(other.list->ColumnWidths(), QStringLiteral("90,110,130,70,50,60,*"));
    EXPECT_EQ(next->SortedColumn, 4);
    EXPECT_TRUE(next->SortAscending);
    EXPECT_EQ(other.list->SortedColumn(), 4);
    EXPECT_EQ(other.list->ColumnSortDirection(4), FXDragListBox::SortAscending);
    // Unbinding stores this list's widths, so it has to happen before the setting is overwritten
    // below.
    other.list->SetController(nullptr);

    // Widths that do not end as the list writes them are not the list's.
    preferences.SetSetting(QStringLiteral("IncomingQueueColumnWidths"), QStringLiteral("40,40,40"));
    QueueListWindow third;
    // The stored "40,40,40" lacks the closing star and is dropped as a whole: the first column
    // gets the header's default size and not 40.
    third.list->SetController(next);
    EXPECT_EQ(third.list->ColumnWidths().section(QLatin1Char(','), 0, 0),
              QString::number(third.list->header()->defaultSectionSize()));
    third.list->SetController(nullptr);
}

TEST_F(IncomingQueueControllerTest, WithoutStoredWidthsTheDatesShowWholeInTheirColumn) {
    session.SetClock([] { return At(2026, 3, 5, 9); });
    // Today, yesterday and an older date, each late in the evening and bold as an unviewed row.
    const QList<QDateTime> dates = {At(2026, 3, 5, 22, 58), At(2026, 3, 4, 22, 58), At(2025, 12, 28, 22, 58)};
    for (const QDateTime& date : dates)
        Add([&](FXIncomingFax& f) { f.SetDateTime(date); });
    // Bound again: the widths are set as the list takes its controller.
    window.list->SetController(nullptr);
    window.list->SetController(controller);
    const int column = FXIncomingQueueController::Date;
    // Taken after the second bind, as the widths are worked out there, with all three dates
    // already in the list.
    const int width = list().header()->sectionSize(column);
    for (int row = 0; row < list().RowCount(); ++row) {
        QStyleOptionViewItem option;
        option.initFrom(&list());
        option.font = list().font();
        // Bold is set by hand because it needs the most room. Measuring in the plain font could
        // pass while an unviewed row was cut off.
        option.font.setBold(true);
        const QModelIndex index = list().model()->index(row, column);
        const int needed = list().itemDelegate()->sizeHint(option, index).width();
        EXPECT_LE(needed, width) << list().Cell(row, column).toStdString();
    }
    EXPECT_LE(list().header()->sectionSizeHint(column), width) << "the heading fits too";
}

TEST_F(IncomingQueueLiveTest, RowsFollowTheServersQueueAfterTheLoadEnds) {
    SetQueues({Incoming(1, QStringLiteral("One")), Incoming(2, QStringLiteral("Two")),
               Incoming(3, QStringLiteral("Three"))},
              {});
    // Set up before the requests run, so that it records each notice together with the loading
    // state and the row count at that time.
    ListNotices notices(*account->IncomingQueue(), *window.list);
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    ASSERT_FALSE(notices.seen.isEmpty());
    // The last notice is taken out of the list, so the loop below covers only those sent while the
    // queue was loading, when the list must still be empty.
    const ListNotices::Notice last = notices.seen.takeLast();
    EXPECT_EQ(last.hint, QStringLiteral("AllItemsAdded"));
    EXPECT_EQ(last.rows, 3);
    for (const ListNotices::Notice& notice : notices.seen) {
        EXPECT_TRUE(notice.loading) << notice.hint.toStdString();
        EXPECT_EQ(notice.rows, 0) << notice.hint.toStdString() << " while the queue loads";
    }
    EXPECT_EQ(window.enabled, 1) << "one rebuild, and nothing before it";
    EXPECT_EQ(Column(FXIncomingQueueController::Subject), (QStringList{"Two", "Three", "One"}));

    const auto kept = account->IncomingQueue()->FaxWithID(FXFaxID(1));
    // Holding the pointer keeps the fax alive after the queue has dropped it, so no new object can
    // take its address and be found in its place.
    const auto removed = account->IncomingQueue()->FaxWithID(FXFaxID(3));
    auto changed = Incoming(2, QStringLiteral("Two changed"));
    changed[QStringLiteral("Status")] = QStringLiteral("Printed");
    // Against the first load, fax 1 is unchanged, 2 has a new subject and status, 3 is gone and 4
    // is new. One update thus covers keeping, changing, removing and adding.
    SetQueues({Incoming(1, QStringLiteral("One")), changed, Incoming(4, QStringLiteral("Four"))}, {});
    notices.seen.clear();
    OnWorker([&] { FXAccountRequests(account).GetQueueUpdates(); });
    // Updates arrive outside a load, unlike the full listing above, so the list has to handle each
    // notice as it comes.
    for (const ListNotices::Notice& notice : notices.seen)
        EXPECT_FALSE(notice.loading) << notice.hint.toStdString();
    EXPECT_EQ(Column(FXIncomingQueueController::Subject), (QStringList{"Two changed", "One", "Four"}));
    EXPECT_EQ(window.list->Rows()->RowOf(removed.get()), -1);
    // Row 1 is "One" in descending order of subjects. It must hold the very same object as before,
    // so an update may not replace faxes that did not change.
    EXPECT_EQ(window.list->Rows()->RowObject(1), kept);
    const int row = window.list->Rows()->RowOf(account->IncomingQueue()->FaxWithID(FXFaxID(2)).get());
    EXPECT_EQ(window.list->Cell(row, FXIncomingQueueController::Status), QStringLiteral("[StatusPrinted]"));
    // The load accounts for one refresh, and each notice of the update adds exactly one more.
    EXPECT_EQ(window.enabled, 1 + notices.seen.size());
}
