#pragma once

#include <QString>

namespace platform {

// The system debug log: standard error, one whole line per call.
class DebugLog {
public:
    static void Write(const QString& line) noexcept;
};

} // namespace platform
