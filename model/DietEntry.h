#pragma once

#include "model/Identifier.h"

#include <QString>

#include <cstdint>

class BinaryReader;
class BinaryWriter;
class TDietList;

// What a diet-calendar entry records; the file keeps the number.
enum class TDietEntryKind : std::uint8_t {
    // A free energy value, an activity or a day preset.
    Activity = 0,
    Food = 1,
    Recipe = 2,
};

// One entry of the diet calendar: energy taken in (positive) or used up
// (negative) by a person on a day. Persons are known by name.
class TDietEntry
{
public:
    static constexpr int PersonNameWidth = 50;
    static constexpr int DescriptionWidth = 255;
    static constexpr int RecordSize = 349;
    // Files before 4.02 have no amount.
    static constexpr int OldRecordSize = 344;

    explicit TDietEntry(TDietList *owner = nullptr);
    TDietEntry(const TDietEntry &) = delete;
    TDietEntry &operator=(const TDietEntry &) = delete;

    // The content of source, without identifier and visibility; stamps the
    // entry and reports nothing. True when anything changed: content the entry
    // already holds leaves it as it was, stamp and all.
    bool Assign(const TDietEntry &source);
    // Removes the entry from its list, which frees it.
    void Delete();

    // Minutes for a consumption, else grams when AmountIsWeight, else portions or pieces.
    [[nodiscard]] std::int32_t Amount() const { return m_amount; }
    void SetAmount(std::int32_t value) { m_amount = value; }
    [[nodiscard]] std::uint8_t AmountIsWeight() const { return m_amountIsWeight; }
    void SetAmountIsWeight(std::uint8_t value) { m_amountIsWeight = value; }
    [[nodiscard]] std::int32_t Date() const { return m_date; }
    void SetDate(std::int32_t day) { m_date = day; }
    [[nodiscard]] QString PersonName() const { return m_personName; }
    void SetPersonName(const QString &name) { m_personName = name.left(PersonNameWidth); }
    [[nodiscard]] QString Description() const { return m_description; }
    void SetDescription(const QString &text) { m_description = text.left(DescriptionWidth); }
    [[nodiscard]] TDietEntryKind Kind() const { return m_kind; }
    void SetKind(TDietEntryKind kind) { m_kind = kind; }
    // Whole kilojoules.
    [[nodiscard]] std::int32_t Energy() const { return m_energy; }
    void SetEnergy(std::int32_t kilojoules) { m_energy = kilojoules; }
    [[nodiscard]] TItemID ID() const { return m_id; }
    // The linked food or recipe, NoID when none.
    [[nodiscard]] TItemID LinkID() const { return m_linkID; }
    void SetLinkID(TItemID id) { m_linkID = id; }
    [[nodiscard]] TDietList *Owner() const { return m_owner; }
    [[nodiscard]] double Modified() const { return m_modified; }
    // Entries cut to the program clipboard are hidden; never stored.
    [[nodiscard]] bool Visible() const { return m_visible; }
    void SetVisible(bool value) { m_visible = value; }

    // The record of the file's version; false when the bytes end inside it.
    bool ReadFromStream(BinaryReader &reader, const QString &version);
    void WriteToStream(BinaryWriter &writer) const;

private:
    std::int32_t m_amount = 0;
    std::uint8_t m_amountIsWeight = 0;
    std::int32_t m_date = 0;
    QString m_personName;
    QString m_description;
    TDietEntryKind m_kind = TDietEntryKind::Activity;
    std::int32_t m_energy = 0;
    TItemID m_id = NoID;
    TItemID m_linkID = NoID;
    TDietList *m_owner = nullptr;
    double m_modified = 0.0;
    // A list that takes another's entries becomes their owner.
    friend class TDietList;
    bool m_visible = true;
};
