#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ProgramScope.h"
#include "RangeTyping.h"

#include "recipes/RecTextDlg.h"

#include <QMenu>
#include <QTextBlock>

namespace {

// The viewer's title, the first line of its text.
QString TitleOf(const TRecTextDlg &viewer)
{
    return ControlNamed<TRecipeTextView>(viewer, "reRecipe").document()->begin().text();
}

// Chooses the entry of the viewer's pop-up as a user does: a right click into the text, then the entry.
bool ChooseInViewerPopup(TRecTextDlg &viewer, QAction &entry)
{
    auto &text = ControlNamed<TRecipeTextView>(viewer, "reRecipe");
    auto &popup = ControlNamed<QMenu>(viewer, "menuTextView");
    const QPoint at = text.viewport()->rect().center();
    QTest::mouseClick(viewer.windowHandle(), Qt::RightButton, {}, text.viewport()->mapTo(&viewer, at));
    if (!QTest::qWaitFor([&popup] { return popup.isVisible(); }, 1000))
        return false;
    const QPoint where = popup.pos();
    popup.hide();
    return MenuClicks::ChooseFromPopup(popup, entry, where);
}

} // namespace

// "Rezeptname › Gattung und Name" puts the recipe's kind before its name in the
// title, "Nur Name" takes it away again.
TEST(ViewerTitleJourney, TheTitleFollowsTheNameChoice)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-viewer-title"))});
    TProgramScope::waitForTheStartInfoToGo();
    ASSERT_NE(scope.selectRecipe(QStringLiteral("Kartoffelsuppe")), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope.action("mItemAnsRezept")->isEnabled(); }));
    scope.action("mItemAnsRezept")->trigger();
    QPointer<TRecTextDlg> viewer = TProgramScope::openWindow<TRecTextDlg>();
    ASSERT_NE(viewer, nullptr);
    ShowActive(*viewer);
    ASSERT_EQ(TitleOf(*viewer), QStringLiteral("Kartoffelsuppe"));

    ASSERT_TRUE(ChooseInViewerPopup(*viewer, *viewer->Action(TRecTextAction::MItemNamGattungundName)));
    EXPECT_TRUE(viewer->Action(TRecTextAction::MItemNamGattungundName)->isChecked());
    EXPECT_EQ(TitleOf(*viewer), QStringLiteral("Cremesuppe - Kartoffelsuppe"));

    ASSERT_TRUE(ChooseInViewerPopup(*viewer, *viewer->Action(TRecTextAction::MItemNamNurName)));
    EXPECT_EQ(TitleOf(*viewer), QStringLiteral("Kartoffelsuppe"));
}
