#include "XMLRPC.h"

namespace XMLRPC {

QString ZeroPad(int value, int width) {
    const QString digits = QString::number(value);
    return digits.length() >= width ? digits : QString(width - digits.length(), QLatin1Char('0')) + digits;
}

} // namespace XMLRPC
