/*
 * Types negative amounts into the first ingredient's amount cell of the recipe editor and expects
 * one range message for each. It also expects OK to stay disabled and, after Cancel, the stored
 * amount to be unchanged.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "WindowTyping.h"

#include "controls/EnhancedEdit.h"
#include "model/Ingredient.h"
#include "recipes/RecEditActions.h"
#include "recipes/RecEditDlg.h"

#include <QWindow>

// A negative amount typed into an ingredient's amount cell is refused with the
// message of every number field; the ingredient keeps its amount, and its
// price and energy with it.
TEST(IngredientAmountJourney, ANegativeAmountIsRefusedInTheEditor)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-ingredient-amount"))});
    TProgramScope::waitForTheStartInfoToGo();
    const QString name = QStringLiteral("Spaghetti Bolognese");
    const TRecipe *recipe = scope.selectRecipe(name);
    ASSERT_NE(recipe, nullptr);
    ASSERT_GT(recipe->IngredientCount(), 0);
    const double before = recipe->GetIngredient(0)->Amount();
    ASSERT_GT(before, 0);

    bool ran = false;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        editor.activateWindow();
        // Key clicks go to the window, so it must be active before any are sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        QWindow *window = editor.windowHandle();
        auto &ingredients = ControlNamed<TRecEditTreeView>(editor, "vtIngredients");
        // A whole number and a fraction with the decimal comma, so both ways of typing are
        // refused.
        for (const QString &typed : {QStringLiteral("-5"), QStringLiteral("-0,5")}) {
            ingredients.setFocus(Qt::OtherFocusReason);
            ingredients.setCurrentIndex(ingredients.model()->index(0, 0));
            // F2 opens the cell editor; the wait below holds until it has focus.
            QTest::keyClick(window, Qt::Key_F2);
            ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<TEnhancedEdit *>(QApplication::focusWidget()); }));
            // Ctrl+A selects the present amount so the typed text replaces it.
            QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
            TypeThroughWindow(editor, typed);
            // Cleared so the count below sees only the message of this Return.
            scope.prompts.Clear();
            QTest::keyClick(window, Qt::Key_Return);
            ASSERT_EQ(scope.prompts.Asked().size(), 1) << "no message for " << typed.toStdString();
            EXPECT_EQ(scope.prompts.Asked().first().Text, QStringLiteral("Bitte eine Zahl zwischen 0 und 999.999 eingeben."));
            // Escape closes a cell editor still open, so the next round starts from the view.
            if (QApplication::focusWidget() && qobject_cast<TEnhancedEdit *>(QApplication::focusWidget()))
                QTest::keyClick(window, Qt::Key_Escape);
        }
        EXPECT_FALSE(editor.Action(TRecEditAction::SBOk)->isEnabled()) << "a refused amount changes nothing";
        editor.Action(TRecEditAction::SBCancel)->trigger();
        ran = true;
    });
    scope.action("mItemRezBearbeiten")->trigger();
    ASSERT_TRUE(ran);
    // The recipe is looked up again by name before its first ingredient is read.
    recipe = scope.data().Recipes().FindByName(name);
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->GetIngredient(0)->Amount(), before);
}
