/*
 * Checks the recipe text viewer through the fixture: Show puts a recipe into the viewer, Trigger
 * runs one of its actions, and each check reads controls by object name, the shared
 * Settings.RecipeView, the shown text or the calls recorded in slotCalls. Portion scaling works on
 * the display copy returned by ViewRecipe, so the stored recipe and the recipe list's modified
 * flag are checked to stay unchanged. The enabled, checked and visible states of menu actions are
 * read only after MenuTextViewPopup has been called. The closing test builds a new viewer for each
 * round, because every closing path deletes the window.
 */
#include "ControlLookup.h"
#include "RecTextDlgFixture.h"

#include "TestSlots.h"

#include "controls/QZLabel.h"
#include "recipes/AmountChangeDlg.h"
#include "util/WindowServices.h"
#include "util/slots/MainSlots.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include <functional>

namespace {

using TElements = TRecipeViewElements;

// Builds a flag set from bit positions by OR-ing TRecipeViewElement(1 << n) for each position n,
// so {0, 2} gives the value 5. A repeated position changes nothing, and an empty list gives an
// empty set.
TElements Bits(std::initializer_list<int> bits)
{
    TElements elements;
    for (const int bit : bits)
        elements |= TRecipeViewElement(1 << bit);
    return elements;
}

using RecTextDlgTest = RecTextDlgFixture;

// Changing the portions must rescale only the copy the viewer shows, never the recipe in the data
// module.
TEST_F(RecTextDlgTest, PortionsScaleOnlyTheDisplayCopy)
{
    Show(potatoSoup);
    EXPECT_EQ(ControlNamed<QSpinBox>(*viewer, "seNumPortions").value(), 4);
    // Going from the recipe's 4 portions to 2 halves every amount, so 500 becomes 250 and 2
    // becomes 1 in the display copy.
    ControlNamed<QSpinBox>(*viewer, "seNumPortions").setValue(2);

    EXPECT_EQ(Amounts(viewer->ViewRecipe()), QStringList({QStringLiteral("250"), QStringLiteral("1")}));
    EXPECT_TRUE(ShownText().contains(QStringLiteral("250")));
    // The stored recipe keeps its amounts and its 4 portions, and the recipe list is not marked
    // modified.
    EXPECT_EQ(Amounts(*potatoSoup), QStringList({QStringLiteral("500"), QStringLiteral("2")}));
    EXPECT_EQ(potatoSoup->Portions(), 4);
    EXPECT_FALSE(data.Recipes().Modified());

    // Showing the recipe again resets the spin box to the recipe's own portions and rebuilds the
    // copy from the stored amounts.
    viewer->ShowRecipe(potatoSoup);
    EXPECT_EQ(ControlNamed<QSpinBox>(*viewer, "seNumPortions").value(), 4);
    EXPECT_EQ(Amounts(viewer->ViewRecipe()), QStringList({QStringLiteral("500"), QStringLiteral("2")}));
}

TEST_F(RecTextDlgTest, PortionsDialogScalesFromTheRecipe)
{
    Show(potatoSoup);
    // The handler is registered before Trigger opens the modal dialog, so it runs inside the
    // dialog's event loop and closes it.
    ModalTesting::whenShown<TAmountChangeDlg>([](TAmountChangeDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Anzahl Portionen ändern"));
        EXPECT_EQ(ControlNamed<TQZLabel>(dialog, "lblRecipeName").Caption(), QStringLiteral("Kartoffelsuppe"));
        EXPECT_EQ(ControlNamed<QSpinBox>(dialog, "seNumPortions").value(), 4);
        ControlNamed<QSpinBox>(dialog, "seNumPortions").setValue(8);
        dialog.accept();
    });
    Trigger(TRecTextAction::MItemPortionen);
    // The dialog starts from the recipe's 4 portions; 8 portions doubles the amounts, giving 1000
    // and 4.
    EXPECT_EQ(Amounts(viewer->ViewRecipe()), QStringList({QStringLiteral("1000"), QStringLiteral("4")}));
    EXPECT_EQ(viewer->ViewRecipe().Portions(), 8);
    // The spin edit keeps its value.
    EXPECT_EQ(ControlNamed<QSpinBox>(*viewer, "seNumPortions").value(), 4);
    EXPECT_EQ(Amounts(*potatoSoup), QStringList({QStringLiteral("500"), QStringLiteral("2")}));
}

TEST_F(RecTextDlgTest, ZeroPortionsDisableThePortionControls)
{
    // Zero portions are set before Show, so the viewer builds its controls from a recipe that has
    // no portion count.
    potatoSoup->SetPortions(0);
    Show(potatoSoup);
    EXPECT_FALSE(ControlNamed<QSpinBox>(*viewer, "seNumPortions").isEnabled());
    EXPECT_FALSE(ControlNamed<QLabel>(*viewer, "lblNumPortions").isEnabled());
    viewer->MenuTextViewPopup(QPoint());
    EXPECT_FALSE(viewer->Action(TRecTextAction::MItemPortionen)->isEnabled());
    // Even a value written into the disabled spin box leaves the amounts unscaled at 500 and 2.
    ControlNamed<QSpinBox>(*viewer, "seNumPortions").setValue(7);
    EXPECT_EQ(Amounts(viewer->ViewRecipe()), QStringList({QStringLiteral("500"), QStringLiteral("2")}));
}

// One menu action, with the element set it starts from and the set expected once it has run.
struct ElementCase {
    TRecTextAction Action;
    TElements Before;
    TElements After;
};

TEST_F(RecTextDlgTest, AllAndNothingSwitchTheirElements)
{
    // All covers positions 0 to 14. The second case starts with position 15 set, outside that
    // range, to show that MItemAnsAlles keeps foreign bits while it clears position 1 and sets the
    // rest.
    const TElements all = Bits({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    const TElements description = Bits({5, 6, 7, 8, 9, 10, 12, 13, 14});
    const ElementCase cases[] = {
        {TRecTextAction::MItemAnsAlles, {}, all & ~Bits({1})},
        {TRecTextAction::MItemAnsAlles, Bits({1, 15}), (all & ~Bits({1})) | Bits({15})},
        {TRecTextAction::MItemAnsNichts, all, {}},
        // The description's entries leave the description line and the persons alone.
        {TRecTextAction::MItemAnsBesAlles, Bits({1}), description},
        {TRecTextAction::MItemAnsBesAlles, Bits({0, 11}), description | Bits({0, 11})},
        {TRecTextAction::MItemAnsBesNichts, all, Bits({0, 1, 2, 3, 4, 11})},
    };
    Show(potatoSoup);
    for (const ElementCase &c : cases) {
        // Each case writes its starting set directly, so the cases do not build on one another.
        Settings.RecipeView.Data = c.Before;
        Trigger(c.Action);
        // The sets are compared as ints so that a failure prints numbers, together with the action
        // and the starting set.
        EXPECT_EQ(Settings.RecipeView.Data.toInt(), c.After.toInt()) << int(c.Action) << " from " << c.Before.toInt();
    }
}

TEST_F(RecTextDlgTest, DescriptionItemsShowWhichElementsAreShown)
{
    // Only positions 5, 8 and 13 are set before showing, so exactly three of the six listed
    // description items should come out checked.
    Settings.RecipeView.Data = Bits({5, 8, 13});
    Show(potatoSoup);
    viewer->MenuTextViewPopup(QPoint());
    const std::pair<TRecTextAction, bool> items[] = {
        {TRecTextAction::MItemAnsBesGewicht, true},     {TRecTextAction::MItemAnsBesBrennwert, false},
        {TRecTextAction::MItemAnsBesNaehrwerte, true},  {TRecTextAction::MItemAnsBesPreis, false},
        {TRecTextAction::MItemAnsBesLink, true},        {TRecTextAction::MItemAnsBesBewertung, false},
    };
    for (const auto &[id, shown] : items)
        EXPECT_EQ(viewer->Action(id)->isChecked(), shown) << viewer->Action(id)->objectName().toStdString();
}

TEST_F(RecTextDlgTest, ElementItemsToggleTheirElement)
{
    Show(potatoSoup);
    // ASSERT because the toggle checks below mean nothing unless the times line is shown by
    // default.
    ASSERT_TRUE(ShownText().contains(QStringLiteral("Zubereitung: \t")));
    // Each trigger flips the Times flag in the settings and redraws the text, so a second trigger
    // brings the line back.
    Trigger(TRecTextAction::MItemAnsZeiten);
    EXPECT_FALSE(Settings.RecipeView.Data.testFlag(TRecipeViewElement::Times));
    EXPECT_FALSE(ShownText().contains(QStringLiteral("Zubereitung: \t")));
    Trigger(TRecTextAction::MItemAnsZeiten);
    EXPECT_TRUE(ShownText().contains(QStringLiteral("Zubereitung: \t")));
}

TEST_F(RecTextDlgTest, PictureButtonsWalkThePictures)
{
    Show(potatoSoup);
    EXPECT_EQ(viewer->ImageIndex(), 0);
    // On the first picture the main and previous buttons are off. One click on next reaches index
    // 1, after which next is disabled, so this recipe has two pictures.
    EXPECT_FALSE(ControlNamed<QToolButton>(*viewer, "sbMainImage").isEnabled());
    EXPECT_FALSE(ControlNamed<QToolButton>(*viewer, "sbPrevImage").isEnabled());
    EXPECT_TRUE(ControlNamed<QToolButton>(*viewer, "sbNextImage").isEnabled());
    ControlNamed<QToolButton>(*viewer, "sbNextImage").click();
    EXPECT_EQ(viewer->ImageIndex(), 1);
    EXPECT_TRUE(ControlNamed<QToolButton>(*viewer, "sbMainImage").isEnabled());
    EXPECT_FALSE(ControlNamed<QToolButton>(*viewer, "sbNextImage").isEnabled());
    ControlNamed<QToolButton>(*viewer, "sbMainImage").click();
    EXPECT_EQ(viewer->ImageIndex(), 0);

    // All pictures: the buttons go and the setting follows.
    ControlNamed<QToolButton>(*viewer, "sbShowMainImage").click();
    EXPECT_TRUE(Settings.RecipeView.ShowAllImages);
    EXPECT_TRUE(ControlNamed<QToolButton>(*viewer, "sbNextImage").isHidden());
}

TEST_F(RecTextDlgTest, ClickIntoAStepShowsItsPicture)
{
    // The size is set before showing, and the window must be exposed before the block geometry and
    // the mouse clicks are meaningful.
    viewer->resize(600, 900);
    Show(potatoSoup);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    // Finds the block holding the text, takes its rectangle in document coordinates, moves 20 px
    // right and half its height down, and subtracts the scroll position to get viewport
    // coordinates. For example, a block whose top is at 300 and whose height is 20, with the view
    // scrolled by 100, is clicked at y = 210.
    const auto clickInto = [this](const QString &text) {
        const QTextBlock block = BlockWith(text);
        ASSERT_TRUE(block.isValid()) << text.toStdString();
        const QRectF rect =
            ControlNamed<TRecipeTextView>(*viewer, "reRecipe").document()->documentLayout()->blockBoundingRect(block);
        const QPoint at = rect.topLeft().toPoint() + QPoint(20, int(rect.height() / 2))
            - QPoint(0, ControlNamed<TRecipeTextView>(*viewer, "reRecipe").verticalScrollBar()->value());
        QTest::mouseClick(ControlNamed<TRecipeTextView>(*viewer, "reRecipe").viewport(), Qt::LeftButton, {}, at);
    };
    // The times line holds "Zubereitung:" too, yet is no step.
    clickInto(QStringLiteral("Zubereitung: \t"));
    EXPECT_EQ(viewer->ImageIndex(), 0);
    clickInto(QStringLiteral("Kartoffeln schälen"));
    // The first step keeps picture 0, while a click into the second step switches to picture 1.
    EXPECT_EQ(viewer->ImageIndex(), 0);
    clickInto(QStringLiteral("Zwiebeln glasig"));
    EXPECT_EQ(viewer->ImageIndex(), 1);
}

// Closed by its button, by program or as every recipe goes with the
// database, the viewer goes and the data module no longer reaches it.
TEST_F(RecTextDlgTest, ClosedAnyWayTheViewerGoes)
{
    // The three ways of closing, each applied to a freshly shown viewer.
    const std::function<void(TRecTextDlg &)> closings[] = {
        [](TRecTextDlg &window) { ControlNamed<QPushButton>(window, "btnClose").click(); },
        [](TRecTextDlg &window) { window.CloseView(); },
        [](TRecTextDlg &window) { window.ForgetRecipe(nullptr); },
    };
    for (const auto &close : closings) {
        // The viewer pointer becomes null once its window is deleted, so every round after the
        // first creates a new window.
        if (!viewer)
            viewer = new TRecTextDlg(data);
        Show(potatoSoup);
        // While it shows, the viewer is the one that WindowServices hands to the other windows.
        EXPECT_EQ(WindowServices().RecipeViewer, viewer.data());
        EXPECT_FALSE(viewer->testAttribute(Qt::WA_QuitOnClose)) << "the main window's close ends the program";
        close(*viewer);
        // The checks follow the processing of pending deletions, which is when the window is
        // expected to be gone and the service pointer to be cleared.
        ProcessDeletions();
        EXPECT_TRUE(viewer.isNull());
        EXPECT_EQ(WindowServices().RecipeViewer, nullptr);
    }
    EXPECT_TRUE(viewer.isNull());
}

TEST_F(RecTextDlgTest, LinksGoThroughThePromptServiceAndNothingIsLoaded)
{
    Show(potatoSoup);
    // The anchor signal is emitted directly. The link must end up only in the prompt service's
    // record of opened links.
    Q_EMIT ControlNamed<TRecipeTextView>(*viewer, "reRecipe")
        .anchorClicked(QUrl(QStringLiteral("https://rezepte.example/kartoffel")));
    EXPECT_EQ(prompts.OpenedLinks(), QStringList({QStringLiteral("https://rezepte.example/kartoffel")}));

    // A real picture file in a temporary folder; asking the view to load it must return an invalid
    // result, so no outside file is read into the document.
    const QString picture = TestEnvironment::makeTempFolder(QStringLiteral("outside")) + QStringLiteral("/bild.png");
    ASSERT_TRUE(Picture(Qt::yellow).save(picture));
    EXPECT_FALSE(ControlNamed<TRecipeTextView>(*viewer, "reRecipe")
                     .loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(picture))
                     .isValid());
}

TEST_F(RecTextDlgTest, ContextMenuFollowsTheRecipe)
{
    // The soup has a link and a supplement recipe. Bread, shown afterwards, offers the main-recipe
    // item but no link item.
    Show(soup);
    viewer->MenuTextViewPopup(QPoint());
    EXPECT_TRUE(viewer->Action(TRecTextAction::MItemLinkOeffnen)->isVisible());
    EXPECT_TRUE(viewer->Action(TRecTextAction::MItemBeilagenRezept)->isVisible());
    EXPECT_FALSE(viewer->Action(TRecTextAction::MItemHauptrezept)->isVisible());
    // The supplement sub-menu lists recipes by their full names.
    EXPECT_EQ(viewer->Action(TRecTextAction::MItemBeilagenRezept)->menu()->actions().first()->text(),
              QStringLiteral("Brot|hell"));

    viewer->Action(TRecTextAction::MItemBeilagenRezept)->menu()->actions().first()->trigger();
    // Choosing the entry reaches the FocusRecipe slot with that name, as recorded by the fixture.
    EXPECT_EQ(slotCalls, QStringList({QStringLiteral("FocusRecipe(Brot|hell)")}));
    viewer->ShowRecipe(bread);
    viewer->MenuTextViewPopup(QPoint());
    EXPECT_TRUE(viewer->Action(TRecTextAction::MItemHauptrezept)->isVisible());
    EXPECT_FALSE(viewer->Action(TRecTextAction::MItemLinkOeffnen)->isVisible());
    viewer->Action(TRecTextAction::MItemHauptrezept)->trigger();
    EXPECT_EQ(slotCalls.last(), QStringLiteral("FocusRecipe(Linsensuppe)"));
}

TEST_F(RecTextDlgTest, EditingIsOffWhileAnEditorIsOpen)
{
    int edits = 0;
    // EditExisting is replaced by a counter that returns false, so triggering the edit item opens
    // no editor.
    TestSlots().Fill(RecipeSlots().EditExisting, [&edits](TRecipe *, TRecipeGroup *) {
        ++edits;
        return false;
    });
    Show(potatoSoup);
    viewer->MenuTextViewPopup(QPoint());
    EXPECT_TRUE(viewer->Action(TRecTextAction::MItemBearbeiten)->isEnabled());
    {
        // While this editor lives, the viewer's edit item is disabled. The unique_ptr closes the
        // editor at the end of the block, after which the item works again.
        const std::unique_ptr<TRecEditDlg> editor = OpenEditor(soup);
        viewer->MenuTextViewPopup(QPoint());
        EXPECT_FALSE(viewer->Action(TRecTextAction::MItemBearbeiten)->isEnabled());
    }
    Trigger(TRecTextAction::MItemBearbeiten);
    // After the editor is gone, the trigger reaches EditExisting exactly once.
    EXPECT_EQ(edits, 1);
}

} // namespace
