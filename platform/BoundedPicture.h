#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QImageReader;

// Pictures from outside (files, records, exchange texts, documents, web pages)
// are read only through ReadBoundedPicture: a few compressed bytes can stand
// for a picture of gigabytes, so the picture is measured before any pixel is
// decoded. A picture decoded whole may hold MaxPicturePixels, counted as
// pixels of 32 bits (one of 64 bits counts twice). A JPEG decoded in more than
// one pass (progressive, arithmetic-coded, scans of single components) keeps
// all of its coefficients first, so its pixels count once per component even
// where it is shrunk while decoding. A GIF's decoder walks every pixel its
// first frame's data codes, which may hold no more than that either.
inline constexpr int MaxPictureSide = 16384;
inline constexpr qint64 MaxPicturePixels = 8'000'000;
inline constexpr int PictureAllocationLimitMB = 256;

// libjpeg walks every block of a JPEG frame however small it decodes it: a
// frame of more samples (pixels times components) than the largest camera
// pictures (about 110 million pixels in colour) is made to cost time, not to
// be looked at.
inline constexpr qint64 MaxJpegFrameSamples = 3 * 120'000'000LL;

// libjpeg decodes a picture once for each of its scans. Its own progressive
// scripts take 10 scans for colour and 18 for four components; a picture with
// more scans than this is made to cost time, not to be looked at.
inline constexpr int MaxJpegScans = 32;

// The frame of a JPEG picture as its first markers give it.
struct TJpegFrame {
    int Components = 0;
    // Decoded in one pass: a sequential Huffman frame whose first scan holds
    // every component.
    bool OnePass = false;
};

// The frame of the JPEG picture bytes begin with, its markers walked to the
// end of the picture; none when they are no JPEG picture or its frame and
// first scan are not among them. tooManyScans, where given, tells whether it
// has more than MaxJpegScans scans, where the walk stops and there is none too.
[[nodiscard]] std::optional<TJpegFrame> JpegFrameOf(QByteArrayView bytes, bool *tooManyScans = nullptr);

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
// "mehr als 8 Millionen Bildpunkte oder eine Seite länger als 16.384
// Bildpunkte": when a picture is too large for the door.
[[nodiscard]] QString PictureSizeLimitText();

// The picture on the device of reader, which has read nothing yet, charged to
// the file's picture budget (platform/PictureBudget.h). Its kind is taken from
// its bytes; a reader told one of the kinds reads that kind only. With a valid box a larger
// picture ends fitted into it in its proportions and its colours, a JPEG
// picture shrunk while decoding, any other decoded whole and scaled after; a
// smaller one stays as it is. A null image when it is of another kind, cannot be read or is too
// large, alone or with the file's pictures before it, which tooLarge then tells.
[[nodiscard]] QImage ReadBoundedPicture(QImageReader &reader, QSize box = {}, bool *tooLarge = nullptr);
// The same for a picture held as bytes; kind, where given, is the one kind read.
[[nodiscard]] QImage ReadBoundedPicture(const QByteArray &bytes, const char *kind = nullptr, QSize box = {},
                                        bool *tooLarge = nullptr);

// The pixels of the pictures this process has handed to a decoder, each
// counted whole, as its decoder walks it however small it is shrunk (a GIF by
// the pixels its data codes where they are more): what reading pictures cost,
// in work no build or load changes.
[[nodiscard]] qint64 DecodedPicturePixels();

// How a picture kept as the bytes a file holds it in is used where it is shown
// in box, as the door measures it before decoding: one no larger than the box,
// whose decoder walks no more pixels than the box holds, costs no more than the
// box each time it is decoded, so it is decoded at each use; any other is
// decoded once, fitted, and kept so; one the door would not decode whole is
// refused. size, where given, gets the measured size.
enum class TKeptPictureUse { Refused, DecodedAtEachUse, DecodedOnceFitted };
[[nodiscard]] TKeptPictureUse KeptPictureUseOf(const QByteArray &bytes, const char *kind, QSize box,
                                               QSize *size = nullptr);
