/*
 * Keeps day presets: each preset owns a name and its activity list, and the preset list owns the
 * presets the way an activity list owns its activities. On disk a preset is its name, then the
 * byte count of its activity block, then the block; the preset list is a count followed by the
 * presets.
 */
#include "ConsumptionPreset.h"

#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

// The activity list is created here and never replaced, so ActivityList can dereference it.
TConsumptionPreset::TConsumptionPreset(TPresetList *owner)
    : m_activityList(std::make_unique<TActivityList>()), m_owner(owner)
{
}

bool TConsumptionPreset::Assign(const TConsumptionPreset &source)
{
    // Copying a preset onto one with the same name and activities changes nothing and reports
    // false.
    if (m_name == source.m_name && m_activityList->SameActivities(*source.m_activityList))
        return false;
    m_activityList->Assign(*source.m_activityList);
    m_name = source.m_name;
    return true;
}

double TConsumptionPreset::TotalEnergy() const
{
    double total = 0.0;
    // Sums each activity's energy per kilogram; two activities of 10 and 5 kilojoules give 15.
    for (int i = 0; i < ActivityCount(); ++i)
        total += Activities(i)->Energy();
    return total;
}

std::int64_t TConsumptionPreset::TotalDuration() const
{
    std::int64_t total = 0;
    for (int i = 0; i < ActivityCount(); ++i)
        total += Activities(i)->Duration();
    return total;
}

bool TConsumptionPreset::ReadFromStream(BinaryReader &reader, const QString &version)
{
    // Cleared first because TPresetList::LoadFromStream reuses one scratch preset; without it a
    // preset would keep the previous one's activities.
    m_activityList->Clear();
    m_name = reader.readShortString(NameWidth);
    const std::uint32_t blockSize = reader.readUInt32();
    if (!reader.ok())
        return false;
    // A size of 0 is what WriteToStream writes for a preset without activities.
    if (blockSize == 0)
        return true;
    // readBytes fails instead of allocating when fewer bytes remain.
    const QByteArray block = reader.readBytes(blockSize);
    if (!reader.ok())
        return false;
    BinaryReader blockReader(block);
    // A block that ends inside a record keeps what it held; the next preset
    // starts after the block all the same.
    m_activityList->LoadFromStream(blockReader, version);
    return true;
}

void TConsumptionPreset::WriteToStream(BinaryWriter &writer) const
{
    writer.writeShortString(m_name, NameWidth);
    // A preset without activities gets no block, only the zero size ReadFromStream expects.
    if (ActivityCount() == 0) {
        writer.writeInt32(0);
        return;
    }
    // The list goes into a separate writer first so that its byte count is known before the block.
    BinaryWriter block;
    m_activityList->SaveToStream(block);
    writer.writeBlock(block.bytes());
}

TConsumptionPreset *TPresetList::Add()
{
    m_items.push_back(std::make_unique<TConsumptionPreset>(this));
    return m_items.back().get();
}

TConsumptionPreset *TPresetList::AddCopy(const TConsumptionPreset &source)
{
    TConsumptionPreset *preset = Add();
    preset->Assign(source);
    return preset;
}

void TPresetList::Delete(int index)
{
    if (index >= 0 && index < Count())
        m_items.erase(m_items.begin() + index);
}

TConsumptionPreset *TPresetList::Items(int index) const
{
    return index >= 0 && index < Count() ? m_items[std::size_t(index)].get() : nullptr;
}

int TPresetList::IndexOfName(const QString &name) const
{
    for (int i = Count() - 1; i >= 0; --i) {
        if (m_items[std::size_t(i)]->Name() == name)
            return i;
    }
    return -1;
}

TConsumptionPreset *TPresetList::FindByName(const QString &name) const
{
    return Items(IndexOfName(name));
}

bool TPresetList::LoadFromStream(BinaryReader &reader, const QString &version)
{
    Clear();
    const std::uint32_t count = reader.readUInt32();
    if (!reader.ok())
        return false;
    TConsumptionPreset preset;
    // As for activities, the end of the data stops the loop whatever the count says.
    for (std::uint32_t i = 0; i < count && !reader.atEnd(); ++i) {
        const bool read = preset.ReadFromStream(reader, version);
        // Added before the check, so a preset cut short is kept with what was read.
        AddCopy(preset);
        if (!read)
            return false;
    }
    return true;
}

void TPresetList::SaveToStream(BinaryWriter &writer) const
{
    writer.writeInt32(std::int32_t(m_items.size()));
    for (const auto &preset : m_items)
        preset->WriteToStream(writer);
}
