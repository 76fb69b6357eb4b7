#include "FXToolbar.h"

#include "FXToolbarButton.h"

#include <QContextMenuEvent>
#include <QPainter>

FXToolbar::FXToolbar(QWidget* parent) : QWidget(parent) {}

void FXToolbar::SetMode(int mode) {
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
    default:
        break;
    }
}

QList<QWidget*> FXToolbar::Items() const {
    QList<QWidget*> items;
    // Children in the order they were placed: the window's control order.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            items.append(child);
    return items;
}

void FXToolbar::Layout() {
    SetupMetrics();
    int x = mLeftSpace;
    int buttonHeight = -1;
    for (QWidget* item : Items()) {
        if (auto* button = qobject_cast<FXToolbarButton*>(item)) {
            button->Mode = mMode;
            button->SetSmallSize(mSmallSize);
            if (buttonHeight < 0)
                buttonHeight = button->PreferredHeight();
            button->setGeometry(x, mTopSpace, button->PreferredWidth(), buttonHeight);
        } else {
            item->move(x, mTopSpace);
        }
        x += item->width() + mSpace;
    }
}

int FXToolbar::PreferredHeight() const {
    int tallest = 0;
    for (QWidget* item : Items()) {
        const auto* button = qobject_cast<FXToolbarButton*>(item);
        tallest = qMax(tallest, button ? button->PreferredHeight() : item->height());
    }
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
