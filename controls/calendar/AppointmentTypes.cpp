/*
 * Stores appointment types and reads and writes each type's binary record, whose fields depend on
 * the program version that wrote the stream. The type list fires change events and tells its
 * linked users with kind 4 after Add, Clear and Delete, while events and link notification are on.
 * As the list is destroyed, every user is told TypeListDestroyed. A type's see-through colour is
 * taken again from its symbol each time the symbol is set.
 */
#include "AppointmentTypes.h"

#include "BitmapStream.h"

#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"
#include "util/TextRoutines.h"

namespace {

// Older program versions wrote fewer fields; equal versions count as newer.
bool atLeast(const QString &version, const char *since)
{
    return CompareTimeText(version, QString::fromLatin1(since)) == 1;
}

}

TAppointmentType::TAppointmentType(TAppointmentTypeList *owner)
    : m_owner(owner)
    , m_id(Clock::now() + (owner ? owner->Count() : 0))
    , m_modified(Clock::now())
{
    // The default symbol is white, so the see-through colour starts as white.
    SetSymbol(BitmapStream::MakeBitmap(16, 16, WhiteColor));
}

void TAppointmentType::SetSymbol(const QByteArray &bitmap)
{
    m_symbol = bitmap;
    // Recomputed on every symbol change so it always matches the current bitmap.
    m_transparentColor = BitmapStream::PixelColor(m_symbol, 0, 15, WhiteColor);
}

bool TAppointmentType::LoadFromStream(BinaryReader &reader, const QString &version)
{
    // Every field goes into a local first and is assigned only after the reader and the symbol
    // both succeed.
    const TColor color = reader.readInt32();
    // The shortcut exists only in streams of 14.03 or later; before 14.02, four bytes after the
    // identifier are skipped; the extra byte comes from 12.42 on.
    const QString shortcut = atLeast(version, "14.03") ? reader.readShortString(255) : QString();
    const QString group = reader.readShortString(255);
    const double id = reader.readExtended();
    if (!atLeast(version, "14.02"))
        reader.skip(4);
    const QString name = reader.readShortString(80);
    const std::uint8_t extra = atLeast(version, "12.42") ? reader.readUInt8() : 0;
    const double modified = reader.readDouble();
    QByteArray symbol;
    if (!reader.ok() || !BitmapStream::ReadBitmap(reader, symbol))
        return false;
    m_color = color;
    m_shortcut = shortcut;
    m_group = group;
    m_id = id;
    m_name = name;
    m_extra = extra;
    m_modified = modified;
    SetSymbol(symbol);
    return true;
}

void TAppointmentType::SaveToStream(BinaryWriter &writer) const
{
    // Always writes the full newest layout, so the record reads back only with StreamVersion.
    writer.writeInt32(m_color);
    writer.writeShortString(m_shortcut, 255);
    writer.writeShortString(m_group, 255);
    writer.writeExtended(m_id);
    writer.writeShortString(m_name, 80);
    writer.writeUInt8(m_extra);
    writer.writeDouble(m_modified);
    writer.writeBytes(m_symbol);
}

TAppointmentTypeList::~TAppointmentTypeList()
{
    // Clear runs silently during destruction; each user is then told so it can drop its pointer,
    // as TAppointmentList::TypeListDestroyed does.
    m_destroying = true;
    Clear();
    m_links.forEachFromLast([this](TAppointmentTypeListUser *user) { user->TypeListDestroyed(this); });
}

TAppointmentType *TAppointmentTypeList::Add()
{
    fire(OnBeforeChange, nullptr, TDataChange::dcAdd);
    // The new type's identifier uses the count before the append.
    TAppointmentType *type = m_items.append(std::make_unique<TAppointmentType>(this));
    m_modified = true;
    if (m_events) {
        fire(OnChange, type, TDataChange::dcAdd);
        NotifyLinks(4);
    }
    return type;
}

void TAppointmentTypeList::Clear()
{
    if (!m_destroying)
        fire(OnBeforeChange, nullptr, TDataChange::dcDelete);
    deleteAllQuietly();
    if (m_events && !m_destroying) {
        fire(OnChange, nullptr, TDataChange::dcDelete);
        NotifyLinks(4);
    }
    m_modified = true;
}

void TAppointmentTypeList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    // OnBeforeChange gets the type while it is still in the list.
    fire(OnBeforeChange, m_items.at(index), TDataChange::dcDelete);
    m_items.removeAt(index);
    if (m_events) {
        fire(OnChange, nullptr, TDataChange::dcDelete);
        NotifyLinks(4);
    }
    m_modified = true;
}

void TAppointmentTypeList::NotifyLinks(int kind)
{
    // Also silences the kind 4 notices from Add, Clear and Delete.
    if (!m_linkNotification || m_destroying)
        return;
    m_links.forEachFromLast([this, kind](TAppointmentTypeListUser *user) { user->TypeListNotify(this, kind); });
}
