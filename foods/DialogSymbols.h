#pragma once

#include "controls/TickButton.h"

#include <QImage>
#include <QString>

class QLabel;

// A label showing a 16 x 16 symbol at twice its size, as the dialogs' symbols.
[[nodiscard]] QLabel *MakeSymbolLabel(const QImage &symbol, const QString &name);
