#pragma once

#include "model/DataChange.h"
#include "model/DataList.h"
#include "model/Event.h"

#include <QString>

class BinaryReader;
class BinaryWriter;
class TRecipe;
class TRecipePart;

// The parts of a recipe; it reports its changes through the recipe.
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
    [[nodiscard]] int IndexOfTitle(const QString &title) const;

    TRecipePart *Add();
    void Clear();
    void AssignFrom(const TPartList &source);
    [[nodiscard]] QString Text(const QString &separator) const;

    [[nodiscard]] TRecipe *OwnerRecipe() const { return m_ownerRecipe; }
    [[nodiscard]] bool EventsEnabled() const { return m_eventsEnabled; }
    void SetEventsEnabled(bool value) { m_eventsEnabled = value; }
    [[nodiscard]] const ChangeEvent &OnBeforeChange() const { return m_onBeforeChange; }
    void SetOnBeforeChange(ChangeEvent handler) { m_onBeforeChange = std::move(handler); }
    [[nodiscard]] const ChangeEvent &OnChange() const { return m_onChange; }
    void SetOnChange(ChangeEvent handler) { m_onChange = std::move(handler); }

    bool LoadFromStream(BinaryReader &reader, const QString &version);
    bool SaveToStream(BinaryWriter &writer) const;

private:
    TOwnedItems<TRecipePart> m_items;
    TRecipe *m_ownerRecipe = nullptr;
    bool m_eventsEnabled = true;
    ChangeEvent m_onBeforeChange;
    ChangeEvent m_onChange;
};
