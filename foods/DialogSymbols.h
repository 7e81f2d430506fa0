#pragma once

#include "controls/CheckListGlyphs.h"

#include <QImage>
#include <QString>

class QLabel;
class QToolButton;

// A label showing a 16 x 16 symbol at twice its size, as the dialogs' symbols.
[[nodiscard]] QLabel *MakeSymbolLabel(const QImage &symbol, const QString &name);
// A flat button beside a check list with the check list's glyph and a hint.
[[nodiscard]] QToolButton *MakeTickButton(TCheckListGlyph glyph, const QString &name, const QString &hint);
