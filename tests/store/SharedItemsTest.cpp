/*
 * Checks the fixed pictures and texts that TData and the default-origin functions supply: 207
 * origin names, each with a 16 by 16 flag, the counts and sizes of each picture list, and the
 * titles, filters and options of the file dialog settings. Each test builds its own TData or calls
 * free functions, so the tests share no state.
 */
#include "store/Data.h"
#include "store/DefaultOrigins.h"

#include "model/RecipeGroupSymbol.h"

#include <gtest/gtest.h>

TEST(SharedItems, DefaultOriginsHaveOneFlagEach)
{
    const QStringList names = DefaultOriginNames();
    const QList<QImage> flags = DefaultOriginFlags();
    ASSERT_EQ(names.size(), 207);
    ASSERT_EQ(flags.size(), 207);
    EXPECT_EQ(names.first(), QStringLiteral("Afghanistan"));
    EXPECT_EQ(names.last(), QStringLiteral("Zypern"));
    // These names contain non-ASCII letters, decoded from UTF-8, and must be present exactly so
    // spelled.
    for (const char *corrected : {"Äquatorialguinea", "Slowakei", "Färöer"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(corrected))) << corrected;
    // removeDuplicates on a copy returns how many entries it removed, so 0 means every name is
    // unique.
    EXPECT_EQ(QStringList(names).removeDuplicates(), 0);

    // Both sides are converted to ARGB32 so the comparison ignores how each image is stored.
    const QImage globe = DefaultOriginFlag().convertToFormat(QImage::Format_ARGB32);
    QStringList withGlobe;
    for (int i = 0; i < flags.size(); ++i) {
        EXPECT_EQ(flags[i].size(), QSize(16, 16)) << names[i].toStdString();
        if (flags[i].convertToFormat(QImage::Format_ARGB32) == globe)
            withGlobe << names[i];
    }
    // Exactly one origin falls back to the globe picture instead of a flag of its own.
    EXPECT_EQ(withGlobe, QStringList{QStringLiteral("Südsudan")});
    // Germany's flag, centred on the picture: black, red and gold.
    const QImage de = flags[names.indexOf(QStringLiteral("Deutschland"))];
    // The top and bottom rows stay transparent because the flag is shorter than the 16-pixel
    // square.
    EXPECT_EQ(qAlpha(de.pixel(8, 0)), 0);
    EXPECT_EQ(qAlpha(de.pixel(8, 15)), 0);
    // Rows 4, 7 and 10 fall in the black, red and gold stripes; gold is told apart by its green
    // far exceeding its blue.
    EXPECT_LT(QColor(de.pixel(8, 4)).lightness(), 110);
    EXPECT_GT(qRed(de.pixel(8, 7)), 2 * qGreen(de.pixel(8, 7)));
    EXPECT_GT(qGreen(de.pixel(8, 10)), 2 * qBlue(de.pixel(8, 10)));
}

TEST(SharedItems, PictureListsHaveTheirCountsAndSizes)
{
    TData data;
    struct Case {
        const char *name;
        // A reference into lists owned by data, which outlives the cases array.
        const QList<QImage> &images;
        int count;
        QSize size;
    };
    const Case cases[] = {
        {"ILDefault", data.ILDefault(), 7, QSize(16, 16)},
        {"ILCheckboxes", data.ILCheckboxes(), 2, QSize(16, 16)},
        {"ILDefOrigins", data.ILDefOrigins(), 207, QSize(16, 16)},
        {"ILStatusBar", data.ILStatusBar(), 2, QSize(16, 16)},
        {"ILSkill", data.ILSkill(), 4, QSize(34, 12)},
        {"ILRating", data.ILRating(), 10, QSize(91, 11)},
        {"ILCharacter", data.ILCharacter(), 6, QSize(16, 16)},
        {"ILRecipeFlags", data.ILRecipeFlags(), 8, QSize(16, 16)},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(c.images.size(), c.count) << c.name;
        for (const QImage &image : c.images)
            EXPECT_EQ(image.size(), c.size) << c.name;
    }
    // A fresh TData has no group pictures.
    EXPECT_TRUE(data.ILGroups().isEmpty());
    EXPECT_EQ(data.StrDefOrigins().size(), 207);
    // More filled squares, more of the filled colour.
    EXPECT_NE(data.ILRating()[0], data.ILRating()[9]);
    // Entries 1 and 3 of the skill pictures must differ from each other.
    EXPECT_NE(data.ILSkill()[1], data.ILSkill()[3]);
}

TEST(SharedItems, FileDialogsStartWithTheRecipeFileFilterAndTheirTitles)
{
    TData data;
    // Each description is followed by its pattern, with '|' between every part.
    const QString recipeFilter = QStringLiteral("Rezeptdateien (*.rez)|*.rez|Alle Dateien (*.*)|*.*");
    EXPECT_EQ(data.OpenDlg().Title, QStringLiteral("Rezeptdatei öffnen"));
    EXPECT_EQ(data.OpenDlg().Filter, recipeFilter);
    EXPECT_EQ(data.SaveDlg().Title, QStringLiteral("Rezeptdatei speichern"));
    EXPECT_EQ(data.SaveDlg().Filter, recipeFilter);
    EXPECT_TRUE(data.SaveDlg().OverwritePrompt);
    EXPECT_EQ(data.OpenPicDlg().Title, QStringLiteral("Bild laden"));
    EXPECT_EQ(data.SavePicDlg().Title, QStringLiteral("Bild speichern"));
    EXPECT_EQ(data.SavePicDlg().DefaultExt, QStringLiteral("jpg"));
    EXPECT_TRUE(data.SavePicDlg().OverwritePrompt);
}
