#pragma once

#include "controls/CheckListGlyphs.h"

#include <QString>

class QToolButton;

// A flat button beside a check list with the check list's glyph and a hint.
[[nodiscard]] QToolButton *MakeTickButton(TCheckListGlyph glyph, const QString &name, const QString &hint);
