/*
 * Tests TData's builders of menus whose entries depend on the data: recent files, nutrients,
 * recipe groups, origins, ratings, skills, persons, shared ingredients, replacement foods and
 * saved views. Each builder returns TMenuEntries, whose items carry caption, tag, hint, image
 * index, separator and radio group. The menu itself also has an Enabled flag and a pointer to its
 * image list. The tests set up data and compare these fields. The last test checks that
 * RebuildAttributeMenus hands the group and origin menus to the registered main window.
 */
#include "RecordingWindows.h"
#include "StoreTestSupport.h"

#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/Origin.h"
#include "model/PersonList.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

struct DynamicMenus : ::testing::Test {
    SettingsGuard settings;
    TData data;

    // captions and tags flatten a menu's items into one list each, so a whole menu can be compared
    // with a single expected value.
    static QStringList captions(const TMenuEntries &entries)
    {
        QStringList list;
        for (const TMenuEntry &entry : entries.Items)
            list << entry.Caption;
        return list;
    }
    static QList<int> tags(const TMenuEntries &entries)
    {
        QList<int> list;
        for (const TMenuEntry &entry : entries.Items)
            list << entry.Tag;
        return list;
    }
};

TEST_F(DynamicMenus, RecentFilesAreNumberedAndAnEmptyListDisablesTheItem)
{
    // An empty history gives no items and a disabled menu.
    const TMenuEntries none = data.BuildFileHistoryMenu({});
    EXPECT_FALSE(none.Enabled);
    EXPECT_TRUE(none.Items.isEmpty());

    const TMenuEntries files = data.BuildFileHistoryMenu({QStringLiteral("/home/a/Familie.rez"), QStringLiteral("/tmp/Neu.rez")});
    EXPECT_TRUE(files.Enabled);
    // Each caption is an & and the 1-based number before the file name without its folder, making
    // the digit the accelerator. The full path goes into the hint, and each tag is 0.
    EXPECT_EQ(captions(files), QStringList({QStringLiteral("&1: Familie.rez"), QStringLiteral("&2: Neu.rez")}));
    EXPECT_EQ(files.Items[0].Hint, QStringLiteral("/home/a/Familie.rez"));
    EXPECT_EQ(tags(files), QList<int>({0, 0}));
}

TEST_F(DynamicMenus, NutrientMenuListsCodes12To37WithShortTitles)
{
    // The argument is the verb that ends each nutrient hint.
    const TMenuEntries entries = data.BuildFoodValueMenu(QStringLiteral("ändern"));
    // Two leading items, "Alle" and a separator, come before one item per code from 12 to 37,
    // which is 26 items. Code c therefore sits at index c - 10; for example, code 12 is at index
    // 2.
    ASSERT_EQ(entries.Items.size(), 2 + 26);
    EXPECT_EQ(entries.Items[0].Caption, QStringLiteral("Alle"));
    EXPECT_EQ(entries.Items[0].Tag, -1);
    EXPECT_EQ(entries.Items[0].Hint, QStringLiteral("Die Nährwerte in allen ausgewählten Rezepten ändern"));
    EXPECT_TRUE(entries.Items[1].Separator);
    for (int code = 12; code <= 37; ++code) {
        const TMenuEntry &entry = entries.Items[code - 10];
        EXPECT_EQ(entry.Tag, code);
        // Each nutrient caption must be a non-empty short title, checked here as holding no dash.
        EXPECT_FALSE(entry.Caption.contains(QLatin1Char('-'))) << entry.Caption.toStdString();
        EXPECT_FALSE(entry.Caption.isEmpty());
    }
    EXPECT_EQ(entries.Items[2].Caption, QStringLiteral("Kohlenhydrate"));
    EXPECT_EQ(entries.Items[2].Hint, QStringLiteral("Den Anteil von Kohlenhydrate in allen ausgewählten Rezepten ändern"));
    EXPECT_EQ(entries.Items.last().Caption, QStringLiteral("Zink"));
}

TEST_F(DynamicMenus, GroupMenuGivesRadioEntriesWithTheGroupSymbols)
{
    // true adds the [keine] entry with tag -1 and no image; with no groups it is the only item.
    const TMenuEntries empty = data.BuildGroupMenu(true);
    ASSERT_EQ(empty.Items.size(), 1);
    EXPECT_EQ(empty.Items[0].Caption, QStringLiteral("[keine]"));
    EXPECT_EQ(empty.Items[0].Tag, -1);
    EXPECT_EQ(empty.Items[0].ImageIndex, -1);
    EXPECT_EQ(empty.Items[0].Hint, QStringLiteral("Alle ausgewählten Rezepte keiner Gruppe zuweisen"));

    data.RecipeGroups().Add()->SetName(QStringLiteral("Suppen"));
    data.RecipeGroups().Add()->SetName(QStringLiteral("Kuchen"));
    // false leaves [keine] out, so the tags are the groups' indexes 0 and 1.
    const TMenuEntries entries = data.BuildGroupMenu(false);
    EXPECT_EQ(captions(entries), QStringList({QStringLiteral("Suppen"), QStringLiteral("Kuchen")}));
    EXPECT_EQ(tags(entries), QList<int>({0, 1}));
    const int defaults = int(data.ILDefault().size());
    // In ILGroups the group pictures follow the default images, so group 1's image index is 1 plus
    // the number of defaults.
    EXPECT_EQ(entries.Items[1].ImageIndex, 1 + defaults);
    EXPECT_EQ(entries.Images, &data.ILGroups());
    EXPECT_EQ(entries.Items[1].RadioGroup, 1);
    EXPECT_EQ(entries.Items[0].Hint, QStringLiteral("Alle ausgewählten Rezepte der Gruppe \"Suppen\" zuweisen"));
}

TEST_F(DynamicMenus, OriginMenuIsSortedByNameAndKeepsEachFlag)
{
    for (const char *name : {"Österreich", "Italien", "Deutschland"})
        data.Origins().Add()->SetName(QString::fromUtf8(name));
    // The origins were added as Österreich 0, Italien 1 and Deutschland 2. Sorted by name, the
    // items keep those indexes as tags, and the image index follows the index: Deutschland shows
    // image 2 and Österreich image 0.
    const TMenuEntries entries = data.BuildOriginMenu(true);
    EXPECT_EQ(captions(entries), QStringList({QStringLiteral("[keins]"), QStringLiteral("Deutschland"),
                                              QStringLiteral("Italien"), QStringLiteral("Österreich")}));
    EXPECT_EQ(tags(entries), QList<int>({-1, 2, 1, 0}));
    EXPECT_EQ(entries.Items[1].ImageIndex, 2);
    EXPECT_EQ(entries.Items[3].ImageIndex, 0);
    EXPECT_EQ(entries.Items[2].Hint, QStringLiteral("Allen ausgewählten Rezepten das Herkunftsland \"Italien\" zuweisen"));
}

TEST_F(DynamicMenus, RatingAndSkillMenusShowPicturesOnly)
{
    const TMenuEntries ratings = data.BuildRatingMenu();
    // There are ten rating items with empty captions, so only the picture shows; for item 3, tag
    // and image index both equal the rating 3.
    ASSERT_EQ(ratings.Items.size(), 10);
    EXPECT_EQ(ratings.Items[3].Caption, QString());
    EXPECT_EQ(ratings.Items[3].Tag, 3);
    EXPECT_EQ(ratings.Items[3].ImageIndex, 3);
    EXPECT_EQ(ratings.Items[3].Hint, QStringLiteral("Allen ausgewählten Rezepten die Bewertung \"3\" geben"));

    const TMenuEntries skills = data.BuildSkillMenu();
    // There are four skill items, drawn from ILSkill and in one radio group; item 2 is "mittel".
    ASSERT_EQ(skills.Items.size(), 4);
    EXPECT_EQ(skills.Images, &data.ILSkill());
    EXPECT_EQ(skills.Items[2].Hint, QStringLiteral("Allen ausgewählten Rezepten den Schwierigkeitsgrad \"mittel\" zuweisen"));
    EXPECT_EQ(skills.Items[0].RadioGroup, 1);
}

TEST_F(DynamicMenus, PersonMenuLeavesOutTheChosenPersonsByWholeName)
{
    for (const char *name : {"Anna", "Ben", "Carla", "Annabell"})
        data.PersonList().AddNamed(QString::fromLatin1(name));
    // The chosen persons are given as a comma-separated list and matched by whole name, so "Anna"
    // hides Anna but not Annabell, and "Annabell" hides only Annabell. Tags stay the persons' list
    // indexes.
    const struct { const char *current; QStringList shown; QList<int> tags; } cases[] = {
        {"", {"Anna", "Ben", "Carla", "Annabell"}, {0, 1, 2, 3}},
        {"Anna, Ben", {"Carla", "Annabell"}, {2, 3}},
        {"Annabell", {"Anna", "Ben", "Carla"}, {0, 1, 2}},
    };
    for (const auto &c : cases) {
        const TMenuEntries entries = data.BuildPersonMenu(QString::fromLatin1(c.current));
        EXPECT_EQ(captions(entries), c.shown) << c.current;
        EXPECT_EQ(tags(entries), c.tags) << c.current;
    }
    EXPECT_EQ(data.BuildPersonMenu({}).Items[2].Hint, QStringLiteral("Die Person \"Carla\" auswählen"));
}

TEST_F(DynamicMenus, SameIngredientMenuNeedsTheMinimumWeight)
{
    // The scale units must load before the amounts in Gramm are set.
    ASSERT_TRUE(data.LoadScaleUnits());
    Settings.MinimumIngredientWeight = 5;
    TRecipe *recipe = data.Recipes().Add();
    // Salz with 3 g falls under the minimum of 5 and is left out, while Mehl with exactly 5 g is
    // kept. The minimum is therefore inclusive, and Mehl's tag is its ingredient index 1.
    for (const double grams : {3.0, 5.0}) {
        TIngredient *ingredient = recipe->AddIngredient();
        ingredient->SetName(grams < 5 ? QStringLiteral("Salz") : QStringLiteral("Mehl"));
        ingredient->SetCharacter(TSubstanceCharacter::chSolid);
        ingredient->SetUnit(QStringLiteral("Gramm"));
        ingredient->SetAmount(grams);
    }
    const TMenuEntries entries = data.BuildSameIngredientMenu(*recipe);
    ASSERT_EQ(entries.Items.size(), 1);
    EXPECT_EQ(entries.Items[0].Caption, QStringLiteral("mit \"Mehl\""));
    EXPECT_EQ(entries.Items[0].Hint, QStringLiteral("Alle Rezepte anzeigen, die auch \"Mehl\" enthalten"));
    EXPECT_EQ(entries.Items[0].Tag, 1);
}

TEST_F(DynamicMenus, ReplaceByFoodMenuOffersSimilarFoodsSorted)
{
    // The foods are added as Tomatenmark 0, Gurke 1 and Tomaten 2.
    for (const char *name : {"Tomatenmark", "Gurke", "Tomaten"})
        data.Foods().Add()->SetName(QString::fromLatin1(name));
    const TMenuEntries entries = data.BuildReplaceByFoodMenu(QStringLiteral("Tomate, passiert"));
    // For "Tomate, passiert" the menu holds "Auswählen.." with tag -1, a separator captioned "-"
    // and then the similar foods sorted by name with their food indexes as tags. Gurke is left
    // out.
    EXPECT_EQ(captions(entries), QStringList({QStringLiteral("Auswählen.."), QStringLiteral("-"),
                                              QStringLiteral("Tomaten"), QStringLiteral("Tomatenmark")}));
    EXPECT_EQ(tags(entries), QList<int>({-1, 0, 2, 0}));
    EXPECT_EQ(entries.Items[0].Hint,
              QStringLiteral("Die Zutat \"Tomate, passiert\" durch ein ausgewähltes Lebensmittel ersetzen"));
    EXPECT_EQ(entries.Items[2].Hint,
              QStringLiteral("Die Zutat \"Tomate, passiert\" durch das Lebensmittel \"Tomaten\" ersetzen"));
    // Nothing of "250" is left to compare, so no food is offered.
    EXPECT_EQ(data.BuildReplaceByFoodMenu(QStringLiteral("250")).Items.size(), 2);
}

TEST_F(DynamicMenus, ViewMenuListsTheSavedViewsOfTheDatabase)
{
    // The view file's name is the database path without separators and extension, so
    // /daten/Rezepte/Familie.rez gives datenRezepteFamilie.vsf in the user data folder. Until that
    // file exists, the view menu is empty.
    Settings.Current_FileName = QStringLiteral("/daten/Rezepte/Familie.rez");
    EXPECT_TRUE(data.BuildViewMenu().Items.isEmpty());

    ASSERT_TRUE(QDir().mkpath(UserDataFolder()));
    TIniList views;
    // Each section of the ini list is one saved view, and an underscore in its name shows as a
    // space in caption and hint. The views keep the file's order, with tags 0 and 1.
    views.WriteBool(QStringLiteral("Mein_Kuchen"), QStringLiteral("Bilder"), true);
    views.WriteBool(QStringLiteral("Kurz"), QStringLiteral("Bilder"), false);
    ASSERT_TRUE(views.SaveToFile(UserDataFolder() + QStringLiteral("datenRezepteFamilie.vsf")));
    const TMenuEntries entries = data.BuildViewMenu();
    EXPECT_EQ(captions(entries), QStringList({QStringLiteral("Mein Kuchen"), QStringLiteral("Kurz")}));
    EXPECT_EQ(tags(entries), QList<int>({0, 1}));
    EXPECT_EQ(entries.Items[0].Hint, QStringLiteral("Rezeptansicht \"Mein Kuchen\" laden"));
}

TEST_F(DynamicMenus, GroupPicturesFollowTheDefaultsWithoutTheirTransparentColour)
{
    // A 16x16 blue symbol with a magenta pixel in its bottom-left corner.
    QImage symbol(16, 16, QImage::Format_RGB32);
    symbol.fill(Qt::blue);
    symbol.setPixelColor(0, 15, Qt::magenta);
    data.RecipeGroups().Add()->SetIcon(symbol);
    // The defaults are copied first, then one picture per group. The corner pixel at (0,15) must
    // come out fully transparent, while (5,5) keeps its blue.
    data.BuildGroupImages(data.RecipeGroups());
    const int defaults = int(data.ILDefault().size());
    ASSERT_EQ(data.ILGroups().size(), defaults + 1);
    EXPECT_EQ(data.ILGroups()[0], data.ILDefault()[0]);
    const QImage &picture = data.ILGroups()[defaults];
    EXPECT_EQ(qAlpha(picture.pixel(0, 15)), 0);
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::blue));
}

TEST_F(DynamicMenus, MainWindowGetsItsGroupAndOriginMenus)
{
    // RecordingWindows records calls made on the registered windows as strings; only the main
    // window is registered here.
    RecordingWindows windows;
    windows.Register({RecordingWindows::Main});
    data.RecipeGroups().Add()->SetName(QStringLiteral("Suppen"));
    data.RebuildAttributeMenus();
    // Indexes 0 and 1 get the group menu of [keine] and Suppen; 2 and 3 get the origin menu, which
    // with no origins holds only [keins].
    EXPECT_EQ(windows.CallsOf(QStringLiteral("Main.SetAttributeMenu")),
              QStringList({QStringLiteral("Main.SetAttributeMenu(0,[keine]|Suppen)"),
                           QStringLiteral("Main.SetAttributeMenu(1,[keine]|Suppen)"),
                           QStringLiteral("Main.SetAttributeMenu(2,[keins])"),
                           QStringLiteral("Main.SetAttributeMenu(3,[keins])")}));
}

}
