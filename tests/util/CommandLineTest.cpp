/*
 * Checks how ParseCommandLine sorts plain arguments into four file names. Arguments such as "-s"
 * and "--fullscreen" are skipped, while a lone "-" or "/s" counts as text. Words are joined with
 * blanks until one ends in .rez, .men, .shp or .dlf in any case, which sets the matching name. A
 * later match of the same kind replaces an earlier one, and words never closed by an extension are
 * dropped.
 */
#include "util/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, SwitchesAreSkippedAndNamesJoinedUntilAnExtension)
{
    const struct { QStringList arguments; const char *database, *mealPlan, *shoppingList, *dietCalendar; } cases[] = {
        {{"-s", "/home/anna/Meine", "Rezepte.rez", "x.men"}, "/home/anna/Meine Rezepte.rez", "x.men", "", ""},
        {{"Liste.SHP", "Tage.Dlf"}, "", "", "Liste.SHP", "Tage.Dlf"},
        {{"a.rez", "b.REZ"}, "b.REZ", "", "", ""},
        {{"-", "x.rez"}, "- x.rez", "", "", ""},
        {{"--fullscreen", "", "/tmp/plan.men", "rest", "ohne"}, "", "/tmp/plan.men", "", ""},
        {{"/s", "x.rez"}, "/s x.rez", "", "", ""},
        {{"ordner.rez/datei"}, "", "", "", ""},
        {{}, "", "", "", ""},
    };
    for (const auto &c : cases) {
        // Every output starts as "old", so each expected empty string shows that names not found
        // are cleared rather than left untouched.
        QString database = QStringLiteral("old"), mealPlan = database, shoppingList = database, dietCalendar = database;
        ParseCommandLine(c.arguments, database, mealPlan, shoppingList, dietCalendar);
        const std::string context = c.arguments.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(database, QString::fromLatin1(c.database)) << context;
        EXPECT_EQ(mealPlan, QString::fromLatin1(c.mealPlan)) << context;
        EXPECT_EQ(shoppingList, QString::fromLatin1(c.shoppingList)) << context;
        EXPECT_EQ(dietCalendar, QString::fromLatin1(c.dietCalendar)) << context;
    }
}
