/*
 * Checks the picture helpers: replacing an image's background colour, saving as JPEG, and
 * rendering a rich text control's whole document into one bitmap. The JPEG tests read the written
 * file back. The render tests use firstDarkRow to find the first row with a dark pixel, which
 * shows where the text landed.
 */
#include "TestEnvironment.h"

#include "util/ImageRoutines.h"

#include <QFile>
#include <QImageReader>
#include <QScrollBar>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cmath>

TEST(ImageRoutines, ReplaceBackgroundColorTakesTheBottomLeftPixel)
{
    // The background is the colour of the bottom-left pixel, so on a one-colour picture every
    // pixel takes the new colour.
    QImage bitmap(16, 32, QImage::Format_RGB32);
    bitmap.fill(QColor(255, 0, 255));
    EXPECT_NO_FATAL_FAILURE(ReplaceBackgroundColor(bitmap, Qt::white));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(bitmap.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;

    QImage symbol(4, 4, QImage::Format_RGB32);
    symbol.fill(QColor(0, 128, 0));
    // Only exact matches change: (1,1) differs by one in blue and stays, while (3,3) equals the
    // bottom-left green and turns white.
    symbol.setPixel(1, 1, qRgb(0, 128, 1));
    symbol.setPixel(0, 0, qRgb(10, 10, 10));
    ReplaceBackgroundColor(symbol, Qt::white);
    EXPECT_EQ(symbol.pixel(1, 1), qRgb(0, 128, 1));
    EXPECT_EQ(symbol.pixel(0, 0), qRgb(10, 10, 10));
    EXPECT_EQ(symbol.pixel(3, 3), qRgb(255, 255, 255));

    // In an indexed picture, pixels with the bottom-left index (here 0) are replaced; index 1
    // keeps its colour.
    QImage indexed(2, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6)});
    indexed.fill(0);
    indexed.setPixel(1, 0, 1);
    ReplaceBackgroundColor(indexed, Qt::white);
    EXPECT_EQ(indexed.pixel(0, 1), qRgb(255, 255, 255));
    EXPECT_EQ(indexed.pixel(1, 0), qRgb(4, 5, 6));

    // A null picture is left null, with no failure.
    QImage none;
    ReplaceBackgroundColor(none, Qt::white);
    EXPECT_TRUE(none.isNull());
}

TEST(ImageRoutines, SaveAsJPEGWritesAReadablePicture)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("jpeg"));
    QImage picture(40, 20, QImage::Format_ARGB32);
    // The left half is opaque red and the right half transparent, which JPEG cannot store.
    picture.fill(Qt::transparent);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            picture.setPixel(x, y, qRgb(200, 0, 0));
    const QString file = folder + QStringLiteral("/bild.jpg");
    ASSERT_TRUE(SaveAsJPEG(picture, file));
    QImageReader reader(file);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage read = reader.read();
    ASSERT_EQ(read.size(), QSize(40, 20));
    // Quality 100 keeps the colours close; the transparent half became white.
    EXPECT_NEAR(qRed(read.pixel(5, 10)), 200, 4);
    EXPECT_NEAR(qGreen(read.pixel(35, 10)), 255, 4);
}

TEST(ImageRoutines, SaveAsJPEGFailsWithoutHarm)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("jpeg-fail"));
    const QString existing = folder + QStringLiteral("/alt.jpg");
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("alt");
    }
    // A null picture, a missing folder and a folder given as the target each fail, and the
    // existing file keeps its bytes.
    EXPECT_FALSE(SaveAsJPEG(QImage(), existing));
    EXPECT_FALSE(SaveAsJPEG(QImage(4, 4, QImage::Format_RGB32), folder + QStringLiteral("/fehlt/x.jpg")));
    EXPECT_FALSE(SaveAsJPEG(QImage(4, 4, QImage::Format_RGB32), folder));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("alt"));
}

namespace {

// Rows of the picture that hold a dark pixel.
int firstDarkRow(const QImage &image, int from, int to)
{
    // Returns the first row in [from, to) that has a pixel of gray below 100, or -1 if there is
    // none.
    for (int y = from; y < to; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                return y;
    return -1;
}

}

TEST(ImageRoutines, RichEditToBitmapRendersTheWholeDocument)
{
    QTextEdit edit;
    edit.resize(300, 120);
    edit.show();
    QString html;
    // 200 empty paragraphs with one large line of text at paragraph 100, far taller than the
    // 120-pixel control.
    for (int line = 0; line < 200; ++line)
        html += line == 100 ? QStringLiteral("<p style='font-size:40px'>██████ MITTE ██████</p>")
                            : QStringLiteral("<p>&nbsp;</p>");
    edit.setHtml(html);
    const QImage bitmap = RichEditToBitmap(edit);
    EXPECT_EQ(bitmap.width(), edit.viewport()->width());
    EXPECT_EQ(bitmap.format(), QImage::Format_RGB888);
    // The bitmap covers the document's full height, rounded up, not just the visible part.
    EXPECT_GT(bitmap.height(), 10 * edit.viewport()->height());
    EXPECT_EQ(bitmap.height(), int(std::ceil(edit.document()->size().height())));
    // The only text sits in the middle, far below the first and above the last screenful.
    const int dark = firstDarkRow(bitmap, 0, bitmap.height());
    EXPECT_GT(dark, 2 * edit.viewport()->height());
    EXPECT_LT(dark, bitmap.height() - 2 * edit.viewport()->height());
    // The control itself did not scroll.
    EXPECT_EQ(edit.verticalScrollBar()->value(), 0);
}

TEST(ImageRoutines, RichEditToBitmapOfShortTextIsAtLeastTheViewport)
{
    QTextEdit edit;
    edit.resize(200, 150);
    edit.show();
    edit.setPlainText(QStringLiteral("Kurz"));
    const QImage bitmap = RichEditToBitmap(edit);
    // A document shorter than the viewport still gives a bitmap of the viewport's size, with the
    // text near the top.
    EXPECT_EQ(bitmap.size(), edit.viewport()->size());
    EXPECT_GE(firstDarkRow(bitmap, 0, 30), 0);
}
