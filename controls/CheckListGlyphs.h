#pragma once

#include <QImage>

// The button pictures of the drop-down check list, drawn here. Each image is a
// strip of equal frames as TQZColorButton takes them: up, disabled and, for the
// drop arrow, down and held.
enum class TCheckListGlyph { CheckAll, CheckSelected, UncheckAll, UncheckSelected, Accept, Discard, ArrowUp, ArrowDown };

// gray draws the muted set; frames is 1 to 4.
[[nodiscard]] QImage CheckListGlyph(TCheckListGlyph kind, bool gray, int frames);
