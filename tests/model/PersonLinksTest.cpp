/*
 * Tests the link between a TPersonList and a TRecipeList. Renaming or removing a person reaches
 * the recipes that name that person, a recipe naming someone unknown adds that person once, and
 * the recipe list drops its pointer when the persons list is destroyed.
 */
#include "model/PersonList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList personsOf(const TRecipe &recipe)
{
    QStringList names;
    recipe.GetPersons(names);
    return names;
}

}

TEST(PersonLinks, RenamesAndRemovalsReachTheLinkedRecipes)
{
    TPersonList persons;
    TRecipeList recipes;
    recipes.SetPersons(&persons);
    // SetPersons registers the recipe list as the persons list's first link.
    EXPECT_EQ(persons.IndexOfLink(&recipes), 0);

    TPerson *anna = persons.AddNamed(QStringLiteral("Anna"));
    persons.AddNamed(QStringLiteral("Bernd"));
    TRecipe *soup = recipes.Add();
    soup->SetPersonList({QStringLiteral("Anna"), QStringLiteral("Bernd")});

    anna->SetName(QStringLiteral("Anne"));
    // The renamed person moves to the end of the recipe's names.
    EXPECT_EQ(personsOf(*soup), (QStringList{QStringLiteral("Bernd"), QStringLiteral("Anne")}));
    EXPECT_EQ(persons.Count(), 2) << "the rename adds no second Anne";

    // A recipe naming someone new adds the person once; a known name adds none.
    TRecipe *cake = recipes.Add();
    cake->AddPerson(QStringLiteral("Clara"));
    cake->AddPerson(QStringLiteral("Clara"));
    // Names match regardless of case, so bernd adds nobody, and the three persons are Anne, Bernd
    // and Clara.
    recipes.Add()->AddPerson(QStringLiteral("bernd"));
    EXPECT_EQ(persons.Count(), 3);

    persons.Delete(persons.IndexOfName(QStringLiteral("Bernd")));
    EXPECT_EQ(personsOf(*soup), QStringList{QStringLiteral("Anne")});

    persons.Clear();
    EXPECT_TRUE(personsOf(*soup).isEmpty());
}

TEST(PersonLinks, ARecipeListForgetsAPersonsListThatGoes)
{
    TRecipeList recipes;
    auto persons = std::make_unique<TPersonList>();
    recipes.SetPersons(persons.get());
    persons.reset();
    EXPECT_EQ(recipes.Persons(), nullptr);
}
