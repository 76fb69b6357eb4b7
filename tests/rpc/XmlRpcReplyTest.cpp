/*
 * Checks how XMLRPC_ReplyReader turns the bytes of a reply into typed values, a fault or an
 * exception. Small helpers wrap a value in a reply, read it and cast the result, and tables of
 * cases cover struct members, fault codes and bad documents. Two exceptions are kept apart
 * throughout: NilObjectException for a well-formed reply that lacks an element, and
 * XMLReaderException for one that cannot be read as XML or holds a value that cannot be converted.
 * The last group checks the XML reading itself: references, line ends, encodings, nesting and the
 * matching of tags.
 */
#include "rpc/xmlrpc/XMLRPC_Array.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"
#include "rpc/xmlrpc/XMLRPC_Boolean.h"
#include "rpc/xmlrpc/XMLRPC_Date.h"
#include "rpc/xmlrpc/XMLRPC_Dictionary.h"
#include "rpc/xmlrpc/XMLRPC_Double.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"
#include "rpc/xmlrpc/XMLRPC_ReplyReader.h"
#include "rpc/xmlrpc/XMLRPC_String.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The line breaks between the tags are deliberate: the reader has to skip them and not take them
// for text.
QByteArray Result(const QByteArray& value) {
    return "<?xml version='1.0'?>\n<methodResponse>\n<params>\n<param>\n<value>" + value +
           "</value>\n</param>\n</params>\n</methodResponse>\n";
}

// The result may be null, which is how a value without a known type is read. A fault marks the
// test as failed but does not end it.
XMLRPC_ValuePtr ReadResult(const QByteArray& value) {
    const auto reply = XMLRPC_ReplyReader(Result(value)).Read();
    EXPECT_FALSE(reply.isFault);
    return reply.result;
}

// A wrong class or a null marks the test as failed and still returns null, since EXPECT does not
// leave the function.
template <class T> std::shared_ptr<T> As(const XMLRPC_ValuePtr& value) {
    auto typed = std::dynamic_pointer_cast<T>(value);
    EXPECT_TRUE(typed) << "not the expected class";
    return typed;
}

TEST(XmlRpcReply, ReadsEveryValueKindInPythonsLayout) {
    // As Python's xmlrpc.client.dumps writes it: a line break after most tags.
    const auto value = As<XMLRPC_Dictionary>(ReadResult(
        "<struct>\n<member>\n<name>result</name>\n<value><int>0</int></value>\n</member>\n"
        "<member>\n<name>Name</name>\n<value><base64>\nTm9ydmFuZQ==\n</base64></value>\n</member>\n"
        "<member>\n<name>Small</name>\n<value><i4>-7</i4></value>\n</member>\n"
        "<member>\n<name>On</name>\n<value><boolean>1</boolean></value>\n</member>\n"
        "<member>\n<name>Word</name>\n<value><boolean>true</boolean></value>\n</member>\n"
        "<member>\n<name>Rate</name>\n<value><double>-2.5</double></value>\n</member>\n"
        "<member>\n<name>When</name>\n<value><dateTime.iso8601>20100305T09:07:03</dateTime.iso8601></value>\n"
        "</member>\n<member>\n<name>Text</name>\n<value><string> a &amp; b </string></value>\n</member>\n"
        "<member>\n<name>Empty</name>\n<value><string></string></value>\n</member>\n"
        "<member>\n<name>List</name>\n<value><array><data>\n<value><int>1</int></value>\n"
        "<value><string>x</string></value>\n</data></array></value>\n</member>\n</struct>"));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Required<XMLRPC_Integer>("result")->Value(), 0);
    // The base64 text stands between line breaks, which must not disturb the decoding.
    EXPECT_EQ(value->Required<XMLRPC_Binary>("Name")->Value(), "Norvane");
    EXPECT_EQ(value->Required<XMLRPC_Integer>("Small")->Value(), -7);
    EXPECT_TRUE(value->Required<XMLRPC_Boolean>("On")->Value());
    // Only the digit form counts as true here: the word "true" reads as false without an error.
    EXPECT_FALSE(value->Required<XMLRPC_Boolean>("Word")->Value());
    EXPECT_EQ(value->Required<XMLRPC_Double>("Rate")->Value(), -2.5);
    EXPECT_EQ(value->Required<XMLRPC_Date>("When")->Value(), QDateTime(QDate(2010, 3, 5), QTime(9, 7, 3)));
    // Blanks inside a string are content and stay, unlike the line breaks between the tags.
    EXPECT_EQ(value->Required<XMLRPC_String>("Text")->Value(), " a & b ");
    EXPECT_EQ(value->Required<XMLRPC_String>("Empty")->Value(), "");
    const auto list = value->Required<XMLRPC_Array>("List");
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(As<XMLRPC_String>(list->Item(1))->Value(), "x");
    EXPECT_EQ(value->Key(0), "result");
}

TEST(XmlRpcReply, NamesAreReadWithoutRegardToCase) {
    // Any case is accepted for the known element names, but a start tag and its end tag must still
    // agree: a methodResponse closed as methodresponse is refused further down. The int is read up
    // to its first non-digit, so 12abc gives 12.
    const auto reply =
        XMLRPC_ReplyReader("<METHODRESPONSE><Params><param><value><INT>12abc</INT></value></param></Params>"
                           "</METHODRESPONSE>")
            .Read();
    EXPECT_EQ(As<XMLRPC_Integer>(reply.result)->Value(), 12);
}

TEST(XmlRpcReply, UntypedOrUnknownValuesGiveNoValue) {
    // Text without a type and an unknown type both give null, not an exception. A value element
    // with nothing in it is a different matter and throws, as the valueless replies show.
    EXPECT_EQ(ReadResult("plain text"), nullptr);
    EXPECT_EQ(ReadResult("<nil/>"), nullptr);
    const auto array = As<XMLRPC_Array>(ReadResult("<array><data><value>x</value><value><int>1</int></value>"
                                                   "</data></array>"));
    // The untyped item keeps its place as a null, so the items after it keep their index.
    ASSERT_EQ(array->Count(), 2);
    EXPECT_EQ(array->Item(0), nullptr);
    // An empty data element makes an empty array, whereas an array without a data element counts
    // as a missing element and throws.
    EXPECT_EQ(As<XMLRPC_Array>(ReadResult("<array><data/></array>"))->Count(), 0);
    EXPECT_EQ(As<XMLRPC_Dictionary>(ReadResult("<struct></struct>"))->Count(), 0);
}

TEST(XmlRpcReply, FaultsAreReadByMemberName) {
    // The text comes before the code here, so reading the members by position would mix them up.
    const auto reply =
        XMLRPC_ReplyReader(
            "<methodResponse><fault><value><struct>"
            "<member><name>faultString</name><value><string>No such queue</string></value></member>"
            "<member><name>faultCode</name><value><int>4</int></value></member>"
            "</struct></value></fault></methodResponse>")
            .Read();
    EXPECT_TRUE(reply.isFault);
    EXPECT_EQ(reply.faultCode, 4);
    EXPECT_EQ(reply.faultString, "No such queue");
}

// The name goes in unescaped, so a case can pass a character reference as a name.
QByteArray Member(const QByteArray& name, int value) {
    return "<member><name>" + name + "</name><value><int>" + QByteArray::number(value) +
           "</int></value></member>";
}

// The struct's members as "name=value" in member order.
std::string Members(const XMLRPC_Dictionary& dictionary) {
    std::string text;
    for (int i = 0; i < dictionary.Count(); ++i) {
        const QString key = dictionary.Key(i);
        text += (i > 0 ? " " : "") + key.toStdString() + "=" +
                std::to_string(dictionary.Required<XMLRPC_Integer>(key)->Value());
    }
    return text;
}

// The members go into the second of two structs; read is what Members() must give for it.
struct MemberCase {
    const char* label;
    QByteArray members;
    std::string read;
};

// GoogleTest finds this by name and prints the label in place of the object's bytes when a case
// fails.
void PrintTo(const MemberCase& c, std::ostream* out) {
    *out << c.label;
}

class RepeatedMembers : public ::testing::TestWithParam<MemberCase> {};

// Member names are looked up among those of earlier structs and added without a search when
// new to the struct: a name seen again must still replace, not add.
TEST_P(RepeatedMembers, KeepTheFirstPlaceAndTheLastValue) {
    // The first struct makes the names a and b known to the reader before the struct under test
    // begins.
    const auto list = As<XMLRPC_Array>(ReadResult("<array><data><value><struct>" + Member("a", 1) +
                                                  Member("b", 2) + "</struct></value><value><struct>" +
                                                  GetParam().members + "</struct></value></data></array>"));
    ASSERT_TRUE(list);
    // What the second struct does with the same names must not change the first.
    EXPECT_EQ(Members(*As<XMLRPC_Dictionary>(list->Item(0))), "a=1 b=2");
    EXPECT_EQ(Members(*As<XMLRPC_Dictionary>(list->Item(1))), GetParam().read);
}

QByteArray ManyMembers(int count) {
    QByteArray members;
    for (int i = 0; i < count; ++i)
        members += Member("m" + QByteArray::number(i), i);
    return members;
}

// Gives what Members() returns for ManyMembers with one value replaced: a count of 3 with place 1
// replaced by 9 is "m0=0 m1=9 m2=2". A place of -1 matches nothing and leaves all values alone.
std::string ManyRead(int count, int replaced, int by) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i > 0 ? " m" : "m") + std::to_string(i) + "=" + std::to_string(i == replaced ? by : i);
    return text;
}

// In a=5 b=6 a=7 the name a keeps its first place and takes the last value, giving "a=7 b=6". The
// reference &#98; is the letter b, so names have to be compared after references are resolved. The
// structs of 40 members go past the names the reader keeps, and repeat one from the later part,
// one from the early part and one known only from the first struct.
const MemberCase kMemberCases[] = {
    {"in another order", Member("b", 3) + Member("a", 4), "b=3 a=4"},
    {"a known name twice", Member("a", 5) + Member("b", 6) + Member("a", 7), "a=7 b=6"},
    {"a new name twice", Member("c", 1) + Member("c", 2), "c=2"},
    {"the same name written with a reference", Member("b", 1) + Member("&#98;", 2), "b=2"},
    {"past the names kept, a late one twice", ManyMembers(40) + Member("m35", 99), ManyRead(40, 35, 99)},
    {"past the names kept, an early one twice", ManyMembers(40) + Member("m3", 98), ManyRead(40, 3, 98)},
    {"a known name new to a large struct, then twice", ManyMembers(40) + Member("a", 5) + Member("a", 6),
     ManyRead(40, -1, 0) + " a=6"},
};

INSTANTIATE_TEST_SUITE_P(Structs, RepeatedMembers, ::testing::ValuesIn(kMemberCases));

TEST(XmlRpcReply, ValuesOutliveTheReplyAndEachOtherOnAnyThread) {
    QByteArray items;
    for (int i = 0; i < 20000; ++i)
        items += "<value><string>item " + QByteArray::number(i) + "</string></value>";
    auto list = As<XMLRPC_Array>(ReadResult("<array><data>" + items + "</data></array>"));
    ASSERT_EQ(list->Count(), 20000);
    // 12345 is odd, so the loop below, which collects the even places, leaves this value to the
    // list and to kept alone.
    const XMLRPC_ValuePtr kept = list->Item(12345);
    // Half the values let go of on another thread, the other half and the list here.
    std::vector<XMLRPC_ValuePtr> others;
    for (int i = 0; i < list->Count(); i += 2)
        others.push_back(list->Item(i));
    // The collected values and the list are let go of at the same time on two threads, so the
    // shared counts are lowered from both. The join has to come before others goes out of scope.
    std::thread release([&others] { others.clear(); });
    list.reset();
    release.join();
    // Nothing but kept holds the value by now; its text must not depend on the list or the reply.
    EXPECT_EQ(As<XMLRPC_String>(kept)->Value(), "item 12345");
}

struct FaultCase {
    const char* label;
    // The "faultCode" member, or none.
    std::string codeMember;
    // Empty when the reply has no code that can be read as a 32-bit number; the reply is still a
    // fault with its text.
    std::optional<int32_t> code;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.label;
}

class FaultCodes : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultCodes, AreReadOrLeftOutKeepingTheText) {
    const FaultCase& c = GetParam();
    const auto reply =
        XMLRPC_ReplyReader("<methodResponse><fault><value><struct>" +
                           QByteArray::fromStdString(c.codeMember) +
                           "<member><name>faultString</name><value><string>Busy</string></value></member>"
                           "</struct></value></fault></methodResponse>")
            .Read();
    EXPECT_TRUE(reply.isFault) << c.label;
    EXPECT_EQ(reply.faultCode, c.code) << c.label;
    EXPECT_EQ(reply.faultString, "Busy") << c.label;
}

// Takes the whole content of the value element, so that a case can also leave the type out.
std::string Code(const char* value) {
    return std::string("<member><name>faultCode</name><value>") + value + "</value></member>";
}

// A text counts as a code only if all of it is a number within 32 bits, blanks around it aside: "
// 42\n" gives 42 and "12abc" gives none, though an int element with 12abc reads as 12. An int
// beyond 32 bits is left out here to save the fault's text, while in a plain result it is a reader
// error.
const FaultCase kFaultCases[] = {
    {"an int", Code("<int>4</int>"), 4},
    {"an i4", Code("<i4>-17006</i4>"), -17006},
    {"a text of digits", Code("<string>42</string>"), 42},
    {"a text of a negative number", Code("<string>-7</string>"), -7},
    {"a text of digits among blanks", Code("<string> 42\n</string>"), 42},
    {"a word", Code("<string>busy</string>"), std::nullopt},
    {"digits and more", Code("<string>12abc</string>"), std::nullopt},
    {"an empty text", Code("<string></string>"), std::nullopt},
    {"a text beyond 32 bits", Code("<string>99999999999</string>"), std::nullopt},
    {"an int beyond 32 bits", Code("<int>99999999999</int>"), std::nullopt},
    {"a double", Code("<double>4</double>"), std::nullopt},
    {"a boolean", Code("<boolean>1</boolean>"), std::nullopt},
    {"no type", Code("4"), std::nullopt},
    {"no code at all", "", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Faults, FaultCodes, ::testing::ValuesIn(kFaultCases));

class ValuelessReplies : public ::testing::TestWithParam<const char*> {};

// Each of these documents is well-formed XML, so the complaint has to be about the missing element
// and not about the document.
TEST_P(ValuelessReplies, AreNoValueErrors) {
    EXPECT_THROW(XMLRPC_ReplyReader(GetParam()).Read(), NilObjectException) << GetParam();
}

// The result's value, placed where the reply carries it.
#define NV_RESULT(value)                                                                                     \
    "<methodResponse><params><param><value>" value "</value></param></params></methodResponse>"

// An empty int, double, boolean or date is a missing value, whereas an empty string is a valid
// empty text. A fault needs a struct as its value, and an empty int as its code throws, although
// an empty string there only leaves the code out.
INSTANTIATE_TEST_SUITE_P(
    Documents, ValuelessReplies,
    ::testing::Values(
        "<methodResponse/>", "<methodResponse>\n</methodResponse>",
        "<methodResponse><params/></methodResponse>", "<methodResponse><params></params></methodResponse>",
        "<?xml version='1.0'?>\n<methodResponse>\n<params>\n</params>\n"
        "</methodResponse>\n",
        "<methodResponse><params><param/></params></methodResponse>",
        "<methodResponse><params><param></param></params></methodResponse>",
        // An element missing inside a well-formed reply.
        "<methodResponse><params><param><value></value></param></params></methodResponse>",
        "<methodResponse><params><param><value/></param></params></methodResponse>",
        "<methodResponse><params><param><value>\n </value></param></params></methodResponse>",
        NV_RESULT("<array></array>"), NV_RESULT("<array/>"), NV_RESULT("<int></int>"), NV_RESULT("<int/>"),
        NV_RESULT("<i4/>"), NV_RESULT("<double/>"), NV_RESULT("<boolean/>"), NV_RESULT("<dateTime.iso8601/>"),
        NV_RESULT("<array><data><value><int/></value></data></array>"),
        NV_RESULT("<array><data><value/></data></array>"),
        NV_RESULT("<struct><member><name>a</name></member></struct>"),
        NV_RESULT("<struct><member><name/><value><int>1</int></value></member></struct>"),
        NV_RESULT("<struct><member></member></struct>"),
        NV_RESULT("<struct><member><name>a</name><value/></member></struct>"),
        // What follows the missing element is still read: a document that is well-formed.
        NV_RESULT("<array></array><!-- after --><ignored><x/></ignored>"),
        "<methodResponse><fault></fault></methodResponse>", "<methodResponse><fault/></methodResponse>",
        "<methodResponse><fault><value/></fault></methodResponse>",
        "<methodResponse><fault><value><int>4</int></value></fault></methodResponse>",
        "<methodResponse><fault><value>4</value></fault></methodResponse>",
        "<methodResponse><fault><value><struct><member><name>faultCode</name>"
        "<value><int></int></value></member></struct></value></fault></methodResponse>"));

class MalformedReplies : public ::testing::TestWithParam<const char*> {};

// Several of these documents lack a value and are also ill-formed later on. The reader error has
// to win, so a missing value can be reported only after the rest of the document has been read.
TEST_P(MalformedReplies, AreReaderErrors) {
    EXPECT_THROW(XMLRPC_ReplyReader(GetParam()).Read(), XMLReaderException) << GetParam();
}

// The others have a wrong root element, stop too early, or hold a value that cannot be converted:
// 99999999999 does not fit 32 bits, and 05.03.2010 is not in the date layout XML-RPC uses.
INSTANTIATE_TEST_SUITE_P(
    Documents, MalformedReplies,
    ::testing::Values("", "<html><body>Error<br></body></html>", "<methodCall><params/></methodCall>",
                      // Ill-formed after the missing value: the document is what is wrong.
                      "<methodResponse><params></params>", "<methodResponse/><methodResponse/>",
                      "<methodResponse><params><param><value></value></param></params>",
                      "<methodResponse><params><param><value><array></array></value></param></params>"
                      "</methodResponse><second/>",
                      "<methodResponse><params><param><value><int></int></value></param></params>"
                      "</methodResponse",
                      "<methodResponse><params><param><value><struct><member><name>a</name></member></struct>"
                      "</value></param></params></methodResponse>trailing text",
                      "<methodResponse><fault></fault></methodresponse>",
                      "<methodResponse><fault><value><int>4</int></value></fault>",
                      "<methodResponse><params><param><value><int>99999999999</int></value></param></params>"
                      "</methodResponse>",
                      "<methodResponse><params><param><value><dateTime.iso8601>05.03.2010</dateTime.iso8601>"
                      "</value></param></params></methodResponse>",
                      "<methodResponse><params><param><value><int>1</int></value></param></params>"));

#undef NV_RESULT

} // namespace

namespace {

// The marker keeps a missing or differently typed result apart from a string that is empty.
QString StringResult(const QByteArray& document) {
    const auto reply = XMLRPC_ReplyReader(document).Read();
    auto text = std::dynamic_pointer_cast<XMLRPC_String>(reply.result);
    return text ? text->Value() : QStringLiteral("<no string>");
}

TEST(XmlRpcReplyDocument, ReferencesCDataCommentsAndLineEnds) {
    // &#65; is A in decimal and &#x42; is B in hexadecimal. The comment vanishes without splitting
    // the text, the CDATA part is taken literally with its ampersand, and the carriage return with
    // line feed becomes one line feed.
    EXPECT_EQ(
        StringResult("<?xml version=\"1.0\"?><!-- a comment --><methodResponse><params><param><value>"
                     "<string>&lt;&#65;&#x42;&amp;&quot;&apos;<!-- inside --><![CDATA[<raw> & ]]>\r\nend"
                     "</string></value></param></params></methodResponse>"),
        "<AB&\"'<raw> & \nend");
    // The three leading bytes are the UTF-8 byte order mark, which must not count as text before
    // the root. Attributes in either kind of quotes are read over.
    EXPECT_EQ(StringResult("\xEF\xBB\xBF<methodResponse attr='1' other=\"x\"><params><param><value><string/>"
                           "</value></param></params></methodResponse>"),
              "");
}

// Names and texts are scanned sixteen bytes at a time: every length and place around those
// steps, and the document's end, must read the same.
TEST(XmlRpcReplyDocument, NamesOfAnyLengthAndPlaceMustMatchExactly) {
    // Lengths up to 40 cover less than one step of sixteen, whole steps and remainders; the
    // sixteen shifts move the tags through every place within a step.
    for (int length = 1; length <= 40; ++length) {
        for (int shift = 0; shift < 16; ++shift) {
            QByteArray name(length, 'n');
            name[0] = 'e';
            // Puts the two bytes of é in the middle of the name. Below length 3 the second byte
            // would fall outside it.
            if (length > 2)
                name[length / 2] = char(0xC3), name[length / 2 + 1] = char(0xA9);
            const QByteArray pad(shift, ' ');
            // The named element follows the params, where the reader has no use for it but must
            // still check its tags. The blanks before the closing bracket are legal in an end tag.
            auto document = [&](const QByteArray& end) {
                return "<methodResponse><params><param><value><string>x</string></value></param></params>" +
                       pad + "<" + name + ">" + pad + "</" + end + pad + ">" + "</methodResponse>";
            };
            const std::string where = std::to_string(length) + "/" + std::to_string(shift);
            EXPECT_EQ(StringResult(document(name)), "x") << where;
            QByteArray other = name;
            other[length - 1] = 'o';
            // The wrong ends differ in the last byte, are one byte short, or are longer by one
            // letter or by é. At lengths 3 and 4 the first two cut é in half, and at length 1 the
            // short one is empty; all are refused alike.
            for (const QByteArray& end : {other, name.left(length - 1), name + "n", name + "\xC3\xA9"})
                EXPECT_THROW(XMLRPC_ReplyReader(document(end)).Read(), XMLReaderException) << where;
        }
    }
}

TEST(XmlRpcReplyDocument, TextsOfAnyLengthKeepTheirReferencesAndLineEnds) {
    // There are 40 letters around the special part in each round, so it moves through every place
    // from the start of the text to its end.
    for (int before = 0; before <= 40; ++before) {
        for (const char* special : {"&amp;", "\r\n", "\r", ""}) {
            const QByteArray text = QByteArray(before, 'a') + special + QByteArray(40 - before, 'b');
            // Both carriage return forms begin with the same character and become a single line
            // feed, the ampersand reference becomes one character, and the empty case adds
            // nothing.
            const QString expected = QString(before, 'a') +
                                     (QByteArray(special) == "&amp;" ? "&"
                                      : *special == '\r'             ? "\n"
                                                                     : "") +
                                     QString(40 - before, 'b');
            EXPECT_EQ(StringResult("<methodResponse><params><param><value><string>" + text +
                                   "</string></value></param></params></methodResponse>"),
                      expected)
                << before << " " << special;
        }
    }
}

TEST(XmlRpcReplyDocument, ADeclaredEncodingIsHonoured) {
    // The byte EB is ë in ISO-8859-1 but not valid UTF-8 on its own, so ignoring the declaration
    // could not give the right text. The second document writes the same letter as two bytes.
    EXPECT_EQ(StringResult("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><methodResponse><params><param>"
                           "<value><string>Zo\xeb</string></value></param></params></methodResponse>"),
              QString::fromUtf8("Zoë"));
    EXPECT_EQ(StringResult("<?xml version='1.0' encoding='utf-8'?><methodResponse><params><param>"
                           "<value><string>Zo\xc3\xab</string></value></param></params></methodResponse>"),
              QString::fromUtf8("Zoë"));
}

TEST(XmlRpcReplyDocument, DeepNestingIsRefusedNotACrash) {
    // These 300,000 opening tags are not closed, so the document is ill-formed in any case. What
    // counts is that reading ends in an exception and does not exhaust the stack.
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<array><data><value>";
    EXPECT_THROW(XMLRPC_ReplyReader(Result(deep)).Read(), XMLReaderException);
    // Fifty arrays inside one another put 150 elements around the int, and the depth limit has to
    // let that through.
    QByteArray fine = "<int>1</int>";
    for (int i = 0; i < 50; ++i)
        fine = "<array><data><value>" + fine + "</value></data></array>";
    EXPECT_TRUE(std::dynamic_pointer_cast<XMLRPC_Array>(XMLRPC_ReplyReader(Result(fine)).Read().result));
}

class IllFormedDocuments : public ::testing::TestWithParam<const char*> {};

TEST_P(IllFormedDocuments, AreRefused) {
    EXPECT_THROW(XMLRPC_ReplyReader(GetParam()).Read(), XMLReaderException) << GetParam();
}

// The first document is refused for its entity declaration although the entity is defined. The
// rest break XML's own rules, such as a bare ampersand, the character 0, an attribute without a
// value or an unknown encoding. Some have no value either, so the exception type shows that the
// form of the document is judged first.
INSTANTIATE_TEST_SUITE_P(
    Documents, IllFormedDocuments,
    ::testing::Values(
        "<!DOCTYPE x [<!ENTITY a \"b\">]><methodResponse><params><param><value><string>&a;</string></value>"
        "</param></params></methodResponse>",
        "<methodResponse><params><param><value><string>&bogus;</string></value></param></params>"
        "</methodResponse>",
        "<methodResponse><params><param><value><string>a & "
        "b</string></value></param></params></methodResponse>",
        "<methodResponse><params><param><value><string>&#0;</string></value></param></params></"
        "methodResponse>",
        "<methodResponse><params><param><value><string>x</int></value></param></params></methodResponse>",
        "<methodResponse><params><param><value><string>x</string></value></param></params></methodResponse>"
        "<second/>",
        "text<methodResponse/>", "<methodResponse><params><param><value><string>x<!-- open",
        "<methodResponse bad><params/></methodResponse>",
        "<?xml version=\"1.0\" encoding=\"x-no-such\"?><methodResponse/>"));

} // namespace
