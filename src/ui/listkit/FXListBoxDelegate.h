#pragma once

#include <QStyledItemDelegate>

class FXDragListBox;

// Paints a list box's cells through the list box's own paint events: background first, then
// the text unless the subclass drew it; folder rows show their indent and a disclosure mark.
class FXListBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int IndentWidth = 16;

    explicit FXListBoxDelegate(FXDragListBox* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    FXDragListBox* mList;
};
