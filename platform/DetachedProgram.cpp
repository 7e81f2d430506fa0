#include "DetachedProgram.h"

#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <vector>

#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace DetachedProgram {

namespace {

std::atomic<int> running = 0;

// A descriptor that turns readable once the process ended; -1 where the
// kernel has none.
int processDescriptor(pid_t pid)
{
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    Q_UNUSED(pid);
    return -1;
#endif
}

bool processDescriptorsWork()
{
    static const bool work = [] {
        const int own = processDescriptor(::getpid());
        if (own < 0)
            return false;
        ::close(own);
        return true;
    }();
    return work;
}

// Reaps one started program as soon as it ends and hands on its exit code.
class Watch : public QObject {
public:
    // Takes the process's descriptor.
    Watch(pid_t pid, int descriptor, Finished finished)
        : QObject(QCoreApplication::instance())
        , m_pid(pid)
        , m_descriptor(descriptor)
        , m_notifier(descriptor, QSocketNotifier::Read)
        , m_finished(std::move(finished))
    {
        ++running;
        connect(&m_notifier, &QSocketNotifier::activated, this, &Watch::reap);
    }
    ~Watch() override
    {
        m_notifier.setEnabled(false);
        ::close(m_descriptor);
    }
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;

private:
    void reap()
    {
        int status = 0;
        pid_t reaped = 0;
        do
            reaped = ::waitpid(m_pid, &status, WNOHANG);
        while (reaped < 0 && errno == EINTR);
        if (reaped == 0)
            return;
        const int exitCode = reaped == m_pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        m_notifier.setEnabled(false);
        --running;
        // The report may show a message that runs the event loop; this goes
        // once it returned.
        const Finished finished = std::move(m_finished);
        deleteLater();
        if (finished)
            finished(exitCode);
    }

    pid_t m_pid;
    int m_descriptor;
    QSocketNotifier m_notifier;
    Finished m_finished;
};

// posix_spawn's attributes, released when they go.
class SpawnAttributes {
public:
    SpawnAttributes()
    {
        ::posix_spawnattr_init(&m_attributes);
        // A session of its own: a Ctrl+C in the terminal that started this
        // program does not end the viewer. Signals start as in a fresh program.
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        ::posix_spawnattr_setsigmask(&m_attributes, &none);
        ::posix_spawnattr_setsigdefault(&m_attributes, &all);
        ::posix_spawnattr_setflags(&m_attributes,
                                   POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&m_attributes); }
    SpawnAttributes(const SpawnAttributes &) = delete;
    SpawnAttributes &operator=(const SpawnAttributes &) = delete;
    [[nodiscard]] const posix_spawnattr_t *get() const { return &m_attributes; }

private:
    posix_spawnattr_t m_attributes;
};

}

bool Start(const QString &program, const QStringList &arguments, Finished finished)
{
    // Only a process whose end is heard is started: nothing else reaps it.
    if (program.isEmpty() || !processDescriptorsWork())
        return false;
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const SpawnAttributes attributes;
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv.front(), nullptr, attributes.get(), argv.data(), environ) != 0)
        return false;
    // The process stays until it is reaped, so its descriptor can be had even
    // once it ended. Without one (no descriptor left) it goes unheard.
    const int descriptor = processDescriptor(pid);
    if (descriptor >= 0)
        new Watch(pid, descriptor, std::move(finished));
    return true;
}

int Running()
{
    return running;
}

}
