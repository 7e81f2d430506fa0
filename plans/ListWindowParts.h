#pragma once

#include "controls/ActionMaker.h"
#include "controls/PlainText.h"

#include <vector>

class QKeyEvent;
class QLabel;
class QMainWindow;
class QString;
class QWidget;

// What the meal-plan and shopping-list windows share.

// Esc closes the window, F1 opens its help topic while help exists. True when
// the key was one of them.
bool HandleListWindowKey(QWidget &window, const QKeyEvent &event, const QString &helpTopic);

// The four status panels "statusPanel0" to "statusPanel3": count, price,
// clipboard, and the hints, which take the rest of the width.
[[nodiscard]] std::vector<QLabel *> CreateListStatusPanels(QMainWindow &window);

// An action of the window's table whose hint also serves as the tooltip of its
// toolbar button; without a command, one another folder connects later.
template <typename Id, typename Window, typename... Command>
QAction *MakeListWindowAction(TActionTable<Id> &actions, Window *window, Id id, const TActionLook &look,
                              Command... command)
{
    QAction *action = actions.Make(window, id, look, command...);
    action->setToolTip(PlainToolTip(look.StatusTip));
    return action;
}
