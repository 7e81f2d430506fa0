/*
 * Reads and writes a recipe's record, which has two halves. The first is a run of fixed fields
 * whose presence and layout depend on the file's version string, followed by nested size-prefixed
 * blocks for group IDs, food values, ingredients, steps and parts. The second is the picture
 * block. TRecipe::ReadFromStream reads the data into the recipe itself or into a scratch copy,
 * then either loads the pictures or skips them and keeps their position. With that position,
 * LoadFromRecipeFile can later reread just this record's bytes. Writing always produces the newest
 * layout, and WriteDatabaseRecord can put stored picture bytes in place of pictures that were
 * never loaded.
 */
#include "model/RecipeRecord.h"

#include "model/FileHeader.h"
#include "model/FoodRoutines.h"
#include "model/IngredientList.h"
#include "model/OperationList.h"
#include "model/PartList.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeImageList.h"
#include "model/RecipeList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/DateTimeValue.h"
#include "platform/FileRanges.h"
#include "platform/PictureBudget.h"
#include "util/NumberBounds.h"

#include <QFileInfo>

#include <array>
#include <optional>

namespace {

constexpr int LongTextWidth = 255;
constexpr int ShortTextWidth = 80;
// The bytes one group-kind line is counted at, used to check that a declared count of lines can
// fit in the remaining bytes.
constexpr int KindLineSize = 1 + LongTextWidth;
// The kind byte of a picture in records older than "2.10".
constexpr std::uint8_t OldBitmapKind = 0x64;

using Gate = QLatin1StringView;

struct FlagBit {
    int bit;
    TRecipeFlag flag;
};

// Each listed bit that is set in word includes its flag, and unlisted bits are ignored; for
// example, word 0x0006 with entries {1, pork} and {2, vegetarian} gives pork and vegetarian.
TRecipeFlags mapFlags(std::uint16_t word, std::initializer_list<FlagBit> bits)
{
    TRecipeFlags flags;
    for (const FlagBit &entry : bits) {
        if (word & (1u << entry.bit))
            flags.include(entry.flag);
    }
    return flags;
}

// A nested block: its Int32 size and that many bytes, empty for size 0, and
// none with a failed reader for a size that does not fit. The bytes are not
// copied: they stay valid while the reader's bytes do.
std::optional<QByteArray> readBlock(BinaryReader &reader)
{
    // A negative size, or one larger than the remaining bytes, gives no block, so the caller fails
    // the record.
    const std::int32_t size = reader.readInt32();
    if (!reader.ok() || size < 0 || !reader.canHold(size, 1))
        return std::nullopt;
    const QByteArrayView bytes = reader.peek(size);
    reader.skip(size);
    return QByteArray::fromRawData(bytes.data(), bytes.size());
}

template<typename WriteList>
void writeBlock(BinaryWriter &writer, bool present, WriteList writeList)
{
    // An absent list is written as size 0, which readBlock reads back as an empty block.
    if (!present) {
        writer.writeInt32(0);
        return;
    }
    // The size is known only afterwards: write a place for it and fill it in.
    const qint64 sizePosition = writer.size();
    writer.writeInt32(0);
    writeList(writer);
    // The size leaves out its own four bytes: a list of 10 bytes whose size sits at 100 ends at
    // 114, and 114 - 100 - 4 = 10.
    writer.patchInt32(sizePosition, static_cast<std::int32_t>(writer.size() - sizePosition - 4));
}

} // namespace

void ConvertOldRecipeFlagWord(std::uint16_t word, TRecipeFlags &flags, TRecipeTypes &types)
{
    // The low RecipeTypeCount bits become types, and the listed higher bits become flags.
    types = TRecipeTypes();
    for (int bit = 0; bit < RecipeTypeCount; ++bit) {
        if (word & (1u << bit))
            types.include(TRecipeType(bit));
    }
    flags = mapFlags(word, {{7, TRecipeFlag::rfVegetarian},
                            {8, TRecipeFlag::rfVegan},
                            {9, TRecipeFlag::rfWholeFood},
                            {10, TRecipeFlag::rfKosher},
                            {12, TRecipeFlag::rfDiabeticSuited},
                            {14, TRecipeFlag::rfLowFat},
                            {15, TRecipeFlag::rfLowCalories}});
    // Pork is stored inverted, so word 0 gives rfPork as its only flag.
    if (!(word & (1u << 11)))
        flags.include(TRecipeFlag::rfPork);
}

TRecipeFlags ConvertRecipeFlagWordV402(std::uint16_t word)
{
    return mapFlags(word, {{1, TRecipeFlag::rfPork},
                           {2, TRecipeFlag::rfVegetarian},
                           {3, TRecipeFlag::rfVegan},
                           {4, TRecipeFlag::rfKosher},
                           {8, TRecipeFlag::rfWholeFood},
                           {9, TRecipeFlag::rfDiabeticSuited},
                           {10, TRecipeFlag::rfLowFat},
                           {11, TRecipeFlag::rfLowCalories}});
}

TRecipeFlags ConvertRecipeFlagWordV430(std::uint16_t word)
{
    // Each flag sits one bit lower than in the V402 layout.
    return mapFlags(word, {{0, TRecipeFlag::rfPork},
                           {1, TRecipeFlag::rfVegetarian},
                           {2, TRecipeFlag::rfVegan},
                           {3, TRecipeFlag::rfKosher},
                           {7, TRecipeFlag::rfWholeFood},
                           {8, TRecipeFlag::rfDiabeticSuited},
                           {9, TRecipeFlag::rfLowFat},
                           {10, TRecipeFlag::rfLowCalories}});
}

// The two halves of the record format, with access to the recipe's fields.
class TRecipeRecord
{
public:
    static bool readData(BinaryReader &reader, const QString &version, TRecipe &recipe);
    static bool readPictures(BinaryReader &reader, const QString &version, std::uint8_t flags, TRecipe &recipe);
    // The picture block's position; storedPictures, when given, written in its place.
    static qint64 write(BinaryWriter &writer, const TRecipe &recipe, const QByteArrayView *storedPictures);
};

bool TRecipeRecord::readData(BinaryReader &reader, const QString &version, TRecipe &r)
{
    // Fields are read in their stored order. A field that the record's version lacks is not read
    // and keeps its current value. An addition time missing before 1.42 is filled in further down
    // from the last use or the timestamp.
    r.m_additionTime = VersionAtLeast(version, Gate("1.42")) ? reader.readDouble() : DateTimeValue::NoDate;
    if (VersionAtLeast(version, Gate("4.02")))
        r.PutRare(&TRecipeRareFields::AlcoholContent, FiniteOrNone(reader.readDouble()));
    if (VersionAtLeast(version, Gate("4.30"))) {
        const std::uint16_t allergens = reader.readUInt16();
        // Before 4.62 the allergen word has another bit layout and is converted; from then on its
        // bits are taken as they are.
        r.PutRare(&TRecipeRareFields::Allergens, VersionBelow(version, Gate("4.62"))
                                                     ? ConvertOldAllergens(allergens)
                                                     : TAllergens::fromBits(allergens));
    }
    if (VersionAtLeast(version, Gate("2.00")))
        r.PutRare(&TRecipeRareFields::CaloricValue, FiniteOrNone(reader.readDouble()));
    r.PutRare(&TRecipeRareFields::Comment, reader.readShortString(LongTextWidth));
    r.m_cookingTime = FiniteOrNone(reader.readDouble());
    if (VersionAtLeast(version, Gate("1.50")))
        r.PutRare(&TRecipeRareFields::CostPerPortion, FiniteOrNone(reader.readDouble()));

    // VersionAfter is strict, so a record of exactly 4.30 still uses the V430 word, which matches
    // the ranges in the header.
    if (VersionAfter(version, Gate("4.30"))) {
        r.m_flags = TRecipeFlags::fromBits(reader.readUInt8());
        r.m_types = TRecipeTypes::fromBits(reader.readUInt8());
    } else if (VersionAfter(version, Gate("4.02"))) {
        r.m_flags = ConvertRecipeFlagWordV430(reader.readUInt16());
        r.m_types = TRecipeTypes::fromBits(reader.readUInt8());
    } else if (VersionAfter(version, Gate("2.30"))) {
        r.m_flags = ConvertRecipeFlagWordV402(reader.readUInt16());
        r.m_types = TRecipeTypes::fromBits(reader.readUInt8());
    } else {
        ConvertOldRecipeFlagWord(reader.readUInt16(), r.m_flags, r.m_types);
    }
    // Only records before 1.30 carry a single group index; newer ones keep group IDs in their own
    // block.
    if (VersionBelow(version, Gate("1.30")))
        r.PutRare(&TRecipeRareFields::OldGroupIndex, reader.readInt32());
    r.m_id = reader.readExtended();

    // Lists in the rare block are cleared only when the block exists, so a reread replaces the old
    // lines instead of adding to them.
    if (r.m_rare)
        r.m_rare->GroupKinds.clear();
    QStringList kinds;
    QString kind;
    if (VersionAtLeast(version, Gate("4.71"))) {
        const std::int32_t count = reader.readInt32();
        // A negative count, or one whose lines cannot fit in the remaining bytes, fails the record
        // before any line is read.
        if (count < 0 || !reader.canHold(count, KindLineSize))
            return false;
        // From 4.80 the lines are kept as stored. Between 4.71 and 4.80 only the first line is
        // kept, as a kind, and the rest are read past.
        const bool linesAsStored = VersionAtLeast(version, Gate("4.80"));
        for (std::int32_t i = 0; i < count; ++i) {
            const QString line = reader.readShortString(LongTextWidth);
            if (linesAsStored)
                kinds.append(line);
            else if (i == 0)
                kind = line;
        }
    } else if (VersionAtLeast(version, Gate("2.01"))) {
        kind = reader.readShortString(LongTextWidth);
    }
    // A lone kind becomes a line with an empty group name, so kind X is kept as ";X".
    if (!kind.isEmpty())
        kinds.append(QLatin1Char(';') + kind);
    r.PutRare(&TRecipeRareFields::GroupKinds, kinds);

    r.PutRare(&TRecipeRareFields::LastUsed, FiniteOrNone(reader.readDouble()));
    // Usage days are not part of the record, so a read leaves them empty.
    if (r.m_rare)
        r.m_rare->UsageDays.clear();
    if (VersionAtLeast(version, Gate("4.64")))
        r.PutRare(&TRecipeRareFields::Link, reader.readShortString(LongTextWidth));
    if (VersionAtLeast(version, Gate("3.00")))
        r.m_portionCategory = reader.readUInt8();
    r.m_name = reader.readShortString(LongTextWidth);
    if (VersionAtLeast(version, Gate("1.11")))
        r.m_portions = reader.readUInt8();
    if (VersionAtLeast(version, Gate("1.34")))
        r.PutRare(&TRecipeRareFields::Persons, reader.readShortString(LongTextWidth));
    r.m_preparationTime = FiniteOrNone(reader.readDouble());
    if (VersionAtLeast(version, Gate("3.03")))
        r.m_public = reader.readUInt8() != 0;
    r.m_originID = reader.readExtended();
    r.m_rating = reader.readUInt8();
    r.m_skill = reader.readUInt8();
    r.m_source = reader.readShortString(ShortTextWidth);
    r.m_timestamp = FiniteOrNone(reader.readDouble());
    if (r.m_additionTime == DateTimeValue::NoDate)
        r.m_additionTime = r.LastUsed() > 0 ? r.LastUsed() : r.m_timestamp;
    r.PutRare(&TRecipeRareFields::User, reader.readShortString(ShortTextWidth));
    if (VersionAtLeast(version, Gate("3.00")))
        r.PutRare(&TRecipeRareFields::WeightPerPortion, reader.readUInt16());
    for (int i = 0; i < TRecipeUserFields::Count; ++i) {
        const QString field = reader.readShortString(LongTextWidth);
        // A non-empty user field creates the rare block. Once the block exists, empty values are
        // stored too, so earlier values are replaced.
        if (r.m_rare || !field.isEmpty())
            r.RareForWrite().UserFields.Set(i, field);
    }
    // The fixed fields are checked once, here, before any nested block is read.
    if (!reader.ok())
        return false;

    // A list block that its items cut short is a damaged record: the record
    // fails, so that the file is kept and never written over with the rest lost.
    if (VersionAtLeast(version, Gate("1.30"))) {
        const auto ids = readBlock(reader);
        if (!ids)
            return false;
        r.m_groupIDs.Clear();
        if (!ids->isEmpty()) {
            BinaryReader block(*ids);
            if (!r.m_groupIDs.LoadFromStream(block))
                return false;
        }
    }
    const auto values = readBlock(reader);
    if (!values)
        return false;
    if (!values->isEmpty()) {
        // Every record has the block; a recipe keeps one only with a value in it.
        BinaryReader block(*values);
        // Values are read into a local object first. An existing block is overwritten, and a new
        // one is made only when some value is set.
        TFoodValues read(&r);
        read.ReadFromStream(block, version);
        if (r.m_values)
            *r.m_values = read;
        else if (read.HasAnyValue())
            r.m_values = std::make_unique<TFoodValues>(read);
        // Before 4.02 the alcohol content was part of the food values, so it is moved into the
        // rare fields.
        if (VersionBelow(version, Gate("4.02")))
            r.PutRare(&TRecipeRareFields::AlcoholContent, FiniteOrNone(read.LegacyAlcoholContent()));
    }
    const auto ingredients = readBlock(reader);
    if (!ingredients)
        return false;
    r.m_ingredients.Clear();
    if (!ingredients->isEmpty()) {
        BinaryReader block(*ingredients);
        if (!r.m_ingredients.LoadFromStream(block, version))
            return false;
    }
    const auto steps = readBlock(reader);
    if (!steps)
        return false;
    r.m_operations.Clear();
    if (!steps->isEmpty()) {
        BinaryReader block(*steps);
        if (!r.m_operations.LoadFromStream(block, version))
            return false;
    }
    const auto parts = readBlock(reader);
    if (!parts)
        return false;
    // The part list is cleared only when it exists, and is reached through Parts() only when the
    // block holds items.
    if (r.m_parts)
        r.m_parts->Clear();
    if (!parts->isEmpty()) {
        BinaryReader block(*parts);
        if (!r.Parts().LoadFromStream(block, version))
            return false;
    }
    return true;
}

bool TRecipeRecord::readPictures(BinaryReader &reader, const QString &version, std::uint8_t flags, TRecipe &r)
{
    // Without ReadPictures, and from 2.10 on, the block is only measured and skipped. Its position
    // is kept so that LoadFromRecipeFile can fetch it later.
    if (!(flags & TRecipe::ReadPictures) && VersionAtLeast(version, Gate("2.10"))) {
        r.m_pictureBlockPosition = reader.pos();
        const std::int32_t size = reader.readInt32();
        // A negative size, or one past the end of the bytes, fails the reader.
        if (reader.ok() && (size < 0 || !reader.skip(size)))
            reader.fail();
        // An empty block is all there is to read: a save then needs nothing of
        // the file for this recipe.
        if (reader.ok() && size == 0 && r.ImageCount() == 0)
            r.m_picturesLoaded = true;
        return reader.ok();
    }
    TRecipeImageList &images = r.Images();
    // Pictures arrive silently; the reader decides the recipe's state.
    const bool eventsWere = images.EventsEnabled();
    images.SetEventsEnabled(false);
    bool result = true;
    // Records before 2.10 hold at most one picture: an Int32 size, a kind byte, then size bytes. A
    // picture that does not decode makes the result false while the reader stays ok.
    if (VersionBelow(version, Gate("2.10"))) {
        const std::int32_t size = reader.readInt32();
        if (!reader.ok() || size < 0) {
            images.SetEventsEnabled(eventsWere);
            reader.fail();
            return false;
        }
        if (size > 0) {
            const std::uint8_t kind = reader.readUInt8();
            const QByteArray bytes = reader.readBytes(size);
            if (reader.ok()) {
                const QImage picture =
                    DecodePicture(bytes, kind == OldBitmapKind ? "BMP" : "JPEG",
                                  QSize(TRecipeImageList::PictureSize, TRecipeImageList::PictureSize));
                if (picture.isNull())
                    result = false;
                else
                    images.AddPicture(picture);
            }
        }
        r.m_picturesLoaded = true;
    } else {
        const auto block = readBlock(reader);
        // Only a block that could be read marks the pictures as loaded.
        if (block) {
            if (block->isEmpty()) {
                images.Clear();
            } else {
                BinaryReader pictures(*block);
                images.LoadFromStream(pictures, version);
            }
            r.m_picturesLoaded = true;
        }
    }
    images.SetEventsEnabled(eventsWere);
    return result && reader.ok();
}

qint64 TRecipeRecord::write(BinaryWriter &w, const TRecipe &r, const QByteArrayView *storedPictures)
{
    // Every gated field is always written, and flags and types take one byte each. Group kinds are
    // written as stored lines, so the record reads back correctly only under a version of at least
    // 4.80.
    w.writeDouble(r.m_additionTime);
    // Rare() stands for the empty block when the recipe has none, so every record carries all
    // fields.
    const TRecipeRareFields &rare = r.Rare();
    w.writeDouble(rare.AlcoholContent);
    w.writeUInt16(rare.Allergens.bits());
    w.writeDouble(rare.CaloricValue);
    w.writeShortString(rare.Comment, LongTextWidth);
    w.writeDouble(r.m_cookingTime);
    w.writeDouble(rare.CostPerPortion);
    w.writeUInt8(r.m_flags.bits());
    w.writeUInt8(r.m_types.bits());
    w.writeExtended(r.m_id);
    w.writeInt32(std::int32_t(rare.GroupKinds.size()));
    for (const QString &line : rare.GroupKinds)
        w.writeShortString(line, LongTextWidth);
    w.writeDouble(rare.LastUsed);
    w.writeShortString(rare.Link, LongTextWidth);
    w.writeUInt8(r.m_portionCategory);
    w.writeShortString(r.m_name, LongTextWidth);
    w.writeUInt8(r.m_portions);
    w.writeShortString(rare.Persons, LongTextWidth);
    w.writeDouble(r.m_preparationTime);
    w.writeUInt8(r.m_public ? 1 : 0);
    w.writeExtended(r.m_originID);
    w.writeUInt8(r.m_rating);
    w.writeUInt8(r.m_skill);
    w.writeShortString(r.m_source, ShortTextWidth);
    w.writeDouble(r.m_timestamp);
    w.writeShortString(rare.User, ShortTextWidth);
    w.writeUInt16(rare.WeightPerPortion);
    for (int i = 0; i < TRecipeUserFields::Count; ++i)
        w.writeShortString(rare.UserFields.At(i), LongTextWidth);

    writeBlock(w, r.m_groupIDs.Count() > 0, [&](BinaryWriter &b) { r.m_groupIDs.SaveToStream(b); });
    // The values block is always written, with default values when the recipe has none. The reader
    // keeps a block only when a value is set.
    writeBlock(w, true, [&](BinaryWriter &b) {
        static const TFoodValues noValues;
        (r.m_values ? *r.m_values : noValues).WriteToStream(b);
    });
    writeBlock(w, r.m_ingredients.Count() > 0, [&](BinaryWriter &b) { r.m_ingredients.SaveToStream(b); });
    writeBlock(w, r.m_operations.Count() > 0, [&](BinaryWriter &b) { r.m_operations.SaveToStream(b); });
    writeBlock(w, r.PartCount() > 0, [&](BinaryWriter &b) { r.m_parts->SaveToStream(b); });
    // The picture block comes last, and its start is returned so a caller can find it in the
    // written bytes.
    const qint64 pictureBlock = w.size();
    // Stored bytes are copied unchanged in place of the block.
    if (storedPictures)
        w.writeBytes(*storedPictures);
    else
        writeBlock(w, r.ImageCount() > 0, [&](BinaryWriter &b) { r.m_images->SaveToStream(b); });
    return pictureBlock;
}

bool TRecipe::ReadFromStream(BinaryReader &reader, const QString &version, std::uint8_t flags)
{
    // The record's start is kept so that LoadFromRecipeFile can reread it later.
    m_filePosition = reader.pos();
    if (flags & ReadData) {
        // Also counted before: a read that fails may have replaced texts already.
        Revise();
        if (!TRecipeRecord::readData(reader, version, *this))
            return false;
    } else {
        // The data is read past into a scratch copy; the recipe keeps its own.
        TRecipe scratch;
        // With notification off, the scratch copy reports nothing while its fields are set.
        scratch.m_notify = false;
        if (!TRecipeRecord::readData(reader, version, scratch))
            return false;
    }
    // Pictures go into this recipe in both cases, so a read without ReadData can load only the
    // pictures.
    const bool result = TRecipeRecord::readPictures(reader, version, flags, *this);
    if (!reader.ok())
        return false;
    if (flags & ReadData) {
        // A full read clears the modified mark that the field setters may have raised.
        m_modified = false;
        Revise();
    }
    return result;
}

bool TRecipe::WriteToStream(BinaryWriter &writer)
{
    // Writing a recipe whose pictures still wait in the old file would drop them.
    if (!m_picturesLoaded)
        return false;
    // The writer is memory that reaches a file only whole, through a temporary
    // file, so a record is never left half written in a file.
    TRecipeRecord::write(writer, *this, nullptr);
    m_modified = false;
    return true;
}

qint64 TRecipe::WriteDatabaseRecord(BinaryWriter &writer, QByteArrayView storedPictures)
{
    // Pictures that are neither loaded nor supplied would be lost, so -1 is returned and nothing
    // is written.
    if (!m_picturesLoaded && storedPictures.isEmpty())
        return -1;
    const qint64 pictureBlock = TRecipeRecord::write(writer, *this, m_picturesLoaded ? nullptr : &storedPictures);
    m_modified = false;
    return pictureBlock;
}

TFileResult TRecipe::LoadFromRecipeFile(const QString &fileName, std::uint8_t flags)
{
    if (!QFileInfo::exists(fileName))
        return TFileResult::Missing;
    // A negative position means no place for the record is known in the file.
    if (m_filePosition < 0)
        return TFileResult::SectionUnreadable;
    // Only the record is read, so a picture of the last recipe does not read the
    // whole database; a file cut short meanwhile reads short.
    FileRanges file(fileName);
    const std::optional<QByteArray> header = file.read(0, FileHeaderSize);
    if (!header)
        return TFileResult::ReadError;
    // The places are those of the file as the list read or wrote it: another
    // version, however alike, holds other bytes there.
    if (m_owner && m_owner->SourceStamp() && file.stamp() != m_owner->SourceStamp())
        return TFileResult::ReadError;
    if (!IsRecipeFileHeader(*header))
        return TFileResult::WrongKind;
    // The record ends with its picture block; without its place, with the file.
    qint64 end = file.size();
    // The picture position counts only when it lies at or after the record's start. For a block
    // size of 100 at 5000, the record ends at 5000 + 4 + 100 = 5104.
    if (m_pictureBlockPosition >= m_filePosition) {
        const std::optional<std::int32_t> blockSize = file.readInt32(m_pictureBlockPosition);
        if (!blockSize || *blockSize < 0)
            return TFileResult::ReadError;
        end = m_pictureBlockPosition + 4 + *blockSize;
    }
    const std::optional<QByteArray> record = file.read(m_filePosition, end - m_filePosition);
    if (!record)
        return TFileResult::ReadError;
    // The reader is given the record's file position as its base, so positions it reports line up
    // with the ones stored earlier.
    BinaryReader reader(*record, m_filePosition);
    // Read alone, the record's pictures are bounded by its own bytes.
    std::optional<TPictureBudget> pictures;
    // A budget is made, sized to the record's bytes, only when none is open already.
    if (!TPictureBudget::IsOpen())
        pictures.emplace(record->size());
    // The version is cut to six characters before the gates compare it.
    const QString version = HeaderVersion(*header, FileKind::Recipes).left(6);
    const bool notifyWas = m_notify;
    // Notification stays off for the whole read. Without ReadData the modified mark is restored as
    // well, since a picture-only load changes no data.
    m_notify = false;
    const bool modifiedWas = m_modified;
    const bool read = ReadFromStream(reader, version, flags);
    m_notify = notifyWas;
    if (!(flags & ReadData))
        m_modified = modifiedWas;
    return read ? TFileResult::Success : TFileResult::SectionUnreadable;
}
