/*
 * Keeps a recipe's pictures as owned items and reports their changes in a fixed order: the owning
 * recipe's BeforeChange first, then, through Changed, the list's own event, the recipe and the
 * recipe list's picture event, all skipped while the list's events are off. Every addition passes
 * through Bind, so each picture points at this list's recipe. Loading reads each record into one
 * scratch picture and copies it in up to MaxPictures. Records past that are kept only as their raw
 * bytes and a count. SaveToStream writes them back after the decoded pictures, under one count
 * that covers every held record.
 */
#include "model/RecipeImageList.h"

#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeImage.h"
#include "model/RecipeList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/PictureBudget.h"

#include <algorithm>
#include <utility>

TRecipeImageList::TRecipeImageList(TRecipe *ownerRecipe)
    : m_ownerRecipe(ownerRecipe)
    , m_usePNG(ownerRecipe && ownerRecipe->UsePNGImageFormat())
{
}

TRecipeImageList::~TRecipeImageList() = default;

void TRecipeImageList::NotifyRecipe(TRecipe *recipe)
{
    // The recipe is marked changed even when its recipe list's events are off; only the list's
    // picture event waits on them. recipe must not be null.
    recipe->Changed();
    if (TRecipeList *list = recipe->Owner(); list && list->EventsEnabled())
        list->OnImageChange()(*list);
}

void TRecipeImageList::RecipeBeforeChange()
{
    if (m_eventsEnabled && m_ownerRecipe)
        m_ownerRecipe->BeforeChange();
}

void TRecipeImageList::Changed()
{
    // Set before the events test, so a change made with events off still counts for saving.
    m_modified = true;
    if (!m_eventsEnabled)
        return;
    m_onChange(*this);
    if (m_ownerRecipe)
        NotifyRecipe(m_ownerRecipe);
}

TRecipeImage *TRecipeImageList::Bind(TRecipeImage *picture)
{
    picture->SetOwnerRecipe(m_ownerRecipe);
    return picture;
}

int TRecipeImageList::IndexOfID(TItemID id) const
{
    return m_items.IndexOfID(id, TSearchDirection::LastToFirst);
}

int TRecipeImageList::MainIndex() const
{
    return m_items.find(TSearchDirection::LastToFirst, [](const TRecipeImage &picture) { return picture.IsMain(); });
}

TRecipeImage *TRecipeImageList::MainImage() const
{
    return m_items.At(MainIndex());
}

void TRecipeImageList::SetMainImage(TRecipeImage *picture)
{
    // A picture that is not in this list is ignored, and no mark changes.
    if (!picture || m_items.IndexOf(picture) < 0)
        return;
    // Every mark is cleared silently, so only the SetMain below stamps a time and reports, and
    // exactly one picture ends up main.
    for (const auto &item : m_items)
        item->SetMainSilently(false);
    picture->SetMain(true);
}

TRecipeImage *TRecipeImageList::Add()
{
    RecipeBeforeChange();
    // Bound after Append, so the new item's recipe is the list's own.
    TRecipeImage *picture = Bind(m_items.Append(std::make_unique<TRecipeImage>(this)));
    Changed();
    return picture;
}

TRecipeImage *TRecipeImageList::AddCopy(const TRecipeImage &source)
{
    RecipeBeforeChange();
    auto copy = std::make_unique<TRecipeImage>(this);
    // CopyFrom keeps the source's identifier and change time, so steps that name the source's
    // identifier find the copy.
    copy->CopyFrom(source);
    TRecipeImage *picture = Bind(m_items.Append(std::move(copy)));
    Changed();
    return picture;
}

TRecipeImage *TRecipeImageList::AddPicture(const QImage &source)
{
    RecipeBeforeChange();
    auto picture = std::make_unique<TRecipeImage>(this);
    const QSize box = ScaledPictureSize(source.size(), PictureSize);
    // When the box is empty, the item is still added, with no picture set.
    if (!box.isEmpty()) {
        const QSize shown = FittedPictureSize(source.size(), box);
        picture->SetPicture(PictureKeptFor(source, shown), shown);
    }
    TRecipeImage *added = Bind(m_items.Append(std::move(picture)));
    Changed();
    return added;
}

void TRecipeImageList::Delete(int index)
{
    if (!m_items.At(index))
        return;
    RecipeBeforeChange();
    m_items.Take(index);
    // Deleting the main picture promotes the first one left, so a list that is not empty keeps a
    // main picture.
    if (!MainImage() && m_items.Count() > 0)
        SetMainImage(m_items.At(0));
    Changed();
}

void TRecipeImageList::Clear()
{
    // Nothing to clear, so the recipe is not told of a change. Clear marks the list modified but
    // never calls Changed.
    if (m_items.Count() == 0 && m_beyondCapRecords == 0)
        return;
    RecipeBeforeChange();
    m_items.Clear();
    m_beyondCap.clear();
    m_beyondCapRecords = 0;
    m_modified = true;
}

bool TRecipeImageList::Move(int from, int to)
{
    if (!m_items.Move(from, to))
        return false;
    Changed();
    return true;
}

void TRecipeImageList::AssignFrom(const TRecipeImageList &source)
{
    if (&source == this)
        return;
    Clear();
    RecipeBeforeChange();
    // Events are off while copying, so each Add neither calls the recipe's BeforeChange nor
    // reports. The single call above and the Changed at the end stand for them all.
    const bool wasEnabled = m_eventsEnabled;
    m_eventsEnabled = false;
    for (const auto &item : source.m_items) {
        TRecipeImage *picture = Add();
        picture->CopyFrom(*item);
        // Bound again after CopyFrom, so the picture belongs to this list's recipe whatever the
        // copy set.
        Bind(picture);
    }
    m_beyondCap = source.m_beyondCap;
    m_beyondCapRecords = source.m_beyondCapRecords;
    m_eventsEnabled = wasEnabled;
    Changed();
}

void TRecipeImageList::SwapItems(TRecipeImageList &other) noexcept
{
    m_items.Swap(other.m_items);
    m_beyondCap.swap(other.m_beyondCap);
    std::swap(m_beyondCapRecords, other.m_beyondCapRecords);
    // After the swap, the items still point at the list they came from. Both lists' items are
    // rebound to their new owner and its recipe, and no event is fired.
    for (TRecipeImageList *list : {this, &other}) {
        for (int i = 0; i < list->Count(); ++i) {
            TRecipeImage *picture = list->Items(i);
            picture->m_owner = list;
            picture->m_ownerRecipe = list->m_ownerRecipe;
        }
    }
}

bool TRecipeImageList::LoadFromStream(BinaryReader &reader, const QString &version)
{
    Clear();
    const std::uint32_t count = reader.readUInt32();
    bool result = reader.ok();
    // One scratch picture is reused for every record. Only AddCopy puts a copy of it into the
    // list.
    TRecipeImage scratch;
    // No end test: a count above the stored pictures ends with a failed record.
    for (std::uint32_t i = 0; result && i < count; ++i) {
        if (Count() >= MaxPictures) {
            const qint64 start = reader.pos();
            result = scratch.SkipInStream(reader);
            if (!result)
                break;
            // The record's raw bytes, from where it started to where skipping left the reader.
            const QByteArray record = reader.bytes().sliced(start, reader.pos() - start);
            // Charged as the bytes they are kept in, as every stored picture is.
            (void)TPictureBudget::Charge(record.size());
            m_beyondCap += record;
            if (scratch.HoldsRest()) {
                // Such a record stands for itself and every record after it: count 150 at i 120
                // adds 30. The total is capped at the largest int.
                m_beyondCapRecords += int(std::min<std::uint32_t>(count - i, 0x7fffffff - m_beyondCapRecords));
                break;
            }
            ++m_beyondCapRecords;
            continue;
        }
        result = scratch.ReadFromStream(reader, version);
        if (!result)
            break;
        TRecipeImage *picture = AddCopy(scratch);
        if (picture->HoldsRest()) {
            // For example, count 10 at i 7 gives 3: this record and the two it holds after it.
            picture->SetRecordsHeld(int(std::min<std::uint32_t>(count - i, 0x7fffffff)));
            break;
        }
    }
    // AddCopy marked the list changed for each picture; a list just read is unmodified.
    m_modified = false;
    return result;
}

bool TRecipeImageList::SaveToStream(BinaryWriter &writer)
{
    // The count covers the records that rest-holding pictures and the beyond-cap bytes stand for.
    // It is capped to fit the signed 32-bit field that LoadFromStream reads back as unsigned.
    qint64 records = m_beyondCapRecords;
    for (const auto &picture : m_items)
        records += picture->RecordsHeld();
    writer.writeInt32(std::int32_t(std::min<qint64>(records, 0x7fffffff)));
    // A record holding the rest of the block goes last, where it was read.
    for (const bool holdingRest : {false, true}) {
        for (const auto &picture : m_items) {
            if (picture->HoldsRest() == holdingRest)
                picture->WriteToStream(writer, m_usePNG);
        }
    }
    writer.writeBytes(m_beyondCap);
    m_modified = false;
    return true;
}
