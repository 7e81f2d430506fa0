#pragma once

#include "platform/BoundedPicture.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>

// Picture fitting shared by recipes, groups, foods and persons, and the texts
// of durations and identifiers.

// The size a picture of sourceSize takes inside a box: a box wider than high
// keeps the picture's proportions, a square or upright box is filled.
[[nodiscard]] QSize FittedPictureSize(QSize sourceSize, QSize box);
// The box whose longer side is maxSize, in the source's proportions.
[[nodiscard]] QSize ScaledPictureSize(QSize sourceSize, int maxSize);

// Resamples source with a Lanczos filter of radius 3 to the given size.
[[nodiscard]] QImage ResampleLanczos3(const QImage &source, QSize size);

// What to keep of source for a picture shown at shownSize: source resampled
// to it where that is smaller, else source itself, enlarged when it is drawn.
[[nodiscard]] QImage PictureKeptFor(const QImage &source, QSize shownSize);

// target's current size is the box; it ends with the fitted picture. A null
// source or an empty box leaves target as it is.
void CopyPictureFitted(const QImage &source, QImage &target);
void CopyPictureScaled(const QImage &source, QImage &target, int maxSize);
// CopyPictureScaled with a white frame of penWidth pixels when penWidth is 1 or more.
void CopyPictureScaledFramed(const QImage &source, QImage &target, int maxSize, int penWidth);

// "01:30 h", or "2 Tage" for whole days; the unit only when asked.
[[nodiscard]] QString DurationText(bool withUnit, double seconds);
[[nodiscard]] double SecondsToDays(double seconds);
// The digits of the number's general text form, "405125" for 40512.5.
[[nodiscard]] QString FloatDigitsText(double value);

// Pictures inside records carry no length: the length of the BMP file image
// (by its header's size field) at the start of bytes, 0 when none is there in
// full; a PNG's is PngImageLength (platform/PictureContainers.h).
[[nodiscard]] qsizetype BmpImageLength(QByteArrayView bytes);
// Decodes a picture of the given format ("PNG", "BMP", "JPEG") through
// ReadBoundedPicture (platform/BoundedPicture.h): a larger picture ends fitted
// into a valid box; a null image when it cannot be read or is too large, which
// tooLarge then tells.
[[nodiscard]] QImage DecodePicture(const QByteArray &bytes, const char *format, QSize box = {},
                                   bool *tooLarge = nullptr);
// A picture file chosen by the user, read the same way (ReadBoundedPictureFile):
// its name's suffix, where it names one of the kinds, is the one kind read.
// The picture, or why it was refused.
[[nodiscard]] TPictureRead ReadPictureFile(const QString &fileName, QSize box = {});
// A complete PNG or BMP file image of the picture, BMP of 32 bits a pixel;
// one white pixel for an empty picture. Every file image a record holds is
// made here: an encoder that refuses the picture (only memory refuses one)
// throws std::bad_alloc, which fails the save as a whole, never a picture
// short or left out.
[[nodiscard]] QByteArray EncodePicture(const QImage &picture, bool asPng);
// The same BMP at the picture's own depth, so a 256-colour symbol stays one.
[[nodiscard]] QByteArray EncodeBitmapOfItsDepth(const QImage &picture);
