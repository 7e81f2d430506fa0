/*
 * Tests TIngredientList as a shopping list. It covers merging an added ingredient into a row of
 * the same name when units agree or convert through grams, finding rows by name and group, the
 * one-line text and the modified flag. It also covers saving and loading the binary file,
 * including damaged and foreign files, and selecting or copying rows by dealer and group. The
 * fixture builds on RecipeKitchen, points the list at the kitchen's units and foods before each
 * test, appends rows through item() and writes files into a temporary folder.
 */
#include "model/FileHeader.h"
#include "platform/BinaryReader.h"
#include "platform/WholeFileCaps.h"

#include "RecipeTestSupport.h"

#include <QFile>

namespace {

class ShoppingList : public RecipeKitchen
{
protected:
    // The base SetUp has to run first so the kitchen's units and foods exist before the list is
    // pointed at them.
    void SetUp() override
    {
        RecipeKitchen::SetUp();
        list.SetScaleUnits(&units);
        list.SetFoodList(&foods);
    }

    // Appends a row through Add and fills it; the returned pointer stays owned by the list and is
    // what the merge tests compare results against.
    TIngredient *item(const char *name, double amount, const char *unit)
    {
        TIngredient *added = list.Add();
        added->SetName(QString::fromUtf8(name));
        added->SetAmount(amount);
        added->SetUnit(QString::fromUtf8(unit));
        return added;
    }

    static QString path(const QString &name)
    {
        return TestEnvironment::makeTempFolder(QStringLiteral("shopping")) + QLatin1Char('/') + name;
    }

    static QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString file = path(name);
        QFile out(file);
        // EXPECT rather than ASSERT, since a fatal assertion cannot leave a function that returns
        // a value; a failed open is reported and the path still comes back.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file;
    }

    TIngredientList list;
};

TEST_F(ShoppingList, MergesBySameUnitThroughGramsOrAppends)
{
    struct Case {
        const char *heldUnit;
        double heldAmount;
        const char *name;
        const char *givenUnit;
        double given;
        int count;          // items afterwards
        double heldAfter;   // the held item's amount afterwards
    };
    // Worked numbers: 1 Tasse plus 100 Gramm gives 1.4 Tasse, so 100 g of Mehl is 0.4 Tasse, and
    // 100 g plus 1 Tasse gives 350 g, the same 250 g a cup. Sums reaching 10,000,000 are not
    // merged: 9,999,000 g plus 1,000 g or plus 4 cups (1,000 g) appends, while 9,998,000 g plus 4
    // cups merges to 9,999,000. Negative amounts add by magnitude and stay negative, so -2 plus 3
    // is -5.
    const Case cases[] = {
        {"", 3, "Mehl", "", 2, 1, 5},               // same (empty) unit
        {"Tasse", 1, "MEHL", "Tasse", 2, 1, 3},     // names without regard to case
        {"Tasse", 1, "Mehl", "Gramm", 100, 1, 1.4}, // through grams, in the held unit
        {"Tasse", 1, "Mehl", "Prise", 2, 2, 1},     // unknown unit
        {"Scheibe", 1, "Mehl", "Esslöffel", 2, 2, 1}, // no common gas or fluid weight
        {"Tasse", 1, "Mehl", "tasse", 1, 1, 2},     // unit texts compare with case: converted
        {"Tasse", 1, "Mehl", "g", 100, 1, 1.4},     // an abbreviation names its unit
        {"g", 100, "Mehl", "Tasse", 1, 1, 350},     // ... also in the held item, a base unit
        {"Scheibe", 1, "Mehl", "Sch.", 2, 2, 1},    // ... and appended when it has no fluid weight
        {"Scheibe", 1, "Mehl", "scheibe", 2, 2, 1}, // ... and appended when the unit has no fluid weight
        {"Tasse", 1, "Zucker", "Tasse", 2, 2, 1},
        // A sum no amount holds (10.000.000 on) keeps both rows.
        {"g", 9999000, "Mehl", "g", 1000, 2, 9999000},
        {"g", 9999000, "Mehl", "Tasse", 4, 2, 9999000},
        {"g", 9998000, "Mehl", "Tasse", 4, 1, 9999000},
        // "mehr als" an amount stays so, by both magnitudes.
        {"g", -2, "Mehl", "g", 3, 1, -5},
        {"Tasse", -1, "Mehl", "Gramm", 100, 1, -1.4},
        {"g", 9999000, "Mehl", "g", -1000, 2, 9999000},
    };
    for (const Case &c : cases) {
        list.Clear();
        TIngredient *held = item("Mehl", c.heldAmount, c.heldUnit);
        TIngredient given;
        given.SetScaleUnits(&units);
        given.SetName(QString::fromUtf8(c.name));
        given.SetUnit(QString::fromUtf8(c.givenUnit));
        // The given item's own amount of 99 is never used; AddMerged takes the amount passed
        // beside it, which an appended row then holds.
        given.SetAmount(99);
        TIngredient *result = list.AddMerged(given, c.given);
        EXPECT_EQ(list.Count(), c.count) << c.givenUnit;
        EXPECT_NEAR(held->Amount(), c.heldAfter, 1e-9) << c.givenUnit;
        if (c.count == 2) {
            EXPECT_EQ(result, list.Items(1));
            EXPECT_EQ(result->Amount(), c.given);
        } else {
            EXPECT_EQ(result, held);
        }
    }
}

// With a Prise row and a Tasse row of one name, merging picks the row whose unit can take the
// given unit, not simply the first or last row of that name.
TEST_F(ShoppingList, MergesIntoTheRowOfTheNameWhoseUnitTakesTheAmount)
{
    TIngredient *pinch = item("Mehl", 1, "Prise");
    TIngredient *cups = item("Mehl", 1, "Tasse");
    TIngredient given;
    given.SetScaleUnits(&units);
    given.SetName(QStringLiteral("Mehl"));
    given.SetUnit(QStringLiteral("Prise"));
    EXPECT_EQ(list.AddMerged(given, 1), pinch);
    EXPECT_EQ(list.Count(), 2) << "a second pinch joins the pinch row, not a new row";
    EXPECT_EQ(pinch->Amount(), 2);
    given.SetUnit(QStringLiteral("Gramm"));
    EXPECT_EQ(list.AddMerged(given, 100), cups) << "grams go to the row that converts";
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(ShoppingList, FindsTheLastItemOfANameInAnyGroup)
{
    TIngredient *first = item("Butter", 1, "");
    first->SetGroup(QStringLiteral("Teig"));
    TIngredient *second = item("Butter", 2, "");
    second->SetGroup(QStringLiteral("Streusel"));
    // Names match without regard to case, and the group "*" accepts any group and yields the later
    // of the two matching rows.
    EXPECT_EQ(list.Find(QStringLiteral("butter"), QStringLiteral("*")), second);
    EXPECT_EQ(list.Find(QStringLiteral("Butter"), QStringLiteral("teig")), first);
    // An empty group matches no row here, even though the name does.
    EXPECT_EQ(list.Find(QStringLiteral("Butter"), QString()), nullptr);
}

TEST_F(ShoppingList, OneLineText)
{
    TIngredient *flour = item("Mehl", 200, "g");
    flour->SetGroup(QStringLiteral("Teig"));
    flour->SetForm(QStringLiteral("gesiebt"));
    item("Ei", 1, "");
    // Format: group and colon, amount with two decimals and a decimal comma, unit, name, form in
    // parentheses, rows joined by a comma; an empty unit leaves two spaces.
    EXPECT_EQ(list.Text(), QStringLiteral("Teig: 200,00 g Mehl (gesiebt), 1,00  Ei"));
    list.Clear();
    EXPECT_EQ(list.Text(), QString());
}

TEST_F(ShoppingList, ClearingAnEmptyListChangesNothing)
{
    EXPECT_FALSE(list.Modified());
    // Clear marks the list modified only when it removed something.
    list.Clear();
    EXPECT_FALSE(list.Modified());
    item("Salz", 1, "");
    list.SetModified(false);
    list.Clear();
    EXPECT_TRUE(list.Modified());
}

TEST_F(ShoppingList, FileRoundTrip)
{
    TIngredient *milk = item("Milch", 2, "Tasse");
    milk->SetDealer(QStringLiteral("Hofladen"));
    milk->SetFlags(TIngredient::TickedFlag);
    item("Brötchen", -4, "");
    const QString file = path(QStringLiteral("Woche.shp"));
    ASSERT_EQ(list.SaveToFile(file), TFileResult::Success);
    EXPECT_FALSE(list.Modified());

    const std::optional<QByteArray> bytes = BinaryReader::readFile(file, WholeFileCaps::ShoppingList);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->left(21), MakeFileHeader(ProgramFileVersion(), FileKind::ShoppingList));
    // 21 header bytes, a 4-byte count, then one fixed-size record per item.
    EXPECT_EQ(bytes->size(), 21 + 4 + 2 * TIngredient::RecordSize);

    TIngredientList loaded;
    ASSERT_EQ(loaded.LoadFromFile(file), TFileResult::Success);
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_FALSE(loaded.Modified());
    EXPECT_EQ(loaded.Items(0)->Dealer(), QStringLiteral("Hofladen"));
    EXPECT_EQ(loaded.Items(0)->Flags(), TIngredient::TickedFlag);
    EXPECT_DOUBLE_EQ(loaded.Items(0)->ID(), milk->ID());
    EXPECT_EQ(loaded.Items(1)->Name(), QStringLiteral("Brötchen"));
    EXPECT_EQ(loaded.Items(1)->Amount(), -4);
}

TEST_F(ShoppingList, DamagedAndForeignFiles)
{
    item("Milch", 2, "Tasse");
    item("Ei", 3, "");
    const QString good = path(QStringLiteral("gut.shp"));
    ASSERT_EQ(list.SaveToFile(good), TFileResult::Success);
    QByteArray bytes = *BinaryReader::readFile(good, WholeFileCaps::ShoppingList);

    // A count above the records stored: what is there loads, and the load counts as read.
    QByteArray moreCounted = bytes;
    // Overwrites the 4-byte count just after the 21-byte header, claiming four records where two
    // are stored.
    moreCounted.replace(21, 4, int32Bytes(4));
    TIngredientList loaded;
    EXPECT_EQ(loaded.LoadFromFile(writeFile(QStringLiteral("vier.shp"), moreCounted)), TFileResult::Success);
    EXPECT_EQ(loaded.Count(), 2);

    EXPECT_EQ(loaded.LoadFromFile(writeFile(QStringLiteral("halb.shp"), bytes.left(bytes.size() - 100))),
              TFileResult::SectionUnreadable);
    // Cutting 100 bytes breaks the second record; the first still loads, and the items of the
    // previous load are gone.
    EXPECT_EQ(loaded.Count(), 1);

    QByteArray plan = bytes;
    plan.replace(0, 21, MakeFileHeader(ProgramFileVersion(), FileKind::MealPlan));
    EXPECT_EQ(loaded.LoadFromFile(writeFile(QStringLiteral("plan.shp"), plan)), TFileResult::WrongKind);
    EXPECT_EQ(loaded.LoadFromFile(writeFile(QStringLiteral("kurz.shp"), bytes.left(12))), TFileResult::ReadError);
    EXPECT_EQ(loaded.LoadFromFile(path(QStringLiteral("fehlt.shp"))), TFileResult::Missing);
}

TEST_F(ShoppingList, FailedSaveLeavesTheListModified)
{
    item("Milch", 2, "Tasse");
    list.SetModified(false);
    // A path under /proc cannot be written, and the failure leaves the modified flag set.
    EXPECT_EQ(list.SaveToFile(QStringLiteral("/proc/kulinaro-test.shp")), TFileResult::WriteError);
    EXPECT_TRUE(list.Modified());
    // A folder that does not exist cannot take the file, which yields CannotCreate rather than
    // WriteError.
    EXPECT_EQ(list.SaveToFile(path(QStringLiteral("gibt-es-nicht")) + QStringLiteral("/x/y.shp")),
              TFileResult::CannotCreate);
}

TEST_F(ShoppingList, SelectionAndGroups)
{
    TIngredient *a = item("Milch", 1, "");
    a->SetDealer(QStringLiteral("Hofladen"));
    a->SetGroup(QStringLiteral("Kühlung"));
    TIngredient *b = item("Käse", 1, "");
    b->SetDealer(QStringLiteral("hofladen"));
    TIngredient *c = item("Brot", 1, "");
    c->SetGroup(QStringLiteral("kühlung"));
    QList<TIngredient *> selected;
    // Dealer and group compare without regard to case, an empty criterion accepts any value, and
    // the count returned is the number of rows selected.
    EXPECT_EQ(list.SelectItems(QStringLiteral("Hofladen"), QString(), selected), 2);
    EXPECT_EQ(list.SelectItems(QString(), QStringLiteral("Kühlung"), selected), 2);
    EXPECT_EQ(list.SelectItems(QStringLiteral("Hofladen"), QStringLiteral("Kühlung"), selected), 1);
    QStringList groups;
    list.GetGroupNames(groups);
    // Both spellings of the group appear once, in the spelling of the first row; a row without a
    // group adds no name.
    EXPECT_EQ(groups, QStringList{QStringLiteral("Kühlung")});

    TIngredientList cooled;
    // Unlike SelectItems, copying takes only Milch, whose group is spelled exactly as given; the
    // copy keeps the ID and shares the source list's scale units.
    list.CopyGroupTo(QStringLiteral("Kühlung"), cooled);
    ASSERT_EQ(cooled.Count(), 1);
    EXPECT_DOUBLE_EQ(cooled.Items(0)->ID(), a->ID());
    EXPECT_EQ(cooled.ScaleUnits(), &units);
}

} // namespace
