#pragma once

#include <QString>

// One column of a fax report: its number, its localized heading and its share of the printable
// width.
class FXReportColumn {
public:
    FXReportColumn(int index, double relativeWidth, const QString& title);

    // Width becomes totalWidth times the column's share, the fraction dropped.
    void CalculateWidth(int totalWidth);

    // The column's number, as Data, Compare and Sort take it.
    int Index() const { return mIndex; }
    QString Title() const { return mTitle; }
    // In the units of the drawing surface; 0 until CalculateWidth runs.
    int Width() const { return mWidth; }

private:
    int mIndex;
    double mRelativeWidth;
    QString mTitle;
    int mWidth = 0;
};
