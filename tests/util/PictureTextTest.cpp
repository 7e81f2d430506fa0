/*
 * Tests round trips between images and Base64 text through GraphicToBase64 and Base64ToGraphic. It
 * also covers choosing a GraphicKind from a type name and the limits the decoder puts on damaged
 * or very large input. sampleImage gives a small image whose pixels all differ, and
 * fixtureAsBase64 reads encoded files from the test data folder. jpegOfQuality encodes with Qt's
 * own writer to give reference bytes for a JPEG quality.
 */
#include "util/PictureText.h"

#include "util/Base64.h"

#include "PictureFixtures.h"
#include "TestEnvironment.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace {

QImage sampleImage()
{
    // Each pixel mixes its column and row, up to 160 red and 160 green, so a lossy or shifted
    // decode cannot compare equal.
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(40 * x, 80 * y, 200));
    return image;
}

QString fixtureAsBase64(const QString &name)
{
    QFile file(TestEnvironment::dataFile(QStringLiteral("codecs/") + name));
    // A missing fixture gives empty text, so it shows up as a failed expectation on the decode,
    // not here.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Base64EncodeText(file.readAll());
}

QByteArray jpegOfQuality(const QImage &image, int quality)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return data;
}

}

TEST(PictureText, EachWritableKindEncodesWithItsLeadingBytesAndDecodesToTheSameSize)
{
    const struct { GraphicKind kind; QByteArray leading; } cases[] = {
        {GraphicKind::Bmp, "BM"},
        {GraphicKind::Jpeg, "\xFF\xD8\xFF"},
        {GraphicKind::Png, "\x89PNG\r\n\x1A\n"},
    };
    for (const auto &c : cases) {
        QString text;
        GraphicToBase64(sampleImage(), c.kind, 80, text);
        ASSERT_FALSE(text.isEmpty()) << int(c.kind);
        // The decoded bytes must begin with the signature of the requested format, which shows
        // that the kind chose the encoder.
        EXPECT_TRUE(Base64DecodeText(text).startsWith(c.leading)) << int(c.kind);
        const QImage back = Base64ToGraphic(text, c.kind);
        EXPECT_EQ(back.size(), QSize(5, 3)) << int(c.kind);
    }
}

TEST(PictureText, LosslessKindsKeepThePixels)
{
    for (const GraphicKind kind : {GraphicKind::Bmp, GraphicKind::Png}) {
        QString text;
        GraphicToBase64(sampleImage(), kind, 0, text);
        // Decoding may return another pixel format, so it is converted to RGB32 before the exact
        // comparison.
        EXPECT_EQ(Base64ToGraphic(text, kind).convertToFormat(QImage::Format_RGB32), sampleImage())
            << int(kind);
    }
}

TEST(PictureText, GifIsReadButNotWritten)
{
    const QImage gif = Base64ToGraphic(fixtureAsBase64(QStringLiteral("three-by-two.gif")), GraphicKind::Gif);
    ASSERT_EQ(gif.size(), QSize(3, 2));
    EXPECT_EQ(gif.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(gif.pixel(0, 1), qRgb(255, 255, 255));

    QString text = QStringLiteral("old");
    // GIF has no writer here: text is cleared from "old" to empty rather than left as it was.
    GraphicToBase64(sampleImage(), GraphicKind::Gif, 0, text);
    EXPECT_TRUE(text.isEmpty());
}

TEST(PictureText, JpegQualityOutsideOneToHundredIsNinety)
{
    // Reference bytes from Qt's writer. The ASSERT makes sure quality actually changes the output,
    // or the comparisons below would prove nothing.
    const QByteArray ninety = jpegOfQuality(sampleImage(), 90);
    ASSERT_NE(ninety, jpegOfQuality(sampleImage(), 50));
    // 0, 150 and -3 all lie outside 1 to 100 and must give the same bytes as quality 90.
    for (const int quality : {0, 150, -3}) {
        QString text;
        GraphicToBase64(sampleImage(), GraphicKind::Jpeg, quality, text);
        EXPECT_EQ(Base64DecodeText(text), ninety) << quality;
    }
    QString text;
    GraphicToBase64(sampleImage(), GraphicKind::Jpeg, 50, text);
    EXPECT_EQ(Base64DecodeText(text), jpegOfQuality(sampleImage(), 50));
}

TEST(PictureText, WrongKindDamagedOrOversizedTextGivesNoPicture)
{
    QString png;
    GraphicToBase64(sampleImage(), GraphicKind::Png, 0, png);
    // The first 40 bytes of a valid PNG keep its header but lose the image data, so decoding must
    // fail rather than return part of a picture.
    const QString damaged = Base64EncodeText(Base64DecodeText(png).left(40));
    const struct { QString text; GraphicKind kind; const char *why; } cases[] = {
        {png, GraphicKind::Jpeg, "PNG data read as JPEG"},
        {png, GraphicKind::Bmp, "PNG data read as BMP"},
        {png, GraphicKind::None, "no picture kind"},
        {png, GraphicKind(9), "kind outside the table"},
        {damaged, GraphicKind::Png, "cut after the header"},
        {QString(), GraphicKind::Png, "empty text"},
        {QStringLiteral("!!!!"), GraphicKind::Gif, "garbage"},
        {fixtureAsBase64(QStringLiteral("over-maximum-side.png")), GraphicKind::Png, "too wide"},
        {fixtureAsBase64(QStringLiteral("over-allocation-limit.png")), GraphicKind::Png, "too many pixels"},
    };
    // Every case must give a null image: wrong kind, no kind, a kind past the table, cut data,
    // empty text, text that is not Base64, and fixtures over the side or pixel limits.
    for (const auto &c : cases)
        EXPECT_TRUE(Base64ToGraphic(c.text, c.kind).isNull()) << c.why;
}

TEST(PictureText, JpegDecodedInSeveralPassesCountsEveryComponentEvenWhenShrunk)
{
    using PictureFixtures::jpegHeader;
    // The box the decoded picture must fit. Every refused case must also set tooLarge, which tells
    // an oversized source apart from a broken one.
    const QSize box(400, 300);
    const struct {
        QByteArray bytes;
        const char *why;
    } refused[] = {
        {PictureFixtures::encoded(PictureFixtures::blank(6000, 4000, QImage::Format_RGB32), "jpeg", true),
         "progressive, the coefficients of 24 million pixels of three components"},
        {jpegHeader(0xC2, 16384, 16384, 1, 1), "progressive grey"},
        {jpegHeader(0xC2, 16384, 16384, 3, 1), "progressive RGB"},
        {jpegHeader(0xC2, 16384, 16384, 4, 1), "progressive CMYK"},
        {jpegHeader(0xC9, 4000, 4000, 3, 3), "arithmetic"},
        {jpegHeader(0xC0, 4000, 4000, 3, 1), "one component a scan"},
    };
    for (const auto &c : refused) {
        bool tooLarge = false;
        EXPECT_TRUE(Base64ToGraphic(Base64EncodeText(c.bytes), GraphicKind::Jpeg, box, &tooLarge).isNull()) << c.why;
        EXPECT_TRUE(tooLarge) << c.why;
    }
    const QByteArray grey =
        PictureFixtures::encoded(PictureFixtures::blank(2000, 2000, QImage::Format_Grayscale8), "jpeg", true);
    // A 2000 by 2000 grey JPEG, encoded like the first refused case, is accepted and scaled to fit
    // 400 by 300 with its shape kept. The smaller ratio, 300/2000, gives 300 by 300.
    EXPECT_EQ(Base64ToGraphic(Base64EncodeText(grey), GraphicKind::Jpeg, box).size(), QSize(300, 300));
}

TEST(PictureText, KindOutsideTheTableLeavesTheTextAlone)
{
    QString text = QStringLiteral("unchanged");
    // Neither None nor the out-of-range kind 5 touches the text, while a null image with a valid
    // kind clears it.
    GraphicToBase64(sampleImage(), GraphicKind::None, 80, text);
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    GraphicToBase64(sampleImage(), GraphicKind(5), 80, text);
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    GraphicToBase64(QImage(), GraphicKind::Png, 80, text);
    EXPECT_TRUE(text.isEmpty());
}

TEST(PictureText, KindFromTypeName)
{
    // MIME types and bare extensions are accepted in any case, and image/pjpeg counts as JPEG. An
    // unknown or empty name gives None, and a name containing both bmp and png resolves to Bmp.
    const struct { const char16_t *name; GraphicKind kind; } cases[] = {
        {u"image/jpeg", GraphicKind::Jpeg}, {u"image/png", GraphicKind::Png},
        {u"image/gif", GraphicKind::Gif},   {u"image/bmp", GraphicKind::Bmp},
        {u"JPEG", GraphicKind::Jpeg},       {u"jpg", GraphicKind::Jpeg},
        {u"JPG", GraphicKind::Jpeg},        {u"JPE", GraphicKind::Jpeg},
        {u"image/pjpeg", GraphicKind::Jpeg}, {u"TIFF", GraphicKind::None},
        {u"", GraphicKind::None},           {u"image/x-bmp-png", GraphicKind::Bmp},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GraphicKindFromText(c.name), c.kind) << QString::fromUtf16(c.name).toStdString();
}
