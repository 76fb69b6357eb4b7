/*
 * Works out the cut text from the current font and width at each paint and tool tip request, so
 * nothing stored has to follow a resize or a new text.
 */
#include "FXElidingLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

FXElidingLabel::FXElidingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
}

QString FXElidingLabel::ShownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

bool FXElidingLabel::event(QEvent* event) {
    // A tool tip set by the owner goes to QLabel instead and takes precedence over the full text.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (const QString shown = ShownText(); shown != text())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

void FXElidingLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), ShownText(),
                          foregroundRole());
}
