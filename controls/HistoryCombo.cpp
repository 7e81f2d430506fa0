/*
 * Makes and refills editable combo boxes whose list the caller owns; a refill keeps what the user
 * typed.
 */
#include "controls/HistoryCombo.h"

#include <QComboBox>

QComboBox *MakeHistoryCombo()
{
    auto *combo = new QComboBox;
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QStringList ComboItems(const QComboBox &combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items.append(combo.itemText(i));
    return items;
}

void SetComboItems(QComboBox &combo, const QStringList &items)
{
    const QString text = combo.currentText();
    combo.clear();
    combo.addItems(items);
    // With no item selected, the typed text rather than the first item stays in the edit field.
    combo.setCurrentIndex(-1);
    combo.setEditText(text);
}
