#pragma once

#include "util/WindowSlotScope.h"

#include <QAction>
#include <QPointer>

class TData;
class TFood;
class TFoodListDlg;

// The food table window, made at start and living until the end (made anew
// when its first showing stopped); fills the window slots that show it and
// read or set its grouping.
class TFoodTableWindow {
public:
    explicit TFoodTableWindow(TData &data);
    ~TFoodTableWindow();
    TFoodTableWindow(const TFoodTableWindow &) = delete;
    TFoodTableWindow &operator=(const TFoodTableWindow &) = delete;

    [[nodiscard]] TFoodListDlg *Window() const;
    // Shows a hidden window, hides a shown one.
    void ToggleShown();
    // Lists the data module's result list in the search-result mode; false
    // when the table's building stopped.
    bool ShowSearchResult();
    // Lists the one food alone as the search result and focuses it.
    void ShowFoodAlone(TFood &food);

private:
    // The window, made when there is none.
    TFoodListDlg &table();
    // True when the table stands shown.
    bool showInFront();

    QPointer<TFoodListDlg> m_window;
    TData &m_data;
    bool m_shownOnce = false;
    // Shows or closes the window, checked while it is shown; the main window's
    // and the recipe editor's food-table buttons follow it.
    QAction m_viewToggle;
    // The slots filled while this exists; declared last, so they are emptied first.
    TWindowSlotScope m_slotScope;
};
