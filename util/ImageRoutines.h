#pragma once

#include <QColor>
#include <QImage>
#include <QString>

class QTextEdit;

// Writes the picture as a JPEG of quality 100 through a temporary file, so a
// failure leaves an older file as it was. Transparent parts turn white. False
// for an empty picture or when the file cannot be written; std::bad_alloc,
// and no file written, where the encoder refuses the picture.
[[nodiscard]] bool SaveAsJPEG(const QImage &Graphic, const QString &FileName);
// The JPEG file image of the picture at Quality (1 to 100), transparent parts
// white; empty for an empty picture or when it cannot be encoded.
[[nodiscard]] QByteArray EncodeJpeg(const QImage &Graphic, int Quality);

// The colour of the bottom-left pixel is the background: every pixel of exactly
// that colour gets NewColor.
void ReplaceBackgroundColor(QImage &Bitmap, const QColor &NewColor);

// The whole content of the rich-text control as a 24-bit picture: as wide as its
// viewport and as high as the laid-out document, at least the viewport's height.
// Empty when the picture would be too large to hold in memory.
[[nodiscard]] QImage RichEditToBitmap(const QTextEdit &RichEdit);
