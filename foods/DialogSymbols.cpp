#include "foods/DialogSymbols.h"

#include <QLabel>
#include <QPixmap>

QLabel *MakeSymbolLabel(const QImage &symbol, const QString &name)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setPixmap(QPixmap::fromImage(symbol.scaled(32, 32, Qt::KeepAspectRatio, Qt::FastTransformation)));
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return label;
}
