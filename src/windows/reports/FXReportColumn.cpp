/*
 * Turns a column's share into whole units: 0.17 of 510 is 86.7, kept as 86.
 */
#include "FXReportColumn.h"

FXReportColumn::FXReportColumn(int index, double relativeWidth, const QString& title)
    : mIndex(index), mRelativeWidth(relativeWidth), mTitle(title) {}

void FXReportColumn::CalculateWidth(int totalWidth) {
    mWidth = int(totalWidth * mRelativeWidth);
}
