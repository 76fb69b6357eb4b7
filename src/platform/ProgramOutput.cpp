/*
 * Runs a child program under a time limit and collects what it prints. Run reduces the outcome
 * that Capture gathers to the output of a success. Capture takes the worker's cancel token first,
 * hands the run lock over only while it reads and waits, and has it back before a cancel is
 * raised.
 */
#include "ProgramOutput.h"

#include "CancelToken.h"
#include "ChildProgram.h"
#include "RunLockReleaser.h"

namespace platform {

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
    {
        ChildProgram child(program, arguments);
        run.startFailure = child.StartFailure();
        if (run.startFailure.isEmpty()) {
            child.CloseInput();
            // The program may be slow to answer; the other threads go on meanwhile.
            RunLockReleaser released;
            const auto took = child.Read(
                [&](QByteArrayView bytes) {
                    run.output.append(bytes);
                    return true;
                },
                std::chrono::steady_clock::now() + limit, [&] { return token.Cancelled(); });
            run.errors = child.Errors();
            run.ended = took == ChildProgram::Reading::OutputEnded;
            if (run.ended)
                run.status = child.Wait();
        }
    }
    // A cancel merely ends the read above; it is raised here, after the child's scope has closed,
    // and the partial output goes with run.
    token.ThrowIfCancelled();
    return run;
}

} // namespace platform
