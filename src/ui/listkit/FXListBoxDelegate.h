#pragma once

#include "FXCellTextCache.h"

#include <QStyledItemDelegate>

class FXDragListBox;

// Paints a list box's cells through the list box's own paint events: background first, then
// the text unless the subclass drew it; folder rows show their indent and a disclosure mark.
// A cell of one line of text is drawn from the texts kept as shown, the others by the style.
class FXListBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int IndentWidth = 16;

    explicit FXListBoxDelegate(FXDragListBox* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    // Drops the kept texts when the list's font or style changes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Draws what the style would for a cell of one line of text without a picture; false for
    // any other cell, which the style draws.
    bool PaintLine(QPainter* painter, QStyleOptionViewItem& item, const QModelIndex& index,
                   const QFont& textFont, const QColor& textColour) const;

    FXDragListBox* mList;
    mutable FXCellTextCache mTexts;
};
