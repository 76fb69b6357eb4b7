/*
 * Feeds a list from a TestFolder: the rows are the folder's items, and change notices from the
 * model add, delete or refresh single rows. Drag packs the selected objects under numbered keys
 * and Drop reads them back by the same keys, so both must change together. The model must be a
 * TestFolder by the time rows are asked for.
 */
#pragma once

#include "TestRecords.h"
#include "ui/listkit/FXDrag.h"
#include "ui/listkit/FXListBoxController.h"

#include <QStringList>

// Two columns over a folder of TestItems: name and number; rows can be dragged and dropped
// on any row, and every drop is recorded.
class TestItemsController : public FXListBoxController {
public:
    QStringList drops;
    QString heading = QStringLiteral("Name\tNumber");

protected:
    int ColumnCount() override { return 2; }
    QString ColumnHeadings() override { return heading; }
    int RowCount() override { return Folder()->Count(); }
    std::shared_ptr<FXObject> ModelObjectAt(int index) override { return Folder()->Item(index); }
    void CellData(FXObject* object, int column, QString& text, QVariant& tag) override {
        const auto* item = static_cast<TestItem*>(object);
        text = column == 0 ? item->Name : QString::number(item->Number);
        // Both columns carry the number as their tag, so sorting compares numbers: 9 comes before
        // 10, which their texts would turn round.
        tag = item->Number;
    }
    bool CompareRows(int row1, int row2, int column, int& result) override {
        // Only the number column is compared here; false tells the caller that result was not set.
        if (column != 1)
            return false;
        result = View()->CellTag(row1, 1).toInt() - View()->CellTag(row2, 1).toInt();
        return true;
    }
    bool UpdateView(FXObject* source, const QString& hint) override {
        // For an added or removed item the source is the item itself. A notice from the folder has
        // no row to refresh and is passed over.
        if (hint == QStringLiteral("ItemAdded"))
            AddRow(source->shared_from_this());
        else if (hint == QStringLiteral("ItemRemoved"))
            DeleteRow(source);
        else if (source != Model())
            UpdateRow(source);
        return false;
    }
    bool Draggable(int /*row*/) override { return true; }
    bool Droppable(int /*row*/) override { return true; }
    void Drag(FXDrag& drag) override {
        const auto objects = SelectedObjects();
        drag.SetItem(QStringLiteral("ItemCount"), static_cast<int>(objects.size()));
        for (size_t i = 0; i < objects.size(); ++i)
            drag.SetItem(QStringLiteral("Item%1").arg(i + 1), QVariant::fromValue(objects[i]));
    }
    void Drop(const std::shared_ptr<FXDrag>& drag, int row) override {
        const int count = drag->Item(QStringLiteral("ItemCount")).toInt();
        for (int i = 1; i <= count; ++i) {
            const auto object =
                drag->Item(QStringLiteral("Item%1").arg(i)).value<std::shared_ptr<FXObject>>();
            // One dropped item gives, for example, Item 000001 on Item 000005.
            drops.append(static_cast<TestItem*>(object.get())->Name + QStringLiteral(" on ") +
                         View()->Cell(row, 0));
        }
    }

private:
    TestFolder* Folder() const { return dynamic_cast<TestFolder*>(Model()); }
};
