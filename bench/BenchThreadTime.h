#pragma once
// The processor time of the calling thread, for benchmarks on a shared
// machine: time spent waiting for a processor is left out of it.

#include <ctime>

inline double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}
