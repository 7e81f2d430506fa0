/*
 * Tests TFoodList: the order of its callbacks on add and delete, adopting a food made outside the
 * list, AddCopy by identifier, and look-ups by name and identifier. A random run checks those
 * look-ups against a plain scan. Further tests cover similar-name search, the lists that feed
 * choosers, deleting by group name, update brackets and the list filter. FoodRecorder logs every
 * callback the list offers, in order, so that tests can compare whole sequences.
 */
#include "model/Dealer.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodFilter.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <random>

namespace {

struct FoodRecorder {
    explicit FoodRecorder(TFoodList &list)
    {
        list.SetOnBeforeChange({[this](TFoodList &, TFood *f, TDataChange c) { add("before", f, c); }});
        list.SetOnChange({[this](TFoodList &, TFood *f, TDataChange c) { add("change", f, c); }});
        list.SetOnAdd({[this](TFoodList &) { events << QStringLiteral("add"); }});
        list.SetOnDelete({[this](TFoodList &) { events << QStringLiteral("delete"); }});
        list.SetOnModified({[this](TFoodList &) { events << QStringLiteral("modified"); }});
    }
    void add(const char *name, TFood *food, TDataChange change)
    {
        // Each entry is the kind, the TDataChange value and a trailing '-' when the food pointer
        // is null.
        events << QStringLiteral("%1%2%3").arg(QLatin1String(name)).arg(int(change)).arg(food ? "" : "-");
    }
    QStringList events;
};

QStringList names(const TNameList &list)
{
    QStringList result;
    for (const TNameEntry &entry : list)
        result << entry.Name;
    return result;
}

}

TEST(FoodList, AddAndDeleteEventOrder)
{
    TFoodList list;
    FoodRecorder recorder(list);
    list.Add();
    // Add announces a before-change with no food, then the change, add and modified events.
    EXPECT_EQ(recorder.events, QStringList({"before0-", "change0", "add", "modified"}));
    recorder.events.clear();
    // An index past the end deletes nothing and raises no event.
    list.Delete(5);
    EXPECT_TRUE(recorder.events.isEmpty());
    list.SetModified(false);
    recorder.events.clear();
    list.Delete(0);
    // Delete reports the food in the before-change with code 2 and no food in the change, then
    // delete and modified. Modified appears again because SetModified(false) reset the flag.
    EXPECT_EQ(recorder.events, QStringList({"before2", "change2-", "delete", "modified"}));
}

// A food made outside the list joins it as Add makes one: the same events,
// the list's energy scale and a fresh identifier, its contents kept; the
// look-ups find it.
TEST(FoodList, AnAdoptedFoodJoinsAsAnAddedOne)
{
    TFoodList list;
    list.SetCaloricScale(TCaloricScale::csCalories);
    const TFood *first = list.Add();
    auto made = std::make_unique<TFood>();
    made->SetName(QStringLiteral("Hafermilch"));
    made->SetManufacturer(QStringLiteral("Hof am Hang"));
    const TItemID madeID = made->ID();
    list.SetModified(false);
    FoodRecorder recorder(list);
    TFood *adopted = list.Adopt(std::move(made));
    EXPECT_EQ(recorder.events, QStringList({"before0-", "change0", "add", "modified"}));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(1), adopted);
    EXPECT_EQ(adopted->Owner(), &list);
    EXPECT_EQ(adopted->CaloricScale(), TCaloricScale::csCalories);
    EXPECT_EQ(adopted->Manufacturer(), QStringLiteral("Hof am Hang"));
    EXPECT_FALSE(SameID(adopted->ID(), madeID)) << "an identifier from the list, as Add gives";
    EXPECT_FALSE(SameID(adopted->ID(), first->ID()));
    EXPECT_EQ(list.FindByName(QStringLiteral("HAFERMILCH")), adopted);
    EXPECT_EQ(list.FindByID(adopted->ID()), adopted);
    // It tells the list of its changes as any food of the list does.
    recorder.events.clear();
    adopted->SetKind(QStringLiteral("Milch"));
    // Only the change event follows. The list is still modified from the adoption, so no modified
    // event is logged.
    EXPECT_EQ(recorder.events, QStringList({"change1"}));

    // A food added by its name is named as the list announces it.
    recorder.events.clear();
    list.SetOnAdd({[&](TFoodList &foods) {
        recorder.events << foods.Items(foods.Count() - 1)->Name();
    }});
    const TFood *named = list.AddNamed(QStringLiteral("Dinkelmehl"));
    EXPECT_EQ(named->Name(), QStringLiteral("Dinkelmehl"));
    // OnAdd now logs the last food's name, which is already Dinkelmehl when the add is announced;
    // no modified event follows, since the list is still modified.
    EXPECT_EQ(recorder.events, QStringList({"before0-", "change0", "Dinkelmehl"}));
}

TEST(FoodList, AddCopyOfAPresentIdentifierChangesNothing)
{
    TFoodList list;
    TFood *present = list.Add();
    TFood source;
    source.SetID(present->ID());
    source.SetName(QStringLiteral("Anders"));
    FoodRecorder recorder(list);
    // AddCopy of a source whose identifier is already in the list returns the present food
    // untouched and raises no events. With a new identifier, the copy keeps the source's
    // identifier and name, unlike Adopt.
    EXPECT_EQ(list.AddCopy(source), present);
    EXPECT_TRUE(recorder.events.isEmpty());
    EXPECT_EQ(list.Count(), 1);

    source.SetID(41000.5);
    list.SetModified(false);
    TFood *copy = list.AddCopy(source);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(copy->ID(), 41000.5);
    EXPECT_EQ(copy->Name(), QStringLiteral("Anders"));
    EXPECT_EQ(recorder.events.count(QStringLiteral("add")), 2);
}

TEST(FoodList, LookupsFindTheFirstOfDuplicatesAndFollowChanges)
{
    TFoodList list;
    TFood *a = list.Add();
    TFood *b = list.Add();
    TFood *c = list.Add();
    a->SetName(QStringLiteral("Äpfel"));
    b->SetName(QStringLiteral("Birne"));
    c->SetName(QStringLiteral("äPFEL"));
    // Both Äpfel and äPFEL match ÄPFEL, and the first one, at 0, wins. Once a is renamed, c at 2
    // is the only match left.
    EXPECT_EQ(list.IndexOfName(QStringLiteral("ÄPFEL")), 0);
    EXPECT_EQ(list.FindByName(QStringLiteral("birne")), b);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("Kiwi")), -1);

    a->SetName(QStringLiteral("Kiwi"));
    EXPECT_EQ(list.IndexOfName(QStringLiteral("äpfel")), 2);
    EXPECT_EQ(list.FindByName(QStringLiteral("KIWI")), a);

    c->SetID(b->ID());
    // After c takes b's identifier, the first holder, b, is found, and an identifier off by 1e-11
    // still counts as the same; once b is deleted, c is found.
    EXPECT_EQ(list.FindByID(b->ID()), b);
    EXPECT_EQ(list.FindByID(b->ID() + 1e-11), b);
    list.Delete(1);
    EXPECT_EQ(list.FindByID(c->ID()), c);
    EXPECT_EQ(list.IndexOfID(NoID), -1);
}

// The index must agree with a plain scan after any mix of changes.
TEST(FoodList, LookupsAgreeWithAScanAfterRandomChanges)
{
    TFoodList list;
    std::mt19937 random(7);
    const QStringList pool{"Reis", "reis", "Mehl", "Zucker", "Salz", "Öl"};
    for (int step = 0; step < 600; ++step) {
        // Actions 0 and 1 add a food, as does any step on an empty list; 2 deletes, 3 renames, 4
        // copies one food's identifier to another to make duplicates, and 5 overwrites a food
        // through AssignFrom.
        const int action = int(random() % 6);
        if (action <= 1 || list.Count() == 0) {
            list.Add()->SetName(pool[int(random() % pool.size())]);
        } else if (action == 2) {
            list.Delete(int(random() % list.Count()));
        } else if (action == 3) {
            list.Items(int(random() % list.Count()))->SetName(pool[int(random() % pool.size())]);
        } else if (action == 4) {
            TFood *other = list.Items(int(random() % list.Count()));
            list.Items(int(random() % list.Count()))->SetID(other->ID());
        } else {
            TFood source;
            source.SetName(pool[int(random() % pool.size())]);
            list.Items(int(random() % list.Count()))->AssignFrom(source);
        }
        // The reference takes the first position whose name SameItemName accepts, or -1;
        // IndexOfName must agree for every pool name, including the case pair Reis and reis.
        for (const QString &name : pool) {
            int expected = -1;
            for (int i = 0; i < list.Count() && expected < 0; ++i) {
                if (SameItemName(list.Items(i)->Name(), name))
                    expected = i;
            }
            ASSERT_EQ(list.IndexOfName(name), expected) << step;
        }
        if (list.Count() > 0) {
            const TItemID id = list.Items(int(random() % list.Count()))->ID();
            int expected = -1;
            for (int i = 0; i < list.Count() && expected < 0; ++i) {
                if (SameID(list.Items(i)->ID(), id))
                    expected = i;
            }
            ASSERT_EQ(list.IndexOfID(id), expected) << step;
        }
    }
}

TEST(FoodList, SimilarNames)
{
    TFoodList list;
    for (const char *name : {"Weizenmehl", "Mell", "Milch", "weizenmehl", "Zucker", "Mehl"})
        list.Add()->SetName(QString::fromUtf8(name));
    TNameList found;
    list.SimilarNames(QStringLiteral("Mehl"), found);
    // Weizenmehl and Mell come back along with Mehl, while weizenmehl, Milch and Zucker do not.
    // Each entry keeps its list position, so Mell has index 1.
    EXPECT_EQ(names(found), QStringList({"Weizenmehl", "Mell", "Mehl"}));
    EXPECT_EQ(found[1].Index, 1);
}

TEST(FoodList, ChooserLists)
{
    TFoodList list;
    TFoodGroupList groups;
    list.SetGroups(&groups);
    TFoodGroup *fruit = groups.Add();
    fruit->SetName(QStringLiteral("Obst"));
    const auto add = [&list](const char *name, const char *kind, TFoodGroup *group, const char *maker) {
        TFood *food = list.Add();
        food->SetName(QString::fromUtf8(name));
        food->SetKind(QString::fromUtf8(kind));
        food->SetGroup(group);
        food->SetManufacturer(QString::fromUtf8(maker));
    };
    add("Apfel", "Kernobst", fruit, "Hof");
    add("Brot", "", nullptr, "hof");
    add("Birne", "kernobst", fruit, "");
    add("Kirsche", "Steinobst", fruit, "Plantage");

    TNameList entries;
    list.GetNames(entries, QStringLiteral("OBST"), true);
    // With the group OBST and true, only foods of that group are listed, each as kind, dash and
    // name. Brot has no group and is left out. Each entry's index is its list position, so Birne
    // gives 2. With no group and false, all four foods come back.
    EXPECT_EQ(names(entries), QStringList({"Kernobst - Apfel", "kernobst - Birne", "Steinobst - Kirsche"}));
    EXPECT_EQ(entries[1].Index, 2);
    list.GetNames(entries, QString(), false);
    EXPECT_EQ(entries.size(), 4u);

    list.DistinctValues(FieldCode::Manufacturer, entries);
    // Hof and hof count once, under the first spelling, the empty manufacturer is skipped, and
    // Plantage keeps its position 3.
    EXPECT_EQ(names(entries), QStringList({"Hof", "Plantage"}));
    EXPECT_EQ(entries[1].Index, 3);

    QStringList kinds;
    list.KindsOfGroup(fruit, kinds);
    // Kinds are likewise kept once, under their first spelling; a null group gives an empty list.
    EXPECT_EQ(kinds, QStringList({"Kernobst", "Steinobst"}));
    list.KindsOfGroup(nullptr, kinds);
    EXPECT_TRUE(kinds.isEmpty());
}

TEST(FoodList, DeleteByGroupNameAndUpdateBracket)
{
    TFoodList list;
    TFoodGroupList groups;
    list.SetGroups(&groups);
    TFoodGroup *bread = groups.Add();
    bread->SetName(QStringLiteral("Brot"));
    for (int i = 0; i < 3; ++i)
        list.Add()->SetGroup(i == 1 ? nullptr : bread);
    // The group name is compared regardless of case, so both Brot foods are deleted and the food
    // without a group stays; an unknown name deletes nothing.
    list.DeleteByGroupName(QStringLiteral("brot"));
    EXPECT_EQ(list.Count(), 1);
    list.DeleteByGroupName(QStringLiteral("Kuchen"));
    EXPECT_EQ(list.Count(), 1);

    FoodRecorder recorder(list);
    list.BeginUpdate();
    list.Items(0)->SetName(QStringLiteral("Wasser"));
    list.EndUpdate();
    // Within the bracket a rename raises no events at all, not even when the bracket ends.
    EXPECT_TRUE(recorder.events.isEmpty());

    list.SetModified(false);
    recorder.events.clear();
    list.BeginUpdate();
    list.Add();
    list.EndUpdate();
    // An add within the bracket is logged only as a single modified event.
    EXPECT_EQ(recorder.events, QStringList({"modified"}));
}

TEST(FoodList, FilterFollowsTheList)
{
    TFoodList list;
    int announced = 0;
    list.SetOnFilter({[&announced](TFoodList &) { ++announced; }});
    TFood *food = list.Add();
    food->SetName(QStringLiteral("Apfel"));
    // With no filter set, the food matches.
    EXPECT_TRUE(food->MatchesListFilter());

    TFoodFilter filter;
    filter.SetName(QStringLiteral("Birne"));
    filter.SetActive(true);
    // SetFilter with an active filter that excludes Apfel announces once, and the food stops
    // matching; setting an equal filter again announces nothing.
    list.SetFilter(filter);
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(food->MatchesListFilter());
    list.SetFilter(filter);
    EXPECT_EQ(announced, 1);
}
