/*
 * Tests the behaviour of a single recipe inside a recipe list. It covers the settings taken over
 * from the list, setters that report only real changes, person names, usage dates, groups with
 * their kind lines, origin and texts, update brackets, food links, opening links and deletion. The
 * fixture adds one recipe to the list and counts the list's change and last-used events. Tests
 * reset the counter wherever earlier steps would already have counted.
 */
#include "model/Recipe.h"
#include "model/RecipeImageList.h"
#include "platform/DateTimeValue.h"
#include "util/PromptService.h"

#include "RecipeTestSupport.h"

namespace {

class RecipeItem : public RecipeKitchen
{
protected:
    void SetUp() override
    {
        RecipeKitchen::SetUp();
        dish = recipes.Add();
        // The handlers are installed after the dish is added, so the counters start at zero for
        // each test.
        recipes.SetOnChange(TRecipeList::ChangeEvent([this](TRecipeList &, TRecipe *, TDataChange) { ++changes; }));
        recipes.SetOnLastUsedChanged(
            TRecipeList::ChangeEvent([this](TRecipeList &, TRecipe *, TDataChange) { ++lastUsedEvents; }));
    }

    TRecipeGroup *group(const QString &name)
    {
        TRecipeGroup *added = groups.Add();
        added->SetName(name);
        return added;
    }

    TRecipe *dish = nullptr;
    int changes = 0;
    int lastUsedEvents = 0;
};

TEST_F(RecipeItem, NewRecipeTakesTheListsSettings)
{
    recipes.SetUsePNGImageFormat(true);
    recipes.SetCaloricScale(TCaloricScale::csCalories);
    TRecipe *second = recipes.Add();
    EXPECT_TRUE(second->UsePNGImageFormat());
    EXPECT_TRUE(second->Images().UsePNG());
    EXPECT_EQ(second->CaloricScale(), TCaloricScale::csCalories);
    EXPECT_EQ(second->ScaleUnits(), &units);
    EXPECT_EQ(second->Ingredients().FoodList(), &foods);
    // A newly added recipe starts modified and public, and its file position is -1 until it is
    // read from a file.
    EXPECT_TRUE(second->Modified());
    EXPECT_TRUE(second->Public());
    EXPECT_EQ(second->FilePosition(), -1);

    // A recipe created outside any list has no owner and keeps the default picture format.
    TRecipe buffer;
    EXPECT_EQ(buffer.Owner(), nullptr);
    EXPECT_FALSE(buffer.UsePNGImageFormat());
}

// An imported recipe that already holds pictures stores them as the list it joins does.
TEST_F(RecipeItem, AnAdoptedRecipesPicturesTakeTheNewListsFormat)
{
    TRecipeList imported;
    TRecipe *arriving = imported.Add();
    arriving->AddPicture(QImage(4, 3, QImage::Format_RGB32));
    ASSERT_FALSE(arriving->Images().UsePNG());
    recipes.SetUsePNGImageFormat(true);
    std::vector<std::unique_ptr<TRecipe>> taken = imported.TakeAll();
    ASSERT_EQ(taken.size(), 1U);
    // Adopting switches the recipe's pictures to the adopting list's format.
    const TRecipe *adopted = recipes.Adopt(std::move(taken.front()));
    EXPECT_TRUE(adopted->UsePNGImageFormat());
    EXPECT_TRUE(adopted->Images().UsePNG());
}

TEST_F(RecipeItem, SettersChangeOnlyOnNewValues)
{
    dish->SetName(QStringLiteral("Suppe"));
    const double stamped = dish->Timestamp();
    changes = 0;
    setClock(FixedTime.addSecs(120));
    // Setting the same name again fires nothing and leaves the timestamp alone, even though the
    // clock has moved 120 seconds.
    dish->SetName(QStringLiteral("Suppe"));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(dish->Timestamp(), stamped);
    dish->SetSource(QString(100, QLatin1Char('q')));
    // A 100-character source is cut to 80. As the value changed, it counts as one change and the
    // timestamp advances.
    EXPECT_EQ(dish->Source().size(), 80);
    EXPECT_EQ(changes, 1);
    EXPECT_GT(dish->Timestamp(), stamped);
}

TEST_F(RecipeItem, TotalsMarkTheirValuesAsSet)
{
    dish->SetFlags({TRecipeFlag::rfVegan});
    // Flags alone do not mark values as set; a total such as the caloric value does.
    EXPECT_FALSE(dish->ValuesSet());
    dish->SetCaloricValue(800);
    EXPECT_TRUE(dish->ValuesSet());
}

TEST_F(RecipeItem, PersonsCompareWithoutCase)
{
    dish->SetPersons(QStringLiteral("Anna,Bert"));
    changes = 0;
    // "anna" matches the existing "Anna" regardless of case, so nothing is added and no change
    // fires.
    dish->AddPerson(QStringLiteral("anna"));
    EXPECT_EQ(changes, 0);
    dish->RemovePerson(QStringLiteral("BERT"));
    EXPECT_EQ(dish->Persons(), QStringLiteral("Anna"));
    dish->AddPerson(QStringLiteral("Carl Otto"));
    QStringList names;
    EXPECT_EQ(dish->GetPersons(names), 2);
    EXPECT_EQ(names.last(), QStringLiteral("Carl Otto"));
    // Names containing a space are quoted in the stored comma-separated text.
    EXPECT_EQ(dish->Persons(), QStringLiteral("Anna,\"Carl Otto\""));
}

TEST_F(RecipeItem, UsageDates)
{
    const double march10 = DateTimeValue::fromDate(QDate(2024, 3, 10)) + 0.5;
    const double march1 = DateTimeValue::fromDate(QDate(2024, 3, 1));
    dish->SetLastUsed(march10);
    EXPECT_EQ(lastUsedEvents, 1);
    // An earlier date adds a usage day but neither moves LastUsed nor fires the last-used event.
    // SetLastUsed already recorded the first of the two days.
    dish->AddUsageDate(march1);
    EXPECT_EQ(dish->LastUsed(), march10);
    EXPECT_EQ(dish->UsageDays().size(), 2u);
    EXPECT_EQ(lastUsedEvents, 1);
    const double march11 = march10 + 1;
    // A later date becomes the new LastUsed and fires the event a second time.
    dish->AddUsageDate(march11);
    EXPECT_EQ(dish->LastUsed(), march11);
    EXPECT_EQ(lastUsedEvents, 2);
    EXPECT_TRUE(dish->HasUsageDays());
}

TEST_F(RecipeItem, MainGroupAndKinds)
{
    TRecipeGroup *soups = group(QStringLiteral("Suppen"));
    TRecipeGroup *starters = group(QStringLiteral("Vorspeisen"));
    dish->SetMainGroup(soups);
    EXPECT_EQ(dish->GroupCount(), 1);
    // Setting a main group on a recipe without groups adds it with an empty kind line.
    EXPECT_EQ(dish->GroupKinds(), QStringList{QString()});
    EXPECT_EQ(dish->GetGroup(1), nullptr);
    EXPECT_EQ(dish->MainGroupName(), QStringLiteral("Suppen"));

    dish->SetGroupKinds({QStringLiteral("Suppen;Eintopf"), QStringLiteral("Vorspeisen;kalt")});
    dish->AddGroup(starters);
    // Making another group the main one moves it and its kind line to the front.
    dish->SetMainGroup(starters);
    EXPECT_EQ(dish->MainGroup(), starters);
    EXPECT_EQ(dish->GroupKinds().first(), QStringLiteral("Vorspeisen;kalt"));
    EXPECT_EQ(dish->KindText(), QStringLiteral("kalt"));
    EXPECT_EQ(dish->GroupKind(QStringLiteral("Suppen"), false), QStringLiteral("Eintopf"));
    EXPECT_EQ(dish->GroupsText(0, QLatin1Char(',')), QStringLiteral("Vorspeisen,Suppen"));

    // Deleting by position removes that group's kind line, whatever the list order.
    dish->DeleteGroup(1);
    EXPECT_EQ(dish->GroupCount(), 1);
    EXPECT_EQ(dish->GroupKinds(), QStringList{QStringLiteral("Vorspeisen;kalt")});
    EXPECT_EQ(dish->IndexOfGroupName(QStringLiteral("vorspeisen")), 0);
}

TEST_F(RecipeItem, KindLineWithoutGroupName)
{
    group(QStringLiteral("Suppen"));
    dish->SetGroupKinds({QStringLiteral(";Eintopf")});
    // A kind line without a group name matches any group only when the second argument is true.
    EXPECT_EQ(dish->IndexOfGroupKind(QStringLiteral("Suppen"), true), 0);
    EXPECT_EQ(dish->IndexOfGroupKind(QStringLiteral("Suppen"), false), -1);
    // A named kind line is added rather than overwriting the unnamed one; a second call for the
    // same group replaces its line.
    dish->SetGroupKind(QStringLiteral("Suppen"), QStringLiteral("klar"));
    EXPECT_EQ(dish->GroupKinds().last(), QStringLiteral("Suppen;klar"));
    dish->SetGroupKind(QStringLiteral("Suppen"), QStringLiteral("gebunden"));
    EXPECT_EQ(dish->GroupKinds().size(), 2);
    EXPECT_EQ(dish->GroupKinds().last(), QStringLiteral("Suppen;gebunden"));
}

TEST_F(RecipeItem, OriginAndTexts)
{
    TOrigin *italy = origins.Add();
    italy->SetName(QStringLiteral("Italien"));
    dish->SetOrigin(italy);
    EXPECT_EQ(dish->OriginName(), QStringLiteral("Italien"));
    changes = 0;
    TRecipe *plain = recipes.Add();
    // Adding a recipe counts as a change, so the counter is reset again before the setter being
    // measured.
    changes = 0;
    plain->SetOrigin(nullptr);
    EXPECT_EQ(changes, 1);

    dish->SetFlags({TRecipeFlag::rfVegetarian, TRecipeFlag::rfLowFat});
    dish->SetTypes({TRecipeType::rtSupplement, TRecipeType::rtDessert});
    EXPECT_EQ(dish->FlagsText(), QStringLiteral("vegetarisch, fettarm"));
    // The type text lists types in a fixed order, not in the order they were given, and rtDessert
    // is taken as the main type.
    EXPECT_EQ(dish->TypesText(), QStringLiteral("Nachspeise, Beilage"));
    EXPECT_EQ(dish->MainType(), TRecipeType::rtDessert);
    EXPECT_EQ(RecipeTypeKey(TRecipeType::rtSupplement), QStringLiteral("rtSuppplement"));
}

TEST_F(RecipeItem, UpdateBracketReportsOnce)
{
    dish->SetName(QStringLiteral("vorher"));
    BinaryWriter saved;
    ASSERT_TRUE(dish->WriteToStream(saved));
    recipes.SetModified(false);
    changes = 0;
    // Changes between BeginUpdate and EndUpdate are reported once, on EndUpdate, and mark the list
    // as modified.
    dish->BeginUpdate();
    dish->SetName(QStringLiteral("nachher"));
    dish->SetPortions(4);
    EXPECT_EQ(changes, 0);
    dish->EndUpdate();
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(recipes.Modified());
}

TEST_F(RecipeItem, FoodLinks)
{
    TFood *butter = food(QStringLiteral("Butter"));
    TIngredient *item = ingredient(*dish, *butter, 50);
    EXPECT_TRUE(dish->UsesFood(butter->ID()));
    // Unlinking keeps the ingredient's name, so RelinkFoods can find the food again by that name.
    dish->UnlinkFood(butter->ID());
    EXPECT_FALSE(dish->UsesFood(butter->ID()));
    EXPECT_EQ(item->Name(), QStringLiteral("Butter"));
    dish->RelinkFoods();
    EXPECT_TRUE(dish->UsesFood(butter->ID()));
    item->SetName(QStringLiteral("Margarine"));
    item->SetType(TIngredientType::Food);
    // An ingredient typed as food whose name matches no food is reset to None.
    dish->RelinkFoods();
    EXPECT_EQ(item->Type(), TIngredientType::None);
}

TEST_F(RecipeItem, LinksOpenOnlyWhenAllowed)
{
    TScriptedPromptService prompts;
    TScopedPromptService scope(prompts);
    // An empty link neither opens anything nor asks anything.
    dish->OpenLink();
    EXPECT_TRUE(prompts.OpenedLinks().isEmpty());
    EXPECT_TRUE(prompts.Asked().isEmpty());
    dish->SetLink(QStringLiteral("https://example.org/rezept"));
    dish->OpenLink();
    EXPECT_EQ(prompts.OpenedLinks().size(), 1);
    dish->SetLink(QStringLiteral("/bin/sh"));
    // A local program path is not opened; it produces exactly one error message instead.
    dish->OpenLink();
    EXPECT_EQ(prompts.OpenedLinks().size(), 1);
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Kind, TMsgKind::Error);
}

TEST_F(RecipeItem, DeleteRemovesItFromTheList)
{
    TRecipe *other = recipes.Add();
    dish->AddIngredient();
    // Delete removes the recipe from its owning list, leaving the other recipe at index 0.
    dish->Delete();
    EXPECT_EQ(recipes.Count(), 1);
    EXPECT_EQ(recipes.Items(0), other);
}

} // namespace
