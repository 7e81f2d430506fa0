#include "controls/TickButton.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

QToolButton *MakeTickButton(TCheckListGlyph glyph, const QString &name, const QString &hint)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(QIcon(QPixmap::fromImage(CheckListGlyph(glyph, false, 1))));
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAutoRaise(true);
    return button;
}
