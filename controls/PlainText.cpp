#include "controls/PlainText.h"

#include <QTextDocument>

TPlainLabel::TPlainLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

TPlainLabel::TPlainLabel(const QString &text, QWidget *parent)
    : TPlainLabel(parent)
{
    setText(text);
}

QString PlainToolTip(const QString &text)
{
    // Qt's tool tip takes a text as HTML by the same guess; a text it would
    // take so is escaped into a paragraph of itself.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text;
}
