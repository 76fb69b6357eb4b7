#include "ProgramOutput.h"

#include "CancelToken.h"
#include "RunLockReleaser.h"

#include <cerrno>
#include <csignal>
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
} // namespace

std::optional<QByteArray> ProgramOutput::Run(const QString& program, const QStringList& arguments,
                                             std::chrono::milliseconds limit) {
    const CancelToken token = CancelToken::Current();
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<QByteArray> words{program.toLocal8Bit()};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    const bool started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    QByteArray listing;
    bool ended = false;
    if (started) {
        // The program may be slow to answer; the other threads go on meanwhile.
        RunLockReleaser released;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!ended && !token.Cancelled() && std::chrono::steady_clock::now() < deadline) {
            pollfd ready{output[0], POLLIN, 0};
            if (poll(&ready, 1, static_cast<int>(kCancelCheck.count())) <= 0)
                continue;
            char buffer[4096];
            const ssize_t got = read(output[0], buffer, sizeof buffer);
            if (got > 0)
                listing.append(buffer, got);
            else if (got == 0 || errno != EINTR)
                ended = true;
        }
        if (!ended)
            kill(child, SIGKILL);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        ended = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    close(output[0]);
    token.ThrowIfCancelled();
    if (!ended)
        return std::nullopt;
    return listing;
}

} // namespace platform
