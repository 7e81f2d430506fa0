#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/RecipeFilter.h"
#include "model/ScaleUnitList.h"
#include "platform/RtfWriter.h"
#include "util/ImageRoutines.h"
#include "util/IniList.h"

#include "ResourceLimit.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

// Every kind of file the program saves, saved while the disk takes only part of
// it: below 16 KB the bytes wait in the file's write buffer until the end, above
// it they are written at once; both must fail without touching the old file.
namespace {

struct Outcome {
    int code;      // the file result, or 1 / 0 for routines that answer with a flag
    bool modified; // the list still counts as unsaved; true for kinds without that state
};

// Small files stay inside the write buffer, large ones do not.
enum class Size { Small, Large };

constexpr qint64 BufferSize = 16 * 1024;

qint64 limitFor(Size size)
{
    return size == Size::Small ? 4096 : BufferSize + 4096;
}

int itemsFor(Size size, int small, int large)
{
    return size == Size::Small ? small : large;
}

Outcome flag(bool ok)
{
    return {ok ? 1 : 0, true};
}

template<typename List>
Outcome listOutcome(TFileResult result, const List &list)
{
    return {int(result), list.Modified()};
}

// Settings-file lines that make a file of about `lines` times 40 bytes.
TIniList filledIni(int lines)
{
    TIniList ini;
    for (int i = 0; i < lines; ++i)
        ini.WriteString(QStringLiteral("Vorrat"), QStringLiteral("Eintrag%1").arg(i, 4, 10, QLatin1Char('0')),
                        QStringLiteral("Mehl, Zucker und Salz"));
    return ini;
}

Outcome saveUnits(const QString &path, Size size)
{
    TScaleUnitList units;
    for (int i = 0; i < itemsFor(size, 30, 120); ++i)
        units.Add(QStringLiteral("Einheit %1").arg(i), QStringLiteral("Einheiten %1").arg(i));
    return listOutcome(units.SaveToFile(path), units);
}

Outcome saveMealPlan(const QString &path, Size size)
{
    TMenuList plan;
    for (int i = 0; i < itemsFor(size, 28, 110); ++i)
        plan.Add(nullptr, 45000 + i, TMeal::Lunch, TRecipeType::rtMainCourse);
    return listOutcome(plan.SaveToFile(path), plan);
}

Outcome saveShoppingList(const QString &path, Size size)
{
    TIngredientList list;
    for (int i = 0; i < itemsFor(size, 8, 32); ++i)
        list.Add()->SetName(QStringLiteral("Zutat %1").arg(i));
    return listOutcome(list.SaveToFile(path), list);
}

Outcome saveFoodTable(const QString &path, Size size)
{
    TFoodList foods;
    for (int i = 0; i < itemsFor(size, 4, 16); ++i)
        foods.Add()->SetName(QStringLiteral("Lebensmittel %1").arg(i));
    return listOutcome(foods.SaveToFile(path), foods);
}

Outcome saveRecipeFilter(const QString &path, Size)
{
    TRecipeFilter filter;
    filter.SetName(QStringLiteral("Suppe"));
    return flag(filter.SaveToFile(path, QStringLiteral("Filter_Settings")));
}

Outcome saveSettings(const QString &path, Size size)
{
    TIniList ini = filledIni(itemsFor(size, 200, 800));
    return flag(ini.SaveToFile(path));
}

Outcome saveRtf(const QString &path, Size size)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("Teig kneten und ruhen lassen. ").repeated(itemsFor(size, 250, 1000)));
    return flag(RtfWriter::saveFile(path, document));
}

Outcome savePicture(const QString &path, Size size)
{
    // Noise does not compress, so the size follows the picture's area. At most
    // 64 lines: taller pictures are painted by worker threads, which the forked
    // child does not have.
    const int width = itemsFor(size, 48, 320);
    const int height = 48;
    QImage picture(width, height, QImage::Format_RGB32);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            picture.setPixel(x, y, seed >> 8);
        }
    return flag(SaveAsJPEG(picture, path));
}

struct FileKindCase {
    const char *name;
    const char *fileName;
    std::function<Outcome(const QString &, Size)> save;
    int failure; // the code a failed save gives
};

const FileKindCase FileKinds[] = {
    {"units", "kulinaro.unt", saveUnits, int(TFileResult::WriteError)},
    {"meal plan", "plan.men", saveMealPlan, int(TFileResult::WriteError)},
    {"shopping list", "liste.shp", saveShoppingList, int(TFileResult::WriteError)},
    {"food table", "kulinaro.leb", saveFoodTable, int(TFileResult::WriteError)},
    {"recipe filter", "filter.ini", saveRecipeFilter, 0},
    {"settings file", "kulinaro.ini", saveSettings, 0},
    {"rtf", "rezept.rtf", saveRtf, 0},
    {"picture", "bild.jpg", savePicture, 0},
};

// The old file is a settings file, so that the filter keeps its lines and grows
// past the limit with them.
QByteArray oldFileBytes(Size size)
{
    TIniList ini = filledIni(itemsFor(size, 150, 700));
    const QString path = TestEnvironment::makeTempFolder(QStringLiteral("old")) + QStringLiteral("/old.ini");
    EXPECT_TRUE(ini.SaveToFile(path));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

constexpr int OldFileChanged = 99;

// The save on a disk that takes part of it, in a child process, which saves
// into its own copy of the folder. The child's exit code carries both answers
// of the save, or OldFileChanged when the old file did not stay there alone
// and unchanged.
Outcome saveOnAFullDisk(const FileKindCase &kind, const QString &folder, const QByteArray &old, Size size)
{
    const QString path = folder + u'/' + kind.fileName;
    const int code = RunWithResourceLimits({.fileBytes = limitFor(size)}, [&] {
                         const Outcome outcome = kind.save(path, size);
                         if (contents(path) != old
                             || QDir(folder).entryList(QDir::Files | QDir::Hidden)
                                    != QStringList(QString::fromLatin1(kind.fileName)))
                             return OldFileChanged;
                         return outcome.code + (outcome.modified ? 0 : 100);
                     }).ExitCode;
    return code >= 100 ? Outcome{code - 100, false} : Outcome{code, true};
}

class FailedSave : public ::testing::TestWithParam<Size>
{
};

TEST_P(FailedSave, KeepsTheOldFileAndReportsTheFailure)
{
    const Size size = GetParam();
    const QByteArray old = oldFileBytes(size);
    for (const FileKindCase &kind : FileKinds) {
        SCOPED_TRACE(kind.name);
        // Without a limit the same save succeeds and writes past the limit.
        const QString free = TestEnvironment::makeTempFolder(QStringLiteral("free")) + u'/' + kind.fileName;
        {
            QFile seed(free);
            ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
            seed.write(old);
        }
        EXPECT_NE(kind.save(free, size).code, kind.failure);
        const qint64 written = QFileInfo(free).size();
        EXPECT_GT(written, limitFor(size));
        if (size == Size::Small) {
            EXPECT_LT(written, BufferSize);
        }

        const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("limited"));
        const QString path = folder + u'/' + kind.fileName;
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        const Outcome outcome = saveOnAFullDisk(kind, folder, old, size);
        EXPECT_EQ(outcome.code, kind.failure) << OldFileChanged << ": the old file changed or another stayed beside it";
        EXPECT_TRUE(outcome.modified);
    }
}

INSTANTIATE_TEST_SUITE_P(BelowAndAboveTheWriteBuffer, FailedSave, ::testing::Values(Size::Small, Size::Large),
                         [](const auto &info) { return info.param == Size::Small ? "Small" : "Large"; });

}
