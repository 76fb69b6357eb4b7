#include "ChildProgram.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform {

namespace {

// How often a wait for the program asks whether to stop.
constexpr std::chrono::milliseconds kCancelCheck{100};
// How long a program that is told to end, or killed, may take before it is taken for stuck.
constexpr std::chrono::milliseconds kEndGrace{5000};

int OpenStat(pid_t pid) {
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    return open(path, O_RDONLY | O_CLOEXEC);
}

// The fields of an open /proc stat file after the process's name, from its state on, read into
// line; null when it cannot be read.
const char* StatFields(int file, char (&line)[512]) {
    const ssize_t got = file < 0 ? -1 : pread(file, line, sizeof line - 1, 0);
    if (got <= 0)
        return nullptr;
    line[got] = 0;
    // The name may hold blanks and parentheses: the fields follow its last ")".
    const char* name = std::strrchr(line, ')');
    return name ? name + 1 : nullptr;
}

// The parent of process pid; none when it cannot be read.
pid_t ParentOf(pid_t pid) {
    const int file = OpenStat(pid);
    char line[512];
    const char* fields = StatFields(file, line);
    if (file >= 0)
        close(file);
    int parent = -1;
    if (!fields || std::sscanf(fields, " %*c %d", &parent) != 1)
        return -1;
    return parent;
}

} // namespace

ChildProgram::ChildProgram(const QString& program, const QStringList& arguments, int handedIn) {
    // The input is a socket, so that writing to a program that has ended fails instead of
    // raising SIGPIPE in this process.
    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    int errors[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0 || pipe2(output, O_CLOEXEC) != 0 ||
        pipe2(errors, O_CLOEXEC) != 0) {
        mStartFailure = QString::fromLocal8Bit(std::strerror(errno));
        for (int end : {input[0], input[1], output[0], output[1], errors[0], errors[1]})
            if (end >= 0)
                close(end);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    if (handedIn >= 0)
        posix_spawn_file_actions_adddup2(&actions, handedIn, 3);
    // Whatever else this process holds open stays here, close-on-exec or not.
    posix_spawn_file_actions_addclosefrom_np(&actions, handedIn >= 0 ? 4 : 3);
    std::vector<QByteArray> words{program.toLocal8Bit()};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int failure = posix_spawnp(&mChild, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its copies: the reads then end where the child's writes end.
    close(input[1]);
    close(output[1]);
    close(errors[1]);
    mInput = input[0];
    mOutput = output[0];
    mErrorOutput = errors[0];
    if (failure != 0) {
        mChild = -1;
        mStartFailure = QString::fromLocal8Bit(std::strerror(failure));
        return;
    }
    // For a wait with a bound; Wait reaps the child all the same.
    mChildEnd = int(syscall(SYS_pidfd_open, mChild, 0));
    mStat = OpenStat(mChild);
}

ChildProgram::ChildProgram(int channel, int errorOutput)
    : mInput(channel), mOutput(dup(channel)), mErrorOutput(errorOutput) {
    if (mOutput < 0)
        mStartFailure = QString::fromLocal8Bit(std::strerror(errno));
}

ChildProgram::~ChildProgram() {
    Kill();
    Close(mInput);
    Close(mOutput);
    Close(mChildEnd);
    Close(mStat);
    Close(mErrorOutput);
}

void ChildProgram::Hangup() {
    Close(mInput);
    Close(mOutput);
}

void ChildProgram::End() {
    Hangup();
    AwaitEnd(mAdopted >= 0 ? mAdopted : mChildEnd, kEndGrace);
    Terminate();
}

void ChildProgram::Terminate() {
    if (mAdopted < 0 && mChild >= 0 && kill(mChild, SIGTERM) == 0)
        AwaitEnd(mChildEnd, kEndGrace);
    Kill();
}

bool ChildProgram::AwaitEnd(int process, std::chrono::milliseconds bound) {
    if (process < 0)
        return true;
    const Deadline deadline = std::chrono::steady_clock::now() + bound;
    pollfd ended{process, POLLIN, 0};
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        const int ready = poll(&ended, 1, int(left.count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

void ChildProgram::Close(int& end) {
    if (end >= 0)
        close(end);
    end = -1;
}

bool ChildProgram::Write(QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        if (mInput < 0)
            return false;
        const ssize_t sent = send(mInput, bytes.data(), size_t(bytes.size()), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes = bytes.sliced(sent);
    }
    return true;
}

void ChildProgram::CloseInput() {
    Close(mInput);
}

ChildProgram::Overtime ChildProgram::Until(Deadline deadline) {
    return [deadline](bool) {
        return std::chrono::steady_clock::now() >= deadline;
    };
}

ChildProgram::Reading ChildProgram::Read(const std::function<bool(QByteArrayView)>& take, Deadline deadline,
                                         const std::function<bool()>& stopped) {
    return Read(take, Until(deadline), stopped);
}

ChildProgram::Reading ChildProgram::Read(const std::function<bool(QByteArrayView)>& take,
                                         const Overtime& overtime, const std::function<bool()>& stopped) {
    // Both are read as they come, so that the program never waits for room in either pipe.
    pollfd ready[] = {{mOutput, POLLIN, 0}, {mErrorOutput, POLLIN, 0}};
    while (ready[0].fd >= 0 || ready[1].fd >= 0) {
        if (stopped())
            return Reading::Stopped;
        bool heard = false;
        if (poll(ready, 2, int(kCancelCheck.count())) > 0) {
            for (int i = 0; i < 2; ++i) {
                if (ready[i].fd < 0 || ready[i].revents == 0)
                    continue;
                char buffer[64 * 1024];
                const ssize_t got = read(ready[i].fd, buffer, sizeof buffer);
                if (got < 0 && errno == EINTR)
                    continue;
                if (got <= 0) {
                    // A negative descriptor is one that poll leaves out; the ends stay open, so
                    // that a later read finds the end again.
                    ready[i].fd = -1;
                    continue;
                }
                heard = true;
                if (i == 1) {
                    mErrors.append(buffer, got);
                    if (mErrors.size() > ErrorsKept)
                        mErrors.remove(0, mErrors.size() - ErrorsKept);
                } else if (!take(QByteArrayView(buffer, got))) {
                    return Reading::Done;
                }
            }
        }
        // Only now: what came while this reader was held up has been taken.
        if (overtime(heard))
            return Reading::TimedOut;
    }
    return Reading::OutputEnded;
}

int ChildProgram::Reap() {
    int status = 0;
    while (waitpid(mChild, &status, 0) < 0 && errno == EINTR) {
    }
    mChild = -1;
    return status;
}

std::optional<int> ChildProgram::Wait() {
    if (mChild < 0)
        return std::nullopt;
    const int status = Reap();
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return std::nullopt;
}

std::optional<int> ChildProgram::EndingSignal() {
    // Without its process descriptor, the wait would have no bound.
    if (mChild < 0 || mChildEnd < 0 || !AwaitEnd(mChildEnd, kEndGrace))
        return std::nullopt;
    const int status = Reap();
    if (WIFSIGNALED(status))
        return WTERMSIG(status);
    return std::nullopt;
}

void ChildProgram::Kill() {
    if (mAdopted >= 0) {
        // Gone before this returns, so that ending its parent next leaves no orphan.
        if (syscall(SYS_pidfd_send_signal, mAdopted, SIGKILL, nullptr, 0) == 0)
            AwaitEnd(mAdopted, kEndGrace);
        Close(mAdopted);
    }
    if (mChild < 0)
        return;
    kill(mChild, SIGKILL);
    Wait();
}

std::optional<std::chrono::nanoseconds> ChildProgram::ProcessorTime() const {
    char line[512];
    const char* fields = StatFields(mStat, line);
    unsigned long long user = 0;
    unsigned long long system = 0;
    // After the state, the parent, group, session, terminal, its group, flags and four counts of
    // faults.
    if (!fields ||
        std::sscanf(fields, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user, &system) != 2)
        return std::nullopt;
    static const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    return std::chrono::nanoseconds(std::chrono::seconds(user + system)) / ticksPerSecond;
}

bool ChildProgram::Adopt(pid_t pid, pid_t grandparent) {
    Close(mAdopted);
    Close(mStat);
    mAdopted = int(syscall(SYS_pidfd_open, pid, 0));
    if (mAdopted < 0)
        return false;
    // The number names the process held until it is reaped: one still there after its parent
    // was read, and its stat file opened, was the one read and opened.
    const pid_t parent = ParentOf(pid);
    if (parent > 0 && ParentOf(parent) == grandparent && (mStat = OpenStat(pid)) >= 0 &&
        syscall(SYS_pidfd_send_signal, mAdopted, 0, nullptr, 0) == 0)
        return true;
    Close(mAdopted);
    Close(mStat);
    return false;
}

} // namespace platform
