#include "FXListBoxDelegate.h"

#include "FXDragListBox.h"
#include "ui/foundation/FXStyle.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Breaks that lay a text out on more than one line.
bool OneLine(const QString& text) {
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

} // namespace

FXListBoxDelegate::FXListBoxDelegate(FXDragListBox* list) : QStyledItemDelegate(list), mList(list) {
    list->installEventFilter(this);
}

bool FXListBoxDelegate::eventFilter(QObject* watched, QEvent* event) {
    // The list is no editor: its events are only watched.
    if (watched != mList)
        return QStyledItemDelegate::eventFilter(watched, event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        mTexts.Clear();
    return false;
}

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
    // The painter starts in the list's font, which the cells share: set only when it differs.
    if (painter->font() != option.font)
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
    if (PaintLine(painter, item, index, textFont, textColour))
        return;
    item.font = textFont;
    item.palette.setColor(QPalette::Text, textColour);
    item.palette.setColor(QPalette::HighlightedText, textColour);
    QStyledItemDelegate::paint(painter, item, index);
}

bool FXListBoxDelegate::PaintLine(QPainter* painter, QStyleOptionViewItem& item, const QModelIndex& index,
                                  const QFont& textFont, const QColor& textColour) const {
    // The focus frame, a picture and a right-to-left layout take the style's own placing.
    if ((item.state & QStyle::State_HasFocus) || item.direction != Qt::LeftToRight ||
        !mList->Rows()->data(index, Qt::DecorationRole).isNull())
        return false;
    const QString text = mList->Cell(index.row(), index.column());
    if (!OneLine(text))
        return false;
    const QWidget* widget = item.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    item.text = text;
    if (!text.isEmpty())
        item.features |= QStyleOptionViewItem::HasDisplay;
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);
    if (text.isEmpty())
        return true;
    // Placed as the style places an item's text: inset by the focus frame's margin and one
    // pixel, centred on its line's height.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = item.rect.adjusted(margin, 0, -margin, 0);
    const FXCellTextCache::Line line = mTexts.Shown(text, textFont, area.width(), item.textElideMode);
    const QPointF at(area.left(), area.top() + area.height() / 2 - line.height / 2);
    // A text that even elided is wider than its cell (a column narrower than the ellipsis)
    // stays inside the cell.
    if (line.text.size().width() > area.width()) {
        painter->save();
        painter->setClipRect(item.rect, Qt::IntersectClip);
        painter->setPen(textColour);
        painter->setFont(textFont);
        painter->drawStaticText(at, line.text);
        painter->restore();
        return true;
    }
    const QPen pen = painter->pen();
    const QFont font = painter->font();
    painter->setPen(textColour);
    if (font != textFont)
        painter->setFont(textFont);
    painter->drawStaticText(at, line.text);
    painter->setPen(pen);
    if (font != textFont)
        painter->setFont(font);
    return true;
}
