#include "FXPreferencesFileLock.h"

#include "platform/PlatformExceptions.h"

namespace {
// A write takes milliseconds; a holder that is gone leaves a stale lock that Qt takes over.
constexpr int kWaitMs = 5000;
} // namespace

FXPreferencesFileLock::FXPreferencesFileLock(const QString& preferencesFile)
    : mLock(preferencesFile + QStringLiteral(".lock")) {
    if (!mLock.tryLock(kWaitMs))
        throw IOException(
            QStringLiteral("The preferences file %1 is locked by another program").arg(preferencesFile));
}
