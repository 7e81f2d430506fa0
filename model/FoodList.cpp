/*
 * Holds the food table. Every addition goes through Adopt, which gives the food its owner,
 * identifier and caloric scale and files it in the TFoodIndex. Deleting or clearing invalidates
 * the index, so the next look-up rebuilds it. The group and dealer lists are linked both ways, and
 * their destroy callbacks null the pointers here. The file holds the food section, then the groups
 * and the dealers, each read only while bytes remain. A read that runs out of memory clears all
 * three.
 */
#include "FoodList.h"

#include "model/Dealer.h"
#include "model/FieldCodes.h"
#include "model/FileHeader.h"
#include "model/FoodFilter.h"
#include "model/FoodGroup.h"
#include "model/WholeRead.h"
#include "platform/BinaryReader.h"
#include "platform/WholeFileCaps.h"
#include "platform/BinaryWriter.h"
#include "util/CsvText.h"
#include "util/TextRoutines.h"

#include <QFileInfo>
#include <QSet>

#include <cmath>
#include <new>

namespace {

// American Soundex over four characters: the first letter, then the digits of
// the following consonants; vowels separate equal digits, H and W do not.
QString soundex(const QString &text)
{
    // A letter without a digit, such as a vowel, Y, H or W, gives a null QChar, and so does any
    // other character.
    const auto digit = [](QChar c) -> QChar {
        switch (c.unicode()) {
        case u'B': case u'F': case u'P': case u'V': return QLatin1Char('1');
        case u'C': case u'G': case u'J': case u'K': case u'Q': case u'S': case u'X': case u'Z': return QLatin1Char('2');
        case u'D': case u'T': return QLatin1Char('3');
        case u'L': return QLatin1Char('4');
        case u'M': case u'N': return QLatin1Char('5');
        case u'R': return QLatin1Char('6');
        default: return QChar();
        }
    };
    if (text.isEmpty())
        return {};
    const QString upper = text.toUpper();
    QString code(upper.at(0));
    // The first letter stays a letter, but its digit seeds last, so a following consonant of the
    // same code is dropped. Example: "Pfister" gives P, then F is skipped, then S 2, T 3 and R 6,
    // so the result is P236.
    QChar last = digit(upper.at(0));
    for (qsizetype i = 1; i < upper.size() && code.size() < 4; ++i) {
        const QChar c = upper.at(i);
        // H and W leave last untouched, so equal digits on either side merge. Example: "Ashcraft"
        // gives A261, because C after S-H is skipped.
        if (c == QLatin1Char('H') || c == QLatin1Char('W'))
            continue;
        const QChar d = digit(c);
        if (!d.isNull() && d != last)
            code += d;
        // A null digit is stored too, which is how a vowel lets the next equal digit count again.
        last = d;
    }
    // Short codes are padded with zeros, so "Lee" gives L000.
    return code.leftJustified(4, QLatin1Char('0'));
}

std::uint16_t percentOf(int done, int count)
{
    // The percentage is rounded, so 2 of 3 gives 67. A zero count gives 0, which also avoids
    // dividing by zero.
    return count > 0 ? std::uint16_t(std::lround(double(done) * 100.0 / count)) : 0;
}

}

TFoodList::TFoodList() : m_filter(std::make_unique<TFoodFilter>(this)) {}

TFoodList::~TFoodList()
{
    BeginDestroy();
    // Setting both lists to null unlinks this list from any live group or dealer list.
    SetGroups(nullptr);
    SetDealers(nullptr);
}

void TFoodList::SetDealers(TDealerList *list)
{
    if (list == m_dealers)
        return;
    // A list already being destroyed is not asked to unlink. Its destroy callback nulls the
    // pointer instead.
    if (m_dealers && !m_dealers->Destroying())
        m_dealers->Unlink(this);
    m_dealers = list;
    if (m_dealers) {
        m_dealers->Link(this);
        m_dealers->SetOnDestroyed(this, [this](TLinkingList &) { m_dealers = nullptr; });
    }
}

void TFoodList::SetGroups(TFoodGroupList *list)
{
    if (list == m_groups)
        return;
    if (m_groups && !m_groups->Destroying())
        m_groups->Unlink(this);
    m_groups = list;
    if (m_groups) {
        m_groups->Link(this);
        m_groups->SetOnDestroyed(this, [this](TLinkingList &) { m_groups = nullptr; });
    }
}

void TFoodList::SetFilter(const TFoodFilter &filter)
{
    const bool wasActive = m_filter->Active();
    m_filter->CopyCriteria(filter);
    // OnFilter fires only when the criteria switch the filter on or off, not on every change of
    // criteria.
    if (m_filter->Active() != wasActive)
        m_onFilter(*this);
}

TFood *TFoodList::Add()
{
    return Adopt(std::make_unique<TFood>());
}

TFood *TFoodList::AddCopy(const TFood &source)
{
    // An existing food with the source's identifier is returned as it is, with no events and no
    // copy.
    if (TFood *present = FindByID(source.ID()))
        return present;
    // Add fires its own before-change, change and add events for a food with a new identifier. The
    // change and add events below report the food after it has taken the source's contents and
    // identifier.
    FireBeforeChange(nullptr, TDataChange::dcAdd);
    TFood *food = Add();
    food->AssignFrom(source);
    // The identifier is set after AssignFrom, replacing the one Adopt gave.
    food->SetID(source.ID());
    FireChange(food, TDataChange::dcAdd);
    FireAdd();
    SetModified(true);
    return food;
}

TFood *TFoodList::Adopt(std::unique_ptr<TFood> food)
{
    // Its events in their order, an identifier from the list's count before it.
    FireBeforeChange(nullptr, TDataChange::dcAdd);
    // The identifier comes from the count before the append, and the index position is the count
    // after it, minus one.
    const TItemID id = NewID(Count());
    TFood *added = m_items.Append(std::move(food));
    added->m_owner = this;
    added->m_id = id;
    added->m_caloricScale = m_caloricScale;
    try {
        m_index.Appended(*added, Count() - 1);
    } catch (const std::bad_alloc &) {
        // The food is in the list all the same; the next look-up rebuilds the index.
        m_index.Invalidate();
    }
    FireChange(added, TDataChange::dcAdd);
    FireAdd();
    SetModified(true);
    return added;
}

TFood *TFoodList::AddNamed(const QString &name)
{
    auto made = std::make_unique<TFood>();
    made->SetName(name);
    return Adopt(std::move(made));
}

void TFoodList::Delete(int index)
{
    if (!Items(index))
        return;
    DeleteItem(index);
    // Every food after the deleted one moves down one place, so the filed positions are stale.
    m_index.Invalidate();
}

void TFoodList::Clear()
{
    ClearItems();
    m_index.Invalidate();
}

void TFoodList::ClearWithGroupsAndDealers()
{
    Clear();
    if (m_groups)
        m_groups->Clear();
    if (m_dealers)
        m_dealers->Clear();
    SetModified(false);
}

void TFoodList::DeleteByGroupID(TItemID groupID)
{
    // Going from the last food to the first keeps the indices still to visit valid after each
    // Delete.
    for (int i = Count() - 1; i >= 0; --i) {
        if (Items(i)->GroupID() == groupID)
            Delete(i);
    }
}

void TFoodList::DeleteByGroupName(const QString &groupName)
{
    if (!m_groups)
        return;
    if (const TFoodGroup *group = m_groups->FindByName(groupName))
        DeleteByGroupID(group->ID());
}

void TFoodList::ShowAll()
{
    for (const auto &food : m_items)
        food->SetVisible(true);
}

int TFoodList::IndexOfID(TItemID id) const
{
    // This is a const method, but the mutable index may rebuild itself here.
    return m_index.FirstByID(id, m_items);
}

TFood *TFoodList::FindByID(TItemID id) const
{
    // A miss gives -1, which Items turns into null. Delete relies on the same null check.
    return Items(IndexOfID(id));
}

int TFoodList::IndexOfName(const QString &name) const
{
    return m_index.FirstByName(name, m_items);
}

TFood *TFoodList::FindByName(const QString &name) const
{
    return Items(IndexOfName(name));
}

void TFoodList::SimilarNames(const QString &text, TNameList &names) const
{
    names.clear();
    const QString code = soundex(text);
    // An empty text is contained in every name, so every distinct name is listed.
    const QString lowerText = text.toLower();
    QSet<QString> listed;
    for (int i = 0; i < Count(); ++i) {
        const QString name = Items(i)->Name();
        if (soundex(name) != code && !name.toLower().contains(lowerText))
            continue;
        const QString key = TFoodIndex::NameKey(name);
        // Names equal after upper-casing are listed once, with the first food's position.
        if (listed.contains(key))
            continue;
        listed.insert(key);
        names.push_back({name, i});
    }
}

void TFoodList::GetNames(TNameList &names, const QString &groupName, bool withKind) const
{
    names.clear();
    for (int i = 0; i < Count(); ++i) {
        const TFood &food = *Items(i);
        // An empty group name keeps every food.
        if (!groupName.isEmpty() && !SameItemName(food.GroupName(), groupName))
            continue;
        // With a kind, the entry reads "Kind - Name".
        const QString name = withKind && !food.Kind().isEmpty() ? food.Kind() + QStringLiteral(" - ") + food.Name()
                                                                 : food.Name();
        names.push_back({name, i});
    }
}

void TFoodList::DistinctValues(int fieldCode, TNameList &values) const
{
    values.clear();
    QSet<QString> seen;
    for (int i = 0; i < Count(); ++i) {
        const QString text = Items(i)->GetFieldText(fieldCode);
        if (text.isEmpty())
            continue;
        const QString key = TFoodIndex::NameKey(text);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        values.push_back({text, i});
    }
}

void TFoodList::KindsOfGroup(const TFoodGroup *group, QStringList &kinds) const
{
    kinds.clear();
    QSet<QString> seen;
    for (const auto &food : m_items) {
        // A null group selects the foods whose Group() is null.
        if (food->Group() != group || food->Kind().isEmpty())
            continue;
        const QString key = TFoodIndex::NameKey(food->Kind());
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kinds.append(food->Kind());
    }
}

QString TFoodList::HeaderText(QChar separator)
{
    QString header = QStringLiteral("Name") + separator;
    // Every field title is CSV-quoted and followed by the separator, and the result goes through
    // TrimChar with that separator.
    for (const int code : TFood::CsvFieldCodes())
        header += CsvField(FieldCodeTitle(code), separator) + separator;
    return TrimChar(separator, header);
}

void TFoodList::ValidateGroupIDs()
{
    if (!m_groups)
        return;
    for (const auto &food : m_items) {
        // Only positive group identifiers are checked. The flag is set directly, so no change
        // events fire.
        if (food->GroupID() > 0 && !m_groups->FindByID(food->GroupID())) {
            food->SetGroupID(NoID);
            m_modified = true;
        }
    }
}

void TFoodList::ConvertOldGroupIndexes()
{
    if (!m_groups)
        return;
    for (const auto &food : m_items) {
        // A stored position that is out of range gives a null group, and the food gets NoID.
        const TFoodGroup *group = m_groups->Items(food->OldGroupIndex());
        food->SetGroupID(group ? group->ID() : NoID);
    }
}

void TFoodList::Progress(std::uint16_t percent)
{
    m_onProgress(*this, percent);
}

void TFoodList::FoodChanging(TFood *food)
{
    FireBeforeChange(food, TDataChange::dcEdit);
}

void TFoodList::FoodKeysChanged(TFood *food)
{
    m_index.Rekeyed(*food);
}

void TFoodList::FireStockEvent(TFood *food, bool empty)
{
    // While events are off, for instance during LoadFromStream, stock changes announce nothing.
    if (!m_eventsEnabled)
        return;
    if (empty)
        m_onStockEmpty(*this, food, TDataChange::dcEdit);
    else
        m_onStockEnough(*this, food, TDataChange::dcEdit);
}

bool TFoodList::LoadFromStream(BinaryReader &reader, const QString &version)
{
    bool ok = true;
    {
        // Events stay off inside this scope, so the load ends with a single FireAdd after it.
        TEventsOff silent(*this);
        Progress(0);
        Clear();
        const std::int32_t count = reader.readInt32();
        ok = reader.ok();
        // Reading stops at the end of the data without failing, so a short section still counts as
        // read.
        for (int i = 0; ok && i < count && !reader.atEnd(); ++i) {
            TFood *food = AppendNew();
            if (!food->ReadFromStream(reader, version)) {
                // The failed food is taken out and the loop ends. Every food read before it then
                // goes in the Clear below.
                m_items.Take(Count() - 1);
                ok = false;
            }
            // The current index is passed, not the count done, so with 4 foods the reports are 0,
            // 25, 50 and 75.
            Progress(percentOf(i, count));
        }
        // No food of a damaged section stays.
        if (!ok)
            Clear();
        // The foods just read are filed at the next look-up.
        m_index.Invalidate();
        SetModified(false);
    }
    if (Count() > 0)
        FireAdd();
    return ok;
}

void TFoodList::SaveToStream(BinaryWriter &writer)
{
    Progress(0);
    writer.writeInt32(Count());
    for (int i = 0; i < Count(); ++i) {
        // A food that still has its stored picture bytes writes them unchanged. The others are
        // encoded in the list's chosen format.
        Items(i)->WriteToStream(writer, m_usePNGImageFormat);
        Progress(percentOf(i, Count()));
    }
    SetModified(false);
}

TFileResult TFoodList::LoadFromFile(const QString &fileName, bool *outOfMemory)
{
    bool stopped = false;
    const TFileResult result = ReadDocumentFile(
        fileName, WholeFileCaps::FoodTable, FileKind::Foods,
        [this](BinaryReader &reader, const QString &version) {
            // Dealers are cleared first, because food records older than 3.01 add dealers by name
            // while they are read.
            if (m_dealers)
                m_dealers->Clear();
            if (!LoadFromStream(reader, version))
                return TFileResult::SectionUnreadable;
            // Groups are read only while at least two bytes remain. Otherwise the linked group
            // list keeps what it had.
            if (m_groups && reader.remaining() >= 2) {
                if (!m_groups->LoadFromStream(reader, version))
                    return TFileResult::ReadError;
                if (VersionBelow(version, QLatin1StringView("2.01")))
                    ConvertOldGroupIndexes();
            }
            if (m_dealers && reader.remaining() >= 2) {
                if (!m_dealers->LoadFromStream(reader, version))
                    return TFileResult::ReadError;
            }
            m_modified = false;
            return TFileResult::Success;
        },
        &stopped);
    // Out of memory anywhere, as it opens the file too, neither a half-read
    // table nor the one it was to replace stays.
    if (stopped)
        ClearWithGroupsAndDealers();
    if (outOfMemory)
        *outOfMemory = stopped;
    return result;
}

TFileResult TFoodList::SaveToFile(const QString &fileName)
{
    BinaryWriter writer;
    writer.writeBytes(MakeFileHeader(ProgramFileVersion(), FileKind::Foods));
    // SaveToStream clears the modified flag, so it is remembered here to restore if the write
    // fails.
    const bool wasModified = Modified();
    // A picture its encoder refuses throws before a byte reaches the disk.
    SaveToStream(writer);
    // Groups and dealers follow the foods in the order LoadFromFile reads them.
    if (m_groups)
        m_groups->SaveToStream(writer);
    if (m_dealers)
        m_dealers->SaveToStream(writer);
    const TFileResult result = SaveDataFile(fileName, writer.bytes());
    // Nothing reached the disk, so the foods still count as unsaved.
    if (result != TFileResult::Success)
        SetModified(wasModified);
    return result;
}
