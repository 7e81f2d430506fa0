#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "store/ExchangeImport.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(TData::StrUSUnits().size(), 23);
}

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
    };
    for (const auto &c : cases) {
        QString name = QString::fromUtf8(c.item);
        QString form = QStringLiteral("alt");
        SplitIngredientForm(name, form);
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.item;
        EXPECT_EQ(form, QString::fromUtf8(c.form)) << c.item;
    }
}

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

TEST(PreparationSteps, KeepsTheTextAfterTheLastSentence)
{
    EXPECT_EQ(PreparationSteps(QStringLiteral("Zwiebeln würfeln.  Ca. 10 Min. dünsten. Servieren")),
              (QStringList{QStringLiteral("Zwiebeln würfeln."), QStringLiteral("Ca. 10 Min. dünsten."),
                           QStringLiteral("Servieren")}));
    EXPECT_EQ(PreparationSteps(QStringLiteral("Kochen. ")), QStringList{QStringLiteral("Kochen.")});
    EXPECT_TRUE(PreparationSteps(QStringLiteral("   ")).isEmpty());

    // No step loses text to the limit of a step's text.
    const QString longSentence = QStringLiteral("Rühren und ").repeated(40) + QStringLiteral("fertig.");
    const QStringList steps = PreparationSteps(longSentence);
    ASSERT_EQ(steps.size(), 2);
    EXPECT_LE(steps[0].size(), TOperation::TextWidth);
    EXPECT_EQ(steps.join(QLatin1Char(' ')), longSentence);
}

TEST(IsRezKonvUnit, KnowsTheWholeWordsWithoutCase)
{
    EXPECT_EQ(TData::StrRezKonvUnits().size(), 224);
    EXPECT_EQ(TData::StrRezKonvUnits().first(), QStringLiteral("bag"));
    for (const char *word : {"bag", "Gramm", "gramm", "PRISE", "geh. EL", "Stängel", "STÄNGEL", "Zweige", "x"})
        EXPECT_TRUE(TData::IsRezKonvUnit(QString::fromUtf8(word))) << word;
    for (const char *word : {"g", "Gramms", "Prisen ", "EL", ""})
        EXPECT_FALSE(TData::IsRezKonvUnit(QString::fromUtf8(word))) << word;
}

TEST(ExchangeImport, GivesNewRecipesTheGroupSourceAndIngredientRules)
{
    TRecipeGroupList groups;
    TRecipeList target;
    target.SetGroups(&groups);
    TExchangeImport import(target, QStringLiteral("Neu"), QStringLiteral("Zeitschrift"),
                           TImportOption::ConvertUSUnits, nullptr);
    TRecipe *first = import.NewRecipe();
    TRecipe *second = import.NewRecipe();
    ASSERT_EQ(groups.Count(), 1);
    EXPECT_EQ(first->GetGroupName(0), QStringLiteral("Neu"));
    EXPECT_EQ(second->GetGroupName(0), QStringLiteral("Neu"));
    EXPECT_EQ(second->Source(), QStringLiteral("Zeitschrift"));

    import.AddIngredient(*first, {ReadExchangeAmount(u"1-2"), QStringLiteral("oz"), QStringLiteral("Mandeln"),
                                  QStringLiteral("gehackt"), QStringLiteral("Belag")});
    const TIngredient &ingredient = *first->GetIngredient(0);
    EXPECT_NEAR(ingredient.Amount(), 28.34952312, 1e-9);
    EXPECT_EQ(ingredient.Unit(), QStringLiteral("g"));
    EXPECT_EQ(ingredient.Form(), QStringLiteral("bis 56,70, gehackt"));
    EXPECT_EQ(ingredient.Group(), QStringLiteral("Belag"));

    import.AddSteps(*first, QStringLiteral("Rühren. Backen"), QStringLiteral("Teig"));
    ASSERT_EQ(first->OperationCount(), 2);
    EXPECT_EQ(first->GetOperation(1)->Text(), QStringLiteral("Backen"));
    EXPECT_EQ(first->GetOperation(1)->Group(), QStringLiteral("Teig"));
    target.SetGroups(nullptr);
}
