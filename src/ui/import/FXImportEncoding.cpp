#include "FXImportEncoding.h"

#include "base/MacRoman.h"
#include "platform/PlatformExceptions.h"

#include <cerrno>
#include <iconv.h>
#include <langinfo.h>

namespace {

// The iconv name of the encoding. glibc has no Mac Japanese: its Shift JIS reads the common
// characters alike, and Apple's extras become U+FFFD.
QByteArray IconvName(FXImportEncoding::Kind kind) {
    switch (kind) {
    case FXImportEncoding::Kind::Default:
        return nl_langinfo(CODESET);
    case FXImportEncoding::Kind::WindowsLatin1:
        return "CP1252";
    case FXImportEncoding::Kind::ISOLatin1:
        return "ISO-8859-1";
    case FXImportEncoding::Kind::MacJapanese:
        return "SJIS";
    case FXImportEncoding::Kind::UTF8:
    case FXImportEncoding::Kind::MacRoman:
        break;
    }
    return "UTF-8";
}

// How many bytes an unreadable sequence at the position takes: a Shift JIS lead byte takes its
// trail byte along, so that the trail does not read as a character of its own.
qsizetype BadSequenceLength(FXImportEncoding::Kind kind, const char* at, size_t left) {
    if (kind != FXImportEncoding::Kind::MacJapanese || left < 2)
        return 1;
    const auto lead = uchar(at[0]);
    const auto trail = uchar(at[1]);
    const bool isLead = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    const bool isTrail = trail >= 0x40 && trail <= 0xFC && trail != 0x7F;
    return isLead && isTrail ? 2 : 1;
}

} // namespace

const QList<FXImportEncoding::Entry>& FXImportEncoding::Entries() {
    static const QList<Entry> entries{
        {Kind::Default, "ImportDelimitedTEDefault"},
        {Kind::WindowsLatin1, "ImportDelimitedTEWindowsLatin1"},
        {Kind::MacRoman, "ImportDelimitedTEMacRoman"},
        {Kind::ISOLatin1, "ImportDelimitedTEISOLatin1"},
        {Kind::MacJapanese, "ImportDelimitedTEShiftJIS"},
        {Kind::UTF8, "ImportDelimitedTEUTF8"},
    };
    return entries;
}

QString FXImportEncoding::Decode(const QByteArray& bytes, Kind kind) {
    // Apple's mapping, which glibc's differs from at two bytes.
    if (kind == Kind::MacRoman)
        return MacRoman::Decode(bytes);
    const QByteArray name = IconvName(kind);
    iconv_t converter = iconv_open("UTF-16LE", name.constData());
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw UnsupportedFormatException(
            QStringLiteral("The system cannot read %1").arg(QLatin1String(name)));
    QString text;
    text.reserve(bytes.size());
    char buffer[4096];
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof(buffer);
        const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        const int error = result == size_t(-1) ? errno : 0;
        for (const char* c = buffer; c + 1 < out; c += 2)
            text.append(QChar(char16_t(uchar(c[0]) | uchar(c[1]) << 8)));
        if (error == EILSEQ || error == EINVAL) {
            text.append(QChar::ReplacementCharacter);
            const qsizetype skipped =
                error == EINVAL ? qsizetype(inLeft) : BadSequenceLength(kind, in, inLeft);
            in += skipped;
            inLeft -= size_t(skipped);
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        } else if (error != 0 && error != E2BIG) {
            iconv_close(converter);
            throw UnsupportedFormatException(
                QStringLiteral("The text cannot be read as %1").arg(QLatin1String(name)));
        }
    }
    iconv_close(converter);
    return text;
}
