#pragma once

#include "model/DataList.h"
#include "model/Event.h"
#include "model/FileResult.h"
#include "model/MenuListItem.h"

#include <QString>

#include <cstdint>
#include <vector>

class TRecipeList;

// A meal plan: recipes assigned to days, meals and courses, kept in the
// meal-plan file ("Speiseplan"). OnChange reports when the plan becomes
// modified and when it stops being so, not every change.
class TMenuList : public TDataList
{
public:
    using NotifyEvent = TEvent<TMenuList &>;

    TMenuList() = default;
    ~TMenuList() override;

    [[nodiscard]] TRecipeList *Recipes() const { return m_recipes; }
    void SetRecipes(TRecipeList *list) { m_recipes = list; }
    [[nodiscard]] const NotifyEvent &OnChange() const { return m_onChange; }
    void SetOnChange(NotifyEvent handler) { m_onChange = std::move(handler); }

    void SetModified(bool value) override;

    TMenuListItem *Add(const TRecipe *recipe, std::int32_t date, TMeal meal, TRecipeType course);
    // A copy that keeps the source's identifier unless another entry holds it.
    TMenuListItem *AddCopy(const TMenuListItem &source);
    // An empty plan is left alone; otherwise the plan ends unmodified.
    void Clear();
    void Delete(int index);
    void DeleteDate(std::int32_t day);

    [[nodiscard]] int Count() const { return m_items.Count(); }
    [[nodiscard]] TMenuListItem *Items(int index) const { return m_items.At(index); }
    [[nodiscard]] int IndexOfID(TItemID id) const;
    [[nodiscard]] int IndexOf(const TMenuListItem *item) const { return m_items.IndexOf(item); }
    [[nodiscard]] TMenuListItem *FindByID(TItemID id) const;
    // Every entry of that day (the date's fraction cut off) and course, at
    // that meal or at any meal for TMeal::None, in the plan's order: a meal
    // may hold several dishes of one course.
    [[nodiscard]] std::vector<TMenuListItem *> FindAll(TMeal meal, TRecipeType course, double date) const;
    [[nodiscard]] bool HasMeal(TMeal meal) const;

    // -50000 for an empty plan.
    [[nodiscard]] std::int32_t FirstDate() const;
    [[nodiscard]] std::int32_t LastDate() const;
    // Days from the first to the last entry, both counted; 0 when empty.
    [[nodiscard]] std::int64_t DaySpan() const;

    // Each entry's stored recipe name, else its recipe's name, with its position.
    void GetRecipeNames(TNameList &names) const;
    // Ascending by day, equal days in their order; positions keep their entry
    // objects and exchange contents. Leaves the modified mark alone.
    void SortByDate();

    bool LoadFromStream(BinaryReader &reader, const QString &version);
    void SaveToStream(BinaryWriter &writer) const;
    // outOfMemory, when given, tells a read that stopped for want of memory.
    [[nodiscard]] TFileResult LoadFromFile(const QString &fileName, bool *outOfMemory = nullptr);
    [[nodiscard]] TFileResult SaveToFile(const QString &fileName);

private:
    // Entries are found again by identifier: one that another entry holds
    // already (a copy, a loaded namesake) gets its own.
    void TakeOwnID(TMenuListItem &item);
    TOwnedItems<TMenuListItem> m_items;
    TRecipeList *m_recipes = nullptr;
    NotifyEvent m_onChange;
};
