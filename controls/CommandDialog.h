#pragma once

class QDialog;

// The two ways a window runs a dialog; no window calls a dialog's exec()
// itself (CodeRules.DialogsWaitThroughTheCommandDoor).

// A dialog whose answer the command then acts on (its choices, its edited
// copy): it waits as part of that command (RunCommandWait), so a message
// refused memory while it runs stops the command once the dialog closed, and
// the command's door tells it; nothing the command would do next follows.
int ExecInCommand(QDialog &dialog);

// A dialog that does its work as it runs (a list edited in place, a document
// printed from it, a window shown modally): what the command does afterwards
// only shows that work, so a refusal met meanwhile is told at once and the
// command goes on (RunInPlaceWait).
int ExecInPlace(QDialog &dialog);
