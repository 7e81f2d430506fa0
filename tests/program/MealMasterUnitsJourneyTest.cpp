#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "TestEnvironment.h"

#include "controls/FileNameEdit.h"
#include "controls/QZLabel.h"
#include "model/Ingredient.h"
#include "model/Recipe.h"
#include "plans/ImportRecDlg.h"
#include "plans/ImportSelDlg.h"
#include "recipes/UnitsReplaceDlg.h"

#include <QCheckBox>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>

// A Meal-Master file with American units, imported with their conversion: a
// pinch becomes millilitres, a size word stays as it is, and the import's unit
// correction offers exactly the units the recipe editor calls unknown, never a
// unit's name, plural or abbreviation.
TEST(MealMasterUnitsJourney, ConvertedUnitsAreKnownByOneRule)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("zwiebelkuchen.mmf"));
    ASSERT_TRUE(TestEnvironment::writeFile(file, "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n\r\n"
                                                         "      Title: Zwiebelkuchen\r\n Categories: Backen\r\n      Yield: 4 Servings\r\n\r\n"
                                                         "      2 pn Muskat\r\n      1 sm Zwiebel\r\n      2 ts Salz\r\n      1 c  Milch\r\n"
                                                         "    250 g  Mehl\r\n      2 tb \xd6l\r\n    100 ml Sahne\r\n      1 bx Zucker\r\n\r\n"
                                                         "  Alles verr\xfchren und backen.\r\n\r\nMMMMM\r\n"));
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-mm-units"))});

    QMap<QString, bool> offered; // old unit text -> a known unit proposed for it
    QString state;
    ModalTesting::whenShown<TImportRecDlg>([&](TImportRecDlg &source) {
        ControlNamed<TFileNameEdit>(source, "fEFileName").SetFileName(file);
        ControlNamed<QCheckBox>(source, "cBConvertUnits").setChecked(true);
        ModalTesting::whenShown<TImportSelDlg>([&](TImportSelDlg &selection) {
            ModalTesting::whenShown<TUnitsReplaceDlg>([&](TUnitsReplaceDlg &units) {
                for (int row = 0; row < units.RowCount(); ++row)
                    offered.insert(units.Entry(row).OldUnit, units.Entry(row).UnitKnown);
                state = ControlNamed<TQZLabel>(units, "lblState").Caption();
                ControlNamed<QPushButton>(units, "btnCancel").click();
            });
            ControlNamed<QPushButton>(selection, "btnOK").click();
        });
        ControlNamed<QPushButton>(source, "btnStart").click();
    });
    scope.action("mItemRezImpRezeptdatei")->trigger();

    const TRecipe *recipe = scope.data().Recipes().FindByName(QStringLiteral("Zwiebelkuchen"));
    ASSERT_NE(recipe, nullptr);
    QStringList lines;
    for (int i = 0; i < recipe->IngredientCount(); ++i) {
        const TIngredient &ingredient = *recipe->GetIngredient(i);
        lines << QStringLiteral("%1 %2 %3").arg(ingredient.Amount()).arg(ingredient.Unit(), ingredient.Name());
    }
    EXPECT_EQ(lines.join(QLatin1Char('|')).toStdString(),
              "1.23223 ml Muskat|1 sm Zwiebel|2 TL Salz|1 Tasse(n) Milch|250 g Mehl|2 EL \xc3\x96l|100 ml Sahne|1 bx Zucker");
    // "ml", "TL", "g" and "EL" are abbreviations, known; "Tasse(n)" is a variant of
    // a name and "sm" the English abbreviation of "Small", both offered with their
    // unit; "bx" is no unit at all.
    const QMap<QString, bool> expected{
        {QStringLiteral("sm"), true}, {QStringLiteral("Tasse(n)"), true}, {QStringLiteral("bx"), false}};
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(state.toStdString(), "Es existieren noch Zutaten mit unbekannten Einheiten!");
    EXPECT_FALSE(recipe->AllUnitsKnown());
}
