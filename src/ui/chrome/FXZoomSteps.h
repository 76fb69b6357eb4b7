#pragma once

#include <QString>

class FXPopupButton;

// The zoom pop-up of the document windows: fit page, fit width, fit height, a separator, then
// fixed steps from 25 % to 200 %; the row is the zoom setting and the page pane holds the
// scale. Zoom in and out move between the fixed steps, and from a fit row to the step beyond
// the scale it resolved to.
class FXZoomSteps {
public:
    static constexpr int kFitPage = 0;
    static constexpr int kFitWidth = 1;
    static constexpr int kFitHeight = 2;
    static constexpr int kSeparator = 3;
    static constexpr int kFirstStep = 4;
    static constexpr int kLastStep = 9;

    // The ten rows, with their texts in the current language.
    static void AddRows(FXPopupButton& popup);
    // The rows' texts in the current language.
    static void LocalizeRows(FXPopupButton& popup);
    // The row that a "ViewerDefaultZoom" value selects; fit page for any other value.
    static int RowOfDefaultZoom(const QString& value);
    static bool IsFit(int row) { return row >= kFitPage && row < kSeparator; }
    // The pane's scale of the row; 0 for the separator and rows outside the table.
    static double Scale(int row);
    // The row that zoom in or out leads to from row, with the scale the pane resolved; -1 where
    // it goes nowhere (the end of the steps, a fit beyond them, the separator).
    static int In(int row, double actualScale);
    static int Out(int row, double actualScale);
};
