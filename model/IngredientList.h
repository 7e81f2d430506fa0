#pragma once

#include "model/DataList.h"
#include "model/FileResult.h"
#include "model/SharedText.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class BinaryReader;
class BinaryWriter;
class TFoodList;
class TIngredient;
class TRecipe;
class TScaleUnitList;

// The ingredients of a recipe, or a free list such as the shopping list. A
// recipe's list reports through its recipe; a free list through OnChange,
// whose item is none for list changes, or the ingredient that changed.
class TIngredientList : public TDataList
{
public:
    using ChangeEvent = TEvent<TIngredientList &, TIngredient *>;

    explicit TIngredientList(TRecipe *ownerRecipe = nullptr);
    ~TIngredientList() override;

    [[nodiscard]] int Count() const { return m_items.Count(); }
    [[nodiscard]] TIngredient *Items(int index) const { return m_items.At(index); }
    [[nodiscard]] int IndexOf(const TIngredient *item) const { return m_items.IndexOf(item); }
    // The last item with the identifier.
    [[nodiscard]] int IndexOfID(TItemID id) const;
    [[nodiscard]] TIngredient *FindByID(TItemID id) const;
    // The last item of the name, in the group unless the group is "*";
    // both without regard to case.
    [[nodiscard]] int IndexOfName(const QString &name, const QString &group) const;
    [[nodiscard]] TIngredient *Find(const QString &name, const QString &group) const;
    [[nodiscard]] int FoodCount() const;

    // Room for count more items, for a reader that knows how many it adds.
    void Reserve(int count);
    // The items the list has room for before it must grow.
    [[nodiscard]] int Capacity() const { return m_items.Capacity(); }
    TIngredient *Add();
    // A new line with these fields, as if the setters had filled it, reported once.
    TIngredient *Add(double amount, QStringView unit, QStringView name, QStringView form, QStringView group);
    // Made at that clock reading, which an import shares between a recipe's items.
    TIngredient *Add(double amount, QStringView unit, QStringView name, QStringView form, QStringView group,
                     double madeAt);
    // The same with unit and group already shared, as a reader holds its few of them.
    TIngredient *AddWithShared(double amount, const TSharedText &unit, QStringView name, QStringView form,
                               const TSharedText &group, double madeAt);
    // A full copy, change time included, bound to this list; it keeps the
    // identifier unless another item of the list holds it.
    TIngredient *AddCopy(const TIngredient &source);
    // Adds the amount to an item of the same name where the two join, else appends a copy.
    TIngredient *AddMergedItem(const TIngredient &ingredient);
    TIngredient *AddMerged(const TIngredient &ingredient, double amount);
    void Delete(int index);
    void Clear();
    void AssignFrom(const TIngredientList &source);
    void AssignUsingUnits(const TIngredientList &source, TScaleUnitList *units);
    // Trades items, food list and units with other without allocating, each item bound to the list
    // it lands in: a copy made whole beside the list comes in at once.
    void SwapItems(TIngredientList &other) noexcept;
    void CopyGroupTo(const QString &group, TIngredientList &target) const;
    // The distinct non-empty groups in list order.
    void GetGroupNames(QStringList &names) const;
    // The items of the dealer and of the group, each only when given.
    int SelectItems(const QString &dealer, const QString &group, QList<TIngredient *> &items) const;
    // All items on one line, as the CSV export writes them.
    [[nodiscard]] QString Text() const;

    [[nodiscard]] TRecipe *OwnerRecipe() const { return m_ownerRecipe; }
    [[nodiscard]] TFoodList *FoodList() const { return m_foodList; }
    void SetFoodList(TFoodList *list) { m_foodList = list; }
    [[nodiscard]] TScaleUnitList *ScaleUnits() const { return m_scaleUnits; }
    void SetScaleUnits(TScaleUnitList *units);

    [[nodiscard]] const ChangeEvent &OnChange() const { return m_onChange; }
    void SetOnChange(ChangeEvent handler) { m_onChange = std::move(handler); }
    // Marks the list modified and reports a list change.
    void Changed();

    bool LoadFromStream(BinaryReader &reader, const QString &version);
    bool SaveToStream(BinaryWriter &writer);
    // The shopping-list file ("Warenliste").
    // outOfMemory, when given, tells a read that stopped for want of memory.
    [[nodiscard]] TFileResult LoadFromFile(const QString &fileName, bool *outOfMemory = nullptr);
    [[nodiscard]] TFileResult SaveToFile(const QString &fileName);

private:
    // Adds the amount to the row when the two join (JoinedWareAmount).
    bool mergeInto(TIngredient &existing, const TIngredient &ingredient, double amount);
    void RecipeBeforeChange();
    TIngredient *Bind(TIngredient *item);
    // Items are found again by identifier: one that another item of the list
    // holds already (a copy, a pasted or loaded namesake) gets its own.
    void TakeOwnID(TIngredient &item);
    TIngredient *addMadeAt(double madeAt);

    TOwnedItems<TIngredient> m_items;
    TRecipe *m_ownerRecipe = nullptr;
    TFoodList *m_foodList = nullptr;
    TScaleUnitList *m_scaleUnits = nullptr;
    ChangeEvent m_onChange;
};
