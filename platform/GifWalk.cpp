#include "platform/GifWalk.h"

#include "platform/PictureBytes.h"

#include <algorithm>
#include <array>

namespace {

constexpr int MaxCodeBits = 12;
constexpr int TableSize = 1 << MaxCodeBits;
// The decoder gives up on a code whose pixels outgrow its stack, which holds
// twice the table: no code makes more.
constexpr int MaxPixelsPerCode = 2 * TableSize;

// A colour table of 2 to 256 colours follows where the flags say so.
bool skipColourTable(TPictureBytes &gif, int flags)
{
    return !(flags & 0x80) || gif.Skip(3 * (2 << (flags & 7)));
}

// Data sub-blocks up to the empty one.
bool skipSubBlocks(TPictureBytes &gif)
{
    for (;;) {
        const int size = gif.Next();
        if (size <= 0)
            return size == 0;
        if (!gif.Skip(size))
            return false;
    }
}

// The decoder takes the first block of a graphic control or application
// extension by its size, whatever it is, and only then looks for the empty one.
bool skipExtension(TPictureBytes &gif)
{
    const int label = gif.Next();
    if (label == 0xF9 || label == 0xFF) {
        const int size = gif.Next();
        if (size < 0 || !gif.Skip(size))
            return false;
    }
    return label >= 0 && skipSubBlocks(gif);
}

// The decoder's LZW table, kept as the pixels each entry makes rather than the
// entries themselves, so that a code costs the same whatever it makes.
class TLzwWalk
{
public:
    explicit TLzwWalk(int minimumCodeSize)
        : m_minimumCodeSize(minimumCodeSize)
        , m_clear(1 << minimumCodeSize)
    {
        reset();
    }

    // One byte of the coded data; false once the codes have ended for the decoder.
    [[nodiscard]] bool Take(unsigned char byte)
    {
        m_bits |= quint32(byte) << m_bitCount;
        m_bitCount += 8;
        while (m_bitCount >= m_codeSize) {
            const int code = int(m_bits & ((1u << m_codeSize) - 1));
            m_bits >>= m_codeSize;
            m_bitCount -= m_codeSize;
            if (!takeCode(code))
                return false;
        }
        return true;
    }

    [[nodiscard]] qint64 Pixels() const { return m_pixels; }

private:
    void reset()
    {
        m_codeSize = m_minimumCodeSize + 1;
        m_growAt = 2 * m_clear;
        m_next = m_clear + 2;
    }

    // The pixels of a code in the table as it stands.
    [[nodiscard]] int pixelsOf(int code) const { return code < m_clear + 2 ? 1 : m_lengths[code]; }

    bool takeCode(int code)
    {
        if (code == m_clear) {
            if (!m_first)
                reset();
            m_first = true;
            return true;
        }
        if (code == m_clear + 1)
            return false;
        if (m_first) {
            ++m_pixels;
            m_previous = code;
            m_first = false;
            return true;
        }
        // A code past the table stands for the previous code and one pixel more.
        const bool pastTable = code >= m_next;
        const int walked = pastTable ? m_previous : code;
        if (walked >= m_next)
            return false;
        m_pixels += std::min(pixelsOf(walked) + (pastTable ? 1 : 0), MaxPixelsPerCode);
        if (m_next < TableSize) {
            // An entry whose prefix is no entry yet makes, for all that is
            // known now, as many as any code can.
            const int prefix = m_previous < m_next ? pixelsOf(m_previous) : MaxPixelsPerCode;
            m_lengths[m_next] = std::min(prefix + 1, MaxPixelsPerCode);
            if (++m_next >= m_growAt && m_growAt < TableSize) {
                m_growAt *= 2;
                ++m_codeSize;
            }
        }
        m_previous = code;
        return true;
    }

    int m_minimumCodeSize;
    int m_clear;
    int m_codeSize = 0;
    int m_growAt = 0;
    int m_next = 0;
    int m_previous = 0;
    bool m_first = true;
    quint32 m_bits = 0;
    int m_bitCount = 0;
    qint64 m_pixels = 0;
    std::array<int, TableSize> m_lengths{};
};

// From after the frame's ",": its position, size and flags, its colours, then
// its coded data in sub-blocks.
qint64 frameWalk(TPictureBytes &gif)
{
    if (!gif.Skip(8))
        return 0;
    const int flags = gif.Next();
    if (flags < 0 || !skipColourTable(gif, flags))
        return 0;
    const int minimumCodeSize = gif.Next();
    if (minimumCodeSize < 0 || minimumCodeSize > MaxCodeBits)
        return 0;
    TLzwWalk walk(minimumCodeSize);
    for (;;) {
        const int size = gif.Next();
        if (size <= 0)
            return walk.Pixels();
        for (int i = 0; i < size; ++i) {
            const int byte = gif.Next();
            if (byte < 0 || !walk.Take(static_cast<unsigned char>(byte)))
                return walk.Pixels();
        }
    }
}

qint64 firstFrameWalk(TPictureBytes &gif)
{
    // The signature, then the logical screen: its size, flags, background and aspect.
    constexpr qint64 ScreenFlags = 10;
    if (!gif.Skip(ScreenFlags))
        return 0;
    const int flags = gif.Next();
    if (flags < 0 || !gif.Skip(2) || !skipColourTable(gif, flags))
        return 0;
    for (;;) {
        switch (gif.Next()) {
        case ',':
            return frameWalk(gif);
        case '!':
            if (!skipExtension(gif))
                return 0;
            break;
        default:
            // The trailer, a block the decoder does not know, or the end.
            return 0;
        }
    }
}

} // namespace

qint64 GifFirstFrameWalk(QByteArrayView bytes)
{
    TPictureBytes gif(bytes);
    return firstFrameWalk(gif);
}

qint64 GifFirstFrameWalk(QIODevice &device)
{
    TPictureBytes gif(device);
    return firstFrameWalk(gif);
}
