#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "WindowTyping.h"

#include "model/Operation.h"
#include "model/OperationList.h"
#include "recipes/RecEditActions.h"
#include "recipes/RecEditDlg.h"
#include "util/NodeData.h"

#include <QPlainTextEdit>
#include <QToolButton>
#include <QWindow>

// A step typed into a new row and text added to an existing one arrive in the
// cell, while the view goes on measuring its rows, and stay in the recipe.
TEST(StepTypingJourney, TypedStepsReachTheCellAndTheRecipe)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-step-typing"))});
    TProgramScope::waitForTheStartInfoToGo();
    const TRecipe *recipe = scope.selectRecipe(QStringLiteral("Spaghetti Bolognese"));
    ASSERT_NE(recipe, nullptr);
    QStringList before = StepTexts(*recipe);
    ASSERT_GE(before.size(), 2);

    bool ran = false;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        QWindow *window = editor.windowHandle();
        auto &steps = ControlNamed<TRecEditTreeView>(editor, "vtOperations");

        // F2 on the second step, End, the added words, a pause as a person
        // makes, Enter.
        steps.setFocus(Qt::OtherFocusReason);
        steps.setCurrentIndex(steps.model()->index(1, 0));
        QTest::keyClick(window, Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QPlainTextEdit *>(QApplication::focusWidget()); }));
        QTest::keyClick(window, Qt::Key_End);
        TypeThroughWindow(editor, QStringLiteral(" Guten"));
        QTest::qWait(50);
        TypeThroughWindow(editor, QStringLiteral(" Appetit"));
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), &steps) << "Enter leaves the keyboard with the step list";

        // "Neu" under the step list opens the new row's cell.
        QTest::mouseClick(&ControlNamed<QToolButton>(editor, "sbAddOperation"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QPlainTextEdit *>(QApplication::focusWidget()); }));
        TypeThroughWindow(editor, QStringLiteral("Abschmecken"));
        QTest::qWait(50);
        QTest::keyClick(window, Qt::Key_Return);

        editor.Action(TRecEditAction::SBOk)->trigger();
        ran = true;
    });
    scope.action("mItemRezBearbeiten")->trigger();
    ASSERT_TRUE(ran);
    recipe = scope.data().Recipes().FindByName(QStringLiteral("Spaghetti Bolognese"));
    ASSERT_NE(recipe, nullptr);
    const QStringList after = StepTexts(*recipe);
    before[1] += QStringLiteral(" Guten Appetit");
    before << QStringLiteral("Abschmecken");
    EXPECT_EQ(after.join(QLatin1Char('|')).toStdString(), before.join(QLatin1Char('|')).toStdString());
}
