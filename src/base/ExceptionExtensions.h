#pragma once

#include "CallSite.h"

#include <QString>
#include <QStringList>

#include <exception>

// The one hand-off of errors: each method that takes part records its passage on the error and
// raises the very same error again, so the trace written at the top names every method it left.
// The compiler names the method:
//
//     void FXLoginCmd::Execute() { try { ... } catch (...) { ExceptionExtensions::Cascade(); } }
//
// records "FXLoginCmd.Execute()".
class ExceptionExtensions {
public:
    // Records the calling method's trail name (TrailName) with the arguments on the error being
    // handled and rethrows it. Call only inside a catch handler.
    [[noreturn]] static void Cascade(const CallSite& where = CallSite::current());
    [[noreturn]] static void Cascade(const QStringList& arguments,
                                     const CallSite& where = CallSite::current());
    // For a passage that the trail names otherwise than its method ("FXAccount.BlockNumbers"),
    // or by the class of the object at run time.
    [[noreturn]] static void CascadeAs(const QString& where, const QStringList& arguments = {});
    // "Class.Member" of a compiler's function name, as the trail names members: a property's
    // setter by the property ("SetState" is "State"), an event handler by its event
    // ("Event_Perform" is "Perform"), a command's handler by its command ("_MenuBlock_Action"
    // is "MenuBlock"), constructors "Constructor" and destructors "Destructor"; a lambda counts
    // as the member it is written in, and a free function keeps its own name.
    static QString TrailName(const char* functionName);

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
