#pragma once

#include <QString>

// Answers about the user's locale, read afresh on every call from the default QLocale, the
// system time zone and the host. Days count from Sunday as 1; there are no extra day or month
// names, so 8 and 13 give no string. A value the system lacks is no string (empty text).
class LocaleInfo {
public:
    static QString ComputerName();
    static QString UserName(bool useShortName);
    // The zone's offset from Greenwich now, in seconds, and whether daylight saving is on.
    static int LocationGMTDelta();
    static bool LocationDlsFlag();
    static double LocationLatitude() { return 0.0; }
    static double LocationLongitude() { return 0.0; }
    static bool IsMetric();
    static QString DayName(int dayNumber);
    static QString DayNameAbbrev(int dayNumber);
    static QString MonthName(int monthNumber);
    static QString MonthNameAbbrev(int monthNumber);
    // One character: the first separator of the short date format.
    static QString DateSeparator();
    static QString DecimalPoint();
    static QString ThousandsSeparator();
    // The system zone's identifier ("Europe/Berlin").
    static QString TimeZoneName();
    static QString AMDesignator();
    static QString PMDesignator();
    static QString PercentSymbol();
    static QString PerMillSymbol();

private:
    static QString Day(int dayNumber, bool abbreviated);
    static QString Month(int monthNumber, bool abbreviated);
};
