#pragma once

#include <QString>

class QToolButton;

// The text-only speed buttons beside the lists of the dialogs, with the hint as tool and status tip.
[[nodiscard]] QToolButton *MakeSpeedButton(const QString &name, const QString &text, const QString &hint);
