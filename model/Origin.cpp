/*
 * Keeps an origin's name, identifier, 16x16 flag and the colour treated as transparent when the
 * flag is drawn, along with a list of at most 64 origins. Every change to the flag recomputes that
 * colour. Flag bytes read from a file are kept and written back unchanged until a new flag is set;
 * otherwise the image is encoded on writing. Edits go through the owner list's change calls when
 * there is an owner.
 */
#include "model/Origin.h"

#include "model/PictureRoutines.h"
#include "model/RecipeGroupSymbol.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"

#include <QPainter>

TOrigin::TOrigin(TOriginList *owner)
    : m_id(NewID(owner ? owner->Count() : 0))
    , m_owner(owner)
    , m_flag(DefaultOriginFlag())
    , m_modified(Clock::now())
    , m_transparentColor(SymbolTransparentColor(m_flag))
{
}

void TOrigin::SetName(const QString &name)
{
    const QString cut = name.left(NameWidth);
    if (cut == m_name)
        return;
    // The list is told both before and after the new name is set.
    if (m_owner)
        m_owner->ItemChanging(this);
    m_name = cut;
    m_modified = Clock::now();
    if (m_owner)
        m_owner->ItemChanged(this);
}

void TOrigin::SetFlag(const QImage &flag)
{
    if (flag.isNull())
        return;
    m_flag = flag;
    // The stored bytes are dropped so that writing encodes the new image.
    m_storedFlag = TStoredPicture();
    m_transparentColor = SymbolTransparentColor(m_flag);
    m_modified = Clock::now();
    if (m_owner)
        m_owner->ItemChanged(this);
}

void TOrigin::AssignFrom(const TOrigin &source)
{
    // This is reported as an edit even when the name and flag are equal.
    if (m_owner)
        m_owner->FireBeforeChange(this, TDataChange::dcEdit);
    m_name = source.m_name;
    m_modified = Clock::now();
    m_flag = source.m_flag;
    // The stored bytes are taken over too, so the copy writes the source's file bytes.
    m_storedFlag = source.m_storedFlag;
    m_transparentColor = SymbolTransparentColor(m_flag);
    if (m_owner)
        m_owner->ItemAssigned(this);
}

void TOrigin::Delete()
{
    if (m_owner)
        m_owner->Delete(m_owner->IndexOfID(m_id));
}

void TOrigin::Draw(QPainter &painter, int x, int y) const
{
    DrawRect(painter, QRect(x, y, 16, 16));
}

void TOrigin::DrawRect(QPainter &painter, const QRect &rect) const
{
    DrawTransparentSymbol(painter, rect, m_flag, m_transparentColor);
}

// Identifier, name, change time and the flag as a BMP file image, kept as
// stored; the default flag stands in for one that cannot be shown.
bool TOrigin::ReadFromStream(BinaryReader &reader, const QString &)
{
    m_id = reader.readExtended();
    m_name = reader.readShortString(NameWidth);
    m_modified = reader.readDouble();
    TStoredPicture flag = ReadStoredBitmap(reader);
    // On a failed read the flag fields stay as they were, but the identifier, name and change time
    // have already been overwritten.
    if (!reader.ok())
        return false;
    m_storedFlag = std::move(flag);
    m_flag = ShownSymbol(m_storedFlag, DefaultOriginFlag());
    m_transparentColor = SymbolTransparentColor(m_flag);
    return true;
}

bool TOrigin::WriteToStream(BinaryWriter &writer) const
{
    writer.writeExtended(m_id);
    writer.writeShortString(m_name, NameWidth);
    writer.writeDouble(m_modified);
    // A flag read from a file is written as its stored bytes; a flag that was set, or the default,
    // is encoded.
    writer.writeBytes(m_storedFlag.IsEmpty() ? EncodePicture(m_flag, false) : m_storedFlag.Bytes());
    return true;
}

TOrigin *TOriginList::Add()
{
    return AddItem(MaxCount);
}

TOrigin *TOriginList::AddCopy(const TOrigin &source)
{
    TOrigin *origin = Add();
    // Null when the list is full, and then nothing is copied.
    if (origin)
        origin->AssignFrom(source);
    return origin;
}

void TOriginList::Delete(int index)
{
    // Inside an update bracket the recipes keep their origin identifiers.
    DeleteItem(index, [this] {
        if (m_eventsEnabled)
            ValidateLinks();
    });
}

void TOriginList::Clear()
{
    ClearItems();
}

int TOriginList::IndexOfID(TItemID id) const
{
    return m_items.IndexOfID(id, TSearchDirection::LastToFirst);
}

TOrigin *TOriginList::FindByID(TItemID id) const
{
    return m_items.At(IndexOfID(id));
}

int TOriginList::IndexOfName(const QString &name) const
{
    return m_items.IndexOfName(name, TSearchDirection::LastToFirst);
}

TOrigin *TOriginList::FindByName(const QString &name) const
{
    return m_items.At(IndexOfName(name));
}

// Count, then the records until the count or the end of the bytes; a section
// with more origins than fit keeps the first 64 and reports failure.
bool TOriginList::LoadFromStream(BinaryReader &reader, const QString &version)
{
    TUpdateBracket<TOriginList> bracket(*this);
    ClearItems();
    const std::uint32_t count = reader.readUInt32();
    bool result = reader.ok();
    for (std::uint32_t i = 0; result && i < count && !reader.atEnd(); ++i) {
        // The 65th record stops the load with failure, and the 64 already read stay.
        if (m_items.Count() >= MaxCount) {
            result = false;
            break;
        }
        TOrigin *origin = AppendNew();
        // The list is marked modified as soon as any record is taken.
        m_modified = true;
        result = origin->ReadFromStream(reader, version) && reader.ok();
    }
    return result;
}

bool TOriginList::SaveToStream(BinaryWriter &writer) const
{
    return SaveItems(writer, [&writer](const TOrigin &origin) { origin.WriteToStream(writer); });
}
