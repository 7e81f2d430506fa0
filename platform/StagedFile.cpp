/*
 * Writes a target file by way of a randomly named file beside it, which is created, filled and
 * closed before a rename replaces the target. Calls go open, then write any number of times, then
 * finish, then putInPlace or putInPlaceSynced. m_failed stays set after any failure, and the
 * destructor removes the staged file unless the rename happened.
 */
#include "StagedFile.h"

#include "platform/AtomicFile.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

StagedFile::StagedFile(const QString &target) : m_target(target) {}

StagedFile::~StagedFile()
{
    discard();
}

bool StagedFile::open()
{
    constexpr int Attempts = 100;
    const QByteArray target = QFile::encodeName(m_target);
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        // The name is the target plus a dot and 8 hex digits. O_EXCL makes a name clash fail with
        // EEXIST, which tries a new name, up to 100 times; any other error stops at once.
        const QString staged =
            m_target + QStringLiteral(".%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
        // 0666 lets the user's umask decide, as for any new file.
        const int handle = ::open(QFile::encodeName(staged).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle < 0) {
            if (errno == EEXIST)
                continue;
            break;
        }
        m_staged = staged;
        struct stat existing {};
        if (::stat(target.constData(), &existing) == 0)
            (void)::fchmod(handle, existing.st_mode & 07777);
        m_file = std::make_unique<QFile>();
        if (m_file->open(handle, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
            return true;
        m_file.reset();
        ::close(handle);
        break;
    }
    m_failed = true;
    return false;
}

bool StagedFile::write(QByteArrayView bytes)
{
    if (!m_failed && (!m_file || m_file->write(bytes.data(), bytes.size()) != bytes.size()))
        m_failed = true;
    return !m_failed;
}

bool StagedFile::finish()
{
    if (!m_file)
        return false;
    // Succeeds only when no earlier write failed, the flush worked and closing left no error.
    m_finished = !m_failed && m_file->flush();
    m_file->close();
    m_finished = m_finished && m_file->error() == QFileDevice::NoError;
    m_file.reset();
    // Keeps later writes returning false after a failed finish.
    m_failed = !m_finished;
    return m_finished;
}

bool StagedFile::putInPlace()
{
    if (!m_finished
        || std::rename(QFile::encodeName(m_staged).constData(), QFile::encodeName(m_target).constData()) != 0)
        return false;
    // Clearing the name keeps the destructor from removing the file that is now the target.
    m_staged.clear();
    return true;
}

bool StagedFile::putInPlaceSynced()
{
    if (!m_finished)
        return false;
    const int handle = ::open(QFile::encodeName(m_staged).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    // The contents reach the disk before the rename, so a failed sync leaves the target untouched.
    const bool synced = SyncFileToDisk(handle, m_target);
    ::close(handle);
    return synced && putInPlace() && SyncFolderToDisk(m_target);
}

bool StagedFile::SyncFileSystem(const QString &folder)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool synced = ::syncfs(handle) == 0;
    ::close(handle);
    return synced;
}

void StagedFile::discard()
{
    m_file.reset();
    if (!m_staged.isEmpty())
        QFile::remove(m_staged);
}
