#pragma once

#include <QStringList>

#include <vector>

namespace platform {

// The call stack at the moment of a raise: addresses are taken at once, turned into text only
// when a trace is written.
class StackCapture {
public:
    static StackCapture Current();
    QStringList Frames() const;

private:
    std::vector<void*> mAddresses;
};

} // namespace platform
