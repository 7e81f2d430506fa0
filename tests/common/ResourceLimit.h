#pragma once

#include "ForkAlone.h"

#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// g++ names the sanitizer by a macro, clang by a feature; Qt's headers define
// __has_feature as 0 for g++, so the macro is asked first.
#if defined(__SANITIZE_ADDRESS__)
#define KULINARO_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KULINARO_TEST_ADDRESS_SANITIZER 1
#endif
#endif

struct ChildUsage {
    // body's result (0 to 255), or -1 when the child was ended by a signal
    // (out of processor time) or by a failed allocation.
    int ExitCode = -1;
    // How far the child's resident memory rose above the parent's at the start.
    long long PeakGrowthBytes = 0;
    // The processor time the child took, for comparing the cost of two sizes.
    double CpuSeconds = 0;
};

namespace ResourceLimitDetail {

inline long long residentBytes()
{
    long long pages = 0;
    long long resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

inline long long addressSpaceBytes()
{
    long long pages = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return pages * sysconf(_SC_PAGESIZE);
}

}

struct ResourceLimits {
    int cpuSeconds = 20;
    // Time on the clock, for work that waits on a server; 0 for no limit.
    int wallSeconds = 0;
    long long memoryBytes = 256LL << 20;
};

// Runs body in a child process that may use limits.cpuSeconds of processor
// time, live limits.wallSeconds and grow by limits.memoryBytes of address
// space; beyond any of them it is ended. The address sanitizer reserves
// terabytes of address space, so under it the memory limit is the peak
// resident memory the test checks afterwards. Body must not rely on threads
// started before: the child has none of them.
inline ChildUsage RunWithResourceLimits(const ResourceLimits &limits, const std::function<int()> &body)
{
    const int cpuSeconds = limits.cpuSeconds;
    const long long memoryBytes = limits.memoryBytes;
    std::fflush(nullptr);
    const long long residentBefore = ResourceLimitDetail::residentBytes();
    const long long addressSpace = ResourceLimitDetail::addressSpaceBytes();
    const pid_t child = ForkAlone();
    if (child == 0) {
        const rlimit cpu{rlim_t(cpuSeconds), rlim_t(cpuSeconds)};
        if (setrlimit(RLIMIT_CPU, &cpu) != 0)
            _exit(255);
        if (limits.wallSeconds > 0)
            alarm(unsigned(limits.wallSeconds));
#ifndef KULINARO_TEST_ADDRESS_SANITIZER
        const rlimit memory{rlim_t(addressSpace + memoryBytes), rlim_t(addressSpace + memoryBytes)};
        if (setrlimit(RLIMIT_AS, &memory) != 0)
            _exit(255);
#else
        (void)addressSpace;
        (void)memoryBytes;
#endif
        // Exit at once: no destructors, handlers or leak report of the parent's state.
        _exit(body());
    }
    ChildUsage usage;
    int status = 0;
    rusage resources{};
    if (child < 0 || wait4(child, &status, 0, &resources) != child)
        return usage;
    if (WIFEXITED(status))
        usage.ExitCode = WEXITSTATUS(status);
    usage.PeakGrowthBytes = resources.ru_maxrss * 1024LL - residentBefore;
    const auto seconds = [](const timeval &time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    usage.CpuSeconds = seconds(resources.ru_utime) + seconds(resources.ru_stime);
    return usage;
}
