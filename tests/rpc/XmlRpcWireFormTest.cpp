/*
 * Compares the XML text that the XML-RPC value classes and XMLRPC_Message write with exact
 * expected strings, and checks the containers and date parsing those texts depend on. Single
 * values go through Wire, which runs WriteXML on a new writer and returns the element alone,
 * without a surrounding value element. Whole calls go through Serialize, which adds the
 * declaration, method name and params. A table of cases feeds two parameterised tests, while
 * behaviour that needs several steps has tests of its own. Failures come in two forms here: an
 * empty entry throws, while text the document cannot hold yields an empty byte array.
 */
#include "rpc/xmlrpc/XMLRPC.h"
#include "rpc/xmlrpc/XMLRPC_Array.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"
#include "rpc/xmlrpc/XMLRPC_Boolean.h"
#include "rpc/xmlrpc/XMLRPC_Date.h"
#include "rpc/xmlrpc/XMLRPC_Dictionary.h"
#include "rpc/xmlrpc/XMLRPC_Double.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"
#include "rpc/xmlrpc/XMLRPC_Message.h"
#include "rpc/xmlrpc/XMLRPC_String.h"
#include "rpc/xmlrpc/XMLRPC_Writer.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>

namespace {

QString Wire(const XMLRPC_Value& value) {
    XMLRPC_Writer writer;
    value.WriteXML(writer);
    return QString::fromUtf8(writer.Take());
}

// A QDateTime built from a date and a time alone is in local time, so the expected dates hold in
// whatever time zone the tests run.
QDateTime Local(int y, int mo, int d, int h, int mi, int s) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// The value is made by a function rather than stored, so each test that runs a case builds its own
// object, and does so inside the test instead of during static initialisation. The wire text is
// UTF-8 and is decoded before it is compared.
struct WireCase {
    const char* label;
    std::function<XMLRPC_ValuePtr()> make;
    const char* wire;
};

class WireForms : public ::testing::TestWithParam<WireCase> {};

TEST_P(WireForms, WritesTheTypeElement) {
    EXPECT_EQ(Wire(*GetParam().make()), QString::fromUtf8(GetParam().wire)) << GetParam().label;
}

// The second alternative is for values written as one empty tag: an empty struct gives <struct/>,
// which does not start with <struct>. An empty array still passes by the first, because its data
// element keeps the array tag open.
TEST_P(WireForms, NamesItsTypeAsTheElementItWrites) {
    const XMLRPC_ValuePtr value = GetParam().make();
    const QString wire = Wire(*value);
    EXPECT_TRUE(wire.startsWith("<" + value->DataType() + ">") || wire == "<" + value->DataType() + "/>")
        << GetParam().label << ": " << value->DataType().toStdString();
}

// The double cases fix plain decimal notation with at most 20 decimals. 1.25e-18 needs exactly 20
// and keeps them all, while 1.5e-25 rounds to 0. A zero loses its sign, whether it was -0.0 from
// the start or became zero by rounding.
const WireCase kWireCases[] = {
    {"string escapes markup", [] { return std::make_shared<XMLRPC_String>("a<b & \"c\""); },
     "<string>a&lt;b &amp; &quot;c&quot;</string>"},
    {"string writes a CR as a reference, so that it is read as one",
     [] { return std::make_shared<XMLRPC_String>("\ra\r\nb\r"); }, "<string>&#13;a&#13;\nb&#13;</string>"},
    {"struct writes a CR in a name as a reference",
     [] {
         // The dictionary is spelled out as a temporary because make_shared cannot forward a
         // nested braced list to a constructor.
         return std::make_shared<XMLRPC_Dictionary>(
             XMLRPC_Dictionary{{"a\rb", std::make_shared<XMLRPC_String>("c\rd")}});
     },
     "<struct><member><name>a&#13;b</name><value><string>c&#13;d</string></value></member></struct>"},
    {"string keeps non-ASCII", [] { return std::make_shared<XMLRPC_String>(QString::fromUtf8("Zoë")); },
     "<string>Zoë</string>"},
    {"int 7", [] { return std::make_shared<XMLRPC_Integer>(7); }, "<int>7</int>"},
    {"int -42", [] { return std::make_shared<XMLRPC_Integer>(-42); }, "<int>-42</int>"},
    {"int 0", [] { return std::make_shared<XMLRPC_Integer>(0); }, "<int>0</int>"},
    {"boolean true", [] { return std::make_shared<XMLRPC_Boolean>(true); }, "<boolean>1</boolean>"},
    {"boolean false", [] { return std::make_shared<XMLRPC_Boolean>(); }, "<boolean>0</boolean>"},
    {"double 2.5", [] { return std::make_shared<XMLRPC_Double>(2.5); }, "<double>2.5</double>"},
    {"double -0.125", [] { return std::make_shared<XMLRPC_Double>(-0.125); }, "<double>-0.125</double>"},
    {"double whole", [] { return std::make_shared<XMLRPC_Double>(3.0); }, "<double>3</double>"},
    {"double no exponent", [] { return std::make_shared<XMLRPC_Double>(1e21); },
     "<double>1000000000000000000000</double>"},
    {"double rounded at 20 digits", [] { return std::make_shared<XMLRPC_Double>(1.5e-25); },
     "<double>0</double>"},
    {"double negative zero", [] { return std::make_shared<XMLRPC_Double>(-0.0); }, "<double>0</double>"},
    {"double rounded to zero from below", [] { return std::make_shared<XMLRPC_Double>(-1.5e-25); },
     "<double>0</double>"},
    {"double 20 digits kept", [] { return std::make_shared<XMLRPC_Double>(1.25e-18); },
     "<double>0.00000000000000000125</double>"},
    {"empty base64", [] { return std::make_shared<XMLRPC_Binary>(); }, "<base64></base64>"},
    {"base64 of abc", [] { return std::make_shared<XMLRPC_Binary>("abc"); }, "<base64>YWJj</base64>"},
    {"date", [] { return std::make_shared<XMLRPC_Date>(Local(2010, 3, 5, 9, 7, 3)); },
     "<dateTime.iso8601>20100305T09:07:03</dateTime.iso8601>"},
    {"date with a short year", [] { return std::make_shared<XMLRPC_Date>(Local(987, 12, 31, 23, 59, 58)); },
     "<dateTime.iso8601>09871231T23:59:58</dateTime.iso8601>"},
    {"empty array", [] { return std::make_shared<XMLRPC_Array>(); }, "<array><data/></array>"},
    {"array in order",
     [] {
         auto array = std::make_shared<XMLRPC_Array>();
         array->Append(std::make_shared<XMLRPC_Integer>(1));
         array->Append(std::make_shared<XMLRPC_String>("x"));
         return array;
     },
     "<array><data><value><int>1</int></value><value><string>x</string></value></data></array>"},
    {"empty struct", [] { return std::make_shared<XMLRPC_Dictionary>(); }, "<struct/>"},
    {"struct in member order",
     [] {
         return std::make_shared<XMLRPC_Dictionary>(
             XMLRPC_Dictionary{{"SessionID", std::make_shared<XMLRPC_String>("s1")},
                               {"Count", std::make_shared<XMLRPC_Integer>(42)}});
     },
     "<struct><member><name>SessionID</name><value><string>s1</string></value></member>"
     "<member><name>Count</name><value><int>42</int></value></member></struct>"},
};

INSTANTIATE_TEST_SUITE_P(Values, WireForms, ::testing::ValuesIn(kWireCases));

// 100 bytes make 34 groups of three, the last one padded, so 34 * 4 = 136 characters: one full
// line of 76 and a rest of 60.
TEST(XmlRpcWire, Base64BreaksLinesAt76Characters) {
    const QString wire = Wire(XMLRPC_Binary(QByteArray(100, 'x')));
    // Cuts off the tags: <base64> has 8 characters and </base64> has 9, 17 together.
    const QString text = wire.mid(8, wire.size() - 17);
    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 76);
    EXPECT_EQ(lines[1].size(), 60);
    // fromBase64 skips characters outside the alphabet by default, so the line break does not
    // disturb the decoding.
    EXPECT_EQ(QByteArray::fromBase64(text.toLatin1()), QByteArray(100, 'x'));
}

TEST(XmlRpcWire, Base64MatchesTheStandardAlphabetForEveryTailAndLineEnd) {
    // 57 bytes fill one line exactly (57 / 3 * 4 = 76), so the sizes sit just below, on and above
    // that edge, and on two and three full lines. Between them they leave tails of one, two and no
    // bytes after the last group of three.
    for (int size : {1, 2, 3, 4, 5, 56, 57, 58, 59, 114, 171, 1000}) {
        QByteArray bytes(size, Qt::Uninitialized);
        // The step 37 is odd, so the values repeat only after 256 bytes and the 1000-byte case
        // holds every byte value.
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 37 + 11);
        const QString wire = Wire(XMLRPC_Binary(bytes));
        const QByteArray text = wire.mid(8, wire.size() - 17).toLatin1();
        EXPECT_EQ(QByteArray(text).replace('\n', ""), bytes.toBase64()) << size;
        // A break stands only between lines: 57 bytes give 76 characters and no line feed after
        // them.
        EXPECT_FALSE(text.endsWith('\n')) << size;
        for (const QByteArray& line : text.split('\n'))
            EXPECT_LE(line.size(), 76) << size;
    }
}

// The texts hold a control character, a noncharacter, a high surrogate followed by a letter and a
// low surrogate with no high one before it. Serialize reports each by an empty result, not by an
// exception.
TEST(XmlRpcMessage, TextThatXmlCannotHoldGivesNoDocument) {
    for (const QString& text :
         {QString(QChar(1)), QString(QChar(0xFFFE)), QString(QChar(0xD800)) + "x", QString(QChar(0xDC00))}) {
        XMLRPC_Message message("cmdX");
        message.AddParam_String("a" + text);
        EXPECT_TRUE(message.Serialize().isEmpty()) << text.toStdString();
    }
    // U+1F4E0 is stored as the two surrogates D83D and DCE0. Matched halves are one valid
    // character and must pass where a single half is refused; tab and line feed are allowed
    // controls.
    XMLRPC_Message pair("cmdX");
    pair.AddParam_String(QString::fromUtf8("\xF0\x9F\x93\xA0 \t\n"));
    EXPECT_TRUE(pair.Serialize().contains("<string>\xF0\x9F\x93\xA0 \t\n</string>"));
}

// Qt's default locale and the C library's numeric locale are separate settings, so both are
// switched to cover number formatting by either route.
TEST(XmlRpcWire, DoublesUseAPointUnderACommaLocale) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Copied into a string because the next setlocale call may overwrite the buffer the returned
    // pointer refers to.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // If the system does not have this locale, setlocale returns null and changes nothing, so only
    // the Qt default is then German.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(Wire(XMLRPC_Double(2.5)), QStringLiteral("<double>2.5</double>"));
    EXPECT_EQ(Wire(XMLRPC_Double(-1234567.75)), QStringLiteral("<double>-1234567.75</double>"));
    // Both settings are global to the process and would otherwise carry over into the tests that
    // run later.
    std::setlocale(LC_NUMERIC, previousC.c_str());
    QLocale::setDefault(previous);
}

// The second argument is a minimum width: 12345 with width 4 keeps all its digits.
TEST(XmlRpcWire, ZeroPad) {
    EXPECT_EQ(XMLRPC::ZeroPad(7, 2), "07");
    EXPECT_EQ(XMLRPC::ZeroPad(2009, 4), "2009");
    EXPECT_EQ(XMLRPC::ZeroPad(12345, 4), "12345");
}

// Dates are read with or without dashes. A trailing Z is accepted but shifts nothing: 09:07:03Z is
// 09:07:03 local time. Among the refused texts are a one-digit hour and month 13.
TEST(XmlRpcWire, DateTextsParseAsLocalTime) {
    EXPECT_EQ(XMLRPC_Date(u"20090717T14:08:05").Value(), Local(2009, 7, 17, 14, 8, 5));
    EXPECT_EQ(XMLRPC_Date(u"2009-07-17T14:08:05").Value(), Local(2009, 7, 17, 14, 8, 5));
    EXPECT_EQ(XMLRPC_Date(u"2010-03-05T09:07:03Z").Value(), Local(2010, 3, 5, 9, 7, 3));
    // A date that does not match is an error, never the current time.
    for (const char16_t* bad : {u"05.03.2010", u"20100305T9:07:03", u"", u"20101305T09:07:03"})
        EXPECT_THROW(XMLRPC_Date{QStringView(bad)}, UnsupportedFormatException)
            << QString::fromUtf16(bad).toStdString();
}

TEST(XmlRpcWire, ArrayEntriesMoveAndEmptyOnesCannotBeWritten) {
    XMLRPC_Array array;
    EXPECT_EQ(array.Count(), 0);
    EXPECT_EQ(array.UBound(), -1);
    auto a = std::make_shared<XMLRPC_Integer>(1);
    auto b = std::make_shared<XMLRPC_Integer>(2);
    array.Append(a);
    // The order is now b, a; removing index 0 moves a down from 1 to 0, and index 1 is then out of
    // bounds.
    array.Insert(0, b);
    EXPECT_EQ(array.Item(1), a);
    array.Remove(0);
    EXPECT_EQ(array.Item(0), a);
    EXPECT_THROW(array.Item(1), OutOfBoundsException);
    EXPECT_THROW(array.Remove(-1), OutOfBoundsException);

    XMLRPC_Array sized;
    // The argument is the highest index, not the number of entries: 2 gives the entries 0 to 2.
    // They start out empty, and writing throws until each has been set.
    sized.SetItemCount(2);
    EXPECT_EQ(sized.Count(), 3);
    EXPECT_THROW(Wire(sized), NilObjectException);
    for (int i = 0; i < 3; ++i)
        sized.SetItem(i, a);
    EXPECT_NO_THROW(Wire(sized));
}

TEST(XmlRpcWire, DictionaryMembers) {
    XMLRPC_Dictionary dictionary{{"SessionID", std::make_shared<XMLRPC_String>("s")},
                                 {"Count", nullptr},
                                 {"Flag", std::make_shared<XMLRPC_Boolean>(true)}};
    // The constructor leaves out a member whose value is null, so Count is dropped and Flag takes
    // index 1.
    EXPECT_EQ(dictionary.Count(), 2);
    EXPECT_EQ(dictionary.Key(0), "SessionID");
    EXPECT_EQ(dictionary.Key(1), "Flag");
    // An index outside the range gives an empty name, unlike XMLRPC_Array::Item, which throws.
    EXPECT_EQ(dictionary.Key(-1), "");
    EXPECT_EQ(dictionary.Key(2), "");
    EXPECT_FALSE(dictionary.HasKey("Count"));
    auto fallback = std::make_shared<XMLRPC_Integer>(5);
    EXPECT_EQ(dictionary.Value("Count", fallback), fallback);
    // Setting an existing name replaces its value and adds no second member.
    dictionary.SetValue("Flag", std::make_shared<XMLRPC_Boolean>(false));
    EXPECT_EQ(dictionary.Count(), 2);
    EXPECT_FALSE(dictionary.Required<XMLRPC_Boolean>("Flag")->Value());
    // Required tells two failures apart: a member of another type is a cast error, a missing one a
    // nil error.
    EXPECT_THROW(dictionary.Required<XMLRPC_Integer>("Flag"), IllegalCastException);
    EXPECT_THROW(dictionary.Required<XMLRPC_Integer>("Count"), NilObjectException);
    // Unlike the constructor, SetValue keeps a null member, and the error appears only when the
    // struct is written.
    dictionary.SetValue("Empty", nullptr);
    EXPECT_THROW(Wire(dictionary), NilObjectException);
}

// Replacing "42" among 100 members must change that value alone: the count stays at 100, and the
// last name added is still at index 99.
TEST(XmlRpcWire, LargeStructsFindEveryMember) {
    XMLRPC_Dictionary dictionary;
    for (int i = 0; i < 100; ++i)
        dictionary.SetValue(QString::number(i), std::make_shared<XMLRPC_Integer>(i));
    dictionary.SetValue("42", std::make_shared<XMLRPC_Integer>(-1));
    EXPECT_EQ(dictionary.Count(), 100);
    EXPECT_EQ(dictionary.Required<XMLRPC_Integer>("42")->Value(), -1);
    EXPECT_EQ(dictionary.Required<XMLRPC_Integer>("99")->Value(), 99);
    EXPECT_EQ(dictionary.Key(99), "99");
}

TEST(XmlRpcMessage, SerializesTheCallInOrder) {
    XMLRPC_Message message("cmdGetFaxLineInfo");
    auto shared = std::make_shared<XMLRPC_Integer>(1);
    message.AddParam_Dictionary({{"SessionID", std::make_shared<XMLRPC_String>("abc")},
                                 {"Factor", std::make_shared<XMLRPC_Double>(2.5)}});
    // One object may be added more than once; it is written out again for each parameter.
    message.AddParam(shared);
    message.AddParam(shared);
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><methodCall>"
        "<methodName>cmdGetFaxLineInfo</methodName><params>"
        "<param><value><struct><member><name>SessionID</name><value><string>abc</string>"
        "</value></member><member><name>Factor</name><value><double>2.5</double></value>"
        "</member></struct></value></param>"
        "<param><value><int>1</int></value></param>"
        "<param><value><int>1</int></value></param></params></methodCall>";
    EXPECT_EQ(message.Serialize(), expected);
    // Serialize leaves the message unchanged, so a second call gives the same bytes, and the
    // method name can be changed while the parameters stay.
    EXPECT_EQ(message.Serialize(), expected);
    message.SetMethodName("cmdOther");
    EXPECT_TRUE(message.Serialize().contains("<methodName>cmdOther</methodName><params><param>"));
    message.SetMethodName("cmd\rOther");
    EXPECT_TRUE(message.Serialize().contains("<methodName>cmd&#13;Other</methodName>"));
}

TEST(XmlRpcMessage, EmptyParamsAreWrittenAndEncodingsDeclared) {
    XMLRPC_Message message("cmdLogout");
    EXPECT_TRUE(message.Serialize().endsWith("<methodName>cmdLogout</methodName><params/></methodCall>"));
    message.AddParam_String(QString::fromUtf8("Zoë"));
    // The encoding is chosen per call and sets both the declaration and the bytes: ë is the single
    // byte EB in Latin-1 and the pair C3 AB in the default UTF-8.
    const QByteArray latin = message.Serialize(QStringConverter::Latin1);
    EXPECT_TRUE(latin.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    EXPECT_TRUE(latin.contains("Zo\xeb"));
    EXPECT_TRUE(message.Serialize().contains("Zo\xc3\xab"));
    // Text that the encoding cannot hold gives no document at all.
    message.AddParam_String(QString::fromUtf8("€"));
    EXPECT_TRUE(message.Serialize(QStringConverter::Latin1).isEmpty());
}

// AddParam accepts a null value without complaint; the error comes from Serialize.
TEST(XmlRpcMessage, AnEmptyParameterIsANilError) {
    XMLRPC_Message message("cmdX");
    message.AddParam(nullptr);
    EXPECT_THROW(message.Serialize(), NilObjectException);
}

} // namespace
