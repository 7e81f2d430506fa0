#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// A picture of a record, kept as the format byte (0 BMP, 1 PNG) and file image
// the file holds it in and written back as they are, so it loses nothing from
// save to save, even where it cannot be shown. It is charged those bytes to
// the file's picture budget (platform/PictureBudget.h). One no larger than its
// box is decoded through the picture door each time it is used, which costs
// no more than the box; one larger is decoded once, as it is read, charged to
// the budget and kept fitted, so its pixels are not decoded again at each use.
// One the door refuses (too large, past the budget, an unknown kind, broken)
// is kept all the same and shows empty.
class TStoredPicture
{
public:
    TStoredPicture() = default;
    // formatAndImage as the record holds them; box is where the picture is shown.
    TStoredPicture(QByteArray formatAndImage, QSize box);

    [[nodiscard]] bool IsEmpty() const { return m_bytes.isEmpty(); }
    [[nodiscard]] const QByteArray &Bytes() const { return m_bytes; }
    // The picture fitted into the box; null when it cannot be shown.
    [[nodiscard]] QImage Picture() const;

private:
    QByteArray m_bytes;
    QSize m_box;
    QImage m_fitted;
    bool m_refused = false;
};
