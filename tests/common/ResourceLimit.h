#pragma once

#include <functional>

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
    // body's result (0 to 255), or -1 when the child was ended (out of
    // processor or clock time, a failed allocation, a crash) before it returned.
    int ExitCode = -1;
    // How far the child's resident memory rose above what it held when body began.
    long long PeakGrowthBytes = 0;
    // How far what the program asked of the heap rose: under the address
    // sanitizer counted by its allocator, whose red zones, shadow and
    // quarantine make the resident memory of a text's many small blocks
    // several times the program's; elsewhere the resident peak.
    long long PeakHeapGrowthBytes = 0;
    // The processor time body took, for comparing the cost of two sizes.
    double CpuSeconds = 0;
};

struct ResourceLimits {
    int cpuSeconds = 20;
    // Time on the clock for the whole child, its start included: a body that
    // waits on nothing fails in minutes and names its test.
    int wallSeconds = 180;
    long long memoryBytes = 256LL << 20;
    // The largest file body may write, as on a full disk: the write that
    // crosses it fails with EFBIG. 0 for no limit.
    long long fileBytes = 0;
};

// Runs body in a fresh process, limited to limits.cpuSeconds of processor
// time, limits.wallSeconds on the clock and limits.memoryBytes of address
// space above what it held when body began; beyond any of them it is ended.
// The address sanitizer reserves terabytes of address space, so under it the
// memory limit is the peak resident memory the test checks afterwards.
//
// A fork would inherit the state of the test program's threads without the
// threads (Qt's thread pools then wait forever for workers the child does not
// have), so the test program is started again for the current test alone, as
// GoogleTest's "threadsafe" death tests are: the test runs anew up to the same
// call of RunWithResourceLimits (counted within the test), which runs body
// there, measured, and ends the process. The earlier calls of the test are
// passed over in that child. What the test prepared before the call is
// therefore prepared again, in the child's own temporary folders: what body
// changes on disk stays there, so a test checks it inside body.
ChildUsage RunWithResourceLimits(const ResourceLimits &limits, const std::function<int()> &body);

// The memory this process holds resident now.
long long ResidentBytes();

namespace MeasuredChildren {
// Called once by the test main after GoogleTest's set-up.
void install();
}
