/*
 * Tests single TFood records and how they report to their TFoodList. The topics are stock events,
 * stock unit conversion, change stamps, field texts in both directions, CSV export, hint texts,
 * merging, assignment and the binary record layout. EventLog hooks every list event and records it
 * as a string, with the TDataChange value appended to "before" and "change", so whole sequences
 * can be compared. EventLog is built after each test's setup, so only the change under test is
 * logged. Tests that fix the time replace Clock's time source and reset it with an empty function
 * at their end.
 */
#include "model/Dealer.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Records the list's events in the order they fire.
struct EventLog {
    // The handlers capture this, so the log must outlive every change made to the list while they
    // are set.
    explicit EventLog(TFoodList &list)
    {
        list.SetOnBeforeChange({[this](TFoodList &, TFood *, TDataChange c) { add("before", c); }});
        list.SetOnChange({[this](TFoodList &, TFood *, TDataChange c) { add("change", c); }});
        list.SetOnAdd({[this](TFoodList &) { events << QStringLiteral("add"); }});
        list.SetOnModified({[this](TFoodList &) { events << QStringLiteral("modified"); }});
        list.SetOnStockEmpty({[this](TFoodList &, TFood *, TDataChange) { events << QStringLiteral("empty"); }});
        list.SetOnStockEnough({[this](TFoodList &, TFood *, TDataChange) { events << QStringLiteral("enough"); }});
    }
    void add(const char *name, TDataChange change)
    {
        // A change with TDataChange value 1 is logged as "change1".
        events << QString::fromLatin1(name) + QString::number(int(change));
    }
    QStringList events;
};

QImage filledPicture(int width, int height, Qt::GlobalColor color)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

}

TEST(Food, StockEventsFireOnlyWhenEmptinessChanges)
{
    struct Case {
        const char *what;
        double stock, minStock;
        void (*change)(TFood &);
        double storedStock;
        QStringList stockEvents;
    };
    // The cases show these rules. A negative stock is stored as -1 (not kept), which is never
    // empty. Without a minimum, zero is empty; with one, a stock below the minimum is empty. A
    // negative minimum is not taken. An event fires only when emptiness flips, so 3 to 4 below a
    // minimum of 5 sends none.
    const Case cases[] = {
        {"negative stock stores -1 and is no longer empty", 3, 5, [](TFood &f) { f.SetStock(-5); }, -1, {"enough"}},
        {"a minimum above the stock empties it", 2, -1, [](TFood &f) { f.SetMinStock(4); }, 2, {"empty"}},
        {"a negative minimum is ignored", 2, 4, [](TFood &f) { f.SetMinStock(-2); }, 2, {}},
        {"without minimum, zero is empty", 5, -1, [](TFood &f) { f.SetStock(0); }, 0, {"empty"}},
        {"refilled from zero", 0, -1, [](TFood &f) { f.SetStock(5); }, 5, {"enough"}},
        {"still below the minimum", 3, 5, [](TFood &f) { f.SetStock(4); }, 4, {}},
        {"stock not kept is never empty", 0, -1, [](TFood &f) { f.SetStock(-1); }, -1, {"enough"}},
    };
    for (const Case &c : cases) {
        TFoodList list;
        TFood *food = list.Add();
        food->SetStock(c.stock);
        // A minStock of -1 in the table means the minimum is left unset.
        if (c.minStock >= 0)
            food->SetMinStock(c.minStock);
        EventLog log(list);
        c.change(*food);
        QStringList stockEvents;
        for (const QString &event : log.events) {
            if (event == QLatin1String("empty") || event == QLatin1String("enough"))
                stockEvents << event;
        }
        EXPECT_EQ(stockEvents, c.stockEvents) << c.what;
        EXPECT_EQ(food->Stock(), c.storedStock) << c.what;
    }
}

TEST(Food, StockEventsComeBeforeTheChangeAndNotWhileEventsAreOff)
{
    TFoodList list;
    TFood *food = list.Add();
    food->SetStock(3);
    // Clearing Modified lets the "modified" event fire again for the change under test.
    list.SetModified(false);
    EventLog log(list);
    food->SetStock(0);
    // The stock event comes before the change event, and SetStock sends no "before" event.
    EXPECT_EQ(log.events, QStringList({"empty", "change1", "modified"}));

    log.events.clear();
    // Between BeginUpdate and EndUpdate no stock event is sent, and EndUpdate does not deliver it
    // afterwards either.
    list.BeginUpdate();
    food->SetStock(2);
    list.EndUpdate();
    EXPECT_FALSE(log.events.contains(QStringLiteral("enough")));
}

TEST(Food, StockUnitChangeConvertsStockAndMinimum)
{
    TFood food;
    food.SetStock(1500);
    food.SetMinStock(500);
    // Going from grams to kilograms divides by 1000: 1500 becomes 1.5 and 500 becomes 0.5.
    food.SetStockUnit(TStockUnit::Kilogram);
    EXPECT_DOUBLE_EQ(food.Stock(), 1.5);
    EXPECT_DOUBLE_EQ(food.MinStock(), 0.5);

    TFood notKept;
    notKept.SetStockUnit(TStockUnit::Kilogram);
    EXPECT_EQ(notKept.StockUnit(), TStockUnit::Kilogram);
    EXPECT_EQ(notKept.Stock(), -1);

    // "No minimum" is a mark, not an amount.
    TFood noMinimum;
    noMinimum.SetStock(2000);
    noMinimum.SetStockUnit(TStockUnit::Kilogram);
    // The -1 mark of a minimum that is not set is not divided.
    EXPECT_EQ(noMinimum.MinStock(), -1);
}

TEST(Food, StockInGramsAndEmptiness)
{
    struct Case {
        TStockUnit unit;
        double stock, minStock, weightPerUnit;
        double grams;
        bool empty;
    };
    // Kilograms multiply by 1000 (1.5 gives 1500 g, which is empty below a minimum of 2). Pieces
    // multiply by the weight per piece (3 × 60 = 180 g) and give 0 without one. A stock of zero is
    // empty with or without a minimum.
    const Case cases[] = {
        {TStockUnit::Gram, 250, -1, 0, 250, false},
        {TStockUnit::Kilogram, 1.5, 2, 0, 1500, true},
        {TStockUnit::Pieces, 3, -1, 60, 180, false},
        {TStockUnit::Pieces, 3, -1, 0, 0, false},
        {TStockUnit::Milligram, 500, -1, 0, 0, false},
        {TStockUnit::Gram, 0, -1, 0, 0, true},
        {TStockUnit::Gram, 0, 10, 0, 0, true},
    };
    for (const Case &c : cases) {
        TFood food;
        food.SetWeightPerUnit(c.weightPerUnit);
        // The unit is set before the stock, so no conversion touches the stock.
        food.SetStockUnit(c.unit);
        food.SetStock(c.stock);
        if (c.minStock >= 0)
            food.SetMinStock(c.minStock);
        EXPECT_DOUBLE_EQ(food.StockInGrams(), c.grams) << int(c.unit) << " " << c.stock;
        EXPECT_EQ(food.IsStockEmpty(), c.empty) << int(c.unit) << " " << c.stock;
    }
}

TEST(Food, SettersStampAndAnnounceOnlyChanges)
{
    // The first time source stamps the initial SetName; the second gives a later stamp for the
    // changes under test.
    Clock::setTimeSource([] { return QDateTime(QDate(2024, 5, 1), QTime(12, 0)); });
    TFoodList list;
    TFood *food = list.Add();
    food->SetName(QStringLiteral("Apfel"));
    list.SetModified(false);
    Clock::setTimeSource([] { return QDateTime(QDate(2024, 6, 1), QTime(12, 0)); });
    EventLog log(list);

    // Setting the same name sends no event and keeps the earlier stamp, which lies below the
    // second clock's value.
    food->SetName(QStringLiteral("Apfel"));
    EXPECT_TRUE(log.events.isEmpty());
    EXPECT_LT(food->Modified(), 45444.0);

    food->SetName(QStringLiteral("Birne"));
    EXPECT_EQ(log.events, QStringList({"change1", "modified"}));
    // The stamp now equals the value the second clock time yields.
    EXPECT_DOUBLE_EQ(food->Modified(), 45444.5);

    // The EAN is cut to 20 characters and the name to 255.
    food->SetEAN(QStringLiteral("4001234567890123456789"));
    EXPECT_EQ(food->EAN(), QStringLiteral("40012345678901234567"));
    food->SetName(QString(300, QLatin1Char('x')));
    EXPECT_EQ(food->Name().size(), 255);
    Clock::setTimeSource({});
}

TEST(Food, FieldTexts)
{
    TFoodList list;
    TFood *food = list.Add();
    food->SetCaloricValue(1000);
    food->SetAlcoholContent(4.5);
    food->SetCostPerUnit(1234.5);
    food->SetWeightPerUnit(60);
    food->SetFlags({TFoodFlag::ffVegan, TFoodFlag::ffVegetarian});
    food->SetAllergens({TAllergen::alGluten, TAllergen::alEgg});
    food->SetCharacter(TSubstanceCharacter::chFluid);
    food->SetStock(250);
    food->FoodValues().SetFat(1500);

    // Texts use German formatting. Thousands get a dot and decimals a comma, a price shows two
    // decimals with the euro sign, and a weight shows one decimal. The stock shows in ml because
    // the food is fluid and its stock unit is grams by default. The 1500 set through SetFat
    // appears under code 13 as "1,5 g". Group is empty because no group list is linked, and
    // CookingTime has no text for a food.
    const std::pair<int, QString> cases[] = {
        {FieldCode::Flags, QStringLiteral("vegetarisch, vegan")},
        {FieldCode::CaloricValue, QStringLiteral("1.000 kJ")},
        {FieldCode::AlcoholContent, QStringLiteral("4,5 %")},
        {13, QStringLiteral("1,5 g")},
        {FieldCode::Allergens, QStringLiteral("Eier, Gluten")},
        {FieldCode::Character, QStringLiteral("flüssig")},
        {FieldCode::CostPerUnit, QStringLiteral("1.234,50 €")},
        {FieldCode::WeightPerUnit, QStringLiteral("60,0 g")},
        {FieldCode::Stock, QStringLiteral("250 ml")},
        {FieldCode::Group, QString()},
        {FieldCode::CookingTime, QString()},
    };
    for (const auto &[code, text] : cases)
        EXPECT_EQ(food->GetFieldText(code), text) << code;

    // With the calorie scale, 1000 kJ is shown as 1000 / 4.184 ≈ 239 kCal.
    list.SetCaloricScale(TCaloricScale::csCalories);
    TFood *inCalories = list.Add();
    inCalories->SetCaloricValue(1000);
    EXPECT_EQ(inCalories->GetFieldText(FieldCode::CaloricValue), QStringLiteral("239 kCal"));
}

TEST(Food, SetFieldText)
{
    TFoodList list;
    TDealerList dealers;
    list.SetDealers(&dealers);
    dealers.AddNamed(QStringLiteral("Bioladen"));
    TFood *food = list.Add();

    // Flag names are matched without regard to case, and "and" also separates them.
    food->SetFieldText(FieldCode::Flags, QStringLiteral("Vegan and Kosher"));
    EXPECT_EQ(food->Flags(), TFoodFlags({TFoodFlag::ffVegan, TFoodFlag::ffKosher}));
    food->SetFieldText(FieldCode::Flags, QStringLiteral("enthält Schweinefleisch, vegetarisch, vegan"));
    EXPECT_EQ(food->Flags(), TFoodFlags({TFoodFlag::ffVegan}));

    food->SetFieldText(FieldCode::Character, QStringLiteral("FEST"));
    EXPECT_EQ(food->Character(), TSubstanceCharacter::chSolid);
    // An unknown character word leaves the previous character in place.
    food->SetFieldText(FieldCode::Character, QStringLiteral("zäh"));
    EXPECT_EQ(food->Character(), TSubstanceCharacter::chSolid);

    // The dealer is looked up by name in the linked list without regard to case. An unknown name
    // sets NoID and creates no dealer.
    food->SetFieldText(FieldCode::Dealer, QStringLiteral("BIOLADEN"));
    EXPECT_EQ(food->DealerName(), QStringLiteral("Bioladen"));
    food->SetFieldText(FieldCode::Dealer, QStringLiteral("Markt"));
    EXPECT_EQ(food->DealerID(), NoID);

    food->SetFieldText(FieldCode::BLS, QString(30, QLatin1Char('B')));
    EXPECT_EQ(food->BLS().size(), 20);
    // The text is parsed with a decimal comma and kept to two decimals: 12,345 becomes 12.34.
    food->SetFieldText(FieldCode::AlcoholContent, QStringLiteral("12,345"));
    EXPECT_DOUBLE_EQ(food->AlcoholContent(), 12.34);
    food->SetFieldText(FieldCode::Stock, QStringLiteral("2,5"));
    EXPECT_DOUBLE_EQ(food->Stock(), 2.5);

    // The texts the getters show read back to the same values.
    food->SetCostPerUnit(1234.5);
    food->SetAllergens({TAllergen::alGluten, TAllergen::alNuts, TAllergen::alEgg});
    const QString cost = food->GetFieldText(FieldCode::CostPerUnit);
    const QString allergens = food->GetFieldText(FieldCode::Allergens);
    food->SetFieldText(FieldCode::CostPerUnit, cost);
    food->SetFieldText(FieldCode::Allergens, allergens);
    EXPECT_DOUBLE_EQ(food->CostPerUnit(), 1234.5);
    EXPECT_EQ(food->Allergens(), TAllergens({TAllergen::alGluten, TAllergen::alNuts, TAllergen::alEgg}));
    // Text that is no number sets the price to 0.
    food->SetFieldText(FieldCode::CostPerUnit, QStringLiteral("teuer"));
    EXPECT_EQ(food->CostPerUnit(), 0);
}

TEST(Food, SetFieldTextAnnouncesWithoutStamping)
{
    TFoodList list;
    TFood *food = list.Add();
    const double stamped = food->Modified();
    list.SetModified(false);
    EventLog log(list);
    // Unlike the setters, SetFieldText sends the full before/change/modified sequence but leaves
    // the change stamp alone.
    food->SetFieldText(FieldCode::Comment, QStringLiteral("frisch"));
    EXPECT_EQ(log.events, QStringList({"before1", "change1", "modified"}));
    EXPECT_EQ(food->Modified(), stamped);
    log.events.clear();
    // CookingTime is no food field, so nothing changes and nothing is announced.
    food->SetFieldText(FieldCode::CookingTime, QStringLiteral("10"));
    EXPECT_TRUE(log.events.isEmpty());
    food->SetFieldText(14, QStringLiteral("2500"));
    // "modified" is missing because the list is already modified; it fires only when the list
    // turns from unmodified to modified.
    EXPECT_EQ(log.events, QStringList({"before1", "change1"}));
    EXPECT_EQ(food->FoodValues().Protein(), 2500);
}

TEST(Food, CsvLineMatchesTheHeader)
{
    TFood empty;
    const QString line = empty.ToText(QLatin1Char(';'));
    // An empty food still starts with a separator, because the name column comes first and is
    // empty, and ends with one after the last column.
    EXPECT_TRUE(line.startsWith(QLatin1Char(';')));
    EXPECT_TRUE(line.endsWith(QLatin1Char(';')));

    const QString header = TFoodList::HeaderText(QLatin1Char(';'));
    EXPECT_TRUE(header.startsWith(QStringLiteral("Name;Eigenschaften;")));
    EXPECT_TRUE(header.endsWith(QStringLiteral(";Änderungsdatum")));
    // The line's columns are the header's plus the empty one after the last separator.
    EXPECT_EQ(line.count(QLatin1Char(';')), header.count(QLatin1Char(';')) + 1);

    TFood named;
    named.SetName(QStringLiteral("Käse; mild \"Gouda\""));
    // A field holding the separator or quotes is put in quotes, with each inner quote doubled.
    EXPECT_TRUE(named.ToText(QLatin1Char(';')).startsWith(QStringLiteral("\"Käse; mild \"\"Gouda\"\"\";")));
}

TEST(Food, HintText)
{
    TFoodList list;
    TDealerList dealers;
    list.SetDealers(&dealers);
    TDealer *shop = dealers.AddNamed(QStringLiteral("Markt"));
    TFood *food = list.Add();
    // Precedence shows in the steps: a comment wins over the dealer's name, which wins over the
    // alcohol note. With none of them the hint is empty.
    EXPECT_EQ(food->HintText(), QString());
    food->SetAlcoholContent(4.8);
    EXPECT_EQ(food->HintText(), QStringLiteral("enthält 4,8 % Alkohol"));
    food->SetDealer(shop);
    EXPECT_EQ(food->HintText(), QStringLiteral("Markt"));
    food->SetComment(QStringLiteral("kühl lagern"));
    EXPECT_EQ(food->HintText(), QStringLiteral("kühl lagern"));
}

TEST(Food, MergeMissingTakesOnlyWhatIsMissing)
{
    TFoodList list;
    TFood *food = list.Add();
    food->SetName(QStringLiteral("Milch"));
    food->SetCaloricValue(270);
    TFood duplicate;
    duplicate.SetName(QStringLiteral("Vollmilch"));
    duplicate.SetCaloricValue(280);
    duplicate.SetPicture(filledPicture(40, 30, Qt::red));
    duplicate.SetStock(5);
    list.SetModified(false);
    EventLog log(list);

    // MergeMissing takes only fields that are empty here, such as the picture. Name and energy are
    // kept and the stock is not taken. The merge reports a change without a "before" event.
    EXPECT_TRUE(food->MergeMissing(duplicate));
    EXPECT_TRUE(food->HasPicture());
    EXPECT_EQ(food->Name(), QStringLiteral("Milch"));
    EXPECT_EQ(food->CaloricValue(), 270);
    EXPECT_EQ(food->Stock(), -1);
    EXPECT_EQ(log.events, QStringList({"change1", "modified"}));

    duplicate.FoodValues().SetProtein(3300);
    duplicate.SetManufacturer(QStringLiteral("Hof"));
    // The second merge fills the newly set protein and manufacturer. A third finds nothing missing
    // and returns false.
    EXPECT_TRUE(food->MergeMissing(duplicate));
    EXPECT_EQ(food->FoodValues().Protein(), 3300);
    EXPECT_EQ(food->Manufacturer(), QStringLiteral("Hof"));
    EXPECT_FALSE(food->MergeMissing(duplicate));
}

TEST(Food, AssignKeepsOrTakesTheIdentifier)
{
    TFoodList list;
    TFood *food = list.Add();
    TFood source;
    source.SetID(40000.25);
    source.SetName(QStringLiteral("Reis"));
    source.SetStock(3);
    source.FoodValues().SetFat(500);
    source.SetPicture(filledPicture(20, 20, Qt::green));
    const TItemID ownID = food->ID();

    list.SetModified(false);
    EventLog log(list);
    Clock::setTimeSource([] { return QDateTime(QDate(2024, 6, 1), QTime(12, 0)); });
    // AssignFrom copies the content but keeps the food's own ID and stamps it with the current
    // clock.
    food->AssignFrom(source);
    Clock::setTimeSource({});
    EXPECT_EQ(log.events, QStringList({"before1", "change1", "modified"}));
    EXPECT_EQ(food->ID(), ownID);
    EXPECT_EQ(food->Name(), QStringLiteral("Reis"));
    EXPECT_EQ(food->FoodValues().Fat(), 500);
    EXPECT_TRUE(food->HasPicture());
    EXPECT_DOUBLE_EQ(food->Modified(), 45444.5);

    log.events.clear();
    // AssignWithID also takes the source's ID and its stamp. FindByID then finds the food under
    // the new ID, and no "modified" fires as the list is already modified.
    food->AssignWithID(source);
    EXPECT_EQ(log.events, QStringList({"before1", "change1"}));
    EXPECT_EQ(food->ID(), 40000.25);
    EXPECT_EQ(food->Modified(), source.Modified());
    EXPECT_EQ(list.FindByID(40000.25), food);
}

TEST(Food, RecordWithoutPictureHasItsFixedSize)
{
    TFood food;
    // Without a stored picture, Picture() still returns a black image of PictureWidth ×
    // PictureHeight.
    EXPECT_EQ(food.Picture().size(), QSize(TFood::PictureWidth, TFood::PictureHeight));
    EXPECT_EQ(food.Picture().pixel(10, 10), qRgb(0, 0, 0));
    BinaryWriter writer;
    food.WriteToStream(writer, false);
    // 1677 bytes of fields, the value block with its length, an empty picture row.
    EXPECT_EQ(writer.size(), 1677 + 4 + 208 + 4);
}

TEST(Food, RecordRoundTripKeepsVeganImpliesVegetarian)
{
    TFood food;
    food.SetFlags({TFoodFlag::ffVegan});
    BinaryWriter writer;
    food.WriteToStream(writer, false);
    TFood read;
    BinaryReader reader(writer.bytes());
    ASSERT_TRUE(read.ReadFromStream(reader, QStringLiteral("4.9.1")));
    // Only vegan was set, yet reading back adds vegetarian.
    EXPECT_EQ(read.Flags(), TFoodFlags({TFoodFlag::ffVegan, TFoodFlag::ffVegetarian}));
}

TEST(Food, RecordFailures)
{
    TFood food;
    food.SetPicture(filledPicture(30, 30, Qt::blue));
    BinaryWriter writer;
    food.WriteToStream(writer, true);
    const QByteArray record = writer.bytes();

    struct Case {
        const char *what;
        QByteArray bytes;
        bool ok;
        bool hasPicture;
    };
    // Keeps the fields, the value block with its length, the picture length and one byte of
    // picture data. The rest is filled with 'x', so the stored picture length still matches the
    // bytes that follow.
    QByteArray badPicture = record.left(1677 + 212 + 4 + 1) + QByteArray(record.size() - 1894, 'x');
    // Overwrites the four bytes of the value block's length, which sit right after the 1677 bytes
    // of fields.
    QByteArray hugeValues = record.left(1677) + QByteArray::fromHex("ffffff7f") + record.mid(1681);
    // Overwrites the four bytes of the picture length, which follow the fields and the 212-byte
    // value block.
    QByteArray negativePicture = record.left(1889) + QByteArray::fromHex("f6ffffff") + record.mid(1893);
    const Case cases[] = {
        {"whole record", record, true, true},
        {"cut inside the fields", record.left(400), false, false},
        {"cut inside the picture", record.left(record.size() - 10), false, false},
        {"value block longer than the bytes", hugeValues, false, false},
        {"negative picture length", negativePicture, false, false},
        {"undecodable picture is kept as it is stored", badPicture, true, true},
    };
    for (const Case &c : cases) {
        TFood read;
        BinaryReader reader(c.bytes);
        // A record cut short, or with a length that cannot be met, fails and leaves no picture. An
        // undecodable picture still counts as read.
        EXPECT_EQ(read.ReadFromStream(reader, QStringLiteral("4.9.1")), c.ok) << c.what;
        EXPECT_EQ(read.HasPicture(), c.hasPicture) << c.what;
    }
    // It shows empty, not as a black picture, and is written back unchanged.
    TFood read;
    BinaryReader reader(badPicture);
    ASSERT_TRUE(read.ReadFromStream(reader, QStringLiteral("4.9.1")));
    // The undecodable picture shows as a null image, yet its stored bytes are written back
    // unchanged.
    EXPECT_TRUE(read.Picture().isNull());
    BinaryWriter again;
    read.WriteToStream(again, true);
    EXPECT_EQ(again.bytes(), badPicture);
}
