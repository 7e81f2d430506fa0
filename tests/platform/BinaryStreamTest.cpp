/*
 * Tests the little-endian binary encoding. Extended converts doubles to and from the ten-byte x87
 * format. BinaryWriter appends fixed-width numbers, width-bounded short strings and
 * length-prefixed blocks to a growing buffer, and saves it through an atomic write. BinaryReader
 * reads the same values back from memory or from a file read in pieces. A read past the end, or
 * past the size the file had when opened, fails the reader, and it then gives zeros and stays
 * failed. The memory-bound cases run in child processes with CPU and memory limits, which report
 * their peak growth.
 */
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Extended.h"
#include "platform/WholeFileCaps.h"
#include "ResourceLimit.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Turns hex text into bytes, so byte expectations stay short.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Copies the ten bytes Extended produces into a QByteArray, so they can be compared and printed as
// hex.
QByteArray extendedBytes(double value)
{
    const auto bytes = Extended::fromDouble(value);
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), 10);
}

}

TEST(Extended, EncodesAsAnX87Stores)
{
    const struct { double value; const char *bytes; } cases[] = {
        {0.0, "00000000000000000000"},
        {-0.0, "00000000000000000080"},
        {1.0, "0000000000000080ff3f"},
        {-2.0, "000000000000008000c0"},
        {45000.5, "000000000080c8af0e40"},
        // 12 March 2024, 13:45:30
        {45363.573263888889, "00c0166cc19233b10e40"},
    };
    // Each encoding is compared as hex text, and the value is printed on failure.
    for (const auto &c : cases)
        EXPECT_EQ(extendedBytes(c.value).toHex(), QByteArray(c.bytes)) << c.value;
}

TEST(Extended, AgreesWithTheMachinesLongDouble)
{
#if defined(__x86_64__) || defined(__i386__)
    // Covers the exponent limits: the smallest subnormal, the smallest normal and the largest
    // finite double, along with ordinary values.
    const double values[] = {0.1, 1e-300, 4.9e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                             -123456.789, 45363.573263888889, 3.0e10};
    for (double value : values) {
        // Widening a double to long double is exact, so the machine's own encoding is the
        // reference.
        const long double wide = value;
        unsigned char expected[10];
        // Only ten bytes are copied, because on x86 a long double takes more storage than its ten
        // significant bytes.
        std::memcpy(expected, &wide, 10);
        EXPECT_EQ(extendedBytes(value), QByteArray(reinterpret_cast<const char *>(expected), 10)) << value;
        // Converting back must give the very same double.
        EXPECT_EQ(Extended::toDouble(Extended::fromDouble(value)), value);
    }
#else
    GTEST_SKIP() << "long double is not the x87 format here";
#endif
}

TEST(Extended, RoundsWiderValuesToNearestDouble)
{
#if defined(__x86_64__) || defined(__i386__)
    // The values need rounding (1/3), overflow the double range (1e4000 becomes infinity),
    // underflow it (1e-4000 becomes 0) or land among the subnormals (-2.5e-310).
    const long double values[] = {1.0L / 3.0L, 1e4000L, 1e-4000L, -2.5e-310L, 45000.5L + 1e-12L};
    for (long double value : values) {
        Extended::Bytes bytes;
        std::memcpy(bytes.data(), &value, 10);
        // The compiler's own long double to double conversion is the expected result, so the
        // rounding must match it.
        EXPECT_EQ(Extended::toDouble(bytes), static_cast<double>(value)) << double(value);
    }
#else
    GTEST_SKIP() << "long double is not the x87 format here";
#endif
}

TEST(Extended, InfinityAndNotANumber)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Extended::toDouble(Extended::fromDouble(inf)), inf);
    EXPECT_EQ(Extended::toDouble(Extended::fromDouble(-inf)), -inf);
    // NaN is checked with isnan, because NaN never compares equal to itself.
    EXPECT_TRUE(std::isnan(Extended::toDouble(Extended::fromDouble(std::nan("")))));
}

TEST(BinaryStream, WritesLittleEndianAndReadsBack)
{
    BinaryWriter writer;
    writer.writeInt8(-2);
    writer.writeUInt16(0x1234);
    writer.writeInt32(-1);
    writer.writeInt64(0x0102030405060708);
    writer.writeDouble(1.5);
    writer.writeExtended(45000.5);
    // A short string is written as a length byte followed by exactly the width in bytes; "Käse"
    // has four characters, so its fifth byte is zero.
    writer.writeShortString(u"K\u00e4se", 5);
    // A block is a four-byte length followed by its bytes.
    writer.writeBlock("xyz");
    EXPECT_EQ(writer.bytes().toHex(),
              QByteArray("fe" "3412" "ffffffff" "0807060504030201" "000000000000f83f"
                         "000000000080c8af0e40" "044be4736500" "03000000" "78797a"));

    BinaryReader reader(writer.bytes());
    EXPECT_EQ(reader.readInt8(), -2);
    EXPECT_EQ(reader.readUInt16(), 0x1234);
    EXPECT_EQ(reader.readInt32(), -1);
    EXPECT_EQ(reader.readInt64(), 0x0102030405060708);
    EXPECT_EQ(reader.readDouble(), 1.5);
    EXPECT_EQ(reader.readExtended(), 45000.5);
    EXPECT_EQ(reader.readShortString(5), QStringView(u"K\u00e4se").toString());
    EXPECT_EQ(reader.readBlock(), QByteArray("xyz"));
    EXPECT_TRUE(reader.ok());
    // Every byte was consumed with no failure.
    EXPECT_TRUE(reader.atEnd());
}

TEST(BinaryStream, ShortStringIsCutToItsWidth)
{
    BinaryWriter writer;
    writer.writeShortString(u"abcdef", 3);
    // The six characters are cut to the width of three, and the length byte says 3.
    EXPECT_EQ(writer.bytes(), hex("03616263"));
    // A length byte beyond the width reads only the width.
    BinaryReader reader(hex("09616263"));
    EXPECT_EQ(reader.readShortString(3), QStringLiteral("abc"));
}

TEST(BinaryStream, ReadingPastTheEndFailsAndStaysFailed)
{
    BinaryReader reader(hex("0102"));
    // Asks for four bytes where two remain, so the read gives 0 and the reader fails.
    EXPECT_EQ(reader.readInt32(), 0);
    EXPECT_FALSE(reader.ok());
    EXPECT_EQ(reader.readUInt8(), 0);
    // A failed reader reads zeros and reports nothing remaining.
    EXPECT_EQ(reader.remaining(), 0);
}

TEST(BinaryStream, HugeLengthsFailWithoutAllocating)
{
    // The length field claims nearly 2^31 bytes with one byte behind it, so the read fails before
    // any buffer of that size is made.
    BinaryReader block(hex("ffffff7f00"));
    EXPECT_TRUE(block.readBlock().isEmpty());
    EXPECT_FALSE(block.ok());

    // A length that is negative as a signed 32-bit number fails as well.
    BinaryReader negative(hex("ffffffff00"));
    EXPECT_TRUE(negative.readBlock().isEmpty());
    EXPECT_FALSE(negative.ok());

    BinaryReader counts(hex("0000000000000000"));
    // Eight bytes hold 2 records of 4 bytes but not 3, and the failed check also fails the reader.
    EXPECT_TRUE(counts.canHold(2, 4));
    EXPECT_FALSE(counts.canHold(3, 4));
    EXPECT_FALSE(counts.ok());
}

TEST(BinaryStream, SaveReplacesTheFileWholeAndFailsCleanly)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("stream"));
    const QString path = folder + QStringLiteral("/data.bin");
    // Saving twice replaces the content whole; the read below, capped at 16 bytes, sees only the
    // second.
    ASSERT_TRUE(BinaryWriter::saveFile(path, "first"));
    ASSERT_TRUE(BinaryWriter::saveFile(path, "second"));
    EXPECT_EQ(BinaryReader::readFile(path, 16).value(), QByteArray("second"));
    EXPECT_FALSE(BinaryWriter::saveFile(folder + QStringLiteral("/missing/data.bin"), "x"));
    // A missing file gives no value at all, not empty bytes.
    EXPECT_FALSE(BinaryReader::readFile(folder + QStringLiteral("/none.bin"), 16).has_value());
}

// Reading on after the size the file had when opened, in case it grew, takes
// no buffer as large as the bound on growth.
TEST(BinaryStream, ReadingASmallFileWholeNeedsLittleMemory)
{
    const QString path = TestEnvironment::makeTempFolder(QStringLiteral("small-read")) + QStringLiteral("/data.bin");
    ASSERT_TRUE(BinaryWriter::saveFile(path, "klein"));
    // Bound of 16 MiB.
    constexpr long long Bound = 16LL << 20;
    const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 5, .memoryBytes = Bound}, [&] {
        // The MealPlan cap is far larger than these five bytes, and reading must not reserve a
        // buffer of that size.
        return BinaryReader::readFile(path, WholeFileCaps::MealPlan) == QByteArray("klein") ? 0 : 1;
    });
    EXPECT_EQ(usage.ExitCode, 0);
    EXPECT_LT(usage.PeakGrowthBytes, Bound);
}

// A file is read whole up to the cap of its kind and refused one byte over,
// before its buffer is made: a sparse file larger than memory is refused at
// once and takes none.
TEST(BinaryStream, AWholeFileIsReadUpToItsCap)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("capped-read"));
    const QString path = folder + QStringLiteral("/data.bin");
    ASSERT_TRUE(BinaryWriter::saveFile(path, "zwölf Bytes"));
    // The size is taken from the file, since "zwölf" needs more than one byte for ö in UTF-8.
    const qint64 size = QFileInfo(path).size();
    EXPECT_EQ(BinaryReader::readFile(path, size).value_or(QByteArray()), QByteArray("zwölf Bytes"));
    // One byte under the size is refused outright.
    EXPECT_FALSE(BinaryReader::readFile(path, size - 1).has_value());

    const QString huge = folder + QStringLiteral("/huge.men");
    QFile sparse(huge);
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    // Resizing to 64 GiB writes no data, so the file takes almost no disk yet reports a size
    // beyond the memory bound.
    ASSERT_TRUE(sparse.resize(qint64(64) << 30));
    sparse.close();
    constexpr long long Bound = 64LL << 20;
    const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 5, .memoryBytes = Bound}, [&] {
        // Exit code 0 means the file was refused.
        return BinaryReader::readFile(huge, WholeFileCaps::MealPlan).has_value() ? 1 : 0;
    });
    EXPECT_EQ(usage.ExitCode, 0);
    EXPECT_LT(usage.PeakGrowthBytes, Bound);
}

// Records that do not fit the pieces evenly, and a block larger than a piece,
// read from the file as from its bytes.
TEST(BinaryStream, AFileReadInPiecesReadsAsItsBytes)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("pieces"));
    const QString path = folder + QStringLiteral("/data.bin");
    // Each record is 4 + 8 + 1 = 13 bytes, so 200000 of them make 2,600,000 bytes.
    constexpr int Records = 200000;
    BinaryWriter writer;
    for (int i = 0; i < Records; ++i) {
        writer.writeInt32(i);
        writer.writeDouble(i * 0.5);
        writer.writeUInt8(std::uint8_t(i));
    }
    const QByteArray large(3 << 20, 'b');
    writer.writeBlock(large);
    writer.writeInt32(7);
    ASSERT_TRUE(writer.save(path));

    std::optional<BinaryReader> reader = BinaryReader::openFile(path);
    ASSERT_TRUE(reader.has_value());
    // The reader reports the same total size as the writer.
    EXPECT_EQ(reader->size(), writer.size());
    int firstDifferent = -1;
    // The loop stops at the first mismatch instead of reporting every later record.
    for (int i = 0; i < Records && firstDifferent < 0; ++i) {
        if (reader->readInt32() != i || reader->readDouble() != i * 0.5 || reader->readUInt8() != std::uint8_t(i))
            firstDifferent = i;
    }
    EXPECT_EQ(firstDifferent, -1);
    // The reader stands at 200000 × 13 = 2,600,000, just before the block.
    EXPECT_EQ(reader->pos(), qint64(Records) * 13);
    EXPECT_EQ(reader->readBlock(), large);
    EXPECT_EQ(reader->readInt32(), 7);
    EXPECT_TRUE(reader->ok());
    EXPECT_TRUE(reader->atEnd());
    // A read past the end gives 0 and fails the reader.
    EXPECT_EQ(reader->readInt32(), 0);
    EXPECT_FALSE(reader->ok());
    EXPECT_FALSE(BinaryReader::openFile(folder + QStringLiteral("/none.bin")).has_value());

    // A file ends where its reads end, and one is given up on midway.
    const QByteArray small = writer.bytes().first(100);
    ASSERT_TRUE(BinaryWriter::saveFile(path, small));
    std::optional<BinaryReader> shortFile = BinaryReader::openFile(path);
    ASSERT_TRUE(shortFile.has_value());
    // Reading exactly the file's 100 bytes leaves the reader at its end without failing.
    EXPECT_EQ(shortFile->readBytes(100), small);
    EXPECT_TRUE(shortFile->atEnd());
    // Restores the large file, so the reader below is dropped with most of its content still
    // unread.
    ASSERT_TRUE(writer.save(path));
    std::optional<BinaryReader> abandoned = BinaryReader::openFile(path);
    ASSERT_TRUE(abandoned.has_value());
    // The first record is 0, after which the reader goes out of scope.
    EXPECT_EQ(abandoned->readInt32(), 0);
}

// A file that gives more than the size it had when opened, grown meanwhile or
// without end, fails the reader before any byte past that size is read.
TEST(BinaryStream, AFileReadInPiecesStopsAtTheSizeItWasOpenedWith)
{
    const QString path = TestEnvironment::makeTempFolder(QStringLiteral("grown")) + QStringLiteral("/data.bin");
    // 3 MiB plus 100 bytes is the size at open.
    const qint64 opened = (qint64(3) << 20) + 100;
    ASSERT_TRUE(BinaryWriter::saveFile(path, QByteArray(opened, 'a')));
    std::optional<BinaryReader> reader = BinaryReader::openFile(path);
    ASSERT_TRUE(reader.has_value());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    // Appends 4 MiB after the reader was opened.
    ASSERT_EQ(file.write(QByteArray(qint64(4) << 20, 'b')), qint64(4) << 20);
    file.close();
    // Reads until the reader fails or passes the grown size, whichever comes first.
    while (reader->ok() && reader->pos() < opened + (qint64(4) << 20))
        (void)reader->readInt32();
    EXPECT_FALSE(reader->ok());
    // The reader fails without its position passing the size it was opened with, and its size
    // stays that value.
    EXPECT_LE(reader->pos(), opened);
    EXPECT_EQ(reader->size(), opened);
}

// Bytes handed out stay as they were while the writer writes on into its room,
// and memory handed back is written from its start.
TEST(BinaryStream, AWriterKeepsBytesItHandedOutAndReusesMemory)
{
    BinaryWriter writer;
    writer.writeInt32(1);
    // Takes a copy before the patch, to show that handed-out bytes stay as they were.
    const QByteArray first = writer.bytes();
    // Overwrites the first four bytes in place.
    writer.patchInt32(0, 2);
    writer.writeUInt8(3);
    EXPECT_EQ(first, hex("01000000"));
    EXPECT_EQ(writer.bytes(), hex("0200000003"));
    writer.writeDouble(1.0);
    writer.writeSingle(1.0f);
    writer.writeShortString(QStringLiteral("Äpfel€"), 8);
    EXPECT_EQ(writer.bytes(), hex("0200000003000000000000f03f0000803f06c47066656c800000"));

    QByteArray taken = writer.take();
    // 4 + 1 + 8 + 4 + (1 + 8) = 26 bytes; take leaves the writer empty.
    EXPECT_EQ(taken.size(), 26);
    EXPECT_EQ(writer.size(), 0);
    const char *memory = taken.constData();
    // The array is emptied but its allocation kept, so the writer can be given the same memory.
    taken.resize(0);
    writer.reuse(std::move(taken));
    writer.writeInt16(-2);
    EXPECT_EQ(writer.bytes(), hex("feff"));
    // The same data pointer shows the writer wrote into the memory it was handed.
    EXPECT_EQ(writer.bytes().constData(), memory);
    // Copies write on apart from each other.
    BinaryWriter copy = writer;
    copy.writeUInt8(1);
    writer.writeUInt8(2);
    BinaryWriter moved = std::move(copy);
    moved.writeUInt8(3);
    EXPECT_EQ(writer.bytes(), hex("feff02"));
    EXPECT_EQ(moved.bytes(), hex("feff0103"));
    writer.clear();
    // 100000 four-byte values give 400000 bytes, forcing the buffer to grow many times from its
    // cleared state.
    for (int i = 0; i < 100000; ++i)
        writer.writeInt32(i);
    EXPECT_EQ(writer.size(), 400000);
    EXPECT_EQ(BinaryReader(writer.bytes()).readInt32(), 0);
}

TEST(BinaryStream, AFileCutShortWhileReadInPiecesFails)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("pieces"));
    const QString path = folder + QStringLiteral("/data.bin");
    BinaryWriter writer;
    // (3 << 20) / 4 values fill 3 MiB, each value standing at four times its own offset.
    for (int i = 0; i < (3 << 20) / 4; ++i)
        writer.writeInt32(i);
    ASSERT_TRUE(writer.save(path));

    std::optional<BinaryReader> reader = BinaryReader::openFile(path);
    ASSERT_TRUE(reader.has_value());
    // The first read loads the first piece while the file is still whole.
    EXPECT_EQ(reader->readInt32(), 0);
    // 3 << 19 is 1.5 MiB, the length the file is cut to.
    constexpr qint64 Kept = 3 << 19;
    ASSERT_TRUE(QFile::resize(path, Kept));
    qint64 lastGood = 0;
    while (reader->ok() && reader->pos() < writer.size()) {
        const std::int32_t value = reader->readInt32();
        // After reading the value i the position is 4i + 4, so a good value equals pos / 4 - 1.
        if (reader->ok() && value == reader->pos() / 4 - 1)
            lastGood = reader->pos();
    }
    EXPECT_FALSE(reader->ok());
    // The piece read ahead may hold the bytes from before the cut.
    EXPECT_GE(lastGood, Kept);
    // 2 << 20 is 2 MiB.
    EXPECT_LE(lastGood, qint64(2) << 20);
    // A piece read while the cut happens may end in the zeros the cut leaves.
    EXPECT_GE(reader->size(), lastGood);
    EXPECT_LE(reader->size(), qint64(2) << 20);

    // A length beyond the file fails.
    std::optional<BinaryReader> huge = BinaryReader::openFile(path);
    ASSERT_TRUE(huge.has_value());
    // Asks for 2^40 bytes, far beyond the file's size.
    EXPECT_TRUE(huge->readBytes(qint64(1) << 40).isEmpty());
    EXPECT_FALSE(huge->ok());
}
