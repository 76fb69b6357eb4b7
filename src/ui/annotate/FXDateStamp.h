#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

// The date stamp's text and picture, by the user's annotation settings, the locale plug-in's
// separator and designators and the default locale's date forms.
class FXDateStamp {
public:
    // The text for the moment: its date part by "AnnotationDateFormat", then, with
    // "AnnotationIncludeTime", a blank and the time, 24-hour by "Annotation24Hour" or else
    // 12-hour with the designator (12:30 PM at half past noon, 12:05 AM after midnight).
    static QString Text(const QDateTime& moment);
    // The same by the settings given rather than the stored ones, as a window that edits them
    // shows its sample.
    static QString Text(const QDateTime& moment, const QString& format, bool includeTime,
                        bool twentyFourHour);
    // Black text on white in the font of "AnnotationFontName" and "AnnotationFontSize" (in
    // pixels, one a point), exactly as wide as the text and 10 pixels taller than a line, its
    // baseline 5 pixels above the bottom. Null for a text that measures no width.
    static QImage Picture(const QString& text);

private:
    static QString DatePart(const QDate& date, const QString& format, const QString& separator);
    static QString TimePart(const QTime& time, bool twentyFourHour);
};
