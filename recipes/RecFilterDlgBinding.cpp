/*
 * Moves a recipe filter between the filter dialog's controls and its m_filter. fillLists fills the
 * lists and combos from the data store and from fixed enumerations, and it must run before
 * FilterToControls, which ticks rows by what those lists hold. ControlsToFilter writes the
 * controls back. Two rules hold in both directions. A negative number means "no bound" and shows
 * as an unticked box. An empty name text or an empty group ID set means "no restriction" and shows
 * as every entry ticked.
 */
#include "recipes/RecFilterDlg.h"

#include "controls/CheckListBox.h"
#include "controls/DropdownCheckList.h"
#include "controls/EnhancedEdit.h"
#include "controls/OwnerDrawComboBox.h"
#include "controls/QZDateEdit.h"
#include "model/FieldCodes.h"
#include "model/FoodRoutines.h"
#include "model/Origin.h"
#include "model/Person.h"
#include "model/PersonList.h"
#include "model/PictureRoutines.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "recipes/DialogParts.h"
#include "store/Data.h"
#include "util/CommaText.h"
#include "util/NameOrder.h"
#include "util/ProgramUtilities.h"
#include "util/TextRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include <cmath>

namespace {

// Ratings 0 to 9 are added from 0, so a combo index equals the rating it shows.
constexpr int RatingCount = 10;
// Skills 0 to 3, added from 0, so the combo index is the skill value passed to SkillToStr.
constexpr int SkillCount = 4;
// Meal numbers 1 to 5; each item's data is the meal number itself, not its row.
constexpr int FirstMeal = 1;
constexpr int LastMeal = 5;

// Takes the list by value, so sorting leaves the caller's list in its order; each entry's index
// travels along as item data.
void addSortedNames(TNameList names, TCheckListBox &list)
{
    SortByName(names, [](const TNameEntry &entry) { return entry.Name; });
    for (const TNameEntry &entry : names)
        list.AddItem(entry.Name, entry.Index);
}

// Every entry checked for an empty criterion, else those the comma text names
// (quotes respected, case ignored).
void checkNamed(TCheckListBox &list, const QString &text)
{
    if (text.isEmpty()) {
        list.SetAllChecked(true);
        return;
    }
    QStringList names;
    SplitList(text, names, QStringLiteral(","));
    // QStringList::contains compares whole elements, so "Anna" does not tick a row named
    // "Annabell"; names not in the list are ignored.
    for (int row = 0; row < list.count(); ++row)
        list.SetChecked(row, names.contains(list.item(row)->text(), Qt::CaseInsensitive));
}

// The checked entries as comma text; empty when all are checked (no restriction).
QString checkedNames(const TCheckListBox &list)
{
    QStringList names;
    for (int row = 0; row < list.count(); ++row) {
        if (list.Checked(row))
            names.append(list.item(row)->text());
    }
    // With three rows all ticked the result is empty, meaning no restriction; an empty list (0 of
    // 0) also yields empty.
    return names.size() == list.count() ? QString() : MakeCommaText(names);
}

// A negative value unticks the box and clears the selection. A value past the combo's items leaves
// the box ticked with no selection, so chosenIndex later returns -1. For example, a rating of 12
// with 10 items comes back as -1.
void showIndex(QCheckBox &box, QComboBox &combo, std::int32_t value)
{
    box.setChecked(value >= 0);
    combo.setCurrentIndex(value >= 0 && value < combo.count() ? int(value) : -1);
}

// Returns -1 for an unticked box, the same "no bound" that showIndex reads.
std::int32_t chosenIndex(const QCheckBox &box, const QComboBox &combo)
{
    return box.isChecked() ? combo.currentIndex() : -1;
}

// Zero is a real bound: it ticks the box and shows 0; only negatives clear the edit.
void showValue(QCheckBox &box, TEnhancedEdit &edit, double value)
{
    box.setChecked(value >= 0);
    if (value >= 0)
        edit.SetValue(value);
    else
        edit.Clear();
}

// An unticked box gives -1 whatever the edit holds.
double typedValue(const QCheckBox &box, const TEnhancedEdit &edit)
{
    return box.isChecked() ? edit.Value() : -1;
}

} // namespace

void TRecFilterDlg::fillLists()
{
    TNameList groups;
    // Groups keep the store's order, unlike origins and ingredients; the row's item data is the
    // group's position, read back by ItemObject.
    m_data.RecipeGroups().GetNames(groups);
    for (const TNameEntry &group : groups)
        CLBGroups->AddItem(group.Name, group.Index);
    TNameList origins;
    m_data.Origins().GetNames(origins);
    // Origins are copied into the helper; the ingredients below are moved, as they are not used
    // again.
    addSortedNames(origins, *CLBOrigins);
    TNameList persons;
    m_data.PersonList().GetNames(persons);
    for (const TNameEntry &person : persons)
        CLPersons->AddItem(person.Name);
    CLPersons->Loaded();
    TNameList ingredients;
    // Ingredient and supplement names are the distinct values found across all recipes.
    m_data.Recipes().DistinctValues(FieldCode::IngredientName, ingredients);
    addSortedNames(std::move(ingredients), *CLBIngredients);
    TNameList supplements;
    m_data.Recipes().DistinctValues(FieldCode::Supplements, supplements);
    // The supplement combo is matched by its text, not by index, in both directions.
    SortByName(supplements, [](const TNameEntry &entry) { return entry.Name; });
    for (const TNameEntry &supplement : supplements)
        ComboSupplement->addItem(supplement.Name);
    for (int rating = 0; rating < RatingCount; ++rating) {
        ComboMinRating->addItem(QString::number(rating));
        ComboMaxRating->addItem(QString::number(rating));
    }
    for (int skill = 0; skill < SkillCount; ++skill) {
        ComboMinSkill->addItem(SkillToStr(skill));
        ComboMaxSkill->addItem(SkillToStr(skill));
    }
    for (int flag = 0; flag < RecipeFlagCount; ++flag)
        CLFlags->AddItem(RecipeFlagName(TRecipeFlag(flag)), flag);
    for (int allergen = 0; allergen < AllergenCount; ++allergen)
        CLAllergens->AddItem(AllergenName(TAllergen(allergen)), allergen);
    // The same type names fill the type filter list and the courses dropdown.
    for (int type = 0; type < RecipeTypeCount; ++type) {
        CLTypes->AddItem(RecipeTypeName(TRecipeType(type)), type);
        DCLCourses->AddItem(RecipeTypeName(TRecipeType(type)), type);
    }
    for (int meal = FirstMeal; meal <= LastMeal; ++meal)
        DCLMenutypes->AddItem(MealName(meal), meal);
    DCLCourses->Loaded();
    DCLMenutypes->Loaded();
}

// Like showValue, without a box: a negative value leaves the edit empty.
void TRecFilterDlg::ShowBound(TEnhancedEdit &edit, double value)
{
    if (value >= 0)
        edit.SetValue(value);
    else
        edit.Clear();
}

void TRecFilterDlg::FilterToControls()
{
    const TRecipeFilter &f = m_filter;
    // The box offers "allow", so it shows the inverse of CheckDuplicates.
    CBAllowDuplicates->setChecked(!f.CheckDuplicates());
    for (int row = 0; row < CLBGroups->count(); ++row) {
        const int group = CLBGroups->ItemObject(row);
        const TRecipeGroupList &groups = m_data.RecipeGroups();
        // With no group IDs every row is ticked. Otherwise a row is ticked only if its stored
        // position is inside the group list and the filter holds that group; an out-of-range
        // position stays unticked.
        CLBGroups->SetChecked(row, f.GroupIDCount() == 0
                                       || (group >= 0 && group < groups.Count() && f.HasGroup(groups.Items(group))));
    }
    checkNamed(*CLBOrigins, f.Origins());
    checkNamed(*CLBIngredients, f.Ingredients());
    // Any non-negative weight shows as "in"; ControlsToFilter writes back only 0 or -1.
    RBIngredientsIn->setChecked(f.MinIngredientWeight() >= 0);
    RBIngredientsOut->setChecked(f.MinIngredientWeight() < 0);
    RBIngredientsAnd->setChecked(f.IngredientsAnd());
    RBIngredientsOr->setChecked(!f.IngredientsAnd());
    CLFlags->SetCheckedBits(f.Flags().bits());
    const bool exclude = f.Options().contains(TFilterOption::foExcludeFlags);
    RBFlagsInclude->setChecked(!exclude);
    RBFlagsExclude->setChecked(exclude);
    CLAllergens->SetCheckedBits(f.Allergens().bits());
    RBAllergensInclude->setChecked(f.AllergenOption() == TFilterFlagStyle::fsTrue);
    // Every option other than fsTrue shows as exclude and is written back as fsFalse.
    RBAllergensExclude->setChecked(f.AllergenOption() != TFilterFlagStyle::fsTrue);
    EditName->setText(f.Name());
    ComboSupplement->setCurrentText(f.Supplement());
    showIndex(*CBMinRating, *ComboMinRating, f.MinRating());
    showIndex(*CBMaxRating, *ComboMaxRating, f.MaxRating());
    showIndex(*CBMinSkill, *ComboMinSkill, f.MinSkill());
    showIndex(*CBMaxSkill, *ComboMaxSkill, f.MaxSkill());
    showValue(*CBMinCost, *EditMinCost, f.MinCost());
    showValue(*CBMaxCost, *EditMaxCost, f.MaxCost());
    showValue(*CBMinCalValue, *EditMinCalValue, f.MinCaloricValue());
    showValue(*CBMaxCalValue, *EditMaxCalValue, f.MaxCaloricValue());
    showValue(*CBMinAlcContent, *EditMinAlcContent, f.MinAlcoholContent());
    showValue(*CBMaxAlcContent, *EditMaxAlcContent, f.MaxAlcoholContent());
    // A time of zero or less means no limit. The stored seconds pass through SecondsToDays here
    // and back through DaysToSeconds in ControlsToFilter.
    CBTime->setChecked(f.MaxTime() > 0);
    if (f.MaxTime() > 0)
        EditTime->SetValue(SecondsToDays(f.MaxTime()));
    else
        EditTime->Clear();
    // Each person exactly: a name inside another's ("Anna" in "Annabell") stays unchecked.
    const QStringList persons = ParseCommaText(f.Persons());
    for (int i = 0; i < CLPersons->Count(); ++i)
        CLPersons->SetChecked(i, persons.contains(CLPersons->Items().at(i), Qt::CaseInsensitive));
    DEUsedFromDate->SetDate(f.MinUsedDate());
    DEUsedToDate->SetDate(f.MaxUsedDate());
    DEEditedFromDate->SetDate(f.MinTimestamp());
    DEEditedToDate->SetDate(f.MaxTimestamp());
    CLTypes->SetCheckedBits(f.Types().bits());
    CBHasLink->setChecked(f.HasLink());
    CBPublicOnly->setChecked(f.PublicOnly());
    CBModifiedOnly->setChecked(f.ModifiedOnly());
    CBFilterActive->setChecked(f.Active());
    // Set last, after the box has its state, so the edit's enabled state follows the box.
    EditTime->setEnabled(CBTime->isChecked());
}

void TRecFilterDlg::ControlsToFilter()
{
    TRecipeFilter &f = m_filter;
    f.SetCheckDuplicates(!CBAllowDuplicates->isChecked());
    // Cleared first so groups unticked since the last call do not stay in the filter.
    f.ClearGroupIDs();
    const TRecipeGroupList &groups = m_data.RecipeGroups();
    for (int row = 0; row < CLBGroups->count(); ++row) {
        const int group = CLBGroups->ItemObject(row);
        if (CLBGroups->Checked(row) && group >= 0 && group < groups.Count())
            f.AddGroupID(groups.Items(group)->ID());
    }
    // All rows ticked means no restriction, matching FilterToControls, which ticks every row when
    // there are no IDs. An empty list (0 of 0) also clears.
    if (CLBGroups->CheckedCount() == CLBGroups->count())
        f.ClearGroupIDs();
    f.SetOrigins(checkedNames(*CLBOrigins));
    f.SetIngredients(checkedNames(*CLBIngredients));
    // -1 marks "out" and 0 marks "in", the two values FilterToControls tells apart by sign.
    f.SetMinIngredientWeight(RBIngredientsOut->isChecked() ? -1 : 0);
    f.SetIngredientsAnd(RBIngredientsAnd->isChecked());
    // CheckedBits is cut to 8 bits for flags and types and to 16 bits for allergens.
    f.SetFlags(TRecipeFlags::fromBits(std::uint8_t(CLFlags->CheckedBits())));
    // The dialog has no controls for literal and case-sensitive matching.
    TFilterOptions options;
    if (RBFlagsExclude->isChecked())
        options.include(TFilterOption::foExcludeFlags);
    // Replaces the whole option set, so options set elsewhere are dropped.
    f.SetOptions(options);
    f.SetAllergens(TAllergens::fromBits(std::uint16_t(CLAllergens->CheckedBits())));
    f.SetAllergenOption(RBAllergensInclude->isChecked() ? TFilterFlagStyle::fsTrue : TFilterFlagStyle::fsFalse);
    f.SetName(EditName->text());
    f.SetSupplement(ComboSupplement->currentText());
    f.SetMinRating(chosenIndex(*CBMinRating, *ComboMinRating));
    f.SetMaxRating(chosenIndex(*CBMaxRating, *ComboMaxRating));
    f.SetMinSkill(chosenIndex(*CBMinSkill, *ComboMinSkill));
    f.SetMaxSkill(chosenIndex(*CBMaxSkill, *ComboMaxSkill));
    f.SetMinCost(typedValue(*CBMinCost, *EditMinCost));
    f.SetMaxCost(typedValue(*CBMaxCost, *EditMaxCost));
    f.SetMinCaloricValue(typedValue(*CBMinCalValue, *EditMinCalValue));
    f.SetMaxCaloricValue(typedValue(*CBMaxCalValue, *EditMaxCalValue));
    f.SetMinAlcoholContent(typedValue(*CBMinAlcContent, *EditMinAlcContent));
    f.SetMaxAlcoholContent(typedValue(*CBMaxAlcContent, *EditMaxAlcContent));
    // Durations are typed in minutes; whole seconds keep the stored value exact.
    f.SetMaxTime(CBTime->isChecked() ? std::round(DaysToSeconds(EditTime->Value())) : 0);
    f.SetPersons(CLPersons->GetCheckedText());
    f.SetMinUsedDate(DateEditDay(*DEUsedFromDate));
    f.SetMaxUsedDate(DateEditDay(*DEUsedToDate));
    f.SetMinTimestamp(DateEditDay(*DEEditedFromDate));
    f.SetMaxTimestamp(DateEditDay(*DEEditedToDate));
    f.SetTypes(TRecipeTypes::fromBits(std::uint8_t(CLTypes->CheckedBits())));
    f.SetHasLink(CBHasLink->isChecked());
    f.SetPublicOnly(CBPublicOnly->isChecked());
    f.SetModifiedOnly(CBModifiedOnly->isChecked());
    // Outside the list filter mode the filter's Active state is left as it was.
    if (m_mode == TRecFilterMode::ListFilter)
        f.SetActive(CBFilterActive->isChecked());
}
