#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace platform {

// What a run of a program came to.
struct ProgramRun {
    // Why the program could not start; empty when it started.
    QString startFailure;
    // Whether it ended within the limit; it was killed at the limit otherwise.
    bool ended = false;
    // Its exit status; none when it was killed, at the limit or by a signal of another.
    std::optional<int> status;
    QByteArray output;
    QByteArray errors;
};

// Runs a program with a fixed argument list, never through a shell (a ChildProgram), and takes
// its standard output. Call it on a worker: the run lock is handed over while the program runs.
class ProgramOutput {
public:
    // The whole output of a run that ended with status 0 within the limit; none when the
    // program could not start, failed, or was killed at the limit. A cancel of the worker's
    // token kills the program and raises CancelledException.
    static std::optional<QByteArray> Run(const QString& program, const QStringList& arguments,
                                         std::chrono::milliseconds limit);
    // The same run with its standard error taken too, and what it came to however it ended.
    static ProgramRun Capture(const QString& program, const QStringList& arguments,
                              std::chrono::milliseconds limit);
};

} // namespace platform
