#include "model/Recipe.h"
#include "model/RecipeImageList.h"
#include "model/RecipeList.h"
#include "platform/DocumentImages.h"
#include "store/Data.h"
#include "store/TipsFile.h"
#include "store/TipsTextBlock.h"

#include "HeapInUse.h"
#include "PictureFixtures.h"
#include "ResourceLimit.h"
#include "CookMLFileImport.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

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
        int dropped;
    } cases[] = {
        // Shown at 300 x 300 in the recipe's box, kept at the one pixel it has.
        {"pictures of one pixel", cookMLWithPictures(2000, encoded(blank(1, 1, QImage::Format_RGB32), "png")), 2000,
         QSize(300, 300), 0},
        {"one pixel with 80 MiB of compressed text",
         cookMLWithPictures(1, PictureFixtures::withTextChunks(encoded(blank(1, 1, QImage::Format_RGB32), "png"), 20,
                                                               4 << 20)),
         1, QSize(300, 300), 0},
        // 480 KB each from a few hundred bytes: past the file's bound they are
        // left out (the pictures alone fill it, so the process is not measured).
        {"pictures as large as shown", cookMLWithPictures(200, encoded(blank(400, 300, QImage::Format_RGB32), "png")),
         200, QSize(400, 300), -1},
    };
    for (const auto &c : cases) {
        const long long bound = 8LL * c.bytes.size() + (64LL << 20);
        const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 60, .memoryBytes = 2 * bound}, [&] {
            if (importFile(c.bytes) != TFileResult::Success || data.ImpRecipes().Count() != c.recipes)
                return 1;
            const TRecipe &first = *data.ImpRecipes().Items(0);
            if (first.ImageCount() != 1 || first.GetImage(0)->Picture().size() != c.shown)
                return 2;
            const int dropped = data.ImportDroppedPictures();
            return (c.dropped < 0 ? dropped > 0 && dropped < c.recipes : dropped == c.dropped) ? 0 : 3;
        });
        EXPECT_EQ(usage.ExitCode, 0) << c.why;
        if (c.dropped == 0) {
            EXPECT_LT(usage.PeakGrowthBytes, bound) << c.why;
        }
    }
}

// What the tips window reads: each picture is kept at the size it is shown
// at, and together within the file's bound while the window is open.
TEST_F(FilePicturesBound, ATipsFilesPicturesStayWithinEightTimesTheFile)
{
    const struct {
        const char *why;
        QByteArray bytes;
        QSize kept;
        int pictures;
    } cases[] = {
        {"shown at 200 x 200", tipsWithPictures(20, "\\picwgoal3000\\pichgoal3000"), QSize(200, 200), 20},
        {"shown at a tenth of their size", tipsWithPictures(20, "\\picscalex10\\picscaley10\\picwgoal42420\\pichgoal42420"),
         QSize(283, 283), 20},
        // At their own size each holds the shown size's cap, 10 MB: past the
        // file's bound they are left out.
        {"at their own size", tipsWithPictures(12, {}), QSize(1600, 1600), -1},
    };
    for (const auto &c : cases) {
        const long long bound = 8LL * c.bytes.size() + (64LL << 20);
        const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 60, .memoryBytes = 2 * bound}, [&] {
            TTipsFileContent content;
            TTipsTextBlock block;
            int leftOut = -1;
            const long long before = HeapBytesInUse();
            if (ReadTipsFile(c.bytes, content) != TFileResult::Success || !block.LoadRtf(content.Text, &leftOut))
                return 1;
            if (HeapBytesInUse() - before >= bound)
                return 2;
            const std::vector<QSize> pictures = documentPictures(block.Document());
            if (pictures.empty() || pictures.front() != c.kept)
                return 3;
            const int kept = int(pictures.size());
            if (c.pictures >= 0)
                return kept == c.pictures && leftOut == 0 ? 0 : 4;
            return kept > 0 && kept + leftOut == 12 ? 0 : 5;
        });
        EXPECT_EQ(usage.ExitCode, 0) << c.why;
    }
}
