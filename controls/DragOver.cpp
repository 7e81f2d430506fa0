/*
 * Takes an entering drag the list knows; a move also needs mayDropHere; anything refused is
 * ignored.
 */
#include "controls/DragOver.h"

#include <QDragMoveEvent>

bool AnswerDragOver(QDragMoveEvent &over, bool known, const std::function<bool()> &mayDropHere)
{
    const bool here = known && (over.type() == QEvent::DragEnter || mayDropHere());
    if (!here)
        over.ignore();
    return here;
}
