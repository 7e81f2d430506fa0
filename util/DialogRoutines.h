#pragma once

#include "util/PromptService.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class QTextDocument;
class QWidget;

// The input box with its one-line edit, preset with value. After OK value holds
// the input; after any other result it is empty, also when it was preset.
TModalResult InputText(const QString &Caption, const QString &Prompt, QString &Value, bool Password, int Width = 0);
// The input box with a drop-down of Items preset with Value. With Editable, or
// with no items, any text may be typed; otherwise only an entry of the list can be
// chosen and the first one is preselected. Value as for InputText.
TModalResult InputCombo(const QString &Caption, const QString &Prompt, QString &Value, bool Editable,
                        const QStringList &Items);
// Shows the progress box with only its Abbruch button, an empty text and the bar
// at 0 of Max; an empty caption leaves "Vorgang läuft". The caller steps the box
// and polls its cancel flag; an operation shows it through TProgressScope
// (util/ProgressScope.h), which closes it on every way out.
TProgressBox *ShowProgress(const QString &Caption, int Max);

// Deletes the document's last lines while they hold nothing but blanks.
void TrimTrailingLines(QTextDocument &RichEdit);

// The distance of the control's window from the form's window, the form's frame
// and title bar included.
[[nodiscard]] QPoint GetControlOffset(const QWidget &Form, const QWidget &Control);

// The modifier keys held now: 1 Shift, 2 Alt, 4 Ctrl.
[[nodiscard]] int GetShiftKeys();
[[nodiscard]] int ShiftKeysOf(Qt::KeyboardModifiers modifiers);
