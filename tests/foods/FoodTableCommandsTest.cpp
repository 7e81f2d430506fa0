/*
 * Tests the commands of the food table window on a shown window. They cover which commands are on
 * for which selection, the toolbar and menu bar, deleting, creating, editing and duplicating
 * foods, the clipboard, the sub-menus built from the data, sorting, expansion and selection
 * levels, kind and group commands, the grouped view and the keyboard shortcuts. The fixture adds
 * the sample foods, including Birne, Äpfel, Karotte and Zitrone. It links one recipe ingredient to
 * Birne so that deletes and renames can be checked through that link, then shows the window.
 * Editor and dialog handlers are registered before the command that opens them.
 */
#include "ControlLookup.h"
#include "FoodTableFixture.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "StoreTestSupport.h"
#include "ShortcutCases.h"
#include "TestSlots.h"

#include "controls/OwnerDrawComboBox.h"
#include "foods/FoodEditDlg.h"
#include "foods/FoodListDlg.h"
#include "foods/FoodTreeView.h"
#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodFilter.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/ClipboardList.h"
#include "store/Data.h"
#include "util/slots/MainSlots.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QActionGroup>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

struct FoodTableCommandsTest : FoodTableFixture {
    // The one ingredient that points at Birne, owned by the recipe added in SetUp.
    TIngredient *pearItem = nullptr;

    void SetUp() override
    {
        FoodTableFixture::SetUp();
        addSampleFoods();
        // Only the Birne is used by a recipe.
        pearItem = data.Recipes().Add()->Ingredients().Add();
        // The type and the link ID bind the ingredient to Birne's ID; the name is set too so that
        // a rename after merging can be seen.
        pearItem->SetType(TIngredientType::Food);
        pearItem->SetName(QStringLiteral("Birne"));
        pearItem->SetLinkID(food("Birne")->ID());
        // Shown last so the tree already holds the foods.
        showWindow();
    }

    // The names of the children of a row, in order.
    QStringList childNames(const QModelIndex &parent) const
    {
        QStringList names;
        // Reads the column-0 cell text of each child row, in model order.
        for (int row = 0; row < window->Tree().rowCount(parent); ++row)
            names << window->Tree().GetCellText(window->Tree().index(row, 0, parent));
        return names;
    }
    // Runs on the food editor that the next command opens.
    void whenEditorShown(std::function<void(TFoodEditDlg &)> action)
    {
        // Must be called before the command that opens the editor, since the handler waits for the
        // next editor shown.
        ModalTesting::whenShown<TFoodEditDlg>(std::move(action));
    }
};

TEST_F(FoodTableCommandsTest, EnableStatesFollowTheSelection)
{
    food("Karotte")->SetDealer(data.Dealers().Add());
    struct Case {
        const char *What;
        QList<QModelIndex> Selected;
        // Edit is on for any single row but off for several. Duplicate counts only together with
        // Edit, so a lone food. Copy needs one food or kind row. The kind and group delete items
        // show for their row kind. Editing the dealer shows only for a food with a dealer. The
        // popup's food items need food rows only.
        bool Edit, Delete, Duplicate, DeleteKind, DeleteGroup, Similar, EditDealer, PopupFoodItems, Copy;
    };
    // Karotte got a dealer above, which is why only its case shows the dealer item.
    const Case cases[] = {
        {"none", {}, false, false, false, false, false, false, false, false, false},
        {"one food", {node("Birne")}, true, true, true, false, false, true, false, true, true},
        {"one food with a dealer", {node("Karotte")}, true, true, true, false, false, true, true, true, true},
        {"one kind", {kindNode("Kernobst")}, true, true, false, true, false, false, false, false, true},
        {"one group", {groupNode(obst)}, true, true, false, false, true, false, false, false, false},
        {"a food with its group", {groupNode(obst), node("Birne")}, false, true, false, false, true, false, false,
         false, false},
        {"two foods", {node("Birne"), node("Zitrone")}, false, true, true, false, false, false, false, true, false},
    };
    for (const Case &c : cases) {
        select(c.Selected);
        EXPECT_EQ(action("mItemLebBearbeiten")->isEnabled(), c.Edit) << c.What;
        EXPECT_EQ(action("mItemLebLoeschen")->isEnabled(), c.Delete) << c.What;
        EXPECT_EQ(action("mItemBeaKopieren")->isEnabled(), c.Copy) << c.What;
        // Duplicate is on only where both flags hold, so two marked foods leave it off.
        EXPECT_EQ(action("mItemLebDuplizieren")->isEnabled(), c.Duplicate && c.Edit) << c.What;
        EXPECT_EQ(action("mItemLebGattungLoeschen")->isVisible(), c.DeleteKind) << c.What;
        EXPECT_EQ(action("mItemLebGruppeLoeschen")->isVisible(), c.DeleteGroup) << c.What;
        EXPECT_EQ(action("mItemLebHaendlerBearbeiten")->isVisible(), c.EditDealer) << c.What;
        EXPECT_EQ(menu("menuFoodGroup")->isEnabled(), c.Delete) << c.What;
        EXPECT_EQ(menu("menuListSimilar")->isEnabled(), c.Similar) << c.What;

        openPopup();
        EXPECT_EQ(action("mItemLebDuplizieren")->isEnabled(), c.Duplicate && c.Edit) << c.What;
        EXPECT_EQ(action("mItemLebGattungLoeschen")->isVisible(), c.DeleteKind) << c.What;
        EXPECT_EQ(action("mItemLebGruppeLoeschen")->isVisible(), c.DeleteGroup) << c.What;
        EXPECT_EQ(menu("popupGroup")->isEnabled(), c.PopupFoodItems) << c.What;
        EXPECT_EQ(menu("popupSimilar")->isEnabled(), c.Similar) << c.What;
        // The popup's copy follows any selection, unlike the menu bar's copy, which follows
        // c.Copy.
        EXPECT_EQ(action("mItemListeKopieren")->isEnabled(), c.Delete) << c.What;
        // The popup's paste stays on in every case, while the menu bar's paste stays off with an
        // empty program clipboard.
        EXPECT_TRUE(action("mItemListeEinfuegen")->isEnabled()) << c.What;
        closePopup();
        EXPECT_FALSE(action("mItemBeaEinfuegen")->isEnabled()) << c.What;
        EXPECT_EQ(action("mItemBeaKopieren")->isEnabled(), c.Copy) << c.What;
    }
}

TEST_F(FoodTableCommandsTest, ToolbarHasTheButtonsWithTheirHints)
{
    // Buttons are found by object name; a missing one makes button() return nullptr and the check
    // fail.
    const QList<QToolButton *> buttons = window->findChildren<QToolButton *>();
    const auto button = [&](const char *name) {
        return window->findChild<QToolButton *>(QString::fromLatin1(name));
    };
    for (const char *name : {"sbDBGroups", "sbDBDealers", "sbQuit", "sbAdd", "sbEdit", "sbDelete", "sbAddToRecipe",
                             "sbAddToShoppingList", "sbSite1", "sbSite2", "sbSite3", "sbSite4", "sbCopy", "sbPaste",
                             "sbSearch", "sbSearchAgain", "sbReplace", "sbShowRecipes", "sbShowShoppingList",
                             "sbAnsKalender", "sbAnsBrennwertRechner", "sbHelp"})
        EXPECT_TRUE(button(name)) << name;
    EXPECT_EQ(button("sbShowShoppingList")->defaultAction()->statusTip(),
              QStringLiteral("Die aktuelle Einkaufsliste anzeigen"));
    EXPECT_EQ(button("sbShowRecipes")->defaultAction()->statusTip(),
              QStringLiteral("Alle Rezepte auflisten, die dieses Lebensmittel enthalten"));
    EXPECT_EQ(button("sbEdit")->defaultAction(), action("mItemLebBearbeiten"));
    // Paste is off with an empty program clipboard and turns on only once ClipboardChange reports
    // the added food.
    EXPECT_FALSE(button("sbPaste")->isEnabled());
    data.ProgramClipboard().AddFood(*food("Birne"));
    data.ClipboardChange();
    EXPECT_TRUE(button("sbPaste")->isEnabled());
    const QStringList menus{QStringLiteral("&Lebensmitteltabelle"), QStringLiteral("L&iste"),
                            QStringLiteral("Lebens&mittel"), QStringLiteral("&Bearbeiten"), QStringLiteral("&Ansicht"),
                            QStringLiteral("&Hilfe")};
    QStringList titles;
    for (const QAction *item : window->menuBar()->actions())
        titles << item->text();
    // The menu bar titles must come in exactly this order.
    EXPECT_EQ(titles, menus);
}

TEST_F(FoodTableCommandsTest, DeleteAsksByWhatIsSelected)
{
    struct Case {
        const char *What;
        QStringList Selected; // food names; "@" marks the group row of that name
        QStringList Asked;
        QStringList Left;
    };
    // The deleted foods fix the prompt: one food asks nothing, a group row with a food asks about
    // records, and two foods ask about foods. Marking Gemüse also deletes its Karotte.
    const Case cases[] = {
        {"one food asks nothing", {"Zitrone"}, {}, {"Birne", "Äpfel", "Karotte"}},
        {"a group and a food: records", {"@Gemüse", "Zitrone"},
         {"Möchten Sie wirklich alle markierten Datensätze löschen?"}, {"Birne", "Äpfel"}},
        {"two foods", {"Zitrone", "Karotte"}, {"Möchten Sie wirklich alle markierten Lebensmittel löschen?"},
         {"Birne", "Äpfel"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        // Each case rebuilds the same four foods and refills the tree, so earlier deletions do not
        // carry over.
        data.Foods().Clear();
        addFood("Birne", obst, "Kernobst");
        addFood("\u00C4pfel", obst, "Kernobst");
        addFood("Karotte", gemuese, "");
        addFood("Zitrone", nullptr, "");
        window->FillFoodList(false);
        QList<QModelIndex> rows;
        for (const QString &name : c.Selected)
            rows << (name.startsWith(QLatin1Char('@')) ? groupNode(data.FoodGroups().FindByName(name.mid(1)))
                                                       : node(name.toUtf8().constData()));
        select(rows);
        prompts.Clear();
        // Yes is queued even for the case that asks nothing, so an unexpected question would still
        // be answered.
        prompts.Answer(TModalResult::mrYes);
        action("mItemLebLoeschen")->trigger();
        EXPECT_EQ(asked(), c.Asked);
        QStringList left;
        for (int i = 0; i < data.Foods().Count(); ++i)
            left << data.Foods().Items(i)->Name();
        EXPECT_EQ(left, c.Left);
        // The tree drops the deleted rows, so its food count matches the list.
        EXPECT_EQ(window->Tree().FoodNodeCount(), c.Left.size());
    }
}

TEST_F(FoodTableCommandsTest, DeletingAFoodUnlinksItsIngredients)
{
    select({node("Birne")});
    action("mItemLebLoeschen")->trigger();
    // A single food is deleted without a question, and its ingredient loses the link.
    EXPECT_TRUE(asked().isEmpty());
    EXPECT_EQ(food("Birne"), nullptr);
    EXPECT_EQ(pearItem->LinkID(), NoID);
}

TEST_F(FoodTableCommandsTest, DeletingAGroupAlsoDeletesItsFilteredFoods)
{
    // The linked Birne is hidden by the filter.
    ControlNamed<QCheckBox>(*window, "cbShowLinkedFoods").click();
    ASSERT_FALSE(node("Birne").isValid());
    select({groupNode(obst)});
    prompts.Answer(TModalResult::mrNo);
    action("mItemLebLoeschen")->trigger();
    EXPECT_EQ(asked(), QStringList{QStringLiteral("Möchten Sie wirklich alle markierten Gruppen löschen?")});
    // No keeps all four foods.
    EXPECT_EQ(data.Foods().Count(), 4);
    prompts.Clear();
    prompts.Answer(TModalResult::mrYes);
    select({groupNode(obst), node("Äpfel")});
    action("mItemLebLoeschen")->trigger();
    // Yes with Obst and Äpfel marked deletes both Obst foods, including the hidden Birne, so two
    // foods are left.
    EXPECT_EQ(data.Foods().Count(), 2);
    EXPECT_EQ(food("Birne"), nullptr);
    EXPECT_EQ(pearItem->LinkID(), NoID);
    // The group stays.
    EXPECT_EQ(data.FoodGroups().Count(), 2);
}

TEST_F(FoodTableCommandsTest, NewFoodTakesTheFocusedKindAndSortsAmongItsSiblings)
{
    // A focused kind row makes the new food start with that kind and its group.
    window->FocusNode(kindNode("Kernobst"));
    QString group, kind;
    whenEditorShown([&](TFoodEditDlg &editor) {
        group = ControlNamed<TOwnerDrawComboBox>(editor, "comboGroup").currentText();
        kind = ControlNamed<QComboBox>(editor, "comboKind").currentText();
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Lebensmittel hinzufügen"));
        ControlNamed<QComboBox>(editor, "comboName").setEditText(QStringLiteral("Banane"));
        ControlNamed<QPushButton>(editor, "btnOK").click();
    });
    action("mItemLebNeu")->trigger();
    EXPECT_EQ(group, QStringLiteral("Obst"));
    EXPECT_EQ(kind, QStringLiteral("Kernobst"));
    ASSERT_EQ(data.Foods().Count(), 5);
    TFood *banana = food("Banane");
    ASSERT_TRUE(banana);
    EXPECT_EQ(banana->Group(), obst);
    EXPECT_EQ(banana->Kind(), QStringLiteral("Kernobst"));
    // Banane is sorted in between its siblings, with Äpfel read as "Aepfel".
    EXPECT_EQ(childNames(kindNode("Kernobst")), (QStringList{"Äpfel", "Banane", "Birne"}));
    EXPECT_EQ(window->GetFocusedFood(), banana);
}

TEST_F(FoodTableCommandsTest, NewFoodOfAnExistingNameGoesIntoThatFood)
{
    window->FocusNode(node("Zitrone"));
    whenEditorShown([&](TFoodEditDlg &editor) {
        // The name differs from Karotte only in case, so it counts as the existing food; the one
        // prompt this raises is answered with OK.
        ControlNamed<QComboBox>(editor, "comboName").setEditText(QStringLiteral("karotte"));
        ControlNamed<QLineEdit>(editor, "editManufacturer").setText(QStringLiteral("Hof"));
        prompts.Answer(TModalResult::mrOk);
        ControlNamed<QPushButton>(editor, "btnOK").click();
    });
    action("mItemLebNeu")->trigger();
    // No new food is added; the editor's values go into Karotte, which keeps its group Gemüse.
    EXPECT_EQ(data.Foods().Count(), 4);
    EXPECT_EQ(food("Karotte")->Manufacturer(), QStringLiteral("Hof"));
    EXPECT_EQ(food("Karotte")->Group(), gemuese);
    EXPECT_EQ(window->GetFocusedFood(), food("Karotte"));
}

TEST_F(FoodTableCommandsTest, EditRenamesOnlyTheCaseOrMovesTheLinksToAnotherFood)
{
    TFood *pear = food("Birne");
    window->FocusNode(node("Birne"));
    whenEditorShown([](TFoodEditDlg &editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Lebensmittel bearbeiten"));
        // A change of case alone renames Birne in place and asks nothing.
        ControlNamed<QComboBox>(editor, "comboName").setEditText(QStringLiteral("BIRNE"));
        ControlNamed<QPushButton>(editor, "btnOK").click();
    });
    QTest::keyClick(&ControlNamed<TFoodTreeView>(*window, "vtFoods"), Qt::Key_Return);
    EXPECT_EQ(pear->Name(), QStringLiteral("BIRNE"));
    EXPECT_EQ(data.Foods().Count(), 4);
    EXPECT_TRUE(asked().isEmpty());

    window->FocusNode(node("BIRNE"));
    whenEditorShown([this](TFoodEditDlg &editor) {
        ControlNamed<QComboBox>(editor, "comboName").setEditText(QStringLiteral("Karotte"));
        // Renaming to Karotte, another food's name, raises two prompts, both answered with OK.
        prompts.Answer(TModalResult::mrOk);
        prompts.Answer(TModalResult::mrOk);
        ControlNamed<QPushButton>(editor, "btnOK").click();
    });
    action("mItemLebBearbeiten")->trigger();
    // BIRNE is removed and its recipe link moves to Karotte, which the ingredient now also names.
    EXPECT_EQ(data.Foods().Count(), 3);
    EXPECT_EQ(food("BIRNE"), nullptr);
    EXPECT_TRUE(SameID(pearItem->LinkID(), food("Karotte")->ID()));
    EXPECT_EQ(pearItem->Name(), QStringLiteral("Karotte"));
    ASSERT_FALSE(asked().isEmpty());
    EXPECT_EQ(asked().last(), QStringLiteral("1 Rezepte wurden aktualisiert."));
    EXPECT_EQ(window->GetFocusedFood(), food("Karotte"));
}

// Return edits the focused food also while several are marked, when the
// edit buttons are off: the editor opens with the food the user went to last.
TEST_F(FoodTableCommandsTest, ReturnEditsTheFocusedFoodAmongSeveralMarked)
{
    const struct {
        const char *Focused;
        std::vector<const char *> Marked;
    } cases[] = {
        {"Karotte", {"Birne", "Karotte"}},
        {"Birne", {"Birne", "Karotte", "Zitrone"}},
        {"Zitrone", {"Zitrone"}},
    };
    auto &view = ControlNamed<TFoodTreeView>(*window, "vtFoods");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Focused);
        QList<QModelIndex> marked;
        for (const char *name : c.Marked)
            marked << node(name);
        select(marked);
        // NoUpdate moves the current row without changing the marked rows.
        view.selectionModel()->setCurrentIndex(node(c.Focused), QItemSelectionModel::NoUpdate);
        // The edit action is on only with one marked row, yet Return below still opens the editor
        // on the current row.
        EXPECT_EQ(action("mItemLebBearbeiten")->isEnabled(), c.Marked.size() == 1);
        QString edited;
        whenEditorShown([&edited](TFoodEditDlg &editor) {
            edited = ControlNamed<QComboBox>(editor, "comboName").currentText();
            ControlNamed<QPushButton>(editor, "btnCancel").click();
        });
        QTest::keyClick(&view, Qt::Key_Return);
        EXPECT_EQ(edited, QString::fromUtf8(c.Focused));
    }
}

TEST_F(FoodTableCommandsTest, DuplicateAppendsACopyWithoutSorting)
{
    TFood *pear = food("Birne");
    pear->SetManufacturer(QStringLiteral("Hof"));
    window->FocusNode(node("Birne"));
    whenEditorShown([](TFoodEditDlg &editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Lebensmittel hinzufügen"));
        EXPECT_EQ(ControlNamed<QComboBox>(editor, "comboName").currentText(), QStringLiteral("Birne"));
        // The original's name is taken, in any case.
        for (const QString &name : {QStringLiteral("Birne"), QStringLiteral("BIRNE")}) {
            ControlNamed<QComboBox>(editor, "comboName").setEditText(name);
            ControlNamed<QPushButton>(editor, "btnOK").click();
            EXPECT_TRUE(editor.isVisible()) << name.toStdString();
        }
        ControlNamed<QComboBox>(editor, "comboName").setEditText(QStringLiteral("Apfel"));
        ControlNamed<QPushButton>(editor, "btnOK").click();
    });
    action("mItemLebDuplizieren")->trigger();
    EXPECT_EQ(asked(), (QStringList{
                           QStringLiteral("Ein Lebensmittel mit dem Namen \"Birne\" existiert bereits. Bitte einen "
                                          "anderen Namen wählen."),
                           QStringLiteral("Ein Lebensmittel mit dem Namen \"BIRNE\" existiert bereits. Bitte einen "
                                          "anderen Namen wählen."),
                       }));
    // The copy is appended at index 4, the end of the list.
    ASSERT_EQ(data.Foods().Count(), 5);
    TFood *copy = data.Foods().Items(4);
    EXPECT_EQ(copy->Name(), QStringLiteral("Apfel"));
    EXPECT_EQ(copy->Manufacturer(), QStringLiteral("Hof"));
    EXPECT_FALSE(SameID(copy->ID(), pear->ID()));
    // Sorted, Apfel would come between Äpfel and Birne ("Aepfel" < "Apfel" < "Birne"); at the end
    // it shows the copy was appended without sorting.
    EXPECT_EQ(childNames(kindNode("Kernobst")), (QStringList{"Äpfel", "Birne", "Apfel"}));
}

TEST_F(FoodTableCommandsTest, CopyCutAndPasteIntoAKind)
{
    select({node("Zitrone")});
    action("mItemBeaKopieren")->trigger();
    EXPECT_TRUE(action("mItemBeaEinfuegen")->isEnabled());
    window->FocusNode(kindNode("Kernobst"));
    // Pasting onto a kind row gives the copy that kind and its group; the copied Zitrone keeps no
    // group.
    action("mItemBeaEinfuegen")->trigger();
    ASSERT_EQ(data.Foods().Count(), 5);
    TFood *copy = data.Foods().Items(4);
    EXPECT_EQ(copy->Name(), QStringLiteral("Zitrone"));
    EXPECT_EQ(copy->Group(), obst);
    EXPECT_EQ(copy->Kind(), QStringLiteral("Kernobst"));
    EXPECT_EQ(food("Zitrone")->Group(), nullptr);

    select({node("Karotte")});
    action("mItemBeaAusschneiden")->trigger();
    const QModelIndex carrot = node("Karotte");
    // A cut food stays in the list but its row is hidden until it is pasted.
    EXPECT_TRUE(ControlNamed<TFoodTreeView>(*window, "vtFoods").isRowHidden(carrot.row(), carrot.parent()));
    window->FocusNode(kindNode("Kernobst"));
    action("mItemBeaEinfuegen")->trigger();
    // Pasting the cut food moves it into Obst: the count stays 5 and the row shows again.
    EXPECT_EQ(data.Foods().Count(), 5);
    EXPECT_EQ(food("Karotte")->Group(), obst);
    EXPECT_TRUE(food("Karotte")->Visible());
    EXPECT_FALSE(
        ControlNamed<TFoodTreeView>(*window, "vtFoods").isRowHidden(node("Karotte").row(), node("Karotte").parent()));
    // The pasted item stays in the program clipboard, so a second paste adds a new copy, making 6.
    action("mItemBeaEinfuegen")->trigger();
    EXPECT_EQ(data.Foods().Count(), 6);
}

// The popup copies and cuts any selection, also where the toolbar's rule
// (one food or kind row) does not hold once the popup closed.
TEST_F(FoodTableCommandsTest, PopupCopiesAndCutsWhatTheMenuBarCannot)
{
    const auto choose = [this](const char *caption) {
        // Finds the popup entry by caption and chooses it at a point inside the tree's viewport;
        // false means no entry has that caption.
        for (QAction *entry : window->PopupMenu()->actions())
            if (entry->text() == QString::fromUtf8(caption))
                return MenuClicks::ChooseFromPopup(
                    *window->PopupMenu(), *entry,
                    ControlNamed<TFoodTreeView>(*window, "vtFoods").viewport()->mapToGlobal(QPoint(5, 5)));
        return false;
    };
    select({node("Birne"), node("Zitrone")});
    ASSERT_TRUE(choose("Kopieren"));
    EXPECT_EQ(data.ProgramClipboard().Count(), 2);

    data.ClearClipboard();
    select({groupNode(obst)});
    ASSERT_TRUE(choose("Ausschneiden"));
    // Cutting the Obst group puts its two foods into the program clipboard and hides them.
    EXPECT_EQ(data.ProgramClipboard().Count(), 2);
    EXPECT_FALSE(food("Birne")->Visible());
}

TEST_F(FoodTableCommandsTest, DynamicSubMenus)
{
    for (const char *name : {"Bauer", "bio", "\u00C4pfelhof", "Edeka"})
        data.Dealers().Add()->SetName(QString::fromUtf8(name));
    window->BuildDynamicMenus();
    // The dealers are sorted without regard to case, with Äpfelhof read as "Aepfelhof". "Keiner"
    // stays first.
    EXPECT_EQ(captions(*menu("menuFoodDealer")), (QStringList{"Keiner", "Äpfelhof", "Bauer", "bio", "Edeka"}));
    EXPECT_EQ(captions(*menu("popupDealer")), captions(*menu("menuFoodDealer")));
    const QAction *bio = menu("menuFoodDealer")->actions().at(3);
    // The item's data is the dealer's index in the dealer list: bio was added second, so it holds
    // 1; "Keiner" holds -1.
    EXPECT_EQ(bio->data().toInt(), 1);
    EXPECT_EQ(bio->statusTip(), QStringLiteral("Allen ausgewählten Lebensmitteln den Händler \"bio\" zuweisen"));
    EXPECT_EQ(menu("menuFoodDealer")->actions().at(0)->data().toInt(), -1);
    EXPECT_TRUE(bio->actionGroup() && bio->actionGroup()->isExclusive());
    EXPECT_EQ(captions(*menu("menuFoodGroup")), (QStringList{"Keine", "Gemüse", "Obst"}));

    const QStringList nutrients = captions(*menu("menuListSimilar"));
    // One entry per nutrient; the delete menu repeats these after "Alle" and a separator.
    ASSERT_EQ(nutrients.size(), 26);
    EXPECT_EQ(nutrients.first(), QStringLiteral("Kohlenhydrate"));
    EXPECT_EQ(nutrients.at(11), QStringLiteral("Vitamin D"));
    EXPECT_EQ(nutrients.at(16), QStringLiteral("Fluorid"));
    EXPECT_EQ(nutrients.at(24), QStringLiteral("Sulfat"));
    const QStringList deletes = captions(*menu("menuFoodNutrientsDelete"));
    EXPECT_EQ(deletes.mid(0, 2), (QStringList{"Alle", "-"}));
    EXPECT_EQ(deletes.mid(2), nutrients);

    // A changed dealer list rebuilds the menus.
    data.Dealers().Add()->SetName(QStringLiteral("Zeller"));
    // Adding a dealer alone is not enough; the rebuild call is what refreshes the menus.
    data.RebuildDealerImages();
    EXPECT_EQ(captions(*menu("popupDealer")).last(), QStringLiteral("Zeller"));
}

TEST_F(FoodTableCommandsTest, SortItemsTickTheSortColumnAndSort)
{
    QMenu *sort = menu("menuListSort");
    // The sort menu has one entry per table column; entry 3 sorts ascending by column 3.
    ASSERT_EQ(sort->actions().size(), FoodTableColumnCount);
    sort->actions().at(3)->trigger();
    EXPECT_EQ(window->SortColumn(), 3);
    EXPECT_TRUE(window->SortAscending());
    window->SetSort(2, false);
    // The popup sets its tick marks when it opens, so SetSort's column 2 shows only after this.
    menu("popupSort")->popup(QPoint());
    menu("popupSort")->hide();
    EXPECT_TRUE(menu("popupSort")->actions().at(2)->isChecked());
    EXPECT_FALSE(menu("popupSort")->actions().at(3)->isChecked());
}

TEST_F(FoodTableCommandsTest, LevelSelectionAndColumnPositions)
{
    const auto expanded = [this](const QModelIndex &index) {
        return ControlNamed<TFoodTreeView>(*window, "vtFoods").isExpanded(index);
    };
    // "Alle" expands groups and kinds, "Gattungen" expands only the groups, and the popup's
    // "Gruppen" collapses the groups too.
    action("mItemLstDatAlle")->trigger();
    EXPECT_TRUE(expanded(groupNode(obst)));
    EXPECT_TRUE(expanded(kindNode("Kernobst")));
    action("mItemLstDatGattungen")->trigger();
    EXPECT_TRUE(expanded(groupNode(obst)));
    EXPECT_FALSE(expanded(kindNode("Kernobst")));
    // The popup's "Gruppen" is the same action.
    QAction *groups = menu("popupLevel")->actions().at(2);
    EXPECT_EQ(groups->text(), QStringLiteral("Gruppen"));
    groups->trigger();
    EXPECT_FALSE(expanded(groupNode(obst)));
    EXPECT_FALSE(expanded(groupNode(gemuese)));

    action("mItemLstAusLebensmittel")->trigger();
    // Selecting the food level marks the four food rows and expands their groups.
    EXPECT_EQ(window->SelectedKindMask(), 2u);
    EXPECT_EQ(window->SelectedNodes().size(), 4);
    EXPECT_TRUE(expanded(groupNode(obst)));
    action("mItemLstAusAlles")->trigger();
    EXPECT_EQ(window->SelectedKindMask(), 35u);

    QHeaderView *header = ControlNamed<TFoodTreeView>(*window, "vtFoods").header();
    // Two columns are moved out of place; the reset command must put every column back at its own
    // index.
    header->moveSection(3, 1);
    header->moveSection(5, 8);
    action("mItemLstSpaltenpositionen")->trigger();
    for (int column = 0; column < header->count(); ++column)
        EXPECT_EQ(header->visualIndex(column), column) << column;
}

TEST_F(FoodTableCommandsTest, KindCommands)
{
    window->FocusNode(node("Birne"));
    // A new kind made from a focused food row lands under that food's group, Obst, and is
    // selected.
    prompts.Answer(TModalResult::mrOk, QStringLiteral("Steinobst"));
    action("mItemLstNeuGattung")->trigger();
    const QModelIndex stone = window->Tree().FindKindNode(groupNode(obst), QStringLiteral("Steinobst"));
    ASSERT_TRUE(stone.isValid());
    EXPECT_EQ(window->SelectedNodes().value(0), stone);

    window->FocusNode(kindNode("Kernobst"));
    // Return on a kind row renames the kind; the 300-character answer is cut to 255 for every food
    // of that kind.
    prompts.Answer(TModalResult::mrOk, QString(300, QLatin1Char('k')));
    QTest::keyClick(&ControlNamed<TFoodTreeView>(*window, "vtFoods"), Qt::Key_Return);
    EXPECT_EQ(food("Birne")->Kind().size(), 255);
    EXPECT_EQ(food("Äpfel")->Kind(), food("Birne")->Kind());
    // The first marked food in tree order.
    EXPECT_EQ(window->GetFocusedFood(), food("Äpfel"));

    select({kindNode(food("Birne")->Kind().toUtf8().constData())});
    // Deleting the kind clears it from both foods but keeps the foods.
    action("mItemLebGattungLoeschen")->trigger();
    EXPECT_TRUE(food("Birne")->Kind().isEmpty());
    EXPECT_TRUE(food("Äpfel")->Kind().isEmpty());
}

TEST_F(FoodTableCommandsTest, GroupCommands)
{
    select({groupNode(gemuese)});
    // Deleting Gemüse keeps Karotte, now without a group, and removes the group from the combo box
    // and the popup.
    action("mItemLebGruppeLoeschen")->trigger();
    EXPECT_EQ(data.FoodGroups().Count(), 1);
    EXPECT_EQ(food("Karotte")->Group(), nullptr);
    EXPECT_EQ(data.Foods().Count(), 4);
    EXPECT_LT(ControlNamed<TOwnerDrawComboBox>(*window, "comboGroups").findText(QStringLiteral("Gemüse")), 0);
    EXPECT_FALSE(captions(*menu("popupGroup")).contains(QStringLiteral("Gemüse")));

    ModalTesting::whenShown<QDialog>([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("editName"))->setText(QStringLiteral("Nüsse"));
        dialog.accept();
    });
    action("mItemLstNeuGruppe")->trigger();
    ASSERT_EQ(data.FoodGroups().Count(), 2);
    TFoodGroup *nuts = data.FoodGroups().FindByName(QStringLiteral("Nüsse"));
    ASSERT_TRUE(nuts);
    // The new group is selected and added to the combo box and the menus.
    EXPECT_EQ(window->SelectedNodes().value(0), groupNode(nuts));
    EXPECT_GE(ControlNamed<TOwnerDrawComboBox>(*window, "comboGroups").findText(QStringLiteral("Nüsse")), 0);
    EXPECT_TRUE(captions(*menu("popupGroup")).contains(QStringLiteral("Nüsse")));
}

TEST_F(FoodTableCommandsTest, TheGroupBoxKeepsShowingTheFiltersGroupWhenRefilled)
{
    ControlNamed<TOwnerDrawComboBox>(*window, "comboGroups")
        .setCurrentIndex(ControlNamed<TOwnerDrawComboBox>(*window, "comboGroups").findText(QStringLiteral("Obst")));
    // The combo change is passed on by a direct call, and it sets the filter's group.
    window->ComboGroupsChange();
    // Refilling the combo box must keep showing the group the filter holds.
    window->FillGroupCombo(data.Foods(), true);
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*window, "comboGroups").currentText(), QStringLiteral("Obst"));
    EXPECT_EQ(data.Foods().Filter().Group(), QStringLiteral("Obst"));
}

TEST_F(FoodTableCommandsTest, NoNewGroupBeyondTheLimit)
{
    // Groups are added up to the limit, so the dialog's new group has to be refused.
    while (data.FoodGroups().Count() < TFoodGroupList::MaxCount)
        data.FoodGroups().Add()->SetName(QStringLiteral("G%1").arg(data.FoodGroups().Count()));
    ModalTesting::whenShown<QDialog>([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("editName"))->setText(QStringLiteral("Neu"));
        dialog.accept();
    });
    action("mItemLstNeuGruppe")->trigger();
    EXPECT_EQ(data.FoodGroups().Count(), TFoodGroupList::MaxCount);
    EXPECT_EQ(data.FoodGroups().FindByName(QStringLiteral("Neu")), nullptr);
}

} // namespace

namespace {

TEST_F(FoodTableCommandsTest, EditAGroupRowRenamesTheGroup)
{
    // Editing a focused group row opens the rename dialog, filled with the group's name.
    window->FocusNode(groupNode(obst));
    ModalTesting::whenShown<QDialog>([](QDialog &dialog) {
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("editName"));
        EXPECT_EQ(name->text(), QStringLiteral("Obst"));
        name->setText(QStringLiteral("Früchte"));
        dialog.accept();
    });
    action("mItemLebBearbeiten")->trigger();
    EXPECT_EQ(obst->Name(), QStringLiteral("Früchte"));
    EXPECT_EQ(window->Tree().GetCellText(groupNode(obst)), QStringLiteral("Früchte"));
    EXPECT_TRUE(captions(*menu("menuFoodGroup")).contains(QStringLiteral("Früchte")));
}

TEST_F(FoodTableCommandsTest, GroupedViewAndVisibleColumns)
{
    EXPECT_TRUE(action("mItemLstGruppiertAnzeigen")->isChecked());
    // The menu item and the checkbox share one state, and both turn the grouped tree off.
    action("mItemLstGruppiertAnzeigen")->trigger();
    EXPECT_FALSE(ControlNamed<QCheckBox>(*window, "cbGroupedList").isChecked());
    EXPECT_FALSE(window->Tree().Grouped());
    EXPECT_FALSE(action("mItemLstGruppiertAnzeigen")->isChecked());

    // Without the settings dialog the command is not offered.
    EXPECT_FALSE(action("mItemLstSpalten")->isEnabled());
    QStringList pages;
    TestSlots().Fill(MainWindowSlots().ShowSettingsDialog, [&pages](const QString &page) { pages << page; });
    // The settings dialog fills its slot at start; the window takes it up when it is next active.
    window->UpdateActions();
    action("mItemLstSpalten")->trigger();
    // The slot is emptied again so it does not outlive the lambda, which captures the local pages
    // list.
    MainWindowSlots().ShowSettingsDialog = nullptr;
    EXPECT_EQ(pages, QStringList{QStringLiteral("Lebensmitteltabelle")});
}

} // namespace

namespace {

// The main shortcuts work right after the selection or the clipboard changed,
// without a menu opened first.
TEST_F(FoodTableCommandsTest, ShortcutsWorkRightAfterASelectionOrClipboardChange)
{
    // The window is made active and the tree focused, so the pressed keys reach the window's
    // shortcuts.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ControlNamed<TFoodTreeView>(*window, "vtFoods").setFocus();
    bool editorShown = false;
    // The cases build on one another: the paste expects five foods because the copy before added
    // none. The delete then removes Zitrone, and Ctrl+G turns the grouped view off.
    const TShortcutCase cases[] = {
        {"Ctrl+C after choosing a food", [this] { window->FocusNode(node("Zitrone")); },
         Qt::ControlModifier | Qt::Key_C,
         [this] { return data.ProgramClipboard().CountOfKind(TClipboardKind::Food) == 1; }},
        {"Ctrl+V after a food came into the program clipboard",
         [this] {
             data.ClearClipboard();
             data.ProgramClipboard().AddFood(*food("Birne"));
             data.ClipboardChange();
             window->FocusNode(kindNode("Kernobst"));
         },
         Qt::ControlModifier | Qt::Key_V, [this] { return data.Foods().Count() == 5; }},
        {"Entf after choosing a food", [this] { window->FocusNode(node("Zitrone")); },
         QKeyCombination(Qt::Key_Delete), [this] { return !data.Foods().FindByName(QStringLiteral("Zitrone")); }},
        {"Ctrl+G after a deletion", [] {}, Qt::ControlModifier | Qt::Key_G,
         [this] { return !ControlNamed<QCheckBox>(*window, "cbGroupedList").isChecked(); }},
        // Last: offscreen, the closed editor leaves no window active for shortcuts.
        {"F2 after choosing a food",
         [this, &editorShown] {
             window->FocusNode(node("Karotte"));
             whenEditorShown([&editorShown](TFoodEditDlg &editor) {
                 editorShown = editor.windowTitle() == QStringLiteral("Lebensmittel bearbeiten");
                 editor.reject();
             });
         },
         QKeyCombination(Qt::Key_F2), [&editorShown] { return editorShown; }},
    };
    PressShortcuts(ControlNamed<TFoodTreeView>(*window, "vtFoods"), cases);
}

} // namespace
