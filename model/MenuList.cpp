/*
 * Keeps a meal plan as an owned list of entries, each a recipe on a day number at a meal and
 * course. Every change ends in SetModified, and OnChange fires only when the modified mark flips,
 * never while m_destroying is set. Add and AddCopy append an entry and then give it an identifier
 * no other entry holds. LoadFromStream clears the plan and reads a count followed by that many
 * records through one scratch entry. SaveToFile writes a file header, the count and the records,
 * and clears the mark only when the file was written.
 */
#include "MenuList.h"

#include "model/FileHeader.h"
#include "model/WholeRead.h"
#include "platform/BinaryReader.h"
#include "platform/WholeFileCaps.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

// Stands for no day: FirstDate and LastDate return it for an empty plan, and a new entry starts
// with it as its date.
constexpr std::int32_t NoDay = -50000;

}

TMenuList::~TMenuList()
{
    BeginDestroy();
}

void TMenuList::SetModified(bool value)
{
    if (value == m_modified)
        return;
    m_modified = value;
    if (!m_destroying)
        m_onChange(*this);
}

TMenuListItem *TMenuList::Add(const TRecipe *recipe, std::int32_t date, TMeal meal, TRecipeType course)
{
    // The fields are set directly, so they report nothing; only SetRecipe and the SetModified
    // below can report, and with a recipe given the second finds the mark already set.
    TMenuListItem *item = m_items.Append(std::make_unique<TMenuListItem>(this));
    item->m_course = course;
    item->m_date = date;
    item->m_meal = meal;
    item->SetRecipe(recipe);
    TakeOwnID(*item);
    SetModified(true);
    return item;
}

TMenuListItem *TMenuList::AddCopy(const TMenuListItem &source)
{
    TMenuListItem *item = m_items.Append(std::make_unique<TMenuListItem>(this));
    item->CopyFrom(source);
    // This must follow CopyFrom, which brought the source's identifier; a duplicate of another
    // entry's identifier is replaced here.
    TakeOwnID(*item);
    SetModified(true);
    return item;
}

void TMenuList::TakeOwnID(TMenuListItem &item)
{
    item.m_id = m_items.OwnIDFor(item, &Clock::now);
}

void TMenuList::Clear()
{
    if (m_items.Count() == 0)
        return;
    m_items.Clear();
    // LoadFromStream relies on this: the plan it starts from is unmodified.
    SetModified(false);
}

void TMenuList::Delete(int index)
{
    // An index that Take does not remove leaves the mark alone.
    if (!m_items.Take(index))
        return;
    SetModified(true);
}

void TMenuList::DeleteDate(std::int32_t day)
{
    bool deleted = false;
    // Walking from the end keeps the indices still to visit in place as entries are taken out.
    for (int i = m_items.Count() - 1; i >= 0; --i) {
        if (m_items.At(i)->Date() == day) {
            m_items.Take(i);
            deleted = true;
        }
    }
    // All the removals of the day are reported once.
    if (deleted)
        SetModified(true);
}

int TMenuList::IndexOfID(TItemID id) const
{
    // Searching from the end means that, for a repeated identifier, the later entry wins.
    return m_items.IndexOfID(id, TSearchDirection::LastToFirst);
}

TMenuListItem *TMenuList::FindByID(TItemID id) const
{
    return m_items.At(IndexOfID(id));
}

std::vector<TMenuListItem *> TMenuList::FindAll(TMeal meal, TRecipeType course, double date) const
{
    std::vector<TMenuListItem *> found;
    // A date no day number can hold matches no entry.
    const double whole = std::trunc(date);
    // NaN fails both comparisons and is refused too; a date such as 45000.75 is cut to day 45000.
    if (!(whole >= INT32_MIN && whole <= INT32_MAX))
        return found;
    const auto day = std::int32_t(whole);
    for (int i = 0; i < m_items.Count(); ++i) {
        TMenuListItem *item = m_items.At(i);
        // TMeal::None matches every meal; course and day must always match.
        if (item->Date() == day && item->Course() == course && (meal == TMeal::None || item->Meal() == meal))
            found.push_back(item);
    }
    return found;
}

bool TMenuList::HasMeal(TMeal meal) const
{
    // find gives an index, and any index of 0 or more means some entry has that meal.
    return m_items.find(TSearchDirection::FirstToLast, [meal](const TMenuListItem &item) {
               return item.Meal() == meal;
           }) >= 0;
}

std::int32_t TMenuList::FirstDate() const
{
    std::int32_t first = NoDay;
    for (const auto &item : m_items) {
        // The first entry's date replaces NoDay outright; a plain minimum starting at -50000 would
        // keep -50000 for most plans.
        if (first == NoDay || item->Date() < first)
            first = item->Date();
    }
    return first;
}

std::int32_t TMenuList::LastDate() const
{
    std::int32_t last = NoDay;
    // NoDay survives only when no entry lies later than it.
    for (const auto &item : m_items)
        last = std::max(last, item->Date());
    return last;
}

std::int64_t TMenuList::DaySpan() const
{
    const std::int32_t first = FirstDate();
    const std::int32_t last = LastDate();
    // For entries on days 100 and 102 this gives 102 - 100 + 1 = 3.
    if (first == NoDay || last == NoDay)
        return 0;
    // Wide, so that a plan over many years is not reported as a short one.
    return std::int64_t(last) - first + 1;
}

void TMenuList::SortByDate()
{
    // Sorting detached copies and writing them back with CopyFrom keeps each position's object, so
    // pointers held elsewhere stay valid; CopyFrom does not report.
    std::vector<std::unique_ptr<TMenuListItem>> contents;
    contents.reserve(std::size_t(m_items.Count()));
    for (const auto &item : m_items) {
        auto copy = std::make_unique<TMenuListItem>();
        copy->CopyFrom(*item);
        contents.push_back(std::move(copy));
    }
    // A stable sort keeps entries of one day in their plan order.
    std::stable_sort(contents.begin(), contents.end(),
                     [](const auto &a, const auto &b) { return a->Date() < b->Date(); });
    for (int i = 0; i < m_items.Count(); ++i)
        m_items.At(i)->CopyFrom(*contents[std::size_t(i)]);
}

bool TMenuList::LoadFromStream(BinaryReader &reader, const QString &version)
{
    Clear();
    const std::uint32_t count = reader.readUInt32();
    if (!reader.ok())
        return false;
    // One scratch entry serves every record, since ReadFromStream sets all of its fields.
    TMenuListItem entry;
    // A count larger than the bytes left stops at the stream's end, and the read still succeeds.
    for (std::uint32_t i = 0; i < count && !reader.atEnd(); ++i) {
        // An entry cut short is not taken; the ones before it stay.
        if (!entry.ReadFromStream(reader, version))
            return false;
        // The copy keeps the identifier read unless an entry already loaded holds it.
        AddCopy(entry);
    }
    return true;
}

void TMenuList::SaveToStream(BinaryWriter &writer) const
{
    writer.writeInt32(std::int32_t(m_items.Count()));
    for (const auto &item : m_items)
        item->WriteToStream(writer);
}

TFileResult TMenuList::LoadFromFile(const QString &fileName, bool *outOfMemory)
{
    return ReadDocumentFile(fileName, WholeFileCaps::MealPlan, FileKind::MealPlan,
                            [this](BinaryReader &reader, const QString &version) {
                                if (!LoadFromStream(reader, version))
                                    return TFileResult::SectionUnreadable;
                                // AddCopy marked the plan modified while loading; a freshly read
                                // plan is not.
                                SetModified(false);
                                return TFileResult::Success;
                            },
                            outOfMemory);
}

TFileResult TMenuList::SaveToFile(const QString &fileName)
{
    // Out of memory the plan stays unsaved and the old file as it was.
    try {
        BinaryWriter writer;
        // Header, a 4-byte count and 282 bytes per entry: 10 entries reserve FileHeaderSize + 2824
        // bytes.
        writer.reserve(FileHeaderSize + 4 + qint64(Count()) * TMenuListItem::RecordSize);
        writer.writeBytes(MakeFileHeader(ProgramFileVersion(), FileKind::MealPlan));
        SaveToStream(writer);
        const TFileResult result = SaveDataFile(fileName, writer.bytes());
        // A failed write leaves the plan marked modified.
        if (result == TFileResult::Success)
            SetModified(false);
        return result;
    } catch (const std::bad_alloc &) {
        return TFileResult::WriteError;
    }
}
