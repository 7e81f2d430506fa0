#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

#include "model/StoredPicture.h"

#include <cstdint>

class BinaryReader;
class QPainter;

// The small pictures of recipe groups and origins: the shipped defaults, the
// colour their pixel at column 0, row 15 marks as transparent, and the BMP file
// images they are stored as.

// "DEFAULTORIGIN", the flag of a new origin; new groups take "DEFAULTGROUP"
// (DefaultGroupIcon), which the food groups share.
[[nodiscard]] QImage DefaultOriginFlag();
// The pixel at column 0, row 15 (the bottom left of a 16x16 symbol); white when
// the picture is smaller.
[[nodiscard]] QColor SymbolTransparentColor(const QImage &symbol);
// Draws the symbol stretched into rect with its transparent pixels in the
// painter's brush colour.
void DrawTransparentSymbol(QPainter &painter, const QRect &rect, const QImage &symbol, const QColor &transparent);

// Symbols and flags are drawn in squares of this side.
inline constexpr int SymbolSide = 16;
inline constexpr QSize SymbolBox{SymbolSide, SymbolSide};

// A complete BMP file image at the reader's position, by its own size field,
// kept as it is stored and shown fitted into box; empty, and the reader
// failed, when its header gives no size within the bytes left.
[[nodiscard]] TStoredPicture ReadStoredBitmap(BinaryReader &reader, QSize box = SymbolBox);
// The stored symbol as it is drawn, or fallback where it cannot be shown.
[[nodiscard]] QImage ShownSymbol(const TStoredPicture &stored, const QImage &fallback);

// Colours are stored as the 32-bit colour values of the file format: red in
// the lowest byte; negative values name system colours and are kept as read.
[[nodiscard]] QColor ColorFromValue(std::int32_t value);
[[nodiscard]] std::int32_t ColorToValue(const QColor &color);
