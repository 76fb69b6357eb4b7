#include "ProgramOutput.h"

#include "CancelToken.h"
#include "RunLockReleaser.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform {

namespace {

// How often a wait for the program looks at the worker's cancel.
constexpr std::chrono::milliseconds kCancelCheck{100};

// A pipe whose ends close when it goes.
class Pipe {
public:
    Pipe() {
        if (pipe2(mEnds, O_CLOEXEC) != 0)
            mEnds[0] = mEnds[1] = -1;
    }
    ~Pipe() {
        CloseWriteEnd();
        if (mEnds[0] >= 0)
            close(mEnds[0]);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool Open() const { return mEnds[0] >= 0; }
    int ReadEnd() const { return mEnds[0]; }
    int WriteEnd() const { return mEnds[1]; }
    // Once the child has its copy: the reads then end where the child's writes end.
    void CloseWriteEnd() {
        if (mEnds[1] >= 0)
            close(mEnds[1]);
        mEnds[1] = -1;
    }

private:
    int mEnds[2];
};

} // namespace

std::optional<QByteArray> ProgramOutput::Run(const QString& program, const QStringList& arguments,
                                             std::chrono::milliseconds limit) {
    ProgramRun run = Capture(program, arguments, limit);
    if (!run.ended || run.status != 0)
        return std::nullopt;
    return std::move(run.output);
}

ProgramRun ProgramOutput::Capture(const QString& program, const QStringList& arguments,
                                  std::chrono::milliseconds limit) {
    const CancelToken token = CancelToken::Current();
    ProgramRun run;
    Pipe output;
    Pipe errors;
    if (!output.Open() || !errors.Open()) {
        run.startFailure = QString::fromLocal8Bit(std::strerror(errno));
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output.WriteEnd(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors.WriteEnd(), STDERR_FILENO);
    std::vector<QByteArray> words{program.toLocal8Bit()};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    const int failure = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    output.CloseWriteEnd();
    errors.CloseWriteEnd();
    if (failure != 0) {
        run.startFailure = QString::fromLocal8Bit(std::strerror(failure));
    } else {
        // The program may be slow to answer; the other threads go on meanwhile.
        RunLockReleaser released;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // Both are read as they come, so that a program never waits for room in either pipe.
        pollfd ready[] = {{output.ReadEnd(), POLLIN, 0}, {errors.ReadEnd(), POLLIN, 0}};
        QByteArray* const into[] = {&run.output, &run.errors};
        int open = 2;
        while (open > 0 && !token.Cancelled() && std::chrono::steady_clock::now() < deadline) {
            if (poll(ready, 2, static_cast<int>(kCancelCheck.count())) <= 0)
                continue;
            for (int i = 0; i < 2; ++i) {
                if (ready[i].fd < 0 || ready[i].revents == 0)
                    continue;
                char buffer[4096];
                const ssize_t got = read(ready[i].fd, buffer, sizeof buffer);
                if (got > 0) {
                    into[i]->append(buffer, got);
                } else if (got == 0 || errno != EINTR) {
                    // A negative descriptor is one that poll leaves out.
                    ready[i].fd = -1;
                    --open;
                }
            }
        }
        if (open > 0)
            kill(child, SIGKILL);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        run.ended = open == 0;
        if (run.ended && WIFEXITED(status))
            run.status = WEXITSTATUS(status);
    }
    token.ThrowIfCancelled();
    return run;
}

} // namespace platform
