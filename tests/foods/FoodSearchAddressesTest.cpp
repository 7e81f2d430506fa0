/*
 * Tests the addresses used to look foods up online: start pages built from the configured site
 * entries, and the search term taken from a food's name.
 */
#include "StoreTestSupport.h"

#include "foods/FoodSearchAddresses.h"

#include <gtest/gtest.h>

TEST(FoodSearchAddresses, StartPagesAreTheSitesRootsOverHttps)
{
    SettingsGuard guard;
    // Resetting to TWebSites{} gives the default entries, which the first two expected start pages
    // come from. The guard covers the changed settings.
    Settings.WebSites = TWebSites{};
    Settings.WebSites.PriceComparison = QStringLiteral("preisvergleich.example:8443");
    Settings.WebSites.SecondShop = QStringLiteral("frischemarkt.example/start");
    const struct {
        TOnlineSite site;
        const char *expected;
    } cases[] = {
        {TOnlineSite::NutritionDatabase, "https://naehrwerte.example/"},
        {TOnlineSite::Shop, "https://supermarkt.example/"},
        {TOnlineSite::SecondShop, ""},
        {TOnlineSite::PriceComparison, "https://preisvergleich.example:8443/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.site));
        EXPECT_EQ(OnlineSiteStartPage(c.site), QString::fromLatin1(c.expected));
    }
    // SecondShop, whose entry carries a path, gets neither a start page nor a search address.
    // ProductLookup gives no search address here either.
    EXPECT_EQ(FoodSearchAddress(TOnlineSite::SecondShop, QStringLiteral("Milch"), QString()), QString());
    EXPECT_EQ(FoodSearchAddress(TOnlineSite::ProductLookup, QStringLiteral("Milch"), QString()), QString());
}

TEST(FoodSearchAddresses, TheTermIsTheNameBeforeItsLastBracket)
{
    const struct {
        const char *name;
        const char *term;
    } cases[] = {
        {"Apfel (roh)", "Apfel "},
        {"Tee (grün) (lose)", "Tee (grün) "},
        {"Quark", "Quark"},
        {"(roh)", ""},
        {"Saft (", "Saft "},
    };
    // The term is everything before the last opening bracket, with the trailing space kept. For
    // example, "Tee (grün) (lose)" gives "Tee (grün) ". A name with no bracket is used whole, and
    // "(roh)" gives an empty term.
    for (const auto &c : cases)
        EXPECT_EQ(FoodSearchTerm(QString::fromUtf8(c.name)), QString::fromUtf8(c.term)) << c.name;
}
