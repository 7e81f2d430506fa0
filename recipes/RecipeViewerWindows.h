#pragma once

#include "util/WindowSlotScope.h"

#include <QAction>
#include <QPointer>

class TData;
class TRecipe;
class TRecTextDlg;

// The recipe viewer for the rest of the program: fills its function slots
// while it lives and closes the viewer when it goes. The program entry keeps
// one for the run.
class TRecipeViewerWindows {
public:
    explicit TRecipeViewerWindows(TData &data);
    ~TRecipeViewerWindows();
    TRecipeViewerWindows(const TRecipeViewerWindows &) = delete;
    TRecipeViewerWindows &operator=(const TRecipeViewerWindows &) = delete;

    // The open viewer, or none.
    [[nodiscard]] TRecTextDlg *Window() const;
    // Shows the recipe in the viewer, made and shown when needed.
    void ShowRecipeText(TRecipe *recipe);
    // The recipe as RTF on the clipboard; a viewer made for this goes again.
    void CopyRecipeAsRtf(TRecipe *recipe);

private:
    TData &m_data;
    // The window deletes itself when closed.
    QPointer<TRecTextDlg> m_window;
    // "Rezept als Text": ticked while the viewer shows; the windows whose
    // buttons show it trigger it and then show their recipe.
    QAction m_viewToggle;
    // The slots filled while this exists; declared last, so they are emptied first.
    TWindowSlotScope m_slotScope;
};
