/*
 * Tests activities and consumption presets. It covers CSV import into kilojoule energies, limits
 * on blank lines and table length measured under resource limits, the ranges of the shipped table,
 * list lookups, deletion and copies, and the block format. For the block format it checks counts
 * above the records and records that are cut short. Helpers add activities in the "Sport" category
 * and serialise any list through SaveToStream into a BinaryWriter.
 */
#include "model/Activity.h"
#include "model/ConsumptionPreset.h"
#include "model/PersonEnergy.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/WholeFileCaps.h"

#include "ResourceLimit.h"
#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Writes the bytes as a new file of that name and returns its path.
QString activitiesOnDisk(const QString &name, const QByteArray &bytes)
{
    return TestEnvironment::writeTempFile(QStringLiteral("activities"), name, bytes);
}

TActivity *addActivity(TActivityList &list, const char *name, std::uint16_t minutes, double energy)
{
    TActivity *activity = list.Add();
    activity->SetCategory(QStringLiteral("Sport"));
    activity->SetName(QString::fromUtf8(name));
    activity->SetDuration(minutes);
    activity->SetEnergy(energy);
    return activity;
}

template<typename List>
QByteArray block(const List &list)
{
    // Works for any list type with a const SaveToStream taking a BinaryWriter. The tests take the
    // byte layout from what this returns.
    BinaryWriter writer;
    list.SaveToStream(writer);
    return writer.bytes();
}

}

TEST(ActivityTable, LinesBecomeActivitiesInKilojoules)
{
    TActivityList list;
    ASSERT_EQ(list.ImportCSV(TestEnvironment::dataFile(QStringLiteral("diet/activities.cvf"))), TFileResult::Success);
    struct Expected {
        const char *category;
        const char *name;
        double energy;
    };
    // Rows appear in file order, with energies converted from kcal by the factor 4.1868. For
    // example, 1.8 kcal for Bügeln becomes 7.53624 kJ. Rows whose value is missing or unreadable
    // get 0.
    const Expected expected[] = {
        {"Sport", "Radfahren", 35.5878},
        {"Haushalt", "Bügeln", 1.8 * 4.1868},
        {"Nur eine Kategorie", "", 0.0},
        {"Sport", "Ohne Wert", 0.0},
        // The empty line makes none.
        {"Sport", "Unlesbar", 0.0},
        // The whole rest after the second separator is the number.
        {"Ruhe", "Schlafen", 0.0},
    };
    ASSERT_EQ(list.Count(), int(std::size(expected)));
    for (int i = 0; i < list.Count(); ++i) {
        SCOPED_TRACE(i);
        const TActivity &activity = *list.Items(i);
        EXPECT_EQ(activity.Category(), QString::fromUtf8(expected[i].category));
        EXPECT_EQ(activity.Name(), QString::fromUtf8(expected[i].name));
        EXPECT_NEAR(activity.Energy(), expected[i].energy, 1e-9);
        // The import gives every row a duration of 0.
        EXPECT_EQ(activity.Duration(), 0);
    }

    // A second import appends.
    ASSERT_EQ(list.ImportCSV(TestEnvironment::dataFile(QStringLiteral("diet/activities.cvf"))), TFileResult::Success);
    EXPECT_EQ(list.Count(), 2 * int(std::size(expected)));
    // IndexOfName returns the later of two equal names: the second import's Radfahren at
    // std::size(expected), not the first at 0.
    EXPECT_EQ(list.IndexOfName(QStringLiteral("Radfahren")), int(std::size(expected)));
}

TEST(ActivityTable, HeadingOnlyAndMissingFiles)
{
    TActivityList list;
    // A file holding only the heading line imports nothing but still succeeds. A missing file
    // reports Missing and adds nothing.
    EXPECT_EQ(list.ImportCSV(activitiesOnDisk(QStringLiteral("heading.cvf"), "Kategorie;Aktivit\xe4t;kcal\r\n")),
              TFileResult::Success);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ImportCSV(QStringLiteral("/nonexistent/kulinaro.cvf")), TFileResult::Missing);
    EXPECT_EQ(list.Count(), 0);
}

// A table costs what its file holds: blank lines make no activity, and a table
// longer than any real one is refused whole, with the reason.
TEST(ActivityTable, BlankLinesAndOverlongTablesAreBoundedByTheFile)
{
    // ImportErrorText must equal this text when a table has more than MaxTableActivities rows.
    const QString tooMany = QStringLiteral("Die Tabelle der Tätigkeiten enthält mehr als 10.000 Einträge und wird "
                                           "nicht eingelesen.");
    const struct {
        const char *what;
        QByteArray bytes;
        TFileResult result;
        int activities;
        QString reason;
    } cases[] = {
        {"16 MiB of empty lines", QByteArray(WholeFileCaps::TextTable, '\n'), TFileResult::Success, 0, QString()},
        {"blank lines between activities", "Kategorie\r\n \t\r\nSport;Laufen;8\r\n\r\n\n\rRuhe;Sitzen;1\r\n",
         TFileResult::Success, 2, QString()},
        {"the most activities", "Kategorie\n" + QByteArray("Sport;Laufen;8\n").repeated(TActivityList::MaxTableActivities),
         TFileResult::Success, TActivityList::MaxTableActivities, QString()},
        {"one activity more", "Kategorie\n" + QByteArray("Sport;Laufen;8\n").repeated(TActivityList::MaxTableActivities + 1),
         TFileResult::SectionUnreadable, 0, tooMany},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString fileName = activitiesOnDisk(QStringLiteral("table.cvf"), c.bytes);
        // The memory bound is eight times the file size plus 64 MiB. The 16 MiB file of empty
        // lines therefore gets 128 + 64 = 192 MiB.
        const long long bound = 8LL * c.bytes.size() + (64LL << 20);
        // The import runs in a child process under limits of 20 CPU seconds and the memory bound.
        // The child exits with 0 only when both the result and the count match the case.
        const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 20, .memoryBytes = bound}, [&] {
            TActivityList list;
            return list.ImportCSV(fileName) == c.result && list.Count() == c.activities ? 0 : 1;
        });
        EXPECT_EQ(usage.ExitCode, 0);
        EXPECT_LT(usage.PeakGrowthBytes, bound);

        // The same file is imported again in-process into a list that already holds one activity.
        // Rows are appended after it. A refused table adds none, keeps the earlier activity and
        // sets the reason; a successful import leaves the reason empty.
        TActivityList list;
        addActivity(list, "Schlafen", 0, 4.0);
        EXPECT_EQ(list.ImportCSV(fileName), c.result);
        EXPECT_EQ(list.ImportErrorText(), c.reason);
        EXPECT_EQ(list.Count(), 1 + c.activities);
    }
}

TEST(ActivityTable, TheShippedTableLoads)
{
    const QString fileName = ActivityTableFileName();
    ASSERT_TRUE(fileName.endsWith(QStringLiteral("/kulinaro.cvf")));
    TActivityList list;
    ASSERT_EQ(list.ImportCSV(fileName), TFileResult::Success);
    EXPECT_GE(list.Count(), 30);
    for (int i = 0; i < list.Count(); ++i) {
        const TActivity &activity = *list.Items(i);
        SCOPED_TRACE(activity.Name().toStdString());
        EXPECT_FALSE(activity.Category().isEmpty());
        EXPECT_FALSE(activity.Name().isEmpty());
        // From sleeping to the hardest sports, per kilogram and hour.
        EXPECT_GE(activity.Energy(), KCalToKJ(0.9));
        EXPECT_LE(activity.Energy(), KCalToKJ(20.0));
    }
    ASSERT_NE(list.FindByName(QStringLiteral("Schlafen")), nullptr);
    // Schlafen is stored as 0.95 kcal, which gives 0.95 × 4.1868 ≈ 3.97746 kJ.
    EXPECT_NEAR(list.FindByName(QStringLiteral("Schlafen"))->Energy(), 0.95 * 4.1868, 1e-9);
}

TEST(Activities, ListOperations)
{
    TActivityList list;
    TActivity *first = addActivity(list, "Laufen", 30, 10.0);
    addActivity(list, "Schwimmen", 20, 8.0);
    TActivity *last = addActivity(list, "Laufen", 45, 12.0);
    // FindByName returns the later of the two "Laufen" entries. IndexOfName compares with case, so
    // "laufen" gives -1.
    EXPECT_EQ(list.FindByName(QStringLiteral("Laufen")), last);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("laufen")), -1);
    // Index 3 is one past the end and -1 is negative. Both deletions are ignored, and Items
    // returns nullptr for an out-of-range index.
    list.Delete(3);
    list.Delete(-1);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(3), nullptr);

    TActivityList copy;
    addActivity(copy, "Alt", 1, 1.0);
    // Assign drops the copy's own "Alt" entry and takes copies of the source items. Each copied
    // item reports the copy as its owner.
    copy.Assign(list);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Items(0)->Name(), first->Name());
    EXPECT_EQ(copy.Items(0)->Duration(), 30);
    EXPECT_EQ(copy.Items(0)->Owner(), &copy);
    // Deleting index 0 moves the later items down by one.
    list.Delete(0);
    EXPECT_EQ(list.Items(0)->Name(), QStringLiteral("Schwimmen"));
}

TEST(Activities, BlockRoundTripAndShortBlocks)
{
    TActivityList list;
    addActivity(list, "Laufen", 30, 10.5);
    addActivity(list, "Schwimmen", 20, 8.25);
    const QByteArray bytes = block(list);
    // A block is a 4-byte count followed by one fixed-size record per activity.
    ASSERT_EQ(bytes.size(), 4 + 2 * TActivity::RecordSize);

    TActivityList loaded;
    BinaryReader reader(bytes);
    ASSERT_TRUE(loaded.LoadFromStream(reader, QStringLiteral("4.9.1")));
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Items(1)->Name(), QStringLiteral("Schwimmen"));
    EXPECT_EQ(loaded.Items(1)->Category(), QStringLiteral("Sport"));
    EXPECT_EQ(loaded.Items(1)->Duration(), 20);
    EXPECT_EQ(loaded.Items(1)->Energy(), 8.25);

    QByteArray moreCounted = bytes;
    // The count is raised to 9 while only two records follow. The load stops at the end of the
    // bytes, still succeeds and keeps two entries.
    moreCounted[0] = 9;
    BinaryReader longer(moreCounted);
    EXPECT_TRUE(loaded.LoadFromStream(longer, QStringLiteral("4.9.1")));
    EXPECT_EQ(loaded.Count(), 2);

    // A record cut short is kept as far as it was read.
    BinaryReader cut(bytes.left(bytes.size() - 4));
    // The load fails, but both records stay in the list. The second record's energy lies in the
    // missing tail, so it reads 0.0 while its name survives.
    EXPECT_FALSE(loaded.LoadFromStream(cut, QStringLiteral("4.9.1")));
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Items(1)->Name(), QStringLiteral("Schwimmen"));
    EXPECT_EQ(loaded.Items(1)->Energy(), 0.0);
}

TEST(ConsumptionPresets, TotalsOfADay)
{
    TConsumptionPreset preset;
    addActivity(preset.ActivityList(), "Schlafen", 600, 39.8);
    addActivity(preset.ActivityList(), "Büroarbeit", 840, 87.9);
    EXPECT_EQ(preset.ActivityCount(), 2);
    // 600 + 840 minutes make a full day of 1440.
    EXPECT_EQ(preset.TotalDuration(), 1440);
    EXPECT_DOUBLE_EQ(preset.TotalEnergy(), 39.8 + 87.9);
    EXPECT_EQ(preset.Activities(1)->Name(), QStringLiteral("Büroarbeit"));
    EXPECT_EQ(preset.Activities(2), nullptr);

    // Long presets are summed without wrapping at 16 bits.
    for (int i = 0; i < 50; ++i)
        addActivity(preset.ActivityList(), "Liegen", 1440, 0.0);
    // 51 × 1440 = 73440 minutes, which is more than a 16-bit duration can hold, so the total needs
    // a wider sum.
    EXPECT_EQ(preset.TotalDuration(), 1440 + 50 * 1440);
}

TEST(ConsumptionPresets, BlockRoundTrip)
{
    TPresetList presets;
    TConsumptionPreset *working = presets.Add();
    working->SetName(QStringLiteral("Arbeitstag"));
    addActivity(working->ActivityList(), "Schlafen", 600, 39.8);
    addActivity(working->ActivityList(), "Büroarbeit", 840, 87.9);
    presets.Add()->SetName(QStringLiteral("Leer"));

    const QByteArray bytes = block(presets);
    // Each preset is stored as a 256-byte name and a 4-byte block size. When the preset has
    // activities, these are followed by its activity block of count and records. The empty "Leer"
    // preset therefore takes 260 bytes.
    EXPECT_EQ(bytes.size(), 4 + (256 + 4 + 4 + 2 * TActivity::RecordSize) + (256 + 4));

    TPresetList loaded;
    BinaryReader reader(bytes);
    ASSERT_TRUE(loaded.LoadFromStream(reader, QStringLiteral("4.9.1")));
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Items(0)->Name(), QStringLiteral("Arbeitstag"));
    EXPECT_EQ(loaded.Items(0)->ActivityCount(), 2);
    EXPECT_EQ(loaded.Items(0)->TotalDuration(), 1440);
    // The preset without activities after one with them stays without.
    EXPECT_EQ(loaded.Items(1)->Name(), QStringLiteral("Leer"));
    EXPECT_EQ(loaded.Items(1)->ActivityCount(), 0);
    EXPECT_EQ(loaded.FindByName(QStringLiteral("Leer")), loaded.Items(1));
    // FindByName on presets compares with case, so "leer" finds nothing.
    EXPECT_EQ(loaded.FindByName(QStringLiteral("leer")), nullptr);
}

TEST(ConsumptionPresets, ShortBlocks)
{
    TPresetList presets;
    TConsumptionPreset *preset = presets.Add();
    preset->SetName(QStringLiteral("Tag"));
    addActivity(preset->ActivityList(), "Schlafen", 600, 39.8);
    const QByteArray bytes = block(presets);

    QByteArray moreCounted = bytes;
    // The count says 4 while the bytes hold one preset.
    moreCounted[0] = 4;
    // A block size beyond the bytes that remain fails without allocating for it.
    QByteArray hugeBlock = bytes.left(4 + 256) + QByteArray("\xff\xff\xff\x7f", 4) + bytes.mid(4 + 256 + 4);
    struct Case {
        const char *name;
        QByteArray bytes;
        bool result;
        int count;
    };
    const Case cases[] = {
        {"count above the records", moreCounted, true, 1},
        {"block size beyond the bytes", hugeBlock, false, 1},
        {"record cut short", bytes.left(100), false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPresetList list;
        BinaryReader reader(c.bytes);
        EXPECT_EQ(list.LoadFromStream(reader, QStringLiteral("4.9.1")), c.result);
        EXPECT_EQ(list.Count(), c.count);
    }

    TPresetList copy;
    // AddCopy copies the preset together with its activities, which is why the copy's energy total
    // is 39.8.
    copy.AddCopy(*preset);
    EXPECT_EQ(copy.Items(0)->TotalEnergy(), 39.8);
    copy.Delete(0);
    EXPECT_EQ(copy.Count(), 0);
}
