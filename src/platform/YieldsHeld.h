#pragma once

namespace platform {

// Within its scope the calling thread's yields offer no turn, so that what it makes there from
// model objects (a folder's index) is made at one point. Blocking waits still hand the run lock
// over.
class YieldsHeld {
public:
    YieldsHeld() { ++tDepth; }
    ~YieldsHeld() { --tDepth; }
    YieldsHeld(const YieldsHeld&) = delete;
    YieldsHeld& operator=(const YieldsHeld&) = delete;

    static bool Active() { return tDepth > 0; }

private:
    static thread_local int tDepth;
};

} // namespace platform
