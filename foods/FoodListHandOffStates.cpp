// The commands of the take-over, export, web, hand-off and maintenance items
// and their states by the selection and by the windows that exist.
#include "foods/FoodListDlg.h"

#include "controls/HelpRouter.h"
#include "foods/FoodTreeView.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "util/Settings.h"
#include "util/WindowServices.h"

#include <QAction>
#include <QMenu>

namespace {

template <typename Services>
bool shownWindow(Services *services)
{
    const auto *window = dynamic_cast<const QWidget *>(services);
    return window && window->isVisible();
}

} // namespace

void TFoodListDlg::connectHandOffs()
{
    const auto bind = [this](const char *name, auto &&command) {
        QAction *item = action(name);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, command);
    };
    bind("actionImport", [this] { MItemLebImportierenClick(); });
    bind("actionExportAll", [this] { MItemLstExpAlleClick(0); });
    bind("actionExportShown", [this] { MItemLstExpAlleClick(1); });
    bind("actionExportSelected", [this] { MItemLstExpAlleClick(2); });
    const char *sites[] = {"actionOpenNutrientDatabase", "actionOpenFirstShop", "actionOpenSecondShop",
                           "actionOpenPriceComparison"};
    for (int site = 0; site < 4; ++site)
        bind(sites[site], [this, site] { OpenOnlineSite(site); });
    bind("actionLookUp", [this] { MItemLebNachschlagenClick(); });
    bind("actionAddToRecipe", [this] { MItemLebRezeptClick(); });
    bind("actionShowRecipes", [this] { MItemLebRezepteClick(); });
    bind("actionAddToShoppingList", [this] { MItemLebEinkaufslisteClick(true); });
    bind("actionShowShoppingList", [this] {
        MItemAnsEinkaufslisteClick(true);
        updateHandOffStates();
    });
    bind("actionEmptyStocks", [this] { MItemAnsLeereVorraeteClick(); });
    bind("actionSaveAsFavourite", [this] { MItemLebAlsFavoritClick(); });
    bind("actionDietCalendar", [this] {
        MItemAnsErnaehrungsKalenderClick();
        updateHandOffStates();
    });
    bind("actionCalValCalc", [this] {
        MItemAnsBrennwertRechnerClick();
        action("actionCalValCalc")->setChecked(false);
    });
    bind("actionCalValConverter", [this] { MItemAnsBrennwertUmrechnerClick(); });
    bind("actionEnergyJoule", [this] { MItemAnsBrnJouleClick(0); });
    bind("actionEnergyCalories", [this] { MItemAnsBrnJouleClick(1); });
    bind("actionShortUnitNames", [this] { MItemAnsEinheitenKuerzelClick(); });
    bind("actionNewTable", [this] { MItemTabNeuClick(); });
    bind("actionFoodGroups", [this] { MItemTabGruppenClick(); });
    bind("actionDealers", [this] { MItemTabHaendlerClick(); });
    bind("actionRelinkIngredients", [this] { MItemTabZutatenVerknuepfenClick(); });
    bind("actionTakeOverIngredients", [this] { MItemTabRezUebernehmenClick(); });
    bind("actionNamesIntoRecipes", [this] { MItemTabNamenUebernehmenClick(); });
    bind("actionTableProperties", [this] { MItemTabEigenschaftenClick(); });
    bind("actionHelp", [this] { MItemHlfHilfeClick(); });

    // After the states of the other items, which these follow.
    const auto menu = [this](const char *name) { return findChild<QMenu *>(QString::fromLatin1(name)); };
    connect(menu("menuList"), &QMenu::aboutToShow, this, [this, menu] {
        menu("menuListExport")->setEnabled(m_tree->rowCount() > 0);
    });
    for (const char *exports : {"menuListExport", "popupExport"})
        connect(menu(exports), &QMenu::aboutToShow, this, &TFoodListDlg::MItemLstExportierenClick);
    connect(menu("menuFood"), &QMenu::aboutToShow, this, [this] { updateHandOffMenuStates(false); });
    connect(m_popup, &QMenu::aboutToShow, this, [this] { updateHandOffMenuStates(true); });
    connect(menu("menuView"), &QMenu::aboutToShow, this, &TFoodListDlg::MItemAnsichtClick);
    // Web addresses dropped anywhere on the window.
    setAcceptDrops(true);
    updateHandOffStates();
}

// The toolbar's states, also those of the items that follow its buttons.
void TFoodListDlg::updateHandOffStates()
{
    const TWindowSlots &slots = WindowSlots();
    const QModelIndexList rows = SelectedNodes();
    const bool firstIsFood = !rows.isEmpty() && m_tree->KindOf(rows.first()) == TFoodNodeKind::Food;
    action("actionAddToRecipe")->setEnabled(firstIsFood && slots.Recipes.AddFoodsToRecipeEditor);
    action("actionAddToShoppingList")->setEnabled(firstIsFood);
    // Only a food that some recipe uses can list recipes.
    action("actionShowRecipes")->setEnabled(firstIsFood && m_tree->Checked(rows.first()));
    const bool favourite = rows.size() == 1 && firstIsFood;
    action("actionSaveAsFavourite")->setEnabled(favourite && slots.Plans.ShowFavorites);
    action("actionLookUp")->setEnabled(favourite);
    action("actionFoodGroups")->setEnabled(bool(slots.Foods.EditFoodGroups));
    action("actionDealers")->setEnabled(bool(slots.Foods.EditDealers));
    action("actionShowShoppingList")->setEnabled(bool(slots.Plans.ShowShoppingList));
    action("actionShowShoppingList")->setChecked(shownWindow(WindowServices().ShoppingList));
    action("actionDietCalendar")->setEnabled(bool(slots.Diet.ShowDietCalendar));
    action("actionDietCalendar")->setChecked(shownWindow(WindowServices().DietCalendar));
    action("actionCalValCalc")->setEnabled(bool(slots.Foods.ShowEnergyCalculator));
    action("actionCalValConverter")->setEnabled(bool(slots.Main.ShowEnergyConverter));
    action("actionTableProperties")->setEnabled(bool(slots.Main.ShowFoodFileInfo));
    action("actionEmptyStocks")->setEnabled(m_data.StockList().Count() > 0 && slots.Foods.ChooseEmptyStockFoods);
    action("actionHelp")->setVisible(HelpAvailable());
}

void TFoodListDlg::updateHandOffMenuStates(bool popup)
{
    updateHandOffStates();
    const QModelIndexList rows = SelectedNodes();
    const bool isFood = !rows.isEmpty() && m_tree->KindOf(rows.first()) == TFoodNodeKind::Food;
    const bool deletable = action("actionDeleteFood")->isEnabled();
    if (popup)
        findChild<QMenu *>(QStringLiteral("popupExport"))->setEnabled(deletable && isFood);
    else
        action("actionAddToRecipe")->setEnabled(deletable && isFood && WindowSlots().Recipes.AddFoodsToRecipeEditor);
    const bool favourite = action("actionEditFood")->isEnabled() && isFood;
    action("actionSaveAsFavourite")->setEnabled(favourite && WindowSlots().Plans.ShowFavorites);
    action("actionLookUp")->setEnabled(favourite);
}

void TFoodListDlg::MItemAnsichtClick()
{
    updateHandOffStates();
    QAction *emptyStocks = action("actionEmptyStocks");
    emptyStocks->setVisible(Settings.ManageFoodStocks);
    QAction *shortNames = action("actionShortUnitNames");
    shortNames->setEnabled(ScaleUnitsLoaded);
    shortNames->setChecked(ScaleUnitsLoaded && Settings.ShowShortUnitNames);
    action("actionEnergyJoule")->setChecked(Settings.CaloricScale == 0);
    action("actionEnergyCalories")->setChecked(Settings.CaloricScale == 1);
}
