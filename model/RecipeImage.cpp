/*
 * A recipe image holds an identifier, a caption, a main flag and a picture, either a QImage or
 * stored file bytes (TStoredPicture) that win over it when present. Reading a record keeps its
 * format byte and image as a slice of the reader's bytes, and writing puts that slice back
 * unchanged. Other stored pictures go out as they are when they are a whole PNG or BMP, and are
 * encoded again otherwise. Edits that call Changed notify the owning recipe unless CopyFrom has
 * turned that off, and each newly set or read picture gets a fresh key.
 */
#include "model/RecipeImage.h"

#include "model/Operation.h"
#include "model/OperationList.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeImageList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"
#include "platform/PictureContainers.h"
#include "util/ImageRoutines.h"

#include <QByteArrayView>

#include <atomic>
#include <new>

namespace {

constexpr std::uint8_t BmpFormat = 0;
constexpr std::uint8_t PngFormat = 1;

// Keys count up from 1 across all images; the atomic counter keeps concurrent callers from getting
// the same key.
quint64 newPictureKey()
{
    static std::atomic<quint64> next{1};
    return next++;
}

} // namespace

// The first image added to a list that has no main image becomes its main image.
TRecipeImage::TRecipeImage(TRecipeImageList *owner)
    : m_id(NewID(owner ? owner->Count() : 0))
    , m_isMain(owner && !owner->MainImage())
    , m_owner(owner)
{
    Clear();
}

void TRecipeImage::Clear()
{
    m_caption.clear();
    m_modified = Clock::now();
}

void TRecipeImage::Changed()
{
    if (m_notify && m_ownerRecipe)
        TRecipeImageList::NotifyRecipe(m_ownerRecipe);
}

void TRecipeImage::AssignFrom(const TRecipeImage &source, bool withOwner)
{
    if (m_ownerRecipe)
        m_ownerRecipe->BeforeChange();
    m_isMain = source.m_isMain;
    m_caption = source.m_caption;
    // QImage shares until either side paints, which is as good as a deep copy.
    m_picture = source.m_picture;
    m_shownSize = source.m_shownSize;
    m_stored = source.m_stored;
    m_storedInRecord = source.m_storedInRecord;
    m_recordsHeld = source.m_recordsHeld;
    m_holdsRest = source.m_holdsRest;
    m_pictureKey = source.m_pictureKey;
    if (withOwner)
        m_ownerRecipe = source.m_ownerRecipe;
    m_modified = Clock::now();
    Changed();
}

void TRecipeImage::CopyFrom(const TRecipeImage &source)
{
    m_notify = false;
    // Notification is off while AssignFrom runs. Identifier and change time are then copied over
    // what AssignFrom stamped, so the copy is exact.
    AssignFrom(source, true);
    m_notify = true;
    m_id = source.m_id;
    m_modified = source.m_modified;
}

void TRecipeImage::SetPicture(const QImage &picture, QSize shownSize)
{
    m_picture = picture;
    m_shownSize = shownSize;
    // Any stored or record bytes are dropped, and a new key marks the picture as a different one;
    // no change is reported.
    m_stored = TStoredPicture();
    m_storedInRecord = false;
    m_recordsHeld = 1;
    m_holdsRest = false;
    m_pictureKey = newPictureKey();
}

void TRecipeImage::SetKeptPicture(TStoredPicture picture, QSize shownSize)
{
    SetPicture(QImage(), shownSize);
    m_stored = std::move(picture);
}

QImage TRecipeImage::Picture() const
{
    const QImage kept = m_stored.IsEmpty() ? m_picture : m_stored.Picture();
    // The picture is resampled only when a valid shown size differs from the kept size: kept
    // 800x600 with shown size 400x300 comes back 400x300 through Lanczos3.
    if (kept.isNull() || !m_shownSize.isValid() || m_shownSize == kept.size())
        return kept;
    return ResampleLanczos3(kept, m_shownSize);
}

QImage TRecipeImage::PictureToWrite(TPictureRefusal *refusal) const
{
    if (!m_stored.IsEmpty())
        return m_stored.PictureToWrite(refusal);
    const QImage picture = Picture();
    if (refusal)
        *refusal = picture.isNull() ? TPictureRefusal::Unreadable : TPictureRefusal::None;
    return picture;
}

QByteArray TRecipeImage::JpegFileImage(int quality, TPictureRefusal *whyNot) const
{
    if (whyNot)
        *whyNot = TPictureRefusal::None;
    // A JPEG kept outside a record is returned byte for byte. Anything else is decoded and encoded
    // again, and an empty result is reported as out of memory.
    if (!m_stored.IsEmpty() && !m_storedInRecord && QByteArrayView(m_stored.Format()) == "JPEG")
        return m_stored.Image();
    const QImage picture = PictureToWrite(whyNot);
    if (picture.isNull())
        return {};
    QByteArray bytes = EncodeJpeg(picture, quality);
    if (bytes.isEmpty() && whyNot)
        *whyNot = TPictureRefusal::OutOfMemory;
    return bytes;
}

void TRecipeImage::SetCaption(const QString &value)
{
    const QString caption = value.left(CaptionWidth);
    if (caption == m_caption)
        return;
    m_caption = caption;
    m_modified = Clock::now();
    Changed();
}

void TRecipeImage::SetMain(bool value)
{
    if (!m_owner || value == m_isMain)
        return;
    // Setting the flag clears it on the current main image without notifying for that image;
    // clearing it can leave the list with no main image.
    if (value) {
        if (TRecipeImage *current = m_owner->MainImage())
            current->m_isMain = false;
    }
    m_isMain = value;
    m_modified = Clock::now();
    Changed();
}

QString TRecipeImage::OperationText() const
{
    if (!m_ownerRecipe)
        return {};
    const TOperationList &steps = m_ownerRecipe->Operations();
    for (int i = 0; i < steps.Count(); ++i) {
        if (SameID(steps.Items(i)->ImageID(), m_id))
            return steps.Items(i)->Text();
    }
    return {};
}

bool TRecipeImage::ReadFromStream(BinaryReader &reader, const QString &)
{
    return readRecord(reader, true);
}

bool TRecipeImage::SkipInStream(BinaryReader &reader)
{
    return readRecord(reader, false);
}

bool TRecipeImage::readRecord(BinaryReader &reader, bool decode)
{
    const double id = reader.readExtended();
    const bool isMain = reader.readUInt8() != 0;
    const QString caption = reader.readShortString(CaptionWidth);
    const double modified = reader.readDouble();
    const std::uint8_t format = reader.readUInt8();
    if (!reader.ok())
        return false;
    m_id = id;
    m_isMain = isMain;
    m_caption = caption;
    m_modified = modified;
    const QByteArrayView rest = QByteArrayView(reader.bytes()).sliced(reader.pos());
    // The image length comes from its own header. An unknown format byte, or an image with no end
    // inside the data, gives 0, and the record then takes every byte that follows.
    qsizetype length = format == PngFormat ? PngImageLength(rest) : format == BmpFormat ? BmpImageLength(rest) : 0;
    // Without an end to the picture the record keeps all that follows, so
    // nothing of the block is lost.
    m_holdsRest = length == 0;
    if (m_holdsRest)
        length = rest.size();
    const qint64 formatPosition = reader.pos() - 1;
    if (!reader.skip(length))
        return false;
    // Skipping still sets the record's fields and m_holdsRest, but leaves the picture as it was.
    if (!decode)
        return true;
    m_picture = QImage();
    m_shownSize = {};
    m_recordsHeld = 1;
    const QSize box(TRecipeImageList::PictureSize, TRecipeImageList::PictureSize);
    // The slice starts at the format byte, so for a 2000-byte PNG it holds 2001 bytes, which
    // WriteToStream writes back as format and image at once.
    m_stored = TStoredPicture(reader.bytes().sliced(formatPosition, length + 1), box);
    m_storedInRecord = true;
    m_pictureKey = newPictureKey();
    return true;
}

void TRecipeImage::WriteToStream(BinaryWriter &writer, bool asPng) const
{
    writer.writeExtended(m_id);
    writer.writeUInt8(m_isMain ? 1 : 0);
    writer.writeShortString(m_caption, CaptionWidth);
    writer.writeDouble(m_modified);
    if (m_storedInRecord) {
        writer.writeBytes(m_stored.Bytes());
        return;
    }
    if (!m_stored.IsEmpty()) {
        writeKept(writer, asPng);
        return;
    }
    writer.writeUInt8(asPng ? PngFormat : BmpFormat);
    writer.writeBytes(EncodePicture(Picture(), asPng));
}

void TRecipeImage::writeKept(BinaryWriter &writer, bool asPng) const
{
    // A PNG or BMP file image is what a record holds: written as it is.
    const QByteArray image = m_stored.Image();
    const QByteArrayView format(m_stored.Format());
    // Only a PNG or BMP whose header length equals all its bytes is written as it is. A JPEG or a
    // cut-off image is decoded and encoded again in the format asPng picks.
    const bool whole = format == "PNG"   ? PngImageLength(image) == image.size()
                       : format == "BMP" ? BmpImageLength(image) == image.size()
                                         : false;
    if (whole) {
        writer.writeUInt8(format == "PNG" ? PngFormat : BmpFormat);
        writer.writeBytes(image);
        return;
    }
    // Checked as it was taken, at no more than its box: only the machine's
    // memory can refuse it now, which stops the write.
    const QImage picture = m_stored.PictureToWrite();
    if (picture.isNull())
        throw std::bad_alloc();
    writer.writeUInt8(asPng ? PngFormat : BmpFormat);
    writer.writeBytes(EncodePicture(picture, asPng));
}
