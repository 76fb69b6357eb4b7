#pragma once

// The calling thread's CPU time, in seconds: what a busy machine's other work moves least, unlike
// the wall clock.

#include <time.h>

inline double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}
