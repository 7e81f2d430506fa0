#pragma once

class QDialog;

// The two ways a window runs a dialog; no window calls a dialog's exec()
// itself, nor connects its OK or Abbruch past their door (DialogButtons.h):
// CodeRules.DialogsWaitThroughTheCommandDoor.

// A dialog whose answer the command then acts on (its choices, its edited
// copy): it waits as part of that command (RunCommandWait), so a message
// refused memory while it runs stops the command once the dialog closed, and
// the command's door tells it; nothing the command would do next follows.
int ExecInCommand(QDialog &dialog);

// A dialog that does its work as it runs (a list edited in place, a document
// printed from it, a window shown modally), or an editor whose result is what
// the user typed (a recipe, a food, a person, a record of the master data):
// what the command does afterwards only shows or takes that work, so a refusal
// met meanwhile in an event that is none of the dialog's commands is told at
// once, as a step left out (ReportStepOutOfMemory), and the command goes on;
// the editor's OK still takes everything typed (RunInPlaceWait).
int ExecInPlace(QDialog &dialog);
