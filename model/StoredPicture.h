#pragma once

#include "platform/BoundedPicture.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// A picture of a record, kept as the bytes the file holds it in and written
// back as they are, so it loses nothing from save to save, even where it
// cannot be shown: the format byte (0 BMP, 1 PNG) and file image of recipe,
// food and group pictures, or the bare BMP file image of symbols, flags,
// portraits and logos. It is charged those bytes to the file's picture budget
// (platform/PictureBudget.h). One no larger than its box, in no more bytes
// than its pixels need, is decoded through the picture door each time it is
// used, which costs no more than the box; any other is decoded once, as it is
// read, charged to the budget and kept fitted, so its pixels and bytes are not
// decoded again at each use (KeptPictureUseOf). One the door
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
    // A picture from outside (an exchange text) as a file image of format,
    // kept as a record keeps one: decoded once to check it, charged to the
    // file's budget while that runs (TPictureCheck), then kept as its bytes
    // (a JPEG's through its end marker) where it is decoded at each use, else
    // as a PNG of it fitted into the box. Empty when it cannot be read or is
    // too large, alone or past the file's budget, which tooLarge then tells.
    [[nodiscard]] static TStoredPicture FromOutside(QByteArray fileImage, const char *format, QSize box,
                                                    bool *tooLarge = nullptr);

    [[nodiscard]] bool IsEmpty() const { return m_bytes.isEmpty(); }
    // All the record holds of the picture.
    [[nodiscard]] const QByteArray &Bytes() const { return m_bytes; }
    // The file image and the format it is decoded as; none for a kind the
    // record names that the program does not read.
    [[nodiscard]] QByteArray Image() const { return m_bytes.sliced(m_imageStart); }
    [[nodiscard]] const char *Format() const { return m_format; }
    // The picture's size as the door measured it; invalid when it refused it.
    [[nodiscard]] QSize Size() const { return m_size; }
    // The picture fitted into the box; null when it cannot be shown.
    [[nodiscard]] QImage Picture() const;
    // The same for writing it into another file: decoded alone, within a
    // bound of its own bytes, also where the budget of the file it was read
    // from had no room left for it; null when even so it cannot be decoded,
    // which refusal, where given, then tells why.
    [[nodiscard]] QImage PictureToWrite(TPictureRefusal *refusal = nullptr) const;

private:
    QByteArray m_bytes;
    qsizetype m_imageStart = 0;
    const char *m_format = nullptr;
    QSize m_box;
    QSize m_size;
    QImage m_fitted;
    bool m_refused = false;
};
