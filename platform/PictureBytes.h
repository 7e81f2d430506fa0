#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

class QIODevice;

// The bytes of a picture taken forward one at a time, from bytes in memory or
// from where a device stands: a device is read in pieces, so that a walk over
// a large file holds no more than one piece, and is put back where it stood.
class TPictureBytes
{
public:
    explicit TPictureBytes(QByteArrayView bytes);
    // device must not be sequential.
    explicit TPictureBytes(QIODevice &device);
    ~TPictureBytes();
    TPictureBytes(const TPictureBytes &) = delete;
    TPictureBytes &operator=(const TPictureBytes &) = delete;

    // The next byte; -1 past the end.
    [[nodiscard]] int Next()
    {
        if (m_at >= m_piece.size() && !fill())
            return -1;
        const char byte = m_piece[m_at++];
        if (m_copy)
            m_copy->append(byte);
        return static_cast<unsigned char>(byte);
    }
    // Passes count bytes over; false, at the end, when fewer are left.
    [[nodiscard]] bool Skip(qint64 count);
    // Passes every byte over up to the next one of the value, which Next then
    // gives; false, at the end, when none is left.
    [[nodiscard]] bool SkipTo(char value);
    // From now on every byte passed is also appended to copy; none with nullptr.
    void CopyInto(QByteArray *copy) { m_copy = copy; }
    // The bytes passed from the start.
    [[nodiscard]] qint64 Passed() const;

private:
    bool fill();

    QIODevice *m_device = nullptr;
    qint64 m_start = 0;
    QByteArray m_buffer;
    QByteArrayView m_piece;
    qsizetype m_at = 0;
    QByteArray *m_copy = nullptr;
};
