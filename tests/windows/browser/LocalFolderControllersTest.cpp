/*
 * Binds folder controllers to one list box and checks what the list then shows: cell texts, icons,
 * sort order, filtered rows and column widths. The fixture fills outgoing or incoming folders with
 * a few faxes tagged by letter, and the tests name rows by those letters, not by position.
 * Outgoing controllers find their folder through the session, while the user folder controller is
 * handed its model before it is bound. Unbinding the list is part of several tests, because widths
 * and sorting are read back from the preferences after it.
 */
#include "FilterTable.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "model/resources/FXPictures.h"
#include "platform/UiThread.h"
#include "ui/base/FXWindow.h"
#include "ui/listkit/FXListBox.h"
#include "windows/browser/FXPendingFaxesFolderController.h"
#include "windows/browser/FXSentFaxesFolderController.h"
#include "windows/browser/FXUserFolderController.h"

#include "support/TemporaryHome.h"
#include "support/TestServices.h"
#include "support/TestSession.h"

#include <QHeaderView>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QLocale>
#include <QPixmap>
#include <QUuid>

#include <algorithm>
#include <functional>

namespace {

// Gives a time in the machine's local zone, since QDateTime takes a bare date and time that way.
// With the minute left out, At(2027, 1, 1, 0) is local midnight.
QDateTime At(int year, int month, int day, int hour, int minute = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// The list's clock: the first hours of a year, so that the last day of the year before is
// "Yesterday".
const QDateTime kNow = At(2027, 1, 1, 9);

// Builds the expected text of a date cell: the given word, or the short date when word is null,
// then a space and the short time. Both come from the system locale, so the expectation follows
// the machine's settings instead of one fixed format.
QString DateText(const char* word, const QDateTime& date) {
    const QLocale locale = QLocale::system();
    const QString day = word ? QLatin1String(word) : locale.toString(date.date(), QLocale::ShortFormat);
    return day + QLatin1Char(' ') + locale.toString(date.time(), QLocale::ShortFormat);
}

std::shared_ptr<FXContact> Contact(const QString& name, const QString& number) {
    auto contact = std::make_shared<FXContact>();
    contact->SetValue(QStringLiteral("FullName"), name);
    contact->SetValue(QStringLiteral("FaxNumber"), number);
    return contact;
}

// The random suffix gives two calls with the same name two directories. A test that calls
// UserFolder() twice relies on this to keep the folders' files apart.
QString NewFolder(const QString& name) {
    const QString path =
        QDir(TemporaryHome::Path())
            .filePath(name + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::WithoutBraces));
    QDir().mkpath(path);
    return path;
}

// Puts one pending and one sent folder behind the session for as long as it lives. It keeps a
// reference to the session and clears the registration in its destructor, so the session must
// outlive it.
class TestFolders : public FXUserFolderRegistry {
public:
    // The two folders are member initializers, so they already exist when the session receives
    // this pointer.
    explicit TestFolders(FXSessionContext& session) : mSession(session) { session.SetUserFolders(this); }
    ~TestFolders() override { mSession.SetUserFolders(nullptr); }

    std::shared_ptr<FXPendingFaxesFolder> PendingFaxesFolder() const override { return pending; }
    std::shared_ptr<FXSentFaxesFolder> SentFaxesFolder() const override { return sent; }

    std::shared_ptr<FXPendingFaxesFolder> pending =
        std::make_shared<FXPendingFaxesFolder>(NewFolder(QStringLiteral("pending")));
    std::shared_ptr<FXSentFaxesFolder> sent =
        std::make_shared<FXSentFaxesFolder>(NewFolder(QStringLiteral("sent")));

private:
    FXSessionContext& mSession;
};

// Members are built in declaration order and destroyed in reverse. The session therefore has to
// stay above folders, which registers itself there on construction and withdraws on destruction.
class LocalFolderControllers : public ::testing::Test {
protected:
    LocalFolderControllers() {
        platform::UiThread::Attach();
        services.SetPreferences(&preferences);
        // Most of these texts differ from their keys, so a cell that showed the raw key would
        // fail. "NoRecipient", for example, must appear as "No one".
        for (const auto& [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Today", "Today"},
                 {"Yesterday", "Yesterday"},
                 {"NoRecipient", "No one"},
                 {"NoSubject", "(none)"},
                 {"Unknown", "Someone"},
                 {"StatusMaxRetries", "Too many tries"},
                 {"StatusReceived", "In"},
             })
            services.SetText(QLatin1String(key), QLatin1String(text));
        // Pins the time the session reports, so that "Today" and "Yesterday" do not depend on the
        // day the tests run.
        session.SetClock([] { return kNow; });
    }
    // Runs before the members are destroyed, so the controller is detached while the list, the
    // session and the preferences still exist. Unbinding stores widths and sorting, so it needs
    // the preferences alive.
    ~LocalFolderControllers() override { list->SetController(nullptr); }

    // A: today, with an attachment; B: nothing set; C: yesterday, two recipients; D: a year ago.
    void FillOutgoing(FXLocalOutgoingFolder& folder) {
        struct Row {
            char letter;
            const char* subject;
            const char* sender;
            QDateTime date;
            QList<std::shared_ptr<FXContact>> recipients;
        } rows[] = {
            {'A', "Invoice", "Desk", At(2027, 1, 1, 0), {Contact("Ann Lee", "+1 555 0101")}},
            {'B', "", "", QDateTime(), {}},
            {'C',
             "Order",
             "Sales",
             At(2026, 12, 31, 23, 59),
             {Contact("Bob Ray", "0044 20 7946"), Contact("Ann Lee", "+1 555 0101")}},
            {'D', "Memo", "Desk", At(2026, 1, 1, 8, 30), {Contact("Cy", "555")}},
        };
        // Gives the faxes to the folder in the order A to D, so Fax(0) further down is A, the one
        // fax that gets an attachment.
        for (const Row& row : rows) {
            auto fax = std::make_shared<FXOutgoingFax>();
            fax->SetSubject(QLatin1String(row.subject));
            fax->SetSender(QLatin1String(row.sender));
            fax->SetDateTime(row.date);
            for (const auto& recipient : row.recipients)
                fax->AppendRecipient(recipient, QString());
            folder.Append(fax);
            // The key is the bare address of the fax, so an entry means something only while the
            // folder keeps that fax alive. Filling a second folder adds entries beside the first,
            // and the same letter may then stand for a fax in either folder.
            letters[fax.get()] = QLatin1Char(row.letter);
        }
        // After filing, so that the folder has no file to move.
        folder.Fax(0)->AppendAttachment(std::make_shared<FXAttachment>());
    }

    // A: today, ten pages; B: nothing set, two pages, printed; C: yesterday, three pages.
    std::shared_ptr<FXLocalIncomingFolder> UserFolder() {
        // The stored statuses cover three cases: "Max Retries" and "received" are shown in other
        // words, while "Printed" is shown as it stands. The page counts 10, 2 and 3 sort
        // differently as text than as numbers.
        struct Row {
            char letter;
            const char* sender;
            const char* number;
            const char* subject;
            QDateTime date;
            int pages;
            const char* status;
            QList<std::shared_ptr<FXContact>> recipients;
        } rows[] = {
            {'A',
             "Acme",
             "+1 555 0100",
             "Invoice",
             At(2027, 1, 1, 0),
             10,
             "Max Retries",
             {Contact("Front Desk", "")}},
            {'B', "", "", "", QDateTime(), 2, "Printed", {}},
            {'C',
             "Bolt",
             "0044 20 7946",
             "Order",
             At(2026, 12, 31, 23, 59),
             3,
             "received",
             {Contact("Ann", ""), Contact("Front Desk", "")}},
        };
        // Each call makes a new folder with new faxes in a directory of its own, so two results
        // share no fax even though their letters and values are the same.
        auto folder = std::make_shared<FXLocalIncomingFolder>();
        folder->SetFolder(NewFolder(QStringLiteral("filed")));
        for (const Row& row : rows) {
            auto fax = std::make_shared<FXIncomingFax>();
            fax->SetSender(QLatin1String(row.sender));
            fax->SetSenderNumber(QLatin1String(row.number));
            fax->SetSubject(QLatin1String(row.subject));
            fax->SetDateTime(row.date);
            fax->SetPageCount(row.pages);
            fax->SetStatus(QLatin1String(row.status));
            for (const auto& recipient : row.recipients)
                fax->AppendRecipient(recipient, QString());
            folder->Append(fax);
            letters[fax.get()] = QLatin1Char(row.letter);
        }
        return folder;
    }

    // Searches the rows as the list has them now, so the result changes with sorting and filtering
    // and must not be kept across either. Returns -1 when the fax is not listed. An object without
    // a letter yields a null character, which matches no letter.
    int Row(char letter) const {
        for (int row = 0; row < list->RowCount(); ++row) {
            if (letters.value(list->Rows()->RowObject(row).get()) == QLatin1Char(letter))
                return row;
        }
        return -1;
    }

    // The letters of the listed faxes, in row order.
    QString Listed() const {
        // A row whose object was never tagged adds "?", so a stray row breaks the comparison
        // instead of going unseen.
        QString listed;
        for (int row = 0; row < list->RowCount(); ++row)
            listed += letters.value(list->Rows()->RowObject(row).get(), QLatin1Char('?'));
        return listed;
    }

    // For checks of which faxes are listed, whatever their order: rows D, A give "AD". Duplicates
    // survive the sorting, so a fax listed twice gives "AA" and fails.
    QString ListedSorted() const {
        QString listed = Listed();
        std::sort(listed.begin(), listed.end());
        return listed;
    }

    // Sets the column's direction first and then presses the header, which sorts by it. The tests
    // count on the press to use that direction as set, not to flip it.
    void ClickHeader(int column, int direction) {
        list->SetColumnSortDirection(column, direction);
        list->PressHeader(column);
    }

    TestServices services;
    FXPreferences preferences;
    TestSession session;
    TestFolders folders{session};
    FXWindow window;
    FXListBox* list = new FXListBox(window.Content());
    // Maps a fax to the letter the tests know it by.
    QHash<const FXObject*, QChar> letters;
};

// The expected text of one cell. The row is named by fax letter, so the table holds in whatever
// order the list sorts the rows.
struct Cell {
    char letter;
    int column;
    QString text;
};

} // namespace

// Runs one table of expected cells against both outgoing controllers, so a change to the cells of
// one alone fails here.
TEST_F(LocalFolderControllers, PendingAndSentListsShowTheirFoldersAlike) {
    const struct {
        std::shared_ptr<FXLocalOutgoingFolder> folder;
        // A function, so that the controller is made inside the loop, after its folder has been
        // filled. It receives the session and no model, which is why the loop checks that it found
        // the right folder.
        std::function<std::shared_ptr<FXFolderController>()> make;
    } twins[] = {
        {folders.pending,
         [this] {
             return std::make_shared<FXPendingFaxesFolderController>(session);
         }},
        {folders.sent,
         [this] {
             return std::make_shared<FXSentFaxesFolderController>(session);
         }},
    };
    // Column 0 joins the names of the recipients, but column 1 gives the first one's number: C
    // shows "Bob Ray, Ann Lee" beside "0044 20 7946". A missing date leaves the cell empty, while
    // a missing recipient or subject has a text of its own.
    const Cell cells[] = {
        {'A', 0, "Ann Lee"},
        {'A', 1, "+1 555 0101"},
        {'A', 2, "Invoice"},
        {'A', 3, "Desk"},
        {'A', 4, DateText("Today", At(2027, 1, 1, 0))},
        {'B', 0, "No one"},
        {'B', 1, ""},
        {'B', 2, "(none)"},
        {'B', 3, ""},
        {'B', 4, ""},
        {'C', 0, "Bob Ray, Ann Lee"},
        {'C', 1, "0044 20 7946"},
        {'C', 4, DateText("Yesterday", At(2026, 12, 31, 23, 59))},
        {'D', 4, DateText(nullptr, At(2026, 1, 1, 8, 30))},
    };
    // QIcon has no equality operator, so icons are compared as images. The expected ones also pass
    // through a QPixmap, as the list's icon does, so that both sides have undergone the same
    // conversion.
    const QImage attachment = QPixmap::fromImage(AttachmentIcon()).toImage();
    const QImage blank = QPixmap::fromImage(Blank16Icon()).toImage();
    ASSERT_FALSE(attachment.isNull());
    // If the two pictures were equal, the icon check below would pass whichever one a row showed.
    ASSERT_NE(attachment, blank);
    for (const auto& twin : twins) {
        FillOutgoing(*twin.folder);
        const auto controller = twin.make();
        EXPECT_EQ(controller->Model(), twin.folder.get());
        list->SetController(controller);
        ASSERT_EQ(list->RowCount(), 4);
        for (const Cell& cell : cells) {
            // Stops the test before a row of -1 is used to ask for a cell.
            ASSERT_GE(Row(cell.letter), 0) << cell.letter;
            EXPECT_EQ(list->Cell(Row(cell.letter), cell.column), cell.text)
                << cell.letter << " column " << cell.column;
        }
        for (const char letter : {'A', 'B', 'C', 'D'}) {
            const auto icon =
                list->Rows()->data(list->Rows()->index(Row(letter), 0), Qt::DecorationRole).value<QIcon>();
            EXPECT_EQ(icon.pixmap(blank.size()).toImage(), letter == 'A' ? attachment : blank) << letter;
        }
        // The row finds its fax again.
        EXPECT_EQ(list->AllObjects().front(), list->Rows()->RowObject(0));
        list->SetController(nullptr);
    }
}

// Here column 0 is the sender and column 1 the recipients, unlike the outgoing lists. An unset
// sender shows the "Unknown" text, and a status without a text of its own, such as "Printed",
// shows as stored.
TEST_F(LocalFolderControllers, UserFolderCellsShowStatusWordsAndEmptyFields) {
    const Cell cells[] = {
        {'A', 0, "Acme"},
        {'A', 1, "Front Desk"},
        {'A', 2, "Invoice"},
        {'A', 3, DateText("Today", At(2027, 1, 1, 0))},
        {'A', 4, "10"},
        {'A', 5, "Too many tries"},
        {'B', 0, "Someone"},
        {'B', 1, "No one"},
        {'B', 2, "(none)"},
        {'B', 3, ""},
        {'B', 4, "2"},
        {'B', 5, "Printed"},
        {'C', 1, "Ann, Front Desk"},
        {'C', 3, DateText("Yesterday", At(2026, 12, 31, 23, 59))},
        {'C', 5, "In"},
    };
    auto controller = std::make_shared<FXUserFolderController>(session);
    // This controller has to be given its folder before it is bound, where the outgoing ones get
    // theirs through the session.
    controller->SetModel(UserFolder());
    list->SetController(controller);
    ASSERT_EQ(list->RowCount(), 3);
    for (const Cell& cell : cells)
        EXPECT_EQ(list->Cell(Row(cell.letter), cell.column), cell.text)
            << cell.letter << " column " << cell.column;
}

// Undated faxes sort before every dated one; pages sort as numbers.
TEST_F(LocalFolderControllers, RowsSortByInstantAndByPageNumberBothWays) {
    FillOutgoing(*folders.pending);
    auto pending = std::make_shared<FXPendingFaxesFolderController>(session);
    auto user = std::make_shared<FXUserFolderController>(session);
    user->SetModel(UserFolder());
    // Dates must sort by their value and not by the shown text: "Today" comes before "Yesterday"
    // in the alphabet and would put A ahead of C. Pages 2, 3 and 10 give B, C, A, where text order
    // would start with "10" and give A, B, C.
    const struct {
        std::shared_ptr<FXFolderController> controller;
        int column;
        int direction;
        const char* order;
    } rows[] = {
        {pending, 4, FXDragListBox::SortAscending, "BDCA"},
        {pending, 4, FXDragListBox::SortDescending, "ACDB"},
        {user, 3, FXDragListBox::SortAscending, "BCA"},
        {user, 3, FXDragListBox::SortDescending, "ACB"},
        {user, 4, FXDragListBox::SortAscending, "BCA"},
        {user, 4, FXDragListBox::SortDescending, "ACB"},
    };
    for (const auto& row : rows) {
        // The controllers are bound in turn without unbinding in between, so this also covers
        // replacing one controller by another, and binding the same one again.
        list->SetController(row.controller);
        ClickHeader(row.column, row.direction);
        EXPECT_EQ(Listed(), QLatin1String(row.order))
            << "column " << row.column << " direction " << row.direction;
        // The header press must reach the controller's own fields too, since these carry the
        // sorting when the controller is bound again.
        EXPECT_EQ(row.controller->SortedColumn, row.column);
        EXPECT_EQ(row.controller->SortAscending, row.direction == FXDragListBox::SortAscending);
    }
}

// One filter setting and the faxes it leaves. The letters in listed must be in alphabetical order,
// because they are compared with ListedSorted(); an empty string means that no row is left.
struct FilterCase {
    int field;
    int condition;
    const char* value;
    const char* listed;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// FilterCase. A failed row then prints as "field 1 condition 5 'ann'".
void PrintTo(const FilterCase& row, std::ostream* out) {
    *out << "field " << row.field << " condition " << row.condition << " '" << row.value << "'";
}

// Only the first recipient counts; an empty field passes "is empty"; a date condition hides an
// undated fax unless its value does not parse.
TEST_F(LocalFolderControllers, OutgoingFiltersTestTheStoredFields) {
    FillOutgoing(*folders.pending);
    auto controller = std::make_shared<FXPendingFaxesFolderController>(session);
    list->SetController(controller);
    // "ann" finds A but not C, where Ann Lee comes second. "VOI" finds "Invoice", so case is
    // ignored. Condition 2 finds B by its empty subject although its cell shows "(none)". The date
    // 2026-06-01 with condition 8 keeps A and C, and drops D from January as well as the undated
    // B, while "no date" does not parse and hides nothing.
    const FilterCase rows[] = {
        {1, 5, "ann", "A"},
        {1, 2, "", "B"},
        {1, 5, "", "ABCD"},
        {3, 5, "+1", "A"},
        {3, 2, "", "B"},
        {3, 3, "7946", "C"},
        {4, 3, "VOI", "A"},
        {4, 2, "", "B"},
        {2, 1, "desk", "AD"},
        {2, 2, "", "B"},
        {5, 1, "2027-01-01", "A"},
        {5, 7, "2027-01-01", "CD"},
        {5, 8, "2026-06-01", "AC"},
        {5, 8, "no date", "ABCD"},
        {6, 5, "x", "ABCD"},
    };
    // The controller stays bound throughout, so each call has to replace the filter before it and
    // refill the list. After "ann" leaves A alone, the next row expects B, which that filter had
    // hidden.
    for (const FilterCase& row : rows) {
        ApplyFilter(*controller, row.field, row.condition, row.value);
        EXPECT_EQ(ListedSorted(), QLatin1String(row.listed)) << ::testing::PrintToString(row);
    }
}

// The sender filter tests the stored sender, not "Unknown"; the number filter tests the
// sender's number; the status filter tests the shown word.
TEST_F(LocalFolderControllers, UserFolderFiltersTestTheStoredFieldsAndTheShownStatus) {
    auto controller = std::make_shared<FXUserFolderController>(session);
    controller->SetModel(UserFolder());
    list->SetController(controller);
    // "some" finds nothing although B shows "Someone", and "max retries" finds nothing because A
    // shows "Too many tries". "front desk" finds A but not C, where that name comes second. C
    // matches the day 2026-12-31 in spite of its time of 23:59. For pages, "5" with condition 7
    // keeps 2 and 3 but not 10, and "many" is no number, so it hides nothing.
    const FilterCase rows[] = {
        {2, 5, "ac", "A"},
        {2, 2, "", "B"},
        {2, 5, "some", ""},
        {3, 5, "+1", "A"},
        {3, 3, "7946", "C"},
        {3, 2, "", "B"},
        {1, 2, "", "B"},
        {1, 1, "ann", "C"},
        {1, 1, "front desk", "A"},
        {4, 2, "", "B"},
        {5, 8, "2026-12-30", "AC"},
        {5, 1, "2026-12-31", "C"},
        {6, 7, "5", "BC"},
        {6, 8, "many", "ABC"},
        {8, 1, "too many tries", "A"},
        {8, 1, "max retries", ""},
        {8, 1, "printed", "B"},
        {7, 5, "x", "ABC"},
    };
    for (const FilterCase& row : rows) {
        ApplyFilter(*controller, row.field, row.condition, row.value);
        EXPECT_EQ(ListedSorted(), QLatin1String(row.listed)) << ::testing::PrintToString(row);
    }
}

// The controllers are never bound here and get no model, so the values checked are those they have
// from construction with nothing stored in the preferences.
TEST_F(LocalFolderControllers, FreshPreferencesSortByDateOrSenderDescendingWithNoFilter) {
    const struct {
        std::shared_ptr<FXFolderController> controller;
        int column;
        int field;
    } rows[] = {
        {std::make_shared<FXPendingFaxesFolderController>(session), 4, 1},
        {std::make_shared<FXSentFaxesFolderController>(session), 4, 1},
        {std::make_shared<FXUserFolderController>(session), 0, 2},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.controller->SortedColumn, row.column);
        EXPECT_FALSE(row.controller->SortAscending);
        EXPECT_EQ(row.controller->FilterField, row.field);
        EXPECT_EQ(row.controller->FilterCondition, FXFolderController::StartsWith);
        EXPECT_FALSE(row.controller->FilterIsEnabled());
    }
}

// Widths as the list writes them (ending in "*") come back; others leave the list's own.
TEST_F(LocalFolderControllers, StoredWidthsApplyOnlyInTheListsOwnForm) {
    auto user = std::make_shared<FXUserFolderController>(session);
    user->SetModel(UserFolder());
    const struct {
        std::shared_ptr<FXFolderController> controller;
        const char* prefix;
    } rows[] = {
        {std::make_shared<FXPendingFaxesFolderController>(session), "PendingFaxes"},
        {std::make_shared<FXSentFaxesFolderController>(session), "SentFaxes"},
        {user, "UserFolder"},
    };
    for (const auto& row : rows) {
        // The prefix keeps the settings of the three lists apart, as in
        // "PendingFaxesColumnWidths".
        const QString key = QLatin1String(row.prefix) + QStringLiteral("ColumnWidths");
        list->SetController(row.controller);
        // Taken before the test stores any widths for this prefix, as the measure for a stored
        // value that is turned down.
        const QString own = list->ColumnWidths();
        list->SetController(nullptr);

        // Stored while no controller is bound, so that the next binding reads it. Without the
        // closing "*" the value must be ignored as a whole, even though its numbers could be read.
        preferences.SetSetting(key, QStringLiteral("121,82,63"));
        list->SetController(row.controller);
        EXPECT_EQ(list->ColumnWidths(), own) << row.prefix;
        list->SetController(nullptr);

        // Names two widths for a list with more columns, so just the start of the result is fixed
        // and the rest is left to the list.
        preferences.SetSetting(key, QStringLiteral("121,82,*"));
        list->SetController(row.controller);
        EXPECT_TRUE(list->ColumnWidths().startsWith(QStringLiteral("121,82,")))
            << list->ColumnWidths().toStdString();
        // Column 2 ascending differs from the fresh sorting of all three controllers, so finding
        // it in the preferences later shows that it was saved.
        ClickHeader(2, FXDragListBox::SortAscending);
        // Has to be read while the controller is bound, to be compared with what is stored after
        // unbinding.
        const QString shown = list->ColumnWidths();
        list->SetController(nullptr);
        EXPECT_EQ(preferences.StringSetting(key), shown) << row.prefix;
        EXPECT_EQ(preferences.IntegerSetting(QLatin1String(row.prefix) + QStringLiteral("SortedColumn")), 2);
        EXPECT_TRUE(
            preferences.BooleanSetting(QLatin1String(row.prefix) + QStringLiteral("SortedAscending")));
    }
}

// In a wide window the first column takes the room beyond the others, as the last one did,
// so that names show whole; the widths the user set stay what the list saves.
TEST_F(LocalFolderControllers, TheFirstColumnTakesTheRoomOfAWideWindow) {
    preferences.SetSetting(QStringLiteral("PendingFaxesColumnWidths"), QStringLiteral("70,60,60,60,*"));
    // A visible Qt widget handles a resize at once, while a hidden one gets the event later. The
    // sizes below are read straight after each resize, so the window must be shown first.
    window.show();
    list->resize(1200, 300);
    list->SetController(std::make_shared<FXPendingFaxesFolderController>(session));
    QHeaderView* header = list->header();
    const int last = list->ColumnCount() - 1;
    ASSERT_EQ(last, 4);
    // The four set widths add up to 70 + 3 × 60 = 250, which leaves about 950 of the 1200 to share
    // out.
    EXPECT_GT(header->sectionSize(0), 500);
    EXPECT_EQ(header->sectionSize(1), 60);
    EXPECT_LT(header->sectionSize(last), header->sectionSize(0)) << "the room went to the last column";
    EXPECT_GE(header->sectionSize(last), header->sectionSizeHint(last)) << "its heading shows whole";
    // The first column is drawn more than 500 wide, yet still reports the 70 that was set. The
    // stretch must not leak into the widths that are saved.
    EXPECT_EQ(list->ColumnWidths(), QStringLiteral("70,60,60,60,*"));

    // A narrow window shows the widths as set.
    list->resize(200, 300);
    // The list is now narrower than the 250 of the set widths, so there is no room to hand out.
    EXPECT_EQ(header->sectionSize(0), 70);
    // The user's widening of another column comes out of the room.
    list->resize(1200, 300);
    const int wide = header->sectionSize(0);
    // Widens the column from 60 to 160, and the first column has to give up exactly those 100.
    header->resizeSection(1, 160);
    EXPECT_EQ(header->sectionSize(0), wide - 100);
    // Unbinding saves the widths: 160 for the column the user changed, but still 70 for the first
    // one, whose drawn size was only borrowed room.
    list->SetController(nullptr);
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("PendingFaxesColumnWidths")),
              QStringLiteral("70,160,60,60,*"));
}

TEST_F(LocalFolderControllers, OneControllerCarriesSortAndFilterFromFolderToFolder) {
    auto controller = std::make_shared<FXUserFolderController>(session);
    controller->SetModel(UserFolder());
    list->SetController(controller);
    ClickHeader(4, FXDragListBox::SortAscending);
    // Setting the filter fields does not refill the list by itself, so Populate() follows. Of the
    // page counts 10, 2 and 3, those below 10 belong to B and C; A has exactly 10 and drops out.
    controller->FilterField = FXUserFolderController::Pages;
    controller->FilterCondition = FXFolderController::LessThan;
    controller->FilterValue = QStringLiteral("10");
    controller->Populate();
    EXPECT_EQ(Listed(), QStringLiteral("BC"));

    // Swaps the model while the controller is still bound, then binds the same controller again to
    // list the new folder.
    controller->SetModel(UserFolder());
    list->SetController(controller);
    EXPECT_EQ(controller->SortedColumn, 4);
    EXPECT_TRUE(controller->SortAscending);
    EXPECT_EQ(controller->FilterValue, QStringLiteral("10"));
    ASSERT_EQ(list->RowCount(), 2);
    EXPECT_EQ(Listed(), QStringLiteral("BC"));
    // Both folders use the same letters and values, so "BC" alone could also come from the old
    // one. The parent of the first row settles which folder is listed.
    EXPECT_EQ(list->Rows()->RowObject(0)->Parent().get(), controller->Model()) << "the second folder's faxes";
}

// The folder reads its index at the first binding only, and its faxes get one row each.
TEST_F(LocalFolderControllers, AUserFolderReadFromDiskListsItsFaxesOnce) {
    const QString path = NewFolder(QStringLiteral("stored"));
    QFile index(QDir(path).filePath(QStringLiteral("User Folder Configuration")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // In the file, the fields inside a record are separated by a backslash and the letter t,
    // written "\\t" here. Real tab characters stand just after the leading "1.0" and at the end of
    // the line.
    index.write("1.0\tAcme\\tInvoice\\t86400000\\t1\\tReceived\\t\t\n"
                "1.0\tBolt\\tOrder\\t172800000\\t4\\tPrinted\\t\t\n");
    // Closing flushes the text to disk before the folder reads it.
    index.close();
    auto folder = std::make_shared<FXLocalIncomingFolder>();
    folder->SetFolder(path);
    auto controller = std::make_shared<FXUserFolderController>(session);
    controller->SetModel(folder);
    // The second round would find four faxes if binding read the index again and appended to what
    // was there. Count() checks the folder itself, and RowCount() checks that its faxes were not
    // listed twice.
    for (int binding = 0; binding < 2; ++binding) {
        list->SetController(controller);
        ASSERT_EQ(list->RowCount(), 2) << "binding " << binding;
        EXPECT_EQ(folder->Count(), 2);
        // Sorted because the order of the rows is not at issue here.
        QStringList subjects = {list->Cell(0, 2), list->Cell(1, 2)};
        subjects.sort();
        EXPECT_EQ(subjects, (QStringList{QStringLiteral("Invoice"), QStringLiteral("Order")}));
        // Unbinds so that the next round is a fresh binding of the same controller and folder.
        list->SetController(nullptr);
    }
}
