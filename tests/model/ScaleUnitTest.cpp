/*
 * Tests the scale-unit table: its binary unit file byte by byte in the current layout, reading of
 * older record layouts, load results and events, CSV import with its bounds, lookup by folded
 * spellings, name rules, weight texts and conversions, pick lists, and the table found beside the
 * program. The ScaleUnits fixture pins the clock in SetUp, so the ID and last field written for
 * each unit are the same on every run. Most tests first fill the fixture's list from the seven
 * units of units.csv. Synthetic files come from unitsFile: a file header, a 32-bit count and raw
 * records built from idBytes, shortString and doubleBytes.
 */
#include "model/FileHeader.h"
#include "model/ScaleUnitList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/WholeFileCaps.h"
#include "platform/Clock.h"
#include "util/ProgramFolders.h"

#include "FixedTime.h"
#include "OldRecipeRecord.h"
#include "ResourceLimit.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

using enum TSubstanceCharacter;

namespace {

// Writes the bytes as a new file of that name and returns its path.
QString unitsOnDisk(const QString &name, const QByteArray &bytes)
{
    return TestEnvironment::writeTempFile(QStringLiteral("units"), name, bytes);
}

class ScaleUnits : public ::testing::Test
{
protected:
    // Restoring the default time source in TearDown keeps the pinned clock within this fixture.
    void SetUp() override { Clock::setTimeSource([] { return FixedTime; }); }
    void TearDown() override { Clock::setTimeSource({}); }

    // The units of tests/data/model/units.csv, headings skipped.
    void importFixture()
    {
        // The 2 skips two heading lines. An ASSERT inside a helper returns only from the helper,
        // so a test continues after a failed import, and its later checks on counts then fail.
        ASSERT_EQ(units.ImportFromCSV(TestEnvironment::dataFile(QStringLiteral("model/units.csv")), 2),
                  TFileResult::Success);
    }
    // Dereferences without a check, so the name must be one that FindByName resolves.
    TScaleUnit &unit(const char *name) { return *units.FindByName(QString::fromUtf8(name)); }

    TScaleUnitList units;
};

// IDs are written as 10-byte extended floats, filling bytes 0 to 9 of each record, as the offsets
// in the first test show.
QByteArray idBytes(double value)
{
    BinaryWriter writer;
    writer.writeExtended(value);
    return writer.bytes();
}

// Writes the same header a save writes, then a count that need not match the records given, so a
// test can claim more records than it supplies.
QByteArray unitsFile(const char *version, int count, const QByteArray &records)
{
    BinaryWriter writer;
    writer.writeBytes(MakeFileHeader(QString::fromLatin1(version), FileKind::ScaleUnits));
    writer.writeInt32(count);
    writer.writeBytes(records);
    return writer.bytes();
}

}

TEST_F(ScaleUnits, FileBytesOfASmallTable)
{
    importFixture();
    // Marked modified so the check after saving shows that a successful save clears the mark.
    units.SetModified(true);
    const QString path = TestEnvironment::makeTempFolder(QStringLiteral("save")) + QStringLiteral("/kulinaro.unt");
    ASSERT_EQ(units.SaveToFile(path), TFileResult::Success);
    EXPECT_FALSE(units.Modified());
    const QByteArray bytes = *BinaryReader::readFile(path, WholeFileCaps::SettingsText);
    // 21 header bytes, a 4-byte count and seven records of 237 bytes: 25 + 1659 = 1684 bytes.
    ASSERT_EQ(bytes.size(), 21 + 4 + 7 * 237);
    EXPECT_EQ(bytes.left(21), QByteArray("Masseinheiten4.9.1   "));
    // The count is a little-endian 32-bit integer: 7 followed by three zero bytes.
    EXPECT_EQ(bytes.mid(21, 4), QByteArray("\x07\0\0\0", 4));

    // The first record: Esslöffel, fluid -15 (approximate), solid 10.
    const QByteArray record = bytes.mid(25, 237);
    // Record layout, traced by the offsets below: the 10-byte ID at 0; the abbreviation at 10 and
    // the English abbreviation at 21, each as an 11-byte short string; a flags byte at 32; the
    // name at 33 and the plural at 114, each as an 81-byte short string; a piece byte at 195; a
    // European byte at 196; four 8-byte weights from 197; and an 8-byte double at 229.
    EXPECT_EQ(record.mid(0, 10), idBytes(45363.5));
    EXPECT_EQ(record.mid(10, 5), QByteArray("\x04" "Essl"));
    EXPECT_EQ(record.mid(21, 5), QByteArray("\x04" "tbsp"));
    // The flags byte marks the defined weights: bit 0 for the first weight at 197, 0x04 for the
    // third at 213 (fluid) and 0x08 for the fourth at 221 (solid).
    EXPECT_EQ(record.at(32), char(0x01 | 0x04 | 0x08));
    // The name is stored as single-byte Latin-1 after a length byte of 9, so ö takes one byte. The
    // plural holds the same text here.
    EXPECT_EQ(record.mid(33, 10), QByteArray("\x09" "Essl\xF6" "ffel"));
    EXPECT_EQ(record.mid(114, 10), QByteArray("\x09" "Essl\xF6" "ffel"));
    EXPECT_EQ(record.at(195), '\0'); // no piece unit
    EXPECT_EQ(record.at(196), '\x01'); // European
    EXPECT_EQ(record.mid(197, 8), doubleBytes(0));
    EXPECT_EQ(record.mid(213, 8), doubleBytes(-15));
    EXPECT_EQ(record.mid(221, 8), doubleBytes(10));
    EXPECT_EQ(record.mid(229, 8), doubleBytes(45363.5));
    // The second unit was made with one unit in the list.
    EXPECT_EQ(bytes.mid(25 + 237, 10), idBytes(45364.5));
    EXPECT_EQ(bytes.at(25 + 237 + 196), '\0'); // English

    // A save that cannot create its file keeps the units unsaved.
    units.SetModified(true);
    // A folder that does not exist makes the save fail with CannotCreate, and the modified mark
    // stays set.
    EXPECT_EQ(units.SaveToFile(QStringLiteral("/nonexistent/kulinaro.unt")), TFileResult::CannotCreate);
    EXPECT_TRUE(units.Modified());

    TScaleUnitList read;
    // Reading the saved file into a fresh list checks the written layout against the reader,
    // including the negative weight and the piece mark on the third unit.
    ASSERT_EQ(read.LoadFromFile(path), TFileResult::Success);
    ASSERT_EQ(read.Count(), 7);
    EXPECT_EQ(read.Items(0)->Name(), QStringLiteral("Esslöffel"));
    EXPECT_EQ(read.Items(0)->GetWeight(chFluid), -15.0);
    EXPECT_TRUE(read.Items(2)->IsPieceUnit());
}

TEST_F(ScaleUnits, ReadsEveryOlderRecordLayout)
{
    // One unit is built for every layout: this ID, the name Tasse in an 81-byte short string, and
    // the weights 1, 2, 150 and 4.
    const QByteArray id = idBytes(40000.25);
    const QByteArray name = shortString("Tasse", 80);
    // The newest prefix, with flags 0x05: 10 + 11 + 11 + 1 + 81 + 81 = 195 bytes.
    const QByteArray current = id + shortString("Ts", 10) + shortString("c", 10) + char(0x05) + name
                               + shortString("Tassen", 80);
    const QByteArray weights = doubleBytes(1) + doubleBytes(2) + doubleBytes(150) + doubleBytes(4);
    const QByteArray modified = doubleBytes(40001);
    struct Case {
        const char *version;
        QByteArray record;
        int size;
    };
    // The 237-byte form adds the piece and European bytes, four weights and the last double: 195 +
    // 2 + 32 + 8. 2.00 lacks the piece byte, giving 236. 1.40 holds the ID, a character byte, the
    // name, one weight and the last double: 10 + 1 + 81 + 8 + 8 = 108. 1.30 also drops the
    // character byte, giving 107.
    const Case cases[] = {
        {"4.9.1", current + char(0) + char(1) + weights + modified, 237},
        {"3.04", current + char(0) + char(1) + weights + modified, 237},
        {"2.00", current + char(1) + weights + modified, 236},
        {"1.40", id + char(2) + name + doubleBytes(150) + modified, 108},
        {"1.30", id + name + doubleBytes(150) + modified, 107},
    };
    for (const Case &c : cases) {
        // Guards the byte arithmetic, so a slip in building a record cannot make the load check a
        // different layout.
        ASSERT_EQ(c.record.size(), c.size) << c.version;
        TScaleUnitList list;
        ASSERT_EQ(list.LoadFromFile(unitsOnDisk(QStringLiteral("old.unt"), unitsFile(c.version, 1, c.record))),
                  TFileResult::Success)
            << c.version;
        ASSERT_EQ(list.Count(), 1);
        const TScaleUnit &unit = *list.Items(0);
        const QString version = QString::fromLatin1(c.version);
        EXPECT_EQ(unit.ID(), 40000.25);
        EXPECT_EQ(unit.Name(), QStringLiteral("Tasse"));
        EXPECT_EQ(unit.Modified(), 40001.0);
        EXPECT_TRUE(unit.European());
        // From 2.00 on, every field comes from the record. Older records give their single weight,
        // 150, to the character in the character byte: fluid for the 2 in 1.40, and chUnknown in
        // 1.30, which has no such byte.
        if (VersionAtLeast(version, QLatin1StringView("2.00"))) {
            EXPECT_EQ(unit.Abbreviation(), QStringLiteral("Ts"));
            EXPECT_EQ(unit.EnglishAbbreviation(), QStringLiteral("c"));
            EXPECT_EQ(unit.Plural(), QStringLiteral("Tassen"));
            EXPECT_EQ(unit.DefinedWeights(), (TSubstanceCharacters{chUnknown, chFluid}));
            // The fourth weight, 4, is returned for solid even though flags 0x05 leave solid
            // undefined.
            EXPECT_EQ(unit.GetWeight(chSolid), 4.0);
            // Before 3.04 the piece mark was not stored and stays on.
            EXPECT_EQ(unit.IsPieceUnit(), !VersionAtLeast(version, QLatin1StringView("3.04")));
        } else {
            const auto character = VersionAtLeast(version, QLatin1StringView("1.40")) ? chFluid : chUnknown;
            EXPECT_EQ(unit.Abbreviation(), QString());
            EXPECT_EQ(unit.Plural(), QString());
            EXPECT_EQ(unit.DefinedWeights(), TSubstanceCharacters{character});
            EXPECT_EQ(unit.GetWeight(character), 150.0);
            EXPECT_EQ(unit.GetWeight(chSolid), 0.0);
        }
    }
}

TEST_F(ScaleUnits, LoadResultsAndEvents)
{
    // A 1.30 record of 10 + 81 + 8 + 8 = 107 bytes, repeated to build the files below.
    const QByteArray record = idBytes(40000) + shortString("Prise", 80) + doubleBytes(0.5) + doubleBytes(40000);
    QStringList events;
    // The handlers record which events fire during a load.
    units.SetOnAdd({[&events](TScaleUnitList &) { events << QStringLiteral("add"); }});
    units.SetOnChange({[&events](TScaleUnitList &, TScaleUnit *, TDataChange) { events << QStringLiteral("change"); }});
    units.SetOnModified({[&events](TScaleUnitList &) { events << QStringLiteral("modified"); }});

    // The count claims 5, but only three records follow. The load still reports Success and keeps
    // the 3 units.
    EXPECT_EQ(units.LoadFromFile(unitsOnDisk(QStringLiteral("a.unt"), unitsFile("1.30", 5, record + record + record))),
              TFileResult::Success);
    EXPECT_EQ(units.Count(), 3);
    // A whole load fires a single add event, with no change or modified event, and leaves the list
    // unmodified.
    EXPECT_EQ(events, QStringList({"add"}));
    EXPECT_FALSE(units.Modified());

    // The second record is cut to 50 of its 107 bytes, which makes the result SectionUnreadable.
    EXPECT_EQ(units.LoadFromFile(unitsOnDisk(QStringLiteral("b.unt"), unitsFile("1.30", 2, record + record.left(50)))),
              TFileResult::SectionUnreadable);
    EXPECT_EQ(units.Count(), 2); // the damaged record stays with what was read
    // A header cut to 20 of its 21 bytes gives ReadError, distinct from a damaged record.
    EXPECT_EQ(units.LoadFromFile(unitsOnDisk(QStringLiteral("c.unt"), unitsFile("4.9.1", 0, {}).left(20))),
              TFileResult::ReadError);
    const QByteArray foodsHeader = MakeFileHeader(QStringLiteral("4.9.1"), FileKind::Foods);
    // A well-formed header of another file kind gives WrongKind.
    EXPECT_EQ(units.LoadFromFile(unitsOnDisk(QStringLiteral("d.unt"), foodsHeader)), TFileResult::WrongKind);
    EXPECT_EQ(units.LoadFromFile(QStringLiteral("/nonexistent/kulinaro.unt")), TFileResult::Missing);
    // A consistency that does not exist makes the record unreadable.
    const QByteArray badCharacter = idBytes(40000) + char(9) + shortString("X", 80) + doubleBytes(1) + doubleBytes(1);
    // The record is 108 bytes, the layout with a character byte, since 1.50 is at least 1.40.
    EXPECT_EQ(units.LoadFromFile(unitsOnDisk(QStringLiteral("e.unt"), unitsFile("1.50", 1, badCharacter))),
              TFileResult::SectionUnreadable);
}

TEST_F(ScaleUnits, CsvImport)
{
    importFixture();
    // An import, unlike a load, marks the list modified.
    ASSERT_EQ(units.Count(), 7);
    EXPECT_TRUE(units.Modified());

    // The negative fluid weight marks the value as approximate. WeightsAndTexts shows such a value
    // as "ca." with its amount.
    const TScaleUnit &spoon = unit("Esslöffel");
    EXPECT_EQ(spoon.Abbreviation(), QStringLiteral("Essl"));
    EXPECT_EQ(spoon.EnglishAbbreviation(), QStringLiteral("tbsp"));
    EXPECT_TRUE(spoon.European());
    EXPECT_EQ(spoon.GetWeight(chFluid), -15.0);
    EXPECT_EQ(spoon.GetWeight(chSolid), 10.0);
    EXPECT_FALSE(spoon.IsPieceUnit());

    // Found by its plural. The unit's name is Cup, as the pick list shows.
    const TScaleUnit &cup = unit("Cups");
    EXPECT_FALSE(cup.European());
    EXPECT_EQ(cup.DefinedWeights(), (TSubstanceCharacters{chUnknown, chFluid}));
    EXPECT_EQ(cup.GetWeight(chFluid), 250.0);
    EXPECT_FALSE(cup.IsPieceUnit());

    EXPECT_TRUE(unit("Stück").IsPieceUnit());
    EXPECT_FALSE(unit("Scheibe").IsPieceUnit()); // lower-case x
    EXPECT_FALSE(unit("Bund").IsPieceUnit());    // more behind the X
    const TScaleUnit &ring = unit("Ring");        // X as ninth and last field
    EXPECT_FALSE(ring.IsPieceUnit());
    EXPECT_TRUE(ring.DefinedWeights().contains(chSolid));
    EXPECT_EQ(ring.GetWeight(chSolid), 0.0);
    const TScaleUnit &pot = unit("Kanne");        // no number: a defined weight of 0
    EXPECT_TRUE(pot.DefinedWeights().contains(chUnknown));
    EXPECT_EQ(pot.GetWeight(chUnknown), 0.0);
}

TEST_F(ScaleUnits, CsvImportThatCannotReadKeepsTheUnits)
{
    // The mark is cleared so the checks below can show that failed imports leave it clear.
    importFixture();
    units.SetModified(false);
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("notafile"));
    // A folder cannot be read as a table and gives ReadError, while a path that does not exist
    // gives Missing. Neither touches the seven units.
    EXPECT_EQ(units.ImportFromCSV(folder, 2), TFileResult::ReadError);
    EXPECT_EQ(units.ImportFromCSV(folder + QStringLiteral("/missing.csv"), 2), TFileResult::Missing);
    EXPECT_EQ(units.Count(), 7);
    EXPECT_FALSE(units.Modified());

    // A table with headings only empties the list and reports success.
    EXPECT_EQ(units.ImportFromCSV(unitsOnDisk(QStringLiteral("empty.csv"), "Name\r\nGewicht\r\n"), 2),
              TFileResult::Success);
    EXPECT_EQ(units.Count(), 0);
}

// A table costs what its file holds: blank lines make no unit, and a table
// longer than any real one is refused whole, with the reason, and leaves the
// units as they were.
TEST_F(ScaleUnits, CsvImportOfBlankLinesOrOverlongTablesIsBoundedByTheFile)
{
    // The reason ImportErrorText must give for the overlong table. Every other case expects an
    // empty reason.
    const QString tooMany =
        QStringLiteral("Die Tabelle enthält mehr als 10.000 Maßeinheiten und wird nicht eingelesen.");
    // One valid unit line of 26 bytes, repeated to size the tables.
    const QByteArray unit = "Gramm;Gramm;g;g;;1;1;1;;\r\n";
    // The headings take 15 bytes. The largest accepted table is MaxTableUnits unit lines after
    // them, and one line more turns the result into ReadError, with the fixture keeping its 7
    // units.
    const struct {
        const char *what;
        QByteArray bytes;
        TFileResult result;
        int units;
        QString reason;
    } cases[] = {
        {"16 MiB of empty lines", QByteArray(WholeFileCaps::TextTable, '\n'), TFileResult::Success, 0, QString()},
        {"blank lines between units", "Name\r\nGewicht\r\n" + unit + " \t\r\n\r\n\n\r" + QByteArray(unit).replace("Gramm", "Tasse"),
         TFileResult::Success, 2, QString()},
        {"the most units", "Name\r\nGewicht\r\n" + unit.repeated(TScaleUnitList::MaxTableUnits), TFileResult::Success,
         TScaleUnitList::MaxTableUnits, QString()},
        {"one unit more", "Name\r\nGewicht\r\n" + unit.repeated(TScaleUnitList::MaxTableUnits + 1),
         TFileResult::ReadError, 7, tooMany},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString fileName = unitsOnDisk(QStringLiteral("table.csv"), c.bytes);
        // The memory bound grows with the file: 8 bytes per file byte plus 64 MiB. For the 16 MiB
        // table of newlines, that is 128 + 64 = 192 MiB.
        const long long bound = 8LL * c.bytes.size() + (64LL << 20);
        // The import runs in a child process limited to 20 CPU seconds and that memory. The child
        // exits with 0 only when the result matches the case.
        const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 20, .memoryBytes = bound}, [&] {
            TScaleUnitList table;
            return table.ImportFromCSV(fileName, 2) == c.result ? 0 : 1;
        });
        EXPECT_EQ(usage.ExitCode, 0);
        // The peak growth measured for the child must also stay under the bound.
        EXPECT_LT(usage.PeakGrowthBytes, bound);

        // The fixture list is refilled each round, so the refused case can show that the table
        // leaves exactly these seven units.
        importFixture();
        EXPECT_EQ(units.ImportFromCSV(fileName, 2), c.result);
        // Only the refused table sets a reason. Each accepted case must leave it empty.
        EXPECT_EQ(units.ImportErrorText(), c.reason);
        EXPECT_EQ(units.Count(), c.units);
    }
}

TEST_F(ScaleUnits, LookupFoldsLettersCaseAndUmlauts)
{
    importFixture();
    struct Case {
        const char *text;
        const char *name; // empty: not found
    };
    // Lookup folds the text before comparing it with names, plurals and both abbreviations: case,
    // ß against ss, ue against ü, and a full stop on either side make no difference. So "Eßl."
    // finds the abbreviation Essl, "TBSP" the English one, "cups" Cup's plural, and "sch" the
    // abbreviation Sch.
    const Case cases[] = {
        {"Eßl.", "Esslöffel"},
        {"ESSL", "Esslöffel"},
        {"Eßlöffel", "Esslöffel"},
        {"TBSP", "Esslöffel"},
        {"cups", "Cup"},
        {"st", "Stück"},
        {"Stueck", "Stück"},
        {"sch", "Scheibe"},
        // No letters: no unit, not the first one lacking a name or abbreviation.
        {"1/2", ""},
        {"", ""},
        {"Liter", ""},
    };
    for (const Case &c : cases) {
        const TScaleUnit *found = units.FindUnit(QString::fromUtf8(c.text));
        // An empty expected name means the text must find no unit.
        if (*c.name == 0)
            EXPECT_EQ(found, nullptr) << c.text;
        else
            EXPECT_EQ(found ? found->Name() : QString(), QString::fromUtf8(c.name)) << c.text;
    }
    // IndexOfName folds case and umlauts too and matches plurals, so "scheiben" gives Scheibe at
    // index 3. An empty name gives -1.
    EXPECT_EQ(units.IndexOfName(QStringLiteral("ESSLÖFFEL")), 0);
    EXPECT_EQ(units.IndexOfName(QStringLiteral("scheiben")), 3);
    EXPECT_EQ(units.IndexOfName(QString()), -1);
    // FindByID returns the pointer the list itself holds.
    EXPECT_EQ(units.FindByID(units.Items(1)->ID()), units.Items(1));
}

TEST_F(ScaleUnits, NamesStayUnique)
{
    // Add returns the unit. A name matching an existing plural in another case returns that unit
    // and adds none.
    TScaleUnit *spoon = units.Add(QStringLiteral("Esslöffel"), QStringLiteral("Esslöffel"));
    TScaleUnit *cup = units.Add(QStringLiteral("Tasse"), QStringLiteral("Tassen"));
    EXPECT_EQ(units.Add(QStringLiteral("TASSEN"), QStringLiteral("x")), cup);
    EXPECT_EQ(units.Count(), 2);

    cup->SetName(QStringLiteral("tasse")); // only the case differs
    EXPECT_EQ(cup->Name(), QStringLiteral("Tasse"));
    spoon->SetName(QStringLiteral("Tassen")); // another unit's plural
    EXPECT_EQ(spoon->Name(), QStringLiteral("Esslöffel"));
    spoon->SetName(QString());
    EXPECT_EQ(spoon->Name(), QStringLiteral("Esslöffel"));
    // Names are cut to 80 characters, the capacity of the 81-byte short string in the file.
    spoon->SetName(QString(90, QLatin1Char('L')));
    EXPECT_EQ(spoon->Name().size(), 80);
}

TEST_F(ScaleUnits, AddAndClearEvents)
{
    QStringList events;
    // Shows a dash when an event carries no unit.
    const auto name = [](TScaleUnit *unit) { return unit ? unit->Name() : QStringLiteral("-"); };
    units.SetOnBeforeChange({[&](TScaleUnitList &, TScaleUnit *unit, TDataChange change) {
        events << QStringLiteral("before %1 %2").arg(int(change)).arg(name(unit));
    }});
    units.SetOnChange({[&](TScaleUnitList &, TScaleUnit *unit, TDataChange change) {
        events << QStringLiteral("change %1 %2").arg(int(change)).arg(name(unit));
    }});
    units.SetOnAdd({[&](TScaleUnitList &) { events << QStringLiteral("add"); }});
    units.SetOnDelete({[&](TScaleUnitList &) { events << QStringLiteral("delete"); }});
    units.SetOnModified({[&](TScaleUnitList &) { events << QStringLiteral("modified"); }});

    // Added with an empty plural. Change codes are the TDataChange values printed as integers:
    // before-change comes without a unit, then the naming as change 1 with the modified mark, then
    // change 0 with the new unit, and last the add event.
    units.Add(QStringLiteral("Tasse"), QString());
    // Naming the new unit reports as an edit before the add itself.
    EXPECT_EQ(events, QStringList({"before 0 -", "change 1 Tasse", "modified", "change 0 Tasse", "add"}));
    events.clear();
    // An edit to a list already marked modified fires only its change. Modified is not reported
    // again.
    units.Items(0)->SetEuropean(false);
    EXPECT_EQ(events, QStringList({"change 1 Tasse"}));
    events.clear();
    // Clearing the mark itself fires modified. Clear then fires before 2 and change 2 without a
    // unit around the delete event, and marks the list modified again.
    units.SetModified(false);
    units.Clear();
    EXPECT_EQ(events, QStringList({"modified", "before 2 -", "delete", "change 2 -", "modified"}));
}

TEST_F(ScaleUnits, WeightsAndTexts)
{
    importFixture();
    // A separate one-unit list for the weight texts. The fixture units serve the conversions
    // further down.
    TScaleUnitList list;
    TScaleUnit *unit = list.Add(QStringLiteral("Test"), QString());
    unit->SetNotify(false);
    struct Case {
        double weight;
        const char *text;
    };
    // Texts use a decimal comma and a dot between thousands. Up to 1000 the weight stays in grams,
    // 1500 shows as 1,50 kg, and 1500.5 rounds to the same text. A negative weight shows its
    // amount in grams after "ca.", even -1500 as "ca. 1.500 g". Zero gives "-".
    const Case cases[] = {
        {1500, "1,50 kg"}, {2.5, "2,5 g"}, {250, "250 g"}, {-1500, "ca. 1.500 g"},
        {-15, "ca. 15 g"}, {1000, "1.000 g"}, {0, "-"}, {0.001, "0,001 g"}, {-0.04, "ca. 0,04 g"}, {1500.5, "1,50 kg"},
    };
    // With no heading lines skipped, the eighth field gives the fluid weight, here 1. Solid stays
    // undefined, so its text is empty.
    ASSERT_EQ(list.ImportFromCSV(unitsOnDisk(QStringLiteral("w.csv"), "T;;;;;;;1;\r\n"), 0), TFileResult::Success);
    TScaleUnit &fluid = *list.Items(0);
    EXPECT_EQ(fluid.GetWeightText(chSolid), QString()); // not defined
    for (const Case &c : cases) {
        // Each round reimports a one-line table, replacing the unit. The weight is written with a
        // comma, so 1500.5 becomes "1500,5".
        ASSERT_EQ(list.ImportFromCSV(unitsOnDisk(QStringLiteral("w.csv"),
                                               "T;;;;;;;" + QByteArray::number(c.weight).replace('.', ',') + ";\r\n"),
                                     0),
                  TFileResult::Success);
        EXPECT_EQ(list.Items(0)->GetWeightText(chFluid), QString::fromUtf8(c.text)) << c.weight;
    }

    const TScaleUnit &spoon = *units.FindByName(QStringLiteral("Esslöffel"));
    // ToGrams uses the weight's amount, so the approximate -15 gives 2 × 15 = 30 and the solid 10
    // gives 20. Gas has no weight and gives 0.
    EXPECT_EQ(spoon.ToGrams(chFluid, 2), 30.0);
    EXPECT_EQ(spoon.ToGrams(chSolid, 2), 20.0);
    EXPECT_EQ(spoon.ToGrams(chGas, 2), 0.0);
    // Esslöffel and Cup share the fluid character. Ring paired with itself gives chUnknown.
    EXPECT_EQ(spoon.CommonCharacter(*units.FindByName(QStringLiteral("Cup"))), chFluid);
    EXPECT_EQ(units.FindByName(QStringLiteral("Ring"))->CommonCharacter(*units.FindByName(QStringLiteral("Ring"))),
              chUnknown);

    // Two units, Gramm and Milliliter, with the abbreviations G and ML and no weights.
    const QByteArray csv = "Gramm;;G;;;;;;\r\nMilliliter;;ML;;;;;;\r\n";
    ASSERT_EQ(list.ImportFromCSV(unitsOnDisk(QStringLiteral("g.csv"), csv), 0), TFileResult::Success);
    // Both pass the amount through unchanged, whatever the character: 125 stays 125 and 3 stays 3.
    EXPECT_EQ(list.Items(0)->ToGrams(chSolid, 125), 125.0);
    EXPECT_EQ(list.Items(1)->ToGrams(chGas, 3), 3.0);

    // GetUnitName gives the name for 1 and the plural for 1.5. Ring with 3 keeps its name.
    EXPECT_EQ(spoon.GetUnitName(1), QStringLiteral("Esslöffel"));
    const TScaleUnit &slice = *units.FindByName(QStringLiteral("Scheibe"));
    EXPECT_EQ(slice.GetUnitName(1.5), QStringLiteral("Scheiben"));
    EXPECT_EQ(units.FindByName(QStringLiteral("Ring"))->GetUnitName(3), QStringLiteral("Ring"));
    // Abbreviated, Scheibe shows Sch., the non-European Cup shows its English abbreviation c, and
    // Ring shows its name.
    EXPECT_EQ(slice.GetDisplayText(true, 2), QStringLiteral("Sch."));
    EXPECT_EQ(slice.GetDisplayText(false, 2), QStringLiteral("Scheiben"));
    const TScaleUnit &cup = *units.FindByName(QStringLiteral("Cup"));
    EXPECT_EQ(cup.GetDisplayText(true, 2), QStringLiteral("c"));
    EXPECT_EQ(units.FindByName(QStringLiteral("Ring"))->GetDisplayText(true, 1), QStringLiteral("Ring"));
}

TEST_F(ScaleUnits, PickListSelection)
{
    importFixture();
    // Each entry is shown as name@index, the index being the unit's place in the list.
    const auto names = [this](bool abbreviated, TUnitSelection selection) {
        TNameList list;
        units.GetNames(list, abbreviated, selection);
        QStringList texts;
        for (const TNameEntry &entry : list)
            texts << QStringLiteral("%1@%2").arg(entry.Name).arg(entry.Index);
        return texts;
    };
    // An empty selection lists all seven by name, in list order.
    EXPECT_EQ(names(false, {}), QStringList({"Esslöffel@0", "Cup@1", "Stück@2", "Scheibe@3", "Ring@4", "Bund@5",
                                             "Kanne@6"}));
    // With the fixture data, 0x01 leaves only Cup, shown by its English abbreviation. Fluid picks
    // the two units with a fluid weight, and solid picks Esslöffel and Ring. With the third part
    // true, Ring, whose solid weight is 0, drops out.
    EXPECT_EQ(names(true, {0x01, {}, false}), QStringList({"c@1"}));
    EXPECT_EQ(names(true, {0x02, {chUnknown}, false}).size(), 6);
    EXPECT_TRUE(names(false, {0, {chUnknown}, true}).isEmpty());
    EXPECT_EQ(names(false, {0, {chFluid}, false}), QStringList({"Esslöffel@0", "Cup@1"}));
    EXPECT_EQ(names(false, {0, {chSolid}, false}), QStringList({"Esslöffel@0", "Ring@4"}));
    EXPECT_EQ(names(false, {0, {chSolid}, true}), QStringList({"Esslöffel@0"}));
}

TEST_F(ScaleUnits, ShippedTableLoadsAndMatchesItsSource)
{
    // Found beside the program as the data module looks for it.
    ASSERT_EQ(units.LoadFromFile(FindBesideProgram(QStringLiteral("kulinaro.unt"))), TFileResult::Success);
    // The source table is read with its two heading lines skipped. Both lists must hold the same
    // units in the same order.
    const QString dataFolder = TestEnvironment::sourceFile(QStringLiteral("data/"));
    TScaleUnitList table;
    ASSERT_EQ(table.ImportFromCSV(dataFolder + QStringLiteral("scale-units.csv"), 2), TFileResult::Success);
    ASSERT_EQ(units.Count(), table.Count());
    // Every field and each character's weight is compared, so the trace points at the unit whose
    // shipped form differs from its source.
    for (int i = 0; i < units.Count(); ++i) {
        const TScaleUnit &shipped = *units.Items(i);
        const TScaleUnit &source = *table.Items(i);
        EXPECT_EQ(shipped.Name(), source.Name());
        EXPECT_EQ(shipped.Plural(), source.Plural());
        EXPECT_EQ(shipped.Abbreviation(), source.Abbreviation());
        EXPECT_EQ(shipped.EnglishAbbreviation(), source.EnglishAbbreviation());
        EXPECT_EQ(shipped.European(), source.European());
        EXPECT_EQ(shipped.IsPieceUnit(), source.IsPieceUnit());
        EXPECT_EQ(shipped.DefinedWeights(), source.DefinedWeights());
        for (int c = 0; c < SubstanceCharacterCount; ++c)
            EXPECT_EQ(shipped.GetWeight(TSubstanceCharacter(c)), source.GetWeight(TSubstanceCharacter(c)));
    }
    // The units the recipe texts use most.
    EXPECT_EQ(units.FindUnit(QStringLiteral("EL"))->ToGrams(chFluid, 2), 30.0);
    // One TL gives 5 g of fluid, 1.5 kg gives 1500 g solid, and one oz gives 28.35 g within 1e-9.
    EXPECT_EQ(units.FindUnit(QStringLiteral("TL"))->ToGrams(chFluid, 1), 5.0);
    EXPECT_EQ(units.FindUnit(QStringLiteral("kg"))->ToGrams(chSolid, 1.5), 1500.0);
    EXPECT_TRUE(units.FindUnit(QStringLiteral("Stück"))->IsPieceUnit());
    EXPECT_NEAR(units.FindUnit(QStringLiteral("oz"))->ToGrams(chSolid, 1), 28.35, 1e-9);
    EXPECT_FALSE(units.FindUnit(QStringLiteral("cups"))->European());
}
