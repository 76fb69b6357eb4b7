/*
 * Converts between the text of a date element and a QDateTime. Reading runs from a constructor
 * through Parsed to ParseDate, which walks the text once with a DateScanner, checks the fields and
 * lets an FXServerTime turn them into a date; a failure at any of these checks ends in the one
 * exception Parsed raises. Writing runs the other way through WriteFields, which Text and WriteXML
 * share, each with its own stack buffer.
 */
#include "XMLRPC_Date.h"

#include "XMLRPC.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXServerTime.h"

#include "XMLRPC_Writer.h"

#include <optional>

namespace {

// The pattern ^(\d\d\d\d)-?(\d\d)-?(\d\d)T(\d\d):(\d\d):(\d\d), read by hand: replies carry
// many dates and a regular expression per value costs more than the rest of the value.
class DateScanner {
public:
    explicit DateScanner(QStringView text) : mText(text) {}

    // Takes exactly count digits and leaves the position behind them: "2009" builds up 2, 20, 200,
    // 2009. After a failure the position stays at the character that did not fit, so the scan is
    // over.
    std::optional<int> Digits(int count) {
        int value = 0;
        for (int i = 0; i < count; ++i, ++mAt) {
            // isDigit also accepts the digits of other scripts; the bound at '9' leaves only ASCII
            // ones, for which subtracting '0' gives 0 to 9.
            if (mAt >= mText.size() || !mText[mAt].isDigit() || mText[mAt].unicode() > '9')
                return std::nullopt;
            value = value * 10 + (mText[mAt].unicode() - '0');
        }
        return value;
    }
    // A missing optional character counts as success and moves nothing, so the next Digits starts
    // at the same place.
    bool Skip(char c, bool optional) {
        if (mAt < mText.size() && mText[mAt] == QLatin1Char(c)) {
            ++mAt;
            return true;
        }
        return optional;
    }

private:
    QStringView mText;
    qsizetype mAt = 0;
};

std::optional<QDateTime> ParseDate(QStringView text, FXServerTime& local) {
    DateScanner scan(text);
    const auto year = scan.Digits(4);
    if (!year || !scan.Skip('-', true))
        return std::nullopt;
    const auto month = scan.Digits(2);
    if (!month || !scan.Skip('-', true))
        return std::nullopt;
    const auto day = scan.Digits(2);
    if (!day || !scan.Skip('T', false))
        return std::nullopt;
    const auto hour = scan.Digits(2);
    if (!hour || !scan.Skip(':', false))
        return std::nullopt;
    const auto minute = scan.Digits(2);
    if (!minute || !scan.Skip(':', false))
        return std::nullopt;
    const auto second = scan.Digits(2);
    if (!second)
        return std::nullopt;
    // The scan proves only the shape. A month of 13 or a second of 60 gets this far and is turned
    // down here.
    const QDate date(*year, *month, *day);
    const QTime time(*hour, *minute, *second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return local.FromLocalFields(date, time);
}

QDateTime Parsed(QStringView text, FXServerTime& time) {
    const auto parsed = ParseDate(text, time);
    if (!parsed)
        throw UnsupportedFormatException(QStringLiteral("Not an XML-RPC date: ") + text.left(40).toString());
    return *parsed;
}

} // namespace

XMLRPC_Date::XMLRPC_Date() : mValue(QDateTime::currentDateTime()) {}

XMLRPC_Date::XMLRPC_Date(QStringView text) {
    // This conversion starts with an FXServerTime of its own, so it shares no offsets with other
    // dates.
    FXServerTime time;
    mValue = Parsed(text, time);
}

XMLRPC_Date::XMLRPC_Date(QStringView text, FXServerTime& time) : mValue(Parsed(text, time)) {}

namespace {

// The fields as the value holds them, in its own zone: the program's dates are local. Answers
// the end of the text written at out (room for 48 characters).
char* WriteFields(char* out, const QDateTime& value) {
    const QDate date = value.date();
    const QTime time = value.time();
    out = XMLRPC::ZeroPad(out, date.year(), 4);
    out = XMLRPC::ZeroPad(out, date.month(), 2);
    out = XMLRPC::ZeroPad(out, date.day(), 2);
    *out++ = 'T';
    out = XMLRPC::ZeroPad(out, time.hour(), 2);
    *out++ = ':';
    out = XMLRPC::ZeroPad(out, time.minute(), 2);
    *out++ = ':';
    return XMLRPC::ZeroPad(out, time.second(), 2);
}

} // namespace

QString XMLRPC_Date::Text() const {
    char text[48];
    // WriteFields adds no terminating zero; the length comes from the end it returns.
    return QString::fromLatin1(text, WriteFields(text, mValue) - text);
}

void XMLRPC_Date::WriteXML(XMLRPC_Writer& writer) const {
    char text[48];
    writer.AsciiElement(kElement, text, WriteFields(text, mValue) - text);
}
