#include "model/FXPreferences.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "model/resources/FXPictures.h"
#include "platform/UiThread.h"
#include "ui/base/FXWindow.h"
#include "ui/browser/FXPendingFaxesFolderController.h"
#include "ui/browser/FXSentFaxesFolderController.h"
#include "ui/listkit/FXListBox.h"

#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QPixmap>
#include <QUuid>

#include <algorithm>
#include <functional>

namespace {

QDateTime At(int year, int month, int day, int hour, int minute = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// The list's clock: the first hours of a year, so that the last day of the year before is
// "Yesterday".
const QDateTime kNow = At(2027, 1, 1, 9);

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

QString NewFolder(const QString& name) {
    const QString path =
        QDir(TemporaryHome::Path())
            .filePath(name + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::WithoutBraces));
    QDir().mkpath(path);
    return path;
}

class TestFolders : public FXUserFolderRegistry {
public:
    TestFolders() { SetCurrent(this); }
    ~TestFolders() override { SetCurrent(nullptr); }

    std::shared_ptr<FXPendingFaxesFolder> PendingFaxesFolder() const override { return pending; }
    std::shared_ptr<FXSentFaxesFolder> SentFaxesFolder() const override { return sent; }

    std::shared_ptr<FXPendingFaxesFolder> pending =
        std::make_shared<FXPendingFaxesFolder>(NewFolder(QStringLiteral("pending")));
    std::shared_ptr<FXSentFaxesFolder> sent =
        std::make_shared<FXSentFaxesFolder>(NewFolder(QStringLiteral("sent")));
};

class LocalFolderControllers : public ::testing::Test {
protected:
    LocalFolderControllers() {
        platform::UiThread::Attach();
        services.SetPreferences(&preferences);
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
        FXFolderController::SetClock([] { return kNow; });
    }
    ~LocalFolderControllers() override {
        list->SetController(nullptr);
        FXFolderController::SetClock(nullptr);
    }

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
        for (const Row& row : rows) {
            auto fax = std::make_shared<FXOutgoingFax>();
            fax->SetSubject(QLatin1String(row.subject));
            fax->SetSender(QLatin1String(row.sender));
            fax->SetDateTime(row.date);
            for (const auto& recipient : row.recipients)
                fax->AppendRecipient(recipient, QString());
            folder.Append(fax);
            letters[fax.get()] = QLatin1Char(row.letter);
        }
        // After filing, so that the folder has no file to move.
        folder.Fax(0)->AppendAttachment(std::make_shared<FXAttachment>());
    }

    int Row(char letter) const {
        for (int row = 0; row < list->RowCount(); ++row) {
            if (letters.value(list->Rows()->RowObject(row).get()) == QLatin1Char(letter))
                return row;
        }
        return -1;
    }

    // The letters of the listed faxes, in row order.
    QString Listed() const {
        QString listed;
        for (int row = 0; row < list->RowCount(); ++row)
            listed += letters.value(list->Rows()->RowObject(row).get(), QLatin1Char('?'));
        return listed;
    }

    QString ListedSorted() const {
        QString listed = Listed();
        std::sort(listed.begin(), listed.end());
        return listed;
    }

    void ClickHeader(int column, int direction) {
        list->SetColumnSortDirection(column, direction);
        list->PressHeader(column);
    }

    TestServices services;
    FXPreferences preferences;
    TestFolders folders;
    FXWindow window;
    FXListBox* list = new FXListBox(window.Content());
    QHash<const FXObject*, QChar> letters;
};

struct Cell {
    char letter;
    int column;
    QString text;
};

} // namespace

TEST_F(LocalFolderControllers, PendingAndSentListsShowTheirFoldersAlike) {
    const struct {
        std::shared_ptr<FXLocalOutgoingFolder> folder;
        std::function<std::shared_ptr<FXFolderController>()> make;
    } twins[] = {
        {folders.pending,
         [] {
             return std::make_shared<FXPendingFaxesFolderController>();
         }},
        {folders.sent,
         [] {
             return std::make_shared<FXSentFaxesFolderController>();
         }},
    };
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
    const QImage attachment = QPixmap::fromImage(AttachmentIcon()).toImage();
    const QImage blank = QPixmap::fromImage(Blank16Icon()).toImage();
    ASSERT_FALSE(attachment.isNull());
    ASSERT_NE(attachment, blank);
    for (const auto& twin : twins) {
        FillOutgoing(*twin.folder);
        const auto controller = twin.make();
        EXPECT_EQ(controller->Model(), twin.folder.get());
        list->SetController(controller);
        ASSERT_EQ(list->RowCount(), 4);
        for (const Cell& cell : cells) {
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


// Undated faxes sort before every dated one.
TEST_F(LocalFolderControllers, RowsSortByInstantBothWays) {
    FillOutgoing(*folders.pending);
    auto pending = std::make_shared<FXPendingFaxesFolderController>();
    const struct {
        std::shared_ptr<FXFolderController> controller;
        int column;
        int direction;
        const char* order;
    } rows[] = {
        {pending, 4, FXDragListBox::SortAscending, "BDCA"},
        {pending, 4, FXDragListBox::SortDescending, "ACDB"},
    };
    for (const auto& row : rows) {
        list->SetController(row.controller);
        ClickHeader(row.column, row.direction);
        EXPECT_EQ(Listed(), QLatin1String(row.order))
            << "column " << row.column << " direction " << row.direction;
        EXPECT_EQ(row.controller->SortedColumn, row.column);
        EXPECT_EQ(row.controller->SortAscending, row.direction == FXDragListBox::SortAscending);
    }
}

struct FilterCase {
    int field;
    int condition;
    const char* value;
    const char* listed;
};

void PrintTo(const FilterCase& row, std::ostream* out) {
    *out << "field " << row.field << " condition " << row.condition << " '" << row.value << "'";
}

// Only the first recipient counts; an empty field passes "is empty"; a date condition hides an
// undated fax unless its value does not parse.
TEST_F(LocalFolderControllers, OutgoingFiltersTestTheStoredFields) {
    FillOutgoing(*folders.pending);
    auto controller = std::make_shared<FXPendingFaxesFolderController>();
    list->SetController(controller);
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
    for (const FilterCase& row : rows) {
        controller->FilterField = row.field;
        controller->FilterCondition = row.condition;
        controller->FilterValue = QLatin1String(row.value);
        controller->Populate();
        EXPECT_EQ(ListedSorted(), QLatin1String(row.listed)) << ::testing::PrintToString(row);
    }
}


TEST_F(LocalFolderControllers, FreshPreferencesSortByDateDescendingWithNoFilter) {
    const struct {
        std::shared_ptr<FXFolderController> controller;
        int column;
        int field;
    } rows[] = {
        {std::make_shared<FXPendingFaxesFolderController>(), 4, 1},
        {std::make_shared<FXSentFaxesFolderController>(), 4, 1},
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
    const struct {
        std::shared_ptr<FXFolderController> controller;
        const char* prefix;
    } rows[] = {
        {std::make_shared<FXPendingFaxesFolderController>(), "PendingFaxes"},
        {std::make_shared<FXSentFaxesFolderController>(), "SentFaxes"},
    };
    for (const auto& row : rows) {
        const QString key = QLatin1String(row.prefix) + QStringLiteral("ColumnWidths");
        list->SetController(row.controller);
        const QString own = list->ColumnWidths();
        list->SetController(nullptr);

        preferences.SetSetting(key, QStringLiteral("121,82,63"));
        list->SetController(row.controller);
        EXPECT_EQ(list->ColumnWidths(), own) << row.prefix;
        list->SetController(nullptr);

        preferences.SetSetting(key, QStringLiteral("121,82,*"));
        list->SetController(row.controller);
        EXPECT_TRUE(list->ColumnWidths().startsWith(QStringLiteral("121,82,")))
            << list->ColumnWidths().toStdString();
        ClickHeader(2, FXDragListBox::SortAscending);
        const QString shown = list->ColumnWidths();
        list->SetController(nullptr);
        EXPECT_EQ(preferences.StringSetting(key), shown) << row.prefix;
        EXPECT_EQ(preferences.IntegerSetting(QLatin1String(row.prefix) + QStringLiteral("SortedColumn")), 2);
        EXPECT_TRUE(
            preferences.BooleanSetting(QLatin1String(row.prefix) + QStringLiteral("SortedAscending")));
    }
}


