/*
 * Tests ReadProductPage's four page readers against saved pages from the test data folder, each
 * edited in place to vary one detail, and the helpers SplitPageLines and ReadProductNameAnswer. A
 * PictureStub stands in for the picture loader and records each request with its format, so tests
 * can check which address was asked for. Where pictures don't matter an empty loader {} is passed.
 * expectValues compares chosen food fields, looked up by name, within 1e-9. The tests cover what
 * each reader fills in, how numbers written as strings or with exponents are read, and that an
 * unrecognised page leaves the food as it was.
 */
#include "TestEnvironment.h"

#include "model/Food.h"
#include "model/PersonEnergy.h"
#include "store/ProductPageReaders.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A file that won't open is reported as a failure and yields empty bytes, which the reader then
// sees as an empty page.
QByteArray webPage(const QString &name)
{
    QFile file(TestEnvironment::dataFile(QStringLiteral("web/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

QByteArray nutritionPage()
{
    // The placeholder becomes an absolute picture address, the one the nutrition test expects to
    // be requested.
    return webPage(QStringLiteral("nutrition-site.html")).replace("{{picture}}", "https://bilder.example/muesli.jpg");
}

// Hands out a small picture for every address and notes what was asked.
struct PictureStub
{
    QStringList requests;
    // The lambda captures this, so the stub must outlive every use of the loader; each test keeps
    // it on the stack for its whole run.
    TPictureLoader loader()
    {
        return [this](const QString &address, TPictureFormat format) {
            // Each request is recorded as "JPEG " or "PNG " plus the address, the strings the
            // tests compare.
            requests.append((format == TPictureFormat::Jpeg ? QStringLiteral("JPEG ") : QStringLiteral("PNG "))
                            + address);
            QImage picture(4, 3, QImage::Format_RGB32);
            picture.fill(Qt::red);
            return picture;
        };
    }
};

struct Expected
{
    const char *field;
    double value;
};

void expectValues(const TFood &food, std::initializer_list<Expected> expected)
{
    const TFoodValues &values = food.FoodValues();
    // at() throws for a field name missing from this map, so a misspelled name fails the test
    // instead of passing silently.
    const std::map<std::string, double> actual = {
        {"Energy", food.CaloricValue()}, {"Weight", food.WeightPerUnit()}, {"Cost", food.CostPerUnit()},
        {"Protein", values.Protein()},   {"Carbohydrate", values.Carbohydrate()}, {"Sugar", values.Sugar()},
        {"Fat", values.Fat()},           {"Roughage", values.Roughage()},   {"VitaminC", values.VitaminC()},
        {"VitaminB12", values.VitaminB12()}, {"Sodium", values.Sodium()},   {"Iron", values.Iron()},
    };
    for (const Expected &e : expected)
        EXPECT_NEAR(actual.at(e.field), e.value, 1e-9) << e.field;
}

}

TEST(ProductPageReaders, NutritionSitePage)
{
    PictureStub pictures;
    TFood food;
    // The picture is requested exactly once, as JPEG at the placeholder's address, and kept on the
    // food.
    ASSERT_TRUE(ReadProductPage(nutritionPage(), TProductPageKind::NutritionSite, food, pictures.loader()));
    EXPECT_EQ(food.Name(), QStringLiteral("Bio-Müsli & Haferflocken"));
    EXPECT_EQ(food.Comment(), QStringLiteral("Kernige Haferflocken mit Nüssen & Rosinen."));
    EXPECT_TRUE(food.Flags().contains(TFoodFlag::ffVegetarian));
    EXPECT_TRUE(food.Flags().contains(TFoodFlag::ffVegan));
    EXPECT_EQ(pictures.requests, QStringList{QStringLiteral("JPEG https://bilder.example/muesli.jpg")});
    EXPECT_TRUE(food.HasPicture());
    // 2,5 g salt is 1 000 mg sodium; reading ends at the first portion.
    expectValues(food, {{"Energy", 1653}, {"Protein", 13500}, {"Carbohydrate", 58700}, {"Sugar", 700},
                        {"Fat", 2500}, {"Roughage", 10000}, {"VitaminC", 350}, {"VitaminB12", 0.012},
                        {"Sodium", 1000}, {"Iron", 4.2}, {"Weight", 40}});
}

TEST(ProductPageReaders, NutritionSitePortionOfOneHundredGramsSetsNoWeightAndEndsTheReading)
{
    // With the portion line naming 100 g no weight per unit is taken, so the preset 125 stays.
    QByteArray page = nutritionPage().replace("1 Portion (40 g)", "100 g (100 g)");
    TFood food;
    food.SetWeightPerUnit(125);
    ASSERT_TRUE(ReadProductPage(page, TProductPageKind::NutritionSite, food, {}));
    EXPECT_EQ(food.WeightPerUnit(), 125);
}

TEST(ProductPageReaders, PriceSitePage)
{
    PictureStub pictures;
    TFood food;
    ASSERT_TRUE(ReadProductPage(webPage(QStringLiteral("price-site.html")), TProductPageKind::PriceSite, food,
                                pictures.loader()));
    EXPECT_EQ(food.Name(), QStringLiteral("Frische Vollmilch 3,5 % | Preisvergleich"));
    EXPECT_EQ(food.Trademark(), QStringLiteral("Weideglück"));
    EXPECT_EQ(food.Manufacturer(), QStringLiteral("Molkerei Nord eG"));
    EXPECT_EQ(food.EAN(), QStringLiteral("4006381333931"));
    // The relative address is passed to the loader as written, with PNG as its format.
    EXPECT_EQ(pictures.requests, QStringList{QStringLiteral("PNG /web/picture.png")});
    // 1,99 per 100 g gives 19.9, the price scaled to 1000 g.
    expectValues(food, {{"Cost", 19.9}});

    const struct {
        const char *base;
        double price;
    } prices[] = {{"(2,49 \xE2\x82\xAC / 1 liter)", 2.49}, {"(0,89 \xE2\x82\xAC / 100 ml)", 8.9},
                  {"(3,29 \xE2\x82\xAC / Packung)", 3.29}};
    // A price per 1 liter is taken as it is (2.49), one per 100 ml is scaled × 10 (0,89 gives
    // 8.9), and one per package is taken as it is (3.29).
    for (const auto &p : prices) {
        SCOPED_TRACE(p.base);
        QByteArray page = webPage(QStringLiteral("price-site.html"));
        // Only the base-price text differs from the page read above.
        page.replace("(1,99 \xE2\x82\xAC / 100 gramm)", p.base);
        TFood other;
        ASSERT_TRUE(ReadProductPage(page, TProductPageKind::PriceSite, other, {}));
        EXPECT_NEAR(other.CostPerUnit(), p.price, 1e-9);
    }
}

TEST(ProductPageReaders, ShopJSONPage)
{
    PictureStub pictures;
    TFood food;
    ASSERT_TRUE(ReadProductPage(webPage(QStringLiteral("shop-json.html")), TProductPageKind::ShopJSON, food,
                                pictures.loader()));
    EXPECT_EQ(food.Name(), QStringLiteral("Bio-Joghurt mild 3,8 %"));
    EXPECT_EQ(food.Manufacturer(), QStringLiteral("Hofmolkerei Süd"));
    EXPECT_EQ(food.Trademark(), QStringLiteral("Gutes Land"));
    EXPECT_EQ(food.EAN(), QStringLiteral("4006381333931"));
    EXPECT_EQ(pictures.requests, QStringList{QStringLiteral("JPEG /web/picture.jpg")});
    // 299 cents a kilogram for 500 g: 299 * (1000 / 500) / 100; 1,25 g salt is 500 mg sodium.
    expectValues(food, {{"Cost", 5.98}, {"Weight", 500}, {"Energy", 293}, {"Fat", 3800}, {"Carbohydrate", 4700},
                        {"Sugar", 4600}, {"Protein", 3600}, {"Sodium", 500}});
}

// Comma decimals, a trailing unit and quoted numbers all read as the plain numbers did; the quoted
// price "2,99" yields the same 5.98 as the number 299.
TEST(ProductPageReaders, ShopJSONValuesSentAsStringsAreRead)
{
    QByteArray page = webPage(QStringLiteral("shop-json.html"));
    // The forms shop pages send besides plain numbers.
    const std::pair<const char *, const char *> strings[] = {
        {"\"Value\":293}", "\"Value\":\"293\"}"},
        {"\"Value\":3.8}", "\"Value\":\"3,8\"}"},
        {"\"Value\":4.7}", "\"Value\":\"4.7\"}"},
        {"\"Value\":3.6}", "\"Value\":\"3,6 g\"}"},
        {"\"Value\":1.25}", "\"Value\":\"1,25\"}"},
        {"\"UOM\":\"GRM\",\"Value\":500}", "\"UOM\":\"GRM\",\"Value\":\"500 g\"}"},
        {"\"PricePerKilo\":299", "\"PricePerKilo\":\"2,99\""},
    };
    for (const auto &[number, string] : strings) {
        // Each original snippet must be present, so a changed data file fails here instead of
        // testing nothing.
        ASSERT_TRUE(page.contains(number)) << number;
        page.replace(number, string);
    }
    TFood food;
    ASSERT_TRUE(ReadProductPage(page, TProductPageKind::ShopJSON, food, {}));
    expectValues(food, {{"Cost", 5.98}, {"Weight", 500}, {"Energy", 293}, {"Fat", 3800}, {"Carbohydrate", 4700},
                        {"Protein", 3600}, {"Sodium", 500}});
}

// A price per kilogram in exponent form is the number it writes; one beyond
// every field is not filled in.
TEST(ProductPageReaders, ShopJSONPricesWithAnExponentAreTheNumbersTheyWrite)
{
    // 2.99E2 is 299, so the cost is 5.98 as with the plain number; 1e308, quoted or not, and 1e400
    // all leave the cost at 0.
    const struct {
        const char *price;
        double cost;
    } cases[] = {{"2.99E2", 5.98}, {"1e308", 0}, {"\"1e308\"", 0}, {"1e400", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.price);
        QByteArray page = webPage(QStringLiteral("shop-json.html"));
        ASSERT_TRUE(page.contains("\"PricePerKilo\":299"));
        page.replace("\"PricePerKilo\":299", QByteArray("\"PricePerKilo\":") + c.price);
        TFood food;
        ASSERT_TRUE(ReadProductPage(page, TProductPageKind::ShopJSON, food, {}));
        EXPECT_NEAR(food.CostPerUnit(), c.cost, 1e-9);
        EXPECT_EQ(food.Name(), QStringLiteral("Bio-Joghurt mild 3,8 %")) << "the rest of the page is read";
    }
}

TEST(ProductPageReaders, ShopJSONNutrientsOutOfTheirPlaceAreNotTaken)
{
    QByteArray page = webPage(QStringLiteral("shop-json.html"));
    // With the FASAT entry gone, energy and fat are still taken but carbohydrate, sugar and
    // protein read as 0.
    page.replace("{\"NutrientType\":{\"Code\":\"FASAT\"},\"QuantityContained\":{\"UOM\":\"GRM\",\"Value\":2.5}},\n", "");
    TFood food;
    ASSERT_TRUE(ReadProductPage(page, TProductPageKind::ShopJSON, food, {}));
    expectValues(food, {{"Energy", 293}, {"Fat", 3800}, {"Carbohydrate", 0}, {"Sugar", 0}, {"Protein", 0}});
}

TEST(ProductPageReaders, ShopMarkupPage)
{
    PictureStub pictures;
    TFood food;
    ASSERT_TRUE(ReadProductPage(webPage(QStringLiteral("shop-markup.html")), TProductPageKind::ShopMarkup, food,
                                pictures.loader()));
    EXPECT_EQ(food.Name(), QStringLiteral("Frische Vollmilch 3,5 %"));
    EXPECT_EQ(food.Comment(), QStringLiteral("Pasteurisiert, länger haltbar."));
    EXPECT_EQ(food.EAN(), QStringLiteral("4006381333931"));
    EXPECT_EQ(pictures.requests, QStringList{QStringLiteral("JPEG /web/picture.jpg")});
    // The kilojoule row comes first, so the kilocalorie row is passed over; the
    // protein row is "Eiweiß"; 0,75 g salt is 300 mg sodium; nothing after the table counts.
    expectValues(food, {{"Weight", 1000}, {"Cost", 1.09}, {"Energy", 268}, {"Fat", 3500}, {"Carbohydrate", 4800},
                        {"Sugar", 4800}, {"Protein", 3400}, {"Sodium", 300}});
}

TEST(ProductPageReaders, ShopMarkupNameAndEnergyVariants)
{
    const struct {
        const char *content;
        const char *name;
        double weight;
    } names[] = {
        {"Weizenmehl Type 405 1 kg", "Weizenmehl Type 405", 1000},
        {"Kirschtomaten 250 g", "Kirschtomaten", 250},
        // Without an amount and unit the whole text is the name.
        {"Bio Vollmilch", "Bio Vollmilch", 0},
        {"Eier Freiland 10 St\xC3\xBC" "ck", "Eier Freiland 10 Stück", 0},
    };
    for (const auto &n : names) {
        SCOPED_TRACE(n.content);
        QByteArray page = webPage(QStringLiteral("shop-markup.html"));
        // Worked: "1 kg" gives weight 1000 and a name without the amount, "250 g" gives 250, while
        // "10 Stück" keeps the whole text and leaves the weight at 0.
        page.replace("Frische Vollmilch 3,5 % 1 ltr", n.content);
        TFood food;
        ASSERT_TRUE(ReadProductPage(page, TProductPageKind::ShopMarkup, food, {}));
        EXPECT_EQ(food.Name(), QString::fromUtf8(n.name));
        EXPECT_EQ(food.WeightPerUnit(), n.weight);
    }

    QByteArray page = webPage(QStringLiteral("shop-markup.html"));
    // With the kilojoule row removed, the kilocalorie row's 70 is read and stored as KCalToKJ(70).
    page.replace("<th>Brennwert in kJ</th>\n<td>268</td>\n", "");
    TFood food;
    ASSERT_TRUE(ReadProductPage(page, TProductPageKind::ShopMarkup, food, {}));
    EXPECT_NEAR(food.CaloricValue(), KCalToKJ(70), 1e-9);
}

TEST(ProductPageReaders, AFoodWithANameKeepsItInEveryReader)
{
    const struct {
        const char *file;
        TProductPageKind kind;
    } pages[] = {
        {"nutrition-site.html", TProductPageKind::NutritionSite},
        {"price-site.html", TProductPageKind::PriceSite},
        {"shop-json.html", TProductPageKind::ShopJSON},
        {"shop-markup.html", TProductPageKind::ShopMarkup},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.file);
        TFood food;
        food.SetName(QStringLiteral("Mein Name"));
        // A name set before reading survives on every page kind.
        ASSERT_TRUE(ReadProductPage(webPage(QString::fromLatin1(p.file)), p.kind, food, {}));
        EXPECT_EQ(food.Name(), QStringLiteral("Mein Name"));
    }
}

TEST(ProductPageReaders, APageTheReaderDoesNotRecogniseLeavesTheFoodAsItWas)
{
    // Each page keeps what its reader would take before it finds out.
    const struct {
        const char *file;
        TProductPageKind kind;
        QByteArray marker;
    } pages[] = {
        {"nutrition-site.html", TProductPageKind::NutritionSite, "leftblock"},
        {"price-site.html", TProductPageKind::PriceSite, "itemprop=\"price\""},
        {"shop-json.html", TProductPageKind::ShopJSON, "pdr-product-propstor"},
        {"shop-markup.html", TProductPageKind::ShopMarkup, "gr:name"},
        {"shop-markup.html", TProductPageKind(4), "nothing"},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.file);
        // Replacing each reader's marker with "anders" makes it reject the page; the last row
        // casts 4 to a kind and must be rejected as well.
        QByteArray page = webPage(QString::fromLatin1(p.file)).replace(p.marker, "anders");
        PictureStub pictures;
        TFood food;
        // The cost set beforehand must stay at 1.5, and no name, comment, EAN, energy or picture
        // may be written.
        food.SetCostPerUnit(1.5);
        EXPECT_FALSE(ReadProductPage(page, p.kind, food, pictures.loader()));
        EXPECT_EQ(food.Name(), QString());
        EXPECT_EQ(food.Comment(), QString());
        EXPECT_EQ(food.EAN(), QString());
        EXPECT_EQ(food.CostPerUnit(), 1.5);
        EXPECT_EQ(food.CaloricValue(), 0);
        EXPECT_FALSE(food.HasPicture());
    }
    TFood food;
    // Empty bytes are rejected too.
    EXPECT_FALSE(ReadProductPage(QByteArray(), TProductPageKind::NutritionSite, food, {}));
}

TEST(ProductPageReaders, PageLinesEndAtCrLfOrCrLf)
{
    // CRLF counts as one break and a lone CR or LF as one each; a last line without a break is
    // kept, and a trailing break adds no empty line.
    const QList<QByteArray> expected{"a", "", "b", "c", "d"};
    // "a\r\n\rb": CRLF ends "a" and the lone CR ends an empty line; in the second input "\n\r" is
    // LF then CR, two breaks that again give "a" and "".
    EXPECT_EQ(SplitPageLines("a\r\n\rb\nc\r\nd\n"), expected);
    EXPECT_EQ(SplitPageLines("a\n\rb\rc\nd"), expected);
}

TEST(ProductPageReaders, ProductNameAnswer)
{
    const struct {
        const char *answer;
        bool found;
        const char *name;
    } cases[] = {
        {"{\n \"name\": \"Spaghetti\",\n \"name\": \"K\\u00e4se \\\"fein\\\"\"\n}", true, "Käse \"fein\""},
        {"{\"product\": {\"gtin\": \"4006381333931\"}}", false, ""},
        {"{\n \"name\": \"Spaghetti\",\n \"name\": null\n}", true, "Spaghetti"},
        {"{\"Name\": \"Spaghetti\"}", false, ""},
        {"{\"name\": \"Gr\xC3\xBC\x6E" "kohl\"}", true, "Grünkohl"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        TItem item{QStringLiteral("alt"), QStringLiteral("alt"), QStringLiteral("alt")};
        EXPECT_EQ(ReadProductNameAnswer(c.answer, item), c.found);
        // When no name is found, Name ends up empty rather than keeping "alt"; Text2 and Text3 are
        // cleared in every case.
        EXPECT_EQ(item.Name, QString::fromUtf8(c.name));
        EXPECT_TRUE(item.Text2.isEmpty() && item.Text3.isEmpty());
    }
}
