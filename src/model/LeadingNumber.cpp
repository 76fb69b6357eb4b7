#include "LeadingNumber.h"

#include <QString>

#include <limits>

namespace {

// The length of the leading number, blanks and sign included; 0 when there is none.
qsizetype NumberLength(QStringView text, bool withFraction) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    const qsizetype digitsStart = i;
    while (i < text.size() && text[i].isDigit())
        ++i;
    if (i == digitsStart)
        return 0;
    if (withFraction && i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && text[i].isDigit())
            ++i;
    }
    return i;
}

} // namespace

int LeadingNumber::Integer(QStringView text) {
    const double value = Double(text);
    if (value >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

double LeadingNumber::Double(QStringView text) {
    const qsizetype length = NumberLength(text, true);
    if (length == 0)
        return 0;
    return text.left(length).trimmed().toString().toDouble();
}
