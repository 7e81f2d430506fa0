/*
 * Checks how recipe editing is reached from the data module and from the food, diet and meal-plan
 * windows through the window slot table. SetUp records the slot calls into slotCalls and then
 * registers recipe editing. The registration's scope fills the recipe slots and the units-replace
 * dialog factory until that scope is emptied or destroyed. Slots tied to the editor, such as
 * adding foods, the ingredient tree, raising it and recalculating nutrients, are filled only while
 * an editor is open. Modal dialogs are answered by handlers registered before the call that shows
 * them.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "RecipeEditorFixture.h"
#include "RecordingWindowSlots.h"
#include "TestSlots.h"

#include "controls/DropdownCheckList.h"
#include "controls/EnhancedEdit.h"
#include "controls/OwnerDrawComboBox.h"
#include "controls/QZDateEdit.h"
#include "controls/QZLabel.h"
#include "model/FoodValues.h"
#include "model/RecipeFilter.h"
#include "model/ScaleUnit.h"
#include "model/ScaleUnitList.h"
#include "recipes/IngredientDlg.h"
#include "recipes/RecFilterDlg.h"
#include "recipes/RecTextDlg.h"
#include "recipes/RecipeEditing.h"
#include "recipes/RecipeViewerWindows.h"
#include "recipes/UnitsReplaceDlg.h"
#include "util/NodeData.h"
#include "util/WindowServices.h"
#include "util/WindowSlotTable.h"
#include "util/WindowSlots.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// Recipe editing as the other windows and the data module reach it, through
// what the registration fills; the other windows' slots record their calls.
struct RecipeEditingSlots : RecipeEditorFixture {
    // Holds the registration. Emptying it or assigning a new one ends the filling it made.
    TWindowSlotScope registered;

    void SetUp() override
    {
        RecipeEditorFixture::SetUp();
        RecordCalledSlots(WindowSlots(), slotCalls);
        registered = RegisterRecipeEditing(WindowSlots());
    }
    void TearDown() override
    {
        // The dialog factory is filled by the registration and is cleared here, so it does not
        // outlive the test.
        WindowServices().CreateUnitsReplaceDialog = nullptr;
        RecipeEditorFixture::TearDown();
    }

    // Answers the next ingredient dialogs with 100 g each.
    static void AnswerIngredientDialogs(int count)
    {
        // Each handler registers the handler for the next dialog before it clicks OK, since OK
        // lets the caller go on and show the next one. A count of 2 answers two dialogs with 100 g
        // each.
        if (count == 0)
            return;
        ModalTesting::whenShown<TIngredientDlg>([count](TIngredientDlg &dialog) {
            ControlNamed<TEnhancedEdit>(dialog, "editAmount").SetValue(100);
            ControlNamed<QComboBox>(dialog, "comboUnit")
                .setCurrentIndex(ControlNamed<QComboBox>(dialog, "comboUnit").findText(QStringLiteral("g")));
            AnswerIngredientDialogs(count - 1);
            ControlNamed<QPushButton>(dialog, "btnOK").click();
        });
    }

    // The names of the ingredient rows of a tree, walked in tree order.
    static QStringList IngredientNames(const QAbstractItemModel &tree, const QModelIndex &parent = {})
    {
        QStringList names;
        for (int row = 0; row < tree.rowCount(parent); ++row) {
            const QModelIndex node = tree.index(row, 0, parent);
            if (const TNodeData *data = NodeDataOf(node); data && RowKind(*data) == TRecipeRowKind::Item)
                names << data->Texts[TRecipeRows::ColName];
            names << IngredientNames(tree, node);
        }
        return names;
    }

    static void SelectFirstIngredient(TRecEditDlg &editor)
    {
        ControlNamed<TRecEditTreeView>(editor, "vtIngredients")
            .setCurrentIndex(ControlNamed<TRecEditTreeView>(editor, "vtIngredients").model()->index(0, 0));
    }
};

// A top-level window with one button that counts its clicks.
struct TClickTarget {
    QWidget window;
    // Owned by the window through its parent.
    QPushButton *button;
    int clicks = 0;

    explicit TClickTarget(const QString &title)
        : button(new QPushButton(QStringLiteral("Klick"), &window))
    {
        window.setWindowTitle(title);
        (new QVBoxLayout(&window))->addWidget(button);
        // The lambda captures this, so the target is only used where it was built.
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.resize(200, 100);
        window.show();
    }
    // A click as the window system delivers it, so that modality applies.
    void Click()
    {
        // The click is sent to the window handle, where modal blocking takes effect, rather than
        // straight to the button.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
    }
};

} // namespace

// What the data module and the food, diet and meal-plan windows call, for as
// long as the registration's scope lives.
TEST_F(RecipeEditingSlots, TheRegistrationFillsWhatTheOtherWindowsCallWhileItsScopeLives)
{
    // The fixture's own registration is emptied, so only the local scope fills anything.
    registered.Empty();
    TWindowSlots slots;
    {
        const TWindowSlotScope scope = RegisterRecipeEditing(slots);
        EXPECT_TRUE(WindowServices().CreateUnitsReplaceDialog);
        EXPECT_TRUE(slots.Recipes.EditExisting && slots.Recipes.CreateNew);
        EXPECT_TRUE(slots.Recipes.AskCalculatorIngredient && slots.Recipes.PickRecipe);
        EXPECT_TRUE(slots.Recipes.RunRecipeFilterDialog);
        // The open editor's slots come with the editor.
        EXPECT_FALSE(slots.Recipes.AddFoodsToRecipeEditor || slots.Recipes.RecalculateRecipeNutrients);
    }
    EXPECT_FALSE(WindowServices().CreateUnitsReplaceDialog);
    // Once the scope has ended, no entry of the slot table is left filled in the local slots.
    for (const TWindowSlotEntry &slot : WindowSlotTable())
        EXPECT_FALSE(slot.Filled(slots)) << slot.Name;
}

TEST_F(RecipeEditingSlots, DataModuleCorrectsUnitsThroughTheDialogFactory)
{
    TRecipe *cake = data.Recipes().Add();
    cake->SetName(QStringLiteral("Kuchen"));
    TIngredient *sugar = cake->AddIngredient();
    sugar->SetName(QStringLiteral("Zucker"));
    sugar->SetAmount(2);
    sugar->SetUnit(QStringLiteral("Pott"));
    TIngredient *salt = cake->AddIngredient();
    salt->SetName(QStringLiteral("Salz"));
    salt->SetAmount(1);
    salt->SetUnit(QStringLiteral("Hauch"));

    ModalTesting::whenShown<TUnitsReplaceDlg>([](TUnitsReplaceDlg &dialog) {
        // Both rows with unknown units are listed.
        EXPECT_EQ(dialog.RowCount(), 2);
        // Column 5 opens the unit combo and column 4 the amount editor, as the controls used below
        // show.
        dialog.EditCell(0, 5);
        ControlNamed<QComboBox>(dialog, "comboUnits").hidePopup();
        Q_EMIT ControlNamed<QComboBox>(dialog, "comboUnits")
            .activated(ControlNamed<QComboBox>(dialog, "comboUnits").findText(QStringLiteral("Gramm")));
        dialog.EditCell(0, 4);
        ControlNamed<TEnhancedEdit>(dialog, "editAmount").setText(QStringLiteral("1000"));
        QTest::keyClick(&ControlNamed<TEnhancedEdit>(dialog, "editAmount"), Qt::Key_Return);
        // The first entry of the unit list is "[keine]".
        dialog.EditCell(1, 5);
        ControlNamed<QComboBox>(dialog, "comboUnits").hidePopup();
        Q_EMIT ControlNamed<QComboBox>(dialog, "comboUnits").activated(0);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    // The call returns true after OK. The sugar gets Gramm and 1000, while the salt's unit is
    // cleared and its amount stays 1.
    EXPECT_TRUE(data.CorrectRecipeUnits({cake}));
    EXPECT_EQ(sugar->Unit(), QStringLiteral("Gramm"));
    EXPECT_DOUBLE_EQ(sugar->Amount(), 1000);
    EXPECT_EQ(salt->Unit(), QString());
    EXPECT_DOUBLE_EQ(salt->Amount(), 1);
}

TEST_F(RecipeEditingSlots, CalculatorEditsAGivenIngredientOfAFood)
{
    Food(QStringLiteral("Mehl"));
    ModalTesting::whenShown<TIngredientDlg>([](TIngredientDlg &dialog) {
        EXPECT_EQ(dialog.Mode(), TIngredientDlgMode::CalculatorEdit);
        // With no recipe, the recipe label shows "(keins)", and the row is named after the food
        // passed in.
        EXPECT_EQ(ControlNamed<TQZLabel>(dialog, "lblRecipeName").Caption(), QStringLiteral("(keins)"));
        EXPECT_EQ(ControlNamed<TQZLabel>(dialog, "lblIngrName").Caption(), QStringLiteral("Linsen"));
        ControlNamed<TEnhancedEdit>(dialog, "editAmount").SetValue(2);
        ControlNamed<QComboBox>(dialog, "comboUnit")
            .setCurrentIndex(ControlNamed<QComboBox>(dialog, "comboUnit").findText(QStringLiteral("kg")));
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    TIngredient ingredient;
    ingredient.SetAmount(300);
    ingredient.SetUnit(QStringLiteral("Gramm"));
    TFood *food = lentils;
    // The ingredient starts at 300 Gramm and is edited to 2 kg, which comes back under the unit's
    // full name.
    ASSERT_TRUE(RecipeSlots().AskCalculatorIngredient(ingredient, food, nullptr));
    EXPECT_DOUBLE_EQ(ingredient.Amount(), 2);
    EXPECT_EQ(ingredient.Unit(), QStringLiteral("Kilogramm"));
    // The food stays the one given.
    EXPECT_EQ(food, lentils);
}

TEST_F(RecipeEditingSlots, MealPlanPresetsGiveFilterDaysMealsAndCourses)
{
    TRecipeFilter filter;
    TRecipeFilterRun run;
    run.FirstDay = std::int32_t(DateTimeValue::fromDate(QDate(2026, 5, 4)));
    // The proposed first day is kept, so the returned range can be checked against it.
    const std::int32_t proposed = run.FirstDay;
    ModalTesting::whenShown<TRecFilterDlg>([](TRecFilterDlg &dialog) {
        // First use: lunch and the main course.
        EXPECT_EQ(ControlNamed<TDropdownCheckList>(dialog, "dclMenutypes").GetCheckedText(),
                  QStringLiteral("Mittagessen"));
        EXPECT_EQ(ControlNamed<TDropdownCheckList>(dialog, "dclCourses").GetCheckedText(),
                  QStringLiteral("Hauptspeise"));
        // The end date is moved 6 days past the start, which comes back as LastDay.
        ControlNamed<TQZDateEdit>(dialog, "deEndDate")
            .SetDate(ControlNamed<TQZDateEdit>(dialog, "deStartDate").Date() + 6);
        ControlNamed<QLineEdit>(dialog, "editName").setText(QStringLiteral("Eintopf"));
        QTest::mouseClick(&ControlNamed<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    });
    ASSERT_TRUE(RecipeSlots().RunRecipeFilterDialog(filter, run, nullptr));
    EXPECT_EQ(run.FirstDay, proposed);
    EXPECT_EQ(run.LastDay, proposed + 6);
    // These are the values of the checked lunch and main-course defaults.
    EXPECT_EQ(run.Meals, 8);
    EXPECT_EQ(run.Courses, 1);
    EXPECT_EQ(filter.Name(), QStringLiteral("Eintopf"));
}

// The viewer's toggle is ticked while it shows; closed by program it is
// released as after any close.
TEST_F(RecipeEditingSlots, ViewerShowsTheRecipeAndClosesByProgram)
{
    // The viewer windows object owns the window that ShowRecipeText opens.
    TRecipeViewerWindows viewers(data);
    RecipeSlots().ShowRecipeText(soup);
    TRecipeViewerServices *viewer = WindowServices().RecipeViewer;
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->ShownRecipe(), soup);
    EXPECT_TRUE(viewer->IsVisible());
    QAction *toggle = RecipeSlots().RecipeTextToggle();
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(RecipeSlots().RecipeTextShown());

    soup->SetName(QStringLiteral("Linsentopf"));
    // UpdateView redraws, so the text shows the new name.
    viewer->UpdateView();
    EXPECT_TRUE(ControlNamed<TRecipeTextView>(*viewers.Window(), "reRecipe")
                    .toPlainText()
                    .contains(QStringLiteral("Linsentopf")));

    slotCalls.clear();
    RecipeSlots().CloseRecipeText();
    // Pending deferred deletions are processed, after which the window must be gone and the toggle
    // released.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(viewers.Window(), nullptr);
    EXPECT_EQ(WindowServices().RecipeViewer, nullptr);
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(RecipeSlots().RecipeTextShown());
}

TEST_F(RecipeEditingSlots, FoodTableAddsFoodsToTheOpenEditor)
{
    TFood *flour = Food(QStringLiteral("Mehl"));
    TFood *sugar = Food(QStringLiteral("Zucker"));
    // Before any editor is open, the editor-bound slot is empty.
    EXPECT_FALSE(RecipeSlots().AddFoodsToRecipeEditor);
    int added = 0;
    QStringList rows;
    QString selected;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        ASSERT_TRUE(RecipeSlots().AddFoodsToRecipeEditor);
        ASSERT_TRUE(RecipeSlots().RecipeEditorIngredientTree);
        // The first top-level row is selected before adding.
        SelectFirstIngredient(editor);
        AnswerIngredientDialogs(2);
        // Two foods lead to two ingredient dialogs, answered with 100 g each.
        added = RecipeSlots().AddFoodsToRecipeEditor({flour, sugar});
        rows = IngredientNames(*RecipeSlots().RecipeEditorIngredientTree());
        selected = NodeDataOf(ControlNamed<TRecEditTreeView>(editor, "vtIngredients").currentIndex())
                       ->Texts[TRecipeRows::ColName];
        RecipeSlots().RaiseRecipeEditor();
        editor.Action(TRecEditAction::SBOk)->trigger();
    });
    EXPECT_TRUE(EditExisting(soup, nullptr));
    EXPECT_EQ(added, 2);
    // Each goes directly after the selected top-level row.
    EXPECT_EQ(rows, QStringList({QStringLiteral("Linsen"), QStringLiteral("Zucker"), QStringLiteral("Mehl")}));
    // The last one added is the selected row.
    EXPECT_EQ(selected, QStringLiteral("Zucker"));
    ASSERT_EQ(soup->IngredientCount(), 3);
    // In the saved recipe the flour is the third ingredient, with 100 g.
    EXPECT_EQ(soup->GetIngredient(2)->Food(), flour);
    EXPECT_DOUBLE_EQ(soup->GetIngredient(2)->Amount(), 100);
    // The slots go with the editor.
    EXPECT_FALSE(RecipeSlots().RaiseRecipeEditor || RecipeSlots().AddFoodsToRecipeEditor
                 || RecipeSlots().RecipeEditorIngredientTree || RecipeSlots().RecalculateRecipeNutrients);
}

TEST_F(RecipeEditingSlots, CancellingTheIngredientDialogStopsAdding)
{
    TFood *flour = Food(QStringLiteral("Mehl"));
    TFood *sugar = Food(QStringLiteral("Zucker"));
    // Starting at -1 shows that the call did return.
    int added = -1;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        // Cancelling the first dialog stops the loop before the second food.
        ModalTesting::whenShown<TIngredientDlg>(
            [](TIngredientDlg &dialog) { ControlNamed<QPushButton>(dialog, "btnCancel").click(); });
        added = RecipeSlots().AddFoodsToRecipeEditor({flour, sugar});
        // After adding nothing, OK stays disabled.
        EXPECT_FALSE(editor.Action(TRecEditAction::SBOk)->isEnabled());
        editor.reject();
    });
    EXPECT_FALSE(EditExisting(soup, nullptr));
    EXPECT_EQ(added, 0);
    EXPECT_EQ(soup->IngredientCount(), 1);
}

// "Berechnen" of the nutrient dialog runs the editor's calculation on its working recipe.
TEST_F(RecipeEditingSlots, NutrientDialogCalculatesTheWorkingRecipe)
{
    lentils->FoodValues().SetValue(14, 5000);
    TFoodValues shown;
    TestSlots().Fill(FoodSlots().ShowFoodValues, [&shown](const TFoodValuesRequest &request, QWidget *) {
        EXPECT_TRUE(request.CalculateVisible);
        RecipeSlots().RecalculateRecipeNutrients(*request.Values);
        shown.AssignFrom(*request.Values);
        return true;
    });
    double working = 0;
    ModalTesting::whenShown<TRecEditDlg>([&working](TRecEditDlg &editor) {
        editor.Action(TRecEditAction::MItemRezNaehrwerte)->trigger();
        working = editor.Recipe().Values().Protein();
        editor.Action(TRecEditAction::SBOk)->trigger();
    });
    EXPECT_TRUE(EditExisting(soup, nullptr));
    // 300 g for 3 portions: 100 g per portion.
    EXPECT_DOUBLE_EQ(shown.Protein(), 5000);
    EXPECT_DOUBLE_EQ(working, 5000);
    EXPECT_DOUBLE_EQ(soup->Values().Protein(), 5000);
}

TEST_F(RecipeEditingSlots, TheEditorsFoodTableToggleFollowsTheFoodTables)
{
    QAction foodTable;
    foodTable.setCheckable(true);
    // The slot returns an action owned by the test, so the editor follows its checked state.
    TestSlots().Fill(FoodSlots().FoodTableToggle, [&foodTable] { return &foodTable; });
    auto editor = OpenEditor(soup);
    QWidget *button = editor->findChild<QToolButton *>(QStringLiteral("sbAnsFoodtable"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemAnsLebensmitteltabelle)->isChecked());
    // The editor's item follows every change of the food table action, in both directions.
    foodTable.setChecked(true);
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemAnsLebensmitteltabelle)->isChecked());
    foodTable.setChecked(false);
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemAnsLebensmitteltabelle)->isChecked());
    foodTable.setChecked(true);
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemAnsLebensmitteltabelle)->isChecked());
    // The action changes again after the editor is destroyed, to show that the change no longer
    // reaches it. The slot is then cleared so it does not outlive the action.
    editor.reset();
    foodTable.setChecked(false);
    FoodSlots().FoodTableToggle = nullptr;
}

// Each editor command that needs another window's slot, and the call it makes.
TEST_F(RecipeEditingSlots, EveryCommandWithoutItsSlotIsDisabled)
{
    // Pairs each slot's name with a getter for the command that needs it.
    const struct {
        const char *slot;
        std::function<QAction *(TRecEditDlg &)> command;
    } commands[] = {
        {"ShowFoodValues", [](TRecEditDlg &e) { return e.Action(TRecEditAction::MItemRezNaehrwerte); }},
        {"ShowRecipeDocument", [](TRecEditDlg &e) { return e.Action(TRecEditAction::MItemRezDrucken); }},
        {"ExportRecipes", [](TRecEditDlg &e) { return e.Action(TRecEditAction::MItemRezExportieren); }},
        {"PickRecipeGroups", [](TRecEditDlg &e) { return e.Action(TRecEditAction::MItemRezGruppen); }},
        {"FoodTableToggle", [](TRecEditDlg &e) { return e.Action(TRecEditAction::MItemAnsLebensmitteltabelle); }},
        {"ShoppingListToggle", [](TRecEditDlg &e) { return e.Action(TRecEditAction::MItemAnsEinkaufsliste); }},
        {"EditOrigins", [](TRecEditDlg &e) { return e.Action(TRecEditAction::MItemAnsLaender); }},
        {"EditPersons", [](TRecEditDlg &e) { return e.Action(TRecEditAction::MItemAnsPersonen); }},
        {"EditFood", [](TRecEditDlg &e) { return e.Action(TRecEditAction::MItemZutLebensmittelBearbeiten); }},
        {"ShowFoodSearchResult", [](TRecEditDlg &e) { return e.Action(TRecEditAction::MItemZutLebensmittelAnzeigen); }},
        {"ChooseFood",
         [](TRecEditDlg &e) {
             return ControlNamed<QMenu>(e, "mItemZutAusLebensmittelErsetzen").actions().value(0);
         }},
        {"FocusRecipe", [](TRecEditDlg &e) { return e.Action(TRecEditAction::MItemBeilRezeptAnzeigen); }},
    };
    // Selects the first ingredient and the first supplement so that no command is disabled for
    // lack of a selection, then refreshes the menus and actions.
    const auto openMenus = [](TRecEditDlg &editor) {
        SelectFirstIngredient(editor);
        ControlNamed<QListWidget>(editor, "lbSupplements").setCurrentRow(0);
        editor.MItemAnsichtClick();
        editor.UpdateActions();
        // The replace sub-menu's entries are built when it opens.
        Q_EMIT ControlNamed<QMenu>(editor, "mItemZutAusLebensmittelErsetzen").aboutToShow();
    };

    // All slots are emptied, so every command lacks the slot it needs.
    TestSlots().Empty();
    auto editor = OpenEditor(soup);
    ASSERT_TRUE(editor->isVisible());
    // The toolbar's buttons are disabled from the start.
    for (const char *name : {"sbFoodValues", "sbPrint", "sbListExport", "sbAnsFoodtable", "sbShowShoppingList",
                             "sbEditOrigins", "sbEditGroups"}) {
        const auto *button = editor->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->isEnabled()) << name;
    }
    openMenus(*editor);
    for (const auto &c : commands) {
        QAction *command = c.command(*editor);
        ASSERT_NE(command, nullptr) << c.slot;
        EXPECT_FALSE(command->isEnabled()) << c.slot;
    }
    editor.reset();

    // The recorder comes first, then the registration, as in SetUp, and a new editor is opened
    // with both in place.
    RecordCalledSlots(WindowSlots(), slotCalls);
    registered = RegisterRecipeEditing(WindowSlots());
    editor = OpenEditor(soup);
    EXPECT_TRUE(ControlNamed<QToolButton>(*editor, "sbEditGroups").isEnabled());
    for (const auto &c : commands) {
        // The menus are refreshed again before each command, since a trigger can change the
        // selection or the states.
        openMenus(*editor);
        QAction *command = c.command(*editor);
        ASSERT_TRUE(command->isEnabled()) << c.slot;
        slotCalls.clear();
        command->trigger();
        ASSERT_FALSE(slotCalls.isEmpty()) << c.slot;
        // The first call recorded for the trigger must be the command's own slot, written as its
        // name followed by "(".
        EXPECT_TRUE(slotCalls.first().startsWith(QString::fromLatin1(c.slot) + QLatin1Char('(')))
            << c.slot << " " << slotCalls.first().toStdString();
    }
}

// The editor blocks only the window it was opened on: the parentless
// windows beside it stay usable, and a second editor is refused.
TEST_F(RecipeEditingSlots, EditorIsModalOnTheMainWindowOnly)
{
    // Two windows without a parent. The editor opened on the main window takes that window as its
    // parent.
    TClickTarget mainWindow(QStringLiteral("Hauptfenster"));
    TClickTarget foodTable(QStringLiteral("Lebensmitteltabelle"));
    bool second = true;
    TRecipe *created = soup;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        EXPECT_EQ(editor.parentWidget(), &mainWindow.window);
        // The food table window counts its click, while the main window, blocked by the editor,
        // does not.
        foodTable.Click();
        mainWindow.Click();
        // While an editor is open, a second edit is refused and a new recipe is not created.
        second = EditExisting(bread, nullptr, &foodTable.window);
        created = CreateNew(nullptr, QString(), nullptr, &foodTable.window);
        editor.reject();
    });
    // The editor is rejected, so EditExisting returns false.
    EXPECT_FALSE(EditExisting(soup, nullptr, &mainWindow.window));
    EXPECT_EQ(foodTable.clicks, 1);
    EXPECT_EQ(mainWindow.clicks, 0);
    EXPECT_FALSE(second);
    EXPECT_EQ(created, nullptr);
}
