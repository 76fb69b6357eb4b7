#include "FXPhoneNumber.h"

bool FXPhoneNumber::Split(const QString& number, QString& areaCode, QString& localNumber) {
    areaCode.clear();
    localNumber.clear();
    QString digits;
    // Where the local number starts in the input: at the 4th digit, or the 5th after a leading 1.
    qsizetype fourth = -1;
    qsizetype fifth = -1;
    for (qsizetype i = 0; i < number.size(); ++i) {
        const QChar c = number[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        digits += c;
        if (digits.size() == 4)
            fourth = i;
        else if (digits.size() == 5)
            fifth = i;
    }
    if (digits.size() == 11 && digits.front() == QLatin1Char('1')) {
        areaCode = digits.mid(1, 3);
        localNumber = number.mid(fifth);
        return true;
    }
    if (digits.size() == 10) {
        areaCode = digits.left(3);
        localNumber = number.mid(fourth);
        return true;
    }
    return false;
}
