#include "XMLRPC_XmlScanner.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// By table: every tag's name goes through it.
constexpr auto kNameChars = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '_' || c == ':' || c == '-' || c == '.';
    return table;
}();

bool IsNameChar(char c) {
    return kNameChars[static_cast<unsigned char>(c)];
}

#ifdef __SSE2__
__m128i Load16(const char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// A bit for each of the sixteen bytes at at that kNameChars takes for a name's.
unsigned NameCharBits(const char* at) {
    const __m128i c = Load16(at);
    auto within = [&c](char low, char high) {
        return _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8(char(low - 1))),
                             _mm_cmplt_epi8(c, _mm_set1_epi8(char(high + 1))));
    };
    // As signed bytes, those of 0x80 or more are negative.
    const __m128i name =
        _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(c, _mm_setzero_si128()), within('-', '.')),
                     _mm_or_si128(_mm_or_si128(within('0', ':'), within('A', 'Z')),
                                  _mm_or_si128(within('a', 'z'), _mm_cmpeq_epi8(c, _mm_set1_epi8('_')))));
    return unsigned(_mm_movemask_epi8(name));
}
#endif

// The encoding named in the XML declaration, empty when there is none.
QByteArray DeclaredEncoding(const QByteArray& document) {
    if (!document.startsWith("<?xml"))
        return {};
    const qsizetype end = document.indexOf("?>");
    const QByteArray declaration = document.left(end);
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return {};
    const qsizetype open = declaration.indexOf('=', at);
    qsizetype start = open + 1;
    while (start < declaration.size() && IsSpace(declaration[start]))
        ++start;
    if (open < 0 || start >= declaration.size())
        return {};
    const char quote = declaration[start];
    const qsizetype close = declaration.indexOf(quote, start + 1);
    return close < 0 ? QByteArray() : declaration.mid(start + 1, close - start - 1);
}

// The Char production of XML 1.0.
bool IsXmlChar(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The character a reference (the text between "&" and ";") stands for; none when it is
// not one of the predefined entities or a valid character reference.
std::optional<char32_t> Resolve(QByteArrayView entity) {
    if (entity == "lt")
        return U'<';
    if (entity == "gt")
        return U'>';
    if (entity == "amp")
        return U'&';
    if (entity == "quot")
        return U'"';
    if (entity == "apos")
        return U'\'';
    if (!entity.startsWith('#'))
        return std::nullopt;
    const bool hex = entity.startsWith("#x");
    const QByteArrayView digits = entity.sliced(hex ? 2 : 1);
    uint32_t code = 0;
    const auto [stop, error] = std::from_chars(digits.begin(), digits.end(), code, hex ? 16 : 10);
    if (error != std::errc() || stop != digits.end() || digits.isEmpty() || !IsXmlChar(code))
        return std::nullopt;
    return static_cast<char32_t>(code);
}

// Whether every reference in the text is one of the predefined entities or a character
// reference to a character XML allows.
bool ReferencesAreValid(QByteArrayView text) {
    qsizetype from = 0;
    for (;;) {
        const qsizetype amp = text.indexOf('&', from);
        if (amp < 0)
            return true;
        const qsizetype semicolon = text.indexOf(';', amp);
        if (semicolon < 0 || !Resolve(text.sliced(amp + 1, semicolon - amp - 1)))
            return false;
        from = semicolon + 1;
    }
}

void AppendUtf8(QByteArray& utf8, char32_t c) {
    if (c < 0x80) {
        utf8.append(static_cast<char>(c));
    } else if (c < 0x800) {
        utf8.append(static_cast<char>(0xC0 | c >> 6));
        utf8.append(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        utf8.append(static_cast<char>(0xE0 | c >> 12));
        utf8.append(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        utf8.append(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        utf8.append(static_cast<char>(0xF0 | c >> 18));
        utf8.append(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
        utf8.append(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        utf8.append(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Eight bytes at once, for the long runs of printable ASCII that make up most of a reply.
bool IsPrintableAscii(const char* at) {
    constexpr uint64_t kHigh = 0x8080808080808080;
    constexpr uint64_t kSpace = 0x2020202020202020;
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    // A byte below 0x20 borrows into its high bit; a byte of 0x80 or more has it set already.
    return ((word | ((word - kSpace) & ~word)) & kHigh) == 0;
}

// The end of the text at at: the next "<", or end. plain tells whether no reference and no CR
// come before it. One pass for both, as every value's text asks.
const char* TextEnd(const char* at, const char* end, bool& plain) {
    plain = true;
#ifdef __SSE2__
    for (; end - at >= 16; at += 16) {
        const __m128i bytes = Load16(at);
        const unsigned open = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('<'))));
        const unsigned special = unsigned(_mm_movemask_epi8(_mm_or_si128(
            _mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')))));
        if (open != 0) {
            // Only what comes before the "<" is text.
            if ((special & ((open & -open) - 1)) != 0)
                plain = false;
            return at + std::countr_zero(open);
        }
        if (special != 0)
            plain = false;
    }
#endif
    for (; at < end && *at != '<'; ++at) {
        if (*at == '&' || *at == '\r')
            plain = false;
    }
    return at;
}

// The first byte that does not start a character XML allows in well-formed UTF-8, or end.
const char* FirstInvalid(const char* at, const char* end) {
    while (at < end) {
#ifdef __SSE2__
        // Sixteen bytes at once: as signed bytes, both those below 0x20 and those of 0x80 or
        // more are less than 0x20; tabs and line ends among them are allowed.
        if (end - at >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i allowed = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                                 _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')),
                                                              _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))));
            if (_mm_movemask_epi8(_mm_andnot_si128(allowed, _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)))) ==
                0) {
                at += 16;
                continue;
            }
        }
#endif
        if (end - at >= 8 && IsPrintableAscii(at)) {
            at += 8;
            continue;
        }
        const auto lead = static_cast<unsigned char>(*at);
        if (lead < 0x80) {
            if (lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r')
                return at;
            ++at;
            continue;
        }
        // The sequence's length, its lead's bits and the least character it may encode.
        const qsizetype length = (lead & 0xE0) == 0xC0   ? 2
                                 : (lead & 0xF0) == 0xE0 ? 3
                                 : (lead & 0xF8) == 0xF0 ? 4
                                                         : 0;
        if (length == 0)
            return at;
        char32_t code = lead & (0x7F >> length);
        const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (end - at < length)
            return at;
        for (qsizetype i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(at[i]);
            if ((next & 0xC0) != 0x80)
                return at;
            code = code << 6 | (next & 0x3F);
        }
        // An overlong form hides a character from checks like this one.
        if (code < least || !IsXmlChar(code))
            return at;
        at += length;
    }
    return end;
}

} // namespace

XMLRPC_XmlScanner::XMLRPC_XmlScanner(const QByteArray& document) : mDocument(document) {
    const QByteArray encoding = DeclaredEncoding(document).toLower();
    if (!encoding.isEmpty() && encoding != "utf-8" && encoding != "utf8") {
        auto decoder = QStringDecoder(encoding.constData());
        if (!decoder.isValid()) {
            Fail(QStringLiteral("unsupported encoding ") + QString::fromLatin1(encoding));
            return;
        }
        mDocument = QString(decoder.decode(document)).toUtf8();
        if (decoder.hasError()) {
            Fail(QStringLiteral("bytes that are not ") + QString::fromLatin1(encoding));
            return;
        }
    }
    const char* begin = mDocument.constData();
    const char* end = begin + mDocument.size();
    if (end - begin >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0)
        begin += 3;
    // Checked once for the whole document, so that no part of it, read or skipped, escapes.
    if (const char* bad = FirstInvalid(begin, end); bad != end) {
        Fail(QStringLiteral("a character XML forbids or a byte that is not UTF-8 at offset %1")
                 .arg(bad - mDocument.constData()));
        return;
    }
    mAt = begin;
    mEnd = end;
}

XMLRPC_XmlScanner::Token XMLRPC_XmlScanner::Fail(const QString& why) {
    mError = why;
    mToken = Token::Error;
    return mToken;
}

XMLRPC_XmlScanner::Token XMLRPC_XmlScanner::Next(bool passBlanks) {
    if (AtEnd())
        return mToken;
    if (mPendingEnd) {
        // The end of a self-closing element.
        mPendingEnd = false;
        mName = mOpen.back();
        mOpen.pop_back();
        return mToken = Token::EndElement;
    }
    for (;;) {
        if (mAt >= mEnd) {
            if (!mOpen.empty() || !mSeenRoot)
                return Fail(QStringLiteral("premature end of document"));
            return mToken = Token::EndDocument;
        }
        if (*mAt != '<') {
            const char* start = mAt;
            // Most text between tags is the writer's line breaks and indents: told apart
            // without searching.
            const char* blank = start;
            while (blank < mEnd && (*blank == '\n' || *blank == ' ' || *blank == '\t'))
                ++blank;
            if (blank < mEnd && *blank == '<') {
                mAt = blank;
                mText = QByteArrayView(start, mAt - start);
                mCData = false;
                mPlain = true;
                mBlank = true;
                if (mOpen.empty() || passBlanks)
                    continue;
                return mToken = Token::Characters;
            }
            mAt = TextEnd(start, mEnd, mPlain);
            mText = QByteArrayView(start, mAt - start);
            mCData = false;
            mBlank = false;
            if (!mPlain && !ReferencesAreValid(mText))
                return Fail(QStringLiteral("an undefined or broken reference"));
            if (mOpen.empty()) {
                if (!IsWhitespace())
                    return Fail(QStringLiteral("text outside the root element"));
                continue;
            }
            return mToken = Token::Characters;
        }
        const Token token = ScanMarkup();
        if (token != Token::Characters || mText.size() > 0 || mCData)
            return token;
    }
}

// Inline into Next, as are the tag and name scanners below: every tag passes through them, and a
// call apiece cost a sixth of reading a large reply.
inline XMLRPC_XmlScanner::Token XMLRPC_XmlScanner::ScanMarkup() {
    // At "<".
    const qsizetype left = mEnd - mAt;
    const char second = left >= 2 ? mAt[1] : '\0';
    if (second == '/')
        return ScanEndTag();
    if (second != '!' && second != '?')
        return ScanStartTag();
    if (left >= 4 && std::memcmp(mAt, "<!--", 4) == 0)
        return PassOver(4, "-->", QStringLiteral("unterminated comment"));
    if (left >= 9 && std::memcmp(mAt, "<![CDATA[", 9) == 0) {
        if (mOpen.empty())
            return Fail(QStringLiteral("CDATA outside the root element"));
        const char* start = mAt + 9;
        mAt = start;
        if (!SkipPast("]]>"))
            return Fail(QStringLiteral("unterminated CDATA section"));
        mText = QByteArrayView(start, mAt - 3 - start);
        mCData = true;
        mBlank = false;
        mPlain = !mText.contains('\r');
        return mToken = Token::Characters;
    }
    if (second == '!')
        return Fail(QStringLiteral("document type declarations are not accepted"));
    return PassOver(2, "?>", QStringLiteral("unterminated processing instruction"));
}

// A comment or a processing instruction: nothing of it is read.
inline XMLRPC_XmlScanner::Token XMLRPC_XmlScanner::PassOver(qsizetype opening, const char* terminator,
                                                            const QString& unterminated) {
    mAt += opening;
    if (!SkipPast(terminator))
        return Fail(unterminated);
    mText = {};
    mCData = false;
    mBlank = false;
    return Token::Characters;
}

inline XMLRPC_XmlScanner::Token XMLRPC_XmlScanner::ScanStartTag() {
    ++mAt;
    const QByteArrayView name = ScanName();
    if (name.isEmpty())
        return Fail(QStringLiteral("a tag without a name"));
    if (mOpen.empty() && mSeenRoot)
        return Fail(QStringLiteral("a second root element"));
    bool selfClosing = false;
    // Replies' tags have no attributes: the closing ">" right after the name is told first.
    if (mAt < mEnd && *mAt == '>')
        ++mAt;
    else if (!SkipAttributes(selfClosing))
        return Fail(QStringLiteral("a malformed tag <%1>").arg(QString::fromUtf8(name)));
    mSeenRoot = true;
    mOpen.push_back(name);
    mName = name;
    mPendingEnd = selfClosing;
    return mToken = Token::StartElement;
}

inline XMLRPC_XmlScanner::Token XMLRPC_XmlScanner::ScanEndTag() {
    mAt += 2;
    const bool matches = !mOpen.empty() && SkipName(mOpen.back());
    const QByteArrayView name = matches ? mOpen.back() : ScanName();
    SkipSpace();
    if (mAt >= mEnd || *mAt != '>')
        return Fail(QStringLiteral("a malformed end tag"));
    ++mAt;
    if (!matches)
        return Fail(QStringLiteral("the end tag </%1> does not match").arg(QString::fromUtf8(name)));
    mOpen.pop_back();
    mName = name;
    return mToken = Token::EndElement;
}

bool XMLRPC_XmlScanner::SkipPast(const char* terminator) {
    const QByteArrayView rest(mAt, mEnd - mAt);
    const qsizetype at = rest.indexOf(QByteArrayView(terminator));
    if (at < 0)
        return false;
    mAt += at + static_cast<qsizetype>(std::strlen(terminator));
    return true;
}

inline QByteArrayView XMLRPC_XmlScanner::ScanName() {
    const char* start = mAt;
#ifdef __SSE2__
    // Sixteen bytes at once: a name's end is found without a branch per byte.
    while (mEnd - mAt >= 16) {
        const unsigned names = NameCharBits(mAt);
        if (names != 0xFFFF) {
            mAt += std::countr_one(names);
            return QByteArrayView(start, mAt - start);
        }
        mAt += 16;
    }
#endif
    while (mAt < mEnd && IsNameChar(*mAt))
        ++mAt;
    return QByteArrayView(start, mAt - start);
}

inline bool XMLRPC_XmlScanner::SkipName(QByteArrayView name) {
    // An end tag almost always closes the open element: compared where it lies, its name needs
    // no scan of its own.
    const qsizetype length = name.size();
#ifdef __SSE2__
    // The open element's name lies earlier in the document: sixteen bytes of it can be read.
    if (length < 16 && mEnd - mAt >= 16) {
        const unsigned equal = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(Load16(mAt), Load16(name.data()))));
        const unsigned whole = (1u << length) - 1;
        if ((equal & whole) != whole || (NameCharBits(mAt) >> length & 1) != 0)
            return false;
        mAt += length;
        return true;
    }
#endif
    if (mEnd - mAt <= length || IsNameChar(mAt[length]))
        return false;
    for (qsizetype i = 0; i < length; ++i) {
        if (mAt[i] != name[i])
            return false;
    }
    mAt += length;
    return true;
}

inline void XMLRPC_XmlScanner::SkipSpace() {
    while (mAt < mEnd && IsSpace(*mAt))
        ++mAt;
}

bool XMLRPC_XmlScanner::SkipAttributes(bool& selfClosing) {
    for (;;) {
        const bool spaced = mAt < mEnd && IsSpace(*mAt);
        SkipSpace();
        if (mAt >= mEnd)
            return false;
        if (*mAt == '>') {
            ++mAt;
            return true;
        }
        if (*mAt == '/') {
            if (mEnd - mAt < 2 || mAt[1] != '>')
                return false;
            mAt += 2;
            selfClosing = true;
            return true;
        }
        if (!spaced || ScanName().isEmpty())
            return false;
        SkipSpace();
        if (mAt >= mEnd || *mAt != '=')
            return false;
        ++mAt;
        SkipSpace();
        if (mAt >= mEnd || (*mAt != '"' && *mAt != '\''))
            return false;
        const char quote = *mAt++;
        const char* close = static_cast<const char*>(std::memchr(mAt, quote, mEnd - mAt));
        if (!close || std::memchr(mAt, '<', close - mAt) || !ReferencesAreValid(QByteArrayView(mAt, close)))
            return false;
        mAt = close + 1;
    }
}

bool XMLRPC_XmlScanner::IsWhitespace() const {
    if (mBlank)
        return true;
    if (mCData)
        return false;
    for (char c : mText) {
        if (!IsSpace(c))
            return false;
    }
    return true;
}

void XMLRPC_XmlScanner::AppendText(QByteArray& utf8) const {
    if (mPlain) {
        utf8.append(mText);
        return;
    }
    const char* at = mText.data();
    const char* end = at + mText.size();
    while (at < end) {
        const char* stop = at;
        while (stop < end && *stop != '\r' && (mCData || *stop != '&'))
            ++stop;
        utf8.append(at, stop - at);
        if (stop == end)
            break;
        if (*stop == '\r') {
            utf8.append('\n');
            at = stop + 1;
            if (at < end && *at == '\n')
                ++at;
            continue;
        }
        // References were checked when the token was read.
        const char* semicolon = static_cast<const char*>(std::memchr(stop, ';', end - stop));
        AppendUtf8(utf8, *Resolve(QByteArrayView(stop + 1, semicolon)));
        at = semicolon + 1;
    }
}
