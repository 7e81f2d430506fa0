/*
 * Tests the main window's edit and view commands by triggering its named QActions against an
 * in-memory store holding three groups and three recipes. SetUp fills the store before a test
 * calls start(), so the window shows those recipes from the beginning. Dialogs and other windows
 * are replaced through TestSlots().Fill with lambdas that record their calls or give scripted
 * answers. Tests then check the data, the list model, the clipboard, Settings and the recorded
 * prompts. Helpers select rows, switch the list to grouped mode and trigger actions only after
 * refreshing their enabled state.
 */
#include "ControlLookup.h"
#include "MainWindowScope.h"

#include "TestSlots.h"

#include "app/RecMainForm.h"
#include "app/RecipeListView.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "util/ExchangeFormatDetection.h"
#include "util/ProgramFolders.h"
#include "util/Settings.h"
#include "util/SlotToggle.h"
#include "util/WindowServices.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Index into TSearchOptions::Fields that the search tests turn on; the replace tests show it makes
// recipe names searched.
constexpr int NameField = 50;

// The recipe viewer's stand-in: shown while it shows a recipe.
struct FakeViewer : QWidget {
    // Records every recipe passed to ShowRecipeText in order; its last entry is what
    // ShownRecipeText reports.
    std::vector<const TRecipe *> Shown;
};

// "Backen" holds "Apfelkuchen" (also listed under "Kuchen") and "Aal";
// "Vorrat" holds "Brot".
struct MainWindowEditTest : ::testing::Test, TMainWindowScope {
    TRecipe *apple = nullptr;
    TRecipe *eel = nullptr;
    TRecipe *bread = nullptr;
    TRecipeGroup *baking = nullptr;
    TRecipeGroup *cakes = nullptr;
    TRecipeGroup *stock = nullptr;

    // Builds the data before start(), so the window's list is filled from it; the clipboard is
    // cleared so earlier text cannot reach the paste tests.
    void SetUp() override
    {
        baking = data.RecipeGroups().Add();
        baking->SetName(QStringLiteral("Backen"));
        cakes = data.RecipeGroups().Add();
        cakes->SetName(QStringLiteral("Kuchen"));
        stock = data.RecipeGroups().Add();
        stock->SetName(QStringLiteral("Vorrat"));
        apple = addRecipe(QStringLiteral("Apfelkuchen"), baking);
        // Apfelkuchen belongs to a second group, so grouped mode lists it under two group nodes.
        apple->AddGroup(cakes);
        eel = addRecipe(QStringLiteral("Aal"), baking);
        bread = addRecipe(QStringLiteral("Brot"), stock);
        QGuiApplication::clipboard()->clear();
    }
    TRecipe *addRecipe(const QString &name, TRecipeGroup *group)
    {
        TRecipe *recipe = data.Recipes().Add();
        recipe->SetName(name);
        recipe->AddGroup(group);
        return recipe;
    }
    void group()
    {
        // The change handler is called directly after ticking the box, and the tree is then
        // expanded so recipe rows under groups can be selected and focused.
        ControlNamed<QCheckBox>(*window, "cbGroupedList").setChecked(true);
        window->CBGroupedListChange();
        list().expandAll();
    }
    void trigger(const char *name)
    {
        // Refreshes enabled states first so they match the current selection; the assertion fails
        // the test instead of letting QAction::trigger silently do nothing on a disabled action.
        window->UpdateActions();
        QAction *command = action(name);
        ASSERT_TRUE(command) << name;
        ASSERT_TRUE(command->isEnabled()) << name;
        command->trigger();
    }
    void selectRecipes(std::initializer_list<const TRecipe *> recipes)
    {
        // Clears any earlier selection, then selects the full row of each recipe's node.
        list().selectionModel()->clearSelection();
        for (const TRecipe *recipe : recipes)
            list().selectionModel()->select(list().Model().IndexOf(list().Model().FindRecipeNode(recipe)),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void selectGroup(const TRecipeGroup *group) { list().FocusNode(list().Model().FindGroupNode(group)); }
    // Cut recipes keep their node but are hidden, while a list search removes nodes entirely, so
    // both cases count as not listed.
    [[nodiscard]] bool listed(const TRecipe *recipe) const
    {
        const TRecipeTreeModel::Node *node = list().Model().FindRecipeNode(recipe);
        return node && !node->Hidden;
    }
    [[nodiscard]] QStringList recipeNames() const
    {
        QStringList names;
        for (int i = 0; i < data.Recipes().Count(); ++i)
            names << data.Recipes().Items(i)->Name();
        return names;
    }
    [[nodiscard]] QString lastMessage() const
    {
        // Empty when no prompt has been shown yet; otherwise the text of the newest prompt.
        return prompts.Asked().isEmpty() ? QString() : prompts.Asked().last().Text;
    }
};

// Cutting hides both selected recipes. Pasting with the Vorrat group focused moves them there
// rather than copying, so the count stays 3 and both show again.
TEST_F(MainWindowEditTest, CutRecipesHideAndMoveWhenPasted)
{
    start();
    group();
    selectRecipes({apple, eel});
    trigger("mItemBeaAusschneiden");
    EXPECT_FALSE(listed(apple));
    EXPECT_FALSE(listed(eel));
    EXPECT_TRUE(listed(bread));

    selectGroup(stock);
    trigger("mItemBeaEinProgramm");
    EXPECT_EQ(data.Recipes().Count(), 3);
    EXPECT_EQ(apple->MainGroup(), stock);
    EXPECT_EQ(eel->MainGroup(), stock);
    EXPECT_TRUE(apple->Visible());
    EXPECT_TRUE(listed(apple));
    EXPECT_TRUE(listed(eel));
}

// Pasting a copy adds a fourth recipe at index 3 with the same name in the focused group, leaves
// the original in Backen, and focuses the copy.
TEST_F(MainWindowEditTest, CopyPastesACopyInTheCurrentGroup)
{
    start();
    selectRecipes({eel});
    trigger("mItemBeaKopRezept");
    selectGroup(stock);
    trigger("mItemBeaEinProgramm");
    ASSERT_EQ(data.Recipes().Count(), 4);
    TRecipe *copy = data.Recipes().Items(3);
    EXPECT_EQ(copy->Name(), QStringLiteral("Aal"));
    EXPECT_EQ(copy->MainGroup(), stock);
    EXPECT_EQ(eel->MainGroup(), baking);
    EXPECT_EQ(list().GetFocusedRecipe(), copy);
}

// A later copy cancels the earlier cut, so the hidden recipe shows again.
TEST_F(MainWindowEditTest, ANewCopyBringsBackRecipesAnEarlierCutHid)
{
    start();
    selectRecipes({eel});
    trigger("mItemBeaAusschneiden");
    ASSERT_FALSE(listed(eel));
    selectRecipes({bread});
    trigger("mItemBeaKopRezept");
    EXPECT_TRUE(eel->Visible());
    EXPECT_TRUE(listed(eel));
}

// The clipboard text, split into lines, must be recognised as RezKonv by the same detection the
// paste uses.
TEST_F(MainWindowEditTest, RezKonvCopyPutsDetectableTextOnTheClipboard)
{
    start();
    selectRecipes({apple});
    trigger("mItemBeaKopTextRezKonv");
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Apfelkuchen")));
    EXPECT_EQ(DetectRecipeTextFormat(text.split(QLatin1Char('\n'))), TRecipeFormat::RezKonv);
}

TEST_F(MainWindowEditTest, PastedRezKonvTextFocusesTheImportedRecipe)
{
    start();
    selectRecipes({apple});
    trigger("mItemBeaKopTextRezKonv");
    // The selection dialog takes the one offered recipe under a new name.
    int offered = -1;
    // The selection hook stands in for the dialog: it records how many recipes the paste offered,
    // then adds a copy of the first one under a new name.
    TestSlots().Fill(DocumentSlots().SelectImportedRecipes, [&](QString &singleName) {
        offered = data.ImpRecipes().Count();
        TRecipe *taken = data.Recipes().Add();
        taken->AssignFrom(*data.ImpRecipes().Items(0), true);
        taken->SetName(QStringLiteral("Importiert"));
        singleName = taken->Name();
        return true;
    });
    bool manualImport = false;
    // Set to fail the test's check if the paste fell back to the manual text import.
    TestSlots().Fill(DocumentSlots().ImportRecipeFromText, [&](const QString &) -> TRecipe * {
        manualImport = true;
        return nullptr;
    });
    trigger("mItemBeaEinWindows");
    // One offered recipe and no manual import show the pasted text was detected and parsed, and
    // the focus moves to the recipe the hook added.
    EXPECT_EQ(offered, 1);
    EXPECT_FALSE(manualImport);
    ASSERT_NE(list().GetFocusedRecipe(), nullptr);
    EXPECT_EQ(list().GetFocusedRecipe()->Name(), QStringLiteral("Importiert"));
}

TEST_F(MainWindowEditTest, UnknownTextGoesToTheManualImportAndNoTextIsReported)
{
    start();
    QString given = QStringLiteral("-");
    // The manual import is scripted to record its file name and to return an existing recipe, so
    // the focus check below can show its result is used.
    TestSlots().Fill(DocumentSlots().ImportRecipeFromText, [&](const QString &fileName) -> TRecipe * {
        given = fileName;
        return bread;
    });
    TestSlots().Fill(DocumentSlots().SelectImportedRecipes, [](QString &) { return true; });
    QGuiApplication::clipboard()->setText(QStringLiteral("Ein Rezept ohne Format\n200 g Mehl"));
    trigger("mItemBeaEinWindows");
    // Text of unknown format goes to the manual import with an empty file name, and the recipe it
    // returns gets the focus.
    EXPECT_TRUE(given.isEmpty()) << "the text import reads the clipboard itself";
    EXPECT_EQ(list().GetFocusedRecipe(), bread);

    QGuiApplication::clipboard()->clear();
    // With the clipboard empty, the click handler is called directly, and the reported message is
    // checked.
    window->MItemBeaEinWindowsClick();
    EXPECT_EQ(lastMessage(), QStringLiteral("Die Zwischenablage enthält keinen Text"));
}

TEST_F(MainWindowEditTest, SearchInListStyleStaysInSearchMode)
{
    // The dialog is scripted before start(); it asks for "A" in names and the list style.
    TestSlots().Fill(RecipeSlots().AskSearch, [](bool replaceMode, TSearchOptions &options, bool &listStyle) {
        EXPECT_FALSE(replaceMode);
        options.SearchText = QStringLiteral("A");
        options.Fields[NameField] = true;
        listStyle = true;
        return true;
    });
    start();
    trigger("mItemBeaSuchen");
    EXPECT_TRUE(window->SearchMode());
    // Searching again while in search mode keeps it; the list then holds only matching recipes,
    // and Brot has no node at all.
    trigger("mItemBeaSuchen");
    EXPECT_TRUE(window->SearchMode());
    EXPECT_TRUE(listed(apple));
    EXPECT_TRUE(listed(eel));
    EXPECT_EQ(list().Model().FindRecipeNode(bread), nullptr);
}

TEST_F(MainWindowEditTest, SearchAgainAfterTheLastHitReportsAndDisablesItself)
{
    TestSlots().Fill(RecipeSlots().AskSearch, [](bool, TSearchOptions &options, bool &listStyle) {
        options.SearchText = QStringLiteral("Brot");
        options.Fields[NameField] = true;
        listStyle = false;
        return true;
    });
    start();
    // The single-hit search focuses Brot; searching again finds nothing further, shows the
    // not-found-again text and disables the command.
    trigger("mItemBeaSuchen");
    EXPECT_EQ(list().GetFocusedRecipe(), bread);
    trigger("mItemBeaWeitersuchen");
    EXPECT_EQ(lastMessage(), QStringLiteral("Der Text \"Brot\" wurde nicht noch einmal in der Liste gefunden."));
    EXPECT_FALSE(action("mItemBeaWeitersuchen")->isEnabled());
}

TEST_F(MainWindowEditTest, ReplaceChangesEachRecipeOnceInItsStoredText)
{
    TestSlots().Fill(RecipeSlots().AskSearch, [](bool replaceMode, TSearchOptions &options, bool &) {
        EXPECT_TRUE(replaceMode);
        options.SearchText = QStringLiteral("Apfel");
        options.ReplaceText = QStringLiteral("Birne");
        options.Fields[NameField] = true;
        return true;
    });
    start();
    group();
    // Precondition for the replace: the recipe is marked modified before the command runs.
    ASSERT_TRUE(apple->Modified());
    trigger("mItemBeaErsetzen");
    EXPECT_EQ(apple->Name(), QStringLiteral("Birnekuchen"));

    // A replacement holding the searched text shows a second pass at once.
    TestSlots().Fill(RecipeSlots().AskSearch, [](bool, TSearchOptions &options, bool &) {
        options.SearchText = QStringLiteral("Birne");
        options.ReplaceText = QStringLiteral("BirneBirne");
        options.Fields[NameField] = true;
        return true;
    });
    // Each recipe is changed once per command: Birnekuchen becomes BirneBirnekuchen, not a longer
    // string from the inserted text matching again.
    trigger("mItemBeaErsetzen");
    EXPECT_EQ(apple->Name(), QStringLiteral("BirneBirnekuchen"));

    TestSlots().Fill(RecipeSlots().AskSearch, [](bool, TSearchOptions &options, bool &) {
        options.SearchText = QStringLiteral("Zitrone");
        options.ReplaceText = QStringLiteral("Limette");
        options.Fields[NameField] = true;
        return true;
    });
    // With no hit at all, the command reports the plain not-found message.
    trigger("mItemBeaErsetzen");
    EXPECT_EQ(lastMessage(), QStringLiteral("Der Text \"Zitrone\" wurde nicht in der Liste gefunden."));
}

TEST_F(MainWindowEditTest, LogIsNotShownWhenTheSaveFails)
{
    bool shown = false;
    TestSlots().Fill(RecipeSlots().ShowRecipeLog, [&] { shown = true; });
    start();
    // Marking the recipes modified makes the log command offer to save first.
    data.SetRecipesModified(true);
    window->UpdateModifiedState();
    // Ja, and the save dialog for the unnamed database is cancelled.
    prompts.Answer(TModalResult::mrYes);
    window->MItemAnsLogbuchClick();
    EXPECT_FALSE(shown);
    // Answering No skips the save and the log opens; answering Yes with a failed save keeps it
    // closed.
    prompts.Answer(TModalResult::mrNo);
    window->MItemAnsLogbuchClick();
    EXPECT_TRUE(shown);
}

TEST_F(MainWindowEditTest, UnitTableTakesAndGivesTheOriginBits)
{
    struct Case {
        TUnitOrigins Before;
        bool Europe, Usa;
        bool SetEurope, SetUsa;
        TUnitOrigins After;
    };
    // Each case gives the starting origin bits, the boxes the table must receive, what it hands
    // back, and the expected result. The first case: Europe alone shows Europe ticked; handing
    // back only USA leaves USA. The last case clears both.
    const Case cases[] = {
        {TUnitOrigin::Europe, true, false, false, true, TUnitOrigin::USA},
        {TUnitOrigin::USA, false, true, true, true, TUnitOrigin::USA | TUnitOrigin::Europe},
        {TUnitOrigin::USA | TUnitOrigin::Europe, true, true, false, false, TUnitOrigins()},
    };
    start();
    for (const Case &c : cases) {
        Settings.UnitOrigin = c.Before;
        TestSlots().Fill(FoodSlots().ShowUnitTable, [&c](bool &europe, bool &usa) {
            EXPECT_EQ(europe, c.Europe);
            EXPECT_EQ(usa, c.Usa);
            europe = c.SetEurope;
            usa = c.SetUsa;
        });
        trigger("mItemAnsEinheitentabelle");
        EXPECT_EQ(Settings.UnitOrigin, c.After);
    }
}

TEST_F(MainWindowEditTest, FilterToggleSetsTheMinimumHeight)
{
    start();
    const bool shown = ControlNamed<QWidget>(*window, "panelLeft").isVisibleTo(window.get());
    trigger("mItemAnsRezeptfilter");
    // The two toggles swap the minimum height between 200 and 718 and end where they began, with
    // the checked state equal to the panel's starting visibility.
    EXPECT_EQ(window->minimumHeight(), shown ? 200 : 718);
    trigger("mItemAnsRezeptfilter");
    EXPECT_EQ(window->minimumHeight(), shown ? 718 : 200);
    EXPECT_EQ(action("mItemAnsRezeptfilter")->isChecked(), shown);
}

TEST_F(MainWindowEditTest, CommandsWithoutTheirWindowAreDisabled)
{
    start();
    selectRecipes({apple});
    window->UpdateActions();
    // None of these commands' slots is filled in this test, so all are disabled, while the RezKonv
    // copy needs only a selection.
    for (const char *name : {"mItemBeaKopTextRTF", "mItemBeaKopRezeptAlsBild", "mItemBeaSuchen", "mItemBeaErsetzen",
                             "mItemAnsLogbuch", "mItemAnsBrennwertRechner", "mItemAnsEinheitentabelle"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    EXPECT_TRUE(action("mItemBeaKopTextRezKonv")->isEnabled());
}

TEST_F(MainWindowEditTest, ViewerButtonShowsTheFocusedRecipeOnce)
{
    FakeViewer viewer;
    QAction viewerToggle;
    viewerToggle.setCheckable(true);
    // As the viewer's provider keeps it: ticked while the viewer shows; released, a shown viewer closes.
    TickWhileShown(viewerToggle, viewer);
    QObject::connect(&viewerToggle, &QAction::triggered, [&] {
        if (!viewerToggle.isChecked())
            viewer.hide();
    });
    TestSlots().Fill(RecipeSlots().RecipeTextToggle, [&viewerToggle] { return &viewerToggle; });
    TestSlots().Fill(RecipeSlots().RecipeTextShown, [&viewer] { return viewer.isVisible(); });
    TestSlots().Fill(RecipeSlots().ShownRecipeText,
                     [&viewer] { return viewer.Shown.empty() ? nullptr : viewer.Shown.back(); });
    TestSlots().Fill(RecipeSlots().ShowRecipeText, [&viewer](TRecipe *recipe) {
        viewer.Shown.push_back(recipe);
        viewer.show();
    });
    int closed = 0;
    TestSlots().Fill(RecipeSlots().CloseRecipeText, [&] {
        ++closed;
        viewer.hide();
    });
    start();
    // Focusing a recipe while the button is up must not open the viewer.
    list().FocusRecipe(eel);
    EXPECT_TRUE(viewer.Shown.empty()) << "button up";
    trigger("mItemAnsRezept");
    ASSERT_EQ(viewer.Shown.size(), 1U);
    EXPECT_EQ(viewer.Shown.back(), eel);
    // Clicking again for the same recipe must not show it a second time; a focus change while the
    // viewer is up shows the new recipe.
    window->MItemAnsRezeptClick(false);
    EXPECT_EQ(viewer.Shown.size(), 1U) << "the same recipe again";
    list().FocusRecipe(bread);
    EXPECT_EQ(viewer.Shown.back(), bread);
    EXPECT_TRUE(Settings.ShowRecipeText);
    // Unticking the toggle hides the viewer without CloseRecipeText and clears
    // Settings.ShowRecipeText.
    trigger("mItemAnsRezept");
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_FALSE(action("mItemAnsRezept")->isChecked());
    EXPECT_FALSE(Settings.ShowRecipeText);
    EXPECT_EQ(closed, 0) << "the toggle itself closes the viewer";
    // These slots capture locals of this test, so they are cleared before those locals are
    // destroyed.
    RecipeSlots().RecipeTextShown = nullptr;
    RecipeSlots().ShownRecipeText = nullptr;
    RecipeSlots().RecipeTextToggle = nullptr;
}

TEST_F(MainWindowEditTest, ShoppingListButtonClosesAndOtherCallersRefresh)
{
    QWidget shoppingList;
    int refreshed = 0;
    TestSlots().Fill(PlanSlots().ShowShoppingList, [&] {
        ++refreshed;
        shoppingList.show();
    });
    // The list's own toggle, as its provider makes it.
    QAction toggle;
    toggle.setCheckable(true);
    // Stands in for the list's own toggle: it hides a visible list or shows it through
    // ShowShoppingList, then follows the list's visibility.
    QObject::connect(&toggle, &QAction::triggered, [&] {
        if (shoppingList.isVisible())
            shoppingList.hide();
        else
            PlanSlots().ShowShoppingList();
        toggle.setChecked(shoppingList.isVisible());
    });
    TestSlots().Fill(PlanSlots().ShoppingListToggle, [&toggle] { return &toggle; });
    start();
    // The first trigger shows the list once, and the window's action takes the checked state from
    // the list's toggle.
    trigger("mItemAnsEinkaufsliste");
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(shoppingList.isVisible());
    EXPECT_TRUE(action("mItemAnsEinkaufsliste")->isChecked()) << "the button follows the list's toggle";
    // Other callers refresh a list that is already shown instead of closing it, so the count rises
    // to 2.
    window->MItemAnsEinkaufslisteClick(false);
    EXPECT_EQ(refreshed, 2);
    EXPECT_TRUE(shoppingList.isVisible());
    // The button hides the shown list without another refresh.
    trigger("mItemAnsEinkaufsliste");
    EXPECT_FALSE(shoppingList.isVisible());
    EXPECT_FALSE(action("mItemAnsEinkaufsliste")->isChecked());
    EXPECT_EQ(refreshed, 2);
    // Cleared because the slot captures the local toggle, which is destroyed at the end of the
    // test.
    PlanSlots().ShoppingListToggle = nullptr;
}

} // namespace
