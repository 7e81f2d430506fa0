#pragma once

#include "model/CompactText.h"
#include "model/Identifier.h"
#include "model/ItemPool.h"
#include "model/SharedText.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

class BinaryReader;
class BinaryWriter;
class TOperationList;
class TRecipe;

// One preparation step: text, time, difficulty and the picture shown with it.
class TOperation
{
public:
    static constexpr int RecordSize = 550;
    static constexpr int TextWidth = 255;

    // The many steps of a large collection share slabs, not a heap block each.
    static void *operator new(std::size_t size) { return NewPooledItem<TOperation>(size); }
    static void operator delete(void *block, std::size_t size) { DeletePooledItem<TOperation>(block, size); }

    explicit TOperation(TOperationList *owner = nullptr);
    // Made at that clock reading: its change time and the time of its identifier.
    TOperation(TOperationList *owner, double madeAt);
    ~TOperation();

    // Every data field but the identifier, the visible mark and the owners.
    void AssignFrom(const TOperation &source);
    // AssignFrom without a report, and the identifier and change time too.
    void CopyFrom(const TOperation &source);

    [[nodiscard]] bool Notify() const { return m_notify; }
    void SetNotify(bool value) { m_notify = value; }
    [[nodiscard]] QString Group() const { return m_group; }
    [[nodiscard]] TItemID ID() const { return m_id; }
    [[nodiscard]] TItemID ImageID() const { return m_extras ? m_extras->ImageID : NoID; }
    [[nodiscard]] TOperationList *Owner() const { return m_owner; }
    // The recipe of its list, once the list took it in.
    [[nodiscard]] TRecipe *OwnerRecipe() const;
    // 0 unset, 1 "leicht", 2 "mittel", 3 "schwer".
    [[nodiscard]] std::uint8_t Skill() const { return m_skill; }
    [[nodiscard]] QString Text() const { return m_text.ToString(); }
    // Seconds.
    [[nodiscard]] double Time() const { return m_extras ? m_extras->Time : 0.0; }
    [[nodiscard]] double Modified() const { return m_modified; }
    // 0 unset, 1 optional, 2 required.
    [[nodiscard]] std::uint8_t Optional() const { return m_optional; }
    void SetOptional(std::uint8_t value);
    [[nodiscard]] bool Visible() const { return m_visible; }
    void SetVisible(bool value) { m_visible = value; }

    void SetGroup(const QString &value);
    // A step of a free list links no picture; the change time is renewed all the same.
    void SetImageID(TItemID value);
    void SetSkill(std::uint8_t value);
    void SetText(const QString &value);
    void SetTime(double seconds);

    [[nodiscard]] QString GetFieldText(int fieldCode) const;
    void SetFieldText(int fieldCode, const QString &text);

    bool ReadFromStream(BinaryReader &reader, const QString &version);
    void WriteToStream(BinaryWriter &writer) const;

private:
    friend class TOperationList;

    // Picture and time, which few steps have.
    struct TExtras {
        TItemID ImageID = NoID;
        double Time = 0;
    };

    void Changed();
    // Keeps the block only while a value differs from none, to the bit.
    void SetExtras(TItemID imageID, double time);
    // The list took the step in: from now on it reports to the list's recipe.
    void Bind() { m_bound = true; }

    // Grouped by size, so that the many steps of a large collection carry no padding.
    TSharedText m_group;
    TCompactText m_text;
    TOperationList *m_owner = nullptr;
    TItemID m_id = NoID;
    double m_modified = 0;
    std::unique_ptr<TExtras> m_extras;
    bool m_notify = true;
    bool m_visible = true;
    bool m_bound = false;
    std::uint8_t m_skill = 0;
    std::uint8_t m_optional = 0;
};

// The German name of a difficulty: empty for 0 and values above 3.
[[nodiscard]] QString SkillName(std::uint8_t skill);
