#pragma once

// A delegate that edits its list's cells in place. The command door
// (EndOpenCellEdits) ends its open edit before a command of the window decides
// anything, whatever the list and its delegate.
class TCellEditDoor {
public:
    virtual ~TCellEditDoor() = default;

    // Writes back what the open editor holds; nothing without one. False for a
    // refused text, whose cell stays open with it for mending once the user
    // was told.
    [[nodiscard]] virtual bool EndOpenEdit() = 0;
};
