#include "PdfPageDrawing.h"

#include "DrawingTime.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/socket.h>
#include <type_traits>
#include <unistd.h>

namespace platform {

namespace {

// Poppler rounds a page's size in dots one way or the other.
constexpr qint64 kSizeSlack = 2;
// How long a forked process whose drawer ends may take to say its number: the process that
// forks answers at once, unless the machine is starved.
constexpr std::chrono::seconds kNumberGrace{5};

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

namespace {

// The number at the start of text, which moves past it; none unless it is written in decimal
// digits (a real one with a fraction after a point, if any, as Request writes it) and lies
// within [least, most].
template <typename Number> std::optional<Number> ReadNumber(const char*& text, Number least, Number most) {
    const auto digitsFrom = [](const char* from) {
        while (*from >= '0' && *from <= '9')
            ++from;
        return from;
    };
    const char* end = digitsFrom(text);
    if (end == text)
        return std::nullopt;
    if constexpr (!std::is_integral_v<Number>) {
        if (*end == '.') {
            const char* fraction = end + 1;
            end = digitsFrom(fraction);
            if (end == fraction)
                return std::nullopt;
        }
    }
    // Read apart from the locale, which may write its fractions with a comma.
    Number number{};
    const auto [parsed, error] = std::from_chars(text, end, number);
    if (error != std::errc() || parsed != end || !(number >= least && number <= most))
        return std::nullopt;
    text = end;
    return number;
}

} // namespace

std::optional<PdfPageDrawing::PageRequest> PdfPageDrawing::ReadRequest(const char* line) {
    const auto skip = [&line](char expected) {
        return *line++ == expected;
    };
    const std::optional<int> index = ReadNumber(line, 0, std::numeric_limits<int>::max());
    if (!index || !skip(' '))
        return std::nullopt;
    const std::optional<double> xDpi = ReadNumber(line, LeastDpi, MostDpi);
    if (!xDpi || !skip(' '))
        return std::nullopt;
    const std::optional<double> yDpi = ReadNumber(line, LeastDpi, MostDpi);
    if (!yDpi || !skip('\n') || *line != 0)
        return std::nullopt;
    return PageRequest{*index, *xDpi, *yDpi};
}

PdfPageForks::~PdfPageForks() {
    if (mControl >= 0)
        close(mControl);
}

namespace {

// The one byte of a fork request, with room for the two descriptors it carries.
struct ForkRequestMessage {
    ForkRequestMessage() {
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = rights;
        message.msg_controllen = sizeof rights;
    }
    ForkRequestMessage(const ForkRequestMessage&) = delete;
    ForkRequestMessage& operator=(const ForkRequestMessage&) = delete;

    char byte = 0;
    iovec part{&byte, 1};
    alignas(cmsghdr) char rights[CMSG_SPACE(sizeof(int[2]))] = {};
    msghdr message{};
};

} // namespace

bool PdfPageDrawing::SendForkRequest(int control, const std::array<int, 2>& ends) {
    ForkRequestMessage request;
    cmsghdr* header = CMSG_FIRSTHDR(&request.message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int[2]));
    std::memcpy(CMSG_DATA(header), ends.data(), sizeof(int[2]));
    ssize_t result = 0;
    while ((result = sendmsg(control, &request.message, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
    }
    return result == 1;
}

std::optional<std::array<int, 2>> PdfPageDrawing::ReceiveForkRequest(int control) {
    ForkRequestMessage request;
    ssize_t got = 0;
    while ((got = recvmsg(control, &request.message, MSG_CMSG_CLOEXEC)) < 0 && errno == EINTR) {
    }
    const cmsghdr* header = got > 0 ? CMSG_FIRSTHDR(&request.message) : nullptr;
    if (!header || header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS ||
        header->cmsg_len != CMSG_LEN(sizeof(int[2])))
        return std::nullopt;
    std::array<int, 2> ends{};
    std::memcpy(ends.data(), CMSG_DATA(header), sizeof(int[2]));
    return ends;
}

std::unique_ptr<PdfPageDrawer> PdfPageForks::Fork() const {
    int channel[2] = {-1, -1};
    int errors[2] = {-1, -1};
    const bool sent = socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) == 0 &&
                      pipe2(errors, O_CLOEXEC) == 0 &&
                      PdfPageDrawing::SendForkRequest(mControl, {channel[1], errors[1]});
    // The forked process has its copies, or none will come.
    for (const int end : {channel[1], errors[1]})
        if (end >= 0)
            close(end);
    if (sent)
        return std::make_unique<PdfPageDrawer>(channel[0], errors[0], mProgram);
    for (const int end : {channel[0], errors[0]})
        if (end >= 0)
            close(end);
    return nullptr;
}

namespace {

// A pair of connected sockets, or two -1 when none can be made.
std::array<int, 2> ControlSockets() {
    std::array<int, 2> ends{-1, -1};
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends.data()) != 0)
        return {-1, -1};
    return ends;
}

} // namespace

PdfPageDrawer::PdfPageDrawer(const QString& program, const QString& document, qint64 addressSpace, bool forks)
    : PdfPageDrawer(program, {document, QString::number(getpid()), QString::number(addressSpace)},
                    forks ? ControlSockets() : std::array<int, 2>{-1, -1}) {}

PdfPageDrawer::PdfPageDrawer(const QString& program, const QStringList& arguments,
                             const std::array<int, 2>& control)
    : mProgram(program, arguments, control[1]),
      mForks(std::make_shared<PdfPageForks>(control[0], mProgram.Pid())) {
    if (control[1] >= 0)
        close(control[1]);
}

PdfPageDrawer::PdfPageDrawer(int channel, int errorOutput, pid_t program)
    : mProgram(channel, errorOutput), mUnadoptedOf(program) {}

PdfPageDrawer::~PdfPageDrawer() {
    // A forked process cut short before it said its number is waited for all the same: it may
    // live on, its slot not yet free, after its channel has ended.
    if (mUnadoptedOf >= 0 && mNumberGot >= 0 && mNumberGot < qsizetype(sizeof mNumber))
        Adopt(ChildProgram::Until(std::chrono::steady_clock::now() + kNumberGrace), [] { return false; });
    mProgram.End();
}

void PdfPageDrawer::Hangup() {
    mProgram.Hangup();
}

PdfPageDrawer::Drawn PdfPageDrawer::Fail(Failure failure, const QString& reason) {
    mProgram.Terminate();
    mBroken = true;
    const QString said = QString::fromLocal8Bit(mProgram.Errors()).trimmed();
    const QString lastLine = said.mid(said.lastIndexOf(QLatin1Char('\n')) + 1);
    return {{}, failure, lastLine.isEmpty() ? reason : reason + QStringLiteral(": ") + lastLine};
}

PdfPageDrawer::Drawn PdfPageDrawer::Draw(int index, double xDpi, double yDpi, QSize expected,
                                         qsizetype maximumBytes, std::chrono::milliseconds budget,
                                         const std::function<bool()>& stopped) {
    if (!mProgram.StartFailure().isEmpty())
        return Fail(Failure::Failed, QStringLiteral("cannot start: ") + mProgram.StartFailure());
    if (mBroken)
        return Fail(Failure::Failed, QStringLiteral("the drawing program has ended"));
    DrawingTime time([this] { return mProgram.ProcessorTime(); }, budget);
    const ChildProgram::Overtime overtime = [&time](bool heard) {
        return time.Judge(heard) != DrawingTime::Spent::No;
    };
    if (mUnadoptedOf >= 0)
        if (std::optional<Drawn> failed = Adopt(overtime, stopped))
            return std::move(*failed);
    if (!mProgram.Write(PdfPageDrawing::Request(index, xDpi, yDpi)))
        return Gone(QStringLiteral("the drawing program has ended"));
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
    const ChildProgram::Reading reading = mProgram.Read(take, overtime, stopped);
    if (reading == ChildProgram::Reading::TimedOut && time.Verdict() == DrawingTime::Spent::Silence)
        return Fail(Failure::Failed,
                    QStringLiteral("the drawing process has neither drawn nor answered for %1 ms")
                        .arg(time.Silence().count()));
    if (reading != ChildProgram::Reading::Done)
        return Unanswered(reading);
    if (!refused.isEmpty())
        return Fail(Failure::Failed, QStringLiteral("the drawing program answered ") + refused);
    return {std::move(picture), Failure::None, {}};
}

std::optional<PdfPageDrawer::Drawn> PdfPageDrawer::Adopt(const ChildProgram::Overtime& overtime,
                                                         const std::function<bool()>& stopped) {
    const auto take = [&](QByteArrayView bytes) {
        if (bytes.size() > qsizetype(sizeof mNumber) - mNumberGot) {
            mNumberGot = -1;
            return false;
        }
        std::memcpy(reinterpret_cast<char*>(&mNumber) + mNumberGot, bytes.data(), size_t(bytes.size()));
        mNumberGot += bytes.size();
        return mNumberGot < qsizetype(sizeof mNumber);
    };
    const ChildProgram::Reading reading = mProgram.Read(take, overtime, stopped);
    // The process that forks closes a channel it cannot fork for, and goes with the ones still
    // waiting; one that does not answer in time is a fork that cannot be had, as much as one that
    // never comes.
    if ((reading == ChildProgram::Reading::OutputEnded && mNumberGot == 0) ||
        reading == ChildProgram::Reading::TimedOut)
        return Fail(Failure::Failed, QStringLiteral("the forked drawing process never came"));
    if (reading != ChildProgram::Reading::Done)
        return Unanswered(reading);
    // It waits for its first request meanwhile, so the number is still its own; a number that is
    // not that of a process forked for the program is none.
    if (mNumberGot != qsizetype(sizeof mNumber) || mNumber <= 0 ||
        mNumber > std::numeric_limits<pid_t>::max() || !mProgram.Adopt(pid_t(mNumber), mUnadoptedOf))
        return Fail(Failure::Failed, QStringLiteral("the forked drawing process did not say its number"));
    mUnadoptedOf = -1;
    return std::nullopt;
}

PdfPageDrawer::Drawn PdfPageDrawer::Unanswered(ChildProgram::Reading reading) {
    switch (reading) {
    case ChildProgram::Reading::Done:
    case ChildProgram::Reading::OutputEnded:
        return Gone(QStringLiteral("the drawing program ended without a picture"));
    case ChildProgram::Reading::TimedOut:
        return Fail(Failure::TimedOut, QStringLiteral("the drawing took too long"));
    case ChildProgram::Reading::Stopped:
        break;
    }
    return Fail(Failure::Stopped, QStringLiteral("stopped"));
}

PdfPageDrawer::Drawn PdfPageDrawer::Gone(const QString& reason) {
    const std::optional<int> signal = mProgram.EndingSignal();
    if (!signal)
        return Fail(Failure::Failed, reason);
    // A real-time signal has no description.
    const char* described = sigdescr_np(*signal);
    const QString named = QStringLiteral("signal %1").arg(*signal);
    return Fail(Failure::Ended,
                described ? named + QStringLiteral(" (%1)").arg(QString::fromUtf8(described)) : named);
}

} // namespace platform
