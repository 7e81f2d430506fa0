/*
 * Tests how a dropped web address is matched against the sites configured in the global Settings.
 * The fixture holds a SettingsGuard while SetUp writes four sites into Settings, one of them with
 * an explicit port. ClassifyDroppedAddress is called with TDropSites::All or
 * TDropSites::WithoutSecondShop. It returns nothing, or a page with a kind and the address to
 * request. DroppedWebAddress picks the text to classify out of drag-and-drop mime data.
 */
#include "StoreTestSupport.h"

#include "store/OnlineSites.h"

#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

struct DroppedAddressTest : ::testing::Test {
    SettingsGuard guard;

    void SetUp() override
    {
        // Resetting WebSites first leaves any site not set below empty.
        Settings.WebSites = TWebSites{};
        Settings.WebSites.NutritionDatabase = QStringLiteral("naehrwerte.example");
        Settings.WebSites.Shop = QStringLiteral("supermarkt.example");
        Settings.WebSites.SecondShop = QStringLiteral("frischemarkt.example");
        // This site carries port 8443, so only addresses with exactly that port match it, as the
        // price comparison cases below show.
        Settings.WebSites.PriceComparison = QStringLiteral("preisvergleich.example:8443");
    }
};

}

TEST_F(DroppedAddressTest, AnAddressIsTakenOnlyFromTheHostAndPathOfASite)
{
    const struct {
        const char *address;
        // editorKind is the kind expected with TDropSites::All; tableKind is the kind expected
        // with TDropSites::WithoutSecondShop.
        int editorKind; // -1: none
        int tableKind;
    } cases[] = {
        {"HTTPS://NAEHRWERTE.EXAMPLE/DB/DE/x", 0, 0},
        {"http://naehrwerte.example/db/de/x", 0, 0},
        {"https://naehrwerte.example:4443/db/de/x", 0, 0},
        {"https://naehrwerte.example.evil.example/db/de", -1, -1},
        {"https://evil.example/naehrwerte.example/db/de", -1, -1},
        {"https://naehrwerte.example@evil.example/db/de", -1, -1},
        {"https://naehrwerte.example/db/en/x", -1, -1},
        {"https://naehrwerte.example/x/db/de", -1, -1},
        {"ftp://naehrwerte.example/db/de", -1, -1},
        {"file:///db/de/x", -1, -1},
        {"naehrwerte.example/db/de", -1, -1},
        {"https://supermarkt.example/produkt/4711", 2, 2},
        {"https://frischemarkt.example/p/milch", 3, -1},
        {"https://preisvergleich.example:8443/preis/milch", 1, 1},
        {"https://preisvergleich.example/preis/milch", -1, -1},
        {"https://preisvergleich.example:8080/preis/milch", -1, -1},
        {"", -1, -1},
    };
    // By these cases, scheme and host may be in upper case, and a site without a port accepts any
    // port. The host must be the whole host, not a prefix, user info or path. Nutrition database
    // addresses must have a path starting with /db/de. Only http and https are accepted. The
    // second shop matches only with All.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        const QString address = QString::fromLatin1(c.address);
        const auto editor = ClassifyDroppedAddress(address, TDropSites::All);
        const auto table = ClassifyDroppedAddress(address, TDropSites::WithoutSecondShop);
        // Kinds are compared as ints, which by the cases above are 0 for the nutrition database, 1
        // for price comparison, 2 for the shop and 3 for the second shop.
        EXPECT_EQ(editor ? int(editor->kind) : -1, c.editorKind);
        EXPECT_EQ(table ? int(table->kind) : -1, c.tableKind);
    }
}

TEST_F(DroppedAddressTest, APageIsRequestedOverHttpsAtTheDroppedHostAndPath)
{
    const struct {
        const char *dropped;
        const char *requested;
    } cases[] = {
        {"http://naehrwerte.example/db/de/lebensmittel/apfel.html?id=3#oben",
         "https://naehrwerte.example/db/de/lebensmittel/apfel.html?id=3#oben"},
        {"http://naehrwerte.example:80/db/de/x", "https://naehrwerte.example/db/de/x"},
        {"HTTPS://Supermarkt.Example/p?q=a%26b", "https://supermarkt.example/p?q=a%26b"},
        {"http://preisvergleich.example:8443/x", "https://preisvergleich.example:8443/x"},
    };
    // In each case the scheme becomes https, a port of 80 is dropped, and scheme and host are
    // lower-cased. Path, query, fragment, percent encoding and a non-default port are kept.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dropped);
        const auto page = ClassifyDroppedAddress(QString::fromLatin1(c.dropped), TDropSites::All);
        ASSERT_TRUE(page);
        // FullyEncoded keeps %26 encoded, so the comparison sees the query exactly as it will be
        // requested.
        EXPECT_EQ(page->address.toString(QUrl::FullyEncoded), QString::fromLatin1(c.requested));
    }
}

TEST_F(DroppedAddressTest, AHostSettingThatIsNoHostMatchesNothing)
{
    // A host setting that holds a path, and an empty Shop setting, must each match no address at
    // all.
    Settings.WebSites.NutritionDatabase = QStringLiteral("naehrwerte.example/db");
    Settings.WebSites.Shop.clear();
    EXPECT_FALSE(ClassifyDroppedAddress(QStringLiteral("https://naehrwerte.example/db/de/x"), TDropSites::All));
    EXPECT_FALSE(ClassifyDroppedAddress(QStringLiteral("https://supermarkt.example/x"), TDropSites::All));
}

TEST(DroppedWebAddress, TheFirstWebAddressOfTheUrlListOrTheFirstLineOfText)
{
    const struct {
        const char *label;
        QList<QUrl> urls;
        QString text;
        QString expected;
    } cases[] = {
        {"url list", {QUrl(QStringLiteral("https://a.example/x"))}, QString(), QStringLiteral("https://a.example/x")},
        {"local file first",
         {QUrl::fromLocalFile(QStringLiteral("/tmp/b.png")), QUrl(QStringLiteral("http://a.example/"))}, QString(),
         QStringLiteral("http://a.example/")},
        {"only local files", {QUrl::fromLocalFile(QStringLiteral("/tmp/b.png"))}, QString(), QString()},
        {"text", {}, QStringLiteral(" https://a.example/y \r\nhttps://b.example/\n"),
         QStringLiteral("https://a.example/y")},
        {"text, second line", {}, QStringLiteral("Milch\nhttps://b.example/"), QString()},
        {"other scheme", {}, QStringLiteral("javascript:alert(1)"), QString()},
        {"nothing", {}, QString(), QString()},
    };
    // In these cases, local file URLs in the URL list are skipped, and a text gives only its first
    // line, trimmed of spaces and CR. A first line that is not an http or https address gives an
    // empty result, even when a later line is one.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QMimeData mime;
        // Only what the case gives is set, so the "nothing" case leaves the mime data with neither
        // URLs nor text.
        if (!c.urls.isEmpty())
            mime.setUrls(c.urls);
        if (!c.text.isNull())
            mime.setText(c.text);
        EXPECT_EQ(DroppedWebAddress(mime), c.expected);
    }
}
