#include "ModalTesting.h"
#include "ProgramScope.h"

#include "recipes/RecEditDlg.h"
#include "util/WindowServices.h"
#include "util/WindowSlotTable.h"

#include <QStringList>

namespace {

// The slots the open recipe editor fills while it exists.
const QStringList editorSlots{QStringLiteral("RecalculateRecipeNutrients"), QStringLiteral("RaiseRecipeEditor"),
                              QStringLiteral("AddFoodsToRecipeEditor"), QStringLiteral("RecipeEditorIngredientTree"),
                              QStringLiteral("SetRecipeEditorFoodTableButton")};

QStringList emptySlots()
{
    QStringList empty;
    for (const TWindowSlotEntry &slot : WindowSlotTable())
        if (!slot.Filled(WindowSlots()))
            empty << QString::fromLatin1(slot.Name);
    return empty;
}

} // namespace

// Every window library registers what it offers the others: a slot left empty
// is a command the user can never run.
TEST(ProgramWiring, EverySlotButTheEditorsIsFilledOnceTheProgramStarted)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("wiring-start"))});
    EXPECT_EQ(emptySlots(), editorSlots) << "empty slots: " << emptySlots().join(QStringLiteral(", ")).toStdString();
}

TEST(ProgramWiring, EverySlotIsFilledOnceTheProgramStartedOrItsEditorOpened)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("wiring"))});
    TProgramScope::waitForTheStartInfoToGo();
    EXPECT_EQ(emptySlots(), editorSlots) << "empty slots: " << emptySlots().join(QStringLiteral(", ")).toStdString();

    QStringList emptyWhileEditing{QStringLiteral("not opened")};
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        emptyWhileEditing = emptySlots();
        editor.close();
    });
    scope.selectRecipe(QStringLiteral("Linseneintopf"));
    scope.main().UpdateActions();
    scope.action("mItemRezBearbeiten")->trigger();
    EXPECT_TRUE(emptyWhileEditing.isEmpty()) << emptyWhileEditing.join(QStringLiteral(", ")).toStdString();
}
