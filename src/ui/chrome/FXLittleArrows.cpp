/*
 * Stacks two auto-repeating buttons and passes their clicks on as its own signals Up and Down; it
 * lays them out itself at each resize, without a layout.
 */
#include "FXLittleArrows.h"

#include <QToolButton>

namespace {

QToolButton* ArrowButton(Qt::ArrowType arrow, const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    // Held down, it steps on as a spin box does.
    button->setAutoRepeat(true);
    return button;
}

} // namespace

FXLittleArrows::FXLittleArrows(QWidget* parent)
    : QWidget(parent), mUp(ArrowButton(Qt::UpArrow, "Up", this)),
      mDown(ArrowButton(Qt::DownArrow, "Down", this)) {
    setFocusPolicy(Qt::NoFocus);
    connect(mUp, &QToolButton::clicked, this, &FXLittleArrows::Up);
    connect(mDown, &QToolButton::clicked, this, &FXLittleArrows::Down);
}

void FXLittleArrows::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int upper = height() / 2;
    mUp->setGeometry(0, 0, width(), upper);
    // The lower button takes the odd pixel, leaving no gap: a height of 23 gives 11 above and 12
    // below.
    mDown->setGeometry(0, upper, width(), height() - upper);
}
