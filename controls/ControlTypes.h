#pragma once

// Kinds shared by several controls; the numbers are stored on forms.

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// The check boxes place their mark only left or right of the caption.
using TLeftRight = TAlignment;
