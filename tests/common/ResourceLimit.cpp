#include "ResourceLimit.h"

#include "TestEnvironment.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// What the parent tells the child it starts: the test, which of its calls to
// measure, and where to leave the result.
constexpr char TestVariable[] = "KULINARO_MEASURED_TEST";
constexpr char CallVariable[] = "KULINARO_MEASURED_CALL";
constexpr char ReportVariable[] = "KULINARO_MEASURED_REPORT";
constexpr char ParentVariable[] = "KULINARO_MEASURED_PARENT";

int &callsInTest()
{
    static int calls = 0;
    return calls;
}

class CallCount : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { callsInTest() = 0; }
};

// A child passes over the earlier calls of its test, whose checks then fail
// there; only a failure that stops the test before its call tells why the
// child did not get there.
class FatalFailurePrinter : public ::testing::EmptyTestEventListener {
    void OnTestPartResult(const ::testing::TestPartResult &result) override
    {
        if (result.fatally_failed())
            std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "?", result.line_number(),
                         result.message());
    }
};

std::string currentTestName()
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test ? std::string(test->test_suite_name()) + '.' + test->name() : std::string();
}

bool isMeasuredChild()
{
    return std::getenv(CallVariable) != nullptr;
}

// The figures are read with system calls only: under the address-space limit
// an allocation may fail, and the reading must not count itself.
bool readProcFile(const char *path, char (&text)[4096])
{
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const ssize_t size = read(file, text, sizeof text - 1);
    close(file);
    text[size > 0 ? size : 0] = '\0';
    return size > 0;
}

// The process's address space (field 0) or resident memory (field 1).
long long statmBytes(int field)
{
    char text[4096];
    long long pages[2] = {0, 0};
    if (!readProcFile("/proc/self/statm", text) || std::sscanf(text, "%lld %lld", &pages[0], &pages[1]) != 2)
        return 0;
    return pages[field] * sysconf(_SC_PAGESIZE);
}

long long peakResidentBytes()
{
    char text[4096];
    const char *peak = readProcFile("/proc/self/status", text) ? std::strstr(text, "VmHWM:") : nullptr;
    return peak ? std::atoll(peak + std::strlen("VmHWM:")) * 1024 : 0;
}

double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool setLimit(int resource, rlim_t value)
{
    const rlimit limit{value, value};
    return setrlimit(resource, &limit) == 0;
}

// Qt scales and converts large pictures on its global thread pool and waits
// for every task it handed out. A pool thread started under the address-space
// limit may be refused its stack, and the pool keeps the task it gave that
// thread, so the body would wait until its clock ran out. The pool's threads
// are therefore all started before the limit and kept: with every thread it
// may have alive, the pool queues its tasks and never starts another. Each
// makes its allocation cache before the limit too.
void startThreadPoolBeforeTheLimit()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    const int threads = pool->maxThreadCount();
    // Shared with the tasks: the last of them may still be inside a semaphore as this returns.
    const auto running = std::make_shared<QSemaphore>();
    const auto leave = std::make_shared<QSemaphore>();
    for (int i = 0; i < threads; ++i) {
        pool->start([running, leave] {
            void *volatile heap = std::malloc(64);
            std::free(heap);
            running->release();
            leave->acquire();
        });
    }
    // Each task holds its thread until all run: the pool had to start every one.
    running->acquire(threads);
    leave->release(threads);
}

#ifdef KULINARO_TEST_ADDRESS_SANITIZER
// Both compilers' sanitizer runtimes have them; only clang's ships their header.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void *, std::size_t),
                                                         void (*free_hook)(const volatile void *));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void *pointer);

// What the program asked of the heap since the hooks were installed, and its peak.
std::atomic<long long> heapHeld{0};
std::atomic<long long> heapPeak{0};

void countAllocation(const volatile void *, std::size_t size)
{
    const long long held = heapHeld.fetch_add(static_cast<long long>(size)) + static_cast<long long>(size);
    long long peak = heapPeak.load();
    while (held > peak && !heapPeak.compare_exchange_weak(peak, held)) {
    }
}

void countRelease(const volatile void *pointer)
{
    if (pointer)
        heapHeld.fetch_sub(static_cast<long long>(__sanitizer_get_allocated_size(pointer)));
}
#endif

// In the child, at the call the parent named: body runs under the limits,
// measured from here, and the process ends with its result.
[[noreturn]] void runMeasured(const ResourceLimits &limits, const std::function<int()> &body)
{
    startThreadPoolBeforeTheLimit();
    std::fflush(nullptr);
    const double processorBefore = processorSeconds();
    if (!setLimit(RLIMIT_CPU, rlim_t(std::ceil(processorBefore)) + rlim_t(limits.cpuSeconds)))
        _exit(255);
#ifndef KULINARO_TEST_ADDRESS_SANITIZER
    if (!setLimit(RLIMIT_AS, rlim_t(statmBytes(0) + limits.memoryBytes)))
        _exit(255);
#endif
    if (limits.fileBytes > 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        if (!setLimit(RLIMIT_FSIZE, rlim_t(limits.fileBytes)))
            _exit(255);
    }
    // The peak so far belongs to the start and the test up to here.
    const int clearRefs = open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    if (clearRefs < 0 || write(clearRefs, "5", 1) != 1)
        _exit(255);
    close(clearRefs);
    const long long residentBefore = statmBytes(1);
#ifdef KULINARO_TEST_ADDRESS_SANITIZER
    if (__sanitizer_install_malloc_and_free_hooks(countAllocation, countRelease) == 0)
        _exit(255);
#endif

    const int result = body();

    const long long peak = peakResidentBytes() - residentBefore;
#ifdef KULINARO_TEST_ADDRESS_SANITIZER
    const long long heapPeakGrowth = heapPeak.load();
#else
    const long long heapPeakGrowth = peak;
#endif
    const double processor = processorSeconds() - processorBefore;
    std::fflush(nullptr);
    char report[160];
    const int length =
        std::snprintf(report, sizeof report, "%d %lld %.6f %lld\n", result, peak, processor, heapPeakGrowth);
    const int file = open(std::getenv(ReportVariable), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0 || write(file, report, size_t(length)) != length)
        _exit(255);
    close(file);
    // Exit at once: no destructors, handlers or leak report of the test's state.
    _exit(result);
}

QProcessEnvironment childEnvironment(const std::string &test, int call, const QString &folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child runs this one test whole: no shard, repeat or report of the parent's run.
    for (const QString &name : environment.keys()) {
        if (name.startsWith(QLatin1String("GTEST_")))
            environment.remove(name);
    }
    // The address sanitizer keeps freed memory resident in its quarantine, up
    // to 256 MB: a fresh process would count its filling as the body's. A
    // small one still catches a use right after the free.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":quarantine_size_mb=16"));
    // Its own temporary folders, below one the parent removes afterwards.
    environment.insert(QStringLiteral("TMPDIR"), folder);
    environment.insert(QString::fromLatin1(TestVariable), QString::fromStdString(test));
    environment.insert(QString::fromLatin1(CallVariable), QString::number(call));
    environment.insert(QString::fromLatin1(ReportVariable), folder + QStringLiteral("/report"));
    environment.insert(QString::fromLatin1(ParentVariable), QString::number(getpid()));
    return environment;
}

ChildUsage runInFreshProcess(const ResourceLimits &limits, const std::string &test, int call)
{
    ChildUsage usage;
    QTemporaryDir folder(TestEnvironment::rootFolder() + QStringLiteral("/measured-XXXXXX"));
    if (!folder.isValid()) {
        ADD_FAILURE() << "no folder for the measured child";
        return usage;
    }
    std::fflush(nullptr);
    QProcess child;
    child.setProcessEnvironment(childEnvironment(test, call, folder.path()));
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The program file this process runs, even when a build has replaced it since.
    child.start(QStringLiteral("/proc/self/exe"),
                {QStringLiteral("--gtest_filter=") + QString::fromStdString(test),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    const bool ended = child.waitForFinished(limits.wallSeconds * 1000);
    if (!ended) {
        child.kill();
        child.waitForFinished(-1);
    }
    const QByteArray report = TestEnvironment::readFile(folder.path() + QStringLiteral("/report"));
    if (std::sscanf(report.constData(), "%d %lld %lf %lld", &usage.ExitCode, &usage.PeakGrowthBytes,
                    &usage.CpuSeconds, &usage.PeakHeapGrowthBytes)
        == 4)
        return usage;
    usage = ChildUsage();
    const QByteArray why = !ended ? QByteArray("was ended after ") + QByteArray::number(limits.wallSeconds)
                                        + " s on the clock"
                                  : child.exitStatus() == QProcess::CrashExit
                                        ? "was ended by a signal"
                                        : "ended without reaching the call (exit code "
                                              + QByteArray::number(child.exitCode()) + ")";
    std::fprintf(stderr, "%s: the child measuring call %d %s; its output:\n%s\n", test.c_str(), call,
                 why.constData(), child.readAll().constData());
    return usage;
}

}

ChildUsage RunWithResourceLimits(const ResourceLimits &limits, const std::function<int()> &body)
{
    const int call = ++callsInTest();
    const std::string test = currentTestName();
    if (isMeasuredChild()) {
        if (test == std::getenv(TestVariable) && call == std::atoi(std::getenv(CallVariable)))
            runMeasured(limits, body);
        // An earlier call, measured by a child of its own.
        return {};
    }
    return runInFreshProcess(limits, test, call);
}

long long ResidentBytes()
{
    return statmBytes(1);
}

namespace MeasuredChildren {

void install()
{
    ::testing::TestEventListeners &listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new CallCount);
    if (!isMeasuredChild())
        return;
    // A child whose test program was ended does not live on.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != std::atoi(std::getenv(ParentVariable)))
        _exit(255);
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new FatalFailurePrinter);
    // Every thread shares the one heap, whose growth the address-space limit
    // counts; another arena would be reserved on a thread's first allocation,
    // which the limit may refuse and which would then hold allocations it does
    // not count.
    mallopt(M_ARENA_MAX, 1);
}

}
