#pragma once

#include <QByteArrayView>
#include <QtGlobal>

class QIODevice;

// The pixels Qt's GIF decoder steps over as it decodes the first frame of the
// GIF bytes hold, the only one the program reads: one for each pixel its LZW
// codes make, on the screen, off it or past the frame's last row, as long as
// the codes go on. A few hundred kilobytes of codes make a billion pixels on a
// screen of one. Counted from the codes without making a pixel, in time linear
// in the bytes: exactly for data an encoder wrote, and at least what the
// decoder walks before it stops for damaged data. 0 when the bytes hold no
// frame the decoder reaches.
[[nodiscard]] qint64 GifFirstFrameWalk(QByteArrayView bytes);
// The same for the GIF from where device stands, read in pieces and the device
// put back; device must not be sequential.
[[nodiscard]] qint64 GifFirstFrameWalk(QIODevice &device);
