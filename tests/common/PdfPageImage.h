#pragma once

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>

#include <cstdlib>

// A page of the PDF as poppler draws it, for the pictures a printout holds:
// their text cannot be read back, their pixels can.
inline QImage PdfPageImage(const QString &pdf, int page, int dotsPerInch)
{
    const QString prefix = pdf + QStringLiteral("-page");
    QFile::remove(prefix + QStringLiteral(".png"));
    const QString number = QString::number(page);
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                                              QString::number(dotsPerInch), QStringLiteral("-f"), number,
                                              QStringLiteral("-l"), number, pdf, prefix});
    if (!render.waitForFinished(30000) || render.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png"));
}

// Whether each channel of the pixel lies near the colour's, as the inner
// pixels of a scaled picture do.
inline bool PixelNear(QRgb pixel, const QColor &colour, int tolerance = 16)
{
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance
           && std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// The smallest rectangle holding every pixel of the colour; empty without one.
inline QRect ColourBox(const QImage &image, const QColor &colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (PixelNear(image.pixel(x, y), colour))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}
