#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "WindowTyping.h"

#include "model/Operation.h"
#include "model/OperationList.h"
#include "recipes/RecEditActions.h"
#include "recipes/RecEditDlg.h"
#include "util/NodeData.h"

#include <QApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWindow>

namespace {

// The text of the open cell, empty while none has the keyboard.
QString cellText()
{
    const auto *cell = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget());
    return cell ? cell->toPlainText() : QString();
}

}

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
        // A pause as a person makes: the view measures its rows while the cell shows the words.
        EXPECT_TRUE(QTest::qWaitFor([] { return cellText().endsWith(QStringLiteral(" Guten")); })) << cellText().toStdString();
        QCoreApplication::processEvents();
        TypeThroughWindow(editor, QStringLiteral(" Appetit"));
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), &steps) << "Enter leaves the keyboard with the step list";

        // "Neu" under the step list opens the new row's cell.
        QTest::mouseClick(&ControlNamed<QToolButton>(editor, "sbAddOperation"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QPlainTextEdit *>(QApplication::focusWidget()); }));
        TypeThroughWindow(editor, QStringLiteral("Abschmecken"));
        EXPECT_TRUE(QTest::qWaitFor([] { return cellText() == QStringLiteral("Abschmecken"); })) << cellText().toStdString();
        QCoreApplication::processEvents();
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

// Two steps merged, the merged row's cell opened by a click, "Aufteilen" from
// the menu, then Enter: the open cell ends before the split, so each sentence
// stands once, in the rows and in the saved recipe.
TEST(StepTypingJourney, SplitWithTheCellOpenKeepsEachSentenceOnce)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-step-split"))});
    TProgramScope::waitForTheStartInfoToGo();
    const TRecipe *recipe = scope.selectRecipe(QStringLiteral("Spaghetti Bolognese"));
    ASSERT_NE(recipe, nullptr);
    const QStringList before = StepTexts(*recipe);
    ASSERT_GE(before.size(), 2);

    QStringList shown;
    bool ran = false;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        QWindow *window = editor.windowHandle();
        auto &steps = ControlNamed<TRecEditTreeView>(editor, "vtOperations");
        auto &bar = ControlNamed<QMenuBar>(editor, "mainMenu");
        steps.setFocus(Qt::OtherFocusReason);
        steps.setCurrentIndex(steps.model()->index(0, 0));
        QTest::keyClick(window, Qt::Key_Down, Qt::ShiftModifier);
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(editor, bar, *editor.Action(TRecEditAction::MItemArbZusammenfassen)));
        const QModelIndex merged = steps.model()->index(0, 0);
        ASSERT_EQ(steps.currentIndex(), merged);

        MenuClicks::ClickInWindow(editor, *steps.viewport(), steps.visualRect(merged).center());
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QPlainTextEdit *>(QApplication::focusWidget()); }));
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(editor, bar, *editor.Action(TRecEditAction::MItemArbAufteilen)));
        QTest::keyClick(window, Qt::Key_Return);
        for (int row = 0; row < steps.model()->rowCount(); ++row)
            shown << steps.model()->index(row, 0).data().toString();
        editor.Action(TRecEditAction::SBOk)->trigger();
        ran = true;
    });
    scope.action("mItemRezBearbeiten")->trigger();
    ASSERT_TRUE(ran);

    // The merge ends each step with a period; the split cuts after each.
    QStringList expected;
    for (const QString &sentence : (before[0] + QLatin1Char(' ') + before[1]).split(QLatin1Char('.'), Qt::SkipEmptyParts))
        if (!sentence.trimmed().isEmpty())
            expected << sentence.trimmed() + QLatin1Char('.');
    expected << before.mid(2);
    EXPECT_EQ(shown.join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString());
    recipe = scope.data().Recipes().FindByName(QStringLiteral("Spaghetti Bolognese"));
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(StepTexts(*recipe).join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString());
}
