#pragma once

#include <QString>

// What the actions read of a report window: the title the user gave the report and the export
// of its items. The report window implements it; the actions read nothing else.
class FXReporterTarget {
public:
    // The text of the window's title field.
    virtual QString TitleFieldText() const = 0;
    // Writes the report to the file; raises when it cannot.
    virtual void Export(const QString& file) = 0;

protected:
    ~FXReporterTarget() = default;
};
