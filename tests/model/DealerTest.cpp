/*
 * Tests dealers and dealer lists. It covers the maximum lengths of the text fields, before and
 * after change events that mark linked food lists modified, and logos reduced to 16×16. It also
 * covers the CSV line and header, the binary record with and without a logo and in its pre-3.02
 * layout, broken logos written back unchanged, the image list, and lookups by name, ID and link.
 */
#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

namespace {

// Logs each event as its name, the TDataChange number, and "-" when the dealer pointer is null. A
// deletion, for example, logs "before2" then "change2-". The callbacks capture this, so the
// Recorder must stay alive and in place while the list can still call them.
struct Recorder {
    explicit Recorder(TDealerList &list)
    {
        list.SetOnBeforeChange({[this](TDealerList &, TDealer *d, TDataChange c) { add("before", d, c); }});
        list.SetOnChange({[this](TDealerList &, TDealer *d, TDataChange c) { add("change", d, c); }});
    }
    void add(const char *name, TDealer *dealer, TDataChange change)
    {
        events << QStringLiteral("%1%2%3").arg(QLatin1String(name)).arg(int(change)).arg(dealer ? "" : "-");
    }
    QStringList events;
};

QImage redSquare(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

}

TEST(Dealer, TextSettersCutToTheirFields)
{
    // Each case pairs a setter with the field code that GetFieldText reads and the field's maximum
    // length. A 300-character text must be cut to that length.
    struct Case {
        void (TDealer::*set)(const QString &);
        int code;
        int length;
    };
    const Case cases[] = {
        {&TDealer::SetName, 50, 255},          {&TDealer::SetStreet, 86, 255},
        {&TDealer::SetHouseNumber, 82, 6},     {&TDealer::SetPostcode, 85, 6},
        {&TDealer::SetCity, 80, 255},          {&TDealer::SetPhoneNumber, 84, 20},
        {&TDealer::SetEMail, 81, 255},         {&TDealer::SetURL, 87, 255},
        {&TDealer::SetOpeningHours, 83, 100},
    };
    for (const Case &c : cases) {
        TDealer dealer;
        (dealer.*c.set)(QString(300, QLatin1Char('x')));
        EXPECT_EQ(dealer.GetFieldText(c.code).size(), c.length) << c.code;
    }
    TDealer dealer;
    // Code 78 is not among the field codes above and gives an empty text.
    EXPECT_EQ(dealer.GetFieldText(78), QString());
}

TEST(Dealer, ChangesMarkTheLinkedFoodListsModified)
{
    TDealerList dealers;
    TFoodList foods;
    foods.SetDealers(&dealers);
    TDealer *dealer = dealers.AddNamed(QStringLiteral("Markt"));
    // Resetting the flag after AddNamed ensures that only the changes below can set it.
    foods.SetModified(false);
    Recorder recorder(dealers);

    // Setting the name the dealer already has fires no event and leaves the food list unmodified.
    dealer->SetName(QStringLiteral("Markt"));
    EXPECT_TRUE(recorder.events.isEmpty());
    EXPECT_FALSE(foods.Modified());
    dealer->SetCity(QStringLiteral("Ulm"));
    EXPECT_EQ(recorder.events, QStringList({"before1", "change1"}));
    EXPECT_TRUE(foods.Modified());

    // An assignment (a take-over's overwrite) changes the dealer the food table stores.
    foods.SetModified(false);
    recorder.events.clear();
    TDealer other;
    other.SetName(QStringLiteral("Laden"));
    // AssignFrom takes over every field of the other dealer. The City set earlier is therefore
    // cleared, because the other dealer has none.
    dealer->AssignFrom(other);
    EXPECT_EQ(recorder.events, QStringList({"before1", "change1"}));
    EXPECT_TRUE(foods.Modified());
    EXPECT_EQ(dealer->City(), QString());

    recorder.events.clear();
    // Deletion reports change 2, and its after-event carries a null dealer.
    dealers.Delete(0);
    EXPECT_EQ(recorder.events, QStringList({"before2", "change2-"}));
    EXPECT_TRUE(foods.Modified());
}

TEST(Dealer, ALogoChangeMarksTheFoodListsLikeAText)
{
    TDealerList dealers;
    TFoodList foods;
    foods.SetDealers(&dealers);
    TDealer *dealer = dealers.AddNamed(QStringLiteral("Markt"));
    Recorder recorder(dealers);
    struct Step {
        const char *what;
        std::function<void()> act;
        bool reported;
    };
    // The steps run in order on one dealer. Clearing when there is no logo reports nothing. A
    // 16×16 red square equals the 40×40 one after reduction, so setting it again is no change
    // either.
    const Step steps[] = {
        {"no logo to clear", [&] { dealer->ClearLogo(); }, false},
        {"new logo", [&] { dealer->SetLogo(redSquare(40)); }, true},
        {"same logo again", [&] { dealer->SetLogo(redSquare(16)); }, false},
        {"logo cleared", [&] { dealer->ClearLogo(); }, true},
    };
    for (const Step &step : steps) {
        foods.SetModified(false);
        recorder.events.clear();
        step.act();
        EXPECT_EQ(foods.Modified(), step.reported) << step.what;
        EXPECT_EQ(recorder.events, step.reported ? QStringList({"before1", "change1"}) : QStringList()) << step.what;
    }
    EXPECT_FALSE(dealer->HasLogo());
}

TEST(Dealer, CsvLineAndHeaderHaveNineColumns)
{
    // The fixed clock makes the change time that the setters stamp known as 04.03.2024 10:30:00.
    // The real clock is restored before ToText, which only reads the stored time.
    Clock::setTimeSource([] { return QDateTime(QDate(2024, 3, 4), QTime(10, 30)); });
    TDealer dealer;
    dealer.SetName(QStringLiteral("Hof; Laden"));
    dealer.SetStreet(QStringLiteral("Weg"));
    dealer.SetHouseNumber(QStringLiteral("3"));
    dealer.SetPostcode(QStringLiteral("12345"));
    dealer.SetCity(QStringLiteral("Ulm"));
    Clock::setTimeSource({});
    // A name containing the separator is quoted. Street and house number are joined by a space
    // into one address column. Phone, e-mail, URL and opening hours stay as empty columns.
    EXPECT_EQ(dealer.ToText(QLatin1Char(';')).toStdString(), "\"Hof; Laden\";Weg 3;12345;Ulm;;;;;04.03.2024 10:30:00");
    EXPECT_EQ(TDealerList::HeaderText(QLatin1Char(';')),
              QStringLiteral("Name;Adresse;PLZ;Ort;Telefon;E-Mail;URL;Öffnungszeiten;Änderungsdatum"));
    TDealer noNumber;
    noNumber.SetStreet(QStringLiteral("Weg"));
    // Without a house number, the address column holds the street alone, with no trailing space.
    EXPECT_TRUE(noNumber.ToText(QLatin1Char(';')).startsWith(QStringLiteral(";Weg;")));
}

TEST(Dealer, RecordSizesAndOlderVersion)
{
    TDealer dealer;
    dealer.SetName(QStringLiteral("Markt"));
    dealer.SetOpeningHours(QStringLiteral("immer"));
    BinaryWriter plain;
    dealer.WriteToStream(plain);
    // The record is 1434 bytes of fields followed by a 4-byte logo size. With a logo, its 822
    // bytes follow that size.
    EXPECT_EQ(plain.size(), 1434 + 4);

    dealer.SetLogo(redSquare(40));
    // The 40×40 image is stored reduced to 16×16. For this all-red image the transparent colour
    // comes out red.
    EXPECT_EQ(dealer.Logo().size(), QSize(16, 16));
    EXPECT_EQ(dealer.TransparentColor(), QColor(Qt::red));
    BinaryWriter withLogo;
    dealer.WriteToStream(withLogo);
    EXPECT_EQ(withLogo.size(), 1434 + 4 + 822);

    TDealer read;
    BinaryReader reader(withLogo.bytes());
    ASSERT_TRUE(read.ReadFromStream(reader, QStringLiteral("4.9.1")));
    EXPECT_TRUE(read.HasLogo());
    EXPECT_EQ(read.OpeningHours(), QStringLiteral("immer"));
    EXPECT_TRUE(reader.atEnd());

    // Before 3.02 the record has no opening hours: 101 bytes less.
    QByteArray old = plain.bytes();
    // Cuts 101 bytes at offset 256 + 256 + 10 + 256 + 7 = 785, which gives the record that version
    // "3.01" reads exactly to its end.
    old.remove(256 + 256 + 10 + 256 + 7, 101);
    TDealer older;
    BinaryReader oldReader(old);
    ASSERT_TRUE(older.ReadFromStream(oldReader, QStringLiteral("3.01")));
    EXPECT_EQ(older.Name(), QStringLiteral("Markt"));
    EXPECT_EQ(older.OpeningHours(), QString());
    EXPECT_TRUE(oldReader.atEnd());
}

TEST(Dealer, ABrokenLogoShowsEmptyAndIsWrittenBackAsStored)
{
    TDealerList source;
    TDealer *first = source.AddNamed(QStringLiteral("Erster"));
    first->SetLogo(redSquare(16));
    source.AddNamed(QStringLiteral("Zweiter"));
    BinaryWriter writer;
    source.SaveToStream(writer);
    QByteArray bytes = writer.bytes();
    // Spoil the logo's bitmap signature; its size still tells where it ends.
    bytes[4 + 1434 + 4] = 'X';

    TDealerList read;
    BinaryReader reader(bytes);
    // The spoiled logo still loads. HasLogo stays true while Logo is a null image, and saving
    // again reproduces the bytes that were read.
    ASSERT_TRUE(read.LoadFromStream(reader, QStringLiteral("4.9.1")));
    ASSERT_EQ(read.Count(), 2);
    EXPECT_TRUE(read.Items(0)->HasLogo());
    EXPECT_TRUE(read.Items(0)->Logo().isNull());
    EXPECT_EQ(read.Items(1)->Name(), QStringLiteral("Zweiter"));
    BinaryWriter written;
    read.SaveToStream(written);
    EXPECT_EQ(written.bytes(), bytes);

    // A logo size beyond the bytes fails the record.
    QByteArray huge = writer.bytes();
    // Raising the last byte of the logo-size field makes the size exceed the remaining bytes, so
    // the load fails.
    huge[4 + 1434 + 3] = char(0x7F);
    TDealerList cut;
    BinaryReader hugeReader(huge);
    EXPECT_FALSE(cut.LoadFromStream(hugeReader, QStringLiteral("4.9.1")));
}

TEST(Dealer, ImageListTakesLogosOrTheDefault)
{
    TDealerList dealers;
    dealers.Add()->SetLogo(redSquare(16));
    dealers.Add();
    QList<QImage> images{QImage()};
    // The list starts with one null image and ends with one image per dealer, so its earlier
    // content is replaced. A dealer without a logo gets a 16×16 default whose centre is not black.
    dealers.FillImageList(images, true);
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images[0].pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(images[1].size(), QSize(16, 16));
    EXPECT_NE(images[1].pixelColor(8, 8), QColor(Qt::black));
}

TEST(Dealer, LookupsAndLinks)
{
    TFoodList foods;
    {
        TDealerList dealers;
        foods.SetDealers(&dealers);
        TDealer *a = dealers.AddNamed(QStringLiteral("Markt"));
        TDealer *b = dealers.AddNamed(QStringLiteral("MARKT"));
        // This lookup ignores case. Of the two matches it returns the later, index 1.
        EXPECT_EQ(dealers.IndexOfName(QStringLiteral("markt")), 1);
        EXPECT_EQ(dealers.FindByID(a->ID()), a);
        EXPECT_EQ(b->ListIndex(), 1);
        // The food list is the first list linked to the dealers.
        EXPECT_EQ(dealers.IndexOfLink(&foods), 0);
        TFood *food = foods.Add();
        food->SetDealer(a);
        EXPECT_EQ(food->Dealer(), a);
        // Clearing the dealers also removes the food's reference to its dealer.
        dealers.Clear();
        EXPECT_EQ(food->Dealer(), nullptr);
    }
    EXPECT_EQ(foods.Dealers(), nullptr);
}
