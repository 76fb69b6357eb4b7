/*
 * Turns one request into bytes and back, with both directions using the same field order and
 * stream format. Decode reads the fixed fields itself and leaves the item list to ReadTexts, which
 * checks the count against the bytes present before it reserves memory.
 */
#include "RequestFrame.h"

#include <QDataStream>
#include <QIODevice>

namespace platform {

namespace {

constexpr quint8 FrameVersion = 1;
// A text takes at least its length in the stream.
constexpr qint64 kSmallestText = sizeof(quint32);

// Qt's own list reading reserves as many entries as the count says before it reads one.
bool ReadTexts(QDataStream& stream, QStringList& texts) {
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return false;
    const qint64 left = stream.device()->bytesAvailable();
    // With 8 bytes left a count of 3 is refused, since 3 > 8 / 4, while 2 may still fit.
    if (qint64(count) > left / kSmallestText)
        return false;
    texts.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        QString text;
        stream >> text;
        if (stream.status() != QDataStream::Ok)
            return false;
        texts << text;
    }
    return true;
}

} // namespace

QByteArray RequestFrame::Encode(const ClientRequest& request) {
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    // Pinned in Encode and Decode alike, so that programs built with different Qt releases agree
    // on the bytes.
    stream.setVersion(QDataStream::Qt_6_0);
    stream << FrameVersion << request.eventClass << request.eventID << request.parameters << request.items;
    return payload;
}

std::optional<ClientRequest> RequestFrame::Decode(const QByteArray& payload) {
    QDataStream stream(payload);
    stream.setVersion(QDataStream::Qt_6_0);
    quint8 version = 0;
    ClientRequest request;
    stream >> version >> request.eventClass >> request.eventID >> request.parameters;
    // The version is checked before the items are read; bytes left over after them refuse the
    // request too.
    if (stream.status() != QDataStream::Ok || version != FrameVersion || !ReadTexts(stream, request.items) ||
        !stream.atEnd())
        return std::nullopt;
    return request;
}

} // namespace platform
