#pragma once

#include "model/DataChange.h"
#include "model/DataList.h"
#include "model/Event.h"

#include <QString>

class BinaryReader;
class BinaryWriter;
class TRecipe;
class TRecipePart;

// The side dishes of a recipe; it reports its changes through the recipe.
class TPartList
{
public:
    using ChangeEvent = TEvent<TPartList &, TRecipePart *, TDataChange>;

    explicit TPartList(TRecipe *ownerRecipe = nullptr);
    ~TPartList();
    TPartList(const TPartList &) = delete;
    TPartList &operator=(const TPartList &) = delete;

    [[nodiscard]] int Count() const { return m_items.Count(); }
    [[nodiscard]] TRecipePart *Items(int index) const { return m_items.At(index); }
    // The last part whose stored title is the text, without regard to case.
    [[nodiscard]] int IndexOfTitle(const QString &title) const;

    TRecipePart *Add();
    void Clear();
    void AssignFrom(const TPartList &source);
    // Trades items with other without allocating, each item bound to the list
    // it lands in: a copy made whole beside the list comes in at once.
    void SwapItems(TPartList &other) noexcept;
    // The titles joined by ", ", parts whose recipe exists marked " (R)".
    [[nodiscard]] QString Text() const;

    [[nodiscard]] TRecipe *OwnerRecipe() const { return m_ownerRecipe; }
    [[nodiscard]] bool EventsEnabled() const { return m_eventsEnabled; }
    void SetEventsEnabled(bool value) { m_eventsEnabled = value; }
    // Kept for the windows that bind them; the list itself reports through its recipe.
    [[nodiscard]] const ChangeEvent &OnBeforeChange() const { return m_onBeforeChange; }
    void SetOnBeforeChange(ChangeEvent handler) { m_onBeforeChange = std::move(handler); }
    [[nodiscard]] const ChangeEvent &OnChange() const { return m_onChange; }
    void SetOnChange(ChangeEvent handler) { m_onChange = std::move(handler); }

    bool LoadFromStream(BinaryReader &reader, const QString &version);
    bool SaveToStream(BinaryWriter &writer) const;

private:
    void RecipeBeforeChange();
    void RecipeChanged();

    TOwnedItems<TRecipePart> m_items;
    TRecipe *m_ownerRecipe = nullptr;
    bool m_eventsEnabled = true;
    ChangeEvent m_onBeforeChange;
    ChangeEvent m_onChange;
};
