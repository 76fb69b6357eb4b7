#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>

// A program run by a test, started with posix_spawnp rather than QProcess: Qt's vfork-like
// start runs the child on the parent's memory and leaves ThreadSanitizer blind to every lock
// the starting thread takes afterwards. stderr always goes to the test's own.
class ChildProcess {
public:
    enum class Output {
        Inherit,           // stdout goes to the test's own
        Capture,           // stdout is read through ReadLine
        CaptureWithErrors, // stdout and stderr are read through ReadLine
    };

    // The program is looked up in PATH unless it names a path. Raises std::runtime_error
    // when it cannot be started.
    ChildProcess(const QString& program, const QStringList& arguments, Output output = Output::Inherit);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of captured output without its line end, or nothing when none is complete
    // within the time or the output has ended.
    std::optional<QByteArray> ReadLine(int timeoutMs);
    bool Running();
    // The exit status, or minus the signal that ended the program; nothing while it still runs
    // at the deadline.
    std::optional<int> WaitForExit(int timeoutMs);
    // Asks the program to end (SIGTERM), kills it when it has not within the time.
    void Stop(int timeoutMs = 5000);
    // Ends the program at once (SIGKILL), as a crash would, and waits until it has ended.
    void Kill(int timeoutMs = 5000);

private:
    bool Reap(int timeoutMs);

    pid_t mPid = -1;
    int mPidFd = -1;
    int mOutput = -1;
    QByteArray mBuffer;
    std::optional<int> mExit;
};
