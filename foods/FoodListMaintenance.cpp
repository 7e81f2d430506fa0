// Maintenance of the food table as a whole: a new table, food groups and
// dealers, the links and names between foods and recipe ingredients, file
// information and help.
#include "foods/FoodListDlg.h"

#include "controls/HelpRouter.h"
#include "foods/FoodBatchCommands.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Recipe.h"
#include "model/RecipeFilter.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/MainSlots.h"

#include <QApplication>

namespace {

// The hourglass while a command works through the whole table.
class TBusyPointer
{
public:
    // The constructor shows the wait cursor and the destructor restores it, so the hourglass lasts
    // exactly as long as the object's scope; copying is deleted so that each set is paired with
    // exactly one restore.
    TBusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyPointer() { QApplication::restoreOverrideCursor(); }
    TBusyPointer(const TBusyPointer &) = delete;
    TBusyPointer &operator=(const TBusyPointer &) = delete;
};

// Returns true only when the user answers OK; Cancel or any other result counts as no.
bool confirmed(const QString &question)
{
    return PromptService().Ask(question, TMsgButton::OK | TMsgButton::Cancel) == TModalResult::mrOk;
}

// Copies the pointers into a vector of pointers to const, which is the form the recipe list's
// relink and rename calls take.
std::vector<const TFood *> asConst(const std::vector<TFood *> &foods)
{
    return {foods.begin(), foods.end()};
}

} // namespace

void TFoodListDlg::MItemTabNeuClick()
{
    if (!confirmed(QStringLiteral("Sollen wirklich alle Lebensmittel aus der Tabelle gelöscht werden?")))
        return;
    {
        // The inner scope closes the update bracket on the food list before the group combo, group
        // menus and filter are refreshed from the now empty table.
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        m_data.Foods().Clear();
        m_data.FoodGroups().Clear();
    }
    FillGroupCombo(m_data.Foods(), true);
    m_batch->RebuildGroupMenus();
    // Resetting the filter last makes the emptied table show with no filter left over.
    MItemLstFilterZuruecksetzenClick();
}

void TFoodListDlg::MItemTabGruppenClick()
{
    // The slot may be unset; then the command does nothing.
    if (!FoodSlots().EditFoodGroups)
        return;
    FoodSlots().EditFoodGroups(this);
    // The group menus, the group combo and the list are all rebuilt after editing, so each one
    // reflects the edited groups.
    m_batch->RebuildGroupMenus();
    FillGroupCombo(m_data.Foods(), true);
    FillFoodList(true);
}

void TFoodListDlg::MItemTabHaendlerClick()
{
    if (!FoodSlots().EditDealers)
        return;
    FoodSlots().EditDealers(this);
    FillFoodList(true);
}

void TFoodListDlg::MItemTabZutatenVerknuepfenClick()
{
    if (!confirmed(QStringLiteral("Sollen die Verknüpfungen von Lebensmitteln in der Lebensmitteltabelle und Zutaten "
                                  "in der Rezeptdatenbank jetzt aktualisiert werden?")))
        return;
    // Declared before the bracket, the busy pointer is destroyed after it, so the hourglass also
    // covers the work done when the bracket closes.
    TBusyPointer busy;
    TUpdateBracket<TRecipeList> bracket(m_data.Recipes());
    // Only the foods returned by shownFoods() are passed in.
    m_data.Recipes().RelinkFoods(asConst(shownFoods()));
}

void TFoodListDlg::MItemTabNamenUebernehmenClick()
{
    if (!confirmed(QStringLiteral("Sollen die Namen aller verknüpften Zutaten in der Rezeptdatenbank jetzt aus der "
                                  "Lebensmitteltabelle übernommen werden?")))
        return;
    TBusyPointer busy;
    TUpdateBracket<TRecipeList> bracket(m_data.Recipes());
    m_data.Recipes().UpdateFoodNames(asConst(shownFoods()));
}

void TFoodListDlg::MItemTabRezUebernehmenClick()
{
    if (!confirmed(QStringLiteral("Sollen jetzt alle noch nicht in der Lebensmitteltabelle gespeicherten Zutaten aus "
                                  "der Rezeptdatenbank übernommen werden?")))
        return;
    TBusyPointer busy;
    TRecipeList &recipes = m_data.Recipes();
    TRecipeFilter *filter = recipes.Filter();
    // The recipe filter is switched off while every recipe is read, and switched back on only if
    // it was active before.
    const bool filtered = filter && filter->Active();
    if (filtered)
        filter->SetActive(false);
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (int i = 0; i < recipes.Count(); ++i)
            m_data.AddMissingFoods(*recipes.Items(i));
    }
    // The list is refilled after the bracket has closed.
    FillFoodList(true);
    if (filtered)
        filter->SetActive(true);
}

void TFoodListDlg::MItemTabEigenschaftenClick()
{
    // Does nothing while the main window has not set this slot.
    if (MainWindowSlots().ShowFoodFileInfo)
        MainWindowSlots().ShowFoodFileInfo(this);
}

void TFoodListDlg::MItemHlfHilfeClick()
{
    // The help topic is opened only when help is available.
    if (HelpAvailable())
        HelpRouter().ShowTopic(QStringLiteral("Dlg_FoodList"));
}
