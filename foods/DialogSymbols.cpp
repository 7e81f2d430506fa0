#include "foods/DialogSymbols.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

QLabel *MakeSymbolLabel(const QImage &symbol, const QString &name)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setPixmap(QPixmap::fromImage(symbol.scaled(32, 32, Qt::KeepAspectRatio, Qt::FastTransformation)));
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return label;
}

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
