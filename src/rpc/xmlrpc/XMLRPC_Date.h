#pragma once

#include "XMLRPC_Value.h"

#include <QDateTime>

class FXServerTime;

// A "dateTime.iso8601" value in local time, written without zone and fraction.
class XMLRPC_Date : public XMLRPC_Value {
public:
    // The current local date and time.
    XMLRPC_Date();
    explicit XMLRPC_Date(QDateTime value) : mValue(std::move(value)) {}
    // Reads "20090717T14:08:05" or "2009-07-17T14:08:05" (anything after the seconds is
    // ignored) as local time. Any other text raises UnsupportedFormatException: a wrong date
    // must not pass for the current time.
    explicit XMLRPC_Date(QStringView text);
    // The same, converting through the offsets time knows: the dates of one reply share them.
    XMLRPC_Date(QStringView text, FXServerTime& time);

    QDateTime Value() const { return mValue; }
    void SetValue(const QDateTime& value) { mValue = value; }

    void WriteXML(XMLRPC_Writer& writer) const override;
    QString DataType() const override { return QLatin1String(kElement); }

    QString Text() const;

private:
    // The type element's name, for writing and telling the type alike.
    static constexpr char kElement[] = "dateTime.iso8601";
    QDateTime mValue;
};
