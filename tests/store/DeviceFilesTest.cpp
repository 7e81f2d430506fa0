/*
 * Checks that every file loader here refuses files that are not ordinary finite files. The first
 * test uses a FIFO and a link to /dev/zero. The second uses /proc/self/pagemap, which reports size
 * 0 yet yields bytes. Each loader is wrapped in a predicate that is true when it refuses the file.
 * Each call runs through RunWithResourceLimits with bounds on CPU time, wall time and memory. A
 * case passes when the run's exit code is 0 and its peak memory growth stays under 64 MiB.
 */
#include "model/ConsumptionPreset.h"
#include "model/DietList.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/PictureRoutines.h"
#include "platform/BinaryReader.h"
#include "platform/WholeFileCaps.h"
#include "store/Data.h"
#include "store/TipsFile.h"

#include "ResourceLimit.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include <QFile>

#include <functional>
#include <sys/stat.h>

#include <gtest/gtest.h>

// A file chosen in a file dialog may be a FIFO, which blocks whoever opens it
// for reading, or a link to a device that never ends: every loader reads
// regular files only.
TEST(DeviceFiles, LoadersReadRegularFilesOnly)
{
    // Only the diet calendar loader needs a TData; its lambda captures it by reference, so it must
    // outlive the loops below.
    TData data;
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("device-files"));
    // Both special files sit in one fresh temporary folder; their names only tell the cases apart
    // in the trace.
    const QString fifo = folder + QStringLiteral("/Plan.fifo");
    const QString zero = folder + QStringLiteral("/Plan.zero");
    // Mode 0600 gives the owner read and write; a FIFO with no writer blocks any plain open for
    // reading, which is the case each loader must avoid.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // QFile::link makes a symbolic link, so the path looks like an ordinary file but reads as an
    // endless stream of zero bytes.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    // Each entry pairs a label for the trace with a refusal predicate; std::function lets lambdas
    // with different captures share one array.
    const struct {
        const char *what;
        std::function<bool(const QString &)> refuses;
    } loaders[] = {
        {"meal plan", [](const QString &file) { return TMenuList().LoadFromFile(file) == TFileResult::ReadError; }},
        {"shopping list",
         [](const QString &file) { return TIngredientList().LoadFromFile(file) == TFileResult::ReadError; }},
        {"diet calendar",
         [&data](const QString &file) {
             TDietList entries;
             TPresetList presets;
             // As for the meal plan and the shopping list, only ReadError counts as refusal, not
             // any other failure result.
             return data.LoadDietFile(file, entries, &presets) == TFileResult::ReadError;
         }},
        {"tips file",
         [](const QString &file) {
             TTipsFileContent content;
             // For the tips file, any result other than Success counts as refusal.
             return LoadTipsFile(file, content) != TFileResult::Success;
         }},
        {"picture file", [](const QString &file) { return ReadPictureFile(file).Picture.isNull(); }},
        {"whole file", [](const QString &file) { return !BinaryReader::readFile(file, WholeFileCaps::MealPlan); }},
        {"file in pieces", [](const QString &file) { return !BinaryReader::openFile(file); }},
    };
    for (const auto &loader : loaders) {
        // Every loader meets both files: seven loaders times two files gives 14 limited runs.
        for (const QString &file : {fifo, zero}) {
            SCOPED_TRACE(std::string(loader.what) + ", " + file.toStdString());
            // A true predicate becomes exit code 0 and false becomes 1, so the exit code carries
            // the verdict out of the limited run; 64LL << 20 is 64 MiB.
            const ChildUsage usage =
                RunWithResourceLimits({.cpuSeconds = 60, .wallSeconds = 60, .memoryBytes = 64LL << 20},
                                      [&] { return loader.refuses(file) ? 0 : 1; });
            EXPECT_EQ(usage.ExitCode, 0);
            // Peak growth must stay below the same 64 MiB given as the memory limit.
            EXPECT_LT(usage.PeakGrowthBytes, 64LL << 20);
        }
    }
}

// A system file may call itself regular and of size 0 yet give bytes without
// end, as /proc/self/pagemap does (some 250 GB of them): every read stops at
// the size the file had when opened, and refuses one that gives more.
TEST(DeviceFiles, AFileGivingMoreThanItsSizeIsRefused)
{
    const QString endless = QStringLiteral("/proc/self/pagemap");
    QFile probe(endless);
    // The test needs a file that opens, reports size 0 and still returns a byte; where that does
    // not hold on this machine, the test is skipped rather than failed.
    if (!probe.open(QIODevice::ReadOnly) || probe.size() != 0 || probe.read(1).size() != 1)
        GTEST_SKIP() << "no endless file of size 0 at " << endless.toStdString();
    TData data;
    // For a given recipe format, imports builds a predicate that imports the endless file into
    // data's import list and is true only on ReadError. The three format entries below share this
    // one body.
    const auto imports = [&data, &endless](TRecipeFormat format) {
        return [&data, &endless, format] {
            return data.ImportRecipesFromFile(endless, format, nullptr, {}, QString(), QString(), data.ImpRecipes())
                   == TFileResult::ReadError;
        };
    };
    const struct {
        const char *what;
        std::function<bool()> refuses;
    } readers[] = {
        {"whole file", [&] { return !BinaryReader::readFile(endless, WholeFileCaps::RecipeCollection); }},
        {"CookML", imports(TRecipeFormat::CookML)},
        {"Meal-Master", imports(TRecipeFormat::MealMaster)},
        {"RezKonv", imports(TRecipeFormat::RezKonv)},
    };
    for (const auto &reader : readers) {
        SCOPED_TRACE(reader.what);
        // CPU time is capped at 20 seconds here instead of 60, with the same 60 seconds of wall
        // time and 64 MiB of memory.
        const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 20, .wallSeconds = 60, .memoryBytes = 64LL << 20},
                                                       [&] { return reader.refuses() ? 0 : 1; });
        EXPECT_EQ(usage.ExitCode, 0);
        EXPECT_LT(usage.PeakGrowthBytes, 64LL << 20);
    }
}
