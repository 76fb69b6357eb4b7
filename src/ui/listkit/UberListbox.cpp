/*
 * Paints a flat list with optional stripes and a drop-down arrow on each row, and turns a press on
 * an arrow into a popup menu. The delegate, the row painting and the mouse handling all take the
 * arrow's place from GetWidgetXY, so the text edge, the picture and the clickable area move
 * together. On a press the owner fills a fresh UberListboxMenuItem during MenuDown, the popup is
 * built from its entries, and a chosen entry comes back through MenuClosing as MenuUp.
 */
#include "UberListbox.h"

#include "UberListboxMenuItem.h"
#include "model/resources/FXPictures.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Keeps a row's text clear of the arrow, shortened rather than wrapped.
class ArrowRoomDelegate : public QStyledItemDelegate {
public:
    explicit ArrowRoomDelegate(UberListbox* list) : QStyledItemDelegate(list), mList(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The option is const and shared with the caller, so the narrowed text area goes into a
        // copy.
        QStyleOptionViewItem item(option);
        if (mList->mHasDropDownMenu)
            item.rect.setRight(qMin(item.rect.right(), mList->GetWidgetXY(option.rect.height()).x() - 1));
        item.textElideMode = Qt::ElideRight;
        QStyledItemDelegate::paint(painter, item, index);
    }

private:
    UberListbox* mList;
};

} // namespace

UberListbox::UberListbox(QWidget* parent) : QTreeWidget(parent) {
    setItemDelegate(new ArrowRoomDelegate(this));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    mDownArrowPicture = MakeArrow(DownArrowImage(), DownArrowMask(), QColor(80, 80, 80));
    mDownArrowPicturePressed = MakeArrow(DownArrowImagePressed(), DownArrowMaskPressed(), QColor(20, 20, 20));
}

UberListbox::~UberListbox() = default;

QImage UberListbox::MakeArrow(const QImage& image, const QImage& mask, const QColor& fallback) {
    if (!image.isNull()) {
        QImage arrow = image.convertToFormat(QImage::Format_ARGB32);
        // The mask is black where the arrow shows: its inverse is the arrow's alpha.
        if (mask.size() == arrow.size()) {
            // Inverting turns the mask's black (0) into alpha 255, opaque, and its white into
            // alpha 0. A mask of another size is ignored and the picture keeps its own alpha.
            QImage alpha = mask.convertToFormat(QImage::Format_Grayscale8);
            alpha.invertPixels();
            arrow.setAlphaChannel(alpha);
        }
        return arrow;
    }
    // Without the pictures the list still opens, with an arrow of its own.
    QImage drawn(9, 9, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(0.5, 2);
    triangle.lineTo(8.5, 2);
    triangle.lineTo(4.5, 7);
    painter.fillPath(triangle, fallback);
    return drawn;
}

// Takes 2 pixels for the frame and 16 for the scroll bar: a list 200 wide gives 198, or 182 with
// the bar. An always-on bar counts even before the list is shown, when isVisible is still false.
int UberListbox::GetCellWidth() const {
    const bool scrollBar =
        verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn || verticalScrollBar()->isVisible();
    return width() - 2 - (scrollBar ? 16 : 0);
}

// The gap above the arrow is used again at its right. In a row 21 high with a 9-pixel arrow, y is
// 6; at a cell width of 198, x is 198 - 9 - 6 = 183, and the delegate ends the text at 182.
QPoint UberListbox::GetWidgetXY(int cellHeight) const {
    const int y = static_cast<int>((cellHeight - mDownArrowPicture.height()) / 2.0);
    return QPoint(GetCellWidth() - mDownArrowPicture.width() - y, y);
}

// The stripe goes under the base class's painting and the arrow over it, so a selected row's
// highlight does not cover the arrow.
void UberListbox::drawRow(QPainter* painter, const QStyleOptionViewItem& options,
                          const QModelIndex& index) const {
    if (mStriped)
        painter->fillRect(options.rect, index.row() % 2 == 1 ? QColor(237, 243, 254) : QColor(255, 255, 255));
    QTreeWidget::drawRow(painter, options, index);
    if (mHasDropDownMenu) {
        const QPoint at = GetWidgetXY(options.rect.height());
        painter->drawImage(options.rect.left() + at.x(), options.rect.top() + at.y(),
                           index.row() == mPressedRow ? mDownArrowPicturePressed : mDownArrowPicture);
    }
}

// A press on the arrow never reaches the base class, so it neither selects the row nor starts a
// drag; other presses behave as in a plain tree.
void UberListbox::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    if (!mHasDropDownMenu || !index.isValid() || event->button() != Qt::LeftButton) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    const QRect row = visualRect(index);
    const QPoint arrow = GetWidgetXY(row.height());
    // The two pixels left of the arrow count as part of it.
    if (point.x() < arrow.x() - 2) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    // The owner must add its rows while MenuDown is being emitted, because the popup is built from
    // them right after. A queued connection would fill the menu too late.
    mCurrentMenu = std::make_shared<UberListboxMenuItem>(this);
    emit MenuDown(index.row(), index.column(), mCurrentMenu.get());
    // mPopup is a QPointer and the menu deletes itself on close, so this is often a delete of
    // null, which does nothing.
    delete mPopup;
    mPopup = new QMenu(this);
    mPopup->setAttribute(Qt::WA_DeleteOnClose);
    // The row's arrow shows pressed while its drop-down is open.
    mPressedRow = index.row();
    connect(mPopup, &QMenu::aboutToHide, this, [this] {
        mPressedRow = -1;
        viewport()->update();
    });
    viewport()->update();
    // Each action's lambda shares ownership of the root, so the entries stay alive until the popup
    // is gone even if another press replaces mCurrentMenu.
    const std::shared_ptr<UberListboxMenuItem> root = mCurrentMenu;
    for (int i = 0; i < root->Count(); ++i) {
        UberListboxMenuItem* entry = root->Entry(i);
        connect(mPopup->addAction(entry->Text), &QAction::triggered, this,
                [root, i] { root->Entry(i)->Event_Action(); });
    }
    // Just below the clicked row, aligned with the arrow's left edge.
    mPopup->popup(viewport()->mapToGlobal(QPoint(arrow.x(), row.bottom() + 1)));
    event->accept();
}

void UberListbox::MenuClosing(int index) {
    emit MenuUp(index);
}

void UberListbox::showEvent(QShowEvent* event) {
    QTreeWidget::showEvent(event);
    if (mOpened)
        return;
    // Set before the signal, so a handler that hides and shows the list again does not get a
    // second Open.
    mOpened = true;
    emit Open();
}
