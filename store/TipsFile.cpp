/*
 * Turns the tips file into its parts and back as one byte buffer. ReadTipsFile checks the header
 * and reads the count, the fixed-size records and the length-prefixed text, then repairs dates and
 * identifiers before handing the result over. TipsFileBytes writes the same layout, and
 * LoadTipsFile and SaveTipsFile add the file access around them.
 */
#include "TipsFile.h"

#include "model/FileHeader.h"
#include "model/Identifier.h"
#include "model/WholeRead.h"
#include "platform/BinaryReader.h"
#include "platform/Clock.h"
#include "platform/WholeFileCaps.h"
#include "platform/BinaryWriter.h"

#include <algorithm>
#include <cmath>

namespace {

// Wider than the tolerance within which two identifiers count as the same.
constexpr double IdentifierStep = 1e-8;

// A date that is no finite number is none; such an identifier becomes a new
// one, later than every other, so that each tip keeps a body of its own.
void replaceNonFiniteValues(std::vector<TTipRecord> &tips)
{
    // Starting from the current time makes every new identifier later than now and later than
    // every kept identifier. Only identifiers that SameID finds equal to themselves take part in
    // the maximum.
    double latest = Clock::now();
    for (TTipRecord &tip : tips) {
        if (!std::isfinite(tip.Date))
            tip.Date = 0.0;
        if (SameID(tip.ID, tip.ID))
            latest = std::max(latest, tip.ID);
    }
    for (TTipRecord &tip : tips) {
        if (!std::isfinite(tip.ID)) {
            // Each replacement steps IdentifierStep past the last, so two tips that both lacked a
            // number still get different identifiers.
            latest += IdentifierStep;
            tip.ID = latest;
        }
    }
}

}

TFileResult ReadTipsFile(const QByteArray &bytes, TTipsFileContent &content)
{
    BinaryReader reader(bytes);
    const QByteArrayView header = reader.peek(std::min<qsizetype>(bytes.size(), FileHeaderSize));
    // Only a header long enough to hold the kind can be judged the wrong kind; a 5-byte file fails
    // the skip below and reads as WriteError.
    if (header.size() >= FileKind::Tips.size() && !HasFileKind(header, FileKind::Tips))
        return TFileResult::WrongKind;
    // Every version reads alike; the version text is not used.
    if (!reader.skip(FileHeaderSize) || !HasFileKind(header, FileKind::Tips))
        return TFileResult::WriteError;

    const int count = reader.readUInt16();
    // Checked before the reserve, so a count that the remaining bytes cannot hold never allocates.
    if (!reader.canHold(count, TipRecordSize))
        return TFileResult::WriteError;
    TTipsFileContent read;
    read.Tips.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        TTipRecord tip;
        tip.Group = reader.readShortString(TipTextWidth);
        tip.Name = reader.readShortString(TipTextWidth);
        tip.Date = reader.readExtended();
        tip.ID = reader.readExtended();
        read.Tips.push_back(std::move(tip));
    }
    const std::int64_t length = reader.readInt64();
    // The length must fit in what is left; bytes after the text are not looked at.
    if (!reader.ok() || length < 0 || length > reader.remaining())
        return TFileResult::WriteError;
    read.Text = reader.readBytes(length);
    if (!reader.ok())
        return TFileResult::WriteError;
    replaceNonFiniteValues(read.Tips);
    // content is touched only here, so every failure above leaves the caller's content as it was.
    content = std::move(read);
    return TFileResult::Success;
}

TFileResult LoadTipsFile(const QString &fileName, TTipsFileContent &content)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(fileName, WholeFileCaps::Tips);
    if (!bytes)
        return TFileResult::CannotCreate;
    return ReadTipsFile(*bytes, content);
}

QByteArray TipsFileBytes(const std::vector<TTipRecord> &tips, QByteArrayView text)
{
    // Capping at MaxTipCount keeps the 16-bit count exact: 70000 tips write 65535 records and the
    // count 65535.
    const std::size_t count = std::min<std::size_t>(tips.size(), MaxTipCount);
    BinaryWriter writer;
    // The size is the header, a 2-byte count, 532 bytes per record, an 8-byte length and the text.
    // For example, 3 tips with 1000 text bytes reserve FileHeaderSize + 2 + 1596 + 8 + 1000.
    writer.reserve(FileHeaderSize + 2 + qint64(count) * TipRecordSize + 8 + text.size());
    writer.writeBytes(MakeFileHeader(ProgramFileVersion(), FileKind::Tips));
    writer.writeUInt16(std::uint16_t(count));
    for (std::size_t i = 0; i < count; ++i) {
        const TTipRecord &tip = tips[i];
        writer.writeShortString(tip.Group, TipTextWidth);
        writer.writeShortString(tip.Name, TipTextWidth);
        writer.writeExtended(tip.Date);
        writer.writeExtended(tip.ID);
    }
    writer.writeInt64(text.size());
    writer.writeBytes(text);
    return writer.bytes();
}

TFileResult SaveTipsFile(const QString &fileName, const std::vector<TTipRecord> &tips, QByteArrayView text)
{
    return SaveDataFile(fileName, TipsFileBytes(tips, text));
}
