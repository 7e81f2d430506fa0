#include "RecordingWindows.h"
#include "ResourceLimit.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"
#include "UnreadablePicture.h"

#include "model/Recipe.h"
#include "model/RecipeImage.h"
#include "model/RecipeList.h"
#include "platform/BoundedPicture.h"
#include "platform/MachineFaults.h"
#include "store/Data.h"
#include "store/Html.h"
#include "store/RecipePictureExport.h"
#include "util/PromptService.h"

#include "PictureFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A picture such as a camera's, fitted to the recipe's box: smooth, so that
// as a JPEG it is a few kilobytes.
QImage photo(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x + seed * 30) % 256, (y * 2 + seed * 50) % 256, (x + y) / 3 % 256));
    return image;
}

// The Base64 texts of a CookML document's pictures, in their order.
QStringList pictureTexts(const QByteArray &document)
{
    QStringList texts;
    const QRegularExpression picture(QStringLiteral("<picbin format=\"([A-Z]+)\">([^<]*)</picbin>"));
    for (const QRegularExpressionMatch &match : picture.globalMatch(QString::fromUtf8(document)))
        texts.append(match.captured(1) + QLatin1Char(':') + match.captured(2));
    return texts;
}

QByteArray cookMLWithPicture(const QByteArray &picture, const char *format)
{
    return "<?xml version=\"1.0\"?>\n<cookml>\n<recipe lang=\"de\"><head title=\"Suppe " + QByteArray(format)
           + "\"><picbin format=\"" + format + "\">" + picture.toBase64() + "</picbin></head></recipe>\n</cookml>\n";
}

struct ExportedPictures : ::testing::Test {
    SettingsGuard settings;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    RecordingWindows windows;
    TData data;
    QString folder = TestEnvironment::makeTempFolder(QStringLiteral("exported-pictures"));

    // A database is opened with its pictures.
    void SetUp() override { Settings.AutoLoadImages = true; }
    void TearDown() override { windows.UnregisterAll(); }

    TRecipe &addRecipe(const QString &name)
    {
        TRecipe &recipe = *data.Recipes().Add();
        recipe.SetName(name);
        return recipe;
    }
    std::vector<TRecipe *> recipes(TRecipeList &list) const
    {
        std::vector<TRecipe *> all;
        for (int i = 0; i < list.Count(); ++i)
            all.push_back(list.Items(i));
        return all;
    }
    TFileResult exportCookML(const QString &fileName, TRecipeList &list)
    {
        return data.ExportRecipesToFile(fileName, recipes(list), TRecipeFormat::CookML, {});
    }
    TFileResult importCookML(const QString &fileName)
    {
        return data.ImportRecipesFromFile(fileName, TRecipeFormat::CookML, nullptr, {}, QString(), QString(),
                                          data.ImpRecipes());
    }
    // The CookML export and the HTML pages' pictures of every recipe: each
    // writes the first recipe's picture alone and names the same left out.
    void exportOnlyTheFirstPicture()
    {
        const QString fileName = folder + QStringLiteral("/rezepte.cml");
        ASSERT_EQ(exportCookML(fileName, data.Recipes()), TFileResult::Success);
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(pictureTexts(file.readAll()).size(), 1);

        THTML &html = data.HTML();
        html.StartExport();
        for (int i = 0; i < data.Recipes().Count(); ++i)
            EXPECT_TRUE(html.WriteRecipeImages(*data.Recipes().Items(i), folder));
        EXPECT_EQ(QDir(folder + QStringLiteral("/Images")).entryList(QDir::Files),
                  QStringList{html.RecipeFileName(*data.Recipes().Items(0)) + QStringLiteral(".jpg")});
        EXPECT_EQ(html.PicturesLeftOut().Text(), data.ExportPicturesLeftOut().Text());
    }
    QString write(const QString &name, const QByteArray &bytes) const
    {
        const QString fileName = folder + QLatin1Char('/') + name;
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return fileName;
    }
    // The recipe a CookML document of one recipe with picture in format
    // brings; null unless it came with a picture.
    TRecipe *importOnePicture(const QByteArray &picture, const char *format)
    {
        data.ImpRecipes().Clear();
        if (importCookML(write(QStringLiteral("fremd.cml"), cookMLWithPicture(picture, format))) != TFileResult::Success
            || data.ImpRecipes().Count() != 1 || !data.ImpRecipes().Items(0)->MainImage())
            return nullptr;
        return data.ImpRecipes().Items(0);
    }
    // The recipe's picture as the CookML export and the HTML export's picture
    // file write it; fewer where one was not written.
    std::vector<QByteArray> writtenPictures(TRecipe &recipe)
    {
        std::vector<QByteArray> written;
        const QString cookml = folder + QStringLiteral("/wieder.cml");
        QFile document(cookml);
        if (data.ExportRecipesToFile(cookml, {&recipe}, TRecipeFormat::CookML, {}) == TFileResult::Success
            && document.open(QIODevice::ReadOnly)) {
            const QStringList texts = pictureTexts(document.readAll());
            if (texts.size() == 1)
                written.push_back(QByteArray::fromBase64(texts.front().section(QLatin1Char(':'), 1).toLatin1()));
        }
        THTML &html = data.HTML();
        html.StartExport();
        QFile page(QDir(folder).filePath(QStringLiteral("Images/") + html.RecipeFileName(recipe)
                                         + QStringLiteral(".jpg")));
        if (html.WriteRecipeImages(recipe, folder) && page.open(QIODevice::ReadOnly))
            written.push_back(page.readAll());
        return written;
    }
};

} // namespace

// The program's own export of a thousand pictured recipes comes back whole,
// within the import's bound: each picture is kept as the bytes the file holds
// it in, decoded once to check it, not kept decoded.
TEST_F(ExportedPictures, TheProgramsOwnCookMLExportComesBackWithEveryPicture)
{
    constexpr int Recipes = 1000;
    constexpr QSize Size(400, 300);
    std::vector<QImage> pictures;
    for (int seed = 0; seed < 8; ++seed)
        pictures.push_back(photo(Size, seed));
    for (int i = 0; i < Recipes; ++i)
        addRecipe(QStringLiteral("Rezept %1").arg(i)).SetPicture(pictures[std::size_t(i) % pictures.size()]);
    const QString fileName = folder + QStringLiteral("/rezepte.cml");
    ASSERT_EQ(exportCookML(fileName, data.Recipes()), TFileResult::Success);
    ASSERT_TRUE(data.ExportPicturesLeftOut().IsEmpty());

    const long long bound = 8 * QFileInfo(fileName).size() + (64LL << 20);
    const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 300, .memoryBytes = bound}, [&] {
        const qint64 decodedBefore = DecodedPicturePixels();
        if (importCookML(fileName) != TFileResult::Success || data.ImpRecipes().Count() != Recipes)
            return 1;
        if (data.ImportDroppedPictures() != 0)
            return 2;
        for (int i = 0; i < Recipes; ++i) {
            const TRecipeImage *picture = data.ImpRecipes().Items(i)->MainImage();
            if (!picture || picture->StoredBytes().isEmpty())
                return 3;
        }
        if (DecodedPicturePixels() - decodedBefore != qint64(Recipes) * Size.width() * Size.height())
            return 4;
        const QImage shown = data.ImpRecipes().Items(9)->MainPicture();
        return shown.size() == Size && std::abs(qGreen(shown.pixel(200, 100)) - qGreen(pictures[1].pixel(200, 100))) < 8
                   ? 0
                   : 5;
    });
    EXPECT_EQ(usage.ExitCode, 0);
    EXPECT_LT(usage.PeakGrowthBytes, bound);
}

// A picture kept as JPEG bytes is written as those bytes, never encoded
// again; any other kept picture is encoded as a JPEG of its own size.
TEST_F(ExportedPictures, KeptJpegBytesAreWrittenByteForByte)
{
    const QImage source = photo(QSize(300, 200), 3);
    const struct {
        const char *format;
        QByteArray bytes;
        bool asKept;
    } cases[] = {
        {"JPEG", PictureFixtures::encoded(source, "JPEG"), true},
        {"JPEG", PictureFixtures::encoded(source, "JPEG", true), true},
        {"PNG", PictureFixtures::encoded(source, "PNG"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        TRecipe *recipe = importOnePicture(c.bytes, c.format);
        ASSERT_NE(recipe, nullptr);
        const std::vector<QByteArray> written = writtenPictures(*recipe);
        ASSERT_EQ(written.size(), 2u);
        for (const QByteArray &bytes : written) {
            EXPECT_TRUE(bytes.startsWith("\xFF\xD8\xFF"));
            EXPECT_EQ(bytes == c.bytes, c.asKept);
            EXPECT_EQ(QImage::fromData(bytes).size(), source.size());
        }
    }
}

// A picture is kept in no more bytes than its pixels need: a JPEG of the
// recipe's box carrying megabytes of comments, of colour profile or of zeros
// before its end is kept as its picture, a few hundred kilobytes, and each use
// decodes those, its pixels once.
TEST_F(ExportedPictures, APictureIsKeptInNoMoreBytesThanItsPixelsNeed)
{
    constexpr QSize Size = TRecipe::PictureBox;
    constexpr int Uses = 3;
    const QImage source = photo(Size, 4);
    const QByteArray jpeg = PictureFixtures::encoded(source, "JPEG");
    const auto zerosBeforeTheEnd = [&jpeg](qint64 bytes) {
        return QByteArray(jpeg).insert(jpeg.size() - 2, QByteArray(bytes, '\0'));
    };
    const struct {
        QByteArray bytes;
        const char *why;
    } cases[] = {
        {PictureFixtures::withSegments(jpeg, 0xFE, 19 << 20), "19 MB of comments"},
        {PictureFixtures::withSegments(jpeg, 0xE2, 19 << 20, "ICC_PROFILE"), "19 MB of colour profile"},
        {zerosBeforeTheEnd(19 << 20), "19 MB of zeros before its end"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        data.ImpRecipes().Clear();
        ASSERT_EQ(importCookML(write(QStringLiteral("gross.cml"), cookMLWithPicture(c.bytes, "JPEG"))),
                  TFileResult::Success);
        ASSERT_EQ(data.ImpRecipes().Count(), 1);
        EXPECT_EQ(data.ImportDroppedPictures(), 0);
        const TRecipe &recipe = *data.ImpRecipes().Items(0);
        ASSERT_NE(recipe.MainImage(), nullptr);
        EXPECT_LE(recipe.MainImage()->StoredBytes().size(), MostKeptPictureBytes(Size));
        const qint64 decodedBefore = DecodedPicturePixels();
        for (int use = 0; use < Uses; ++use) {
            const QImage shown = recipe.MainPicture();
            ASSERT_EQ(shown.size(), Size);
            EXPECT_NEAR(qGreen(shown.pixel(200, 100)), qGreen(source.pixel(200, 100)), 8);
        }
        EXPECT_EQ(DecodedPicturePixels() - decodedBefore, Uses * qint64(Size.width()) * Size.height());
    }
}

// What follows a JPEG picture's end marker is no part of it: it is neither
// kept nor written by the CookML export, the HTML export's picture files or
// the picture files of "Nur Rezeptbilder". An end marker inside an Exif block
// (its thumbnail's) is not the picture's end.
TEST_F(ExportedPictures, NothingAfterAJpegsEndIsKeptOrWritten)
{
    const QByteArray jpeg = PictureFixtures::encoded(photo(QSize(300, 200), 6), "JPEG");
    const QByteArray thumbnail = PictureFixtures::encoded(photo(QSize(16, 12), 7), "JPEG");
    const QByteArray exif = PictureFixtures::withSegments(jpeg, 0xE1, 6 + thumbnail.size(), "Exif\0\0" + thumbnail);
    const QByteArray page = "<!DOCTYPE html>\n<html><head><title>Suppe</title></head><body>Rezept</body></html>\n";
    const struct {
        QByteArray picture;
        QByteArray after;
        const char *why;
    } cases[] = {
        {jpeg, page, "a web page"},
        {jpeg, QByteArray(5 << 20, 'x'), "5 MB of anything"},
        {exif, page, "a thumbnail before the end"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TRecipe *recipe = importOnePicture(c.picture + c.after, "JPEG");
        ASSERT_NE(recipe, nullptr);
        EXPECT_EQ(recipe->MainImage()->StoredBytes(), c.picture);
        EXPECT_EQ(writtenPictures(*recipe), std::vector<QByteArray>(2, c.picture));
        TPicturesLeftOut leftOut;
        EXPECT_EQ(RecipePictureJpeg(*recipe, *recipe->MainImage(), RecipePictureFileQuality, leftOut), c.picture);
        EXPECT_TRUE(leftOut.IsEmpty());
    }
}

// An imported picture goes into the database as a record holds one: a PNG
// as its bytes, a JPEG as a picture of its own size.
TEST_F(ExportedPictures, AnImportedPictureIsSavedWithTheDatabase)
{
    const QImage source = photo(QSize(300, 200), 5);
    const QByteArray png = PictureFixtures::encoded(source, "PNG");
    ASSERT_EQ(importCookML(write(QStringLiteral("png.cml"), cookMLWithPicture(png, "PNG"))), TFileResult::Success);
    ASSERT_EQ(importCookML(write(QStringLiteral("jpeg.cml"),
                                 cookMLWithPicture(PictureFixtures::encoded(source, "JPEG"), "JPEG"))),
              TFileResult::Success);
    ASSERT_EQ(data.ImpRecipes().Count(), 2);
    for (int i = 0; i < 2; ++i)
        data.Recipes().Add()->AssignFrom(*data.ImpRecipes().Items(i), false);
    const QString db = folder + QStringLiteral("/db.rez");
    ASSERT_EQ(data.SaveDatabase(db, data.Recipes(), true, false, false), TFileResult::Success);
    QFile file(db);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(png));

    TData opened;
    ASSERT_EQ(opened.OpenDatabase(db, opened.Recipes(), false, true), TFileResult::Success);
    ASSERT_EQ(opened.Recipes().Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const QImage picture = opened.Recipes().Items(i)->MainPicture();
        EXPECT_EQ(picture.size(), source.size()) << i;
        EXPECT_NEAR(qRed(picture.pixel(150, 100)), qRed(source.pixel(150, 100)), 8) << i;
    }
}

// A picture no export can write is named, and the others are written.
TEST_F(ExportedPictures, AnExportNamesThePicturesItCannotWrite)
{
    addRecipe(QStringLiteral("Linsensuppe")).SetPicture(photo(QSize(40, 30), 1));
    GiveUnreadablePicture(addRecipe(QStringLiteral("Kaputt")));
    exportOnlyTheFirstPicture();
    EXPECT_EQ(data.ExportPicturesLeftOut().Text(),
              QStringLiteral("Das Bild des Rezepts \"Kaputt\" konnte nicht exportiert werden, weil es nicht gelesen "
                             "werden kann (zu groß, beschädigt oder in einem unbekannten Format)."));

    const QString fileName = folder + QStringLiteral("/rezepte.cml");
    for (int i = 2; i <= 12; ++i)
        GiveUnreadablePicture(addRecipe(QStringLiteral("Kaputt %1").arg(i)));
    ASSERT_EQ(exportCookML(fileName, data.Recipes()), TFileResult::Success);
    EXPECT_EQ(data.ExportPicturesLeftOut().Text(),
              QStringLiteral("Die Bilder von 12 Rezepten konnten nicht exportiert werden, weil sie nicht gelesen "
                             "werden können (zu groß, beschädigt oder in einem unbekannten Format): \"Kaputt\", "
                             "\"Kaputt 2\", \"Kaputt 3\", \"Kaputt 4\", \"Kaputt 5\", \"Kaputt 6\", \"Kaputt 7\", "
                             "\"Kaputt 8\", \"Kaputt 9\", \"Kaputt 10\" ... und 2 weitere"));
}

// The JPEG encoder refuses a picture and throws nothing, as libjpeg does when
// it gets no memory: the CookML export and the HTML pages' pictures name its
// recipe as a picture they left out, with its cause beside that of a picture
// that cannot be read, and write the others.
TEST_F(ExportedPictures, AnExportNamesAPictureItsEncoderRefused)
{
    const auto machineWorksAgain = qScopeGuard([] { ImageWriterFaults::RefuseSize({}); });
    addRecipe(QStringLiteral("Linsensuppe")).SetPicture(photo(QSize(40, 30), 1));
    TRecipe &refused = addRecipe(QStringLiteral("Verweigert"));
    refused.SetPicture(photo(QSize(40, 20), 2));
    GiveUnreadablePicture(addRecipe(QStringLiteral("Kaputt")));
    const QSize refusedSize = refused.GetImage(0)->PictureToWrite().size();
    ASSERT_NE(data.Recipes().Items(0)->GetImage(0)->PictureToWrite().size(), refusedSize);
    ImageWriterFaults::RefuseSize(refusedSize);
    exportOnlyTheFirstPicture();
    EXPECT_EQ(data.ExportPicturesLeftOut().Text(),
              QStringLiteral("Das Bild des Rezepts \"Kaputt\" konnte nicht exportiert werden, weil es nicht gelesen "
                             "werden kann (zu groß, beschädigt oder in einem unbekannten Format).\n\nDas Bild des "
                             "Rezepts \"Verweigert\" konnte nicht exportiert werden, weil der Arbeitsspeicher dafür "
                             "nicht ausreicht."));
}
