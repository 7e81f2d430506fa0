/*
 * Tests reading food data and pictures from web pages, product names from a look-up service, and
 * the addresses of the online sites, all against local test servers. The fixture points the
 * product look-up at the local HTTPS server with a fixed key. The page helpers build addresses to
 * pages that server serves, passing a picture address or JSON in the query. The tests check what
 * fills a food and that nothing is fetched over plain HTTP, from other schemes or from an
 * untrusted certificate, reading the server's request log.
 */
#include "ConnectionFixture.h"
#include "StoreTestSupport.h"

#include "model/Food.h"
#include "store/OnlineSites.h"
#include "store/ProductPageReaders.h"

#include <QUrl>

namespace {

// The tests check that this key goes into the look-up request and never into an error text.
const QString lookupKey = QStringLiteral("0123456789abcdef0123456789abcdef");

QString page(const QString &file, const QString &query = QString(), int port = LocalServers::httpsPort())
{
    QString address = QStringLiteral("https://127.0.0.1:%1/web/%2").arg(port).arg(file);
    // The query is added only when given, so a page without one is requested by its bare path.
    if (!query.isEmpty())
        address += QLatin1Char('?') + query;
    return address;
}

QString pictureQuery(const QString &address)
{
    // Percent-encoded so the whole address travels as one query value, "/" and ":" included.
    return QStringLiteral("picture=") + QString::fromLatin1(QUrl::toPercentEncoding(address));
}

QString jsonQuery(const char *json)
{
    return QStringLiteral("json=") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(json)));
}

// True when a test server was asked for the path, whatever the query.
bool requested(const QString &path)
{
    const QStringList requests = LocalServers::httpRequests();
    // Only the part before "?" is compared, so a request counts whatever query it carried.
    return std::any_of(requests.begin(), requests.end(),
                       [&](const QString &request) { return request.section(QLatin1Char('?'), 0, 0) == path; });
}

class WebFoodDataTest : public ConnectionTest
{
protected:
    WebFoodDataTest()
    {
        // Host and port only; the look-up goes to the local HTTPS server.
        Settings.WebSites.ProductLookup = QStringLiteral("127.0.0.1:%1").arg(LocalServers::httpsPort());
        Settings.WebSites.ProductLookupKey = lookupKey;
    }
};

}

TEST_F(WebFoodDataTest, EachKindOfPageFillsTheFoodWithItsPicture)
{
    const struct {
        QString address;
        TProductPageKind kind;
        const char *name;
    } pages[] = {
        {page(QStringLiteral("nutrition-site.html"), pictureQuery(QStringLiteral("/web/picture.jpg"))),
         TProductPageKind::NutritionSite, "Bio-Müsli & Haferflocken"},
        {page(QStringLiteral("price-site.html")), TProductPageKind::PriceSite,
         "Frische Vollmilch 3,5 % | Preisvergleich"},
        {page(QStringLiteral("shop-json.html")), TProductPageKind::ShopJSON, "Bio-Joghurt mild 3,8 %"},
        {page(QStringLiteral("shop-markup.html")), TProductPageKind::ShopMarkup, "Frische Vollmilch 3,5 %"},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.name);
        TFood food;
        // Each page kind must give the name written on its page, a price or a caloric value, and a
        // picture.
        ASSERT_TRUE(data.ImportFoodFromWeb(p.address, food, p.kind)) << data.NetErrorText().toStdString();
        EXPECT_EQ(food.Name(), QString::fromUtf8(p.name));
        // The two are summed, so a page that gives only one of them passes.
        EXPECT_GT(food.CostPerUnit() + food.CaloricValue(), 0);
        EXPECT_TRUE(food.HasPicture());
    }
}

TEST_F(WebFoodDataTest, AFailedOrUnreadablePageLeavesTheFoodUnchanged)
{
    const struct {
        const char *label;
        QString address;
        TProductPageKind kind;
    } cases[] = {
        {"empty body", QStringLiteral("https://127.0.0.1:%1/bytes/0").arg(LocalServers::httpsPort()),
         TProductPageKind::NutritionSite},
        {"kind 4", page(QStringLiteral("nutrition-site.html")), TProductPageKind(4)},
        {"not found", page(QStringLiteral("missing.html")), TProductPageKind::PriceSite},
        {"untrusted certificate", page(QStringLiteral("shop-json.html"), {}, LocalServers::untrustedHttpsPort()),
         TProductPageKind::ShopJSON},
        // The shop's product marker holding JSON that is no product.
        {"banner settings",
         page(QStringLiteral("shop-json-other.html"), jsonQuery("{\"cookieConsent\":{\"version\":2}}")),
         TProductPageKind::ShopJSON},
        {"empty object", page(QStringLiteral("shop-json-other.html"), jsonQuery("{}")), TProductPageKind::ShopJSON},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        TFood food;
        food.SetName(QStringLiteral("Vorher"));
        food.SetCostPerUnit(2);
        food.SetManufacturer(QStringLiteral("Hofmolkerei"));
        // Each failure returns false and leaves every field as it was: the trademark stays empty
        // and no picture is added.
        EXPECT_FALSE(data.ImportFoodFromWeb(c.address, food, c.kind));
        EXPECT_EQ(food.Name(), QStringLiteral("Vorher"));
        EXPECT_EQ(food.CostPerUnit(), 2);
        EXPECT_EQ(food.Manufacturer(), QStringLiteral("Hofmolkerei"));
        EXPECT_EQ(food.Trademark(), QString());
        EXPECT_FALSE(food.HasPicture());
    }
}

// Every product read stays on a checked connection, the page read also after a redirect.
TEST_F(WebFoodDataTest, APageRedirectedToPlainHttpIsRefusedWithTheReadsMessage)
{
    const QString plainPage = QStringLiteral("http://127.0.0.1:%1/web/shop-json.html").arg(LocalServers::httpPort());
    // The HTTPS server answers with a redirect to the same page over plain HTTP.
    const QString redirect = QStringLiteral("https://127.0.0.1:%1/redirect-to?url=").arg(LocalServers::httpsPort())
                             + QUrl::toPercentEncoding(plainPage);
    TFood food;
    food.SetName(QStringLiteral("Vorher"));
    EXPECT_FALSE(data.ImportFoodFromWeb(redirect, food, TProductPageKind::ShopJSON));
    // The refusal is reported as an invalid request, with the message that the address uses a
    // protocol not allowed here.
    EXPECT_EQ(data.NetErrorKind(), Net::NetError::InvalidRequest);
    const QString message = data.NetErrorText();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Die Adresse verwendet ein hier nicht erlaubtes Protokoll.")))
        << message.toStdString();
    EXPECT_EQ(food.Name(), QStringLiteral("Vorher"));
}

TEST_F(WebFoodDataTest, APictureIsFetchedOnlyOverHttps)
{
    const struct {
        QString picture;
        bool taken;
    } cases[] = {
        {QStringLiteral("http://127.0.0.1:%1/web/never-http.jpg").arg(LocalServers::httpPort()), false},
        {QStringLiteral("file:///tmp/never-file.jpg"), false},
        {QStringLiteral("https://127.0.0.1:%1/web/picture.jpg").arg(LocalServers::httpsPort()), true},
        // A picture address as the page gives it, relative to the page.
        {QStringLiteral("picture.jpg"), true},
    };
    // The page stays the same each time; only the picture address in its query changes.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.picture.toStdString());
        TFood food;
        ASSERT_TRUE(data.ImportFoodFromWeb(page(QStringLiteral("nutrition-site.html"), pictureQuery(c.picture)), food,
                                           TProductPageKind::NutritionSite));
        // A refused picture leaves the food without one, but the rest of the page is still read,
        // so the caloric value is 1653 in every case.
        EXPECT_EQ(food.HasPicture(), c.taken);
        EXPECT_EQ(food.CaloricValue(), 1653);
    }
    // The plain HTTP picture is refused before any request reaches the server.
    EXPECT_FALSE(requested(QStringLiteral("/web/never-http.jpg")));
}

TEST_F(WebFoodDataTest, PicturesLoadOnlyInTheirFormat)
{
    QImage picture;
    EXPECT_TRUE(data.LoadPNGFromURL(page(QStringLiteral("picture.png")), picture));
    EXPECT_EQ(picture.size(), QSize(8, 6));
    EXPECT_TRUE(data.LoadJPEGFromURL(page(QStringLiteral("picture.jpg")), picture));
    QImage unchanged;
    // A PNG asked for as JPEG is refused and the image passed in stays null, and so is a PNG over
    // plain HTTP.
    EXPECT_FALSE(data.LoadJPEGFromURL(page(QStringLiteral("picture.png")), unchanged));
    EXPECT_FALSE(data.LoadPNGFromURL(QStringLiteral("http://127.0.0.1:%1/web/picture.png").arg(LocalServers::httpPort()),
                                     unchanged));
    EXPECT_TRUE(unchanged.isNull());
}

TEST_F(WebFoodDataTest, TheProductNameOfAGtinComesFromTheLookUpService)
{
    TItem item;
    // The look-up puts the code in the path and the key in the apikey parameter.
    ASSERT_TRUE(data.GetProductNameByEAN(QStringLiteral("4006381333931"), item)) << data.NetErrorText().toStdString();
    EXPECT_EQ(item.Name, QStringLiteral("Käsespätzle \"Spezial\""));
    EXPECT_TRUE(LocalServers::httpRequests().contains(QStringLiteral("/v2/products/4006381333931?apikey=") + lookupKey));

    item.Name = QStringLiteral("alt");
    // A code the service does not know fails, empties the name and gives an error text that does
    // not contain the key.
    EXPECT_FALSE(data.GetProductNameByEAN(QStringLiteral("4006381333948"), item));
    EXPECT_TRUE(item.Name.isEmpty());
    EXPECT_FALSE(data.NetErrorText().isEmpty());
    EXPECT_FALSE(data.NetErrorText().contains(lookupKey));
}

TEST_F(WebFoodDataTest, OnlyAGtinIsLookedUpAndOnlyWithAnAccessKey)
{
    // A path with "..", eleven digits, a trailing space, seven digits, seventeen digits and an
    // empty code are all refused.
    const char *const codes[] = {"12/../x", "40063813339", "4006381333931 ", "1234567", "40063813339312345", ""};
    TItem item;
    for (const char *code : codes) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(data.GetProductNameByEAN(QString::fromLatin1(code), item));
    }
    // With the key cleared, even an eight-digit code is not looked up.
    Settings.WebSites.ProductLookupKey.clear();
    EXPECT_FALSE(data.GetProductNameByEAN(QStringLiteral("40063813"), item));
    // None of these paths may have reached the server.
    for (const char *path : {"/v2/products/x", "/v2/products/12/../x", "/v2/products/40063813339",
                             "/v2/products/40063813"})
        EXPECT_FALSE(requested(QString::fromLatin1(path))) << path;
}

TEST_F(WebFoodDataTest, ACancelledProxyPromptStillRequests)
{
    EnvironmentVariable noProxy("no_proxy", "");
    Settings.HTTPSettings.ProxyServerBenutzen = TProxyUse::Given;
    Settings.HTTPSettings.ProxyName = QStringLiteral("127.0.0.1");
    Settings.HTTPSettings.ProxyPort = LocalServers::proxyPort();
    Settings.HTTPSettings.ProxyDatenAbfragen = true;
    bool confirm = true;
    // The prompt hook fills in the proxy's user and password and returns confirm, which the test
    // turns to false before the second read.
    WindowServices().AskProxyCredentials = [&](const QString &, QString &userName, QString &password) {
        userName = LocalServers::proxyUser;
        password = LocalServers::proxyPassword;
        return confirm;
    };
    TFood food;
    ASSERT_TRUE(data.ImportFoodFromWeb(page(QStringLiteral("nutrition-site.html")), food,
                                       TProductPageKind::NutritionSite));
    // The client keeps the credentials typed before.
    confirm = false;
    TFood second;
    // The second read succeeds, with its picture, although the prompt is cancelled.
    EXPECT_TRUE(data.ImportFoodFromWeb(page(QStringLiteral("shop-markup.html")), second, TProductPageKind::ShopMarkup))
        << data.NetErrorText().toStdString();
    EXPECT_TRUE(second.HasPicture());
}

TEST(OnlineSites, EverySiteHasAKeyAndItsDefaultHost)
{
    const TWebSites defaults;
    QStringList keys;
    for (const TOnlineSiteEntry &entry : OnlineSites()) {
        // Looking an entry up by its site must give that very entry.
        EXPECT_EQ(&OnlineSiteEntry(entry.site), &entry);
        keys.append(entry.key);
        // entry.host points to the member of TWebSites that holds the site's host, read here from
        // the defaults.
        const QString host = defaults.*entry.host;
        EXPECT_TRUE(host == QStringLiteral("de.wikipedia.org") || host.endsWith(QStringLiteral(".example")))
            << host.toStdString();
    }
    // The count must stay the same after duplicates are removed, so every key is unique.
    keys.removeDuplicates();
    EXPECT_EQ(keys.size(), qsizetype(OnlineSites().size()));
    EXPECT_EQ(OnlineSiteEntry(TOnlineSite::SecondShop).pageKind, TProductPageKind::ShopMarkup);
    // No access key is set by default.
    EXPECT_TRUE(defaults.ProductLookupKey.isEmpty());
}

TEST(OnlineSites, TheEncyclopediaSearchKeepsTheNameInOnePathSegment)
{
    SettingsGuard settings;
    const QString path = QStringLiteral("/wiki/Spezial:Suche/");
    // Spaces become underscores; parentheses, "%", "/", "?" and "ü" are percent-encoded, "ü" as
    // its UTF-8 bytes, so the whole name stays one path segment.
    EXPECT_EQ(EncyclopediaSearchAddress(QStringLiteral("Apfel (grün) 50%/Bio?")),
              QStringLiteral("https://de.wikipedia.org") + path + QStringLiteral("Apfel_%28gr%C3%BCn%29_50%25%2FBio%3F"));
    // "#", "&" and "=" are encoded too, so the name cannot start a fragment or a query.
    EXPECT_EQ(EncyclopediaSearchAddress(QStringLiteral("a#b&c=d")),
              QStringLiteral("https://de.wikipedia.org") + path + QStringLiteral("a%23b%26c%3Dd"));
    // The host setting holds a host with a port at most.
    const struct {
        const char *host;
        const char *address;
    } hosts[] = {
        {" lexikon.example:8443 ", "https://lexikon.example:8443"},
        {"lexikon.example/wiki?x=", ""},
        {"user@lexikon.example", ""},
        {"", ""},
    };
    // Surrounding spaces are trimmed and a port is kept; a path, a query or user info makes the
    // address empty, and so does an empty host.
    for (const auto &host : hosts) {
        Settings.WebSites.Encyclopedia = QString::fromUtf8(host.host);
        // A valid host gives https, the host, the search path and the name.
        const QString expected = *host.address ? QString::fromUtf8(host.address) + path + QStringLiteral("Ei") : QString();
        EXPECT_EQ(EncyclopediaSearchAddress(QStringLiteral("Ei")), expected) << host.host;
    }
}
