#pragma once

#include "model/Identifier.h"
#include "model/RecipeTypes.h"

#include <QString>

#include <cstdint>

class BinaryReader;
class BinaryWriter;
class TMenuList;
class TRecipe;

// The meal of a meal-plan entry; the file keeps the number.
enum class TMeal : std::uint8_t {
    None = 0,
    Breakfast = 1,
    Brunch = 2,
    Lunch = 3,
    Supper = 4,
    LateSupper = 5,
};

// One entry of a meal plan: a recipe served on a day at a meal as a course.
// The recipe is kept by identifier and, for recipes deleted since, by name.
class TMenuListItem
{
public:
    static constexpr int RecipeNameWidth = 255;
    // The record of the current layout.
    static constexpr int RecordSize = 282;

    explicit TMenuListItem(TMenuList *owner = nullptr);
    TMenuListItem(const TMenuListItem &) = delete;
    TMenuListItem &operator=(const TMenuListItem &) = delete;

    // Everything but the identifier; nothing is reported.
    void AssignFrom(const TMenuListItem &source);
    // AssignFrom and the identifier.
    void CopyFrom(const TMenuListItem &source);

    [[nodiscard]] TRecipeType Course() const { return m_course; }
    [[nodiscard]] std::int32_t Date() const { return m_date; }
    [[nodiscard]] TItemID ID() const { return m_id; }
    [[nodiscard]] TMenuList *Owner() const { return m_owner; }
    [[nodiscard]] TMeal Meal() const { return m_meal; }
    [[nodiscard]] QString RecipeName() const { return m_recipeName; }
    [[nodiscard]] TItemID RecipeID() const { return m_recipeID; }

    // Each marks the plan modified when the value changes.
    void SetCourse(TRecipeType value);
    void SetDate(std::int32_t value);
    void SetMeal(TMeal value);
    // An equal identifier changes nothing, not even a stale name.
    void SetRecipe(const TRecipe *recipe);

    // By identifier in the plan's recipe list, else by the stored name.
    [[nodiscard]] TRecipe *Recipe() const;
    // Removes the entry from its plan, which frees it.
    void Delete();

    // The record of the file's version; false when the bytes end inside it.
    bool ReadFromStream(BinaryReader &reader, const QString &version);
    void WriteToStream(BinaryWriter &writer) const;

private:
    friend class TMenuList;

    void Changed();

    TRecipeType m_course = TRecipeType::rtMainCourse;
    std::int32_t m_date = -50000;
    TItemID m_id = NoID;
    TMenuList *m_owner = nullptr;
    TMeal m_meal = TMeal::Lunch;
    QString m_recipeName;
    TItemID m_recipeID = NoID;
};
