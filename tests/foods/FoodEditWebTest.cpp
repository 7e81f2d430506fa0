/*
 * Tests the food editor's web features: the site buttons that open a search for the food's name,
 * the source mark, the EAN lookup, and dropping a web address whose page fills the editor.
 * FoodEditWebTest sends the data store's HTTPS client through the test connection, registers the
 * food windows and adds three dealers. ShopPageDrop also points the shop host setting at the local
 * HTTPS server and keeps the address of its shop fixture page. Each test builds a dialog with
 * shownEditor and reads its contents back with stored. It clears the prompt record before it acts,
 * so messages() holds only the texts that action caused.
 */
#include "ControlLookup.h"
#include "NetTestSupport.h"
#include "RecipeGroupTesting.h"

#include "controls/EnhancedEdit.h"
#include "foods/FoodEditDlg.h"
#include "foods/FoodWindows.h"
#include "model/Dealer.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/FoodValues.h"
#include "util/WindowSlots.h"

#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

namespace {

struct FoodEditWebTest : RecipeGroupTest {
    // The registration scope is a member, so it is kept for the whole lifetime of the fixture.
    TWindowSlotScope registered;

    void SetUp() override
    {
        // The base setup runs first, so the settings changed below override whatever it leaves.
        RecipeGroupTest::SetUp();
        // A fresh TWebSites leaves no host from an earlier test, so each test sets only the hosts
        // it needs to reach the local server.
        Settings.CaloricScale = 0;
        Settings.WebSites = TWebSites{};
        // Every HTTPS request of the data store goes through the test connection, which is how the
        // local server's certificate is reached.
        data.HTTPSClient().connection = testConnection();
        // The data is made current for the dialogs. TearDown clears it only after the base
        // teardown has run.
        SetData(&data);
        registered = RegisterFoodWindows(WindowSlots());
        // EachSiteButtonOpensTheSearchForTheName finds these three dealers by name. Two of them
        // add a dealer code to the price comparison link and one adds none.
        data.Dealers().AddNamed(QStringLiteral("Bauer"));
        data.Dealers().AddNamed(QStringLiteral("Rewe"));
        data.Dealers().AddNamed(QStringLiteral("Aldi Süd"));
    }
    void TearDown() override
    {
        RecipeGroupTest::TearDown();
        SetData(nullptr);
    }

    // ShowFood is called with true and the dialog is shown, so checks of visibility and of enabled
    // buttons see a live editor. The unique_ptr closes the dialog at the end of each loop pass.
    std::unique_ptr<TFoodEditDlg> shownEditor(const TFood &food)
    {
        auto dialog = std::make_unique<TFoodEditDlg>(data, &opener);
        dialog->ShowFood(food, true);
        dialog->show();
        return dialog;
    }
    // StoreFood writes into a fresh food with false, so a test sees only what the dialog holds and
    // not what the original food held.
    static std::unique_ptr<TFood> stored(const TFoodEditDlg &dialog)
    {
        auto food = std::make_unique<TFood>();
        dialog.StoreFood(*food, false);
        return food;
    }
    // Each transfer also records a progress prompt, so only the other prompt kinds are counted
    // here.
    QStringList messages() const
    {
        QStringList texts;
        // The progress box of each transfer is no message.
        for (const TPromptRecord &record : prompts.Asked()) {
            if (record.What != TPromptKind::Progress)
                texts << record.Text;
        }
        return texts;
    }
};

// These texts are compared word for word. Rewording the dialog's questions breaks the tests that
// expect them.
const QString OverwriteQuestion = QStringLiteral("Sollen vorhandene Lebensmitteldaten überschrieben werden?");
const QString PictureQuestion = QStringLiteral("Soll das vorhandene Bild des Lebensmittels ersetzt werden?");
const QString PageError = QStringLiteral("Die Internetseite konnte nicht ausgewertet werden.");

// The shop page of the data store's fixtures, served by the local HTTPS server.
struct ShopPageDrop : FoodEditWebTest {
    QString address;

    void SetUp() override
    {
        FoodEditWebTest::SetUp();
        // With the shop host set to the local server, the fixture page counts as a shop page. The
        // same page on another host is read as no product page (see
        // APageThatCannotBeReadLeavesTheEditorAsItWas).
        Settings.WebSites.Shop = QStringLiteral("127.0.0.1:%1").arg(LocalServers::httpsPort());
        address = QStringLiteral("https://127.0.0.1:%1/web/shop-json.html").arg(LocalServers::httpsPort());
    }
};

// The picture fills the whole picture size with one colour. showsRedPicture samples it at one
// point to tell whether it is still in place.
QImage redPicture()
{
    QImage picture(TFood::PictureWidth, TFood::PictureHeight, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    return picture;
}

bool showsRedPicture(const TFoodEditDlg &dialog)
{
    // HasPicture is checked first, so an empty buffer is never sampled.
    return dialog.HasPicture() && dialog.PictureBuffer().pixelColor(100, 75) == QColor(200, 40, 40);
}

} // namespace

// Each case gives a name, an optional dealer and a button, and the exact link expected. A trailing
// bracket is cut from the name and the space before it is kept: "Apfel (roh)" gives "Apfel%20",
// and "Tee (grün) (lose)" keeps the first bracket. Reserved characters and umlauts are
// percent-encoded. A dealer adds a "d" code only when the price comparison site knows it.
TEST_F(FoodEditWebTest, EachSiteButtonOpensTheSearchForTheName)
{
    const struct {
        const char *name;
        const char *dealer;
        const char *button;
        const char *expected;
    } cases[] = {
        {"Apfel (roh)", "", "sbNutritionDatabase",
         "https://naehrwerte.example/db/de/suche/?udd=0&cat=site-de&search=Apfel%20"},
        {"Tee (grün) (lose)", "", "sbNutritionDatabase",
         "https://naehrwerte.example/db/de/suche/?udd=0&cat=site-de&search=Tee%20%28gr%C3%BCn%29%20"},
        {"Möhre", "", "sbShop", "https://supermarkt.example/productList?search=M%C3%B6hre"},
        {"a#b?c&d=e", "", "sbShop", "https://supermarkt.example/productList?search=a%23b%3Fc%26d%3De"},
        {"Salz & Pfeffer", "", "sbSecondShop",
         "https://frischemarkt.example/#search:stoken=9E51B47D&lang=0&cl=search&query=Salz%20%26%20Pfeffer"
         "&returnResultsForLandingpages=true"},
        {"Milch", "Rewe", "sbPriceComparison", "https://preisvergleich.example/suche.php?s=Milch&d=REWE"},
        {"Milch", "Aldi Süd", "sbPriceComparison", "https://preisvergleich.example/suche.php?s=Milch&d=ALDI-Sued"},
        {"Milch (3,5 %)", "Bauer", "sbPriceComparison", "https://preisvergleich.example/suche.php?s=Milch%20"},
        {"Milch", "", "sbPriceComparison", "https://preisvergleich.example/suche.php?s=Milch"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TFood food;
        food.SetName(QString::fromUtf8(c.name));
        // An empty dealer name finds no dealer, and the expected link then has no dealer part.
        food.SetDealer(data.Dealers().FindByName(QString::fromUtf8(c.dealer)));
        auto dialog = shownEditor(food);
        // The record is cleared after showing, so the single link counted is the one the click
        // opened.
        prompts.Clear();
        dialog->findChild<QToolButton *>(QString::fromLatin1(c.button))->click();
        ASSERT_EQ(prompts.OpenedLinks().size(), 1);
        // Comparing in FullyEncoded form makes the percent encoding part of what is checked.
        EXPECT_EQ(QUrl(prompts.OpenedLinks().first()).toString(QUrl::FullyEncoded), QString::fromUtf8(c.expected));
    }
}

TEST_F(FoodEditWebTest, SiteButtonsNeedAName)
{
    // All four site buttons follow the name field: disabled while it is empty, enabled once a name
    // is typed, and disabled again when it is cleared.
    auto dialog = shownEditor(TFood());
    const char *const buttons[] = {"sbNutritionDatabase", "sbShop", "sbSecondShop", "sbPriceComparison"};
    for (const char *button : buttons)
        EXPECT_FALSE(dialog->findChild<QToolButton *>(QString::fromLatin1(button))->isEnabled()) << button;
    ControlNamed<QComboBox>(*dialog, "comboName").setEditText(QStringLiteral("Quark"));
    for (const char *button : buttons)
        EXPECT_TRUE(dialog->findChild<QToolButton *>(QString::fromLatin1(button))->isEnabled()) << button;
    ControlNamed<QComboBox>(*dialog, "comboName").setEditText(QString());
    EXPECT_FALSE(ControlNamed<QToolButton>(*dialog, "sbShop").isEnabled());
}

TEST_F(FoodEditWebTest, AHostSettingThatIsNoHostOpensNothing)
{
    // The host setting holds a path and a query. The button then opens no link at all, not even a
    // malformed one.
    Settings.WebSites.Shop = QStringLiteral("supermarkt.example/x?y");
    TFood food;
    food.SetName(QStringLiteral("Quark"));
    auto dialog = shownEditor(food);
    ControlNamed<QToolButton>(*dialog, "sbShop").click();
    EXPECT_TRUE(prompts.OpenedLinks().isEmpty());
}

// On an empty food a click sets the source to "@" and shows a tooltip, and a second click clears
// both. For a food whose source is a real web address, one click clears that address.
TEST_F(FoodEditWebTest, TheSourceMarkTogglesTheNutritionDatabaseMark)
{
    auto dialog = shownEditor(TFood());
    EXPECT_TRUE(ControlNamed<QToolButton>(*dialog, "sbSourceMark").toolTip().isEmpty());
    ControlNamed<QToolButton>(*dialog, "sbSourceMark").click();
    EXPECT_EQ(stored(*dialog)->SourceURL(), QStringLiteral("@"));
    EXPECT_FALSE(ControlNamed<QToolButton>(*dialog, "sbSourceMark").toolTip().isEmpty());
    ControlNamed<QToolButton>(*dialog, "sbSourceMark").click();
    EXPECT_EQ(stored(*dialog)->SourceURL(), QString());
    EXPECT_TRUE(ControlNamed<QToolButton>(*dialog, "sbSourceMark").toolTip().isEmpty());

    TFood fromWeb;
    fromWeb.SetSourceURL(QStringLiteral("https://naehrwerte.example/db/de/x"));
    auto second = shownEditor(fromWeb);
    EXPECT_FALSE(ControlNamed<QToolButton>(*second, "sbSourceMark").toolTip().isEmpty());
    ControlNamed<QToolButton>(*second, "sbSourceMark").click();
    EXPECT_EQ(stored(*second)->SourceURL(), QString());
}

// The lookup host and key point at the local server. The find button stays disabled until an EAN
// is typed, and Return in the EAN field looks the code up without closing the editor.
TEST_F(FoodEditWebTest, TheEanLookUpFillsTheName)
{
    Settings.WebSites.ProductLookup = QStringLiteral("127.0.0.1:%1").arg(LocalServers::httpsPort());
    Settings.WebSites.ProductLookupKey = QStringLiteral("testschluessel");
    TFood food;
    food.SetName(QStringLiteral("Spätzle"));
    auto dialog = shownEditor(food);
    EXPECT_FALSE(ControlNamed<QToolButton>(*dialog, "sbFindEAN").isEnabled());

    // A 13-digit code the local server knows. Its product name includes quotes and umlauts.
    ControlNamed<QLineEdit>(*dialog, "editEAN").setText(QStringLiteral("4006381333931"));
    ASSERT_TRUE(ControlNamed<QToolButton>(*dialog, "sbFindEAN").isEnabled());
    QTest::keyClick(&ControlNamed<QLineEdit>(*dialog, "editEAN"), Qt::Key_Return);
    EXPECT_EQ(ControlNamed<QComboBox>(*dialog, "comboName").currentText(), QStringLiteral("Käsespätzle \"Spezial\""));
    EXPECT_TRUE(dialog->isVisible()); // Enter looked up and did not close the editor
    EXPECT_TRUE(messages().isEmpty());

    const struct {
        const char *code;
        bool requested;
        QString reason;
    } failures[] = {{"4006381333948", true, QStringLiteral("\n\nDer Server meldet den Fehler 404.")},
                    {"12345", false, QString()}};
    for (const auto &f : failures) {
        SCOPED_TRACE(f.code);
        prompts.Clear();
        const QString code = QString::fromLatin1(f.code);
        ControlNamed<QLineEdit>(*dialog, "editEAN").setText(code);
        ControlNamed<QToolButton>(*dialog, "sbFindEAN").click();
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Die Ware zum EAN-Code %1 konnte nicht ermittelt werden")
                                                  .arg(code)
                                              + f.reason});
        // A failed lookup leaves the name the last successful lookup filled in.
        EXPECT_EQ(ControlNamed<QComboBox>(*dialog, "comboName").currentText(),
                  QStringLiteral("Käsespätzle \"Spezial\""));
        const QStringList requests = LocalServers::httpRequests();
        // The server's request log is searched for a path that starts with the product route and
        // the code. This shows whether the dialog asked at all.
        const bool requested = std::any_of(requests.begin(), requests.end(), [&](const QString &r) {
            return r.startsWith(QStringLiteral("/v2/products/") + code);
        });
        EXPECT_EQ(requested, f.requested);
    }
}

// A food with no name and a caloric value of 0 takes everything from the page without a question,
// including the picture and the dropped address as its source.
TEST_F(ShopPageDrop, AnEmptyEditorTakesThePageWithoutAQuestion)
{
    TFood food;
    food.SetCaloricValue(0);
    auto dialog = shownEditor(food);
    // On failure the data store's net error text is printed to explain it.
    ASSERT_TRUE(dialog->DropWebAddress(address, false)) << data.NetErrorText().toStdString();
    EXPECT_TRUE(messages().isEmpty());
    const auto result = stored(*dialog);
    EXPECT_EQ(result->Name(), QStringLiteral("Bio-Joghurt mild 3,8 %"));
    EXPECT_EQ(result->Manufacturer(), QStringLiteral("Hofmolkerei Süd"));
    EXPECT_EQ(result->CaloricValue(), 293);
    EXPECT_TRUE(result->HasPicture());
    EXPECT_EQ(result->SourceURL(), address);
}

// Each case is an answer to the overwrite question and what should then be kept. Yes takes the
// page's manufacturer and price, and No keeps the editor's. With either answer, empty fields such
// as the trademark are filled and the source becomes the dropped address. Cancel makes the drop
// return false and changes nothing. A forced replace asks nothing and takes the page.
TEST_F(ShopPageDrop, TheOverwriteQuestionDecidesWhatIsTaken)
{
    const struct {
        const char *label;
        TModalResult answer;
        bool forceReplace;
        bool taken;
        const char *manufacturer;
        double cost;
        const char *source;
    } cases[] = {
        {"Ja", TModalResult::mrYes, false, true, "Hofmolkerei Süd", 5.98, nullptr},
        {"Nein", TModalResult::mrNo, false, true, "Eigene Molkerei", 1.5, nullptr},
        {"Abbruch", TModalResult::mrCancel, false, false, "Eigene Molkerei", 1.5, "@"},
        {"Shift", TModalResult::mrNone, true, true, "Hofmolkerei Süd", 5.98, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        TFood food;
        food.SetName(QStringLiteral("Joghurt"));
        food.SetManufacturer(QStringLiteral("Eigene Molkerei"));
        food.SetCostPerUnit(1.5);
        food.SetSourceURL(QStringLiteral("@"));
        auto dialog = shownEditor(food);
        prompts.Clear();
        // No answer is queued for the forced case, because no question is expected there.
        if (c.answer != TModalResult::mrNone)
            prompts.Answer(c.answer);
        EXPECT_EQ(dialog->DropWebAddress(address, c.forceReplace), c.taken);
        EXPECT_EQ(messages(), c.forceReplace ? QStringList() : QStringList{OverwriteQuestion});
        const auto result = stored(*dialog);
        // The page reader keeps a name that is there.
        EXPECT_EQ(result->Name(), QStringLiteral("Joghurt"));
        EXPECT_EQ(result->Manufacturer(), QString::fromUtf8(c.manufacturer));
        EXPECT_DOUBLE_EQ(result->CostPerUnit(), c.cost);
        // Empty fields are filled whatever the answer, unless it is Abbruch.
        EXPECT_EQ(result->Trademark(), c.taken ? QStringLiteral("Gutes Land") : QString());
        EXPECT_EQ(result->SourceURL(), c.source ? QString::fromLatin1(c.source) : address);
    }
}

// A forced replace still asks about an existing picture. Yes swaps in the page's picture and No
// keeps the red one. Either way a picture is shown and the manufacturer is taken.
TEST_F(ShopPageDrop, ThePictureQuestionDecidesThePicture)
{
    for (const TModalResult answer : {TModalResult::mrYes, TModalResult::mrNo}) {
        SCOPED_TRACE(int(answer));
        TFood food;
        food.SetName(QStringLiteral("Joghurt"));
        food.SetPicture(redPicture());
        auto dialog = shownEditor(food);
        prompts.Clear();
        prompts.Answer(answer);
        ASSERT_TRUE(dialog->DropWebAddress(address, true));
        EXPECT_EQ(messages(), QStringList{PictureQuestion});
        EXPECT_EQ(showsRedPicture(*dialog), answer == TModalResult::mrNo);
        EXPECT_TRUE(dialog->HasPicture());
        EXPECT_EQ(stored(*dialog)->Manufacturer(), QStringLiteral("Hofmolkerei Süd"));
    }
}

// The three cases are a page the server answers with 404, an empty response body and the shop path
// on a host that is not the shop setting. Only the 404 adds a reason to the error. In every case
// name, price, trademark, source and picture stay as they were.
TEST_F(ShopPageDrop, APageThatCannotBeReadLeavesTheEditorAsItWas)
{
    // A failed fetch says why; a page read as no product page has nothing more to say.
    const struct {
        QString dropped;
        QString reason;
    } addresses[] = {
        {QStringLiteral("https://127.0.0.1:%1/web/missing.html").arg(LocalServers::httpsPort()),
         QStringLiteral("\n\nDer Server meldet den Fehler 404.")},
        {QStringLiteral("https://127.0.0.1:%1/bytes/0").arg(LocalServers::httpsPort()), QString()},
        {QStringLiteral("https://andere-seite.example/web/shop-json.html"), QString()},
    };
    for (const auto &[dropped, reason] : addresses) {
        SCOPED_TRACE(dropped.toStdString());
        TFood food;
        food.SetName(QStringLiteral("Joghurt"));
        food.SetCostPerUnit(1.5);
        food.SetPicture(redPicture());
        auto dialog = shownEditor(food);
        prompts.Clear();
        // A failed drop returns false and leaves the red picture, so showsRedPicture still holds
        // below.
        EXPECT_FALSE(dialog->DropWebAddress(dropped, false));
        EXPECT_EQ(messages(), QStringList{PageError + reason});
        const auto result = stored(*dialog);
        EXPECT_EQ(result->Name(), QStringLiteral("Joghurt"));
        EXPECT_DOUBLE_EQ(result->CostPerUnit(), 1.5);
        EXPECT_EQ(result->Trademark(), QString());
        EXPECT_EQ(result->SourceURL(), QString());
        EXPECT_TRUE(showsRedPicture(*dialog));
    }
}

// The drop names an http address on a port that speaks only TLS. It succeeds, so the page was
// fetched over HTTPS, while the source keeps the http address as dropped.
TEST_F(FoodEditWebTest, AnHttpAddressOfTheNutritionDatabaseIsReadOverHttps)
{
    Settings.WebSites.NutritionDatabase = QStringLiteral("127.0.0.1:%1").arg(LocalServers::httpsPort());
    // The server speaks only TLS on that port: a plain request would fail.
    const QString dropped =
        QStringLiteral("http://127.0.0.1:%1/db/de/nutrition-site.html").arg(LocalServers::httpsPort());
    TFood food;
    food.SetCaloricValue(0);
    auto dialog = shownEditor(food);
    ASSERT_TRUE(dialog->DropWebAddress(dropped, false)) << data.NetErrorText().toStdString();
    const auto result = stored(*dialog);
    EXPECT_EQ(result->Name(), QStringLiteral("Bio-Müsli & Haferflocken"));
    EXPECT_EQ(result->CaloricValue(), 1653);
    EXPECT_EQ(result->SourceURL(), dropped);
    // The server logged the page's path, so the data came from this request and not from some
    // other source.
    EXPECT_TRUE(LocalServers::httpRequests().contains(QStringLiteral("/db/de/nutrition-site.html")));
}

TEST_F(FoodEditWebTest, APriceSitePageLeavesAFoodWithoutValuesWithoutEnergy)
{
    Settings.WebSites.PriceComparison = QStringLiteral("127.0.0.1:%1").arg(LocalServers::httpsPort());
    TFood food;
    food.SetName(QStringLiteral("Vollmilch"));
    // A caloric value of -1 puts the editor into its "no food values" state, as the assertion
    // below confirms.
    food.SetCaloricValue(-1);
    auto dialog = shownEditor(food);
    ASSERT_TRUE(ControlNamed<QRadioButton>(*dialog, "rbNoFoodValues").isChecked());
    // The queued Yes answers the overwrite question, which is asked because the food has a name.
    prompts.Answer(TModalResult::mrYes);
    ASSERT_TRUE(dialog->DropWebAddress(
        QStringLiteral("https://127.0.0.1:%1/web/price-site.html").arg(LocalServers::httpsPort()), false));
    EXPECT_EQ(messages(), QStringList{OverwriteQuestion});
    // The price page brings a price but no energy, so the food stays without values and its
    // caloric value stays negative.
    EXPECT_TRUE(ControlNamed<QRadioButton>(*dialog, "rbNoFoodValues").isChecked());
    const auto result = stored(*dialog);
    EXPECT_LT(result->CaloricValue(), 0);
    EXPECT_GT(result->CostPerUnit(), 0);
}

// The drag enter is sent first and must be accepted, as in a real drag. The drop carries the Shift
// modifier, which replaces without asking.
TEST_F(ShopPageDrop, ADropEventWithShiftReplacesWithoutAQuestion)
{
    TFood food;
    food.SetName(QStringLiteral("Joghurt"));
    food.SetCostPerUnit(1.5);
    auto dialog = shownEditor(food);
    prompts.Clear();
    QMimeData mime;
    mime.setUrls({QUrl(address)});
    const QPointF point(20, 20);
    QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(dialog.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(stored(*dialog)->Manufacturer(), QStringLiteral("Hofmolkerei Süd"));
    // Each stored call builds a fresh food from the dialog, so the three checks read the same
    // state.
    EXPECT_DOUBLE_EQ(stored(*dialog)->CostPerUnit(), 5.98);
    EXPECT_EQ(stored(*dialog)->SourceURL(), address);
}

// A page whose numbers no field holds (net content, energy and price beyond
// any food) leaves those fields as they were, so that OK takes the editor.
TEST_F(ShopPageDrop, NumbersNoFieldHoldsAreNotFilledIn)
{
    // This fixture page holds net content, energy and price beyond what a food can have.
    const QString beyond = QStringLiteral("https://127.0.0.1:%1/web/shop-json-beyond.html").arg(LocalServers::httpsPort());
    TFood food;
    food.SetName(QStringLiteral("Joghurt"));
    food.SetCostPerUnit(1.5);
    food.SetWeightPerUnit(250);
    food.SetCaloricValue(290);
    auto dialog = shownEditor(food);
    prompts.Clear();
    ASSERT_TRUE(dialog->DropWebAddress(beyond, true)) << data.NetErrorText().toStdString();
    // The weight edit keeps the food's 250, shown with a decimal comma, rather than the page's
    // number.
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(*dialog, "editWeightPerUnit").text(), QStringLiteral("250,0"));
    // All typed values are in range, so OK would take the editor as it stands after the drop.
    EXPECT_TRUE(TypedValuesInRange(*dialog));
    EXPECT_TRUE(messages().isEmpty());
    const auto result = stored(*dialog);
    EXPECT_EQ(result->Manufacturer(), QStringLiteral("Hofmolkerei Süd"));
    EXPECT_EQ(result->WeightPerUnit(), 250);
    EXPECT_DOUBLE_EQ(result->CostPerUnit(), 1.5);
    EXPECT_EQ(result->CaloricValue(), 290);
    // The nutrient one after FirstNutrient, which the test names fat, is out of range on the page
    // and stays 0. The next one, which it names protein, is filled.
    EXPECT_EQ(result->FoodValues().GetValue(FieldCode::FirstNutrient + 1), 0) << "the fat no field holds";
    EXPECT_GT(result->FoodValues().GetValue(FieldCode::FirstNutrient + 2), 0) << "the protein the page names";
}
