#include "ControlLookup.h"
#include "ProgramScope.h"

#include "model/Ingredient.h"
#include "model/RecipePart.h"
#include "recipes/RecTextDlg.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace {

// The recipe viewer on a recipe that names another as its side dish and as an
// ingredient.
struct RecipeViewerLinksJourney : ::testing::Test, TProgramScope {
    const QString mainName = QStringLiteral("Linseneintopf");
    TRecipe *origin = nullptr;
    TRecipe *linked = nullptr;
    QPointer<TRecTextDlg> viewer;

    void SetUp() override
    {
        start({copySample(QStringLiteral("journey-viewer-links"))});
        waitForTheStartInfoToGo();
        origin = data().Recipes().FindByName(mainName);
        linked = data().Recipes().FindByName(QStringLiteral("Kartoffelsuppe"));
        ASSERT_NE(origin, nullptr);
        ASSERT_NE(linked, nullptr);
        TRecipePart *part = origin->AddPart();
        part->SetRecipe(linked);
        part->SetTitle(linked->Name());
        origin->AddIngredient()->SetRecipe(*linked);
        selectRecipe(mainName);
        ASSERT_TRUE(QTest::qWaitFor([this] { return action("mItemAnsRezept")->isEnabled(); }));
        action("mItemAnsRezept")->trigger();
        viewer = openWindow<TRecTextDlg>();
        ASSERT_NE(viewer, nullptr);
        ASSERT_EQ(viewer->ShownRecipe(), origin);
    }
    // The viewer's context menu as a right click in the text opens it.
    [[nodiscard]] QMenu *openContextMenu() const
    {
        QWidget *text = ControlNamed<TRecipeTextView>(*viewer, "reRecipe").viewport();
        const QPoint at(10, 10);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, text->mapToGlobal(at));
        QApplication::sendEvent(text, &click);
        EXPECT_TRUE(ControlNamed<QMenu>(*viewer, "menuTextView").isVisible());
        return &ControlNamed<QMenu>(*viewer, "menuTextView");
    }
    // The items of a sub-menu of the context menu that shows.
    [[nodiscard]] QList<QAction *> itemsOf(TRecTextAction subMenu) const
    {
        QAction *item = viewer->Action(subMenu);
        return item->isVisible() ? item->menu()->actions() : QList<QAction *>();
    }
};

} // namespace

// Going to a linked recipe and back keeps the viewer: the main list follows the
// viewer's choice without a moment of no choice, which would close it.
TEST_F(RecipeViewerLinksJourney, BackToTheMainRecipe)
{
    QMenu *menu = openContextMenu();
    const QList<QAction *> sideDishes = itemsOf(TRecTextAction::MItemBeilagenRezept);
    ASSERT_EQ(sideDishes.size(), 1);
    sideDishes.front()->trigger();
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(viewer.isNull()) << "the viewer closed";
    ASSERT_EQ(viewer->ShownRecipe(), linked);
    EXPECT_EQ(main().RecipeList().GetFocusedRecipe(), linked);

    menu = openContextMenu();
    QAction *back = viewer->Action(TRecTextAction::MItemHauptrezept);
    ASSERT_TRUE(back->isVisible());
    back->trigger();
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(viewer.isNull());
    EXPECT_EQ(viewer->ShownRecipe(), origin);
    EXPECT_EQ(main().RecipeList().GetFocusedRecipe(), origin);
    openContextMenu()->close();
    EXPECT_FALSE(viewer->Action(TRecTextAction::MItemHauptrezept)->isVisible());
}

// A linked recipe deleted while the viewer shows the recipe naming it leaves
// its items; a new recipe never takes its place there.
TEST_F(RecipeViewerLinksJourney, ADeletedLinkedRecipeLeavesTheMenus)
{
    const TItemID goneID = linked->ID();
    data().Recipes().Delete(data().Recipes().IndexOf(linked));
    linked = nullptr;
    ASSERT_EQ(data().Recipes().FindByID(goneID), nullptr);
    QCoreApplication::processEvents();
    ASSERT_FALSE(viewer.isNull());
    ASSERT_EQ(viewer->ShownRecipe(), origin);
    // Made where the deleted one lay, when the list's memory hands that out again.
    data().Recipes().Add()->SetName(QStringLiteral("Neu"));
    QCoreApplication::processEvents();
    ASSERT_EQ(main().RecipeList().GetFocusedRecipe(), origin);

    QMenu *menu = openContextMenu();
    EXPECT_TRUE(itemsOf(TRecTextAction::MItemBeilagenRezept).isEmpty());
    EXPECT_TRUE(itemsOf(TRecTextAction::MItemZutatenRezept).isEmpty());
    // Items built before the deletion that a user still reaches.
    for (QAction *item : viewer->Action(TRecTextAction::MItemBeilagenRezept)->menu()->actions()
                             + viewer->Action(TRecTextAction::MItemZutatenRezept)->menu()->actions())
        item->trigger();
    menu->close();
    EXPECT_EQ(main().RecipeList().GetFocusedRecipe(), origin);
    EXPECT_EQ(viewer->ShownRecipe(), origin);
}
