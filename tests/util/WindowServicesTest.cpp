/*
 * Checks the texts built for window captions, recipe counts and file errors against their expected
 * German wording, and that WindowServices() starts with no window registered. Captions show only
 * the file name of a path, "[unbenannt]" when there is none, and " *" when modified.
 */
#include "util/WindowServices.h"

#include <gtest/gtest.h>

TEST(WindowServices, CaptionsShowFileNameOrUnnamedAndTheModifiedMark)
{
    struct Case {
        QString caption;
        QString expected;
    };
    // FoodTableCaption shows the file name with the extension .leb, whatever the path ends in:
    // Familie.rez becomes Familie.leb and Rezepte becomes Rezepte.leb, with the folder part
    // dropped.
    const Case cases[] = {
        {MainWindowCaption(QStringLiteral("Kulinaro"), QStringLiteral("/home/anna/Familie.rez"), true),
         QStringLiteral("Kulinaro - Familie.rez *")},
        {MainWindowCaption(QStringLiteral("Kulinaro"), QString(), false), QStringLiteral("Kulinaro - [unbenannt]")},
        {FoodTableCaption(QStringLiteral("/home/anna/Familie.rez"), false),
         QStringLiteral("Lebensmitteltabelle - Familie.leb")},
        {FoodTableCaption(QStringLiteral("/home/anna/Rezepte"), true),
         QStringLiteral("Lebensmitteltabelle - Rezepte.leb *")},
        {FoodTableCaption(QString(), true), QStringLiteral("Lebensmitteltabelle - [unbenannt] *")},
        {MealPlanCaption(QStringLiteral("/x/Woche.men"), true), QStringLiteral("Speiseplan - Woche.men *")},
        {ShoppingListCaption(QString(), false), QStringLiteral("Einkaufsliste - [unbenannt]")},
        {RecipeCountText(12, 1500), QStringLiteral("12 von 1500 Rezepten")},
        {WriteErrorText(QStringLiteral("/x/Familie.rez")),
         QStringLiteral("Fehler beim Schreiben der Datei \"/x/Familie.rez\".")},
        {ReadErrorText(QStringLiteral("/x/a.rez")), QStringLiteral("Fehler beim Lesen aus der Datei \"/x/a.rez\".")},
        {ProxyCredentialsTitle(QStringLiteral("proxy.lan")),
         QStringLiteral("Bitte die Authentifizierung für den Proxyserver \"proxy.lan\" eingeben:")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.caption, c.expected);
}

TEST(WindowServices, AbsentWindowsHaveNoServices)
{
    // In this test program no window registers itself, so the window pointers are null and the
    // function members convert to false.
    const TWindowServices &services = WindowServices();
    EXPECT_EQ(services.MainWindow, nullptr);
    EXPECT_EQ(services.FoodTable, nullptr);
    EXPECT_FALSE(services.AskProxyCredentials);
    EXPECT_FALSE(services.CreateUnitsReplaceDialog);
}
