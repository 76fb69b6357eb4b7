#pragma once

#include <QList>
#include <QString>

// The rows of the preferences window's fixed pop-up menus, in their order: the key of each
// row's text and the stored value the row stands for. A separator row has neither.
class FXPreferenceChoices {
public:
    struct Row {
        const char* key;
        const char* value;
    };

    static const QList<Row>& Priorities();
    static const QList<Row>& CoverPageResolutions();
    static const QList<Row>& Zooms();
    static const QList<Row>& Activations();

    // The row a stored value selects: the row of that value, else the first row.
    static int RowOf(const QList<Row>& rows, const QString& value);
    // The value a selected row stores: the first row's for a separator or no row.
    static QString ValueOf(const QList<Row>& rows, int row);
};
