/*
 * Checks how meal-plan entries tie to recipes. The fixture links the plan to a recipe list holding
 * one recipe named Suppe. addEdited serializes an entry, alters its bytes, reads it back under a
 * given file version and adds the copy to the plan. Entries find their recipe by identifier first
 * and by stored name otherwise, and GetRecipeNames and SetRecipe are checked against stale and
 * missing names.
 */
#include "model/MenuList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <gtest/gtest.h>

namespace {

class MenuListRecipes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        soup = recipes.Add();
        soup->SetName(QStringLiteral("Suppe"));
        // Without this link the plan's entries cannot resolve any recipe.
        plan.SetRecipes(&recipes);
    }

    // The entry as the file holds it, read back through the given edit of its bytes.
    TMenuListItem *addEdited(const TMenuListItem &entry, const QString &version,
                             const std::function<void(QByteArray &)> &edit)
    {
        BinaryWriter writer;
        entry.WriteToStream(writer);
        QByteArray record = writer.bytes();
        edit(record);
        TMenuListItem read;
        BinaryReader reader(record);
        EXPECT_TRUE(read.ReadFromStream(reader, version));
        return plan.AddCopy(read);
    }

    TRecipeList recipes;
    TRecipe *soup = nullptr;
    TMenuList plan;
};

}

TEST_F(MenuListRecipes, EntriesFindTheirRecipeByIdentifierThenByName)
{
    TMenuListItem *entry = plan.Add(soup, 45000, TMeal::Lunch, TRecipeType::rtStarter);
    EXPECT_EQ(entry->RecipeID(), soup->ID());
    EXPECT_EQ(entry->RecipeName(), QStringLiteral("Suppe"));
    EXPECT_EQ(entry->Recipe(), soup);

    // Without the identifier the kept name finds it, without regard to case.
    TMenuListItem *byName = addEdited(*entry, QStringLiteral("4.9.1"), [](QByteArray &record) {
        // In the current record the recipe identifier is the 10 bytes at offset 272, and the
        // name's first character sits at 17, after its length byte at 16. Zeroing the identifier
        // and lowering that character leaves only the name "suppe" to match.
        record.replace(272, 10, QByteArray(10, '\0'));
        record[17] = 's';
    });
    EXPECT_EQ(byName->RecipeName(), QStringLiteral("suppe"));
    EXPECT_EQ(byName->Recipe(), soup);

    TMenuList unlinked;
    // A plan never given a recipe list finds no recipe, even for an entry with a valid identifier.
    EXPECT_EQ(unlinked.AddCopy(*entry)->Recipe(), nullptr);
}

TEST_F(MenuListRecipes, RecipeNamesOfTheEntries)
{
    TMenuListItem *entry = plan.Add(soup, 45000, TMeal::Lunch, TRecipeType::rtStarter);
    plan.Add(nullptr, 45000, TMeal::Lunch, TRecipeType::rtDessert);
    // A file before 4.00 keeps no name: the recipe's own name stands in.
    addEdited(*entry, QStringLiteral("3.00"), [](QByteArray &record) { record.remove(16, 256); });
    soup->SetName(QStringLiteral("Eintopf"));

    TNameList names;
    plan.GetRecipeNames(names);
    // Pairs are name and entry index. The entry without a recipe (index 1) is skipped. The first
    // entry keeps its stored name, while the nameless one shows the recipe's current name.
    EXPECT_EQ(names, (TNameList{{QStringLiteral("Suppe"), 0}, {QStringLiteral("Eintopf"), 2}}));
}

TEST_F(MenuListRecipes, SettingTheRecipe)
{
    TMenuListItem *entry = plan.Add(soup, 45000, TMeal::Lunch, TRecipeType::rtStarter);
    soup->SetName(QStringLiteral("Eintopf"));
    plan.SetModified(false);

    // The same recipe again refreshes nothing, not even a stale name.
    entry->SetRecipe(soup);
    EXPECT_EQ(entry->RecipeName(), QStringLiteral("Suppe"));
    EXPECT_FALSE(plan.Modified());

    entry->SetRecipe(nullptr);
    EXPECT_EQ(entry->RecipeID(), NoID);
    EXPECT_EQ(entry->RecipeName(), QString());
    EXPECT_TRUE(plan.Modified());
}
