#include "platform/BoundedPicture.h"

#include "PictureFixtures.h"
#include "ResourceLimit.h"

#include <QBuffer>
#include <QImageReader>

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
    for (const auto &c : cases)
        ASSERT_EQ(JpegFrameOf(c.bytes).has_value(), c.read) << c.why;
    for (const auto &c : cases) {
        bool tooLarge = true;
        EXPECT_EQ(readBoundedPicture(c.bytes, &tooLarge).isNull(), !c.read) << c.why;
        EXPECT_FALSE(tooLarge) << c.why;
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

TEST(BoundedPicture, AnIconIsMeasuredByThePictureItHolds)
{
    using PictureFixtures::iconHolding;
    const QByteArray large = PictureFixtures::encoded(PictureFixtures::blank(4000, 4000, QImage::Format_Mono), "png");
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
