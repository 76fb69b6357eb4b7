/*
 * Builds a line's display text: number 2 named Sales gives "2 - Sales".
 */
#include "FXFaxLine.h"

QString FXFaxLine::FormatedName(int number) const {
    return QString::number(number) + QStringLiteral(" - ") + mName;
}
