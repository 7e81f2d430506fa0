/*
 * Checks the recipe-list commands that recompute and store cost, calories, alcohol, nutrients and
 * flags of the marked recipes, and the command that lists their ingredients as foods. Each test
 * builds recipes and foods through the fixture scope, marks them, queues answers in prompts, and
 * then triggers a main-window action by name or a nutrient-menu item. The checks read back the
 * prompt texts in order, the stored values, the result list and the window's search mode. Together
 * these show which recipes a command counted as changed.
 */
#include "MarkedRecipesScope.h"

#include "TestSlots.h"

#include "model/FieldCodes.h"
#include "model/FoodValues.h"
#include "store/ResultList.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QMenu>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Flour at 1,20 per kilogram: 500 g in four portions cost 0,15 each.
struct RecipeValueCommandsTest : TMarkedRecipesScope {
    // The one food most recipes are built from, created anew in each SetUp and priced at 1,20 per
    // unit so the cost commands have something to compute.
    TFood *flour = nullptr;

    void SetUp() override
    {
        // The base scope's setup runs first, because food() below needs the data it prepares.
        TMarkedRecipesScope::SetUp();
        flour = food(QStringLiteral("Mehl"));
        flour->SetCostPerUnit(1.2);
    }
    // Looks up the menu by its object name and returns its first non-separator action whose data
    // equals tag, or nullptr when none does. Callers trigger the result directly, so the tag must
    // exist in that menu.
    [[nodiscard]] QAction *nutrientItem(const char *menu, int tag) const
    {
        for (QAction *item : window->findChild<QMenu *>(QString::fromLatin1(menu))->actions())
            if (!item->isSeparator() && item->data().toInt() == tag)
                return item;
        return nullptr;
    }
};

// Asked once for each recipe that already has a stored cost; %1 takes the recipe's name.
const QString CostQuestion = QStringLiteral("Für das Rezept \"%1\" ist bereits ein Preis gespeichert. Soll der "
                                            "gespeicherte Preis mit dem errechneten Preis überschrieben werden?");

struct CostCase {
    const char *Name;
    // The stored cost of each of the three recipes; 0 for none, -1 for the computed one.
    double Stored[3];
    // Queued in order; each question the command asks takes the next answer.
    std::vector<TModalResult> Answers;
    // The recipes whose stored-value question is asked, and those stored.
    std::vector<int> Asked;
    // The recipes expected to be stored; these, and only these, land in the result list.
    std::vector<int> Changed;
    // The closing report, compared as the last prompt after the questions.
    const char *Report;
};

// Runs the same test once per CostCase row and names each run after the row's Name.
struct CostLoopTest : RecipeValueCommandsTest, ::testing::WithParamInterface<CostCase> {};

TEST_P(CostLoopTest, AnswersCarryFromRecipeToRecipe)
{
    const CostCase &c = GetParam();
    std::vector<TRecipe *> recipes;
    // Builds three recipes, "Brot 1" to "Brot 3", each with flour. A stored value of -1 is
    // replaced by the cost the recipe itself computes, so its stored price already equals the
    // computed one.
    for (int i = 0; i < 3; ++i) {
        recipes.push_back(recipe(QStringLiteral("Brot %1").arg(i + 1), {flour}));
        double stored = c.Stored[i];
        if (stored < 0) {
            // ComputeCost writes into stored; the assertion makes sure the case really starts from
            // a complete computation.
            ASSERT_EQ(recipes.back()->ComputeCost(stored, true), TComputeResult::Complete);
        }
        recipes.back()->SetCostPerPortion(stored);
    }
    // Answers are queued before the command runs, because the command asks its questions during
    // run.
    mark(recipes);
    for (TModalResult answer : c.Answers)
        prompts.Answer(answer);
    run("mItemRezKostenBerechnen");

    QStringList expected;
    for (int i : c.Asked)
        expected << CostQuestion.arg(recipes[i]->Name());
    expected << QString::fromUtf8(c.Report);
    EXPECT_EQ(asked(), expected);
    // Only the first question's buttons are checked; it offers Yes, No, Cancel and All.
    EXPECT_EQ(prompts.Asked().front().Buttons,
              TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel | TMsgButton::All);
    for (int i = 0; i < 3; ++i) {
        const bool changed = std::find(c.Changed.begin(), c.Changed.end(), i) != c.Changed.end();
        // A stored recipe, or one already at the computed cost, must hold 0,15 afterwards. Any
        // other recipe keeps its starting value, for example 0 for the recipe without a price in
        // NeinHoldsUntilALaterJa.
        EXPECT_DOUBLE_EQ(recipes[i]->CostPerPortion(), changed || c.Stored[i] < 0 ? 0.15 : c.Stored[i]) << i;
        EXPECT_EQ(data.ResultList().Contains(recipes[i]), changed) << i;
    }
    // The window switches to search mode only when at least one recipe was stored.
    EXPECT_EQ(window->SearchMode(), !c.Changed.empty());
}

// With stored {1, 1, 1}, Yes stores recipe 0, and All stores recipe 1 and then recipe 2 without
// asking, which gives 3. With Cancel on recipe 1, only recipe 0 stays stored. With {1, 0, 1}, No
// refuses recipe 0, recipe 1 has no price and is neither asked nor stored, and Yes then stores
// recipe 2. With equal costs, all three recipes are asked but none is stored.
INSTANTIATE_TEST_SUITE_P(
    Answers, CostLoopTest,
    ::testing::Values(
        CostCase{"AlleStopsTheQuestions",
                 {1, 1, 1},
                 {TModalResult::mrYes, TModalResult::mrAll},
                 {0, 1},
                 {0, 1, 2},
                 "In 3 Rezepten wurde der Preis pro Portion aufgrund der Preise der Zutaten korrigiert."},
        CostCase{"AbbruchReportsWhatWasStored",
                 {1, 1, 1},
                 {TModalResult::mrYes, TModalResult::mrCancel},
                 {0, 1},
                 {0},
                 "In 1 Rezept wurde der Preis pro Portion aufgrund der Preise der Zutaten korrigiert."},
        CostCase{"NeinHoldsUntilALaterJa",
                 {1, 0, 1},
                 {TModalResult::mrNo, TModalResult::mrYes},
                 {0, 2},
                 {2},
                 "In 1 Rezept wurde der Preis pro Portion aufgrund der Preise der Zutaten korrigiert."},
        CostCase{"EqualCostsAreNeitherStoredNorCounted",
                 {-1, -1, -1},
                 {TModalResult::mrYes, TModalResult::mrYes, TModalResult::mrYes},
                 {0, 1, 2},
                 {},
                 "Die Preise aller markierten Rezepte waren korrekt, es wurde nichts geändert."}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(RecipeValueCommandsTest, NutrientsAreStoredAndCountedEvenWhenUnchanged)
{
    TFoodValues values;
    // Gives flour a value in one nutrient field, so recipes built on it compute a positive value
    // there.
    values.SetValue(FieldCode::FirstNutrient + 1, 10);
    flour->FoodValues().AssignFrom(values);
    TRecipe *bread = recipe(QStringLiteral("Brot"), {flour});
    TRecipe *cake = recipe(QStringLiteral("Kuchen"), {flour});
    TRecipe *water = recipe(QStringLiteral("Wasser"), {});
    // The water recipe has no ingredients; it is marked between the other two to show it is passed
    // over without a prompt.
    mark({bread, water, cake});
    nutrientItem("mItemRezNaehrBerechnen", -1)->trigger();
    const double fat = bread->Values().GetValue(FieldCode::FirstNutrient + 1);
    EXPECT_GT(fat, 0);
    EXPECT_EQ(asked(), QStringList{QStringLiteral("In 2 Rezepten wurden die Nährwerte auf Basis der Zutaten korrigiert.")})
        << "the recipe without ingredients is skipped silently";

    // Clearing the prompts and marking again starts the second run, which computes one field only,
    // from an empty question list with the same three recipes.
    prompts.Clear();
    mark({bread, water, cake});
    nutrientItem("mItemRezNaehrBerechnen", FieldCode::FirstNutrient + 1)->trigger();
    // The second run counts the same two recipes even though their values are already the computed
    // ones.
    EXPECT_EQ(asked(), QStringList{QStringLiteral("In 2 Rezepten wurden die Nährwerte auf Basis der Zutaten korrigiert.")});
    // The single-field run gives cake the same value the full run gave bread, since both are built
    // on the same flour.
    EXPECT_DOUBLE_EQ(cake->Values().GetValue(FieldCode::FirstNutrient + 1), fat);
    EXPECT_FALSE(data.ResultList().Contains(water));
}

TEST_F(RecipeValueCommandsTest, AnUnclearAmountAsksBeforeStoringNutrients)
{
    // A second flour ingredient without an amount makes the command ask whether to store anyway.
    // Answering No leaves the recipe untouched, so the report says nothing changed.
    TRecipe *bread = recipe(QStringLiteral("Brot"), {flour});
    // Flour "nach Bedarf": no amount to weigh.
    bread->AddIngredient()->SetFood(*flour);
    mark({bread});
    prompts.Answer(TModalResult::mrNo);
    nutrientItem("mItemRezNaehrBerechnen", -1)->trigger();
    EXPECT_EQ(asked(),
              (QStringList{QStringLiteral("Für einige Zutaten des Rezepts \"Brot\" ist keine eindeutige Menge angegeben. "
                                          "Die Nährwerte für das Rezept konnten daher möglicherweise nicht vollständig "
                                          "berechnet werden.\n\nSollen die errechneten Nährwerte trotzdem im Rezept "
                                          "gespeichert werden?"),
                           QStringLiteral("Die Nährwerte aller markierten Rezepte waren korrekt, es wurde nichts "
                                          "geändert.")}));
}

// A recipe whose computation misses a linked recipe (a deleted one or itself)
// or a deleted food keeps its stored value and is not counted, with or without
// a stored weight per portion; the recipe beside it is computed.
TEST_F(RecipeValueCommandsTest, AMissingLinkKeepsTheStoredValueUncounted)
{
    // The values set on flour give each of the four value kinds a nonzero result for the intact
    // bread recipe.
    constexpr int Fat = FieldCode::FirstNutrient + 1;
    flour->SetCaloricValue(350);
    flour->SetAlcoholContent(10);
    flour->FoodValues().SetValue(Fat, 2000);
    // One entry per value kind: how to run its command, how to read and write the recipe's value,
    // and the report expected when only bread is counted.
    const struct {
        const char *label;
        std::function<void(RecipeValueCommandsTest &)> run;
        double (*stored)(const TRecipe &);
        void (*store)(TRecipe &, double);
        const char *report;
    } members[] = {
        {"Kosten", [](RecipeValueCommandsTest &t) { t.run("mItemRezKostenBerechnen"); },
         [](const TRecipe &r) { return r.CostPerPortion(); }, [](TRecipe &r, double v) { r.SetCostPerPortion(v); },
         "In 1 Rezept wurde der Preis pro Portion aufgrund der Preise der Zutaten korrigiert."},
        {"Brennwert", [](RecipeValueCommandsTest &t) { t.run("mItemRezBrennwertBerechnen"); },
         [](const TRecipe &r) { return r.CaloricValue(); }, [](TRecipe &r, double v) { r.SetCaloricValue(v); },
         "In 1 Rezept wurde der Brennwert aufgrund der Brennwerte der Zutaten korrigiert."},
        {"Alkoholgehalt", [](RecipeValueCommandsTest &t) { t.run("mItemRezAlkoholBerechnen"); },
         [](const TRecipe &r) { return r.AlcoholContent(); }, [](TRecipe &r, double v) { r.SetAlcoholContent(v); },
         "In 1 Rezept wurde der Alkoholgehalt auf Basis der Zutaten korrigiert."},
        {"Nährwerte", [](RecipeValueCommandsTest &t) { t.nutrientItem("mItemRezNaehrBerechnen", -1)->trigger(); },
         [](const TRecipe &r) { return r.Values().GetValue(Fat); }, [](TRecipe &r, double v) { r.Values().SetValue(Fat, v); },
         "In 1 Rezept wurden die Nährwerte auf Basis der Zutaten korrigiert."},
    };
    // Without a stored weight per portion the weight is computed, and the
    // missing link leaves none: that is no unclear amount to ask about.
    int round = 0;
    // Every combination of stored weight per portion and value kind builds its own recipes and
    // deletes its own linked recipe and food.
    for (const int weight : {0, 200}) {
        for (const auto &member : members) {
            SCOPED_TRACE(testing::Message() << member.label << ", weight per portion " << weight);
            // A new identity is the time and the list's count: after a deletion
            // the clock moves on, so that no new recipe takes an old one's.
            Clock::setTimeSource([now = FixedTime.addDays(100 * ++round)] { return now; });
            TRecipe *bread = recipe(QStringLiteral("Brot"), {flour});
            TRecipe *itself = recipe(QStringLiteral("Sauerteig"), {flour});
            // Links the recipe to itself, one of the three ways a computation can miss a link.
            itself->AddIngredient()->SetRecipe(*itself);
            TRecipe *cake = recipe(QStringLiteral("Kuchen"), {flour});
            TRecipe *base = recipe(QStringLiteral("Boden"), {flour});
            cake->AddIngredient()->SetRecipe(*base);
            TFood *yeast = food(QStringLiteral("Hefe"));
            TRecipe *plait = recipe(QStringLiteral("Hefezopf"), {flour, yeast});
            // base and yeast are deleted only after cake and plait link to them, so those links
            // point at nothing.
            data.Recipes().Delete(data.Recipes().IndexOfID(base->ID()));
            data.Foods().Delete(data.Foods().IndexOfID(yeast->ID()));
            const std::vector<TRecipe *> broken{itself, cake, plait};
            for (TRecipe *each : broken) {
                each->SetWeightPerPortion(weight);
                // 1200 marks the broken recipes; after the command, each of them must still hold
                // it.
                member.store(*each, 1200);
            }
            prompts.Clear();
            // Any question answered would store and count the broken recipes.
            for (int i = 0; i < 8; ++i)
                prompts.Answer(TModalResult::mrYes);
            mark({bread, itself, cake, plait});
            member.run(*this);
            // Only the report is expected: the queued Yes answers stay unused, and the report
            // counts bread alone.
            EXPECT_EQ(asked(), QStringList{QString::fromUtf8(member.report)});
            EXPECT_GT(member.stored(*bread), 0);
            for (const TRecipe *each : broken) {
                EXPECT_EQ(member.stored(*each), 1200) << each->Name().toStdString();
                EXPECT_FALSE(data.ResultList().Contains(each)) << each->Name().toStdString();
            }
        }
    }
}

// With no food left, none of the four commands asks anything, stores anything or switches to
// search mode.
TEST_F(RecipeValueCommandsTest, AnEmptyFoodTableRunsNoComputation)
{
    flour->SetCostPerUnit(0);
    TRecipe *bread = recipe(QStringLiteral("Brot"), {flour});
    bread->SetCostPerPortion(1);
    // Removing the food at index 0 leaves the food table empty for this test.
    data.Foods().Delete(0);
    mark({bread});
    for (const char *name : {"mItemRezKostenBerechnen", "mItemRezBrennwertBerechnen", "mItemRezAlkoholBerechnen"})
        run(name);
    nutrientItem("mItemRezNaehrBerechnen", -1)->trigger();
    EXPECT_TRUE(prompts.Asked().isEmpty());
    EXPECT_DOUBLE_EQ(bread->CostPerPortion(), 1);
    EXPECT_FALSE(window->SearchMode());
}

TEST_F(RecipeValueCommandsTest, FlagsSetAutomaticallyListTheChangedRecipes)
{
    TFood *bacon = food(QStringLiteral("Speck"));
    bacon->SetFlags({TFoodFlag::ffPork});
    std::vector<TRecipe *> recipes;
    for (int i = 0; i < 5; ++i)
        recipes.push_back(recipe(QStringLiteral("Rezept %1").arg(i), {i % 2 == 0 && i < 4 ? bacon : flour}));
    int asked = 0;
    // Replaces the flag dialog: it counts its calls and answers every request with the pork flag.
    TestSlots().Fill(RecipeSlots().DetermineRecipeFlags, [&asked](std::uint8_t &flags, QWidget *) {
        ++asked;
        flags = TRecipeFlags{TRecipeFlag::rfPork}.bits();
        return true;
    });
    mark(recipes);
    run("mItemRezEigAutomatisch");
    // One call for five recipes: the flag question is asked once for the whole run.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(this->asked(),
              QStringList{QStringLiteral("In 2 Rezepten wurden Eigenschaften aufgrund der Zutaten korrigiert.")});
    EXPECT_TRUE(window->SearchMode());
    // Only the two bacon recipes changed, and the list shows just the result list, so recipe 1 has
    // no node.
    EXPECT_EQ(data.ResultList().Recipes(), (std::vector<TRecipe *>{recipes[0], recipes[2]}));
    EXPECT_NE(list().Model().FindRecipeNode(recipes[2]), nullptr);
    EXPECT_EQ(list().Model().FindRecipeNode(recipes[1]), nullptr);
    EXPECT_TRUE(recipes[0]->Flags().contains(TRecipeFlag::rfPork));

    // Run again, nothing changes.
    prompts.Clear();
    // The second run finds the pork flag already set on both bacon recipes and reports that
    // nothing changed.
    mark(recipes);
    run("mItemRezEigAutomatisch");
    EXPECT_EQ(this->asked(), QStringList{QStringLiteral("Die Eigenschaften aller markierten Rezepte waren korrekt "
                                                        "gesetzt, es wurde nichts geändert.")});
}

TEST_F(RecipeValueCommandsTest, IngredientsAreShownAsFoodsOfTheFoodTable)
{
    int shown = 0;
    // Counts how often the food table is asked to show its search result.
    TestSlots().Fill(FoodSlots().ShowFoodSearchResult, [&shown] { ++shown; });
    TRecipe *bread = recipe(QStringLiteral("Brot"), {flour});
    TRecipe *cake = recipe(QStringLiteral("Kuchen"), {flour});
    mark({bread, cake});
    run("mItemRezZutatenAnzeigen");
    EXPECT_EQ(shown, 1);
    // Two recipes that share flour give a food list with one entry.
    EXPECT_EQ(data.ResultList().Foods(), std::vector<TFood *>{flour});

    TRecipe *tea = recipe(QStringLiteral("Tee"), {});
    // An ingredient with only a name is linked to no food, so the command has nothing to list.
    tea->AddIngredient()->SetName(QStringLiteral("Kräutertee"));
    mark({tea});
    run("mItemRezZutatenAnzeigen");
    EXPECT_EQ(asked(), QStringList{QStringLiteral("Die markierten Rezepte enthalten keine Zutaten, die mit einem "
                                                  "Lebensmittel in der Lebensmitteltabelle verknüpft sind.")});
    // The error kind, together with shown staying at 1, shows that the command stops before
    // reaching the food table.
    EXPECT_EQ(prompts.Asked().front().Kind, TMsgKind::Error);
    EXPECT_EQ(shown, 1) << "the food table window stays as it was";
}

} // namespace
