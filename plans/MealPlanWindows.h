#pragma once

#include "util/WindowSlotScope.h"

#include <QAction>
#include <QPointer>

class QString;
class TData;
class TMenuListDlg;

// The meal-plan windows for the rest of the program: fills their function
// slots while it lives and closes the meal-plan window when it goes. The
// program entry keeps one for the run.
class TMealPlanWindows {
public:
    explicit TMealPlanWindows(TData &data);
    ~TMealPlanWindows();
    TMealPlanWindows(const TMealPlanWindows &) = delete;
    TMealPlanWindows &operator=(const TMealPlanWindows &) = delete;

    // The open meal-plan window, or none.
    [[nodiscard]] TMenuListDlg *Window() const;
    // Shows the window (made when needed) and brings it to the front; a file
    // that exists is loaded into the plan first.
    void OpenMealPlan(const QString &fileName);
    // Closes a shown window, shows a closed one.
    void ToggleShown();

private:
    TData &m_data;
    // The window frees itself when closed.
    QPointer<TMenuListDlg> m_window;
    // Shows or closes the window, checked while it shows; the main window's
    // meal-plan button follows it.
    QAction m_viewToggle;
    // The slots filled while this exists; declared last, so they are emptied first.
    TWindowSlotScope m_slotScope;
};
