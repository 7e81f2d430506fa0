#pragma once

#include <QString>

#include <cstdint>

class QColor;
class QDialog;
class QWidget;
class TQZDateEdit;
class TQZLabel;

// Pieces the dialogs of recipe editing share.

// Enter in the edit closes the dialog with OK and Escape with Cancel, whether
// the OK button is enabled or not.
void CloseOnEnterAndEscape(QDialog &dialog, QWidget &edit);

// The label that names a recipe or ingredient beside its caption; the caller
// sets the text and may colour it with the recipe group's colour.
[[nodiscard]] TQZLabel *NameLabel(QWidget *parent, const QString &name);

// The name in the label, in the colour when it is a valid one.
void ShowName(TQZLabel &label, const QString &name, const QColor &color);

// Gives the control its object name and, when there is one, its hint.
template<typename Widget>
Widget *Named(Widget *widget, const char *name, const QString &hint = QString())
{
    widget->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty())
        widget->setStatusTip(hint);
    return widget;
}

// The whole day of the date field; 0 while it is empty.
[[nodiscard]] std::int32_t DateEditDay(const TQZDateEdit &edit);
