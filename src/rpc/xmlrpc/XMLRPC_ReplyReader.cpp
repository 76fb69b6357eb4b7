#include "XMLRPC_ReplyReader.h"

#include "XMLRPC_Array.h"
#include "XMLRPC_Binary.h"
#include "XMLRPC_Boolean.h"
#include "XMLRPC_Date.h"
#include "XMLRPC_Dictionary.h"
#include "XMLRPC_Double.h"
#include "XMLRPC_Integer.h"
#include "XMLRPC_String.h"
#include "platform/PlatformExceptions.h"

#include <QScopeGuard>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <optional>

using Token = XMLRPC_XmlScanner::Token;

namespace {

constexpr size_t kNameCacheSize = 32;
// Values nest by recursion; a hostile reply must not be able to exhaust the stack.
constexpr int kMaxNesting = 100;

// Element names in any letter case; expected is lower case. Inline, as every element asks.
template <size_t N> bool Is(QByteArrayView name, const char (&expected)[N]) {
    if (name.size() != qsizetype(N - 1))
        return false;
    for (size_t i = 0; i < N - 1; ++i) {
        const char c = name[i];
        if ((c >= 'A' && c <= 'Z' ? char(c + 32) : c) != expected[i])
            return false;
    }
    return true;
}

// The leading number of the text, as the server's numbers are read: leading blanks skipped,
// 0 when no digit follows; none when it does not fit.
template <class T> std::optional<T> LeadingNumber(QByteArrayView text) {
    const QByteArrayView trimmed = text.trimmed();
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    if (begin != end && *begin == '+')
        ++begin;
    T value{};
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error == std::errc::result_out_of_range)
        return std::nullopt;
    return stop == begin ? T{} : value;
}

// The number the text is made of, blanks around it allowed; none when anything else is there
// or it does not fit.
std::optional<int32_t> WholeNumber(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    const QByteArrayView trimmed = QByteArrayView(bytes).trimmed();
    int32_t value = 0;
    const auto [stop, error] = std::from_chars(trimmed.begin(), trimmed.end(), value);
    if (error != std::errc() || stop != trimmed.end())
        return std::nullopt;
    return value;
}

// QString::fromUtf8 drops a leading U+FEFF, which here is text: only the document's own byte
// order mark may go, and the scanner has taken that.
QString FromUtf8(QByteArrayView utf8) {
    return QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                      QStringConverter::Flag::ConvertInitialBom)(utf8);
}

// The text of a date as the date reader takes it. Dates are a few ASCII characters, widened in
// place instead of built as a string apiece; any other text is decoded into storage.
template <size_t N> QStringView DateText(QByteArrayView utf8, char16_t (&wide)[N], QString& storage) {
    if (utf8.size() <= qsizetype(N) &&
        std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::copy(utf8.begin(), utf8.end(), wide);
        return QStringView(wide, utf8.size());
    }
    storage = FromUtf8(utf8);
    return storage;
}

} // namespace

XMLRPC_ReplyReader::XMLRPC_ReplyReader(const QByteArray& document) : mScanner(document) {
    mNames.reserve(kNameCacheSize);
}

void XMLRPC_ReplyReader::Malformed(const QString& why) const {
    throw XMLReaderException(QStringLiteral("Malformed XML-RPC reply: ") + why);
}

void XMLRPC_ReplyReader::Missing(const QString& what) const {
    throw MissingElement{what};
}

Token XMLRPC_ReplyReader::Next(bool passBlanks) {
    const Token token = mScanner.Next(passBlanks);
    if (token == Token::Error)
        Malformed(mScanner.ErrorString());
    return token;
}

XMLRPC_ReplyReader::Reply XMLRPC_ReplyReader::Read() {
    Reply reply;
    if (!NextStartElement() || !Is(mScanner.Name(), "methodresponse"))
        Malformed(QStringLiteral("the root is not methodResponse"));
    // A reply that lacks an element it needs carries no value: not a broken document, so it
    // is told once the rest has proved well-formed.
    std::optional<QString> missing;
    try {
        if (!NextStartElement())
            Missing(QStringLiteral("params"));
        if (Is(mScanner.Name(), "params")) {
            if (!NextStartElement() || !NextStartElement())
                Missing(QStringLiteral("a param with a value"));
            reply.result = ReadValue();
        } else {
            reply.isFault = true;
            ReadFault(reply);
        }
    } catch (const MissingElement& element) {
        missing = element.what;
    }
    // The rest is not read but must be well-formed, as a whole document would have to be.
    while (Next() != Token::EndDocument) {
    }
    if (missing)
        throw NilObjectException(QStringLiteral("The XML-RPC reply carries no value: it lacks ") + *missing);
    return reply;
}

void XMLRPC_ReplyReader::ReadFault(Reply& reply) {
    if (!NextStartElement())
        Missing(QStringLiteral("the fault's value"));
    mInFault = true;
    const auto fault = std::dynamic_pointer_cast<XMLRPC_Dictionary>(ReadValue());
    mInFault = false;
    if (!fault)
        Missing(QStringLiteral("the fault's struct"));
    // By name, as the standard defines them: a server that orders the members differently
    // must not turn its text into the code.
    const XMLRPC_ValuePtr code = fault->Value(QStringLiteral("faultCode"));
    if (const auto number = std::dynamic_pointer_cast<XMLRPC_Integer>(code))
        reply.faultCode = number->Value();
    else if (const auto digits = std::dynamic_pointer_cast<XMLRPC_String>(code))
        reply.faultCode = WholeNumber(digits->Value());
    if (const auto text =
            std::dynamic_pointer_cast<XMLRPC_String>(fault->Value(QStringLiteral("faultString"))))
        reply.faultString = text->Value();
}

bool XMLRPC_ReplyReader::NextStartElement() {
    // Moves to the next child element of the current element; false, positioned on the end
    // of the current element, when there is none. Text other than whitespace is an error.
    for (;;) {
        switch (Next(true)) {
        case Token::StartElement:
            return true;
        case Token::EndElement:
            return false;
        case Token::Characters:
            if (!mScanner.IsWhitespace())
                Malformed(QStringLiteral("unexpected text"));
            break;
        default:
            Malformed(QStringLiteral("unexpected end"));
        }
    }
}

void XMLRPC_ReplyReader::SkipElement() {
    for (int depth = 1; depth > 0;) {
        const Token token = Next();
        if (token == Token::StartElement)
            ++depth;
        else if (token == Token::EndElement)
            --depth;
        else if (token == Token::EndDocument)
            Malformed(QStringLiteral("unexpected end"));
    }
}

void XMLRPC_ReplyReader::ExpectEnd() {
    // Skips the rest of the current element, whatever follows the part that was read.
    while (NextStartElement())
        SkipElement();
}

XMLRPC_ValuePtr XMLRPC_ReplyReader::ReadValue() {
    // Positioned on a "value" element: its first child is the type element. Text without a
    // type element gives no value.
    if (++mNesting > kMaxNesting)
        Malformed(QStringLiteral("values nested too deeply"));
    const auto leave = qScopeGuard([this] { --mNesting; });
    for (;;) {
        switch (Next()) {
        case Token::StartElement: {
            XMLRPC_ValuePtr value = ReadTyped();
            ExpectEnd();
            return value;
        }
        case Token::EndElement:
            Missing(QStringLiteral("the content of a value"));
        case Token::Characters:
            if (!mScanner.IsWhitespace()) {
                ExpectEnd();
                return nullptr;
            }
            break;
        default:
            Malformed(QStringLiteral("unexpected end"));
        }
    }
}

XMLRPC_ValuePtr XMLRPC_ReplyReader::ReadTyped() {
    const QByteArrayView name = mScanner.Name();
    if (Is(name, "string"))
        return mPool.Make<XMLRPC_String>(ReadText(false));
    if (Is(name, "int") || Is(name, "i4"))
        return ReadNumber(true);
    if (Is(name, "struct"))
        return ReadStruct();
    if (Is(name, "array"))
        return ReadArray();
    if (Is(name, "boolean")) {
        QByteArray storage;
        return mPool.Make<XMLRPC_Boolean>(ReadView(true, storage) == "1");
    }
    if (Is(name, "base64")) {
        QByteArray storage;
        const QByteArrayView text = ReadView(false, storage);
        return mPool.Make<XMLRPC_Binary>(
            QByteArray::fromBase64(QByteArray::fromRawData(text.data(), text.size())));
    }
    if (Is(name, "double"))
        return ReadNumber(false);
    if (Is(name, "datetime.iso8601")) {
        try {
            QByteArray storage;
            char16_t wide[32];
            QString decoded;
            return mPool.Make<XMLRPC_Date>(DateText(ReadView(true, storage), wide, decoded), mLocalTime);
        } catch (const UnsupportedFormatException& error) {
            Malformed(error.Message());
        }
    }
    SkipElement();
    return nullptr;
}

XMLRPC_ValuePtr XMLRPC_ReplyReader::ReadNumber(bool integer) {
    QByteArray storage;
    const QByteArrayView text = ReadView(true, storage);
    if (integer) {
        const auto number = LeadingNumber<int32_t>(text);
        if (!number && mInFault)
            return nullptr;
        if (!number)
            Malformed(QStringLiteral("an int outside 32 bits"));
        return mPool.Make<XMLRPC_Integer>(*number);
    }
    const auto number = LeadingNumber<double>(text);
    if (!number)
        Malformed(QStringLiteral("a double out of range"));
    return mPool.Make<XMLRPC_Double>(*number);
}

XMLRPC_ValuePtr XMLRPC_ReplyReader::ReadArray() {
    if (!NextStartElement())
        Missing(QStringLiteral("the data of an array"));
    auto array = mPool.Make<XMLRPC_Array>();
    while (NextStartElement())
        array->Append(ReadValue());
    ExpectEnd();
    return array;
}

XMLRPC_ValuePtr XMLRPC_ReplyReader::ReadStruct() {
    auto dictionary = mPool.Make<XMLRPC_Dictionary>();
    // The structs of a list have the same members: room for those of the last one read.
    dictionary->Reserve(mLastStructSize);
    // The known names this struct holds already: any other known name is new to it, and is
    // added without a search.
    uint32_t held = 0;
    static_assert(kNameCacheSize <= 32);
    while (NextStartElement()) {
        if (!NextStartElement())
            Missing(QStringLiteral("the name of a member"));
        int known = -1;
        QString name = ReadMemberName(known);
        if (!NextStartElement())
            Missing(QStringLiteral("the value of member \"%1\"").arg(name));
        const uint32_t bit = known >= 0 ? uint32_t(1) << known : 0;
        if (bit != 0 && (held & bit) == 0)
            dictionary->Append(std::move(name), ReadValue());
        else
            dictionary->SetValue(name, ReadValue());
        held |= bit;
        ExpectEnd();
    }
    mLastStructSize = dictionary->Count();
    return dictionary;
}

QString XMLRPC_ReplyReader::ReadMemberName(int& known) {
    QByteArray storage;
    const QByteArrayView bytes = ReadView(true, storage);
    // Members come in the same order from struct to struct: the one after the last is tried
    // first.
    if (mNextName >= mNames.size() || mNames[mNextName].first != bytes) {
        mNextName = 0;
        while (mNextName < mNames.size() && mNames[mNextName].first != bytes)
            ++mNextName;
    }
    if (mNextName < mNames.size()) {
        known = int(mNextName);
        return mNames[mNextName++].second;
    }
    const QString name = FromUtf8(bytes);
    if (mNames.size() < kNameCacheSize) {
        known = int(mNames.size());
        mNames.emplace_back(bytes.toByteArray(), name);
    }
    return name;
}

QString XMLRPC_ReplyReader::ReadText(bool required) {
    QByteArray storage;
    return FromUtf8(ReadView(required, storage));
}

QByteArrayView XMLRPC_ReplyReader::ReadView(bool required, QByteArray& storage) {
    // Most texts are one plain run of bytes, read where they lie; the others are put together
    // in storage.
    Token token = Next();
    if (token == Token::Characters && mScanner.IsPlain()) {
        const QByteArrayView text = mScanner.Text();
        token = Next();
        if (token == Token::EndElement && !text.isEmpty())
            return text;
        storage.append(text);
    }
    AppendBytes(token, required, storage);
    return storage;
}

void XMLRPC_ReplyReader::AppendBytes(Token token, bool required, QByteArray& text) {
    // The UTF-8 text of the current element, which must hold no element. A required text
    // must not be empty: such an element has no content to read.
    for (;; token = Next()) {
        switch (token) {
        case Token::Characters:
            mScanner.AppendText(text);
            break;
        case Token::EndElement:
            if (required && text.isEmpty())
                Missing(QStringLiteral("the text of <%1>").arg(QString::fromUtf8(mScanner.Name())));
            return;
        case Token::StartElement:
            Malformed(QStringLiteral("an element inside <%1>").arg(QString::fromUtf8(mScanner.Name())));
        default:
            Malformed(QStringLiteral("unexpected end"));
        }
    }
}
