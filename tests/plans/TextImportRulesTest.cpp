/*
 * Exercises the rules that turn imported free text into recipe data. ReadIngredientLines splits
 * lines into amount, unit and name. FieldPassage cuts a passage from a text and normalises its
 * breaks, and ApplyTextField stores a passage in a TRecipe by field code. WriteTextTemplate and
 * ReadTextTemplate carry each field's start and length through a TIniList, and reading clamps the
 * positions to the length of the text at hand.
 */
#include "plans/TextImportRules.h"

#include "model/FieldCodes.h"
#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/Recipe.h"
#include "model/RecipePart.h"
#include "util/IniList.h"

#include <gtest/gtest.h>

namespace {

// Builds the expected ingredient from UTF-8 literals, so cases holding umlauts or ½ compare equal
// as QStrings.
TTextIngredient ingredient(double amount, const char *unit, const char *name)
{
    return {amount, QString::fromUtf8(unit), QString::fromUtf8(name)};
}

// Gives every slot the code of its own position, TextFieldCode(i) for slot i, and places only the
// slot at index; every other slot keeps its default start and length.
std::array<TTextField, TextFieldCount> fieldsWith(int index, int start, int length)
{
    std::array<TTextField, TextFieldCount> fields;
    for (int i = 0; i < TextFieldCount; ++i)
        fields[std::size_t(i)].FieldCode = TextFieldCode(i);
    fields[std::size_t(index)].StartPos = start;
    fields[std::size_t(index)].Length = length;
    return fields;
}

} // namespace

TEST(TextImportRules, IngredientLinesGiveAmountUnitAndName)
{
    // The cases show how amounts are read. "1 3/4" adds up to 1 + 0.75 = 1.75. A dot before three
    // digits groups thousands, so "1.250" is 1250, while "1.5" stays 1.5. Eight digits (12345678)
    // are more than an ingredient holds and fall back into the name, but seven (9999999) are kept.
    // A comma repeats the amount and unit for each name unless the comma is inside quotes.
    const struct {
        const char *line;
        std::vector<TTextIngredient> expected;
    } cases[] = {
        {"200 g Mehl", {ingredient(200, "g", "Mehl")}},
        {"1/2 TL Salz", {ingredient(0.5, "TL", "Salz")}},
        // The second word is always the unit.
        {"½ Zitrone", {ingredient(0.5, "Zitrone", "")}},
        {"Salz und Pfeffer", {ingredient(0, "", "Salz und Pfeffer")}},
        {"100 g Mehl, Zucker", {ingredient(100, "g", "Mehl"), ingredient(100, "g", "Zucker")}},
        // Two blanks leave the unit empty; the unit word joins the name.
        {"200  g Mehl", {ingredient(200, "", "g Mehl")}},
        {"1,5 kg \"Kartoffeln, festkochend\"", {ingredient(1.5, "kg", "\"Kartoffeln, festkochend\"")}},
        {"  \n   \n", {}},
        {"3 Eier\n\n  250 ml Milch  ", {ingredient(3, "Eier", ""), ingredient(250, "ml", "Milch")}},
        // Amounts as cooks write them: a whole number and a fraction stay one amount.
        {"1 1/2 Zitronen", {ingredient(1.5, "Zitronen", "")}},
        {"1½ Zitronen", {ingredient(1.5, "Zitronen", "")}},
        {"1 ½ Zitronen", {ingredient(1.5, "Zitronen", "")}},
        {"3 / 4 l Milch", {ingredient(0.75, "l", "Milch")}},
        {"1 3/4 l Milch", {ingredient(1.75, "l", "Milch")}},
        {"1.5 kg Mehl", {ingredient(1.5, "kg", "Mehl")}},
        {"1.250 g Mehl", {ingredient(1250, "g", "Mehl")}},
        {"1 2 Eier", {ingredient(1, "2", "Eier")}},
        // A range or slip is no amount: the line is the name.
        {"2-3 Zwiebeln", {ingredient(0, "", "2-3 Zwiebeln")}},
        {"1/2-1 TL Salz", {ingredient(0, "", "1/2-1 TL Salz")}},
        {"0 g Salz", {ingredient(0, "", "0 g Salz")}},
        // An amount no ingredient holds stays in the name with its unit.
        {"12345678 g Salz", {ingredient(0, "", "12345678 g Salz")}},
        {"9999999 g Salz", {ingredient(9999999, "g", "Salz")}},
    };
    // Streams the input line into the failure message, so a broken case can be told apart from the
    // rest of the table.
    for (const auto &c : cases)
        EXPECT_EQ(ReadIngredientLines(QString::fromUtf8(c.line)), c.expected) << c.line;
}

TEST(TextImportRules, PassagesTurnBarsAndBreaksIntoLinesAndFillTheRecipe)
{
    // "apfelkuchen mit sahne" is 21 characters, so index 21 is the newline and the second passage
    // starts at 22 with 'A'.
    const QString text = QStringLiteral("apfelkuchen mit sahne\nA|B\tC\u2029D");
    EXPECT_EQ(FieldPassage(text, 0, 21), QStringLiteral("apfelkuchen mit sahne"));
    // A length of 100 runs past the text and is cut at its end; '|' and U+2029 become newlines and
    // the tab becomes a blank.
    EXPECT_EQ(FieldPassage(text, 22, 100), QStringLiteral("A\nB C\nD"));

    TRecipe recipe;
    // The name is trimmed and every word capitalised.
    ApplyTextField(recipe, FieldCode::Name, QStringLiteral("  apfelkuchen mit sahne "));
    EXPECT_EQ(recipe.Name(), QStringLiteral("Apfelkuchen Mit Sahne"));
    ApplyTextField(recipe, FieldCode::Comment, QStringLiteral("Erste\nZweite"));
    EXPECT_EQ(recipe.Comment(), QStringLiteral("Erste\nZweite"));
    // The blank line yields no operation, so two remain, each trimmed; index 1 is the second.
    ApplyTextField(recipe, FieldCode::OperationSkill, QStringLiteral("Teig kneten.\n\n  Backen. "));
    ASSERT_EQ(recipe.OperationCount(), 2);
    EXPECT_EQ(recipe.GetOperation(1)->Text(), QStringLiteral("Backen."));
    // Goes through the same ingredient rules as above, so the comma gives Zucker the 100 g of
    // Mehl.
    ApplyTextField(recipe, FieldCode::IngredientAmount, QStringLiteral("100 g Mehl, Zucker"));
    ASSERT_EQ(recipe.IngredientCount(), 2);
    EXPECT_EQ(recipe.GetIngredient(1)->Name(), QStringLiteral("Zucker"));
    EXPECT_DOUBLE_EQ(recipe.GetIngredient(1)->Amount(), 100);
    // Side dishes become titles of their own instead of being dropped.
    ApplyTextField(recipe, FieldCode::Supplements, QStringLiteral("Reis\nSalat"));
    ASSERT_EQ(recipe.PartCount(), 2);
    EXPECT_EQ(recipe.GetPart(1)->Title(), QStringLiteral("Salat"));
    // The offset from FirstUserField picks user field 2, and the value is trimmed.
    ApplyTextField(recipe, FieldCode::FirstUserField + 2, QStringLiteral(" Oma "));
    EXPECT_EQ(recipe.GetUserField(2), QStringLiteral("Oma"));
}

TEST(TextImportRules, TemplateWritesEveryFieldAndReadsWithinTheText)
{
    TIniList ini;
    WriteTextTemplate(fieldsWith(10, 30, 12), ini);
    const QStringList lines = ini.Lines();
    // At least one header line plus four lines for each of the 13 fields.
    ASSERT_GE(lines.size(), 1 + 13 * 4);
    EXPECT_EQ(lines.first(), QStringLiteral("; NoTitle"));
    // Section names in slot order; slot 10 is "40", the section edited below, and slot 12 is
    // "201".
    const QStringList expectedCodes{"50", "73", "74", "75", "68", "100", "101",
                                    "102", "103", "104", "40", "46", "201"};
    QStringList codes;
    for (const QString &line : lines) {
        // mid strips the brackets: "[50]" has size 4, so mid(1, 2) is "50".
        if (line.startsWith(QLatin1Char('[')))
            codes << line.mid(1, line.size() - 2);
    }
    EXPECT_EQ(codes, expectedCodes);
    EXPECT_TRUE(lines.contains(QStringLiteral("StartPos=30")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Length=12")));
    // The first section is preceded by an empty line.
    EXPECT_EQ(lines.at(lines.indexOf(QStringLiteral("[50]")) - 1), QString());

    std::array<TTextField, TextFieldCount> read;
    // A text of 100 covers the whole passage 30 + 12 = 42, so it comes back unchanged.
    ReadTextTemplate(ini, 100, read);
    EXPECT_EQ(read[10].StartPos, 30);
    EXPECT_EQ(read[10].Length, 12);
    EXPECT_EQ(read[0].Length, 0);
    EXPECT_EQ(read[12].FieldCode, 201);
    // A shorter text cuts the passage; one that starts beyond it or negative
    // values leave the field unassigned.
    ReadTextTemplate(ini, 35, read);
    // A text of 35 leaves 35 - 30 = 5 characters of the passage.
    EXPECT_EQ(read[10].Length, 5);
    ReadTextTemplate(ini, 30, read);
    // With a start equal to the text length nothing remains, so the length is 0.
    EXPECT_EQ(read[10].Length, 0);
    // Writes a negative start into section "40", which is slot 10.
    ini.WriteInteger(QStringLiteral("40"), QStringLiteral("StartPos"), -4);
    ReadTextTemplate(ini, 100, read);
    EXPECT_EQ(read[10].Length, 0);
}
