/*
 * Builds a flat tool button showing a check-list glyph, with the hint as a plain tool tip and as
 * the raw status tip; it has no parent, so the caller places and owns it.
 */
#include "controls/TickButton.h"

#include "controls/PlainText.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

QToolButton *MakeTickButton(TCheckListGlyph glyph, const QString &name, const QString &hint)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(QIcon(QPixmap::fromImage(CheckListGlyph(glyph, false, 1))));
    button->setToolTip(PlainToolTip(hint));
    button->setStatusTip(hint);
    button->setAutoRaise(true);
    return button;
}
