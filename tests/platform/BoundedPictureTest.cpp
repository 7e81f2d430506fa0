#include "platform/BoundedPicture.h"
#include "platform/GifWalk.h"
#include "platform/JpegFrame.h"
#include "platform/MachineFaults.h"
#include "platform/PictureBudget.h"
#include "platform/PictureClipboard.h"

#include "PictureFixtures.h"
#include "ResourceLimit.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QMimeData>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

using PictureFixtures::jpegHeader;

namespace {

QImage readBoundedPicture(QByteArray bytes, bool *tooLarge, const char *format = nullptr)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return ReadBoundedPicture(reader, {}, tooLarge);
}

} // namespace

TEST(JpegFrame, OnePassOnlyForASequentialHuffmanFrameWhoseFirstScanHoldsEveryComponent)
{
    const QByteArray exif = QByteArray("\xFF\xE1\x00\x10", 4) + QByteArray(14, 'x');
    const struct {
        QByteArray bytes;
        int components;
        bool onePass;
        const char *why;
    } cases[] = {
        {jpegHeader(0xC0, 640, 480, 3, 3), 3, true, "baseline"},
        {jpegHeader(0xC1, 640, 480, 1, 1), 1, true, "extended sequential grey"},
        {jpegHeader(0xC0, 640, 480, 3, 1), 3, false, "baseline, one component a scan"},
        {jpegHeader(0xC2, 640, 480, 3, 1), 3, false, "progressive"},
        {jpegHeader(0xC2, 640, 480, 4, 4), 4, false, "progressive CMYK"},
        {jpegHeader(0xC6, 640, 480, 1, 1), 1, false, "differential progressive"},
        {jpegHeader(0xC9, 640, 480, 3, 3), 3, false, "arithmetic sequential"},
        {jpegHeader(0xCA, 640, 480, 3, 3), 3, false, "arithmetic progressive"},
        {jpegHeader(0xCE, 640, 480, 3, 3), 3, false, "arithmetic differential progressive"},
        {jpegHeader(0xC0, 640, 480, 3, 3).insert(2, exif), 3, true, "after an application segment"},
        {jpegHeader(0xC0, 640, 480, 3, 3).insert(2, QByteArray("\xFF\xFF", 2)), 3, true, "after fill bytes"},
        {jpegHeader(0xC2, 640, 480, 3, 1).insert(2, QByteArray(1, '\0')), 3, false, "after a stray byte"},
        {jpegHeader(0xC2, 640, 480, 4, 4).insert(2, exif + "\x12\xFF\x00"), 4, false, "garbage between segments"},
    };
    for (const auto &c : cases) {
        const std::optional<TJpegFrame> frame = JpegFrameOf(c.bytes);
        ASSERT_TRUE(frame) << c.why;
        EXPECT_EQ(frame->Components, c.components) << c.why;
        EXPECT_EQ(frame->OnePass, c.onePass) << c.why;
    }
}

TEST(JpegFrame, NoneWithoutAFrameAndAFirstScan)
{
    const QByteArray header = jpegHeader(0xC2, 640, 480, 3, 3);
    const QByteArray cases[] = {
        header.left(header.indexOf("\xFF\xDA")), // the scan missing
        header.left(4),
        QByteArray("\xFF\xD8\xFF\xD9", 4), // the end at once
        QByteArray("\x89PNG\r\n\x1A\n", 8),
        jpegHeader(0xC0, 640, 480, 0, 0),
        QByteArray("\xFF\xD8\xFF\xE0\x00\x01", 6), // a length shorter than itself
    };
    for (const QByteArray &bytes : cases)
        EXPECT_FALSE(JpegFrameOf(bytes)) << bytes.toHex().constData();
}

TEST(BoundedPicture, AStrayByteAfterTheStartDoesNotHideAJpegFrame)
{
    // Progressive: its three components count for each pixel.
    QByteArray bytes = PictureFixtures::encoded(PictureFixtures::blank(2800, 2800, QImage::Format_RGB32), "jpeg", true);
    ASSERT_FALSE(bytes.isEmpty());
    bytes.insert(2, '\x7F');
    bool tooLarge = false;
    EXPECT_TRUE(readBoundedPicture(bytes, &tooLarge).isNull());
    EXPECT_TRUE(tooLarge);
}

TEST(BoundedPicture, AJpegWithMoreScansThanPicturesHoldIsRefusedBeforeItIsDecoded)
{
    using PictureFixtures::withEmptyScans;
    // libjpeg writes a grey progressive picture in 6 scans and walks all of
    // its 125,000 blocks once for each.
    const QByteArray grey = PictureFixtures::encoded(PictureFixtures::blank(2828, 2828, QImage::Format_Grayscale8), "jpeg", true);
    const QByteArray colour = PictureFixtures::encoded(PictureFixtures::blank(64, 48, QImage::Format_RGB32), "jpeg", true);
    ASSERT_FALSE(grey.isEmpty());
    const struct {
        QByteArray bytes;
        bool read;
        const char *why;
    } cases[] = {
        {colour, true, "colour as libjpeg writes it"},
        {withEmptyScans(colour, MaxJpegScans - 10), true, "at the cap"},
        {withEmptyScans(grey, 20000), false, "20,000 scans"},
        {withEmptyScans(grey, 20000).chopped(2), false, "20,000 scans without an end"},
        {withEmptyScans(colour, MaxJpegScans - 9), false, "one past the cap"},
    };
    for (const auto &c : cases) {
        bool tooManyScans = c.read;
        ASSERT_EQ(JpegFrameOf(c.bytes, &tooManyScans).has_value(), c.read) << c.why;
        EXPECT_EQ(tooManyScans, !c.read) << c.why;
    }
    // Refused as too large, so that a reader counts it among the pictures it left out.
    for (const auto &c : cases) {
        bool tooLarge = c.read;
        EXPECT_EQ(readBoundedPicture(c.bytes, &tooLarge).isNull(), !c.read) << c.why;
        EXPECT_EQ(tooLarge, !c.read) << c.why;
    }
}

TEST(BoundedPicture, APngsTextIsNotInflatedAndItsPixelsStay)
{
    // Twenty chunks of 4 MiB of text each in some 80 KB.
    const QByteArray textual =
        PictureFixtures::withTextChunks(PictureFixtures::encoded(PictureFixtures::blank(1, 1, QImage::Format_RGB32), "png"), 20, 4 << 20);
    const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 60, .memoryBytes = 1LL << 30}, [&] {
        bool tooLarge = false;
        const QImage picture = readBoundedPicture(textual, &tooLarge);
        return picture.size() == QSize(1, 1) && picture.textKeys().isEmpty() && !tooLarge ? 0 : 1;
    });
    EXPECT_EQ(usage.ExitCode, 0);
    EXPECT_LT(usage.PeakGrowthBytes, 8 * textual.size() + (64LL << 20));

    // Transparency is kept with the pixels.
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgba(0, 0, 0, 0), qRgb(255, 0, 0)});
    indexed.setPixel(0, 0, 0);
    indexed.setPixel(1, 0, 1);
    bool tooLarge = false;
    const QImage read = readBoundedPicture(PictureFixtures::withTextChunks(PictureFixtures::encoded(indexed, "png"), 1, 100), &tooLarge);
    ASSERT_EQ(read.size(), QSize(2, 1));
    EXPECT_EQ(qAlpha(read.pixel(0, 0)), 0);
    EXPECT_EQ(read.pixel(1, 0), qRgb(255, 0, 0));
}

namespace {

// A smooth picture, as a camera's.
QImage gradient(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), 128));
    return image;
}

} // namespace

// A JPEG picture ends where its segments lead to its end marker: an end
// marker inside a segment (an Exif block's thumbnail) is none, and what
// follows the end is no part of the picture. Comments, Exif and colour
// profiles are counted apart.
TEST(JpegFrame, APictureEndsAtTheEndMarkerItsSegmentsLeadTo)
{
    const QByteArray jpeg = PictureFixtures::encoded(gradient(QSize(64, 48)), "jpeg");
    const QByteArray thumbnail = PictureFixtures::encoded(gradient(QSize(8, 6)), "jpeg");
    const QByteArray exif = PictureFixtures::withSegments(jpeg, 0xE1, 6 + thumbnail.size(), "Exif\0\0" + thumbnail);
    const QByteArray comments = PictureFixtures::withSegments(jpeg, 0xFE, 1 << 20);
    const QByteArray page = "<html><body><p>Kein Bild</p></body></html>";
    const QByteArray inCodedData = PictureFixtures::withinCodedData(jpeg, PictureFixtures::jpegSegment(0xFE, QByteArray(100, 'x')));
    const struct {
        QByteArray bytes;
        qint64 length;
        qint64 metadata;
        const char *why;
    } cases[] = {
        {jpeg, jpeg.size(), 0, "as Qt writes it"},
        {jpeg + page, jpeg.size(), 0, "a web page after its end"},
        {jpeg + QByteArray(5 << 20, 'x'), jpeg.size(), 0, "5 MB after its end"},
        {exif + page, exif.size(), 4 + 6 + thumbnail.size(), "a thumbnail in its Exif block"},
        {comments, comments.size(), comments.size() - jpeg.size(), "a megabyte of comments"},
        {PictureFixtures::withSegments(jpeg, 0xE2, 100, "ICC_PROFILE"), jpeg.size() + 104, 104, "a colour profile"},
        {PictureFixtures::withSegments(jpeg, 0xE3, 100), jpeg.size() + 104, 0, "a segment its decoder passes over"},
        {QByteArray(jpeg).insert(jpeg.size() - 2, QByteArray(1 << 20, '\0')), jpeg.size() + (1 << 20), 0,
         "zeros before its end"},
        {inCodedData, inCodedData.size(), 100, "a comment within its coded data, left empty"},
    };
    for (const auto &c : cases) {
        const std::optional<TJpegFrame> frame = JpegFrameOf(c.bytes);
        ASSERT_TRUE(frame) << c.why;
        EXPECT_EQ(frame->Length, c.length) << c.why;
        EXPECT_EQ(frame->MetadataBytes, c.metadata) << c.why;
        EXPECT_EQ(PictureBytesDecoded(c.bytes), c.bytes.left(c.length)) << c.why;
    }
    // A PNG picture ends with its end chunk, found by the chunks' lengths;
    // one without it is taken whole, as far as its decoder goes.
    const QByteArray png = PictureFixtures::encoded(gradient(QSize(4, 4)), "png");
    const QByteArray iendInText = PictureFixtures::withTextChunks(png, 1, 100).replace("Comment", "IENDtxt");
    ASSERT_TRUE(iendInText.contains("IENDtxt"));
    EXPECT_EQ(PictureBytesDecoded(png + page), png);
    EXPECT_EQ(PictureBytesDecoded(iendInText + page), iendInText);
    EXPECT_EQ(PictureBytesDecoded(png.chopped(12) + page), png.chopped(12) + page);
}

// Qt's JPEG decoder holds comments, Exif blocks and colour profiles whole and
// copies them again, a comment into text five times its bytes; a picture is
// handed to it without them, read from bytes or from a file, and its pixels
// stay those of the picture as it is, also where one stands within its coded
// data and ends the pixels there. Only the bytes its pixels need are kept as
// they are.
TEST(BoundedPicture, AJpegsMetadataIsNotHandedToItsDecoder)
{
    using PictureFixtures::jpegSegment;
    const QImage source = gradient(QSize(64, 48));
    const QByteArray jpeg = PictureFixtures::encoded(source, "jpeg");
    QByteArray iccProfile = "ICC_PROFILE";
    iccProfile += QByteArray("\0\1\1", 3) + QColorSpace(QColorSpace::SRgb).iccProfile();
    const QByteArray thumbnail = PictureFixtures::encoded(gradient(QSize(8, 6)), "jpeg");
    const QByteArray restarts = PictureFixtures::jpegWithRestarts(64, 48);
    const qsizetype restart = restarts.indexOf(QByteArray("\xFF\xD3", 2), restarts.size() / 2);
    const QByteArray comment = jpegSegment(0xFE, "Beschreibung: " + QByteArray(2000, 'x'));
    const struct {
        QByteArray bytes;
        const char *why;
    } cases[] = {
        {PictureFixtures::withSegments(jpeg, 0xFE, 20 << 20, "Beschreibung: "), "20 MB of comments"},
        {PictureFixtures::withSegments(jpeg, 0xE2, iccProfile.size(), iccProfile), "a colour profile"},
        {PictureFixtures::withSegments(jpeg, 0xE2, 20 << 20, "ICC_PROFILE"), "20 MB of colour profile"},
        {PictureFixtures::withSegments(jpeg, 0xE1, 6 + thumbnail.size(), "Exif\0\0" + thumbnail), "a thumbnail"},
        {PictureFixtures::withinCodedData(jpeg, comment), "a comment within its coded data"},
        {PictureFixtures::withinCodedData(jpeg, jpegSegment(0xE2, iccProfile)), "a colour profile within its coded data"},
        {PictureFixtures::withinCodedData(jpeg, comment + comment), "two comments within its coded data"},
        {restarts, "restarts"},
        {QByteArray(restarts).insert(restart + 2, comment), "a comment after a restart"},
        {QByteArray(restarts).insert(restart, comment), "a comment before a restart"},
    };
    ASSERT_TRUE(QImage::fromData(cases[0].bytes, "jpeg").textKeys().contains(QStringLiteral("Beschreibung")));
    ASSERT_TRUE(QImage::fromData(cases[1].bytes, "jpeg").colorSpace().isValid());
    const QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("bild.jpg"));
    for (const auto &c : cases) {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(c.bytes) == c.bytes.size());
        file.close();
        // Its pixels as they are, without the colour profile Qt tells.
        QImage plain = QImage::fromData(c.bytes, "jpeg");
        plain.setColorSpace({});
        bool tooLarge = true;
        const QImage fromBytes = readBoundedPicture(c.bytes, &tooLarge);
        EXPECT_FALSE(tooLarge) << c.why;
        const TPictureRead fromFile = ReadBoundedPictureFile(fileName);
        for (const QImage &picture : {fromBytes, fromFile.Picture}) {
            ASSERT_EQ(picture.size(), source.size()) << c.why;
            EXPECT_TRUE(picture.textKeys().isEmpty()) << c.why;
            EXPECT_FALSE(picture.colorSpace().isValid()) << c.why;
            EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), plain.convertToFormat(QImage::Format_RGB32))
                << c.why;
        }
        const TKeptPictureUse use = KeptPictureUseOf(c.bytes, "jpeg", QSize(400, 300));
        EXPECT_EQ(use, c.bytes.size() > MostKeptPictureBytes(source.size()) ? TKeptPictureUse::DecodedOnceFitted
                                                                             : TKeptPictureUse::DecodedAtEachUse)
            << c.why;
    }
    EXPECT_EQ(KeptPictureUseOf(jpeg, "jpeg", QSize(400, 300)), TKeptPictureUse::DecodedAtEachUse);
}

// Qt's decoders give up on memory they do not get as on broken data: a
// picture the machine has not the memory to decode is refused for that, from
// a file or from the clipboard, and a broken one still for its format.
TEST(BoundedPicture, APictureRefusedMemoryIsToldSo)
{
    const QImage source = gradient(QSize(64, 48));
    const auto machineWorksAgain = qScopeGuard([] { ImageReaderFaults::RefuseSize({}); });
    const QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("bild"));
    const auto readAsFileAndPasted = [&](const QByteArray &bytes, const char *kind) {
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
        file.close();
        QMimeData data;
        data.setData(QStringLiteral("image/") + QLatin1String(kind), bytes);
        return std::pair{ReadBoundedPictureFile(fileName), PictureFromMimeData(&data, {})};
    };
    ImageReaderFaults::RefuseSize(source.size());
    for (const char *kind : {"png", "jpeg", "bmp"}) {
        const auto [fromFile, pasted] = readAsFileAndPasted(PictureFixtures::encoded(source, kind), kind);
        EXPECT_TRUE(fromFile.Picture.isNull() && pasted.Picture.isNull()) << kind;
        EXPECT_EQ(PictureFileRefusalText(fileName, fromFile.Refusal),
                  QStringLiteral("Die Grafik aus der Datei \"%1\" konnte nicht geladen werden, weil der "
                                 "Arbeitsspeicher dafür nicht ausreicht.")
                      .arg(fileName))
            << kind;
        EXPECT_EQ(ClipboardPictureErrorText(pasted.Refusal),
                  QStringLiteral("Die Grafik aus der Zwischenablage konnte nicht geladen werden, weil der "
                                 "Arbeitsspeicher dafür nicht ausreicht."))
            << kind;
    }
    ImageReaderFaults::RefuseSize({});
    QByteArray broken = PictureFixtures::encoded(source, "png");
    broken.replace(broken.indexOf("IDAT") + 4, 40, QByteArray(40, 'x'));
    const auto [fromFile, pasted] = readAsFileAndPasted(broken, "png");
    EXPECT_EQ(fromFile.Refusal, TPictureRefusal::Unreadable);
    EXPECT_EQ(pasted.Refusal, TPictureRefusal::Unreadable);
}

TEST(BoundedPicture, AnIconIsMeasuredByThePictureItHolds)
{
    using PictureFixtures::iconHolding;
    // 64 million one-bit pixels, handed out whole, cost 256 MB in 32 bits.
    const QByteArray large = PictureFixtures::encoded(PictureFixtures::blank(8000, 8000, QImage::Format_Mono), "png");
    bool tooLarge = false;
    EXPECT_TRUE(readBoundedPicture(iconHolding(large, 16, 16), &tooLarge, "ico").isNull());
    EXPECT_TRUE(tooLarge);

    const QByteArray small = PictureFixtures::withTextChunks(PictureFixtures::encoded(PictureFixtures::blank(24, 24, QImage::Format_RGB32), "png"), 1, 100);
    const QImage read = readBoundedPicture(iconHolding(small, 16, 16), &tooLarge, "ico");
    EXPECT_EQ(read.size(), QSize(24, 24));
    EXPECT_TRUE(read.text(QStringLiteral("Comment")).isEmpty());
    EXPECT_FALSE(tooLarge);

    // An icon of bitmaps as Qt writes it.
    EXPECT_EQ(readBoundedPicture(PictureFixtures::encoded(PictureFixtures::blank(32, 32, QImage::Format_ARGB32), "ico"), &tooLarge).size(), QSize(32, 32));
}

namespace {

// A PNG file of width x height at the bit depth with a colour table (none for
// grey and true colour), the upper half of index 1 (for grey and colour the
// largest value) and the lower half of 0, made by hand: Qt writes no palettes
// of 2 or 4 bits.
QByteArray pngOf(int width, int height, int bitDepth, int colourType, const QList<QRgb> &palette)
{
    using PictureFixtures::appendBigEndian32;
    const auto chunk = [](const char *type, const QByteArray &body) {
        QByteArray bytes;
        appendBigEndian32(bytes, std::uint32_t(body.size()));
        const QByteArray typed = type + body;
        bytes += typed;
        appendBigEndian32(bytes, PictureFixtures::pngCrc(typed));
        return bytes;
    };
    QByteArray header;
    appendBigEndian32(header, std::uint32_t(width));
    appendBigEndian32(header, std::uint32_t(height));
    header += char(bitDepth);
    header += char(colourType);
    header += QByteArray(3, '\0');
    const int channels = colourType == 2 ? 3 : 1;
    const int rowBytes = (width * bitDepth * channels + 7) / 8;
    QByteArray pixels;
    for (int y = 0; y < height; ++y) {
        pixels += '\0'; // no filter
        if (y >= height / 2) {
            pixels += QByteArray(rowBytes, '\0');
            continue;
        }
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width * channels; ++x) {
            const int bit = x * bitDepth;
            const int value = colourType == 3 ? 1 : (1 << bitDepth) - 1;
            row[bit / 8] = char(std::uint8_t(row[bit / 8]) | std::uint8_t(value << (8 - bitDepth - bit % 8)));
        }
        pixels += row;
    }
    QByteArray table;
    for (const QRgb colour : palette)
        for (const int channel : {qRed(colour), qGreen(colour), qBlue(colour)})
            table += char(channel);
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    png += chunk("IHDR", header);
    if (!table.isEmpty())
        png += chunk("PLTE", table);
    png += chunk("IDAT", qCompress(pixels, 9).mid(4));
    return png + chunk("IEND", {});
}

QImage readFitted(QByteArray bytes, QSize box, const char *format = nullptr)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return ReadBoundedPicture(reader, box);
}

} // namespace

// Qt's PNG decoder, asked to shrink a picture of a one-bit palette, hands out
// black and white; the door reads it whole and scales it after.
TEST(BoundedPicture, APngKeepsItsColoursShrunkOrNot)
{
    const QRgb red = qRgb(220, 20, 20);
    const QRgb blue = qRgb(20, 40, 200);
    // Blue, then red for every other index.
    const auto palette = [&](int count) {
        QList<QRgb> colours(count, red);
        colours[0] = blue;
        return colours;
    };
    const struct {
        int bitDepth;
        int colourType;
        QList<QRgb> palette;
        QRgb upper;
        QRgb lower;
        const char *why;
    } kinds[] = {
        {1, 3, {blue, red}, red, blue, "one-bit palette, two colours"},
        {1, 3, {red, red}, red, red, "one-bit palette, one colour"},
        {2, 3, palette(4), red, blue, "two-bit palette"},
        {4, 3, palette(16), red, blue, "four-bit palette"},
        {8, 3, palette(256), red, blue, "eight-bit palette"},
        {1, 0, {}, qRgb(255, 255, 255), qRgb(0, 0, 0), "one-bit grey"},
        {8, 0, {}, qRgb(255, 255, 255), qRgb(0, 0, 0), "eight-bit grey"},
        {8, 2, {}, qRgb(255, 255, 255), qRgb(0, 0, 0), "true colour"},
    };
    for (const auto &kind : kinds) {
        // Shrunk by a factor Qt's decoder does not halve its way to.
        const QByteArray png = pngOf(1000, 700, kind.bitDepth, kind.colourType, kind.palette);
        for (const QSize box : {QSize(400, 280), QSize(1200, 1200)}) {
            const QImage picture = readFitted(png, box, "png");
            ASSERT_EQ(picture.size(), QSize(1000, 700).boundedTo(box)) << kind.why;
            EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 4), QColor(kind.upper))
                << kind.why << " in " << box.width();
            EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() * 3 / 4), QColor(kind.lower))
                << kind.why << " in " << box.width();
        }
    }
}

namespace {

QByteArray gzipped(const QByteArray &bytes)
{
    // A gzip header before the deflated data, as an .svgz file holds it.
    return QByteArray("\x1F\x8B\x08\x00\x00\x00\x00\x00\x02\x03", 10) + qCompress(bytes, 9).mid(6);
}

// An uncompressed Targa picture of width x height in 24 bits.
QByteArray targa(int width, int height)
{
    QByteArray bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = char(width & 0xFF);
    bytes[13] = char(width >> 8);
    bytes[14] = char(height & 0xFF);
    bytes[15] = char(height >> 8);
    bytes[16] = 24;
    return bytes + QByteArray(width * height * 3, '\x40');
}

} // namespace

// Only the kinds of picture the program's files hold are read, whatever the
// reader is told or the file is named: Qt's other decoders are not measured.
TEST(BoundedPicture, OnlyBitmapsPngJpegGifAndIconsAreRead)
{
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100000\" height=\"100000\"/>";
    const QImage small = PictureFixtures::blank(40, 30, QImage::Format_RGB32);
    // Qt writes no GIF: one white pixel.
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00\x2C\x00\x00\x00\x00"
                         "\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                         35);
    const struct {
        QByteArray bytes;
        const char *suffix;
        QSize read; // none where it is refused
    } cases[] = {
        {svg, "svg", {}},
        {gzipped(svg + QByteArray(1 << 20, ' ')), "svgz", {}},
        {PictureFixtures::encoded(small, "tiff"), "tif", {}},
        {PictureFixtures::encoded(small, "webp"), "webp", {}},
        {targa(40, 30), "tga", {}},
        {PictureFixtures::encoded(small, "ppm"), "ppm", {}},
        {PictureFixtures::encoded(small, "xpm"), "xpm", {}},
        {PictureFixtures::encoded(small, "bmp"), "bmp", small.size()},
        {PictureFixtures::encoded(small, "png"), "png", small.size()},
        {PictureFixtures::encoded(small, "jpeg"), "jpg", small.size()},
        {gif, "gif", QSize(1, 1)},
        {PictureFixtures::encoded(small, "ico"), "ico", small.size()},
    };
    for (const auto &c : cases) {
        ASSERT_FALSE(c.bytes.isEmpty()) << c.suffix;
        EXPECT_EQ(PictureFileSuffixes().contains(QLatin1String(c.suffix)), c.read.isValid()) << c.suffix;
        // Told another of the program's kinds, the reader reads that kind only.
        for (const char *format : {static_cast<const char *>(nullptr), c.suffix, "svg", "gif"}) {
            bool tooLarge = true;
            const QImage picture = readBoundedPicture(c.bytes, &tooLarge, format);
            const bool otherKind = QByteArrayView(format) == "gif" && QByteArrayView(c.suffix) != "gif";
            EXPECT_EQ(picture.isNull() ? QSize() : picture.size(), otherKind ? QSize() : c.read)
                << c.suffix << " as " << (format ? format : "none");
            EXPECT_FALSE(tooLarge) << c.suffix;
        }
        // A file decided by its name, as Qt does for one without a format.
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("bild.") + QLatin1String(c.suffix)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QImageReader reader(&file);
        EXPECT_EQ(ReadBoundedPicture(reader).isNull(), !c.read.isValid()) << c.suffix;
    }
}

// libjpeg walks every block of a frame however small it decodes it: a few
// bytes that declare a frame of 16,384 x 16,384 in colour cost as much time as
// a camera's picture of 270 million pixels.
TEST(BoundedPicture, AJpegIsChargedByItsFrameWhereverItIsShrunk)
{
    const QByteArray small = PictureFixtures::encoded(PictureFixtures::blank(16, 16, QImage::Format_RGB32), "jpeg");
    const QByteArray huge = PictureFixtures::withFrameSize(small, 16384, 16384);
    ASSERT_TRUE(JpegFrameOf(huge) && JpegFrameOf(huge)->OnePass);
    for (const QSize box : {QSize(), QSize(400, 280), QSize(1, 1)}) {
        bool tooLarge = false;
        EXPECT_TRUE(readFitted(huge, box).isNull()) << box.width();
        QBuffer buffer;
        buffer.setData(huge);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        EXPECT_TRUE(ReadBoundedPicture(reader, box, &tooLarge).isNull());
        EXPECT_TRUE(tooLarge) << box.width();
    }

    // Frames within the cap are charged to the file's budget by their
    // samples: a file of a hundred of them decodes no more than one of ten,
    // and those past the budget are not decoded at all.
    const QByteArray large = PictureFixtures::withFrameSize(small, 4096, 4096);
    const auto decodeAll = [&large](int count) {
        return RunWithResourceLimits({.cpuSeconds = 120, .memoryBytes = 1LL << 30}, [&large, count] {
            const TPictureBudget budget(qint64(count) * large.size());
            const qint64 decodedBefore = DecodedPicturePixels();
            int decoded = 0;
            for (int i = 0; i < count; ++i)
                decoded += readFitted(large, QSize(200, 200)).isNull() ? 0 : 1;
            return DecodedPicturePixels() - decodedBefore == decoded * 4096LL * 4096 ? decoded : 0;
        });
    };
    const ChildUsage ten = decodeAll(10);
    const ChildUsage hundred = decodeAll(100);
    EXPECT_GT(ten.ExitCode, 0);
    EXPECT_EQ(hundred.ExitCode, ten.ExitCode);
}

// Qt scales a 16-bit grey picture through a copy of 64 bits a pixel, which
// the door counts: one at the pixel cap is refused, a smaller one read within it.
TEST(BoundedPicture, ASixteenBitGreyPngIsCountedByTheCopyItIsScaledThrough)
{
    const struct {
        int side;
        bool read;
    } cases[] = {{1800, true}, {2828, false}};
    for (const auto &c : cases) {
        const QByteArray png = PictureFixtures::encoded(PictureFixtures::blank(c.side, c.side, QImage::Format_Grayscale16), "png");
        ASSERT_FALSE(png.isEmpty());
        const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 60, .memoryBytes = 1LL << 30}, [&png] {
            return readFitted(png, QSize(400, 280)).isNull() ? 1 : 0;
        });
        EXPECT_EQ(usage.ExitCode, c.read ? 0 : 1) << c.side;
        EXPECT_LT(usage.PeakGrowthBytes, MaxPicturePixels * 8) << c.side;
    }
}

namespace {

// What the door hands out for a picture of bytes on each of its ways in.
struct TPictureWay {
    const char *name;
    std::function<QImage(const QByteArray &, QSize, bool *)> read;
};

const TPictureWay PictureWays[] = {
    {"a picked file, as a picture folder reads it too",
     [](const QByteArray &bytes, QSize box, bool *tooLarge) {
         QTemporaryDir folder;
         QFile file(folder.filePath(QStringLiteral("bild.gif")));
         if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
             return QImage();
         file.close();
         if (!file.open(QIODevice::ReadOnly))
             return QImage();
         QImageReader reader(&file, "gif");
         return ReadBoundedPicture(reader, box, tooLarge);
     }},
    {"a record's or an exchange file's picture",
     [](const QByteArray &bytes, QSize box, bool *tooLarge) { return ReadBoundedPicture(bytes, "GIF", box, tooLarge); }},
    {"a pasted image/gif",
     [](const QByteArray &bytes, QSize box, bool *tooLarge) {
         QMimeData data;
         data.setData(QStringLiteral("image/gif"), bytes);
         const TPictureRead read = PictureFromMimeData(&data, box);
         *tooLarge = read.Refusal == TPictureRefusal::TooLarge;
         return read.Picture;
     }},
};

} // namespace

// Qt measures a GIF by its first frame where the screen is ten times larger,
// but decodes a picture of the whole screen: 35 bytes could cost 244 MiB.
TEST(BoundedPicture, AGifIsMeasuredByTheScreenItsDecoderFills)
{
    using PictureFixtures::gifOnScreen;
    const struct {
        QByteArray bytes;
        QSize measured; // none where it is refused as too large
        const char *why;
    } cases[] = {
        {gifOnScreen(8000, 8000), {}, "a screen of 64 million pixels"},
        {gifOnScreen(16385, 10), {}, "a screen longer than a side may be"},
        {gifOnScreen(2010, 2010), QSize(2010, 2010), "a screen Qt measures by its frame"},
        {gifOnScreen(2000, 2000), QSize(2000, 2000), "a screen Qt measures itself"},
        {gifOnScreen(0, 0, 2999, 0), QSize(3000, 1), "no screen: the frame's extent"},
        {gifOnScreen(40, 30, 3000, 3000), QSize(40, 30), "a frame off the screen"},
    };
    const QSize box(400, 300);
    for (const auto &c : cases) {
        QSize measured;
        const TKeptPictureUse use = KeptPictureUseOf(c.bytes, "GIF", box, &measured);
        EXPECT_EQ(use == TKeptPictureUse::Refused ? QSize() : measured, c.measured) << c.why << ", a text's picture";
        for (const TPictureWay &way : PictureWays) {
            bool tooLarge = false;
            const QImage whole = way.read(c.bytes, {}, &tooLarge);
            EXPECT_EQ(whole.isNull() ? QSize() : whole.size(), c.measured) << c.why << ", " << way.name;
            EXPECT_EQ(tooLarge, !c.measured.isValid()) << c.why << ", " << way.name;
        }
    }

    // Each is charged to the file's budget by its screen: of twenty in a
    // file of some 700 bytes, no more are decoded than 64 MB hold.
    const QByteArray screen = gifOnScreen(2010, 2010);
    const qint64 screenBytes = 2010LL * 2010 * 4;
    for (const TPictureWay &way : PictureWays) {
        const TPictureBudget budget(20 * screen.size());
        qint64 decodedBytes = 0;
        int left = 0;
        for (int i = 0; i < 20; ++i) {
            bool tooLarge = false;
            const QImage picture = way.read(screen, {}, &tooLarge);
            decodedBytes += picture.isNull() ? 0 : screenBytes;
            left += tooLarge ? 1 : 0;
        }
        EXPECT_LE(decodedBytes, 8 * 20 * screen.size() + TPictureBudget::Allowance) << way.name;
        EXPECT_GT(decodedBytes, 0) << way.name;
        EXPECT_EQ(left, 20 - decodedBytes / screenBytes) << way.name;
        EXPECT_TRUE(budget.Exceeded()) << way.name;
    }
}

// Qt's GIF decoder walks every pixel the first frame's codes make, whatever
// the frame and the screen hold, until the codes end or make no sense.
TEST(GifWalk, CountsThePixelsTheFirstFramesCodesMake)
{
    using PictureFixtures::gifCoding;
    // Codes of three bits: clear, 7, 7 again, which no table holds yet, and the end.
    const QByteArray pastTheTable("GIF89a\x02\x00\x02\x00\x80\x00\x00"
                                  "\0\0\0\xFF\xFF\xFF"
                                  ",\0\0\0\0\x02\0\x02\0\0"
                                  "\x02\x02\xFC\x0B\x00;",
                                  35);
    const struct {
        QByteArray bytes;
        qint64 walked;
        const char *why;
    } cases[] = {
        {gifCoding(300, 200, 300 * 200), 300 * 200, "an encoder's codes for the frame"},
        {gifCoding(30, 20, 600, 3), 600, "the first of three frames"},
        {gifCoding(1, 1, 5'000'000), 5'000'000, "codes for millions on a screen of one"},
        {gifCoding(300, 200, 5), 5, "codes for fewer than the frame holds"},
        {PictureFixtures::gifOnScreen(8000, 8000), 1, "one pixel on a large screen"},
        {pastTheTable, 1, "a code the decoder stops at"},
        {QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14), 0, "no frame"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GifFirstFrameWalk(c.bytes), c.walked) << c.why;
}

// The door charges a GIF the pixels its decoder walks and refuses one whose
// codes make more than a picture may hold, before anything is decoded: 390 KB
// of codes make a billion pixels on a screen of one.
TEST(BoundedPicture, AGifCostsThePixelsItsCodesMakeTheDecoderWalk)
{
    using PictureFixtures::gifCoding;
    const struct {
        QByteArray bytes;
        qint64 walked; // 0 where it is refused as too large
        TKeptPictureUse use;
        const char *why;
    } cases[] = {
        {gifCoding(300, 200, 300 * 200), 300 * 200, TKeptPictureUse::DecodedAtEachUse, "an encoder's codes"},
        {gifCoding(300, 200, 300 * 200, 3), 300 * 200, TKeptPictureUse::DecodedAtEachUse, "three frames"},
        {gifCoding(300, 200, 1000), 300 * 200, TKeptPictureUse::DecodedAtEachUse, "codes for part of the frame"},
        {gifCoding(1, 1, 4'000'000), 4'000'000, TKeptPictureUse::DecodedOnceFitted, "four million on one"},
        {gifCoding(2000, 2000, MaxPicturePixels + 1), 0, TKeptPictureUse::Refused, "past the pixel cap"},
        {gifCoding(1, 1, 1'000'000'000), 0, TKeptPictureUse::Refused, "a billion on one"},
    };
    for (const auto &c : cases) {
        const qint64 before = DecodedPicturePixels();
        bool tooLarge = false;
        const QImage picture = ReadBoundedPicture(c.bytes, "GIF", {}, &tooLarge);
        EXPECT_EQ(DecodedPicturePixels() - before, c.walked) << c.why;
        EXPECT_EQ(picture.isNull(), c.walked == 0) << c.why;
        EXPECT_EQ(tooLarge, c.walked == 0) << c.why;
        EXPECT_EQ(KeptPictureUseOf(c.bytes, "GIF", QSize(400, 300)), c.use) << c.why;
    }
    EXPECT_EQ(ReadBoundedPicture(gifCoding(300, 200, 300 * 200, 3)).size(), QSize(300, 200));

    // A file's pictures walk no more together than its decoding budget holds.
    const QByteArray gif = gifCoding(1, 1, 4'000'000);
    const TPictureBudget budget(20 * gif.size());
    const qint64 before = DecodedPicturePixels();
    int read = 0;
    for (int i = 0; i < 20; ++i)
        read += ReadBoundedPicture(gif, "GIF").isNull() ? 0 : 1;
    EXPECT_GT(read, 0);
    EXPECT_TRUE(budget.Exceeded());
    EXPECT_EQ(DecodedPicturePixels() - before, read * 4'000'000LL);
    EXPECT_LE(4 * (DecodedPicturePixels() - before),
              20 * gif.size() * TPictureBudget::DecodedPerFileByte + TPictureBudget::DecodedAllowance);
}
