#include "FXFloatingWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

FXFloatingWindow::FXFloatingWindow(int contentWidth, int contentHeight, QWidget* parent)
    : FXToolWindow(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint, parent) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    SetToolSize(contentWidth, contentHeight + kTitleHeight);
    mCloseBox = NewToolButton();
    mCloseBox->setText(QStringLiteral("\u00d7"));
    mCloseBox->setAutoRaise(true);
    mCloseBox->setGeometry(width() - kTitleHeight, 1, kTitleHeight - 2, kTitleHeight - 2);
    connect(mCloseBox, &QToolButton::clicked, this, &QWidget::close);
}

void FXFloatingWindow::PlaceAtCorner() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    move(area.x() + area.width() - width() - kRightMargin,
         area.y() + area.height() - height() - kBottomMargin);
    LoadPreferredPosition(QStringLiteral("NotifierBounds"));
}

void FXFloatingWindow::showEvent(QShowEvent* event) {
    FXNotifyWindow::showEvent(event);
    StackAboveOthers();
    KeepOnScreen();
}

void FXFloatingWindow::StackAboveOthers() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* other = qobject_cast<FXFloatingWindow*>(widget);
        if (other && other != this && other->isVisible() && other->geometry().intersects(geometry()))
            move(x(), other->y() - height());
    }
}

void FXFloatingWindow::KeepOnScreen() {
    move(FXWindowBasics::OnScreen(geometry()).topLeft());
}

void FXFloatingWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.window());
    painter.fillRect(QRect(0, 0, width(), kTitleHeight), colours.mid());
    painter.setPen(colours.dark().color());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(colours.windowText().color());
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(kTitleHeight, 0, width() - 2 * kTitleHeight, kTitleHeight), Qt::AlignCenter,
                     windowTitle());
}

void FXFloatingWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && event->position().y() < kTitleHeight)
        mGrab = event->position().toPoint();
    FXNotifyWindow::mousePressEvent(event);
}

void FXFloatingWindow::mouseMoveEvent(QMouseEvent* event) {
    if (mGrab)
        move(event->globalPosition().toPoint() - *mGrab);
    FXNotifyWindow::mouseMoveEvent(event);
}

void FXFloatingWindow::mouseReleaseEvent(QMouseEvent* event) {
    mGrab.reset();
    FXNotifyWindow::mouseReleaseEvent(event);
}
