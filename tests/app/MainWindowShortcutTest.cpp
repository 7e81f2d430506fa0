/*
 * Presses a shortcut in the recipe list right after changing the selection or a clipboard, and
 * checks that the program acted on the new state. Each entry of ShortcutCases holds a name, a
 * change, a key and a check; the parameterised test runs them in that order. The fixture's SetUp
 * builds two soups in one group, stubs the edit and text-import slots to record their calls,
 * empties the system clipboard, starts the window and focuses the list. PrintTo and the name
 * generator label each instance by its case name.
 */
#include "MainWindowScope.h"

#include "TestSlots.h"

#include "app/RecMainForm.h"
#include "app/RecipeListView.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/ClipboardList.h"
#include "store/Data.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Declared ahead so the cases' callbacks can take the fixture by reference before it is defined.
struct MainWindowShortcutTest;

// A shortcut pressed in the recipe list right after the selection or a
// clipboard changed, with no menu opened in between.
struct TShortcutCase {
    const char *Name;
    std::function<void(MainWindowShortcutTest &)> Change;
    QKeyCombination Key;
    std::function<void(MainWindowShortcutTest &)> Check;
};

// "Suppen" holds "Linsensuppe" and "Zwiebelsuppe".
struct MainWindowShortcutTest : ::testing::TestWithParam<TShortcutCase>, TMainWindowScope {
    TRecipeGroup *soups = nullptr;
    TRecipe *lentil = nullptr;
    TRecipe *onion = nullptr;
    // Set by the edit stub to the recipe it was asked to edit; stays null when Edit does not run.
    TRecipe *edited = nullptr;
    // Counts calls of the text-import stub, which returns no recipe.
    int textImports = 0;

    void SetUp() override
    {
        soups = data.RecipeGroups().Add();
        soups->SetName(QStringLiteral("Suppen"));
        for (TRecipe **recipe : {&lentil, &onion}) {
            *recipe = data.Recipes().Add();
            (*recipe)->AddGroup(soups);
        }
        lentil->SetName(QStringLiteral("Linsensuppe"));
        onion->SetName(QStringLiteral("Zwiebelsuppe"));
        TestSlots().Fill(RecipeSlots().EditExisting, [this](TRecipe *recipe, TRecipeGroup *) {
            edited = recipe;
            return false;
        });
        TestSlots().Fill(DocumentSlots().ImportRecipeFromText, [this](const QString &) -> TRecipe * {
            ++textImports;
            return nullptr;
        });
        // Cleared before start so text left over from elsewhere cannot feed the text paste.
        QGuiApplication::clipboard()->clear();
        start();
        // The window must be active and the list focused, or the key clicks would not reach the
        // list's shortcuts.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        list().setFocus();
    }
    void choose(const TRecipe *recipe) const { list().FocusRecipe(recipe); }
    void chooseNothing() const { list().clearSelection(); }
    [[nodiscard]] int clipboardRecipes() const
    {
        // Counts only recipe entries in the program's own clipboard, not the system one.
        return data.ProgramClipboard().CountOfKind(TClipboardKind::Recipe);
    }
};

TEST_P(MainWindowShortcutTest, ActsOnTheStateJustMade)
{
    const TShortcutCase &shortcut = GetParam();
    shortcut.Change(*this);
    // Sent right after Change, so Check fails if the command still reflects the state before it.
    QTest::keyClick(&list(), shortcut.Key.key(), shortcut.Key.keyboardModifiers());
    shortcut.Check(*this);
}

void PrintTo(const TShortcutCase &shortcut, std::ostream *out)
{
    *out << shortcut.Name;
}

const TShortcutCase ShortcutCases[] = {
    {"CopyTheChosenRecipe", [](MainWindowShortcutTest &t) { t.choose(t.onion); },
     QKeyCombination(Qt::ControlModifier, Qt::Key_C),
     [](MainWindowShortcutTest &t) {
         // Exactly one copied entry, owned by the chosen recipe's ID.
         ASSERT_EQ(t.clipboardRecipes(), 1);
         EXPECT_EQ(t.data.ProgramClipboard().GetItem(0)->OwnerID, t.onion->ID());
     }},
    {"CopyNothingOnceTheChoiceIsGone",
     [](MainWindowShortcutTest &t) {
         t.choose(t.onion);
         t.chooseNothing();
     },
     QKeyCombination(Qt::ControlModifier, Qt::Key_C),
     [](MainWindowShortcutTest &t) { EXPECT_EQ(t.clipboardRecipes(), 0); }},
    {"CutTheChosenRecipe", [](MainWindowShortcutTest &t) { t.choose(t.lentil); },
     QKeyCombination(Qt::ControlModifier, Qt::Key_X),
     [](MainWindowShortcutTest &t) {
         EXPECT_EQ(t.clipboardRecipes(), 1);
         // Cut puts the recipe on the clipboard and leaves it hidden.
         EXPECT_FALSE(t.lentil->Visible());
     }},
    {"PasteWhatTheProgramClipboardGot",
     [](MainWindowShortcutTest &t) {
         t.choose(t.lentil);
         // The paste is expected to add a third recipe, at index 2, carrying the source's name.
         t.data.ProgramClipboard().AddRecipeItem(t.onion, TClipboardKind::Recipe, NoID);
     },
     QKeyCombination(Qt::ControlModifier, Qt::Key_V),
     [](MainWindowShortcutTest &t) {
         ASSERT_EQ(t.data.Recipes().Count(), 3);
         EXPECT_EQ(t.data.Recipes().Items(2)->Name(), QStringLiteral("Zwiebelsuppe"));
     }},
    {"PasteNothingFromAnEmptiedProgramClipboard",
     [](MainWindowShortcutTest &t) {
         t.data.ProgramClipboard().AddRecipeItem(t.onion, TClipboardKind::Recipe, NoID);
         // ClearClipboard empties the program clipboard again, so the paste finds nothing and the
         // count stays at two.
         t.data.ClearClipboard();
     },
     QKeyCombination(Qt::ControlModifier, Qt::Key_V),
     [](MainWindowShortcutTest &t) { EXPECT_EQ(t.data.Recipes().Count(), 2); }},
    {"PasteTextJustCopiedElsewhere",
     [](MainWindowShortcutTest &) { QGuiApplication::clipboard()->setText(QStringLiteral("Linsen\n200 g Linsen")); },
     QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_V),
     [](MainWindowShortcutTest &t) { EXPECT_EQ(t.textImports, 1); }},
    {"DeleteTheChosenRecipe", [](MainWindowShortcutTest &t) { t.choose(t.onion); }, QKeyCombination(Qt::Key_Delete),
     [](MainWindowShortcutTest &t) {
         // Delete removes the chosen recipe, leaving only Linsensuppe.
         ASSERT_EQ(t.data.Recipes().Count(), 1);
         EXPECT_EQ(t.data.Recipes().Items(0), t.lentil);
     }},
    {"EditTheChosenRecipe", [](MainWindowShortcutTest &t) { t.choose(t.lentil); }, QKeyCombination(Qt::Key_F2),
     [](MainWindowShortcutTest &t) { EXPECT_EQ(t.edited, t.lentil); }},
    {"EditNothingOnceTheChoiceIsGone",
     [](MainWindowShortcutTest &t) {
         // Clearing the selection after choosing must leave F2 nothing to edit.
         t.choose(t.lentil);
         t.chooseNothing();
     },
     QKeyCombination(Qt::Key_F2), [](MainWindowShortcutTest &t) { EXPECT_EQ(t.edited, nullptr); }},
};

// The fourth argument names each instance after its case, so the names must be unique and consist
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shortcuts, MainWindowShortcutTest, ::testing::ValuesIn(ShortcutCases),
                         [](const ::testing::TestParamInfo<TShortcutCase> &info) { return info.param.Name; });

} // namespace
