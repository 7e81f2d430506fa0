/*
 * Tests TIngredient, covering its fixed-size binary record and older layouts by file version,
 * clamping of amounts, and linking to foods by name. It also covers weight conversions through
 * scale units, field texts by code, and how changes reach owning lists and recipe lists. The
 * Ingredients fixture extends RecipeKitchen from the test support header, which supplies food(),
 * ingredient(), units, foods, recipes and the clock. oldRecord assembles raw records so that each
 * version's reader position and decoded fields can be checked.
 */
#include "model/FieldCodes.h"
#include "model/FileHeader.h"
#include "platform/BinaryReader.h"

#include "RecipeTestSupport.h"

namespace {

using enum TSubstanceCharacter;

// Six hundred thousand of them at fifty thousand recipes: no padding crept in.
static_assert(sizeof(void *) != 8 || sizeof(TIngredient) == 96);

// recipe() adds one recipe to recipes on first use and keeps the pointer in m_recipe, so every
// later call in a test returns the same recipe.
class Ingredients : public RecipeKitchen
{
protected:
    TRecipe &recipe()
    {
        if (!m_recipe)
            m_recipe = recipes.Add();
        return *m_recipe;
    }

private:
    TRecipe *m_recipe = nullptr;
};

// An ingredient record in the layout of an older version: no consistency byte
// before 3.03, no cost before 2.00, ten unused bytes after the unit before 2.00.
QByteArray oldRecord(const QString &version, double amount, std::uint8_t type)
{
    // Layout: amount, then an optional consistency byte and cost, then the strings in fixed
    // widths. A width-80 string takes 81 bytes and a width-255 one takes 256, a length byte plus
    // room.
    QByteArray bytes = doubleBytes(amount);
    if (VersionAtLeast(version, QLatin1StringView("3.03")))
        bytes += char(2);
    if (VersionAtLeast(version, QLatin1StringView("2.00")))
        bytes += doubleBytes(1.25);
    // char(1) is read as Flags 1. 45000.5 sits where the current record keeps the ID, between
    // group and name.
    bytes += shortString("Aldi", 80) + char(1) + shortString("gehackt", 255) + extendedBytes(0)
             + shortString("Teig", 255) + extendedBytes(45000.5) + shortString("Zwiebel", 255) + shortString("St.", 80);
    // The ten bytes of 0x55 are filler that the pre-2.00 reader must skip.
    if (VersionBelow(version, QLatin1StringView("2.00")))
        bytes += QByteArray(10, '\x55');
    // The type byte comes last before the modification time. Its meaning depends on the version,
    // as the cases below show.
    bytes += char(type) + doubleBytes(45001.25);
    return bytes;
}

// Offsets follow from the widths. Amount is at 0, consistency at 8 (fluid is stored as 2) and cost
// at 9. Dealer is at 17 in 81 bytes, form at 99 in Latin-1 (ü as 0xFC), group at 365 and the ID as
// a 10-byte extended at 621. Name is at 631, unit at 887, type at 968 (Text is stored as 3) and
// the time at 969, 977 bytes in all.
TEST_F(Ingredients, RecordHasFixedOffsets)
{
    TIngredient item;
    item.SetAmount(2.5);
    item.SetCharacter(chFluid);
    item.SetCost(3.2);
    item.SetDealer(QStringLiteral("Markt"));
    item.SetForm(QStringLiteral("gewürfelt"));
    item.SetGroup(QStringLiteral("Soße"));
    item.SetName(QStringLiteral("Milch"));
    item.SetUnit(QStringLiteral("Tasse"));
    item.SetType(TIngredientType::Text);
    BinaryWriter writer;
    item.WriteToStream(writer);
    const QByteArray bytes = writer.bytes();
    ASSERT_EQ(bytes.size(), TIngredient::RecordSize);
    EXPECT_EQ(bytes.mid(0, 8), doubleBytes(2.5));
    EXPECT_EQ(bytes.at(8), char(2));
    EXPECT_EQ(bytes.mid(17, 6), QByteArray("\x05Markt"));
    EXPECT_EQ(bytes.mid(99, 10), QByteArray("\x09gew\xfcrfelt"));
    EXPECT_EQ(bytes.mid(365, 5), QByteArray("\x04So\xdf" "e"));
    EXPECT_EQ(bytes.mid(621, 10), extendedBytes(item.ID()));
    EXPECT_EQ(bytes.mid(631, 6), QByteArray("\x05Milch"));
    EXPECT_EQ(bytes.mid(887, 6), QByteArray("\x05Tasse"));
    EXPECT_EQ(bytes.at(968), char(3));
    EXPECT_EQ(bytes.mid(969, 8), doubleBytes(item.Modified()));

    BinaryReader reader(bytes);
    TIngredient copy;
    ASSERT_TRUE(copy.ReadFromStream(reader, ProgramFileVersion()));
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(copy.Form(), QStringLiteral("gewürfelt"));
    EXPECT_EQ(copy.Character(), chFluid);
    EXPECT_DOUBLE_EQ(copy.ID(), item.ID());
}

// Sizes: 977 from 3.03, 976 without the consistency byte, and 978 before 2.00 (no cost, plus ten
// filler bytes). Stored type 2 reads as Text up to 2.02 and as Recipe from 2.03, type 7 becomes
// None, and type 1 is Food. Records older than 3.03 read chUnknown, and cost is 0 before 2.00.
TEST_F(Ingredients, OlderLayoutsRead)
{
    struct Case {
        const char *version;
        std::uint8_t storedType;
        int size;
        TIngredientType type;
        TSubstanceCharacter character;
        double cost;
    };
    const Case cases[] = {
        {"1.99", 2, 978, TIngredientType::Text, chUnknown, 0},
        {"2.02", 2, 976, TIngredientType::Text, chUnknown, 1.25},
        {"2.02", 7, 976, TIngredientType::None, chUnknown, 1.25},
        {"2.03", 2, 976, TIngredientType::Recipe, chUnknown, 1.25},
        {"2.50", 1, 976, TIngredientType::Food, chUnknown, 1.25},
        {"3.03", 2, 977, TIngredientType::Recipe, chFluid, 1.25},
    };
    for (const Case &c : cases) {
        const QString version = QString::fromLatin1(c.version);
        const QByteArray bytes = oldRecord(version, 0.5, c.storedType);
        ASSERT_EQ(bytes.size(), c.size) << c.version;
        // The trailing "next" bytes make the check on pos() prove that the reader stops exactly at
        // the record's end.
        BinaryReader reader(bytes + "next");
        TIngredient item;
        ASSERT_TRUE(item.ReadFromStream(reader, version)) << c.version;
        EXPECT_EQ(reader.pos(), c.size) << c.version;
        EXPECT_EQ(item.Type(), c.type) << c.version;
        EXPECT_EQ(item.Character(), c.character) << c.version;
        EXPECT_EQ(item.Cost(), c.cost) << c.version;
        EXPECT_EQ(item.Name(), QStringLiteral("Zwiebel"));
        EXPECT_EQ(item.Unit(), QStringLiteral("St."));
        EXPECT_EQ(item.Group(), QStringLiteral("Teig"));
        EXPECT_EQ(item.Flags(), 1);
        EXPECT_DOUBLE_EQ(item.Modified(), 45001.25);
    }
}

TEST_F(Ingredients, StoredAmountsOutOfRangeReadAsZero)
{
    // Negative amounts mean "more than" on a shopping list and stay.
    const std::pair<double, double> cases[] = {
        {0.5, 0.5}, {-3, -3}, {2e7, 0}, {-2e7, 0}, {1e7, 1e7}, {std::nan(""), 0}, {HUGE_VAL, 0},
    };
    for (const auto &[stored, read] : cases) {
        BinaryReader reader(oldRecord(ProgramFileVersion(), stored, 1));
        TIngredient item;
        ASSERT_TRUE(item.ReadFromStream(reader, ProgramFileVersion()));
        EXPECT_EQ(item.Amount(), read) << stored;
    }
}

// An amount the record cannot hold, scaled, summed or typed, is none, as the
// record would read it; what it holds stays.
TEST_F(Ingredients, AmountsTheRecordCannotHoldAreNone)
{
    // The setter keeps 9999999.5 but clears 1e7, 12345678, -2e7 and the non-finite values. The
    // same text route through SetFieldText agrees, with non-finite input reading back as 0.
    const std::pair<double, double> cases[] = {
        {9999999.5, 9999999.5}, {-3, -3}, {1e7, 0}, {12345678, 0}, {-2e7, 0}, {1e308, 0}, {HUGE_VAL, 0},
        {std::nan(""), 0},
    };
    for (const auto &[set, held] : cases) {
        TIngredient item;
        item.SetAmount(set);
        EXPECT_EQ(item.Amount(), held) << set;
        item.SetFieldText(FieldCode::IngredientAmount, QString::number(set, 'f', 1));
        EXPECT_EQ(item.Amount(), std::isfinite(set) ? held : 0) << set;
    }
}

TEST_F(Ingredients, ShortRecordFailsKeepingWhatWasRead)
{
    // The record is cut at 700 bytes, inside the fixed-width strings. The read fails, but the
    // amount read before the cut stays 4.
    const QByteArray bytes = oldRecord(ProgramFileVersion(), 4, 1);
    BinaryReader reader(bytes.left(700));
    TIngredient item;
    EXPECT_FALSE(item.ReadFromStream(reader, ProgramFileVersion()));
    EXPECT_EQ(item.Amount(), 4);
}

// SetName finds the food regardless of case ("zwiebel" matches "Zwiebel"), links its ID, sets type
// Food and copies its cost per unit. An unknown name sets the link to NoID but keeps type Food. A
// Recipe line keeps its link whatever its name.
TEST_F(Ingredients, NameLinksFoodsButNeverARecipeLine)
{
    TFood *onion = food(QStringLiteral("Zwiebel"));
    onion->SetCostPerUnit(1.8);
    TIngredient *item = recipe().AddIngredient();
    item->SetName(QStringLiteral("zwiebel"));
    EXPECT_TRUE(SameID(item->LinkID(), onion->ID()));
    EXPECT_EQ(item->Type(), TIngredientType::Food);
    EXPECT_EQ(item->Cost(), 1.8);
    EXPECT_EQ(item->Food(), onion);

    item->SetName(QStringLiteral("Knoblauch"));
    EXPECT_EQ(item->LinkID(), NoID);
    EXPECT_EQ(item->Type(), TIngredientType::Food);
    EXPECT_EQ(item->Food(), nullptr);

    TIngredient *sub = recipe().AddIngredient();
    sub->SetType(TIngredientType::Recipe);
    sub->SetLinkID(12345.5);
    sub->SetName(QStringLiteral("Zwiebel"));
    EXPECT_DOUBLE_EQ(sub->LinkID(), 12345.5);
    EXPECT_EQ(sub->Type(), TIngredientType::Recipe);
}

// Linking the food already linked leaves the name, the cost and Modified alone, even after the
// food's cost changed and the clock moved on.
TEST_F(Ingredients, SettingTheSameFoodAgainChangesNothingElse)
{
    TFood *salt = food(QStringLiteral("Salz"), 0, chSolid);
    TIngredient *item = recipe().AddIngredient();
    item->SetFood(*salt);
    item->SetName(QStringLiteral("Meersalz"));
    item->SetLinkID(salt->ID());
    item->SetCost(0.5);
    const double modified = item->Modified();
    setClock(FixedTime.addSecs(60));
    salt->SetCostPerUnit(9);
    item->SetFood(*salt);
    EXPECT_EQ(item->Name(), QStringLiteral("Meersalz"));
    EXPECT_EQ(item->Cost(), 0.5);
    EXPECT_EQ(item->Modified(), modified);
}

// Clearing an already empty link and relinking without a matching food leave Modified as it was.
TEST_F(Ingredients, RelinkingWithoutAMatchingFoodLeavesAnUnlinkedLineAlone)
{
    TIngredient *item = recipe().AddIngredient();
    item->SetName(QStringLiteral("Sternanis"));
    ASSERT_EQ(item->LinkID(), NoID);
    const double modified = item->Modified();
    setClock(FixedTime.addSecs(60));
    item->SetLinkID(NoID);
    recipe().RelinkFoodsIn(&foods);
    EXPECT_EQ(item->Modified(), modified);
    EXPECT_EQ(item->LinkID(), NoID);
}

// Trace: 3 eggs at 60 g make 180. 2 Tasse of fluid give 500, so 250 g each. 2 Esslöffel give 20 as
// solid but 30 through the food's fluid consistency.
TEST_F(Ingredients, WeightInGrams)
{
    TFood *egg = food(QStringLiteral("Ei"));
    egg->SetWeightPerUnit(60);
    TFood *milk = food(QStringLiteral("Milch"), 0, chFluid);
    struct Case {
        TFood *linked;
        double amount;
        const char *unit;
        TSubstanceCharacter own;
        double grams;
    };
    const Case cases[] = {
        {egg, 3, "", chUnknown, 180},          // pieces by the food's weight
        {egg, 3, "Tasse", chUnknown, 0},       // the unit weighs no solid; no piece weight then
        {milk, 2, "Tasse", chUnknown, 500},    // the food's consistency
        {milk, 2, "Esslöffel", chSolid, 20},   // the ingredient's own consistency wins
        {milk, 2, "Esslöffel", chUnknown, 30}, // approximate weights count by their size
        {milk, 250, "Gramm", chUnknown, 250}, // the base unit is the amount itself
        {egg, 0, "", chUnknown, 0},
        {egg, 2, "Prise", chUnknown, 0},
    };
    for (const Case &c : cases) {
        TIngredient *item = ingredient(recipe(), *c.linked, c.amount, QString::fromUtf8(c.unit));
        item->SetCharacter(c.own);
        EXPECT_DOUBLE_EQ(item->WeightInGrams(), c.grams) << c.unit << " " << c.amount;
    }
}

// 45 g of fluid divided by 15 g per Esslöffel gives 3. Gas and the unit Hauch give no weight, so
// the call returns false and the amount stays 3.
TEST_F(Ingredients, AmountFromGramsThroughTheUnit)
{
    TIngredient *item = recipe().AddIngredient();
    item->SetUnit(QStringLiteral("Esslöffel"));
    EXPECT_TRUE(item->SetAmountInGrams(chFluid, 45));
    EXPECT_DOUBLE_EQ(item->Amount(), 3);
    EXPECT_FALSE(item->SetAmountInGrams(chGas, 45));
    item->SetUnit(QStringLiteral("Hauch"));
    EXPECT_FALSE(item->SetAmountInGrams(chFluid, 90));
    EXPECT_DOUBLE_EQ(item->Amount(), 3);
}

// Code 0 gives the availability text, reversed by TickedFlag. Code 40 gives the amount with two
// German decimals, 44 the type (empty for none), 55 the consistency and 60 the cost. Codes 42 and
// 99 give empty texts.
TEST_F(Ingredients, FieldTexts)
{
    TIngredient *item = recipe().AddIngredient();
    item->SetAmount(1234.5);
    item->SetCost(2);
    item->SetCharacter(chFluid);
    const std::pair<int, const char *> gets[] = {
        {0, "verfügbar"}, {40, "1.234,50"}, {44, ""}, {55, "flüssig"}, {60, "2,00"}, {203, "-1"}, {42, ""}, {99, ""},
    };
    for (const auto &[code, text] : gets)
        EXPECT_EQ(item->GetFieldText(code), QString::fromUtf8(text)) << code;
    item->SetFlags(TIngredient::TickedFlag);
    EXPECT_EQ(item->GetFieldText(0), QStringLiteral("nicht verfügbar"));

    item->SetFieldText(44, QStringLiteral("Text"));
    EXPECT_EQ(item->GetFieldText(44), QStringLiteral("Text"));
    // Setting the type text "Rezept" reads back as "Lebensmittel", not as "Rezept".
    item->SetFieldText(44, QStringLiteral("Rezept"));
    EXPECT_EQ(item->GetFieldText(44), QStringLiteral("Lebensmittel"));
    item->SetFieldText(40, QStringLiteral("2,75"));
    EXPECT_DOUBLE_EQ(item->Amount(), 2.75);
    item->SetFieldText(51, QStringLiteral("Füllung"));
    EXPECT_EQ(item->Group(), QStringLiteral("Füllung"));
}

// The multi-field AddIngredient must match the setters field by field and raise exactly one
// ingredient event. It cuts the 300-character form to TextWidth, links the food by name and sets
// the owner recipe.
TEST_F(Ingredients, LineAddedWithItsFieldsMatchesTheSetters)
{
    food(QStringLiteral("Zwiebel"))->SetCostPerUnit(1.8);
    const QString longForm(300, QLatin1Char('f'));
    TIngredient *bySetters = recipe().AddIngredient();
    bySetters->SetAmount(2.5);
    bySetters->SetUnit(QStringLiteral("EL"));
    bySetters->SetName(QStringLiteral("zwiebel"));
    bySetters->SetForm(longForm);
    bySetters->SetGroup(QStringLiteral("Teig"));
    int ingredientEvents = 0;
    recipes.SetOnIngredientChange(TRecipeList::NotifyEvent([&](TRecipeList &) { ++ingredientEvents; }));
    const TIngredient *added =
        recipe().AddIngredient(2.5, QStringLiteral("EL"), QStringLiteral("zwiebel"), longForm, QStringLiteral("Teig"));
    EXPECT_EQ(ingredientEvents, 1);
    ASSERT_EQ(recipe().IngredientCount(), 2);
    EXPECT_EQ(recipe().GetIngredient(1), added);
    for (const int code : {FieldCode::IngredientAmount, FieldCode::IngredientUnit, FieldCode::IngredientName,
                           FieldCode::IngredientForm, FieldCode::Group, FieldCode::IngredientType,
                           FieldCode::CostPerUnit, FieldCode::Character})
        EXPECT_EQ(added->GetFieldText(code), bySetters->GetFieldText(code)) << code;
    EXPECT_EQ(added->Form().size(), TIngredient::TextWidth);
    EXPECT_TRUE(SameID(added->LinkID(), bySetters->LinkID()));
    EXPECT_EQ(added->Type(), TIngredientType::Food);
    EXPECT_EQ(added->Cost(), 1.8);
    EXPECT_EQ(added->OwnerRecipe(), &recipe());
}

// A change to an item of a free list marks the list modified and passes the item as sender.
// Without a handler the list is still marked modified.
TEST_F(Ingredients, ItemsOfAFreeListReportThroughIt)
{
    TIngredientList list;
    TIngredient *item = list.Add();
    list.SetModified(false);
    std::vector<TIngredient *> senders;
    list.SetOnChange(TIngredientList::ChangeEvent([&](TIngredientList &, TIngredient *sender) { senders.push_back(sender); }));
    item->SetCost(3);
    EXPECT_TRUE(list.Modified());
    EXPECT_EQ(senders, std::vector<TIngredient *>{item});

    TIngredientList silent;
    TIngredient *other = silent.Add();
    silent.SetModified(false);
    other->SetCost(3);
    EXPECT_TRUE(silent.Modified());
}

TEST_F(Ingredients, RecipeIngredientsReportToTheRecipeList)
{
    TRecipe &dish = recipe();
    TIngredient *item = dish.AddIngredient();
    int ingredientEvents = 0;
    int recipeEvents = 0;
    recipes.SetOnIngredientChange(TRecipeList::NotifyEvent([&](TRecipeList &) { ++ingredientEvents; }));
    recipes.SetOnChange(
        TRecipeList::ChangeEvent([&](TRecipeList &, TRecipe *changed, TDataChange) { recipeEvents += changed == &dish; }));
    item->SetAmount(2);
    // The repeated amount is no change, so each event count stays 1. Deleting removes the line and
    // raises at least one more ingredient event.
    item->SetAmount(2);
    EXPECT_EQ(ingredientEvents, 1);
    EXPECT_EQ(recipeEvents, 1);
    item->Delete();
    EXPECT_EQ(dish.IngredientCount(), 0);
    EXPECT_GE(ingredientEvents, 2);
}

// A listed item follows its list's units until linked to a recipe of other units. Setting the
// list's current units again does not pull it back, but different units do. AssignFrom copies the
// units, null included. AddIngredientCopy takes the list's units and a new ID.
TEST_F(Ingredients, ListedItemsTakeTheListsRecipeAndUnitsUnlessGivenOthers)
{
    TScaleUnitList other;
    TScaleUnitList third;
    TRecipe &dish = recipe();
    TRecipe *foreign = recipes.Add();
    foreign->SetScaleUnits(&other);
    TIngredient *item = dish.AddIngredient();
    TIngredient *plain = dish.AddIngredient();
    const auto expectLinks = [&](const TIngredient *of, const TScaleUnitList *units, const char *when) {
        EXPECT_EQ(of->Owner(), &dish.Ingredients()) << when;
        EXPECT_EQ(of->OwnerRecipe(), &dish) << when;
        EXPECT_EQ(of->ScaleUnits(), units) << when;
    };
    expectLinks(item, &units, "added");

    item->SetRecipe(*foreign);
    expectLinks(item, &other, "linked to a recipe of other units");
    dish.SetScaleUnits(&units);
    expectLinks(item, &other, "the list's units set again");
    expectLinks(plain, &units, "the list's units set again");
    dish.SetScaleUnits(&third);
    expectLinks(item, &third, "new units for the list");
    dish.SetScaleUnits(&units);
    expectLinks(item, &units, "following the list again");

    item->SetScaleUnits(nullptr);
    TIngredient loose;
    item->AssignFrom(loose);
    expectLinks(item, nullptr, "assigned from a line without units");
    item->AssignFrom(*foreign->AddIngredient());
    expectLinks(item, &other, "assigned from a line of other units");

    const TIngredient *copy = dish.AddIngredientCopy(*item);
    expectLinks(copy, &units, "copied into the list");
    // A copy beside its original in one list is found by an identifier of its own.
    EXPECT_FALSE(SameID(copy->ID(), item->ID()));
    EXPECT_EQ(dish.Ingredients().FindByID(item->ID()), item);
}

TEST_F(Ingredients, LooseItemsKeepTheUnitsAndRecipeTheyAreGiven)
{
    TIngredient *listed = recipe().AddIngredient();
    listed->SetUnit(QStringLiteral("Esslöffel"));
    TIngredient loose;
    EXPECT_EQ(loose.Owner(), nullptr);
    EXPECT_EQ(loose.OwnerRecipe(), nullptr);
    EXPECT_EQ(loose.ScaleUnits(), nullptr);

    // AssignFrom copies the units but not the recipe. CopyFrom also copies the recipe but not the
    // owning list. Clearing the units leaves ScaleUnit null while the recipe stays.
    loose.AssignFrom(*listed);
    EXPECT_EQ(loose.OwnerRecipe(), nullptr);
    EXPECT_EQ(loose.ScaleUnits(), &units);
    ASSERT_NE(loose.ScaleUnit(), nullptr);
    EXPECT_EQ(loose.ScaleUnit(), listed->ScaleUnit());

    TIngredient bound;
    bound.CopyFrom(*listed);
    EXPECT_EQ(bound.Owner(), nullptr);
    EXPECT_EQ(bound.OwnerRecipe(), &recipe());
    EXPECT_EQ(bound.ScaleUnits(), &units);
    bound.SetScaleUnits(nullptr);
    EXPECT_EQ(bound.ScaleUnit(), nullptr);
    EXPECT_EQ(bound.OwnerRecipe(), &recipe());
}

} // namespace
