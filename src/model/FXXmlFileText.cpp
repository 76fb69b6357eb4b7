#include "FXXmlFileText.h"

#include "base/AppServices.h"
#include "platform/PlatformExceptions.h"

#include <QDomDocument>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <optional>

namespace {

bool Control(QChar unit) {
    return unit.unicode() < 0x20 && unit != u'\t' && unit != u'\n' && unit != u'\r';
}

// The characters before the first bytes that the form cannot read, a sequence cut off at the
// end included.
QString ReadablePart(const QByteArray& content, QStringConverter::Encoding form) {
    QStringDecoder decoder(form);
    QString text;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const QString piece = decoder(QByteArrayView(content).sliced(i, 1));
        if (decoder.hasError())
            break;
        text += piece;
    }
    return text;
}

} // namespace

FXXmlFileText::FXXmlFileText(const QByteArray& content, const QString& file) : mFile(file) {
    const bool substituted = Decode(content);
    if (CheckCharacters() || substituted)
        AppServices::Log(
            QStringLiteral("The file %1 holds text that decodes to no character; U+FFFD stands in for it")
                .arg(mFile));
}

bool FXXmlFileText::Decode(const QByteArray& content) {
    // A byte-order mark, or the first "<" in UTF-16 or UTF-32, says the form, whatever the
    // declaration says; else the declaration, read as the parser reads it, names the encoding.
    std::optional<QStringConverter::Encoding> form = QStringConverter::encodingForData(content, u'<');
    QByteArray declared;
    if (!form) {
        QXmlStreamReader declaration(content);
        if (declaration.readNext() == QXmlStreamReader::Invalid) {
            mFault =
                QStringLiteral("The file %1 is not well-formed: %2").arg(mFile, declaration.errorString());
            return false;
        }
        declared = declaration.documentEncoding().toLatin1();
        form = declared.isEmpty() ? QStringConverter::Utf8 : QStringConverter::encodingForName(declared);
    }
    // Whole, so that a sequence cut off at the end counts as malformed.
    constexpr QStringConverter::Flags kWhole = QStringConverter::Flag::Stateless;
    QStringDecoder decoder =
        form ? QStringDecoder(*form, kWhole) : QStringDecoder(declared.constData(), kWhole);
    mText = decoder(content);
    // A converter beyond Qt's own forms stands its substitute in, which the parser reads.
    if (!decoder.hasError() || !form)
        return decoder.hasError();
    mText = ReadablePart(content, *form);
    mFault = QStringLiteral("The file %1 holds bytes that are not %2 after character %3")
                 .arg(mFile, QLatin1String(decoder.name()))
                 .arg(mText.size());
    return false;
}

bool FXXmlFileText::CheckCharacters() {
    bool replaced = false;
    for (qsizetype i = 0; i < mText.size(); ++i) {
        const QChar unit = mText.at(i);
        if (unit.isHighSurrogate() && i + 1 < mText.size() && mText.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (unit.isSurrogate()) {
            mText[i] = QChar::ReplacementCharacter;
            replaced = true;
        } else if (Control(unit)) {
            mFault = QStringLiteral("The file %1 holds the control character %2 at character %3")
                         .arg(mFile)
                         .arg(unit.unicode())
                         .arg(i);
            mText.truncate(i);
        }
    }
    return replaced;
}

QDomDocument FXXmlFileText::Document() const {
    if (!mFault.isEmpty())
        throw IOException(mFault);
    QDomDocument document;
    QString error;
    // The parser takes a text as it stands: the declaration no longer names how to decode it.
    if (!document.setContent(mText, &error))
        throw IOException(QStringLiteral("The file %1 is not well-formed: %2").arg(mFile, error));
    return document;
}
