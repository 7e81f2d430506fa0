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
    SetSymbol(BitmapStream::MakeBitmap(16, 16, WhiteColor));
}

void TAppointmentType::SetSymbol(const QByteArray &bitmap)
{
    m_symbol = bitmap;
    m_transparentColor = BitmapStream::PixelColor(m_symbol, 0, 15, WhiteColor);
}

bool TAppointmentType::LoadFromStream(BinaryReader &reader, const QString &version)
{
    const TColor color = reader.readInt32();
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
    m_destroying = true;
    Clear();
    const auto links = m_links;
    for (auto it = links.rbegin(); it != links.rend(); ++it)
        (*it)->TypeListDestroyed(this);
}

void TAppointmentTypeList::fire(const TTypeChangeEvent &event, TAppointmentType *type, TDataChange change)
{
    if (m_events && event)
        event(this, type, change);
}

TAppointmentType *TAppointmentTypeList::Add()
{
    fire(OnBeforeChange, nullptr, TDataChange::dcAdd);
    m_items.push_back(std::make_unique<TAppointmentType>(this));
    TAppointmentType *type = m_items.back().get();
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
    const bool events = m_events;
    m_events = false;
    while (!m_items.empty())
        Delete(Count() - 1);
    m_events = events;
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
    fire(OnBeforeChange, m_items[std::size_t(index)].get(), TDataChange::dcDelete);
    m_items.erase(m_items.begin() + index);
    if (m_events) {
        fire(OnChange, nullptr, TDataChange::dcDelete);
        NotifyLinks(4);
    }
    m_modified = true;
}

TAppointmentType *TAppointmentTypeList::Items(int index) const
{
    return index >= 0 && index < Count() ? m_items[std::size_t(index)].get() : nullptr;
}

int TAppointmentTypeList::IndexOf(const TAppointmentType *type) const
{
    for (int i = 0; i < Count(); ++i) {
        if (m_items[std::size_t(i)].get() == type)
            return i;
    }
    return -1;
}

void TAppointmentTypeList::AddLink(TAppointmentTypeListUser *user)
{
    if (user && IndexOfLink(user) < 0)
        m_links.push_back(user);
}

void TAppointmentTypeList::RemoveLink(TAppointmentTypeListUser *user)
{
    const int index = IndexOfLink(user);
    if (index >= 0)
        m_links.erase(m_links.begin() + index);
}

int TAppointmentTypeList::IndexOfLink(const TAppointmentTypeListUser *user) const
{
    for (int i = int(m_links.size()) - 1; i >= 0; --i) {
        if (m_links[std::size_t(i)] == user)
            return i;
    }
    return -1;
}

void TAppointmentTypeList::NotifyLinks(int kind)
{
    if (!m_linkNotification || m_destroying)
        return;
    const auto links = m_links;
    for (auto it = links.rbegin(); it != links.rend(); ++it)
        (*it)->TypeListNotify(this, kind);
}
