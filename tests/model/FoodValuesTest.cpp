/*
 * Tests TFoodValues, a block of nutrient amounts addressed by numeric code. It covers reading and
 * writing the binary block for each file version, owner notifications, arithmetic, value texts,
 * settings sections and ParseNutrientText. Streams are built by hand with BinaryWriter and read
 * back with BinaryReader, so the expected numbers fix which stored double lands at which code.
 * RecordingOwner logs the owner callbacks in order, so a notification sequence can be compared as
 * a plain string list.
 */
#include "model/FoodValues.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "util/IniList.h"

#include <gtest/gtest.h>

namespace {

// Appends "before" or "changed" to calls for each callback, so a test can compare the exact order
// of BeforeChange and Changed against a QStringList.
struct RecordingOwner : TFoodValuesOwner {
    void BeforeChange() override { calls << QStringLiteral("before"); }
    void Changed() override { calls << QStringLiteral("changed"); }
    QStringList calls;
};

// A stored block of count doubles holding 1, 2, 3, ... in stream order.
QByteArray numberedBlock(int count)
{
    // Each double equals its 1-based position, so a value read back names the slot it came from;
    // Sodium reading 24 means it was taken from the 24th double.
    BinaryWriter writer;
    for (int i = 1; i <= count; ++i)
        writer.writeDouble(i);
    return writer.bytes();
}

}

TEST(FoodValues, BlockLengthsOfEveryVersion)
{
    struct Case {
        const char *version;
        int doubles;
        double alcohol;
        double carbohydrate; // code 12
        double sodium;       // code 35
        double sugar;        // code 16
        double calcium;      // code 25
    };
    const Case cases[] = {
        {"4.9.1", 26, 0, 1, 24, 5, 14},
        {"4.02", 26, 0, 1, 24, 5, 14},
        {"???", 26, 0, 1, 24, 5, 14},
        {"4.01", 27, 1, 2, 25, 6, 15},
        {"2.31", 27, 1, 2, 25, 6, 15},
        {"2.30", 14, 1, 2, 0, 6, 0},
        {"2.25", 14, 1, 2, 0, 6, 0},
        {"2.20", 15, 1, 2, 6, 7, 0},
        {"2.10", 15, 1, 2, 6, 7, 0},
        {"2.00", 15, 1, 2, 6, 7, 0},
        {"1.99", 16, 1, 3, 7, 8, 0},
    };
    // Each version must consume exactly its block (atEnd) and must fail on one double less, so the
    // length per version is pinned down as well as the offsets.
    for (const Case &c : cases) {
        const QString version = QString::fromLatin1(c.version);
        TFoodValues values;
        BinaryReader reader(numberedBlock(c.doubles));
        ASSERT_TRUE(values.ReadFromStream(reader, version)) << c.version;
        EXPECT_TRUE(reader.atEnd()) << c.version;
        // The 27-double layouts of 2.31 to 4.01 start with the alcohol slot, so every nutrient
        // sits one slot later than in the 26-double layout: carbohydrate 2 instead of 1, sodium 25
        // instead of 24.
        EXPECT_EQ(values.LegacyAlcoholContent(), c.alcohol) << c.version;
        EXPECT_EQ(values.Carbohydrate(), c.carbohydrate) << c.version;
        EXPECT_EQ(values.Sodium(), c.sodium) << c.version;
        EXPECT_EQ(values.Sugar(), c.sugar) << c.version;
        EXPECT_EQ(values.Calcium(), c.calcium) << c.version;

        // The object filled above is reused here; only the false return is checked, not what it
        // holds afterwards.
        BinaryReader shortBlock(numberedBlock(c.doubles - 1));
        EXPECT_FALSE(values.ReadFromStream(shortBlock, version)) << c.version;
    }
}

// The writer produces the 26-double layout: 26 * 8 = 208 bytes, code 12 in the first slot and code
// 37 in the 26th, reached by skipping 24 doubles after reading the first.
TEST(FoodValues, WritesTwentySixDoublesInCodeOrderAndCleansWhatItReads)
{
    TFoodValues values;
    values.SetValue(12, 1.5);
    values.SetValue(37, 7);
    BinaryWriter writer;
    values.WriteToStream(writer);
    ASSERT_EQ(writer.size(), 208);
    BinaryReader check(writer.bytes());
    EXPECT_EQ(check.readDouble(), 1.5);
    check.skip(24 * 8);
    EXPECT_EQ(check.readDouble(), 7.0);

    // The slots for codes 12 to 15 hold 0.0005, a negative number, NaN and infinity, and all four
    // read back as 0. The 22 slots holding 2 survive, as Zinc shows.
    BinaryWriter damaged;
    damaged.writeDouble(0.0005);
    damaged.writeDouble(-3);
    damaged.writeDouble(std::numeric_limits<double>::quiet_NaN());
    damaged.writeDouble(std::numeric_limits<double>::infinity());
    for (int i = 0; i < 22; ++i)
        damaged.writeDouble(2);
    TFoodValues read;
    BinaryReader reader(damaged.bytes());
    ASSERT_TRUE(read.ReadFromStream(reader, QStringLiteral("4.9.1")));
    for (int code = 12; code <= 15; ++code)
        EXPECT_EQ(read.GetValue(code), 0.0) << code;
    EXPECT_EQ(read.Zinc(), 2.0);
}

// Typed setters notify only on a real change: 0 over 0 is silent, while 12 gives one
// before/changed pair.
TEST(FoodValues, AnnouncesChangesToItsOwner)
{
    RecordingOwner owner;
    TFoodValues values(&owner);
    values.SetSodium(0);
    EXPECT_TRUE(owner.calls.isEmpty());
    values.SetSodium(12);
    EXPECT_EQ(owner.calls, QStringList({"before", "changed"}));
    owner.calls.clear();

    // By code only the coming change is announced, also for codes without a value.
    values.SetValue(38, 5);
    // Code 38 only announces its change and still reads 0 afterwards; code 20 is the slot
    // VitaminB6 reads.
    values.SetValue(20, 5);
    EXPECT_EQ(owner.calls, QStringList({"before", "before"}));
    EXPECT_EQ(values.GetValue(38), 0.0);
    // Code 11 lies below the first code and reads 0.
    EXPECT_EQ(values.GetValue(11), 0.0);
    EXPECT_EQ(values.VitaminB6(), 5.0);
    owner.calls.clear();

    // AssignFrom replaces the whole block, so Sodium drops back to 0, and it sends one
    // before/changed pair.
    TFoodValues other;
    other.SetFat(3);
    values.AssignFrom(other);
    EXPECT_EQ(owner.calls, QStringList({"before", "changed"}));
    EXPECT_EQ(values.Fat(), 3.0);
    EXPECT_EQ(values.Sodium(), 0.0);

    values.SetValueText(13, QStringLiteral("1,2399"));
    EXPECT_DOUBLE_EQ(values.Fat(), 1.239); // cut after the three decimals texts carry, not rounded
}

// Trace: Protein starts at 10, and AddScaled(b, 0.5) adds 4 * 0.5 to reach 12 and sets Zinc to 2 *
// 0.5 = 1. Add(b) gives 16 and Divide(2) gives 8. AddValue(b, 14, 2) adds 4 * 2 to code 14 alone,
// giving 16.
TEST(FoodValues, Arithmetic)
{
    TFoodValues a;
    TFoodValues b;
    a.SetProtein(10);
    b.SetProtein(4);
    b.SetZinc(2);
    a.AddScaled(b, 0.5);
    EXPECT_EQ(a.Protein(), 12.0);
    EXPECT_EQ(a.Zinc(), 1.0);
    a.Add(b);
    a.Divide(2);
    EXPECT_EQ(a.Protein(), 8.0);
    a.AddValue(b, 14, 2);
    EXPECT_EQ(a.Protein(), 16.0);
    EXPECT_TRUE(a.HasAnyValue());
    a.Clear();
    EXPECT_FALSE(a.HasAnyValue());
}

TEST(FoodValues, Texts)
{
    TFoodValues values;
    EXPECT_EQ(values.ValueText(20, true), QString());
    EXPECT_EQ(values.ValueText(20, false), QStringLiteral("0 mg"));
    values.SetValue(12, 12345.67);
    EXPECT_EQ(values.ValueText(12, true), QStringLiteral("12,3 g"));
    EXPECT_EQ(values.ValueTextInUnit(12, true, true, true), QStringLiteral("12,3 g"));
    EXPECT_EQ(values.ValueTextInUnit(12, true, false, true), QStringLiteral("12.345,7 mg"));
    EXPECT_EQ(values.ValueTextInUnit(12, true, false, false), QStringLiteral("12.345,7"));
    EXPECT_EQ(values.ValueTextInUnit(13, true, false, true), QString());
    EXPECT_EQ(values.ValueTextInUnit(13, false, true, false), QStringLiteral("0,0"));
}

// A nutrient's text (CSV export) reads back as the same amount, in mg or g.
TEST(FoodValues, ValueTextsReadBack)
{
    // Amounts in milligrams from 0.005 to 81100 are written as text and read back within a
    // relative 1e-9. Large amounts take the gram form, so the unit in the text must be honoured on
    // reading.
    const struct {
        int code;
        double milligrams;
    } cases[] = {{13, 81100}, {12, 5}, {17, 0.684}, {25, 24}, {26, 0.005}, {35, 576}, {14, 999.5}, {15, 1500}};
    for (const auto &c : cases) {
        TFoodValues written;
        written.SetValue(c.code, c.milligrams);
        TFoodValues read;
        read.SetValueText(c.code, written.ValueText(c.code, false));
        EXPECT_NEAR(read.GetValue(c.code), c.milligrams, c.milligrams * 1e-9) << c.code;
    }
    TFoodValues bare;
    bare.SetValueText(25, QStringLiteral("24"));
    EXPECT_EQ(bare.GetValue(25), 24.0) << "a number without unit is milligrams";
}

// SaveToIni writes every key of section FoodValues, zeros included: Carbohydrate reads 0.0, not
// the default -1.
TEST(FoodValues, SettingsSection)
{
    TFoodValues values;
    values.SetVitaminD3(0.5);
    values.SetZinc(3);
    TIniList list;
    values.SaveToIni(list);
    EXPECT_EQ(list.ReadFloat(QStringLiteral("FoodValues"), QStringLiteral("VitaminD3"), -1), 0.5);
    EXPECT_EQ(list.ReadFloat(QStringLiteral("FoodValues"), QStringLiteral("Carbohydrate"), -1), 0.0);

    TFoodValues read;
    read.SetFat(9);
    // Loading overwrites every key present, so Fat 9 becomes the stored 0. An empty list leaves
    // the values untouched, so Zinc keeps 3.
    read.LoadFromIni(list);
    EXPECT_EQ(read.VitaminD3(), 0.5);
    EXPECT_EQ(read.Zinc(), 3.0);
    EXPECT_EQ(read.Fat(), 0.0);

    TIniList empty;
    read.LoadFromIni(empty);
    EXPECT_EQ(read.Zinc(), 3.0);
    EXPECT_EQ(TFoodValues::SettingsKey(23), QStringLiteral("VitaminD3"));
    // Code 38 has no settings key, matching its lack of a value above.
    EXPECT_EQ(TFoodValues::SettingsKey(38), QString());
}

// Name and amount come on alternating lines after a heading line. Gram amounts are stored in
// milligrams (58,7 g becomes 58700), and the owner hears "changed". The energy, name, portion
// weight and flags outputs are not checked here.
TEST(FoodValues, PastedNutrientTablesWriteIntoTheBlock)
{
    RecordingOwner owner;
    TFoodValues values(&owner);
    const QStringList lines = {
        QStringLiteral("Nährwerte für 100 g"),
        QStringLiteral("Kohlenhydrate"), QStringLiteral("58,7 g"),
        QStringLiteral("Fett"), QStringLiteral("12,5 g"),
        QStringLiteral("Vitamin C"), QStringLiteral("30 mg"),
    };
    double energy = 0;
    double portionWeight = 0;
    QString name;
    std::uint8_t flags = 0;
    ASSERT_TRUE(ParseNutrientText(lines, values, energy, name, portionWeight, flags));
    EXPECT_DOUBLE_EQ(values.Carbohydrate(), 58700);
    EXPECT_DOUBLE_EQ(values.Fat(), 12500);
    EXPECT_DOUBLE_EQ(values.VitaminC(), 30);
    EXPECT_TRUE(owner.calls.contains(QStringLiteral("changed")));
}
