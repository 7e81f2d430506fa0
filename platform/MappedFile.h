#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstddef>

// A file's bytes mapped read-only into memory instead of copied: a large import
// file then needs no heap of its size, and the pages a reader has passed can be
// given back while it reads on.
class TMappedFile
{
public:
    explicit TMappedFile(const QString &fileName);
    ~TMappedFile();
    TMappedFile(const TMappedFile &) = delete;
    TMappedFile &operator=(const TMappedFile &) = delete;

    // False for an empty file or one that cannot be mapped (a device, a pipe).
    [[nodiscard]] bool IsMapped() const { return m_data != nullptr; }
    [[nodiscard]] QByteArrayView Bytes() const { return {m_data, qsizetype(m_size)}; }
    // Drops the pages before end from this process's memory; the bytes stay
    // readable, a later read maps them again from the file.
    void Release(qsizetype end) const;

private:
    const char *m_data = nullptr;
    std::size_t m_size = 0;
};
