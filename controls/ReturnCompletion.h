#pragma once

class QComboBox;

// Return in the box's field while Qt's inline completion shows a known entry
// selected after the typed text: the field takes the entry, and the key goes
// on to the dialog's default button, as it does for any other text. Left to
// Qt, the key only takes the completion and the dialog stays open, so what
// the user types on goes into it.
void ReturnTakesTheCompletion(QComboBox &box);
