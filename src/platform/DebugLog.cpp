#include "DebugLog.h"

#include <unistd.h>

namespace platform {

void DebugLog::Write(const QString& line) noexcept {
    try {
        // One write call per line, so lines from two threads never mix.
        const QByteArray bytes = line.toUtf8() + '\n';
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(STDERR_FILENO, bytes.constData() + done, bytes.size() - done);
            if (n <= 0)
                return;
            done += n;
        }
    } catch (...) {
        // Nothing is left to report a failing debug log to.
    }
}

} // namespace platform
