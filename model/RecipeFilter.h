#pragma once

#include "model/FilterTypes.h"
#include "model/FoodTypes.h"
#include "model/Identifier.h"
#include "model/RecipeTypes.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class TRecipe;
class TRecipeGroup;
class TRecipeList;

// The criteria by which recipes are shown or picked. A filter owned by a
// recipe list rebuilds that list's filtered recipes on every change; one
// without a list serves dialogs as a working copy. TRecipe::MatchesFilter
// (the test of a recipe against its list's filter) is defined with it.
class TRecipeFilter
{
public:
    explicit TRecipeFilter(TRecipeList *owner = nullptr);
    TRecipeFilter(const TRecipeFilter &) = delete;
    TRecipeFilter &operator=(const TRecipeFilter &) = delete;

    [[nodiscard]] TRecipeList *Owner() const { return m_owner; }

    [[nodiscard]] bool Active() const { return m_active; }
    [[nodiscard]] TAllergens Allergens() const { return m_allergens; }
    [[nodiscard]] TFilterFlagStyle AllergenOption() const { return m_allergenOption; }
    [[nodiscard]] bool CheckDuplicates() const { return m_checkDuplicates; }
    [[nodiscard]] TRecipeFlags Flags() const { return m_flags; }
    [[nodiscard]] QString Ingredients() const { return m_ingredients; }
    [[nodiscard]] bool IngredientsAnd() const { return m_ingredientsAnd; }
    [[nodiscard]] bool HasLink() const { return m_hasLink; }
    [[nodiscard]] double MaxAlcoholContent() const { return m_maxAlcoholContent; }
    [[nodiscard]] double MaxCaloricValue() const { return m_maxCaloricValue; }
    [[nodiscard]] double MaxCost() const { return m_maxCost; }
    [[nodiscard]] std::int32_t MaxRating() const { return m_maxRating; }
    [[nodiscard]] std::int32_t MaxSkill() const { return m_maxSkill; }
    [[nodiscard]] double MaxTime() const { return m_maxTime; }
    [[nodiscard]] double MaxTimestamp() const { return m_maxTimestamp; }
    [[nodiscard]] std::int32_t MaxUsedDate() const { return m_maxUsedDate; }
    [[nodiscard]] double MinAlcoholContent() const { return m_minAlcoholContent; }
    [[nodiscard]] double MinCaloricValue() const { return m_minCaloricValue; }
    [[nodiscard]] double MinCost() const { return m_minCost; }
    [[nodiscard]] std::int32_t MinIngredientWeight() const { return m_minIngredientWeight; }
    [[nodiscard]] std::int32_t MinRating() const { return m_minRating; }
    [[nodiscard]] std::int32_t MinSkill() const { return m_minSkill; }
    [[nodiscard]] double MinTimestamp() const { return m_minTimestamp; }
    [[nodiscard]] std::int32_t MinUsedDate() const { return m_minUsedDate; }
    [[nodiscard]] bool ModifiedOnly() const { return m_modifiedOnly; }
    [[nodiscard]] QString Name() const { return m_name; }
    [[nodiscard]] bool NoUser() const { return m_noUser; }
    [[nodiscard]] TFilterOptions Options() const { return m_options; }
    [[nodiscard]] QString Origins() const { return m_origins; }
    [[nodiscard]] QString Persons() const { return m_persons; }
    [[nodiscard]] bool PublicOnly() const { return m_publicOnly; }
    [[nodiscard]] QString Source() const { return m_source; }
    [[nodiscard]] QString Supplement() const { return m_supplement; }
    [[nodiscard]] TRecipeTypes Types() const { return m_types; }
    [[nodiscard]] QString User() const { return m_user; }
    [[nodiscard]] std::int64_t GroupMask() const { return m_groupMask; }
    [[nodiscard]] const TIDList &GroupIDs() const { return m_groupIDs; }
    [[nodiscard]] const TIDList &ExcludedIDs() const { return m_excludedIDs; }

    // Each setter stores and announces only a value that differs.
    void SetActive(bool value);
    void SetAllergens(TAllergens value);
    void SetAllergenOption(TFilterFlagStyle value);
    void SetCheckDuplicates(bool value);
    void SetFlags(TRecipeFlags value);
    void SetIngredients(const QString &value);
    void SetIngredientsAnd(bool value);
    void SetHasLink(bool value);
    void SetMaxAlcoholContent(double value);
    void SetMaxCaloricValue(double value);
    void SetMaxCost(double value);
    void SetMaxRating(std::int32_t value);
    void SetMaxSkill(std::int32_t value);
    void SetMaxTime(double seconds);
    void SetMaxTimestamp(double value);
    void SetMaxUsedDate(std::int32_t day);
    void SetMinAlcoholContent(double value);
    void SetMinCaloricValue(double value);
    void SetMinCost(double value);
    void SetMinIngredientWeight(std::int32_t grams);
    void SetMinRating(std::int32_t value);
    void SetMinSkill(std::int32_t value);
    void SetMinTimestamp(double value);
    void SetMinUsedDate(std::int32_t day);
    void SetModifiedOnly(bool value);
    void SetName(const QString &value);
    void SetNoUser(bool value);
    void SetOptions(TFilterOptions value);
    void SetOrigins(const QString &value);
    void SetPersons(const QString &value);
    void SetPublicOnly(bool value);
    void SetSource(const QString &value);
    void SetSupplement(const QString &value);
    void SetTypes(TRecipeTypes value);
    void SetUser(const QString &value);
    void SetGroupMask(std::int64_t mask) { m_groupMask = mask; }

    // Rebuilds the owner's filtered recipes and tells its listeners.
    void Changed();
    // Every criterion and the groups of source with one rebuild; the excluded
    // recipes, the owner and the group mask stay.
    void Assign(const TRecipeFilter &source);
    // Every criterion neutral, groups and excluded recipes emptied; one rebuild.
    void Reset();

    void AddGroupID(TItemID id);
    void ClearGroupIDs();
    // Replaces the groups without a rebuild.
    void AssignGroupIDs(const TIDList &ids);
    [[nodiscard]] int GroupIDCount() const { return m_groupIDs.Count(); }
    [[nodiscard]] TItemID GetGroupID(int index) const { return m_groupIDs.Items(index); }
    [[nodiscard]] bool HasGroupID(TItemID id) const { return m_groupIDs.IndexOf(id) >= 0; }
    // For no group: true when no group is asked for.
    [[nodiscard]] bool HasGroup(const TRecipeGroup *group) const;
    void AddExcludedID(TItemID id);
    void ClearExcludedIDs();

    // Upper-cased unless case counts; exact: equal, else a occurs in b (an
    // empty a occurs nowhere).
    [[nodiscard]] bool TextMatches(const QString &a, const QString &b, bool exact) const;
    // Whether the recipe passes every criterion that is set.
    [[nodiscard]] bool Matches(const TRecipe &recipe) const;
    // The criteria that compare no text, the groups, flags and bounds.
    [[nodiscard]] bool MatchesValues(const TRecipe &recipe) const;
    // Whether MatchesValues looks at the recipe at all.
    [[nodiscard]] bool ComparesValues() const;
    [[nodiscard]] bool MatchesSupplement(const TRecipe &recipe) const;
    // The ingredient criterion from the number of filter items found.
    [[nodiscard]] bool IngredientsFound(int found, int wanted) const;

    // A section of a settings file (".flt" files use "Filter_Settings").
    bool LoadFromFile(const QString &fileName, const QString &section);
    bool SaveToFile(const QString &fileName, const QString &section) const;

private:
    template<typename T> void store(T &field, const T &value);
    [[nodiscard]] bool matchesIngredients(const TRecipe &recipe) const;
    [[nodiscard]] bool matchesTexts(const TRecipe &recipe) const;

    bool m_active = false;
    TAllergens m_allergens;
    TFilterFlagStyle m_allergenOption = TFilterFlagStyle::fsNone;
    bool m_checkDuplicates = false;
    TIDList m_excludedIDs;
    TRecipeFlags m_flags;
    QString m_ingredients;
    bool m_ingredientsAnd = true;
    TIDList m_groupIDs;
    bool m_hasLink = false;
    double m_maxAlcoholContent = -1;
    double m_maxCaloricValue = -1;
    double m_maxCost = -1;
    std::int32_t m_maxRating = -1;
    std::int32_t m_maxSkill = -1;
    std::int32_t m_maxUsedDate = 0;
    double m_maxTimestamp = 0;
    double m_minAlcoholContent = -1;
    double m_minCaloricValue = -1;
    double m_minCost = -1;
    std::int32_t m_minIngredientWeight = 0;
    std::int32_t m_minRating = -2;
    std::int32_t m_minSkill = -1;
    double m_minTimestamp = 0;
    std::int32_t m_minUsedDate = 0;
    double m_maxTime = 0;
    QString m_name;
    bool m_noUser = true;
    bool m_modifiedOnly = false;
    bool m_publicOnly = false;
    TFilterOptions m_options;
    QString m_origins;
    QString m_persons;
    TRecipeList *m_owner = nullptr;
    QString m_source;
    QString m_supplement;
    TRecipeTypes m_types;
    QString m_user;
    std::int64_t m_groupMask = 0;
};

// False when a or b is empty; with all, true when every item of a is in b
// (ignoring case), else when some item is.
[[nodiscard]] bool CommaListMatch(const QString &a, const QString &b, bool all);
