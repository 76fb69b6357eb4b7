/*
 * Masks the typed text and stops Copy and Cut on two routes, the menu commands and the key
 * shortcuts; blocking one would leave the other open.
 */
#include "FXPasswordField.h"

#include <QKeyEvent>

FXPasswordField::FXPasswordField(QWidget* parent) : FXEditField(parent) {
    setEchoMode(QLineEdit::Password);
    MenuHandlers().Bind(QStringLiteral("EditCopy"), [] { return true; });
    MenuHandlers().Bind(QStringLiteral("EditCut"), [] { return true; });
}

void FXPasswordField::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        // Accepted, so that the key does not travel on to the parent widget.
        event->accept();
        return;
    }
    FXEditField::keyPressEvent(event);
}
