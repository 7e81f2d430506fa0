#pragma once

#include "platform/JpegFrame.h"

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

class QImageReader;

// Pictures from outside (files, records, exchange texts, documents, web pages)
// are read only through ReadBoundedPicture: a few compressed bytes can stand
// for a picture of gigabytes, so the picture is measured before any pixel is
// decoded. A picture costs what decoding it into its box costs
// (platform/PictureCost.h: grey stays grey, a JPEG is shrunk by libjpeg while
// it is decoded, a PNG keeps its depth), and may cost as much as a file's
// pictures may keep, eight times its bytes and 64 MB, up to MaxPictureCost.
// Qt's decoders are held to the same by their allocation limit.
inline constexpr int PictureAllocationLimitMB = 256;
inline constexpr qint64 MaxPictureCost = qint64(PictureAllocationLimitMB) << 20;
// A file larger than the most a picture may cost holds no picture the program
// takes: it is refused from its size, before a byte of it is read.
inline constexpr qint64 MaxPictureFileBytes = MaxPictureCost;
inline constexpr int MaxPictureSide = 16384;
// A GIF's decoder walks every pixel its first frame's codes make, on its
// screen or off it: a walk of more pixels than its screen holds, and than
// this, is made to cost time, not to be looked at.
inline constexpr qint64 MaxPicturePixels = 8'000'000;

// The kinds of picture the program reads are those its files and exchange
// formats hold: Windows bitmaps, PNG, JPEG, GIF and icons. Every other kind
// (SVG, TIFF, WebP, Targa, ...) is refused whatever the file is named: no
// decoder of them is measured, and a few bytes of one can stand for gigabytes.
// The kind bytes begin with, by the name of Qt's decoder; empty for none of them.
[[nodiscard]] QByteArray PictureKindOf(QByteArrayView bytes);
// The file name suffixes of those kinds, lower case.
[[nodiscard]] const QStringList &PictureFileSuffixes();
// A file dialog's filter entry for them: "Bilder (*.bmp;...)|*.bmp;...".
[[nodiscard]] QString PictureFilesFilter();
// "beim Lesen mehr Arbeitsspeicher als das Achtfache ihrer Datei und 64 MB
// oder als 256 MB, oder eine Seite länger als 16.384 Bildpunkte": when a
// picture is too large for the door.
[[nodiscard]] QString PictureSizeLimitText();

// Why the door refused a picture: its file could not be opened, it is of no
// kind the program reads or broken, it costs more than it may, alone or with
// the pictures of its file before it, or the machine has not the memory to
// decode it.
enum class TPictureRefusal { None, Unopened, Unreadable, TooLarge, OutOfMemory };
struct TPictureRead {
    QImage Picture;
    TPictureRefusal Refusal = TPictureRefusal::None;
};
// "Die Grafik aus der Datei "<file>" konnte nicht geladen werden" and its
// cause: its size, the file, memory, or possibly its format.
[[nodiscard]] QString PictureFileRefusalText(const QString &fileName, TPictureRefusal refusal);
// "Die Grafik <whence> konnte nicht geladen werden, weil sie zu groß ist (…)."
[[nodiscard]] QString PictureTooLargeText(const QString &whence);
// "Die Grafik <whence> konnte nicht geladen werden, weil der Arbeitsspeicher
// dafür nicht ausreicht."
[[nodiscard]] QString PictureOutOfMemoryText(const QString &whence);

// The picture on the device of reader, which has read nothing yet and is no
// sequential one, charged to the file's picture budget
// (platform/PictureBudget.h). Its kind is taken from its bytes; a reader told
// one of the kinds reads that kind only. With a valid box a larger picture
// ends fitted into it in its proportions and its colours, a JPEG picture
// shrunk while decoding, any other decoded whole and scaled after; a smaller
// one stays as it is. A null image when it is of another kind, cannot be read
// or is too large, alone or with the file's pictures before it, which tooLarge
// then tells, as it tells one the machine has not the memory for.
[[nodiscard]] QImage ReadBoundedPicture(QImageReader &reader, QSize box = {}, bool *tooLarge = nullptr);
// The same for a picture held as bytes; kind, where given, is the one kind read.
[[nodiscard]] QImage ReadBoundedPicture(const QByteArray &bytes, const char *kind = nullptr, QSize box = {},
                                        bool *tooLarge = nullptr);
// The same, with why it was refused.
[[nodiscard]] TPictureRead ReadBoundedPictureBytes(const QByteArray &bytes, const char *kind = nullptr,
                                                   QSize box = {});
// The same for a picture file, opened only when it is a regular file: a FIFO
// would block and a device never end. Its size is measured first: a file
// larger than MaxPictureFileBytes is refused before a byte of it is read. It
// opens no budget of its own.
[[nodiscard]] TPictureRead ReadBoundedPictureFile(const QString &fileName, QSize box = {}, const char *kind = nullptr);

// The pixels of the pictures this process has handed to a decoder, each
// counted whole, as its decoder walks it however small it is shrunk (a GIF by
// the pixels its data codes where they are more): what reading pictures cost,
// in work no build or load changes.
[[nodiscard]] qint64 DecodedPicturePixels();

// The bytes of a picture that its decoder reads, all that is kept of a
// picture from outside: a JPEG picture's through its end marker, where
// libjpeg stops, a PNG's through its end chunk (IEND), where libpng stops;
// any other picture's all, and so a PNG's without an end chunk.
[[nodiscard]] QByteArray PictureBytesDecoded(QByteArray bytes);

// The most bytes a picture of size is kept in: twice its pixels at four bytes
// each, and 64 KB for tables and a camera's Exif block. Bytes beyond are
// metadata or padding its decoder would read at each use.
[[nodiscard]] constexpr qint64 MostKeptPictureBytes(QSize size)
{
    return 8 * qint64(size.width()) * size.height() + (qint64(64) << 10);
}

// How a picture kept as the bytes a file holds it in is used where it is shown
// in box, as the door measures it before decoding: one no larger than the box,
// whose decoder walks no more pixels than the box holds and whose bytes are
// no more than MostKeptPictureBytes, costs no more than the box each time it is
// decoded, so it is decoded at each use; any other is decoded once, fitted,
// and kept so; one the door would not decode into the box is refused. size,
// where given, gets the measured size.
enum class TKeptPictureUse { Refused, DecodedAtEachUse, DecodedOnceFitted };
[[nodiscard]] TKeptPictureUse KeptPictureUseOf(const QByteArray &bytes, const char *kind, QSize box,
                                               QSize *size = nullptr);
