/*
 * Tests the helpers and the TExchangeImport object that turn recipe exchange text into recipe
 * ingredients and steps. The helpers covered are US unit conversion, splitting an ingredient item
 * into name and form, reading amounts with fractions and ranges, and removing control characters.
 * Most tests run a table of cases and stream the input text into each expectation so that a
 * failure names its case. The importer tests build a TExchangeImport over a TRecipeList, take
 * recipes from NewRecipe, feed them steps or ingredients, and read back the operations and
 * ingredients. Step splitting is also checked against NextSentenceEnd, so AddSteps must cut text
 * exactly where that function finds sentence ends.
 */
#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "model/SharedText.h"
#include "store/Data.h"
#include "store/ExchangeImport.h"
#include "util/ProgramUtilities.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

// ConvertUSUnit changes unit and amount in place. Matching is case-sensitive: "oz" converts but
// "OZ" stays. Unknown units, including the empty one, pass through unchanged. Some units only get
// a German name ("T" becomes "EL" and keeps amount 1), while weights are scaled: 2 oz gives
// 56.69904624 g, which is 28.34952312 g per ounce, and 0.5 lb gives 226.796185 g.
TEST(ConvertUSUnit, ConvertsByTheTableWithCase)
{
    const struct {
        const char *unit;
        double amount;
        const char *expectedUnit;
        double expectedAmount;
    } cases[] = {
        {"oz", 2, "g", 56.69904624},
        {"T", 1, "EL", 1},
        {"t", 3, "TL", 3},
        {"lb", 0.5, "g", 226.796185},
        {"c", 2, "Tasse(n)", 2},
        {"sm", 2, "sm", 2},
        {"md", 1, "md", 1},
        {"lg", 3, "lg", 3},
        {"pn", 2, "ml", 1.2322304},
        {"dr", 10, "ml", 0.6161152},
        {"OZ", 2, "OZ", 2},
        {"Prise", 1, "Prise", 1},
        {"", 1, "", 1},
    };
    for (const auto &c : cases) {
        QString unit = QString::fromUtf8(c.unit);
        double amount = c.amount;
        TData::ConvertUSUnit(unit, amount);
        EXPECT_EQ(unit, QString::fromUtf8(c.expectedUnit)) << c.unit;
        EXPECT_NEAR(amount, c.expectedAmount, 1e-9) << c.unit;
    }
    // The US unit table holds 23 strings, so adding or dropping an entry breaks this count.
    EXPECT_EQ(TData::StrUSUnits().size(), 23);
}

// The cases show the rules. Bracketed text becomes the form, and text after the bracket is
// appended with ", ". A leading bracket leaves the rest as the name. A semicolon also starts the
// form, and an unclosed bracket takes the rest of the item. Empty brackets, empty pieces and
// trailing separators leave nothing behind.
TEST(SplitIngredientForm, SplitsNameAndForm)
{
    const struct {
        const char *item;
        const char *name;
        const char *form;
    } cases[] = {
        {"Mehl (Type 405)", "Mehl", "Type 405"},
        {"Mehl (Type 405) gesiebt", "Mehl", "Type 405, gesiebt"},
        {"(4-oz) blanched almonds", "blanched almonds", "4-oz"},
        {"Zucker; fein", "Zucker", "fein"},
        {"Butter (weich", "Butter", "weich"},
        {"Eier () verquirlt", "Eier", "verquirlt"},
        {"Salz", "Salz", ""},
        {"Butter (or margarine), softened", "Butter", "or margarine, softened"},
        {"Brot (frisch;) , in Scheiben", "Brot", "frisch, in Scheiben"},
        {"Zwiebel ( , ) ,", "Zwiebel", ""},
        {"Zucker; fein;", "Zucker", "fein"},
        {"(klein), Zwiebeln", "Zwiebeln", "klein"},
    };
    for (const auto &c : cases) {
        QString name = QString::fromUtf8(c.item);
        // The form starts as "alt" so the test shows the call replaces it: "Salz" must end with an
        // empty form, not "alt".
        QString form = QStringLiteral("alt");
        SplitIngredientForm(name, form);
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.item;
        EXPECT_EQ(form, QString::fromUtf8(c.form)) << c.item;

        // The form joins its two pieces.
        const QString item = QString::fromUtf8(c.item);
        // SplitIngredientFormParts returns the pieces as views. For example, "Mehl (Type 405)
        // gesiebt" gives Form "Type 405" and FormMore "gesiebt", whose join must equal the string
        // form.
        const TIngredientFormParts parts = SplitIngredientFormParts(item);
        EXPECT_EQ(parts.Name, name) << c.item;
        const QStringList pieces{parts.Form.toString(), parts.FormMore.toString()};
        // With no FormMore only Form is compared, so a lone form never gains a trailing ", ".
        EXPECT_EQ(parts.FormMore.isEmpty() ? pieces.first() : pieces.join(QStringLiteral(", ")), form) << c.item;
    }
}

// Comma and dot decimals, a/b fractions, mixed numbers and fraction characters are read. A dash
// makes a range: Value is the lower end and RangeEndText keeps the upper end as written, so "1-1
// 1/2" gives 1 and "1 1/2". Text that is not a number, a zero divisor and "1,2,3" all give 0 with
// no range end.
TEST(ReadExchangeAmount, ReadsNumbersFractionsAndRanges)
{
    const struct {
        const char *text;
        double value;
        const char *rangeEnd;
    } cases[] = {
        {"2", 2, ""},
        {"1,5", 1.5, ""},
        {"0.25", 0.25, ""},
        {"1/2", 0.5, ""},
        {"1 1/2", 1.5, ""},
        {"1½", 1.5, ""},
        {"¾", 0.75, ""},
        {"1-2", 1, "2"},
        {"1/2-1", 0.5, "1"},
        {"1-1 1/2", 1, "1 1/2"},
        {" 3 - 4 ", 3, "4"},
        {"", 0, ""},
        {"etwas", 0, ""},
        {"1/0", 0, ""},
        {"1,2,3", 0, ""},
    };
    for (const auto &c : cases) {
        const TExchangeAmount amount = ReadExchangeAmount(QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(amount.Value, c.value) << c.text;
        EXPECT_EQ(amount.RangeEndText, QString::fromUtf8(c.rangeEnd)) << c.text;
    }
}

// A range end is taken only from "(-n)" at the very start of the item, and then rest moves past
// the bracket and its blank. Nothing changes for a zero amount, an end below the amount (3 then
// -2), bracket text not starting with a dash, a non-number, an unclosed bracket, or a bracket
// later in the item. Value is never altered.
TEST(TakeBracketedRangeEnd, ReadsTheUpperEndInBracketsAfterTheAmount)
{
    const struct {
        double amount;
        const char *item;
        const char *rangeEnd;
        const char *rest;
    } cases[] = {
        {2, "(-3) Knoblauchzehen", "3", "Knoblauchzehen"},
        {1, "( - 1 1/2 ) Butter", "1 1/2", "Butter"},
        {1, "(-1.5) Butter", "1.5", "Butter"},
        {0, "(-3) Knoblauchzehen", "", "(-3) Knoblauchzehen"},
        {3, "(-2) Eier", "", "(-2) Eier"},
        {2, "(4-oz) cans", "", "(4-oz) cans"},
        {2, "(-x) Eier", "", "(-x) Eier"},
        {2, "(-3 Eier", "", "(-3 Eier"},
        {2, "Eier (-3)", "", "Eier (-3)"},
    };
    for (const auto &c : cases) {
        TExchangeAmount amount;
        amount.Value = c.amount;
        const QString item = QString::fromUtf8(c.item);
        QStringView rest = item;
        TakeBracketedRangeEnd(amount, rest);
        EXPECT_EQ(amount.Value, c.amount) << c.item;
        EXPECT_EQ(amount.RangeEndText, QString::fromUtf8(c.rangeEnd)) << c.item;
        EXPECT_EQ(rest.toString(), QString::fromUtf8(c.rest)) << c.item;
    }
    // A range written with a dash keeps its end.
    TExchangeAmount range = ReadExchangeAmount(u"1-2");
    QStringView item = u"(-3) Eier";
    TakeBracketedRangeEnd(range, item);
    EXPECT_EQ(range.RangeEndText, QStringLiteral("2"));
    EXPECT_EQ(item, u"(-3) Eier");
}

// C0 controls other than tab, CR and LF are removed, as are DEL and 0x80 to 0x9F. 0xA0 and above
// stay. HasControlCharacters must be true exactly when removal changes the text, both for lines
// longer than 32 characters and for a long line with nothing to remove.
TEST(WithoutControlCharacters, KeepsTabsAndLineBreaksOnly)
{
    const struct {
        const char16_t *text;
        const char16_t *kept;
    } cases[] = {
        {u"Apfel\x14kuchen", u"Apfelkuchen"},
        {u"\x01\x02\x1F", u""},
        {u"a\tb\r\nc", u"a\tb\r\nc"},
        {u"Ende\x7F", u"Ende"},
        {u"\x85\x9F\xA0\xE4", u"\xA0\xE4"},
        {u"Ohne", u"Ohne"},
        {u"Eine Zeile, die l\xE4nger ist als ein Block von zweiunddrei\xDFig Zeichen\x1A",
         u"Eine Zeile, die l\xE4nger ist als ein Block von zweiunddrei\xDFig Zeichen"},
        {u"Eine Zeile, die l\xE4nger ist als ein Block von 32 Zeichen, ~\tohne", u"Eine Zeile, die l\xE4nger ist als ein Block von 32 Zeichen, ~\tohne"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(WithoutControlCharacters(text), QString::fromUtf16(c.kept)) << text.toStdString();
        EXPECT_EQ(HasControlCharacters(text), text != QString::fromUtf16(c.kept)) << text.toStdString();
    }
}

// AddSteps makes one operation per sentence and trims blanks. "Ca.", "Min.", a decimal such as
// "1.5", dots inside addresses and a dot inside brackets do not end a sentence. A final sentence
// without a mark is kept, and blank-only text gives no step.
TEST(ExchangeImport, MakesOneStepPerSentenceAndKeepsTheRest)
{
    const struct {
        const char *preparation;
        QStringList steps;
    } cases[] = {
        {"Zwiebeln würfeln.  Ca. 10 Min. dünsten. Servieren",
         {"Zwiebeln würfeln.", "Ca. 10 Min. dünsten.", "Servieren"}},
        {"Kochen. ", {"Kochen."}},
        {"   ", {}},
        {"Fragen an steelman@execpc.com. Mehr auf www.example.com/rezepte.html lesen.",
         {"Fragen an steelman@execpc.com.", "Mehr auf www.example.com/rezepte.html lesen."}},
        {"Gemüse (maybe broccoli.) 1.5 Stunden kochen! Fertig? Ja",
         {"Gemüse (maybe broccoli.)", "1.5 Stunden kochen!", "Fertig?", "Ja"}},
    };
    TRecipeList target;
    // One importer with empty group and source texts and no options serves every case; each case
    // writes into a fresh recipe from NewRecipe.
    TExchangeImport import(target, QString(), QString(), {}, nullptr, 0);
    for (const auto &c : cases) {
        TRecipe &recipe = *import.NewRecipe();
        import.AddSteps(recipe, QString::fromUtf8(c.preparation), QString());
        QStringList steps;
        for (int i = 0; i < recipe.OperationCount(); ++i)
            steps.append(recipe.GetOperation(i)->Text());
        EXPECT_EQ(steps, c.steps) << c.preparation;
    }

    // No step loses text to the limit of a step's text.
    TRecipe &recipe = *import.NewRecipe();
    // 40 times "Rühren und " (11 characters) plus "fertig." makes a 447-character sentence. It
    // must become exactly two steps, the first within TextWidth, and joining them with one blank
    // must give the sentence back unchanged.
    const QString longSentence = QStringLiteral("Rühren und ").repeated(40) + QStringLiteral("fertig.");
    import.AddSteps(recipe, longSentence, QString());
    ASSERT_EQ(recipe.OperationCount(), 2);
    EXPECT_LE(recipe.GetOperation(0)->Text().size(), TOperation::TextWidth);
    EXPECT_EQ(recipe.GetOperation(0)->Text() + QLatin1Char(' ') + recipe.GetOperation(1)->Text(), longSentence);
}

// Marks at every place of a long text, ending a sentence or not, split it
// where the sentence rule says.
TEST(ExchangeImport, SplitsALongTextAtEverySentenceEnd)
{
    // The marks mix true sentence ends with abbreviations, a time, a decimal and a closing bracket
    // after a dot.
    const QString marks[] = {QStringLiteral("."), QStringLiteral("!"), QStringLiteral("?"), QStringLiteral(".\""),
                             QStringLiteral(" ca."), QStringLiteral(" 10 Min."), QStringLiteral(" 1.5"),
                             QStringLiteral(".)")};
    QString preparation;
    // Word i has i % 37 + 1 letters, followed by mark i % 8 and one or two blanks, so each mark
    // meets many word lengths and both gap sizes.
    for (int i = 0; i < 200; ++i)
        preparation += QString(i % 37 + 1, QChar(u'a' + i % 26)) + marks[i % 8] + QString(1 + i % 2, u' ');
    preparation += QStringLiteral("Rest ohne Ende");
    QStringList expected;
    qsizetype start = 0;
    // The expected steps come from NextSentenceEnd itself. Each end found is where the next search
    // starts, and a negative result means there are no more ends. AddSteps must therefore cut at
    // exactly these places.
    for (qsizetype end = NextSentenceEnd(preparation, 0); end >= 0; end = NextSentenceEnd(preparation, end)) {
        expected.append(preparation.mid(start, end - start).trimmed());
        start = end;
    }
    expected.append(preparation.mid(start).trimmed());
    // More than 100 pieces proves that many of the marks really ended sentences, so the comparison
    // is not trivially one long step.
    ASSERT_GT(expected.size(), 100);

    TRecipeList target;
    TExchangeImport import(target, QString(), QString(), {}, nullptr, 0);
    TRecipe &recipe = *import.NewRecipe();
    import.AddSteps(recipe, preparation, QString());
    QStringList steps;
    for (int i = 0; i < recipe.OperationCount(); ++i)
        steps.append(recipe.GetOperation(i)->Text());
    EXPECT_EQ(steps, expected);
}

// Passing a span of paragraphs must give the same steps and groups as calling AddSteps on each
// paragraph in turn. The cases include no paragraphs, blank and empty ones, and long sentences
// that get split, all after an ungrouped step "Vorher.".
TEST(ExchangeImport, ParagraphsAddedTogetherGiveTheStepsOfEachInTurn)
{
    const QString longSentence = QStringLiteral("Rühren und ").repeated(40) + QStringLiteral("fertig.");
    const std::vector<QStringList> cases = {
        {},
        {QStringLiteral("Zwiebeln würfeln. Dünsten"), QStringLiteral("Servieren.")},
        {QStringLiteral("   "), QString(), QStringLiteral("Kochen. ")},
        {longSentence, QStringLiteral("Abkühlen lassen. Schneiden! Fertig?"), longSentence},
    };
    TRecipeList target;
    TExchangeImport import(target, QString(), QString(), {}, nullptr, 0);
    // Each step is written as "group|text" so that a wrong group shows as well as wrong text.
    const auto stepsOf = [](const TRecipe &recipe) {
        QStringList steps;
        for (int i = 0; i < recipe.OperationCount(); ++i)
            steps.append(recipe.GetOperation(i)->Group() + QLatin1Char('|') + recipe.GetOperation(i)->Text());
        return steps;
    };
    for (const QStringList &paragraphs : cases) {
        TRecipe &oneByOne = *import.NewRecipe();
        import.AddSteps(oneByOne, QStringLiteral("Vorher."), QString());
        for (const QString &paragraph : paragraphs)
            import.AddSteps(oneByOne, paragraph, QStringLiteral("Teig"));
        TRecipe &together = *import.NewRecipe();
        import.AddSteps(together, QStringLiteral("Vorher."), QString());
        import.AddSteps(together, std::span(paragraphs.constData(), std::size_t(paragraphs.size())), QStringLiteral("Teig"));
        EXPECT_EQ(stepsOf(together), stepsOf(oneByOne)) << paragraphs.join(QLatin1Char('/')).toStdString();
    }
}

// Units and groups a reader holds as shared texts are trimmed, converted and
// fitted to their fields as any others.
TEST(ExchangeImport, SharedUnitsAndGroupsAreTrimmedConvertedAndFitted)
{
    // Each long value is three characters past its field width, so it must come back cut to
    // exactly UnitWidth or TextWidth.
    const QString longUnit = QString(TIngredient::UnitWidth, QLatin1Char('u')) + QStringLiteral("xyz");
    const QString longGroup = QString(TIngredient::TextWidth, QLatin1Char('g')) + QStringLiteral("xyz");
    const struct {
        TImportOptions Options;
        QString Unit;
        QString Group;
        QString KeptUnit;
        QString KeptGroup;
        double Amount;
    } cases[] = {
        {{}, QStringLiteral("EL"), QStringLiteral("Teig"), QStringLiteral("EL"), QStringLiteral("Teig"), 2},
        {{}, QStringLiteral(" TL\u00a0"), QStringLiteral(" Belag "), QStringLiteral("TL"), QStringLiteral("Belag"), 2},
        {{}, longUnit, longGroup, longUnit.left(TIngredient::UnitWidth), longGroup.left(TIngredient::TextWidth), 2},
        {{}, QString(), QString(), QString(), QString(), 2},
        {TImportOption::ConvertUSUnits, QStringLiteral("oz "), QString(), QStringLiteral("g"), QString(), 56.69904624},
        {TImportOption::ConvertUSUnits, QStringLiteral("EL"), QStringLiteral("Teig"), QStringLiteral("EL"),
         QStringLiteral("Teig"), 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Unit.toStdString() + "|" + c.Group.toStdString());
        TRecipeList target;
        TExchangeImport import(target, QString(), QString(), c.Options, nullptr, 0);
        // AddIngredientWithShared takes unit and group as TSharedText. Blanks are trimmed,
        // including a no-break space. Conversion happens only with ConvertUSUnits and after
        // trimming: "oz " with amount 2 gives "g" and 56.69904624.
        TRecipe &recipe = *import.NewRecipe();
        import.AddIngredientWithShared(recipe, ReadExchangeAmount(u"2"), TSharedText(c.Unit), u" Mehl ", u" fein ",
                                       TSharedText(c.Group));
        // Asserted first so that GetIngredient(0) is only dereferenced when the ingredient exists.
        ASSERT_EQ(recipe.IngredientCount(), 1);
        const TIngredient &ingredient = *recipe.GetIngredient(0);
        EXPECT_EQ(ingredient.Unit(), c.KeptUnit);
        EXPECT_EQ(ingredient.Group(), c.KeptGroup);
        EXPECT_NEAR(ingredient.Amount(), c.Amount, 1e-9);
        EXPECT_EQ(ingredient.Name(), QStringLiteral("Mehl"));
        EXPECT_EQ(ingredient.Form(), QStringLiteral("fein"));
    }
}

// The RezKonv unit table has 224 entries, starting with "bag". Lookup matches whole entries
// without regard to case, umlauts included ("STÄNGEL"). Plurals, trailing blanks, the empty
// string, "g" and "EL" are not entries.
TEST(IsRezKonvUnit, KnowsTheWholeWordsWithoutCase)
{
    EXPECT_EQ(TData::StrRezKonvUnits().size(), 224);
    EXPECT_EQ(TData::StrRezKonvUnits().first(), QStringLiteral("bag"));
    for (const char *word : {"bag", "Gramm", "gramm", "PRISE", "geh. EL", "Stängel", "STÄNGEL", "Zweige", "x"})
        EXPECT_TRUE(TData::IsRezKonvUnit(QString::fromUtf8(word))) << word;
    for (const char *word : {"g", "Gramms", "Prisen ", "EL", ""})
        EXPECT_FALSE(TData::IsRezKonvUnit(QString::fromUtf8(word))) << word;
}

// Both recipes from NewRecipe share one recipe group named by the importer, which is added to the
// list's group list once, and each recipe gets the importer's source.
TEST(ExchangeImport, GivesNewRecipesTheGroupSourceAndIngredientRules)
{
    TRecipeGroupList groups;
    TRecipeList target;
    target.SetGroups(&groups);
    TExchangeImport import(target, QStringLiteral("Neu"), QStringLiteral("Zeitschrift"),
                           TImportOption::ConvertUSUnits, nullptr, 0);
    TRecipe *first = import.NewRecipe();
    TRecipe *second = import.NewRecipe();
    ASSERT_EQ(groups.Count(), 1);
    EXPECT_EQ(first->GetGroupName(0), QStringLiteral("Neu"));
    EXPECT_EQ(second->GetGroupName(0), QStringLiteral("Neu"));
    EXPECT_EQ(second->Source(), QStringLiteral("Zeitschrift"));

    import.AddIngredient(*first, {ReadExchangeAmount(u"1-2"), QStringLiteral(" oz "), QStringLiteral("Mandeln "),
                                  QStringLiteral(" gehackt"), QStringLiteral("Belag ")});
    // For "1-2 oz" with conversion on, the lower end becomes 28.34952312 g. The upper end, 2 oz,
    // is written into the form as "bis 56,70" with a comma and two decimals, ahead of the given
    // form. Name, form and group are trimmed.
    const TIngredient &ingredient = *first->GetIngredient(0);
    EXPECT_EQ(ingredient.Name(), QStringLiteral("Mandeln"));
    EXPECT_NEAR(ingredient.Amount(), 28.34952312, 1e-9);
    EXPECT_EQ(ingredient.Unit(), QStringLiteral("g"));
    EXPECT_EQ(ingredient.Form(), QStringLiteral("bis 56,70, gehackt"));
    EXPECT_EQ(ingredient.Group(), QStringLiteral("Belag"));

    import.AddSteps(*first, QStringLiteral("Rühren. Backen"), QStringLiteral("Teig"));
    // The first step, "Rühren.", has index 0; "Backen" is the second and carries the group passed
    // to AddSteps.
    ASSERT_EQ(first->OperationCount(), 2);
    EXPECT_EQ(first->GetOperation(1)->Text(), QStringLiteral("Backen"));
    EXPECT_EQ(first->GetOperation(1)->Group(), QStringLiteral("Teig"));
    target.SetGroups(nullptr);
}
