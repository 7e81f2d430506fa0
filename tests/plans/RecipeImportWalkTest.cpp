/*
 * Tests ImportRecipesIntoDatabase, which takes recipes from the import lists of a TData into its
 * database, together with ListedForImport and RecipeImportReport. The fixture adds recipes to the
 * import list and to the database. run hands every imported recipe, in list order, to the walk
 * with the given rules and a question callback. The callback answers duplicate questions from a
 * scripted list and counts each call in questions, so a test sees how often the walk asked.
 * countNamed then shows how many database recipes carry a name.
 */
#include "StoreTestSupport.h"

#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Person.h"
#include "model/PersonList.h"
#include "model/Recipe.h"
#include "model/RecipeFilter.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "plans/RecipeImportWalk.h"
#include "store/Data.h"
#include "store/ResultList.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

// prompts must be declared before promptScope, because members are built in declaration order and
// promptScope takes prompts when it is built.
struct RecipeImportWalkTest : ::testing::Test {
    SettingsGuard guard;
    TScriptedPromptService prompts;
    TScopedPromptService promptScope{prompts};
    TData data;
    // Counts every call of run's question callback. It is not reset between runs in one test, so
    // the answers of a later run are picked by the running total.
    int questions = 0;

    void SetUp() override { ScaleUnitsLoaded = false; }

    TRecipe *importRecipe(const QString &name, TRecipeGroup *group = nullptr)
    {
        TRecipe *recipe = data.ImpRecipes().Add();
        recipe->SetName(name);
        if (group)
            recipe->AddGroup(group);
        return recipe;
    }
    TRecipe *databaseRecipe(const QString &name)
    {
        TRecipe *recipe = data.Recipes().Add();
        recipe->SetName(name);
        return recipe;
    }
    std::vector<TRecipe *> allImported() const
    {
        std::vector<TRecipe *> list;
        for (int i = 0; i < data.ImpRecipes().Count(); ++i)
            list.push_back(data.ImpRecipes().Items(i));
        return list;
    }
    // Passes the whole import list in its current order. answers is copied into the callback, and
    // each question takes the entry at the running count. With {mrAll}, the first question gets
    // mrAll and any later one gets mrNo, the fallback past the end of the list.
    TRecipeImportOutcome run(const TRecipeImportRules &rules, std::vector<TModalResult> answers = {})
    {
        return ImportRecipesIntoDatabase(
            data, allImported(), rules,
            [&, answers](const QString &) {
                const auto index = std::size_t(questions++);
                return index < answers.size() ? answers[index] : TModalResult::mrNo;
            },
            nullptr);
    }
    // Compares without case, so "Brot" and "BROT" are both counted; each match adds the
    // comparison's bool as 1.
    int countNamed(const QString &name) const
    {
        int count = 0;
        for (int i = 0; i < data.Recipes().Count(); ++i)
            count += data.Recipes().Items(i)->Name().compare(name, Qt::CaseInsensitive) == 0;
        return count;
    }
};

} // namespace

// Three names each exist in both the database and the import list. The one mrAll answer to the
// first question takes all three as second copies, so the callback runs once, each name counts
// twice and the result list holds the three taken.
TEST_F(RecipeImportWalkTest, AllTakesEveryFurtherDuplicateWithoutAsking)
{
    for (const QString &name : {QStringLiteral("Suppe"), QStringLiteral("Salat"), QStringLiteral("Brot")}) {
        databaseRecipe(name);
        importRecipe(name);
    }
    run({}, {TModalResult::mrAll});
    EXPECT_EQ(questions, 1);
    for (const QString &name : {QStringLiteral("Suppe"), QStringLiteral("Salat"), QStringLiteral("Brot")})
        EXPECT_EQ(countNamed(name), 2) << name.toStdString();
    EXPECT_EQ(data.ResultList().Count(), 3);
}

TEST_F(RecipeImportWalkTest, CancelEndsTheWalkKeepingWhatWasTaken)
{
    // The walk order is Neu, Alt, Später. Neu has no duplicate and is taken without a question.
    // Alt's question is answered mrCancel, which leaves the database copy alone and stops before
    // Später. The report counts the one recipe taken.
    importRecipe(QStringLiteral("Neu"));
    databaseRecipe(QStringLiteral("Alt"));
    importRecipe(QStringLiteral("Alt"));
    importRecipe(QStringLiteral("Später"));
    run({}, {TModalResult::mrCancel});
    EXPECT_EQ(countNamed(QStringLiteral("Neu")), 1);
    EXPECT_EQ(countNamed(QStringLiteral("Alt")), 1);
    EXPECT_EQ(countNamed(QStringLiteral("Später")), 0);
    EXPECT_EQ(RecipeImportReport(data.ResultList().Count(), 0),
              QStringLiteral("1 Rezepte wurden hinzugefügt oder ergänzt. In der Rezeptliste werden nur neue oder "
                             "geänderte Datensätze angezeigt."));
}

TEST_F(RecipeImportWalkTest, NewOnlyListsDuplicatesOnlyWhenTheyComplete)
{
    // The imported name differs only in case, so it is a duplicate. Under NewOnly it is listed
    // only when CompleteData is on. The run then fills the missing source into the database recipe
    // instead of adding a recipe, and asks nothing.
    databaseRecipe(QStringLiteral("Kuchen"));
    TRecipe *imported = importRecipe(QStringLiteral("kuchen"));
    imported->SetSource(QStringLiteral("Oma"));
    TRecipeImportRules rules{TDuplicateRule::NewOnly, false};
    EXPECT_FALSE(ListedForImport(*imported, data.Recipes(), rules));
    rules.CompleteData = true;
    ASSERT_TRUE(ListedForImport(*imported, data.Recipes(), rules));
    run(rules);
    EXPECT_EQ(data.Recipes().Count(), 1);
    EXPECT_EQ(data.Recipes().Items(0)->Source(), QStringLiteral("Oma"));
    EXPECT_EQ(data.ResultList().Count(), 1);
    EXPECT_EQ(questions, 0);
}

TEST_F(RecipeImportWalkTest, UnknownGroupIsMadeOnceAndUnknownPersonsAreDropped)
{
    // The group exists only among the import groups and both recipes use it, so the run must
    // create it once, with its name and color, and give it to both. Of the two person names, only
    // the one already in the database person list is kept.
    TRecipeGroup *group = data.ImpRecipeGroups().Add();
    group->SetName(QStringLiteral("Gebäck"));
    group->SetColor(QColor(10, 20, 30));
    data.PersonList().Add()->SetName(QStringLiteral("Anna"));
    TRecipe *first = importRecipe(QStringLiteral("Kekse"), group);
    first->SetPersonList({QStringLiteral("Anna"), QStringLiteral("Fremder")});
    importRecipe(QStringLiteral("Waffeln"), group);
    run({});
    ASSERT_EQ(data.RecipeGroups().Count(), 1);
    const TRecipeGroup *made = data.RecipeGroups().Items(0);
    EXPECT_EQ(made->Name(), QStringLiteral("Gebäck"));
    EXPECT_EQ(made->Color(), QColor(10, 20, 30));
    for (const QString &name : {QStringLiteral("Kekse"), QStringLiteral("Waffeln")})
        EXPECT_EQ(data.Recipes().FindByName(name)->MainGroup(), made);
    QStringList persons;
    data.Recipes().FindByName(QStringLiteral("Kekse"))->GetPersons(persons);
    EXPECT_EQ(persons, QStringList{QStringLiteral("Anna")});
}

TEST_F(RecipeImportWalkTest, FullGroupListLeavesTheRecipeWithoutGroupAndSaysSo)
{
    // Filling the database group list up to MaxCount leaves no room for the imported group. The
    // recipe is taken with no main group, and the outcome counts it for the report's last
    // sentence.
    for (int i = 0; i < TRecipeGroupList::MaxCount; ++i)
        data.RecipeGroups().Add()->SetName(QStringLiteral("G%1").arg(i));
    TRecipeGroup *group = data.ImpRecipeGroups().Add();
    group->SetName(QStringLiteral("Neu"));
    importRecipe(QStringLiteral("Eintopf"), group);
    const TRecipeImportOutcome outcome = run({});
    EXPECT_EQ(data.Recipes().FindByName(QStringLiteral("Eintopf"))->MainGroup(), nullptr);
    EXPECT_TRUE(RecipeImportReport(1, outcome.WithoutGroupOrOrigin)
                    .endsWith(QStringLiteral(" 1 Rezepte wurden ohne Gruppe oder Herkunft übernommen, weil die Liste "
                                             "voll ist (höchstens 64 Einträge).")));
}

TEST_F(RecipeImportWalkTest, MainRecipeLinksTheDatabaseRecipeMadeInThisRun)
{
    // Torte's ingredient line points at the imported Boden, which also has a namesake in the
    // database, and mrAll takes it as a second Boden. The import list is cleared before the
    // checks. The line must then carry the ID and pointer of the Boden found in the result list,
    // not those of the older database one.
    TRecipe *main = importRecipe(QStringLiteral("Torte"));
    TRecipe *sub = importRecipe(QStringLiteral("Boden"));
    TIngredient *line = main->Ingredients().Add();
    line->SetType(TIngredientType::Recipe);
    line->SetName(QStringLiteral("Boden"));
    line->SetRecipe(*sub);
    databaseRecipe(QStringLiteral("Boden"));
    TRecipeImportRules rules;
    rules.MainRecipeName = QStringLiteral("Torte");
    run(rules, {TModalResult::mrAll});
    data.ImpRecipes().Clear();
    const TRecipe *taken = nullptr;
    for (TRecipe *recipe : data.ResultList().Recipes())
        if (recipe->Name() == QStringLiteral("Boden"))
            taken = recipe;
    ASSERT_NE(taken, nullptr);
    const TRecipe *torte = data.Recipes().FindByName(QStringLiteral("Torte"));
    ASSERT_EQ(torte->Ingredients().Count(), 1);
    EXPECT_EQ(torte->Ingredients().Items(0)->LinkID(), taken->ID());
    EXPECT_EQ(torte->Ingredients().Items(0)->Recipe(), taken);
}

TEST_F(RecipeImportWalkTest, MissingFoodsComeFromTheImportTableByLinkElseByName)
{
    // Three import foods share one import group. The first line, named Mehl, links by ID to the
    // import food Weizenmehl, so it must get 348 calories rather than the 1 of the import food
    // named Mehl. Zucker is found by name, with 400. Safran is in neither table and is made with 0
    // calories and no group. Only three database foods appear, under the line names, and one group
    // is made.
    TFoodGroup *baking = data.ImpFoodGroups().Add();
    baking->SetName(QStringLiteral("Backzutaten"));
    const auto importFood = [&](const QString &name, double calories) {
        TFood *food = data.ImpFoods().Add();
        food->SetName(name);
        food->SetCaloricValue(calories);
        food->SetGroup(baking);
        return food;
    };
    const TFood *linked = importFood(QStringLiteral("Weizenmehl"), 348);
    importFood(QStringLiteral("Mehl"), 1);
    importFood(QStringLiteral("Zucker"), 400);
    TRecipe *recipe = importRecipe(QStringLiteral("Rührkuchen"));
    for (const QString &name : {QStringLiteral("Mehl"), QStringLiteral("Zucker"), QStringLiteral("Safran")}) {
        TIngredient *line = recipe->AddIngredient();
        line->SetType(TIngredientType::Food);
        line->SetName(name);
    }
    recipe->Ingredients().Items(0)->SetLinkID(linked->ID());
    TRecipeImportRules rules;
    rules.Options |= TImportOption::Foods;
    run(rules);

    ASSERT_EQ(data.Foods().Count(), 3);
    ASSERT_EQ(data.FoodGroups().Count(), 1);
    const TFoodGroup *made = data.FoodGroups().Items(0);
    EXPECT_EQ(made->Name(), QStringLiteral("Backzutaten"));
    const struct {
        QString name;
        double calories;
        const TFoodGroup *group;
    } expected[] = {{QStringLiteral("Mehl"), 348, made}, {QStringLiteral("Zucker"), 400, made},
                    {QStringLiteral("Safran"), 0, nullptr}};
    const TRecipe *taken = data.Recipes().FindByName(QStringLiteral("Rührkuchen"));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name.toStdString());
        const TFood *food = data.Foods().FindByName(expected[i].name);
        ASSERT_NE(food, nullptr);
        EXPECT_EQ(food->CaloricValue(), expected[i].calories);
        EXPECT_EQ(food->Group(), expected[i].group);
        // Each ingredient line, in its own order, must now link to the database food made for it.
        EXPECT_EQ(taken->Ingredients().Items(i)->LinkID(), food->ID());
    }
}

TEST_F(RecipeImportWalkTest, ARecipeTakenInThisRunCountsAsExistingForTheNextOfItsName)
{
    // Both names are imported and neither is in the database. The first is taken, and the second
    // then meets it as a duplicate, so one question is asked and its mrNo keeps the count at one.
    importRecipe(QStringLiteral("Brot"));
    importRecipe(QStringLiteral("BROT"));
    run({}, {TModalResult::mrNo});
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(countNamed(QStringLiteral("Brot")), 1);
}

TEST_F(RecipeImportWalkTest, EveryRecipeChosenMovesThemAndKeepsTheDeclinedInTheImportList)
{
    // When the recipes passed are the whole import list, the taken ones are moved. The same object
    // now belongs to the database under a new ID and keeps its ingredients. The declined Brot is
    // left as the only import entry and can still be found by name.
    databaseRecipe(QStringLiteral("Brot"));
    TRecipe *soup = importRecipe(QStringLiteral("Suppe"));
    soup->AddIngredient()->SetName(QStringLiteral("Lauch"));
    const TItemID importID = soup->ID();
    importRecipe(QStringLiteral("Brot"));
    importRecipe(QStringLiteral("Salat"));
    run({}, {TModalResult::mrNo});
    // The same recipe, now a new one of the database.
    ASSERT_EQ(data.Recipes().FindByName(QStringLiteral("Suppe")), soup);
    EXPECT_EQ(soup->Owner(), &data.Recipes());
    EXPECT_NE(soup->ID(), importID);
    EXPECT_EQ(data.Recipes().FindByID(soup->ID()), soup);
    ASSERT_EQ(soup->IngredientCount(), 1);
    EXPECT_EQ(soup->GetIngredient(0)->Name(), QStringLiteral("Lauch"));
    EXPECT_EQ(countNamed(QStringLiteral("Salat")), 1);
    EXPECT_EQ(data.ResultList().Count(), 2);
    ASSERT_EQ(data.ImpRecipes().Count(), 1);
    EXPECT_EQ(data.ImpRecipes().Items(0)->Name(), QStringLiteral("Brot"));
    EXPECT_EQ(data.ImpRecipes().FindByName(QStringLiteral("Brot")), data.ImpRecipes().Items(0));

    // Some of them chosen: copies, the import list stays as it is.
    TRecipe *cake = importRecipe(QStringLiteral("Kuchen"));
    (void)ImportRecipesIntoDatabase(data, {cake}, {}, [](const QString &) { return TModalResult::mrNo; }, nullptr);
    // Kuchen alone was passed while Brot was still in the import list, so Kuchen is copied: the
    // import list keeps both entries, Kuchen still belongs to it, and the database gains one copy.
    EXPECT_EQ(data.ImpRecipes().Count(), 2);
    EXPECT_EQ(cake->Owner(), &data.ImpRecipes());
    EXPECT_EQ(countNamed(QStringLiteral("Kuchen")), 1);
}

// Chosen in another order, every recipe still moves: the database takes them in
// the order chosen, and a list that folds its filter keys during the walk
// filters them by the texts they end with.
TEST_F(RecipeImportWalkTest, EveryRecipeChosenInAnotherOrderMovesAndFiltersByItsFinalTexts)
{
    // The reversed order is Lauchtorte, Salat, Brot, Suppe. Brot is declined, so after its own
    // Brot the database holds Lauchtorte, Salat and Suppe, and Items(1) and Items(3) are the moved
    // objects themselves. Before the walk, the one ingredient of Lauchtorte, the main recipe, is
    // turned into a recipe line named salat.
    data.Recipes().SetFoldsKeysAfterUpdate(true);
    databaseRecipe(QStringLiteral("Brot"));
    const std::array names{QStringLiteral("Suppe"), QStringLiteral("Brot"), QStringLiteral("Salat"),
                           QStringLiteral("Lauchtorte")};
    for (const QString &name : names)
        importRecipe(name)->AddIngredient()->SetName(QStringLiteral("Lauch"));
    std::vector<TRecipe *> chosen = allImported();
    std::reverse(chosen.begin(), chosen.end());
    TRecipeImportRules rules;
    rules.MainRecipeName = QStringLiteral("Lauchtorte");
    chosen.front()->GetIngredient(0)->SetType(TIngredientType::Recipe);
    chosen.front()->GetIngredient(0)->SetName(QStringLiteral("salat"));
    (void)ImportRecipesIntoDatabase(data, chosen, rules, [](const QString &) { return TModalResult::mrNo; }, nullptr);

    QStringList order;
    for (int i = 0; i < data.Recipes().Count(); ++i)
        order << data.Recipes().Items(i)->Name();
    EXPECT_EQ(order, QStringList({"Brot", "Lauchtorte", "Salat", "Suppe"}));
    EXPECT_EQ(data.Recipes().Items(1), chosen[0]);
    EXPECT_EQ(data.Recipes().Items(3), chosen[3]);
    ASSERT_EQ(data.ImpRecipes().Count(), 1);
    EXPECT_EQ(data.ImpRecipes().Items(0)->Name(), QStringLiteral("Brot"));

    // Runs the ingredient filter on the database list, checks each passing recipe against Matches
    // on its own and returns the names sorted.
    const auto filtered = [&](const QString &ingredients) {
        data.Recipes().Filter()->SetIngredients(ingredients);
        data.Recipes().Filter()->SetActive(true);
        data.Recipes().ApplyFilter();
        QStringList passing;
        for (const TRecipe *recipe : data.Recipes().FilteredRecipes()) {
            EXPECT_TRUE(data.Recipes().Filter()->Matches(*recipe)) << recipe->Name().toStdString();
            passing << recipe->Name();
        }
        passing.sort();
        return passing;
    };
    // A recipe without ingredients passes any.
    EXPECT_EQ(filtered(QStringLiteral("lauch")), QStringList({"Brot", "Salat", "Suppe"}));
    // SALAT matches Lauchtorte by its final ingredient text, and Brot because it has no
    // ingredients. lauch leaves out Lauchtorte, whose Lauch line was renamed.
    EXPECT_EQ(filtered(QStringLiteral("SALAT")), QStringList({"Brot", "Lauchtorte"}));
}

// The third argument counts the pictures left out and adds a sentence after the two usual ones.
TEST(RecipeImportReportTest, NamesThePicturesLeftOutForTheirSizeOrNumber)
{
    EXPECT_EQ(RecipeImportReport(2, 0, 3),
              QStringLiteral("2 Rezepte wurden hinzugefügt oder ergänzt. In der Rezeptliste werden nur neue oder "
                             "geänderte Datensätze angezeigt. 3 Bilder der Datei wurden nicht übernommen, weil sie zu "
                             "groß sind (beim Lesen mehr Arbeitsspeicher als das Achtfache ihrer Datei und 64 MB oder "
                             "als 256 MB, oder eine Seite länger als 16.384 Bildpunkte), ihr Rezept schon 100 Bilder "
                             "hat oder die Bilder der Datei zusammen mehr Arbeitsspeicher bräuchten als das Achtfache "
                             "der Datei und 64 MB."));
}
