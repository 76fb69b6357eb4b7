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

} // namespace

FXXmlFileText::FXXmlFileText(const QByteArray& content, const QString& file) : mFile(file) {
    // A byte-order mark, or the first "<" in UTF-16 or UTF-32, says the form, whatever the
    // declaration says; else the declaration, read as the parser reads it, names the encoding.
    std::optional<QStringConverter::Encoding> form = QStringConverter::encodingForData(content, u'<');
    QString declared;
    if (!form) {
        QXmlStreamReader declaration(content);
        if (declaration.readNext() == QXmlStreamReader::Invalid)
            throw IOException(
                QStringLiteral("The file %1 is not well-formed: %2").arg(file, declaration.errorString()));
        declared = declaration.documentEncoding().toString();
        form = declared.isEmpty() ? QStringConverter::Utf8
                                  : QStringConverter::encodingForName(declared.toLatin1());
    }
    QStringDecoder decoder =
        form ? QStringDecoder(*form, QStringConverter::Flag::Stateless)
             : QStringDecoder(declared.toLatin1().constData(), QStringConverter::Flag::Stateless);
    mText = decoder(content);
    // The parser refuses malformed bytes of Qt's own forms; a converter beyond them stands its
    // substitute in, which the parser reads.
    if (decoder.hasError() && form)
        throw IOException(QStringLiteral("The file %1 holds bytes that are not %2")
                              .arg(file, QLatin1String(decoder.name())));
    bool replaced = decoder.hasError();
    for (qsizetype i = 0; i < mText.size(); ++i) {
        const QChar unit = mText.at(i);
        if (unit.isHighSurrogate() && i + 1 < mText.size() && mText.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (unit.isSurrogate()) {
            mText[i] = QChar::ReplacementCharacter;
            replaced = true;
        } else if (Control(unit)) {
            throw IOException(QStringLiteral("The file %1 holds the control character %2 at character %3")
                                  .arg(file)
                                  .arg(unit.unicode())
                                  .arg(i));
        }
    }
    if (replaced)
        AppServices::Log(
            QStringLiteral("The file %1 holds text that decodes to no character; U+FFFD stands in for it")
                .arg(file));
}

QDomDocument FXXmlFileText::Document() const {
    QDomDocument document;
    QString error;
    // The parser takes a text as it stands: the declaration no longer names how to decode it.
    if (!document.setContent(mText, &error))
        throw IOException(QStringLiteral("The file %1 is not well-formed: %2").arg(mFile, error));
    return document;
}
