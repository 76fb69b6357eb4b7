/*
 * Builds a readable trail of the calls an exception passed through on its way out. A catch block
 * calls Cascade, which turns the compiler's function name into a short "Class.Member", appends it
 * to the exception in flight and throws that same exception on. The program's own errors carry
 * their records inside themselves, while those of other libraries get theirs from a mutex-guarded
 * side table. Whoever finally handles the error reads the records back through StackTrace or
 * ForLog.
 */
#include "ExceptionExtensions.h"

#include "FXExceptions.h"

#include <QRegularExpression>

#include <deque>
#include <mutex>
#include <new>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace {

// Errors raised by libraries rather than by us cannot carry records themselves. Their records
// are kept beside them, keyed by the held error, which keeps the object (and so its identity)
// alive; only the most recent ones are kept.
class ForeignTraces {
public:
    static ForeignTraces& Instance() {
        static ForeignTraces traces;
        return traces;
    }

    // Comparing exception_ptr values tests whether both refer to the same exception object, not
    // whether the errors look alike. Two separate errors with equal text therefore keep separate
    // trails.
    void Append(const std::exception_ptr& error, const QString& text) {
        std::lock_guard guard(mMutex);
        for (auto& entry : mEntries) {
            if (entry.first == error) {
                entry.second << text;
                return;
            }
        }
        // Entries leave in the order they were first added: with 64 errors held, a 65th pushes out
        // the oldest, even if that one received a record a moment ago. Records then returns an
        // empty list for it.
        if (mEntries.size() == kLimit)
            mEntries.pop_front();
        mEntries.emplace_back(error, QStringList{text});
    }

    QStringList Records(const std::exception_ptr& error) {
        std::lock_guard guard(mMutex);
        for (const auto& entry : mEntries)
            if (entry.first == error)
                return entry.second;
        return {};
    }

private:
    static constexpr size_t kLimit = 64;
    std::mutex mMutex;
    std::deque<std::pair<std::exception_ptr, QStringList>> mEntries;
};

// Finds the program's own exception object inside the pointer by throwing and catching it, as
// exception_ptr offers no direct access. The catch is by non-const reference so that Append can
// add records to the held object itself. The result is borrowed: it may be used only while the
// caller still holds error.
RuntimeException* OwnError(const std::exception_ptr& error) {
    // Rethrowing a null exception_ptr is undefined behaviour, so each function here that rethrows
    // tests for null first.
    if (!error)
        return nullptr;
    try {
        std::rethrow_exception(error);
    } catch (RuntimeException& own) {
        return &own;
    } catch (...) {
        return nullptr;
    }
}

} // namespace

void ExceptionExtensions::Cascade(const CallSite& where) {
    CascadeAs(TrailName(where.function_name()));
}

void ExceptionExtensions::Cascade(const QStringList& arguments, const CallSite& where) {
    CascadeAs(TrailName(where.function_name()), arguments);
}

QString ExceptionExtensions::TrailName(const char* functionName) {
    // "void FXFax::SetState(int) const", "FXFax::Load()::<lambda()>", "FXList<T>::Add(T) [with
    // T = int]": the qualified name is what precedes the first parameter list at nesting depth 0.
    // Clang names an anonymous namespace in parentheses, which would end the name early.
    const QString text = QString::fromLatin1(functionName)
                             .replace(QLatin1String("(anonymous namespace)"), QLatin1String("{anonymous}"));
    int depth = 0;
    qsizetype end = text.size();
    // Parentheses inside template arguments do not count: in "std::function<void()>
    // FXFax::Maker()" the first pair sits at depth 1, and the name ends at the pair after Maker.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('<') && !text.mid(i - 8, 8).endsWith(QLatin1String("operator")))
            ++depth;
        else if (c == QLatin1Char('>') && depth > 0)
            --depth;
        else if (c == QLatin1Char('(') && depth == 0) {
            end = i;
            break;
        }
    }
    QString qualified = text.left(end);
    // The return type, if any, ends at the last space outside template arguments.
    depth = 0;
    // Scanning from the right finds the space before the qualified name and passes over spaces
    // inside template arguments. "void FXFax::SetState" becomes "FXFax::SetState", and a name
    // without a return type, such as a constructor's, stays whole.
    for (qsizetype i = qualified.size() - 1; i >= 0; --i) {
        const QChar c = qualified[i];
        if (c == QLatin1Char('>'))
            ++depth;
        else if (c == QLatin1Char('<') && depth > 0)
            --depth;
        else if (c == QLatin1Char(' ') && depth == 0) {
            qualified = qualified.mid(i + 1);
            break;
        }
    }
    QStringList parts;
    for (const QString& part : qualified.split(QLatin1String("::"))) {
        QString name = part;
        // Template arguments are cut from each part, so "FXList<T>" is shown as "FXList". Testing
        // for more than 0 keeps a part that begins with the bracket from becoming empty.
        const qsizetype templateStart = name.indexOf(QLatin1Char('<'));
        if (templateStart > 0 && !name.startsWith(QLatin1String("operator")))
            name.truncate(templateStart);
        parts.append(name);
    }
    // A free function, or a bare member name where the compiler supplies no class, has no owner to
    // show and is returned as it is.
    if (parts.size() < 2)
        return parts.value(0);
    // Only the innermost scope is kept, so outer namespaces and enclosing classes do not appear in
    // the trail.
    const QString owner = parts[parts.size() - 2];
    QString member = parts.last();
    static const QRegularExpression handler(QStringLiteral("^_(\\w+)_Action$"));
    static const QRegularExpression setter(QStringLiteral("^Set[A-Z]"));
    // The first matching rule decides. "FXFax::FXFax" gives "FXFax.Constructor", "_Open_Action"
    // gives "Open", "Event_Close" gives "Close" and "SetState" gives "State"; a name like "Settle"
    // stays whole, since a capital must follow "Set".
    if (member == owner)
        member = QStringLiteral("Constructor");
    else if (member.startsWith(QLatin1Char('~')))
        member = QStringLiteral("Destructor");
    else if (const QRegularExpressionMatch m = handler.match(member); m.hasMatch())
        member = m.captured(1);
    else if (member.startsWith(QLatin1String("Event_")))
        member = member.mid(6);
    else if (setter.match(member).hasMatch())
        member = member.mid(3);
    return owner + QLatin1Char('.') + member;
}

// Must run while an exception is being handled, because the bare throw at the end calls
// std::terminate otherwise. That throw passes on the same object with its full type, so outer
// handlers still match it and their records join the same trail.
void ExceptionExtensions::CascadeAs(const QString& where, const QStringList& arguments) {
    Append(std::current_exception(),
           where + QLatin1Char('(') + arguments.join(QStringLiteral(", ")) + QLatin1Char(')'));
    throw;
}

void ExceptionExtensions::Append(const std::exception_ptr& error, const QString& text) {
    if (!error)
        return;
    if (RuntimeException* own = OwnError(error))
        own->AppendRecord(text);
    else
        ForeignTraces::Instance().Append(error, text);
}

QStringList ExceptionExtensions::Records(const std::exception_ptr& error) {
    if (RuntimeException* own = OwnError(error))
        return own->Records();
    return error ? ForeignTraces::Instance().Records(error) : QStringList();
}

// Writes the kind, then one tab-indented line per record, then the raw frames numbered from 0 if
// the error has them. A null error is no special case: it gives "Unknown exception" and "[No
// trace]".
QString ExceptionExtensions::StackTrace(const std::exception_ptr& error) {
    const QString lineBreak = QStringLiteral("\n");
    QString trace = Type(error);
    const QStringList records = Records(error);
    if (records.isEmpty())
        trace += lineBreak + QStringLiteral("\t[No trace]");
    for (const QString& record : records)
        trace += lineBreak + QLatin1Char('\t') + record;
    const RuntimeException* own = OwnError(error);
    const QStringList frames = own ? own->RawStack() : QStringList();
    if (!frames.isEmpty()) {
        trace += lineBreak + QStringLiteral("Raw stack:");
        for (qsizetype i = 0; i < frames.size(); ++i)
            trace += lineBreak + QLatin1Char('\t') + QString::number(i) + QStringLiteral(". ") + frames[i];
    }
    return trace;
}

// One line for a reader: kind and message, or the kind alone when the message is empty. A
// std::bad_alloc, for example, reads "OutOfMemoryException: " followed by its what() text.
QString ExceptionExtensions::Describe(const std::exception_ptr& error) {
    const auto named = [](const QString& kind, const QString& message) {
        return message.isEmpty() ? kind : kind + QStringLiteral(": ") + message;
    };
    if (!error)
        return QStringLiteral("Unknown exception");
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeException& failure) {
        return named(QLatin1String(failure.KindName()), failure.Message());
    } catch (const std::exception& failure) {
        return named(Type(error), QString::fromUtf8(failure.what()));
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

QString ExceptionExtensions::ForLog(const std::exception_ptr& error) {
    return Describe(error) + QLatin1Char('\n') + StackTrace(error);
}

// Library errors share the names of the program's own kinds, so std::bad_cast reads as
// IllegalCastException. A kind without a clause here, such as std::runtime_error, falls to the
// last one. Handlers are tried from the top down, so a new kind has to be placed above its base
// class.
QString ExceptionExtensions::Type(const std::exception_ptr& error) {
    if (!error)
        return QStringLiteral("Unknown exception");
    // Each kind is tested before the kind it derives from, so the most specific name wins.
    try {
        std::rethrow_exception(error);
    } catch (const IllegalCastException&) {
        return QStringLiteral("IllegalCastException");
    } catch (const std::bad_cast&) {
        return QStringLiteral("IllegalCastException");
    } catch (const KeyNotFoundException&) {
        return QStringLiteral("KeyNotFoundException");
    } catch (const OutOfBoundsException&) {
        return QStringLiteral("OutOfBoundsException");
    } catch (const std::out_of_range&) {
        return QStringLiteral("OutOfBoundsException");
    } catch (const std::bad_alloc&) {
        return QStringLiteral("OutOfMemoryException");
    } catch (const TypeMismatchException&) {
        return QStringLiteral("TypeMismatchException");
    } catch (const UnsupportedFormatException&) {
        return QStringLiteral("UnsupportedFormatException");
    } catch (const NilObjectException&) {
        return QStringLiteral("NilObjectException");
    } catch (const KeyChainException&) {
        return QStringLiteral("KeyChainException");
    } catch (const XMLDOMException&) {
        return QStringLiteral("XMLDOMException");
    } catch (const XMLReaderException&) {
        return QStringLiteral("XMLReaderException");
    } catch (const XMLException&) {
        return QStringLiteral("XMLException");
    } catch (const FXHTTPException&) {
        return QStringLiteral("FXHTTPException");
    } catch (const FXCommandException&) {
        return QStringLiteral("FXCommandException");
    } catch (const FXFileNotFoundException&) {
        return QStringLiteral("FXFileNotFoundException");
    } catch (const FXException&) {
        return QStringLiteral("FXException");
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}
