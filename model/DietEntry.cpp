/*
 * Implements a diet-calendar entry. A new entry takes its identifier from its owner's count and
 * its change time from now. Assign compares first, so content that is already equal keeps the old
 * stamp. Delete asks the owner to remove the entry by its identifier. Reading and writing share
 * one field order; the amount fields are read only from 4.02 files but are always written.
 */
#include "DietEntry.h"

#include "model/DietList.h"
#include "model/FileHeader.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"

TDietEntry::TDietEntry(TDietList *owner)
    : m_id(NewID(owner ? owner->Count() : 0)), m_owner(owner), m_modified(Clock::now())
{
}

bool TDietEntry::Assign(const TDietEntry &source)
{
    // The source's person name is compared after the same cut that storing applies, so a longer
    // name whose first 50 characters match counts as no change.
    if (m_amount == source.m_amount && m_amountIsWeight == source.m_amountIsWeight && m_date == source.m_date
        && m_linkID == source.m_linkID && m_personName == source.m_personName.left(PersonNameWidth)
        && m_description == source.m_description && m_kind == source.m_kind && m_energy == source.m_energy)
        return false;
    m_amount = source.m_amount;
    m_amountIsWeight = source.m_amountIsWeight;
    m_date = source.m_date;
    m_linkID = source.m_linkID;
    m_personName = source.m_personName.left(PersonNameWidth);
    m_description = source.m_description;
    m_kind = source.m_kind;
    m_energy = source.m_energy;
    m_modified = Clock::now();
    return true;
}

void TDietEntry::Delete()
{
    if (m_owner)
        m_owner->Delete(m_owner->IndexOfID(m_id));
}

bool TDietEntry::ReadFromStream(BinaryReader &reader, const QString &version)
{
    using namespace Qt::Literals::StringLiterals;
    m_id = reader.readExtended();
    // Older files have no amount, so both fields become zero.
    m_amount = 0;
    m_amountIsWeight = 0;
    if (VersionAtLeast(version, "4.02"_L1)) {
        m_amount = reader.readInt32();
        m_amountIsWeight = reader.readUInt8();
    }
    m_date = reader.readInt32();
    m_linkID = reader.readExtended();
    m_personName = reader.readShortString(PersonNameWidth);
    m_description = reader.readShortString(DescriptionWidth);
    m_kind = TDietEntryKind(reader.readUInt8());
    m_energy = reader.readInt32();
    m_modified = reader.readDouble();
    return reader.ok();
}

void TDietEntry::WriteToStream(BinaryWriter &writer) const
{
    writer.writeExtended(m_id);
    writer.writeInt32(m_amount);
    writer.writeUInt8(m_amountIsWeight);
    writer.writeInt32(m_date);
    writer.writeExtended(m_linkID);
    writer.writeShortString(m_personName, PersonNameWidth);
    writer.writeShortString(m_description, DescriptionWidth);
    writer.writeUInt8(std::uint8_t(m_kind));
    writer.writeInt32(m_energy);
    writer.writeDouble(m_modified);
}
