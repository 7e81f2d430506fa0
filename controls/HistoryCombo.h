#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

// An editable combo box whose drop-down holds earlier entries (searches, replacements);
// typing never adds to the list, the owner keeps the history.
QComboBox *MakeHistoryCombo();

QStringList ComboItems(const QComboBox &combo);

// Replaces the drop-down's entries and keeps the typed text.
void SetComboItems(QComboBox &combo, const QStringList &items);
