#pragma once

#include <functional>

class QDragMoveEvent;

// Answers a drag entering or moving over a list. Entering takes every drag the
// list knows wherever it enters, since a drag of the list's own rows enters over
// the row it started from, and a refused enter gets no moves and no drop; each
// move then takes the drag only where the row under it may have the drop.
// A refused drag is told so; a taken one is accepted by the caller, with the
// action it offers. Returns whether the drag is taken here.
bool AnswerDragOver(QDragMoveEvent &over, bool known, const std::function<bool()> &mayDropHere);
