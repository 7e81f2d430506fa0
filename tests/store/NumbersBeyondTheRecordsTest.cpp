/*
 * Tests that numbers outside what an ingredient or food record keeps never surface as values. The
 * fixture adds a scripted prompt service to HtmlFixture and loads the scale units before each
 * test. Helpers render a recipe in the viewer, join its viewer text, CookML export and HTML page
 * into one string, store its computed cost, calories, alcohol and food values, and add a food
 * whose every value is one number. The first test imports a two-line bread recipe in three
 * exchange formats with oversized salt amounts, then saves and reopens the database. The second
 * passes non-finite food values through the food table, a recipe and the shopping list.
 */
#include "HtmlFixture.h"

#include "model/Food.h"
#include "model/FoodList.h"
#include "model/IngredientList.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <limits>

// Numbers no record holds: an amount from 10.000.000 on, beyond what a number
// holds or with an exponent, imported from an exchange file, stays the ingredient's text,
// so that it shows, saves and reopens the same; a food table's value that is
// no finite number reads as none, and no sum shows or writes "inf" or "nan".

namespace {

using namespace Qt::Literals::StringLiterals;

// Matches inf or nan only as whole words in any case, so a longer word that merely contains those
// letters doesn't count.
const QRegularExpression NotANumber(u"\\b(inf|nan)\\b"_s, QRegularExpression::CaseInsensitiveOption);

struct NumbersBeyondTheRecords : HtmlFixture {
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};

    void SetUp() override
    {
        HtmlFixture::SetUp();
        Settings.Current_FileName.clear();
        Settings.LogRecipes = false;
        Settings.AutoAddDietlist_FileName.clear();
        ASSERT_TRUE(data.LoadScaleUnits());
    }

    // Renders the recipe into a fresh QTextDocument the way the viewer does and returns its plain
    // text; the page count the render writes is not used.
    static QString viewerText(TData &owner, const TRecipe &recipe)
    {
        QTextDocument document;
        int pages = 0;
        const TExportSettings options{.FontName = u"Arial"_s, .FontSize = 10, .Data = DefaultRecipeViewElements};
        owner.RenderRecipe(recipe, document, pages, -1, options, nullptr, TRenderMode::Viewer);
        return document.toPlainText();
    }

    // What the recipe shows and what its exports write.
    QString shownAndWritten(TRecipe &recipe)
    {
        // The CookML export goes into lines, then the HTML page is written; the three texts are
        // joined so one NotANumber search covers all of them.
        QStringList lines;
        EXPECT_TRUE(data.ExportRecipesToText(lines, {&recipe}, TRecipeFormat::CookML, {}));
        QStringList page;
        html.WriteRecipePage(recipe, page, false, false, settings);
        return viewerText(data, recipe) + lines.join(u'\n') + page.join(u'\n');
    }

    // Computes and keeps the recipe's values as the recipe commands do.
    static void computeValues(TRecipe &recipe)
    {
        // The return values are discarded and each value is stored as the Compute call leaves it;
        // value is reused across the three calls.
        double value = 0;
        (void)recipe.ComputeCost(value, true);
        recipe.SetCostPerPortion(value);
        (void)recipe.ComputeCaloricValue(value, true);
        recipe.SetCaloricValue(value);
        (void)recipe.ComputeAlcoholContent(value);
        recipe.SetAlcoholContent(value);
        TFoodValues values;
        (void)recipe.ComputeAllFoodValues(values, true);
        recipe.Values().AssignFrom(values);
    }

    // Gives every value set here the same number, so one food covers calories, cost, weight,
    // alcohol, shop quantity and sodium at once.
    TFood *addFood(const QString &name, double value)
    {
        TFood *food = data.Foods().Add();
        food->SetName(name);
        food->SetCaloricValue(value);
        food->SetCostPerUnit(value);
        food->SetWeightPerUnit(value);
        food->SetAlcoholContent(value);
        food->SetShopQuantity(value);
        food->FoodValues().SetSodium(value);
        return food;
    }
};

// "Salz" in the amount and unit g, in the layout of each format.
QStringList exchangeText(TRecipeFormat format, const QString &amount)
{
    switch (format) {
    // The amount goes into the qty attribute of the second ingredient.
    case TRecipeFormat::CookML:
        return {uR"(<?xml version="1.0" encoding="UTF-8" ?>)"_s, uR"(<cookml version="1.0.11">)"_s,
                uR"(  <recipe lang="DE">)"_s, uR"(    <head title="Brot" servingqty="4"/>)"_s, u"    <part>"_s,
                uR"(      <ingredient qty="700" unit="g" item="Weizenmehl"/>)"_s,
                uR"(      <ingredient qty="%1" unit="g" item="Salz"/>)"_s.arg(amount), u"    </part>"_s,
                u"  </recipe>"_s, u"</cookml>"_s};
    // Worked: "12345678" has 8 characters and becomes " 12345678 g  Salz", "1e308" becomes "
    // 1e308 g  Salz", and "1" with 308 zeros has 309 characters, so it takes the second form after
    // eleven spaces.
    case TRecipeFormat::MealMaster: {
        // Nine columns of the indented layout hold eight digits; a longer amount leads the item.
        const QString salt = amount.size() <= 9 ? amount.rightJustified(9) + u" g  Salz"_s
                                                 : u"           "_s + amount + u" g Salz"_s;
        return {u"MMMMM----- Recipe via Meal-Master (tm) v8.05"_s, QString(), u"      Title: Brot"_s,
                u" Categories: Backen"_s, u"      Yield: 4 servings"_s, QString(), u"    700 g  Weizenmehl"_s, salt,
                QString(), u"MMMMM"_s};
    }
    // Every other format, RezKonv in the test, gets the RezKonv layout with the amount after two
    // spaces.
    default:
        return {u"========== REZKONV-Rezept - RezkonvSuite v1.4"_s, u"      Titel: Brot"_s, u" Kategorien: Backen"_s,
                u"      Menge: 4 Portionen"_s, QString(), u"    700 g Weizenmehl"_s, u"  %1 g Salz"_s.arg(amount),
                QString(), u"====="_s};
    }
}

}

TEST_F(NumbersBeyondTheRecords, ImportedAmountsStayTextThatSavesAndReopensAsShown)
{
    const QString db = TestEnvironment::makeTempFolder(u"unheld-amounts"_s) + u"/db.rez"_s;
    TFood *flour = addFood(u"Weizenmehl"_s, 350);
    flour->SetWeightPerUnit(0);
    // Two eight-digit amounts from 10.000.000 on, and 10 to the power 308 written out in 309
    // digits and in exponent form.
    const QString amounts[] = {u"12345678"_s, u"10000000"_s, u"1"_s + QString(308, u'0'), u"1e308"_s};
    const TRecipeFormat formats[] = {TRecipeFormat::CookML, TRecipeFormat::MealMaster, TRecipeFormat::RezKonv};
    for (const TRecipeFormat format : formats) {
        for (const QString &amount : amounts) {
            // The trace names the format by its number and cuts the amount to 12 characters so the
            // 309-digit one stays readable.
            SCOPED_TRACE(std::to_string(int(format)) + " " + amount.left(12).toStdString());
            // The list is cleared each pass, so Items(0) is the recipe just imported.
            data.Recipes().Clear();
            ASSERT_EQ(data.ImportRecipesFromText(exchangeText(format, amount), format, data.Recipes(), QString(),
                                                 QString(), {}, nullptr),
                      TFileResult::Success);
            ASSERT_EQ(data.Recipes().Count(), 1);
            TRecipe &recipe = *data.Recipes().Items(0);
            // Two ingredients show the salt line was kept as its own ingredient even though its
            // amount was not taken.
            ASSERT_EQ(recipe.IngredientCount(), 2);
            const TIngredient &salt = *recipe.GetIngredient(1);
            // Amount 0 and an empty unit, with the whole line as the name, show the amount and
            // unit went into the text.
            EXPECT_EQ(salt.Amount(), 0);
            EXPECT_EQ(salt.Unit(), QString());
            EXPECT_EQ(salt.Name(), (amount + u" g Salz"_s).left(TIngredient::TextWidth));
            computeValues(recipe);
            // Only the flour counts: 350 × 7 / 4 = 612.5, the flour's 700 g over 4 servings; the
            // salt line with amount 0 adds nothing.
            EXPECT_DOUBLE_EQ(recipe.CaloricValue(), 350 * 7 / 4.0);
            const QString shown = viewerText(data, recipe);
            EXPECT_TRUE(shown.contains(salt.Name())) << shown.toStdString();
            EXPECT_FALSE(shownAndWritten(recipe).contains(NotANumber));

            // The database is read back into a separate TData, so what is compared comes from the
            // file alone.
            ASSERT_EQ(data.SaveDatabase(db, data.Recipes(), true, false, false), TFileResult::Success);
            TData reopened;
            ASSERT_EQ(reopened.OpenDatabase(db, reopened.Recipes(), false, true), TFileResult::Success);
            ASSERT_EQ(reopened.Recipes().Count(), 1);
            const TRecipe &read = *reopened.Recipes().Items(0);
            // Ingredient text and viewer text must be identical before and after the round trip.
            EXPECT_EQ(read.Ingredients().Text(), recipe.Ingredients().Text());
            EXPECT_EQ(viewerText(reopened, read), shown);
        }
    }
}

// Foods whose values are no finite number, read from their table, and one
// whose values are finite but take every sum past the largest number.
TEST_F(NumbersBeyondTheRecords, FoodValuesBeyondAnyNumberGiveNoValueShownOrWritten)
{
    const QString folder = TestEnvironment::makeTempFolder(u"not-finite-foods"_s);
    // The read column is what loading gives back: 0 for infinity and NaN, while the largest finite
    // double stays unchanged.
    const struct {
        const char *name;
        double value;
        // As the table reads it.
        double read;
    } foods[] = {
        {"Weizenmehl", std::numeric_limits<double>::infinity(), 0},
        {"Zucker", std::numeric_limits<double>::quiet_NaN(), 0},
        {"Salz", std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
    };
    for (const auto &food : foods)
        addFood(QString::fromUtf8(food.name), food.value);
    ASSERT_EQ(data.Foods().SaveToFile(folder + u"/foods.leb"_s), TFileResult::Success);
    // Clearing the foods before loading means every value checked next comes from the file.
    data.Foods().Clear();
    ASSERT_EQ(data.Foods().LoadFromFile(folder + u"/foods.leb"_s), TFileResult::Success);

    TRecipe *bread = AddRecipe(u"Brot"_s, nullptr);
    bread->SetPortions(4);
    for (const auto &food : foods) {
        const TFood *read = data.Foods().FindByName(QString::fromUtf8(food.name));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->CaloricValue(), food.read) << food.name;
        EXPECT_EQ(read->CostPerUnit(), food.read) << food.name;
        EXPECT_EQ(read->WeightPerUnit(), food.read) << food.name;
        EXPECT_EQ(read->AlcoholContent(), food.read) << food.name;
        EXPECT_EQ(read->ShopQuantity(), food.read) << food.name;
        // Each food goes into the bread twice, once as 700 g and once as 2 with no unit.
        AddIngredient(*bread, 700, u"g"_s, read->Name());
        AddIngredient(*bread, 2, QString(), read->Name());
    }
    computeValues(*bread);
    EXPECT_FALSE(shownAndWritten(*bread).contains(NotANumber));

    // The shopping list keeps the flour's 700 g through its file.
    TIngredientList &list = data.ShoppingList();
    // The bread's first ingredient is the flour's 700 g; adding it must return an item.
    ASSERT_NE(list.AddMergedItem(*bread->GetIngredient(0)), nullptr);
    EXPECT_FALSE(list.Text().contains(NotANumber)) << list.Text().toStdString();
    ASSERT_EQ(list.SaveToFile(folder + u"/liste.shp"_s), TFileResult::Success);
    // A separate list reads the file back, so its item comes from the file alone.
    TIngredientList read;
    ASSERT_EQ(read.LoadFromFile(folder + u"/liste.shp"_s), TFileResult::Success);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.Items(0)->Name(), u"Weizenmehl"_s);
    EXPECT_EQ(read.Items(0)->Amount(), 700);
    EXPECT_EQ(read.Items(0)->Unit(), u"g"_s);
}
