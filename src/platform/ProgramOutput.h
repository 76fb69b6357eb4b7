#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace platform {

// Runs a program with a fixed argument list, never through a shell, and takes its standard
// output. Started by posix_spawn, not QProcess: a fork in the client's many threads is more
// than ThreadSanitizer follows, and the thread suites start the client. Call it on a worker:
// the run lock is handed over while the program runs.
class ProgramOutput {
public:
    // The whole output of a run that ended with status 0 within the limit; none when the
    // program could not start, failed, or was killed at the limit. A cancel of the worker's
    // token kills the program and raises CancelledException.
    static std::optional<QByteArray> Run(const QString& program, const QStringList& arguments,
                                         std::chrono::milliseconds limit);
};

} // namespace platform
