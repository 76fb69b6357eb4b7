#include "FXListBoxDelegate.h"

#include "FXDragListBox.h"
#include "ui/foundation/FXStyle.h"

#include <QPainter>
#include <QPainterPath>

FXListBoxDelegate::FXListBoxDelegate(FXDragListBox* list) : QStyledItemDelegate(list), mList(list) {}

void FXListBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const int row = index.row();
    const int column = index.column();
    const QRect cell(QPoint(0, 0), option.rect.size());

    painter->save();
    painter->translate(option.rect.topLeft());
    painter->setClipRect(cell);
    const bool background = mList->PaintCellBackground(*painter, cell, row, column);
    const bool selected = option.state & QStyle::State_Selected;
    // The text's colour and font as the list would draw them; the subclass's text paint event
    // may change either on the painter, and the list then draws the text with them.
    const QColor listColour =
        background && selected ? FXStyle::Current().LBHighlightTextColor
                               : option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    painter->setPen(listColour);
    painter->setFont(option.font);
    const bool text = mList->PaintCellText(*painter, cell, row, column);
    QColor textColour = painter->pen().color();
    QFont textFont = painter->font();
    painter->restore();
    if (selected && textColour != listColour) {
        // A colour that marks the row's state would not read on the selection: the text takes
        // the selection's colour and shows the mark by its weight instead.
        textColour = listColour;
        textFont.setBold(true);
    }
    if (text)
        return;

    QStyleOptionViewItem item(option);
    item.font = textFont;
    item.palette.setColor(QPalette::Text, textColour);
    item.palette.setColor(QPalette::HighlightedText, textColour);
    if (column == 0 && mList->Hierarchical()) {
        const FXListBoxModel* rows = mList->Rows();
        const int indent = (rows->RowIndent(row) + 1) * IndentWidth;
        if (rows->RowIsFolder(row)) {
            const QRect mark(option.rect.left() + indent - IndentWidth + 4, option.rect.center().y() - 4, 8,
                             8);
            QPainterPath triangle;
            if (rows->RowExpanded(row)) {
                triangle.moveTo(mark.topLeft());
                triangle.lineTo(mark.topRight());
                triangle.lineTo(mark.center().x(), mark.bottom());
            } else {
                triangle.moveTo(mark.topLeft());
                triangle.lineTo(mark.right(), mark.center().y());
                triangle.lineTo(mark.bottomLeft());
            }
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->fillPath(triangle, option.palette.text());
            painter->restore();
        }
        item.rect.adjust(indent, 0, 0, 0);
    }
    if (background && selected) {
        // The subclass painted the selection itself: only the text follows it.
        item.state &= ~QStyle::State_Selected;
    }
    if (background)
        item.backgroundBrush = Qt::NoBrush;
    QStyledItemDelegate::paint(painter, item, index);
}
