#pragma once

#include "model/DataList.h"

#include <QString>
#include <QStringList>
#include <QStringView>

class BinaryReader;
class BinaryWriter;
class TOperation;
class TRecipe;

// The preparation steps of a recipe; no events or modified mark of its own,
// it reports through its recipe.
class TOperationList
{
public:
    explicit TOperationList(TRecipe *ownerRecipe = nullptr);
    ~TOperationList();
    TOperationList(const TOperationList &) = delete;
    TOperationList &operator=(const TOperationList &) = delete;

    [[nodiscard]] int Count() const { return m_items.Count(); }
    [[nodiscard]] TOperation *Items(int index) const { return m_items.At(index); }
    [[nodiscard]] int IndexOf(const TOperation *item) const { return m_items.IndexOf(item); }
    // The last step with the identifier.
    [[nodiscard]] int IndexOfID(TItemID id) const;
    // The last step of that text and group, both without regard to case.
    [[nodiscard]] int IndexOfText(const QString &text, const QString &group) const;

    // Room for count more steps, for a reader that knows how many it adds.
    void Reserve(int count);
    // The steps the list has room for before it must grow.
    [[nodiscard]] int Capacity() const { return m_items.Capacity(); }
    TOperation *Add();
    // A new step with this text and group, as if the setters had filled it, reported
    // once; made at the clock reading, which a reader takes once for a recipe's steps.
    TOperation *Add(QStringView text, const QString &group, double madeAt);
    // A full copy, change time included, bound to this list; it keeps the
    // identifier unless another step of the list holds it.
    TOperation *AddCopy(const TOperation &source);
    void Delete(int index);
    void Clear();
    void AssignFrom(const TOperationList &source);
    // Trades items with other without allocating, each item bound to the list
    // it lands in: a copy made whole beside the list comes in at once.
    void SwapItems(TOperationList &other) noexcept;
    void CopyGroupTo(const QString &group, TOperationList &target) const;
    // The distinct non-empty groups in list order.
    void GetGroupNames(QStringList &names) const;
    // All steps on one line, as the CSV export writes them.
    [[nodiscard]] QString Text() const;

    [[nodiscard]] TRecipe *OwnerRecipe() const { return m_ownerRecipe; }
    [[nodiscard]] bool EventsEnabled() const { return m_eventsEnabled; }
    void SetEventsEnabled(bool value) { m_eventsEnabled = value; }

    // Step edits reach the recipe list through the ingredient event.
    void RecipeBeforeChange();
    void RecipeChanged();

    bool LoadFromStream(BinaryReader &reader, const QString &version);
    bool SaveToStream(BinaryWriter &writer) const;

private:
    TOperation *addMadeAt(double madeAt);
    // Steps are found again by identifier: one that another step of the list
    // holds already (a copy, a pasted or loaded namesake) gets its own.
    void TakeOwnID(TOperation &step);

    TOwnedItems<TOperation> m_items;
    TRecipe *m_ownerRecipe = nullptr;
    bool m_eventsEnabled = true;
};
