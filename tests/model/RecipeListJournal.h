/*
 * Records the events that a recipe list and its group and origin lists fire, as text entries in
 * firing order. It also provides a fixture that links those three lists on a fixed clock. A test
 * calls watch on a list to hook its handlers, acts, and then calls take to get and clear the
 * entries since the last take. The fixture sets the clock before any item is made and clears it
 * afterwards, so identifiers and addition times follow from FixedTime.
 */
#pragma once

#include "model/Origin.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

// The events of a recipe list and its reference lists in the order they
// fired, as "list:event" or "list:event:change" entries.
struct TEventJournal {
    QStringList entries;

    static QString changeName(TDataChange change)
    {
        switch (change) {
        case TDataChange::dcAdd: return QStringLiteral("add");
        case TDataChange::dcEdit: return QStringLiteral("edit");
        case TDataChange::dcDelete: return QStringLiteral("delete");
        case TDataChange::dcList: return QStringLiteral("list");
        }
        // Reached only for a value the switch does not name; that entry then shows an empty
        // change.
        return {};
    }

    void watch(TRecipeList &list)
    {
        list.SetOnBeforeChange(TRecipeList::ChangeEvent([this](TRecipeList &, TRecipe *recipe, TDataChange change) {
            // A trailing "+" marks an event that carried a recipe, so tests can tell item events
            // from list-wide ones.
            entries << QStringLiteral("recipes:before:%1%2").arg(changeName(change), recipe ? QStringLiteral("+") : QString());
        }));
        list.SetOnChange(TRecipeList::ChangeEvent([this](TRecipeList &, TRecipe *recipe, TDataChange change) {
            entries << QStringLiteral("recipes:change:%1%2").arg(changeName(change), recipe ? QStringLiteral("+") : QString());
        }));
        list.SetOnAdd(TRecipeList::NotifyEvent([this](TRecipeList &) { entries << QStringLiteral("recipes:add"); }));
        list.SetOnDelete(TRecipeList::NotifyEvent([this](TRecipeList &) { entries << QStringLiteral("recipes:delete"); }));
        list.SetOnModified(TRecipeList::NotifyEvent([this](TRecipeList &) { entries << QStringLiteral("recipes:modified"); }));
        list.SetOnFilter(TRecipeList::NotifyEvent([this](TRecipeList &) { entries << QStringLiteral("recipes:filter"); }));
    }

    template<typename List, typename Item>
    void watchReferences(List &list, const QString &name)
    {
        list.SetOnBeforeChange(typename List::ChangeEvent([this, name](List &, Item *item, TDataChange change) {
            entries << QStringLiteral("%1:before:%2%3").arg(name, changeName(change), item ? QStringLiteral("+") : QString());
        }));
        list.SetOnChange(typename List::ChangeEvent([this, name](List &, Item *item, TDataChange change) {
            entries << QStringLiteral("%1:change:%2%3").arg(name, changeName(change), item ? QStringLiteral("+") : QString());
        }));
    }
    void watch(TOriginList &list) { watchReferences<TOriginList, TOrigin>(list, QStringLiteral("origins")); }
    void watch(TRecipeGroupList &list) { watchReferences<TRecipeGroupList, TRecipeGroup>(list, QStringLiteral("groups")); }

    // Returns the entries and leaves the journal empty, so the next check sees only the events
    // that fire after this call.
    QStringList take() { return std::exchange(entries, {}); }
};

// Recipe, group and origin lists linked as the data module links them, on a
// fixed clock so that identifiers are known.
class LinkedRecipeLists : public ::testing::Test
{
protected:
    static inline const QDateTime FixedTime{QDate(2024, 3, 12), QTime(12, 0)};

    void SetUp() override
    {
        // Set before any item exists: identifiers come from the clock, so every item made in a
        // test gets a known one.
        Clock::setTimeSource([] { return FixedTime; });
        recipes.SetGroups(&groups);
        recipes.SetOrigins(&origins);
    }
    // Clears the fixed time source so it does not reach later tests.
    void TearDown() override { Clock::setTimeSource({}); }

    TRecipe *recipe(const QString &name)
    {
        TRecipe *added = recipes.Add();
        added->SetName(name);
        return added;
    }
    TOrigin *origin(const QString &name)
    {
        TOrigin *added = origins.Add();
        added->SetName(name);
        return added;
    }
    TRecipeGroup *group(const QString &name)
    {
        TRecipeGroup *added = groups.Add();
        added->SetName(name);
        return added;
    }

    // Declared first so that the recipe list, which links to them, goes first.
    TRecipeGroupList groups;
    TOriginList origins;
    TRecipeList recipes;
    TEventJournal journal;
};
