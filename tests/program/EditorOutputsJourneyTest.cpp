#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "foods/FoodValueDlg.h"
#include "model/RecipeGroup.h"
#include "plans/ExportDocDlg.h"
#include "plans/ExportFmtDlg.h"
#include "recipes/RecEditActions.h"
#include "recipes/RecEditDlg.h"

#include <QLabel>
#include <QMenuBar>
#include <QPointer>

#include <functional>
#include <ostream>

namespace {

// A command of the editor's menus that only puts the form out: it prints,
// exports or copies it, and answers its dialog, where it has one.
struct TOutputCase {
    const char *Name;
    TRecEditAction Command;
    std::function<void()> AnswerDialog;
};

void PrintTo(const TOutputCase &output, std::ostream *out)
{
    *out << output.Name;
}

template <typename Dialog>
std::function<void()> cancelled()
{
    return [] { ModalTesting::whenShown<Dialog>([](Dialog &dialog) { dialog.reject(); }); };
}

struct EditorOutputs : ::testing::TestWithParam<TOutputCase>, TProgramScope {};

// Run with the editor open on the recipe, which the test then cancels.
void inEditor(TProgramScope &scope, const std::function<void(TRecEditDlg &)> &steps)
{
    bool ran = false;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        editor.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
        steps(editor);
        ran = true;
        scope.prompts.Answer(TModalResult::mrYes);
        editor.Action(TRecEditAction::SBCancel)->trigger();
    });
    scope.action("mItemRezBearbeiten")->trigger();
    EXPECT_TRUE(ran);
}

} // namespace

// Printing, exporting or copying the recipe of an unchanged editor changes
// nothing: the main window is not marked unsaved meanwhile.
TEST_P(EditorOutputs, LeaveTheDatabaseUnchanged)
{
    start({copySample(QStringLiteral("editor-outputs-") + QLatin1String(GetParam().Name))});
    waitForTheStartInfoToGo();
    ASSERT_NE(selectRecipe(QStringLiteral("Linseneintopf")), nullptr);
    ASSERT_FALSE(action("mItemDatSpeichern")->isEnabled());
    inEditor(*this, [this](TRecEditDlg &editor) {
        if (GetParam().AnswerDialog)
            GetParam().AnswerDialog();
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(editor, ControlNamed<QMenuBar>(editor, "mainMenu"),
                                                *editor.Action(GetParam().Command)));
        EXPECT_FALSE(main().windowTitle().endsWith(QStringLiteral(" *"))) << main().windowTitle().toStdString();
        EXPECT_FALSE(action("mItemDatSpeichern")->isEnabled());
    });
}

const TOutputCase OutputCases[] = {
    {"Print", TRecEditAction::MItemRezDrucken, cancelled<TExportDocDlg>()},
    {"Export", TRecEditAction::MItemRezExportieren, cancelled<TExportFmtDlg>()},
    {"CopyAsRtf", TRecEditAction::MItemBeaKopAlsTextRTF, nullptr},
    {"CopyAsRezKonv", TRecEditAction::MItemBeaKopAlsTextRezKonv, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Commands, EditorOutputs, ::testing::ValuesIn(OutputCases),
                         [](const ::testing::TestParamInfo<TOutputCase> &info) { return info.param.Name; });

// The nutrient values of the editor's recipe: its name stands in the dark text
// on its group's pale colour, and Escape closes the dialog from its grid.
TEST(EditorNutrientsJourney, TheNameStandsOnItsGroupsColourAndEscapeCloses)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("editor-nutrients"))});
    TProgramScope::waitForTheStartInfoToGo();
    TRecipe *recipe = scope.selectRecipe(QStringLiteral("Linseneintopf"));
    ASSERT_NE(recipe, nullptr);
    const TRecipeGroup *soups = scope.data().RecipeGroups().FindByName(QStringLiteral("Suppen"));
    ASSERT_NE(soups, nullptr);
    bool closed = false;
    inEditor(scope, [&](TRecEditDlg &editor) {
        ModalTesting::whenShown<TFoodValueDlg>([&](TFoodValueDlg &dialog) {
            const QPointer<TFoodValueDlg> open(&dialog);
            const QLabel &name = ControlNamed<QLabel>(dialog, "lblDatasetName");
            EXPECT_EQ(name.text(), QStringLiteral("Linseneintopf"));
            EXPECT_TRUE(name.autoFillBackground());
            EXPECT_EQ(name.palette().color(QPalette::Window), soups->Color());
            EXPECT_EQ(name.palette().color(QPalette::WindowText), dialog.palette().color(QPalette::WindowText));
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
            closed = QTest::qWaitFor([&open] { return !open || !open->isVisible(); }, 2000);
        });
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(editor, ControlNamed<QMenuBar>(editor, "mainMenu"),
                                                *editor.Action(TRecEditAction::MItemRezNaehrwerte)));
    });
    EXPECT_TRUE(closed) << "Escape left the dialog open";
}
