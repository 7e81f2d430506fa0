/*
 * Owns a recipe's steps and binds each new one so that its own edits reach the recipe. Adding and
 * deleting wrap the change in RecipeBeforeChange and RecipeChanged. These do nothing while events
 * are off or there is no recipe, and RecipeChanged also fires the recipe list's ingredient event.
 * Bulk operations switch events off around their loops, and each added step passes through
 * TakeOwnID.
 */
#include "model/OperationList.h"

#include "model/Operation.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"
#include "util/TextRoutines.h"

#include <algorithm>

TOperationList::TOperationList(TRecipe *ownerRecipe)
    : m_ownerRecipe(ownerRecipe)
{
}

TOperationList::~TOperationList() = default;

void TOperationList::RecipeBeforeChange()
{
    if (m_eventsEnabled && m_ownerRecipe)
        m_ownerRecipe->BeforeChange();
}

void TOperationList::RecipeChanged()
{
    if (!m_eventsEnabled || !m_ownerRecipe)
        return;
    m_ownerRecipe->Changed();
    if (TRecipeList *list = m_ownerRecipe->Owner())
        list->OnIngredientChange()(*list);
}

void TOperationList::TakeOwnID(TOperation &step)
{
    step.m_id = m_items.OwnIDFor(step, &Clock::now);
}

int TOperationList::IndexOfID(TItemID id) const
{
    return m_items.IndexOfID(id, TSearchDirection::LastToFirst);
}

int TOperationList::IndexOfText(const QString &text, const QString &group) const
{
    return m_items.find(TSearchDirection::LastToFirst, [&](const TOperation &step) {
        return SameItemName(step.Text(), text) && SameItemName(step.Group(), group);
    });
}

void TOperationList::Reserve(int count)
{
    m_items.Reserve(count);
}

TOperation *TOperationList::Add()
{
    return addMadeAt(Clock::now());
}

TOperation *TOperationList::addMadeAt(double madeAt)
{
    RecipeBeforeChange();
    TOperation *step = m_items.Append(std::make_unique<TOperation>(this, madeAt));
    step->Bind();
    TakeOwnID(*step);
    RecipeChanged();
    return step;
}

TOperation *TOperationList::Add(QStringView text, const QString &group, double madeAt)
{
    RecipeBeforeChange();
    TOperation *step = m_items.Append(std::make_unique<TOperation>(this, madeAt));
    step->Bind();
    TakeOwnID(*step);
    // The fields are written directly rather than through the setters, so the step reports nothing
    // and the single RecipeChanged below covers it.
    step->m_text = TCompactText(text.left(TOperation::TextWidth));
    step->m_group = group.left(TOperation::TextWidth);
    RecipeChanged();
    return step;
}

TOperation *TOperationList::AddCopy(const TOperation &source)
{
    RecipeBeforeChange();
    // The copy is made outside the list, and CopyFrom runs while it is still unbound, so it sends
    // no reports.
    auto copy = std::make_unique<TOperation>(this);
    copy->CopyFrom(source);
    TOperation *step = m_items.Append(std::move(copy));
    step->Bind();
    TakeOwnID(*step);
    RecipeChanged();
    return step;
}

void TOperationList::Delete(int index)
{
    // An index that yields no step does nothing and reports nothing.
    if (!m_items.At(index))
        return;
    RecipeBeforeChange();
    m_items.Take(index);
    RecipeChanged();
}

void TOperationList::Clear()
{
    if (m_items.Count() == 0)
        return;
    RecipeBeforeChange();
    const bool wasEnabled = m_eventsEnabled;
    // Events are off while the steps are freed, and the previous setting is restored afterwards.
    m_eventsEnabled = false;
    m_items.Clear();
    m_eventsEnabled = wasEnabled;
}

void TOperationList::AssignFrom(const TOperationList &source)
{
    if (&source == this)
        return;
    Clear();
    RecipeBeforeChange();
    const bool wasEnabled = m_eventsEnabled;
    m_eventsEnabled = false;
    // Each Add reports nothing with events off, but the step's own AssignFrom still goes through
    // its bound recipe.
    for (const auto &step : source.m_items)
        Add()->AssignFrom(*step);
    m_eventsEnabled = wasEnabled;
    // One report covers the whole copy.
    RecipeChanged();
}

void TOperationList::SwapItems(TOperationList &other) noexcept
{
    m_items.Swap(other.m_items);
    for (TOperationList *list : {this, &other}) {
        // Every step gets the list it now sits in as its owner, so lookups of its recipe go
        // through that list.
        for (int i = 0; i < list->Count(); ++i)
            list->Items(i)->m_owner = list;
    }
}

void TOperationList::CopyGroupTo(const QString &group, TOperationList &target) const
{
    if (&target == this)
        return;
    target.AssignFrom(*this);
    target.Clear();
    for (const auto &step : m_items) {
        if (step->Group() == group)
            target.AddCopy(*step);
    }
}

void TOperationList::GetGroupNames(QStringList &names) const
{
    names.clear();
    for (const auto &step : m_items) {
        // Case is ignored in the comparison, so "Teig" and "teig" give one entry with the first
        // spelling.
        if (!step->Group().isEmpty() && !names.contains(step->Group(), Qt::CaseInsensitive))
            names.append(step->Group());
    }
}

QString TOperationList::Text() const
{
    QString text;
    for (const auto &step : m_items) {
        if (!step->Group().isEmpty())
            text += step->Group() + QStringLiteral(": ");
        text += step->Text() + QStringLiteral(" (") + DurationText(true, step->Time()) + QStringLiteral("), ");
    }
    // Spaces and then commas are trimmed, which removes the ", " left after the last step.
    return TrimChar(QLatin1Char(','), TrimChar(QLatin1Char(' '), text));
}

bool TOperationList::LoadFromStream(BinaryReader &reader, const QString &version)
{
    Clear();
    const std::uint32_t count = reader.readUInt32();
    bool result = reader.ok();
    // Every record holds at least its group and its text; a count beyond the bytes reserves no more.
    constexpr qint64 leastRecordBytes = 2 * (1 + TOperation::TextWidth);
    // For example, a count of one million with 5120 bytes left reserves 5120 / 512 = 10 steps.
    m_items.Reserve(int(std::min<qint64>(count, reader.remaining() / leastRecordBytes)));
    // One clock reading for the list: the records carry their own identifiers and times.
    const double now = Clock::now();
    // The loop also stops at the end of the bytes, leaving fewer steps than counted.
    for (std::uint32_t i = 0; result && i < count && !reader.atEnd(); ++i) {
        // Each step is added with events as they are set, so with events on a load reports once
        // per step to the recipe.
        TOperation *step = addMadeAt(now);
        result = step->ReadFromStream(reader, version);
        // The read overwrote the identifier, so it is checked against the other steps again.
        TakeOwnID(*step);
    }
    return result;
}

bool TOperationList::SaveToStream(BinaryWriter &writer) const
{
    writer.writeInt32(m_items.Count());
    for (const auto &step : m_items)
        step->WriteToStream(writer);
    return true;
}
