#pragma once

#include <QImage>
#include <QList>

class TOwnerDrawComboBox;

// The consistency boxes of the food editor and the food filter draw each entry
// with its symbol (one picture per entry, by the entry's row) before its text.
void DrawCharacterEntries(TOwnerDrawComboBox &combo, const QList<QImage> &symbols);
