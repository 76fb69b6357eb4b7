#include "TestItemsController.h"
#include "TestRecords.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"
#include "ui/base/FXWindow.h"
#include "ui/listkit/FXDragMimeData.h"
#include "ui/listkit/FXListBox.h"

#include "support/EventWait.h"
#include "support/TestServices.h"

#include <QDropEvent>
#include <QHash>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

class ListBoxTest : public ::testing::Test {
protected:
    ListBoxTest() {
        platform::UiThread::Attach();
        folder->Fill(5);
        controller->SetModel(folder);
        list.resize(300, 200);
        list.SetController(controller);
    }

    QStringList Column(int column) const {
        QStringList texts;
        for (int row = 0; row < list.RowCount(); ++row)
            texts.append(list.Cell(row, column));
        return texts;
    }

    TestServices services;
    std::shared_ptr<TestFolder> folder = std::make_shared<TestFolder>();
    std::shared_ptr<TestItemsController> controller = std::make_shared<TestItemsController>();
    FXListBox list;
};

// Appends and removes items, as an action's worker does.
void ChangeFolder(TestFolder& folder) {
    for (int i = 0; i < 20; ++i)
        folder.Append(std::make_shared<TestItem>(QStringLiteral("Worker %1").arg(i), 100 + i));
    folder.Remove(folder.Item(0));
    folder.Remove(folder.Item(0));
}

// Folder rows whose children are the numbers below them, for a hierarchical list.
class TreeController : public TestItemsController {
protected:
    bool IsFolder(FXObject* object) override { return static_cast<TestItem*>(object)->Number % 10 == 0; }
    void ExpandRow(int row) override {
        const int base = View()->CellTag(row, 1).toInt();
        for (int i = 1; i <= 2; ++i)
            AddRow(std::make_shared<TestItem>(QStringLiteral("Child %1").arg(base + i), base + i));
    }
};

// Draws the texts of one row in red, and of every row bold on request, by setting them on the
// painter and leaving the drawing to the list.
class TextLookController : public TestItemsController {
public:
    int redRow = -1;
    bool bold = false;

protected:
    bool CellTextPaint(QPainter& g, const QRect&, int row, int) override {
        if (row == redRow)
            g.setPen(QColor(255, 0, 0));
        if (bold) {
            QFont font = g.font();
            font.setBold(true);
            g.setFont(font);
        }
        return false;
    }
};

// Records the texts of the first column by row as the list paints them.
class PaintRecordController : public TestItemsController {
public:
    QHash<int, QString> painted;

protected:
    bool CellTextPaint(QPainter& /*g*/, const QRect& /*cell*/, int row, int column) override {
        if (column == 0)
            painted[row] = View()->Cell(row, 0);
        return false;
    }
};

// The pixels of a row's first cell, as the list shows it, that pass the test.
int PixelsOfRow(FXListBox& list, int row, const std::function<bool(QColor)>& test) {
    const QImage shown = list.viewport()->grab().toImage();
    const QRect cell = list.visualRect(list.Rows()->index(row, 0)) & shown.rect();
    int count = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            count += test(shown.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// Qt delivers a release only inside a running drag; the test hands it over itself.
class DropTarget : public FXListBox {
public:
    using FXListBox::dropEvent;
};

} // namespace

TEST_F(ListBoxTest, BindingPopulatesAndUnbindingEmpties) {
    EXPECT_EQ(list.RowCount(), 5);
    EXPECT_EQ(list.ColumnCount(), 2);
    EXPECT_TRUE(list.HeadingVisible());
    EXPECT_EQ(list.Rows()->Heading(1), QStringLiteral("Number"));
    EXPECT_EQ(list.AllObjects().size(), 5u);

    list.SetController(nullptr);
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_FALSE(list.HeadingVisible());
}

TEST_F(ListBoxTest, EmptyHeadingsHideTheHeadingRow) {
    auto other = std::make_shared<TestItemsController>();
    other->heading.clear();
    other->SetModel(folder);
    list.SetController(other);
    EXPECT_FALSE(list.HeadingVisible());
}

TEST_F(ListBoxTest, ColumnWidthsComeBackAsWritten) {
    list.SetColumnWidths(QStringLiteral("120,*"));
    EXPECT_EQ(list.ColumnWidths(), QStringLiteral("120,*"));
    list.SetColumnWidths(QStringLiteral("x,*"));
    EXPECT_EQ(list.ColumnWidths(), QStringLiteral("120,*")) << "a width that is no number leaves its column";
    list.SetColumnWidths(QString());
    EXPECT_EQ(list.ColumnWidths(), QStringLiteral("%1,*").arg(list.header()->defaultSectionSize()));
}

TEST_F(ListBoxTest, RowsFollowNoticesFromAWorker) {
    platform::WorkerThread changer([this] { ChangeFolder(*folder); });
    changer.Start();
    ASSERT_TRUE(WaitFor([&] { return changer.IsFinished(); }));
    changer.WaitForEnd();
    ASSERT_FALSE(changer.Failure());

    EXPECT_EQ(list.RowCount(), folder->Count());
    const QStringList names = Column(0);
    EXPECT_FALSE(names.contains(QStringLiteral("Item 000000")));
    EXPECT_FALSE(names.contains(QStringLiteral("Item 000001")));
    EXPECT_TRUE(names.contains(QStringLiteral("Worker 19")));
}

TEST_F(ListBoxTest, RemovingAnObjectShownTwiceRemovesBothRows) {
    // The scan must not skip the row after a removed one.
    const std::shared_ptr<FXObject> first = folder->Item(0);
    list.InsertRow(1, false, first);
    list.InsertRow(2, false, first);
    folder->Remove(first);
    EXPECT_EQ(list.RowCount(), 4);
    EXPECT_FALSE(Column(0).contains(QStringLiteral("Item 000000")));
}

TEST_F(ListBoxTest, SortsByTheControllersCompareAndKeepsRowsSortedOnUpdate) {
    controller->SortedColumn = 1;
    controller->SortAscending = false;
    list.SetController(controller);
    EXPECT_EQ(Column(1), (QStringList{"4", "3", "2", "1", "0"}));

    folder->Append(std::make_shared<TestItem>(QStringLiteral("New"), 2));
    EXPECT_EQ(Column(1), (QStringList{"4", "3", "2", "2", "1", "0"}));

    // A click on the sorted column's header turns the direction and tells the controller.
    emit list.header()->sectionClicked(1);
    EXPECT_EQ(Column(1), (QStringList{"0", "1", "2", "2", "3", "4"}));
    EXPECT_TRUE(controller->SortAscending);
}

// Keys by the tens of the number, read once per row: rows of equal keys keep their order in
// both directions, as a stable sort by the controller's compare keeps them.
class TensKeyController : public TestItemsController {
protected:
    bool CompareRows(int row1, int row2, int column, int& result) override {
        if (column != 1)
            return false;
        result = View()->CellTag(row1, 1).toInt() / 10 - View()->CellTag(row2, 1).toInt() / 10;
        return true;
    }
    bool SortKey(int row, int column, qint64& key) override {
        if (column != 1)
            return false;
        key = View()->CellTag(row, 1).toInt() / 10;
        return true;
    }
};

TEST(KeyedSort, EqualKeysKeepTheirOrderAndTheWindowsCompareComesFirst) {
    platform::UiThread::Attach();
    TestServices services;
    auto folder = std::make_shared<TestFolder>();
    for (int number : {21, 5, 27, 13, 2, 20})
        folder->Append(std::make_shared<TestItem>(QString::number(number), number));
    auto controller = std::make_shared<TensKeyController>();
    controller->SetModel(folder);
    FXListBox list;
    list.SetController(controller);
    const auto numbers = [&list] {
        QStringList texts;
        for (int row = 0; row < list.RowCount(); ++row)
            texts.append(list.Cell(row, 1));
        return texts;
    };
    list.SetColumnSortDirection(1, FXDragListBox::SortAscending);
    list.PressHeader(1);
    EXPECT_EQ(numbers(), (QStringList{"5", "2", "13", "21", "27", "20"}));
    list.SetColumnSortDirection(1, FXDragListBox::SortDescending);
    list.PressHeader(1);
    EXPECT_EQ(numbers(), (QStringList{"21", "27", "20", "13", "5", "2"}));

    // The window's order by the whole number overrides the controller's keys.
    list.SetCompareRowsHandler([&list](int row1, int row2, int column, int& result) {
        result = list.CellTag(row1, column).toInt() - list.CellTag(row2, column).toInt();
        return true;
    });
    list.PressHeader(1);
    EXPECT_EQ(numbers(), (QStringList{"27", "21", "20", "13", "5", "2"}));
}

// A changed row moves to the place a stable sort of the whole list gives it, its selection with
// it, and the other rows keep their order.
TEST_F(ListBoxTest, AChangedRowMovesToItsSortedPlaceWithItsSelection) {
    const struct Case {
        const char* name;
        int row;
        const char* text;
        QStringList expected;
    } cases[] = {
        {"to the end", 0, "Item 9", {"Item 000001", "Item 000002", "Item 000003", "Item 000004", "Item 9"}},
        {"to the front", 4, "a", {"a", "Item 000000", "Item 000001", "Item 000002", "Item 000003"}},
        {"in place",
         2,
         "Item 000002b",
         {"Item 000000", "Item 000001", "Item 000002b", "Item 000003", "Item 000004"}},
        // Equal in any letter case: it stays below the equal row above it and above the one below.
        {"below its equal",
         2,
         "ITEM 000001",
         {"Item 000000", "Item 000001", "ITEM 000001", "Item 000003", "Item 000004"}},
        {"above its equal",
         1,
         "item 000003",
         {"Item 000000", "Item 000002", "item 000003", "Item 000003", "Item 000004"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder = std::make_shared<TestFolder>();
        folder->Fill(5);
        controller->SortedColumn = 0;
        controller->SortAscending = true;
        controller->SetModel(folder);
        list.SetController(controller);
        auto* item = static_cast<TestItem*>(folder->Item(c.row).get());
        // No case changes row 3, which stays selected beside the changed one.
        const auto* other = static_cast<TestItem*>(folder->Item(3).get());
        list.SetMultipleSelection(true);
        list.SetSelected(c.row, true);
        list.SetSelected(3, true);
        item->SetName(QLatin1String(c.text));
        EXPECT_EQ(Column(0), c.expected);
        QList<int> selected{int(c.expected.indexOf(item->Name)), int(c.expected.indexOf(other->Name))};
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(list.SelectedRows(), selected);
        for (int index = 0; index < folder->Count(); ++index) {
            const auto* each = static_cast<TestItem*>(folder->Item(index).get());
            EXPECT_EQ(list.Rows()->RowOf(each), c.expected.indexOf(each->Name)) << each->Name.toStdString();
        }
    }
}

// Every object's first row, as the list's lookup must answer it after any run of moves: rows
// of one object passing each other, rows without an object, rows appended after the moves.
TEST(ListBoxRows, LookupFindsEachObjectsFirstRowAfterMoves) {
    const auto a = std::make_shared<TestItem>(QStringLiteral("a"), 0);
    const auto b = std::make_shared<TestItem>(QStringLiteral("b"), 1);
    const auto c = std::make_shared<TestItem>(QStringLiteral("c"), 2);
    const std::vector<const FXObject*> objects{a.get(), b.get(), c.get()};
    const struct Case {
        const char* name;
        std::vector<std::pair<int, int>> moves;
        // Appended before the second half of the moves.
        bool appendMidway;
    } cases[] = {
        {"first row down past the second", {{0, 4}}, false},
        {"second row up past the first", {{3, 0}}, false},
        {"first row down onto the second's place", {{0, 3}}, false},
        {"moves across the row without an object", {{2, 0}, {0, 4}, {4, 1}}, false},
        {"from the end to the front and back", {{4, 0}, {0, 4}, {4, 0}, {1, 3}}, false},
        {"a row appended after moves moves too", {{4, 0}, {1, 3}, {5, 0}, {0, 5}, {2, 4}}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        FXListBoxModel rows;
        rows.SetColumns(1);
        // a, b, no object, a again, c; the lookup before the last appends indexes the rows.
        for (const std::shared_ptr<FXObject>& object :
             {std::shared_ptr<FXObject>(a), std::shared_ptr<FXObject>(b), std::shared_ptr<FXObject>()})
            rows.InsertRow(-1, false, 0, object);
        ASSERT_EQ(rows.RowOf(a.get()), 0);
        rows.InsertRow(-1, false, 0, a);
        rows.InsertRow(-1, false, 0, c);
        const auto expectFirstRows = [&](size_t step) {
            for (const FXObject* object : objects) {
                int first = -1;
                for (int row = 0; row < rows.Rows() && first < 0; ++row)
                    if (rows.RowObject(row).get() == object)
                        first = row;
                EXPECT_EQ(rows.RowOf(object), first)
                    << static_cast<const TestItem*>(object)->Name.toStdString() << " after move " << step;
            }
        };
        for (size_t step = 0; step < test.moves.size(); ++step) {
            if (test.appendMidway && step == test.moves.size() / 2)
                rows.InsertRow(-1, false, 0, b);
            rows.MoveRow(test.moves[step].first, test.moves[step].second);
            expectFirstRows(step);
        }
    }
}

// Texts the controller does not compare sort as a user reads them: numbers by value, letters in
// any case; a changed row finds its place the same way.
TEST_F(ListBoxTest, TextsSortWithTheirNumbersByValue) {
    folder = std::make_shared<TestFolder>();
    for (const char* name : {"9", "31", "Invoice 10", "5", "3", "invoice 9", "29", "7"})
        folder->Append(std::make_shared<TestItem>(QLatin1String(name), 0));
    controller->SortedColumn = 0;
    controller->SortAscending = true;
    controller->SetModel(folder);
    list.SetController(controller);
    EXPECT_EQ(Column(0), (QStringList{"3", "5", "7", "9", "29", "31", "invoice 9", "Invoice 10"}));

    static_cast<TestItem*>(folder->Item(0).get())->SetName(QStringLiteral("30"));
    EXPECT_EQ(Column(0), (QStringList{"3", "5", "7", "29", "30", "31", "invoice 9", "Invoice 10"}));

    emit list.header()->sectionClicked(0);
    EXPECT_EQ(Column(0), (QStringList{"Invoice 10", "invoice 9", "31", "30", "29", "7", "5", "3"}));
}

// Counts the cells it is asked for by column; a name cell keeps the text its row already shows,
// as a cell that the user set keeps its setting when the row is written again.
class CountingController : public TestItemsController {
public:
    int asked[2] = {0, 0};

protected:
    void CellData(FXObject* object, int column, QString& text, QVariant& tag) override {
        ++asked[column];
        TestItemsController::CellData(object, column, text, tag);
        const int row = RowForObject(object);
        if (column == 0 && row >= 0 && !View()->Cell(row, 0).isEmpty())
            text = View()->Cell(row, 0);
    }
};

// A populate builds only the cells its sort reads; the others are built once each, when first
// read, for the row they moved with, and a cell read while it is built reads as a new row's.
TEST(DeferredCells, APopulateBuildsTheSortedColumnAndTheOthersWhenRead) {
    platform::UiThread::Attach();
    TestServices services;
    auto folder = std::make_shared<TestFolder>();
    folder->Fill(5);
    auto controller = std::make_shared<CountingController>();
    controller->SortedColumn = 1;
    controller->SortAscending = false;
    controller->SetModel(folder);
    FXListBox list;
    list.SetController(controller);
    EXPECT_EQ(controller->asked[0], 0);
    EXPECT_EQ(controller->asked[1], 5);

    const QStringList names{"Item 000004", "Item 000003", "Item 000002", "Item 000001", "Item 000000"};
    for (int row = 0; row < list.RowCount(); ++row) {
        EXPECT_EQ(list.Cell(row, 0), names[row]);
        EXPECT_EQ(list.Rows()->index(row, 0).data().toString(), names[row]);
    }
    EXPECT_EQ(controller->asked[0], 5);

    // A text set on a row not yet built keeps its tag from the controller.
    list.SetController(controller);
    list.SetCell(0, 0, QStringLiteral("Set"));
    EXPECT_EQ(list.Cell(0, 0), QStringLiteral("Set"));
    EXPECT_EQ(list.CellTag(0, 0).toInt(), 4);
}

// Rows that move in quick succession may be shown a frame late, never left out: once the
// moves end, the list paints its rows as they stand.
TEST_F(ListBoxTest, RowsMovedInQuickSuccessionAreShownAsTheyEnd) {
    auto painting = std::make_shared<PaintRecordController>();
    painting->SortedColumn = 0;
    painting->SortAscending = true;
    painting->SetModel(folder);
    list.SetController(painting);
    list.show();
    ASSERT_TRUE(WaitFor([&] { return painting->painted.value(0) == QStringLiteral("Item 000000"); }));

    // Each to the front, one right after the other.
    for (int index : {4, 3, 2})
        static_cast<TestItem*>(folder->Item(index).get())->SetName(QStringLiteral("A%1").arg(index));
    ASSERT_EQ(Column(0), (QStringList{"A2", "A3", "A4", "Item 000000", "Item 000001"}));
    EXPECT_TRUE(WaitFor(
        [&] {
            return painting->painted.value(0) == QStringLiteral("A2") &&
                   painting->painted.value(4) == QStringLiteral("Item 000001");
        },
        5000));
}

TEST_F(ListBoxTest, UpdateRewritesTheRowOfTheChangedObject) {
    auto* third = static_cast<TestItem*>(folder->Item(2).get());
    third->SetName(QStringLiteral("Renamed"));
    EXPECT_EQ(list.Cell(2, 0), QStringLiteral("Renamed"));
}

TEST_F(ListBoxTest, TypeAheadSelectsByPrefixWithinOneSecond) {
    list.Rows()->SetCellText(0, 0, QStringLiteral("apple"));
    list.Rows()->SetCellText(1, 0, QStringLiteral("Banana"));
    list.Rows()->SetCellText(2, 0, QStringLiteral("berry"));
    list.Rows()->SetCellText(3, 0, QStringLiteral("cherry"));
    qint64 now = 0;
    list.SetTypeAheadClock([&] { return now; });
    list.show();

    QTest::keyClick(&list, Qt::Key_B);
    EXPECT_EQ(list.ListIndex(), 1);
    QTest::keyClick(&list, Qt::Key_E);
    EXPECT_EQ(list.ListIndex(), 2);
    // An arrow key moves the selection and does not spoil the prefix.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ListIndex(), 3);
    now += 990;
    QTest::keyClick(&list, Qt::Key_R);
    EXPECT_EQ(list.ListIndex(), 2) << "within the second the prefix is \"ber\"";

    now += 1010;
    QTest::keyClick(&list, Qt::Key_A);
    EXPECT_EQ(list.ListIndex(), 0);
}

TEST_F(ListBoxTest, TypeAheadCanBeOffOrTakenByTheWindow) {
    list.show();
    list.SetListIndex(0);
    list.DisableTypeAhead = true;
    QTest::keyClick(&list, Qt::Key_I);
    EXPECT_EQ(list.ListIndex(), 0);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ListIndex(), 1);

    list.DisableTypeAhead = false;
    int keys = 0;
    list.SetKeyDownHandler([&](QKeyEvent*) { return ++keys > 0; });
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(list.ListIndex(), 1);
}

TEST_F(ListBoxTest, SelectAllOnlyInAMultipleSelectionList) {
    EXPECT_FALSE(list._EditSelectAll_Action());
    list.SetMultipleSelection(true);
    EXPECT_TRUE(list._EditSelectAll_Action());
    EXPECT_EQ(list.SelectedObjects().size(), 5u);
}

TEST(DragAndDrop, RowsDropOnTheTargetRowOfAListInTheSameWindow) {
    platform::UiThread::Attach();
    TestServices services;
    auto sourceFolder = std::make_shared<TestFolder>();
    auto targetFolder = std::make_shared<TestFolder>();
    sourceFolder->Fill(4);
    targetFolder->Fill(3);
    auto sourceController = std::make_shared<TestItemsController>();
    auto targetController = std::make_shared<TestItemsController>();
    sourceController->SetModel(sourceFolder);
    targetController->SetModel(targetFolder);

    FXWindow window;
    auto* source = new FXListBox;
    auto* target = new DropTarget;
    window.AddControl(source, QStringLiteral("Source"), QRect(0, 0, 200, 300), FXLock::Left | FXLock::Top);
    window.AddControl(target, QStringLiteral("Target"), QRect(210, 0, 200, 300), FXLock::Left | FXLock::Top);
    window.SetContentSize(420, 300);
    window.show();
    source->SetMultipleSelection(true);
    source->SetController(sourceController);
    target->SetController(targetController);
    source->SetSelected(1, true);
    source->SetSelected(3, true);

    std::unique_ptr<FXDragMimeData> data = source->MakeDragData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Payload()->Item(QStringLiteral("ItemCount")).toInt(), 2);
    EXPECT_FALSE(data->Payload()->Item(QStringLiteral("Account")).isValid());

    const QPoint onRow2 = target->visualRect(target->Rows()->index(2, 0)).center();
    QDragEnterEvent enter(onRow2, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(target->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(onRow2, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(target->viewport(), &move);
    EXPECT_EQ(target->DraggedOverRow(), 2);

    // Leaving clears the highlight, so a later release cannot drop on a stale row.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(target->viewport(), &leave);
    EXPECT_EQ(target->DraggedOverRow(), -1);

    // Qt hands the release to the list box that took the drag's last move.
    QDropEvent drop(onRow2, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    target->dropEvent(&drop);
    EXPECT_EQ(targetController->drops,
              (QStringList{"Item 000001 on Item 000002", "Item 000003 on Item 000002"}));
    EXPECT_EQ(target->DraggedOverRow(), -1);

    // A list of another window is no target.
    FXWindow other;
    auto* stranger = new FXListBox;
    other.AddControl(stranger, QStringLiteral("Stranger"), QRect(0, 0, 200, 300), FXLock::Left | FXLock::Top);
    QDragEnterEvent foreign(QPoint(10, 10), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(stranger->viewport(), &foreign);
    EXPECT_FALSE(foreign.isAccepted());
}

TEST(DragAndDrop, NoDragWithoutSelectionOrWithAnUndraggableRow) {
    TestServices services;
    FXListBox list;
    list.AddRow(QStringLiteral("one"));
    EXPECT_FALSE(list.MakeDragData());
    list.SetListIndex(0);
    // Without a controller no row may be dragged.
    EXPECT_FALSE(list.MakeDragData());
}

TEST(HierarchicalList, ExpandingAFolderInsertsItsChildrenBelowIt) {
    TestServices services;
    auto folder = std::make_shared<TestFolder>();
    folder->Append(std::make_shared<TestItem>(QStringLiteral("Ten"), 10));
    folder->Append(std::make_shared<TestItem>(QStringLiteral("Twenty"), 20));
    auto controller = std::make_shared<TreeController>();
    controller->Hierarchical = true;
    controller->SetModel(folder);
    FXListBox list;
    list.SetController(controller);
    EXPECT_TRUE(list.Hierarchical());

    list.SetExpanded(0, true);
    ASSERT_EQ(list.RowCount(), 4);
    EXPECT_EQ(list.Cell(1, 0), QStringLiteral("Child 11"));
    EXPECT_EQ(list.Cell(2, 0), QStringLiteral("Child 12"));
    EXPECT_EQ(list.Rows()->RowIndent(1), 1);
    EXPECT_EQ(list.Cell(3, 0), QStringLiteral("Twenty"));
    list.SetExpanded(0, false);
    EXPECT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.Cell(1, 0), QStringLiteral("Twenty"));
}

TEST(HierarchicalList, SortingOrdersEachFolderAmongItselfAndKeepsItsRowsBelowIt) {
    TestServices services;
    FXListBox list;
    list.SetColumnCount(1);
    list.SetHierarchical(true);
    // Rows added while a folder expands land below it.
    QObject::connect(&list, &FXListBox::ExpandedRow, &list, [&list](int row) {
        for (const QString& name : list.Cell(row, 0) == QStringLiteral("b folder")
                                       ? QStringList{"zeta", "Alpha", "mu"}
                                       : QStringList{"y", "x"}) {
            const int added = list.InsertRow(-1, false);
            list.SetCell(added, 0, name);
        }
    });
    for (const char* text : {"c", "b folder", "a folder"}) {
        const int row = list.InsertRow(-1, QByteArray(text).endsWith("folder"));
        list.SetCell(row, 0, QLatin1String(text));
        list.SetExpanded(row, list.Rows()->RowIsFolder(row));
    }
    const auto rows = [&list] {
        QStringList shown;
        for (int row = 0; row < list.RowCount(); ++row)
            shown << QString(list.Rows()->RowIndent(row), QLatin1Char('-')) + list.Cell(row, 0);
        return shown;
    };
    list.SetListIndex(3);
    list.PressHeader(0);
    EXPECT_EQ(rows(), (QStringList{"a folder", "-x", "-y", "b folder", "-Alpha", "-mu", "-zeta", "c"}));
    EXPECT_EQ(list.Cell(list.ListIndex(), 0), QStringLiteral("Alpha"));
    list.SetColumnSortDirection(0, FXListBox::SortDescending);
    list.Sort();
    EXPECT_EQ(rows(), (QStringList{"c", "b folder", "-zeta", "-mu", "-Alpha", "a folder", "-y", "-x"}));

    // A changed row finds its place among its folder's rows, not among the whole list's.
    list.SetCell(2, 0, QStringLiteral("a"));
    list.SortRow(2);
    EXPECT_EQ(rows(), (QStringList{"c", "b folder", "-mu", "-Alpha", "-a", "a folder", "-y", "-x"}));
}

TEST_F(ListBoxTest, TheTextIsDrawnInTheColourAndWeightThatItsPaintEventSets) {
    auto painting = std::make_shared<TextLookController>();
    painting->SetModel(folder);
    list.SetController(painting);
    const auto red = [](QColor c) {
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    const auto ink = [](QColor c) {
        return c.lightness() < 160;
    };
    const int plainInk = PixelsOfRow(list, 2, ink);
    ASSERT_GT(plainInk, 0);
    EXPECT_EQ(PixelsOfRow(list, 1, red), 0);

    painting->redRow = 1;
    list.viewport()->update();
    EXPECT_GT(PixelsOfRow(list, 1, red), 0);
    EXPECT_EQ(PixelsOfRow(list, 2, red), 0);
    painting->bold = true;
    EXPECT_GT(PixelsOfRow(list, 2, ink), plainInk) << "bold text takes more ink";
}

// A colour that marks a row's state would not read on the selection: a selected row shows its
// text in the selection's text colour, and the mark by a bold weight.
TEST_F(ListBoxTest, ASelectedRowShowsItsMarkedTextInTheSelectionsColourAndBold) {
    auto painting = std::make_shared<TextLookController>();
    painting->SetModel(folder);
    list.SetController(painting);
    const QColor selectionText = list.palette().color(QPalette::HighlightedText);
    const auto red = [](QColor c) {
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    const auto selectionInk = [&selectionText](QColor c) {
        return qAbs(c.red() - selectionText.red()) + qAbs(c.green() - selectionText.green()) +
                   qAbs(c.blue() - selectionText.blue()) <
               60;
    };
    list.SetSelected(1, true);
    const int plainInk = PixelsOfRow(list, 1, selectionInk);
    ASSERT_GT(plainInk, 0);

    painting->redRow = 1;
    list.viewport()->update();
    EXPECT_EQ(PixelsOfRow(list, 1, red), 0) << "no red on the selection";
    EXPECT_GT(PixelsOfRow(list, 1, selectionInk), plainInk) << "the marked row is bold";

    list.SetSelected(1, false);
    EXPECT_GT(PixelsOfRow(list, 1, red), 0) << "unselected, the row shows its colour again";
}

// A fill in slices leaves the rows and order a populate leaves, sorted by the subclass's
// comparison or by the texts' keys, which are made in slices too, and the UI thread gets turns
// between its slices.
TEST(SlicedFill, ReachesThePopulatedRowsWhileTheUiThreadTakesTurns) {
    platform::UiThread::Attach();
    TestServices services;
    for (const int column : {1, 0}) {
        SCOPED_TRACE(column);
        auto folder = std::make_shared<TestFolder>();
        folder->Fill(2000);
        auto controller = std::make_shared<TestItemsController>();
        controller->SortedColumn = column;
        controller->SortAscending = false;
        controller->SetModel(folder);
        FXListBox list;
        list.SetController(controller);
        const auto rows = [&] {
            QStringList texts;
            for (int row = 0; row < list.RowCount(); ++row)
                texts.append(list.Cell(row, 0) + QLatin1Char('\t') + list.Cell(row, 1));
            return texts;
        };
        const QStringList populated = rows();
        ASSERT_EQ(populated.size(), 2000);
        ASSERT_EQ(populated.first(), QStringLiteral("Item 001999\t1999"));

        // No time per slice: each slice is one batch of rows or of keys.
        controller->FillSlice = std::chrono::milliseconds(0);
        int turns = 0;
        bool done = false;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++turns; });
        ticker.start(0);
        controller->PopulateInSlices([&] { done = true; });
        EXPECT_FALSE(done);
        ASSERT_TRUE(WaitFor([&] { return done; }));
        EXPECT_GE(turns, 2);
        EXPECT_EQ(rows(), populated);

        // A notice mid-fill starts it over; the rows still end as a populate leaves them.
        done = false;
        controller->PopulateInSlices([&] { done = true; });
        folder->Append(std::make_shared<TestItem>(QStringLiteral("Late"), 5000));
        ASSERT_TRUE(WaitFor([&] { return done; }));
        const QStringList sliced = rows();
        EXPECT_EQ(sliced.size(), 2001);
        EXPECT_EQ(sliced.first(), QStringLiteral("Late\t5000"));
        list.SetController(controller);
        EXPECT_EQ(rows(), sliced);
    }
}

// A header press while a fill sorts in slices is the order the rows end in: the fill's sort of
// the column it started with does not undo it at its end.
TEST(SlicedFill, AHeaderPressDuringTheSlicedSortIsNotUndoneByIt) {
    platform::UiThread::Attach();
    TestServices services;
    auto folder = std::make_shared<TestFolder>();
    folder->Fill(5000);
    auto controller = std::make_shared<TestItemsController>();
    controller->SortedColumn = 1;
    controller->SortAscending = false;
    controller->SetModel(folder);
    FXListBox list;
    list.SetController(controller);
    controller->FillSlice = std::chrono::milliseconds(0);
    bool done = false;
    controller->PopulateInSlices([&] { done = true; });
    ASSERT_TRUE(WaitFor([&] { return done || list.RowCount() == 5000; }));
    ASSERT_FALSE(done) << "the fill's sort should still be pending";

    emit list.header()->sectionClicked(0);
    ASSERT_TRUE(WaitFor([&] { return done; }));
    EXPECT_EQ(list.SortedColumn(), 0);
    EXPECT_EQ(list.header()->sortIndicatorSection(), 0);
    EXPECT_EQ(list.header()->sortIndicatorOrder(), Qt::AscendingOrder);
    ASSERT_EQ(list.RowCount(), 5000);
    EXPECT_EQ(list.Cell(0, 0), QStringLiteral("Item 000000"));
    EXPECT_EQ(list.Cell(4999, 0), QStringLiteral("Item 004999"));
}
