#include "platform/BoundedPicture.h"

#include "PictureFixtures.h"

#include <gtest/gtest.h>

using PictureFixtures::jpegHeader;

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
