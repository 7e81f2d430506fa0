#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "controls/FileNameEdit.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/MenuListItem.h"
#include "plans/ImportRecDlg.h"
#include "plans/ImportSelDlg.h"
#include "plans/MenuEditDlg.h"
#include "plans/MenuListDlg.h"
#include "plans/ShoppingListDlg.h"
#include "plans/ShoppingTree.h"
#include "recipes/UnitsReplaceDlg.h"
#include "util/NodeData.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeView>

#include <vector>

namespace {

// Recipes of a Meal-Master file, which writes "TL" and "g" where the sample
// writes "Teelöffel" and "Gramm", planned beside a sample recipe and taken
// from the meal plan to the shopping list.
struct ImportedRecipesShoppingJourney : ::testing::Test, TProgramScope {
    TShoppingListDlg *shopping = nullptr;
    int portions = 0;

    void SetUp() override
    {
        start({copySample(QStringLiteral("journey-imported-shopping"))});
        waitForTheStartInfoToGo();
        // The list shows only the imported recipes after the import.
        plan(QStringLiteral("Kartoffelsuppe"));
        importAll(TestEnvironment::dataFile(QStringLiteral("exchange/abbreviated-units.mm")));
        plan(QStringLiteral("Zwiebelkuchen"));
        plan(QStringLiteral("Salzkartoffeln"));
        const QStringList planned{QStringLiteral("Kartoffelsuppe"), QStringLiteral("Zwiebelkuchen"),
                                  QStringLiteral("Salzkartoffeln")};
        action("mItemAnsSpeiseplan")->trigger();
        TMenuListDlg *plan = openWindow<TMenuListDlg>();
        ASSERT_NE(plan, nullptr);
        markEntriesOf(*plan, planned);
        portions = ControlNamed<QSpinBox>(*plan, "seNumPortions").value();
        prompts.Answer(TModalResult::mrYes); // show the shopping list now
        ASSERT_TRUE(plan->Action(TMenuListAction::SBAddToShoppingList)->isEnabled());
        plan->Action(TMenuListAction::SBAddToShoppingList)->trigger();
        shopping = openWindow<TShoppingListDlg>();
        ASSERT_NE(shopping, nullptr);
    }

    // The recipe goes into the meal plan through the recipe menu.
    void plan(const QString &recipe)
    {
        ASSERT_NE(selectRecipe(recipe), nullptr);
        const int menus = data().MenuList().Count();
        ModalTesting::whenShown<TMenuEditDlg>(
            [](TMenuEditDlg &dialog) { ControlNamed<QPushButton>(dialog, "btnOK").click(); });
        prompts.Answer(TModalResult::mrNo); // not shown now
        action("mItemRezSpeiseplan")->trigger();
        ASSERT_EQ(data().MenuList().Count(), menus + 1) << recipe.toStdString();
    }

    // Every recipe of the file taken over through the recipe menu; its units
    // are the table's abbreviations, offered for replacing and kept.
    void importAll(const QString &file)
    {
        ModalTesting::whenShown<TImportRecDlg>([file](TImportRecDlg &source) {
            ControlNamed<TFileNameEdit>(source, "fEFileName").SetFileName(file);
            ModalTesting::whenShown<TImportSelDlg>([](TImportSelDlg &selection) {
                ModalTesting::whenShown<TUnitsReplaceDlg>(
                    [](TUnitsReplaceDlg &units) { ControlNamed<QPushButton>(units, "btnCancel").click(); });
                ControlNamed<QPushButton>(selection, "btnOK").click();
            });
            ControlNamed<QPushButton>(source, "btnStart").click();
        });
        action("mItemRezImpRezeptdatei")->trigger();
    }

    // The plan's menus of those recipes become its marked rows.
    void markEntriesOf(TMenuListDlg &plan, const QStringList &recipes) const
    {
        auto &view = ControlNamed<QTreeView>(plan, "vtMenus");
        const QAbstractItemModel &tree = *view.model();
        QItemSelectionModel &selection = *view.selectionModel();
        selection.clearSelection();
        int marked = 0;
        for (int day = 0; day < tree.rowCount(); ++day) {
            for (int row = 0; row < tree.rowCount(tree.index(day, 0)); ++row) {
                const QModelIndex menu = tree.index(row, 0, tree.index(day, 0));
                const TMenuListItem *entry = EntryOfNode(menu, data().MenuList());
                if (!entry || !entry->Recipe() || !recipes.contains(entry->Recipe()->Name()))
                    continue;
                selection.setCurrentIndex(menu, (marked++ == 0 ? QItemSelectionModel::ClearAndSelect
                                                                : QItemSelectionModel::Select)
                                                    | QItemSelectionModel::Rows);
            }
        }
        ASSERT_EQ(marked, recipes.size());
    }

    [[nodiscard]] std::vector<const TNodeData *> rowsOf(const QString &name) const
    {
        std::vector<const TNodeData *> rows;
        for (const QModelIndex &node : ShoppingRowsNamed(*shopping, name))
            rows.push_back(NodeDataOf(node));
        return rows;
    }
    // All planned recipes have four portions.
    [[nodiscard]] double planned(double amountForFour) const { return amountForFour / 4 * portions; }
};

} // namespace

// "TL" is the unit table's abbreviation of "Teelöffel" and "g" of "Gramm":
// the amounts join the row of the full unit name, in its unit.
TEST_F(ImportedRecipesShoppingJourney, AbbreviatedUnitsJoinTheRowOfTheirUnit)
{
    struct Ware {
        QString Name;
        double AmountForFour; // summed over the three recipes
        QString ShownUnit;
    };
    for (const Ware &ware : {Ware{QStringLiteral("Salz"), 1 + 1 + 2, QStringLiteral("TL")},
                             Ware{QStringLiteral("Kartoffeln"), 800 + 800, QStringLiteral("g")}}) {
        SCOPED_TRACE(ware.Name.toStdString());
        const std::vector<const TNodeData *> rows = rowsOf(ware.Name);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_NEAR(rows.front()->Values[ColAmount], planned(ware.AmountForFour), 1e-9);
        EXPECT_EQ(rows.front()->Texts[ColUnit], ware.ShownUnit);
    }
    // The price of the joined row counts every gram.
    const TFood *potatoes = data().Foods().FindByName(QStringLiteral("Kartoffeln"));
    ASSERT_NE(potatoes, nullptr);
    EXPECT_NEAR(rowsOf(QStringLiteral("Kartoffeln")).front()->Values[ColPrice],
                planned(1600) / 1000 * potatoes->CostPerUnit(), 0.005);
}

// An imported recipe's ingredient linked to a food of the table brings that
// food's dealer and group to the shopping list, as a sample recipe's does.
TEST_F(ImportedRecipesShoppingJourney, ImportedFoodLinesBringTheirFoodsDealerAndGroup)
{
    const TFood *onion = data().Foods().FindByName(QStringLiteral("Zwiebel"));
    ASSERT_NE(onion, nullptr);
    ASSERT_FALSE(onion->DealerName().isEmpty());
    ASSERT_FALSE(onion->GroupName().isEmpty());
    // Pieces and an amount without unit stay two rows; the imported one is
    // the one without unit.
    const TIngredientList &list = data().ShoppingList();
    const TIngredient *imported = nullptr;
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i)->Name() == onion->Name() && list.Items(i)->Unit().isEmpty())
            imported = list.Items(i);
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->Dealer(), onion->DealerName());
    EXPECT_EQ(imported->Group(), onion->GroupName());
    EXPECT_DOUBLE_EQ(imported->Amount(), planned(2));
    for (const TNodeData *row : rowsOf(onion->Name()))
        EXPECT_EQ(row->Texts[ColDealer], onion->DealerName()) << row->Texts[ColUnit].toStdString();
}
