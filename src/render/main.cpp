// norvane-render: draws the pages of a PDF document for the client's fax renderer, in a process
// of its own that the renderer ends when a page takes longer than its time budget or the work is
// cancelled (see platform/PdfPageDrawing.h for what the two say to each other).

#include "platform/ComputePool.h"
#include "platform/DrawingBudget.h"
#include "platform/FaxRenderer.h"
#include "platform/HeapTuning.h"
#include "platform/PdfPageDrawing.h"
#include "platform/PlatformExceptions.h"

#include <QImage>
#include <QThreadPool>

#include <poppler-qt6.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <malloc.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The sanitizers reserve terabytes of shadow memory: their builds go without the limit.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define NV_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define NV_SANITIZED 1
#endif
#endif

// False when the process that started it, parent, is no longer its parent: it ended before the
// signal was set, and the signal would never come.
bool LimitSelf(pid_t parent, [[maybe_unused]] rlim_t addressSpace) {
    // The renderer kills its drawing program when it is done with it; this covers its crash.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
        return false;
    // The cap below is to bound what a page draws: each thread's heap of its own would reserve
    // 64 MB of it, and Qt converts a picture on a thread per processor, where the document's
    // pages already take a process each.
    mallopt(M_ARENA_MAX, 1);
    QThreadPool::globalInstance()->setMaxThreadCount(1);
#ifndef NV_SANITIZED
    // This process's share of the memory that the drawing processes of all the documents being
    // rendered share: a drawing that wants more fails here rather than starving the desktop.
    const rlimit space{addressSpace, addressSpace};
    setrlimit(RLIMIT_AS, &space);
#endif
    return true;
}

// The process that forks drawing processes for this one, once it has started; none in it. The
// processes it forks are of its process group, which bears its number. Lock-free, so that the
// handler of a signal, on whichever thread, may read it.
std::atomic<pid_t> forkingProcess = -1;
static_assert(std::atomic<pid_t>::is_always_lock_free);

// Ends the process that forks and those it forked, and reaps them all: they come to this one
// once the process that forks has gone, so that nothing this program started is left to
// whoever inherits orphans. Any other child (one that a program that started this one by exec
// left it) is not waited for. Safe in a signal handler.
void EndForks() {
    const pid_t group = forkingProcess.exchange(0);
    if (group <= 0)
        return;
    kill(-group, SIGKILL);
    while (waitpid(-group, nullptr, 0) > 0 || errno == EINTR) {
    }
}

// At SIGCHLD: reaps the processes of the forking process's group that have ended, as they end,
// so that a fork that outlives the process that forked it, and that comes to this one, is no
// zombie until this one ends. Once none is left the group is forgotten: its number may go to
// another's group, which EndForks must not end.
void ReapForks(int) {
    const int saved = errno;
    pid_t group = forkingProcess;
    if (group > 0) {
        pid_t reaped = 0;
        while ((reaped = waitpid(-group, nullptr, WNOHANG)) > 0) {
        }
        if (reaped < 0 && errno == ECHILD)
            forkingProcess.compare_exchange_strong(group, 0);
    }
    errno = saved;
}

void ReapForksAsTheyEnd() {
    struct sigaction reap {};
    reap.sa_handler = ReapForks;
    sigemptyset(&reap.sa_mask);
    // The reads of requests and the writes of pages go on across it.
    reap.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigaction(SIGCHLD, &reap, nullptr);
}

// The renderer ends a program that draws too long, or whose drawing is cancelled, by SIGTERM.
void EndAtOnce(int) {
    EndForks();
    _exit(1);
}

// SIGTERM blocked or not.
void HoldEnd(int how) {
    sigset_t end;
    sigemptyset(&end);
    sigaddset(&end, SIGTERM);
    sigprocmask(how, &end, nullptr);
}

bool WriteAll(const void* data, size_t size) {
    return std::fwrite(data, 1, size, stdout) == size;
}

// The socket that asks for forked drawing processes: descriptor 3, when it is one.
int ControlSocket() {
    int type = 0;
    socklen_t size = sizeof type;
    return getsockopt(3, SOL_SOCKET, SO_TYPE, &type, &size) == 0 ? 3 : -1;
}

// The process that forks draws nothing: it keeps within the room that the budget gives it,
// DrawingBudget::ForkServerCap, below the cap that the program was given, which stays its hard
// limit for the processes it forks to take back. False when it holds more already.
bool KeepToForkServerCap() {
#ifndef NV_SANITIZED
    const long long pages = [] {
        long long size = -1;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lld", &size) != 1)
                size = -1;
            std::fclose(statm);
        }
        return size;
    }();
    rlimit space{};
    if (pages < 0 || pages * sysconf(_SC_PAGESIZE) > platform::DrawingBudget::ForkServerCap ||
        getrlimit(RLIMIT_AS, &space) != 0)
        return false;
    space.rlim_cur = std::min<rlim_t>(space.rlim_max, platform::DrawingBudget::ForkServerCap);
    return setrlimit(RLIMIT_AS, &space) == 0;
#else
    return true;
#endif
}

// In a process forked to draw: the program's cap again, before it takes any memory.
bool TakeDrawingCap() {
#ifndef NV_SANITIZED
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) != 0)
        return false;
    space.rlim_cur = space.rlim_max;
    return setrlimit(RLIMIT_AS, &space) == 0;
#else
    return true;
#endif
}

// In a process forked by server for the channel and error output: they become its standard
// input, output and error, and it says its number first. False when it cannot.
bool BecomeForked(pid_t server, int channel, int errorOutput, int control) {
    // It ends with the process that forked it, which ends with the program; a server that has
    // gone already has left it another parent.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != server || !TakeDrawingCap())
        return false;
    std::signal(SIGCHLD, SIG_DFL);
    if (dup2(channel, STDIN_FILENO) < 0 || dup2(channel, STDOUT_FILENO) < 0 ||
        dup2(errorOutput, STDERR_FILENO) < 0)
        return false;
    for (const int end : {channel, errorOutput, control})
        close(end);
    const qint64 pid = getpid();
    return WriteAll(&pid, sizeof pid) && std::fflush(stdout) == 0;
}

enum class Served { Drawing, Ended, Failed };

// In the process that serves the control socket: forks a drawing process for each request until
// the socket ends. Drawing in a forked process, which draws from then on, Failed in one that
// cannot start, Ended in this one.
Served ServeForks(int control, pid_t program) {
    const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    // It ends with the program, which ends it before its own end; the program's input and
    // output are the first drawer's alone.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != program || nothing < 0 ||
        dup2(nothing, STDIN_FILENO) < 0 || dup2(nothing, STDOUT_FILENO) < 0)
        return Served::Ended;
    close(nothing);
    // Forked processes are reaped as they end: none is left a zombie.
    std::signal(SIGCHLD, SIG_IGN);
    // Without its cap it forks none: the program then draws the pages left itself.
    if (!KeepToForkServerCap())
        return Served::Ended;
    setpgid(0, 0);
    std::signal(SIGTERM, SIG_DFL);
    HoldEnd(SIG_UNBLOCK);
    const pid_t server = getpid();
    for (;;) {
        const std::optional<std::array<int, 2>> ends = platform::PdfPageDrawing::ReceiveForkRequest(control);
        if (!ends)
            // The renderer wants no more processes (or sent what is none).
            return Served::Ended;
        const pid_t forked = fork();
        if (forked == 0)
            return BecomeForked(server, (*ends)[0], (*ends)[1], control) ? Served::Drawing : Served::Failed;
        // The forked process has its copies; one that did not fork leaves its renderer an ended
        // channel.
        close((*ends)[0]);
        close((*ends)[1]);
    }
}

// Whether drawn is page drawn at the request's resolution, give or take a dot or two:
// poppler answers a drawing it cannot make with a picture of another size.
bool IsDrawingOf(const QImage& drawn, const Poppler::Page& page,
                 const platform::PdfPageDrawing::PageRequest& request) {
    const QSizeF points = page.pageSizeF();
    constexpr double slack = 2;
    return !drawn.isNull() && std::abs(drawn.width() - points.width() * request.xDpi / 72) <= slack &&
           std::abs(drawn.height() - points.height() * request.yDpi / 72) <= slack;
}

// Draws the pages that the input asks for; false when one cannot be drawn or sent.
bool DrawPages(Poppler::Document& pdf) {
    char line[256];
    while (std::fgets(line, sizeof line, stdin)) {
        const std::optional<platform::PdfPageDrawing::PageRequest> request =
            platform::PdfPageDrawing::ReadRequest(line);
        if (!request) {
            std::fprintf(stderr, "not a request: %s\n", line);
            return false;
        }
        const std::unique_ptr<Poppler::Page> page = pdf.page(request->index);
        const QImage drawn = page ? page->renderToImage(request->xDpi, request->yDpi) : QImage();
        if (!page || !IsDrawingOf(drawn, *page, *request)) {
            std::fprintf(stderr, "cannot draw page %lld\n", static_cast<long long>(request->index) + 1);
            return false;
        }
        const QImage job = platform::FaxRenderer::JobPageOfDrawing(drawn);
        const platform::PdfPageDrawing::Header header{job.width(), job.height(), job.format(),
                                                      job.bytesPerLine(), job.sizeInBytes()};
        if (!WriteAll(&header, sizeof header) || !WriteAll(job.constBits(), size_t(job.sizeInBytes())) ||
            std::fflush(stdout) != 0)
            return false;
    }
    return !std::ferror(stdin) && std::feof(stdin);
}

// The whole positive decimal number of text; 0 when it is none.
long long PositiveNumber(const char* text) {
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(text, &end, 10);
    return *text >= '0' && *text <= '9' && *end == 0 && errno == 0 && number > 0 ? number : 0;
}

} // namespace

int main(int argc, char** argv) {
    const long long parent = argc == 4 ? PositiveNumber(argv[2]) : 0;
    const long long addressSpace = argc == 4 ? PositiveNumber(argv[3]) : 0;
    if (parent <= 0 || parent > std::numeric_limits<pid_t>::max() || addressSpace <= 0) {
        std::fprintf(stderr, "usage: %s <document> <parent process> <address space in bytes>\n", argv[0]);
        return 2;
    }
    if (!LimitSelf(pid_t(parent), rlim_t(addressSpace)))
        return 1;
    // The processes forked for it come to it when the process that forks them goes, whatever
    // ends it, so that it reaps them before its own end.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    std::signal(SIGTERM, EndAtOnce);
    // Each page's drawing reuses the memory of the one before instead of faulting in its own.
    platform::HeapTuning::Apply();
    // Drawing is background work that can take every processor, in the forks of this process
    // too, which inherit it: the client's UI thread, which shares them, comes first.
    setpriority(PRIO_PROCESS, 0, platform::ComputePool::BackgroundNiceness);
    const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(QString::fromLocal8Bit(argv[1]));
    if (!pdf || pdf->isLocked()) {
        std::fprintf(stderr, "%s is not a readable PDF document\n", argv[1]);
        return 1;
    }
    // Fax pages are black and white: smoothed edges would only turn into dither noise.
    pdf->setRenderHint(Poppler::Document::Antialiasing, false);
    pdf->setRenderHint(Poppler::Document::TextAntialiasing, false);
    pdf->setRenderHint(Poppler::Document::ThinLineSolid, true);
    if (const int control = ControlSocket(); control >= 0) {
        // Its requests are served by a process of their own, warm as this one, while this draws.
        const pid_t program = getpid();
        // Known to the handler of SIGTERM before it can come.
        HoldEnd(SIG_BLOCK);
        ReapForksAsTheyEnd();
        const pid_t server = fork();
        if (server == 0) {
            const Served served = ServeForks(control, program);
            if (served != Served::Drawing)
                return served == Served::Ended ? 0 : 1;
        } else {
            // Of a group of its own before it can fork, whichever of the two gets there first.
            setpgid(server, server);
            forkingProcess = server;
            // One that ended before it was known is reaped now.
            ReapForks(0);
            HoldEnd(SIG_UNBLOCK);
            close(control);
        }
    }
    bool drawn = false;
    try {
        drawn = DrawPages(*pdf);
    } catch (const RuntimeException& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
    }
    HoldEnd(SIG_BLOCK);
    EndForks();
    return drawn ? 0 : 1;
}
