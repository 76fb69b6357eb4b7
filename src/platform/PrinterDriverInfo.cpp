#include "PrinterDriverInfo.h"

#include "CancelToken.h"
#include "RunLockReleaser.h"

#include <QByteArray>
#include <QRegularExpression>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

const QString kPrefix = QStringLiteral("Norvane Fax PPD File Version: ");
constexpr std::chrono::milliseconds kAnswerTime{5000};
// How often a wait for lpoptions looks at the worker's cancel.
constexpr std::chrono::milliseconds kCancelCheck{100};

// lpoptions' listing of the queue, empty when it did not answer in time or failed. Started by
// posix_spawn, not QProcess: a fork in the client's many threads is more than ThreadSanitizer
// follows, and the thread suites start the client.
QString QueueOptions(const QString& queue) {
    const CancelToken token = CancelToken::Current();
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    QByteArray program("lpoptions"), option("-p"), name = queue.toUtf8();
    char* arguments[] = {program.data(), option.data(), name.data(), nullptr};
    pid_t child = -1;
    const bool started =
        posix_spawnp(&child, program.constData(), &actions, nullptr, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    QByteArray listing;
    bool ended = false;
    if (started) {
        // The print system may be slow to answer; the other threads go on meanwhile.
        RunLockReleaser released;
        const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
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
    return ended ? QString::fromUtf8(listing) : QString();
}

} // namespace

QString PrinterDriverInfo::Version() {
    for (const char* queue : {"_Norvane_Fax", "_Nor_vane_Fax", "NORVANE_FAX"}) {
        if (const auto makeAndModel = MakeAndModelOfOptions(QueueOptions(QLatin1String(queue))))
            return kPrefix + VersionOfMakeAndModel(*makeAndModel);
    }
    return kPrefix + QStringLiteral("Unknown or not installed");
}

QString PrinterDriverInfo::VersionOfMakeAndModel(const QString& makeAndModel) {
    const qsizetype comma = makeAndModel.indexOf(QLatin1Char(','));
    return comma < 0 ? QString() : makeAndModel.mid(comma + 1).trimmed();
}

std::optional<QString> PrinterDriverInfo::MakeAndModelOfOptions(const QString& options) {
    // lpoptions quotes a value with blanks in single quotes and escapes nothing inside: the
    // value ends at the quote that the next option or the end follows.
    static const QRegularExpression option(
        QStringLiteral(R"((?:^|\s)printer-make-and-model=(?:'(.*?)'(?=\s+[\w-]+(?:=|\s|$)|\s*$)|(\S*)))"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = option.match(options);
    if (!match.hasMatch())
        return std::nullopt;
    return match.hasCaptured(1) ? match.captured(1) : match.captured(2);
}

} // namespace platform
