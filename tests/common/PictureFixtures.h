#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <initializer_list>
#include <vector>

// Pictures made at run time: large ones compressed in a few kilobytes, and
// JPEG headers whose frame and first scan say what a decoder will do.
namespace PictureFixtures {

inline QImage blank(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    image.fill(0);
    return image;
}

// The image written in format; progressive asks a JPEG writer for progressive scans.
inline QByteArray encoded(const QImage &image, const char *format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        return {};
    return bytes;
}

inline void appendLittleEndian16(QByteArray &bytes, int value)
{
    bytes += char(value & 0xFF);
    bytes += char((value >> 8) & 0xFF);
}

// Start of image, a frame (SOF0 to SOF15 by its marker byte) of the given
// size and components, and the head of a first scan over scanComponents.
inline QByteArray jpegHeader(unsigned char frameMarker, int width, int height, int components, int scanComponents)
{
    QByteArray bytes("\xFF\xD8\xFF", 3);
    const auto append = [&bytes](std::initializer_list<int> values) {
        for (const int value : values)
            bytes += char(value);
    };
    bytes += char(frameMarker);
    const int frameLength = 8 + 3 * components;
    append({frameLength >> 8, frameLength & 0xFF, 8, height >> 8, height & 0xFF, width >> 8, width & 0xFF,
            components});
    for (int c = 1; c <= components; ++c)
        append({c, 0x11, 0});
    const int scanLength = 6 + 2 * scanComponents;
    append({0xFF, 0xDA, scanLength >> 8, scanLength & 0xFF, scanComponents});
    for (int c = 1; c <= scanComponents; ++c)
        append({c, 0});
    append({0, 63, 0});
    return bytes;
}

// jpeg whose first frame says width x height: a decoder makes a picture of
// that size of the few pixels it holds.
inline QByteArray withFrameSize(QByteArray jpeg, int width, int height)
{
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    if (frame < 0)
        return {};
    const int values[] = {height >> 8, height & 0xFF, width >> 8, width & 0xFF};
    for (int i = 0; i < 4; ++i)
        jpeg[frame + 5 + i] = char(values[i]);
    return jpeg;
}

// jpeg with count more scans before its end, each refining the first
// component's coefficients by nothing: a few bytes each that a decoder walks
// the whole picture for.
inline QByteArray withEmptyScans(QByteArray jpeg, int count)
{
    const QByteArray scan("\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x10", 10);
    return jpeg.insert(jpeg.size() - 2, scan.repeated(count));
}

// jpeg with segments of marker (0xFE a comment, 0xE1 Exif, 0xE2 a colour
// profile) right after its start, as long as segments go, each beginning with
// head and filled with 'x', bodyBytes in all.
inline QByteArray withSegments(const QByteArray &jpeg, int marker, qint64 bodyBytes, const QByteArray &head = {})
{
    constexpr qint64 LongestBody = 0xFFFF - 2;
    QByteArray bytes;
    bytes.reserve(jpeg.size() + bodyBytes + 4 * (bodyBytes / LongestBody + 1));
    bytes += jpeg.left(2);
    for (qint64 left = bodyBytes; left > 0;) {
        const qint64 body = std::min(left, LongestBody);
        const qint64 length = body + 2;
        bytes += char(0xFF);
        bytes += char(marker);
        bytes += char(length >> 8);
        bytes += char(length & 0xFF);
        const QByteArray start = head.left(body);
        bytes += start;
        bytes.append(body - start.size(), 'x');
        left -= body;
    }
    return bytes + jpeg.mid(2);
}

// The bytes of values, each 0 to 255.
inline QByteArray byteList(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes += char(value);
    return bytes;
}

// A JPEG segment of marker holding body.
inline QByteArray jpegSegment(int marker, const QByteArray &body)
{
    const int length = int(body.size()) + 2;
    return byteList({0xFF, marker, length >> 8, length & 0xFF}) + body;
}

// jpeg with segment put halfway into its first scan's coded data.
inline QByteArray withinCodedData(QByteArray jpeg, const QByteArray &segment)
{
    const qsizetype scan = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    const qsizetype coded = scan + 2 + (std::uint8_t(jpeg[scan + 2]) << 8 | std::uint8_t(jpeg[scan + 3]));
    qsizetype at = (coded + jpeg.size()) / 2;
    while (jpeg[at - 1] == char(0xFF))
        ++at;
    return jpeg.insert(at, segment);
}

// A grey baseline JPEG of width x height (multiples of 8) whose blocks are
// flat shades, each coded alone behind a restart marker, as a camera that
// restarts often writes them. Its tables code only a block's mean.
inline QByteArray jpegWithRestarts(int width, int height)
{
    QByteArray bytes("\xFF\xD8", 2);
    bytes += jpegSegment(0xDB, QByteArray(1, 0) + QByteArray(64, 1)); // every coefficient as it is
    bytes += jpegSegment(0xC0, byteList({8, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 1, 1, 0x11, 0}));
    // The twelve sizes of a mean as codes of four bits; a block's end as one bit.
    QByteArray means(17, 0);
    means[4] = 12;
    for (char size = 0; size < 12; ++size)
        means += size;
    QByteArray ends(17, 0);
    ends[0] = 0x10;
    ends[1] = 1;
    bytes += jpegSegment(0xC4, means);
    bytes += jpegSegment(0xC4, ends + QByteArray(1, 0));
    bytes += jpegSegment(0xDD, byteList({0, 1})); // a restart after every block
    bytes += jpegSegment(0xDA, byteList({1, 1, 0, 0, 63, 0}));
    const int blocks = (width / 8) * (height / 8);
    for (int block = 0; block < blocks; ++block) {
        const int mean = (block * 37 % 256 - 128) * 8;
        int size = 0;
        while ((std::abs(mean) >> size) != 0)
            ++size;
        const std::uint32_t value = mean >= 0 ? mean : mean + (1 << size) - 1;
        // Its size, its value, its end, then ones up to the byte.
        std::uint32_t bits = std::uint32_t(size) << (size + 1) | value << 1;
        int count = 4 + size + 1;
        const int padding = (8 - count % 8) % 8;
        bits = bits << padding | ((1u << padding) - 1);
        count += padding;
        for (int shift = count - 8; shift >= 0; shift -= 8) {
            bytes += char((bits >> shift) & 0xFF);
            if (std::uint8_t(bytes.back()) == 0xFF)
                bytes += char(0);
        }
        if (block + 1 < blocks)
            bytes += byteList({0xFF, 0xD0 + block % 8});
    }
    return bytes + QByteArray("\xFF\xD9", 2);
}

// A GIF of one white pixel at frameLeft, frameTop on a logical screen of
// screenWidth x screenHeight: some 35 bytes whose decoder fills the screen.
inline QByteArray gifOnScreen(int screenWidth, int screenHeight, int frameLeft = 0, int frameTop = 0)
{
    QByteArray bytes("GIF89a");
    for (const int value : {screenWidth, screenHeight})
        appendLittleEndian16(bytes, value);
    bytes += QByteArray("\x80\0\0\xFF\xFF\xFF\0\0\0\x2C", 10); // two colours, then the frame
    for (const int value : {frameLeft, frameTop, 1, 1})
        appendLittleEndian16(bytes, value);
    return bytes + QByteArray("\0\x02\x02\x44\x01\0\x3B", 7); // clear, colour 0, end
}

// The LZW codes of count pixels of colour 0 in the fewest codes an encoder
// can write, in GIF sub-blocks: each code one pixel longer than the one
// before while the table grows, then its longest entry again and again.
inline QByteArray gifCodedRun(qint64 count)
{
    constexpr int MinimumCodeSize = 2;
    constexpr int Clear = 1 << MinimumCodeSize;
    constexpr int TableSize = 4096;
    QByteArray coded;
    std::uint32_t bits = 0;
    int bitCount = 0;
    int codeSize = MinimumCodeSize + 1;
    int growAt = 2 * Clear;
    int next = Clear + 2;
    const auto put = [&](int code) {
        bits |= std::uint32_t(code) << bitCount;
        for (bitCount += codeSize; bitCount >= 8; bitCount -= 8, bits >>= 8)
            coded += char(bits & 0xFF);
    };
    std::vector<qint64> lengths(TableSize, 1);
    int longest = 0;
    put(Clear);
    put(0);
    int previous = 0;
    for (qint64 made = 1; made < count;) {
        const qint64 left = count - made;
        int code = 0;
        if (next < TableSize && lengths[previous] + 1 <= left)
            code = next;
        else if (next == TableSize && lengths[longest] <= left)
            code = longest;
        made += code == next ? lengths[previous] + 1 : lengths[code];
        put(code);
        if (next < TableSize) {
            lengths[next] = lengths[previous] + 1;
            longest = lengths[next] > lengths[longest] ? next : longest;
            if (++next >= growAt && growAt < TableSize) {
                growAt *= 2;
                ++codeSize;
            }
        }
        previous = code;
    }
    put(Clear + 1);
    if (bitCount > 0)
        coded += char(bits & 0xFF);
    QByteArray blocks;
    for (qsizetype at = 0; at < coded.size(); at += 255) {
        const QByteArray block = coded.mid(at, 255);
        blocks += char(block.size());
        blocks += block;
    }
    return blocks + '\0';
}

// A GIF of frames frames on a screen of width x height, each filling it, whose
// codes make codedPixels pixels, as an encoder writes them where that is
// width x height, else fewer or more than the frame holds.
inline QByteArray gifCoding(int width, int height, qint64 codedPixels, int frames = 1)
{
    QByteArray bytes("GIF89a");
    for (const int value : {width, height})
        appendLittleEndian16(bytes, value);
    bytes += QByteArray("\x80\0\0\0\0\0\xFF\xFF\xFF", 9); // two colours, black and white
    const QByteArray run = gifCodedRun(codedPixels);
    for (int i = 0; i < frames; ++i) {
        bytes += QByteArray("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8); // a tenth of a second each
        bytes += ',';
        for (const int value : {0, 0, width, height})
            appendLittleEndian16(bytes, value);
        bytes += QByteArray("\0\x02", 2); // no colours of its own, codes of two bits
        bytes += run;
    }
    return bytes + ';';
}

// CRC-32 of a PNG chunk's type and data, which decoders check.
inline std::uint32_t pngCrc(QByteArrayView bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= std::uint8_t(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

inline void appendBigEndian32(QByteArray &bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += char((value >> shift) & 0xFF);
}

// A compressed text chunk (zTXt) whose text inflates to inflatedBytes.
inline QByteArray zTextChunk(int inflatedBytes)
{
    // qCompress puts the length in front of the zlib stream.
    const QByteArray body = QByteArray("Comment\0\0", 9) + qCompress(QByteArray(inflatedBytes, 'a'), 9).mid(4);
    QByteArray chunk;
    appendBigEndian32(chunk, std::uint32_t(body.size()));
    const QByteArray typed = "zTXt" + body;
    chunk += typed;
    appendBigEndian32(chunk, pngCrc(typed));
    return chunk;
}

// A small PNG whose header chunk declares width x height, its check sum right.
inline QByteArray pngDeclaring(int width, int height)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png = encoded(image, "PNG");
    QByteArray header;
    appendBigEndian32(header, std::uint32_t(width));
    appendBigEndian32(header, std::uint32_t(height));
    png.replace(16, 8, header);
    QByteArray crc;
    appendBigEndian32(crc, pngCrc(QByteArrayView(png).sliced(12, 17)));
    return png.replace(29, 4, crc);
}

// png with count compressed text chunks after its header chunk.
inline QByteArray withTextChunks(QByteArray png, int count, int inflatedBytes)
{
    const QByteArray chunk = zTextChunk(inflatedBytes);
    constexpr int AfterHeader = 8 + 25;
    for (int i = 0; i < count; ++i)
        png.insert(AfterHeader, chunk);
    return png;
}

// An icon file whose one directory entry says width x height and holds picture.
inline QByteArray iconHolding(const QByteArray &picture, int width, int height)
{
    QByteArray bytes("\0\0\1\0\1\0", 6);
    const auto append16 = [&bytes](int value) {
        bytes += char(value & 0xFF);
        bytes += char((value >> 8) & 0xFF);
    };
    bytes += char(width);
    bytes += char(height);
    bytes += QByteArray("\0\0", 2);
    append16(1);
    append16(32);
    const int offset = 6 + 16;
    for (const qint64 value : {qint64(picture.size()), qint64(offset)}) {
        append16(int(value & 0xFFFF));
        append16(int(value >> 16));
    }
    return bytes + picture;
}

// A BMP file of width x height in 8-bit run-length coding whose runs end at
// once: some 70 bytes that a decoder makes a picture of every pixel of.
inline QByteArray rle8Bitmap(int width, int height)
{
    QByteArray bytes("BM", 2);
    const auto append32 = [&bytes](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char((value >> shift) & 0xFF);
    };
    const auto append16 = [&bytes](int value) {
        bytes += char(value & 0xFF);
        bytes += char((value >> 8) & 0xFF);
    };
    constexpr int Offset = 14 + 40 + 8;
    append32(Offset + 2);
    append32(0);
    append32(Offset);
    append32(40);
    append32(std::uint32_t(width));
    append32(std::uint32_t(height));
    append16(1);
    append16(8);
    append32(1); // run-length coded, 8 bits
    append32(2);
    append32(0);
    append32(0);
    append32(2);
    append32(0);
    append32(0x00FFFFFF);
    append32(0x000000FF);
    return bytes + QByteArray("\0\1", 2); // the end of the picture
}

// A \pict group of RTF holding a device-independent bitmap of width x height
// in 8-bit run-length coding, some 1 KB: 256 lines begin with 255 pixels of
// the second colour, made of shade so that no two groups hold the same
// picture. goal is the group's size words, as \picwgoal3000\pichgoal3000, or empty.
inline QByteArray rtfBitmapGroup(int width, int height, int shade, const QByteArray &goal)
{
    const QByteArray runs = QByteArray("\xFF\x01\x00\x00", 4).repeated(256) + QByteArray("\0\1", 2);
    QByteArray bitmap = rle8Bitmap(width, height).mid(14).chopped(2) + runs;
    for (int shift = 0; shift < 32; shift += 8)
        bitmap[20 + shift / 8] = char((runs.size() >> shift) & 0xFF);
    bitmap[44] = char(shade & 0xFF);
    bitmap[45] = char((shade >> 8) & 0xFF);
    return "{\\pict\\dibitmap0\\picw" + QByteArray::number(width) + "\\pich" + QByteArray::number(height) + goal
           + ' ' + bitmap.toHex() + '}';
}

} // namespace PictureFixtures
