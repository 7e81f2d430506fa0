#include "FileRanges.h"

#include <QtEndian>

FileRanges::FileRanges(const QString &path) : m_file(path)
{
    if (m_file.open(QIODevice::ReadOnly))
        m_size = m_file.size();
}

std::optional<QByteArray> FileRanges::read(qint64 offset, qint64 count)
{
    if (!m_file.isOpen() || offset < 0 || count < 0 || count > m_size - offset || !m_file.seek(offset))
        return std::nullopt;
    QByteArray bytes = m_file.read(count);
    if (bytes.size() != count)
        return std::nullopt;
    return bytes;
}

std::optional<std::int32_t> FileRanges::readInt32(qint64 offset)
{
    const std::optional<QByteArray> bytes = read(offset, 4);
    if (!bytes)
        return std::nullopt;
    return qFromLittleEndian<std::int32_t>(bytes->constData());
}
