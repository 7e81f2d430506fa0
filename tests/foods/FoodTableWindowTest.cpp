#include "FoodDialogFixture.h"
#include "StoreTestSupport.h"

#include "controls/OwnerDrawComboBox.h"
#include "foods/FoodListDlg.h"
#include "foods/FoodTableCells.h"
#include "foods/FoodTableWindow.h"
#include "foods/FoodTreeView.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodFilter.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/FoodValues.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "store/ResultList.h"
#include "util/IniList.h"
#include "util/Settings.h"
#include "util/WindowServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

int columnOf(int fieldCode)
{
    for (int column = 0; column < FoodTableColumnCount; ++column) {
        if (FoodTableColumns()[std::size_t(column)].FieldCode == fieldCode)
            return column;
    }
    return -1;
}

TEST(FoodTableCells, TextsByFieldCode)
{
    SettingsGuard guard;
    TFoodList foods;
    TFood &food = *foods.Add();
    food.SetName(QStringLiteral("Bier"));
    food.SetCostPerUnit(2.5);
    food.SetAlcoholContent(5);
    food.SetCaloricValue(418.68);
    food.FoodValues().SetValue(FieldCode::FirstNutrient, 1200);
    EXPECT_EQ(FoodCellText(food, FieldCode::CaloricValue, true), QStringLiteral("100 kCal"));
    EXPECT_EQ(FoodCellText(food, FieldCode::CaloricValue, false), QStringLiteral("419 kJ"));
    EXPECT_EQ(FoodCellText(food, FieldCode::CostPerUnit, true), QStringLiteral("2,50 €"));
    EXPECT_EQ(FoodCellText(food, FieldCode::AlcoholContent, true), QStringLiteral("5,0 %"));
    EXPECT_EQ(FoodCellText(food, FieldCode::Stock, true), QString());
    EXPECT_EQ(FoodCellText(food, FieldCode::WeightPerUnit, true), QString());

    food.SetCaloricValue(0);
    EXPECT_EQ(FoodCellText(food, FieldCode::CaloricValue, true), QString());
    EXPECT_FALSE(FoodCellText(food, FieldCode::FirstNutrient, true).isEmpty());

    food.SetCaloricValue(-1);
    EXPECT_EQ(FoodCellText(food, FieldCode::CaloricValue, true), QStringLiteral("-"));
    for (int code = FieldCode::FirstNutrient; code <= FieldCode::LastNutrient; ++code)
        EXPECT_EQ(FoodCellText(food, code, true), QStringLiteral("-")) << code;
}

TEST(FoodTableCells, SortKeysOrderGroupsFirstAndTiesByName)
{
    TFoodList foods;
    auto foodNode = [&](const char *name, double price) {
        TFood &food = *foods.Add();
        food.SetName(QString::fromUtf8(name));
        food.SetCostPerUnit(price);
        food.SetStock(price);
        TNodeData node;
        node.Kind = std::uint8_t(TFoodNodeKind::Food);
        node.Texts[0] = food.Name();
        return std::make_pair(node, &food);
    };
    TNodeData group;
    group.Kind = std::uint8_t(TFoodNodeKind::Group);
    group.Texts[0] = QStringLiteral("Zzz");
    const auto [aepfel, aepfelFood] = foodNode("\u00C4pfel", 3);
    const auto [apfelsine, apfelsineFood] = foodNode("Apfelsine", 3);
    const auto [birne, birneFood] = foodNode("Birne", 1);
    auto key = [](const TNodeData &node, const TFood *food, int code) { return FoodSortKey(node, food, code); };
    const int name = FieldCode::Name;
    const int price = FieldCode::CostPerUnit;
    const int stock = FieldCode::Stock;
    // "Äpfel" reads "Aepfel", before "Apfelsine".
    EXPECT_LT(CompareFoodSortKeys(key(aepfel, aepfelFood, name), key(apfelsine, apfelsineFood, name)), 0);
    EXPECT_LT(CompareFoodSortKeys(key(group, nullptr, name), key(aepfel, aepfelFood, name)), 0);
    EXPECT_LT(CompareFoodSortKeys(key(group, nullptr, price), key(birne, birneFood, price)), 0);
    // Cheaper first; equal prices by name.
    EXPECT_LT(CompareFoodSortKeys(key(birne, birneFood, price), key(aepfel, aepfelFood, price)), 0);
    EXPECT_LT(CompareFoodSortKeys(key(aepfel, aepfelFood, price), key(apfelsine, apfelsineFood, price)), 0);
    // The stock column orders by name alone.
    EXPECT_LT(CompareFoodSortKeys(key(aepfel, aepfelFood, stock), key(birne, birneFood, stock)), 0);
    EXPECT_GT(CompareFoodSortKeys(key(birne, birneFood, stock), key(apfelsine, apfelsineFood, stock)), 0);
}

struct FoodTableWindowTest : FoodDialogFixture {
    SettingsGuard guard;
    TData data;
    TFoodGroup *obst = nullptr;
    TFoodGroup *gemuese = nullptr;
    std::unique_ptr<TFoodListDlg> window;

    void SetUp() override
    {
        FoodDialogFixture::SetUp();
        SetData(&data);
        obst = data.FoodGroups().Add();
        obst->SetName(QStringLiteral("Obst"));
        gemuese = data.FoodGroups().Add();
        gemuese->SetName(QStringLiteral("Gemüse"));
        addFood("Birne", obst, "Kernobst");
        addFood("\u00C4pfel", obst, "Kernobst");
        addFood("Karotte", gemuese, "");
        addFood("Zitrone", nullptr, "");
        // Only the Birne is used by a recipe.
        TIngredient *item = data.Recipes().Add()->Ingredients().Add();
        item->SetType(TIngredientType::Food);
        item->SetLinkID(food("Birne")->ID());
        window = std::make_unique<TFoodListDlg>(data);
    }
    void TearDown() override
    {
        window.reset();
        SetData(nullptr);
        FoodDialogFixture::TearDown();
    }

    TFood *addFood(const char *name, TFoodGroup *group, const char *kind)
    {
        TFood *food = data.Foods().Add();
        food->SetName(QString::fromUtf8(name));
        if (group)
            food->SetGroup(group);
        food->SetKind(QString::fromUtf8(kind));
        return food;
    }
    TFood *food(const char *name) const { return data.Foods().FindByName(QString::fromUtf8(name)); }
    QString panel(int index) const { return window->StatusText(index); }

    // The tree as "name(children)" texts in order.
    QString treeText(const QModelIndex &parent = {}) const
    {
        QStringList parts;
        const TFoodTreeModel &tree = window->Tree();
        for (int row = 0; row < tree.rowCount(parent); ++row) {
            const QModelIndex child = tree.index(row, 0, parent);
            QString text = NodeDataOf(child)->Texts[0];
            if (tree.rowCount(child) > 0)
                text += QLatin1Char('(') + treeText(child) + QLatin1Char(')');
            parts << text;
        }
        return parts.join(QLatin1Char(' '));
    }
    void select(const QList<QModelIndex> &nodes)
    {
        window->VTFoods->selectionModel()->clearSelection();
        for (const QModelIndex &node : nodes)
            window->VTFoods->selectionModel()->select(node, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(FoodTableWindowTest, FirstShowIsGroupedByNameWithEveryColumn)
{
    window->show();
    const QHeaderView *header = window->VTFoods->header();
    EXPECT_EQ(header->count(), FoodTableColumnCount);
    for (int column = 0; column < FoodTableColumnCount; ++column)
        EXPECT_EQ(header->isSectionHidden(column), column == FoodGroupColumn) << column;
    EXPECT_TRUE(window->CBGroupedList->isChecked());
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(treeText(), QStringLiteral("Gemüse(Karotte) Obst(Kernobst(Äpfel Birne)) Zitrone"));
    EXPECT_EQ(panel(0), QStringLiteral("4 von 4 Lebensmitteln"));
    EXPECT_FALSE(window->findChild<QLabel *>(QStringLiteral("filterSign"))->isVisible());

    window->CBGroupedList->click();
    EXPECT_FALSE(header->isSectionHidden(FoodGroupColumn));
    EXPECT_EQ(treeText(), QStringLiteral("Äpfel Birne Karotte Zitrone"));
}

TEST_F(FoodTableWindowTest, DescendingSortPutsGroupsLast)
{
    window->show();
    window->VTFoods->header()->setSortIndicator(0, Qt::AscendingOrder);
    Q_EMIT window->VTFoods->header()->sectionClicked(0);
    EXPECT_EQ(treeText(), QStringLiteral("Zitrone Obst(Kernobst(Birne Äpfel)) Gemüse(Karotte)"));
}

TEST_F(FoodTableWindowTest, Caption)
{
    // The foods added by the fixture left the table modified.
    ASSERT_TRUE(data.FoodTableModified());
    Settings.Current_FileName = QStringLiteral("/home/a/Rezepte.rez");
    window->UpdateModifiedState();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lebensmitteltabelle - Rezepte.leb *"));
    Settings.Current_FileName.clear();
    window->UpdateCaption();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lebensmitteltabelle - [unbenannt] *"));
}

TEST_F(FoodTableWindowTest, LinkBoxesAndGroupFilter)
{
    window->show();
    window->CBShowUnlinkedFoods->click();
    EXPECT_EQ(treeText(), QStringLiteral("Obst(Kernobst(Birne))"));
    EXPECT_EQ(panel(0), QStringLiteral("1 von 4 Lebensmitteln"));
    EXPECT_TRUE(window->findChild<QLabel *>(QStringLiteral("filterSign"))->isVisible());
    window->CBShowLinkedFoods->click();
    EXPECT_EQ(panel(0), QStringLiteral("0 von 4 Lebensmitteln"));
    window->CBShowLinkedFoods->click();
    window->CBShowUnlinkedFoods->click();

    // A filter-dialog criterion stays stored; "Alle" switches the whole filter off.
    TFoodFilter &filter = data.Foods().Filter();
    filter.SetName(QStringLiteral("Birne"));
    window->ComboGroups->setCurrentIndex(window->ComboGroups->findText(QStringLiteral("Obst")));
    window->ComboGroupsChange();
    EXPECT_TRUE(filter.Active());
    EXPECT_EQ(treeText(), QStringLiteral("Obst(Kernobst(Birne))"));
    EXPECT_TRUE(window->SBResetFilter->isEnabled());
    window->ComboGroups->setCurrentIndex(0);
    window->ComboGroupsChange();
    EXPECT_FALSE(filter.Active());
    EXPECT_EQ(panel(0), QStringLiteral("4 von 4 Lebensmitteln"));
}

TEST_F(FoodTableWindowTest, KindWithoutGroupJoinsKindNodeAnywhere)
{
    addFood("Quitte", nullptr, "kernobst");
    window->show();
    EXPECT_EQ(treeText(), QStringLiteral("Gemüse(Karotte) Obst(Kernobst(Äpfel Birne Quitte)) Zitrone"));
}

TEST_F(FoodTableWindowTest, SearchResultShowsOnlyTableFoodsAndFocusesASingleOne)
{
    window->show();
    TFoodList others;
    TFood *stranger = others.Add();
    stranger->SetName(QStringLiteral("Fremd"));
    data.ResultList().Add(stranger);
    data.ResultList().Add(food("Karotte"));
    window->SetSearchMode(true);
    EXPECT_EQ(window->LblFilter->text(), QStringLiteral("Suchergebnis"));
    EXPECT_FALSE(window->PanelFilter1->isVisible());
    EXPECT_EQ(treeText(), QStringLiteral("Gemüse(Karotte)"));
    EXPECT_EQ(window->GetFocusedFood(), food("Karotte"));

    window->MItemLstFilterZuruecksetzenClick();
    EXPECT_FALSE(window->SearchMode());
    EXPECT_EQ(panel(0), QStringLiteral("4 von 4 Lebensmitteln"));
    data.ResultList().Clear();
}

TEST_F(FoodTableWindowTest, SearchResultSlotShowsAHiddenWindowAndRefillsAShownOne)
{
    TFoodTableWindow table(data);
    TFoodListDlg &shown = *table.Window();
    data.ResultList().Add(food("Karotte"));
    WindowSlots().ShowFoodSearchResult();
    EXPECT_TRUE(shown.isVisible());
    EXPECT_TRUE(shown.SearchMode());
    EXPECT_EQ(shown.GetFocusedFood(), food("Karotte"));

    data.ResultList().Clear();
    data.ResultList().Add(food("Birne"));
    WindowSlots().ShowFoodSearchResult();
    EXPECT_EQ(shown.GetFocusedFood(), food("Birne"));
    EXPECT_EQ(shown.StatusText(0), QStringLiteral("1 von 4 Lebensmitteln"));
    data.ResultList().Clear();
}

TEST_F(FoodTableWindowTest, CollectFoodsGivesEachFoodOnce)
{
    window->show();
    const QModelIndex obstNode = window->Tree().FindGroupNode(obst->ID());
    select({obstNode, window->Tree().FindFoodNode(*food("Birne")), window->Tree().FindFoodNode(*food("Zitrone"))});
    std::vector<TFood *> list;
    EXPECT_EQ(window->CollectFoods(list), 3);
    EXPECT_EQ(list, (std::vector<TFood *>{food("\u00C4pfel"), food("Birne"), food("Zitrone")}));
    EXPECT_FALSE(window->PanelPreview->isVisible());
}

TEST_F(FoodTableWindowTest, PreviewOfOneFood)
{
    TFood *birne = food("Birne");
    birne->SetCostPerUnit(2);
    birne->SetWeightPerUnit(500);
    birne->SetManufacturer(QStringLiteral("M"));
    birne->SetTrademark(QStringLiteral("T"));
    window->show();
    window->FocusFood(birne);
    EXPECT_TRUE(window->PanelPreview->isVisible());
    EXPECT_EQ(window->LblPreviewName->text(), QStringLiteral("Birne"));
    EXPECT_EQ(window->LblPreviewCost->text(), QStringLiteral("2,00 € / kg - 1,00 € / Stck."));
    EXPECT_EQ(window->LblPreviewManufacturer->text(), QStringLiteral("M - T"));
}

TEST_F(FoodTableWindowTest, ViewSettingsAreWrittenAndRestored)
{
    window->show();
    QHeaderView *header = window->VTFoods->header();
    header->setSectionHidden(3, true);
    header->resizeSection(2, 123);
    header->moveSection(header->visualIndex(4), 0);
    header->setSortIndicator(2, Qt::DescendingOrder);
    window->close();
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
    const QString section = QStringLiteral("FoodListDlg");
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("ListColumnVisible3"), {}), QStringLiteral("0"));
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("SortColumn"), {}), QStringLiteral("2"));
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("SortDirection"), {}), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("GroupedFoods"), {}), QStringLiteral("1"));

    TFoodListDlg next(data);
    next.show();
    const QHeaderView *restored = next.VTFoods->header();
    EXPECT_TRUE(restored->isSectionHidden(3));
    EXPECT_EQ(restored->sectionSize(2), 123);
    EXPECT_EQ(restored->logicalIndex(0), 4);
    EXPECT_EQ(restored->sortIndicatorSection(), 2);
    EXPECT_EQ(restored->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(FoodTableWindowTest, DropsOnGroupAndKindNodes)
{
    window->show();
    TFoodTreeModel &tree = window->Tree();
    // Foods onto a group node take the group.
    select({tree.FindFoodNode(*food("Zitrone"))});
    const QModelIndex obstNode = tree.FindGroupNode(obst->ID());
    ASSERT_TRUE(window->VTFoods->CanDrop(obstNode));
    window->VTFoods->Drop(obstNode);
    EXPECT_EQ(food("Zitrone")->Group(), obst);
    EXPECT_FALSE(window->VTFoods->CanDrop(window->Tree().FindGroupNode(obst->ID())));

    // A kind node onto a food node takes its foods out of every group.
    const QModelIndex kindNode = window->Tree().FindKindNode({}, QStringLiteral("Kernobst"));
    select({kindNode});
    const QModelIndex target = window->Tree().FindFoodNode(*food("Karotte"));
    ASSERT_TRUE(window->VTFoods->CanDrop(target));
    window->VTFoods->Drop(target);
    EXPECT_EQ(food("Birne")->Group(), nullptr);
    EXPECT_EQ(food("\u00C4pfel")->Group(), nullptr);
    EXPECT_EQ(food("Birne")->Kind(), QStringLiteral("Kernobst"));
}

TEST_F(FoodTableWindowTest, EscHidesAndTellsTheToggleButtons)
{
    window->show();
    QSignalSpy shown(window.get(), &TFoodListDlg::shownChanged);
    QTest::keyClick(window->VTFoods, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(shown.count(), 1);
    EXPECT_FALSE(shown.first().first().toBool());
}

TEST_F(FoodTableWindowTest, UsedUpManagedStockIsRed)
{
    food("Birne")->SetStock(0);
    food("Karotte")->SetStock(3);
    window->show();
    const int stock = columnOf(FieldCode::Stock);
    const TFoodTreeModel &tree = window->Tree();
    EXPECT_EQ(tree.FindFoodNode(*food("Birne")).siblingAtColumn(stock).data(Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::red));
    EXPECT_FALSE(tree.FindFoodNode(*food("Karotte")).siblingAtColumn(stock).data(Qt::ForegroundRole).isValid());
}

TEST_F(FoodTableWindowTest, TypingFindsFoodNamesOnly)
{
    window->show();
    window->VTFoods->expandAll();
    window->VTFoods->keyboardSearch(QStringLiteral("ka"));
    EXPECT_EQ(window->Tree().FoodOf(window->VTFoods->currentIndex()), food("Karotte"));
}

} // namespace
