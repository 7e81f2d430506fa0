/*
 * Tests for the food table list window: how its tree groups foods by group and kind, sorting and
 * header clicks, the link and group filters, search results, the preview panel, saved view
 * settings, drops between rows, stock colours, keys and selection queries. The fixture adds the
 * sample foods, links Birne to a recipe so that the linked and unlinked filters differ, and only
 * then makes the window, so the window fills with those foods. treeText renders the model
 * recursively, which lets one string stand for the whole tree.
 */
#include "ControlLookup.h"
#include "ViewClicks.h"
#include "FoodTableFixture.h"
#include "ResourceLimit.h"
#include "StoreTestSupport.h"
#include "TaggedName.h"
#include "TestSlots.h"

#include "controls/OwnerDrawComboBox.h"
#include "foods/FoodListDlg.h"
#include "foods/FoodTableWindow.h"
#include "foods/FoodTreeDelegate.h"
#include "foods/FoodTreeView.h"
#include "model/Dealer.h"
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
#include "util/slots/FoodSlots.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Linear search of the column table for a field code; returns -1 when no column shows it.
int columnOf(int fieldCode)
{
    for (int column = 0; column < FoodTableColumnCount; ++column) {
        if (FoodTableColumns()[std::size_t(column)].FieldCode == fieldCode)
            return column;
    }
    return -1;
}

struct FoodTableWindowTest : FoodTableFixture {
    // The recipe ingredient is of type Food and carries Birne's ID, which makes Birne the only
    // linked food.
    void SetUp() override
    {
        FoodTableFixture::SetUp();
        addSampleFoods();
        // Only the Birne is used by a recipe.
        TIngredient *item = data.Recipes().Add()->Ingredients().Add();
        item->SetType(TIngredientType::Food);
        item->SetLinkID(food("Birne")->ID());
        makeWindow();
    }

    // Text of one status bar panel.
    QString panel(int index) const { return window->StatusText(index); }

    // The tree as "name(children)" texts in order.
    QString treeText(const QModelIndex &parent = {}) const
    {
        QStringList parts;
        const TFoodTreeModel &tree = window->Tree();
        // Recurses into each row that has children. For example, group Obst with kind Kernobst
        // holding Äpfel and Birne gives "Obst(Kernobst(Äpfel Birne))".
        for (int row = 0; row < tree.rowCount(parent); ++row) {
            const QModelIndex child = tree.index(row, 0, parent);
            QString text = NodeDataOf(child)->Texts[0];
            if (tree.rowCount(child) > 0)
                text += QLatin1Char('(') + treeText(child) + QLatin1Char(')');
            parts << text;
        }
        return parts.join(QLatin1Char(' '));
    }
    // Clears the selection and then selects each node's full row; an empty list leaves nothing
    // selected.
    void select(const QList<QModelIndex> &nodes)
    {
        ControlNamed<TFoodTreeView>(*window, "vtFoods").selectionModel()->clearSelection();
        for (const QModelIndex &node : nodes)
            ControlNamed<TFoodTreeView>(*window, "vtFoods")
                .selectionModel()
                ->select(node, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// In the grouped view every column exists but the group column is hidden, the sort is by column 0
// ascending, groups come before Zitrone, which has no group, and no filter sign is shown.
// Unticking the grouped box shows the group column and a flat list.
TEST_F(FoodTableWindowTest, FirstShowIsGroupedByNameWithEveryColumn)
{
    window->show();
    const QHeaderView *header = ControlNamed<TFoodTreeView>(*window, "vtFoods").header();
    EXPECT_EQ(header->count(), FoodTableColumnCount);
    for (int column = 0; column < FoodTableColumnCount; ++column)
        EXPECT_EQ(header->isSectionHidden(column), column == FoodGroupColumn) << column;
    EXPECT_TRUE(ControlNamed<QCheckBox>(*window, "cbGroupedList").isChecked());
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(treeText(), QStringLiteral("Gemüse(Karotte) Obst(Kernobst(Äpfel Birne)) Zitrone"));
    EXPECT_EQ(panel(0), QStringLiteral("4 von 4 Lebensmitteln"));
    EXPECT_FALSE(window->findChild<QLabel *>(QStringLiteral("filterSign"))->isVisible());

    ControlNamed<QCheckBox>(*window, "cbGroupedList").click();
    EXPECT_FALSE(header->isSectionHidden(FoodGroupColumn));
    EXPECT_EQ(treeText(), QStringLiteral("Äpfel Birne Karotte Zitrone"));
}

// The indicator is set first, so the click is known to turn column 0 to descending. Zitrone then
// comes first and the groups appear in reverse order.
TEST_F(FoodTableWindowTest, DescendingSortPutsGroupsLast)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ControlNamed<TFoodTreeView>(*window, "vtFoods").header()->setSortIndicator(0, Qt::AscendingOrder);
    ClickHeaderSection(*ControlNamed<TFoodTreeView>(*window, "vtFoods").header(), 0);
    EXPECT_EQ(treeText(), QStringLiteral("Zitrone Obst(Kernobst(Birne Äpfel)) Gemüse(Karotte)"));
}

// The caption takes the base name of the current file with the ".leb" extension and adds " *"
// while the table is modified. With no file name, it shows "[unbenannt]".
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

// Unticking the unlinked box leaves Birne, the one linked food, and shows the filter sign;
// unticking the linked box as well leaves 0 of 4. Both boxes are then ticked again.
TEST_F(FoodTableWindowTest, LinkBoxesAndGroupFilter)
{
    window->show();
    ControlNamed<QCheckBox>(*window, "cbShowUnlinkedFoods").click();
    EXPECT_EQ(treeText(), QStringLiteral("Obst(Kernobst(Birne))"));
    EXPECT_EQ(panel(0), QStringLiteral("1 von 4 Lebensmitteln"));
    EXPECT_TRUE(window->findChild<QLabel *>(QStringLiteral("filterSign"))->isVisible());
    ControlNamed<QCheckBox>(*window, "cbShowLinkedFoods").click();
    EXPECT_EQ(panel(0), QStringLiteral("0 von 4 Lebensmitteln"));
    ControlNamed<QCheckBox>(*window, "cbShowLinkedFoods").click();
    ControlNamed<QCheckBox>(*window, "cbShowUnlinkedFoods").click();

    // A filter-dialog criterion stays stored; "Alle" switches the whole filter off.
    TFoodFilter &filter = data.Foods().Filter();
    filter.SetName(QStringLiteral("Birne"));
    // The group handler is called directly after the index is set, so it reads the new selection.
    ControlNamed<TOwnerDrawComboBox>(*window, "comboGroups")
        .setCurrentIndex(ControlNamed<TOwnerDrawComboBox>(*window, "comboGroups").findText(QStringLiteral("Obst")));
    window->ComboGroupsChange();
    EXPECT_TRUE(filter.Active());
    EXPECT_EQ(treeText(), QStringLiteral("Obst(Kernobst(Birne))"));
    EXPECT_TRUE(ControlNamed<QToolButton>(*window, "sbResetFilter").isEnabled());
    ControlNamed<TOwnerDrawComboBox>(*window, "comboGroups").setCurrentIndex(0);
    window->ComboGroupsChange();
    EXPECT_FALSE(filter.Active());
    EXPECT_EQ(panel(0), QStringLiteral("4 von 4 Lebensmitteln"));
}

// A food with no group whose kind differs from Kernobst only in case still joins that kind row
// under Obst.
TEST_F(FoodTableWindowTest, KindWithoutGroupJoinsKindNodeAnywhere)
{
    addFood("Quitte", nullptr, "kernobst");
    window->show();
    EXPECT_EQ(treeText(), QStringLiteral("Gemüse(Karotte) Obst(Kernobst(Äpfel Birne Quitte)) Zitrone"));
}

// A food that is not in the table's list is not shown even though it is in the result list. The
// single result that remains is focused. Resetting the filter leaves search mode.
TEST_F(FoodTableWindowTest, SearchResultShowsOnlyTableFoodsAndFocusesASingleOne)
{
    window->show();
    TFoodList others;
    TFood *stranger = others.Add();
    stranger->SetName(QStringLiteral("Fremd"));
    data.ResultList().Add(stranger);
    data.ResultList().Add(food("Karotte"));
    window->SetSearchMode(true);
    EXPECT_EQ(ControlNamed<QLabel>(*window, "lblFilter").text(), QStringLiteral("Suchergebnis"));
    EXPECT_FALSE(ControlNamed<QWidget>(*window, "panelFilter1").isVisible());
    EXPECT_EQ(treeText(), QStringLiteral("Gemüse(Karotte)"));
    EXPECT_EQ(window->GetFocusedFood(), food("Karotte"));

    window->MItemLstFilterZuruecksetzenClick();
    EXPECT_FALSE(window->SearchMode());
    EXPECT_EQ(panel(0), QStringLiteral("4 von 4 Lebensmitteln"));
    // Cleared before "others" is destroyed at the end of the scope, so the result list no longer
    // holds its food.
    data.ResultList().Clear();
}

// Each ShowFoodSearchResult refills the dialog from the current result list. The first call shows
// the hidden window in search mode; the second moves the focus to Birne and the status to 1 of 4.
TEST_F(FoodTableWindowTest, SearchResultSlotShowsAHiddenWindowAndRefillsAShownOne)
{
    TFoodTableWindow table(data);
    TFoodListDlg &shown = *table.Window();
    data.ResultList().Add(food("Karotte"));
    FoodSlots().ShowFoodSearchResult();
    EXPECT_TRUE(shown.isVisible());
    EXPECT_TRUE(shown.SearchMode());
    EXPECT_EQ(shown.GetFocusedFood(), food("Karotte"));

    data.ResultList().Clear();
    data.ResultList().Add(food("Birne"));
    FoodSlots().ShowFoodSearchResult();
    EXPECT_EQ(shown.GetFocusedFood(), food("Birne"));
    EXPECT_EQ(shown.StatusText(0), QStringLiteral("1 von 4 Lebensmitteln"));
    data.ResultList().Clear();
}

// Birne is selected both through its group and on its own row, yet it is collected once. The list
// follows tree order, and with several foods selected the preview panel stays hidden.
TEST_F(FoodTableWindowTest, CollectFoodsGivesEachFoodOnce)
{
    window->show();
    const QModelIndex obstNode = window->Tree().FindGroupNode(*obst);
    select({obstNode, window->Tree().FindFoodNode(*food("Birne")), window->Tree().FindFoodNode(*food("Zitrone"))});
    std::vector<TFood *> list;
    EXPECT_EQ(window->CollectFoods(list), 3);
    EXPECT_EQ(list, (std::vector<TFood *>{food("\u00C4pfel"), food("Birne"), food("Zitrone")}));
    EXPECT_FALSE(ControlNamed<QWidget>(*window, "panelPreview").isVisible());
}

// Focusing one food shows the preview. The cost 2 is shown per kg, and at 500 g a piece it gives
// 2,00 × 500 / 1000 = 1,00 € per piece. The manufacturer and the trademark are joined by " - ".
TEST_F(FoodTableWindowTest, PreviewOfOneFood)
{
    TFood *birne = food("Birne");
    birne->SetCostPerUnit(2);
    birne->SetWeightPerUnit(500);
    birne->SetManufacturer(QStringLiteral("M"));
    birne->SetTrademark(QStringLiteral("T"));
    window->show();
    window->FocusFood(birne);
    EXPECT_TRUE(ControlNamed<QWidget>(*window, "panelPreview").isVisible());
    EXPECT_EQ(ControlNamed<QLabel>(*window, "lblPreviewName").text(), QStringLiteral("Birne"));
    EXPECT_EQ(ControlNamed<QLabel>(*window, "lblPreviewCost").text(), QStringLiteral("2,00 € / kg - 1,00 € / Stck."));
    EXPECT_EQ(ControlNamed<QLabel>(*window, "lblPreviewManufacturer").text(), QStringLiteral("M - T"));
}

// A food whose name and maker begin with an HTML tag shows them as they are;
// laid out as HTML, the preview would open the picture the tag names.
TEST_F(FoodTableWindowTest, ThePreviewShowsATaggedNameAsItIsAndReadsNothing)
{
    const QTemporaryDir folder;
    const QString tagged = TaggedName(folder.path());
    TFood *apfel = addFood("", obst, "Kernobst");
    apfel->SetName(tagged);
    apfel->SetManufacturer(tagged);
    window->AddFoodNode(*apfel);
    window->show();
    // The lambda returns 0 only when both labels show the tagged text unchanged. grab() paints the
    // window, so any layout of the labels happens within the limits.
    const ChildUsage usage = RunWithResourceLimits({}, [&] {
        window->FocusFood(apfel);
        (void)window->grab();
        return ShownLabelText(ControlNamed<QLabel>(*window, "lblPreviewName")) == tagged
                       && ShownLabelText(ControlNamed<QLabel>(*window, "lblPreviewManufacturer")) == tagged
                   ? 0
                   : 1;
    });
    EXPECT_EQ(usage.ExitCode, 0);
}

// Hides column 3, widens column 2 to 123 pixels, moves column 4 to the front and sorts column 2
// descending. Closing writes the section, where direction 1 stands for descending; a new dialog
// then restores each of these settings.
TEST_F(FoodTableWindowTest, ViewSettingsAreWrittenAndRestored)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto &foods = ControlNamed<TFoodTreeView>(*window, "vtFoods");
    QHeaderView *header = foods.header();
    header->setSectionHidden(3, true);
    DragColumnBorder(foods, 2, 123);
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
    const QHeaderView *restored = ControlNamed<TFoodTreeView>(next, "vtFoods").header();
    EXPECT_TRUE(restored->isSectionHidden(3));
    EXPECT_EQ(restored->sectionSize(2), 123);
    EXPECT_EQ(restored->logicalIndex(0), 4);
    EXPECT_EQ(restored->sortIndicatorSection(), 2);
    EXPECT_EQ(restored->sortIndicatorOrder(), Qt::DescendingOrder);
}

// Dropping Zitrone on Obst sets its group. Afterwards the same selection can no longer be dropped
// on Obst, so the node is looked up again after the drop.
TEST_F(FoodTableWindowTest, DropsOnGroupAndKindNodes)
{
    window->show();
    TFoodTreeModel &tree = window->Tree();
    // Foods onto a group node take the group.
    select({tree.FindFoodNode(*food("Zitrone"))});
    const QModelIndex obstNode = tree.FindGroupNode(*obst);
    ASSERT_TRUE(ControlNamed<TFoodTreeView>(*window, "vtFoods").CanDrop(obstNode));
    ControlNamed<TFoodTreeView>(*window, "vtFoods").Drop(obstNode);
    EXPECT_EQ(food("Zitrone")->Group(), obst);
    EXPECT_FALSE(ControlNamed<TFoodTreeView>(*window, "vtFoods").CanDrop(window->Tree().FindGroupNode(*obst)));

    // A kind node onto a food node takes its foods out of every group.
    const QModelIndex kindNode = window->Tree().FindKindNode({}, QStringLiteral("Kernobst"));
    select({kindNode});
    const QModelIndex target = window->Tree().FindFoodNode(*food("Karotte"));
    ASSERT_TRUE(ControlNamed<TFoodTreeView>(*window, "vtFoods").CanDrop(target));
    ControlNamed<TFoodTreeView>(*window, "vtFoods").Drop(target);
    EXPECT_EQ(food("Birne")->Group(), nullptr);
    EXPECT_EQ(food("\u00C4pfel")->Group(), nullptr);
    EXPECT_EQ(food("Birne")->Kind(), QStringLiteral("Kernobst"));
}

// The stock cell is red for a food whose stock is 0 unless its row is selected; a stock of 3 is
// not red. The colour comes from the delegate's cell option.
TEST_F(FoodTableWindowTest, UsedUpManagedStockIsRedUnlessSelected)
{
    food("Birne")->SetStock(0);
    food("Karotte")->SetStock(3);
    window->show();
    const int stock = columnOf(FieldCode::Stock);
    const TFoodTreeModel &tree = window->Tree();
    const auto textColor = [&](const char *name, bool selected) {
        QStyleOptionViewItem option;
        option.initFrom(&ControlNamed<TFoodTreeView>(*window, "vtFoods"));
        option.state.setFlag(QStyle::State_Selected, selected);
        const QModelIndex cell = tree.FindFoodNode(*food(name)).siblingAtColumn(stock);
        return window->TreeDelegate().CellOption(option, cell).palette.color(QPalette::Text);
    };
    EXPECT_EQ(textColor("Birne", false), QColor(Qt::red));
    EXPECT_NE(textColor("Birne", true), QColor(Qt::red));
    EXPECT_NE(textColor("Karotte", false), QColor(Qt::red));
}

// Typing matches food names only. An empty search string resets Qt's typing buffer between
// searches, so "ob" is not appended to the earlier text.
TEST_F(FoodTableWindowTest, TypingFindsFoodNamesOnly)
{
    window->show();
    ControlNamed<TFoodTreeView>(*window, "vtFoods").keyboardSearch(QStringLiteral("ka"));
    EXPECT_EQ(window->Tree().FoodOf(ControlNamed<TFoodTreeView>(*window, "vtFoods").currentIndex()), food("Karotte"));
    // The group "Obst" is no match; nothing else starts with "ob".
    ControlNamed<TFoodTreeView>(*window, "vtFoods").keyboardSearch(QString());
    ControlNamed<TFoodTreeView>(*window, "vtFoods").keyboardSearch(QStringLiteral("ob"));
    EXPECT_EQ(window->Tree().FoodOf(ControlNamed<TFoodTreeView>(*window, "vtFoods").currentIndex()), food("Karotte"));
    // A food inside a collapsed kind row is found and shown.
    ControlNamed<TFoodTreeView>(*window, "vtFoods").keyboardSearch(QString());
    ControlNamed<TFoodTreeView>(*window, "vtFoods").keyboardSearch(QStringLiteral("bi"));
    EXPECT_EQ(window->GetFocusedFood(), food("Birne"));
    EXPECT_TRUE(ControlNamed<TFoodTreeView>(*window, "vtFoods")
                    .isExpanded(window->Tree().FindKindNode({}, QStringLiteral("kernobst"))));
}

// A click on the sort column turns its direction; a click on another column
// sorts it ascending, the next click on it descending.
TEST_F(FoodTableWindowTest, HeaderClickSortsAndKeepsTheSelection)
{
    // Starting from column 0 ascending, the clicks give: 0 descending, 0 ascending, 2 ascending, 2
    // descending, 0 ascending. Karotte stays focused throughout.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->FocusFood(food("Karotte"));
    QHeaderView *header = ControlNamed<TFoodTreeView>(*window, "vtFoods").header();
    const struct {
        int Column;
        bool Ascending;
    } clicks[] = {{0, false}, {0, true}, {2, true}, {2, false}, {0, true}};
    for (const auto &click : clicks) {
        ClickHeaderSection(*header, click.Column);
        EXPECT_EQ(window->SortColumn(), click.Column);
        EXPECT_EQ(window->SortAscending(), click.Ascending) << click.Column;
        EXPECT_EQ(window->GetFocusedFood(), food("Karotte"));
    }
}

// In the flat view, moving the group column to position 5 is undone, and it stays at its own
// index, while column 3 can still move to the front.
TEST_F(FoodTableWindowTest, GroupColumnStaysInPlace)
{
    window->show();
    ControlNamed<QCheckBox>(*window, "cbGroupedList").click();
    QHeaderView *header = ControlNamed<TFoodTreeView>(*window, "vtFoods").header();
    header->moveSection(header->visualIndex(FoodGroupColumn), 5);
    EXPECT_EQ(header->visualIndex(FoodGroupColumn), FoodGroupColumn);
    header->moveSection(header->visualIndex(3), 0);
    EXPECT_EQ(header->logicalIndex(0), 3);
}

// Delete asks for one command for a single food or a single kind, and for none for a group row or
// two foods. Return, pressed with the last selection, asks for one edit.
TEST_F(FoodTableWindowTest, EnterAndDeleteAskForTheCommands)
{
    window->show();
    // Only the requests count here, not the commands they run.
    auto &view = ControlNamed<TFoodTreeView>(*window, "vtFoods");
    QObject::disconnect(&view, &TFoodTreeView::editRequested, nullptr, nullptr);
    QObject::disconnect(&view, &TFoodTreeView::deleteRequested, nullptr, nullptr);
    QSignalSpy edits(&ControlNamed<TFoodTreeView>(*window, "vtFoods"), &TFoodTreeView::editRequested);
    QSignalSpy deletes(&ControlNamed<TFoodTreeView>(*window, "vtFoods"), &TFoodTreeView::deleteRequested);
    const TFoodTreeModel &tree = window->Tree();
    const QModelIndex karotte = tree.FindFoodNode(*food("Karotte"));
    const QModelIndex zitrone = tree.FindFoodNode(*food("Zitrone"));
    const QModelIndex kind = tree.FindKindNode({}, QStringLiteral("Kernobst"));
    struct Case {
        const char *What;
        QList<QModelIndex> Selected;
        int Deletes;
    };
    const Case cases[] = {
        {"one food", {karotte}, 1},
        {"one kind", {kind}, 1},
        {"one group", {tree.FindGroupNode(*obst)}, 0},
        {"two foods", {karotte, zitrone}, 0},
    };
    for (const Case &c : cases) {
        select(c.Selected);
        deletes.clear();
        // Spies are cleared per case, so each count covers one key press.
        QTest::keyClick(&ControlNamed<TFoodTreeView>(*window, "vtFoods"), Qt::Key_Delete);
        EXPECT_EQ(deletes.count(), c.Deletes) << c.What;
    }
    QTest::keyClick(&ControlNamed<TFoodTreeView>(*window, "vtFoods"), Qt::Key_Return);
    EXPECT_EQ(edits.count(), 1);
}

// A food that is not visible keeps its node but has its row hidden; UpdateNodeVisibility shows it
// again.
TEST_F(FoodTableWindowTest, CutFoodsAreHiddenRows)
{
    food("Karotte")->SetVisible(false);
    window->show();
    const QModelIndex karotte = window->Tree().FindFoodNode(*food("Karotte"));
    EXPECT_TRUE(ControlNamed<TFoodTreeView>(*window, "vtFoods").isRowHidden(karotte.row(), karotte.parent()));
    food("Karotte")->SetVisible(true);
    window->UpdateNodeVisibility();
    EXPECT_FALSE(ControlNamed<TFoodTreeView>(*window, "vtFoods").isRowHidden(karotte.row(), karotte.parent()));
}

// Selection kinds in these cases are 1 for a food, 5 for a kind and 0 for a group with a food. The
// masks are one bit per node kind selected: 2 for a food, 32 for a kind, and 3 for a group plus a
// food.
TEST_F(FoodTableWindowTest, WhatTheCommandsReadOfTheSelection)
{
    window->show();
    const TFoodTreeModel &tree = window->Tree();
    const QModelIndex birne = tree.FindFoodNode(*food("Birne"));
    const QModelIndex zitrone = tree.FindFoodNode(*food("Zitrone"));
    const QModelIndex kind = tree.FindKindNode({}, QStringLiteral("Kernobst"));
    const QModelIndex group = tree.FindGroupNode(*gemuese);
    struct Case {
        const char *What;
        QList<QModelIndex> Selected;
        std::uint8_t Kind;
        std::uint32_t Mask;
        TFoodGroup *Group;
        QString KindName;
    };
    const Case cases[] = {
        {"nothing", {}, TFoodListDlg::NoSelection, 0, nullptr, QString()},
        {"a food below a kind", {birne}, 1, 2, obst, QStringLiteral("Kernobst")},
        {"a food without group", {zitrone}, 1, 2, nullptr, QString()},
        {"a kind", {kind}, 5, 32, obst, QStringLiteral("Kernobst")},
        {"a group and a food", {group, zitrone}, 0, 3, gemuese, QString()},
    };
    for (const Case &c : cases) {
        select(c.Selected);
        EXPECT_EQ(window->SelectedKind(), c.Kind) << c.What;
        EXPECT_EQ(window->SelectedKindMask(), c.Mask) << c.What;
        EXPECT_EQ(window->GetCurrentGroup(), c.Group) << c.What;
        EXPECT_EQ(window->GetCurrentKind(), c.KindName) << c.What;
    }
    select({group, birne, zitrone});
    // Only the two food rows count; a selected group does not add its foods.
    EXPECT_EQ(window->CountSelectedOfKind(TFoodNodeKind::Food), 2);
    EXPECT_EQ(window->CountSelectedOfKind(TFoodNodeKind::Kind), 0);

    // A food's and a kind's group node is Obst's row; Zitrone has none, and a group row has no
    // kind node.
    EXPECT_EQ(window->GroupNodeOf(birne), tree.FindGroupNode(*obst));
    EXPECT_EQ(window->GroupNodeOf(kind), tree.FindGroupNode(*obst));
    EXPECT_FALSE(window->GroupNodeOf(zitrone).isValid());
    EXPECT_EQ(window->KindNodeOf(birne), kind);
    EXPECT_FALSE(window->KindNodeOf(group).isValid());
    // The flat view has neither.
    ControlNamed<QCheckBox>(*window, "cbGroupedList").click();
    const QModelIndex flatBirne = window->Tree().FindFoodNode(*food("Birne"));
    EXPECT_FALSE(window->GroupNodeOf(flatBirne).isValid());
    EXPECT_FALSE(window->KindNodeOf(flatBirne).isValid());
    // In the flat view the current group is taken from the selected food's own group.
    select({flatBirne});
    EXPECT_EQ(window->GetCurrentGroup(), obst);
}

// The dealer's name is HTML-escaped in every case, but it becomes a link only for http and https
// addresses. The tree node's second value holds the dealer's index in the list and becomes -1 once
// the food has no dealer and the images are updated.
TEST_F(FoodTableWindowTest, DealerLinkOnlyForWebAddresses)
{
    TDealer *dealer = data.Dealers().AddNamed(QStringLiteral("Hofladen <Süd>"));
    food("Karotte")->SetDealer(dealer);
    window->show();
    const struct {
        QString Address;
        bool Link;
    } cases[] = {
        {QStringLiteral("https://hofladen.example/"), true},
        {QStringLiteral("http://hofladen.example"), true},
        {QStringLiteral("hofladen.example"), false},
        {QStringLiteral("javascript:alert(1)"), false},
        {QStringLiteral("file:///etc/passwd"), false},
    };
    for (const auto &c : cases) {
        dealer->SetURL(c.Address);
        window->FocusFood(food("Karotte"));
        const QString label = ControlNamed<QLabel>(*window, "lblPreviewDealer").text();
        EXPECT_EQ(label.contains(QStringLiteral("<a href")), c.Link) << c.Address.toStdString();
        EXPECT_TRUE(label.contains(QStringLiteral("Hofladen &lt;Süd&gt;"))) << label.toStdString();
    }
    const QModelIndex karotte = window->Tree().FindFoodNode(*food("Karotte"));
    EXPECT_EQ(window->Tree().NodeOf(karotte)->Data.Values[1], data.Dealers().IndexOf(dealer));
    food("Karotte")->SetDealer(nullptr);
    window->UpdateDealerImages();
    EXPECT_EQ(window->Tree().NodeOf(karotte)->Data.Values[1], -1);
}

// The shared toggle follows the window: showing a search result checks it, Escape hides the window
// and unchecks it, and each trigger flips the window's visibility.
TEST_F(FoodTableWindowTest, TheSharedToggleFollowsAndSwitchesTheWindow)
{
    TFoodTableWindow table(data);
    QAction *toggle = FoodSlots().FoodTableToggle();
    ASSERT_NE(toggle, nullptr);
    QSignalSpy toggled(toggle, &QAction::toggled);
    EXPECT_FALSE(toggle->isChecked());
    FoodSlots().ShowFoodSearchResult();
    EXPECT_TRUE(toggle->isChecked());
    QTest::keyClick(&ControlNamed<TFoodTreeView>(*table.Window(), "vtFoods"), Qt::Key_Escape);
    EXPECT_FALSE(table.Window()->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(toggled.count(), 2);
    toggle->trigger();
    EXPECT_TRUE(table.Window()->isVisible());
    EXPECT_TRUE(toggle->isChecked());
    toggle->trigger();
    EXPECT_FALSE(table.Window()->isVisible());
    EXPECT_FALSE(toggle->isChecked());
}

// Shift with Right expands the current kind row and its sibling kind rows under Gemüse, but not
// the Obst group.
TEST_F(FoodTableWindowTest, ShiftExpandsTheSiblingRows)
{
    addFood("Tomate", gemuese, "Fruchtgemüse");
    addFood("Spinat", gemuese, "Blattgemüse");
    window->show();
    const TFoodTreeModel &tree = window->Tree();
    const QModelIndex gemueseNode = tree.FindGroupNode(*gemuese);
    ControlNamed<TFoodTreeView>(*window, "vtFoods").expand(gemueseNode);
    const QModelIndex blatt = tree.FindKindNode(gemueseNode, QStringLiteral("Blattgemüse"));
    const QModelIndex frucht = tree.FindKindNode(gemueseNode, QStringLiteral("Fruchtgemüse"));
    ControlNamed<TFoodTreeView>(*window, "vtFoods").setCurrentIndex(blatt);
    QTest::keyClick(&ControlNamed<TFoodTreeView>(*window, "vtFoods"), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(ControlNamed<TFoodTreeView>(*window, "vtFoods").isExpanded(blatt));
    EXPECT_TRUE(ControlNamed<TFoodTreeView>(*window, "vtFoods").isExpanded(frucht));
    EXPECT_FALSE(ControlNamed<TFoodTreeView>(*window, "vtFoods").isExpanded(tree.FindGroupNode(*obst)))
        << "only siblings";
}

// With stock management on and Birne used up, the status bar shows the stock sign; clicking it
// calls the ShowEmptyStocks slot once.
TEST_F(FoodTableWindowTest, UsedUpSignOpensTheEmptyStocks)
{
    Settings.ManageFoodStocks = true;
    food("Birne")->SetStock(0);
    data.BuildStockList(data.Foods());
    int shown = 0;
    TestSlots().Fill(FoodSlots().ShowEmptyStocks, [&shown] { ++shown; });
    window->show();
    window->RepaintStatusBar();
    ASSERT_TRUE(window->StockSignShown());
    auto *sign = window->findChild<QLabel *>(QStringLiteral("statusPanel1"));
    QTest::mouseClick(sign, Qt::LeftButton);
    // Emptied before the case ends, so no later call can reach the lambda that refers to the local
    // counter.
    FoodSlots().ShowEmptyStocks = {};
    EXPECT_EQ(shown, 1);
}

// Foods added after the fill get their own nodes. Pflaume makes a new Steinobst kind row, while
// Apfel needs its parent re-sorted to take its place among the Kernobst foods.
TEST_F(FoodTableWindowTest, AFoodAddedAfterTheFillJoinsItsRows)
{
    window->show();
    TFood *pflaume = addFood("Pflaume", obst, "Steinobst");
    TFood *apfel = addFood("Apfel", obst, "Kernobst");
    const QModelIndex pflaumeNode = window->AddFoodNode(*pflaume);
    const QModelIndex apfelNode = window->AddFoodNode(*apfel);
    window->Tree().SortChildren(apfelNode.parent(), window->SortColumn(), window->SortAscending());
    EXPECT_EQ(treeText(), QStringLiteral("Gemüse(Karotte) Obst(Kernobst(Äpfel Apfel Birne) Steinobst(Pflaume)) Zitrone"));
    EXPECT_EQ(window->Tree().FindFoodNode(*pflaume), pflaumeNode);
    EXPECT_EQ(window->KindNodeOf(pflaumeNode), window->Tree().FindKindNode({}, QStringLiteral("steinobst")));
}

} // namespace
