/*
 * Drives the main window's recipe list through selection, keys, mouse, status panels and context
 * menu, and checks which commands, preview contents and prompts follow. SetUp builds three recipes
 * in two groups. Each test then calls start() from the shared window scope, which shows the
 * window, waits for its start-up and expands the list. The helpers list(), action() and preview()
 * reach into the window, so they work only after start(). Edit, export and print slots get stubs
 * returning false so the commands they guard can turn on, and opened links and questions are read
 * back from the recorded prompts.
 */
#include "ControlLookup.h"
#include "MainWindowScope.h"
#include "StoreTestSupport.h"
#include "TestSlots.h"

#include "app/RecMainForm.h"
#include "app/RecipeListColumns.h"
#include "app/RecipeListView.h"
#include "app/RecipePreview.h"
#include "app/StatusPanel.h"
#include "controls/StatusHints.h"
#include "model/FoodList.h"
#include "model/Origin.h"
#include "model/Recipe.h"
#include "model/RecipeFilter.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "util/ProgramFolders.h"
#include "util/Settings.h"
#include "util/WindowServices.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <memory>

namespace {

// The contrast ratio of two colours as the web's accessibility rules define it.
double contrast(const QColor &a, const QColor &b)
{
    // Relative luminance: each channel in 0..1 is linearised by a two-piece curve, then weighted
    // with green counting most; white gives 1.0 and black 0.0.
    const auto luminance = [](const QColor &color) {
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
    };
    const double first = luminance(a);
    const double second = luminance(b);
    // Lighter over darker, each offset by 0.05 so black never divides by zero; white on black
    // gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}


QImage filled(QSize size, Qt::GlobalColor color)
{
    // A solid fill, so a scaled copy still has the same colour at its centre, which the preview
    // check relies on.
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// "Backen" (with a picture) holds "Apfelkuchen" (kind "Kuchen", origin with a
// flag, a picture) and "Aal"; "Vorrat" holds "Brot" with a link.
struct MainWindowListTest : ::testing::Test, TMainWindowScope {
    // Set in SetUp; the tests find rows and compare focus through these pointers.
    TRecipe *apple = nullptr;
    TRecipe *eel = nullptr;
    TRecipe *bread = nullptr;
    TRecipeGroup *baking = nullptr;

    void SetUp() override
    {
        // Only Backen gets a picture, so its group row shows imgPreview while the Kuchen kind row,
        // with none, hides it.
        baking = data.RecipeGroups().Add();
        baking->SetName(QStringLiteral("Backen"));
        baking->SetPicture(filled({400, 300}, Qt::yellow));
        TRecipeGroup *stock = data.RecipeGroups().Add();
        stock->SetName(QStringLiteral("Vorrat"));
        TOrigin *france = data.Origins().Add();
        france->SetName(QStringLiteral("Frankreich"));
        // The flag on the origin is what Apfelkuchen's imgPreviewOrigin is expected to show.
        france->SetFlag(filled({16, 11}, Qt::blue));
        apple = data.Recipes().Add();
        apple->SetName(QStringLiteral("Apfelkuchen"));
        apple->AddGroup(baking);
        // The kind Kuchen under Backen puts a kind level between group and recipe in the grouped
        // tree, which kindRow() looks up.
        apple->AddGroupKind(QStringLiteral("Backen"), QStringLiteral("Kuchen"));
        apple->SetOrigin(france);
        apple->AddPicture(filled({200, 100}, Qt::red));
        eel = data.Recipes().Add();
        eel->SetName(QStringLiteral("Aal"));
        // Aal has no kind, picture or link; it is the plain recipe that the key and click tests
        // act on.
        eel->AddGroup(baking);
        bread = data.Recipes().Add();
        bread->SetName(QStringLiteral("Brot"));
        bread->AddGroup(stock);
        // Brot, in the second group, is the row added to make a multi-selection and the recipe the
        // link filter leaves.
        bread->SetLink(QStringLiteral("https://example.org"));
        // The edit and print commands are on only with their windows' slots.
        TestSlots().Fill(RecipeSlots().EditExisting, [](TRecipe *, TRecipeGroup *) { return false; });
        TestSlots().Fill(FoodSlots().EditRecipeGroup, [](TRecipeGroup &, QWidget *) { return false; });
        TestSlots().Fill(DocumentSlots().ExportRecipeDocument, [](TRecipe *, QTextDocument &, TPicturesLeftOut &, QWidget *) { return false; });
        // Each stub returns false and does nothing; only its presence matters here.
        TestSlots().Fill(DocumentSlots().AskPrint, [](TPrintRequest &, QWidget *) { return false; });
    }
    // Looked up on every call rather than kept, so it follows the model as it is now; needs the
    // list filled by start().
    [[nodiscard]] TRecipeTreeModel::Node *groupRow() const { return list().Model().FindGroupNode(baking); }
    [[nodiscard]] TRecipeTreeModel::Node *kindRow() const
    {
        // The Kuchen kind row nested under the Backen group row.
        return list().Model().FindKindNode(groupRow(), QStringLiteral("Kuchen"));
    }
    void select(TRecipeTreeModel::Node *node) { list().FocusNode(node); }
    [[nodiscard]] QString enabledCommands() const
    {
        // The loop checks a fixed order and mid(5) drops the five-letter mItem prefix, so
        // mItemRezLoeschen reads as RezLoeschen; the expected strings follow that order.
        QStringList on;
        for (const char *name : {"mItemRezBearbeiten", "mItemRezLoeschen", "mItemRezZubHeute", "mItemRezDrucken",
                                 "mItemListeEinkaufsliste", "mItemRezSpeiseplan", "mItemBeaKopRezept"})
            if (action(name)->isEnabled())
                on << QString::fromLatin1(name).mid(5);
        // An empty string means none of the listed commands is on.
        return on.join(QLatin1Char(','));
    }
    [[nodiscard]] TRecipePreview &preview() const { return ControlNamed<TRecipePreview>(*window, "panelPreview"); }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // Mouse input for an item view arrives at its viewport, so the events go there and not to
        // the view itself.
        QWidget *viewport = list().viewport();
        // A press holds its button; a release names the button but none held; a move carries no
        // button at all.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton
                                                                                                      : button;
        QMouseEvent event(type, at, viewport->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                          held, Qt::NoModifier);
        // Sent directly, so the handlers run before the call returns and the cursor or prompts can
        // be checked at once.
        QCoreApplication::sendEvent(viewport, &event);
    }
    // The middle of a recipe's cell in the plain list.
    [[nodiscard]] QPoint cellOf(const TRecipe *recipe, int tag)
    {
        // Scrolls first so the cell's centre lies inside the viewport, where a sent click actually
        // lands on it.
        const QModelIndex index =
            list().Model().IndexOf(list().Model().FindRecipeNode(recipe), RecipeListColumnOfTag(tag));
        list().scrollTo(index);
        return list().visualRect(index).center();
    }
};

} // namespace

TEST_F(MainWindowListTest, SelectionSetsCommandsAndPreview)
{
    start();
    select(list().Model().FindRecipeNode(apple));
    // One recipe chosen: all seven listed commands are on.
    EXPECT_EQ(enabledCommands(),
              QStringLiteral("RezBearbeiten,RezLoeschen,RezZubHeute,RezDrucken,ListeEinkaufsliste,RezSpeiseplan,"
                             "BeaKopRezept"));
    ASSERT_TRUE(preview().isVisible());
    EXPECT_EQ(ControlNamed<QLabel>(preview(), "lblPreviewCaption").text(), QStringLiteral(" Gewähltes Rezept:"));
    EXPECT_EQ(ControlNamed<QLabel>(preview(), "lblPreviewName").text(), QStringLiteral("Apfelkuchen"));
    // Readable: the contrast of ordinary text on its background, at least 4.5 to 1.
    const QColor face = preview().palette().color(preview().backgroundRole());
    EXPECT_GE(contrast(ControlNamed<QLabel>(preview(), "lblPreviewName").palette().color(QPalette::WindowText), face),
              4.5);
    EXPECT_TRUE(ControlNamed<QLabel>(preview(), "imgPreviewOrigin").isVisible());
    ASSERT_TRUE(ControlNamed<QLabel>(preview(), "imgPreview").isVisible());
    // The red fill at the centre shows it is the recipe's picture, not the group's yellow one,
    // scaled to the label's height.
    const QImage picture = preview().PreviewPicture();
    EXPECT_EQ(picture.height(), ControlNamed<QLabel>(preview(), "imgPreview").height());
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::red));

    select(kindRow());
    EXPECT_EQ(ControlNamed<QLabel>(preview(), "lblPreviewCaption").text(), QStringLiteral(" Gewählte Gattung:"));
    EXPECT_EQ(ControlNamed<QLabel>(preview(), "lblPreviewName").text(), QStringLiteral("Kuchen"));
    EXPECT_FALSE(ControlNamed<QLabel>(preview(), "imgPreview").isVisible());
    EXPECT_FALSE(ControlNamed<QLabel>(preview(), "imgPreviewOrigin").isVisible());

    select(groupRow());
    EXPECT_EQ(ControlNamed<QLabel>(preview(), "lblPreviewCaption").text(), QStringLiteral(" Gewählte Gruppe:"));
    EXPECT_EQ(ControlNamed<QLabel>(preview(), "lblPreviewName").text(), QStringLiteral("Backen"));
    EXPECT_TRUE(ControlNamed<QLabel>(preview(), "imgPreview").isVisible());
    EXPECT_EQ(enabledCommands(), QStringLiteral("RezBearbeiten,RezLoeschen,RezZubHeute,RezSpeiseplan,BeaKopRezept"))
        << "a group row is neither printed nor shopped by the button";

    // Adds Brot, making two rows chosen: the preview hides and Edit goes off while delete, today,
    // plan and copy stay on.
    list().selectionModel()->select(list().Model().IndexOf(list().Model().FindRecipeNode(bread)),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_FALSE(preview().isVisible());
    EXPECT_EQ(enabledCommands(), QStringLiteral("RezLoeschen,RezZubHeute,RezSpeiseplan,BeaKopRezept"));

    // With nothing selected every listed command is off.
    list().selectionModel()->clearSelection();
    EXPECT_EQ(enabledCommands(), QString());
}

TEST_F(MainWindowListTest, PreviewClickRunsTheEditCommand)
{
    start();
    QSignalSpy edit(action("mItemRezBearbeiten"), &QAction::triggered);
    select(list().Model().FindRecipeNode(eel));
    // A click on the preview's name acts as the Edit command; the spy counts that action's
    // triggers.
    QTest::mouseClick(&ControlNamed<QLabel>(preview(), "lblPreviewName"), Qt::LeftButton);
    EXPECT_EQ(edit.count(), 1);
}

TEST_F(MainWindowListTest, KeysAndDoubleClickRunTheCommands)
{
    start();
    QSignalSpy edit(action("mItemRezBearbeiten"), &QAction::triggered);
    QSignalSpy remove(action("mItemRezLoeschen"), &QAction::triggered);
    select(list().Model().FindRecipeNode(eel));
    // Return on the focused row and then a double click on its cell each trigger Edit once.
    QTest::keyClick(&list(), Qt::Key_Return);
    EXPECT_EQ(edit.count(), 1);
    const QPoint at = list().visualRect(list().Model().IndexOf(list().Model().FindRecipeNode(eel))).center();
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(edit.count(), 2);
    QTest::keyClick(&list(), Qt::Key_Delete);
    EXPECT_EQ(remove.count(), 1);

    select(groupRow());
    QTest::keyClick(&list(), Qt::Key_Delete);
    EXPECT_EQ(remove.count(), 1) << "Delete does nothing on a group row";
}

TEST_F(MainWindowListTest, TypingFindsARecipeByItsName)
{
    start();
    select(groupRow());
    // The typed prefix matches from the start of a name without regard to case, and moves focus
    // off the group row.
    QTest::keyClicks(&list(), QStringLiteral("apf"));
    EXPECT_EQ(list().GetFocusedRecipe(), apple);
}

TEST_F(MainWindowListTest, ShiftOpensEveryGroupOfTheLevel)
{
    start();
    // Collapsed first so that the Shift click is what opens the rows.
    list().collapseAll();
    const QModelIndex first = list().Model().index(0, 0);
    const QModelIndex second = list().Model().index(1, 0);
    // The first two top-level rows, both groups.
    QRect row = list().visualRect(first);
    // The expand button lies in the indentation left of the row's first cell.
    const QPoint button(row.left() - list().indentation() / 2, row.center().y());
    // Shift with the expand click opens every sibling at that level; a second Shift click closes
    // them again.
    QTest::mouseClick(list().viewport(), Qt::LeftButton, Qt::ShiftModifier, button);
    EXPECT_TRUE(list().isExpanded(first));
    EXPECT_TRUE(list().isExpanded(second));
    EXPECT_FALSE(list().isExpanded(list().Model().IndexOf(kindRow()))) << "only the clicked level opens";
    QTest::mouseClick(list().viewport(), Qt::LeftButton, Qt::ShiftModifier, button);
    EXPECT_FALSE(list().isExpanded(second));
}

TEST_F(MainWindowListTest, LinkCellOpensOnReleaseWithTheHandCursor)
{
    bread->SetLink(QStringLiteral("https://example.org"));
    eel->SetLink(QStringLiteral("/bin/sh"));
    start();
    // Turns off the grouped view that fresh settings start in, so cellOf reads cells of the plain
    // list.
    ControlNamed<QCheckBox>(*window, "cbGroupedList").click();
    // Tag 70 is the cell the test treats as the link; tag 50 is another cell of the same row.
    const QPoint link = cellOf(bread, 70);
    mouse(QEvent::MouseMove, link);
    EXPECT_EQ(list().viewport()->cursor().shape(), Qt::PointingHandCursor);
    mouse(QEvent::MouseMove, cellOf(bread, 50));
    EXPECT_EQ(list().viewport()->cursor().shape(), Qt::ArrowCursor) << "the hand only over the Link cell";

    const QPoint linkAgain = cellOf(bread, 70);
    // The press alone opens nothing; the link opens on the release over the same cell and is
    // recorded by the prompt service.
    mouse(QEvent::MouseButtonPress, linkAgain);
    EXPECT_TRUE(prompts.OpenedLinks().isEmpty()) << "nothing opens on the press";
    mouse(QEvent::MouseButtonRelease, linkAgain);
    EXPECT_EQ(prompts.OpenedLinks(), QStringList{QStringLiteral("https://example.org")});

    // A link that is a local program path is not opened: the opened count stays at one and a
    // question with the refusal text is asked instead.
    const QPoint program = cellOf(eel, 70);
    mouse(QEvent::MouseButtonPress, program);
    mouse(QEvent::MouseButtonRelease, program);
    EXPECT_EQ(prompts.OpenedLinks().size(), 1);
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().front().Text, RefusedLinkText(QStringLiteral("/bin/sh")));
}

TEST_F(MainWindowListTest, StatusPanelsShowSymbolsAndHints)
{
    int shown = 0;
    // Counts clicks on the stocks panel that reach the empty-stocks slot.
    TestSlots().Fill(FoodSlots().ShowEmptyStocks, [&shown] { ++shown; });
    // Installed before start(), since the hover checks below read the hints it shows in panel 3.
    TStatusHints::Install();
    start();
    auto *count = window->findChild<TStatusPanel *>(QStringLiteral("statusPanel0"));
    auto *stocks = window->findChild<TStatusPanel *>(QStringLiteral("statusPanel1"));
    ASSERT_TRUE(count && stocks);
    EXPECT_TRUE(count->Symbol().isNull());
    // Only Brot has a link, so the active filter leaves one of three recipes, and the count panel
    // gains a symbol for hidden rows.
    data.Recipes().Filter()->SetHasLink(true);
    data.Recipes().Filter()->SetActive(true);
    window->FillRecipeList(false);
    EXPECT_EQ(window->StatusText(0), RecipeCountText(1, 3));
    EXPECT_FALSE(count->Symbol().isNull()) << "rows are hidden";

    // Hovering a panel shows its hint in panel 3.
    const auto hover = [this](const char *name) {
        QWidget *panel = window->findChild<QWidget *>(QString::fromLatin1(name));
        // An Enter event stands for the mouse arriving; panel 3 then holds the hint of the panel
        // entered, including its own.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(panel, &enter);
        return window->StatusText(3);
    };
    EXPECT_EQ(hover("statusPanel0"), QStringLiteral("Anzahl angezeigter und in der Datenbank gespeicherter Rezepte"));
    EXPECT_EQ(hover("statusPanel2"), QStringLiteral("Aktueller Inhalt der Programm-Zwischenablage"));
    EXPECT_EQ(hover("statusPanel3"), QStringLiteral("Hinweise zum Fensterelement unter dem Mauszeiger"));

    // Without stock management and a used-up stock, a click on the panel does not reach the slot.
    QTest::mouseClick(stocks, Qt::LeftButton);
    EXPECT_EQ(shown, 0) << "no used-up stocks";
    // With stock management on and a food added to the stock list, the panel gets its symbol, hand
    // cursor and click hint once the status bar is repainted and the actions updated.
    Settings.ManageFoodStocks = true;
    TFood *food = data.Foods().Add();
    food->SetName(QStringLiteral("Mehl"));
    data.StockList().AddCopy(*food);
    window->RepaintStatusBar();
    window->UpdateActions();
    EXPECT_FALSE(stocks->Symbol().isNull());
    EXPECT_EQ(stocks->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(hover("statusPanel1"), QStringLiteral("Einige Vorräte sind aufgebraucht - für Anzeige klicken"));
    QTest::mouseClick(stocks, Qt::LeftButton);
    EXPECT_EQ(shown, 1);
}

TEST_F(MainWindowListTest, PopupRulesFollowTheFirstSelectedRow)
{
    start();
    QAction *groupDelete = action("mItemRezGruppeLoeschen");
    QAction *book = action("mItemRezRezeptbuch");
    const QMenu *popupGroups = window->findChild<QMenu *>(QStringLiteral("mItemListeGruppe"));
    // Gives the popup's group submenu its entries, so its menu action can be enabled while a row
    // is chosen.
    window->SetAttributeMenu(TAttributeMenu::ListGroup, data.BuildGroupMenu(true));
    // A public recipe makes the recipe-book item checked while Apfelkuchen is the first chosen
    // row.
    apple->SetPublic(true);
    const auto popup = [this] {
        // Emitted directly, as a right click would; the popup is hidden again so each check starts
        // closed.
        Q_EMIT list().customContextMenuRequested(QPoint(1, 1));
        window->findChild<QMenu *>(QStringLiteral("menuListe"))->hide();
    };
    select(list().Model().FindRecipeNode(apple));
    popup();
    EXPECT_FALSE(groupDelete->isVisible());
    EXPECT_TRUE(book->isChecked());
    EXPECT_TRUE(book->isEnabled());
    EXPECT_TRUE(popupGroups->menuAction()->isEnabled());
    // On a group row the group delete item shows and the book item is unchecked, as the rules
    // follow the first chosen row.
    select(groupRow());
    popup();
    EXPECT_TRUE(groupDelete->isVisible());
    EXPECT_FALSE(book->isChecked());
    // With no selection the book item and the group submenu are off.
    list().selectionModel()->clearSelection();
    popup();
    EXPECT_FALSE(book->isEnabled());
    EXPECT_FALSE(popupGroups->menuAction()->isEnabled());
}
