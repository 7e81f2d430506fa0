/*
 * Creates item identifiers from a clock reading plus a list count, and compares them with a small
 * tolerance. TIDList keeps an ordered list of identifiers, and every index it takes is checked, so
 * positions out of range become no-ops or NoID. Its content moves to text, separated by semicolons
 * and written with a decimal comma, and to binary records of 10-byte extended floats.
 */
#include "Identifier.h"

#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"
#include "util/TextRoutines.h"

#include <algorithm>
#include <cmath>

namespace {

// 31 December 9999: identifiers stay comparable for every date the program can hold.
constexpr double LastIdentifierDay = 2958466.0;
// Two identifiers closer than this count as the same.
constexpr double SameIDTolerance = 1e-10;

bool inIdentifierRange(TItemID id)
{
    // The strict bounds keep 0 (NoID) and negative values out of every match.
    return id > 1.0 && id < LastIdentifierDay;
}

}

TItemID NewID(int ownerCount)
{
    return NewIDAt(Clock::now(), ownerCount);
}

TItemID NewIDAt(double now, int ownerCount)
{
    // A list of 3 items at day 45000.25 gives 45003.25.
    return now + ownerCount;
}

bool SameID(TItemID a, TItemID b)
{
    return inIdentifierRange(a) && inIdentifierRange(b) && std::fabs(a - b) < SameIDTolerance;
}

int TIDList::Add(TItemID id)
{
    m_ids.push_back(id);
    return Count() - 1;
}

void TIDList::Insert(int index, TItemID id)
{
    if (index >= 0 && index <= Count())
        m_ids.insert(m_ids.begin() + index, id);
}

void TIDList::Delete(int index)
{
    if (index >= 0 && index < Count())
        m_ids.erase(m_ids.begin() + index);
}

TItemID TIDList::Items(int index) const
{
    return index >= 0 && index < Count() ? m_ids[std::size_t(index)] : NoID;
}

void TIDList::SetItem(int index, TItemID id)
{
    if (index >= 0 && index < Count())
        m_ids[std::size_t(index)] = id;
}

int TIDList::IndexOf(TItemID id) const
{
    // Searches from the end, so among duplicates the last match wins.
    for (int i = Count() - 1; i >= 0; --i) {
        if (SameID(m_ids[std::size_t(i)], id))
            return i;
    }
    return -1;
}

QString TIDList::GetText() const
{
    QStringList pieces;
    pieces.reserve(Count());
    for (const TItemID id : m_ids)
        pieces.append(QString::number(id, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')));
    return pieces.join(QLatin1Char(';'));
}

void TIDList::SetText(const QString &text)
{
    Clear();
    if (text.isEmpty())
        return;
    for (const QString &piece : text.split(QLatin1Char(';'))) {
        const double value = TextToFloatDef(piece, 0.0);
        // A piece that fails to parse reads as the default 0 and is skipped along with zero and
        // negative values.
        if (value > 0.0)
            m_ids.push_back(value);
    }
}

bool TIDList::LoadFromStream(BinaryReader &reader)
{
    Clear();
    const quint32 count = reader.readUInt32();
    if (!reader.ok())
        return false;
    // Ten bytes an identifier; a count beyond the bytes reserves no more.
    m_ids.reserve(std::size_t(std::min<qint64>(count, reader.remaining() / 10)));
    for (quint32 i = 0; i < count && !reader.atEnd(); ++i) {
        const TItemID id = reader.readExtended();
        if (!reader.ok())
            return false;
        m_ids.push_back(id);
    }
    return true;
}

bool TIDList::SaveToStream(BinaryWriter &writer) const
{
    writer.writeInt32(std::int32_t(m_ids.size()));
    for (const TItemID id : m_ids)
        writer.writeExtended(id);
    return true;
}
