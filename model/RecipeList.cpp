/*
 * Holds a collection's recipes and keeps lazily built look-ups beside them. Those are: an index by
 * identifier span and by name hash (m_byID, m_byName, with m_keys holding each recipe's indexed
 * identifier, name and position), a map from identifier text to position, and folded text keys for
 * the filter. Recipes appended since the last search form the unindexed tail past m_indexed and
 * are indexed on the next look-up. Recipes queued through LookupKeysRevised are rechecked then. A
 * search that still meets a stale entry re-indexes that recipe and searches again. ApplyFilter
 * builds the filtered view, newest first, that GetRandomRecipe draws from. The stream methods read
 * and write the recipe section, and LoadFromFile adds the file header and the group and origin
 * sections.
 */
#include "model/RecipeList.h"

#include "model/FileHeader.h"
#include "model/Origin.h"
#include "model/RecipeFilter.h"
#include "model/RecipeFilterPass.h"
#include "model/RecipeGroup.h"
#include "platform/BinaryReader.h"
#include "platform/WholeFileCaps.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"

#include <QFileInfo>

#include <cmath>
#include <utility>

namespace {

// Identifiers read from damaged files may be no number at all; they never
// match, and must not disturb the ordered index.
TItemID indexKey(TItemID id)
{
    return std::isfinite(id) ? id : NoID;
}

// A look-up searches the identifiers within this distance on either side; SameID then decides each
// match.
constexpr double IDTolerance = 1e-10;

// Identifiers the same by SameID lie in one span or two neighbouring ones:
// a span is wider than the tolerance on both sides together.
constexpr double IDSpansPerDay = 1e9;

double idSpan(TItemID key)
{
    return std::floor(key * IDSpansPerDay);
}

}

TRecipeList::TRecipeList()
    : m_ownFilter(std::make_unique<TRecipeFilter>(this))
    , m_filter(m_ownFilter.get())
{
}

TRecipeList::~TRecipeList()
{
    BeginDestroy();
    // Unlinked before the recipes go, so neither list calls back into this one during or after the
    // teardown.
    SetGroups(nullptr);
    SetOrigins(nullptr);
    SetPersons(nullptr);
    m_filteredRecipes.clear();
    m_items.Clear();
}

void TRecipeList::SetFilter(TRecipeFilter *filter)
{
    if (filter == m_filter)
        return;
    // The filter event fires only when a new, non-null filter's activity differs from the old
    // one's. The view is rebuilt even with events off.
    const bool wasActive = m_filter && m_filter->Active();
    m_filter = filter;
    ApplyFilter();
    if (filter && filter->Active() != wasActive && m_eventsEnabled)
        m_onFilter(*this);
}

void TRecipeList::SetGroups(TRecipeGroupList *list)
{
    if (list == m_groups)
        return;
    // A list already being destroyed is left alone.
    if (m_groups && !m_groups->Destroying()) {
        m_groups->SetValidator(this, {});
        m_groups->Unlink(this);
    }
    m_groups = list;
    if (list) {
        list->Link(this);
        // A groups list destroyed first clears this pointer, so the later SetGroups(nullptr)
        // returns at once.
        list->SetOnDestroyed(this, [this](TLinkingList &) { m_groups = nullptr; });
        list->SetValidator(this, [this] { ValidateGroupIDs(); });
    }
}

void TRecipeList::SetOrigins(TOriginList *list)
{
    if (list == m_origins)
        return;
    if (m_origins && !m_origins->Destroying()) {
        m_origins->SetValidator(this, {});
        m_origins->Unlink(this);
    }
    m_origins = list;
    if (list) {
        list->Link(this);
        list->SetOnDestroyed(this, [this](TLinkingList &) { m_origins = nullptr; });
        list->SetValidator(this, [this] { ValidateOriginIDs(); });
    }
}

void TRecipeList::SetScaleUnits(TScaleUnitList *list)
{
    if (list == m_scaleUnits)
        return;
    m_scaleUnits = list;
    // Existing recipes take the new units here; recipes added later take them in Add or
    // appendSilently.
    for (const auto &recipe : m_items)
        recipe->SetScaleUnits(list);
}

// Items

TRecipe *TRecipeList::Add()
{
    return AddItem([this](TRecipe &recipe) {
        recipe.SetAdditionTime(Clock::now());
        recipe.SetScaleUnits(m_scaleUnits);
        // The identifier texts are rebuilt on the next IndexOfIDText.
        m_idTextValid = false;
    });
}

void TRecipeList::Delete(int index)
{
    TRecipe *recipe = m_items.At(index);
    if (!recipe)
        return;
    FireBeforeDelete(recipe);
    // The filtered view and the text keys drop the recipe first, so the keys of the recipes after
    // it shift down with them.
    dropFiltered(recipe);
    if (std::size_t(index) < m_textKeys.Size())
        m_textKeys.Erase(std::size_t(index));
    // The recipes behind a recipe not yet indexed are not indexed either.
    if (index < m_indexed) {
        // m_indexed counts the indexed recipes at the front of the list. Decrementing it keeps it
        // covering the same recipes, whose stored positions are now one too high after this index.
        unindexRecipe(recipe);
        --m_indexed;
        m_positionsValid = false;
    }
    m_idTextValid = false;
    m_items.Take(index);
    FireChange(nullptr, TDataChange::dcDelete);
    FireDelete();
    SetModified(true);
}

TRecipe *TRecipeList::Adopt(std::unique_ptr<TRecipe> recipe)
{
    // A recipe given back to the list it was taken from stays as it was.
    const bool joining = recipe->Owner() != this;
    TRecipe *adopted = AdoptItem(std::move(recipe), [this, joining](TRecipe &added) {
        if (joining)
            added.JoinList(*this, Count() - 1);
        m_idTextValid = false;
    });
    // Only a recipe new to this list reports a change; one given back stays unchanged.
    if (joining)
        adopted->Changed();
    return adopted;
}

template<typename Empty>
void TRecipeList::emptyWith(Empty empty)
{
    // Listeners hear of the deletion first, with no recipe named.
    FireBeforeDelete(nullptr);
    const bool hadRecipes = Count() > 0;
    {
        // The caches are emptied with events off. The events after the block fire only when the
        // list's events are on and it is not being destroyed, and the delete event fires only if
        // there were recipes.
        TEventsOff silent(*this);
        m_filteredRecipes.clear();
        m_textKeys.Clear();
        m_changedRecipes.clear();
        m_allKeysStale = false;
        m_ingredientNames.Clear();
        empty();
        for (QString &caption : m_userFieldCaptions)
            caption.clear();
        // Leaves the index empty with m_indexed at 0, so the next look-up starts from scratch.
        rebuildIndex();
    }
    if (m_eventsEnabled && !m_destroying) {
        if (hadRecipes)
            FireDelete();
        FireChange(nullptr, TDataChange::dcDelete);
        SetModified(true);
    }
}

void TRecipeList::Clear()
{
    emptyWith([this] { m_items.Clear(); });
}

std::vector<std::unique_ptr<TRecipe>> TRecipeList::TakeAll()
{
    std::vector<std::unique_ptr<TRecipe>> taken;
    emptyWith([&] { taken = m_items.TakeAll(); });
    return taken;
}

void TRecipeList::GiveBack(std::vector<std::unique_ptr<TRecipe>> &taken)
{
    // Null entries are dropped first, so only real recipes come back.
    std::erase(taken, nullptr);
    if (taken.empty())
        return;
    m_idTextValid = false;
    if (Count() == 0) {
        // The look-ups take them in as recipes new since the last search.
        m_items.Refill(taken);
        return;
    }
    // Appended recipes lie past m_indexed, so the next look-up indexes them.
    m_items.Reserve(int(taken.size()));
    for (std::unique_ptr<TRecipe> &recipe : taken)
        m_items.Append(std::move(recipe));
}

void TRecipeList::ItemChanged(TRecipe *recipe)
{
    // The last recipe's entry is cached, so repeated reports from one recipe skip the hash
    // look-up. Indexing and unindexing reset the cache, because they move entries.
    if (recipe != m_checkedRecipe) {
        const auto found = m_keys.constFind(recipe);
        m_checkedKeys = found == m_keys.cend() ? nullptr : &*found;
        m_checkedRecipe = recipe;
    }
    // A changed identifier moves the recipe in both maps. It is indexed again at its old position.
    if (const TIndexedKeys *keys = m_checkedKeys; keys && keys->ID != indexKey(recipe->ID())) {
        const int position = keys->Position;
        unindexRecipe(recipe);
        indexRecipe(recipe, position);
    } else if (keys && keys->Name != recipe->Name()) {
        // A new name leaves the identifier's entries alone.
        TIndexedKeys &stored = *m_keys.find(recipe);
        m_checkedKeys = &stored;
        m_byName.Erase(ItemNameHash(stored.Name), recipe);
        stored.Name = recipe->Name();
        m_byName.Insert(ItemNameHash(stored.Name), recipe);
        m_idTextValid = false;
    }
    TModifiedList::ItemChanged(recipe);
}

// The next pass folds its keys again; past a list's worth of changes all are.
void TRecipeList::RecipeRevised(const TRecipe &recipe)
{
    // Once the queue is as long as the folded keys, all keys are refolded instead. With 10 keys,
    // the 11th report marks every key stale. With no keys folded, the first report does.
    if (m_changedRecipes.size() >= m_textKeys.Size()) {
        m_allKeysStale = true;
        m_textKeys.Clear();
        m_changedRecipes.clear();
    } else {
        m_changedRecipes.push_back(&recipe);
    }
}

void TRecipeList::LookupKeysRevised(TRecipe &recipe)
{
    m_revisedRecipes.push_back(&recipe);
}

// The recipe told of its first change inside the bracket already.
void TRecipeList::RecipeEditDone(const TRecipe &)
{
    // Folded only when folding after edits is on and events are on.
    if (m_foldsKeysAfterUpdate && m_eventsEnabled)
        foldChangedKeys();
}

void TRecipeList::EndUpdate()
{
    // The base bracket closes first, then the queued keys are folded.
    TModifiedList::EndUpdate();
    if (m_foldsKeysAfterUpdate)
        foldChangedKeys();
}

void TRecipeList::FoldKeysNow(const TRecipe &recipe)
{
    if (!m_foldsKeysAfterUpdate)
        return;
    const int last = Count() - 1;
    // A recipe just appended is the last one, which spares the index walk in positionOf.
    const int position = m_items.At(last) == &recipe ? last : positionOf(&recipe);
    if (position < 0)
        return;
    // Its report is the latest but for a recipe changed meanwhile, which
    // stays and is folded again when the bracket closes.
    if (!m_changedRecipes.empty() && m_changedRecipes.back() == &recipe)
        m_changedRecipes.pop_back();
    m_textKeys.Resize(std::size_t(Count()));
    m_textKeys.Fold(std::size_t(position), recipe, m_ingredientNames);
}

void TRecipeList::foldChangedKeys()
{
    const int count = Count();
    if (m_changedRecipes.empty() && !m_allKeysStale)
        return;
    m_textKeys.Resize(std::size_t(count));
    if (m_allKeysStale) {
        // Growing the buffer step by step would copy it over and over.
        std::size_t unfolded = 0;
        for (int i = 0; i < count; ++i)
            unfolded += m_textKeys.FoldedFrom(std::size_t(i), m_items.At(i)) ? 0 : 1;
        m_textKeys.ReserveFor(unfolded);
        for (int i = 0; i < count; ++i) {
            if (!m_textKeys.FoldedFrom(std::size_t(i), m_items.At(i)))
                m_textKeys.Fold(std::size_t(i), *m_items.At(i), m_ingredientNames);
        }
    }
    // Recipes folded by FoldKeysNow and changed since. Only looked up, never
    // followed: a recipe may be gone since.
    for (const TRecipe *changed : m_changedRecipes) {
        // The position is rechecked because a recipe may have left the list since it was queued.
        if (const int position = positionOf(changed); position >= 0 && position < count)
            m_textKeys.Fold(std::size_t(position), *m_items.At(position), m_ingredientNames);
    }
    m_changedRecipes.clear();
    m_allKeysStale = false;
}

// Look-ups

void TRecipeList::indexRecipe(TRecipe *recipe, int position) const
{
    // A non-finite identifier is stored as NoID and placed in the span of that key. The name goes
    // in under its hash.
    TIndexedKeys keys{indexKey(recipe->ID()), recipe->Name(), position};
    m_byID.Insert(idSpan(keys.ID), recipe);
    m_byName.Insert(ItemNameHash(keys.Name), recipe);
    m_keys.insert(recipe, std::move(keys));
    recipe->WatchLookupKeys();
    m_checkedRecipe = nullptr;
    m_idTextValid = false;
}

void TRecipeList::unindexRecipe(const TRecipe *recipe) const
{
    const auto found = m_keys.constFind(recipe);
    if (found == m_keys.cend())
        return;
    // Copied before the erase, which invalidates found.
    const TIndexedKeys keys = *found;
    m_keys.erase(found);
    m_checkedRecipe = nullptr;
    m_byID.Erase(idSpan(keys.ID), recipe);
    m_byName.Erase(ItemNameHash(keys.Name), recipe);
    m_idTextValid = false;
}

void TRecipeList::indexNewRecipes() const
{
    const int count = Count();
    if (m_indexed >= count)
        return;
    // The whole list is about to be indexed, so room is reserved once.
    if (m_indexed == 0) {
        m_byID.Reserve(count);
        m_byName.Reserve(count);
        m_keys.reserve(count);
    }
    for (int i = m_indexed; i < count; ++i)
        indexRecipe(m_items.At(i), i);
    m_indexed = count;
}

void TRecipeList::rebuildIndex() const
{
    m_byID.Clear();
    m_byName.Clear();
    m_keys.clear();
    m_revisedRecipes.clear();
    m_indexed = 0;
    m_checkedRecipe = nullptr;
    // An empty index has no positions to be wrong.
    m_positionsValid = true;
    m_idTextValid = false;
}

void TRecipeList::refreshPositions() const
{
    if (m_positionsValid)
        return;
    // Deletions leave the stored positions of later recipes one too high; each one is rewritten
    // from the list.
    for (int i = 0; i < Count(); ++i) {
        if (const auto keys = m_keys.find(m_items.At(i)); keys != m_keys.end())
            keys->Position = i;
    }
    m_positionsValid = true;
}

void TRecipeList::reindexRecipe(TRecipe *recipe) const
{
    // The recipe must already be indexed: the entry is read without a test.
    const int position = m_keys.constFind(recipe)->Position;
    unindexRecipe(recipe);
    indexRecipe(recipe, position);
}

void TRecipeList::updateIndex() const
{
    indexNewRecipes();
    refreshPositions();
    // The queue is emptied before the walk. A recipe whose keys still match is only watched again;
    // one that differs is re-indexed at its old position.
    for (TRecipe *recipe : std::exchange(m_revisedRecipes, {})) {
        const auto keys = m_keys.constFind(recipe);
        if (keys == m_keys.cend())
            continue;
        if (keys->ID != indexKey(recipe->ID()) || keys->Name != recipe->Name())
            reindexRecipe(recipe);
        else
            recipe->WatchLookupKeys();
    }
}

int TRecipeList::positionOf(const TRecipe *recipe) const
{
    indexNewRecipes();
    refreshPositions();
    const auto keys = m_keys.constFind(recipe);
    return keys == m_keys.cend() ? -1 : keys->Position;
}

int TRecipeList::IndexOfID(TItemID id) const
{
    // A non-finite identifier never matches and never touches the index.
    if (!std::isfinite(id))
        return -1;
    const TItemID lowest = id - IDTolerance;
    const TItemID highest = id + IDTolerance;
    updateIndex();
    for (;;) {
        int best = -1;
        TRecipe *stale = nullptr;
        const auto visit = [&](TRecipe *recipe) {
            const TIndexedKeys &keys = *m_keys.constFind(recipe);
            // An entry in the span but outside the tolerance is skipped.
            if (keys.ID < lowest || keys.ID > highest)
                return true;
            // The stored key no longer matches the recipe. Returning false ends the walk so this
            // recipe can be re-indexed.
            if (indexKey(recipe->ID()) != keys.ID) {
                stale = recipe;
                return false;
            }
            // Of several matches, the lowest position wins, which is the first in list order.
            if (SameID(recipe->ID(), id) && (best < 0 || keys.Position < best))
                best = keys.Position;
            return true;
        };
        const double firstSpan = idSpan(lowest);
        const double lastSpan = idSpan(highest);
        m_byID.ForEach(firstSpan, visit);
        // The second span is walked only when the range crosses a span boundary.
        if (!stale && lastSpan != firstSpan)
            m_byID.ForEach(lastSpan, visit);
        // Each retry starts a fresh walk after mending one stale recipe; a walk with no stale
        // entry returns.
        if (!stale)
            return best;
        // Changed past its revision count; each round mends one recipe.
        reindexRecipe(stale);
    }
}

TRecipe *TRecipeList::FindByID(TItemID id) const
{
    return m_items.At(IndexOfID(id));
}

int TRecipeList::IndexOfIDText(const QString &text) const
{
    // Recipes new or revised since the last search make the texts stale.
    updateIndex();
    // The text map is rebuilt whole, because one text may belong to several positions.
    if (!m_idTextValid) {
        m_byIDText.clear();
        for (int i = 0; i < Count(); ++i)
            m_byIDText.insert(m_items.At(i)->IDText(), i);
        m_idTextValid = true;
    }
    // The text of several recipes may be the same: the first in list order wins.
    const auto values = m_byIDText.values(text);
    int best = -1;
    for (const int position : values) {
        if (best < 0 || position < best)
            best = position;
    }
    // The winner's text has changed since the map was built. The map is rebuilt and the search
    // runs once more against fresh texts.
    if (best >= 0 && m_items.At(best)->IDText() != text) {
        m_idTextValid = false;
        return IndexOfIDText(text);
    }
    return best;
}

TRecipe *TRecipeList::FindByIDText(const QString &text) const
{
    return m_items.At(IndexOfIDText(text));
}

int TRecipeList::IndexOfName(const QString &name) const
{
    const std::size_t key = ItemNameHash(name);
    updateIndex();
    for (;;) {
        int best = -1;
        TRecipe *stale = nullptr;
        // All names in the hash's bucket are visited. A stale entry stops the walk for
        // re-indexing, and a different name with the same hash is skipped.
        m_byName.ForEach(key, [&](TRecipe *recipe) {
            const TIndexedKeys &keys = *m_keys.constFind(recipe);
            if (keys.Name != recipe->Name()) {
                stale = recipe;
                return false;
            }
            // Another name of the same hash.
            if (!SameItemName(keys.Name, name))
                return true;
            if (best < 0 || keys.Position < best)
                best = keys.Position;
            return true;
        });
        if (!stale)
            return best;
        // Changed past its revision count; each round mends one recipe.
        reindexRecipe(stale);
    }
}

TRecipe *TRecipeList::FindByName(const QString &name) const
{
    return m_items.At(IndexOfName(name));
}

// The filtered view

void TRecipeList::ApplyFilter()
{
    m_filteredRecipes.clear();
    const int count = Count();
    m_filteredRecipes.reserve(std::size_t(count));
    // With no active filter, every recipe is listed, the last one first.
    if (!m_filter || !m_filter->Active()) {
        for (int i = count - 1; i >= 0; --i)
            m_filteredRecipes.push_back(m_items.At(i));
        return;
    }
    const TRecipeFilterPass pass(*m_filter, m_origins, m_ingredientNames);
    m_textKeys.Resize(std::size_t(count));
    // Only looked up, never followed: a recipe may be gone since.
    for (const TRecipe *changed : m_changedRecipes) {
        const int position = positionOf(changed);
        if (position >= 0 && position < count)
            m_textKeys.Invalidate(std::size_t(position));
    }
    m_changedRecipes.clear();
    m_allKeysStale = false;
    // The keys lie in order, the recipes apart in memory: a recipe is asked for
    // early only when the criteria read its values, its groups once it has come.
    constexpr int Ahead = 8;
    const bool byValues = m_filter->ComparesValues();
    const bool byGroups = m_filter->GroupIDCount() > 0;
    for (int i = count - 1; i >= 0; --i) {
        // The loop runs downward, so the recipe 8 places below is the one fetched early.
        if (byValues && i >= Ahead)
            __builtin_prefetch(m_items.At(i - Ahead));
        if (byGroups && i >= Ahead / 2)
            __builtin_prefetch(&m_items.At(i - Ahead / 2)->GroupIDs());
        if (passesFilter(pass, i))
            m_filteredRecipes.push_back(m_items.At(i));
    }
}

// The keys of a recipe changed since they were folded are invalid by now; the
// recipe itself is read only by the criteria that need it.
bool TRecipeList::passesFilter(const TRecipeFilterPass &pass, int position)
{
    const TRecipe &recipe = *m_items.At(position);
    const auto at = std::size_t(position);
    // Keys at this position that were folded from another recipe are folded again. Incomplete keys
    // fall back to the filter's full match on the recipe.
    if (!m_textKeys.FoldedFrom(at, &recipe))
        m_textKeys.Fold(at, recipe, m_ingredientNames);
    return m_textKeys.Complete(at) ? pass.Matches(recipe, m_textKeys.Keys(at)) : m_filter->Matches(recipe);
}

void TRecipeList::dropFiltered(const TRecipe *recipe)
{
    std::erase(m_filteredRecipes, recipe);
}

TRecipe *TRecipeList::GetRandomRecipe() const
{
    if (m_filteredRecipes.empty())
        return nullptr;
    // An empty view gives null.
    return m_filteredRecipes[std::size_t(Clock::random(int(m_filteredRecipes.size())))];
}

void TRecipeList::Progress(std::uint16_t percent)
{
    m_onProgress(*this, percent);
}

// The section of the database file

TRecipe *TRecipeList::appendSilently(double now)
{
    // Appended without events. The caller gives the time, so the clock is read once.
    TRecipe *recipe = AppendNew();
    recipe->SetAdditionTime(now);
    recipe->SetScaleUnits(m_scaleUnits);
    return recipe;
}

bool TRecipeList::LoadFromStream(BinaryReader &reader, std::uint8_t readFlags, const QString &version)
{
    // Events stay off for the whole read, so the Clear below reports nothing either.
    m_eventsEnabled = false;
    Progress(0);
    Clear();
    // Only files from version 1.34 up to, but not including, 4.00 hold a person names field here.
    if (VersionAtLeast(version, QLatin1StringView("1.34")) && VersionBelow(version, QLatin1StringView("4.00"))) {
        const QString persons = reader.readShortString(CaptionWidth);
        if (!persons.isEmpty())
            readPersonNames(persons);
    }
    for (QString &caption : m_userFieldCaptions)
        caption = reader.readShortString(CaptionWidth);
    const std::uint32_t count = reader.readUInt32();
    bool result = reader.ok();
    // One clock reading for the whole load: it is costly and the records carry their own times.
    const double now = Clock::now();
    // The loop also stops at the end of the data, so an overlarge count just ends the read.
    for (std::uint32_t i = 0; result && i < count && !reader.atEnd(); ++i) {
        TRecipe *recipe = appendSilently(now);
        recipe->SetPicturesLoaded((readFlags & TRecipe::ReadPictures) != 0);
        // A recipe that fails to read is removed again and ends the loop, with the recipes before
        // it kept.
        if (!recipe->ReadFromStream(reader, version, readFlags) || !reader.ok()) {
            result = false;
            m_items.Take(Count() - 1);
        }
        // With count 200 at i 50, progress is 25 percent.
        Progress(std::uint16_t(std::lround(100.0 * i / count)));
    }
    // The index is left empty; the loaded recipes are indexed by the first look-up.
    rebuildIndex();
    SetModified(false);
    // On at the end even inside a caller's bracket; the caller brackets after the load.
    m_eventsEnabled = true;
    if (Count() > 0)
        FireAdd();
    return result;
}

bool TRecipeList::SaveToStream(BinaryWriter &writer)
{
    std::vector<TRecordPlace> places;
    return SaveToStream(writer, TSectionOutput(), places);
}

bool TRecipeList::SaveToStream(BinaryWriter &writer, const TSectionOutput &output, std::vector<TRecordPlace> &places)
{
    Progress(0);
    for (const QString &caption : m_userFieldCaptions)
        writer.writeShortString(caption, CaptionWidth);
    // Written as signed 32 bits; LoadFromStream reads the count back as unsigned.
    writer.writeInt32(Count());
    bool result = true;
    const int count = Count();
    places.assign(std::size_t(count), TRecordPlace());
    for (int i = 0; i < count; ++i) {
        TRecipe &recipe = *m_items.At(i);
        // Flush gives the base that turns this writer's offsets into places in the output. Without
        // one, the offsets stand as they are.
        const qint64 base = output.Flush ? output.Flush(writer) : 0;
        const qint64 start = writer.size();
        // A recipe whose pictures were not loaded writes the picture bytes the output supplies for
        // it.
        const QByteArrayView stored = !recipe.PicturesLoaded() && output.StoredPictures ? output.StoredPictures(recipe)
                                                                                        : QByteArrayView();
        const qint64 pictureBlock = recipe.WriteDatabaseRecord(writer, stored);
        // A negative result marks a failed record, whose place stays default.
        if (pictureBlock < 0)
            result = false;
        else
            places[std::size_t(i)] = {base + start, base + pictureBlock};
        Progress(std::uint16_t(std::lround(100.0 * i / count)));
    }
    SetModified(false);
    return result;
}

TFileResult TRecipeList::LoadFromFile(const QString &fileName, std::uint8_t readFlags)
{
    // A missing file is reported before anything is read.
    if (!QFileInfo(fileName).isFile())
        return TFileResult::Missing;
    // Taken before the read: a file replaced meanwhile then differs from it.
    const std::optional<FileStamp> stamp = FileStampOf(fileName);
    const auto bytes = BinaryReader::readFile(fileName, WholeFileCaps::RecipeCollection);
    if (!bytes)
        return TFileResult::ReadError;
    BinaryReader reader(*bytes);
    QString version;
    const TFileResult header = ReadFileHeader(reader, FileKind::Recipes, version);
    if (header != TFileResult::Success)
        return header;
    // The name of the food table the database was saved with.
    if (VersionAtLeast(version, QLatin1StringView("1.45")) && !reader.skip(256))
        return TFileResult::ReadError;
    const bool read = LoadFromStream(reader, readFlags, version);
    // The stamp is kept even when the section fails to read.
    m_sourceStamp = stamp;
    if (!read)
        return TFileResult::SectionUnreadable;
    TFileResult result = TFileResult::Success;
    // Groups are read only when more than one byte remains. After a failure there, the origins
    // section is not read.
    if (m_groups && reader.pos() < reader.size() - 1 && !m_groups->LoadFromStream(reader, version))
        result = TFileResult::SectionUnreadable;
    if (result != TFileResult::SectionUnreadable && m_origins && reader.pos() < reader.size() - 1
        && !m_origins->LoadFromStream(reader, version))
        result = TFileResult::SectionUnreadable;
    m_modified = false;
    return result;
}
