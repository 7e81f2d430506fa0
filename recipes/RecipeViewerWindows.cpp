#include "recipes/RecipeViewerWindows.h"

#include "controls/KeptWindow.h"
#include "recipes/RecTextDlg.h"
#include "util/WindowServices.h"
#include "util/slots/RecipeSlots.h"

namespace {

// The open viewer is the one the data module knows; one closed since is none.
TRecTextDlg *openViewer()
{
    return dynamic_cast<TRecTextDlg *>(WindowServices().RecipeViewer);
}

} // namespace

TRecipeViewerWindows::TRecipeViewerWindows(TData &data)
    : m_data(data)
{
    m_viewToggle.setCheckable(true);
    // Released, a shown viewer closes and a minimized one comes back; pressed
    // while none shows, it waits for the window that pressed it to show a recipe.
    ConnectKeptToggle(m_viewToggle, [this] { return m_window.data(); }, [this] {
        if (!m_viewToggle.isChecked() && m_window && m_window->isVisible())
            m_window->reject();
    });
    m_slotScope.Fill(RecipeSlots().ShowRecipeText, [this](TRecipe *recipe) { ShowRecipeText(recipe); });
    m_slotScope.Fill(RecipeSlots().RecipeTextToggle, [this] { return &m_viewToggle; });
    m_slotScope.Fill(RecipeSlots().CloseRecipeText, [this] {
        if (m_window)
            m_window->CloseView();
    });
    m_slotScope.Fill(RecipeSlots().CopyRecipeAsRtf, [this](TRecipe *recipe) { CopyRecipeAsRtf(recipe); });
    m_slotScope.Fill(RecipeSlots().CopyRecipeAsPicture, [this] {
        if (m_window)
            m_window->MItemKopAlsBildClick();
    });
    m_slotScope.Fill(RecipeSlots().PrintRecipeText, [this] {
        if (m_window)
            m_window->MItemDruckenClick();
    });
    m_slotScope.Fill(RecipeSlots().RecipeTextShown, [] {
        const TRecTextDlg *viewer = openViewer();
        return viewer && viewer->isVisible();
    });
    m_slotScope.Fill(RecipeSlots().ShownRecipeText, []() -> const TRecipe * {
        const TRecTextDlg *viewer = openViewer();
        return viewer ? viewer->ShownRecipe() : nullptr;
    });
    m_slotScope.Fill(RecipeSlots().UpdateRecipeText, [] {
        if (TRecTextDlg *viewer = openViewer())
            viewer->UpdateView();
    });
}

TRecipeViewerWindows::~TRecipeViewerWindows()
{
    delete m_window.data();
}

TRecTextDlg *TRecipeViewerWindows::Window() const
{
    return m_window.data();
}

void TRecipeViewerWindows::ShowRecipeText(TRecipe *recipe)
{
    // A window closed since is no longer told of deleted recipes and goes at
    // the event loop's next turn: a new one shows the recipe. Shown beside the
    // list it follows, it takes no focus from it.
    (void)ShowKeptWindow(
        m_window, &m_viewToggle, [this] { return new TRecTextDlg(m_data); },
        [recipe](TRecTextDlg &window, bool) { window.ShowRecipe(recipe); }, TKeptShowing::Beside);
}

void TRecipeViewerWindows::CopyRecipeAsRtf(TRecipe *recipe)
{
    const bool madeForCopy = !m_window;
    if (madeForCopy)
        m_window = new TRecTextDlg(m_data);
    m_window->ShowRecipe(recipe);
    m_window->MItemKopRTFClick();
    if (madeForCopy)
        delete m_window.data();
}
