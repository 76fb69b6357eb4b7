/*
 * Takes a stack trace in two halves: Current stores up to 64 raw addresses, and Frames looks up
 * their symbols later.
 */
#include "StackCapture.h"

#include <execinfo.h>

#include <cstdlib>

namespace platform {

StackCapture StackCapture::Current() {
    constexpr int kMaxFrames = 64;
    StackCapture capture;
    capture.mAddresses.resize(kMaxFrames);
    const int count = ::backtrace(capture.mAddresses.data(), kMaxFrames);
    // backtrace returns how many entries it filled, so the unused rest is cut off.
    capture.mAddresses.resize(count > 0 ? count : 0);
    return capture;
}

QStringList StackCapture::Frames() const {
    QStringList frames;
    if (mAddresses.empty())
        return frames;
    char** symbols = ::backtrace_symbols(mAddresses.data(), static_cast<int>(mAddresses.size()));
    if (!symbols)
        return frames;
    for (size_t i = 0; i < mAddresses.size(); ++i)
        frames << QString::fromLocal8Bit(symbols[i]);
    // backtrace_symbols allocates the array and its texts as one block, so a single free releases
    // them all.
    std::free(symbols);
    return frames;
}

} // namespace platform
