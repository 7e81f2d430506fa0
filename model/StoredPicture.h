#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// A picture of a record, kept as the bytes the file holds it in and written
// back as they are, so it loses nothing from save to save, even where it
// cannot be shown: the format byte (0 BMP, 1 PNG) and file image of recipe,
// food and group pictures, or the bare BMP file image of symbols, flags,
// portraits and logos. It is charged those bytes to the file's picture budget
// (platform/PictureBudget.h). One no larger than its box is decoded through
// the picture door each time it is used, which costs no more than the box;
// one larger is decoded once, as it is read, charged to the budget and kept
// fitted, so its pixels are not decoded again at each use. One the door
// refuses (too large, past the budget, an unknown kind, broken) is kept all
// the same and shows empty.
class TStoredPicture
{
public:
    TStoredPicture() = default;
    // formatAndImage as the record holds them; box is where the picture is shown.
    TStoredPicture(QByteArray formatAndImage, QSize box);
    // A BMP file image the record holds without a format byte.
    [[nodiscard]] static TStoredPicture Bitmap(QByteArray fileImage, QSize box);
    // bytes as the record holds them, the file image from imageStart on,
    // decoded as format ("PNG", "BMP") where a record names it its own way.
    TStoredPicture(QByteArray bytes, qsizetype imageStart, const char *format, QSize box);

    [[nodiscard]] bool IsEmpty() const { return m_bytes.isEmpty(); }
    // All the record holds of the picture.
    [[nodiscard]] const QByteArray &Bytes() const { return m_bytes; }
    // The picture fitted into the box; null when it cannot be shown.
    [[nodiscard]] QImage Picture() const;

private:
    QByteArray m_bytes;
    qsizetype m_imageStart = 0;
    const char *m_format = nullptr;
    QSize m_box;
    QImage m_fitted;
    bool m_refused = false;
};
