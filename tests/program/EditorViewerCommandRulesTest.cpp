/*
 * Checks that commands of the recipe editor and the recipe viewer are enabled or shown as their
 * rules require. Rule tables pair a command's object name with its expected state for each case.
 * checkRowRules sets each selection case in an editor list and compares every rule. The viewer
 * test opens the text's context menu at three spots, since the menu works out its state as it
 * opens. The last test checks the ingredient pop-up's captions and its two checkable entries
 * against the legend's and the hints' visibility.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "recipes/RecEditDlg.h"
#include "recipes/RecTextDlg.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <array>
#include <span>

namespace {

// A command's state: an action's, else a button's.
bool commandEnabled(const QObject &window, const char *name)
{
    // A command exists either as a QAction or as a button widget. The action is looked for first,
    // and only when there is none is a widget of that name required.
    if (const auto *action = window.findChild<QAction *>(QString::fromLatin1(name)))
        return action->isEnabled();
    return ControlNamed<QWidget>(window, name).isEnabled();
}

// The rows of a list of the recipe editor the rules tell apart.
enum RowSelection { NoRow, FirstRow, LastRow, FirstTwoRows, RowSelectionCount };

// Indexed by RowSelection, only for the failure messages.
const char *const RowSelectionNames[RowSelectionCount] = {"nothing", "the first row", "the last row",
                                                          "the first two rows"};

struct TRowRule {
    const char *Command;
    // One flag per RowSelection value in enumerator order, as the tables' column comment shows.
    std::array<bool, RowSelectionCount> Enabled;
};

// The ingredient list's buttons and the "Zutat" menu's commands.
const TRowRule IngredientRules[] = {
    // none, first, last, first two
    {"sbCopyIngredient", {false, true, true, true}},
    {"sbSetGroupIngredient", {false, true, true, true}},
    {"sbShoppingListIngredient", {false, true, true, true}},
    {"sbDeleteIngredient", {false, true, true, true}},
    {"sbMoveUpIngredient", {false, false, true, false}},
    {"sbMoveDownIngredient", {false, true, false, true}},
    {"sbEditIngredient", {false, true, true, false}},
    {"mItemZutLoeschen", {false, true, true, true}},
    {"mItemZutBearbeiten", {false, true, true, false}},
    {"mItemZutNachOben", {false, false, true, false}},
    {"mItemZutNachUnten", {false, true, false, true}},
    {"mItemZutEinkaufsliste", {false, true, true, true}},
    {"mItemZutHinAbschnitt", {false, true, true, true}},
    {"mItemZutMengeAendern", {false, true, true, true}},
};

// The step list's buttons and the "Arbeitsschritt" menu's commands.
const TRowRule StepRules[] = {
    // none, first, last, first two
    {"sbCopyOperation", {false, true, true, true}},
    {"sbSetGroupOperation", {false, true, true, true}},
    {"sbDeleteOperation", {false, true, true, true}},
    {"sbMoveUpOperation", {false, false, true, false}},
    {"sbMoveDownOperation", {false, true, false, true}},
    {"sbEditOperation", {false, true, true, false}},
    {"mItemArbLoeschen", {false, true, true, true}},
    {"mItemArbBearbeiten", {false, true, true, false}},
    {"mItemArbNachOben", {false, false, true, false}},
    {"mItemArbNachUnten", {false, true, false, true}},
    {"mItemArbZusammenfassen", {false, false, false, true}},
    {"mItemArbHinAbschnitt", {false, true, true, true}},
};

// Selects the list's rows as clicks with Ctrl held do and checks the rules.
void checkRowRules(const QWidget &editor, const char *listName, std::span<const TRowRule> rules)
{
    auto &list = ControlNamed<QAbstractItemView>(editor, listName);
    const QAbstractItemModel &rows = *list.model();
    // Three rows at least keep the cases apart: the last row is then neither the first nor the
    // second, so "last" and "first two" differ for the move commands.
    ASSERT_GE(rows.rowCount(), 3) << listName;
    const QModelIndex first = rows.index(0, 0);
    const QModelIndex last = rows.index(rows.rowCount() - 1, 0);
    // Indexed by RowSelection: nothing, the first row, the last row, and the first and second rows
    // together.
    const QModelIndexList chosen[RowSelectionCount] = {{}, {first}, {last}, {first, rows.index(1, 0)}};
    for (int which = NoRow; which < RowSelectionCount; ++which) {
        list.selectionModel()->clear();
        for (const QModelIndex &row : chosen[which])
            list.selectionModel()->setCurrentIndex(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Lets the editor react to the selection change before the states are read.
        QCoreApplication::processEvents();
        for (const TRowRule &rule : rules)
            EXPECT_EQ(commandEnabled(editor, rule.Command), rule.Enabled[std::size_t(which)])
                << rule.Command << " with " << RowSelectionNames[which] << " of " << listName;
    }
    // Cleared so this list keeps no selection while the next list is checked.
    list.selectionModel()->clear();
}

// The viewer's context menu by where it is opened: its state is worked out then.
enum ViewerSpot { OnTheTitle, OnAnIngredientWithItsFood, OnARecipeWithALink, ViewerSpotCount };

const char *const ViewerSpotNames[ViewerSpotCount] = {"on the title", "on an ingredient with its food",
                                                      "on a recipe with a link"};

struct TViewerRule {
    const char *Command;
    bool Visibility; // the rule says whether it shows, else whether it is enabled
    // Indexed by ViewerSpot.
    std::array<bool, ViewerSpotCount> Holds;
};

const TViewerRule ViewerRules[] = {
    // title, ingredient, with a link
    {"mItemLinkOeffnen", true, {false, false, true}},
    {"mItemLebensmittelAnzeigen", true, {false, true, false}},
    // Neither recipe names another as side dish or ingredient, and none was left for one.
    {"mItemBeilagenRezept", true, {false, false, false}},
    {"mItemZutatenRezept", true, {false, false, false}},
    {"mItemHauptrezept", true, {false, false, false}},
    {"mItemPortionen", false, {true, true, true}},
    {"mItemSpeiseplan", false, {true, true, true}},
    {"mItemBearbeiten", false, {true, true, true}},
    {"mItemDrucken", false, {true, true, true}},
    {"mItemSpeichernAndere", false, {true, true, true}},
};

struct EditorViewerCommandRules : ::testing::Test, TProgramScope {
    void SetUp() override
    {
        // Each test starts on its own copy of the sample database.
        start({copySample(QStringLiteral("editor-viewer-rules"))});
        waitForTheStartInfoToGo();
    }
};

} // namespace

TEST_F(EditorViewerCommandRules, EditorListCommandsFollowTheSelection)
{
    // Six ingredients and three steps: the first two rows leave one after them.
    ASSERT_NE(selectRecipe(QStringLiteral("Linseneintopf")), nullptr);
    bool checked = false;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        checkRowRules(editor, "vtIngredients", IngredientRules);
        checkRowRules(editor, "vtOperations", StepRules);
        checked = true;
        editor.reject();
    });
    action("mItemRezBearbeiten")->trigger();
    EXPECT_TRUE(checked);
}

TEST_F(EditorViewerCommandRules, ViewerMenuFollowsWhereItOpens)
{
    TRecipe *withLink = data().Recipes().FindByName(QStringLiteral("Linseneintopf"));
    ASSERT_NE(withLink, nullptr);
    // Only this recipe gets a link, so the link command should show at the third spot alone.
    withLink->SetLink(QStringLiteral("https://kulinaro.example/linseneintopf"));
    // The viewer first shows a recipe without a link.
    ASSERT_NE(selectRecipe(QStringLiteral("Kartoffelsuppe")), nullptr);
    // The view command may enable only after the selection is taken in, so it is awaited before
    // being triggered.
    ASSERT_TRUE(QTest::qWaitFor([this] { return action("mItemAnsRezept")->isEnabled(); }));
    action("mItemAnsRezept")->trigger();
    // Held by QPointer, which turns null if the viewer closes, as the wait below relies on.
    const QPointer<TRecTextDlg> viewer = openWindow<TRecTextDlg>();
    ASSERT_FALSE(viewer.isNull());
    auto &text = ControlNamed<QTextEdit>(*viewer, "reRecipe");
    auto &menu = ControlNamed<QMenu>(*viewer, "menuTextView");

    for (int spot = OnTheTitle; spot < ViewerSpotCount; ++spot) {
        // The third spot switches the main list to the linked recipe, and the viewer is expected
        // to follow without being reopened.
        if (spot == OnARecipeWithALink) {
            selectRecipe(withLink->Name());
            ASSERT_TRUE(QTest::qWaitFor([viewer, withLink] { return viewer && viewer->ShownRecipe() == withLink; }))
                << "the viewer follows the main list's choice";
        }
        // Near the top left of the text, where the title stands; the ingredient spot moves it onto
        // the found word.
        QPoint at(10, 10);
        if (spot == OnAnIngredientWithItsFood) {
            const QTextCursor ingredient = text.document()->find(QStringLiteral("Kartoffeln"));
            ASSERT_FALSE(ingredient.isNull());
            // The centre of the found word's cursor rectangle is in viewport coordinates, the same
            // space the event's position uses.
            at = text.cursorRect(ingredient).center();
        }
        // A right click in the text, as the user opens the menu.
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, text.viewport()->mapToGlobal(at));
        // Sent straight to the viewport, which is where a right click in the text arrives.
        QApplication::sendEvent(text.viewport(), &click);
        // The rules are read only once the menu shows, because its state is worked out as it
        // opens.
        ASSERT_TRUE(QTest::qWaitFor([&menu] { return menu.isVisible(); }, 2000));
        for (const TViewerRule &rule : ViewerRules) {
            const auto &command = ControlNamed<QAction>(*viewer, rule.Command);
            // Visibility rules compare isVisible and the others isEnabled; for example,
            // mItemLinkOeffnen must be hidden at the ingredient spot.
            EXPECT_EQ(rule.Visibility ? command.isVisible() : command.isEnabled(), rule.Holds[std::size_t(spot)])
                << rule.Command << (rule.Visibility ? " shown " : " enabled ") << ViewerSpotNames[spot];
        }
        // Hidden so that the next spot's wait sees the menu open anew rather than still open.
        menu.hide();
    }
}

// The ingredient list's pop-up names its paste entries plainly and ticks the
// legend and the hints while they show.
TEST_F(EditorViewerCommandRules, IngredientPopupPastesAndTogglesTheLegendAndHints)
{
    ASSERT_NE(selectRecipe(QStringLiteral("Linseneintopf")), nullptr);
    bool checked = false;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        auto &list = ControlNamed<QAbstractItemView>(editor, "vtIngredients");
        auto &popup = ControlNamed<QMenu>(editor, "menuIngredients");
        // Opens the pop-up by a context-menu event at the list's top left and reports whether it
        // showed within two seconds.
        const auto open = [&] {
            const QPoint at(10, 10);
            QContextMenuEvent click(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
            QApplication::sendEvent(list.viewport(), &click);
            return QTest::qWaitFor([&popup] { return popup.isVisible(); }, 2000);
        };
        // Finds a shown entry by its caption, ignoring the & that marks a shortcut letter; hidden
        // entries do not count.
        const auto entry = [&popup](const QString &caption) -> QAction * {
            for (QAction *action : popup.actions())
                if (action->isVisible() && action->text().remove(QLatin1Char('&')) == caption)
                    return action;
            return nullptr;
        };
        ASSERT_TRUE(open());
        // The paste entries must carry these captions, and the captions checked next must not be
        // shown.
        for (const char *caption : {"Einfügen", "Text einfügen"})
            EXPECT_NE(entry(QString::fromUtf8(caption)), nullptr) << caption;
        for (const char *caption : {"Zutaten aus Zwischenablage", "Zutaten als Text"})
            EXPECT_EQ(entry(QString::fromUtf8(caption)), nullptr) << caption;
        const auto &legend = ControlNamed<QWidget>(editor, "lbIngrLegend");
        const auto &hints = ControlNamed<QWidget>(editor, "panelIngrHints");
        QAction *legendEntry = entry(QStringLiteral("Zutaten-Farblegende"));
        QAction *hintsEntry = entry(QStringLiteral("Hinweise zu den Zutaten"));
        ASSERT_TRUE(legendEntry && hintsEntry);
        EXPECT_TRUE(legendEntry->isCheckable() && hintsEntry->isCheckable());
        // Each entry's tick matches whether its widget is shown.
        EXPECT_EQ(legendEntry->isChecked(), !legend.isHidden());
        EXPECT_EQ(hintsEntry->isChecked(), !hints.isHidden());
        const bool legendShown = !legend.isHidden();
        // Making it the active entry and pressing Return triggers it as the keyboard would.
        popup.setActiveAction(legendEntry);
        QTest::keyClick(&popup, Qt::Key_Return);
        // Triggering flips the legend, so a shown legend becomes hidden and a hidden one shown.
        EXPECT_EQ(legend.isHidden(), legendShown);
        ASSERT_TRUE(open());
        // Reopening the pop-up shows that the tick follows the new state.
        EXPECT_EQ(legendEntry->isChecked(), !legendShown);
        popup.hide();
        checked = true;
        // Rejected so the editor closes and the edit command returns.
        editor.reject();
    });
    action("mItemRezBearbeiten")->trigger();
    EXPECT_TRUE(checked);
}
