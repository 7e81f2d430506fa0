/*
 * Checks how a recipe takes over another recipe's content and how its fields read and write as
 * text. Copies are compared through their written byte image: a lambda runs WriteToStream into a
 * BinaryWriter and returns the bytes, so every field the writer emits must match. Failure
 * injection through SaveFaults::NextRefused makes CopyFrom throw std::bad_alloc at a chosen step,
 * and the target's bytes are compared before and after. Recipes made with named() live in the
 * fixture's list, whose change flag, change event, caloric scale and user field captions the later
 * tests read.
 */
#include "model/Operation.h"
#include "model/PartList.h"
#include "model/Recipe.h"
#include "model/RecipeImageList.h"
#include "model/RecipePart.h"
#include "platform/MachineFaults.h"

#include <QImage>
#include <QScopeGuard>

#include "RecipeTestSupport.h"

namespace {

// Fixture whose only addition is a helper for recipes that belong to the fixture's recipe list
// rather than standing alone.
class RecipeCopyAndTexts : public RecipeKitchen
{
protected:
    // Adds a recipe to the fixture's list and names it; callers get the list's own recipe, not a
    // copy.
    TRecipe *named(const QString &name)
    {
        TRecipe *added = recipes.Add();
        added->SetName(name);
        return added;
    }
};

// AssignFrom takes over the content but keeps the target's own ID and gives it a new timestamp.
// CopyFrom also takes the ID and timestamp, marks the recipe modified and leaves it using the
// fixture's unit list.
TEST_F(RecipeCopyAndTexts, AssignKeepsIdentityCopyTakesIt)
{
    TRecipe *source = named(QStringLiteral("Quelle"));
    source->AddIngredient()->SetName(QStringLiteral("Mehl"));
    source->AddOperation()->SetText(QStringLiteral("Rühren"));
    source->SetCaloricValue(800);
    TRecipe *target = named(QStringLiteral("Ziel"));
    const TItemID targetID = target->ID();
    // The clock moves one hour forward, so a timestamp made by the assignment is strictly later
    // than the source's and the EXPECT_GT below can tell a new stamp from a copied one.
    setClock(FixedTime.addSecs(3600));
    target->AssignFrom(*source, false);
    EXPECT_EQ(target->Name(), QStringLiteral("Quelle"));
    EXPECT_EQ(target->IngredientCount(), 1);
    EXPECT_EQ(target->OperationCount(), 1);
    EXPECT_DOUBLE_EQ(target->ID(), targetID);
    EXPECT_FALSE(target->ValuesSet());
    EXPECT_GT(target->Timestamp(), source->Timestamp());
    // The copied ingredient reports the target as its owner, not the source it came from.
    EXPECT_EQ(target->GetIngredient(0)->OwnerRecipe(), target);

    // A recipe outside any list; after CopyFrom it carries the source's ID and timestamp, counts
    // as modified and uses the same unit list as the fixture.
    TRecipe buffer;
    buffer.CopyFrom(*source, false);
    EXPECT_DOUBLE_EQ(buffer.ID(), source->ID());
    EXPECT_EQ(buffer.Timestamp(), source->Timestamp());
    EXPECT_TRUE(buffer.Modified());
    EXPECT_EQ(buffer.ScaleUnits(), &units);
}

// CopyFrom must replace every field, which includes clearing the fields the source leaves empty.
// Comparing the written bytes covers all written fields at once, and usage days are compared on
// their own as well.
TEST_F(RecipeCopyAndTexts, CopyCarriesEveryFieldEmptyOnesToo)
{
    const auto record = [](TRecipe &recipe) {
        BinaryWriter writer;
        EXPECT_TRUE(recipe.WriteToStream(writer));
        return writer.bytes();
    };
    // An unnamed recipe with every field filled and one usage day; plain has only a name, so
    // copying it over a filled target must empty everything else.
    TRecipe *full = named(QString());
    fillEveryField(*full);
    full->AddUsageDate(45301);
    TRecipe *plain = named(QStringLiteral("Leer"));

    struct Case {
        const char *what;
        bool startFilled;
        TRecipe *source;
    };
    const Case cases[] = {
        {"empty over filled", true, plain},
        {"filled over empty", false, full},
        {"filled over filled", true, full},
    };
    // Each case uses a new stand-alone target. A filled one gets a different usage day (45302
    // against the source's 45301), so a day left behind by the copy would show in UsageDays.
    for (const Case &c : cases) {
        TRecipe target;
        if (c.startFilled) {
            fillEveryField(target);
            target.AddUsageDate(45302);
        }
        target.CopyFrom(*c.source, false);
        EXPECT_EQ(record(target), record(*c.source)) << c.what;
        EXPECT_EQ(target.UsageDays(), c.source->UsageDays()) << c.what;
    }
}

// A copy refused memory at its start or half-way leaves the recipe of the
// list as it was, to the byte; taken whole, every line, step, picture and part
// reports to the recipe it landed in, and the list heard of the copy.
TEST_F(RecipeCopyAndTexts, ACopyIsTakenWholeOrNotAtAll)
{
    // Resets the injected failure however the test ends, a failed ASSERT included, so no later
    // test meets a refused step.
    const auto faultsEnd = qScopeGuard([] { SaveFaults::NextRefused = SaveFaults::TStep::None; });
    const auto record = [](TRecipe &recipe) {
        BinaryWriter writer;
        EXPECT_TRUE(recipe.WriteToStream(writer));
        return writer.bytes();
    };
    // Fills every field and adds one ingredient, operation and part and an 8x8 red picture, so
    // each owned collection takes part in the copy; the line text marks which side a value came
    // from.
    const auto fill = [](TRecipe &recipe, const QString &line) {
        fillEveryField(recipe);
        recipe.SetName(line);
        recipe.AddIngredient()->SetName(line);
        recipe.AddOperation()->SetText(line);
        recipe.AddPart()->SetTitle(line);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        recipe.AddPicture(picture);
    };
    TRecipe *target = named(QString());
    fill(*target, QStringLiteral("Vorher"));
    TRecipe source;
    fill(source, QStringLiteral("Nachher"));
    source.SetComment(QStringLiteral("Neu"));
    // Each step is tried on its own, with a new byte image of the target taken just before the
    // attempt.
    for (const SaveFaults::TStep step : {SaveFaults::TStep::CopyStart, SaveFaults::TStep::CopyMiddle}) {
        const QByteArray before = record(*target);
        SaveFaults::NextRefused = step;
        EXPECT_THROW(target->CopyFrom(source, false), std::bad_alloc);
        // The injector clears NextRefused when it refuses. If it is still set, CopyFrom never
        // reached that step and the byte comparison below would prove nothing.
        EXPECT_EQ(SaveFaults::NextRefused.load(), SaveFaults::TStep::None) << "the step was not reached";
        EXPECT_EQ(record(*target), before);
        EXPECT_TRUE(target->Notify()) << "the recipe reports its changes again";
    }

    // Clearing the list's modified flag first lets the check below show that the successful copy
    // reached the list.
    recipes.SetModified(false);
    target->CopyFrom(source, false);
    EXPECT_EQ(record(*target), record(source));
    EXPECT_TRUE(recipes.Modified());
    // ASSERT rather than EXPECT on the counts, because the owner checks that follow index element
    // 0.
    ASSERT_EQ(target->IngredientCount(), 1);
    EXPECT_EQ(target->GetIngredient(0)->OwnerRecipe(), target);
    EXPECT_EQ(target->GetIngredient(0)->Owner(), &target->Ingredients());
    ASSERT_EQ(target->OperationCount(), 1);
    EXPECT_EQ(target->GetOperation(0)->OwnerRecipe(), target);
    ASSERT_EQ(target->Parts().Count(), 1);
    EXPECT_EQ(target->Parts().Items(0)->OwnerRecipe(), target);
    EXPECT_EQ(target->Parts().Items(0)->Owner(), &target->Parts());
    ASSERT_EQ(target->Images().Count(), 1);
    EXPECT_EQ(target->Images().Items(0)->OwnerRecipe(), target);
    EXPECT_EQ(target->Images().Items(0)->Owner(), &target->Images());
}

// CanComplete asks whether MergeMissing would change anything. MergeMissing fills only the fields
// that are empty in this recipe and returns whether it did. Example: mine holds 500 and other
// holds 800 as caloric value, so 500 stays while calcium 120 and the comment are taken; a second
// merge finds nothing left and returns false.
TEST_F(RecipeCopyAndTexts, MergeFillsOnlyEmptyFields)
{
    TOrigin *known = origins.Add();
    known->SetName(QStringLiteral("Spanien"));
    TRecipe *mine = named(QStringLiteral("Paella"));
    TRecipe *other = named(QStringLiteral("Paella"));
    // Two recipes that share only their name: there is nothing to fill.
    EXPECT_FALSE(mine->CanComplete(*other));

    other->SetCaloricValue(800);
    other->Values().SetCalcium(120);
    other->SetComment(QStringLiteral("scharf"));
    mine->SetCaloricValue(500);
    EXPECT_TRUE(mine->CanComplete(*other));
    EXPECT_TRUE(mine->MergeMissing(*other));
    EXPECT_EQ(mine->CaloricValue(), 500);
    EXPECT_EQ(mine->Values().Calcium(), 120);
    EXPECT_EQ(mine->Comment(), QStringLiteral("scharf"));
    EXPECT_FALSE(mine->MergeMissing(*other));

    // An origin only the database knows is taken; an unknown one only answers the question.
    other->SetOrigin(known);
    EXPECT_TRUE(mine->CanComplete(*other));
    EXPECT_TRUE(mine->MergeMissing(*other));
    EXPECT_EQ(mine->OriginName(), QStringLiteral("Spanien"));
    // stranger and foreign belong to no recipe list, and elsewhere is a separate origin list.
    TRecipe stranger;
    TRecipe foreign;
    TOriginList elsewhere;
    foreign.SetOrigin(elsewhere.Add());
    EXPECT_TRUE(stranger.CanComplete(foreign));
    EXPECT_FALSE(stranger.MergeMissing(foreign));
}

// GetFieldText renders one field of a recipe, chosen by a numeric code and, for some codes, a key,
// as display text.
TEST_F(RecipeCopyAndTexts, FieldTexts)
{
    TRecipe *r = named(QStringLiteral("Gulasch"));
    r->SetCaloricValue(1234);
    r->SetAlcoholContent(2.25);
    r->SetCostPerPortion(1234.5);
    r->SetWeightPerPortion(300);
    r->SetPortions(4);
    r->SetSkill(3);
    r->SetCookingTime(5400);
    r->SetPreparationTime(86400 - 5400);
    r->SetAllergens({TAllergen::alGluten, TAllergen::alEgg});
    r->SetAdditionTime(45363.5);
    TIngredient *beef = r->AddIngredient();
    beef->SetName(QStringLiteral("Rind"));
    beef->SetAmount(500);
    struct Case {
        int code;
        const char *key;
        const char *text;
    };
    // German formats: a dot separates thousands and a comma marks decimals. The alcohol value 2.25
    // shows one decimal as "2,3 %". Times are seconds: 5400 shows as "01:30 h", and preparation
    // plus cooking add up to 86400, for which code 202 gives "1 Tage". An ingredient key gives
    // that ingredient's amount ("500,00" for "Rind"); an empty or unknown key gives an empty text.
    const Case cases[] = {
        {10, "", "1.234 kJ"},          {11, "", "2,3 %"},       {59, "", "1.234,50 €"},
        {61, "", "300 g"},             {62, "", "4"},           {65, "", "schwer"},
        {74, "", "01:30 h"},           {202, "", "1 Tage"},     {76, "", ""},
        {77, "", "12.03.2024"},        {40, "Rind", "500,00"},  {40, "", ""},
        {43, "Kalb", ""},              {50, "", "Gulasch"},     {49, "", ""},
        {38, "", "Eier, Gluten"},        {105, "", ""},
    };
    // A null text stands for empty, and the failing code is printed with the message.
    for (const Case &c : cases)
        EXPECT_EQ(r->GetFieldText(c.code, QString::fromUtf8(c.key)), QString::fromUtf8(c.text ? c.text : ""))
            << c.code;
    // Switching the list's caloric scale changes how the same stored value is shown: 1234 kJ
    // divided by 4.184 is about 294.9, shown as "295 kCal".
    recipes.SetCaloricScale(TCaloricScale::csCalories);
    TRecipe *inCalories = recipes.Add();
    inCalories->SetCaloricValue(1234);
    EXPECT_EQ(inCalories->GetFieldText(10), QStringLiteral("295 kCal"));
    // Once user field 5 has a caption, code 105 returns that field's text.
    recipes.SetUserFieldCaption(5, QStringLiteral("Wein"));
    r->SetUserField(5, QStringLiteral("Rotwein"));
    EXPECT_EQ(r->GetFieldText(105), QStringLiteral("Rotwein"));
}

// SetFieldText parses display text into a field. The cases run in order on one recipe: "-1" after
// "6" leaves 0 portions, not 6, and rating "12" turns 3 into 0, while "7" is stored as 7. Each
// call raises exactly one change event on the list.
TEST_F(RecipeCopyAndTexts, SettingFieldsFromText)
{
    TRecipe *r = named(QStringLiteral("Eintopf"));
    r->SetRating(3);
    int changes = 0;
    // The lambda counts every change event the list raises; changes is reset before each call.
    recipes.SetOnChange(TRecipeList::ChangeEvent([&](TRecipeList &, TRecipe *, TDataChange) { ++changes; }));
    struct Case {
        int code;
        const char *text;
        int portions, rating;
    };
    const Case cases[] = {
        {62, "300", 0, 3}, {62, "6", 6, 3}, {62, "-1", 0, 3}, {64, "12", 0, 3}, {64, "7", 0, 7},
    };
    for (const Case &c : cases) {
        changes = 0;
        r->SetFieldText(c.code, QString::fromUtf8(c.text));
        EXPECT_EQ(r->Portions(), c.portions) << c.text;
        EXPECT_EQ(r->Rating(), c.rating) << c.text;
        EXPECT_EQ(changes, 1);
    }
    // Allergen text is matched item by item as written: "Eier (Hühnerei)" and "Sellerie" are
    // recognised but a bare "Gluten" is not, while "Gluten (Klebereiweiß)" is. Each call replaces
    // the set rather than adding to it.
    r->SetFieldText(38, QStringLiteral("Eier (Hühnerei), Sellerie, Gluten"));
    EXPECT_EQ(r->Allergens(), TAllergens({TAllergen::alEgg, TAllergen::alSaddlery}));
    r->SetFieldText(38, QStringLiteral("Gluten (Klebereiweiß)"));
    EXPECT_EQ(r->Allergens(), TAllergens({TAllergen::alGluten}));
    // "2 Std 30 Min" is read as 2 × 3600 + 30 × 60 = 9000 seconds.
    r->SetFieldText(74, QStringLiteral("2 Std 30 Min"));
    EXPECT_EQ(r->CookingTime(), 9000);
    r->AddIngredient()->SetName(QStringLiteral("Möhre"));
    // The key finds the ingredient regardless of case ("möhre" matches "Möhre"), and the third
    // argument sets its amount to 3.
    r->SetFieldText(40, QStringLiteral("möhre"), QStringLiteral("3"));
    EXPECT_EQ(r->GetIngredient(0)->Amount(), 3);
    r->AddPart()->SetTitle(QStringLiteral("Brot"));
    // With code 68 the key picks a part by its title, and the value replaces that title.
    r->SetFieldText(68, QStringLiteral("Brot"), QStringLiteral("Baguette"));
    EXPECT_EQ(r->PartsText(), QStringLiteral("Baguette"));
    // No caption is set for user field 5 in this test, and the field stays empty.
    r->SetFieldText(105, QStringLiteral("ohne Überschrift"));
    EXPECT_EQ(r->GetUserField(5), QString());
}

// ToText joins the field texts with the given separator. A name that contains the separator is
// quoted, empty fields stay as empty slots between separators, and an ingredient with no unit
// shows two spaces between its amount and its name. Operations show their time in brackets.
TEST_F(RecipeCopyAndTexts, CsvLine)
{
    TRecipe *r = named(QStringLiteral("Salat; gemischt"));
    r->SetPortions(2);
    TIngredient *leaf = r->AddIngredient();
    leaf->SetName(QStringLiteral("Blattsalat"));
    leaf->SetAmount(1);
    r->AddOperation()->SetText(QStringLiteral("Waschen"));
    const QString line = r->ToText(QLatin1Char(';'));
    EXPECT_TRUE(line.startsWith(QStringLiteral("\"Salat; gemischt\";;0 kJ;0,0 %;")));
    EXPECT_TRUE(line.contains(QStringLiteral(";1,00  Blattsalat;")));
    EXPECT_TRUE(line.contains(QStringLiteral(";Waschen (00:00 h);")));
    // Empty fields at the end of the line vanish.
    EXPECT_TRUE(line.endsWith(QStringLiteral("12.03.2024 12:00:00")));
    // CsvFieldCodes lists the codes in column order; the checks pin its first and last entries and
    // that code 70 is left out.
    const std::vector<int> codes = TRecipe::CsvFieldCodes();
    EXPECT_EQ(codes.front(), 50);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 70), 0);
    EXPECT_EQ(codes.back(), 78);
}

} // namespace
