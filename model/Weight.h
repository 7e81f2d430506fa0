#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class BinaryReader;
class BinaryWriter;
class TPerson;
class TWeightList;

// One weighing: a day and the body weight in grams.
class TWeightData
{
public:
    explicit TWeightData(TWeightList *owner = nullptr) : m_owner(owner) {}
    TWeightData(const TWeightData &) = delete;
    TWeightData &operator=(const TWeightData &) = delete;

    void Assign(const TWeightData &source);

    [[nodiscard]] std::int32_t Date() const { return m_date; }
    void SetDate(std::int32_t day) { m_date = day; }
    [[nodiscard]] TWeightList *Owner() const { return m_owner; }
    [[nodiscard]] std::int32_t Weight() const { return m_weight; }
    void SetWeight(std::int32_t grams) { m_weight = grams; }

private:
    std::int32_t m_date = 0;
    TWeightList *m_owner = nullptr;
    std::int32_t m_weight = 0;
};

// The weighings of one person in order of entry, not by date.
class TWeightList
{
public:
    explicit TWeightList(TPerson *owner = nullptr) : m_owner(owner) {}
    TWeightList(const TWeightList &) = delete;
    TWeightList &operator=(const TWeightList &) = delete;

    [[nodiscard]] TPerson *Owner() const { return m_owner; }

    TWeightData *Add();
    TWeightData *AddCopy(const TWeightData &source);
    void Assign(const TWeightList &source);
    // The same weighings in the same order.
    [[nodiscard]] bool SameEntries(const TWeightList &other) const;
    void Clear() { m_items.clear(); }
    void Delete(int index);
    [[nodiscard]] int Count() const { return int(m_items.size()); }
    [[nodiscard]] TWeightData *Items(int index) const;

    // The last entry of that day, -1 when none.
    [[nodiscard]] int IndexOfDate(std::int32_t day) const;
    [[nodiscard]] TWeightData *FindByDate(std::int32_t day) const;
    [[nodiscard]] bool Exists(std::int32_t day) const { return IndexOfDate(day) >= 0; }
    // The earliest entry after day that is not dated after today.
    [[nodiscard]] TWeightData *NextAfter(std::int32_t day) const;
    // The latest entry before day that is dated after day 0.
    [[nodiscard]] TWeightData *PrevBefore(std::int32_t day) const;
    // Grams on that day: the weighing of the day, else interpolated between
    // its neighbours, else the one neighbour there is, else 0.
    [[nodiscard]] std::int32_t WeightAt(std::int32_t day) const;

    // Int32 count, then day and grams per entry; an entry cut short stays as
    // far as it was read.
    bool LoadFromStream(BinaryReader &reader, const QString &version);
    void SaveToStream(BinaryWriter &writer) const;

private:
    std::vector<std::unique_ptr<TWeightData>> m_items;
    TPerson *m_owner = nullptr;
};
