#include "model/FXXmlFileText.h"

#include "platform/PlatformExceptions.h"
#include "support/TestServices.h"

#include <QDomDocument>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

// Without the flag the encoder writes no byte order mark, so the same helper makes the content
// with a mark and the content that must be recognised without one.
QByteArray Encoded(QStringConverter::Encoding encoding, const QString& text, bool mark = false) {
    QStringEncoder encoder(encoding,
                           mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder(text);
}

const QString kFax = QString::fromUcs4(U"<a>Zo\u00eb \U0001F4E0</a>");

} // namespace

// Every Unicode form of XML reads by its mark or its first "<", other encodings by the
// declaration; what decodes to no character reads as U+FFFD and is logged.
TEST(XmlFileTextTest, ReadsEachEncodingAsTheFileSaysAndStandsInForWhatDecodesToNoCharacter) {
    const QString declaredUtf16 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + kFax;
    const struct {
        const char* name;
        QByteArray content;
        QString text;
        bool logged;
    } cases[] = {
        {"UTF-8", kFax.toUtf8(), kFax, false},
        {"UTF-8 with its mark", Encoded(QStringConverter::Utf8, kFax, true), kFax, false},
        {"UTF-16 with its mark", Encoded(QStringConverter::Utf16LE, declaredUtf16, true), declaredUtf16,
         false},
        {"UTF-16, big-endian, without one", Encoded(QStringConverter::Utf16BE, kFax), kFax, false},
        {"UTF-32 with its mark", Encoded(QStringConverter::Utf32BE, kFax, true), kFax, false},
        {"UTF-32 without one", Encoded(QStringConverter::Utf32LE, kFax), kFax, false},
        {"the mark over the declaration",
         Encoded(QStringConverter::Utf16LE,
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>"), true),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>"), false},
        {"declared ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Zo\xEB\t\r\n</a>",
         QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Zo\u00eb\t\r\n</a>"), false},
        {"a lone surrogate of each kind through UTF-16",
         Encoded(QStringConverter::Utf16LE,
                 QStringLiteral("<a b=\"") + QChar(0xD800) + QStringLiteral("\">") + QChar(0xDC00) +
                     QStringLiteral("</a>"),
                 true),
         QStringLiteral("<a b=\"\ufffd\">\ufffd</a>"), true},
        {"a lone surrogate through UTF-7", "<?xml version=\"1.0\" encoding=\"UTF-7\"?><a>+2Ho-</a>",
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-7\"?><a>\ufffd</a>"), true},
        {"bytes UTF-7 cannot read", "<?xml version=\"1.0\" encoding=\"UTF-7\"?><a>+ky/aer</a>",
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-7\"?><a>\u932f\ufffd\ufffd</a>"), true},
    };
    // Lone surrogates become U+FFFD one for one, so the case with one in an attribute and one in
    // the content expects two.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that the log lines counted below come from this case alone.
        TestServices services;
        const FXXmlFileText text(c.content, QStringLiteral("/f"));
        EXPECT_EQ(text.Text().toStdU16String(), c.text.toStdU16String());
        EXPECT_TRUE(text.Fault().isEmpty()) << text.Fault().toStdString();
        EXPECT_EQ(services.LogLines().size(), c.logged ? 1 : 0)
            << services.LogLines().join('\n').toStdString();
        // The decoded text keeps its declaration, such as ISO-8859-1, although it is no longer in
        // that encoding. The document must be read all the same.
        EXPECT_NO_THROW(text.Document());
    }
}

// What the file does not say as characters XML holds is a fault, before which the text ends as
// a truncated file's would: a reader keeps what came before it, the document is refused.
TEST(XmlFileTextTest, TheTextEndsAtAFaultThatTheDocumentRefuses) {
    const struct {
        const char* name;
        QByteArray content;
        QString text;
        const char* fault;
    } cases[] = {
        {"a NUL in UTF-16",
         Encoded(QStringConverter::Utf16LE, QStringLiteral("<?p") + QChar(0) + QStringLiteral("?><a/>"),
                 true),
         QStringLiteral("<?p"), "holds the control character 0 at character 3"},
        {"a control character in UTF-8", "<a>\x1b</a>", QStringLiteral("<a>"),
         "holds the control character 27 at character 3"},
        {"malformed UTF-8", "<a>Zo\xC3\xAB\xC3</a>", QStringLiteral("<a>Zo\u00eb"),
         "holds bytes that are not UTF-8 after character 6"},
        {"UTF-8 cut off inside a character", "<a>Zo\xC3", QStringLiteral("<a>Zo"),
         "holds bytes that are not UTF-8 after character 5"},
        {"a surrogate in UTF-8, so declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xED\xA0\x80</a>",
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>"), "holds bytes that are not UTF-8"},
        {"an unknown encoding", "<?xml version=\"1.0\" encoding=\"X-NONE\"?><a/>", QString(),
         "is not well-formed"},
        {"nothing", "", QString(), "is not well-formed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FXXmlFileText text(c.content, QStringLiteral("/f"));
        // The text is empty where no character could be read at all, as with an unknown encoding
        // or an empty file.
        EXPECT_EQ(text.Text().toStdU16String(), c.text.toStdU16String());
        EXPECT_TRUE(text.Fault().startsWith(QStringLiteral("The file /f "))) << text.Fault().toStdString();
        // Only a part of the message is compared, because the "not well-formed" cases may carry
        // further detail.
        EXPECT_TRUE(text.Fault().contains(QLatin1String(c.fault))) << text.Fault().toStdString();
        // The exception is caught by hand because its message matters too: it must be the very
        // text that Fault() gives.
        try {
            text.Document();
            ADD_FAILURE() << "read";
        } catch (const IOException& e) {
            EXPECT_EQ(e.Message(), text.Fault());
        }
    }
}
