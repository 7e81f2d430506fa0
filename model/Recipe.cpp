// The recipe and its fields. Over 800 lines: each of its many setters, group
// and person routines goes through the one change notification here.
#include "model/Recipe.h"

#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Operation.h"
#include "model/OperationList.h"
#include "model/Origin.h"
#include "model/PartList.h"
#include "model/PictureRoutines.h"
#include "model/RecipeGroup.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "model/RecipeList.h"
#include "model/RecipePart.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "platform/HeapTuning.h"
#include "util/CommaText.h"
#include "util/PromptService.h"
#include "util/TextRoutines.h"

#include <algorithm>

namespace {

// Local aliases of the recipe's two text widths; every text setter below cuts its value to one of
// them before comparing, so the stored text never exceeds the width.
constexpr int LongTextWidth = TRecipe::LongTextWidth;
constexpr int ShortTextWidth = TRecipe::ShortTextWidth;
// A group's name must fit in a short text field, as the assertion's message states, so the build
// fails if TRecipeGroup::NameWidth ever grows past ShortTextWidth.
static_assert(TRecipeGroup::NameWidth <= ShortTextWidth, "a kind's width leaves room for its group's name");

// Assigns only on a difference and reports whether it did, so a setter can skip stamping and
// notifying when the same value is set again.
template<typename T>
bool store(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// Joins at most maxCount items, each followed by separator; a maxCount of 0 or below takes every
// item. For {"A","B","C"}, 2 and ',' the loop builds "A,B," and TrimChar then strips the trailing
// separator, giving "A,B".
QString joinStripped(const QStringList &items, int maxCount, QChar separator)
{
    QString text;
    int taken = 0;
    for (const QString &item : items) {
        if (maxCount > 0 && taken >= maxCount)
            break;
        text += item + separator;
        ++taken;
    }
    return TrimChar(separator, text);
}

// A group kind line is "group;kind"; this returns the part before the first semicolon, so
// "Soups;Starter" gives "Soups" and a line with no semicolon is returned whole.
QString kindGroupName(const QString &line)
{
    const qsizetype semicolon = line.indexOf(QLatin1Char(';'));
    return semicolon < 0 ? line : line.left(semicolon);
}

} // namespace

// Without an owner the recipe has no scale units and no food list, counts calories in joules, uses
// BMP rather than PNG, and takes its identifier from NewID(0). The two lists are built with this
// recipe as their parent.
TRecipe::TRecipe(TRecipeList *owner)
    : m_owner(owner)
    , m_scaleUnits(owner ? owner->ScaleUnits() : nullptr)
    , m_caloricScale(owner ? owner->CaloricScale() : TCaloricScale::csJoule)
    , m_usePNGImageFormat(owner && owner->UsePNGImageFormat())
    , m_ingredients(this)
    , m_operations(this)
{
    m_ingredients.SetFoodList(owner ? owner->FoodList() : nullptr);
    // The identifier is drawn from the owner's current count, and the timestamp is the creation
    // time.
    m_id = NewID(owner ? owner->Count() : 0);
    m_timestamp = Clock::now();
    // Reading a large collection grows the heap by a recipe at a time.
    AdviseLargePagesForHeap();
}

const TRecipeRareFields &TRecipeRareFields::Empty()
{
    // A function-local static, built once on first use, gives reads a default set of rare fields
    // for recipes that never allocated their own.
    static const TRecipeRareFields empty;
    return empty;
}

// The rare fields are allocated only on the first write, so a recipe that never sets one keeps a
// null pointer.
TRecipeRareFields &TRecipe::RareForWrite()
{
    if (!m_rare)
        m_rare = std::make_unique<TRecipeRareFields>();
    return *m_rare;
}

// Created on first use even from a const method; the const_cast only hands the list its parent
// recipe.
TFoodValues &TRecipe::Values() const
{
    if (!m_values)
        m_values = std::make_unique<TFoodValues>(const_cast<TRecipe *>(this));
    return *m_values;
}

// Same lazy creation as Values: the image list exists only once something asks for it.
TRecipeImageList &TRecipe::Images() const
{
    if (!m_images)
        m_images = std::make_unique<TRecipeImageList>(const_cast<TRecipe *>(this));
    return *m_images;
}

// Same lazy creation; PartCount, GetPart and the other part readers test m_parts directly, so
// reading alone never creates the list.
TPartList &TRecipe::Parts() const
{
    if (!m_parts)
        m_parts = std::make_unique<TPartList>(const_cast<TRecipe *>(this));
    return *m_parts;
}

TRecipe::~TRecipe()
{
    // The owned lists report to this recipe; nothing may reach it while they go.
    m_notify = false;
    // Each owned list's events are switched off before the members are destroyed, so none of their
    // change reports reaches this half-destroyed recipe.
    if (m_images)
        m_images->SetEventsEnabled(false);
    m_ingredients.SetEventsEnabled(false);
    m_operations.SetEventsEnabled(false);
    if (m_parts)
        m_parts->SetEventsEnabled(false);
}

// Bumps the revision on every call. The owner hears RecipeRevised only once, the first time keys
// are touched while m_changeReported is still false. LookupKeysRevised is sent once per watch,
// because the flag is cleared before the call.
void TRecipe::Revise(bool keysTouched)
{
    ++m_revision;
    if (keysTouched && m_owner && !m_changeReported) {
        m_changeReported = true;
        m_owner->RecipeRevised(*this);
    }
    if (m_owner && m_lookupWatched) {
        m_lookupWatched = false;
        m_owner->LookupKeysRevised(*this);
    }
}

// Runs before a field changes, so listeners of OnBeforeChange still see the old value. It stays
// quiet during BeginUpdate, while the owner's events are off, or while the owner is being
// destroyed.
void TRecipe::BeforeChange()
{
    Revise();
    if (m_notify && m_owner && m_owner->EventsEnabled() && !m_owner->Destroying())
        m_owner->OnBeforeChange()(*m_owner, this, TDataChange::dcEdit);
}

// Changed reports key changes to the owner. QuantityChanged marks the recipe modified without
// triggering RecipeRevised.
void TRecipe::Changed()
{
    changed(true);
}

void TRecipe::QuantityChanged()
{
    changed(false);
}

// Marks the recipe modified even while notifications are off, so EndUpdate can still tell that
// something changed; ItemChanged reaches the owner only while notifications are on.
void TRecipe::changed(bool keysTouched)
{
    Revise(keysTouched);
    m_modified = true;
    if (m_notify && m_owner)
        m_owner->ItemChanged(this);
}

// The timestamp is set before Changed, so anything the owner does on ItemChanged already sees the
// new stamp.
void TRecipe::StampAndChange()
{
    m_timestamp = Clock::now();
    Changed();
}

void TRecipe::SetID(TItemID id)
{
    if (id == m_id)
        return;
    // BeforeChange runs while the old identifier is still in place.
    BeforeChange();
    m_id = id;
    // The owner finds the recipe under its new identifier.
    Changed();
}

// Saves the modified flag and the revision and silences notifications; EndUpdate compares against
// these saved values.
void TRecipe::BeginUpdate()
{
    m_modifiedAtBeginUpdate = m_modified;
    m_revisionAtBeginUpdate = m_revision;
    m_notify = false;
}

// Changed fires only if m_modified differs from its saved value. Example: a recipe already
// modified before BeginUpdate gets no Changed here, yet RecipeEditDone still reaches the owner
// because the revision moved.
void TRecipe::EndUpdate()
{
    m_notify = true;
    if (m_modified != m_modifiedAtBeginUpdate)
        Changed();
    if (m_owner && m_revision != m_revisionAtBeginUpdate)
        m_owner->RecipeEditDone(*this);
}

// The recipe is deleted only if the owner holds this very object under its identifier; otherwise
// nothing happens. The owned lists are cleared before the owner removes the recipe.
void TRecipe::Delete()
{
    if (!m_owner)
        return;
    const int index = m_owner->IndexOfID(m_id);
    if (index < 0 || m_owner->Items(index) != this)
        return;
    m_ingredients.Clear();
    m_operations.Clear();
    if (m_parts)
        m_parts->Clear();
    m_owner->Delete(index);
}

QString TRecipe::GetUserField(int index) const
{
    // An index outside 0 to TRecipeUserFields::Count - 1 gives a null string instead of reading
    // the fields.
    return index >= 0 && index < TRecipeUserFields::Count ? Rare().UserFields.At(index) : QString();
}

// Setters

void TRecipe::SetAlcoholContent(double value)
{
    // The nutrient setters set m_valuesSet only when StoreRare reports an actual change, so
    // setting an unchanged value leaves the flag and the timestamp alone.
    if (!StoreRare(&TRecipeRareFields::AlcoholContent, value))
        return;
    m_valuesSet = true;
    StampAndChange();
}

void TRecipe::SetAllergens(TAllergens value)
{
    if (!StoreRare(&TRecipeRareFields::Allergens, value))
        return;
    m_valuesSet = true;
    StampAndChange();
}

void TRecipe::SetCaloricValue(double value)
{
    if (!StoreRare(&TRecipeRareFields::CaloricValue, value))
        return;
    m_valuesSet = true;
    StampAndChange();
}

void TRecipe::SetCostPerPortion(double value)
{
    if (!StoreRare(&TRecipeRareFields::CostPerPortion, value))
        return;
    m_valuesSet = true;
    StampAndChange();
}

void TRecipe::SetComment(const QString &value)
{
    // The text is cut to the width before the comparison, so a longer text whose first
    // LongTextWidth characters match the stored one counts as no change.
    if (StoreRare(&TRecipeRareFields::Comment, value.left(LongTextWidth)))
        StampAndChange();
}

void TRecipe::SetCookingTime(double seconds)
{
    if (store(m_cookingTime, seconds))
        StampAndChange();
}

void TRecipe::SetFlags(TRecipeFlags value)
{
    if (store(m_flags, value))
        StampAndChange();
}

void TRecipe::SetLink(const QString &value)
{
    if (StoreRare(&TRecipeRareFields::Link, value.left(LongTextWidth)))
        StampAndChange();
}

void TRecipe::SetName(const QString &value)
{
    if (store(m_name, value.left(LongTextWidth)))
        StampAndChange();
}

void TRecipe::SetPersons(const QString &value)
{
    if (StoreRare(&TRecipeRareFields::Persons, value.left(LongTextWidth)))
        StampAndChange();
}

void TRecipe::SetPortionCategory(std::uint8_t value)
{
    if (store(m_portionCategory, value))
        StampAndChange();
}

void TRecipe::SetPortions(std::uint8_t value)
{
    if (store(m_portions, value))
        StampAndChange();
}

void TRecipe::SetPreparationTime(double seconds)
{
    if (store(m_preparationTime, seconds))
        StampAndChange();
}

void TRecipe::SetPublic(bool value)
{
    if (store(m_public, value))
        StampAndChange();
}

void TRecipe::SetRating(std::uint8_t value)
{
    if (store(m_rating, value))
        StampAndChange();
}

void TRecipe::SetSkill(std::uint8_t value)
{
    if (store(m_skill, value))
        StampAndChange();
}

void TRecipe::SetSource(const QString &value)
{
    // Source and user are short fields; the other texts use the long width.
    if (store(m_source, value.left(ShortTextWidth)))
        StampAndChange();
}

void TRecipe::SetTypes(TRecipeTypes value)
{
    if (store(m_types, value))
        StampAndChange();
}

void TRecipe::SetUser(const QString &value)
{
    if (StoreRare(&TRecipeRareFields::User, value.left(ShortTextWidth)))
        StampAndChange();
}

void TRecipe::SetWeightPerPortion(std::uint16_t value)
{
    if (StoreRare(&TRecipeRareFields::WeightPerPortion, value))
        StampAndChange();
}

void TRecipe::SetUserField(int index, const QString &value)
{
    // Out-of-range indices are ignored. Rare fields are allocated only when the cut text differs
    // from the current one, so setting an empty field to empty allocates nothing.
    if (index < 0 || index >= TRecipeUserFields::Count)
        return;
    const QString text = value.left(LongTextWidth);
    if (GetUserField(index) != text && RareForWrite().UserFields.Set(index, text))
        StampAndChange();
}

void TRecipe::SetOrigin(const TOrigin *origin)
{
    const TItemID id = origin ? origin->ID() : NoID;
    // SameID never holds for 0, so clearing an absent origin still counts.
    if (SameID(id, m_originID))
        return;
    // Changes the identifier only; Origin() resolves it against the owner's list on each call.
    m_originID = id;
    StampAndChange();
}

void TRecipe::SetLastUsed(double dateTime)
{
    if (!StoreRare(&TRecipeRareFields::LastUsed, dateTime))
        return;
    // A positive date also records its day in UsageDays, at most once per day; a zero or negative
    // date only clears LastUsed. OnLastUsedChanged fires before the general Changed.
    if (dateTime > 0) {
        const std::int32_t day = DateTimeValue::dayNumber(dateTime);
        std::vector<std::int32_t> &days = m_rare->UsageDays;
        if (std::find(days.begin(), days.end(), day) == days.end())
            days.push_back(day);
    }
    if (m_notify && m_owner && m_owner->EventsEnabled())
        m_owner->OnLastUsedChanged()(*m_owner, this, TDataChange::dcEdit);
    Changed();
}

void TRecipe::SetAdditionTime(double dateTime)
{
    // SetAdditionTime, SetGroupIDs and SetGroupKinds store the value as given, with no stamp and
    // no notification.
    m_additionTime = dateTime;
}

void TRecipe::SetGroupIDs(const TIDList &ids)
{
    m_groupIDs.Assign(ids);
}

void TRecipe::SetGroupKinds(const QStringList &lines)
{
    PutRare(&TRecipeRareFields::GroupKinds, lines);
}

// The ingredient list is handed the same unit list, so the two never disagree.
void TRecipe::SetScaleUnits(TScaleUnitList *units)
{
    m_scaleUnits = units;
    m_ingredients.SetScaleUnits(units);
}

// Usage dates

void TRecipe::AddUsageDate(double date)
{
    // Days are compared by day number, so a second date on the same day adds nothing. LastUsed
    // moves only to a later day: with LastUsed on day 100, adding day 99 or another time on day
    // 100 leaves it unchanged. Changed is called in every case.
    const std::int32_t day = DateTimeValue::dayNumber(date);
    TRecipeRareFields &rare = RareForWrite();
    if (std::find(rare.UsageDays.begin(), rare.UsageDays.end(), day) == rare.UsageDays.end())
        rare.UsageDays.push_back(day);
    if (day > DateTimeValue::dayNumber(rare.LastUsed)) {
        rare.LastUsed = date;
        if (m_notify && m_owner && m_owner->EventsEnabled())
            m_owner->OnLastUsedChanged()(*m_owner, this, TDataChange::dcEdit);
    }
    Changed();
}

// Groups

TRecipeGroupList *TRecipe::GroupList() const
{
    // A recipe without an owner has no group list, so every group lookup below returns nothing for
    // it.
    return m_owner ? m_owner->Groups() : nullptr;
}

// Linear search of the owner's groups by identifier; an identifier with no matching group gives
// nullptr.
TRecipeGroup *TRecipe::FindGroup(TItemID id) const
{
    const TRecipeGroupList *groups = GroupList();
    if (!groups)
        return nullptr;
    for (int i = 0; i < groups->Count(); ++i) {
        if (SameID(groups->Items(i)->ID(), id))
            return groups->Items(i);
    }
    return nullptr;
}

// Reports 0 without a group list even when m_groupIDs holds identifiers, so the index loops below
// skip the groups of an ownerless copy.
int TRecipe::GroupCount() const
{
    return GroupList() ? m_groupIDs.Count() : 0;
}

TItemID TRecipe::GetGroupID(int index) const
{
    return m_groupIDs.Items(index);
}

TRecipeGroup *TRecipe::GetGroup(int index) const
{
    // Index bounds come from GroupCount; a stored identifier whose group is gone gives nullptr
    // instead of a group.
    return index >= 0 && index < GroupCount() ? FindGroup(m_groupIDs.Items(index)) : nullptr;
}

QString TRecipe::GetGroupName(int index) const
{
    const TRecipeGroup *group = GetGroup(index);
    return group ? group->Name() : QString();
}

int TRecipe::IndexOfGroup(const TRecipeGroup *group) const
{
    return group ? m_groupIDs.IndexOf(group->ID()) : -1;
}

// The returned index is a position in the recipe's group identifiers; names are compared with
// SameItemName.
int TRecipe::IndexOfGroupName(const QString &name) const
{
    for (int i = 0; i < GroupCount(); ++i) {
        const TRecipeGroup *group = GetGroup(i);
        if (group && SameItemName(group->Name(), name))
            return i;
    }
    return -1;
}

bool TRecipe::HasGroup(const TRecipeGroup *group) const
{
    return IndexOfGroup(group) >= 0;
}

void TRecipe::AddGroup(const TRecipeGroup *group)
{
    if (!group)
        return;
    if (IndexOfGroup(group) < 0)
        m_groupIDs.Add(group->ID());
    // Changed runs even when the group was already present and nothing was added.
    Changed();
}

void TRecipe::DeleteGroup(int index)
{
    if (!GroupList() || index < 0 || index >= m_groupIDs.Count())
        return;
    // The kind line is looked up while the group can still be resolved by name; once the
    // identifier is deleted, its name is no longer reachable.
    const int kindLine = IndexOfGroupKind(GetGroupName(index), false);
    m_groupIDs.Delete(index);
    if (kindLine >= 0)
        m_rare->GroupKinds.removeAt(kindLine);
    Changed();
}

void TRecipe::RemoveGroup(const TRecipeGroup *group)
{
    const int index = IndexOfGroup(group);
    if (index >= 0)
        DeleteGroup(index);
}

void TRecipe::ClearGroups()
{
    m_groupIDs.Clear();
    if (m_rare)
        m_rare->GroupKinds.clear();
    Changed();
}

void TRecipe::SetMainGroup(const TRecipeGroup *group)
{
    if (!GroupList() || !group)
        return;
    // The first group also gets an empty kind line. An existing group is swapped with position 0,
    // and its kind line moves with it when the kind list is long enough.
    if (m_groupIDs.Count() == 0) {
        m_groupIDs.Add(group->ID());
        RareForWrite().GroupKinds.append(QString());
    } else {
        const int index = IndexOfGroup(group);
        if (index < 0) {
            m_groupIDs.Insert(0, group->ID());
        } else if (index > 0) {
            const TItemID first = m_groupIDs.Items(0);
            m_groupIDs.SetItem(0, m_groupIDs.Items(index));
            m_groupIDs.SetItem(index, first);
            if (index < Rare().GroupKinds.size())
                m_rare->GroupKinds.swapItemsAt(0, index);
        }
    }
    Changed();
}

TRecipeGroup *TRecipe::MainGroup() const
{
    return GetGroup(0);
}

int TRecipe::MainGroupIndex() const
{
    return MainGroupIndexIn(GroupList());
}

// Returns the main group's position in the given list, not in the recipe's own identifiers; -1
// when there are no groups or the group is not found.
int TRecipe::MainGroupIndexIn(const TRecipeGroupList *groups) const
{
    if (!groups || m_groupIDs.Count() == 0)
        return -1;
    const TItemID id = m_groupIDs.Items(0);
    for (int i = 0; i < groups->Count(); ++i) {
        if (SameID(groups->Items(i)->ID(), id))
            return i;
    }
    return -1;
}

QString TRecipe::MainGroupName() const
{
    const TRecipeGroup *group = MainGroup();
    return group ? group->Name() : QString();
}

QColor TRecipe::MainGroupColor(const QColor &defaultColor) const
{
    const TRecipeGroup *group = MainGroup();
    return group ? group->Color() : defaultColor;
}

void TRecipe::GetGroupNames(TNameList &names) const
{
    names.clear();
    for (int i = 0; i < GroupCount(); ++i) {
        // Unresolved identifiers are skipped, but each entry keeps its original index i, so
        // entries line up with GetGroup.
        if (const TRecipeGroup *group = GetGroup(i))
            names.push_back({group->Name(), i});
    }
}

QString TRecipe::GroupsText(int maxCount, QChar separator) const
{
    TNameList names;
    GetGroupNames(names);
    QStringList texts;
    for (const TNameEntry &entry : names)
        texts.append(entry.Name);
    return joinStripped(texts, maxCount, separator);
}

// Group kinds

int TRecipe::IndexOfGroupKind(const QString &groupName, bool fallback) const
{
    const QStringList &kinds = Rare().GroupKinds;
    for (int i = 0; i < kinds.size(); ++i) {
        if (kindGroupName(kinds.at(i)) == groupName)
            return i;
    }
    if (fallback && !kinds.isEmpty() && kinds.first().contains(QLatin1Char(';')))
        return 0;
    return -1;
}

QString TRecipe::GroupKind(const QString &groupName, bool fallback) const
{
    // A copy outside the list (the viewer's) cannot look its groups up; its kind lines still tell.
    if (GroupList() && IndexOfGroupName(groupName) < 0)
        return {};
    const int index = IndexOfGroupKind(groupName, fallback);
    if (index < 0)
        return {};
    const QString &line = Rare().GroupKinds.at(index);
    const qsizetype semicolon = line.indexOf(QLatin1Char(';'));
    // Returns the text after the first semicolon: "Soups;Starter" gives "Starter"; a line without
    // a semicolon gives an empty string.
    return semicolon < 0 ? QString() : line.mid(semicolon + 1);
}

QString TRecipe::KindText() const
{
    // The main group's kind, with fallback, so the first kind line answers when the main group has
    // no line of its own.
    return Rare().GroupKinds.isEmpty() ? QString() : GroupKind(MainGroupName(), true);
}

int TRecipe::AddGroupKind(const QString &groupName, const QString &kind)
{
    // An existing line is left as it is and its index returned; use SetGroupKind to replace the
    // kind.
    const int existing = IndexOfGroupKind(groupName, false);
    if (existing >= 0)
        return existing;
    QStringList &kinds = RareForWrite().GroupKinds;
    kinds.append(groupName + QLatin1Char(';') + kind);
    StampAndChange();
    return int(kinds.size()) - 1;
}

void TRecipe::SetGroupKind(const QString &groupName, const QString &kind)
{
    const int index = IndexOfGroupKind(groupName, false);
    if (index < 0)
        AddGroupKind(groupName, kind);
    else
        UpdateGroupKind(index, kind);
}

void TRecipe::UpdateGroupKind(int index, const QString &kind)
{
    if (index < 0 || index >= Rare().GroupKinds.size())
        return;
    QStringList &kinds = m_rare->GroupKinds;
    const QString &line = kinds.at(index);
    const qsizetype semicolon = line.indexOf(QLatin1Char(';'));
    if (semicolon < 0)
        return;
    // Keeps the "name;" prefix and replaces everything after it; a line without a semicolon is
    // left untouched.
    kinds[index] = line.left(semicolon + 1) + kind;
    StampAndChange();
}

void TRecipe::DeleteGroupKind(const QString &groupName)
{
    const int index = IndexOfGroupKind(groupName, true);
    if (index < 0)
        return;
    m_rare->GroupKinds.removeAt(index);
    Changed();
}

void TRecipe::GetGroupKinds(QStringList &lines) const
{
    lines = Rare().GroupKinds;
}

QString TRecipe::GroupKindsText(int maxCount, QChar separator) const
{
    return joinStripped(Rare().GroupKinds, maxCount, separator);
}

// Persons and origin

int TRecipe::GetPersons(QStringList &names) const
{
    // The comma text is parsed on each call; the return value is the number of names.
    names = ParseCommaText(Rare().Persons);
    return int(names.size());
}

void TRecipe::AddPerson(const QString &name)
{
    // Duplicates are checked without regard to case. The joined text is cut at LongTextWidth, and
    // the owner is told of the name so it can track it.
    QStringList names = ParseCommaText(Rare().Persons);
    if (names.contains(name, Qt::CaseInsensitive))
        return;
    names.append(name);
    RareForWrite().Persons = MakeCommaText(names).left(LongTextWidth);
    if (m_owner)
        m_owner->AddPerson(name);
    StampAndChange();
}

void TRecipe::RemovePerson(const QString &name)
{
    QStringList names = ParseCommaText(Rare().Persons);
    // Only the first name that SameItemName matches is removed; nothing happens if none matches.
    const auto found = std::find_if(names.begin(), names.end(),
                                    [&name](const QString &entry) { return SameItemName(entry, name); });
    if (found == names.end())
        return;
    names.erase(found);
    m_rare->Persons = MakeCommaText(names).left(LongTextWidth);
    StampAndChange();
}

void TRecipe::SetPersonList(const QStringList &names)
{
    PutRare(&TRecipeRareFields::Persons, MakeCommaText(names).left(LongTextWidth));
    StampAndChange();
}

TOrigin *TRecipe::Origin() const
{
    // Each call searches the owner's origin list linearly for m_originID; there is no result
    // without an owner or origin list.
    const TOriginList *origins = m_owner ? m_owner->Origins() : nullptr;
    if (!origins)
        return nullptr;
    for (int i = 0; i < origins->Count(); ++i) {
        if (SameID(origins->Items(i)->ID(), m_originID))
            return origins->Items(i);
    }
    return nullptr;
}

QString TRecipe::OriginName() const
{
    const TOrigin *origin = Origin();
    return origin ? origin->Name() : QString();
}

// Same search as Origin, against a list the caller supplies, so an ownerless copy can still name
// its origin.
QString TRecipe::OriginNameIn(const TOriginList *origins) const
{
    if (!origins)
        return {};
    for (int i = 0; i < origins->Count(); ++i) {
        if (SameID(origins->Items(i)->ID(), m_originID))
            return origins->Items(i)->Name();
    }
    return {};
}

// Owned lists

TIngredient *TRecipe::AddIngredient()
{
    return m_ingredients.Add();
}

TIngredient *TRecipe::AddIngredient(double amount, const QString &unit, const QString &name, const QString &form,
                                   const QString &group)
{
    return m_ingredients.Add(amount, unit, name, form, group);
}

TIngredient *TRecipe::AddIngredientCopy(const TIngredient &ingredient)
{
    return m_ingredients.AddCopy(ingredient);
}

TIngredient *TRecipe::GetIngredient(int index) const
{
    return m_ingredients.Items(index);
}

TIngredient *TRecipe::FindIngredient(const QString &name, const QString &group) const
{
    return m_ingredients.Find(name, group);
}

TIngredient *TRecipe::FindIngredientByID(TItemID id) const
{
    return m_ingredients.FindByID(id);
}

int TRecipe::IngredientCount() const
{
    return m_ingredients.Count();
}

void TRecipe::GetIngredientNames(QStringList &names) const
{
    names.clear();
    for (int i = 0; i < m_ingredients.Count(); ++i)
        names.append(m_ingredients.Items(i)->Name());
}

void TRecipe::GetIngredientGroups(QStringList &groups, bool clear) const
{
    if (clear)
        groups.clear();
    for (int i = 0; i < m_ingredients.Count(); ++i) {
        const QString group = m_ingredients.Items(i)->Group();
        if (!group.isEmpty() && !groups.contains(group, Qt::CaseInsensitive))
            groups.append(group);
    }
}

void TRecipe::ClearIngredients()
{
    m_ingredients.Clear();
    Changed();
}

TOperation *TRecipe::AddOperation()
{
    return m_operations.Add();
}

TOperation *TRecipe::AddOperation(QStringView text, const QString &group, double madeAt)
{
    return m_operations.Add(text, group, madeAt);
}

TOperation *TRecipe::AddOperationCopy(const TOperation &step)
{
    return m_operations.AddCopy(step);
}

TOperation *TRecipe::GetOperation(int index) const
{
    return m_operations.Items(index);
}

TOperation *TRecipe::FindOperation(const QString &text, const QString &group) const
{
    return m_operations.Items(m_operations.IndexOfText(text, group));
}

TOperation *TRecipe::FindOperationByID(TItemID id) const
{
    return m_operations.Items(m_operations.IndexOfID(id));
}

int TRecipe::OperationCount() const
{
    return m_operations.Count();
}

void TRecipe::GetOperationGroups(QStringList &groups, bool clear) const
{
    if (clear)
        groups.clear();
    for (int i = 0; i < m_operations.Count(); ++i) {
        const QString group = m_operations.Items(i)->Group();
        if (!group.isEmpty() && !groups.contains(group, Qt::CaseInsensitive))
            groups.append(group);
    }
}

void TRecipe::ClearOperations()
{
    m_operations.Clear();
    Changed();
}

// Counts the operations that carry an image identifier other than NoID.
int TRecipe::OperationImageCount() const
{
    int count = 0;
    for (int i = 0; i < m_operations.Count(); ++i) {
        if (m_operations.Items(i)->ImageID() != NoID)
            ++count;
    }
    return count;
}

TRecipePart *TRecipe::AddPart()
{
    return Parts().Add();
}

TRecipePart *TRecipe::GetPart(int index) const
{
    return m_parts ? m_parts->Items(index) : nullptr;
}

TRecipePart *TRecipe::FindPart(const QString &title) const
{
    return m_parts ? m_parts->Items(m_parts->IndexOfTitle(title)) : nullptr;
}

int TRecipe::PartCount() const
{
    return m_parts ? m_parts->Count() : 0;
}

QString TRecipe::PartsText() const
{
    return m_parts ? m_parts->Text() : QString();
}

void TRecipe::ClearParts()
{
    if (m_parts)
        m_parts->Clear();
    Changed();
}

TRecipeImage *TRecipe::AddImage()
{
    return Images().Add();
}

TRecipeImage *TRecipe::AddPicture(const QImage &picture)
{
    return Images().AddPicture(picture);
}

TRecipeImage *TRecipe::GetImage(int index) const
{
    return m_images ? m_images->Items(index) : nullptr;
}

int TRecipe::ImageCount() const
{
    return m_images ? m_images->Count() : 0;
}

int TRecipe::IndexOfImage(TItemID id) const
{
    return m_images ? m_images->IndexOfID(id) : -1;
}

int TRecipe::MainImageIndex() const
{
    return m_images ? m_images->MainIndex() : -1;
}

QImage TRecipe::MainPicture() const
{
    const TRecipeImage *picture = MainImage();
    return picture ? picture->Picture() : QImage();
}

const TRecipeImage *TRecipe::MainImage() const
{
    return m_images ? m_images->MainImage() : nullptr;
}

void TRecipe::SetImages(const TRecipeImageList &images)
{
    Images().AssignFrom(images);
}

void TRecipe::GetImages(TRecipeImageList &images) const
{
    images.AssignFrom(Images());
}

void TRecipe::SetPicture(const QImage &picture)
{
    // A null picture is ignored. The first image is reused, or added when the list is empty. Its
    // shown size is fitted into PictureBox, and PictureKeptFor keeps a resampled copy only when
    // the source is larger than that size. images.Changed then reports once.
    if (picture.isNull())
        return;
    TRecipeImageList &images = Images();
    TRecipeImage *first = images.Count() > 0 ? images.Items(0) : images.Add();
    const QSize shown = FittedPictureSize(picture.size(), PictureBox);
    first->SetPicture(PictureKeptFor(picture, shown), shown);
    images.Changed();
}

void TRecipe::SetPicture(TStoredPicture picture)
{
    // An already stored picture is moved into the first image as it is, without decoding; only the
    // shown size is computed from its dimensions.
    if (picture.IsEmpty())
        return;
    TRecipeImageList &images = Images();
    TRecipeImage *first = images.Count() > 0 ? images.Items(0) : images.Add();
    const QSize shown = FittedPictureSize(picture.Size(), PictureBox);
    first->SetKeptPicture(std::move(picture), shown);
    images.Changed();
}

// Foods

bool TRecipe::UsesFood(TItemID foodID) const
{
    // Only ingredients of Food type count as using the food.
    for (int i = 0; i < m_ingredients.Count(); ++i) {
        const TIngredient *item = m_ingredients.Items(i);
        if (item->Type() == TIngredientType::Food && SameID(item->LinkID(), foodID))
            return true;
    }
    return false;
}

void TRecipe::UnlinkFood(TItemID foodID)
{
    // Clears the link of any ingredient pointing at the food, whatever its type, and leaves the
    // type as it is.
    for (int i = 0; i < m_ingredients.Count(); ++i) {
        TIngredient *item = m_ingredients.Items(i);
        if (SameID(item->LinkID(), foodID))
            item->SetLinkID(NoID);
    }
}

void TRecipe::RelinkFoodsIn(const TFoodList *foods)
{
    // Only untyped or food-typed ingredients are touched. A link that still resolves is kept.
    // Otherwise a food of the same name is linked and the ingredient typed Food; with no such
    // food, the ingredient is unlinked and typed None.
    if (m_ingredients.Count() == 0 || !foods)
        return;
    for (int i = 0; i < m_ingredients.Count(); ++i) {
        TIngredient *item = m_ingredients.Items(i);
        if (item->Type() != TIngredientType::None && item->Type() != TIngredientType::Food)
            continue;
        if (foods->FindByID(item->LinkID()))
            continue;
        if (const TFood *food = foods->FindByName(item->Name())) {
            item->SetLinkID(food->ID());
            item->SetType(TIngredientType::Food);
        } else {
            item->SetLinkID(NoID);
            item->SetType(TIngredientType::None);
        }
    }
    StampAndChange();
}

void TRecipe::RelinkFoods()
{
    RelinkFoodsIn(m_ingredients.FoodList());
}

// Texts

TRecipeType TRecipe::MainType() const
{
    // The type with the lowest enumeration value present wins; with no types set the recipe counts
    // as a main course.
    for (int i = 0; i < RecipeTypeCount; ++i) {
        if (m_types.contains(TRecipeType(i)))
            return TRecipeType(i);
    }
    return TRecipeType::rtMainCourse;
}

QString TRecipe::FlagsText() const
{
    return RecipeFlagsText(m_flags);
}

QString TRecipe::TypesText() const
{
    return RecipeTypesText(m_types);
}

QString TRecipe::IDText() const
{
    // Per FloatDigitsText, an identifier of 40512.5 gives "405125".
    return FloatDigitsText(m_id);
}

void TRecipe::OpenLink() const
{
    // The link comes from a data file: only web, mail and harmless local targets open.
    const QString link = Link();
    // An empty link does nothing.
    if (!link.isEmpty())
        PromptService().OpenLink(link);
}

void TRecipe::GetFoodValueTexts(QStringList &lines) const
{
    lines.clear();
    // Walks every nutrient code and lists only those with a value text, as "short title: value".
    for (int code = FieldCode::FirstNutrient; code <= FieldCode::LastNutrient; ++code) {
        const QString value = Values().ValueText(code, true);
        if (!value.isEmpty())
            lines.append(FieldCodeShortTitle(code) + QStringLiteral(": ") + value);
    }
}

void TRecipe::ClearFoodValue(int fieldCode)
{
    // Codes outside the nutrient range are ignored; a nutrient is cleared by setting it to 0.
    if (!FieldCode::IsNutrient(fieldCode))
        return;
    Values().SetValue(fieldCode, 0);
    Changed();
}

void TRecipe::ClearFoodValues()
{
    // The values' BeforeChange runs first, so its listeners see them before they are cleared.
    Values().BeforeChange();
    Values().Clear();
    Changed();
}
