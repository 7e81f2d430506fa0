/*
 * Reads picture bytes either from a byte view or from a device in 64 KB pieces through one reused
 * buffer, appending what it passes to m_copy when one is set. The device's position at
 * construction is restored on destruction, so reading leaves the device where it started. Skip and
 * SkipTo advance through the bytes, and Passed counts what has been consumed since the start.
 */
#include "platform/PictureBytes.h"

#include <QIODevice>

#include <algorithm>

namespace {

constexpr qint64 PieceBytes = 64 << 10;

} // namespace

TPictureBytes::TPictureBytes(QByteArrayView bytes)
    : m_piece(bytes)
{
}

TPictureBytes::TPictureBytes(QIODevice &device)
    : m_device(&device)
    , m_start(device.pos())
{
}

TPictureBytes::~TPictureBytes()
{
    if (m_device)
        m_device->seek(m_start);
}

bool TPictureBytes::Skip(qint64 count)
{
    const qint64 inPiece = m_piece.size() - m_at;
    // The count fits within what remains of the current piece.
    if (count <= inPiece) {
        if (m_copy)
            m_copy->append(m_piece.sliced(m_at, qsizetype(count)));
        m_at += qsizetype(count);
        return true;
    }
    if (m_copy)
        m_copy->append(m_piece.sliced(m_at));
    m_at = m_piece.size();
    if (!m_device)
        return false;
    // What is copied is read; anything else is passed over unread.
    if (m_copy)
        return fill() && Skip(count - inPiece);
    // Without copying, the device seeks past the bytes. A target beyond the end seeks to the end
    // and fails.
    const qint64 beyond = count - inPiece;
    const qint64 target = m_device->pos() + beyond;
    if (target > m_device->size()) {
        m_device->seek(m_device->size());
        return false;
    }
    return m_device->seek(target);
}

bool TPictureBytes::SkipTo(char value)
{
    for (;;) {
        const qsizetype found = m_piece.sliced(m_at).indexOf(value);
        const qsizetype passed = found >= 0 ? found : m_piece.size() - m_at;
        if (m_copy)
            m_copy->append(m_piece.sliced(m_at, passed));
        m_at += passed;
        if (found >= 0)
            return true;
        if (!fill())
            return false;
    }
}

qint64 TPictureBytes::Passed() const
{
    const qint64 unread = m_piece.size() - m_at;
    // The device position includes the whole last piece read: with start 100, one 65536-byte piece
    // read and 1000 consumed, 64536 are unread, so 1000 is returned.
    return m_device ? m_device->pos() - m_start - unread : m_at;
}

bool TPictureBytes::fill()
{
    if (!m_device)
        return false;
    // One piece's room, used again for every piece.
    if (m_buffer.isEmpty())
        m_buffer.resize(PieceBytes);
    const qint64 read = m_device->read(m_buffer.data(), PieceBytes);
    // A read error of -1 becomes an empty piece, so fill reports the end.
    m_piece = QByteArrayView(m_buffer.constData(), qsizetype(std::max<qint64>(0, read)));
    m_at = 0;
    return !m_piece.isEmpty();
}
