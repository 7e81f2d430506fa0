#include "AtomicFile.h"

#include <QFile>

AtomicFile::AtomicFile(const QString &path) : m_file(path) {}

AtomicFile::~AtomicFile()
{
    if (m_file.isOpen())
        cancel();
}

bool AtomicFile::open()
{
    m_failed = m_file.fileName().isEmpty() || !m_file.open(QIODevice::WriteOnly);
    return !m_failed;
}

bool AtomicFile::write(QByteArrayView bytes)
{
    if (!m_failed && m_file.write(bytes.data(), bytes.size()) != bytes.size())
        m_failed = true;
    return !m_failed;
}

bool AtomicFile::commit()
{
    if (!m_file.isOpen())
        return false;
    if (m_failed || !m_file.flush() || m_file.error() != QFileDevice::NoError) {
        cancel();
        return false;
    }
    // Every byte is written, so the stamp stays as it is now.
    const std::optional<FileStamp> stamp = FileStampOfHandle(m_file.handle());
    if (!m_file.commit())
        return false;
    m_committedStamp = stamp;
    return true;
}

void AtomicFile::cancel()
{
    m_failed = true;
    if (!m_file.isOpen())
        return;
    m_file.cancelWriting();
    // A cancelled commit removes the temporary file at once.
    (void)m_file.commit();
}

FileWriteResult WriteFileAtomically(const QString &path, QByteArrayView bytes)
{
    AtomicFile file(path);
    if (!file.open())
        return FileWriteResult::CannotCreate;
    file.write(bytes);
    return file.commit() ? FileWriteResult::Written : FileWriteResult::WriteFailed;
}

bool CopyFileAtomically(const QString &source, const QString &target)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    AtomicFile output(target);
    if (!output.open())
        return false;
    constexpr qint64 Piece = 1 << 20;
    while (!input.atEnd()) {
        const QByteArray bytes = input.read(Piece);
        if (bytes.isEmpty() || !output.write(bytes)) {
            output.cancel();
            return false;
        }
    }
    if (input.error() != QFileDevice::NoError) {
        output.cancel();
        return false;
    }
    return output.commit();
}
