/*
 * Builds a text-only tool button with no parent, which the caller must give one or delete.
 */
#include "controls/SpeedButton.h"

#include "controls/PlainText.h"

#include <QToolButton>

QToolButton *MakeSpeedButton(const QString &name, const QString &text, const QString &hint)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(PlainToolTip(hint));
    button->setStatusTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}
