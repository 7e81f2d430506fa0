/*
 * Maps a regular, non-empty file read-only and private for the object's lifetime, and unmaps it in
 * the destructor. If opening, stat or mapping fails, the object stays unmapped. Release lets the
 * kernel drop the leading whole pages that a reader has passed.
 */
#include "MappedFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

TMappedFile::TMappedFile(const QString &fileName)
{
    const int file = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return;
    struct stat status {};
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        void *data = ::mmap(nullptr, std::size_t(status.st_size), PROT_READ, MAP_PRIVATE, file, 0);
        if (data != MAP_FAILED) {
            m_data = static_cast<const char *>(data);
            m_size = std::size_t(status.st_size);
            ::madvise(data, m_size, MADV_SEQUENTIAL);
        }
    }
    ::close(file);
}

TMappedFile::~TMappedFile()
{
    if (m_data)
        ::munmap(const_cast<char *>(m_data), m_size);
}

void TMappedFile::Release(qsizetype end) const
{
    const auto pageSize = std::size_t(sysconf(_SC_PAGESIZE));
    // The end is clamped to [0, size] and rounded down to whole pages. With 4096-byte pages, end
    // 10000 releases 8192 bytes and end 3000 releases nothing.
    const std::size_t length = std::min(std::size_t(std::max<qsizetype>(end, 0)), m_size) / pageSize * pageSize;
    if (m_data && length > 0)
        ::madvise(const_cast<char *>(m_data), length, MADV_DONTNEED);
}
