/*
 * Sizes and places the toolbar's child widgets in two stages. Layout passes mode and size on to
 * the buttons and gives them their widths and one shared height; Fit then positions the items and
 * decides which ones overflow. A resize runs Fit alone, since the item sizes do not depend on the
 * toolbar's width. Fit leaves the overflowing items in mPutAway, from which the extension menu is
 * filled.
 */
#include "FXToolbar.h"

#include "FXToolbarButton.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

FXToolbar::FXToolbar(QWidget* parent)
    : QWidget(parent), mExtension(new QToolButton(this)), mExtensionMenu(new QMenu(this)) {
    // Qt's own toolbar extension, as the style draws it.
    mExtension->setObjectName(QStringLiteral("qt_toolbar_ext_button"));
    mExtension->setAutoRaise(true);
    mExtension->setFocusPolicy(Qt::NoFocus);
    mExtension->setIcon(style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, this));
    mExtension->hide();
    connect(mExtension, &QToolButton::clicked, this, [this] {
        // Filled anew at each click, so that captions, icons and enabled states are the current
        // ones.
        FillExtensionMenu();
        mExtensionMenu->popup(mExtension->mapToGlobal(QPoint(0, mExtension->height())));
    });
}

void FXToolbar::SetMode(int mode) {
    // A new toolbar is already in mode 0, so SetMode(0) returns here and the spacing stays zero
    // until Layout runs.
    if (mode == mMode)
        return;
    mMode = mode;
    Layout();
    if (isVisible())
        update();
}

void FXToolbar::SetSmallSize(bool value) {
    if (value == mSmallSize)
        return;
    mSmallSize = value;
    Layout();
    if (isVisible())
        repaint();
}

void FXToolbar::SetupMetrics() {
    switch (mMode) {
    case 0:
        mLeftSpace = 15, mSpace = 12, mTopSpace = 5, mBottomSpace = 4;
        break;
    case 1:
        mLeftSpace = 15, mSpace = 9, mTopSpace = 3, mBottomSpace = 4;
        break;
    case 2:
        mLeftSpace = 15, mSpace = 12, mTopSpace = 2, mBottomSpace = 4;
        break;
    // An unknown mode keeps the spacing that was set before it.
    default:
        break;
    }
}

QList<QWidget*> FXToolbar::Items() const {
    QList<QWidget*> items;
    // Children in the order they were placed: the window's control order.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != mExtension && !child->isHidden())
            items.append(child);
    return items;
}

void FXToolbar::Layout() {
    SetupMetrics();
    // The first button's preferred height serves all buttons; -1 means that none has been met yet.
    int buttonHeight = -1;
    for (QWidget* item : Items()) {
        if (auto* button = qobject_cast<FXToolbarButton*>(item)) {
            // Mode and size go in first, because the preferred width and height are computed from
            // them.
            button->Mode = mMode;
            button->SetSmallSize(mSmallSize);
            if (buttonHeight < 0)
                buttonHeight = button->PreferredHeight();
            button->resize(button->PreferredWidth(), buttonHeight);
        }
    }
    mItemHeight = qMax(buttonHeight, 0);
    Fit();
}

void FXToolbar::Fit() {
    const QList<QWidget*> items = Items();
    int end = mLeftSpace;
    for (QWidget* item : items)
        end += item->width() + mSpace;
    // The sum in end closes with one gap too many. In mode 0 two items 50 wide give 15 + 62 + 62 =
    // 139, and 139 - 12 = 127 is the smallest width that holds them.
    const bool fits = items.isEmpty() || end - mSpace <= width();
    const int extension = style()->pixelMetric(QStyle::PM_ToolBarExtensionExtent, nullptr, this);
    // Only an overflowing row gives up room to the extension button, so the last item put away may
    // be one that would fit the bare width.
    const int room = fits ? width() : width() - extension;
    mPutAway.clear();
    int x = mLeftSpace;
    for (QWidget* item : items) {
        // Once one item is put away, the ones after it go too: the order stays the window's.
        if (!mPutAway.isEmpty() || x + item->width() > room)
            mPutAway.append(item);
        // Past the right edge an item is out of sight and out of the mouse's reach.
        item->move(mPutAway.isEmpty() ? x : width() + x, mTopSpace);
        x += item->width() + mSpace;
    }
    mExtension->setVisible(!mPutAway.isEmpty());
    if (!mPutAway.isEmpty()) {
        mExtension->setGeometry(width() - extension, mTopSpace, extension, qMax(mItemHeight, extension));
        mExtension->raise();
    }
}

void FXToolbar::FillExtensionMenu() {
    mExtensionMenu->clear();
    for (const QPointer<QWidget>& item : std::as_const(mPutAway)) {
        // An item deleted since the last Fit reads as null here and is skipped, as is any item
        // that is not a toolbar button.
        auto* button = qobject_cast<FXToolbarButton*>(item.data());
        if (!button)
            continue;
        // A copy, because replace edits in place. The doubled sign is shown as a single & instead
        // of marking a shortcut letter.
        QString caption = button->Caption;
        QAction* action = mExtensionMenu->addAction(QIcon(QPixmap::fromImage(button->SmallIcon())),
                                                    caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setEnabled(button->isEnabled());
        // The button is also the connection's context, so its deletion ends the connection. Its
        // state is asked again because it may change while the menu is open.
        connect(action, &QAction::triggered, button, [button = QPointer(button)] {
            if (button && button->isEnabled())
                emit button->Action();
        });
    }
}

int FXToolbar::PreferredHeight() const {
    int tallest = 0;
    for (QWidget* item : Items()) {
        const auto* button = qobject_cast<FXToolbarButton*>(item);
        tallest = qMax(tallest, button ? button->PreferredHeight() : item->height());
    }
    // With large buttons alone in mode 1 this is 3 + 34 + 4 = 41.
    return mTopSpace + tallest + mBottomSpace;
}

void FXToolbar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawLine(0, height() - 2, width() - 1, height() - 2);
    emit Paint(&painter);
}

void FXToolbar::contextMenuEvent(QContextMenuEvent* event) {
    emit ContextualClick(event->globalPos());
    event->accept();
}

void FXToolbar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Fit();
}
