#include "XMLRPC_XmlScanner.h"

#include <QStringDecoder>

#include <charconv>
#include <cstring>
#include <optional>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
           c == '_' || c == ':' || c == '-' || c == '.';
}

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
    if (error != std::errc() || stop != digits.end() || digits.isEmpty() || code == 0 || code > 0x10FFFF)
        return std::nullopt;
    return static_cast<char32_t>(code);
}

} // namespace

XMLRPC_XmlScanner::XMLRPC_XmlScanner(const QByteArray& document) : mDocument(document) {
    const QByteArray encoding = DeclaredEncoding(document).toLower();
    if (!encoding.isEmpty() && encoding != "utf-8" && encoding != "utf8" && encoding != "us-ascii") {
        auto decoder = QStringDecoder(encoding.constData());
        if (!decoder.isValid()) {
            Fail(QStringLiteral("unsupported encoding ") + QString::fromLatin1(encoding));
            return;
        }
        mDocument = QString(decoder.decode(document)).toUtf8();
    }
    mAt = mDocument.constData();
    mEnd = mAt + mDocument.size();
    if (mEnd - mAt >= 3 && std::memcmp(mAt, "\xEF\xBB\xBF", 3) == 0)
        mAt += 3;
}

XMLRPC_XmlScanner::Token XMLRPC_XmlScanner::Fail(const QString& why) {
    mError = why;
    mToken = Token::Error;
    return mToken;
}

XMLRPC_XmlScanner::Token XMLRPC_XmlScanner::Next() {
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
            const char* stop = static_cast<const char*>(std::memchr(mAt, '<', mEnd - mAt));
            mAt = stop ? stop : mEnd;
            mText = QByteArrayView(start, mAt - start);
            mCData = false;
            mPlain = !mText.contains('&') && !mText.contains('\r');
            if (!mPlain && !ReferencesAreValid())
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

XMLRPC_XmlScanner::Token XMLRPC_XmlScanner::ScanMarkup() {
    // At "<".
    const qsizetype left = mEnd - mAt;
    if (left >= 2 && mAt[1] == '/')
        return ScanEndTag();
    if (left >= 4 && std::memcmp(mAt, "<!--", 4) == 0) {
        mAt += 4;
        if (!SkipPast("-->"))
            return Fail(QStringLiteral("unterminated comment"));
        mText = {};
        mCData = false;
        return Token::Characters;
    }
    if (left >= 9 && std::memcmp(mAt, "<![CDATA[", 9) == 0) {
        if (mOpen.empty())
            return Fail(QStringLiteral("CDATA outside the root element"));
        const char* start = mAt + 9;
        mAt = start;
        if (!SkipPast("]]>"))
            return Fail(QStringLiteral("unterminated CDATA section"));
        mText = QByteArrayView(start, mAt - 3 - start);
        mCData = true;
        mPlain = false;
        return mToken = Token::Characters;
    }
    if (left >= 2 && mAt[1] == '!')
        return Fail(QStringLiteral("document type declarations are not accepted"));
    if (left >= 2 && mAt[1] == '?') {
        mAt += 2;
        if (!SkipPast("?>"))
            return Fail(QStringLiteral("unterminated processing instruction"));
        mText = {};
        mCData = false;
        return Token::Characters;
    }
    return ScanStartTag();
}

XMLRPC_XmlScanner::Token XMLRPC_XmlScanner::ScanStartTag() {
    ++mAt;
    const QByteArrayView name = ScanName();
    if (name.isEmpty())
        return Fail(QStringLiteral("a tag without a name"));
    if (mOpen.empty() && mSeenRoot)
        return Fail(QStringLiteral("a second root element"));
    bool selfClosing = false;
    if (!SkipAttributes(selfClosing))
        return Fail(QStringLiteral("a malformed tag <%1>").arg(QString::fromUtf8(name)));
    mSeenRoot = true;
    mOpen.push_back(name);
    mName = name;
    mPendingEnd = selfClosing;
    return mToken = Token::StartElement;
}

XMLRPC_XmlScanner::Token XMLRPC_XmlScanner::ScanEndTag() {
    mAt += 2;
    const QByteArrayView name = ScanName();
    SkipSpace();
    if (mAt >= mEnd || *mAt != '>')
        return Fail(QStringLiteral("a malformed end tag"));
    ++mAt;
    if (mOpen.empty() || mOpen.back() != name)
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

QByteArrayView XMLRPC_XmlScanner::ScanName() {
    const char* start = mAt;
    while (mAt < mEnd && IsNameChar(*mAt))
        ++mAt;
    return QByteArrayView(start, mAt - start);
}

void XMLRPC_XmlScanner::SkipSpace() {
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
        if (!close || std::memchr(mAt, '<', close - mAt))
            return false;
        mAt = close + 1;
    }
}

bool XMLRPC_XmlScanner::ReferencesAreValid() const {
    qsizetype from = 0;
    for (;;) {
        const qsizetype amp = mText.indexOf('&', from);
        if (amp < 0)
            return true;
        const qsizetype semicolon = mText.indexOf(';', amp);
        if (semicolon < 0)
            return false;
        if (!Resolve(mText.sliced(amp + 1, semicolon - amp - 1)))
            return false;
        from = semicolon + 1;
    }
}

bool XMLRPC_XmlScanner::IsWhitespace() const {
    if (mCData)
        return false;
    for (char c : mText) {
        if (!IsSpace(c))
            return false;
    }
    return true;
}

QString XMLRPC_XmlScanner::Text() const {
    if (mPlain)
        return QString::fromUtf8(mText);
    if (mCData)
        return QString::fromUtf8(mText).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QString text;
    text.reserve(mText.size());
    qsizetype from = 0;
    while (from < mText.size()) {
        const qsizetype amp = mText.indexOf('&', from);
        const qsizetype stop = amp < 0 ? mText.size() : amp;
        text += QString::fromUtf8(mText.sliced(from, stop - from));
        if (amp < 0)
            break;
        const qsizetype semicolon = mText.indexOf(';', amp);
        // References were checked when the token was read.
        const char32_t c = *Resolve(mText.sliced(amp + 1, semicolon - amp - 1));
        text += QString::fromUcs4(&c, 1);
        from = semicolon + 1;
    }
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}
