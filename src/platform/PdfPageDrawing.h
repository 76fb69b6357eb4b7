#pragma once

#include "ChildProgram.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

// What the PDF drawing program, "norvane-render", and the renderer say to each other. The program
// draws pages of the one document its command line names: each request is a line on its standard
// input, "<page index> <horizontal dpi> <vertical dpi>", and each answer on its standard output
// the page's job page (FaxRenderer::JobPageOfDrawing), a Header and then the picture's bits:
// 1-bit, white the first colour. It ends at the end of its input, or at a page it cannot draw,
// saying why on its standard error. Its descriptor 3, when it is a socket, asks it for more
// drawing processes, each a fork of it with its libraries loaded and the document open: each
// message there carries a channel and an error output (as SCM_RIGHTS), and the process forked for
// them reads its requests from the channel, answers there (its number first, a qint64) and says
// why it fails on the error output. The program forks them from a process of its own that it forks
// at its start, so that requests are served while it draws: each is a child of that process, ends
// with it, and is reaped by it. Before the program ends, at the end of its input or at SIGTERM
// (how a program drawing a page is ended), it ends that process and those it forked and reaps them
// all, so that none is left to whoever inherits orphans. Its second argument is the number of the
// process that starts it: one that finds it has another parent ends at once. Its third is the most
// address space, in bytes, that it and each process it forks may take: a page that needs more
// fails. Poppler's only stop point, a callback between drawing operations, is never reached while
// small forms draw each other, so a page that costs without bound can only be stopped by ending
// the process that draws it.
namespace PdfPageDrawing {

// Numbers in the machine's own order: the program runs beside its parent.
struct Header {
    qint64 width = 0;
    qint64 height = 0;
    qint64 format = 0;
    qint64 bytesPerLine = 0;
    qint64 bytes = 0;
};

// The resolutions a request may ask for: from that of the longest page the renderer takes,
// shrunk to the page length, to far beyond the job's.
constexpr double LeastDpi = 0.01;
constexpr double MostDpi = 1200;

QByteArray Request(int index, double xDpi, double yDpi);
// The request a line holds; none when it holds none, or a page index or resolution out of range.
struct PageRequest {
    int index;
    double xDpi;
    double yDpi;
};
std::optional<PageRequest> ReadRequest(const char* line);

// A request for a drawing process on the program's control socket: one byte that carries the
// process's channel and error output. Send answers whether it went; Receive answers none at the
// socket's end or for a message that carries no such pair.
bool SendForkRequest(int control, const std::array<int, 2>& ends);
std::optional<std::array<int, 2>> ReceiveForkRequest(int control);

} // namespace PdfPageDrawing

class PdfPageDrawer;

// Where more drawers for a document come from: the program of its first drawer forks them, so
// that they start with a warm program instead of loading and setting up one each. Used by any
// thread, whether or not that first drawer is still drawing or there at all.
class PdfPageForks {
public:
    // program is the number of the drawing program whose control socket control is.
    PdfPageForks(int control, pid_t program) : mControl(control), mProgram(program) {}
    ~PdfPageForks();
    PdfPageForks(const PdfPageForks&) = delete;
    PdfPageForks& operator=(const PdfPageForks&) = delete;

    // A drawer whose process is forked for it; none when the program cannot be asked for it.
    std::unique_ptr<PdfPageDrawer> Fork() const;

private:
    int mControl;
    pid_t mProgram;
};

// The drawing program for the pages of one document, one page at a time. Its waits are bounded
// by the page's budget of drawing time and a stop (a cancel, say). When this goes, the program's
// input ends, so that it ends after what it started, and it is told to end at once
// (ChildProgram::Terminate) when it has not within a few seconds (and reaped, when it is a child
// of this process); a forked process is waited for even when it has yet to say its number.
class PdfPageDrawer {
public:
    // Ended: the program ended by a signal before its picture (killed, crashed, out of memory),
    // which says nothing of the page; only a program started here can be told so, never a fork.
    enum class Failure { None, Failed, TimedOut, Stopped, Ended };
    struct Drawn {
        QImage picture;
        Failure failure = Failure::None;
        // What went wrong, for the log: the program's own words where it said any.
        QString reason;
    };

    // addressSpace caps the program and each process it forks (see PdfPageDrawing); without
    // forks, the program has no control socket, and forks none.
    PdfPageDrawer(const QString& program, const QString& document, qint64 addressSpace, bool forks = true);
    // A process forked for the drawing program numbered program, over the ends PdfPageForks
    // handed it.
    PdfPageDrawer(int channel, int errorOutput, pid_t program);
    ~PdfPageDrawer();
    PdfPageDrawer(const PdfPageDrawer&) = delete;
    PdfPageDrawer& operator=(const PdfPageDrawer&) = delete;

    // What forks more drawers from this one's program.
    const std::shared_ptr<const PdfPageForks>& Forks() const { return mForks; }

    // The job page of the page drawn at the resolution, within budget of the processor time
    // that the drawing process spends (DrawingTime), whatever time its reader or a busy machine
    // takes: a process that spends more fails as TimedOut, one that neither draws nor answers for
    // the last resort's time (a forked one that does not say its number, too) as Failed. The
    // answer is refused unless it is a 1-bit picture of the expected size (its length give or take a
    // dot or two for rounding) and at most maximumBytes: no answer makes this process allocate
    // more. After any failure the program is ended and this drawer draws no more.
    Drawn Draw(int index, double xDpi, double yDpi, QSize expected, qsizetype maximumBytes,
               std::chrono::milliseconds budget, const std::function<bool()>& stopped);
    // Tells the program to end without waiting for it, so that several end side by side; it is
    // waited for when this goes.
    void Hangup();

private:
    Drawn Fail(Failure failure, const QString& reason);
    // Reads the number that a forked process says first and adopts it, before overtime; the
    // failure, none once adopted.
    std::optional<Drawn> Adopt(const ChildProgram::Overtime& overtime, const std::function<bool()>& stopped);
    PdfPageDrawer(const QString& program, const QStringList& arguments, const std::array<int, 2>& control);
    // The failure of a read that ended before its answer.
    Drawn Unanswered(ChildProgram::Reading reading);
    // The failure of a program whose input or output has ended: Ended when a signal ended it,
    // else Failed for reason.
    Drawn Gone(const QString& reason);

    ChildProgram mProgram;
    std::shared_ptr<const PdfPageForks> mForks;
    // The program a forked process was forked for, until it is adopted; -1 for none.
    pid_t mUnadoptedOf = -1;
    // Its number, as much as it has said of it.
    qint64 mNumber = 0;
    qsizetype mNumberGot = 0;
    bool mBroken = false;
};

} // namespace platform
