#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "TestEnvironment.h"

#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/Recipe.h"
#include "plans/ImportTextDlg.h"
#include "recipes/UnitsReplaceDlg.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

// "Rezept › Importieren › Aus Textdatei..": a word after the amount that is no
// unit names the ingredient, and ingredients named like a food of the food
// table are linked to it, as lines typed in the editor are.
TEST(TextImportJourney, AWordThatIsNoUnitIsTheNameAndFoodsAreLinked)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("pfannkuchen.txt"));
    const QString ingredients = QStringLiteral("3 Ei\n250 g Weizenmehl\n1 Liter Vollmilch\n2 EL Butter\n1 Prise Salz");
    ASSERT_TRUE(TestEnvironment::writeFile(file, QStringLiteral("Omas Pfannkuchen\n%1\n").arg(ingredients).toUtf8()));
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-text-import"))});
    TProgramScope::waitForTheStartInfoToGo();
    for (const char *food : {"Ei", "Weizenmehl", "Vollmilch", "Butter", "Salz"})
        ASSERT_NE(scope.data().Foods().FindByName(QString::fromUtf8(food)), nullptr) << food;

    ModalTesting::whenShown<TImportTextDlg>([&](TImportTextDlg &dialog) {
        auto &text = ControlNamed<QTextEdit>(dialog, "rEText");
        const auto mark = [&](int start, qsizetype length, int field) {
            QTextCursor cursor = text.textCursor();
            cursor.setPosition(start);
            cursor.setPosition(start + int(length), QTextCursor::KeepAnchor);
            text.setTextCursor(cursor);
            dialog.FieldButton(field)->click();
        };
        mark(0, 16, 0);
        mark(17, ingredients.size(), 10);
        // Abbreviations stay units: the import's unit correction offers their unit.
        ModalTesting::whenShown<TUnitsReplaceDlg>(
            [](TUnitsReplaceDlg &units) { ControlNamed<QPushButton>(units, "btnCancel").click(); });
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    scope.prompts.AnswerFile(file);
    scope.action("mItemRezImpTextdatei")->trigger();

    const TRecipe *recipe = scope.data().Recipes().FindByName(QStringLiteral("Omas Pfannkuchen"));
    ASSERT_NE(recipe, nullptr);
    QStringList lines;
    for (int i = 0; i < recipe->IngredientCount(); ++i) {
        const TIngredient &ingredient = *recipe->GetIngredient(i);
        const TFood *food = ingredient.Food();
        lines << QStringLiteral("%1 %2 %3 -> %4")
                     .arg(ingredient.Amount())
                     .arg(ingredient.Unit(), ingredient.Name(), food ? food->Name() : QStringLiteral("-"));
    }
    EXPECT_EQ(lines.join(QLatin1Char('|')).toStdString(),
              "3  Ei -> Ei|250 g Weizenmehl -> Weizenmehl|1 Liter Vollmilch -> Vollmilch|2 EL Butter -> Butter|"
              "1 Prise Salz -> Salz");
}
