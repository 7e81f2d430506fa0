#include "model/Recipe.h"
#include "model/RecipeImageList.h"
#include "model/RecipeList.h"
#include "store/Data.h"

#include "PictureFixtures.h"
#include "ResourceLimit.h"
#include "CookMLFileImport.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray cookMLWithPictures(int recipes, const QByteArray &png)
{
    const QByteArray recipe = "<recipe lang=\"de\"><head title=\"Suppe\"><picbin format=\"PNG\">" + png.toBase64()
                              + "</picbin></head></recipe>\n";
    return "<?xml version=\"1.0\"?>\n<cookml>\n" + recipe.repeated(recipes) + "</cookml>\n";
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
