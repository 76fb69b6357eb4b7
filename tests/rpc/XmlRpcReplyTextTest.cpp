// The text of replies, byte for byte: which characters a reply may hold, how line ends and
// references read, and that a U+FEFF inside a value is text. Expected values are what Python's
// xmlrpc.client (expat) reads from the same bytes.

#include "rpc/xmlrpc/XMLRPC_Dictionary.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"
#include "rpc/xmlrpc/XMLRPC_ReplyReader.h"
#include "rpc/xmlrpc/XMLRPC_String.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace std::string_literals;

// Code points, so that a CR, an LF and a U+FEFF are told apart in a failure.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"';
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            *out << static_cast<char>(c.unicode());
        else
            *out << "\\u"
                 << QString::number(c.unicode(), 16).rightJustified(4, QLatin1Char('0')).toStdString();
    }
    *out << '"';
}

namespace {

QByteArray Document(const std::string& value) {
    return "<methodResponse><params><param><value>" + QByteArray::fromStdString(value) +
           "</value></param></params></methodResponse>";
}

QString StringOf(const QByteArray& document) {
    const auto text = std::dynamic_pointer_cast<XMLRPC_String>(XMLRPC_ReplyReader(document).Read().result);
    return text ? text->Value() : QStringLiteral("<no string>");
}

QString FirstMemberName(const QByteArray& document) {
    const auto members =
        std::dynamic_pointer_cast<XMLRPC_Dictionary>(XMLRPC_ReplyReader(document).Read().result);
    return members ? members->Key(0) : QStringLiteral("<no struct>");
}

struct TextCase {
    const char* label;
    // The content of a "string" element, or of a member's "name" element when name is set.
    std::string content;
    std::u16string_view expected;
    bool name = false;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.label;
}

class ReplyTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReplyTexts, ReadAsPythonReadsThem) {
    const TextCase& c = GetParam();
    const QString expected = QStringView(c.expected).toString();
    if (c.name) {
        EXPECT_EQ(FirstMemberName(Document("<struct><member><name>" + c.content +
                                           "</name><value><int>1</int></value></member></struct>")),
                  expected);
    } else {
        EXPECT_EQ(StringOf(Document("<string>" + c.content + "</string>")), expected);
    }
}

const TextCase kTextCases[] = {
    // Line ends are normalised before references are resolved.
    {"CR LF and a lone CR read as LF", "a\r\nb\rc\r\r\nd", u"a\nb\nc\n\nd"},
    {"&#13; stays a CR", "a&#13;b", u"a\rb"},
    {"&#13; before a literal LF", "a&#13;\nb", u"a\r\nb"},
    {"&#13;&#10; is CR LF", "&#13;&#10;", u"\r\n"},
    {"a CR LF before a reference", "x\r\n&lt;\r", u"x\n<\n"},
    {"a lone CR in CDATA", "<![CDATA[\r]]>", u"\n"},
    {"CR CR LF in CDATA (found by fuzzing)", "<![CDATA[\r\r\nx]]>", u"\n\nx"},
    {"CDATA holds no references", "<![CDATA[&#13;]]>\r\n&lt;", u"&#13;\n<"},
    {"a CR before a comment, an LF after it", "a\r<!--c-->\nb", u"a\n\nb"},
    {"a CR in a member name", "a\rb", u"a\nb", true},
    {"&#13; in a member name", "c&#13;d", u"c\rd", true},
    // A U+FEFF inside the document is a character like any other.
    {"U+FEFF at the start of a value", "\xEF\xBB\xBFx", u"\uFEFFx"},
    {"U+FEFF after a reference", "&amp;\xEF\xBB\xBF", u"&\uFEFF"},
    {"U+FEFF after text (found by fuzzing)", ">\xEF\xBB\xBF", u">\uFEFF"},
    {"U+FEFF as references", "&#xFEFF;&#65279;", u"\uFEFF\uFEFF"},
    {"U+FEFF around CDATA", "\xEF\xBB\xBF<![CDATA[\xEF\xBB\xBF]]>\xEF\xBB\xBF", u"\uFEFF\uFEFF\uFEFF"},
    {"U+FEFF at the start of a member name", "\xEF\xBB\xBFn", u"\uFEFFn", true},
    // The edges of what XML allows.
    {"TAB, LF and DEL, raw and as references", "\t&#9;&#10;\x7F&#x7F;", u"\t\t\n\x7F\x7F"},
    {"C1 controls", "\xC2\x85&#x85;", u"\x85\x85"},
    {"the last characters before the surrogates and after them", "&#xD7FF;&#xE000;\xED\x9F\xBF\xEE\x80\x80",
     u"\uD7FF\uE000\uD7FF\uE000"},
    {"U+FFFD and a noncharacter that XML allows", "&#xFFFD;&#xFDD0;\xEF\xBF\xBD", u"\uFFFD\uFDD0\uFFFD"},
    {"the last character, raw and as a reference", "&#x10FFFF;\xF4\x8F\xBF\xBF", u"\U0010FFFF\U0010FFFF"},
};

INSTANTIATE_TEST_SUITE_P(Values, ReplyTexts, ::testing::ValuesIn(kTextCases));

struct RefusedCase {
    const char* label;
    std::string document;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.label;
}

class RefusedReplies : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedReplies, AreNotWellFormed) {
    EXPECT_THROW(XMLRPC_ReplyReader(QByteArray::fromStdString(GetParam().document)).Read(),
                 XMLReaderException);
}

// A reply of the int 1, with attributes on its root and markup before its params.
std::string IntReply(const std::string& attributes, const std::string& beforeParams) {
    return "<methodResponse" + attributes + ">" + beforeParams +
           "<params><param><value><int>1</int></value></param></params></methodResponse>";
}

RefusedCase InString(const char* label, const std::string& content) {
    return {label, Document("<string>" + content + "</string>").toStdString()};
}

const RefusedCase kRefusedCases[] = {
    // Characters XML forbids, raw.
    InString("a raw SOH", "a\x01"
                          "b"),
    InString("a raw VT", "\x0B"),
    InString("a raw FF", "\x0C"),
    InString("a raw US", "\x1F"),
    InString("a raw NUL", "a\0b"s),
    InString("a raw control in CDATA", "<![CDATA[a\x0C]]>"),
    InString("a raw surrogate", "\xED\xA0\x80"),
    InString("a raw U+FFFE", "\xEF\xBF\xBE"),
    InString("a raw U+FFFF", "\xEF\xBF\xBF"),
    // The same as references.
    InString("&#1;", "a&#1;b"),
    InString("&#x1F;", "&#x1F;"),
    InString("&#xB;", "&#xB;"),
    InString("a high surrogate reference", "&#xD800;"),
    InString("a low surrogate reference", "&#xDFFF;"),
    InString("a surrogate pair as references", "&#xD83D;&#xDE00;"),
    InString("&#xFFFE;", "&#xFFFE;"),
    InString("&#xFFFF;", "&#65535;"),
    InString("beyond U+10FFFF", "&#x110000;"),
    // Bytes that are not UTF-8.
    InString("a lone continuation byte", "\x80"),
    InString("a lead byte at the end of the text", "\xC3"),
    InString("a lead byte before ASCII", "\xC3x"),
    InString("a cut four-byte sequence", "\xF0\x9F\x98"),
    InString("an overlong slash", "\xC0\xAF"),
    InString("an overlong three-byte form", "\xE0\x80\xAF"),
    InString("a lead byte beyond U+10FFFF", "\xF5\x80\x80\x80"),
    InString("a sequence beyond U+10FFFF", "\xF4\x90\x80\x80"),
    InString("0xFF", "\xFF"),
    // Anywhere in the document, read or skipped.
    {"a raw control in a member name",
     Document("<struct><member><name>a\x01</name><value><int>1</int></value></member></struct>")
         .toStdString()},
    {"a raw control in an attribute", IntReply(" a='\x01'", "")},
    {"a control reference in an attribute", IntReply(" a='&#1;'", "")},
    {"an undefined entity in an attribute", IntReply(" a='&bogus;'", "")},
    {"a raw control in a comment", IntReply("", "<!-- \x01 -->")},
    {"a raw control in a processing instruction", "<?pi \x01?>" + IntReply("", "")},
    {"a raw control after the root", Document("<int>1</int>").toStdString() + "\x01"},
    {"a byte that is not UTF-8 in a comment after the root",
     Document("<int>1</int>").toStdString() + "<!-- \xFF -->"},
    // Bytes that are not valid in the declared encoding, or that decode to a forbidden character.
    {"a byte above 0x7F in US-ASCII",
     "<?xml version='1.0' encoding='us-ascii'?>" + Document("<string>\xE9</string>").toStdString()},
    {"a control in ISO-8859-1",
     "<?xml version='1.0' encoding='iso-8859-1'?>" + Document("<string>\x01</string>").toStdString()},
};

INSTANTIATE_TEST_SUITE_P(Documents, RefusedReplies, ::testing::ValuesIn(kRefusedCases));

TEST(ReplyDocumentText, MarkupMayHoldWhatXmlAllows) {
    const auto reply = XMLRPC_ReplyReader(QByteArray::fromStdString("<?pi \xC3\xA9\t?>" +
                                                                    IntReply(" a='\xC3\xA9 &amp; &#x85;'",
                                                                             "<!-- \xC3\xA9\r\n -->")))
                           .Read();
    const auto value = std::dynamic_pointer_cast<XMLRPC_Integer>(reply.result);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Value(), 1);
}

TEST(ReplyDocumentText, OnlyTheDocumentsOwnByteOrderMarkGoes) {
    EXPECT_EQ(StringOf("\xEF\xBB\xBF" + Document("<string>x</string>")), "x");
    EXPECT_EQ(StringOf("<?xml version='1.0' encoding='us-ascii'?>" + Document("<string>x</string>")), "x");
    // After the declaration it is text outside the root element.
    EXPECT_THROW(
        XMLRPC_ReplyReader("<?xml version='1.0'?>\xEF\xBB\xBF" + Document("<string>x</string>")).Read(),
        XMLReaderException);
}

} // namespace
