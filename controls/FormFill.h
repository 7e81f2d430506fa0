#pragma once

#include <new>
#include <utility>

class QDialog;

// Editors fill their form from the record as they show. A fill that runs out
// of memory leaves no half-filled editor to type into, confirm or close with
// its edits: the editor ends unconfirmed as its showing is through, writing no
// settings, and the memory message follows.

// Ends the dialog whose form fill stopped, from the event loop: ended within
// its showing, a modal run would then wait for a dialog already gone.
void EndUnfilledDialog(QDialog &dialog);

// Runs fill, the form fill of dialog as it shows; true when it ran whole.
template <typename Fill>
bool FillFormAsShown(QDialog &dialog, Fill &&fill)
{
    try {
        std::forward<Fill>(fill)();
        return true;
    } catch (const std::bad_alloc &) {
        EndUnfilledDialog(dialog);
        return false;
    }
}
