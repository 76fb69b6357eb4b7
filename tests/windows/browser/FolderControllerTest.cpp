/*
 * Tests what the folder controllers have in common: filters on text, numbers and dates, the
 * wording of dates and status words, the order of undated rows, and how rows follow a queue's
 * notices. A minimal controller with one subject column is enough for this, and most tests call
 * its helpers straight from tables of cases, with no list. The last test binds such a controller
 * to a queue and a list box, because loading and notices show only there. In the filter tables a
 * result of true means that the row is left out.
 */
#include "model/FXChangeHints.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "platform/UiThread.h"
#include "ui/base/FXWindow.h"
#include "ui/listkit/FXListBox.h"
#include "windows/browser/FXFolderController.h"

#include "support/TestServices.h"
#include "support/TestSession.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A one-column list of the queue's subjects.
class SubjectsController : public FXFolderController {
public:
    explicit SubjectsController(const FXSessionContext& session)
        : FXFolderController(QStringLiteral("Subjects"), session) {}

protected:
    int ColumnCount() override { return 1; }
    void CellData(FXObject* object, int, QString& text, QVariant&) override {
        // The cast is unchecked, so the model given to this controller may hold nothing but faxes.
        text = static_cast<FXFax*>(object)->Subject();
    }
};

// Counting the calls lets a test tell a notice that refreshed the window from one that the list
// ignored.
class CountingWindow : public FXWindow {
public:
    void EnableControls() override { ++enabled; }
    int enabled = 0;
};

std::shared_ptr<FXIncomingFax> Fax(int id, const QString& subject) {
    auto fax = std::make_shared<FXIncomingFax>();
    fax->SetID(FXFaxID(id));
    fax->SetSubject(subject);
    return fax;
}

QDateTime At(int year, int month, int day, int hour = 12) {
    return QDateTime(QDate(year, month, day), QTime(hour, 0));
}

class FolderControllerTest : public ::testing::Test {
protected:
    FolderControllerTest() {
        platform::UiThread::Attach();
        services.SetText(QStringLiteral("Today"), QStringLiteral("Today"));
        services.SetText(QStringLiteral("Yesterday"), QStringLiteral("Yesterday"));
    }

    // The order of these members matters: the controller's constructor takes the session, which
    // must exist by then and is destroyed after it.
    TestServices services;
    TestSession session;
    SubjectsController filter{session};
};

} // namespace

TEST_F(FolderControllerTest, TextFiltersIgnoreCaseAndAnEmptyValueFiltersNothingButIsEmpty) {
    // The rows fix what each condition number does to a text: 1 is equal, 2 is empty, 3 contains,
    // 4 does not contain, 5 starts with and 6 ends with. Under 7 and 9, which test no text, every
    // row stays.
    struct Row {
        int condition;
        const char* value;
        const char* text;
        bool rejected;
    } rows[] = {
        {1, "invoice", "Invoice", false}, {1, "invoice", "Invoices", true},
        {1, "", "Anything", false},       {2, "", "", false},
        {2, "x", "Anything", true},       {3, "VOI", "Invoice", false},
        {3, "order", "Invoice", true},    {4, "voi", "Invoice", true},
        {4, "order", "Invoice", false},   {5, "in", "Invoice", false},
        {5, "vo", "Invoice", true},       {6, "ICE", "Invoice", false},
        {6, "in", "Invoice", true},       {7, "a", "Invoice", false},
        {9, "a", "Invoice", false},
    };
    for (const Row& row : rows) {
        filter.FilterCondition = row.condition;
        filter.FilterValue = QLatin1String(row.value);
        // A row is rejected when the filter is enabled and the field fails it. Condition 1 with an
        // empty value must therefore end in false, though "Anything" is not equal to it.
        const bool rejected = filter.FilterIsEnabled() && filter.FilterStringField(QLatin1String(row.text));
        EXPECT_EQ(rejected, row.rejected) << row.condition << " '" << row.value << "' on " << row.text;
    }
}

TEST_F(FolderControllerTest, NumberAndDateFiltersLeaveAllWhenTheValueDoesNotParse) {
    struct NumberRow {
        int condition;
        const char* value;
        int number;
        bool rejected;
    } numbers[] = {
        {1, "3", 3, false}, {1, "3", 4, true},    {7, "3", 2, false},   {7, "3", 3, true},  {8, "3", 3, true},
        {8, "3", 4, false}, {7, "abc", 9, false}, {1, "abc", 0, false}, {3, "3", 4, false},
    };
    // Bounds are exclusive: with the value 3, condition 7 keeps 2 and rejects 3, while condition 8
    // rejects 3 and keeps 4. "abc" is no number, so it must not be read as 0 and filter by that.
    for (const NumberRow& row : numbers) {
        filter.FilterCondition = row.condition;
        filter.FilterValue = QLatin1String(row.value);
        EXPECT_EQ(filter.FilterIntegerField(row.number), row.rejected)
            << row.condition << " '" << row.value << "' on " << row.number;
    }
    struct DateRow {
        int condition;
        const char* value;
        QDateTime date;
        bool rejected;
    } dates[] = {
        {1, "2026-03-05", At(2026, 3, 5, 23), false}, {1, "2026-03-05", At(2026, 3, 6, 0), true},
        {7, "2026-03-05", At(2026, 3, 4), false},     {7, "2026-03-05", At(2026, 3, 5), true},
        {8, "2026-03-05", At(2026, 3, 6), false},     {8, "2026-03-05", At(2026, 3, 5), true},
        {1, "2026-03-05", QDateTime(), true},         {7, "no date", QDateTime(), false},
        {8, "no date", At(2026, 3, 5), false},        {3, "2026-03-05", At(2026, 1, 1), false},
    };
    // Whole days are compared: 23:00 on 5 March equals 2026-03-05, and midnight one hour later
    // does not. A missing date is rejected by a value that parses, but kept by one that does not.
    for (const DateRow& row : dates) {
        filter.FilterCondition = row.condition;
        filter.FilterValue = QLatin1String(row.value);
        EXPECT_EQ(filter.FilterDateField(row.date), row.rejected)
            << row.condition << " '" << row.value << "' on " << row.date.toString().toStdString();
    }
}

TEST_F(FolderControllerTest, TodayAndYesterdayFollowTheCalendarDay) {
    const QLocale locale = QLocale::system();
    // Yesterday is the previous calendar day, not the last 24 hours: at 9:00 on 2 March, 23:00 on
    // 28 February is two days back and gets its date. A null word stands for that plain date.
    struct Row {
        QDateTime now;
        QDateTime date;
        const char* word;
    } rows[] = {
        {At(2026, 3, 1, 9), At(2026, 3, 1, 1), "Today"},
        {At(2026, 3, 1, 9), At(2026, 2, 28, 23), "Yesterday"},
        {At(2027, 1, 1, 0), At(2026, 12, 31, 22), "Yesterday"},
        {At(2027, 1, 1, 0), At(2026, 1, 1, 0), nullptr},
        {At(2026, 3, 2, 9), At(2026, 2, 28, 23), nullptr},
    };
    for (const Row& row : rows) {
        session.SetClock([now = row.now] { return now; });
        const QString time = locale.toString(row.date.time(), QLocale::ShortFormat);
        const QString day =
            row.word ? QLatin1String(row.word) : locale.toString(row.date.date(), QLocale::ShortFormat);
        EXPECT_EQ(filter.DateText(row.date), day + QLatin1Char(' ') + time)
            << row.date.toString().toStdString();
    }
    EXPECT_EQ(filter.DateText(QDateTime()), QString());
}

TEST_F(FolderControllerTest, UndatedRowsSortFirstInAStrictOrder) {
    QList<QVariant> tags = {QVariant(At(2026, 5, 2)), QVariant(), QVariant(At(2026, 5, 1)), QVariant(),
                            QVariant(At(2026, 5, 3))};
    // The second round sorts a list already in order, which must not move. Two undated tags have
    // to compare as 0, since a comparison that put each before the other would break the strict
    // order std::stable_sort requires.
    for (int round = 0; round < 2; ++round) {
        std::stable_sort(tags.begin(), tags.end(), [](const QVariant& a, const QVariant& b) {
            return FXFolderController::CompareDates(a, b) < 0;
        });
        EXPECT_FALSE(tags[0].isValid());
        EXPECT_FALSE(tags[1].isValid());
        EXPECT_EQ(tags[2].toDateTime(), At(2026, 5, 1));
        EXPECT_EQ(tags[4].toDateTime(), At(2026, 5, 3));
    }
    EXPECT_EQ(FXFolderController::CompareDates(QVariant(), QVariant()), 0);
}

TEST_F(FolderControllerTest, StatusWordsAreLocalizedInAnyCaseAndOthersKept) {
    services.SetText(QStringLiteral("StatusMaxRetries"), QStringLiteral("Too many tries"));
    EXPECT_EQ(FXFolderController::StatusText(QStringLiteral("max retries")),
              QStringLiteral("Too many tries"));
    EXPECT_EQ(FXFolderController::StatusText(QStringLiteral("Printed")), QStringLiteral("Printed"));
}

TEST_F(FolderControllerTest, ALoadingFolderAddsNoRowUntilAllItemsAdded) {
    CountingWindow window;
    auto* list = new FXListBox(window.Content());
    auto queue = std::make_shared<FXIncomingQueue>();
    queue->Append(Fax(1, QStringLiteral("Invoice")));
    auto controller = std::make_shared<SubjectsController>(session);
    controller->SetModel(queue);
    list->SetController(controller);
    controller->Populate();
    ASSERT_EQ(list->RowCount(), 1);

    queue->SetLoading(true);
    queue->Append(Fax(2, QStringLiteral("Order")));
    EXPECT_EQ(list->RowCount(), 1) << "nothing changes while the folder loads";
    queue->SetLoading(false);
    // Binding and populating may already have counted, so the count starts again for the two
    // notices sent by hand.
    window.enabled = 0;
    queue->Changed(queue.get(), FXChangeHints::Name);
    EXPECT_EQ(window.enabled, 0) << "a folder's notice other than AllItemsAdded is not the list's";
    queue->Changed(queue.get(), FXChangeHints::AllItemsAdded);
    EXPECT_EQ(list->RowCount(), 2);
    EXPECT_EQ(window.enabled, 1);

    // Once loading is over, a single change reaches the list without a further AllItemsAdded. The
    // row is looked up by its fax, so the check does not depend on the sort order.
    queue->Fax(0)->SetSubject(QStringLiteral("Receipt"));
    EXPECT_EQ(list->Cell(list->Rows()->RowOf(queue->Fax(0).get()), 0), QStringLiteral("Receipt"));
    queue->Remove(0);
    EXPECT_EQ(list->RowCount(), 1);
}
