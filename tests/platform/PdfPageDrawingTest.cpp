#include "platform/PdfPageDrawing.h"
#include "DrawingProcesses.h"
#include "platform/ChildProgram.h"
#include "platform/FaxRenderer.h"
#include "platform/TiffFile.h"
#include "support/EventWait.h"
#include "support/TestDocuments.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <future>
#include <limits>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

using platform::ChildProgram;
using platform::FaxRenderer;
using platform::PdfPageDrawer;
using platform::PdfPageDrawing::PageRequest;
using platform::PdfPageDrawing::ReadRequest;

// The fields of /proc/<pid>/stat after the name, from the state on; empty once it has gone.
QList<QByteArray> StatOf(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2).split(' ');
}

// Ended, whether or not it has been reaped.
bool Ended(pid_t pid) {
    const QList<QByteArray> fields = StatOf(pid);
    return fields.isEmpty() || fields[0] == "Z" || fields[0] == "X";
}

// The processor time, in clock ticks, of the processes that run with document on their command
// line.
qint64 TicksDrawing(const QString& document) {
    qint64 ticks = 0;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (entry.toInt() <= 0 || !commandLine.open(QIODevice::ReadOnly) ||
            !commandLine.readAll().split('\0').contains(QFile::encodeName(document)))
            continue;
        // User and system time are the 12th and 13th fields from the state on.
        const QList<QByteArray> fields = StatOf(entry.toInt());
        if (fields.size() > 12)
            ticks += fields[11].toLongLong() + fields[12].toLongLong();
    }
    return ticks;
}

// A PDF of letter pages: "n" a page of small forms that draw each other 10^6 times, "b" a blank.
QString PagesPdf(const QByteArray& pages) {
    QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>", {}};
    QByteArray kids;
    const auto add = [&](const QByteArray& object) {
        objects.append(object);
        return QByteArray::number(objects.size()) + " 0 R";
    };
    const auto stream = [](const QByteArray& dictionary, const QByteArray& content) {
        return "<< /Length " + QByteArray::number(content.size()) + " " + dictionary + " >>\nstream\n" +
               content + "\nendstream";
    };
    const QByteArray form = "/Type /XObject /Subtype /Form /BBox [0 0 612 792]";
    QByteArray inner = add(stream(form, "0 0 m 612 792 l 1 w S 10 10 500 700 re f"));
    for (int level = 0; level < 6; ++level)
        inner = add(stream(form + " /Resources << /XObject << /F " + inner + " >> >>",
                           QByteArray("/F Do ").repeated(10).trimmed()));
    const QByteArray nested = add(stream("", "/F Do"));
    const QByteArray blank = add(stream("", ""));
    for (const char page : pages)
        kids += add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " +
                    (page == 'n' ? nested + " /Resources << /XObject << /F " + inner + " >> >>" : blank) +
                    " >>") +
                " ";
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages.size()) + " >>";
    return WriteBytes(QStringLiteral("pages.pdf"), PdfOf(objects));
}

constexpr qint64 kAddressSpace = platform::DrawingBudget::MostCap;

// A letter page at the job's resolution is 2156 dots long.
const QSize kLetterJobPage(FaxRenderer::PageWidth, 2156);

PdfPageDrawer::Drawn DrawLetterPage(
    PdfPageDrawer& drawer, int index, std::chrono::milliseconds budget,
    const std::function<bool()>& stopped = [] { return false; }) {
    return drawer.Draw(index, FaxRenderer::HorizontalDpi, FaxRenderer::VerticalDpi, kLetterJobPage,
                       FaxRenderer::MaximumPictureBytes, budget, stopped);
}

} // namespace

// Only the decimal forms that Request writes are read: no hexadecimal, exponent or sign.
TEST(PdfPageDrawing, ARequestIsReadOnlyInDecimalWithNumbersInRange) {
    const struct {
        const char* line;
        std::optional<PageRequest> read;
    } cases[] = {
        {"0 204 196\n", PageRequest{0, 204, 196}},
        {"2 102.5 98\n", PageRequest{2, 102.5, 98}},
        {"2147483647 204 196\n", PageRequest{std::numeric_limits<int>::max(), 204, 196}},
        {"4294967296 204 196\n", std::nullopt},
        {"-1 204 196\n", std::nullopt},
        {"0 inf inf\n", std::nullopt},
        {"0 nan 196\n", std::nullopt},
        {"0 204 1e309\n", std::nullopt},
        {"0 0 196\n", std::nullopt},
        {"0 1e9 1e9\n", std::nullopt},
        {" 0 204 196\n", std::nullopt},
        {"0 204 196", std::nullopt},
        {"0 204 196 7\n", std::nullopt},
        {"0 204\n", std::nullopt},
        {"", std::nullopt},
        {"0 0x10 196\n", std::nullopt},
        {"0 204 0x1p7\n", std::nullopt},
        {"0x1 204 196\n", std::nullopt},
        {"0 2e2 196\n", std::nullopt},
        {"0 +204 196\n", std::nullopt},
        {"0 204. 196\n", std::nullopt},
        {"0 204 .5\n", std::nullopt},
        {"0 204,5 196\n", std::nullopt},
        {"007 0204 196.000\n", PageRequest{7, 204, 196}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<PageRequest> read = ReadRequest(c.line);
        ASSERT_EQ(read.has_value(), c.read.has_value());
        if (read) {
            EXPECT_EQ(read->index, c.read->index);
            EXPECT_EQ(read->xDpi, c.read->xDpi);
            EXPECT_EQ(read->yDpi, c.read->yDpi);
        }
    }
}

// Whatever resolution the renderer asks for, the program reads it as written.
TEST(PdfPageDrawing, EveryRequestTheRendererWritesIsRead) {
    using platform::PdfPageDrawing::LeastDpi;
    using platform::PdfPageDrawing::MostDpi;
    for (const double dpi : {LeastDpi, 0.1205952380952381, 1 / 3.0, 196.0, 204 * 0.7245, MostDpi}) {
        SCOPED_TRACE(dpi);
        const std::optional<PageRequest> read =
            ReadRequest(platform::PdfPageDrawing::Request(12, dpi, dpi).constData());
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->index, 12);
        EXPECT_EQ(read->xDpi, dpi);
        EXPECT_EQ(read->yDpi, dpi);
    }
}

// The program answers a request it cannot draw with a failure and its reason, never a page.
TEST(PdfPageDrawing, TheProgramFailsAPageItCannotDraw) {
    const QString letter = PagesPdf("b");
    // 200 inches square: no picture of its dots at the job's resolution can be made.
    const QString huge =
        WriteBytes(QStringLiteral("huge.pdf"),
                   PdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 14400 14400] >>"}));
    const struct {
        QString document;
        const char* request;
        const char* reason;
    } cases[] = {
        {letter, "2147483647 204 196\n", "cannot draw page 2147483648\n"},
        {letter, "4294967296 204 196\n", "not a request"},
        {letter, "0 inf inf\n", "not a request"},
        {letter, "0 0x10 196\n", "not a request"},
        {huge, "0 204 196\n", "cannot draw page 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        ChildProgram program(FaxRenderer::DefaultDrawingProgram(),
                             {c.document, QString::number(getpid()), QString::number(kAddressSpace)});
        ASSERT_TRUE(program.Write(c.request));
        program.CloseInput();
        qsizetype answered = 0;
        const ChildProgram::Reading reading = program.Read(
            [&](QByteArrayView bytes) {
                answered += bytes.size();
                return true;
            },
            std::chrono::steady_clock::now() + std::chrono::seconds(30), [] { return false; });
        ASSERT_EQ(reading, ChildProgram::Reading::OutputEnded);
        EXPECT_EQ(answered, 0);
        EXPECT_EQ(program.Wait(), 1);
        EXPECT_TRUE(program.Errors().contains(c.reason)) << program.Errors().toStdString();
    }
}

// A program gets its standard descriptors and the one handed to it, none that this process
// holds besides, and the job file being written is closed on exec all the same.
TEST(PdfPageDrawing, AProgramHoldsOnlyTheDescriptorsItIsGiven) {
    const int inherited =
        ::open(QFile::encodeName(WriteBytes(QStringLiteral("open.txt"), "x")).constData(), O_RDWR);
    ASSERT_GE(inherited, 0);
    const auto closeInherited = qScopeGuard([&] { ::close(inherited); });
    const QString job = InHome(QStringLiteral("job.tif"));
    platform::TiffFile::Writer writer(job, platform::TiffFile::Compression::CcittG4);
    int handed[2] = {-1, -1};
    ASSERT_EQ(::pipe2(handed, O_CLOEXEC), 0);
    const auto closeHanded = qScopeGuard([&] {
        ::close(handed[0]);
        ::close(handed[1]);
    });

    for (const int handedIn : {-1, handed[0]}) {
        SCOPED_TRACE(handedIn);
        ChildProgram echo(QStringLiteral("cat"), {}, handedIn);
        ASSERT_TRUE(echo.StartFailure().isEmpty());
        // Once it echoes, the program runs: its loader has closed the files it opened.
        ASSERT_TRUE(echo.Write("x"));
        ASSERT_EQ(echo.Read([](QByteArrayView) { return false; },
                            std::chrono::steady_clock::now() + std::chrono::seconds(20),
                            [] { return false; }),
                  ChildProgram::Reading::Done);
        QStringList held = QDir(QStringLiteral("/proc/%1/fd").arg(echo.Pid()))
                               .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        std::sort(held.begin(), held.end());
        EXPECT_EQ(held, handedIn < 0 ? QStringList({"0", "1", "2"}) : QStringList({"0", "1", "2", "3"}));
    }
    bool found = false;
    for (const QString& entry : QDir(QStringLiteral("/proc/self/fd"))
                                    .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + entry) == job + QStringLiteral(".part")) {
            found = true;
            EXPECT_TRUE(::fcntl(entry.toInt(), F_GETFD) & FD_CLOEXEC);
        }
    }
    EXPECT_TRUE(found);
}

// A program whose starter has ended before it could tie its end to the starter's ends at once;
// one whose starter lives draws.
TEST(PdfPageDrawing, AProgramWhoseStarterHasEndedEndsAtOnce) {
    const QString pdf = PagesPdf("b");
    const QString starter =
        Executable(QStringLiteral("starter.py"), "#!/usr/bin/env python3\n"
                                                 "import os, subprocess, sys\n"
                                                 "child = subprocess.Popen([sys.argv[1], sys.argv[2], "
                                                 "str(os.getpid()), '" +
                                                     QByteArray::number(kAddressSpace) +
                                                     "'])\n"
                                                     "print(child.pid, flush=True)\n"
                                                     "if sys.argv[3] == 'ends':\n"
                                                     "    os._exit(0)\n"
                                                     "child.wait()\n");
    for (const bool ends : {true, false}) {
        SCOPED_TRACE(ends);
        ChildProgram start(starter, {FaxRenderer::DefaultDrawingProgram(), pdf,
                                     ends ? QStringLiteral("ends") : QStringLiteral("waits")});
        QByteArray said;
        const auto line = [&](QByteArrayView bytes) {
            said.append(bytes);
            return !said.contains('\n');
        };
        ASSERT_EQ(start.Read(line, std::chrono::steady_clock::now() + std::chrono::seconds(30),
                             [] { return false; }),
                  ChildProgram::Reading::Done);
        const pid_t program = said.left(said.indexOf('\n')).toInt();
        ASSERT_GT(program, 0);
        const auto killProgram = qScopeGuard([&] {
            if (!Ended(program))
                ::kill(program, SIGKILL);
        });
        if (ends) {
            EXPECT_TRUE(WaitFor([&] { return Ended(program); }, 20000));
            continue;
        }
        // The header of the page's answer comes after the line.
        ASSERT_TRUE(start.Write(platform::PdfPageDrawing::Request(0, 204, 196)));
        QByteArray answer = said.mid(said.indexOf('\n') + 1);
        ASSERT_EQ(start.Read(
                      [&](QByteArrayView bytes) {
                          answer.append(bytes);
                          return answer.size() < qsizetype(sizeof(platform::PdfPageDrawing::Header));
                      },
                      std::chrono::steady_clock::now() + std::chrono::seconds(30), [] { return false; }),
                  ChildProgram::Reading::Done);
        EXPECT_FALSE(Ended(program));
        // At the end of its input the program ends, and its starter with it.
        start.End();
        EXPECT_TRUE(Ended(program));
    }
}

// A drawing program that names another process as its fork's gets no process adopted, and the
// other process lives on.
TEST(PdfPageDrawing, AForkNamedForAnotherProcessIsNotAdopted) {
    ChildProgram bystander(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_GT(bystander.Pid(), 0);
    const QString program = Executable(QStringLiteral("drawer.py"),
                                       "#!/usr/bin/env python3\n"
                                       "import os, socket, struct, sys\n"
                                       "control = socket.socket(fileno=3)\n"
                                       "message, ends, flags, address = socket.recv_fds(control, 1, 2)\n"
                                       "os.write(ends[0], struct.pack('=q', " +
                                           QByteArray::number(bystander.Pid()) +
                                           "))\n"
                                           "sys.stdin.read()\n");
    PdfPageDrawer drawer(program, PagesPdf("b"), kAddressSpace);
    const std::unique_ptr<PdfPageDrawer> forked = drawer.Forks()->Fork();
    const PdfPageDrawer::Drawn drawn = DrawLetterPage(*forked, 0, std::chrono::seconds(5));
    EXPECT_EQ(drawn.failure, PdfPageDrawer::Failure::Failed) << drawn.reason.toStdString();
    EXPECT_FALSE(Ended(bystander.Pid()));
}

// A process forked while the program draws a page that takes long draws its own page at once.
TEST(PdfPageDrawing, AForkAskedForDuringALongPageDrawsAtOnce) {
    const QString pdf = PagesPdf("nb");
    PdfPageDrawer program(FaxRenderer::DefaultDrawingProgram(), pdf, kAddressSpace);
    std::atomic<bool> stop = false;
    std::future<PdfPageDrawer::Drawn> longPage = std::async(std::launch::async, [&] {
        return DrawLetterPage(program, 0, std::chrono::minutes(10), [&] { return stop.load(); });
    });
    const auto stopLongPage = qScopeGuard([&] {
        stop = true;
        longPage.wait();
    });
    // Half a second of drawing: a clock tick is a hundredth of a second.
    const qint64 before = TicksDrawing(pdf);
    ASSERT_TRUE(WaitFor([&] { return TicksDrawing(pdf) > before + 50; }, 60000));
    const std::unique_ptr<PdfPageDrawer> forked = program.Forks()->Fork();
    const PdfPageDrawer::Drawn drawn = DrawLetterPage(*forked, 1, std::chrono::seconds(20));
    EXPECT_EQ(drawn.failure, PdfPageDrawer::Failure::None) << drawn.reason.toStdString();
    EXPECT_EQ(longPage.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
}

// A forked process whose drawer goes before it has heard its number, whether cut short at a
// stop or never asked to draw, has ended by then, as its slot is free by then: only the program
// and the process that forks for it are left.
TEST(PdfPageDrawing, AForkCutShortBeforeItsNumberIsHeardEndsWithItsDrawer) {
    const QString pdf = PagesPdf("b");
    PdfPageDrawer program(FaxRenderer::DefaultDrawingProgram(), pdf, kAddressSpace);
    ASSERT_EQ(DrawLetterPage(program, 0, std::chrono::seconds(20)).failure, PdfPageDrawer::Failure::None);
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "stopped" : "never asked");
        std::unique_ptr<PdfPageDrawer> forked = program.Forks()->Fork();
        ASSERT_TRUE(forked);
        ASSERT_TRUE(WaitFor([&] { return ProcessesDrawing(pdf) == 3; }, 20000));
        if (drawn) {
            EXPECT_EQ(DrawLetterPage(*forked, 0, std::chrono::seconds(20), [] { return true; }).failure,
                      PdfPageDrawer::Failure::Stopped);
        }
        forked.reset();
        EXPECT_EQ(ProcessesDrawing(pdf), 2);
    }
}

// What a program wrote while its reader was held up past the deadline is read before the
// deadline is judged.
TEST(PdfPageDrawing, WhatCameWhileTheReaderWasHeldUpIsReadBeforeItsDeadline) {
    ChildProgram program(QStringLiteral("printf"), {QStringLiteral("drawn")});
    ASSERT_TRUE(program.StartFailure().isEmpty());
    // The program has written and ended; its output waits in the pipe.
    ASSERT_EQ(program.Wait(), 0);
    QByteArray said;
    const ChildProgram::Reading reading = program.Read(
        [&](QByteArrayView bytes) {
            said.append(bytes);
            return said != "drawn";
        },
        std::chrono::steady_clock::now() - std::chrono::seconds(35), [] { return false; });
    EXPECT_EQ(reading, ChildProgram::Reading::Done);
    EXPECT_EQ(said, "drawn");
}

// A reader held up longer than the page's budget right after its request (a stopped client, say)
// gets the page that was drawn meanwhile: the budget counts the drawing, not the wait.
TEST(PdfPageDrawing, APageDrawnWhileItsReaderIsHeldUpPastItsBudgetComesBack) {
    PdfPageDrawer program(FaxRenderer::DefaultDrawingProgram(), PagesPdf("bb"), kAddressSpace);
    // The program's start is behind it before the page that counts.
    ASSERT_EQ(DrawLetterPage(program, 0, std::chrono::seconds(20)).failure, PdfPageDrawer::Failure::None);
    constexpr std::chrono::seconds budget{1};
    bool heldUp = false;
    const PdfPageDrawer::Drawn drawn = DrawLetterPage(program, 1, budget, [&] {
        // The hold-up itself, at the reader's first look after the request.
        if (!std::exchange(heldUp, true))
            std::this_thread::sleep_for(2 * budget);
        return false;
    });
    EXPECT_EQ(drawn.failure, PdfPageDrawer::Failure::None) << drawn.reason.toStdString();
    EXPECT_EQ(drawn.picture.width(), FaxRenderer::PageWidth);
}
