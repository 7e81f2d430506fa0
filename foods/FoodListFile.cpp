/*
 * Reads and writes the calculator's food list files. LoadFoodList checks that the file exists and
 * reads it whole, then ReadFoodList checks the header's kind word, reads the 16-bit count and
 * reads fixed-size records into content. FoodListBytes lays out the header, the count and the
 * records, and SaveFoodList refuses lists the count cannot hold before handing the bytes to
 * SaveDataFile. Both readers reset content first, so a failed read never leaves rows from an
 * earlier call.
 */
#include "foods/FoodListFile.h"

#include "model/FileHeader.h"
#include "platform/BinaryReader.h"
#include "platform/WholeFileCaps.h"
#include "platform/BinaryWriter.h"

#include <QFileInfo>

#include <algorithm>

TFileResult ReadFoodList(const QByteArray &bytes, TFoodListContent &content)
{
    content = TFoodListContent();
    // start covers at most the header; a file shorter than the header gives a shorter view.
    const QByteArrayView start = QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), FileHeaderSize));
    const QByteArrayView kind(FileKind::FoodSelection.data(), FileKind::FoodSelection.size());
    // A file of a few bytes that match the kind word's beginning is a cut food list (ReadError);
    // an empty file or one that differs is WrongKind.
    if (start.size() < kind.size())
        // A file cut inside the kind word may still be one of ours.
        return !start.isEmpty() && kind.startsWith(start) ? TFileResult::ReadError : TFileResult::WrongKind;
    if (!HasFileKind(start, FileKind::FoodSelection))
        return TFileResult::WrongKind;
    // The kind word is present but the header is incomplete.
    if (start.size() < FileHeaderSize)
        return TFileResult::ReadError;

    // Every version reads alike; the version text is not used.
    BinaryReader reader(bytes);
    reader.skip(FileHeaderSize);
    // HeaderRead is set before the count is read, so a file that ends right after its header still
    // reports a read header along with ReadError.
    content.HeaderRead = true;
    std::vector<TFoodListRow> &rows = content.Rows;
    const int count = reader.readUInt16();
    if (!reader.ok())
        return TFileResult::ReadError;
    // Only the records that are there are read, so a bogus count allocates nothing.
    for (int i = 0; i < count && reader.remaining() >= FoodListRowSize; ++i) {
        TFoodListRow row;
        row.Amount = reader.readDouble();
        row.Unit = reader.readShortString(FoodListUnitWidth);
        row.Name = reader.readShortString(FoodListNameWidth);
        row.FoodID = reader.readExtended();
        rows.push_back(std::move(row));
    }
    // A count of 0 with no records is a success with an empty list.
    return int(rows.size()) == count ? TFileResult::Success : TFileResult::ReadError;
}

TFileResult LoadFoodList(const QString &fileName, TFoodListContent &content)
{
    content = TFoodListContent();
    if (!QFileInfo(fileName).isFile())
        return TFileResult::Missing;
    const std::optional<QByteArray> bytes = BinaryReader::readFile(fileName, WholeFileCaps::FoodSelection);
    if (!bytes)
        return TFileResult::ReadError;
    return ReadFoodList(*bytes, content);
}

QByteArray FoodListBytes(const std::vector<TFoodListRow> &rows)
{
    // The count is clamped so the 16-bit cast cannot wrap; FoodListBytes on its own drops the rows
    // past 65535.
    const std::size_t count = std::min<std::size_t>(rows.size(), MaxFoodListRows);
    BinaryWriter writer;
    // Header, two count bytes and 355 bytes per row; two rows reserve FileHeaderSize + 712 bytes.
    writer.reserve(FileHeaderSize + 2 + qint64(count) * FoodListRowSize);
    writer.writeBytes(MakeFileHeader(ProgramFileVersion(), FileKind::FoodSelection));
    writer.writeUInt16(std::uint16_t(count));
    for (std::size_t i = 0; i < count; ++i) {
        const TFoodListRow &row = rows[i];
        writer.writeDouble(row.Amount);
        writer.writeShortString(row.Unit, FoodListUnitWidth);
        writer.writeShortString(row.Name, FoodListNameWidth);
        writer.writeExtended(row.FoodID);
    }
    return writer.bytes();
}

TFileResult SaveFoodList(const QString &fileName, const std::vector<TFoodListRow> &rows)
{
    // Checking here keeps an oversized list from being cut to 65535 rows without notice.
    if (rows.size() > std::size_t(MaxFoodListRows))
        return TFileResult::WriteError;
    return SaveDataFile(fileName, FoodListBytes(rows));
}
