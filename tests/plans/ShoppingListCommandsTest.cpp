/*
 * Drives the shopping list window's commands end to end through data.ShoppingList, its tree and
 * the prompt service. Each test fills the list with the fixture's item helper, opens the window,
 * rebuilds the tree with FillList where rows are needed, picks rows with select and triggers a
 * QAction found by object name. Dialogs are answered by callbacks given to ModalTesting::whenShown
 * before the trigger. Questions and file dialogs are answered by answers queued on prompts, which
 * also records what was asked. Functions put into TestSlots stand for the other windows and supply
 * focused recipes, marked foods or empty stocks.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ShoppingListFixture.h"
#include "ShortcutCases.h"
#include "TestEnvironment.h"
#include "TestSlots.h"
#include "WindowTyping.h"

#include "controls/EnhancedEdit.h"
#include "controls/QZLabel.h"
#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/ScaleUnitList.h"
#include "plans/AmountDlg.h"
#include "plans/FavoritesFile.h"
#include "plans/ItemEditDlg.h"
#include "plans/ShoppingListDlg.h"
#include "plans/ShoppingListWindows.h"
#include "store/ClipboardList.h"
#include "store/ResultList.h"
#include "util/RecipeDragData.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/MainSlots.h"
#include "util/slots/PlanSlots.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>
#include <utility>

namespace {

struct ShoppingListCommandsTest : ShoppingListFixture {
    // Holds the files that tests save and load; QTemporaryDir removes it with the fixture.
    QTemporaryDir folder;
    // Returns the names in the data list's own order, which does not depend on how the tree is
    // sorted.
    [[nodiscard]] QStringList itemNames() const
    {
        QStringList names;
        for (int i = 0; i < data.ShoppingList().Count(); ++i)
            names.append(data.ShoppingList().Items(i)->Name());
        return names;
    }
    // Scans every node of the tree, whether an item, dealer or group row, and returns the first
    // whose name column shows text, or an invalid index if none does. Dealer rows are found by
    // their dealer name this way.
    [[nodiscard]] QModelIndex rowOf(const QString &text) const
    {
        for (const QModelIndex &node : tree().AllNodes())
            if (NodeDataOf(node)->Texts[ColName] == text)
                return node;
        return {};
    }
    // Replaces the view's selection with whole rows and makes the first of them current without
    // changing the selection. An empty list leaves nothing selected and keeps the current index as
    // it was.
    void select(const QList<QModelIndex> &rows) const
    {
        QItemSelectionModel &selection = *ControlNamed<QTreeView>(*window, "vtItems").selectionModel();
        selection.clearSelection();
        for (const QModelIndex &row : rows)
            selection.select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (!rows.isEmpty())
            selection.setCurrentIndex(rows.first(), QItemSelectionModel::NoUpdate);
    }
    [[nodiscard]] QString file(const QString &name) const { return folder.filePath(name); }
    // A saved list of the names, and the window showing an unsaved change.
    QString savedList(const QString &name, const QStringList &names)
    {
        data.ShoppingList().Clear();
        for (const QString &itemName : names)
            item(itemName, 1, QStringLiteral("Gramm"));
        const QString path = file(name);
        EXPECT_EQ(data.ShoppingList().SaveToFile(path), TFileResult::Success);
        return path;
    }
};

} // namespace

TEST_F(ShoppingListCommandsTest, NewListAsksAboutUnsavedChanges)
{
    open();
    item(QStringLiteral("Mehl"), 500, QStringLiteral("Gramm"));
    // The item is added after the window opened, so FillList must run before the tree shows it and
    // Save is checked.
    window->FillList(data.ShoppingList());
    ASSERT_TRUE(ControlNamed<QAction>(*window, "sBSave").isEnabled());

    // "Ja" and a cancelled save dialog: nothing changes.
    prompts.Answer(TModalResult::mrYes);
    prompts.AnswerFile(QString());
    ControlNamed<QAction>(*window, "sBClear").trigger();
    EXPECT_EQ(itemNames(), QStringList{QStringLiteral("Mehl")});
    EXPECT_EQ(tree().ItemCount(), 1);
    EXPECT_TRUE(ControlNamed<QAction>(*window, "sBSave").isEnabled());

    // "Nein": emptied without saving.
    prompts.Answer(TModalResult::mrNo);
    ControlNamed<QAction>(*window, "sBClear").trigger();
    EXPECT_EQ(data.ShoppingList().Count(), 0);
    EXPECT_EQ(tree().rowCount(), 0);
    EXPECT_FALSE(ControlNamed<QAction>(*window, "sBSave").isEnabled());
    EXPECT_FALSE(ControlNamed<QAction>(*window, "sBClear").isEnabled());
    EXPECT_TRUE(data.ShoppingListFileName().isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Einkaufsliste - [unbenannt]"));
    // The first recorded prompt is the question about saving first, asked in both rounds.
    EXPECT_EQ(prompts.Asked().first().Text,
              QStringLiteral("Möchten Sie die Änderungen an der aktuellen Einkaufsliste zuerst speichern?"));
}

TEST_F(ShoppingListCommandsTest, NewListSavesFirstWhenAskedTo)
{
    open();
    item(QStringLiteral("Mehl"), 500, QStringLiteral("Gramm"));
    window->FillList(data.ShoppingList());
    const QString path = file(QStringLiteral("vorher.shp"));
    // Yes with a file path saves the old list there before emptying it. Reading the file back into
    // a fresh TIngredientList shows the one item.
    prompts.Answer(TModalResult::mrYes);
    prompts.AnswerFile(path);
    ControlNamed<QAction>(*window, "sBClear").trigger();
    EXPECT_EQ(data.ShoppingList().Count(), 0);
    TIngredientList saved;
    ASSERT_EQ(saved.LoadFromFile(path), TFileResult::Success);
    ASSERT_EQ(saved.Count(), 1);
    EXPECT_EQ(saved.Items(0)->Name(), QStringLiteral("Mehl"));
}

TEST_F(ShoppingListCommandsTest, OpenReadsTheFileAndRemembersIt)
{
    const QString path = savedList(QStringLiteral("woche.shp"), {QStringLiteral("Butter"), QStringLiteral("Eier")});
    // The list is emptied and marked unmodified, so the window opens with nothing to save.
    data.ShoppingList().Clear();
    data.ShoppingList().SetModified(false);
    open();
    prompts.AnswerFile(path);
    ControlNamed<QAction>(*window, "sBLoad").trigger();
    EXPECT_EQ(itemNames(), (QStringList{QStringLiteral("Butter"), QStringLiteral("Eier")}));
    EXPECT_EQ(tree().ItemCount(), 2);
    // After loading, the path is kept in the data, in the settings and first in the window's
    // recent files. Save is off because nothing has changed since.
    EXPECT_EQ(data.ShoppingListFileName(), path);
    EXPECT_EQ(Settings.Shoppinglist_FileName, path);
    EXPECT_EQ(window->FileHistory().value(0), path);
    EXPECT_FALSE(ControlNamed<QAction>(*window, "sBSave").isEnabled());
    // The first prompt was the file dialog, and its request records the title and the filter in
    // description|pattern pairs.
    const TFileDialogRequest &asked = prompts.Asked().first().File;
    EXPECT_EQ(asked.Title, QStringLiteral("Einkaufsliste laden"));
    EXPECT_EQ(asked.Filter, QStringLiteral("Einkaufslistendateien (*.shp)|*.shp|Alle Dateien (*.*)|*.*"));
}

TEST_F(ShoppingListCommandsTest, AFileThatIsNoShoppingListLeavesListAndRows)
{
    // A plain text file with the list's extension must fail to load: an error prompt names the
    // file, and the list, the tree and the empty file name stay as they were.
    const QString bad = file(QStringLiteral("kein.shp"));
    QFile text(bad);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Das ist keine Einkaufsliste.\n");
    text.close();
    item(QStringLiteral("Mehl"), 500, QStringLiteral("Gramm"));
    open();
    prompts.AnswerFile(bad);
    prompts.Answer(TModalResult::mrNo);
    ControlNamed<QAction>(*window, "sBLoad").trigger();
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(bad));
    EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Error);
    EXPECT_EQ(itemNames(), QStringList{QStringLiteral("Mehl")});
    EXPECT_EQ(tree().ItemCount(), 1);
    EXPECT_TRUE(data.ShoppingListFileName().isEmpty());
}

TEST_F(ShoppingListCommandsTest, ARecentFileDeletedMeanwhileDoesNothing)
{
    const QString path = savedList(QStringLiteral("alt.shp"), {QStringLiteral("Butter")});
    data.ShoppingList().Clear();
    item(QStringLiteral("Mehl"), 500, QStringLiteral("Gramm"));
    open();
    // The recent file is deleted after the window opened, so choosing it neither asks anything nor
    // changes the list. A recent file that exists replaces the list once the list is marked
    // unmodified.
    ASSERT_TRUE(QFile::remove(path));
    window->MItemLstNeuOeffnenClick(path);
    EXPECT_TRUE(prompts.Asked().isEmpty());
    EXPECT_EQ(itemNames(), QStringList{QStringLiteral("Mehl")});

    const QString other = savedList(QStringLiteral("neu.shp"), {QStringLiteral("Eier")});
    data.ShoppingList().SetModified(false);
    window->MItemLstNeuOeffnenClick(other);
    EXPECT_EQ(itemNames(), QStringList{QStringLiteral("Eier")});
}

TEST_F(ShoppingListCommandsTest, SaveAsJoinsTheRecentFiles)
{
    item(QStringLiteral("Mehl"), 500, QStringLiteral("Gramm"));
    open();
    const QString path = file(QStringLiteral("gespeichert.shp"));
    // Save as with a queued path stores the list, puts the path first in the recent files, turns
    // Save off and shows the file name in the title.
    prompts.AnswerFile(path);
    ControlNamed<QAction>(*window, "mItemLstSpeichernAls").trigger();
    EXPECT_EQ(data.ShoppingListFileName(), path);
    EXPECT_EQ(window->FileHistory().value(0), path);
    EXPECT_FALSE(ControlNamed<QAction>(*window, "sBSave").isEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Einkaufsliste - gespeichert.shp"));
}

TEST_F(ShoppingListCommandsTest, DeletingTheAnyDealerRowRemovesExactlyItemsWithoutDealer)
{
    item(QStringLiteral("Mehl"), 500, QStringLiteral("Gramm"));
    item(QStringLiteral("Salz"), 1, QStringLiteral("Gramm"), QString(), QStringLiteral("Gewürze"));
    item(QStringLiteral("Milch"), 1, QStringLiteral("Gramm"), QStringLiteral("Hofladen"));
    open();
    window->FillList(data.ShoppingList());
    // The any-dealer row gathers the items without a dealer, among them Salz, which has a group.
    // Deleting it removes Mehl and Salz but not Milch, and the row then disappears.
    select({rowOf(AnyDealerText)});
    ControlNamed<QAction>(*window, "sBDelete").trigger();
    EXPECT_EQ(itemNames(), QStringList{QStringLiteral("Milch")});
    EXPECT_FALSE(rowOf(AnyDealerText).isValid());
}

TEST_F(ShoppingListCommandsTest, ADealerRowWithSomeOfItsItemsDeletesEachOnce)
{
    item(QStringLiteral("Milch"), 1, QStringLiteral("Gramm"), QStringLiteral("Hofladen"));
    item(QStringLiteral("Eier"), 6, QStringLiteral("Gramm"), QStringLiteral("Hofladen"));
    item(QStringLiteral("Mehl"), 500, QStringLiteral("Gramm"));
    open();
    window->FillList(data.ShoppingList());
    // The dealer row already covers Eier, which is selected as well. Each item goes once, and the
    // item without a dealer stays.
    select({rowOf(QStringLiteral("Hofladen")), rowOf(QStringLiteral("Eier"))});
    ControlNamed<QAction>(*window, "sBDelete").trigger();
    EXPECT_EQ(itemNames(), QStringList{QStringLiteral("Mehl")});
}

TEST_F(ShoppingListCommandsTest, DeletingAGroupRowTakesOnlyThatDealersGroup)
{
    item(QStringLiteral("Salz"), 1, QStringLiteral("Gramm"), QStringLiteral("Hofladen"), QStringLiteral("Gewürze"));
    item(QStringLiteral("Pfeffer"), 1, QStringLiteral("Gramm"), QString(), QStringLiteral("Gewürze"));
    item(QStringLiteral("Milch"), 1, QStringLiteral("Gramm"), QStringLiteral("Hofladen"));
    open();
    window->FillList(data.ShoppingList());
    // There are two Gewürze group rows, one under Hofladen and one without a dealer, and the loop
    // keeps the one whose dealer column shows Hofladen. Deleting it removes only Salz and leaves
    // Pfeffer, of the same group, and Milch, of the same dealer.
    QModelIndex group;
    for (const QModelIndex &node : tree().AllNodes())
        if (NodeDataOf(node)->Kind == std::uint8_t(TShoppingNodeKind::Group)
            && NodeDataOf(node)->Texts[ColName] == QStringLiteral("Gewürze")
            && NodeDataOf(node)->Texts[ColDealer] == QStringLiteral("Hofladen"))
            group = node;
    ASSERT_TRUE(group.isValid());
    select({group});
    ControlNamed<QAction>(*window, "sBDelete").trigger();
    EXPECT_EQ(itemNames(), (QStringList{QStringLiteral("Pfeffer"), QStringLiteral("Milch")}));
}

TEST_F(ShoppingListCommandsTest, AMergedRowIsEditedAsOne)
{
    item(QStringLiteral("Zucker"), 100, QStringLiteral("Gramm"));
    item(QStringLiteral("Zucker"), 50, QStringLiteral("Gramm"));
    open();
    window->FillList(data.ShoppingList());
    // Two Zucker items in the same unit merge into one tree row, and the edit dialog shows their
    // sum, 100 + 50 = 150.
    ASSERT_EQ(tree().ItemCount(), 1);

    // A new name alone goes to both items.
    select({rowOf(QStringLiteral("Zucker"))});
    ModalTesting::whenShown<TItemEditDlg>([](TItemEditDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ware bearbeiten"));
        EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editAmount").Value(), 150.0);
        ControlNamed<QComboBox>(dialog, "comboName").setEditText(QStringLiteral("Rohrzucker"));
        dialog.accept();
    });
    ControlNamed<QAction>(*window, "sBEdit").trigger();
    EXPECT_EQ(itemNames(), (QStringList{QStringLiteral("Rohrzucker"), QStringLiteral("Rohrzucker")}));

    // A new amount goes into the first item; the others leave.
    select({rowOf(QStringLiteral("Rohrzucker"))});
    ModalTesting::whenShown<TItemEditDlg>([](TItemEditDlg &dialog) {
        ControlNamed<TEnhancedEdit>(dialog, "editAmount").SetValue(200);
        dialog.accept();
    });
    ControlNamed<QAction>(*window, "sBEdit").trigger();
    ASSERT_EQ(data.ShoppingList().Count(), 1);
    EXPECT_EQ(data.ShoppingList().Items(0)->Amount(), 200.0);
    EXPECT_EQ(data.ShoppingList().Items(0)->Unit(), QStringLiteral("Gramm"));
    // The rebuilt row shows the new amount without decimals.
    const QModelIndex row = rowOf(QStringLiteral("Rohrzucker"));
    ASSERT_TRUE(row.isValid());
    EXPECT_EQ(NodeDataOf(row)->Texts[ColAmount], QStringLiteral("200"));
}

// The main window stays usable while an item dialog runs: a new list there
// takes the items away, and OK then changes nothing that went.
TEST_F(ShoppingListCommandsTest, ItemsTakenAwayWhileTheirDialogRunsAreLeftAlone)
{
    // The two Zucker items form one merged row, which both dialogs below target.
    item(QStringLiteral("Zucker"), 100, QStringLiteral("Gramm"));
    item(QStringLiteral("Zucker"), 50, QStringLiteral("Gramm"));
    open();
    window->FillList(data.ShoppingList());
    // Replaces the list while a dialog is open: the Zucker items go and a single Mehl of 500 Gramm
    // arrives, shown in a rebuilt tree.
    const auto newListMeanwhile = [this] {
        data.ShoppingList().Clear();
        window->FillList(data.ShoppingList());
        item(QStringLiteral("Mehl"), 500, QStringLiteral("Gramm"));
        window->FillList(data.ShoppingList());
    };

    select({rowOf(QStringLiteral("Zucker"))});
    ModalTesting::whenShown<TItemEditDlg>([&](TItemEditDlg &dialog) {
        newListMeanwhile();
        ControlNamed<QComboBox>(dialog, "comboName").setEditText(QStringLiteral("Rohrzucker"));
        ControlNamed<TEnhancedEdit>(dialog, "editAmount").SetValue(200);
        dialog.accept();
    });
    ControlNamed<QAction>(*window, "sBEdit").trigger();
    // OK after the list changed must neither rename nor resize Mehl, the only item left.
    EXPECT_EQ(itemNames(), QStringList{QStringLiteral("Mehl")});
    EXPECT_EQ(data.ShoppingList().Items(0)->Amount(), 500.0);

    // The second pass does the same through the amount dialog, starting again from one Zucker
    // item.
    data.ShoppingList().Clear();
    item(QStringLiteral("Zucker"), 100, QStringLiteral("Gramm"));
    window->FillList(data.ShoppingList());
    select({rowOf(QStringLiteral("Zucker"))});
    ModalTesting::whenShown<TAmountDlg>([&](TAmountDlg &dialog) {
        newListMeanwhile();
        ControlNamed<TEnhancedEdit>(dialog, "editAmount").SetValue(200);
        dialog.accept();
    });
    ControlNamed<QAction>(*window, "mItemMenge").trigger();
    EXPECT_EQ(itemNames(), QStringList{QStringLiteral("Mehl")});
    EXPECT_EQ(data.ShoppingList().Items(0)->Amount(), 500.0);
}

TEST_F(ShoppingListCommandsTest, DeletingAMergedRowRemovesEveryItemForGood)
{
    item(QStringLiteral("Zucker"), 100, QStringLiteral("Gramm"));
    item(QStringLiteral("Zucker"), 50, QStringLiteral("Gramm"));
    item(QStringLiteral("Mehl"), 50, QStringLiteral("Gramm"));
    open();
    window->FillList(data.ShoppingList());
    // Both items behind the merged row go, and a rebuilt tree no longer has a Zucker row.
    select({rowOf(QStringLiteral("Zucker"))});
    ControlNamed<QAction>(*window, "sBDelete").trigger();
    EXPECT_EQ(itemNames(), QStringList{QStringLiteral("Mehl")});
    window->FillList(data.ShoppingList());
    EXPECT_FALSE(rowOf(QStringLiteral("Zucker")).isValid());
}

TEST_F(ShoppingListCommandsTest, NewItemTakesTheDialogsFields)
{
    data.Dealers().AddNamed(QStringLiteral("Hofladen"));
    open();
    // With a known dealer, each field of the add dialog reaches the new item. No group is given,
    // so it stays empty, and the new row becomes the current one.
    ModalTesting::whenShown<TItemEditDlg>([](TItemEditDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ware hinzufügen"));
        ControlNamed<QComboBox>(dialog, "comboName").setEditText(QStringLiteral("Quark"));
        ControlNamed<QLineEdit>(dialog, "editForm").setText(QStringLiteral("mager"));
        dialog.SelectDealerName(QStringLiteral("Hofladen"));
        ControlNamed<TEnhancedEdit>(dialog, "editAmount").SetValue(250);
        ControlNamed<QComboBox>(dialog, "comboUnit").setEditText(QStringLiteral("Gramm"));
        ControlNamed<TEnhancedEdit>(dialog, "editCost").SetValue(3.2);
        dialog.accept();
    });
    ControlNamed<QAction>(*window, "sBAdd").trigger();
    ASSERT_EQ(data.ShoppingList().Count(), 1);
    const TIngredient &added = *data.ShoppingList().Items(0);
    EXPECT_EQ(added.Name(), QStringLiteral("Quark"));
    EXPECT_EQ(added.Form(), QStringLiteral("mager"));
    EXPECT_EQ(added.Dealer(), QStringLiteral("Hofladen"));
    EXPECT_EQ(added.Group(), QString());
    EXPECT_EQ(added.Amount(), 250.0);
    EXPECT_EQ(added.Unit(), QStringLiteral("Gramm"));
    EXPECT_DOUBLE_EQ(added.Cost(), 3.2);
    // The current index may sit in any column, so its column 0 sibling is checked to be an item
    // node.
    const QModelIndex current = ControlNamed<QTreeView>(*window, "vtItems").currentIndex();
    ASSERT_TRUE(IsShoppingItemNode(current.siblingAtColumn(0)));
    EXPECT_EQ(NodeDataOf(current)->Texts[ColName], QStringLiteral("Quark"));
    EXPECT_TRUE(ControlNamed<QAction>(*window, "sBClear").isEnabled());

    // An amount of 0 takes no unit.
    ModalTesting::whenShown<TItemEditDlg>([](TItemEditDlg &dialog) {
        // Only the name and the unit are filled; the amount stays as the dialog opens it for a new
        // item.
        ControlNamed<QComboBox>(dialog, "comboName").setEditText(QStringLiteral("Salz"));
        ControlNamed<QComboBox>(dialog, "comboUnit").setEditText(QStringLiteral("Gramm"));
        dialog.accept();
    });
    ControlNamed<QAction>(*window, "sBAdd").trigger();
    ASSERT_EQ(data.ShoppingList().Count(), 2);
    EXPECT_EQ(data.ShoppingList().Items(1)->Unit(), QString());
}

TEST_F(ShoppingListCommandsTest, TheCurrentRecipesIngredientsAreMergedAndLinked)
{
    TDealer *dealer = data.Dealers().AddNamed(QStringLiteral("Mühle"));
    TFoodGroup *group = data.FoodGroups().Add();
    group->SetName(QStringLiteral("Backwaren"));
    TFood *flour = data.Foods().Add();
    flour->SetName(QStringLiteral("Mehl"));
    flour->SetDealer(dealer);
    flour->SetGroup(group);
    // Mehl is already on the list with 100 Gramm, and the recipe's 400 Gramm join it to make 500.
    // The item is linked to the food named Mehl and takes its dealer and food group from that
    // food. Salz has no food, so it comes in unlinked and with no group.
    item(QStringLiteral("Mehl"), 100, QStringLiteral("Gramm"));
    TRecipe *recipe = addRecipe(QStringLiteral("Brot"));
    recipe->AddIngredient(400, QStringLiteral("Gramm"), QStringLiteral("Mehl"), QString(), QString());
    recipe->AddIngredient(1, QStringLiteral("Prise"), QStringLiteral("Salz"), QString(), QStringLiteral("Gewürze"));
    open();
    EXPECT_FALSE(ControlNamed<QAction>(*window, "mItemAktuellesRezept").isEnabled());
    // The command stays disabled until the focused-recipe slot yields a recipe and UpdateActions
    // runs again.
    TestSlots().Fill(MainWindowSlots().GetFocusedRecipe, [recipe] { return recipe; });
    window->UpdateActions();
    ASSERT_TRUE(ControlNamed<QAction>(*window, "mItemAktuellesRezept").isEnabled());
    ControlNamed<QAction>(*window, "mItemAktuellesRezept").trigger();

    ASSERT_EQ(data.ShoppingList().Count(), 2);
    const TIngredient &mehl = *data.ShoppingList().Items(0);
    EXPECT_EQ(mehl.Amount(), 500.0);
    EXPECT_EQ(mehl.Food(), flour);
    EXPECT_EQ(mehl.Dealer(), QStringLiteral("Mühle"));
    EXPECT_EQ(mehl.Group(), QStringLiteral("Backwaren"));
    const TIngredient &salz = *data.ShoppingList().Items(1);
    EXPECT_EQ(salz.Name(), QStringLiteral("Salz"));
    EXPECT_EQ(salz.Amount(), 1.0);
    EXPECT_EQ(salz.Group(), QString());
    EXPECT_EQ(tree().ItemCount(), 2);
}

TEST_F(ShoppingListCommandsTest, MarkedFoodsBecomeItemsByTheirWeightPerPiece)
{
    TDealer *dealer = data.Dealers().AddNamed(QStringLiteral("Hofladen"));
    TFood *milk = data.Foods().Add();
    milk->SetName(QStringLiteral("Milch"));
    milk->SetCharacter(TSubstanceCharacter::chFluid);
    milk->SetWeightPerUnit(1000);
    milk->SetCostPerUnit(1.1);
    milk->SetDealer(dealer);
    TFood *apple = data.Foods().Add();
    apple->SetName(QStringLiteral("Apfel"));
    apple->SetCharacter(TSubstanceCharacter::chSolid);
    apple->SetWeightPerUnit(150);
    open();
    EXPECT_FALSE(ControlNamed<QAction>(*window, "mItemMarkierteLebensmittel").isEnabled());
    // A food table with nothing marked offers nothing.
    TestSlots().Fill(FoodSlots().CollectMarkedFoods, [](std::vector<TFood *> &foods) {
        foods.clear();
        return 0;
    });
    // Enabling is worked out again only in UpdateActions, so each change of the slot is followed
    // by a call to it.
    window->UpdateActions();
    EXPECT_FALSE(ControlNamed<QAction>(*window, "mItemMarkierteLebensmittel").isEnabled());
    TestSlots().Fill(FoodSlots().CollectMarkedFoods, [milk, apple](std::vector<TFood *> &foods) {
        foods = {milk, apple};
        return 2;
    });
    window->UpdateActions();
    ASSERT_TRUE(ControlNamed<QAction>(*window, "mItemMarkierteLebensmittel").isEnabled());
    ControlNamed<QAction>(*window, "mItemMarkierteLebensmittel").trigger();

    // Milch is a fluid with 1000 per piece, so it comes in Milliliter, and Apfel is solid with
    // 150, so it comes in Gramm. Milch's cost per unit and dealer go to its item.
    ASSERT_EQ(data.ShoppingList().Count(), 2);
    const TIngredient &first = *data.ShoppingList().Items(0);
    EXPECT_EQ(first.Name(), QStringLiteral("Milch"));
    EXPECT_EQ(first.Unit(), QStringLiteral("Milliliter"));
    EXPECT_EQ(first.Amount(), 1000.0);
    EXPECT_EQ(first.Dealer(), QStringLiteral("Hofladen"));
    EXPECT_DOUBLE_EQ(first.Cost(), 1.1);
    EXPECT_EQ(first.Food(), milk);
    const TIngredient &second = *data.ShoppingList().Items(1);
    EXPECT_EQ(second.Unit(), QStringLiteral("Gramm"));
    EXPECT_EQ(second.Amount(), 150.0);
    EXPECT_EQ(tree().ItemCount(), 2);
}

TEST_F(ShoppingListCommandsTest, EnablingFollowsSelectionAndList)
{
    item(QStringLiteral("Milch"), 1, QStringLiteral("Gramm"), QStringLiteral("Hofladen"));
    item(QStringLiteral("Eier"), 6, QStringLiteral("Gramm"), QStringLiteral("Hofladen"));
    open();
    window->FillList(data.ShoppingList());
    struct Case {
        const char *name;
        QStringList rows;
        bool edit;
        bool remove;
    };
    // Edit needs exactly one item row, while Delete takes any non-empty selection, a dealer row
    // included. Clear depends only on the list having items.
    const Case cases[] = {
        {"nothing selected", {}, false, false},
        {"one item row", {QStringLiteral("Milch")}, true, true},
        {"two item rows", {QStringLiteral("Milch"), QStringLiteral("Eier")}, false, true},
        {"a dealer row", {QStringLiteral("Hofladen")}, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QModelIndex> rows;
        for (const QString &text : c.rows)
            rows.append(rowOf(text));
        select(rows);
        EXPECT_EQ(ControlNamed<QAction>(*window, "sBEdit").isEnabled(), c.edit);
        EXPECT_EQ(ControlNamed<QAction>(*window, "sBDelete").isEnabled(), c.remove);
    }
    EXPECT_TRUE(ControlNamed<QAction>(*window, "sBClear").isEnabled());
}

TEST_F(ShoppingListCommandsTest, TheMainWindowStartsANewListThroughTheSlot)
{
    // With a TShoppingListWindows for this data, ShowShoppingList must leave NewShoppingList
    // filled. The list is marked unmodified, so no answer is queued for emptying it.
    TShoppingListWindows windows(data);
    item(QStringLiteral("Mehl"), 500, QStringLiteral("Gramm"));
    data.ShoppingList().SetModified(false);
    PlanSlots().ShowShoppingList();
    ASSERT_TRUE(PlanSlots().NewShoppingList);
    PlanSlots().NewShoppingList();
    EXPECT_EQ(data.ShoppingList().Count(), 0);
    ASSERT_NE(windows.Window(), nullptr);
    EXPECT_EQ(windows.Window()->Tree().rowCount(), 0);
}

TEST_F(ShoppingListCommandsTest, TheAmountDialogNamesOneRowOrSeveral)
{
    item(QStringLiteral("Mehl"), 500, QStringLiteral("Gramm"));
    item(QStringLiteral("Zucker"), 200, QStringLiteral("Gramm"));
    open();
    window->FillList(data.ShoppingList());
    struct Case {
        const char *name;
        QStringList rows;
        QString shown;
        double amount;
    };
    // One row shows its name and amount. Two rows show [verschiedene] and the amount of the first
    // one, Mehl's 500, because they share the unit Gramm.
    const Case cases[] = {
        {"one row", {QStringLiteral("Zucker")}, QStringLiteral("Zucker"), 200},
        {"two rows: the first amount", {QStringLiteral("Mehl"), QStringLiteral("Zucker")},
         QStringLiteral("[verschiedene]"), 500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QModelIndex> rows;
        for (const QString &text : c.rows)
            rows.append(rowOf(text));
        select(rows);
        ASSERT_TRUE(ControlNamed<QAction>(*window, "mItemMenge").isEnabled());
        // Each case rejects the dialog, so the list is unchanged for the next case.
        ModalTesting::whenShown<TAmountDlg>([&c](TAmountDlg &dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Menge ändern"));
            EXPECT_EQ(ControlNamed<TQZLabel>(dialog, "lblItemName").Caption(), c.shown);
            EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editAmount").Value(), c.amount);
            EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblUnit").text(), QStringLiteral("Gramm"));
            dialog.reject();
        });
        ControlNamed<QAction>(*window, "mItemMenge").trigger();
    }
}

TEST_F(ShoppingListCommandsTest, MixedUnitsDisableTheAmountCommand)
{
    item(QStringLiteral("Mehl"), 500, QStringLiteral("Gramm"));
    item(QStringLiteral("Petersilie"), 1, QStringLiteral("Bund"));
    item(QStringLiteral("Anis"), 0, QString());
    open();
    window->FillList(data.ShoppingList());
    // Sorting by name gives Anis, Mehl, Petersilie. Mehl in Gramm together with Petersilie in Bund
    // gives no amount and an empty unit, and the amount command turns off.
    window->SortBy(ColName, true);
    select({rowOf(QStringLiteral("Mehl")), rowOf(QStringLiteral("Petersilie"))});
    QString unit;
    EXPECT_EQ(window->GetSelectedAmount(unit), std::nullopt);
    EXPECT_TRUE(unit.isEmpty());
    EXPECT_FALSE(ControlNamed<QAction>(*window, "mItemMenge").isEnabled());

    // A row without an amount before the first one with an amount is passed over.
    select({rowOf(QStringLiteral("Anis")), rowOf(QStringLiteral("Petersilie"))});
    EXPECT_EQ(window->GetSelectedAmount(unit), 1.0);
    EXPECT_EQ(unit, QStringLiteral("Bund"));

    // "mehr als 2" is an amount the command starts from, not units that differ.
    data.ShoppingList().Items(1)->SetAmount(-2);
    // Items(1) is Petersilie, the second item added; its row is rebuilt before it is read back.
    window->FillList(data.ShoppingList());
    select({rowOf(QStringLiteral("Petersilie"))});
    EXPECT_EQ(window->GetSelectedAmount(unit), -2.0);
    EXPECT_TRUE(ControlNamed<QAction>(*window, "mItemMenge").isEnabled());
}

TEST_F(ShoppingListCommandsTest, ANewAmountForAMergedRowLeavesOneItem)
{
    item(QStringLiteral("Zucker"), 100, QStringLiteral("Gramm"));
    item(QStringLiteral("Zucker"), 50, QStringLiteral("Gramm"));
    open();
    window->FillList(data.ShoppingList());
    select({rowOf(QStringLiteral("Zucker"))});
    // The amount dialog opens with the merged sum, 150. Entering 200 leaves a single item that
    // holds all of it in Gramm.
    ModalTesting::whenShown<TAmountDlg>([](TAmountDlg &dialog) {
        EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editAmount").Value(), 150.0);
        ControlNamed<TEnhancedEdit>(dialog, "editAmount").SetValue(200);
        dialog.accept();
    });
    ControlNamed<QAction>(*window, "mItemMenge").trigger();
    ASSERT_EQ(data.ShoppingList().Count(), 1);
    EXPECT_EQ(data.ShoppingList().Items(0)->Amount(), 200.0);
    EXPECT_EQ(data.ShoppingList().Items(0)->Unit(), QStringLiteral("Gramm"));
    EXPECT_EQ(NodeDataOf(rowOf(QStringLiteral("Zucker")))->Texts[ColAmount], QStringLiteral("200"));
}

// "Ware bearbeiten" and "Menge.." confirmed as they showed a merged row leave
// its items as they were: a third of a gram, its own form and price each.
TEST_F(ShoppingListCommandsTest, AMergedRowConfirmedUnchangedStaysAsItWas)
{
    // A value such as 100.0 / 3 has no exact decimal form, so only an item left untouched still
    // compares equal to it afterwards.
    item(QStringLiteral("Zucker"), 100.0 / 3, QStringLiteral("Gramm"))->SetCost(1.0 / 3);
    item(QStringLiteral("Zucker"), 50, QStringLiteral("Gramm"))->SetForm(QStringLiteral("fein"));
    // The list starts unmodified, so the final check shows that neither confirmation marked it as
    // changed.
    data.ShoppingList().SetModifiedSilently(false);
    open();
    window->FillList(data.ShoppingList());
    const auto confirm = [](QDialog &dialog) { dialog.accept(); };
    const std::pair<const char *, std::function<void()>> commands[] = {
        {"sBEdit", [&] { ModalTesting::whenShown<TItemEditDlg>(confirm); }},
        {"mItemMenge", [&] { ModalTesting::whenShown<TAmountDlg>(confirm); }},
    };
    // Both commands run in turn on the same merged row, each with its confirm callback registered
    // just before the trigger.
    for (const auto &[command, answer] : commands) {
        SCOPED_TRACE(command);
        select({rowOf(QStringLiteral("Zucker"))});
        answer();
        ControlNamed<QAction>(*window, command).trigger();
        ASSERT_EQ(data.ShoppingList().Count(), 2);
        EXPECT_EQ(data.ShoppingList().Items(0)->Amount(), 100.0 / 3);
        EXPECT_EQ(data.ShoppingList().Items(0)->Cost(), 1.0 / 3);
        EXPECT_EQ(data.ShoppingList().Items(0)->Form(), QString());
        EXPECT_EQ(data.ShoppingList().Items(1)->Form(), QStringLiteral("fein"));
        EXPECT_FALSE(data.ShoppingList().Modified());
    }
}

// A ware whose amount the typed range does not reach (9.999.999 g from an
// imported recipe) shows it in "Ware bearbeiten" and "Menge..": OK unchanged
// keeps it and refuses nothing, while the same number typed anew is refused.
TEST_F(ShoppingListCommandsTest, AnAmountBeyondTheTypedRangeConfirmedUnchangedIsKept)
{
    item(QStringLiteral("Mehl"), 9999999, QStringLiteral("Gramm"));
    data.ShoppingList().SetModifiedSilently(false);
    open();
    window->FillList(data.ShoppingList());
    // Shared by both dialogs: the field shows 9.999.999,00. Typed anew, OK is refused with one
    // prompt and the dialog stays open until it is rejected. Unchanged, OK closes it with no
    // prompt. processEvents lets the accept take effect before visibility is read.
    const auto confirm = [this](QDialog &dialog, bool typedAnew) {
        auto &amount = ControlNamed<TEnhancedEdit>(dialog, "editAmount");
        EXPECT_EQ(amount.text(), QStringLiteral("9.999.999,00"));
        if (typedAnew) {
            amount.setFocus();
            amount.selectAll();
            TypeThroughWindow(dialog, QStringLiteral("9999999"));
        }
        dialog.accept();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.isVisible(), typedAnew);
        ASSERT_EQ(prompts.Asked().size(), typedAnew ? 1 : 0);
        if (typedAnew) {
            EXPECT_EQ(prompts.Asked().first().Text, QStringLiteral("Bitte eine Zahl zwischen -999.999 und 999.999 eingeben."));
            dialog.reject();
        }
    };
    const std::pair<const char *, std::function<void(bool)>> commands[] = {
        {"sBEdit", [&](bool typedAnew) {
             ModalTesting::whenShown<TItemEditDlg>([&, typedAnew](QDialog &dialog) { confirm(dialog, typedAnew); });
         }},
        {"mItemMenge", [&](bool typedAnew) {
             ModalTesting::whenShown<TAmountDlg>([&, typedAnew](QDialog &dialog) { confirm(dialog, typedAnew); });
         }},
    };
    for (const auto &[command, answer] : commands) {
        for (const bool typedAnew : {false, true}) {
            SCOPED_TRACE(std::string(command) + (typedAnew ? ", typed anew" : ", unchanged"));
            // Prompts are cleared on each run, so the count checked in confirm belongs to this run
            // alone.
            prompts.Clear();
            select({rowOf(QStringLiteral("Mehl"))});
            answer(typedAnew);
            ControlNamed<QAction>(*window, command).trigger();
            // In all four runs the item keeps its 9999999 and the list stays unmodified.
            ASSERT_EQ(data.ShoppingList().Count(), 1);
            EXPECT_EQ(data.ShoppingList().Items(0)->Amount(), 9999999.0);
            EXPECT_FALSE(data.ShoppingList().Modified());
        }
    }
}

TEST_F(ShoppingListCommandsTest, WithoutEmptyStocksNothingIsAdded)
{
    open();
    // The empty-stock slot reports nothing ticked, which leads to an information message and no
    // items. The slot is called with the shopping list flag set.
    TestSlots().Fill(FoodSlots().ChooseEmptyStockFoods, [](bool shoppingListForm, std::vector<int> &ticked, QWidget *) {
        EXPECT_TRUE(shoppingListForm);
        ticked.clear();
        return 0;
    });
    window->UpdateActions();
    ControlNamed<QAction>(*window, "mItemFehlendeVorraete").trigger();
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Text, QStringLiteral("Es gibt aktuell keine leeren Lebensmittel-Vorräte."));
    EXPECT_EQ(prompts.Asked().first().Kind, TMsgKind::Information);
    EXPECT_EQ(data.ShoppingList().Count(), 0);
}

TEST_F(ShoppingListCommandsTest, TickedEmptyStocksComeInTheirQuantityToBuy)
{
    TFood *rice = data.Foods().Add();
    rice->SetName(QStringLiteral("Reis"));
    rice->SetShopQuantity(1000);
    rice->SetWeightPerUnit(500);
    TFood *lemon = data.Foods().Add();
    lemon->SetName(QStringLiteral("Zitrone"));
    lemon->SetWeightPerUnit(80);
    open();
    // Both indices are ticked. Reis has a shop quantity of 1000, which wins over its 500 per
    // piece. Zitrone has none, so its 80 per piece is used.
    TestSlots().Fill(FoodSlots().ChooseEmptyStockFoods, [](bool, std::vector<int> &ticked, QWidget *) {
        ticked = {0, 1};
        return 2;
    });
    window->UpdateActions();
    ControlNamed<QAction>(*window, "mItemFehlendeVorraete").trigger();
    ASSERT_EQ(data.ShoppingList().Count(), 2);
    EXPECT_EQ(data.ShoppingList().Items(0)->Amount(), 1000.0);
    EXPECT_EQ(data.ShoppingList().Items(1)->Amount(), 80.0);
}

TEST_F(ShoppingListCommandsTest, ChangingTheDealerKeepsTheTree)
{
    item(QStringLiteral("Milch"), 1, QStringLiteral("Gramm"));
    item(QStringLiteral("Milch"), 2, QStringLiteral("Gramm"));
    item(QStringLiteral("Eier"), 6, QStringLiteral("Gramm"));
    open();
    window->FillList(data.ShoppingList());
    // The merged Milch row stands for the first two items, so both take the typed dealer while
    // Eier keeps none.
    select({rowOf(QStringLiteral("Milch"))});
    prompts.Answer(TModalResult::mrOk, QStringLiteral("Hofladen"));
    ControlNamed<QAction>(*window, "mItemHaendler").trigger();
    EXPECT_EQ(prompts.Asked().first().Caption, QStringLiteral("Händler ändern"));
    EXPECT_EQ(prompts.Asked().first().Text, QStringLiteral("Händler:"));
    EXPECT_EQ(data.ShoppingList().Items(0)->Dealer(), QStringLiteral("Hofladen"));
    EXPECT_EQ(data.ShoppingList().Items(1)->Dealer(), QStringLiteral("Hofladen"));
    EXPECT_EQ(data.ShoppingList().Items(2)->Dealer(), QString());
    EXPECT_EQ(NodeDataOf(rowOf(QStringLiteral("Milch")))->Texts[ColDealer], QStringLiteral("Hofladen"));
}

// "Händler ändern" asks in a box that takes as many characters as the ware's
// dealer holds: the row shows what the ware stores.
TEST_F(ShoppingListCommandsTest, ANewDealerIsAsLongAsTheWareHoldsIt)
{
    item(QStringLiteral("Milch"), 1, QStringLiteral("Gramm"));
    open();
    window->FillList(data.ShoppingList());
    select({rowOf(QStringLiteral("Milch"))});
    // Of 100 typed H characters, the prompt width is 80, and both the stored dealer and the row
    // hold the first 80.
    prompts.Answer(TModalResult::mrOk, QString(100, QLatin1Char('H')));
    ControlNamed<QAction>(*window, "mItemHaendler").trigger();
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Width, 80);
    EXPECT_EQ(data.ShoppingList().Items(0)->Dealer(), QString(80, QLatin1Char('H')));
    EXPECT_EQ(NodeDataOf(rowOf(QStringLiteral("Milch")))->Texts[ColDealer], data.ShoppingList().Items(0)->Dealer());
}

TEST_F(ShoppingListCommandsTest, ShowRecipeFindsTheRecipeOrExplainsAMergedRow)
{
    TRecipe *bread = addRecipe(QStringLiteral("Brot"));
    bread->AddIngredient(500, QStringLiteral("Gramm"), QStringLiteral("Mehl"), QString(), QString());
    TRecipe *cake = addRecipe(QStringLiteral("Kuchen"));
    cake->AddIngredient(300, QStringLiteral("Gramm"), QStringLiteral("Mehl"), QString(), QString());
    cake->AddIngredient(100, QStringLiteral("Gramm"), QStringLiteral("Zucker"), QString(), QString());
    const TRecipe *focused = nullptr;
    TestSlots().Fill(MainWindowSlots().FocusRecipe, [&focused](const TRecipe *recipe) { focused = recipe; });
    // Brot adds 500 Gramm Mehl, and Kuchen adds 300 Gramm Mehl and 100 Gramm Zucker, so the two
    // Mehl amounts merge into one item of 800. Zucker comes from Kuchen alone, so showing its
    // recipe focuses Kuchen without a prompt. No recipe has 800 Gramm Mehl, so for Mehl an error
    // explains the merged row.
    open();
    TestSlots().Fill(MainWindowSlots().GetFocusedRecipe, [bread] { return bread; });
    window->MItemAktuellesRezeptClick();
    TestSlots().Fill(MainWindowSlots().GetFocusedRecipe, [cake] { return cake; });
    window->MItemAktuellesRezeptClick();

    select({rowOf(QStringLiteral("Zucker"))});
    ControlNamed<QAction>(*window, "mItemRezeptAnzeigen").trigger();
    EXPECT_EQ(focused, cake);
    EXPECT_TRUE(prompts.Asked().isEmpty());

    select({rowOf(QStringLiteral("Mehl"))});
    ControlNamed<QAction>(*window, "mItemRezeptAnzeigen").trigger();
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Kind, TMsgKind::Error);
    EXPECT_EQ(prompts.Asked().first().Text,
              QStringLiteral("Es gibt kein Rezept mit 800 Gramm Mehl als Zutat. In diesem Eintrag in der "
                             "Einkaufsliste wurden Zutaten für mehrere Rezepte zusammengefasst."));
}

TEST_F(ShoppingListCommandsTest, SaveAsFavoriteAddsTheItemToTheFile)
{
    // The favorites file starts with Butter. Saving Apfel puts it first, with its form, dealer and
    // group, and answering yes to the follow-up question shows the favorites through the slot. The
    // file is removed at the end.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(FavoritesFile()).path()));
    ASSERT_TRUE(SaveFavoritesFile(FavoritesFile(), {{QStringLiteral("Butter"), QString(), QString(), QString()}}));
    item(QStringLiteral("Apfel"), 3, QStringLiteral("Gramm"), QStringLiteral("Hofladen"), QStringLiteral("Obst"))
        ->SetForm(QStringLiteral("sauer"));
    open();
    window->FillList(data.ShoppingList());
    window->SortBy(ColName, true);
    select({rowOf(QStringLiteral("Apfel"))});
    bool shown = false;
    TestSlots().Fill(PlanSlots().ShowFavorites, [&shown](const std::vector<TShoppingItem> &, QWidget *) { shown = true; });
    prompts.Answer(TModalResult::mrYes);
    ControlNamed<QAction>(*window, "mItemAlsFavorit").trigger();
    const std::vector<TShoppingItem> saved = LoadFavoritesFile(FavoritesFile());
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].Name, QStringLiteral("Apfel"));
    EXPECT_EQ(saved[0].Form, QStringLiteral("sauer"));
    EXPECT_EQ(saved[0].Dealer, QStringLiteral("Hofladen"));
    EXPECT_EQ(saved[0].Group, QStringLiteral("Obst"));
    EXPECT_EQ(saved[1].Name, QStringLiteral("Butter"));
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("Soll die Favoritenliste jetzt angezeigt werden?"));
    EXPECT_TRUE(shown);
    QFile::remove(FavoritesFile());
}

TEST_F(ShoppingListCommandsTest, CutHidesRowsAndPasteOntoAGroupRowAddsNewItems)
{
    TIngredient *milk = item(QStringLiteral("Milch"), 1, QStringLiteral("Gramm"), QStringLiteral("Hofladen"));
    item(QStringLiteral("Eier"), 6, QStringLiteral("Gramm"), QStringLiteral("Hofladen"));
    item(QStringLiteral("Salz"), 1, QStringLiteral("Gramm"), QStringLiteral("Markt"), QStringLiteral("Gewürze"));
    open();
    window->FillList(data.ShoppingList());
    // Cutting the Hofladen row puts its two items on the program clipboard and hides the row and
    // its items in the tree, while Markt stays visible.
    select({rowOf(QStringLiteral("Hofladen"))});
    ASSERT_TRUE(ControlNamed<QAction>(*window, "mItemAusschneiden").isEnabled());
    ControlNamed<QAction>(*window, "mItemAusschneiden").trigger();
    EXPECT_EQ(data.ProgramClipboard().CountOfKind(TClipboardKind::Ingredient), 2);
    EXPECT_TRUE(ControlNamed<QTreeView>(*window, "vtItems")
                    .isRowHidden(rowOf(QStringLiteral("Milch")).row(), rowOf(QStringLiteral("Milch")).parent()));
    const QModelIndex dealer = rowOf(QStringLiteral("Hofladen"));
    EXPECT_TRUE(ControlNamed<QTreeView>(*window, "vtItems").isRowHidden(dealer.row(), dealer.parent()));
    const QModelIndex other = rowOf(QStringLiteral("Markt"));
    EXPECT_FALSE(ControlNamed<QTreeView>(*window, "vtItems").isRowHidden(other.row(), other.parent()));
    // Cut items stay in the list.
    EXPECT_EQ(data.ShoppingList().Count(), 3);

    // Pasting onto the Gewürze group under Markt adds two copies after the three existing items,
    // with that dealer and group and each with its own ID.
    QModelIndex group;
    for (const QModelIndex &node : tree().AllNodes())
        if (NodeDataOf(node)->Kind == std::uint8_t(TShoppingNodeKind::Group)
            && NodeDataOf(node)->Texts[ColName] == QStringLiteral("Gewürze"))
            group = node;
    ASSERT_TRUE(group.isValid());
    select({group});
    ASSERT_TRUE(ControlNamed<QAction>(*window, "mItemEinfuegen").isEnabled());
    ControlNamed<QAction>(*window, "mItemEinfuegen").trigger();
    ASSERT_EQ(data.ShoppingList().Count(), 5);
    for (int i = 3; i < 5; ++i) {
        const TIngredient &pasted = *data.ShoppingList().Items(i);
        EXPECT_EQ(pasted.Dealer(), QStringLiteral("Markt"));
        EXPECT_EQ(pasted.Group(), QStringLiteral("Gewürze"));
        EXPECT_NE(pasted.ID(), milk->ID());
    }
    EXPECT_NE(data.ShoppingList().Items(3)->ID(), data.ShoppingList().Items(4)->ID());
    EXPECT_EQ(data.ShoppingList().Items(3)->Name(), QStringLiteral("Milch"));
}

TEST_F(ShoppingListCommandsTest, CopyingTheAnyDealerRowCopiesExactlyItemsWithoutDealer)
{
    item(QStringLiteral("Mehl"), 500, QStringLiteral("Gramm"));
    item(QStringLiteral("Milch"), 1, QStringLiteral("Gramm"), QStringLiteral("Hofladen"));
    open();
    window->FillList(data.ShoppingList());
    // Copying the any-dealer row copies only Mehl, the one item without a dealer.
    select({rowOf(AnyDealerText)});
    ControlNamed<QAction>(*window, "mItemKopieren").trigger();
    std::vector<TIngredient *> copies;
    ASSERT_EQ(data.ProgramClipboard().GetIngredients(copies), 1);
    EXPECT_EQ(copies.front()->Name(), QStringLiteral("Mehl"));
}

TEST_F(ShoppingListCommandsTest, ItemsDroppedOnADealerRowTakeThatDealer)
{
    item(QStringLiteral("Milch"), 1, QStringLiteral("Gramm"), QStringLiteral("Hofladen"));
    item(QStringLiteral("Mehl"), 500, QStringLiteral("Gramm"), QStringLiteral("Markt"));
    item(QStringLiteral("Salz"), 1, QStringLiteral("Gramm"));
    open();
    window->FillList(data.ShoppingList());
    // With Milch selected, an item row takes no drop but a dealer row does. Dropping there gives
    // Milch that dealer, and Milch stays current. Dropping on the any-dealer row clears its dealer
    // again.
    select({rowOf(QStringLiteral("Milch"))});
    EXPECT_FALSE(window->AcceptsItemDrop(rowOf(QStringLiteral("Mehl"))));
    ASSERT_TRUE(window->AcceptsItemDrop(rowOf(QStringLiteral("Markt"))));
    window->DropItemsOnDealer(rowOf(QStringLiteral("Markt")));
    EXPECT_EQ(data.ShoppingList().Items(0)->Dealer(), QStringLiteral("Markt"));
    EXPECT_EQ(NodeDataOf(ControlNamed<QTreeView>(*window, "vtItems").currentIndex())->Texts[ColName],
              QStringLiteral("Milch"));

    select({rowOf(QStringLiteral("Milch"))});
    window->DropItemsOnDealer(rowOf(AnyDealerText));
    EXPECT_EQ(data.ShoppingList().Items(0)->Dealer(), QString());
}

TEST_F(ShoppingListCommandsTest, AddToStockConvertsIntoTheFoodsStockUnit)
{
    Settings.ManageFoodStocks = true;
    TFood *flour = data.Foods().Add();
    flour->SetName(QStringLiteral("Mehl"));
    flour->SetCharacter(TSubstanceCharacter::chSolid);
    flour->SetStockUnit(TStockUnit::Gram);
    flour->SetStock(100);
    TFood *basil = data.Foods().Add();
    basil->SetName(QStringLiteral("Basilikum"));
    basil->SetStock(1);
    TFood *salt = data.Foods().Add();
    salt->SetName(QStringLiteral("Salz"));
    salt->SetStock(-1);
    // With stocks managed, Mehl's 2 Kilogramm go into its gram stock as 2000, so 100 + 2000 =
    // 2100.
    item(QStringLiteral("Mehl"), 2, QStringLiteral("Kilogramm"));
    item(QStringLiteral("Basilikum"), 2, QStringLiteral("Bund"));
    item(QStringLiteral("Salz"), 500, QStringLiteral("Gramm"));
    open();
    window->FillList(data.ShoppingList());
    select({rowOf(QStringLiteral("Mehl")), rowOf(QStringLiteral("Basilikum")), rowOf(QStringLiteral("Salz"))});
    ASSERT_TRUE(ControlNamed<QAction>(*window, "mItemVorrat").isEnabled());
    ControlNamed<QAction>(*window, "mItemVorrat").trigger();
    EXPECT_EQ(flour->Stock(), 2100.0);
    // A unit that does not weigh books the plain number.
    EXPECT_EQ(basil->Stock(), 3.0);
    // A stock that is not kept stays so.
    EXPECT_EQ(salt->Stock(), -1.0);
}

TEST_F(ShoppingListCommandsTest, FoodsAndRecipesDroppedOnTheTreeAreAdded)
{
    TFood *apple = data.Foods().Add();
    apple->SetName(QStringLiteral("Apfel"));
    apple->SetWeightPerUnit(150);
    open();
    const std::unique_ptr<QMimeData> foods = FoodMimeData({apple->ID()});
    const std::unique_ptr<QMimeData> recipes = RecipeMimeData({1.0});
    // Without the other windows nothing takes the drop.
    EXPECT_FALSE(window->AcceptsDrop(*foods, {}, false));
    EXPECT_FALSE(window->AcceptsDrop(*recipes, {}, false));

    // Once these slots are filled, a food drop adds what CollectMarkedFoods returns, here Apfel. A
    // recipe drop calls AddMarkedToShoppingList once, and plain text is still refused.
    TestSlots().Fill(FoodSlots().CollectMarkedFoods, [apple](std::vector<TFood *> &list) {
        list = {apple};
        return 1;
    });
    int recipeDrops = 0;
    TestSlots().Fill(MainWindowSlots().AddMarkedToShoppingList, [&recipeDrops] { ++recipeDrops; });
    window->ApplyDrop(*foods, {}, false);
    ASSERT_EQ(data.ShoppingList().Count(), 1);
    EXPECT_EQ(data.ShoppingList().Items(0)->Name(), QStringLiteral("Apfel"));
    window->ApplyDrop(*recipes, {}, false);
    EXPECT_EQ(recipeDrops, 1);
    QMimeData text;
    text.setText(QStringLiteral("Apfel"));
    EXPECT_FALSE(window->AcceptsDrop(text, {}, false));
}

TEST_F(ShoppingListCommandsTest, SelectionCommandsAndTheFoodTableView)
{
    TFood *milk = data.Foods().Add();
    milk->SetName(QStringLiteral("Milch"));
    item(QStringLiteral("Milch"), 1, QStringLiteral("Gramm"), QStringLiteral("Hofladen"))->SetFood(*milk);
    item(QStringLiteral("Milch"), 1, QStringLiteral("Gramm"), QStringLiteral("Markt"))->SetFood(*milk);
    item(QStringLiteral("Kerzen"), 2, QString(), QStringLiteral("Markt"));
    open();
    window->FillList(data.ShoppingList());
    // Two Milch items share one food but have different dealers, and Kerzen has no food. Selecting
    // all wares takes the three item rows, while selecting all takes every node, dealer rows
    // included.
    ControlNamed<QAction>(*window, "mItemAlleWaren").trigger();
    EXPECT_EQ(window->SelectedNodes().size(), 3);
    ControlNamed<QAction>(*window, "mItemAlles").trigger();
    EXPECT_EQ(window->SelectedNodes().size(), qsizetype(tree().AllNodes().size()));

    // Showing the items in the food table fills the result list and calls the slot once.
    int shown = 0;
    TestSlots().Fill(FoodSlots().ShowFoodSearchResult, [&shown] { ++shown; });
    window->UpdateActions();
    ControlNamed<QAction>(*window, "mItemInLebensmitteltabelle").trigger();
    EXPECT_EQ(shown, 1);
    // Each food once; items without a food add nothing.
    ASSERT_EQ(data.ResultList().Count(), 1);
    EXPECT_TRUE(data.ResultList().Contains(milk));
}

TEST_F(ShoppingListCommandsTest, FoodStocksAreOfferedWhenStocksAreKept)
{
    int shown = 0;
    TestSlots().Fill(FoodSlots().ShowFoodStocks, [&shown] { ++shown; });
    open();
    // Without managed stocks the action is hidden and Alt+V does nothing. After the setting
    // changes, UpdateActions shows and enables the action.
    EXPECT_FALSE(ControlNamed<QAction>(*window, "mItemLebensmittelvorraete").isVisible());
    QTest::keyClick(window.get(), Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(shown, 0);

    Settings.ManageFoodStocks = true;
    window->UpdateActions();
    ASSERT_TRUE(ControlNamed<QAction>(*window, "mItemLebensmittelvorraete").isVisible());
    ASSERT_TRUE(ControlNamed<QAction>(*window, "mItemLebensmittelvorraete").isEnabled());
    ControlNamed<QAction>(*window, "mItemLebensmittelvorraete").trigger();
    EXPECT_EQ(shown, 1);
}

TEST_F(ShoppingListCommandsTest, InPlaceEditsOfAMergedRowReachEveryItem)
{
    item(QStringLiteral("Zucker"), 100, QStringLiteral("Gramm"));
    item(QStringLiteral("Zucker"), 50, QStringLiteral("Gramm"));
    open();
    window->FillList(data.ShoppingList());
    // Enter and Ins are the window's shortcuts for the item dialogs; in the
    // editor they must open none.
    QTimer noDialog;
    // Every 20 ms, any open modal dialog counts as a failure and is rejected, so a dialog opened
    // by a key in the editor cannot block the test.
    noDialog.callOnTimeout([] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "a key in the editor opened " << dialog->windowTitle().toStdString();
            dialog->reject();
        }
    });
    noDialog.start(20);
    // Opens the editor on one cell of the merged row, types the text, presses Insert and Return,
    // and checks that Return closed the editor.
    const auto editCell = [this](int column, const QString &text) {
        const QModelIndex cell = rowOf(QStringLiteral("Zucker")).siblingAtColumn(column);
        ControlNamed<QTreeView>(*window, "vtItems").setCurrentIndex(cell);
        ControlNamed<QTreeView>(*window, "vtItems").edit(cell);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Insert);
        QTest::keyClick(editor, Qt::Key_Return);
        // Enter ended the edit.
        EXPECT_EQ(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr);
    };
    // Columns without an editor stay as they are.
    const QModelIndex dealerCell = rowOf(QStringLiteral("Zucker")).siblingAtColumn(ColPrice);
    ControlNamed<QTreeView>(*window, "vtItems").edit(dealerCell);
    EXPECT_EQ(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr);

    // A form typed into the merged row reaches both items.
    editCell(ColForm, QStringLiteral("braun"));
    EXPECT_EQ(data.ShoppingList().Items(0)->Form(), QStringLiteral("braun"));
    EXPECT_EQ(data.ShoppingList().Items(1)->Form(), QStringLiteral("braun"));

    // An amount typed there collapses the row into one item of 200 Gramm, as the dialogs do.
    editCell(ColAmount, QStringLiteral("200"));
    ASSERT_EQ(data.ShoppingList().Count(), 1);
    EXPECT_EQ(data.ShoppingList().Items(0)->Amount(), 200.0);
    EXPECT_EQ(data.ShoppingList().Items(0)->Unit(), QStringLiteral("Gramm"));
    EXPECT_EQ(NodeDataOf(rowOf(QStringLiteral("Zucker")))->Texts[ColAmount], QStringLiteral("200"));
}

// The main shortcuts work right after the selection or the clipboard changed,
// without a menu opened first.
TEST_F(ShoppingListCommandsTest, ShortcutsWorkRightAfterASelectionOrClipboardChange)
{
    item(QStringLiteral("Milch"), 1, QStringLiteral("Gramm"), QStringLiteral("Hofladen"));
    item(QStringLiteral("Salz"), 1, QStringLiteral("Gramm"), QStringLiteral("Markt"));
    open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ControlNamed<QTreeView>(*window, "vtItems").setFocus();
    bool addAsked = false;
    // The cases run in order on one list. Ctrl+C copies Milch, and Ctrl+V on Salz adds a second
    // Milch, making three items. After the clipboard is emptied and its change announced, Ctrl+V
    // leaves three. Entf removes Salz, and Einfg opens the add dialog.
    const TShortcutCase cases[] = {
        {"Ctrl+C after choosing an item", [this] { select({rowOf(QStringLiteral("Milch"))}); },
         Qt::ControlModifier | Qt::Key_C,
         [this] { return data.ProgramClipboard().CountOfKind(TClipboardKind::Ingredient) == 1; }},
        {"Ctrl+V after choosing another item", [this] { select({rowOf(QStringLiteral("Salz"))}); },
         Qt::ControlModifier | Qt::Key_V, [this] { return itemNames().count(QStringLiteral("Milch")) == 2; }},
        {"Ctrl+V does nothing once the program clipboard was emptied",
         [this] {
             data.ClearClipboard();
             data.ClipboardChange();
         },
         Qt::ControlModifier | Qt::Key_V, [this] { return data.ShoppingList().Count() == 3; }},
        {"Entf after choosing an item", [this] { select({rowOf(QStringLiteral("Salz"))}); },
         QKeyCombination(Qt::Key_Delete), [this] { return !itemNames().contains(QStringLiteral("Salz")); }},
        // Last: offscreen, the closed dialog leaves no window active for shortcuts.
        {"Einfg after choosing an item",
         [this, &addAsked] {
             select({rowOf(QStringLiteral("Salz"))});
             ModalTesting::whenShown<TItemEditDlg>([&addAsked](TItemEditDlg &dialog) {
                 addAsked = dialog.windowTitle() == QStringLiteral("Ware hinzufügen");
                 dialog.reject();
             });
         },
         QKeyCombination(Qt::Key_Insert), [&addAsked] { return addAsked; }},
    };
    PressShortcuts(ControlNamed<QTreeView>(*window, "vtItems"), cases);
}

// "Menge.." and "Ware hinzufügen" open with the keyboard in their first field,
// the value selected: what is typed at once replaces it and Enter confirms it.
TEST_F(ShoppingListCommandsTest, TheAmountAndNewItemDialogsTakeWhatIsTypedAtOnce)
{
    item(QStringLiteral("Mehl"), 400, QStringLiteral("Gramm"));
    open();
    window->FillList(data.ShoppingList());
    select({rowOf(QStringLiteral("Mehl"))});
    // Builds a callback that first waits for the dialog to become active, because the keys go to
    // the active window.
    const auto typeAtOnce = [](const QString &text) {
        return [text](QDialog &dialog) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            TypeThroughWindow(dialog, text);
            KeyThroughWindow(dialog, Qt::Key_Return);
        };
    };
    // Mehl's 400 is selected in the amount dialog, so typing 1234 and Return replaces it. The add
    // dialog starts in its name field, so abc becomes the new item's name.
    ModalTesting::whenShown<QDialog>(typeAtOnce(QStringLiteral("1234")));
    ControlNamed<QAction>(*window, "mItemMenge").trigger();
    EXPECT_EQ(data.ShoppingList().Items(0)->Amount(), 1234.0);

    ModalTesting::whenShown<QDialog>(typeAtOnce(QStringLiteral("abc")));
    ControlNamed<QAction>(*window, "sBAdd").trigger();
    ASSERT_EQ(data.ShoppingList().Count(), 2);
    EXPECT_EQ(data.ShoppingList().Items(1)->Name(), QStringLiteral("abc"));
}

// Return in "Einheit", where Tab arrived and a known unit is completed and
// selected, takes the ware as OK does: nothing typed on lands in the dialog.
TEST_F(ShoppingListCommandsTest, ReturnInTheCompletedUnitTakesTheWare)
{
    // The units the recipes use are offered.
    TIngredient *parsley = data.Recipes().Add()->Ingredients().Add();
    // The keys run as follows: Senf for the name, Alt+M to the amount, 5, Tab to the unit, then
    // Bu, which the completer extends to Bund with nd selected. Return must then close the dialog
    // as OK does.
    parsley->SetName(QStringLiteral("Petersilie"));
    parsley->SetUnit(QStringLiteral("Bund"));
    open();
    bool stayed = true;
    ModalTesting::whenShown<TItemEditDlg>([&stayed](TItemEditDlg &dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        TypeThroughWindow(dialog, QStringLiteral("Senf"));
        KeyThroughWindow(dialog, Qt::Key_M, Qt::AltModifier);
        TypeThroughWindow(dialog, QStringLiteral("5"));
        KeyThroughWindow(dialog, Qt::Key_Tab);
        TypeThroughWindow(dialog, QStringLiteral("Bu"));
        const QLineEdit &unit = *ControlNamed<QComboBox>(dialog, "comboUnit").lineEdit();
        ASSERT_TRUE(unit.hasFocus());
        EXPECT_EQ(unit.selectedText(), QStringLiteral("nd"));
        KeyThroughWindow(dialog, Qt::Key_Return);
        stayed = dialog.isVisible();
        if (stayed)
            dialog.reject();
    });
    ControlNamed<QAction>(*window, "sBAdd").trigger();
    EXPECT_FALSE(stayed);
    ASSERT_EQ(data.ShoppingList().Count(), 1);
    const TIngredient &added = *data.ShoppingList().Items(0);
    EXPECT_EQ(added.Name(), QStringLiteral("Senf"));
    EXPECT_EQ(added.Amount(), 5.0);
    EXPECT_EQ(added.Unit(), QStringLiteral("Bund"));
}
