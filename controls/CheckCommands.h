#pragma once

#include <functional>

class QAbstractItemView;
class QMenu;
class QToolButton;
class QWidget;

// The tick commands of a take-over list: every entry, none, the selected
// entries only, the unselected entries only, or each entry turned over.
enum class TCheckListCommand { All, None, Selected, Unselected, Invert };

// Whether an entry is ticked after the command.
[[nodiscard]] bool CheckedAfter(TCheckListCommand command, bool selected, bool checked);

// The four buttons beside a take-over list ("Alle", "Keine", "Markierte",
// "Nicht markierte") and the list's pop-up menu of the five commands; each runs apply.
struct TCheckCommandControls {
    QToolButton *CheckAll;
    QToolButton *CheckNone;
    QToolButton *CheckSelected;
    QToolButton *UncheckSelected;
    QMenu *Menu;
};
[[nodiscard]] TCheckCommandControls MakeCheckCommandControls(QWidget &owner, QAbstractItemView &list,
                                                             const std::function<void(TCheckListCommand)> &apply);
