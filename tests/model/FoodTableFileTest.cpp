/*
 * Tests how TFoodList saves and loads whole food table files together with the group and dealer
 * lists it is linked to. As the hand-built files show, a file holds a header from MakeFileHeader,
 * then the food section, then the group section, then the dealer section. Helpers build the three
 * linked lists, fill a food with every field and compare two foods field by field. Other helpers
 * write bytes by hand with BinaryWriter to imitate records of old versions. The tests cover round
 * trips, non-finite values, wrong, missing or cut files, old record layouts, the group limit and
 * the events sent while loading, each in its own temporary folder.
 */
#include "TestEnvironment.h"

#include "model/Dealer.h"
#include "model/FileHeader.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <gtest/gtest.h>

#include <QFile>

#include <limits>

namespace {

// A food table with its group and dealer lists linked, as the data module keeps them.
struct FoodTable {
    // groups and dealers are declared before foods, so they are built before the food list and
    // destroyed after it, while it holds their addresses. Loading through foods fills all three
    // lists through these links.
    FoodTable()
    {
        foods.SetGroups(&groups);
        foods.SetDealers(&dealers);
    }
    TFoodGroupList groups;
    TDealerList dealers;
    TFoodList foods;
};

// Pixel colours depend on the position, so a round trip that moved or lost pixels compares
// unequal.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 5 % 256, y * 7 % 256, 90));
    }
    return image;
}

// Sets every field that expectSameFood compares, partly varied by n (alcohol 1.5 + n). Field 53 is
// set through its text. Nutrient codes 12 to 37 get code × 10.5, for example 12 gives 126.
void fillFood(TFood &food, const TFoodGroup *group, const TDealer *dealer, int n)
{
    food.SetName(QStringLiteral("Lebensmittel %1").arg(n));
    food.SetAlcoholContent(1.5 + n);
    food.SetAllergens({TAllergen::alSoya, TAllergen::alSulfite});
    food.SetFieldText(53, QStringLiteral("B123"));
    food.SetCaloricValue(1234.5);
    food.SetCharacter(TSubstanceCharacter::chSolid);
    food.SetComment(QStringLiteral("Kommentar äöü"));
    food.SetCostPerUnit(3.99);
    food.SetDealer(dealer);
    food.SetEAN(QStringLiteral("4001234567890"));
    food.SetSourceURL(QStringLiteral("https://example.org/food"));
    food.SetFlags({TFoodFlag::ffKosher, TFoodFlag::ffVegetarian});
    food.SetGroup(group);
    food.SetKind(QStringLiteral("Sorte"));
    food.SetManufacturer(QStringLiteral("Hersteller"));
    food.SetStock(750);
    food.SetMinStock(100);
    food.SetShopQuantity(500);
    food.SetStockUnit(TStockUnit::Kilogram);
    food.SetTrademark(QStringLiteral("Marke"));
    food.SetWeightPerUnit(125);
    for (int code = 12; code <= 37; ++code)
        food.FoodValues().SetValue(code, code * 10.5);
}

// Pictures are compared after converting both to RGB32, so a difference in pixel format alone does
// not count.
void expectSameFood(const TFood &a, const TFood &b)
{
    EXPECT_EQ(a.AlcoholContent(), b.AlcoholContent());
    EXPECT_EQ(a.Allergens(), b.Allergens());
    EXPECT_EQ(a.BLS(), b.BLS());
    EXPECT_EQ(a.CaloricValue(), b.CaloricValue());
    EXPECT_EQ(a.Character(), b.Character());
    EXPECT_EQ(a.Comment(), b.Comment());
    EXPECT_EQ(a.CostPerUnit(), b.CostPerUnit());
    EXPECT_EQ(a.DealerID(), b.DealerID());
    EXPECT_EQ(a.EAN(), b.EAN());
    EXPECT_EQ(a.SourceURL(), b.SourceURL());
    EXPECT_EQ(a.Flags(), b.Flags());
    EXPECT_EQ(a.GroupID(), b.GroupID());
    EXPECT_EQ(a.ID(), b.ID());
    EXPECT_EQ(a.Kind(), b.Kind());
    EXPECT_EQ(a.Manufacturer(), b.Manufacturer());
    EXPECT_EQ(a.MinStock(), b.MinStock());
    EXPECT_EQ(a.Name(), b.Name());
    EXPECT_EQ(a.ShopQuantity(), b.ShopQuantity());
    EXPECT_EQ(a.Stock(), b.Stock());
    EXPECT_EQ(a.StockUnit(), b.StockUnit());
    EXPECT_EQ(a.Trademark(), b.Trademark());
    EXPECT_EQ(a.Modified(), b.Modified());
    EXPECT_EQ(a.WeightPerUnit(), b.WeightPerUnit());
    for (int code = 12; code <= 37; ++code)
        EXPECT_EQ(a.FoodValues().GetValue(code), b.FoodValues().GetValue(code)) << code;
    EXPECT_EQ(a.HasPicture(), b.HasPicture());
    if (a.HasPicture()) {
        EXPECT_EQ(a.Picture().convertToFormat(QImage::Format_RGB32), b.Picture().convertToFormat(QImage::Format_RGB32));
    }
}

// Returns an empty array when the file cannot be opened, so a missing file makes the byte
// comparison fail instead of crashing.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failing ASSERT in a void helper ends only this helper, not the calling test.
void writeTableFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray header(const char *version)
{
    return MakeFileHeader(QString::fromLatin1(version), FileKind::Foods);
}

// The value block of files before 4.02: legacy alcohol first, sodium after the
// main nutrients (up to 2.20), no minerals (up to 2.30); before 2.00 one more
// value after the alcohol.
QByteArray oldValueBlock(double alcohol, bool before200)
{
    BinaryWriter block;
    block.writeDouble(alcohol);
    if (before200)
        block.writeDouble(0);
    // Fourteen values, 100 to 113, follow the alcohol. The tests read carbohydrate as 100, sodium
    // as 104 (the value after the four main nutrients) and sugar as 105.
    for (int i = 0; i < 4 + 1 + 9; ++i)
        block.writeDouble(100 + i);
    // The doubles are passed through writeBlock of a second writer, the form in which the record
    // readers take the value block.
    BinaryWriter row;
    row.writeBlock(block.bytes());
    return row.bytes();
}

// A food record as version 2.10 stored it.
QByteArray record210(const QString &name, const QString &dealer, std::uint8_t oldFlags, double id)
{
    // Field order and string lengths follow what the loader expects of 2.10 records. The dealer is
    // stored as a name and the group as the extended number 0.
    BinaryWriter w;
    w.writeShortString(QStringLiteral("BLS1"), 20);
    w.writeDouble(900);                        // energy
    w.writeUInt8(2);                           // fluid
    w.writeDouble(1.25);                       // price
    w.writeShortString(dealer, 80);            // the dealer's name
    w.writeShortString(QStringLiteral("400"), 20); // EAN
    // The tests expect the old bits to map as in ConvertOldFoodFlags: 8 gives vegan with
    // vegetarian, and 2 gives kosher.
    w.writeUInt8(oldFlags);
    w.writeExtended(0);                        // group
    w.writeExtended(id);
    w.writeShortString(QStringLiteral("Art"), 255);
    w.writeShortString(name, 255);
    w.writeDouble(40000.5);                    // modified
    w.writeDouble(30);                         // weight per piece
    w.writeBytes(oldValueBlock(5.5, false));
    return w.bytes();
}

// A food record as version 1.90 stored it: the group by position.
QByteArray record190(const QString &name, std::int32_t groupIndex, double id)
{
    // Unlike record210 there is no BLS or energy field. The group is an int32 position in the
    // group section that follows the records.
    BinaryWriter w;
    w.writeDouble(0.8);
    w.writeShortString(QString(), 80);
    w.writeUInt8(0);
    w.writeInt32(groupIndex);
    w.writeExtended(id);
    w.writeShortString(name, 255);
    w.writeDouble(39000);
    w.writeBytes(oldValueBlock(0, true));
    return w.bytes();
}

// The section is written exactly as TFoodGroupList saves it, count first. This is why
// GroupsBeyondTheLimitAreReadPast can strip the first four bytes with mid(4) and reuse only the
// entries.
QByteArray groupSection(int count)
{
    TFoodGroupList groups;
    for (int i = 0; i < count; ++i)
        groups.Add()->SetName(QStringLiteral("Gruppe %1").arg(i));
    BinaryWriter w;
    groups.SaveToStream(w);
    return w.bytes();
}

}

TEST(FoodTableFile, RoundTripKeepsEveryField)
{
    // Runs once with pictures stored as PNG and once without. Each run saves foods, groups and
    // dealers, then loads them into fresh lists and compares all fields. Finally it checks that
    // saving the loaded data gives identical bytes.
    for (const bool png : {false, true}) {
        const QString path = TestEnvironment::makeTempFolder(QStringLiteral("leb-round-trip")) + "/foods.leb";
        FoodTable table;
        table.foods.SetUsePNGImageFormat(png);
        TFoodGroup *fruit = table.groups.Add();
        fruit->SetName(QStringLiteral("Obst"));
        fruit->SetColor(QColor(10, 200, 30));
        TFoodGroup *milk = table.groups.Add();
        milk->SetName(QStringLiteral("Milchprodukte"));
        TDealer *shop = table.dealers.AddNamed(QStringLiteral("Hofladen"));
        shop->SetStreet(QStringLiteral("Dorfstraße"));
        shop->SetHouseNumber(QStringLiteral("12a"));
        shop->SetPostcode(QStringLiteral("12345"));
        shop->SetCity(QStringLiteral("Feldberg"));
        shop->SetPhoneNumber(QStringLiteral("0123 456"));
        shop->SetEMail(QStringLiteral("hof@example.org"));
        shop->SetURL(QStringLiteral("https://hof.example.org"));
        shop->SetOpeningHours(QStringLiteral("Mo-Fr 8-18"));
        shop->SetLogo(picture(32, 32));
        table.dealers.AddNamed(QStringLiteral("Markt"));
        fillFood(*table.foods.Add(), fruit, shop, 1);
        TFood *pictured = table.foods.Add();
        fillFood(*pictured, milk, nullptr, 2);
        pictured->SetPicture(picture(400, 300));
        // A food with nothing but a name, so empty fields also survive the round trip.
        table.foods.Add()->SetName(QStringLiteral("Leer"));

        ASSERT_EQ(table.foods.SaveToFile(path), TFileResult::Success);
        // A successful save clears the list's Modified state, and a load leaves it cleared.
        EXPECT_FALSE(table.foods.Modified());

        FoodTable loaded;
        ASSERT_EQ(loaded.foods.LoadFromFile(path), TFileResult::Success);
        EXPECT_FALSE(loaded.foods.Modified());
        ASSERT_EQ(loaded.foods.Count(), 3);
        for (int i = 0; i < 3; ++i)
            expectSameFood(*table.foods.Items(i), *loaded.foods.Items(i));
        ASSERT_EQ(loaded.groups.Count(), 2);
        for (int i = 0; i < 2; ++i) {
            const TFoodGroup &a = *table.groups.Items(i);
            const TFoodGroup &b = *loaded.groups.Items(i);
            EXPECT_EQ(a.Name(), b.Name());
            EXPECT_EQ(a.ColorValue(), b.ColorValue());
            EXPECT_EQ(a.ID(), b.ID());
            EXPECT_EQ(a.Modified(), b.Modified());
            // Index follows the position in the loaded list.
            EXPECT_EQ(b.Index(), i);
            EXPECT_EQ(a.Icon().convertToFormat(QImage::Format_RGB32), b.Icon().convertToFormat(QImage::Format_RGB32));
        }
        ASSERT_EQ(loaded.dealers.Count(), 2);
        const TDealer &dealer = *loaded.dealers.Items(0);
        for (const int code : {50, 80, 81, 82, 83, 84, 85, 86, 87})
            EXPECT_EQ(dealer.GetFieldText(code), shop->GetFieldText(code)) << code;
        EXPECT_EQ(dealer.ID(), shop->ID());
        EXPECT_EQ(dealer.Modified(), shop->Modified());
        EXPECT_TRUE(dealer.HasLogo());
        EXPECT_EQ(dealer.Logo().convertToFormat(QImage::Format_RGB32), shop->Logo().convertToFormat(QImage::Format_RGB32));
        EXPECT_FALSE(loaded.dealers.Items(1)->HasLogo());
        // The names resolve only if the stored group and dealer identifiers were linked to the
        // loaded lists.
        EXPECT_EQ(loaded.foods.Items(0)->GroupName(), QStringLiteral("Obst"));
        EXPECT_EQ(loaded.foods.Items(0)->DealerName(), QStringLiteral("Hofladen"));

        // Saving what was loaded gives the same bytes.
        const QString again = TestEnvironment::makeTempFolder(QStringLiteral("leb-again")) + "/foods.leb";
        // The same image format is set so that the picture bytes can match those of the first
        // file.
        loaded.foods.SetUsePNGImageFormat(png);
        ASSERT_EQ(loaded.foods.SaveToFile(again), TFileResult::Success);
        const QByteArray first = fileBytes(path);
        const QByteArray second = fileBytes(again);
        // Counts the common prefix so that a failure reports the offset of the first differing
        // byte, not just unequal contents.
        qsizetype differs = 0;
        while (differs < first.size() && differs < second.size() && first[differs] == second[differs])
            ++differs;
        EXPECT_EQ(second.size(), first.size()) << png;
        EXPECT_EQ(differs, first.size()) << "first difference, picture as PNG: " << png;
    }
}

// A stored value that is no finite number is no value: no window, sum or
// export meets "inf" or "nan"; a stock that is none reads as no stock.
TEST(FoodTableFile, ValuesBeyondAnyNumberReadAsNone)
{
    const QString path = TestEnvironment::makeTempFolder(QStringLiteral("leb-not-finite")) + "/foods.leb";
    // Each of +inf, -inf and NaN is stored in every number field of one food.
    const double notFinite[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
    FoodTable source;
    for (const double value : notFinite) {
        TFood *food = source.foods.Add();
        food->SetName(QStringLiteral("Weizenmehl"));
        food->SetCaloricValue(value);
        food->SetCostPerUnit(value);
        food->SetWeightPerUnit(value);
        food->SetAlcoholContent(value);
        food->SetShopQuantity(value);
        food->SetStock(value);
        food->SetMinStock(value);
        food->FoodValues().SetSodium(value);
    }
    ASSERT_EQ(source.foods.SaveToFile(path), TFileResult::Success);

    FoodTable table;
    ASSERT_EQ(table.foods.LoadFromFile(path), TFileResult::Success);
    ASSERT_EQ(table.foods.Count(), int(std::size(notFinite)));
    for (int i = 0; i < table.foods.Count(); ++i) {
        const TFood &food = *table.foods.Items(i);
        SCOPED_TRACE(notFinite[i]);
        EXPECT_EQ(food.CaloricValue(), 0);
        EXPECT_EQ(food.CostPerUnit(), 0);
        EXPECT_EQ(food.WeightPerUnit(), 0);
        EXPECT_EQ(food.AlcoholContent(), 0);
        EXPECT_EQ(food.ShopQuantity(), 0);
        // Stock and minimum stock read as -1, the mark for a stock that is not kept, rather than
        // 0, which would count as an empty stock.
        EXPECT_EQ(food.Stock(), -1);
        EXPECT_EQ(food.MinStock(), -1);
        EXPECT_EQ(food.FoodValues().Sodium(), 0);
    }
}

TEST(FoodTableFile, WrongKindAndMissingFileLeaveTheListAlone)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("leb-wrong"));
    FoodTable table;
    table.foods.Add()->SetName(QStringLiteral("Bleibt"));
    table.dealers.AddNamed(QStringLiteral("Bleibt auch"));
    table.foods.SetModified(false);

    // A file with a proper header of another kind, and a file shorter than any header.
    writeTableFile(folder + "/recipes.leb", MakeFileHeader(QStringLiteral("4.9.1"), FileKind::Recipes) + QByteArray(8, '\0'));
    writeTableFile(folder + "/short.leb", QByteArray("Lebensm"));
    // Each failure returns its own result code and leaves the foods and dealers as they were.
    EXPECT_EQ(table.foods.LoadFromFile(folder + "/recipes.leb"), TFileResult::WrongKind);
    EXPECT_EQ(table.foods.LoadFromFile(folder + "/missing.leb"), TFileResult::Missing);
    EXPECT_EQ(table.foods.LoadFromFile(folder + "/short.leb"), TFileResult::ReadError);
    ASSERT_EQ(table.foods.Count(), 1);
    EXPECT_EQ(table.foods.Items(0)->Name(), QStringLiteral("Bleibt"));
    EXPECT_EQ(table.dealers.Count(), 1);
}

// The file holds only a header and the food section; the group and dealer sections are absent.
TEST(FoodTableFile, FileEndingAfterTheFoodsKeepsTheGroups)
{
    const QString path = TestEnvironment::makeTempFolder(QStringLiteral("leb-short")) + "/foods.leb";
    FoodTable source;
    source.foods.Add()->SetName(QStringLiteral("Brot"));
    BinaryWriter w;
    w.writeBytes(header("4.9.1"));
    source.foods.SaveToStream(w);
    writeTableFile(path, w.bytes());

    FoodTable table;
    table.groups.Add()->SetName(QStringLiteral("Backwaren"));
    table.dealers.AddNamed(QStringLiteral("Bäcker"));
    // Loading still succeeds. The groups already present are kept, but the dealer list ends up
    // empty.
    EXPECT_EQ(table.foods.LoadFromFile(path), TFileResult::Success);
    EXPECT_EQ(table.foods.Count(), 1);
    EXPECT_EQ(table.groups.Count(), 1);
    EXPECT_EQ(table.dealers.Count(), 0);
}

TEST(FoodTableFile, DamagedFoodSectionLeavesNoFood)
{
    const QString path = TestEnvironment::makeTempFolder(QStringLiteral("leb-damaged")) + "/foods.leb";
    FoodTable source;
    for (int i = 0; i < 3; ++i)
        source.foods.Add()->SetName(QStringLiteral("Nr. %1").arg(i));
    source.groups.Add();
    ASSERT_EQ(source.foods.SaveToFile(path), TFileResult::Success);
    const QByteArray whole = fileBytes(path);
    // 1893 is the size of a record without a picture, as RecordWithoutPictureHasItsFixedSize
    // shows. This length ends the file 500 bytes into the second food record.
    writeTableFile(path, whole.left(21 + 4 + 1893 + 500));

    FoodTable table;
    // A cut inside the food section empties the food list rather than keeping the records read
    // before it.
    EXPECT_EQ(table.foods.LoadFromFile(path), TFileResult::SectionUnreadable);
    EXPECT_EQ(table.foods.Count(), 0);

    // A cut inside the group section is a read error; the foods stay.
    writeTableFile(path, whole.left(21 + 4 + 3 * 1893 + 4 + 10));
    EXPECT_EQ(table.foods.LoadFromFile(path), TFileResult::ReadError);
    EXPECT_EQ(table.foods.Count(), 3);
}

TEST(FoodTableFile, SaveThatCannotCreateKeepsTheListModified)
{
    FoodTable table;
    table.foods.Add();
    // The folders on the path do not exist, so the file cannot be created.
    EXPECT_EQ(table.foods.SaveToFile(TestEnvironment::rootFolder() + "/no/such/folder/foods.leb"),
              TFileResult::CannotCreate);
    // Modified stays true, so the data is not taken as saved.
    EXPECT_TRUE(table.foods.Modified());
}

TEST(FoodTableFile, Version210RecordsTakeDealersByName)
{
    const QString path = TestEnvironment::makeTempFolder(QStringLiteral("leb-210")) + "/foods.leb";
    BinaryWriter w;
    // Count, then three hand-written records; no group or dealer section follows.
    w.writeBytes(header("2.10"));
    w.writeInt32(3);
    w.writeBytes(record210(QStringLiteral("Saft"), QStringLiteral("Bioladen"), 8, 40000.25));
    // The same dealer name as the first record, in other letter case.
    w.writeBytes(record210(QStringLiteral("Most"), QStringLiteral("BIOLADEN"), 0, 40000.5));
    w.writeBytes(record210(QStringLiteral("Wasser"), QString(), 2, 40000.75));
    writeTableFile(path, w.bytes());

    FoodTable table;
    ASSERT_EQ(table.foods.LoadFromFile(path), TFileResult::Success);
    ASSERT_EQ(table.foods.Count(), 3);
    const TFood &juice = *table.foods.Items(0);
    EXPECT_EQ(juice.Name(), QStringLiteral("Saft"));
    EXPECT_EQ(juice.BLS(), QStringLiteral("BLS1"));
    EXPECT_EQ(juice.CaloricValue(), 900);
    EXPECT_EQ(juice.Character(), TSubstanceCharacter::chFluid);
    EXPECT_EQ(juice.CostPerUnit(), 1.25);
    EXPECT_EQ(juice.EAN(), QStringLiteral("400"));
    EXPECT_EQ(juice.Kind(), QStringLiteral("Art"));
    EXPECT_EQ(juice.Modified(), 40000.5);
    EXPECT_EQ(juice.WeightPerUnit(), 30);
    EXPECT_EQ(juice.AlcoholContent(), 5.5);
    EXPECT_TRUE(juice.Allergens().isEmpty());
    EXPECT_TRUE(juice.Comment().isEmpty());
    EXPECT_FALSE(juice.HasPicture());
    // These records store no stock, so it reads as -1 (not kept).
    EXPECT_EQ(juice.Stock(), -1);
    EXPECT_EQ(juice.FoodValues().Carbohydrate(), 100);
    EXPECT_EQ(juice.FoodValues().Sodium(), 104);
    EXPECT_EQ(juice.FoodValues().Sugar(), 105);
    // Old bit 8 is vegan, which brings vegetarian with it.
    EXPECT_EQ(juice.Flags(), TFoodFlags({TFoodFlag::ffVegan, TFoodFlag::ffVegetarian}));
    EXPECT_EQ(table.foods.Items(2)->Flags(), TFoodFlags({TFoodFlag::ffKosher}));

    // Both spellings resolve to one dealer, created under the spelling met first. The empty name
    // creates none and leaves NoID.
    ASSERT_EQ(table.dealers.Count(), 1);
    EXPECT_EQ(juice.DealerName(), QStringLiteral("Bioladen"));
    EXPECT_EQ(table.foods.Items(1)->DealerID(), juice.DealerID());
    EXPECT_EQ(table.foods.Items(2)->DealerID(), NoID);
}

TEST(FoodTableFile, Version190GroupPositionsBecomeIdentifiers)
{
    const QString path = TestEnvironment::makeTempFolder(QStringLiteral("leb-190")) + "/foods.leb";
    BinaryWriter w;
    w.writeBytes(header("1.90"));
    w.writeInt32(3);
    // Positions 1 and 0 become the identifiers of the groups read afterwards. Position 7 lies
    // beyond the two groups and gives NoID.
    w.writeBytes(record190(QStringLiteral("Erste"), 1, 38000.25));
    w.writeBytes(record190(QStringLiteral("Zweite"), 0, 38000.5));
    w.writeBytes(record190(QStringLiteral("Dritte"), 7, 38000.75));
    w.writeBytes(groupSection(2));
    writeTableFile(path, w.bytes());

    FoodTable table;
    ASSERT_EQ(table.foods.LoadFromFile(path), TFileResult::Success);
    ASSERT_EQ(table.foods.Count(), 3);
    EXPECT_EQ(table.foods.Items(0)->GroupName(), QStringLiteral("Gruppe 1"));
    EXPECT_EQ(table.foods.Items(1)->GroupName(), QStringLiteral("Gruppe 0"));
    EXPECT_EQ(table.foods.Items(2)->GroupID(), NoID);
    EXPECT_EQ(table.foods.Items(0)->CostPerUnit(), 0.8);
    EXPECT_EQ(table.foods.Items(0)->BLS(), QString());
    EXPECT_EQ(table.foods.Items(0)->FoodValues().Carbohydrate(), 100);
}

TEST(FoodTableFile, GroupsBeyondTheLimitAreReadPast)
{
    const QString path = TestEnvironment::makeTempFolder(QStringLiteral("leb-70")) + "/foods.leb";
    BinaryWriter w;
    w.writeBytes(header("4.9.1"));
    w.writeInt32(0);
    // Two sections of 35 groups glued into one of 70.
    const QByteArray part = groupSection(35);
    // A count of 70 followed by the entries of two 35-group sections.
    w.writeInt32(70);
    w.writeBytes(part.mid(4));
    w.writeBytes(part.mid(4));
    TDealerList dealers;
    dealers.AddNamed(QStringLiteral("Danach"));
    dealers.SaveToStream(w);
    writeTableFile(path, w.bytes());

    FoodTable table;
    ASSERT_EQ(table.foods.LoadFromFile(path), TFileResult::Success);
    // Only MaxCount groups are kept. The entries beyond the limit must still be read past, or the
    // dealer section after them could not be found.
    EXPECT_EQ(table.groups.Count(), TFoodGroupList::MaxCount);
    ASSERT_EQ(table.dealers.Count(), 1);
    EXPECT_EQ(table.dealers.Items(0)->Name(), QStringLiteral("Danach"));
}

TEST(FoodTableFile, LoadingAnnouncesOnceAndReportsProgress)
{
    FoodTable source;
    for (int i = 0; i < 4; ++i)
        source.foods.Add();
    BinaryWriter w;
    // SaveToStream writes no header, so LoadFromStream is given the version string directly.
    source.foods.SaveToStream(w);

    FoodTable table;
    QStringList events;
    std::vector<int> progress;
    table.foods.SetOnAdd({[&events](TFoodList &) { events << QStringLiteral("add"); }});
    table.foods.SetOnChange({[&events](TFoodList &, TFood *, TDataChange) { events << QStringLiteral("change"); }});
    table.foods.SetOnProgress({[&progress](TFoodList &, std::uint16_t p) { progress.push_back(p); }});
    BinaryReader reader(w.bytes());
    ASSERT_TRUE(table.foods.LoadFromStream(reader, QStringLiteral("4.9.1")));
    // The whole load announces a single add, with no change event per food.
    EXPECT_EQ(events, QStringList({"add"}));
    // Four foods give five reports: 0 first, then 100 × i / 4 for food index i, that is 0, 25, 50
    // and 75.
    EXPECT_EQ(progress, std::vector<int>({0, 0, 25, 50, 75}));
    EXPECT_FALSE(table.foods.Modified());
}
