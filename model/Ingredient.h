#pragma once

#include "model/CompactText.h"
#include "model/FoodTypes.h"
#include "model/Identifier.h"
#include "model/ItemPool.h"
#include "model/RecipeTypes.h"
#include "model/SharedText.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>

class BinaryReader;
class BinaryWriter;
class TFood;
class TFoodList;
class TIngredientList;
class TRecipe;
class TScaleUnit;
class TScaleUnitList;

// One ingredient of a recipe or one line of a shopping list: a food, a recipe
// or a text line with amount, unit and form. Without a list it is a buffer.
class TIngredient
{
public:
    static constexpr int RecordSize = 977;
    static constexpr int DealerWidth = 80;
    static constexpr int TextWidth = 255;
    static constexpr int UnitWidth = 80;
    // Flags bit 0: ticked in the shopping list.
    static constexpr std::uint8_t TickedFlag = 0x01;

    // The many ingredients of a large collection share slabs, not a heap block each.
    static void *operator new(std::size_t size) { return NewPooledItem<TIngredient>(size); }
    static void operator delete(void *block, std::size_t size) { DeletePooledItem<TIngredient>(block, size); }

    explicit TIngredient(TIngredientList *owner = nullptr);
    // Made at that clock reading, which an import shares between a recipe's items.
    TIngredient(TIngredientList *owner, double madeAt);
    ~TIngredient();
    TIngredient(const TIngredient &) = delete;
    TIngredient &operator=(const TIngredient &) = delete;

    void Clear();
    // Every data field but the identifier, the change time and the visible
    // mark; withOwner also binds it to the source's recipe.
    void AssignFrom(const TIngredient &source, bool withOwner = false);
    // AssignFrom without a report, and the identifier and change time too.
    void CopyFrom(const TIngredient &source);
    // Removes the ingredient from its list, which frees it.
    void Delete();

    [[nodiscard]] double Amount() const { return m_amount; }
    [[nodiscard]] TSubstanceCharacter Character() const { return m_character; }
    [[nodiscard]] double Cost() const { return m_cost; }
    [[nodiscard]] QString Dealer() const { return m_dealer.ToString(); }
    [[nodiscard]] TItemID LinkID() const { return m_linkID; }
    [[nodiscard]] bool Notify() const { return m_notify; }
    void SetNotify(bool value) { m_notify = value; }
    [[nodiscard]] std::uint8_t Flags() const { return m_flags; }
    void SetFlags(std::uint8_t value);
    [[nodiscard]] QString Form() const { return m_form; }
    [[nodiscard]] QString Group() const { return m_group; }
    [[nodiscard]] TItemID ID() const { return m_id; }
    [[nodiscard]] TIngredientList *Owner() const { return m_keepsOwnLinks ? m_ownLinks->Owner : m_owner; }
    [[nodiscard]] QString Name() const { return m_name; }
    // The recipe of its list once the list took it in, unless it was given another.
    [[nodiscard]] TRecipe *OwnerRecipe() const;
    // Its list's units unless it was given others.
    [[nodiscard]] TScaleUnitList *ScaleUnits() const;
    void SetScaleUnits(TScaleUnitList *units);
    [[nodiscard]] double Modified() const { return m_modified; }
    [[nodiscard]] TIngredientType Type() const { return m_type; }
    [[nodiscard]] QString Unit() const { return m_unit; }
    [[nodiscard]] bool Visible() const { return m_visible; }
    void SetVisible(bool value) { m_visible = value; }

    void SetAmount(double value);
    void SetCharacter(TSubstanceCharacter value);
    void SetCost(double value);
    void SetDealer(const QString &value);
    void SetForm(const QString &value);
    void SetGroup(const QString &value);
    // Also takes the food's price when the own cost is 0.
    void SetLinkID(TItemID value);
    // Links the food of that name, or drops the link, unless it is a recipe line.
    void SetName(const QString &value);
    void SetType(TIngredientType value);
    void SetUnit(const QString &value);
    void SetFood(const TFood &food);
    void SetRecipe(const TRecipe &recipe);
    // The amount from a weight in grams through the ingredient's scale unit;
    // false, and nothing changed, without a unit that weighs the consistency.
    bool SetAmountInGrams(TSubstanceCharacter character, double grams);

    // The linked food of a food ingredient, by identifier, else by name.
    [[nodiscard]] TFood *Food() const;
    // The linked recipe of a recipe ingredient, by identifier, else by name.
    [[nodiscard]] TRecipe *Recipe() const;
    // The known unit of the unit text (TScaleUnitList::FindKnownUnit).
    [[nodiscard]] TScaleUnit *ScaleUnit() const;
    [[nodiscard]] TScaleUnit *ScaleUnitIn(const TScaleUnitList *units) const;
    // The scale unit found leniently by any of its names or abbreviations.
    [[nodiscard]] TScaleUnit *MatchScaleUnit() const;
    [[nodiscard]] QString UnitText(bool abbreviated) const;
    [[nodiscard]] double WeightInGrams() const;

    [[nodiscard]] QString GetFieldText(int fieldCode) const;
    void SetFieldText(int fieldCode, const QString &text);

    bool ReadFromStream(BinaryReader &reader, const QString &version);
    void WriteToStream(BinaryWriter &writer) const;

private:
    friend class TIngredientList;

    // Its list, its recipe and its scale units.
    struct TLinks {
        TIngredientList *Owner = nullptr;
        TRecipe *OwnerRecipe = nullptr;
        TScaleUnitList *ScaleUnits = nullptr;
        bool operator==(const TLinks &) const = default;
    };

    // The list took it in: from now on its recipe and units are the list's.
    void Bind();
    [[nodiscard]] TLinks Links() const;
    // What it holds as a plain item of that list.
    [[nodiscard]] TLinks ListLinks(TIngredientList *owner) const;
    void SetLinks(const TLinks &links);
    [[nodiscard]] TFoodList *LinkedFoodList() const;
    // The fields of a new line as the setters store them, without a report.
    void FillEntry(double amount, const TSharedText &unit, QStringView name, QStringView form,
                   const TSharedText &group);
    void ClearFields();
    // Links the food named like the line, unless it is a recipe line.
    void LinkFoodByName();
    // What a change touched: a name tells the list even while its events are
    // off; an amount or unit leaves the recipe's filter keys as they were.
    enum class TChange { Other, Name, Quantity };
    void Changed(TChange change = TChange::Other);

    // Grouped by size, so that the many ingredients of a large collection carry no padding.
    TSharedText m_form;
    TSharedText m_group;
    TSharedText m_name;
    TSharedText m_unit;
    // Rarely set in a recipe: a pointer's room, not a string's.
    TCompactText m_dealer;
    // An item whose recipe and units are its list's holds just the list; one on its
    // own with units, or one given a recipe or units of its own, keeps all three
    // in a block, which few ingredients need.
    union {
        TIngredientList *m_owner = nullptr;
        TLinks *m_ownLinks;
    };
    double m_amount = 0;
    double m_cost = 0;
    TItemID m_linkID = NoID;
    TItemID m_id = NoID;
    double m_modified = 0;
    TSubstanceCharacter m_character = TSubstanceCharacter::chUnknown;
    TIngredientType m_type = TIngredientType::None;
    std::uint8_t m_flags = 0;
    bool m_notify = true;
    bool m_visible = true;
    bool m_bound = false;
    bool m_keepsOwnLinks = false;
};
