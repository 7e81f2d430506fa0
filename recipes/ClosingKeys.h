#pragma once

class QDialog;
class QWidget;

// Enter in the edit closes the dialog with OK and Escape with Cancel, whether
// the OK button is enabled or not.
void CloseOnEnterAndEscape(QDialog &dialog, QWidget &edit);
