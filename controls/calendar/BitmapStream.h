#pragma once

#include "CalendarTypes.h"

#include <QByteArray>

class BinaryReader;

// Symbols and pictures of the calendar items travel as Windows bitmap files
// inside the item streams; the library only keeps and measures them, so it needs
// no image library.
namespace BitmapStream {

// An uncompressed 24-bit bitmap file of the size, filled with one colour.
[[nodiscard]] QByteArray MakeBitmap(int width, int height, TColor fill);

// Reads one bitmap file from the stream: its header's size field says how much
// follows, cut to the bytes that remain. False when no bitmap header is there.
bool ReadBitmap(BinaryReader &reader, QByteArray &bitmap);

// The colour of the pixel at column x, row y (row 0 at the top) of a 24- or
// 32-bit bitmap; fallback for any other bitmap or a pixel outside it.
[[nodiscard]] TColor PixelColor(const QByteArray &bitmap, int x, int y, TColor fallback);

}
