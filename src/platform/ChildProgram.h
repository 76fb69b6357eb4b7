#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

#include <sys/types.h>

namespace platform {

// A program started with a fixed argument list, never through a shell, its standard input,
// output and error connected to this process. Started by posix_spawn, not QProcess: Qt's vfork-like start
// runs the child on the parent's memory and leaves ThreadSanitizer blind to every lock the
// starting thread takes afterwards, and the thread suites start the client. Whatever ends its
// use, the program is killed and reaped when this goes: none outlives it, none is left a zombie.
// It is given its standard descriptors and the one handed in, none other of this process.
// Used by one thread at a time; its waits are for workers and pool threads, never the UI thread.
class ChildProgram {
public:
    using Deadline = std::chrono::steady_clock::time_point;
    // Asked after each look at the program's outputs, with whether that look found any bytes:
    // true once the read has gone on too long.
    using Overtime = std::function<bool(bool heard)>;
    // Overtime once the deadline has passed.
    static Overtime Until(Deadline deadline);
    // How a read ended.
    enum class Reading { Done, OutputEnded, TimedOut, Stopped };
    // The most of its standard error kept: the end of it.
    static constexpr qsizetype ErrorsKept = 64 * 1024;

    // handedIn, when given, is the program's descriptor 3.
    ChildProgram(const QString& program, const QStringList& arguments, int handedIn = -1);
    // A process that another one started for this one, which talks to it over channel (its
    // input and output) and writes its errors to errorOutput; this takes both. It is ended by
    // Kill only once adopted; until then, closing the channel is what ends it.
    ChildProgram(int channel, int errorOutput);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // Why the program could not start; empty when it started.
    const QString& StartFailure() const { return mStartFailure; }
    // Writes all of bytes to its standard input; false when the program no longer reads it.
    bool Write(QByteArrayView bytes);
    // No more input: the program reads the end of its standard input.
    void CloseInput();
    // Hands what the program writes to its standard output, as it comes, to take, until take
    // returns false, both outputs end, overtime holds or stopped() holds (a cancel, say: it is
    // asked a few times a second); standard error is read meanwhile. overtime is asked only once
    // what the outputs held at the look has been read: a reader held up past its time (stopped,
    // say) takes what came meanwhile before it judges the time.
    Reading Read(const std::function<bool(QByteArrayView)>& take, const Overtime& overtime,
                 const std::function<bool()>& stopped);
    // The same read, until the deadline.
    Reading Read(const std::function<bool(QByteArrayView)>& take, Deadline deadline,
                 const std::function<bool()>& stopped);
    // The end of what the program wrote to its standard error so far.
    const QByteArray& Errors() const { return mErrors; }
    // Waits for the program to end and returns its exit status; none when a signal ended it.
    std::optional<int> Wait();
    // Gives the program a few seconds to end by itself (its output has ended, say) and reaps it
    // once it has: the signal that ended it; none when it exited, has yet to end or is not a
    // child of this process.
    std::optional<int> EndingSignal();
    // Ends the program now and reaps it (an adopted process, its own parent reaps).
    void Kill();
    // Asks the program to end now (SIGTERM), so that it ends what it started first, and gives it
    // a few seconds for that before Kill; an adopted process is killed at once.
    void Terminate();
    // Ends its input and gives the program a few seconds to end by itself, after what it
    // started, so that nothing it started is left to whoever inherits it; then Terminate.
    void End();
    // Closes both ends of its channel without a wait: the program reads the end of its input and
    // ends by itself, while End waits for it.
    void Hangup();
    // Kill ends the process pid from now on; false when it cannot be told apart from a later
    // process of the same number (it has already ended, say), or when its parent is not a child
    // of grandparent: no process that another made is ever ended here.
    bool Adopt(pid_t pid, pid_t grandparent);
    // The program's process number; -1 when it has not started or has been reaped.
    pid_t Pid() const { return mChild; }
    // The processor time that the program has spent so far, user and system, its children's
    // not counted; none when it cannot be read: before an adopted process is adopted, or once
    // the process is gone.
    std::optional<std::chrono::nanoseconds> ProcessorTime() const;

private:
    void Close(int& end);
    // Waits for the child to end and reaps it: its wait status.
    int Reap();
    // Waits up to bound for the process of the descriptor to end; false when it has not.
    static bool AwaitEnd(int process, std::chrono::milliseconds bound);

    QString mStartFailure;
    pid_t mChild = -1;
    // The child's process descriptor, readable once it has ended.
    int mChildEnd = -1;
    // The adopted process, held so that its number cannot go to another process meanwhile.
    int mAdopted = -1;
    // The /proc stat file of the child or the adopted process, held open so that it reads that
    // process or fails, whichever process takes its number later.
    int mStat = -1;
    int mInput = -1;
    int mOutput = -1;
    int mErrorOutput = -1;
    QByteArray mErrors;
};

} // namespace platform
