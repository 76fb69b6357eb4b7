#pragma once

#include "StackCapture.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <mutex>

// Base of every error the program raises: an error number, a message, the stack at the raise,
// and the records that the error cascade adds on the way up. Copies of one error share its
// records, so a rethrown copy keeps its trace.
class RuntimeException : public std::exception {
public:
    explicit RuntimeException(const QString& message = {}, int errorNumber = 0);

    int ErrorNumber() const { return mErrorNumber; }
    void SetErrorNumber(int number) { mErrorNumber = number; }
    QString Message() const { return mMessage; }
    void SetMessage(const QString& message);

    QStringList RawStack() const { return mStack.Frames(); }

    void AppendRecord(const QString& record);
    QStringList Records() const;

    const char* what() const noexcept override { return mWhat.constData(); }
    // The kind's own class name, for the log (the type table of the alerts names fewer kinds).
    virtual const char* KindName() const noexcept { return "RuntimeException"; }

private:
    struct Trace {
        mutable std::mutex mutex;
        QStringList records;
    };

    int mErrorNumber;
    QString mMessage;
    QByteArray mWhat;
    platform::StackCapture mStack;
    std::shared_ptr<Trace> mTrace;
};
