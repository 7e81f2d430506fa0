#pragma once

#include <QString>

#include <vector>

class BinaryReader;
class BinaryWriter;

// Items are known by an identifier made of their creation time (days since
// 30 December 1899) plus the item count of their list at that moment; files
// keep it as a 10-byte extended float. 0 stands for none.
using TItemID = double;

inline constexpr TItemID NoID = 0.0;

// A new identifier for an item added to a list that holds ownerCount items.
[[nodiscard]] TItemID NewID(int ownerCount = 0);
// The same for a clock reading the caller already took.
[[nodiscard]] TItemID NewIDAt(double now, int ownerCount);

// Equal when both lie strictly between 1 and the last day of year 9999 and
// differ by less than 1e-10; so 0 never equals anything, itself included.
[[nodiscard]] bool SameID(TItemID a, TItemID b);

// A recipe's groups, the group and exclusion criteria of the recipe filter,
// selections in dialogs; position 0 of a recipe's list is its main group.
class TIDList
{
public:
    int Add(TItemID id);
    // Position must lie in 0..Count; others are ignored.
    void Insert(int index, TItemID id);
    void Delete(int index);
    void Clear() { m_ids.clear(); }
    [[nodiscard]] int Count() const { return int(m_ids.size()); }
    // NoID outside 0..Count-1.
    [[nodiscard]] TItemID Items(int index) const;
    void SetItem(int index, TItemID id);
    // The last position whose identifier is the same by SameID, -1 when none.
    [[nodiscard]] int IndexOf(TItemID id) const;
    void Assign(const TIDList &source) { m_ids = source.m_ids; }
    void Swap(TIDList &other) noexcept { m_ids.swap(other.m_ids); }

    // "45000,25;45001,5": 15 significant digits, German decimal comma.
    [[nodiscard]] QString GetText() const;
    // Keeps every piece that reads as a number above 0, skips the others.
    void SetText(const QString &text);

    // Int32 count, then 10 bytes per identifier; stops cleanly at the end of
    // the bytes, false when an identifier is cut short (those before stay).
    bool LoadFromStream(BinaryReader &reader);
    bool SaveToStream(BinaryWriter &writer) const;

    bool operator==(const TIDList &) const = default;

private:
    std::vector<TItemID> m_ids;
};
