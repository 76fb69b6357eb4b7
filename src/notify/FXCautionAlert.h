#pragma once

#include <QString>

class QMessageBox;

// The notifier's caution alert: the message and one button, "OKButton". It is modal for the
// user but does not hold up its caller, whose work is over once it shows: a timer's poll goes
// on while the alert waits for the user.
class FXCautionAlert {
public:
    // The alert, shown; it deletes itself once dismissed.
    static QMessageBox* Show(const QString& message);
};
