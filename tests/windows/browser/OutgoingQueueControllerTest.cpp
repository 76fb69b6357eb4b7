/*
 * Checks how the outgoing queue appears in its list: the text, colour, weight and picture of its
 * cells, the sorting, the filters, the stored view and the rows after a load from the server. Most
 * tests add faxes built by Fax, altered by a small function, and read the result back through the
 * list, so model, controller and list are exercised together. Faxes added earlier in a test stay
 * in the account's queue, so a test that wants a single row for each case has to empty the queue
 * in between. The last test takes its faxes from the server's queue instead and watches when the
 * rows appear.
 */
#include "FilterTable.h"
#include "QueueListWindow.h"
#include "rpc/QueueFixture.h"

#include "model/FXAccount.h"
#include "model/FXPreferences.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/resources/FXPictures.h"
#include "platform/UiThread.h"
#include "rpc/FXAccountRequests.h"
#include "windows/browser/FXOutgoingQueueController.h"

#include "support/OnWorker.h"

#include <algorithm>
#include <functional>

namespace {

// A fax that reception sends to Harbour Legal, with every field set, waiting on the server.
std::shared_ptr<FXOutgoingFax> Fax(int id) {
    // Position and ID start out equal, so a test's first fax, with ID 1, shows "1" in the position
    // column unless the test sets another number. The cases state only what differs from these
    // values, so a change here alters the expected results of many of them.
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetID(FXFaxID(id));
    fax->SetPosition(int(id));
    fax->AppendRecipient(Contact(QStringLiteral("Harbour Legal")), {});
    fax->SetSubject(QStringLiteral("Contract"));
    fax->SetSender(QStringLiteral("reception"));
    fax->SetDateTime(At(2026, 3, 5, 10));
    fax->SetStatus(QStringLiteral("Waiting"));
    return fax;
}

using OutgoingQueueControllerTest =
    QueueListTest<FXOutgoingQueueController, FXOutgoingFax, &FXAccount::OutgoingQueue, &Fax>;
using OutgoingQueueLiveTest = QueueListLiveTest<FXOutgoingQueueController, &FXAccount::OutgoingQueue>;

} // namespace

// Each case puts one fax in the queue and compares a single cell. The cases that combine two
// conditions settle which of them decides the look.
TEST_F(OutgoingQueueControllerTest, CellsShowTheirTextsInTheirColourAndWeight) {
    using Change = std::function<void(FXOutgoingFax&)>;
    // An invalid colour, written {} in the cases, means that the cell has no colour of its own. It
    // equals no valid QColor, not even black.
    const QColor grey(0x80, 0x80, 0x80);
    const QColor failed(0xCC, 0x00, 0x00);
    const Change confidential = [](FXOutgoingFax& f) {
        f.SetConfidential(true);
    };
    // State 2 puts "[BrowserSuspendedState]" in the date column in place of the date and time.
    const Change held = [](FXOutgoingFax& f) {
        f.SetState(2);
    };
    // The recipient added by Fax has to go first, or "Harbour Legal" would lead the list. An empty
    // list of names therefore leaves a fax without recipients. The names are captured by copy
    // because the returned function runs after this call has ended.
    const auto recipients = [](QStringList names) {
        return [names](FXOutgoingFax& f) {
            f.DeleteAllRecipients();
            for (const QString& name : names)
                f.AppendRecipient(Contact(name), {});
        };
    };
    // Only the pointer is captured, which is enough for string literals because they live as long
    // as the program.
    const auto status = [](const char* word) {
        return [word](FXOutgoingFax& f) {
            f.SetStatus(QLatin1String(word));
        };
    };
    // The word "private" hides a text in any mix of cases, but among recipients only from the
    // first place: "PRIVATE", "Bob" reads "[Private]", while "Bob", "private" is listed as it
    // stands. Day words go by the calendar day: 23:00 on 31 December is yesterday at 9:00 on 1
    // January, although only ten hours have passed and the year has changed.
    struct Case {
        const char* what;
        // The moment the session's clock reports; invalid in cases that need no particular day.
        QDateTime now;
        // Empty where the fax stays as Fax built it.
        Change change;
        int column;
        QString text;
        QColor colour;
        bool bold;
    } cases[] = {
        {"position", {}, [](FXOutgoingFax& f) { f.SetPosition(12); }, 0, QStringLiteral("12"), {}, false},
        {"recipient", {}, {}, 1, QStringLiteral("Harbour Legal"), {}, false},
        {"recipients", {}, recipients({"Bob", "private"}), 1, QStringLiteral("Bob, private"), {}, false},
        {"private first recipient",
         {},
         recipients({"PRIVATE", "Bob"}),
         1,
         QStringLiteral("[Private]"),
         {},
         false},
        {"no recipient", {}, recipients({}), 1, QStringLiteral("[NoRecipient]"), {}, false},
        {"own name as recipient", {}, recipients({"Jane Doe"}), 1, QStringLiteral("Jane Doe"), {}, false},
        {"subject", {}, {}, 2, QStringLiteral("Contract"), {}, false},
        {"private subject",
         {},
         [](FXOutgoingFax& f) { f.SetSubject(QStringLiteral("pRiVaTe")); },
         2,
         QStringLiteral("[Private]"),
         {},
         false},
        {"no subject",
         {},
         [](FXOutgoingFax& f) { f.SetSubject({}); },
         2,
         QStringLiteral("[NoSubject]"),
         {},
         false},
        {"sender", {}, {}, 3, QStringLiteral("reception"), {}, false},
        {"own name as sender",
         {},
         [](FXOutgoingFax& f) { f.SetSender(QStringLiteral("JANE DOE")); },
         3,
         QStringLiteral("JANE DOE"),
         {},
         true},
        {"today", At(2026, 3, 5, 18), {}, 4, QStringLiteral("[Today] ") + ShortTime(10, 0), {}, false},
        {"yesterday on 1 January",
         At(2027, 1, 1, 9),
         [](FXOutgoingFax& f) { f.SetDateTime(At(2026, 12, 31, 23)); },
         4,
         QStringLiteral("[Yesterday] ") + ShortTime(23, 0),
         {},
         false},
        {"held", At(2026, 3, 5, 18), held, 4, QStringLiteral("[BrowserSuspendedState]"), {}, false},
        {"held without a date",
         {},
         [](FXOutgoingFax& f) {
             // The missing date wins over the held state, so the cell is empty rather than
             // "[BrowserSuspendedState]".
             f.SetState(2);
             f.SetDateTime({});
         },
         4,
         QString(),
         {},
         false},
        {"waiting", {}, {}, 5, QStringLiteral("[StatusWaiting]"), {}, false},
        {"sent", {}, status("sent"), 5, QStringLiteral("[StatusSent]"), {}, false},
        {"failed", {}, status("Failed"), 5, QStringLiteral("[StatusFailed]"), failed, false},
        {"rejected",
         {},
         status("REJECTED"),
         5,
         QStringLiteral("[StatusRejected]"),
         QColor(0xFF, 0, 0),
         false},
        {"imaged", {}, status("imaged"), 5, QStringLiteral("[StatusImaged]"), QColor(0, 0, 0xFF), false},
        {"word outside the table", {}, status("Queued"), 5, QStringLiteral("Queued"), {}, false},
        {"confidential position", {}, confidential, 0, QStringLiteral("1"), grey, false},
        {"confidential recipient", {}, confidential, 1, QStringLiteral("Harbour Legal"), grey, false},
        {"confidential status", {}, confidential, 5, QStringLiteral("[StatusWaiting]"), grey, false},
        {"confidential own name",
         {},
         [](FXOutgoingFax& f) {
             // Grey and bold come from separate rules and hold together: confidential gives the
             // colour, the user's own name as sender gives the weight, whatever its case.
             f.SetConfidential(true);
             f.SetSender(QStringLiteral("jane doe"));
         },
         3,
         QStringLiteral("jane doe"),
         grey,
         true},
        {"confidential failure",
         {},
         [](FXOutgoingFax& f) {
             // The failure colour wins over the grey of a confidential fax, so a failed fax stays
             // noticeable.
             f.SetConfidential(true);
             f.SetStatus(QStringLiteral("Failed"));
         },
         5,
         QStringLiteral("[StatusFailed]"),
         failed,
         false},
    };
    for (const Case& c : cases) {
        // The clock is set in every case, if only to an empty function, so that the day of one
        // case does not carry over to the next.
        session.SetClock(c.now.isValid() ? std::function<QDateTime()>([now = c.now] { return now; })
                                         : std::function<QDateTime()>());
        // Restarting the numbers and emptying the queue makes the new fax number 1 at position 1,
        // which "confidential position" relies on.
        lastID = 0;
        account->OutgoingQueue()->DeleteAllFaxes();
        const int row = RowOf(Add(c.change));
        // Stops the test when the fax has no row, since the checks below need a valid one.
        ASSERT_GE(row, 0) << c.what;
        EXPECT_EQ(list().Cell(row, c.column), c.text) << c.what;
        const TextLook look = LookOf(list(), row, c.column);
        EXPECT_EQ(look.colour, c.colour) << c.what;
        EXPECT_EQ(look.bold, c.bold) << c.what;
    }
}

// Blue text would vanish on a highlight of the same blue, so it turns white there. Both conditions
// are needed: the row is selected and the highlight is exactly (0, 0, 255). At (0, 0, 200) or on
// an unselected row the text stays blue.
TEST_F(OutgoingQueueControllerTest, AnImagedFaxTurnsWhiteOnlyOnAFullBlueHighlight) {
    const int row = RowOf(Add([](FXOutgoingFax& f) { f.SetStatus(QStringLiteral("Imaged")); }));
    struct Case {
        bool selected;
        QColor highlight;
        QColor colour;
    } cases[] = {
        {true, QColor(0, 0, 255), QColor(0xFF, 0xFF, 0xFF)},
        {true, QColor(0, 0, 200), QColor(0, 0, 0xFF)},
        {false, QColor(0, 0, 255), QColor(0, 0, 0xFF)},
    };
    for (const Case& c : cases) {
        // Palette and selection are both set anew for each case, so no case depends on the one
        // before.
        QPalette palette = list().palette();
        palette.setColor(QPalette::Highlight, c.highlight);
        list().setPalette(palette);
        list().SetSelected(row, c.selected);
        EXPECT_EQ(LookOf(list(), row, FXOutgoingQueueController::Status).colour, c.colour)
            << c.selected << " " << c.highlight.name().toStdString();
    }
}

TEST_F(OutgoingQueueControllerTest, RowsShowTheEmailPictureForFaxesSentByEmail) {
    // QImage comparison takes the format into account, so all pictures are brought to one format
    // before they are compared.
    const QImage email = EmailIcon().convertToFormat(QImage::Format_ARGB32);
    const QImage blank = Blank16Icon().convertToFormat(QImage::Format_ARGB32);
    // Two null images compare as equal, so without these checks missing pictures could pass for
    // matching ones.
    ASSERT_FALSE(email.isNull());
    ASSERT_FALSE(blank.isNull());
    const auto picture = [this](const std::shared_ptr<FXOutgoingFax>& fax) {
        // The picture is asked of the model as the decoration of column 0, the way a view would
        // ask for it.
        const QIcon icon =
            list().Rows()->data(list().Rows()->index(RowOf(fax), 0), Qt::DecorationRole).value<QIcon>();
        return icon.pixmap(icon.availableSizes().value(0)).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    // Only mode 2 carries the email picture. The other two expect the blank picture rather than
    // none.
    for (int mode : {1, 2, 3})
        EXPECT_EQ(picture(Add([mode](FXOutgoingFax& f) { f.SetSendMode(mode); })), mode == 2 ? email : blank)
            << "send mode " << mode;
}

// The four faxes get IDs 1 to 4 in the order they are added. Their positions 10, 9, 100 and 2 tell
// numbers from text: by number the IDs run 4, 2, 1, 3, whereas text order would give 1, 3, 4, 2.
TEST_F(OutgoingQueueControllerTest, DatesSortUndatedFirstHeldFaxesByTheirDateAndPositionsByNumber) {
    Add([](FXOutgoingFax& f) {
        f.SetDateTime(At(2026, 5, 2));
        // Held, so its date cell shows no date, yet it must still sort as 2 May, between fax 2 of
        // 1 May and fax 4 of 3 May.
        f.SetState(2);
        f.SetPosition(10);
    });
    Add([](FXOutgoingFax& f) {
        f.SetDateTime(At(2026, 5, 1));
        f.SetPosition(9);
    });
    Add([](FXOutgoingFax& f) {
        // Without a date this fax comes first when ascending and last when descending.
        f.SetDateTime({});
        f.SetPosition(100);
    });
    Add([](FXOutgoingFax& f) {
        f.SetDateTime(At(2026, 5, 3));
        f.SetPosition(2);
    });
    struct Case {
        int column;
        int direction;
        QList<int> ids;
    } cases[] = {
        {4, FXDragListBox::SortAscending, {3, 2, 1, 4}},
        {4, FXDragListBox::SortDescending, {4, 1, 2, 3}},
        {0, FXDragListBox::SortAscending, {4, 2, 1, 3}},
        {0, FXDragListBox::SortDescending, {3, 1, 2, 4}},
    };
    // The second round starts from the order the last case left, so the results must not depend on
    // how the rows stood before.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            // The direction is set before the header is pressed, and the press has to sort that
            // way even if the column is already the sorted one.
            list().SetColumnSortDirection(c.column, c.direction);
            list().PressHeader(c.column);
            EXPECT_EQ(Shown(), c.ids) << "column " << c.column << " direction " << c.direction;
        }
    }
}

// Three faxes differ in each tested field: fax 1 keeps nearly all the values of Fax, fax 2 is
// private and undated, and fax 3 has neither recipient nor subject.
TEST_F(OutgoingQueueControllerTest, FiltersTestTheirFieldByTheCondition) {
    Add([](FXOutgoingFax& f) { f.SetStatus(QStringLiteral("Failed")); });
    Add([](FXOutgoingFax& f) {
        f.SetPosition(10);
        f.DeleteAllRecipients();
        f.AppendRecipient(Contact(QStringLiteral("PRIVATE")), {});
        f.AppendRecipient(Contact(QStringLiteral("Bob")), {});
        f.SetSubject(QStringLiteral("private"));
        f.SetSender(QStringLiteral("jane"));
        f.SetDateTime({});
        f.SetStatus(QStringLiteral("Queued"));
    });
    Add([](FXOutgoingFax& f) {
        f.SetPosition(9);
        f.DeleteAllRecipients();
        f.SetSubject({});
        f.SetSender(QStringLiteral("Reception desk"));
        f.SetDateTime(At(2026, 3, 6, 9));
        f.SetStatus(QStringLiteral("Sent"));
    });
    // Filters compare without regard to case and see private and status texts as the list shows
    // them: "[pri" finds fax 2, while "bob" finds nothing because its first recipient hides the
    // second. An empty recipient or subject counts as empty, not as its placeholder. Dates compare
    // by day, so fax 1 at 10:00 matches "2026-03-05". Positions compare as numbers, so 9 comes
    // below 10. A value that is no date or number, such as "no date" or "many", leaves all three
    // faxes shown.
    struct Case {
        int field;
        int condition;
        const char* value;
        QList<int> shown;
    } cases[] = {
        {1, 5, "ha", {1}},
        {1, 5, "", {1, 2, 3}},
        {1, 5, "[pri", {2}},
        {1, 3, "bob", {}},
        {1, 2, "", {3}},
        {4, 1, "[private]", {2}},
        {4, 2, "", {3}},
        {4, 3, "TRAC", {1}},
        {2, 5, "recep", {1, 3}},
        {2, 1, "RECEPTION", {1}},
        {5, 1, "2026-03-05", {1}},
        {5, 8, "2026-03-05", {3}},
        {5, 7, "no date", {1, 2, 3}},
        {8, 1, "[statusfailed]", {1}},
        {8, 1, "queued", {2}},
        {8, 4, "[Status", {2}},
        {12, 7, "10", {1, 3}},
        {12, 1, "9", {3}},
        {12, 8, "many", {1, 2, 3}},
        {6, 1, "1", {1, 2, 3}},
        {3, 1, "x", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        ApplyFilter(*controller, c.field, c.condition, c.value);
        QList<int> shown = Shown();
        // Only which faxes pass matters here, so the order of the list is evened out first.
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, c.shown) << c.field << " " << c.condition << " '" << c.value << "'";
    }
}

TEST_F(OutgoingQueueControllerTest, StartsFromItsStoredSortAndKeepsItsViewUnderItsOwnKeys) {
    // Has neither model nor list, so these are the values a controller starts with: date column,
    // newest first.
    FXOutgoingQueueController fresh(session);
    EXPECT_EQ(fresh.FilterField, FXOutgoingQueueController::RecipientField);
    EXPECT_EQ(fresh.FilterCondition, FXFolderController::StartsWith);
    EXPECT_EQ(fresh.SortedColumn, 4);
    EXPECT_FALSE(fresh.SortAscending);

    list().SetColumnWidths(QStringLiteral("40,150,150,90,110,*"));
    list().SetColumnSortDirection(0, FXDragListBox::SortAscending);
    list().PressHeader(0);
    // The first list lets go of its controller before the second window takes a new one, so the
    // widths and the sort must reach the new controller through what was stored.
    window.list->SetController(nullptr);
    QueueListWindow other;
    auto next = std::make_shared<FXOutgoingQueueController>(session);
    next->SetModel(account->OutgoingQueue());
    other.list->SetController(next);
    EXPECT_EQ(other.list->ColumnWidths(), QStringLiteral("40,150,150,90,110,*"));
    EXPECT_EQ(other.list->SortedColumn(), 0);
    EXPECT_TRUE(next->SortAscending);
    other.list->SetController(nullptr);
}

// The first half loads the whole queue, the second fetches an update in which one fax has changed,
// one is gone and one is new.
TEST_F(OutgoingQueueLiveTest, RowsFollowTheServersQueueAfterTheLoadEnds) {
    SetQueues({}, {Outgoing(7, QStringLiteral("Seven")), Outgoing(8, QStringLiteral("Eight"))});
    // Has to listen before the load starts, or the early notices would be missed.
    ListNotices notices(*account->OutgoingQueue(), *window.list);
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    ASSERT_FALSE(notices.seen.isEmpty());
    EXPECT_EQ(notices.seen.last().hint, QStringLiteral("AllItemsAdded"));
    EXPECT_EQ(notices.seen.last().rows, 2);
    // Every notice before the last must find the list still empty, so the rows appear together at
    // the end and not one by one.
    for (int i = 0; i + 1 < notices.seen.size(); ++i)
        EXPECT_EQ(notices.seen[i].rows, 0) << notices.seen[i].hint.toStdString() << " while the queue loads";
    EXPECT_EQ(window.enabled, 1);

    // Fax 7 now has failed, fax 8 is left out and must lose its row, and fax 9 is added.
    auto failed = Outgoing(7, QStringLiteral("Seven"));
    failed[QStringLiteral("Status")] = QStringLiteral("Failed");
    SetQueues({}, {failed, Outgoing(9, QStringLiteral("Nine"))});
    OnWorker([&] { FXAccountRequests(account).GetQueueUpdates(); });
    QStringList subjects = Column(FXOutgoingQueueController::Subject);
    subjects.sort();
    EXPECT_EQ(subjects, (QStringList{"Nine", "Seven"}));
    // The row is looked up through the fax itself because an update may move it.
    const int row = window.list->Rows()->RowOf(account->OutgoingQueue()->FaxWithID(FXFaxID(7)).get());
    EXPECT_EQ(window.list->Cell(row, FXOutgoingQueueController::Status), QStringLiteral("[StatusFailed]"));
    EXPECT_EQ(LookOf(*window.list, row, FXOutgoingQueueController::Status).colour, QColor(0xCC, 0, 0));
}
