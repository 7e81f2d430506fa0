#include "RecipeListJournal.h"

#include "model/FieldCodes.h"
#include "model/FileHeader.h"
#include "model/RecipeBuckets.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The first recipe in list order whose identifier is the same, as the
// look-up must find it.
int firstOfID(const TRecipeList &list, TItemID id)
{
    for (int i = 0; i < list.Count(); ++i) {
        if (SameID(list.Items(i)->ID(), id))
            return i;
    }
    return -1;
}

}

class RecipeListIndexTest : public LinkedRecipeLists
{
};

TEST(RecipeBuckets, KeepsEveryRecipeOfAKeyThroughErasesInAnyOrder)
{
    std::vector<std::unique_ptr<TRecipe>> owned;
    for (int i = 0; i < 4; ++i)
        owned.push_back(std::make_unique<TRecipe>(nullptr));
    const auto all = [&](const TRecipeBuckets<int> &buckets, int key) {
        std::vector<TRecipe *> found;
        buckets.ForEach(key, [&](TRecipe *recipe) {
            found.push_back(recipe);
            return true;
        });
        std::sort(found.begin(), found.end());
        return found;
    };
    const auto sorted = [](std::vector<TRecipe *> recipes) {
        std::sort(recipes.begin(), recipes.end());
        return recipes;
    };
    const std::vector<std::vector<int>> eraseOrders{{0, 1, 2}, {2, 1, 0}, {1, 0, 2}};
    for (const std::vector<int> &order : eraseOrders) {
        TRecipeBuckets<int> buckets;
        for (int i = 0; i < 3; ++i)
            buckets.Insert(7, owned[std::size_t(i)].get());
        buckets.Insert(8, owned[3].get());
        std::vector<TRecipe *> left{owned[0].get(), owned[1].get(), owned[2].get()};
        buckets.Erase(7, owned[3].get());
        EXPECT_EQ(all(buckets, 7), sorted(left)) << "a recipe of another key stays where it is";
        for (const int erased : order) {
            buckets.Erase(7, owned[std::size_t(erased)].get());
            std::erase(left, owned[std::size_t(erased)].get());
            EXPECT_EQ(all(buckets, 7), sorted(left));
        }
        EXPECT_EQ(all(buckets, 8), std::vector<TRecipe *>{owned[3].get()});
    }
    TRecipeBuckets<int> stopped;
    stopped.Insert(1, owned[0].get());
    stopped.Insert(1, owned[1].get());
    int visits = 0;
    stopped.ForEach(1, [&](TRecipe *) { return ++visits < 1; });
    EXPECT_EQ(visits, 1) << "a visit that says stop ends the walk";
}

// Recipes join the index when it is next searched: whatever happened to them
// before counts as it stands then.
TEST_F(RecipeListIndexTest, RecipesChangedOrDeletedBeforeTheFirstSearchAreFoundAsTheyStand)
{
    TRecipe *soup = recipe(QStringLiteral("Suppe"));
    TRecipe *stew = recipe(QStringLiteral("Eintopf"));
    recipe(QStringLiteral("Kuchen"));
    soup->SetName(QStringLiteral("Brühe"));
    Clock::setTimeSource([] { return FixedTime.addDays(1); });
    TRecipe source(nullptr);
    source.SetName(QStringLiteral("Gulasch"));
    Clock::setTimeSource([] { return FixedTime; });
    // Without a report: identity and name of another recipe.
    stew->CopyFrom(source, true);
    recipes.Delete(2);

    EXPECT_EQ(recipes.IndexOfName(QStringLiteral("Suppe")), -1);
    EXPECT_EQ(recipes.FindByName(QStringLiteral("brühe")), soup);
    EXPECT_EQ(recipes.FindByName(QStringLiteral("GULASCH")), stew);
    EXPECT_EQ(recipes.IndexOfName(QStringLiteral("Kuchen")), -1);
    EXPECT_EQ(recipes.FindByID(source.ID()), stew);
    EXPECT_EQ(recipes.FindByIDText(stew->IDText()), stew);

    // Recipes added after a search, one of them given back from another list.
    TRecipeList other;
    TRecipe *moved = other.Add();
    moved->SetName(QStringLiteral("Brühe"));
    TRecipe *adopted = recipes.Adopt(std::move(other.TakeAll().front()));
    TRecipe *late = recipe(QStringLiteral("Kuchen"));
    EXPECT_EQ(recipes.IndexOfName(QStringLiteral("Kuchen")), 3);
    EXPECT_EQ(recipes.FindByID(adopted->ID()), adopted);
    EXPECT_EQ(recipes.FindByName(QStringLiteral("BRÜHE")), soup) << "the first of two equal names";
    EXPECT_EQ(recipes.FindByIDText(late->IDText()), late);

    // Deleting an indexed recipe moves the ones behind it, indexed or not.
    TRecipe *last = recipe(QStringLiteral("Pudding"));
    recipes.Delete(0);
    EXPECT_EQ(recipes.FindByName(QStringLiteral("Brühe")), adopted);
    EXPECT_EQ(recipes.IndexOfName(QStringLiteral("Pudding")), 3);
    EXPECT_EQ(recipes.IndexOfID(last->ID()), 3);
    EXPECT_EQ(recipes.IndexOfID(stew->ID()), 0);
}

// Many recipes of one name: the first in list order is found, also after it
// and others went or were renamed.
TEST_F(RecipeListIndexTest, FirstOfManyEqualNamesAfterDeletesAndRenames)
{
    constexpr int Count = 40;
    for (int i = 0; i < Count; ++i)
        recipe(i % 2 == 0 ? QStringLiteral("Salat") : QStringLiteral("SALAT"));
    EXPECT_EQ(recipes.IndexOfName(QStringLiteral("salat")), 0);
    recipes.Delete(0);
    recipes.Items(0)->SetName(QStringLiteral("Dressing"));
    recipes.Delete(5);
    EXPECT_EQ(recipes.IndexOfName(QStringLiteral("Salat")), 1);
    EXPECT_EQ(recipes.IndexOfName(QStringLiteral("Dressing")), 0);
    for (int i = recipes.Count() - 1; i >= 2; --i)
        recipes.Delete(i);
    recipes.Items(1)->SetName(QStringLiteral("Dressing"));
    EXPECT_EQ(recipes.IndexOfName(QStringLiteral("Salat")), -1);
    EXPECT_EQ(recipes.IndexOfName(QStringLiteral("DRESSING")), 0);
}

// Identifiers are kept by spans of a billionth of a day; one within the
// tolerance of a search may lie in the neighbouring span, also when it sits
// exactly on a span's edge.
TEST_F(RecipeListIndexTest, IdentifiersWithinTheToleranceAcrossSpanEdges)
{
    // At 12:00 the identifiers (days plus the item count) are whole spans.
    for (int i = 0; i < 3; ++i)
        recipe(QStringLiteral("Rezept %1").arg(i));
    Clock::setTimeSource([] { return FixedTime.addMSecs(7); });
    for (int i = 0; i < 3; ++i)
        recipe(QStringLiteral("Später %1").arg(i));
    for (int i = 0; i < recipes.Count(); ++i) {
        const TItemID id = recipes.Items(i)->ID();
        for (int step = -8; step <= 8; ++step) {
            const TItemID probe = id + step * 0.25e-10;
            EXPECT_EQ(recipes.IndexOfID(probe), firstOfID(recipes, probe)) << i << " " << step;
        }
    }
}

namespace {

// The first recipe in list order of the name, as the look-up must find it.
int firstOfName(const TRecipeList &list, const QString &name)
{
    for (int i = 0; i < list.Count(); ++i) {
        if (SameItemName(list.Items(i)->Name(), name))
            return i;
    }
    return -1;
}

void expectLikeScans(const TRecipeList &list, const QStringList &names, const std::vector<TItemID> &ids,
                     const std::string &what)
{
    for (const TItemID id : ids)
        EXPECT_EQ(list.IndexOfID(id), firstOfID(list, id)) << what << " " << id;
    for (const QString &name : names)
        EXPECT_EQ(list.IndexOfName(name), firstOfName(list, name)) << what << " " << name.toStdString();
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.IndexOfID(list.Items(i)->ID()), firstOfID(list, list.Items(i)->ID())) << what << " " << i;
}

}

// A recipe already indexed takes another name or identifier in ways the list
// is not told of; the searches that follow, hits and misses, find what a scan
// of the list finds, also when it changes so once more after them.
TEST_F(RecipeListIndexTest, IndexedRecipesChangedWithoutAReportAreFoundAsTheyStand)
{
    struct Case {
        const char *what;
        std::function<void(TRecipe &target, TRecipe &source)> change;
    };
    const std::vector<Case> cases{
        {"renamed inside its own bracket",
         [](TRecipe &target, TRecipe &source) {
             target.BeginUpdate();
             target.SetName(source.Name());
             target.EndUpdate();
         }},
        {"named by field text inside its own bracket",
         [](TRecipe &target, TRecipe &source) {
             target.BeginUpdate();
             target.SetFieldText(FieldCode::Name, {}, source.Name(), {});
             target.EndUpdate();
         }},
        {"assigned an edited copy", [](TRecipe &target, TRecipe &source) { target.AssignFrom(source, true); }},
        {"copied with the identity", [](TRecipe &target, TRecipe &source) { target.CopyFrom(source, true); }},
        {"record read",
         [](TRecipe &target, TRecipe &source) {
             BinaryWriter writer;
             ASSERT_TRUE(source.WriteToStream(writer));
             BinaryReader reader(writer.bytes());
             ASSERT_TRUE(target.ReadFromStream(reader, ProgramFileVersion()));
         }},
    };
    for (const Case &c : cases) {
        TRecipeList list;
        for (const char *name : {"Suppe", "Eintopf", "Kuchen", "Gulasch", "Kuchen", "Brühe"})
            list.Add()->SetName(QString::fromUtf8(name));
        TRecipe &target = *list.Items(2);
        const TItemID oldID = target.ID();
        // Made later, so they have identifiers of their own; they report to the
        // list like a recipe being edited, but are none of its recipes.
        Clock::setTimeSource([] { return FixedTime.addDays(1); });
        TRecipe gulasch(&list);
        gulasch.SetName(QStringLiteral("GULASCH"));
        Clock::setTimeSource([] { return FixedTime.addDays(2); });
        TRecipe broth(&list);
        broth.SetName(QStringLiteral("brühe"));
        Clock::setTimeSource([] { return FixedTime; });
        // New keys first: a search of the old ones would come upon the recipe.
        const QStringList names{QStringLiteral("Gulasch"), QStringLiteral("Brühe"), QStringLiteral("Nichts"),
                                QStringLiteral("Kuchen"), QStringLiteral("Suppe")};
        const std::vector<TItemID> ids{gulasch.ID(), broth.ID(), oldID};
        EXPECT_EQ(list.IndexOfName(QStringLiteral("Nichts")), -1) << c.what;
        // Told of: searched again, the recipe is watched as before.
        target.SetName(QStringLiteral("Torte"));
        EXPECT_EQ(list.IndexOfName(QStringLiteral("Torte")), 2) << c.what;
        target.SetName(QStringLiteral("Kuchen"));
        EXPECT_EQ(list.IndexOfName(QStringLiteral("Kuchen")), 2) << c.what;

        c.change(target, gulasch);
        EXPECT_TRUE(SameItemName(target.Name(), QStringLiteral("Gulasch"))) << c.what;
        expectLikeScans(list, names, ids, std::string(c.what) + ", once");
        EXPECT_EQ(list.IndexOfName(QStringLiteral("gulasch")), 2) << c.what << ": the first of two equal names";
        EXPECT_EQ(list.IndexOfIDText(target.IDText()), 2) << c.what;

        c.change(target, broth);
        expectLikeScans(list, names, ids, std::string(c.what) + ", twice");
        EXPECT_EQ(list.IndexOfName(QStringLiteral("Gulasch")), 3) << c.what;
        EXPECT_EQ(list.IndexOfIDText(target.IDText()), 2) << c.what;
    }
}

// A recipe revised after it was indexed and then deleted is only remembered,
// never read: the recipes added after it are found as they stand.
TEST_F(RecipeListIndexTest, RecipesRevisedThenDeletedBeforeTheNextSearch)
{
    for (const char *name : {"Suppe", "Eintopf", "Kuchen"})
        recipe(QString::fromUtf8(name));
    EXPECT_EQ(recipes.IndexOfName(QStringLiteral("Kuchen")), 2);
    for (int round = 0; round < 3; ++round) {
        TRecipe *gone = recipes.Items(1);
        gone->BeginUpdate();
        gone->SetName(QStringLiteral("Gulasch"));
        gone->EndUpdate();
        recipes.Delete(1);
        recipe(QStringLiteral("Eintopf %1").arg(round));
        expectLikeScans(recipes, {QStringLiteral("Gulasch"), QStringLiteral("Kuchen"), QStringLiteral("Eintopf %1").arg(round)},
                        {}, "round " + std::to_string(round));
    }
}
