#include "MappedFile.h"

MappedFile::MappedFile(const QString &path)
    : m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        return;
    const qint64 size = m_file.size();
    if (size == 0) {
        m_open = true;
        return;
    }
    m_data = m_file.map(0, size);
    if (!m_data)
        return;
    m_bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(m_data), qsizetype(size));
    m_open = true;
}

MappedFile::~MappedFile()
{
    m_bytes.clear();
    if (m_data)
        m_file.unmap(m_data);
}
