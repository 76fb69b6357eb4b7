/*
 * Day and month names in long and abbreviated form go through two private helpers, which check the
 * range and pick the Qt format. The other functions are single lookups without shared state, so
 * they can be called in any order.
 */
#include "LocaleInfo.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QSysInfo>
#include <QTimeZone>

QString LocaleInfo::ComputerName() {
    return QSysInfo::machineHostName();
}

QString LocaleInfo::UserName(bool /*useShortName*/) {
    // An unset and an empty USER look the same here; both fall back to the last part of the home
    // path, so /home/guest gives guest.
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? QDir::home().dirName() : user;
}

int LocaleInfo::LocationGMTDelta() {
    // The offset includes daylight saving: Berlin gives 3600 in winter and 7200 in summer.
    return QTimeZone::systemTimeZone().offsetFromUtc(QDateTime::currentDateTimeUtc());
}

bool LocaleInfo::LocationDlsFlag() {
    return QTimeZone::systemTimeZone().isDaylightTime(QDateTime::currentDateTimeUtc());
}

bool LocaleInfo::IsMetric() {
    // Both imperial variants, US and UK, give false.
    return QLocale().measurementSystem() == QLocale::MetricSystem;
}

QString LocaleInfo::Day(int dayNumber, bool abbreviated) {
    // Without this check 8 would become 7 below and come back as Sunday.
    if (dayNumber < 1 || dayNumber > 7)
        return {};
    // Qt counts from Monday as 1 and Sunday as 7.
    const int qtDay = dayNumber == 1 ? 7 : dayNumber - 1;
    return QLocale().dayName(qtDay, abbreviated ? QLocale::ShortFormat : QLocale::LongFormat);
}

QString LocaleInfo::Month(int monthNumber, bool abbreviated) {
    if (monthNumber < 1 || monthNumber > 12)
        return {};
    return QLocale().monthName(monthNumber, abbreviated ? QLocale::ShortFormat : QLocale::LongFormat);
}

QString LocaleInfo::DayName(int dayNumber) {
    return Day(dayNumber, false);
}

QString LocaleInfo::DayNameAbbrev(int dayNumber) {
    return Day(dayNumber, true);
}

QString LocaleInfo::MonthName(int monthNumber) {
    return Month(monthNumber, false);
}

QString LocaleInfo::MonthNameAbbrev(int monthNumber) {
    return Month(monthNumber, true);
}

QString LocaleInfo::DateSeparator() {
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // Letters are field codes and quoted text is literal, so neither counts as a separator:
    // dd.MM.yyyy gives the full stop.
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && !c.isLetter())
            return QString(c);
    }
    return {};
}

QString LocaleInfo::DecimalPoint() {
    return QLocale().decimalPoint();
}

QString LocaleInfo::ThousandsSeparator() {
    return QLocale().groupSeparator();
}

QString LocaleInfo::TimeZoneName() {
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
}

QString LocaleInfo::AMDesignator() {
    return QLocale().amText();
}

QString LocaleInfo::PMDesignator() {
    return QLocale().pmText();
}

QString LocaleInfo::PercentSymbol() {
    return QLocale().percent();
}

QString LocaleInfo::PerMillSymbol() {
    return QStringLiteral("\u2030");
}
