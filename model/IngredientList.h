#pragma once

#include "model/DataList.h"
#include "model/FileResult.h"

#include <QString>
#include <QStringList>

class BinaryReader;
class BinaryWriter;
class TFoodList;
class TIngredient;
class TRecipe;
class TScaleUnitList;

// The ingredients of a recipe, or a free list such as the shopping list. A
// recipe's list reports through its recipe; a free list through OnChange,
// whose sender is the list, or the ingredient when one of its items changed.
class TIngredientList : public TDataList
{
public:
    using ChangeEvent = TEvent<TIngredientList &, TIngredient *>;

    explicit TIngredientList(TRecipe *ownerRecipe = nullptr);
    ~TIngredientList() override;

    [[nodiscard]] int Count() const { return m_items.Count(); }
    [[nodiscard]] TIngredient *Items(int index) const { return m_items.At(index); }
    [[nodiscard]] int IndexOf(const TIngredient *item) const { return m_items.IndexOf(item); }
    [[nodiscard]] int IndexOfID(TItemID id) const;
    [[nodiscard]] TIngredient *FindByID(TItemID id) const;
    [[nodiscard]] TIngredient *Find(const QString &name, const QString &group) const;
    [[nodiscard]] int FoodCount() const;

    TIngredient *Add();
    TIngredient *AddCopy(const TIngredient &source);
    // Adds the amount to an item of the same name where units allow, else appends a copy.
    TIngredient *AddMergedItem(const TIngredient &ingredient);
    TIngredient *AddMerged(const TIngredient &ingredient, double amount);
    void Delete(int index);
    void Clear();
    void AssignFrom(const TIngredientList &source);
    void AssignUsingUnits(const TIngredientList &source, const TScaleUnitList *units);
    void CopyGroupTo(const QString &group, TIngredientList &target) const;
    void GetGroupNames(QStringList &names, bool clear) const;
    void SelectItems(const QString &group, QList<TIngredient *> &items) const;
    [[nodiscard]] QString Text(const QString &separator) const;

    [[nodiscard]] TRecipe *OwnerRecipe() const { return m_ownerRecipe; }
    [[nodiscard]] TFoodList *FoodList() const { return m_foodList; }
    void SetFoodList(TFoodList *list) { m_foodList = list; }
    [[nodiscard]] TScaleUnitList *ScaleUnits() const { return m_scaleUnits; }
    void SetScaleUnits(TScaleUnitList *units);

    [[nodiscard]] const ChangeEvent &OnChange() const { return m_onChange; }
    void SetOnChange(ChangeEvent handler) { m_onChange = std::move(handler); }
    // Called by the items and after list changes.
    void Changed(TIngredient *item = nullptr);

    bool LoadFromStream(BinaryReader &reader, const QString &version);
    bool SaveToStream(BinaryWriter &writer) const;
    // The shopping-list file ("Warenliste").
    [[nodiscard]] TFileResult LoadFromFile(const QString &fileName);
    [[nodiscard]] TFileResult SaveToFile(const QString &fileName);

private:
    TOwnedItems<TIngredient> m_items;
    TRecipe *m_ownerRecipe = nullptr;
    TFoodList *m_foodList = nullptr;
    TScaleUnitList *m_scaleUnits = nullptr;
    ChangeEvent m_onChange;
};
