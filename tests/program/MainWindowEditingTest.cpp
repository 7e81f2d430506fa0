/*
 * Tests the main window's edit command with the real recipe editor registered, on in-memory data
 * holding one recipe in one group. SetUp builds that data and clears the modified flag. It then
 * registers recipe editing in the window slots, starts the window and focuses the recipe's row.
 * Each test queues a handler for the editor and triggers mItemRezBearbeiten. It then checks the
 * name, the database's modified state and the caption.
 */
#include "ControlLookup.h"
#include "../app/MainWindowScope.h"
#include "ModalTesting.h"

#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "recipes/RecEditDlg.h"
#include "recipes/RecipeEditing.h"
#include "store/Data.h"
#include "util/WindowSlots.h"

#include <QLineEdit>

namespace {

// The main window's edit command with the real recipe editor.
struct MainWindowEditing : ::testing::Test, TMainWindowScope {
    TRecipe *soup = nullptr;
    // Holds the registration returned by RegisterRecipeEditing for as long as the fixture lives.
    TWindowSlotScope registered;

    void SetUp() override
    {
        TRecipeGroup *group = data.RecipeGroups().Add();
        group->SetName(QStringLiteral("Suppen"));
        soup = data.Recipes().Add();
        soup->SetName(QStringLiteral("Linsensuppe"));
        soup->AddGroup(group);
        // Clearing the flag after the setup edits makes any later modified state the editor's
        // doing alone.
        data.Recipes().SetModified(false);
        registered = RegisterRecipeEditing(WindowSlots());
        start();
        list().FocusNode(list().Model().FindRecipeNode(soup));
    }
};

} // namespace

TEST_F(MainWindowEditing, CancelLeavesModifiedStateAndCaption)
{
    const QString caption = window->windowTitle();
    ModalTesting::whenShown<TRecEditDlg>([this](TRecEditDlg &editor) {
        QTest::keyClicks(&ControlNamed<QLineEdit>(editor, "editName"), QStringLiteral("!"));
        // The answer is queued before close, so the question raised when the edited editor closes
        // is answered No and the typed "!" is discarded.
        prompts.Answer(TModalResult::mrNo);
        editor.close();
    });
    action("mItemRezBearbeiten")->trigger();
    EXPECT_EQ(soup->Name(), QStringLiteral("Linsensuppe"));
    EXPECT_FALSE(data.RecipeDBModified());
    EXPECT_EQ(window->windowTitle(), caption);
}

TEST_F(MainWindowEditing, OkTakesTheChangeAndKeepsTheRow)
{
    const TRecipeTreeModel::Node *row = list().Model().FindRecipeNode(soup);
    ModalTesting::whenShown<TRecEditDlg>([this](TRecEditDlg &editor) {
        ControlNamed<QLineEdit>(editor, "editName").setFocus();
        // Moves the cursor to the end without selecting, so the typed text is appended rather than
        // replacing the name.
        ControlNamed<QLineEdit>(editor, "editName").end(false);
        QTest::keyClicks(&ControlNamed<QLineEdit>(editor, "editName"), QStringLiteral(" scharf"));
        prompts.Answer(TModalResult::mrYes);
        editor.close();
    });
    action("mItemRezBearbeiten")->trigger();
    EXPECT_EQ(soup->Name(), QStringLiteral("Linsensuppe scharf"));
    EXPECT_TRUE(data.RecipeDBModified());
    EXPECT_EQ(list().Model().FindRecipeNode(soup), row);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" *")));
}
