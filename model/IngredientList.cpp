/*
 * Keeps the ingredients of one recipe or of a shopping list in order, binding each one to the list
 * so that it takes the list's recipe and scale units. Every mutation follows the same order:
 * RecipeBeforeChange, then the change, then Changed. Changed marks the list modified and, while
 * events are on, reports to the list's handler, the recipe and the recipe list. Lookups run from
 * the last item to the first. Rows of the same name merge their amounts through their units.
 * Streams hold a count and then each record, and files wrap that stream in a shopping-list header.
 */
#include "model/IngredientList.h"

#include "model/FileHeader.h"
#include "model/WholeRead.h"
#include "model/Ingredient.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "model/ScaleUnit.h"
#include "model/ScaleUnitList.h"
#include "model/WareJoin.h"
#include "platform/BinaryReader.h"
#include "platform/WholeFileCaps.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"
#include "util/TextRoutines.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>
#include <new>

namespace {

// The scale unit the ingredient's unit text names in its own units.
const TScaleUnit *tableUnitOf(const TIngredient &ingredient)
{
    // Null when the ingredient has no units; the lookup goes by name or abbreviation in that
    // table, not through FindKnownUnit.
    const TScaleUnitList *units = ingredient.ScaleUnits();
    return units ? units->FindByNameOrAbbreviation(ingredient.Unit()) : nullptr;
}

} // namespace

TIngredientList::TIngredientList(TRecipe *ownerRecipe)
    : m_ownerRecipe(ownerRecipe)
{
    // A list made for a recipe starts with that recipe's scale units; one without a recipe has
    // none until SetScaleUnits.
    if (ownerRecipe)
        m_scaleUnits = ownerRecipe->ScaleUnits();
}

TIngredientList::~TIngredientList()
{
    BeginDestroy();
}

void TIngredientList::RecipeBeforeChange()
{
    // Only while events are on, so a silenced batch stays quiet before the change as well as after
    // it.
    if (m_eventsEnabled && m_ownerRecipe)
        m_ownerRecipe->BeforeChange();
}

void TIngredientList::Changed()
{
    // Set before the early return, so changes made while events are off still leave the list
    // unsaved.
    m_modified = true;
    if (!m_eventsEnabled || m_destroying)
        return;
    m_onChange(*this, nullptr);
    if (m_ownerRecipe) {
        m_ownerRecipe->Changed();
        if (TRecipeList *list = m_ownerRecipe->Owner())
            list->OnIngredientChange()(*list);
    }
}

TIngredient *TIngredientList::Bind(TIngredient *item)
{
    // Bind comes first so the item already answers with this list's recipe and units, then it
    // receives an identifier from this list's items, with the clock available to make one.
    item->Bind();
    TakeOwnID(*item);
    return item;
}

void TIngredientList::TakeOwnID(TIngredient &item)
{
    item.m_id = m_items.OwnIDFor(item, &Clock::now);
}

int TIngredientList::IndexOfID(TItemID id) const
{
    // From the end, so among duplicate identifiers the newest row wins.
    return m_items.IndexOfID(id, TSearchDirection::LastToFirst);
}

TIngredient *TIngredientList::FindByID(TItemID id) const
{
    return m_items.At(IndexOfID(id));
}

int TIngredientList::IndexOfName(const QString &name, const QString &group) const
{
    // "*" matches every group; any other text, empty included, must match the item's group under
    // SameItemName, and the last match wins.
    const bool anyGroup = group == QLatin1StringView("*");
    return m_items.find(TSearchDirection::LastToFirst, [&](const TIngredient &item) {
        return SameItemName(item.Name(), name) && (anyGroup || SameItemName(item.Group(), group));
    });
}

TIngredient *TIngredientList::Find(const QString &name, const QString &group) const
{
    return m_items.At(IndexOfName(name, group));
}

int TIngredientList::FoodCount() const
{
    int count = 0;
    for (const auto &item : m_items) {
        if (item->Type() == TIngredientType::Food)
            ++count;
    }
    return count;
}

void TIngredientList::Reserve(int count)
{
    m_items.Reserve(count);
}

TIngredient *TIngredientList::Add()
{
    // The same path LoadFromStream uses with one shared clock reading.
    return addMadeAt(Clock::now());
}

TIngredient *TIngredientList::addMadeAt(double madeAt)
{
    RecipeBeforeChange();
    TIngredient *item = Bind(m_items.Append(std::make_unique<TIngredient>(this, madeAt)));
    Changed();
    return item;
}

TIngredient *TIngredientList::Add(double amount, QStringView unit, QStringView name, QStringView form,
                                  QStringView group)
{
    return Add(amount, unit, name, form, group, Clock::now());
}

TIngredient *TIngredientList::Add(double amount, QStringView unit, QStringView name, QStringView form,
                                  QStringView group, double madeAt)
{
    // The unit is cut to 80 characters and the group to 255 before they are shared; name and form
    // stay views for FillEntry to store.
    return AddWithShared(amount, TSharedText(unit.left(TIngredient::UnitWidth)), name, form,
                         TSharedText(group.left(TIngredient::TextWidth)), madeAt);
}

TIngredient *TIngredientList::AddWithShared(double amount, const TSharedText &unit, QStringView name,
                                            QStringView form, const TSharedText &group, double madeAt)
{
    RecipeBeforeChange();
    TIngredient *item = Bind(m_items.Append(std::make_unique<TIngredient>(this, madeAt)));
    // Filled between Bind and Changed, so the single report already sees the complete line.
    item->FillEntry(amount, unit, name, form, group);
    Changed();
    return item;
}

TIngredient *TIngredientList::AddCopy(const TIngredient &source)
{
    RecipeBeforeChange();
    auto copy = std::make_unique<TIngredient>(this);
    // CopyFrom also takes the source's identifier and change time; Bind then gives the copy its
    // identifier from this list.
    copy->CopyFrom(source);
    TIngredient *item = Bind(m_items.Append(std::move(copy)));
    Changed();
    return item;
}

TIngredient *TIngredientList::AddMergedItem(const TIngredient &ingredient)
{
    return AddMerged(ingredient, ingredient.Amount());
}

TIngredient *TIngredientList::AddMerged(const TIngredient &ingredient, double amount)
{
    // Several rows may share a name ("Salz" in teaspoons and in pinches): the
    // amount goes to the last one whose unit can take it.
    for (int index = m_items.Count() - 1; index >= 0; --index) {
        TIngredient *existing = m_items.At(index);
        if (SameItemName(existing->Name(), ingredient.Name()) && mergeInto(*existing, ingredient, amount))
            return existing;
    }
    TIngredient *item = AddCopy(ingredient);
    // The copy keeps the passed amount, not the source's.
    item->SetAmount(amount);
    return item;
}

bool TIngredientList::mergeInto(TIngredient &existing, const TIngredient &ingredient, double amount)
{
    // Each side gives its amount, unit text and table unit; an empty result means these units
    // cannot be added together.
    const std::optional<double> sum = JoinedWareAmount({existing.Amount(), existing.Unit(), tableUnitOf(existing)},
                                                       {amount, ingredient.Unit(), tableUnitOf(ingredient)});
    if (!sum)
        return false;
    existing.SetAmount(*sum);
    // A sum through the units' weights is a change of the list as well.
    if (existing.Unit() != ingredient.Unit()) {
        RecipeBeforeChange();
        Changed();
    }
    return true;
}

void TIngredientList::Delete(int index)
{
    // An index with no item changes and reports nothing.
    if (!m_items.At(index))
        return;
    RecipeBeforeChange();
    m_items.Take(index);
    Changed();
}

void TIngredientList::Clear()
{
    // An empty list is left alone: no report and no change to the modified mark.
    if (m_items.Count() == 0)
        return;
    RecipeBeforeChange();
    // Events stay off while the items go, so Changed is never reached; only the modified mark
    // records the clear.
    TEventsOff silent(*this);
    m_items.Clear();
    m_modified = true;
}

void TIngredientList::AssignFrom(const TIngredientList &source)
{
    AssignUsingUnits(source, source.m_scaleUnits);
}

void TIngredientList::AssignUsingUnits(const TIngredientList &source, TScaleUnitList *units)
{
    // Without this guard, Clear would empty the source before it is copied.
    if (&source == this)
        return;
    Clear();
    RecipeBeforeChange();
    {
        TEventsOff silent(*this);
        m_foodList = source.m_foodList;
        // Units are set before the items are made, so each new item takes them from the list; the
        // per-item reports are silenced and one Changed follows the block.
        SetScaleUnits(units);
        for (const auto &item : source.m_items)
            Add()->AssignFrom(*item, false);
    }
    Changed();
}

void TIngredientList::SwapItems(TIngredientList &other) noexcept
{
    m_items.Swap(other.m_items);
    std::swap(m_foodList, other.m_foodList);
    std::swap(m_scaleUnits, other.m_scaleUnits);
    // A plain item follows its list; one with links of its own takes the new
    // list, and its recipe and units where they were the old list's.
    const auto rebind = [](TIngredientList &to, const TIngredientList &from) noexcept {
        for (const auto &item : to.m_items) {
            if (!item->m_keepsOwnLinks) {
                item->m_owner = &to;
                continue;
            }
            TIngredient::TLinks &links = *item->m_ownLinks;
            links.Owner = &to;
            if (links.OwnerRecipe == from.m_ownerRecipe)
                links.OwnerRecipe = to.m_ownerRecipe;
            if (links.ScaleUnits == from.m_scaleUnits)
                links.ScaleUnits = to.m_scaleUnits;
        }
    };
    rebind(*this, other);
    rebind(other, *this);
}

void TIngredientList::CopyGroupTo(const QString &group, TIngredientList &target) const
{
    if (&target == this)
        return;
    // The target takes the links of this list, then only the group's items.
    target.AssignFrom(*this);
    target.Clear();
    for (const auto &item : m_items) {
        if (item->Group() == group)
            target.AddCopy(*item);
    }
}

void TIngredientList::GetGroupNames(QStringList &names) const
{
    names.clear();
    for (const auto &item : m_items) {
        // First spelling kept; names differing only in case count once; empty groups are left out.
        if (!item->Group().isEmpty() && !names.contains(item->Group(), Qt::CaseInsensitive))
            names.append(item->Group());
    }
}

int TIngredientList::SelectItems(const QString &dealer, const QString &group, QList<TIngredient *> &items) const
{
    items.clear();
    for (const auto &item : m_items) {
        // An empty dealer or group filters nothing on that field.
        if ((dealer.isEmpty() || SameItemName(item->Dealer(), dealer))
            && (group.isEmpty() || SameItemName(item->Group(), group)))
            items.append(item.get());
    }
    return int(items.size());
}

QString TIngredientList::Text() const
{
    QString text;
    for (const auto &item : m_items) {
        if (!item->Group().isEmpty())
            text += item->Group() + QStringLiteral(": ");
        text += item->GetFieldText(40) + QLatin1Char(' ') + item->Unit() + QLatin1Char(' ') + item->Name();
        if (!item->Form().isEmpty())
            text += QStringLiteral(" (") + item->Form() + QLatin1Char(')');
        text += QStringLiteral(", ");
    }
    // Each entry ends in ", "; trimming spaces and then commas removes that last separator: "1 kg
    // Mehl, " becomes "1 kg Mehl".
    return TrimChar(QLatin1Char(','), TrimChar(QLatin1Char(' '), text));
}

void TIngredientList::SetScaleUnits(TScaleUnitList *units)
{
    // Each item gets the units through its own SetScaleUnits.
    if (units == m_scaleUnits)
        return;
    m_scaleUnits = units;
    for (const auto &item : m_items)
        item->SetScaleUnits(units);
}

bool TIngredientList::LoadFromStream(BinaryReader &reader, const QString &version)
{
    Clear();
    const std::uint32_t count = reader.readUInt32();
    bool result = reader.ok();
    // Every record holds at least its three long texts; a count beyond the bytes reserves no more.
    constexpr qint64 leastRecordBytes = 3 * (1 + TIngredient::TextWidth);
    m_items.Reserve(int(std::min<qint64>(count, reader.remaining() / leastRecordBytes)));
    // One clock reading for the list: the records carry their own identifiers and times.
    const double now = Clock::now();
    // Stops at the first failed record or at the end of the data; running out of data before the
    // count leaves the result true.
    for (std::uint32_t i = 0; result && i < count && !reader.atEnd(); ++i) {
        // Read in place; one the record cuts short is not kept.
        TIngredient *item = addMadeAt(now);
        // The record overwrites the identifier Bind gave, so TakeOwnID runs again afterwards to
        // keep identifiers unique within the list.
        result = item->ReadFromStream(reader, version);
        if (result)
            TakeOwnID(*item);
        else
            m_items.Take(Count() - 1);
    }
    // Cleared even on failure, after the Changed reports that each addMadeAt made.
    m_modified = false;
    return result;
}

bool TIngredientList::SaveToStream(BinaryWriter &writer)
{
    writer.writeInt32(m_items.Count());
    for (const auto &item : m_items)
        item->WriteToStream(writer);
    // Always true; write failures show only when the writer saves.
    m_modified = false;
    return true;
}

TFileResult TIngredientList::LoadFromFile(const QString &fileName, bool *outOfMemory)
{
    // A failing stream becomes SectionUnreadable; outOfMemory is passed on as given.
    return ReadDocumentFile(fileName, WholeFileCaps::ShoppingList, FileKind::ShoppingList,
                            [this](BinaryReader &reader, const QString &version) {
                                return LoadFromStream(reader, version) ? TFileResult::Success
                                                                       : TFileResult::SectionUnreadable;
                            },
                            outOfMemory);
}

TFileResult TIngredientList::SaveToFile(const QString &fileName)
{
    const QFileInfo target(fileName);
    // An empty name, a missing folder or a folder as the target is refused before anything is
    // built.
    if (fileName.isEmpty() || !target.absoluteDir().exists() || target.isDir())
        return TFileResult::CannotCreate;
    // Kept because SaveToStream clears the mark before the save can fail.
    const bool wasModified = m_modified;
    try {
        BinaryWriter writer;
        writer.writeBytes(MakeFileHeader(ProgramFileVersion(), FileKind::ShoppingList));
        SaveToStream(writer);
        if (writer.save(fileName))
            return TFileResult::Success;
        // Nothing reached the disk, so the list still counts as unsaved.
        m_modified = true;
    } catch (const std::bad_alloc &) {
        // Out of memory puts back the state from before the attempt.
        m_modified = wasModified;
    }
    return TFileResult::WriteError;
}
