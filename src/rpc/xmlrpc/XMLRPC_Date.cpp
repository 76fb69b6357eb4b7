#include "XMLRPC_Date.h"

#include "XMLRPC.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXServerTime.h"

#include <QXmlStreamWriter>

#include <optional>

namespace {

// The pattern ^(\d\d\d\d)-?(\d\d)-?(\d\d)T(\d\d):(\d\d):(\d\d), read by hand: replies carry
// many dates and a regular expression per value costs more than the rest of the value.
class DateScanner {
public:
    explicit DateScanner(QStringView text) : mText(text) {}

    std::optional<int> Digits(int count) {
        int value = 0;
        for (int i = 0; i < count; ++i, ++mAt) {
            if (mAt >= mText.size() || !mText[mAt].isDigit() || mText[mAt].unicode() > '9')
                return std::nullopt;
            value = value * 10 + (mText[mAt].unicode() - '0');
        }
        return value;
    }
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
    FXServerTime time;
    mValue = Parsed(text, time);
}

XMLRPC_Date::XMLRPC_Date(QStringView text, FXServerTime& time) : mValue(Parsed(text, time)) {}

QString XMLRPC_Date::Text() const {
    // The fields as the value holds them, in its own zone: the program's dates are local.
    const QDate date = mValue.date();
    const QTime time = mValue.time();
    return XMLRPC::ZeroPad(date.year(), 4) + XMLRPC::ZeroPad(date.month(), 2) +
           XMLRPC::ZeroPad(date.day(), 2) + QLatin1Char('T') + XMLRPC::ZeroPad(time.hour(), 2) +
           QLatin1Char(':') + XMLRPC::ZeroPad(time.minute(), 2) + QLatin1Char(':') +
           XMLRPC::ZeroPad(time.second(), 2);
}

void XMLRPC_Date::WriteXML(QXmlStreamWriter& writer) const {
    writer.writeTextElement(DataType(), Text());
}
