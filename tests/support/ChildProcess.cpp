/*
 * Starts a program with posix_spawnp, hands out its piped output line by line and ends it on
 * request or at destruction. The constructor leaves two descriptors to wait on: the pipe's read
 * end, which ReadLine drains into mBuffer, and a pidfd, which tells of the exit. Running,
 * WaitForExit, Stop and Kill all go through Reap, which collects the exit status once and keeps it
 * in mExit. Output and exit are tracked apart, so lines can still be read after the child was
 * reaped.
 */
#include "ChildProcess.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A fixed point in time, so that retries within one wait share its timeout. A negative timeout
// counts as 0.
Clock::time_point Deadline(int timeoutMs) {
    return Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
}

// Rounds up, so 0.4 ms left gives 1 and poll does not wake before the deadline. Never negative,
// which poll would take as no limit.
int RemainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<decltype(left)>(left, 0));
}

std::runtime_error Failure(const std::string& what, int error) {
    return std::runtime_error(what + ": " + std::strerror(error));
}

// Waits for fd to become readable; false at the deadline.
bool PollReadable(int fd, Clock::time_point deadline) {
    for (;;) {
        pollfd entry{fd, POLLIN, 0};
        const int ready = poll(&entry, 1, RemainingMs(deadline));
        if (ready >= 0)
            return ready > 0;
        // A signal only interrupts the wait: the next round polls for the time that remains.
        if (errno != EINTR)
            throw Failure("poll", errno);
    }
}

} // namespace

ChildProcess::ChildProcess(const QString& program, const QStringList& arguments, Output output) {
    std::vector<QByteArray> encoded{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        encoded.push_back(QFile::encodeName(argument));
    // These pointers lead into the buffers of encoded, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (QByteArray& argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipeEnds[2] = {-1, -1};
    if (output != Output::Inherit && pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw Failure("Cannot make the output pipe for " + program.toStdString(), errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies lose close-on-exec, so the child keeps only its stdout (and stderr).
    if (output != Output::Inherit)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (output == Output::CaptureWithErrors)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    // Whatever the test's threads block or ignore (the client's SIGTERM handling, SIGPIPE)
    // must not reach the program.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // Returns the error number instead of setting errno.
    const int error = posix_spawnp(&mPid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // With the write end still open here, ReadLine would never see the end of the output.
    if (pipeEnds[1] >= 0)
        close(pipeEnds[1]);
    mOutput = pipeEnds[0];
    if (error != 0) {
        if (mOutput >= 0)
            close(mOutput);
        throw Failure("Cannot start " + program.toStdString(), error);
    }
    // Lets the waits for the exit have a deadline. (The wrapper of glibc 2.36 lacks C linkage.)
    mPidFd = static_cast<int>(syscall(SYS_pidfd_open, mPid, 0));
    if (mPidFd < 0) {
        // Saved first, as the cleanup calls may change errno. The destructor does not run for a
        // constructor that throws, so the child is ended and reaped here.
        const int openError = errno;
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
        if (mOutput >= 0)
            close(mOutput);
        throw Failure("pidfd_open for " + program.toStdString(), openError);
    }
}

ChildProcess::~ChildProcess() {
    try {
        Stop();
    } catch (const std::exception&) {
        // Someone else reaped it: nothing is left to stop.
    }
    if (mPidFd >= 0)
        close(mPidFd);
    if (mOutput >= 0)
        close(mOutput);
}

// Empty result at the deadline as well as at the end of the output. At the deadline an unfinished
// line stays in mBuffer for the next call.
std::optional<QByteArray> ChildProcess::ReadLine(int timeoutMs) {
    const auto deadline = Deadline(timeoutMs);
    for (;;) {
        const qsizetype end = mBuffer.indexOf('\n');
        if (end >= 0) {
            QByteArray line = mBuffer.left(end);
            mBuffer.remove(0, end + 1);
            if (line.endsWith('\r'))
                line.chop(1);
            return line;
        }
        if (mOutput < 0) {
            // A last line without its line end.
            if (mBuffer.isEmpty())
                return std::nullopt;
            return std::exchange(mBuffer, {});
        }
        if (!PollReadable(mOutput, deadline))
            return std::nullopt;
        char chunk[4096];
        const ssize_t count = read(mOutput, chunk, sizeof chunk);
        if (count > 0) {
            mBuffer.append(chunk, count);
        } else if (count == 0 || errno != EINTR) {
            // At the end or on a read error, the next rounds hand out what mBuffer still holds.
            close(mOutput);
            mOutput = -1;
        }
    }
}

bool ChildProcess::Running() {
    return !Reap(0);
}

// Does not read the pipe: a child that fills it blocks until ReadLine makes room, and may not exit
// before.
std::optional<int> ChildProcess::WaitForExit(int timeoutMs) {
    if (!Reap(timeoutMs))
        return std::nullopt;
    return mExit;
}

void ChildProcess::Stop(int timeoutMs) {
    // Once reaped, the PID may belong to another process, so no signal is sent then.
    if (Reap(0))
        return;
    // The timeout holds for each signal, so both waits together can take twice as long.
    kill(mPid, SIGTERM);
    if (Reap(timeoutMs))
        return;
    kill(mPid, SIGKILL);
    if (!Reap(timeoutMs))
        throw std::runtime_error("The child process did not end on SIGKILL");
}

void ChildProcess::Kill(int timeoutMs) {
    if (Reap(0))
        return;
    kill(mPid, SIGKILL);
    if (!Reap(timeoutMs))
        throw std::runtime_error("The child process did not end on SIGKILL");
}

// Asks waitpid before it waits, so a timeout of 0 is a plain check. The pidfd turns readable when
// the child ends, and the next round collects the status.
bool ChildProcess::Reap(int timeoutMs) {
    const auto deadline = Deadline(timeoutMs);
    while (!mExit) {
        int status = 0;
        const pid_t reaped = waitpid(mPid, &status, WNOHANG);
        if (reaped == mPid) {
            // Exit status 7 is kept as 7, an end by SIGKILL as -9.
            mExit = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        } else if (reaped < 0 && errno != EINTR) {
            throw Failure("waitpid", errno);
        } else if (reaped == 0 && !PollReadable(mPidFd, deadline)) {
            return false;
        }
    }
    return true;
}
