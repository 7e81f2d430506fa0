/*
 * Reads and writes one food record. Each field is read only from the file version its gate names,
 * so older records leave it at the new food's value, while writing always produces the full
 * current layout. Identifiers and stock values are normalised as they are read, and KeysChanged
 * follows once the name and identifier are in. After the fixed fields, a length-prefixed block
 * carries the food values. From 2.30 a picture row follows, whose bytes are kept as stored until
 * the picture is needed.
 */
#include "Food.h"

#include "model/Dealer.h"
#include "model/FileHeader.h"
#include "model/FoodList.h"
#include "model/FoodRoutines.h"
#include "model/PictureRoutines.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "util/NumberBounds.h"

namespace {

// The picture row's format byte.
constexpr std::uint8_t BitmapFormat = 0;
// This byte goes before the encoded bytes, and the row's Int32 length does not count it.
constexpr std::uint8_t PngFormat = 1;

TSubstanceCharacter characterFromByte(std::uint8_t value)
{
    // A byte beyond the known characters reads as chUnknown.
    return value < SubstanceCharacterCount ? TSubstanceCharacter(value) : TSubstanceCharacter::chUnknown;
}

TStockUnit stockUnitFromByte(std::uint8_t value)
{
    // A byte beyond Pieces reads as Gram.
    return value <= std::uint8_t(TStockUnit::Pieces) ? TStockUnit(value) : TStockUnit::Gram;
}

// Identifiers that cannot be one are dropped, so no look-up ever meets them.
TItemID identifier(double value)
{
    return FiniteOrNone(value, NoID);
}

}

void TFood::NormalizeStock()
{
    // No stock is -1; so is one that is no finite number.
    for (double *stock : {&m_stock, &m_minStock}) {
        // The test is false for negatives and for the -1 given to non-finite values, so -3 becomes
        // -1 while 0 stays 0.
        if (!(FiniteOrNone(*stock, -1.0) >= 0))
            *stock = -1.0;
    }
}

void TFood::ReadDealerName(const QString &name)
{
    // The identifier is cleared first, so an empty name or a missing dealer list leaves the food
    // without a dealer.
    m_dealerID = NoID;
    if (name.isEmpty() || !m_owner || !m_owner->Dealers())
        return;
    TDealerList &dealers = *m_owner->Dealers();
    const TDealer *dealer = dealers.FindByName(name);
    // An unknown dealer name is added to the dealer list. A null result is checked.
    if (!dealer)
        dealer = dealers.AddNamed(name);
    if (dealer)
        m_dealerID = dealer->ID();
}

bool TFood::ReadFromStream(BinaryReader &reader, const QString &version)
{
    const auto from = [&version](const char *gate) { return VersionAtLeast(version, QLatin1StringView(gate)); };

    if (from("4.02"))
        m_alcoholContent = FiniteOrNone(reader.readDouble());
    if (from("4.30")) {
        const std::uint16_t allergens = reader.readUInt16();
        // Records from 4.30 up to before 4.62 use an older allergen bit layout, which is converted
        // here.
        m_allergens = from("4.62") ? TAllergens::fromBits(allergens) : ConvertOldAllergens(allergens);
    }
    if (from("2.00")) {
        m_bls = reader.readShortString(20);
        m_caloricValue = FiniteOrNone(reader.readDouble());
        m_character = characterFromByte(reader.readUInt8());
    }
    if (from("2.30"))
        m_comment = reader.readShortString(255);
    if (from("1.50"))
        m_costPerUnit = FiniteOrNone(reader.readDouble());
    if (from("3.01"))
        m_dealerID = identifier(reader.readExtended());
    else
        ReadDealerName(reader.readShortString(80));
    if (from("2.03"))
        m_ean = reader.readShortString(20);
    if (from("3.00"))
        m_sourceURL = reader.readShortString(255);
    const std::uint8_t flags = reader.readUInt8();
    // Flags have three layouts: before 2.30, before 4.30 and current. The current one keeps only
    // the low four bits.
    if (!from("2.30"))
        m_flags = ConvertOldFoodFlags(flags);
    else if (!from("4.30"))
        m_flags = ConvertFoodFlagsV430(flags);
    else
        m_flags = TFoodFlags::fromBits(std::uint8_t(flags & 0x0F));
    // Vegan always implies vegetarian, whatever the stored bits say.
    if (m_flags.contains(TFoodFlag::ffVegan))
        m_flags.include(TFoodFlag::ffVegetarian);
    if (from("2.01"))
        m_groupID = identifier(reader.readExtended());
    else
        m_oldGroupIndex = reader.readInt32();
    m_id = identifier(reader.readExtended());
    if (from("2.01"))
        m_kind = reader.readShortString(255);
    if (from("3.00"))
        m_manufacturer = reader.readShortString(255);
    m_name = reader.readShortString(255);
    if (from("4.60")) {
        // Minimum stock and stock are read raw, and NormalizeStock below corrects them.
        m_minStock = reader.readDouble();
        m_shopQuantity = FiniteOrNone(reader.readDouble());
        m_stock = reader.readDouble();
        m_stockUnit = stockUnitFromByte(reader.readUInt8());
    }
    if (from("3.00"))
        m_trademark = reader.readShortString(255);
    m_modified = reader.readDouble();
    if (from("2.00"))
        m_weightPerUnit = FiniteOrNone(reader.readDouble());
    NormalizeStock();
    // KeysChanged comes after both the identifier and the name are read.
    KeysChanged();
    if (!reader.ok())
        return false;

    const std::int32_t valuesLength = reader.readInt32();
    // The length is checked against the data left before any bytes are read.
    if (valuesLength < 0 || !reader.canHold(valuesLength, 1))
        return false;
    if (valuesLength > 0) {
        // The values are parsed from their own reader, so the record moves on by exactly the block
        // length, however much of it the parse uses.
        BinaryReader values(reader.readBytes(valuesLength));
        if (!m_foodValues->ReadFromStream(values, version))
            return false;
    }
    if (!from("4.02"))
        m_alcoholContent = m_foodValues->LegacyAlcoholContent();

    bool ok = true;
    if (from("2.30"))
        ReadPictureRow(reader, ok);
    return ok && reader.ok();
}

void TFood::ReadPictureRow(BinaryReader &reader, bool &ok)
{
    m_hasPicture = false;
    m_picture = QImage();
    m_storedPicture = TStoredPicture();
    const std::int32_t length = reader.readInt32();
    // A zero length means no picture, and then no format byte follows.
    if (length == 0)
        return;
    const std::uint8_t format = reader.readUInt8();
    if (length < 0 || !reader.canHold(length, 1)) {
        ok = false;
        return;
    }
    const QByteArray data = reader.readBytes(length);
    // The row's length keeps the record in step, so a picture this program
    // cannot show is kept as it is and costs nothing more.
    m_storedPicture = TStoredPicture(char(format) + data, QSize(PictureWidth, PictureHeight));
    m_hasPicture = true;
}

void TFood::WriteToStream(BinaryWriter &writer, bool asPng) const
{
    // Every field is written, whatever version the record was read from.
    writer.writeDouble(m_alcoholContent);
    writer.writeUInt16(m_allergens.bits());
    writer.writeShortString(m_bls, 20);
    writer.writeDouble(m_caloricValue);
    writer.writeUInt8(std::uint8_t(m_character));
    writer.writeShortString(m_comment, 255);
    writer.writeDouble(m_costPerUnit);
    writer.writeExtended(m_dealerID);
    writer.writeShortString(m_ean, 20);
    writer.writeShortString(m_sourceURL, 255);
    writer.writeUInt8(m_flags.bits());
    writer.writeExtended(m_groupID);
    writer.writeExtended(m_id);
    writer.writeShortString(m_kind, 255);
    writer.writeShortString(m_manufacturer, 255);
    writer.writeShortString(m_name, 255);
    writer.writeDouble(m_minStock);
    writer.writeDouble(m_shopQuantity);
    writer.writeDouble(m_stock);
    writer.writeUInt8(std::uint8_t(m_stockUnit));
    writer.writeShortString(m_trademark, 255);
    writer.writeDouble(m_modified);
    writer.writeDouble(m_weightPerUnit);

    BinaryWriter values;
    m_foodValues->WriteToStream(values);
    writer.writeBlock(values.bytes());

    // With no picture only a zero length is written, matching the early return in ReadPictureRow.
    if (!m_hasPicture) {
        writer.writeInt32(0);
        return;
    }
    if (!m_storedPicture.IsEmpty()) {
        // The stored bytes include the format byte, so 101 stored bytes give a length of 100.
        writer.writeInt32(std::int32_t(m_storedPicture.Bytes().size() - 1));
        writer.writeBytes(m_storedPicture.Bytes());
        return;
    }
    // Only a picture with no stored bytes is encoded, in PNG or bitmap format as asked.
    const QByteArray picture = EncodePicture(Picture(), asPng);
    writer.writeInt32(std::int32_t(picture.size()));
    writer.writeUInt8(asPng ? PngFormat : BitmapFormat);
    writer.writeBytes(picture);
}
