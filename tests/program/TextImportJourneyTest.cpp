#include "ControlLookup.h"
#include "EventRuns.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "TestEnvironment.h"

#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/Recipe.h"
#include "plans/ImportTextDlg.h"
#include "app/RecMainForm.h"
#include "app/RecipeListView.h"
#include "controls/RadioGroup.h"
#include "model/RecipeList.h"
#include "platform/MachineFaults.h"
#include "recipes/SearchRecDlg.h"
#include "recipes/UnitsReplaceDlg.h"

#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

namespace {

// The passage of the dialog's text selected and assigned to the field, as the user does.
void markPassage(TImportTextDlg &dialog, int start, qsizetype length, int field)
{
    auto &text = ControlNamed<QTextEdit>(dialog, "rEText");
    QTextCursor cursor = text.textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + int(length), QTextCursor::KeepAnchor);
    text.setTextCursor(cursor);
    dialog.FieldButton(field)->click();
}

// "Rezept › Importieren › Aus Textdatei.." on a file holding the recipe's name
// and its ingredient lines: the first line is marked as the name, the rest as
// the ingredients, and the import runs; the unit correction it offers is
// cancelled.
void importFromTextFile(TProgramScope &scope, const QString &name, const QString &ingredients,
                        bool offersUnits = true)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("rezept.txt"));
    ASSERT_TRUE(TestEnvironment::writeFile(file, QStringLiteral("%1\n%2\n").arg(name, ingredients).toUtf8()));
    ModalTesting::whenShown<TImportTextDlg>([&](TImportTextDlg &dialog) {
        markPassage(dialog, 0, name.size(), 0);
        markPassage(dialog, int(name.size()) + 1, ingredients.size(), 10);
        if (offersUnits)
            ModalTesting::whenShown<TUnitsReplaceDlg>(
                [](TUnitsReplaceDlg &units) { ControlNamed<QPushButton>(units, "btnCancel").click(); });
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    scope.prompts.AnswerFile(file);
    scope.action("mItemRezImpTextdatei")->trigger();
}

// "amount unit name -> food" of each ingredient, joined by "|".
std::string importedIngredientLines(const TRecipe &recipe)
{
    QStringList lines;
    for (int i = 0; i < recipe.IngredientCount(); ++i) {
        const TIngredient &ingredient = *recipe.GetIngredient(i);
        const TFood *food = ingredient.Food();
        lines << QStringLiteral("%1 %2 %3 -> %4")
                     .arg(ingredient.Amount())
                     .arg(ingredient.Unit(), ingredient.Name(), food ? food->Name() : QStringLiteral("-"));
    }
    return lines.join(QLatin1Char('|')).toStdString();
}

} // namespace

// "Rezept › Importieren › Aus Textdatei..": a word after the amount that is no
// unit names the ingredient, and ingredients named like a food of the food
// table are linked to it, as lines typed in the editor are.
TEST(TextImportJourney, AWordThatIsNoUnitIsTheNameAndFoodsAreLinked)
{
    const QString ingredients = QStringLiteral("3 Ei\n250 g Weizenmehl\n1 Liter Vollmilch\n2 EL Butter\n1 Prise Salz");
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-text-import"))});
    TProgramScope::waitForTheStartInfoToGo();
    for (const char *food : {"Ei", "Weizenmehl", "Vollmilch", "Butter", "Salz"})
        ASSERT_NE(scope.data().Foods().FindByName(QString::fromUtf8(food)), nullptr) << food;

    // Abbreviations stay units: the import's unit correction offers their unit.
    importFromTextFile(scope, QStringLiteral("Omas Pfannkuchen"), ingredients);

    const TRecipe *recipe = scope.data().Recipes().FindByName(QStringLiteral("Omas Pfannkuchen"));
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(importedIngredientLines(*recipe),
              "3  Ei -> Ei|250 g Weizenmehl -> Weizenmehl|1 Liter Vollmilch -> Vollmilch|2 EL Butter -> Butter|"
              "1 Prise Salz -> Salz");
}

// Amounts as a cook writes them: "1 1/2 Zitronen" is 1,5 lemons, not one
// "1/2 Zitronen", and a line whose amount is a range stays whole as the name;
// neither adds a food named by an amount to the food table.
TEST(TextImportJourney, AmountsAreReadAsCooksWriteThemAndNameNoFood)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-text-import-amounts"))});
    TProgramScope::waitForTheStartInfoToGo();
    ASSERT_TRUE(Settings.AutoSaveFoods);

    importFromTextFile(scope, QStringLiteral("Zitronenlimonade"),
                       QStringLiteral("1 1/2 Zitronen\n½ Zitrone\n1½ Orangen\n3 / 4 l Wasser\n1,5 EL Zucker\n"
                                      "1.5 EL Honig\n2-3 Minzblätter"));

    const TRecipe *recipe = scope.data().Recipes().FindByName(QStringLiteral("Zitronenlimonade"));
    ASSERT_NE(recipe, nullptr);
    // The word after the amount is the unit only when the unit table knows it.
    EXPECT_EQ(importedIngredientLines(*recipe),
              "1.5  Zitronen -> Zitronen|0.5  Zitrone -> Zitrone|1.5  Orangen -> Orangen|"
              "0.75 l Wasser -> Wasser|1.5 EL Zucker -> Zucker|1.5 EL Honig -> Honig|0  2-3 Minzblätter -> -");
    for (const char *name : {"1/2 Zitronen", "½ Zitronen", "/ 4 l Wasser", "2-3 Minzblätter"})
        EXPECT_EQ(scope.data().Foods().FindByName(QString::fromUtf8(name)), nullptr) << name;
    EXPECT_NE(scope.data().Foods().FindByName(QStringLiteral("Zitronen")), nullptr);
}

// A search shown as a list, then the text import: the list shows every recipe
// again, the imported one among them and current.
TEST(TextImportJourney, TheImportedRecipeIsShownAmongAllRecipesAfterASearch)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-text-import-shown"))});
    TProgramScope::waitForTheStartInfoToGo();
    ModalTesting::whenShown<TSearchRecDlg>([](TSearchRecDlg &dialog) {
        ControlNamed<QComboBox>(dialog, "comboSearchText").setEditText(QStringLiteral("Kartoffelsuppe"));
        ControlNamed<TRadioGroup>(dialog, "rgResultStyle").SetItemIndex(1);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    scope.action("mItemBeaSuchen")->trigger();
    ASSERT_TRUE(scope.main().SearchMode());
    const TRecipeListView &list = scope.main().RecipeList();

    importFromTextFile(scope, QStringLiteral("Zitronenlimonade"), QStringLiteral("2 Zitronen"), false);

    const TRecipe *imported = scope.data().Recipes().FindByName(QStringLiteral("Zitronenlimonade"));
    ASSERT_NE(imported, nullptr);
    EXPECT_FALSE(scope.main().SearchMode());
    const TRecipeList &recipes = scope.data().Recipes();
    for (int i = 0; i < recipes.Count(); ++i)
        EXPECT_NE(list.Model().FindRecipeNode(recipes.Items(i)), nullptr) << recipes.Items(i)->Name().toStdString();
    EXPECT_EQ(list.GetFocusedRecipe(), imported);
}

// The import refused memory once the recipe's name was taken: nothing half
// built stays in the database, the dialog stays with its marks and the one
// memory message, and OK again imports the recipe whole.
TEST(TextImportJourney, AnImportStoppedPartWayTakesNothingAndTheNextOkTakesItWhole)
{
    const auto faultsEnd = qScopeGuard([] { TakeOverFaults::RefusedAfter = 0; });
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-text-import-stopped"))});
    TProgramScope::waitForTheStartInfoToGo();
    const QString name = QStringLiteral("Omas Pfannkuchen");
    const int before = scope.data().Recipes().Count();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("rezept.txt"));
    ASSERT_TRUE(TestEnvironment::writeFile(file, (name + QStringLiteral("\n3 Ei\n")).toUtf8()));
    bool stayed = false;
    ModalTesting::whenShown<TImportTextDlg>([&](TImportTextDlg &dialog) {
        markPassage(dialog, 0, name.size(), 0);
        markPassage(dialog, int(name.size()) + 1, 4, 10);
        TakeOverFaults::RefusedAfter = 1;
        scope.prompts.Clear();
        EventRuns::Refused([&] { EventRuns::Click(ControlNamed<QPushButton>(dialog, "btnOK")); });
        stayed = dialog.isVisible();
        EXPECT_EQ(scope.data().Recipes().FindByName(name), nullptr);
        EXPECT_EQ(scope.data().Recipes().Count(), before);
        ASSERT_EQ(scope.prompts.Asked().size(), 1);
        EXPECT_EQ(scope.prompts.Asked()[0].Text, OutOfMemory);
        EXPECT_EQ(dialog.ImportedRecipe(), nullptr);
        if (stayed)
            ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    scope.prompts.AnswerFile(file);
    ASSERT_TRUE(EventRuns::Trigger(*scope.action("mItemRezImpTextdatei")));
    EXPECT_TRUE(stayed);
    const TRecipe *recipe = scope.data().Recipes().FindByName(name);
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->IngredientCount(), 1);
    EXPECT_EQ(scope.data().Recipes().Count(), before + 1);
}
