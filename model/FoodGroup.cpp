/*
 * Keeps food groups, each with a packed colour, a name, an icon and a time of change, along with
 * the list that owns them. A group's setters bracket each real change with the owner's
 * ItemChanging and ItemChanged and stamp the time. The list adds, deletes and finds groups, and
 * tells linked food lists through NotifyLinks. Groups and the list are read from and written to a
 * binary stream in which each group's fields follow a fixed order.
 */
#include "FoodGroup.h"

#include "model/DefaultPictures.h"
#include "model/FoodList.h"
#include "model/PictureRoutines.h"
#include "model/RecipeGroupSymbol.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"

#include <QPainter>

#include <cmath>

namespace {

std::uint32_t colorValue(const QColor &color)
{
    // Red goes to the low byte, then green, then blue, so (255, 128, 0) becomes 0x0080FF. Color
    // unpacks the same layout, and alpha is dropped.
    return std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8 | std::uint32_t(color.blue()) << 16;
}

}

TFoodGroup::TFoodGroup(TFoodGroupList *owner)
    : m_id(NewID(owner ? owner->Count() : 0)), m_owner(owner), m_modified(Clock::now())
{
    // Starting with the default icon lets a new group be drawn before any icon is set.
    TakeIcon(DefaultGroupIcon());
}

QColor TFoodGroup::Color() const
{
    return QColor(int(m_color & 0xFF), int(m_color >> 8 & 0xFF), int(m_color >> 16 & 0xFF));
}

void TFoodGroup::TakeIcon(const QImage &icon)
{
    m_icon = icon;
    m_storedIcon = TStoredPicture();
    // Clearing the stored bytes makes WriteToStream encode this image instead of the old bytes.
    // The pixel at (0, 15), the bottom-left of a 16 pixel high icon, gives the colour drawn as
    // transparent; an image too small to have it gets none.
    m_transparentColor = m_icon.valid(0, 15) ? m_icon.pixelColor(0, 15) : QColor();
}

void TFoodGroup::AssignFrom(const TFoodGroup &source)
{
    if (m_owner)
        m_owner->ItemChanging(this);
    m_color = source.m_color;
    m_index = source.m_index;
    m_name = source.m_name;
    TakeIcon(source.m_icon);
    // Set after TakeIcon, which clears it, so the source's original bytes are written again
    // unchanged.
    m_storedIcon = source.m_storedIcon;
    m_modified = Clock::now();
    if (m_owner)
        m_owner->ItemAssigned(this);
}

void TFoodGroup::SetColor(const QColor &color)
{
    const std::uint32_t value = colorValue(color);
    if (value == m_color)
        return;
    if (m_owner)
        m_owner->ItemChanging(this);
    m_color = value;
    m_modified = Clock::now();
    if (m_owner)
        m_owner->ItemChanged(this);
}

void TFoodGroup::SetName(const QString &name)
{
    // The name is cut before the comparison, so a longer text whose first NameLength characters
    // match counts as no change.
    const QString cut = name.left(NameLength);
    if (cut == m_name)
        return;
    if (m_owner)
        m_owner->ItemChanging(this);
    m_name = cut;
    m_modified = Clock::now();
    if (m_owner)
        m_owner->ItemChanged(this);
}

void TFoodGroup::SetIcon(const QImage &icon)
{
    // A null image is ignored and the current icon is kept.
    if (!icon.isNull())
        TakeIcon(icon);
}

void TFoodGroup::DrawIcon(QPainter &painter, int x, int y) const
{
    DrawIconRect(painter, QRect(x, y, 16, 16));
}

void TFoodGroup::DrawIconRect(QPainter &painter, const QRect &rect) const
{
    if (m_icon.isNull())
        return;
    QImage shown = m_icon.convertToFormat(QImage::Format_ARGB32);
    if (m_transparentColor.isValid()) {
        const QRgb transparent = m_transparentColor.rgb();
        for (int y = 0; y < shown.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(shown.scanLine(y));
            for (int x = 0; x < shown.width(); ++x) {
                // Alpha is forced to opaque before the comparison, since rgb() gives an opaque
                // colour. A matching pixel becomes 0, which is fully transparent.
                if ((line[x] | 0xFF000000u) == transparent)
                    line[x] = 0;
            }
        }
    }
    painter.drawImage(rect, shown);
}

void TFoodGroup::Delete()
{
    // Without an owner, nothing happens.
    if (m_owner)
        m_owner->Delete(m_owner->IndexOfID(m_id));
}

bool TFoodGroup::ReadFromStream(BinaryReader &reader, const QString &)
{
    m_color = reader.readUInt32();
    const double id = reader.readExtended();
    // An infinite or NaN id becomes NoID.
    m_id = std::isfinite(id) ? id : NoID;
    m_index = reader.readInt32();
    m_name = reader.readShortString(NameLength);
    m_modified = reader.readDouble();
    // The header fields are checked before the icon, so a broken stream stops before any image
    // bytes are read.
    if (!reader.ok())
        return false;
    // The symbol carries no length of its own; its file header gives it.
    TStoredPicture icon = ReadStoredBitmap(reader);
    if (!reader.ok())
        return false;
    // A symbol that cannot be shown keeps its bytes; the default stands in.
    TakeIcon(ShownSymbol(icon, m_icon));
    // Moved in after TakeIcon, which would clear it. The shown icon may be the default while these
    // bytes are kept for writing.
    m_storedIcon = std::move(icon);
    return true;
}

void TFoodGroup::WriteToStream(BinaryWriter &writer, int index) const
{
    writer.writeUInt32(m_color);
    writer.writeExtended(m_id);
    // Writes the list position passed by the caller, not m_index.
    writer.writeInt32(index);
    writer.writeShortString(m_name, NameLength);
    writer.writeDouble(m_modified);
    writer.writeBytes(m_storedIcon.IsEmpty() ? EncodeBitmapOfItsDepth(m_icon) : m_storedIcon.Bytes());
}

TFoodGroupList::~TFoodGroupList()
{
    BeginDestroy();
}

TFoodGroup *TFoodGroupList::Add()
{
    const int position = Count();
    // The new group's m_index is the count before adding, which is its position. AddCopy tests the
    // result of Add for null before using it.
    return AddItem(MaxCount, [position](TFoodGroup &group) { group.m_index = position; });
}

TFoodGroup *TFoodGroupList::AddCopy(const TFoodGroup *source)
{
    TFoodGroup *group = Add();
    if (group && source)
        group->AssignFrom(*source);
    return group;
}

void TFoodGroupList::Delete(int index)
{
    // After a deletion, linked food lists are told with kind 4, which makes them check their group
    // IDs.
    DeleteItem(index, [this] { NotifyLinks(4); });
}

void TFoodGroupList::Clear()
{
    FireBeforeChange(nullptr, TDataChange::dcDelete);
    {
        // Events are off while the items are removed, so the single dcDelete below stands for all
        // of them. m_modified is set even while the list is being destroyed.
        TEventsOff silent(*this);
        m_items.Clear();
    }
    if (m_eventsEnabled && !m_destroying) {
        FireChange(nullptr, TDataChange::dcDelete);
        NotifyLinks(4);
    }
    m_modified = true;
}

int TFoodGroupList::IndexOfID(TItemID id) const
{
    // Searching from the last entry finds the newest of two groups with the same ID; IndexOfName
    // searches names the same way.
    return m_items.IndexOfID(id, TSearchDirection::LastToFirst);
}

TFoodGroup *TFoodGroupList::FindByID(TItemID id) const
{
    return Items(IndexOfID(id));
}

int TFoodGroupList::IndexOfName(const QString &name) const
{
    return m_items.IndexOfName(name, TSearchDirection::LastToFirst);
}

TFoodGroup *TFoodGroupList::FindByName(const QString &name) const
{
    return Items(IndexOfName(name));
}

void TFoodGroupList::GetNames(TNameList &names) const
{
    names.clear();
    for (int i = 0; i < Count(); ++i)
        names.push_back({Items(i)->Name(), i});
}

void TFoodGroupList::Link(TFoodList *list)
{
    TLinkingList::Link(list);
}

void TFoodGroupList::Unlink(TFoodList *list)
{
    TLinkingList::Unlink(list);
}

int TFoodGroupList::IndexOfLink(const TFoodList *list) const
{
    const auto &links = LinkedLists();
    // Searches from the newest link and returns -1 when the list is not linked.
    for (int i = int(links.size()) - 1; i >= 0; --i) {
        if (links[std::size_t(i)] == list)
            return i;
    }
    return -1;
}

void TFoodGroupList::NotifyLinks(int kind)
{
    if (!LinkNotification() || m_destroying)
        return;
    // Works on a copy, so a food list that links or unlinks during its callback doesn't disturb
    // the loop.
    const auto links = LinkedLists();
    for (auto it = links.rbegin(); it != links.rend(); ++it) {
        // Only food lists link themselves here.
        auto *foods = static_cast<TFoodList *>(*it);
        // Kind 4 makes each list check its group IDs, and any other kind calls MarkByLink.
        if (kind == 4)
            foods->ValidateGroupIDs();
        else
            foods->MarkByLink();
    }
}

bool TFoodGroupList::LoadFromStream(BinaryReader &reader, const QString &version)
{
    TUpdateBracket<TFoodGroupList> bracket(*this);
    Clear();
    const std::int32_t count = reader.readInt32();
    bool ok = reader.ok();
    // Reading stops at the first failure, after count groups, or at the end of the stream. A
    // negative count reads no groups, and a stream that ends early still returns true.
    for (int i = 0; ok && i < count && !reader.atEnd(); ++i) {
        if (Count() < MaxCount) {
            ok = Add()->ReadFromStream(reader, version);
        } else {
            // The list holds no more; reading on keeps the dealer section in step.
            TFoodGroup surplus;
            ok = surplus.ReadFromStream(reader, version);
        }
    }
    return ok;
}

void TFoodGroupList::SaveToStream(BinaryWriter &writer) const
{
    // The count comes first, then each group with its position as its index, which ReadFromStream
    // reads into m_index.
    writer.writeInt32(Count());
    for (int i = 0; i < Count(); ++i)
        Items(i)->WriteToStream(writer, i);
}
