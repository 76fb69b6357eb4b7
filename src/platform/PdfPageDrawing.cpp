#include "PdfPageDrawing.h"

#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// Poppler rounds a page's size in dots one way or the other.
constexpr qint64 kSizeSlack = 2;

// Why the header is not that of the job page expected; empty when it is.
QString Refusal(const PdfPageDrawing::Header& header, QSize expected, qsizetype maximumBytes) {
    if (header.width != expected.width() || header.height < expected.height() - kSizeSlack ||
        header.height > expected.height() + kSizeSlack || header.height < 1)
        return QStringLiteral("a picture of %1 x %2 dots for a page of %3 x %4")
            .arg(header.width)
            .arg(header.height)
            .arg(expected.width())
            .arg(expected.height());
    if (header.format != QImage::Format_Mono)
        return QStringLiteral("a picture of format %1").arg(header.format);
    if (header.bytesPerLine != (header.width + 31) / 32 * 4 ||
        header.bytes != header.bytesPerLine * header.height)
        return QStringLiteral("a picture of %1 bytes in lines of %2")
            .arg(header.bytes)
            .arg(header.bytesPerLine);
    if (header.bytes > maximumBytes)
        return QStringLiteral("a picture of %1 bytes").arg(header.bytes);
    return {};
}

} // namespace

QByteArray PdfPageDrawing::Request(int index, double xDpi, double yDpi) {
    return QByteArray::number(index) + ' ' + QByteArray::number(xDpi, 'g', 17) + ' ' +
           QByteArray::number(yDpi, 'g', 17) + '\n';
}

std::optional<PdfPageDrawing::PageRequest> PdfPageDrawing::ReadRequest(const char* line) {
    PageRequest request{};
    char end = 0;
    if (std::sscanf(line, "%d %lf %lf%c", &request.index, &request.xDpi, &request.yDpi, &end) != 4 ||
        end != '\n' || request.index < 0 || !(request.xDpi > 0) || !(request.yDpi > 0))
        return std::nullopt;
    return request;
}

PdfPageDrawer::PdfPageDrawer(const QString& program, const QString& document)
    : mProgram(program, {document}) {}

PdfPageDrawer::Drawn PdfPageDrawer::Fail(Failure failure, const QString& reason) {
    mProgram.Kill();
    mBroken = true;
    const QString said = QString::fromLocal8Bit(mProgram.Errors()).trimmed();
    const QString lastLine = said.mid(said.lastIndexOf(QLatin1Char('\n')) + 1);
    return {{}, failure, lastLine.isEmpty() ? reason : reason + QStringLiteral(": ") + lastLine};
}

PdfPageDrawer::Drawn PdfPageDrawer::Draw(int index, double xDpi, double yDpi, QSize expected,
                                         qsizetype maximumBytes, ChildProgram::Deadline deadline,
                                         const std::function<bool()>& stopped) {
    if (!mProgram.StartFailure().isEmpty())
        return Fail(Failure::Failed, QStringLiteral("cannot start: ") + mProgram.StartFailure());
    if (mBroken || !mProgram.Write(PdfPageDrawing::Request(index, xDpi, yDpi)))
        return Fail(Failure::Failed, QStringLiteral("the drawing program has ended"));
    PdfPageDrawing::Header header;
    qsizetype headerGot = 0;
    QImage picture;
    qsizetype bitsGot = 0;
    QString refused;
    const auto take = [&](QByteArrayView bytes) {
        if (headerGot < qsizetype(sizeof header)) {
            const qsizetype part = std::min(bytes.size(), qsizetype(sizeof header) - headerGot);
            std::memcpy(reinterpret_cast<char*>(&header) + headerGot, bytes.data(), size_t(part));
            headerGot += part;
            bytes = bytes.sliced(part);
            if (headerGot < qsizetype(sizeof header))
                return true;
            refused = Refusal(header, expected, maximumBytes);
            if (refused.isEmpty()) {
                picture = QImage(int(header.width), int(header.height), QImage::Format_Mono);
                picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
                if (picture.isNull() || picture.sizeInBytes() != header.bytes)
                    refused = QStringLiteral("no memory for a picture of %1 bytes").arg(header.bytes);
            }
            if (!refused.isEmpty())
                return false;
        }
        if (bytes.size() > header.bytes - bitsGot) {
            refused = QStringLiteral("more bytes than its picture holds");
            return false;
        }
        std::memcpy(picture.bits() + bitsGot, bytes.data(), size_t(bytes.size()));
        bitsGot += bytes.size();
        return bitsGot < header.bytes;
    };
    switch (mProgram.Read(take, deadline, stopped)) {
    case ChildProgram::Reading::Done:
        if (!refused.isEmpty())
            return Fail(Failure::Failed, QStringLiteral("the drawing program answered ") + refused);
        return {std::move(picture), Failure::None, {}};
    case ChildProgram::Reading::OutputEnded:
        return Fail(Failure::Failed, QStringLiteral("the drawing program ended without a picture"));
    case ChildProgram::Reading::TimedOut:
        return Fail(Failure::TimedOut, QStringLiteral("the drawing took too long"));
    case ChildProgram::Reading::Stopped:
        break;
    }
    return Fail(Failure::Stopped, QStringLiteral("stopped"));
}

} // namespace platform
