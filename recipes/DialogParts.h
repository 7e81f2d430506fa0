#pragma once

class QDialog;
class QString;
class QWidget;
class TQZLabel;

// Pieces the dialogs of recipe editing share.

// Enter in the edit closes the dialog with OK and Escape with Cancel, whether
// the OK button is enabled or not.
void CloseOnEnterAndEscape(QDialog &dialog, QWidget &edit);

// The label that names a recipe or ingredient beside its caption; the caller
// sets the text and may colour it with the recipe group's colour.
[[nodiscard]] TQZLabel *NameLabel(QWidget *parent, const QString &name);
