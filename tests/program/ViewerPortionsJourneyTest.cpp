#include "ControlLookup.h"
#include "ProgramScope.h"
#include "RangeTyping.h"
#include "WindowTyping.h"

#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "recipes/RecTextDlg.h"

#include <QSpinBox>

// The viewer's portions take what is typed up to 99; a number beyond gets the
// message of every number field, and the text keeps the portions it shows.
TEST(ViewerPortionsJourney, PortionsBeyondTheRangeAreRefusedWithTheMessage)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-viewer-portions"))});
    TProgramScope::waitForTheStartInfoToGo();
    const QString name = QStringLiteral("Linseneintopf");
    scope.selectRecipe(name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope.action("mItemAnsRezept")->isEnabled(); }));
    scope.action("mItemAnsRezept")->trigger();
    QPointer<TRecTextDlg> viewer = TProgramScope::openWindow<TRecTextDlg>();
    ASSERT_NE(viewer, nullptr);
    const int before = viewer->ViewRecipe().Portions();
    ASSERT_GT(before, 0);
    ShowActive(*viewer);
    auto &portions = ControlNamed<QSpinBox>(*viewer, "seNumPortions");
    portions.setFocus(Qt::TabFocusReason);

    // A number in the range scales the text as it is typed.
    KeyThroughWindow(portions, Qt::Key_A, Qt::ControlModifier);
    TypeThroughWindow(portions, QStringLiteral("12"));
    EXPECT_EQ(viewer->ViewRecipe().Portions(), 12);
    EXPECT_TRUE(scope.prompts.Asked().isEmpty());

    for (const QString &typed : {QStringLiteral("100"), QStringLiteral("100000")}) {
        auto &box = ControlNamed<QSpinBox>(*viewer, "seNumPortions");
        scope.prompts.Clear();
        KeyThroughWindow(box, Qt::Key_A, Qt::ControlModifier);
        TypeThroughWindow(box, typed);
        KeyThroughWindow(box, Qt::Key_Return);
        ASSERT_EQ(scope.prompts.Asked().size(), 1) << "no message for " << typed.toStdString();
        EXPECT_EQ(scope.prompts.Asked().first().Text, QStringLiteral("Bitte eine Zahl zwischen 1 und 99 eingeben."));
        ASSERT_FALSE(viewer.isNull());
        EXPECT_TRUE(viewer->isVisible()) << "Enter on a refused number keeps the viewer";
        // The box and the text go back to the portions before the typing, not
        // to the digits typed on the way, nor to "12" typed in the same go.
        EXPECT_EQ(viewer->ViewRecipe().Portions(), before) << typed.toStdString();
        EXPECT_EQ(box.value(), before);
        EXPECT_TRUE(box.hasFocus());
    }
}

// A slip typed into the portions ("10-12", "1 1/2") scales the text while it
// is typed; refused, the viewer goes back to the portions before the typing,
// and "Zur Einkaufsliste hinzufügen" (F5) buys those, whether the box was left
// first or F5 comes straight from the box.
TEST(ViewerPortionsJourney, AfterARefusedSlipTheShoppingListGetsThePortionsBeforeTheTyping)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-viewer-portions"))});
    TProgramScope::waitForTheStartInfoToGo();
    scope.selectRecipe(QStringLiteral("Linseneintopf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope.action("mItemAnsRezept")->isEnabled(); }));
    scope.action("mItemAnsRezept")->trigger();
    QPointer<TRecTextDlg> viewer = TProgramScope::openWindow<TRecTextDlg>();
    ASSERT_NE(viewer, nullptr);
    ShowActive(*viewer);
    const int portions = viewer->ViewRecipe().Portions();
    ASSERT_GT(portions, 0);
    QList<double> amounts;
    for (int i = 0; i < viewer->ViewRecipe().IngredientCount(); ++i)
        amounts.append(viewer->ViewRecipe().GetIngredient(i)->Amount());
    ASSERT_FALSE(amounts.isEmpty());
    const auto refusals = [&scope] {
        int count = 0;
        for (const TPromptRecord &asked : scope.prompts.Asked())
            count += asked.Text.startsWith(QLatin1String("Bitte eine")) ? 1 : 0;
        return count;
    };
    TIngredientList &shopping = scope.data().ShoppingList();
    for (const char *slip : {"10-12", "1.250", "2-3", "1 1/2", "\u00BD", "3 / 4", "12-14", "10,5"}) {
        for (const bool leftFirst : {true, false}) {
            const QString typed = QString::fromUtf8(slip);
            SCOPED_TRACE(typed.toStdString() + (leftFirst ? ", box left" : ", F5 in the box"));
            shopping.Clear();
            scope.prompts.Clear();
            auto &box = ControlNamed<QSpinBox>(*viewer, "seNumPortions");
            box.setFocus(Qt::TabFocusReason);
            KeyThroughWindow(box, Qt::Key_A, Qt::ControlModifier);
            TypeThroughWindow(box, typed);
            if (leftFirst)
                KeyThroughWindow(box, Qt::Key_Tab);
            // Straight from the box, F5 first refuses the slip and buys nothing.
            KeyThroughWindow(box, Qt::Key_F5);
            ASSERT_EQ(refusals(), 1);
            EXPECT_EQ(box.value(), portions);
            EXPECT_EQ(viewer->ViewRecipe().Portions(), portions);
            if (!leftFirst) {
                EXPECT_EQ(shopping.Count(), 0);
                KeyThroughWindow(box, Qt::Key_F5);
                EXPECT_EQ(refusals(), 1);
            }
            ASSERT_EQ(shopping.Count(), amounts.size());
            for (int i = 0; i < shopping.Count(); ++i)
                EXPECT_DOUBLE_EQ(shopping.Items(i)->Amount(), amounts[i]) << i;
        }
    }
}
