// norvane-render: draws the pages of a PDF document for the client's fax renderer, in a process
// of its own that the renderer ends when a page takes longer than its time budget or the work is
// cancelled (see platform/PdfPageDrawing.h for what the two say to each other).

#include "platform/FaxRenderer.h"
#include "platform/HeapTuning.h"
#include "platform/PdfPageDrawing.h"
#include "platform/PlatformExceptions.h"

#include <QImage>

#include <poppler-qt6.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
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

void LimitSelf() {
    // The renderer kills its drawing program when it is done with it; this covers its crash.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#ifndef NV_SANITIZED
    // As much address space as drawing a page may take, ten times what a page of text takes: a
    // drawing that wants more fails here rather than starving the desktop, a few pages at once.
    constexpr rlim_t addressSpace = rlim_t(1) << 30;
    const rlimit space{addressSpace, addressSpace};
    setrlimit(RLIMIT_AS, &space);
#endif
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

// In a process forked for the channel and error output: they become its standard input, output
// and error, and it says its number first. False when it cannot.
bool BecomeForked(int channel, int errorOutput, int control) {
    const pid_t server = getppid();
    // It ends with the program that forked it, which ends with the renderer.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != server)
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

// Forks a drawing process for each request on the control socket until a page request comes on
// the standard input (or its end); control is -1 from then on in a forked process, and once the
// socket has ended. False when a forked process cannot start.
bool ServeForks(int& control) {
    while (control >= 0) {
        pollfd ready[] = {{STDIN_FILENO, POLLIN, 0}, {control, POLLIN, 0}};
        if (poll(ready, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // Requests for processes first: pages wait for none then.
        if (ready[1].revents == 0)
            return true;
        const std::optional<std::array<int, 2>> ends = platform::PdfPageDrawing::ReceiveForkRequest(control);
        if (!ends) {
            // The renderer wants no more processes (or sent what is none).
            close(control);
            control = -1;
            return true;
        }
        const pid_t forked = fork();
        if (forked == 0) {
            const bool started = BecomeForked((*ends)[0], (*ends)[1], control);
            control = -1;
            return started;
        }
        // The forked process has its copies; one that did not fork leaves its renderer an ended
        // channel.
        close((*ends)[0]);
        close((*ends)[1]);
    }
    return true;
}

// Draws the pages that the input asks for; false when one cannot be drawn or sent.
bool DrawPages(Poppler::Document& pdf, int control) {
    char line[256];
    while (ServeForks(control) && std::fgets(line, sizeof line, stdin)) {
        const std::optional<platform::PdfPageDrawing::PageRequest> request =
            platform::PdfPageDrawing::ReadRequest(line);
        if (!request) {
            std::fprintf(stderr, "not a request: %s\n", line);
            return false;
        }
        const std::unique_ptr<Poppler::Page> page = pdf.page(request->index);
        const QImage drawn = page ? page->renderToImage(request->xDpi, request->yDpi) : QImage();
        if (drawn.isNull()) {
            std::fprintf(stderr, "cannot draw page %d\n", request->index + 1);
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

} // namespace

int main(int argc, char** argv) {
    LimitSelf();
    // Each page's drawing reuses the memory of the one before instead of faulting in its own.
    platform::HeapTuning::Apply();
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <document>\n", argv[0]);
        return 2;
    }
    const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(QString::fromLocal8Bit(argv[1]));
    if (!pdf || pdf->isLocked()) {
        std::fprintf(stderr, "%s is not a readable PDF document\n", argv[1]);
        return 1;
    }
    // Fax pages are black and white: smoothed edges would only turn into dither noise.
    pdf->setRenderHint(Poppler::Document::Antialiasing, false);
    pdf->setRenderHint(Poppler::Document::TextAntialiasing, false);
    pdf->setRenderHint(Poppler::Document::ThinLineSolid, true);
    const int control = ControlSocket();
    if (control >= 0) {
        // Forked processes are reaped as they end: none is left a zombie.
        std::signal(SIGCHLD, SIG_IGN);
    }
    try {
        return DrawPages(*pdf, control) ? 0 : 1;
    } catch (const RuntimeException& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
}
