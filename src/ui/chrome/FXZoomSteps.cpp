/*
 * Describes the zoom rows in two parallel tables indexed by row number. Adding or moving a row
 * means changing both tables, the row constants of the class and the row numbers in kDefaultZooms
 * together. AddRows creates the rows and leaves their texts to LocalizeRows, while In and Out
 * search the scales for the next step.
 */
#include "FXZoomSteps.h"

#include "FXPopupButton.h"
#include "base/AppServices.h"
#include "ui/pageview/FXPicturePane.h"

#include <iterator>

namespace {

constexpr double kRowScales[] = {
    FXPicturePane::FitPage, FXPicturePane::FitWidth, FXPicturePane::FitHeight, 0, 0.25, 0.5, 1, 1.25, 1.5, 2};

// The rows' text keys; none for the separator.
const char* const kRowKeys[] = {
    "ViewerZoomFitPage", "ViewerZoomFitWidth", "ViewerZoomFitHeight", nullptr,          "ViewerZoom25%",
    "ViewerZoom50%",     "ViewerZoom100%",     "ViewerZoom125%",      "ViewerZoom150%", "ViewerZoom200%"};
// Catches tables of different length at build time, but not rows in a different order.
static_assert(std::size(kRowKeys) == std::size(kRowScales));

struct DefaultZoom {
    const char* text;
    int row;
};
const DefaultZoom kDefaultZooms[] = {{"200", 9}, {"150", 8}, {"125", 7},       {"100", 6},
                                     {"50", 5},  {"25", 4},  {"FitHeight", 2}, {"FitWidth", 1}};

} // namespace

void FXZoomSteps::AddRows(FXPopupButton& popup) {
    for (int row = 0; row < int(std::size(kRowScales)); ++row) {
        if (row == kSeparator)
            popup.AddSeparator();
        else
            popup.AddRow({});
    }
    LocalizeRows(popup);
}

void FXZoomSteps::LocalizeRows(FXPopupButton& popup) {
    for (int row = 0; row < int(std::size(kRowKeys)); ++row) {
        // The separator has no key and is passed over, yet it still counts as a row.
        if (kRowKeys[row])
            popup.SetRowText(row, AppServices::LocalizedString(QLatin1String(kRowKeys[row])));
    }
}

int FXZoomSteps::RowOfDefaultZoom(const QString& value) {
    for (const DefaultZoom& entry : kDefaultZooms)
        if (value == QLatin1String(entry.text))
            return entry.row;
    return kFitPage;
}

double FXZoomSteps::Scale(int row) {
    return row >= 0 && row < int(std::size(kRowScales)) ? kRowScales[row] : 0;
}

// Row 6 leads to 7, and row 9 to -1. A fit row resolved to 0.8 leads to row 6, the first step with
// a larger scale.
int FXZoomSteps::In(int row, double actualScale) {
    if (row >= kFirstStep && row < kLastStep)
        return row + 1;
    if (IsFit(row)) {
        // The smallest fixed step above the magnification in effect.
        for (int step = kFirstStep; step <= kLastStep; ++step)
            if (actualScale < kRowScales[step])
                return step;
    }
    return -1;
}

// A fit row resolved to 0.8 leads to row 5, scale 0.5. The comparison is strict, so one resolved
// to exactly 1 also goes to row 5 and not to row 6.
int FXZoomSteps::Out(int row, double actualScale) {
    if (row > kFirstStep && row <= kLastStep)
        return row - 1;
    if (IsFit(row)) {
        // The largest fixed step below the magnification in effect, fit page included, so that
        // an enabled button always acts.
        for (int step = kLastStep; step >= kFirstStep; --step)
            if (actualScale > kRowScales[step])
                return step;
    }
    return -1;
}
