#include "ControlLookup.h"
#include "ProgramScope.h"
#include "RangeTyping.h"
#include "WindowTyping.h"

#include "model/Recipe.h"
#include "recipes/RecTextDlg.h"

#include <QSpinBox>

// The viewer's portions take what is typed up to 99; a number beyond gets the
// message of every number field, and the text keeps the portions it shows.
TEST(ViewerPortionsJourney, PortionsBeyondTheRangeAreRefusedWithTheMessage)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-viewer-portions"))});
    TProgramScope::waitForTheStartInfoToGo();
    const QString name = QStringLiteral("Linseneintopf");
    scope.selectRecipe(name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope.action("mItemAnsRezept")->isEnabled(); }));
    scope.action("mItemAnsRezept")->trigger();
    QPointer<TRecTextDlg> viewer = TProgramScope::openWindow<TRecTextDlg>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_GT(viewer->ViewRecipe().Portions(), 0);
    ShowActive(*viewer);
    auto &portions = ControlNamed<QSpinBox>(*viewer, "seNumPortions");
    portions.setFocus(Qt::TabFocusReason);

    // A number in the range scales the text as it is typed.
    KeyThroughWindow(portions, Qt::Key_A, Qt::ControlModifier);
    TypeThroughWindow(portions, QStringLiteral("12"));
    EXPECT_EQ(viewer->ViewRecipe().Portions(), 12);
    EXPECT_TRUE(scope.prompts.Asked().isEmpty());

    for (const QString &typed : {QStringLiteral("100"), QStringLiteral("100000")}) {
        auto &box = ControlNamed<QSpinBox>(*viewer, "seNumPortions");
        scope.prompts.Clear();
        KeyThroughWindow(box, Qt::Key_A, Qt::ControlModifier);
        TypeThroughWindow(box, typed);
        KeyThroughWindow(box, Qt::Key_Return);
        ASSERT_EQ(scope.prompts.Asked().size(), 1) << "no message for " << typed.toStdString();
        EXPECT_EQ(scope.prompts.Asked().first().Text, QStringLiteral("Bitte eine Zahl zwischen 1 und 99 eingeben."));
        ASSERT_FALSE(viewer.isNull());
        EXPECT_TRUE(viewer->isVisible()) << "Enter on a refused number keeps the viewer";
        // The box shows again the portions the text has, the last typed in the range.
        EXPECT_EQ(viewer->ViewRecipe().Portions(), 10) << typed.toStdString();
        EXPECT_EQ(box.value(), 10);
        EXPECT_TRUE(box.hasFocus());
    }
}
