#pragma once

#include <QString>
#include <QStringList>

#include <exception>

// The one hand-off of errors: each method that takes part records its passage on the error and
// raises the very same error again, so the trace written at the top names every method it left.
//
//     try { ... } catch (...) { ExceptionExtensions::Cascade("FXLoginCmd.Execute"); }
class ExceptionExtensions {
public:
    // Records where(arguments) on the error being handled and rethrows it. Call only inside a
    // catch handler.
    [[noreturn]] static void Cascade(const QString& where, const QStringList& arguments = {});

    static void Append(const std::exception_ptr& error, const QString& text);
    static QStringList Records(const std::exception_ptr& error);

    // The kind name, one TAB-indented line per record (innermost first) or "[No trace]", then
    // the raw stack numbered from 0.
    static QString StackTrace(const std::exception_ptr& error);
    static QString Type(const std::exception_ptr& error);
    // The error as the log names it: its kind's own name and its message ("IOException: disk
    // full"), also for kinds the type table does not name.
    static QString Describe(const std::exception_ptr& error);
    // What the log holds of a failure: its description, then its trace.
    static QString ForLog(const std::exception_ptr& error);
};
