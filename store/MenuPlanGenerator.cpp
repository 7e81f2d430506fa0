#include "Data.h"

#include "model/MenuList.h"
#include "model/Recipe.h"
#include "model/RecipeFilter.h"
#include "model/RecipeList.h"
#include "platform/Clock.h"
#include "store/BusyCursor.h"
#include "util/PromptService.h"

#include <QSet>

#include <array>
#include <optional>
#include <vector>

namespace {

constexpr int FirstMeal = 1;
constexpr int LastMeal = 5;

// The recipes of one course that pass the criteria, drawn from at random
// until none is left.
class TCourseCandidates
{
public:
    TCourseCandidates(const TRecipeList &recipes, const TRecipeFilter &criteria, TRecipeType course)
    {
        TRecipeFilter probe;
        probe.Assign(criteria);
        // The course is tested on its own: the option that turns the flag
        // criteria into exclusions would turn it into "any other course".
        probe.SetTypes({});
        // The side dish asked for belongs to the main course only.
        if (course != TRecipeType::rtMainCourse)
            probe.SetSupplement(QString());
        probe.SetActive(true);
        for (int i = 0; i < recipes.Count(); ++i) {
            TRecipe *recipe = recipes.Items(i);
            if (recipe->Types().contains(course) && probe.Matches(*recipe))
                m_recipes.push_back(recipe);
        }
    }

    // A recipe not yet in used, taken out of the candidates; none when all are gone.
    TRecipe *Draw(const QSet<const TRecipe *> &used)
    {
        while (!m_recipes.empty()) {
            const std::size_t pick = std::size_t(Clock::random(int(m_recipes.size())));
            TRecipe *recipe = m_recipes[pick];
            m_recipes[pick] = m_recipes.back();
            m_recipes.pop_back();
            if (!used.contains(recipe))
                return recipe;
        }
        return nullptr;
    }

private:
    std::vector<TRecipe *> m_recipes;
};

bool mealHasCourse(int meal, TRecipeType course)
{
    return (Settings.Courses[std::size_t(meal - FirstMeal)] & (1 << int(course))) != 0;
}

// False when a slot stayed empty.
bool fillMenuPlan(const TRecipeList &recipes, TMenuList &plan, const TRecipeFilter &criteria, std::int32_t firstDay,
                  std::int32_t lastDay, TMeals meals, TRecipeTypes courses)
{
    // Made when a course is first asked for.
    std::array<std::optional<TCourseCandidates>, RecipeTypeCount> candidates;
    QSet<const TRecipe *> used;
    bool complete = true;
    for (std::int32_t day = firstDay; day <= lastDay; ++day) {
        for (int meal = FirstMeal; meal <= LastMeal; ++meal) {
            if (!meals.contains(TMeal(meal)))
                continue;
            for (int c = 0; c < RecipeTypeCount; ++c) {
                const auto course = TRecipeType(c);
                if (!courses.contains(course) || !mealHasCourse(meal, course))
                    continue;
                auto &pool = candidates[std::size_t(c)];
                if (!pool)
                    pool.emplace(recipes, criteria, course);
                TRecipe *recipe = pool->Draw(used);
                if (!recipe) {
                    complete = false;
                    continue;
                }
                used.insert(recipe);
                plan.Add(recipe, day, TMeal(meal), course);
            }
        }
    }
    return complete;
}

}

void TData::GenerateMenuPlan(const TRecipeFilter &criteria, std::int32_t firstDay, std::int32_t lastDay, TMeals meals,
                             TRecipeTypes courses)
{
    bool complete = true;
    {
        TBusyCursor busy;
        complete = fillMenuPlan(*m_recipes, *m_menuList, criteria, firstDay, lastDay, meals, courses);
    }
    if (!complete) {
        PromptService().ShowWarning(QStringLiteral(
            "Auf Basis der Filterkriterien konnte der Speiseplan nicht an allen Tagen mit den gewünschten Menüs "
            "bestückt werden."));
    }
}
