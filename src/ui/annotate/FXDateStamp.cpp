/*
 * Turns a moment into the wording of a date stamp and that wording into a small image. The
 * one-argument Text reads the stored choices and hands them to the longer form, which joins
 * DatePart and, if wanted, TimePart; both forms ask the locale plug-in for its separator and
 * designators. Picture is a separate step that takes finished text and measures it before it
 * draws. No state is kept between calls, and a missing preferences object or plug-in is answered
 * with defaults or empty pieces.
 */
#include "FXDateStamp.h"

#include "base/AppServices.h"
#include "base/FXLocalePlugin.h"
#include "model/FXPreferences.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <cmath>

namespace {

// Pads with a leading zero, so 7 gives "07"; a number of more than two digits is kept whole.
QString TwoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString Setting(const QString& key) {
    const FXPreferences* preferences = AppServices::Preferences();
    return preferences ? preferences->StringSetting(key) : QString();
}

bool Flag(const QString& key) {
    const FXPreferences* preferences = AppServices::Preferences();
    return preferences && preferences->BooleanSetting(key);
}

QFont StampFont() {
    const FXPreferences* preferences = AppServices::Preferences();
    QFont font;
    if (const QString family = Setting(QStringLiteral("AnnotationFontName")); !family.isEmpty())
        font.setFamily(family);
    // A size that is missing, zero or negative leaves the default font's own size, since
    // setPixelSize needs a value above zero.
    if (const int size = preferences ? preferences->IntegerSetting(QStringLiteral("AnnotationFontSize")) : 0;
        size > 0)
        font.setPixelSize(size);
    // Stamps land on a black and white page pixel for pixel.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace

QString FXDateStamp::Text(const QDateTime& moment) {
    return Text(moment, Setting(QStringLiteral("AnnotationDateFormat")),
                Flag(QStringLiteral("AnnotationIncludeTime")), Flag(QStringLiteral("Annotation24Hour")));
}

QString FXDateStamp::Text(const QDateTime& moment, const QString& format, bool includeTime,
                          bool twentyFourHour) {
    const FXLocalePlugin* plugin = AppServices::LocalePlugin();
    // Without a plug-in the separator is empty, so the separated forms are then spelled "MMDDYYYY"
    // and so on.
    const QString date = DatePart(moment.date(), format, plugin ? plugin->DateSeparator() : QString());
    if (!includeTime)
        return date;
    return date + QLatin1Char(' ') + TimePart(moment.time(), twentyFourHour);
}

// The format is matched as a whole name, ignoring case, not read as a pattern. The separator is
// part of the names near the end: with "/" a format of "mm/dd/yyyy" matches and 5 March 2024 gives
// "03/05/2024", while "MM-DD-YYYY" matches none of them.
QString FXDateStamp::DatePart(const QDate& date, const QString& format, const QString& separator) {
    const auto is = [&](const QString& value) {
        return format.compare(value, Qt::CaseInsensitive) == 0;
    };
    const QString day = TwoDigits(date.day());
    const QString month = TwoDigits(date.month());
    const QString year = QString::number(date.year());
    const QLocale locale;
    if (is(QStringLiteral("Abbreviated"))) {
        // The long form with the short names of day and month.
        QString form = locale.dateFormat(QLocale::LongFormat);
        // A long form "dddd, MMMM d, yyyy" becomes "ddd, MMM d, yyyy", which in English gives
        // "Tue, Mar 5, 2024".
        form.replace(QStringLiteral("dddd"), QStringLiteral("ddd"))
            .replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
        return locale.toString(date, form);
    }
    if (is(QStringLiteral("Long")))
        return locale.toString(date, QLocale::LongFormat);
    if (is(QStringLiteral("Short")))
        return locale.toString(date, QLocale::ShortFormat);
    // This form keeps its hyphens whatever the plug-in's separator is: "2024-03-05".
    if (is(QStringLiteral("SQL (YYYY-MM-DD)")))
        return year + QLatin1Char('-') + month + QLatin1Char('-') + day;
    if (is(QStringLiteral("MM") + separator + QStringLiteral("DD") + separator + QStringLiteral("YYYY")))
        return month + separator + day + separator + year;
    if (is(QStringLiteral("YYYY") + separator + QStringLiteral("MM") + separator + QStringLiteral("DD")))
        return year + separator + month + separator + day;
    if (is(QStringLiteral("DD") + separator + QStringLiteral("MM") + separator + QStringLiteral("YYYY")))
        return day + separator + month + separator + year;
    // A format that matches no name gives an empty date, not some other form.
    return {};
}

QString FXDateStamp::TimePart(const QTime& time, bool twentyFourHour) {
    const QString minute = TwoDigits(time.minute());
    if (twentyFourHour)
        return TwoDigits(time.hour()) + QLatin1Char(':') + minute;
    const FXLocalePlugin* plugin = AppServices::LocalePlugin();
    const bool afternoon = time.hour() >= 12;
    const QString designator = !plugin     ? QString()
                               : afternoon ? plugin->PMDesignator()
                                           : plugin->AMDesignator();
    // Noon and midnight are 12 on the 12-hour clock.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    // The hour is padded here too: 15:07 becomes 3, then "03:07" with the PM designator after a
    // blank. Without a plug-in the text ends in that blank.
    return TwoDigits(hour) + QLatin1Char(':') + minute + QLatin1Char(' ') + designator;
}

QImage FXDateStamp::Picture(const QString& text) {
    const QFont font = StampFont();
    // Measured on a picture, as the stamp is drawn on one.
    QImage measuring(50, 20, QImage::Format_RGB32);
    QPainter measure(&measuring);
    measure.setFont(font);
    // The fraction is cut off, so an advance of 41.7 makes a stamp 41 pixels wide.
    const int width = int(std::floor(QFontMetricsF(measure.font()).horizontalAdvance(text)));
    const int lineHeight = measure.fontMetrics().height();
    measure.end();
    // Stops here for empty text, because a painter cannot begin on an image without width.
    if (width <= 0)
        return {};
    QImage stamp(width, lineHeight + 10, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill has to come before the text.
    stamp.fill(Qt::white);
    QPainter painter(&stamp);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText takes the baseline, not the top of the line: with a line height of 16 the image is
    // 26 high and the baseline lies at 21, leaving 5 pixels for descenders.
    painter.drawText(0, lineHeight + 5, text);
    return stamp;
}
