#pragma once

#include "model/DataList.h"
#include "model/DietEntry.h"
#include "model/Event.h"

#include <QString>

#include <map>
#include <utility>
#include <vector>

class BinaryReader;
class BinaryWriter;

// The entries of a diet calendar in order of addition, the first section of
// the diet-calendar file. OnChange fires for every added or removed entry;
// between BeginUpdate and EndUpdate the changes are announced once at the end.
class TDietList : public TDataList
{
public:
    using NotifyEvent = TEvent<TDietList &>;

    TDietList() = default;
    ~TDietList() override;

    [[nodiscard]] const NotifyEvent &OnChange() const { return m_onChange; }
    void SetOnChange(NotifyEvent handler) { m_onChange = std::move(handler); }

    // Brackets do not nest: the first EndUpdate switches events on again.
    void BeginUpdate();
    void EndUpdate();

    TDietEntry *Add();
    // Add, then the content of source under a new identifier.
    TDietEntry *AddCopy(const TDietEntry &source);
    void Delete(int index);
    // Every entry from the last to the first, one change each.
    void Clear();
    // Takes the entries of read, which is left with this list's: a list read
    // whole becomes this one at once, announced as one change.
    void TakeEntriesOf(TDietList &read);

    [[nodiscard]] int Count() const { return m_items.Count(); }
    [[nodiscard]] TDietEntry *Items(int index) const { return m_items.At(index); }
    // The last entry whose identifier is exactly id.
    [[nodiscard]] int IndexOfID(TItemID id) const;
    [[nodiscard]] TDietEntry *FindByID(TItemID id) const;
    // The last entry with this person, day and description, compared exactly.
    [[nodiscard]] int IndexOfEntry(const QString &person, std::int32_t day, const QString &description) const;
    [[nodiscard]] TDietEntry *FindEntry(const QString &person, std::int32_t day, const QString &description) const;
    // Fill entries in list order and return their number.
    int EntriesOfDate(std::int32_t day, std::vector<TDietEntry *> &entries) const;
    int EntriesOfPerson(const QString &name, std::vector<TDietEntry *> &entries) const;

    // Int32 count, then the records; the entries read before a failed record stay.
    bool LoadFromStream(BinaryReader &reader, const QString &version);
    void SaveToStream(BinaryWriter &writer) const;

private:
    void Changed();

    TOwnedItems<TDietEntry> m_items;
    bool m_changedDuringUpdate = false;
    NotifyEvent m_onChange;
};

// The recipe entries of a diet list by day and person, so that a recipe's use
// already entered is not entered again.
class TRecipeEntryIndex
{
public:
    explicit TRecipeEntryIndex(const TDietList &entries);

    [[nodiscard]] bool Contains(std::int32_t day, const QString &person, TItemID recipeID) const;
    void Add(std::int32_t day, const QString &person, TItemID recipeID);

private:
    std::map<std::pair<std::int32_t, QString>, std::vector<TItemID>> m_recipes;
};
