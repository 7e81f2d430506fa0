/*
 * Makes a plain label with a symbol scaled to fit 32 by 32 without distortion or smoothing,
 * centred at the top.
 */
#include "foods/DialogSymbols.h"

#include "controls/PlainText.h"

#include <QLabel>
#include <QPixmap>

QLabel *MakeSymbolLabel(const QImage &symbol, const QString &name)
{
    auto *label = new TPlainLabel;
    label->setObjectName(name);
    label->setPixmap(QPixmap::fromImage(symbol.scaled(32, 32, Qt::KeepAspectRatio, Qt::FastTransformation)));
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return label;
}
