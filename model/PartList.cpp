/*
 * Owns the parts of a recipe and hands each part its list and recipe. Adding and assigning wrap
 * changes in recipe BeforeChange and Changed calls, which can be switched off with events; unlike
 * the step list, no recipe-list event is fired.
 */
#include "model/PartList.h"

#include "model/Recipe.h"
#include "model/RecipePart.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "util/TextRoutines.h"

TPartList::TPartList(TRecipe *ownerRecipe)
    : m_ownerRecipe(ownerRecipe)
{
}

TPartList::~TPartList() = default;

void TPartList::RecipeBeforeChange()
{
    if (m_eventsEnabled && m_ownerRecipe)
        m_ownerRecipe->BeforeChange();
}

void TPartList::RecipeChanged()
{
    if (m_eventsEnabled && m_ownerRecipe)
        m_ownerRecipe->Changed();
}

int TPartList::IndexOfTitle(const QString &title) const
{
    return m_items.find(TSearchDirection::LastToFirst,
                        [&](const TRecipePart &part) { return SameItemName(part.Title(), title); });
}

TRecipePart *TPartList::Add()
{
    RecipeBeforeChange();
    TRecipePart *part = m_items.Append(std::make_unique<TRecipePart>(this));
    // The part gets the recipe directly as well as its list.
    part->SetOwnerRecipe(m_ownerRecipe);
    RecipeChanged();
    return part;
}

void TPartList::Clear()
{
    if (m_items.Count() == 0)
        return;
    RecipeBeforeChange();
    m_items.Clear();
}

void TPartList::AssignFrom(const TPartList &source)
{
    if (&source == this)
        return;
    Clear();
    RecipeBeforeChange();
    const bool wasEnabled = m_eventsEnabled;
    // Add stays quiet inside the loop, and one Changed follows it.
    m_eventsEnabled = false;
    for (const auto &part : source.m_items)
        Add()->AssignFrom(*part);
    m_eventsEnabled = wasEnabled;
    RecipeChanged();
}

void TPartList::SwapItems(TPartList &other) noexcept
{
    m_items.Swap(other.m_items);
    for (TPartList *list : {this, &other}) {
        for (int i = 0; i < list->Count(); ++i) {
            TRecipePart *part = list->Items(i);
            part->m_owner = list;
            // Both the owner and the recipe are reset, since swapped parts would otherwise point
            // at the other list's recipe.
            part->m_ownerRecipe = list->m_ownerRecipe;
        }
    }
}

QString TPartList::Text() const
{
    QString text;
    for (const auto &part : m_items)
        text += part->GetTitle() + (part->Recipe() ? QStringLiteral(" (R), ") : QStringLiteral(", "));
    return TrimChar(QLatin1Char(','), TrimChar(QLatin1Char(' '), text));
}

bool TPartList::LoadFromStream(BinaryReader &reader, const QString &version)
{
    Clear();
    const std::uint32_t count = reader.readUInt32();
    bool result = reader.ok();
    // Each Add reports to the recipe when events are on, and the loop stops on failure, at the
    // count or at the end of the bytes.
    for (std::uint32_t i = 0; result && i < count && !reader.atEnd(); ++i)
        result = Add()->ReadFromStream(reader, version);
    return result;
}

bool TPartList::SaveToStream(BinaryWriter &writer) const
{
    writer.writeInt32(m_items.Count());
    for (const auto &part : m_items)
        part->WriteToStream(writer);
    return true;
}
