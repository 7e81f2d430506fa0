#include "model/PictureRoutines.h"
#include "platform/PictureContainers.h"

#include "PictureFixtures.h"
#include "ResourceLimit.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QImage solid(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

TEST(DurationText, HoursMinutesOrWholeDays)
{
    struct Case {
        bool withUnit;
        double seconds;
        const char *text;
    };
    const Case cases[] = {
        {true, 5400, "01:30 h"}, {false, 5400, "01:30"},  {true, 86400, "1 Tage"},  {true, 172800, "2 Tage"},
        {false, 172800, "2"},    {true, 90000, "25:00 h"}, {true, 0, "00:00 h"},     {true, 59, "00:00 h"},
        {true, 90, "00:01 h"},   {true, 86460, "24:01 h"}, {true, 1e300, "00:00 h"}, {true, std::nan(""), "00:00 h"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DurationText(c.withUnit, c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}

TEST(PictureRoutines, SecondsToDaysAndIdentifierDigits)
{
    EXPECT_DOUBLE_EQ(SecondsToDays(43200), 0.5);
    EXPECT_EQ(FloatDigitsText(40512.5), QStringLiteral("405125"));
    EXPECT_EQ(FloatDigitsText(45363.123456789), QStringLiteral("45363123456789"));
}

TEST(PictureFitting, SizesInsideTheBox)
{
    struct Case {
        QSize source, box, fitted;
    };
    const Case cases[] = {
        {{800, 400}, {400, 300}, {400, 200}}, // wider box: proportions kept
        {{300, 600}, {400, 300}, {150, 300}},
        {{800, 400}, {100, 100}, {100, 100}}, // square box: filled
        {{800, 400}, {100, 200}, {100, 200}}, // upright box: filled
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FittedPictureSize(c.source, c.box), c.fitted);
        QImage target(c.box, QImage::Format_RGB32);
        CopyPictureFitted(solid(c.source.width(), c.source.height(), Qt::red), target);
        EXPECT_EQ(target.size(), c.fitted);
    }
    EXPECT_EQ(ScaledPictureSize({300, 600}, 400), QSize(200, 400));
    EXPECT_EQ(ScaledPictureSize({1600, 1200}, 400), QSize(400, 300));
    QImage scaled;
    CopyPictureScaled(solid(300, 600, Qt::blue), scaled, 400);
    EXPECT_EQ(scaled.size(), QSize(200, 400));
}

TEST(PictureFitting, EmptySourceOrBoxLeavesTheTarget)
{
    QImage target(40, 30, QImage::Format_RGB32);
    target.fill(Qt::green);
    CopyPictureFitted(QImage(), target);
    EXPECT_EQ(target.size(), QSize(40, 30));
    QImage none;
    CopyPictureFitted(solid(10, 10, Qt::red), none);
    EXPECT_TRUE(none.isNull());
}

TEST(Lanczos, KeepsFlatColoursAndEdges)
{
    // Weights that do not sum to one would darken or brighten a flat picture.
    for (const QSize size : {QSize(37, 19), QSize(400, 300), QSize(3, 2)}) {
        const QImage result = ResampleLanczos3(solid(120, 80, QColor(200, 100, 50)), size);
        ASSERT_EQ(result.size(), size);
        for (const QPoint p : {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1), QPoint(size.width() / 2, 0)})
            EXPECT_EQ(result.pixelColor(p), QColor(200, 100, 50)) << size.width() << "x" << size.height();
    }
    QImage halves = solid(200, 100, Qt::black);
    QPainter(&halves).fillRect(100, 0, 100, 100, Qt::white);
    const QImage small = ResampleLanczos3(halves, {50, 25});
    EXPECT_LT(qGray(small.pixel(5, 12)), 10);
    EXPECT_GT(qGray(small.pixel(44, 12)), 245);
}

TEST(Lanczos, KeepsEveryPixelAtTheOwnSize)
{
    // Noise would show any weight that reached a neighbour.
    QImage noise(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 97 + y * 31) % 256, (x * y * 13) % 256, (x + y * 7) % 256));
    }
    EXPECT_EQ(ResampleLanczos3(noise, noise.size()), noise);
}

TEST(PictureFitting, FrameOnlyWithAPen)
{
    QImage plain;
    CopyPictureScaledFramed(solid(100, 50, Qt::black), plain, 40, 0);
    EXPECT_EQ(plain.pixelColor(0, 0), QColor(Qt::black));
    QImage framed;
    CopyPictureScaledFramed(solid(100, 50, Qt::black), framed, 40, 2);
    EXPECT_EQ(framed.size(), QSize(40, 20));
    EXPECT_EQ(framed.pixelColor(1, 10), QColor(Qt::white));
    EXPECT_EQ(framed.pixelColor(20, 10), QColor(Qt::black));
}

TEST(EmbeddedPictures, FileImageLengthsAreBounded)
{
    const QByteArray png = EncodePicture(solid(5, 4, Qt::red), true);
    const QByteArray bmp = EncodePicture(solid(5, 4, Qt::red), false);
    EXPECT_EQ(PngImageLength(png), png.size());
    EXPECT_EQ(PngImageLength(png + "trailing record"), png.size());
    EXPECT_EQ(PngImageLength(png.left(png.size() - 1)), 0);
    EXPECT_EQ(BmpImageLength(bmp + "next"), bmp.size());
    EXPECT_EQ(BmpImageLength(bmp.left(bmp.size() - 1)), 0);

    QByteArray hugeChunk = png.left(8) + QByteArray("\x7f\xff\xff\xf0IHDR", 8) + QByteArray(20, '\0');
    EXPECT_EQ(PngImageLength(hugeChunk), 0);
    EXPECT_EQ(PngImageLength(QByteArray("not a png at all")), 0);

    EXPECT_EQ(DecodePicture(png, "PNG").size(), QSize(5, 4));
    EXPECT_TRUE(DecodePicture(png.left(30), "PNG").isNull());
}

using PictureFixtures::blank;
using PictureFixtures::encoded;

QString writtenFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// The pictures of a household: scans of a page at 300 dpi, photos of a camera
// and of a web page. Each costs less than the least a file may (64 MB),
// however many pixels it has: grey stays grey, a JPEG is shrunk while it is
// decoded, so each is taken fitted into a recipe's box, in a process held to
// its file's bound.
TEST(OutsidePictures, APagesScanAndPhotosAreTakenWithinTheirFilesBound)
{
    QTemporaryDir folder;
    const struct {
        const char *name;
        QImage picture;
        bool progressive;
    } cases[] = {
        {"a4-grau.png", blank(2480, 3508, QImage::Format_Grayscale8), false},
        {"a4-farbig.png", blank(2480, 3508, QImage::Format_RGB32), false},
        {"webseite.jpg", blank(3000, 2250, QImage::Format_RGB32), true},
        {"kamera.jpg", blank(6000, 4000, QImage::Format_RGB32), false},
    };
    const QSize box(400, 400);
    for (const auto &c : cases) {
        const QByteArray format = QFileInfo(QLatin1String(c.name)).suffix().toLatin1();
        const QByteArray bytes = encoded(c.picture, format.constData(), c.progressive);
        ASSERT_FALSE(bytes.isEmpty()) << c.name;
        const QString path = writtenFile(folder, QString::fromLatin1(c.name), bytes);
        const QSize size = c.picture.size();
        const long long bound = 8 * bytes.size() + (64LL << 20);
        const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 60, .memoryBytes = bound}, [&] {
            const qint64 before = DecodedPicturePixels();
            const TPictureRead read = ReadPictureFile(path, box);
            return read.Refusal == TPictureRefusal::None && read.Picture.size() == size.scaled(box, Qt::KeepAspectRatio)
                           && DecodedPicturePixels() - before == qint64(size.width()) * size.height()
                       ? 0
                       : 1;
        });
        EXPECT_EQ(usage.ExitCode, 0) << c.name;
        EXPECT_LT(usage.PeakGrowthBytes, bound) << c.name;
    }
}

// A picture whose decoding costs more than its file may is refused as too
// large before it is decoded, whole or fitted.
TEST(OutsidePictures, PictureFilesOverTheirCostAreRefusedBeforeDecoding)
{
    QTemporaryDir folder;
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        // 64 million pixels of one bit, which every use turns into 32.
        {"ein-bit.png", encoded(blank(8000, 8000, QImage::Format_Mono), "png")},
        // 9 million pixels of 64 bits.
        {"tief.png", encoded(blank(3000, 3000, QImage::Format_RGBA64), "png")},
        // Progressive: libjpeg keeps two bytes for every sample of 24 million pixels.
        {"schichten.jpg", encoded(blank(6000, 4000, QImage::Format_RGB32), "jpeg", true)},
        {"druck.jpg", PictureFixtures::jpegHeader(0xC2, 3000, 3000, 4, 4)},
    };
    for (const auto &c : cases) {
        ASSERT_FALSE(c.bytes.isEmpty()) << c.name;
        const QString path = writtenFile(folder, QString::fromLatin1(c.name), c.bytes);
        for (const QSize box : {QSize(), QSize(400, 400)}) {
            const qint64 before = DecodedPicturePixels();
            const TPictureRead read = ReadPictureFile(path, box);
            EXPECT_TRUE(read.Picture.isNull()) << c.name;
            EXPECT_EQ(read.Refusal, TPictureRefusal::TooLarge) << c.name;
            EXPECT_EQ(DecodedPicturePixels(), before) << c.name;
        }
    }
}

// The bytes this process has read from files so far.
long long bytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// A picture file is measured by its size before it is read: a sparse file of
// 2 GiB that begins as a JPEG is refused at once, its bytes unread.
TEST(OutsidePictures, AFileLargerThanAnyPictureIsRefusedUnread)
{
    QTemporaryDir folder;
    const QString path = writtenFile(folder, QStringLiteral("riesig.jpg"),
                                     encoded(blank(64, 48, QImage::Format_RGB32), "jpeg"));
    {
        QFile sparse(path);
        ASSERT_TRUE(sparse.resize(2LL << 30));
    }
    const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 1, .memoryBytes = 256LL << 20}, [&path] {
        const long long before = bytesReadSoFar();
        const TPictureRead read = ReadPictureFile(path, QSize(400, 400));
        const long long bytesRead = bytesReadSoFar() - before;
        return read.Refusal == TPictureRefusal::TooLarge && before >= 0 && bytesRead < (64 << 10) ? 0 : 1;
    });
    EXPECT_EQ(usage.ExitCode, 0);
    EXPECT_LT(usage.PeakGrowthBytes, 256LL << 20);
}

TEST(OutsidePictures, PicturesAreReadFittedIntoTheirBox)
{
    // A one-pass JPEG is shrunk while decoding, so that its pixels count only without a box.
    const QByteArray wide = encoded(blank(6000, 3000, QImage::Format_Grayscale8), "jpeg");
    bool tooLarge = false;
    EXPECT_EQ(DecodePicture(wide, "JPEG", QSize(400, 400), &tooLarge).size(), QSize(400, 200));
    EXPECT_FALSE(tooLarge);
    EXPECT_TRUE(DecodePicture(wide, "JPEG", {}, &tooLarge).isNull());
    EXPECT_TRUE(tooLarge);

    const struct {
        QByteArray bytes;
        const char *format;
        QSize fitted;
    } cases[] = {
        {encoded(blank(2000, 1000, QImage::Format_Grayscale8), "jpeg", true), "JPEG", QSize(400, 200)},
        {encoded(blank(1600, 1200, QImage::Format_RGB32), "png"), "PNG", QSize(400, 300)},
        {encoded(blank(300, 200, QImage::Format_RGB32), "png"), "PNG", QSize(300, 200)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodePicture(c.bytes, c.format, QSize(400, 400)).size(), c.fitted) << c.format;
}

} // namespace
