#pragma once

#include <QString>

// North American telephone numbers as smart dialling keeps them: the area code apart from the
// local number.
class FXPhoneNumber {
public:
    // Splits ten digits, or eleven with a leading 1, whatever else stands between them: the
    // area code is three digits, the local number the input from its first digit on, as written.
    // Both outputs are emptied first and stay empty when the number does not fit.
    static bool Split(const QString& number, QString& areaCode, QString& localNumber);
};
