#include "model/FileHeader.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Recipe.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "model/RecipeList.h"
#include "platform/BoundedPicture.h"
#include "platform/DocumentImages.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/PictureBudget.h"
#include "store/CookML.h"
#include "store/Data.h"
#include "store/XmlTextWriter.h"
#include "store/TipsFile.h"
#include "store/TipsTextBlock.h"
#include "util/Settings.h"

#include "HeapInUse.h"
#include "PictureFixtures.h"
#include "ResourceLimit.h"
#include "CookMLFileImport.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"
#include "TipsPictures.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

QByteArray cookMLWithPictures(int recipes, const QByteArray &png)
{
    const QByteArray recipe = "<recipe lang=\"de\"><head title=\"Suppe\"><picbin format=\"PNG\">" + png.toBase64()
                              + "</picbin></head></recipe>\n";
    return "<?xml version=\"1.0\"?>\n<cookml>\n" + recipe.repeated(recipes) + "</cookml>\n";
}

// A tips file of one tip whose body holds the pictures, each a bitmap of
// 2,828 x 2,828 in some 1 KB.
QByteArray tipsWithPictures(int pictures, const QByteArray &goal)
{
    QByteArray rtf = "{\\rtf1\\ansi #ID:1\\par ";
    for (int i = 0; i < pictures; ++i)
        rtf += PictureFixtures::rtfBitmapGroup(2828, 2828, i, goal);
    rtf += "\\par #ENDOFTIPP\\par}";
    return TipsFileBytes({{QString(), QStringLiteral("Bilder"), 45000.0, 1.0}}, rtf);
}

// The sizes of the pictures the document holds, in their order.
std::vector<QSize> documentPictures(const QTextDocument &document)
{
    std::vector<QSize> sizes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isImageFormat())
                sizes.push_back(DocumentImage(document, format.toImageFormat().name()).size());
        }
    }
    return sizes;
}

struct FilePicturesBound : ::testing::Test, TCookMLFileImport {
    FilePicturesBound() : TCookMLFileImport(QStringLiteral("file-pictures")) {}
};

} // namespace

// Each picture alone is small; together they would hold many times the file.
TEST_F(FilePicturesBound, ACookMLFilesPicturesStayWithinEightTimesTheFile)
{
    using PictureFixtures::blank;
    using PictureFixtures::encoded;
    const struct {
        const char *why;
        QByteArray bytes;
        int recipes;
        QSize shown;
    } cases[] = {
        // Shown at 300 x 300 in the recipe's box, kept at the one pixel it has.
        {"pictures of one pixel", cookMLWithPictures(2000, encoded(blank(1, 1, QImage::Format_RGB32), "png")), 2000,
         QSize(300, 300)},
        {"one pixel with 80 MiB of compressed text",
         cookMLWithPictures(1, PictureFixtures::withTextChunks(encoded(blank(1, 1, QImage::Format_RGB32), "png"), 20,
                                                               4 << 20)),
         1, QSize(300, 300)},
        // 480 KB each decoded from a few hundred bytes: kept as those bytes,
        // as a database keeps its pictures, and decoded when shown, every one
        // is taken within the file's bound.
        {"pictures as large as shown", cookMLWithPictures(200, encoded(blank(400, 300, QImage::Format_RGB32), "png")),
         200, QSize(400, 300)},
    };
    for (const auto &c : cases) {
        const long long bound = 8LL * c.bytes.size() + (64LL << 20);
        const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 60, .memoryBytes = 2 * bound}, [&] {
            if (importFile(c.bytes) != TFileResult::Success || data.ImpRecipes().Count() != c.recipes)
                return 1;
            const TRecipe &first = *data.ImpRecipes().Items(0);
            if (first.ImageCount() != 1 || first.GetImage(0)->Picture().size() != c.shown)
                return 2;
            return data.ImportDroppedPictures() == 0 ? 0 : 3;
        });
        EXPECT_EQ(usage.ExitCode, 0) << c.why;
        EXPECT_LT(usage.PeakGrowthBytes, bound) << c.why;
    }
}

// What the tips window reads: each picture is kept at the size it is shown
// at, and together within the file's bound while the window is open. Each
// kilobyte decodes to 32 MB: what the file's pictures decode together is
// bounded too, so many of them cost no more than a few.
TEST_F(FilePicturesBound, ATipsFilesPicturesStayWithinEightTimesTheFile)
{
    const struct {
        const char *why;
        int pictures;
        QByteArray goal;
        QSize kept;
        bool allKept;
    } cases[] = {
        {"shown at 200 x 200", 6, "\\picwgoal3000\\pichgoal3000", QSize(200, 200), true},
        {"shown at a tenth of their size", 6, "\\picscalex10\\picscaley10\\picwgoal42420\\pichgoal42420",
         QSize(283, 283), true},
        // At their own size each holds the shown size's cap, 10 MB: past the
        // file's bound they are left out.
        {"at their own size", 12, {}, QSize(1600, 1600), false},
        // Past what the file may decode they are left out before decoding.
        {"many shown small", 200, "\\picwgoal3000\\pichgoal3000", QSize(200, 200), false},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = tipsWithPictures(c.pictures, c.goal);
        const long long bound = 8LL * bytes.size() + (64LL << 20);
        const long long decodable = (64LL * bytes.size() + (256LL << 20)) / (2828LL * 2828 * 4);
        const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 60, .memoryBytes = 2 * bound}, [&] {
            TTipsFileContent content;
            TTipsTextBlock block;
            int leftOut = -1;
            const long long before = HeapBytesInUse();
            if (ReadTipsFile(bytes, content) != TFileResult::Success || !block.LoadRtf(content.Text, &leftOut))
                return 1;
            if (HeapBytesInUse() - before >= bound)
                return 2;
            const std::vector<QSize> pictures = documentPictures(block.Document());
            if (pictures.empty() || pictures.front() != c.kept)
                return 3;
            const int kept = int(pictures.size());
            if (kept + leftOut != c.pictures || kept > decodable)
                return 4;
            return c.allKept == (leftOut == 0) ? 0 : 5;
        });
        EXPECT_EQ(usage.ExitCode, 0) << c.why;
    }
}

// A kilobyte each makes a picture of 400 x 300 pixels of 64 bits, 960 KB
// decoded: once the file's budget is spent (after some hundred of them), the
// pictures past it are refused before they are decoded, so no more pixels are
// decoded than the pictures kept hold, not a decode for each recipe.
TEST_F(FilePicturesBound, PicturesPastACookMLFilesBudgetAreNeverDecoded)
{
    using PictureFixtures::blank;
    using PictureFixtures::encoded;
    constexpr int Recipes = 4000;
    const auto import = [this](const QImage &picture, int dropped) {
        const QByteArray bytes = cookMLWithPictures(Recipes, encoded(picture, "png"));
        const long long bound = 8LL * bytes.size() + (64LL << 20);
        const qint64 pixels = qint64(picture.width()) * picture.height();
        const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 600, .memoryBytes = 2 * bound}, [&] {
            const qint64 decodedBefore = DecodedPicturePixels();
            if (importFile(bytes) != TFileResult::Success || data.ImpRecipes().Count() != Recipes)
                return 1;
            const int left = data.ImportDroppedPictures();
            if (dropped < 0 ? left <= Recipes / 2 : left != dropped)
                return 2;
            return DecodedPicturePixels() - decodedBefore <= (Recipes - left) * pixels ? 0 : 3;
        });
        EXPECT_EQ(usage.ExitCode, 0) << pixels << " pixels a picture";
        // Where the pictures fill the budget, they alone fill the bound.
        if (dropped == 0) {
            EXPECT_LT(usage.PeakGrowthBytes, bound);
        }
    };
    import(blank(1, 1, QImage::Format_RGB32), 0);
    import(blank(400, 300, QImage::Format_RGBA64), -1);
}

namespace {

struct OwnFilesOpenWhole : ::testing::Test {
    SettingsGuard settings;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    QString folder = TestEnvironment::makeTempFolder(QStringLiteral("own-files"));

    void SetUp() override
    {
        Settings.Current_FileName.clear();
        Settings.LogRecipes = false;
        Settings.AutoAddDietlist_FileName.clear();
        Settings.AutoLoadImages = true;
    }
};

using TipsPictures::plain;

} // namespace

// Plain pictures take a few hundred bytes each in the file, but 640 KB each
// decoded: the 200 of them decoded would hold more than the file's bound.
TEST_F(OwnFilesOpenWhole, ADatabaseTheProgramWroteOpensImportsAndSavesWithEveryPictureAsStored)
{
    constexpr int Recipes = 200;
    const QString db = folder + QStringLiteral("/bilder.rez");
    {
        TData written;
        written.SetUsePNGImageFormat(true);
        for (int i = 0; i < Recipes; ++i) {
            TRecipe *recipe = written.Recipes().Add();
            recipe->SetName(QStringLiteral("Rezept %1").arg(i));
            recipe->Images().AddPicture(plain(QSize(400, 400), i));
        }
        ASSERT_EQ(written.SaveDatabase(db, written.Recipes(), true, false, false), TFileResult::Success);
    }
    const QByteArray saved = FileBytes(db);
    const auto expectWhole = [&](const TRecipeList &recipes, const char *how) {
        ASSERT_EQ(recipes.Count(), Recipes) << how;
        for (int i = 0; i < Recipes; ++i) {
            ASSERT_EQ(recipes.Items(i)->ImageCount(), 1) << how << " " << i;
            const TRecipeImage &picture = *recipes.Items(i)->GetImage(0);
            ASSERT_FALSE(picture.StoredBytes().isEmpty()) << how << " " << i;
            EXPECT_TRUE(saved.contains(picture.StoredBytes())) << how << " " << i;
        }
        EXPECT_EQ(recipes.Items(7)->GetImage(0)->Picture(), plain(QSize(400, 400), 7)) << how;
    };

    TData opened;
    ASSERT_EQ(opened.OpenDatabase(db, opened.Recipes(), false, false), TFileResult::Success);
    expectWhole(opened.Recipes(), "opened");
    const QString again = folder + QStringLiteral("/wieder.rez");
    ASSERT_EQ(opened.SaveDatabase(again, opened.Recipes(), true, false, false), TFileResult::Success);
    EXPECT_EQ(FileBytes(again), saved);

    TData later;
    Settings.AutoLoadImages = false;
    ASSERT_EQ(later.OpenDatabase(db, later.Recipes(), false, false), TFileResult::Success);
    EXPECT_TRUE(later.LoadAllRecipeDetails(db));
    expectWhole(later.Recipes(), "pictures read later");

    TData importing;
    ASSERT_EQ(importing.LoadRecipeFile(db, importing.ImpRecipes(), nullptr, QString(), QString(), {}),
              TFileResult::Success);
    expectWhole(importing.ImpRecipes(), "imported");
}

// The picture groups ({\\pict ...}) of an RTF text, in their order.
QByteArrayList pictureGroups(const QByteArray &rtf)
{
    QByteArrayList groups;
    for (qsizetype at = rtf.indexOf("{\\pict"); at >= 0; at = rtf.indexOf("{\\pict", at + 1))
        groups.append(rtf.mid(at, rtf.indexOf('}', at) + 1 - at));
    return groups;
}

// Plain pictures take a kilobyte or two each in the file but 480 KB each
// decoded: the 200 of them decoded would hold more than the file's bound.
// Kept as the file holds them, they open whole, go into the editor and back
// as they are, and are saved again unchanged.
TEST_F(OwnFilesOpenWhole, ATipsFileTheProgramWroteOpensWithEveryPictureAndSavesThemAsStored)
{
    constexpr int Pictures = 200;
    constexpr double Tip = 45000.5;
    const QSize size(400, 300);
    const QByteArray bytes = TipsPictures::fileWithPictures(Tip, Pictures, size);

    TTipsFileContent content;
    TTipsTextBlock block;
    int leftOut = -1;
    ASSERT_EQ(ReadTipsFile(bytes, content), TFileResult::Success);
    ASSERT_TRUE(block.LoadRtf(content.Text, &leftOut));
    EXPECT_EQ(leftOut, 0) << bytes.size() << " bytes";
    const std::vector<QSize> pictures = documentPictures(block.Document());
    EXPECT_EQ(pictures.size(), std::size_t(Pictures));
    EXPECT_EQ(std::count(pictures.begin(), pictures.end(), size), Pictures);

    // Shown in the editor and stored back, as the tips window does.
    QTextDocument shown;
    QTextCursor target(&shown);
    block.CopyTipText(true, target, Tip);
    block.StoreBody(Tip, shown);
    const QByteArrayList stored = pictureGroups(content.Text);
    EXPECT_EQ(stored.size(), Pictures);
    EXPECT_TRUE(pictureGroups(block.Rtf()) == stored) << "the pictures saved again differ from the file's";
}

// 120 KB each decoded, a few hundred bytes each in the file.
TEST_F(OwnFilesOpenWhole, AFoodTableTheProgramWroteOpensAndSavesWithEveryPictureAsStored)
{
    constexpr int Foods = 1000;
    const QString table = folder + QStringLiteral("/bilder.leb");
    {
        TData written;
        written.SetUsePNGImageFormat(true);
        for (int i = 0; i < Foods; ++i) {
            TFood *food = written.Foods().Add();
            food->SetName(QStringLiteral("Lebensmittel %1").arg(i));
            food->SetPicture(plain(QSize(TFood::PictureWidth, TFood::PictureHeight), i));
        }
        ASSERT_EQ(written.Foods().SaveToFile(table), TFileResult::Success);
    }
    TData opened;
    ASSERT_EQ(opened.LoadFoodTable(table, opened.Foods(), false), TFileResult::Success);
    ASSERT_EQ(opened.Foods().Count(), Foods);
    for (int i = 0; i < Foods; ++i)
        ASSERT_TRUE(opened.Foods().Items(i)->HasPicture()) << i;
    EXPECT_EQ(opened.Foods().Items(7)->Picture(), plain(QSize(TFood::PictureWidth, TFood::PictureHeight), 7));
    const QString again = folder + QStringLiteral("/wieder.leb");
    ASSERT_EQ(opened.Foods().SaveToFile(again), TFileResult::Success);
    EXPECT_EQ(FileBytes(again), FileBytes(table));
}

// A kilobyte of PNG holds 2,828 x 2,828 pixels: such a stored picture is
// decoded once, within the file's budget, when its record is read, and each
// use after that (here CookML exports of every recipe) decodes nothing again.
// One the file's budget had no room for is decoded alone for each export,
// which writes every picture.
TEST(StoredPictureCost, AStoredPictureCostsItsPixelsOnceNotAtEveryUse)
{
    constexpr int Recipes = 30;
    constexpr qint64 Pixels = 2828LL * 2828;
    const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 300, .memoryBytes = 2LL << 30}, [&] {
        QImage huge(2828, 2828, QImage::Format_Mono);
        huge.fill(0);
        TRecipeImage drawn;
        drawn.SetPicture(huge);
        BinaryWriter block;
        block.writeInt32(1);
        drawn.WriteToStream(block, true);
        // Read as a database's records are, within the file's budget.
        const TPictureBudget pictures(Recipes * block.size());
        const qint64 decodedBefore = DecodedPicturePixels();
        TRecipeList recipes;
        for (int i = 0; i < Recipes; ++i) {
            TRecipe *recipe = recipes.Add();
            recipe->SetName(QStringLiteral("Rezept %1").arg(i));
            BinaryReader reader(block.bytes());
            if (!recipe->Images().LoadFromStream(reader, ProgramFileVersion()) || recipe->ImageCount() != 1)
                return 1;
            recipe->Images().SetMainImage(recipe->GetImage(0));
        }
        const qint64 decodedReading = DecodedPicturePixels() - decodedBefore;
        if (decodedReading > Recipes * Pixels)
            return 2;
        constexpr int Exports = 2;
        for (int e = 0; e < Exports; ++e) {
            TXmlTextWriter text;
            TPicturesLeftOut leftOut;
            WriteCookMLStart(text);
            for (int i = 0; i < Recipes; ++i)
                WriteCookMLRecipe(text, *recipes.Items(i), leftOut);
            WriteCookMLEnd(text);
            if (!leftOut.IsEmpty() || text.Bytes().count("<picbin") != Recipes)
                return 4;
        }
        const qint64 refusedReading = Recipes * Pixels - decodedReading;
        return DecodedPicturePixels() - decodedBefore == decodedReading + Exports * refusedReading ? 0 : 3;
    });
    EXPECT_EQ(usage.ExitCode, 0);
}
