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
#include "recipes/RecEditActions.h"
#include "recipes/RecEditDlg.h"
#include "recipes/UnitsReplaceDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace {

const QString UnknownUnitsQuestion = QStringLiteral("Die Zutatenliste des Rezepts enthält unbekannte Einheiten. Möchten "
                                                    "Sie die Einheiten der Zutatenliste jetzt prüfen und korrigieren?");

// What a units dialog showed, and OK when it could be clicked, else Abbruch.
struct TUnitsAnswer {
    QString State;
    bool OkEnabled = false;
    bool Shown = false;
};

void answerUnitsDialog(TUnitsAnswer &answer)
{
    ModalTesting::whenShown<TUnitsReplaceDlg>([&answer](TUnitsReplaceDlg &units) {
        answer.Shown = true;
        answer.State = ControlNamed<TQZLabel>(units, "lblState").Caption();
        auto &ok = ControlNamed<QPushButton>(units, "btnOK");
        answer.OkEnabled = ok.isEnabled();
        ControlNamed<QPushButton>(units, answer.OkEnabled ? "btnOK" : "btnCancel").click();
    });
}

// Imports the file through the recipe menu with the import's own choices, the
// units' box ticked or not when given; the units dialog as answerUnitsDialog.
void importFile(TProgramScope &scope, const QString &file, std::optional<bool> convert, TUnitsAnswer &units)
{
    ModalTesting::whenShown<TImportRecDlg>([&, convert](TImportRecDlg &source) {
        ControlNamed<TFileNameEdit>(source, "fEFileName").SetFileName(file);
        if (convert)
            ControlNamed<QCheckBox>(source, "cBConvertUnits").setChecked(*convert);
        ModalTesting::whenShown<TImportSelDlg>([&](TImportSelDlg &selection) {
            answerUnitsDialog(units);
            ControlNamed<QPushButton>(selection, "btnOK").click();
        });
        ControlNamed<QPushButton>(source, "btnStart").click();
    });
    scope.action("mItemRezImpRezeptdatei")->trigger();
}

QString ingredientLines(const TRecipe &recipe)
{
    QStringList lines;
    for (int i = 0; i < recipe.IngredientCount(); ++i) {
        const TIngredient &ingredient = *recipe.GetIngredient(i);
        lines << QStringLiteral("%1 %2 %3").arg(ingredient.Amount()).arg(ingredient.Unit(), ingredient.Name());
    }
    return lines.join(QLatin1Char('|'));
}

int unknownUnitsQuestions(const TProgramScope &scope)
{
    int asked = 0;
    for (const TPromptRecord &record : scope.prompts.Asked())
        asked += record.Text == UnknownUnitsQuestion ? 1 : 0;
    return asked;
}

// Opens the recipe in the editor as the user does and lets it settle; then
// runs then() and closes the editor, with OK when it changed the recipe.
void openInEditor(TProgramScope &scope, const QString &recipe, const std::function<void(TRecEditDlg &)> &then)
{
    ASSERT_NE(scope.selectRecipe(recipe), nullptr);
    bool shown = false;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        shown = true;
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        QApplication::processEvents();
        then(editor);
        QAction *ok = editor.Action(TRecEditAction::SBOk);
        (ok->isEnabled() ? ok : editor.Action(TRecEditAction::SBCancel))->trigger();
    });
    scope.action("mItemRezBearbeiten")->trigger();
    EXPECT_TRUE(shown);
}

} // namespace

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

// A Meal-Master file imported as a new user does: its American spoons become
// the German ones of the unit table on the way in, the cup's variant is offered
// with its unit and taken by OK, and the editor then knows every unit and asks
// nothing, at this opening or the next.
TEST(MealMasterUnitsJourney, ANewUsersImportLeavesNoUnitTheEditorAsksAbout)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-mm-new-user"))});
    TProgramScope::waitForTheStartInfoToGo();
    TUnitsAnswer units;
    importFile(scope, TestEnvironment::dataFile(QStringLiteral("exchange/american-units.mm")), std::nullopt, units);

    EXPECT_TRUE(units.Shown);
    EXPECT_EQ(units.State.toStdString(), "Allen Zutaten sind bekannte Einheiten zugewiesen.");
    EXPECT_TRUE(units.OkEnabled) << "what the state line calls assigned is ticked";
    const TRecipe *recipe = scope.data().Recipes().FindByName(QStringLiteral("Pancakes nach Omas Art"));
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(ingredientLines(*recipe).toStdString(), "2 Tassen Mehl|3 EL Butter|1 TL Salz|0.5 TL Zucker");
    EXPECT_TRUE(recipe->AllUnitsKnown());
    for (int opening = 0; opening < 2; ++opening) {
        openInEditor(scope, QStringLiteral("Pancakes nach Omas Art"), [](TRecEditDlg &editor) {
            EXPECT_TRUE(ControlNamed<QLabel>(editor, "lblUnknownUnits").isHidden());
        });
    }
    EXPECT_EQ(unknownUnitsQuestions(scope), 0);
}

// Imported with its American units kept and the import's correction cancelled:
// the editor asks about them, and Yes offers each with its unit, ticked, so
// that OK answers the question for good.
TEST(MealMasterUnitsJourney, TheEditorsQuestionIsAnsweredByItsCorrection)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-mm-kept-units"))});
    TProgramScope::waitForTheStartInfoToGo();
    TUnitsAnswer imported;
    ModalTesting::whenShown<TImportRecDlg>([&](TImportRecDlg &source) {
        ControlNamed<TFileNameEdit>(source, "fEFileName")
            .SetFileName(TestEnvironment::dataFile(QStringLiteral("exchange/american-units.mm")));
        ControlNamed<QCheckBox>(source, "cBConvertUnits").setChecked(false);
        ModalTesting::whenShown<TImportSelDlg>([&](TImportSelDlg &selection) {
            ModalTesting::whenShown<TUnitsReplaceDlg>([&](TUnitsReplaceDlg &units) {
                imported.Shown = true;
                ControlNamed<QPushButton>(units, "btnCancel").click();
            });
            ControlNamed<QPushButton>(selection, "btnOK").click();
        });
        ControlNamed<QPushButton>(source, "btnStart").click();
    });
    scope.action("mItemRezImpRezeptdatei")->trigger();
    ASSERT_TRUE(imported.Shown);
    const TRecipe *recipe = scope.data().Recipes().FindByName(QStringLiteral("Pancakes nach Omas Art"));
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(ingredientLines(*recipe).toStdString(), "2 c Mehl|3 tb Butter|1 ts Salz|0.5 ts Zucker");

    TUnitsAnswer corrected;
    scope.prompts.Answer(TModalResult::mrYes);
    answerUnitsDialog(corrected);
    openInEditor(scope, QStringLiteral("Pancakes nach Omas Art"), [&corrected](TRecEditDlg &editor) {
        ASSERT_TRUE(QTest::qWaitFor([&corrected] { return corrected.Shown; }));
        QApplication::processEvents();
        EXPECT_TRUE(ControlNamed<QLabel>(editor, "lblUnknownUnits").isHidden());
    });
    EXPECT_EQ(unknownUnitsQuestions(scope), 1);
    EXPECT_TRUE(corrected.OkEnabled);
    recipe = scope.data().Recipes().FindByName(QStringLiteral("Pancakes nach Omas Art"));
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(ingredientLines(*recipe).toStdString(),
              "2 Cups Mehl|3 Tablespoons Butter|1 Teaspoon Salz|0.5 Teaspoon Zucker");
    openInEditor(scope, QStringLiteral("Pancakes nach Omas Art"), [](TRecEditDlg &editor) {
        EXPECT_TRUE(ControlNamed<QLabel>(editor, "lblUnknownUnits").isHidden());
    });
    EXPECT_EQ(unknownUnitsQuestions(scope), 1);
}
