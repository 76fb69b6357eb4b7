/*
 * Holds fixed tables that pair text keys with stored values, and turns a stored value into a row
 * number and back. Each table is built on its first call and shared from then on, so the
 * references stay valid.
 */
#include "FXPreferenceChoices.h"

const QList<FXPreferenceChoices::Row>& FXPreferenceChoices::Priorities() {
    static const QList<Row> rows = {
        {"ComposerPriorityBulk", "Bulk"},           {"ComposerPriorityNormal", "Normal"},
        {"ComposerPriorityImportant", "Important"}, {"ComposerPriorityASAP", "ASAP"},
        {"ComposerPriorityUrgent", "Urgent"},
    };
    return rows;
}

const QList<FXPreferenceChoices::Row>& FXPreferenceChoices::CoverPageResolutions() {
    // The setting is a truth value: fine resolution or not.
    static const QList<Row> rows = {
        {"PreferencesCoverPageResolutionStandard", "false"},
        {"PreferencesCoverPageResolutionFine", "true"},
    };
    return rows;
}

const QList<FXPreferenceChoices::Row>& FXPreferenceChoices::Zooms() {
    static const QList<Row> rows = {
        {"ViewerZoomFitPage", "FitPage"},
        {"ViewerZoomFitWidth", "FitWidth"},
        {"ViewerZoomFitHeight", "FitHeight"},
        {nullptr, nullptr},
        {"ViewerZoom25%", "25"},
        {"ViewerZoom50%", "50"},
        {"ViewerZoom100%", "100"},
        {"ViewerZoom125%", "125"},
        {"ViewerZoom150%", "150"},
        {"ViewerZoom200%", "200"},
    };
    return rows;
}

const QList<FXPreferenceChoices::Row>& FXPreferenceChoices::Activations() {
    static const QList<Row> rows = {
        {"PreferencesActivationActionDoNothing", "DoNothing"},
        {"PreferencesActivationActionOpenBrowser", "OpenBrowser"},
        {"PreferencesActivationActionOpenComposer", "OpenComposer"},
    };
    return rows;
}

// The match is exact and case-sensitive. In Zooms "100" gives row 6, since the separator counts as
// row 3, while "75" gives 0. The null check keeps an empty stored value from matching a separator.
int FXPreferenceChoices::RowOf(const QList<Row>& rows, const QString& value) {
    for (int row = 0; row < rows.size(); ++row)
        if (rows[row].value && value == QLatin1String(rows[row].value))
            return row;
    return 0;
}

// Row 3 of Zooms gives "FitPage", as does -1. The list needs a first row with a value, because row
// 0 is read without a further check.
QString FXPreferenceChoices::ValueOf(const QList<Row>& rows, int row) {
    if (row < 0 || row >= rows.size() || !rows[row].value)
        row = 0;
    return QLatin1String(rows[row].value);
}
