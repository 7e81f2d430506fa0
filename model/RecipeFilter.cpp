/*
 * Implements a recipe filter: a set of criteria, each changed through a setter that rebuilds the
 * owning recipe list and calls its filter callback only when the value really changes. Matches
 * tests a recipe first against the value criteria in MatchesValues (groups, flags, allergens,
 * types and numeric ranges), then against the text criteria in matchesTexts; an inactive filter
 * passes every recipe. Most numeric bounds treat a negative or zero value as unset, and an upper
 * bound counts only when it is above its lower bound. LoadFromFile and SaveToFile keep the
 * criteria in one section of an INI-style file, with sets written as comma-joined value names.
 */
#include "model/RecipeFilter.h"

#include "model/FilterText.h"
#include "model/FoodRoutines.h"
#include "model/Ingredient.h"
#include "model/PartList.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "util/CommaText.h"
#include "util/IniList.h"

#include <QFileInfo>

#include <cmath>

namespace {

// Whole days of a date-time, the fraction cut off.
std::int64_t wholeDays(double dateTime)
{
    // Non-finite input gives day 0 instead of an undefined conversion; truncation goes toward
    // zero, so 45123.75 gives 45123 and -0.5 gives 0.
    return std::isfinite(dateTime) ? std::int64_t(std::trunc(dateTime)) : 0;
}

// The value names of a set in value order, joined by ", ".
template<typename Enum, typename Set, typename NameOf>
QString setText(Set set, int count, NameOf nameOf)
{
    QStringList names;
    // Walks the enum values 0 to count-1, so names come out in value order whatever order they
    // were included in; values at or past count are never written.
    for (int i = 0; i < count; ++i) {
        if (set.contains(Enum(i)))
            names.append(nameOf(Enum(i)));
    }
    return names.join(QStringLiteral(", "));
}

// Reverse of setText: the text is split on commas and each piece trimmed, then each enum value
// below count is included when its name appears exactly, with case counting; unknown pieces are
// ignored, so "A, X" where only A is a known name gives the set {A}.
template<typename Enum, typename Set, typename NameOf>
Set setFromText(const QString &text, int count, NameOf nameOf)
{
    QStringList items = text.split(QLatin1Char(','));
    for (QString &item : items)
        item = item.trimmed();
    Set set;
    for (int i = 0; i < count; ++i) {
        if (items.contains(nameOf(Enum(i))))
            set.include(Enum(i));
    }
    return set;
}

// The same key function goes to setText and setFromText, so a saved allergen set reloads only
// while AllergenName gives the same text for this argument.
QString allergenKey(TAllergen allergen)
{
    return AllergenName(allergen, false);
}

// A value outside the three cases yields an empty string.
QString optionKey(TFilterOption option)
{
    switch (option) {
    case TFilterOption::foLiteral:
        return QStringLiteral("foLiteral");
    case TFilterOption::foCaseSensitive:
        return QStringLiteral("foCaseSensitive");
    case TFilterOption::foExcludeFlags:
        return QStringLiteral("foExcludeFlags");
    }
    return {};
}

// Must equal the number of cases in optionKey: setText and setFromText only visit values below
// this count.
constexpr int FilterOptionCount = 3;

}

// Both lists are parsed with ParseCommaText and compared item by item, ignoring case. With all,
// the first item of a missing from b ends the test with false; otherwise one hit is enough.
// Example: a "salt, pepper" and b "pepper" give false with all and true without it. When a parses
// to no items, found stays 0 and the result is false.
bool CommaListMatch(const QString &a, const QString &b, bool all)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QStringList wanted = ParseCommaText(a);
    const QStringList present = ParseCommaText(b);
    int found = 0;
    for (const QString &item : wanted) {
        if (present.contains(item, Qt::CaseInsensitive))
            ++found;
        else if (all)
            return false;
    }
    return found > 0;
}

// owner may be null; then Changed does nothing and the filter only holds criteria.
TRecipeFilter::TRecipeFilter(TRecipeList *owner)
    : m_owner(owner)
{
}

// Shared by every setter: an equal value returns early, so no rebuild or event follows; a new
// value is stored before Changed so that the rebuild sees it.
template<typename T>
void TRecipeFilter::store(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    Changed();
}

void TRecipeFilter::SetActive(bool value) { store(m_active, value); }
void TRecipeFilter::SetAllergens(TAllergens value) { store(m_allergens, value); }
void TRecipeFilter::SetAllergenOption(TFilterFlagStyle value) { store(m_allergenOption, value); }
void TRecipeFilter::SetCheckDuplicates(bool value) { store(m_checkDuplicates, value); }
void TRecipeFilter::SetFlags(TRecipeFlags value) { store(m_flags, value); }
void TRecipeFilter::SetIngredients(const QString &value) { store(m_ingredients, value); }
void TRecipeFilter::SetIngredientsAnd(bool value) { store(m_ingredientsAnd, value); }
void TRecipeFilter::SetHasLink(bool value) { store(m_hasLink, value); }
void TRecipeFilter::SetMaxAlcoholContent(double value) { store(m_maxAlcoholContent, value); }
void TRecipeFilter::SetMaxCaloricValue(double value) { store(m_maxCaloricValue, value); }
void TRecipeFilter::SetMaxCost(double value) { store(m_maxCost, value); }
void TRecipeFilter::SetMaxRating(std::int32_t value) { store(m_maxRating, value); }
void TRecipeFilter::SetMaxSkill(std::int32_t value) { store(m_maxSkill, value); }
void TRecipeFilter::SetMaxTime(double seconds) { store(m_maxTime, seconds); }
void TRecipeFilter::SetMaxTimestamp(double value) { store(m_maxTimestamp, value); }
void TRecipeFilter::SetMaxUsedDate(std::int32_t day) { store(m_maxUsedDate, day); }
void TRecipeFilter::SetMinAlcoholContent(double value) { store(m_minAlcoholContent, value); }
void TRecipeFilter::SetMinCaloricValue(double value) { store(m_minCaloricValue, value); }
void TRecipeFilter::SetMinCost(double value) { store(m_minCost, value); }
void TRecipeFilter::SetMinIngredientWeight(std::int32_t grams) { store(m_minIngredientWeight, grams); }
void TRecipeFilter::SetMinRating(std::int32_t value) { store(m_minRating, value); }
void TRecipeFilter::SetMinSkill(std::int32_t value) { store(m_minSkill, value); }
void TRecipeFilter::SetMinTimestamp(double value) { store(m_minTimestamp, value); }
void TRecipeFilter::SetMinUsedDate(std::int32_t day) { store(m_minUsedDate, day); }
void TRecipeFilter::SetModifiedOnly(bool value) { store(m_modifiedOnly, value); }
void TRecipeFilter::SetName(const QString &value) { store(m_name, value); }
void TRecipeFilter::SetNoUser(bool value) { store(m_noUser, value); }
void TRecipeFilter::SetOptions(TFilterOptions value) { store(m_options, value); }
void TRecipeFilter::SetOrigins(const QString &value) { store(m_origins, value); }
void TRecipeFilter::SetPersons(const QString &value) { store(m_persons, value); }
void TRecipeFilter::SetPublicOnly(bool value) { store(m_publicOnly, value); }
void TRecipeFilter::SetSource(const QString &value) { store(m_source, value); }
void TRecipeFilter::SetSupplement(const QString &value) { store(m_supplement, value); }
void TRecipeFilter::SetTypes(TRecipeTypes value) { store(m_types, value); }
void TRecipeFilter::SetUser(const QString &value) { store(m_user, value); }

// Does nothing without an owner or while its events are off. The list is rebuilt by ApplyFilter
// before OnFilter is called, so listeners already see the new filtered recipes.
void TRecipeFilter::Changed()
{
    if (!m_owner || !m_owner->EventsEnabled())
        return;
    m_owner->ApplyFilter();
    m_owner->OnFilter()(*m_owner);
}

// Self-assignment returns at once, so no needless rebuild fires. Fields are written directly
// instead of through the setters, so the owner rebuilds once at the end instead of once per
// changed field.
void TRecipeFilter::Assign(const TRecipeFilter &source)
{
    if (&source == this)
        return;
    m_active = source.m_active;
    m_allergens = source.m_allergens;
    m_allergenOption = source.m_allergenOption;
    m_checkDuplicates = source.m_checkDuplicates;
    m_flags = source.m_flags;
    m_ingredients = source.m_ingredients;
    m_ingredientsAnd = source.m_ingredientsAnd;
    m_hasLink = source.m_hasLink;
    m_maxAlcoholContent = source.m_maxAlcoholContent;
    m_maxCaloricValue = source.m_maxCaloricValue;
    m_maxCost = source.m_maxCost;
    m_maxRating = source.m_maxRating;
    m_maxSkill = source.m_maxSkill;
    m_maxTime = source.m_maxTime;
    m_maxTimestamp = source.m_maxTimestamp;
    m_maxUsedDate = source.m_maxUsedDate;
    m_minAlcoholContent = source.m_minAlcoholContent;
    m_minCaloricValue = source.m_minCaloricValue;
    m_minCost = source.m_minCost;
    m_minIngredientWeight = source.m_minIngredientWeight;
    m_minRating = source.m_minRating;
    m_minSkill = source.m_minSkill;
    m_minTimestamp = source.m_minTimestamp;
    m_minUsedDate = source.m_minUsedDate;
    m_modifiedOnly = source.m_modifiedOnly;
    m_name = source.m_name;
    m_noUser = source.m_noUser;
    m_options = source.m_options;
    m_origins = source.m_origins;
    m_persons = source.m_persons;
    m_publicOnly = source.m_publicOnly;
    m_source = source.m_source;
    m_supplement = source.m_supplement;
    m_types = source.m_types;
    m_user = source.m_user;
    m_groupIDs.Assign(source.m_groupIDs);
    Changed();
}

// Fields are written directly, so only the closing Changed rebuilds. The values chosen are the
// ones the match code treats as unset: -1 for most bounds, -2 for the minimum rating, and 0 for
// dates, timestamps and time.
void TRecipeFilter::Reset()
{
    m_active = false;
    m_allergens = {};
    m_allergenOption = TFilterFlagStyle::fsTrue;
    m_flags = {};
    m_ingredients.clear();
    m_ingredientsAnd = true;
    m_hasLink = false;
    m_maxAlcoholContent = -1;
    m_maxCaloricValue = -1;
    m_maxCost = -1;
    m_maxRating = -1;
    m_maxSkill = -1;
    m_maxUsedDate = 0;
    m_maxTimestamp = 0;
    m_minAlcoholContent = -1;
    m_minCaloricValue = -1;
    m_minCost = -1;
    m_minRating = -2;
    m_minSkill = -1;
    m_minTimestamp = 0;
    m_minUsedDate = 0;
    m_maxTime = 0;
    m_name.clear();
    m_noUser = true;
    m_modifiedOnly = false;
    m_publicOnly = false;
    m_options = {};
    m_origins.clear();
    m_persons.clear();
    m_source.clear();
    m_supplement.clear();
    m_types = {};
    m_user.clear();
    m_groupIDs.Clear();
    m_excludedIDs.Clear();
    Changed();
}

// A duplicate ID is not added again, but Changed still runs, so the owner rebuilds even when the
// list stayed the same.
void TRecipeFilter::AddGroupID(TItemID id)
{
    if (m_groupIDs.IndexOf(id) < 0)
        m_groupIDs.Add(id);
    Changed();
}

void TRecipeFilter::ClearGroupIDs()
{
    m_groupIDs.Clear();
    Changed();
}

// Unlike AddGroupID and ClearGroupIDs, this does not call Changed; a caller that needs the
// filtered list updated must call Changed afterwards.
void TRecipeFilter::AssignGroupIDs(const TIDList &ids)
{
    m_groupIDs.Assign(ids);
}

// With a group, true when its ID is among the filter's groups.
bool TRecipeFilter::HasGroup(const TRecipeGroup *group) const
{
    return group ? HasGroupID(group->ID()) : m_groupIDs.Count() == 0;
}

// Excluded IDs take effect in MatchesValues only while CheckDuplicates is on; a duplicate ID is
// not added but still triggers Changed.
void TRecipeFilter::AddExcludedID(TItemID id)
{
    if (m_excludedIDs.IndexOf(id) < 0)
        m_excludedIDs.Add(id);
    Changed();
}

void TRecipeFilter::ClearExcludedIDs()
{
    m_excludedIDs.Clear();
    Changed();
}

// Both texts are folded with FilterFold unless foCaseSensitive is set. Example for a non-exact
// match: a "egg" and b "Eggplant" fold to equal case and give true, while an empty a gives false.
bool TRecipeFilter::TextMatches(const QString &a, const QString &b, bool exact) const
{
    const bool caseSensitive = m_options.contains(TFilterOption::foCaseSensitive);
    const QString left = caseSensitive ? a : FilterFold(a);
    const QString right = caseSensitive ? b : FilterFold(b);
    if (exact)
        return left == right;
    return !left.isEmpty() && right.contains(left);
}

// An ingredient matches a filter item when its name occurs in the item; with a
// minimum weight, lighter ones do not count. A negative minimum asks for
// recipes without the ingredients.
bool TRecipeFilter::matchesIngredients(const TRecipe &recipe) const
{
    const QStringList items = ParseCommaText(m_ingredients);
    QStringList names;
    recipe.GetIngredientNames(names);
    int found = 0;
    for (const QString &item : items) {
        // For each filter item, the first qualifying ingredient ends the inner loop, so an item
        // counts at most once and found never exceeds the number of items.
        for (int i = 0; i < names.size(); ++i) {
            if (!TextMatches(names.at(i), item, false))
                continue;
            // Weight is checked only for a positive minimum; zero and the negative without-these
            // mode ignore weight.
            if (m_minIngredientWeight > 0) {
                const TIngredient *ingredient = recipe.GetIngredient(i);
                // A missing ingredient at this index counts as too light.
                if (!ingredient || ingredient->WeightInGrams() < m_minIngredientWeight)
                    continue;
            }
            ++found;
            break;
        }
    }
    return IngredientsFound(found, int(items.size()));
}

// With a minimum weight of zero or more, AND needs every item found and OR needs one. A negative
// minimum inverts this: AND needs none found, and OR needs at least one item missing. Example with
// 3 items and 2 found: the normal mode gives false for AND and true for OR; the negative mode also
// gives false for AND (found is not 0) and true for OR (2 < 3).
bool TRecipeFilter::IngredientsFound(int found, int wanted) const
{
    if (m_minIngredientWeight >= 0)
        return m_ingredientsAnd ? found == wanted : found > 0;
    return m_ingredientsAnd ? found == 0 : found < wanted;
}

// An inactive filter passes every recipe; the value criteria run before the costlier text
// criteria, and && stops at the first failure.
bool TRecipeFilter::Matches(const TRecipe &recipe) const
{
    return !m_active || (MatchesValues(recipe) && matchesTexts(recipe));
}

// Each non-empty text criterion must hold. Origins: the recipe needs an origin whose name occurs
// in the filter's origins text. Persons: every filter person must be among the recipe's persons,
// both folded. User: skipped for a recipe without a user while NoUser is on; foLiteral makes it
// exact. Name: the filter's name must occur in the recipe's name. Source: whole-text equality,
// folded unless case counts.
bool TRecipeFilter::matchesTexts(const TRecipe &recipe) const
{
    const bool literal = m_options.contains(TFilterOption::foLiteral);
    if (!m_origins.isEmpty() && (recipe.OriginID() == NoID || !TextMatches(recipe.OriginName(), m_origins, false)))
        return false;
    if (!m_persons.isEmpty() && !CommaListMatch(FilterFold(m_persons), FilterFold(recipe.Persons()), true))
        return false;
    // A recipe without ingredients passes the ingredient criterion, whatever it asks.
    if (recipe.IngredientCount() > 0 && !m_ingredients.isEmpty() && !matchesIngredients(recipe))
        return false;
    if (!m_user.isEmpty() && !(m_noUser && recipe.User().isEmpty()) && !TextMatches(recipe.User(), m_user, literal))
        return false;
    if (!m_name.isEmpty() && !TextMatches(m_name, recipe.Name(), false))
        return false;
    if (!m_source.isEmpty()) {
        const bool caseSensitive = m_options.contains(TFilterOption::foCaseSensitive);
        if (caseSensitive ? recipe.Source() != m_source : FilterFold(recipe.Source()) != FilterFold(m_source))
            return false;
    }
    return m_supplement.isEmpty() || MatchesSupplement(recipe);
}

// The supplement is compared with the text of the recipe's parts: exactly with foLiteral,
// otherwise it must occur in that text.
bool TRecipeFilter::MatchesSupplement(const TRecipe &recipe) const
{
    return TextMatches(m_supplement, recipe.Parts().Text(), m_options.contains(TFilterOption::foLiteral));
}

// Each term is the guard of one check in MatchesValues; when all of them are false, every recipe
// passes MatchesValues, so that call can be skipped. A check added there needs its guard added
// here too.
bool TRecipeFilter::ComparesValues() const
{
    return m_groupIDs.Count() > 0 || m_publicOnly || m_modifiedOnly || m_hasLink || m_minRating >= 0 || m_minSkill >= 0
        || m_minCaloricValue > 0 || m_minAlcoholContent >= 0 || m_minCost >= 0 || m_maxTime > 0 || m_minUsedDate > 0
        || m_maxUsedDate > m_minUsedDate || m_minTimestamp > 0 || m_maxTimestamp > m_minTimestamp || !m_flags.isEmpty()
        || !m_allergens.isEmpty() || !m_types.isEmpty() || (m_checkDuplicates && m_excludedIDs.Count() > 0);
}

// Keep in step with ComparesValues.
bool TRecipeFilter::MatchesValues(const TRecipe &recipe) const
{
    const bool exclude = m_options.contains(TFilterOption::foExcludeFlags);
    // Only recipes that belong to some group are tested, so a recipe in no group passes the group
    // criterion; one shared group is enough.
    if (m_groupIDs.Count() > 0 && recipe.GroupCount() > 0) {
        bool inGroup = false;
        for (int i = 0; i < recipe.GroupCount() && !inGroup; ++i)
            inGroup = m_groupIDs.IndexOf(recipe.GetGroupID(i)) >= 0;
        if (!inGroup)
            return false;
    }
    if (m_publicOnly && !recipe.Public())
        return false;
    if (m_modifiedOnly && !recipe.Modified())
        return false;
    if (m_hasLink && recipe.Link().isEmpty())
        return false;

    // Upper bounds count only beside a lower bound that is set and smaller.
    if (m_minRating >= 0
        && (recipe.Rating() < m_minRating || (m_maxRating > m_minRating && recipe.Rating() > m_maxRating)))
        return false;
    // Same rule as for the rating: with a minimum of 2 and a maximum of 4, a value of 5 fails,
    // while a maximum of -1 or 2 sets no upper bound.
    if (m_minSkill >= 0
        && (recipe.Skill() < m_minSkill || (m_maxSkill > m_minSkill && recipe.Skill() > m_maxSkill)))
        return false;
    // Caloric value counts only for a minimum above zero; when an upper bound is set, an energy of
    // zero or less also fails.
    if (m_minCaloricValue > 0) {
        const double energy = recipe.CaloricValue();
        if (energy < m_minCaloricValue
            || (m_maxCaloricValue > m_minCaloricValue && (energy <= 0 || energy > m_maxCaloricValue)))
            return false;
    }
    if (m_minAlcoholContent >= 0) {
        const double alcohol = recipe.AlcoholContent();
        if (alcohol < m_minAlcoholContent || (m_maxAlcoholContent > m_minAlcoholContent && alcohol > m_maxAlcoholContent))
            return false;
    }
    // A minimum cost of 0 is a set bound. With a maximum above it, a cost per portion of 0 or less
    // fails. Example with min 0 and max 5: a cost of 0 fails, 3 passes and 6 fails.
    if (m_minCost >= 0) {
        const double cost = recipe.CostPerPortion();
        if (cost < m_minCost || (m_maxCost > m_minCost && (cost <= 0 || cost > m_maxCost)))
            return false;
    }
    // Preparation time and cooking time are summed; a maximum of zero means no limit.
    if (m_maxTime > 0 && recipe.PreparationTime() + recipe.CookingTime() > m_maxTime)
        return false;
    // The last-used date is cut to whole days, so a recipe used at any hour of day 45123 passes
    // the range 45100 to 45123. Either bound may be set alone, but the upper one counts only when
    // it exceeds the lower.
    if (m_minUsedDate > 0 || m_maxUsedDate > m_minUsedDate) {
        const std::int64_t day = wholeDays(recipe.LastUsed());
        if ((m_minUsedDate > 0 && day < m_minUsedDate) || (m_maxUsedDate > m_minUsedDate && day > m_maxUsedDate))
            return false;
    }
    // Timestamps follow the same rule as the used dates, compared as whole days held in doubles.
    if (m_minTimestamp > 0 || m_maxTimestamp > m_minTimestamp) {
        const double day = double(wholeDays(recipe.Timestamp()));
        if ((m_minTimestamp > 0 && day < m_minTimestamp) || (m_maxTimestamp > m_minTimestamp && day > m_maxTimestamp))
            return false;
    }
    // With foExcludeFlags, none of the chosen flags may be present; otherwise all of them must be.
    // Example: with {A,B} chosen and a recipe holding {A}, present is {A}, so the recipe fails in
    // both modes.
    if (!m_flags.isEmpty()) {
        const TRecipeFlags present = recipe.Flags() & m_flags;
        if (exclude ? !present.isEmpty() : present != m_flags)
            return false;
    }
    // Allergens use their own option instead of foExcludeFlags: fsFalse asks for none of them, and
    // every other style asks for all of them.
    if (!m_allergens.isEmpty()) {
        const TAllergens present = recipe.Allergens() & m_allergens;
        if (m_allergenOption == TFilterFlagStyle::fsFalse ? !present.isEmpty() : present != m_allergens)
            return false;
    }
    // Types follow the flag rule and the same foExcludeFlags option.
    if (!m_types.isEmpty()) {
        const TRecipeTypes present = recipe.Types() & m_types;
        if (exclude ? !present.isEmpty() : present != m_types)
            return false;
    }
    // Excluded recipe IDs hide a recipe only while CheckDuplicates is set.
    if (m_checkDuplicates && m_excludedIDs.Count() > 0 && m_excludedIDs.IndexOf(recipe.ID()) >= 0)
        return false;
    return true;
}

// A recipe outside a list, or in a list without a filter, always matches.
bool TRecipe::MatchesFilter() const
{
    const TRecipeList *owner = Owner();
    if (!owner || !owner->Filter())
        return true;
    return owner->Filter()->Matches(*this);
}

// Values go straight into the fields: the owner hears one filter event at the
// end and rebuilds its list when it applies the filter.
bool TRecipeFilter::LoadFromFile(const QString &fileName, const QString &section)
{
    // A missing file, or one that fails to load, returns false and leaves every field unchanged.
    if (!QFileInfo(fileName).isFile())
        return false;
    TIniList ini;
    if (!ini.LoadFromFile(fileName))
        return false;
    // Integers outside the 32-bit range fall back to the default instead of being cut down.
    const auto readInt = [&](const char *key, std::int32_t fallback) {
        const std::int64_t value = ini.ReadInteger(section, QLatin1String(key), fallback);
        return value >= INT32_MIN && value <= INT32_MAX ? std::int32_t(value) : fallback;
    };
    const auto readFloat = [&](const char *key, double fallback) {
        return ini.ReadFloat(section, QLatin1String(key), fallback);
    };
    const auto readBool = [&](const char *key, bool fallback) {
        return ini.ReadBool(section, QLatin1String(key), fallback);
    };
    const auto readText = [&](const char *key) { return ini.ReadString(section, QLatin1String(key), QString()); };

    m_active = readBool("Active", false);
    m_allergens = setFromText<TAllergen, TAllergens>(readText("Allergens"), AllergenCount, allergenKey);
    const std::int32_t option = readInt("AllergenOption", 0);
    // Stored option values outside 0 to 2 become fsNone.
    m_allergenOption = option >= 0 && option <= 2 ? TFilterFlagStyle(option) : TFilterFlagStyle::fsNone;
    m_checkDuplicates = readBool("CheckDuplicates", false);
    m_flags = setFromText<TRecipeFlag, TRecipeFlags>(readText("Flags"), RecipeFlagCount, RecipeFlagKey);

    // An integer is the group bit mask of older files; a list of identifiers otherwise.
    m_groupIDs.Clear();
    // Example: "12" sets the mask to 12 and leaves the ID list empty; "5,9" fails toInt, so the
    // mask becomes -1 and the text fills the ID list. An empty entry leaves the mask as it was.
    const QString groups = readText("Groups").trimmed();
    if (!groups.isEmpty()) {
        bool isInteger = false;
        const std::int32_t mask = groups.toInt(&isInteger);
        m_groupMask = isInteger ? mask : -1;
        if (m_groupMask < 0)
            m_groupIDs.SetText(groups);
    }

    m_ingredients = readText("Ingredients");
    m_ingredientsAnd = readBool("IngredientsAnd", true);
    m_hasLink = readBool("HasLink", false);
    m_maxAlcoholContent = readFloat("MaxAlcoholContent", -1);
    m_maxCaloricValue = readFloat("MaxCaloricValue", -1);
    m_maxCost = readFloat("MaxCost", -1);
    m_maxRating = readInt("MaxRating", -1);
    m_maxSkill = readInt("MaxSkill", -1);
    m_maxTime = readFloat("MaxTime", 0);
    m_maxTimestamp = readFloat("MaxTimeStamp", 0);
    m_maxUsedDate = readInt("MaxUsedDate", 0);
    m_minAlcoholContent = readFloat("MinAlcoholContent", -1);
    m_minCaloricValue = readFloat("MinCaloricValue", -1);
    m_minCost = readFloat("MinCost", -1);
    m_minIngredientWeight = readInt("MinIngredientWeight", 0);
    m_minRating = readInt("MinRating", -1);
    m_minSkill = readInt("MinSkill", -1);
    m_minTimestamp = readFloat("MinTimeStamp", 0);
    m_minUsedDate = readInt("MinUsedDate", 0);
    m_modifiedOnly = readBool("ModifiedOnly", false);
    m_name = readText("Name");
    m_noUser = readBool("NoUser", true);
    m_options = setFromText<TFilterOption, TFilterOptions>(readText("Options"), FilterOptionCount, optionKey);
    m_origins = readText("Origins");
    m_persons = readText("Persons");
    m_publicOnly = readBool("PublicOnly", false);
    m_source = readText("Source");
    m_supplement = readText("Supplement");
    m_types = setFromText<TRecipeType, TRecipeTypes>(readText("Types"), RecipeTypeCount, RecipeTypeKey);
    m_user = readText("User");

    // Unlike Changed, this does not call ApplyFilter, and nothing is announced while the owner's
    // events are off.
    if (m_owner && m_owner->EventsEnabled())
        m_owner->OnFilter()(*m_owner);
    return true;
}

// Other sections and keys of an existing file stay; every option is written,
// so a filter "without" the chosen flags reloads as it was saved.
bool TRecipeFilter::SaveToFile(const QString &fileName, const QString &section) const
{
    // An existing file is loaded first so that only this section's keys are overwritten; if it
    // cannot be read, nothing is saved and false is returned. A new file starts empty.
    TIniList ini;
    if (QFileInfo(fileName).isFile() && !ini.LoadFromFile(fileName))
        return false;
    ini.WriteBool(section, QStringLiteral("Active"), m_active);
    ini.WriteString(section, QStringLiteral("Allergens"), setText<TAllergen>(m_allergens, AllergenCount, allergenKey));
    ini.WriteInteger(section, QStringLiteral("AllergenOption"), int(m_allergenOption));
    ini.WriteBool(section, QStringLiteral("CheckDuplicates"), m_checkDuplicates);
    ini.WriteString(section, QStringLiteral("Flags"), setText<TRecipeFlag>(m_flags, RecipeFlagCount, RecipeFlagKey));
    // Groups are saved as the ID list text; the group mask and the excluded IDs are not written.
    ini.WriteString(section, QStringLiteral("Groups"), m_groupIDs.GetText());
    ini.WriteString(section, QStringLiteral("Ingredients"), m_ingredients);
    ini.WriteBool(section, QStringLiteral("IngredientsAnd"), m_ingredientsAnd);
    ini.WriteBool(section, QStringLiteral("HasLink"), m_hasLink);
    ini.WriteFloat(section, QStringLiteral("MaxAlcoholContent"), m_maxAlcoholContent);
    ini.WriteFloat(section, QStringLiteral("MaxCaloricValue"), m_maxCaloricValue);
    ini.WriteFloat(section, QStringLiteral("MaxCost"), m_maxCost);
    ini.WriteInteger(section, QStringLiteral("MaxRating"), m_maxRating);
    ini.WriteInteger(section, QStringLiteral("MaxSkill"), m_maxSkill);
    ini.WriteFloat(section, QStringLiteral("MaxTime"), m_maxTime);
    ini.WriteFloat(section, QStringLiteral("MaxTimeStamp"), m_maxTimestamp);
    ini.WriteFloat(section, QStringLiteral("MaxUsedDate"), m_maxUsedDate);
    ini.WriteFloat(section, QStringLiteral("MinAlcoholContent"), m_minAlcoholContent);
    ini.WriteFloat(section, QStringLiteral("MinCaloricValue"), m_minCaloricValue);
    ini.WriteFloat(section, QStringLiteral("MinCost"), m_minCost);
    ini.WriteInteger(section, QStringLiteral("MinIngredientWeight"), m_minIngredientWeight);
    ini.WriteInteger(section, QStringLiteral("MinRating"), m_minRating);
    ini.WriteInteger(section, QStringLiteral("MinSkill"), m_minSkill);
    ini.WriteFloat(section, QStringLiteral("MinTimeStamp"), m_minTimestamp);
    ini.WriteFloat(section, QStringLiteral("MinUsedDate"), m_minUsedDate);
    ini.WriteBool(section, QStringLiteral("ModifiedOnly"), m_modifiedOnly);
    ini.WriteString(section, QStringLiteral("Name"), m_name);
    ini.WriteBool(section, QStringLiteral("NoUser"), m_noUser);
    ini.WriteString(section, QStringLiteral("Options"), setText<TFilterOption>(m_options, FilterOptionCount, optionKey));
    ini.WriteString(section, QStringLiteral("Origins"), m_origins);
    ini.WriteString(section, QStringLiteral("Persons"), m_persons);
    ini.WriteBool(section, QStringLiteral("PublicOnly"), m_publicOnly);
    ini.WriteString(section, QStringLiteral("Source"), m_source);
    ini.WriteString(section, QStringLiteral("Supplement"), m_supplement);
    ini.WriteString(section, QStringLiteral("Types"), setText<TRecipeType>(m_types, RecipeTypeCount, RecipeTypeKey));
    ini.WriteString(section, QStringLiteral("User"), m_user);
    // The result is whether the INI list could be written back to the file.
    return ini.SaveToFile(fileName);
}
