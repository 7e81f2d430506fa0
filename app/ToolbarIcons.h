#pragma once

#include <QIcon>

// The icon a toolbar button takes from the desktop's icon theme by its
// freedesktop name ("document-save"), else the program's own glyph of that name.
[[nodiscard]] QIcon ToolbarIcon(const char *themeName);
