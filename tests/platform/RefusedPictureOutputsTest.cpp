#include "platform/MachineFaults.h"
#include "platform/PictureClipboard.h"
#include "platform/RtfWriter.h"
#include "util/ImageRoutines.h"

#include "TestEnvironment.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QScopeGuard>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

#include <new>

using namespace Qt::StringLiterals;

namespace {

const QSize PictureSize(7, 5);

QImage picture()
{
    QImage image(PictureSize, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 255));
    return image;
}

void insertPicture(QTextDocument &document)
{
    document.addResource(QTextDocument::ImageResource, QUrl(u"bild"_s), picture());
    QTextCursor cursor(&document);
    cursor.insertText(u"Bild: "_s);
    QTextImageFormat format;
    format.setName(u"bild"_s);
    cursor.insertImage(format);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The PNG encoder refuses a picture and throws nothing, as libpng does when it
// gets no memory: an RTF document, a picture file and the clipboard are never
// written as if whole without it. The write throws std::bad_alloc, which ends
// the command with its message; a file or the clipboard stays as it was.
TEST(RefusedPictureOutputs, ADocumentOrTheClipboardIsNeverWrittenWithoutThePicture)
{
    const auto machineWorksAgain = qScopeGuard([] { ImageWriterFaults::RefuseSize({}); });
    QTextDocument document;
    insertPicture(document);
    const QString path = TestEnvironment::makeTempFolder(u"refused-outputs"_s) + u"/Rezept.rtf"_s;
    ASSERT_TRUE(RtfWriter::saveFile(path, QTextDocument(u"vorher"_s)));
    const QByteArray before = fileBytes(path);
    QGuiApplication::clipboard()->setText(u"vorher"_s);

    ImageWriterFaults::RefuseSize(PictureSize);
    EXPECT_THROW((void)RtfWriter::write(document), std::bad_alloc);
    EXPECT_THROW((void)RtfWriter::saveFile(path, document), std::bad_alloc);
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_THROW(CopyPictureToClipboard(picture()), std::bad_alloc);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"vorher"_s);
    const QString jpeg = QFileInfo(path).path() + u"/Bild.jpg"_s;
    EXPECT_THROW((void)SaveAsJPEG(picture(), jpeg), std::bad_alloc);
    EXPECT_FALSE(QFile::exists(jpeg));

    ImageWriterFaults::RefuseSize({});
    EXPECT_TRUE(RtfWriter::write(document).contains("\\pngblip"));
    ASSERT_TRUE(RtfWriter::saveFile(path, document));
    EXPECT_TRUE(fileBytes(path).contains("\\pngblip"));
    CopyPictureToClipboard(picture());
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(u"image/png"_s));
    ASSERT_TRUE(SaveAsJPEG(picture(), jpeg));
    EXPECT_EQ(QImage(jpeg).size(), PictureSize);
}
