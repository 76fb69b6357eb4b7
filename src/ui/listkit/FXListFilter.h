#pragma once

#include <QDateTime>
#include <QString>

// The filter that a window's filter row sets on a list: a field, a condition and a typed value,
// and the tests of a row's text, number or date against them. Which field a code means is the
// list's own.
class FXListFilter {
public:
    // Condition codes of the filter row.
    enum Condition {
        Is = 1,
        IsEmpty = 2,
        Contains = 3,
        DoesNotContain = 4,
        StartsWith = 5,
        EndsWith = 6,
        LessThan = 7,
        GreaterThan = 8,
    };

    int FilterCondition = 0;
    int FilterField = 0;
    QString FilterValue;

    // True when a filter is in force: condition "is empty", or a value typed.
    bool FilterIsEnabled() const;
    // The tests of the filter: true rejects the object. Texts compare without regard to case.
    bool FilterStringField(const QString& text) const;
    // A value that is not a number filters nothing.
    bool FilterIntegerField(int number) const;
    // By whole days. A value that does not parse filters nothing; otherwise a fax without a date
    // is rejected by every date condition.
    bool FilterDateField(const QDateTime& date) const;

protected:
    ~FXListFilter() = default;
};
