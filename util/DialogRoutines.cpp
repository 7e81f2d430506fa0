/*
 * Small helpers for the dialog code. The input boxes and the progress box are opened through
 * PromptService, and the input boxes clear Value on any result but OK; the rest trims a text
 * document, measures a control's place and reads the modifier keys.
 */
#include "DialogRoutines.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

TModalResult InputText(const QString &Caption, const QString &Prompt, QString &Value, bool Password, int Width)
{
    const TModalResult result = PromptService().InputText(Caption, Prompt, Value, Password, Width);
    if (result != TModalResult::mrOk)
        Value.clear();
    return result;
}

TModalResult InputCombo(const QString &Caption, const QString &Prompt, QString &Value, bool Editable,
                        const QStringList &Items)
{
    const TModalResult result = PromptService().InputCombo(Caption, Prompt, Value, Editable, Items);
    if (result != TModalResult::mrOk)
        Value.clear();
    return result;
}

TProgressBox *ShowProgress(const QString &Caption, int Max)
{
    return PromptService().ShowProgress(Caption, Max);
}

void TrimTrailingLines(QTextDocument &RichEdit)
{
    QTextBlock last = RichEdit.lastBlock();
    // Only a line with a line before it is removed here, so the first line always stays until the
    // loop ends.
    while (last.isValid() && last.previous().isValid() && last.text().trimmed().isEmpty()) {
        // Removing from the end of the line before takes this line's break with it.
        QTextCursor cursor(last.previous());
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        last = RichEdit.lastBlock();
    }
    // A single remaining line of only blanks empties the document; an empty one is left alone.
    if (last.isValid() && !last.text().isEmpty() && last.text().trimmed().isEmpty()) {
        QTextCursor cursor(&RichEdit);
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
    }
}

QPoint GetControlOffset(const QWidget &Form, const QWidget &Control)
{
    // The global position of the control's top-left corner minus the top-left of the form's frame.
    return Control.mapToGlobal(QPoint(0, 0)) - Form.frameGeometry().topLeft();
}

int ShiftKeysOf(Qt::KeyboardModifiers modifiers)
{
    // Shift with Ctrl gives 1 | 4 = 5.
    int keys = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        keys |= 1;
    if (modifiers.testFlag(Qt::AltModifier))
        keys |= 2;
    if (modifiers.testFlag(Qt::ControlModifier))
        keys |= 4;
    return keys;
}

int GetShiftKeys()
{
    return ShiftKeysOf(QGuiApplication::queryKeyboardModifiers());
}
