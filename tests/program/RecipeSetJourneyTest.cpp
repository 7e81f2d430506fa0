/*
 * Drives the running program through its recipe-types and recipe-flags dialogs on a copied sample
 * database, with "Linseneintopf" selected by the fixture. Each test first checks that its commands
 * sit on the list's pop-up and are enabled, then registers a dialog handler with
 * ModalTesting::whenShown before triggering the command. Types are replaced; flags are added to
 * the recipe's own and then shown read-only.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "model/RecipeTypes.h"
#include "recipes/RecFlagsDlg.h"
#include "recipes/RecTypesDlg.h"

#include <QMenu>
#include <QPushButton>

namespace {

struct RecipeSetJourney : ::testing::Test, TProgramScope {
    TRecipe *recipe = nullptr;

    void SetUp() override
    {
        start({copySample(QStringLiteral("journey-recipe-sets"))});
        waitForTheStartInfoToGo();
        recipe = selectRecipe(QStringLiteral("Linseneintopf"));
        ASSERT_NE(recipe, nullptr);
    }
    // The command is on the recipe menu and the list's pop-up, and can run.
    void expectReachable(const char *name) const
    {
        QAction *command = action(name);
        ASSERT_NE(command, nullptr) << name;
        const auto *popup = main().findChild<QMenu *>(QStringLiteral("menuListe"));
        ASSERT_NE(popup, nullptr);
        bool onPopup = false;
        // Entries and one level of sub-menus are searched, so a command inside a sub-menu of the
        // pop-up counts as reachable.
        for (const QAction *entry : popup->actions())
            onPopup = onPopup || entry == command || (entry->menu() && entry->menu()->actions().contains(command));
        EXPECT_TRUE(onPopup) << name;
        EXPECT_TRUE(command->isEnabled()) << name;
    }
};

} // namespace

TEST_F(RecipeSetJourney, TypesAreChangedThroughTheProgramsDialog)
{
    expectReachable("mItemRezTypen");
    constexpr std::uint8_t drink = std::uint8_t(1U << unsigned(TRecipeType::rtDrink));
    // Registered before the trigger, which returns only after the dialog closes.
    ModalTesting::whenShown<TRecTypesDlg>([](TRecTypesDlg &dialog) {
        dialog.SetTypes(TRecipeTypes::fromBits(drink));
        dialog.SetAction(TSetAction::Replace);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    action("mItemRezTypen")->trigger();
    // Replace leaves exactly the drink bit, whatever types the recipe had.
    EXPECT_EQ(recipe->Types().bits(), drink);
    EXPECT_TRUE(data().RecipeDBModified());
}

TEST_F(RecipeSetJourney, FlagsAreChangedAndShownThroughTheProgramsDialog)
{
    expectReachable("mItemRezEigManuell");
    expectReachable("mItemRezEigAnzeigen");
    // Add must keep earlier flags: were before 1 and lowFat 4, the recipe ends with 5.
    const std::uint8_t before = recipe->Flags().bits();
    constexpr std::uint8_t lowFat = std::uint8_t(1U << unsigned(TRecipeFlag::rfLowFat));
    ModalTesting::whenShown<TRecFlagsDlg>([](TRecFlagsDlg &dialog) {
        dialog.SetFlags(TRecipeFlags::fromBits(lowFat));
        dialog.SetAction(TSetAction::Add);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    action("mItemRezEigManuell")->trigger();
    EXPECT_EQ(recipe->Flags().bits(), before | lowFat);

    bool shownReadOnly = false;
    ModalTesting::whenShown<TRecFlagsDlg>([&shownReadOnly](TRecFlagsDlg &dialog) {
        // Shown read-only means Close visible, OK hidden, and the added flag ticked.
        shownReadOnly = ControlNamed<QPushButton>(dialog, "btnClose").isVisible()
            && !ControlNamed<QPushButton>(dialog, "btnOK").isVisible() && (dialog.GetFlags().bits() & lowFat) != 0;
        ControlNamed<QPushButton>(dialog, "btnClose").click();
    });
    action("mItemRezEigAnzeigen")->trigger();
    EXPECT_TRUE(shownReadOnly);
    // Showing the flags must not change them.
    EXPECT_EQ(recipe->Flags().bits(), before | lowFat);
}
