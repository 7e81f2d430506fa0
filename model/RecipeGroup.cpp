/*
 * Recipe groups hold a colour, a name, a change time, a 16x16 symbol and an optional 400x300
 * picture, and the list keeps up to 64 of them in order. Setters on a group with an owner stamp
 * the change time and report to the list; the picture setters fire nothing. A symbol or picture
 * read from a file stays as its stored bytes (TStoredPicture). Those bytes win when shown and are
 * written back unchanged until a setter replaces them. Groups without a picture of their own share
 * one black image.
 */
#include "model/RecipeGroup.h"

#include "model/DefaultPictures.h"
#include "model/FileHeader.h"
#include "model/PictureRoutines.h"
#include "model/RecipeGroupSymbol.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"

#include <QPainter>

namespace {

// Shared by the groups until one gets a picture of its own: one each would
// cost every group read from a file half a megabyte to fill.
const QImage &blackPicture()
{
    // Built once on first call; groups constructed or cleared copy this image, so they share one
    // buffer until one is painted on.
    static const QImage picture = [] {
        QImage black(TRecipeGroup::PictureWidth, TRecipeGroup::PictureHeight, QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }();
    return picture;
}

}

// The identifier comes from NewID given the owner's current count, and the index starts at that
// same count. The default symbol is made RGB32 before its transparent colour is read from its
// pixel at column 0, row 15.
TRecipeGroup::TRecipeGroup(TRecipeGroupList *owner)
    : m_id(NewID(owner ? owner->Count() : 0))
    , m_picture(blackPicture())
    , m_index(owner ? owner->Count() : 0)
    , m_owner(owner)
    , m_icon(DefaultGroupIcon().convertToFormat(QImage::Format_RGB32))
    , m_modified(Clock::now())
{
    m_transparentColor = SymbolTransparentColor(m_icon);
}

QColor TRecipeGroup::Color() const
{
    return ColorFromValue(m_color);
}

void TRecipeGroup::SetName(const QString &name)
{
    // The name is cut before comparing, so a name whose first 80 characters equal the current one
    // changes nothing and fires nothing.
    const QString cut = name.left(NameWidth);
    if (cut == m_name)
        return;
    // The list hears ItemChanging before the field changes and ItemChanged after it; without an
    // owner only the field and the stamp change.
    if (m_owner)
        m_owner->ItemChanging(this);
    m_name = cut;
    m_modified = Clock::now();
    if (m_owner)
        m_owner->ItemChanged(this);
}

void TRecipeGroup::SetColor(const QColor &color)
{
    // Red goes to the lowest byte: red 0x12, green 0x34, blue 0x56 give the value 0x563412.
    SetColorValue(ColorToValue(color));
}

void TRecipeGroup::SetColorValue(std::int32_t value)
{
    if (value == m_color)
        return;
    if (m_owner)
        m_owner->ItemChanging(this);
    m_color = value;
    m_modified = Clock::now();
    if (m_owner)
        m_owner->ItemChanged(this);
}

void TRecipeGroup::SetIcon(const QImage &icon)
{
    // A null icon is ignored; any other replaces the symbol even when equal, stamps the time and
    // reports ItemChanged with no ItemChanging before it.
    if (icon.isNull())
        return;
    m_icon = icon.convertToFormat(QImage::Format_RGB32);
    m_storedIcon = TStoredPicture();
    m_transparentColor = SymbolTransparentColor(m_icon);
    m_modified = Clock::now();
    if (m_owner)
        m_owner->ItemChanged(this);
}

void TRecipeGroup::SetPicture(const QImage &picture)
{
    // A null picture only clears the flag: m_picture and any stored bytes stay, and WriteToStream
    // then writes no picture.
    if (picture.isNull()) {
        m_hasPicture = false;
        return;
    }
    // The picture is fitted onto a black 400x300 canvas, so margins left by a different aspect
    // ratio stay black.
    QImage fitted(PictureWidth, PictureHeight, QImage::Format_RGB32);
    fitted.fill(Qt::black);
    CopyPictureFitted(picture, fitted);
    m_picture = fitted;
    m_storedPicture = TStoredPicture();
    m_hasPicture = true;
}

void TRecipeGroup::ClearPicture()
{
    m_picture = blackPicture();
    m_storedPicture = TStoredPicture();
    m_hasPicture = false;
}

QImage TRecipeGroup::Picture() const
{
    return m_storedPicture.IsEmpty() ? m_picture : m_storedPicture.Picture();
}

void TRecipeGroup::copyPicture(const TRecipeGroup &source)
{
    // Every group holds a picture buffer; only one that was given counts.
    m_picture = source.m_hasPicture ? source.m_picture : blackPicture();
    m_storedPicture = source.m_hasPicture ? source.m_storedPicture : TStoredPicture();
    m_hasPicture = source.m_hasPicture;
}

void TRecipeGroup::copyIcon(const TRecipeGroup &source)
{
    m_icon = source.m_icon;
    m_storedIcon = source.m_storedIcon;
}

void TRecipeGroup::AssignData(const TRecipeGroup &source)
{
    // FireBeforeChange comes first and ItemAssigned last; identifier and index stay this group's
    // own. The time is stamped now, and the transparent colour is worked out again from the copied
    // symbol rather than copied.
    if (m_owner)
        m_owner->FireBeforeChange(this, TDataChange::dcEdit);
    m_color = source.m_color;
    m_name = source.m_name;
    m_modified = Clock::now();
    copyPicture(source);
    copyIcon(source);
    m_transparentColor = SymbolTransparentColor(m_icon);
    if (m_owner)
        m_owner->ItemAssigned(this);
}

void TRecipeGroup::Assign(const TRecipeGroup &source)
{
    // Unlike AssignData, every field is copied as it stands, change time and transparent colour
    // included, and the closing event is FireChange.
    if (m_owner)
        m_owner->FireBeforeChange(this, TDataChange::dcEdit);
    m_color = source.m_color;
    m_id = source.m_id;
    m_index = source.m_index;
    m_transparentColor = source.m_transparentColor;
    m_name = source.m_name;
    copyPicture(source);
    copyIcon(source);
    m_modified = source.m_modified;
    if (m_owner)
        m_owner->FireChange(this, TDataChange::dcEdit);
}

void TRecipeGroup::Delete()
{
    if (m_owner)
        m_owner->Delete(m_owner->IndexOfID(m_id));
}

void TRecipeGroup::DrawIcon(QPainter &painter, int x, int y) const
{
    DrawIconRect(painter, QRect(x, y, 16, 16));
}

void TRecipeGroup::DrawIconRect(QPainter &painter, const QRect &rect) const
{
    DrawTransparentSymbol(painter, rect, m_icon, m_transparentColor);
}

// Colour, identifier, index, name, change time, the symbol as a BMP file
// image, then the picture's size, its format byte and its file image. Symbol
// and picture are kept as stored, so one that cannot be shown is not lost.
bool TRecipeGroup::ReadFromStream(BinaryReader &reader, const QString &version)
{
    m_color = reader.readInt32();
    m_id = reader.readExtended();
    m_index = reader.readInt32();
    m_name = reader.readShortString(NameWidth);
    m_modified = reader.readDouble();
    // The symbol is read into a local and moved in only while the reader is still fine, so a
    // failed read leaves the previous stored symbol.
    TStoredPicture icon = ReadStoredBitmap(reader);
    if (!reader.ok())
        return false;
    m_storedIcon = std::move(icon);
    m_icon = ShownSymbol(m_storedIcon, DefaultGroupIcon().convertToFormat(QImage::Format_RGB32));
    m_transparentColor = SymbolTransparentColor(m_icon);

    const std::int32_t size = reader.readInt32();
    if (!reader.ok())
        return false;
    // A size under 5 means no picture. WriteToStream writes 0 for a group without one, and
    // m_hasPicture is left as it was.
    if (size < 5)
        return true;
    const std::uint8_t kind = reader.readUInt8();
    if (!reader.canHold(size, 1))
        return false;
    const QByteArray bytes = reader.readBytes(size);
    if (!reader.ok())
        return false;
    const QSize box(PictureWidth, PictureHeight);
    // From 2.10 on, the kind byte is kept in front of the image. A 1000-byte PNG stored as size
    // 1000, kind 1 and its bytes becomes 1001 stored bytes. WriteToStream then writes their size
    // less one, 1000, followed by all 1001 bytes, giving the same record back.
    if (VersionAtLeast(version, QLatin1StringView("2.10"))) {
        m_storedPicture = TStoredPicture(char(kind) + bytes, 1, kind != 0 ? "PNG" : "BMP", box);
    } else if (kind == 'd') {
        // An old bitmap is what format 0 holds now.
        m_storedPicture = TStoredPicture(char(0) + bytes, 1, "BMP", box);
    } else {
        // No record of the current files holds a JPEG: it is stored anew.
        const QImage picture = DecodePicture(bytes, "JPEG", box);
        if (picture.isNull())
            return false;
        // Only m_picture is set, so the next write encodes it as PNG or BMP according to the
        // list's setting.
        m_picture = picture.convertToFormat(QImage::Format_RGB32);
    }
    m_hasPicture = true;
    return true;
}

void TRecipeGroup::WriteToStream(BinaryWriter &writer, int position, bool usePNG) const
{
    writer.writeInt32(m_color);
    writer.writeExtended(m_id);
    writer.writeInt32(position);
    writer.writeShortString(m_name, NameWidth);
    writer.writeDouble(m_modified);
    writer.writeBytes(m_storedIcon.IsEmpty() ? EncodePicture(m_icon, false) : m_storedIcon.Bytes());
    if (!m_hasPicture) {
        writer.writeInt32(0);
        return;
    }
    if (!m_storedPicture.IsEmpty()) {
        // The stored bytes begin with the kind byte, so the size leaves it out and the kind goes
        // out with the bytes.
        writer.writeInt32(std::int32_t(m_storedPicture.Bytes().size() - 1));
        writer.writeBytes(m_storedPicture.Bytes());
        return;
    }
    const QByteArray bytes = EncodePicture(m_picture, usePNG);
    writer.writeInt32(std::int32_t(bytes.size()));
    writer.writeUInt8(usePNG ? 1 : 0);
    writer.writeBytes(bytes);
}

TRecipeGroup *TRecipeGroupList::Add()
{
    // The list is full at MaxCount groups and Add then gives none. Otherwise the new group's index
    // becomes its position, so the third group added to an empty list gets 2.
    return AddItem(MaxCount, [this](TRecipeGroup &group) { group.m_index = m_items.Count() - 1; });
}

TRecipeGroup *TRecipeGroupList::AddCopy(const TRecipeGroup *source)
{
    TRecipeGroup *group = Add();
    if (group && source)
        group->AssignData(*source);
    return group;
}

void TRecipeGroupList::Delete(int index)
{
    // Also inside an update bracket: recipes never keep a group that is gone.
    DeleteItem(index, [this] { ValidateLinks(); });
}

void TRecipeGroupList::Clear()
{
    ClearItems();
}

void TRecipeGroupList::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex || !m_items.At(curIndex) || !m_items.At(newIndex))
        return;
    FireBeforeChange(nullptr, TDataChange::dcList);
    MoveItem(curIndex, newIndex);
}

void TRecipeGroupList::Assign(const TRecipeGroupList &source)
{
    {
        // Events are off for the clear and the copies. Once this scope ends, the linked lists are
        // told once, and only if events are enabled.
        TEventsOff silent(*this);
        ClearItems();
        for (const auto &group : source.m_items) {
            // Assign runs with events off, so a full list simply stops taking groups.
            if (TRecipeGroup *copy = Add())
                copy->Assign(*group);
        }
    }
    if (m_eventsEnabled)
        NotifyLinks();
    m_modified = true;
}

int TRecipeGroupList::IndexOfID(TItemID id) const
{
    return m_items.IndexOfID(id, TSearchDirection::LastToFirst);
}

TRecipeGroup *TRecipeGroupList::FindByID(TItemID id) const
{
    return m_items.At(IndexOfID(id));
}

int TRecipeGroupList::IndexOfName(const QString &name) const
{
    return m_items.IndexOfName(name, TSearchDirection::LastToFirst);
}

TRecipeGroup *TRecipeGroupList::FindByName(const QString &name) const
{
    return m_items.At(IndexOfName(name));
}

void TRecipeGroupList::GroupIDsFromMask(TIDList &list, std::int64_t mask) const
{
    list.Clear();
    if (mask <= 0)
        return;
    // Only bits 0 to 62 are tested, and never past the last group: mask 0b101 with three groups
    // gives the identifiers of groups 0 and 2.
    for (int bit = 0; bit < 63 && bit < Count(); ++bit) {
        if (mask & (std::int64_t(1) << bit))
            list.Add(m_items.At(bit)->ID());
    }
}

// A section with more groups than fit keeps the first 64 and reports failure;
// a group that fails stays as far as it was read.
bool TRecipeGroupList::LoadFromStream(BinaryReader &reader, const QString &version)
{
    TUpdateBracket<TRecipeGroupList> bracket(*this);
    ClearItems();
    const std::uint32_t count = reader.readUInt32();
    bool result = reader.ok();
    // The loop stops at the first failure, at the stored count, or at the end of the data. Data
    // that runs out early still counts as success, while a 65th group, for which Add gives none,
    // makes the load fail.
    for (std::uint32_t i = 0; result && i < count && !reader.atEnd(); ++i) {
        TRecipeGroup *group = Add();
        result = group && group->ReadFromStream(reader, version) && reader.ok();
    }
    return result;
}

void TRecipeGroupList::SaveToStream(BinaryWriter &writer) const
{
    // The count is written signed and read back unsigned. Each group is written with its position
    // as its index, so indices come back as 0, 1, 2 in order.
    writer.writeInt32(Count());
    for (int i = 0; i < Count(); ++i)
        m_items.At(i)->WriteToStream(writer, i, m_usePNGImageFormat);
}
