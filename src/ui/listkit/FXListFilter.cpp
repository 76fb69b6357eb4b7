#include "FXListFilter.h"

#include "base/ExceptionExtensions.h"

#include <QLocale>

#include <optional>

namespace {

// The locale's short and long forms, then the form that every locale can type.
std::optional<QDate> ParseDate(const QString& text) {
    const QLocale locale = QLocale::system();
    for (const QString& format : {locale.dateFormat(QLocale::ShortFormat),
                                  locale.dateFormat(QLocale::LongFormat), QStringLiteral("yyyy-MM-dd")}) {
        const QDate date = locale.toDate(text.trimmed(), format);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

} // namespace

bool FXListFilter::FilterIsEnabled() const {
    return FilterCondition == IsEmpty || !FilterValue.isEmpty();
}

bool FXListFilter::FilterStringField(const QString& text) const {
    try {
        switch (FilterCondition) {
        case Is:
            return text.compare(FilterValue, Qt::CaseInsensitive) != 0;
        case IsEmpty:
            return !text.isEmpty();
        case Contains:
            return !text.contains(FilterValue, Qt::CaseInsensitive);
        case DoesNotContain:
            return text.contains(FilterValue, Qt::CaseInsensitive);
        case StartsWith:
            return !text.startsWith(FilterValue, Qt::CaseInsensitive);
        case EndsWith:
            return !text.endsWith(FilterValue, Qt::CaseInsensitive);
        default:
            return false;
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXListFilter::FilterIntegerField(int number) const {
    try {
        bool parsed = false;
        const int value = FilterValue.trimmed().toInt(&parsed);
        if (!parsed)
            return false;
        switch (FilterCondition) {
        case Is:
            return number != value;
        case LessThan:
            return number >= value;
        case GreaterThan:
            return number <= value;
        default:
            return false;
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXListFilter::FilterDateField(const QDateTime& date) const {
    try {
        if (FilterCondition != Is && FilterCondition != LessThan && FilterCondition != GreaterThan)
            return false;
        const std::optional<QDate> value = ParseDate(FilterValue);
        if (!value)
            return false;
        if (!date.isValid())
            return true;
        const QDate day = date.date();
        switch (FilterCondition) {
        case Is:
            return day != *value;
        case LessThan:
            return day >= *value;
        default:
            return day <= *value;
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
