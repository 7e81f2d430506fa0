#pragma once

#include "platform/BoundedPicture.h"

#include <QImage>
#include <QSize>
#include <QString>

class QMimeData;

// Pictures cross the clipboard only as the bytes of a kind the picture door
// reads (platform/BoundedPicture.h). Qt's own conversion of clipboard pictures
// decodes whatever a program offers with every reader Qt has, unmeasured; the
// program's own copies put PNG bytes, so they come back through the door too.

// Whether data offers a picture in one of those kinds.
[[nodiscard]] bool MimeDataHasPicture(const QMimeData *data);
// The first picture data offers of image/png, image/bmp, image/jpeg, image/gif
// and image/x-icon, read through the door fitted into box, or why it is none:
// it offers none (unreadable) or the door refused it.
[[nodiscard]] TPictureRead PictureFromMimeData(const QMimeData *data, QSize box);
// Puts the picture on the clipboard as PNG bytes, and as Qt's image for Qt's
// own readers; a null picture puts nothing. A picture the encoder refuses
// throws std::bad_alloc and leaves the clipboard as it was.
void CopyPictureToClipboard(const QImage &picture);
// "Die Grafik aus der Zwischenablage konnte nicht geladen werden" and why: its
// size where it is too large, memory where the machine has not enough, else
// possibly its format.
[[nodiscard]] QString ClipboardPictureErrorText(TPictureRefusal refusal);
