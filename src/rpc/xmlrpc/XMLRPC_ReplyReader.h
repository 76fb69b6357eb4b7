#pragma once

#include "XMLRPC_Value.h"
#include "XMLRPC_ValuePool.h"
#include "XMLRPC_XmlScanner.h"
#include "rpc/FXServerTime.h"

#include <optional>
#include <vector>

// Reads a "methodResponse" document into values in one pass, without building a document tree.
// Element names are compared without regard to case; whitespace between elements is skipped.
class XMLRPC_ReplyReader {
public:
    struct Reply {
        bool isFault = false;
        // The result; none when its value names no known type.
        XMLRPC_ValuePtr result;
        // None when the fault's code is neither an int nor a text of digits.
        std::optional<int32_t> faultCode;
        QString faultString;
    };

    explicit XMLRPC_ReplyReader(const QByteArray& document);

    // Raises XMLReaderException when the document is not well-formed, its root is not
    // "methodResponse" or a value cannot be read (a number out of range, a date of another
    // form, values nested too deeply); NilObjectException when a well-formed reply lacks an
    // element it needs: "params" or its "param" with a "value", a value's content, an array's
    // "data", a member's name or value, the text of a number, boolean or date, a fault's
    // struct.
    Reply Read();

private:
    // Raised where an element is missing; Read tells it once the document proved well-formed.
    struct MissingElement {
        QString what;
    };

    [[noreturn]] void Malformed(const QString& why) const;
    [[noreturn]] void Missing(const QString& what) const;
    XMLRPC_XmlScanner::Token Next(bool passBlanks = false);
    bool NextStartElement();
    void SkipElement();
    void ExpectEnd();
    XMLRPC_ValuePtr ReadValue();
    XMLRPC_ValuePtr ReadTyped();
    XMLRPC_ValuePtr ReadArray();
    XMLRPC_ValuePtr ReadStruct();
    XMLRPC_ValuePtr ReadNumber(bool integer);
    // known: the name's place among the names kept, or -1 when it is not kept.
    QString ReadMemberName(int& known);
    QString ReadText(bool required);
    // Appends the text from the token read on.
    void AppendBytes(XMLRPC_XmlScanner::Token token, bool required, QByteArray& text);
    // The text where it lies when it is one plain run, else put together in storage.
    QByteArrayView ReadView(bool required, QByteArray& storage);
    void ReadFault(Reply& reply);

    XMLRPC_XmlScanner mScanner;
    XMLRPC_ValuePool mPool;
    int mNesting = 0;
    // In a fault an int that does not fit is no code, so that the fault's text still counts.
    bool mInFault = false;
    // Member names repeat from struct to struct; sharing one string per name keeps big
    // replies small and spares an allocation per member.
    std::vector<std::pair<QByteArray, QString>> mNames;
    // Where the search for the next member's name starts.
    size_t mNextName = 0;
    int mLastStructSize = 0;
    // The local offsets of the reply's dates, measured once for all of them.
    FXServerTime mLocalTime;
};
