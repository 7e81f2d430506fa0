#pragma once

#include <QImage>
#include <QSize>
#include <QtGlobal>

// What reading a picture costs in memory as Qt's decoders and scaling take
// it, counted before any pixel is decoded.

// A picture as its decoder will make it.
struct TPictureDecoding {
    QSize Size;
    // The form its decoder makes; Format_Invalid where it does not tell, which
    // counts as 32 bits with transparency.
    QImage::Format Format = QImage::Format_Invalid;
    // A JPEG picture's components, 0 for any other kind, and whether libjpeg
    // decodes it in one pass (platform/JpegFrame.h).
    int JpegComponents = 0;
    bool JpegOnePass = false;
    // Bytes the door holds while it is decoded (a PNG's pixel chunks).
    qint64 HeldBytes = 0;
};

struct TPictureCost {
    // The size its decoder makes: a JPEG's is libjpeg's scale of eighths that
    // Qt asks for the box, any other's its own.
    QSize Decoded;
    // All that is held at once while it is decoded and fitted: a JPEG's
    // coefficients where libjpeg keeps them, the decoded picture at its depth,
    // the copy Qt scales it through and what scaling makes, and a picture
    // handed out in fewer than 32 bits also in 32, as every use turns it.
    qint64 PeakBytes = 0;
    // The fitted picture as it is kept: in 32 bits a pixel, or 64 where it is deeper.
    qint64 KeptBytes = 0;
};

// The cost of decoding the picture into fitted, which is its own size or a
// smaller one in its proportions.
[[nodiscard]] TPictureCost PictureCostOf(const TPictureDecoding &decoding, QSize fitted);

// The form a picture of format is shrunk in: its own where Qt's smooth
// scaling takes it as it is, else one of 32 bits a pixel, or 64 where it is
// deeper, with transparency where it has it. A one-bit picture is never
// shrunk as it is: Qt would shrink it into black and white.
[[nodiscard]] QImage::Format ScalingFormatOf(QImage::Format format, bool hasAlpha);

// Bytes of a picture of size in format, its rows as QImage aligns them.
[[nodiscard]] qint64 PictureBytesOf(QSize size, QImage::Format format);
