/*
 * Exercises TRecipeRows, which lays a recipe's ingredients and operations out as rows of two node
 * tree models and writes them back, mostly without a window and a few times through the recipe
 * editor. The fixture binds a working recipe to the database's scale units, hands it to the rows,
 * and replaces the ingredient dialog with a scripted asker. Tests usually fill a tree from a
 * recipe, read row texts and values by model index, then store the rows into the same or a fresh
 * recipe. Storing gives each row the ID of its new ingredient, so tests that need IDs or links
 * store after filling.
 */
#include "ControlLookup.h"
#include "RecipeEditorFixture.h"

#include "controls/ColorRoutines.h"
#include "model/FoodGroup.h"
#include "model/IngredientList.h"
#include "model/OperationList.h"
#include "model/ScaleUnit.h"
#include "model/ScaleUnitList.h"
#include "recipes/RecipeRows.h"
#include "store/ClipboardList.h"
#include "store/RecipeRoutines.h"
#include "util/NodeData.h"
#include "util/Settings.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QTreeView>

namespace {

using Rows = TRecipeRows;

// The rows without a window: two trees and a working recipe of the database.
struct RecipeRows : RecipeEditorFixture {
    TNodeTreeModel ingredientTree{6};
    TNodeTreeModel stepTree{3};
    // Members are built in declaration order, so both trees already exist when rows is built from
    // them; moving this line above them would hand it unbuilt models.
    TRecipeRows rows{data, ingredientTree, stepTree};
    // Built in SetUp, after the base fixture has set up data, because it needs the database's
    // recipe list.
    std::unique_ptr<TRecipe> working;
    // Unit names as the scale unit list spells them, looked up once in SetUp.
    QString gram;
    QString piece;
    // Answers of the ingredient dialog, in turn: an amount in grams, or cancel (< 0).
    QList<double> answers;
    // The food or recipe name shown to each call of the asker, in call order.
    QStringList asked;

    void SetUp() override
    {
        RecipeEditorFixture::SetUp();
        working = std::make_unique<TRecipe>(&data.Recipes());
        working->SetScaleUnits(&data.ScaleUnits());
        rows.SetRecipe(working.get());
        // Keeps the name the unit list gives for the unit found under the key "g", so every amount
        // set with it uses the list's own spelling.
        gram = data.ScaleUnits().FindUnit(QStringLiteral("g"))->Name();
        // Takes the first piece unit in list order; the isEmpty check keeps later ones from
        // overwriting it.
        for (int i = 0; i < data.ScaleUnits().Count(); ++i) {
            if (data.ScaleUnits().Items(i)->IsPieceUnit() && piece.isEmpty())
                piece = data.ScaleUnits().Items(i)->Name();
        }
        // Records the food name, or the recipe name when no food is given, then takes the next
        // queued answer, 100 when the queue is empty; a negative answer returns false as a cancel,
        // any other becomes the amount in grams.
        rows.SetIngredientAsker([this](const TFood *food, const TRecipe *recipe, TIngredient &ingredient) {
            asked << (food ? food->Name() : recipe->Name());
            const double grams = answers.isEmpty() ? 100 : answers.takeFirst();
            if (grams < 0)
                return false;
            ingredient.SetAmount(grams);
            ingredient.SetUnit(gram);
            return true;
        });
    }

    // Appends a food ingredient measured in grams; an empty group leaves it a top-level row.
    TIngredient *AddFoodIngredient(TRecipe &recipe, const TFood &food, double amount, const QString &group = {})
    {
        TIngredient *item = recipe.AddIngredient();
        item->SetFood(food);
        item->SetUnit(gram);
        item->SetAmount(amount);
        item->SetGroup(group);
        return item;
    }

    // The single row of a one-ingredient recipe, filled.
    TNodeData &OnlyRow()
    {
        // Storing right after filling gives the row the ID of its stored ingredient; the caller
        // must have put exactly one ingredient into working.
        rows.FillIngredientTree(*working);
        rows.StoreIngredients(*working);
        return *NodeDataOf(ingredientTree.index(0, 0));
    }

    QStringList TopNames() const
    {
        QStringList names;
        // Reads only top-level rows; section children are reached through ChildNames.
        for (int i = 0; i < ingredientTree.rowCount(); ++i)
            names << NodeDataOf(ingredientTree.index(i, 0))->Texts[Rows::ColName];
        return names;
    }
    QStringList ChildNames(const QModelIndex &parent) const
    {
        QStringList names;
        for (int i = 0; i < ingredientTree.rowCount(parent); ++i)
            names << NodeDataOf(ingredientTree.index(i, 0, parent))->Texts[Rows::ColName];
        return names;
    }
};

TEST_F(RecipeRows, FillThenStoreKeepsEveryIngredientAndStep)
{
    TFood *flour = Food(QStringLiteral("Mehl"));
    AddFoodIngredient(*working, *lentils, 300);
    AddFoodIngredient(*working, *flour, 250, QStringLiteral("Teig"));
    // A text ingredient in the same section as the flour, to show text rows keep their place among
    // section children.
    TIngredient *note = working->AddIngredient();
    note->SetType(TIngredientType::Text);
    note->SetName(QStringLiteral("nach Belieben"));
    note->SetGroup(QStringLiteral("Teig"));
    TIngredient *sub = working->AddIngredient();
    sub->SetRecipe(*bread);
    sub->SetAmount(2);
    sub->SetGroup(QStringLiteral("Beilage"));
    TIngredient *salt = working->AddIngredient();
    salt->SetName(QStringLiteral("Salz"));
    salt->SetForm(QStringLiteral("grob"));
    // 0.125 is shown in the amount column as the fraction 1/8.
    salt->SetAmount(0.125);
    TOperation *first = working->AddOperation();
    first->SetText(QStringLiteral("Vorbereiten"));
    TOperation *second = working->AddOperation();
    second->SetText(QStringLiteral("Kneten"));
    second->SetTime(600);
    second->SetSkill(3);
    second->SetImageID(42);
    second->SetGroup(QStringLiteral("Teig"));
    // Taken before filling so the test can show that storing replaces the row's ID rather than
    // keeping the old one.
    const TItemID oldFirstID = working->Ingredients().Items(0)->ID();

    rows.FillIngredientTree(*working);
    rows.FillStepTree(*working);
    // Sections first, then the top-level rows in their order.
    EXPECT_EQ(TopNames(), (QStringList{"Teig", "Beilage", "Linsen", "Salz"}));
    // Section children keep the recipe's order: Mehl was added before the note.
    EXPECT_EQ(ChildNames(ingredientTree.index(0, 0)), (QStringList{"Mehl", "nach Belieben"}));
    // Row 3 is Salz, since the two sections and Linsen come before it.
    EXPECT_EQ(NodeDataOf(ingredientTree.index(3, 0))->Texts[Rows::ColAmount], QStringLiteral("1/8"));
    EXPECT_EQ(rows.GetSectionNames(), (QStringList{"Teig", "Beilage"}));

    TRecipe stored(&data.Recipes());
    stored.SetScaleUnits(&data.ScaleUnits());
    // Stored into a fresh recipe so every ingredient and step in it comes from the rows alone.
    rows.StoreIngredients(stored);
    rows.StoreSteps(stored);
    const TIngredientList &items = stored.Ingredients();
    ASSERT_EQ(items.Count(), 5);
    // Stored order follows the tree: section children first, Teig then Beilage, then the top-level
    // rows; Salz has only a name, so its type is None, not Food.
    const QStringList names{"Mehl", "nach Belieben", "Brot|hell", "Linsen", "Salz"};
    const QStringList groups{"Teig", "Teig", "Beilage", "", ""};
    const QList<TIngredientType> types{TIngredientType::Food, TIngredientType::Text, TIngredientType::Recipe,
                                       TIngredientType::Food, TIngredientType::None};
    for (int i = 0; i < items.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items.Items(i)->Name(), names[i]);
        EXPECT_EQ(items.Items(i)->Group(), groups[i]);
        EXPECT_EQ(items.Items(i)->Type(), types[i]);
    }
    EXPECT_TRUE(SameID(items.Items(0)->LinkID(), flour->ID()));
    EXPECT_TRUE(SameID(items.Items(2)->LinkID(), bread->ID()));
    EXPECT_EQ(items.Items(0)->Amount(), 250);
    EXPECT_EQ(items.Items(0)->Unit(), gram);
    EXPECT_EQ(items.Items(2)->Amount(), 2);
    EXPECT_EQ(items.Items(4)->Form(), QStringLiteral("grob"));
    EXPECT_EQ(items.Items(4)->Amount(), 0.125);
    // Every row now carries the ID of its new ingredient.
    const QModelIndex lentilRow = ingredientTree.index(2, 0);
    // Row 2 is Linsen, after the two section rows, and matches stored item 3.
    EXPECT_TRUE(SameID(NodeDataOf(lentilRow)->ID, items.Items(3)->ID()));
    EXPECT_FALSE(SameID(NodeDataOf(lentilRow)->ID, oldFirstID));

    // Steps are not sorted: the section stands where its first step came.
    const TOperationList &steps = stored.Operations();
    ASSERT_EQ(steps.Count(), 2);
    EXPECT_EQ(steps.Items(0)->Text(), QStringLiteral("Vorbereiten"));
    EXPECT_TRUE(steps.Items(0)->Group().isEmpty());
    EXPECT_EQ(steps.Items(1)->Text(), QStringLiteral("Kneten"));
    EXPECT_EQ(steps.Items(1)->Group(), QStringLiteral("Teig"));
    EXPECT_DOUBLE_EQ(steps.Items(1)->Time(), 600);
    EXPECT_EQ(steps.Items(1)->Skill(), 3);
    EXPECT_TRUE(SameID(steps.Items(1)->ImageID(), 42));
    // Step tree row 1 is the Teig section, holding Kneten as its first child.
    const QModelIndex kneading = stepTree.index(0, 0, stepTree.index(1, 0));
    // Column 2 shows skill 3 as its text.
    EXPECT_EQ(NodeDataOf(kneading)->Texts[2], QStringLiteral("schwer"));
    EXPECT_TRUE(SameID(NodeDataOf(kneading)->ID, steps.Items(1)->ID()));
}

TEST_F(RecipeRows, FoodIngredientTakesTheFoodTablesName)
{
    Food(QStringLiteral("Mehl"));
    TIngredient *item = working->AddIngredient();
    item->SetType(TIngredientType::Food);
    // The name differs from the food only by case; the row still finds the food and shows the
    // food's spelling.
    item->SetName(QStringLiteral("mehl"));
    rows.FillIngredientTree(*working);
    EXPECT_EQ(NodeDataOf(ingredientTree.index(0, 0))->Texts[Rows::ColName], QStringLiteral("Mehl"));
}

TEST_F(RecipeRows, StatusBitsOfFoodAndMissingRows)
{
    TFood *withEnergy = Food(QStringLiteral("Mehl"), 1.0, 1500);
    TFood *withoutEnergy = Food(QStringLiteral("Zucker"), 1.0, 0);
    TRecipe *gone = data.Recipes().Add();
    gone->SetName(QStringLiteral("weg"));
    // Both foods get amount 0; they differ only in energy, 1500 against 0.
    AddFoodIngredient(*working, *withEnergy, 0);
    AddFoodIngredient(*working, *withoutEnergy, 0);
    TIngredient *unknown = working->AddIngredient();
    unknown->SetName(QStringLiteral("Unbekannt"));
    unknown->SetAmount(10);
    // The recipe row's amount is set by index because this chained call keeps no pointer to the
    // ingredient.
    working->AddIngredient()->SetRecipe(*gone);
    working->Ingredients().Items(3)->SetAmount(1);
    rows.FillIngredientTree(*working);
    rows.StoreIngredients(*working);
    // Deleted after storing, so the row still points at a recipe that no longer exists when its
    // status is computed.
    data.Recipes().Delete(data.Recipes().IndexOfID(gone->ID()));

    // Rows 0 and 1 differ only by 16, and their only difference in input is zero energy; the
    // unknown name and the deleted recipe share one mask, with 2 in place of 1.
    const QList<int> expected{1 | 4 | 8, 1 | 4 | 8 | 16, 2 | 4 | 8 | 16, 2 | 4 | 8 | 16};
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        TNodeData &row = *NodeDataOf(ingredientTree.index(i, 0));
        rows.UpdateRowStatus(row);
        EXPECT_EQ(int(row.Values[Rows::ValStatus]), expected[i]);
    }
}

TEST_F(RecipeRows, PriceAndEnergyTexts)
{
    AddFoodIngredient(*working, *Food(QStringLiteral("Mehl"), 3.20, 1500), 250);
    TNodeData &row = OnlyRow();
    // The texts match 3.20 × 250 / 1000 = 0.80 and 1500 × 250 / 100 = 3750, written with a decimal
    // comma.
    EXPECT_EQ(row.Texts[Rows::ColPrice], QStringLiteral("0,80 €"));
    EXPECT_EQ(row.Texts[Rows::ColEnergy], QStringLiteral("3750 kJ"));
    data.Recipes().SetCaloricScale(TCaloricScale::csCalories);
    // A new caloric scale reaches the text only through a value update: 3750 kJ / 4.184 ≈ 896
    // kCal.
    rows.UpdateRowValues(row);
    EXPECT_EQ(row.Texts[Rows::ColEnergy], QStringLiteral("896 kCal"));

    // Energy without price shows neither.
    working->ClearIngredients();
    AddFoodIngredient(*working, *Food(QStringLiteral("Honig"), 0, 1300), 100);
    TNodeData &unpriced = OnlyRow();
    EXPECT_TRUE(unpriced.Texts[Rows::ColPrice].isEmpty());
    EXPECT_TRUE(unpriced.Texts[Rows::ColEnergy].isEmpty());
    // The price value is -1 here, not 0.
    EXPECT_EQ(unpriced.Values[Rows::ValPrice], -1.0);
}

TEST_F(RecipeRows, SubRecipeEnergyCountsPerHundredGrams)
{
    TRecipe *sauce = data.Recipes().Add();
    sauce->SetName(QStringLiteral("Sauce"));
    sauce->SetWeightPerPortion(200);
    sauce->SetCaloricValue(800);
    sauce->SetCostPerPortion(1.0);
    TIngredient *item = working->AddIngredient();
    item->SetRecipe(*sauce);
    item->SetUnit(gram);
    // 100 g is half of the 200 g portion, so energy is 800 × 0.5 = 400 and price 1.0 × 0.5 = 0.5.
    item->SetAmount(100);
    TNodeData &row = OnlyRow();
    EXPECT_DOUBLE_EQ(row.Values[Rows::ValEnergy], 400);
    EXPECT_DOUBLE_EQ(row.Values[Rows::ValPrice], 0.5);
}

TEST_F(RecipeRows, AddedFoodsFollowTheTargetRowOrEndTheSection)
{
    QList<TFood *> foods{Food("A"), Food("B"), Food("C")};
    TFood *x = Food("X");
    AddFoodIngredient(*working, *x, 1);
    // S1 sits in section Teig, so after filling row 0 is the section and row 1 is X.
    AddFoodIngredient(*working, *x, 1, QStringLiteral("Teig"))->SetName(QStringLiteral("S1"));
    rows.FillIngredientTree(*working);
    const QModelIndex section = ingredientTree.index(0, 0);
    const QModelIndex topRow = ingredientTree.index(1, 0);

    QList<TFood *> atRow = foods;
    // Each food goes right after the target row, so later ones push earlier ones down, giving X,
    // C, B, A; the list keeps all three foods when none is cancelled.
    rows.AddFoodsAsIngredients(atRow, topRow);
    EXPECT_EQ(TopNames(), (QStringList{"Teig", "X", "C", "B", "A"}));
    EXPECT_EQ(atRow.size(), 3);

    QList<TFood *> atSection = foods;
    // A target inside a section appends the foods at the section's end in their given order, after
    // S1, and marks them as children.
    rows.AddFoodsAsIngredients(atSection, ingredientTree.index(0, 0, section));
    EXPECT_EQ(ChildNames(section).mid(1), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(NodeDataOf(ingredientTree.index(3, 0, section))->HasParent);

    // The first food gets 100 g and the second cancels, so the third is never asked.
    answers = {100, -1};
    asked.clear();
    QList<TFood *> cancelled = foods;
    rows.AddFoodsAsIngredients(cancelled, topRow);
    EXPECT_EQ(asked, (QStringList{"A", "B"}));
    // The list is cut down to the foods actually added.
    EXPECT_EQ(cancelled, (QList<TFood *>{foods[0]}));
    // Only A was added this time, giving six top-level rows.
    EXPECT_EQ(TopNames().size(), 6);
}

TEST_F(RecipeRows, FlagsWithoutIncludedRows)
{
    TRecipeFlags flags{TRecipeFlag::rfPork, TRecipeFlag::rfWholeFood, TRecipeFlag::rfLowCalories};
    // With no rows, pork is dropped, vegetarian, vegan and kosher are set, and whole food and low
    // calories pass through as given.
    EXPECT_TRUE(rows.ComputeFlagSet(flags));
    EXPECT_EQ(flags, (TRecipeFlags{TRecipeFlag::rfVegetarian, TRecipeFlag::rfVegan, TRecipeFlag::rfKosher,
                                   TRecipeFlag::rfWholeFood, TRecipeFlag::rfLowCalories}));
}

TEST_F(RecipeRows, MissingFoodStopsFlagsAndWeight)
{
    TIngredient *unknown = working->AddIngredient();
    unknown->SetName(QStringLiteral("Unbekannt"));
    unknown->SetAmount(1);
    rows.FillIngredientTree(*working);
    TRecipeFlags flags;
    // A row without a food leaves the flag set undecided, so ComputeFlagSet returns false.
    EXPECT_FALSE(rows.ComputeFlagSet(flags));
    EXPECT_EQ(rows.CalcStatus() & Rows::stNoFood, Rows::stNoFood);
    // The weight cannot be computed either: it returns 0 and raises exactly one prompt, read from
    // the fixture's prompt record.
    EXPECT_EQ(rows.ComputeWeightPerPortion(true, 2), 0);
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_TRUE(prompts.Asked()[0].Text.startsWith(QStringLiteral("Das Gewicht einer Portion")));
}

TEST_F(RecipeRows, WeightPerPortionSumsIncludedRows)
{
    AddFoodIngredient(*working, *Food("Mehl"), 300);
    AddFoodIngredient(*working, *Food("Zucker"), 100);
    rows.FillIngredientTree(*working);
    // Row 1 is Zucker; with it excluded, 300 g over 3 gives 100 g, and no prompt is raised.
    NodeDataOf(ingredientTree.index(1, 0))->Values[Rows::ValIncluded] = 0;
    EXPECT_DOUBLE_EQ(rows.ComputeWeightPerPortion(true, 3), 100);
    EXPECT_TRUE(prompts.Asked().isEmpty());
}

TEST_F(RecipeRows, FoodTableFollowsTheIngredientsInOneMessage)
{
    TFood *flour = Food(QStringLiteral("Mehl"));
    AddFoodIngredient(*working, *flour, 100);
    for (const QString &name : {QStringLiteral("Quark"), QStringLiteral("Dill")}) {
        TIngredient *item = working->AddIngredient();
        item->SetName(name);
        item->SetAmount(1);
    }
    rows.FillIngredientTree(*working);
    // Storing links each row to its stored ingredient before the rename below.
    rows.StoreIngredients(*working);
    // The name finds its food without regard to case; the food follows the spelling.
    working->Ingredients().Items(0)->SetName(QStringLiteral("MEHL"));
    // The rename touches only the ingredient, after storing, so the food table still says Mehl
    // until the update below.
    ASSERT_EQ(working->Ingredients().Items(0)->Food(), flour);
    const int foodCount = data.Foods().Count();

    // Renames the flour to MEHL, adds Quark and Dill as new foods, and reports both counts in a
    // single prompt.
    rows.UpdateFoodsFromIngredients(*working, {}, false);
    EXPECT_EQ(flour->Name(), QStringLiteral("MEHL"));
    EXPECT_EQ(data.Foods().Count(), foodCount + 2);
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked()[0].Text, QStringLiteral("1 Lebensmittel wurden entsprechend der Zutaten umbenannt, "
                                                      "2 Zutaten wurden zur Lebensmitteltabelle hinzugefügt."));
    // Row 1 is Quark, now linked to the newly added food.
    EXPECT_TRUE(SameID(NodeDataOf(ingredientTree.index(1, 0))->Values[Rows::ValLinkID],
                       data.Foods().FindByName(QStringLiteral("Quark"))->ID()));
}

TEST_F(RecipeRows, NewRecipeSavedWithAutoSaveFoodsAddsItsFoodsOnce)
{
    Settings.AutoSaveFoods = true;
    TRecipe recipe(&data.Recipes());
    recipe.SetName(QStringLiteral("Quarkspeise"));
    TIngredient *item = recipe.AddIngredient();
    item->SetName(QStringLiteral("Quark"));
    item->SetAmount(250);
    auto editor = OpenEditor(&recipe);
    const int foodCount = data.Foods().Count();
    // Two calls on the editor's recipe and one on a scratch recipe must still add Quark to the
    // foods only once, with one prompt.
    editor->FormToRecipe(&editor->Recipe());
    editor->FormToRecipe(&editor->Recipe());
    TRecipe scratch(&data.Recipes());
    editor->FormToRecipe(&scratch);
    EXPECT_EQ(data.Foods().Count(), foodCount + 1);
    ASSERT_NE(data.Foods().FindByName(QStringLiteral("Quark")), nullptr);
    EXPECT_EQ(prompts.Asked().size(), 1);
}

TEST_F(RecipeRows, ExpandedSubRecipeFillsItsOwnSectionScaled)
{
    TRecipe *cake = data.Recipes().Add();
    cake->SetName(QStringLiteral("Kuchen"));
    // Four portions of 250 g make 1000 g; asking for 500 g scales every amount by 0.5, so 400 g
    // flour becomes 200 and 4 eggs become 2.
    cake->SetPortions(4);
    cake->SetWeightPerPortion(250);
    AddFoodIngredient(*cake, *Food("Mehl"), 400);
    TIngredient *eggs = cake->AddIngredient();
    eggs->SetName(QStringLiteral("Eier"));
    eggs->SetAmount(4);
    TIngredient wanted;
    wanted.SetAmount(500);
    wanted.SetUnit(gram);
    // The call fills a section named by RecipeListName with the cake's ingredients, scaled to the
    // wanted amount.
    rows.AddRecipeRow(*cake, wanted, QModelIndex(), true, QString());
    const QModelIndex section = rows.FindSectionNode(ingredientTree, RecipeListName(*cake, cake->MainGroupName(),
                                                                                     ExportSettings));
    ASSERT_TRUE(section.isValid());
    EXPECT_EQ(ChildNames(section), (QStringList{"Mehl", "Eier"}));
    EXPECT_DOUBLE_EQ(NodeDataOf(ingredientTree.index(0, 0, section))->Values[Rows::ValAmount], 200);
    EXPECT_DOUBLE_EQ(NodeDataOf(ingredientTree.index(1, 0, section))->Values[Rows::ValAmount], 2);

    // Without a portion weight the amounts stay.
    cake->SetWeightPerPortion(0);
    // Renamed so the second call builds a section under a new name and FindSectionNode finds that
    // one, not the first.
    cake->SetName(QStringLiteral("Torte"));
    rows.AddRecipeRow(*cake, wanted, QModelIndex(), true, QString());
    const QModelIndex plain = rows.FindSectionNode(ingredientTree, RecipeListName(*cake, cake->MainGroupName(),
                                                                                   ExportSettings));
    // With no portion weight there is no scale factor, so 400 stays 400.
    EXPECT_DOUBLE_EQ(NodeDataOf(ingredientTree.index(0, 0, plain))->Values[Rows::ValAmount], 400);
}

TEST_F(RecipeRows, CutRowsStayHiddenUntilTheNextCopy)
{
    for (const char *name : {"A", "B", "C"})
        AddFoodIngredient(*working, *Food(name), 1);
    rows.FillIngredientTree(*working);
    QList<QPair<int, bool>> hiddenCalls;
    // Records each hide or show the rows report, as row number and state.
    rows.OnRowHidden = [&](const QModelIndex &row, bool hidden) { hiddenCalls << qMakePair(row.row(), hidden); };
    const QModelIndexList selected{ingredientTree.index(0, 0), ingredientTree.index(2, 0)};
    // Cutting hides rows 0 and 2 and puts one clipboard entry per row, in selection order.
    rows.CopyIngredientRows(selected, true);
    EXPECT_TRUE(rows.RowHidden(selected[0]));
    EXPECT_TRUE(rows.RowHidden(selected[1]));
    EXPECT_FALSE(rows.RowHidden(ingredientTree.index(1, 0)));
    EXPECT_EQ(data.ProgramClipboard().CountOfKind(TClipboardKind::Ingredient), 2);
    EXPECT_TRUE(SameID(data.ProgramClipboard().GetItem(0)->ItemID, NodeDataOf(selected[0])->ID));

    // Copying without cutting replaces the clipboard's ingredient entries and shows the rows
    // hidden by the earlier cut again.
    rows.CopyIngredientRows({ingredientTree.index(1, 0)}, false);
    EXPECT_FALSE(rows.RowHidden(selected[0]));
    EXPECT_EQ(data.ProgramClipboard().CountOfKind(TClipboardKind::Ingredient), 1);
    // Hides and shows come in row order: 0 and 2 hidden, then 0 and 2 shown.
    EXPECT_EQ(hiddenCalls, (QList<QPair<int, bool>>{{0, true}, {2, true}, {0, false}, {2, false}}));
}

TEST_F(RecipeRows, SectionMovesKeepTheRowsOrder)
{
    for (const char *name : {"A", "B", "C"})
        AddFoodIngredient(*working, *Food(name), 1);
    rows.FillIngredientTree(*working);
    // The first move puts A into a new section Teig placed after B and C; the second moves B, now
    // at row 0, into it after A.
    rows.MoveToSection(ingredientTree, ingredientTree.index(0, 0), QStringLiteral("Teig"));
    rows.MoveToSection(ingredientTree, ingredientTree.index(0, 0), QStringLiteral("Teig"));
    EXPECT_EQ(TopNames(), (QStringList{"C", "Teig"}));
    const QModelIndex section = rows.FindSectionNode(ingredientTree, QStringLiteral("Teig"));
    EXPECT_EQ(ChildNames(section), (QStringList{"A", "B"}));
    EXPECT_EQ(rows.GetSection(ingredientTree, ingredientTree.index(1, 0, section)), QStringLiteral("Teig"));
    // Ungrouping puts the children back at top level in their order, ahead of the section row,
    // which stays.
    rows.UngroupChildren(ingredientTree, section);
    EXPECT_EQ(TopNames(), (QStringList{"C", "A", "B", "Teig"}));
    EXPECT_FALSE(NodeDataOf(ingredientTree.index(1, 0))->HasParent);
}

TEST_F(RecipeRows, UnitCellShowsTheScaleUnitsDisplayText)
{
    AddFoodIngredient(*working, *lentils, 300);
    rows.FillIngredientTree(*working);
    const QModelIndex row = ingredientTree.index(0, 0);
    const TScaleUnit *unit = data.ScaleUnits().FindByName(gram);
    // The unit text is built at read time from the setting, so changing it needs no refill; 300 is
    // the row's amount handed to GetDisplayText.
    Settings.ShowShortUnitNames = true;
    EXPECT_EQ(rows.GetNodeText(ingredientTree, row, Rows::ColUnit), unit->GetDisplayText(true, 300));
    Settings.ShowShortUnitNames = false;
    EXPECT_EQ(rows.GetNodeText(ingredientTree, row, Rows::ColUnit), unit->GetDisplayText(false, 300));
}

TEST_F(RecipeRows, EditorShowsTheRowsWithUnitDisplayTexts)
{
    Settings.ShowShortUnitNames = false;
    // The fixture's soup has a single lentils row and a first step, both shown in the editor's
    // trees.
    auto editor = OpenEditor(soup);
    const QAbstractItemModel *ingredients = ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").model();
    ASSERT_EQ(ingredients->rowCount(), 1);
    EXPECT_EQ(ingredients->index(0, Rows::ColName).data().toString(), QStringLiteral("Linsen"));
    const TScaleUnit *unit = data.ScaleUnits().FindUnit(QStringLiteral("Gramm"));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(ingredients->index(0, Rows::ColUnit).data().toString(), unit->GetDisplayText(false, 300));
    EXPECT_EQ(ControlNamed<TRecEditTreeView>(*editor, "vtOperations").model()->index(0, 0).data().toString(), QStringLiteral("Linsen weich kochen."));
}

// An amount that two decimals would show as none, such as the text import
// reads, shows the decimals it needs.
TEST_F(RecipeRows, EditorShowsASmallAmountWithTheDecimalsItNeeds)
{
    // Short names make the unit read kg; 0.003 would round to 0,00 with two decimals but shows as
    // 0,003.
    Settings.ShowShortUnitNames = true;
    TIngredient &ingredient = *soup->Ingredients().Items(0);
    ingredient.SetUnit(QStringLiteral("Kilogramm"));
    ingredient.SetAmount(0.003);
    auto editor = OpenEditor(soup);
    const QAbstractItemModel *ingredients = ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").model();
    ASSERT_EQ(ingredients->rowCount(), 1);
    EXPECT_EQ(ingredients->index(0, Rows::ColAmount).data().toString() + QLatin1Char(' ')
                  + ingredients->index(0, Rows::ColUnit).data().toString(),
              QStringLiteral("0,003 kg"));
}

TEST_F(RecipeRows, ShoppingListMergesTheSelectedRows)
{
    AddFoodIngredient(*working, *lentils, 300);
    AddFoodIngredient(*working, *lentils, 200, QStringLiteral("Sauce"));
    TIngredient *pepper = working->AddIngredient();
    pepper->SetName(QStringLiteral("Pfeffer"));
    // After filling, row 0 is the Sauce section, row 1 Linsen and row 2 Pfeffer, which has no
    // amount.
    rows.FillIngredientTree(*working);
    rows.StoreIngredients(*working);
    data.ShoppingList().Clear();
    const QModelIndex sauce = ingredientTree.index(0, 0);
    // The two lentil rows, 200 g and 300 g, merge into one entry of 500.
    rows.AddIngredientRowsToShoppingList({ingredientTree.index(0, 0, sauce), ingredientTree.index(1, 0)}, true);
    ASSERT_EQ(data.ShoppingList().Count(), 1);
    EXPECT_EQ(data.ShoppingList().Items(0)->Name(), QStringLiteral("Linsen"));
    EXPECT_DOUBLE_EQ(data.ShoppingList().Items(0)->Amount(), 500);
    // An empty selection with false still adds to the list: the count goes from 1 to 2.
    rows.AddIngredientRowsToShoppingList({}, false);
    EXPECT_EQ(data.ShoppingList().Count(), 2);
}

}

TEST_F(RecipeRows, SupplementsGoToTheShoppingListUnmerged)
{
    TFood *bakery = Food(QStringLiteral("Baguette"));
    TFoodGroup *baking = data.FoodGroups().Add();
    baking->SetName(QStringLiteral("Backwaren"));
    bakery->SetGroup(baking);
    TRecipe *dip = data.Recipes().Add();
    dip->SetName(QStringLiteral("Dip"));
    AddFoodIngredient(*dip, *lentils, 100);
    AddFoodIngredient(*dip, *lentils, 50);
    data.ShoppingList().Clear();
    // Dip names a recipe by ID, Baguette a food by name with no ID, and the third ID matches no
    // recipe, which adds nothing.
    rows.AddSupplementsToShoppingList({{QStringLiteral("Dip"), dip->ID()},
                                       {QStringLiteral("Baguette"), NoID},
                                       {QStringLiteral("Gelöscht"), dip->ID() + 1}});
    const TIngredientList &list = data.ShoppingList();
    ASSERT_EQ(list.Count(), 3);
    // The dip's two lentil ingredients arrive as separate entries, 100 and 50, not merged.
    EXPECT_DOUBLE_EQ(list.Items(0)->Amount(), 100);
    EXPECT_DOUBLE_EQ(list.Items(1)->Amount(), 50);
    EXPECT_EQ(list.Items(2)->Name(), QStringLiteral("Baguette"));
    // The food entry takes its food group's name as its group.
    EXPECT_EQ(list.Items(2)->Group(), QStringLiteral("Backwaren"));
    // The dip's own ingredients keep their empty group.
    EXPECT_TRUE(dip->Ingredients().Items(0)->Group().isEmpty());
}

TEST_F(RecipeRows, MarkColoursFollowTheStatusBits)
{
    const struct {
        int status;
        TColor color;
    } cases[] = {
        {Rows::stNoFood | Rows::stAmountMissing, 0xDDDDFF}, {Rows::stNoEnergy, 0xFFE9DA},
        {Rows::stNoEnergy | Rows::stNoPrice, 0xC0FCC0},      {Rows::stNoPrice | Rows::stNoWeight, 0xFFFFDD},
        {Rows::stNoWeight | Rows::stAmountMissing | Rows::stNoEnergy, 0xC5EBFF},
    };
    // For each mask of two or three bits StatusColor returns one colour, so the table pins which
    // colour wins for each combination.
    for (const auto &c : cases)
        EXPECT_EQ(Rows::StatusColor(c.status), toQColor(c.color)) << c.status;
    QStringList texts;
    for (const Rows::TLegendLine &line : Rows::Legend())
        texts << line.Text;
    EXPECT_EQ(texts, (QStringList{"kein Fehler", "Menge fehlt", "Kein Lebensmittel", "Gewicht undefiniert",
                                  "Preis fehlt", "Brennwert fehlt"}));
    EXPECT_EQ(Rows::Legend()[2].Color, toQColor(0xDDDDFF));
}

TEST_F(RecipeRows, EditorColoursFaultyRowsAfterACalculation)
{
    TIngredient *unknown = soup->AddIngredient();
    unknown->SetName(QStringLiteral("Unbekannt"));
    unknown->SetAmount(1);
    auto editor = OpenEditor(soup);
    const QAbstractItemModel *model = ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").model();
    // Backgrounds before any calculation, kept to compare with later.
    const QVariant plain = model->index(1, 0).data(Qt::BackgroundRole);
    const QVariant lentilsPlain = model->index(0, 0).data(Qt::BackgroundRole);
    EXPECT_EQ(ControlNamed<QListWidget>(*editor, "lbIngrLegend").item(4)->background().color(), toQColor(0xC0FCC0));

    (void)editor->Rows().ComputeWeightPerPortion(false, 1);
    // Marks appear only after a calculation; the weight computation turns them on.
    EXPECT_TRUE(editor->Rows().ShowMarks());
    EXPECT_EQ(model->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), toQColor(0xDDDDFF));
    // The weight calculation finds the lentils' grams: no fault to mark.
    EXPECT_EQ(model->index(0, 0).data(Qt::BackgroundRole), lentilsPlain);
    // Turning marks off gives the faulty row its plain background again.
    editor->Rows().SetShowMarks(false);
    EXPECT_EQ(model->index(1, 0).data(Qt::BackgroundRole), plain);
}

TEST_F(RecipeRows, LongStepsGetRowsHighEnoughForTheirWrappedText)
{
    Rows::TStepTextMetrics metrics;
    metrics.TextWidth = 120;
    metrics.Indentation = 40;
    metrics.RowHeight = 18;
    // Text width, indentation and row height drive how step texts wrap; the font is left as the
    // metrics were constructed.
    rows.SetStepTextMetrics(metrics);
    const QString longText = QStringLiteral("Die Zwiebeln schälen, fein würfeln und in Butter glasig dünsten, "
                                            "dann mit Brühe ablöschen und zwanzig Minuten köcheln lassen.");
    TOperation shortStep;
    shortStep.SetText(QStringLiteral("Salzen."));
    TOperation longStep;
    longStep.SetText(longText);
    const QModelIndex shortRow = rows.AddStepRow(&shortStep, QString(), QModelIndex());
    const QModelIndex longRow = rows.AddStepRow(&longStep, QString(), QModelIndex());
    // A step that fits keeps NodeHeight 0.
    EXPECT_EQ(stepTree.NodeHeight(shortRow), 0);
    // The stored height divided by the font's line spacing counts the wrapped lines; this text
    // needs at least four at width 120.
    const int lines = stepTree.NodeHeight(longRow) / QFontMetrics(metrics.Font).lineSpacing();
    EXPECT_GE(lines, 4);
    // The model reports the stored height as the row's size hint; row 1 is the long step.
    EXPECT_EQ(stepTree.index(1, 0).data(Qt::SizeHintRole).toSize().height(), stepTree.NodeHeight(longRow));
    // In a section the text has less room.
    const int topLevelHeight = stepTree.NodeHeight(longRow);
    // Inside a section the row is indented, so the same text wraps into more lines and needs more
    // height.
    const QModelIndex moved = rows.MoveToSection(stepTree, longRow, QStringLiteral("Sauce"));
    EXPECT_GT(stepTree.NodeHeight(moved), topLevelHeight);
}
