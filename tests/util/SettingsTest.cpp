#include "util/ConstantTables.h"
#include "util/Settings.h"

#include <gtest/gtest.h>

TEST(Settings, DefaultsAreWhatAMissingKeyReadsAs)
{
    const TSettings settings;
    EXPECT_EQ(settings.HTTPSettings.ProxyPort, 80);
    EXPECT_EQ(settings.FTPSettings.ProxyPort, 21);
    EXPECT_EQ(settings.RecipeView.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(settings.RecipeView.FontSize, 10);
    EXPECT_EQ(settings.RecipeView.Data.toInt(), 0x601F);
    EXPECT_EQ(settings.BackupFiles.toInt(), 0xFFFF);
    EXPECT_EQ(settings.UnitOrigin.toInt(), 3);
    EXPECT_EQ(settings.MenuShow.toInt(), 1);
    EXPECT_EQ(settings.CSVSeparator, QLatin1Char(';'));
    for (const std::int32_t courses : settings.Courses)
        EXPECT_EQ(courses, 1);
    const TExportSettings exportSettings;
    EXPECT_TRUE(exportSettings.FontName.isEmpty());
    EXPECT_EQ(exportSettings.Data.toInt(), 0);
}

TEST(Settings, SharedStateHasOneValueUnderBothNames)
{
    CopyDragMode = true;
    EXPECT_TRUE(DragCopy);
    DragCopy = false;
    EXPECT_FALSE(CopyDragMode);
    PrintSettings.LeftMargin = 75;
    EXPECT_EQ(PrintLeftMargin, 75);
    PrintSettings = TPrintSettings{};
    EXPECT_EQ(PrintLeftMargin, 150);

    TItem item{QStringLiteral("Milch"), QStringLiteral("b"), QStringLiteral("c")};
    ClearItem(item);
    EXPECT_TRUE(item.Name.isEmpty() && item.Text2.isEmpty() && item.Text3.isEmpty());
}

TEST(Settings, TablesAreIndexedByTheirCodes)
{
    EXPECT_EQ(RecipeViewElementNames[15], QStringLiteral("Unbekannt"));
    EXPECT_EQ(RecipeViewElementKeys[14], QStringLiteral("Data_Flags"));
    EXPECT_EQ(RecipeFormatName(TRecipeFormat::RezKonvEnglish).Name, QStringLiteral("RezKonv englisch"));
    EXPECT_EQ(RecipeFormatName(TRecipeFormat(9)).Name, QStringLiteral("Unbekannt"));
    const struct { const char *name; int kind; } kinds[] = {
        {"/home/anna/Rezepte.REZ", 1}, {"a.leb", 2}, {"a.tip", 4}, {"a.Dlf", 8}, {"a.unt", 16},
        {"a.cvf", 32}, {"a.vsf", 64}, {"a.fav", 128}, {"Rezepte.log", 256},
        {"Rezepte.rez.bak", 0}, {"ohne", 0}, {"", 0},
    };
    for (const auto &c : kinds)
        EXPECT_EQ(GetFileKind(QString::fromLatin1(c.name)).toInt(), c.kind) << c.name;
}
