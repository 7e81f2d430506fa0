/*
 * Journeys through the recipe editor: an edit started from the main window and followed into the
 * list, viewer and log; a group changed from the viewer's editor; origins added from an editor
 * that is then cancelled; a new change time after an edit of rows only; and the question asked
 * when discarding a change. Each dialog here is modal, so every test first registers with
 * ModalTesting::whenShown what to do in a dialog, then triggers the command that opens it. Dialogs
 * opened from inside a dialog get their handlers registered within the outer handler, before the
 * inner command runs. The helpers read cells of the main list and rows of the editor as the user
 * sees them.
 */
#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "WindowTyping.h"

#include "app/RecipeListColumns.h"
#include "app/RecipeTreeModel.h"
#include "controls/EnhancedEdit.h"
#include "controls/OwnerDrawComboBox.h"
#include "controls/QZDateEdit.h"
#include "foods/DBOriginDlg.h"
#include "foods/DBOriginsDlg.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Origin.h"
#include "model/RecipeGroup.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "recipes/AmountChangeDlg.h"
#include "recipes/IngredientDlg.h"
#include "recipes/RecEditDlg.h"
#include "recipes/RecipeIngredientCommands.h"
#include "recipes/RecTextDlg.h"
#include "recipes/RecipeRows.h"
#include "store/DatabaseFileNames.h"
#include "util/NodeData.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

#include <functional>
#include <ostream>

namespace {

// A cell of the recipe's row in the main list, as the user reads it.
QString listedValue(TRecMainForm &main, const TRecipe &recipe, int fieldCode)
{
    // The field code is mapped to its list column; the result is an empty string when the recipe
    // has no node in the list.
    TRecipeTreeModel &model = main.RecipeList().Model();
    const TRecipeTreeModel::Node *node = model.FindRecipeNode(&recipe);
    return node ? model.IndexOf(node, RecipeListColumnOfTag(fieldCode)).data().toString() : QString();
}

// The editor's top-level ingredient row of that name.
QModelIndex ingredientRow(const TRecEditDlg &editor, const QString &name)
{
    // Only the editor tree's top-level rows in column 0 are searched; no match gives an invalid
    // index.
    const QAbstractItemModel &rows = *ControlNamed<TRecEditTreeView>(editor, "vtIngredients").model();
    for (int row = 0; row < rows.rowCount(); ++row)
        if (const TNodeData *data = NodeDataOf(rows.index(row, 0)); data && data->Texts[TRecipeRows::ColName] == name)
            return rows.index(row, 0);
    return {};
}

// The first ingredient of the recipe with that name, nullptr when there is none.
const TIngredient *ingredientOf(const TRecipe &recipe, const QString &name)
{
    for (int i = 0; i < recipe.Ingredients().Count(); ++i)
        if (recipe.Ingredients().Items(i)->Name() == name)
            return recipe.Ingredients().Items(i);
    return nullptr;
}

} // namespace

// A recipe edited through the main window's command: one amount raised, a
// linked food added, energy and cost computed again, cooked today, saved. The
// list, the recipe viewer and the recipe log follow.
TEST(RecipeEditJourney, TheEditedRecipeShowsEverywhere)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("journey-edit"));
    scope.start({database});
    TRecipe *soup = scope.selectRecipe(QStringLiteral("Kartoffelsuppe"));
    ASSERT_NE(soup, nullptr);
    const TIngredient *potatoes = ingredientOf(*soup, QStringLiteral("Kartoffeln"));
    ASSERT_NE(potatoes, nullptr);
    // The potato amount, energy and cost before the edit; later checks compare against them.
    const double amount = potatoes->Amount();
    const QString energy = listedValue(scope.main(), *soup, FieldCode::CaloricValue);
    const QString cost = listedValue(scope.main(), *soup, FieldCode::CostPerPortion);
    const TFood *butter = scope.data().Foods().FindByName(QStringLiteral("Butter"));
    ASSERT_NE(butter, nullptr);
    // Today's day number is later set as the last-used date and must end the log line written on
    // saving.
    const std::int32_t today = DateTimeValue::dayNumber(Clock::today());

    TScriptedPromptService &prompts = scope.prompts;
    bool edited = false;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        const QModelIndex row = ingredientRow(editor, QStringLiteral("Kartoffeln"));
        ASSERT_TRUE(row.isValid());
        // The current index and the row selection are both set to the potato row, so the
        // amount-change command acts on that row.
        ControlNamed<TRecEditTreeView>(editor, "vtIngredients").setCurrentIndex(row);
        ControlNamed<TRecEditTreeView>(editor, "vtIngredients")
            .selectionModel()
            ->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ModalTesting::whenShown<TAmountChangeDlg>([](TAmountChangeDlg &change) {
            // Factor 1.5: an amount of 400 becomes 600, which is checked as amount * 1.5 after the
            // editor closes.
            ControlNamed<TEnhancedEdit>(change, "editFactor").SetValue(1.5);
            ControlNamed<QPushButton>(change, "btnOK").click();
        });
        editor.Action(TRecEditAction::MItemZutMengeAendern)->trigger();
        ModalTesting::whenShown<TIngredientDlg>([](TIngredientDlg &ingredient) {
            ControlNamed<TOwnerDrawComboBox>(ingredient, "comboFood")
                .setCurrentIndex(
                    ControlNamed<TOwnerDrawComboBox>(ingredient, "comboFood").findText(QStringLiteral("Butter")));
            // The change handlers are called after the food and then the amount are set, so the
            // dialog has taken up Butter and 50 g before OK.
            ingredient.ComboFoodChange();
            ingredient.SelectUnit(QStringLiteral("Gramm"));
            ControlNamed<TEnhancedEdit>(ingredient, "editAmount").SetValue(50);
            ingredient.EditAmountChange();
            ControlNamed<QPushButton>(ingredient, "btnOK").click();
        });
        editor.Action(TRecEditAction::MItemZutHinLebensmittel)->trigger();
        // Questions about ingredients without values are answered "Ja".
        for (QAction *compute :
             {editor.Action(TRecEditAction::MItemRezBerKosten), editor.Action(TRecEditAction::MItemRezBerBrennwert)}) {
            ASSERT_TRUE(compute->isEnabled()) << compute->text().toStdString();
            prompts.Clear();
            prompts.Answer(TModalResult::mrYes);
            compute->trigger();
            prompts.Clear();
        }
        ControlNamed<TQZDateEdit>(editor, "deLastUsed").SetDate(today);
        // OK closes the editor and keeps the changes, which are then checked from outside.
        editor.Action(TRecEditAction::SBOk)->trigger();
        edited = true;
    });
    scope.action("mItemRezBearbeiten")->trigger();
    ASSERT_TRUE(edited);
    EXPECT_EQ(TProgramScope::openWindow<TRecEditDlg>(), nullptr) << "the editor closed";

    // The recipe is looked up again, so the checks read what the database holds after the edit
    // rather than relying on the earlier pointer.
    soup = scope.data().Recipes().FindByName(QStringLiteral("Kartoffelsuppe"));
    ASSERT_NE(soup, nullptr);
    const TIngredient *raised = ingredientOf(*soup, QStringLiteral("Kartoffeln"));
    ASSERT_NE(raised, nullptr);
    EXPECT_DOUBLE_EQ(raised->Amount(), amount * 1.5);
    const TIngredient *added = ingredientOf(*soup, QStringLiteral("Butter"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Food(), butter);
    EXPECT_DOUBLE_EQ(added->Amount(), 50);
    // Only a difference is required: both values must have changed through the new amount and the
    // added butter, whatever they now are.
    EXPECT_NE(listedValue(scope.main(), *soup, FieldCode::CaloricValue), energy);
    EXPECT_NE(listedValue(scope.main(), *soup, FieldCode::CostPerPortion), cost);

    scope.selectRecipe(QStringLiteral("Kartoffelsuppe"));
    scope.action("mItemAnsRezept")->trigger();
    const TRecTextDlg *viewer = TProgramScope::openWindow<TRecTextDlg>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(ControlNamed<TRecipeTextView>(*viewer, "reRecipe").toPlainText().contains(QStringLiteral("Butter")));

    // Saving writes the recipe log, which is found beside the database through
    // DatabaseUserFileName with ".log".
    scope.action("mItemDatSpeichern")->trigger();
    ASSERT_FALSE(scope.data().RecipeDBModified());
    QFile log(DatabaseUserFileName(database, QStringLiteral(".log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    // A line counts when it names the recipe between semicolons and ends in the day number; a day
    // number of 45000 would need the ending ";45000".
    const QString entry = QStringLiteral(";Kartoffelsuppe;");
    const QString day = QStringLiteral(";%1").arg(today);
    bool logged = false;
    for (const QString &line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n')))
        logged = logged || (line.contains(entry) && line.trimmed().endsWith(day));
    EXPECT_TRUE(logged) << "a log entry for today";
}

// A recipe given another main group in the editor the recipe viewer opened:
// the main list shows it under that group at once, as after the main window's
// own edit command.
TEST(RecipeEditJourney, TheMainListFollowsAGroupChangedFromTheViewer)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-viewer-edit"))});
    TProgramScope::waitForTheStartInfoToGo();
    TRecipe *soup = scope.selectRecipe(QStringLiteral("Kartoffelsuppe"));
    ASSERT_NE(soup, nullptr);
    const QString before = soup->MainGroupName();
    QString after;
    // The first group whose name differs from the recipe's current main group becomes the target.
    for (int i = 0; i < scope.data().RecipeGroups().Count() && after.isEmpty(); ++i)
        if (const QString name = scope.data().RecipeGroups().Items(i)->Name(); name != before)
            after = name;
    ASSERT_FALSE(after.isEmpty());
    // The viewer command is enabled only once the selection has reached it, so the test waits for
    // that.
    ASSERT_TRUE(QTest::qWaitFor([&scope] { return scope.action("mItemAnsRezept")->isEnabled(); }));
    scope.action("mItemAnsRezept")->trigger();
    TRecTextDlg *viewer = TProgramScope::openWindow<TRecTextDlg>();
    ASSERT_NE(viewer, nullptr);

    bool edited = false;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        auto &groups = ControlNamed<QComboBox>(editor, "comboGroup");
        groups.setCurrentIndex(groups.findText(after));
        editor.Action(TRecEditAction::SBOk)->trigger();
        edited = true;
    });
    QWidget *text = ControlNamed<TRecipeTextView>(*viewer, "reRecipe").viewport();
    // A mouse context-menu event at (10,10) of the text viewport opens the viewer's
    // "menuTextView". The edit command is then triggered while the menu shows, as a click in it
    // would.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), text->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(text, &click);
    auto &menu = ControlNamed<QMenu>(*viewer, "menuTextView");
    ASSERT_TRUE(menu.isVisible());
    viewer->Action(TRecTextAction::MItemBearbeiten)->trigger();
    menu.close();
    ASSERT_TRUE(edited);
    ASSERT_EQ(soup->MainGroupName(), after);

    TRecipeTreeModel &model = scope.main().RecipeList().Model();
    // The group node above the recipe's node in the main model must carry the new group's name in
    // its first text.
    const TRecipeTreeModel::Node *group = model.GroupNodeOf(model.FindRecipeNode(soup));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Data.Texts[0], after);
}

// An origin added through the recipe editor's "Länder.." is a change of the
// database even when the editor is cancelled: closing the program asks to save it.
TEST(RecipeEditJourney, OriginsAddedFromACancelledEditorStayToBeSaved)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-editor-origins"))});
    TProgramScope::waitForTheStartInfoToGo();
    ASSERT_FALSE(scope.data().RecipeDBModified());
    ASSERT_NE(scope.selectRecipe(QStringLiteral("Kartoffelsuppe")), nullptr);

    bool edited = false;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        // Nested handlers: the origins list opens, "sbAdd" opens a single origin dialog where
        // "Atlantis" is typed and confirmed, and then the list is closed.
        ModalTesting::whenShown<TDBOriginsDlg>([](TDBOriginsDlg &origins) {
            ModalTesting::whenShown<TDBOriginDlg>([](TDBOriginDlg &origin) {
                QTest::keyClicks(&ControlNamed<QLineEdit>(origin, "editName"), QStringLiteral("Atlantis"));
                ControlNamed<QPushButton>(origin, "btnOK").click();
            });
            ControlNamed<QToolButton>(origins, "sbAdd").click();
            ControlNamed<QPushButton>(origins, "btnClose").click();
        });
        editor.Action(TRecEditAction::MItemAnsLaender)->trigger();
        // The editor is cancelled, but the origin added through it must stay and mark the database
        // as changed.
        editor.Action(TRecEditAction::SBCancel)->trigger();
        edited = true;
    });
    scope.action("mItemRezBearbeiten")->trigger();
    ASSERT_TRUE(edited);
    ASSERT_NE(scope.data().Origins().FindByName(QStringLiteral("Atlantis")), nullptr);
    EXPECT_TRUE(scope.data().RecipeDBModified());
    EXPECT_TRUE(scope.action("mItemDatSpeichern")->isEnabled());
}

// A recipe changed only in its ingredient rows and saved from the editor gets
// a new change time, as one whose comment changed does: the exchange import
// compares it, and the saved database carries it.
TEST(RecipeEditJourney, ARecipeChangedOnlyInItsRowsGetsANewChangeTime)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("journey-rows-change-time"));
    scope.start({database});
    TProgramScope::waitForTheStartInfoToGo();
    const TRecipe *soup = scope.selectRecipe(QStringLiteral("Kartoffelsuppe"));
    ASSERT_NE(soup, nullptr);
    const double before = soup->Timestamp();
    const TItemID id = soup->ID();
    // The clock is read before the edit. Since the old timestamp lies below it, any timestamp at
    // or after it proves a new change time.
    const double startedAt = Clock::now();
    ASSERT_LT(before, startedAt);

    bool edited = false;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        const QModelIndex row = ingredientRow(editor, QStringLiteral("Kartoffeln"));
        ASSERT_TRUE(row.isValid());
        auto &rows = ControlNamed<TRecEditTreeView>(editor, "vtIngredients");
        rows.setCurrentIndex(row);
        rows.selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ModalTesting::whenShown<TAmountChangeDlg>([](TAmountChangeDlg &change) {
            // Doubling the potato amount changes only an ingredient row, not the recipe's own
            // fields.
            ControlNamed<TEnhancedEdit>(change, "editFactor").SetValue(2);
            ControlNamed<QPushButton>(change, "btnOK").click();
        });
        editor.Action(TRecEditAction::MItemZutMengeAendern)->trigger();
        // An enabled OK shows the editor registered the row change as a change.
        ASSERT_TRUE(editor.Action(TRecEditAction::SBOk)->isEnabled());
        editor.Action(TRecEditAction::SBOk)->trigger();
        edited = true;
    });
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemRezBearbeiten")));
    ASSERT_TRUE(edited);
    soup = scope.data().Recipes().FindByID(id);
    ASSERT_NE(soup, nullptr);
    EXPECT_GE(soup->Timestamp(), startedAt);

    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemDatSpeichern")));
    // A fresh TData reads the saved file, so the timestamp checked is the one written to disk, not
    // the one in memory.
    const auto read = std::make_unique<TData>();
    ASSERT_EQ(read->OpenDatabase(database, read->Recipes(), false, false), TFileResult::Success);
    const TRecipe *saved = read->Recipes().FindByID(id);
    ASSERT_NE(saved, nullptr);
    EXPECT_GE(saved->Timestamp(), startedAt);
}

namespace {

// A way to "Änderungen verwerfen" and the answer given to the closing question.
struct TDiscardCase {
    // Also the instance name, through the generator at the end.
    const char *Name;
    // The user's way to "Änderungen verwerfen" in the open editor.
    std::function<void(TRecEditDlg &)> Discard;
    // The scripted answer to the save question; it decides whether the change is saved, dropped or
    // kept in the open editor.
    TModalResult Answer;
};

// Lets gtest print a case by its name in failure messages, instead of dumping the struct's bytes.
void PrintTo(const TDiscardCase &c, std::ostream *out)
{
    *out << c.Name;
}

// One case for each answer: the tool button with Ja, the menu bar with Nein, and Escape in the
// group box with Abbrechen.
const TDiscardCase DiscardCases[] = {
    {"ButtonJa",
     [](TRecEditDlg &editor) {
         auto &discard = ControlNamed<QToolButton>(editor, "sBCancelButton");
         MenuClicks::ClickInWindow(editor, discard, discard.rect().center());
     },
     TModalResult::mrYes},
    {"MenuNein",
     [](TRecEditDlg &editor) {
         ASSERT_TRUE(MenuClicks::ChooseInMenuBar(editor, ControlNamed<QMenuBar>(editor, "mainMenu"),
                                                 *editor.Action(TRecEditAction::SBCancel)));
     },
     TModalResult::mrNo},
    {"EscapeInTheGroupBoxAbbrechen",
     [](TRecEditDlg &editor) {
         // Focus is put in the group combo, so the Escape goes through the window from a field
         // rather than straight to the dialog.
         ControlNamed<QComboBox>(editor, "comboGroup").setFocus(Qt::TabFocusReason);
         KeyThroughWindow(editor, Qt::Key_Escape);
     },
     TModalResult::mrCancel},
};

// Combines the case parameter with a sample journey; startOn copies the sample and starts the
// program for each case.
struct DiscardJourney : ::testing::TestWithParam<TDiscardCase>, TSampleJourney {};

} // namespace

// "Änderungen verwerfen" on a changed recipe asks as the close box does: Ja
// saves the change, Nein drops it, Abbrechen keeps the editor open with it.
TEST_P(DiscardJourney, DiscardingAChangeAsksWhetherToSave)
{
    const TDiscardCase &c = GetParam();
    // The folder is named after the case, so every case works on its own copy.
    startOn(QStringLiteral("journey-discard-") + QLatin1String(c.Name));
    const QString name = QStringLiteral("Kartoffelsuppe");
    const QString changed = name + QStringLiteral(" scharf");
    ASSERT_NE(selectRecipe(name), nullptr);

    bool stayed = false;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        // The editor must be the active window, or the typed keys would not reach the name field.
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        auto &nameEdit = ControlNamed<QLineEdit>(editor, "editName");
        nameEdit.setFocus(Qt::TabFocusReason);
        // The cursor is moved to the end, so " scharf" is appended and the name becomes
        // "Kartoffelsuppe scharf".
        nameEdit.end(false);
        TypeThroughWindow(editor, QStringLiteral(" scharf"));
        ASSERT_TRUE(editor.Action(TRecEditAction::SBOk)->isEnabled());
        prompts.Clear();
        prompts.Answer(c.Answer);
        c.Discard(editor);
        // Exactly one question is asked, with Yes, No and Cancel, the same question the close box
        // asks.
        ASSERT_EQ(prompts.Asked().size(), 1);
        EXPECT_EQ(prompts.Asked().first().Text,
                  QStringLiteral("Die Änderungen am Rezept wurden noch nicht gespeichert. Jetzt speichern?"));
        EXPECT_EQ(prompts.Asked().first().Buttons, TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
        // Only Abbrechen keeps the editor open. In that case the typed name must still be there,
        // and a Nein to a second discard closes the editor, so the command that opened it returns.
        stayed = editor.isVisible();
        if (!stayed)
            return;
        EXPECT_EQ(nameEdit.text(), changed);
        EXPECT_TRUE(editor.Action(TRecEditAction::SBOk)->isEnabled());
        prompts.Answer(TModalResult::mrNo);
        editor.Action(TRecEditAction::SBCancel)->trigger();
    });
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(main(), *action("mItemRezBearbeiten")));

    // Ja leaves the renamed recipe and a changed database. Nein, and Abbrechen followed by Nein,
    // leave the old name and an unchanged database.
    const bool saved = c.Answer == TModalResult::mrYes;
    EXPECT_EQ(stayed, c.Answer == TModalResult::mrCancel);
    EXPECT_EQ(data().Recipes().FindByName(changed) != nullptr, saved);
    EXPECT_EQ(data().Recipes().FindByName(name) != nullptr, !saved);
    EXPECT_EQ(data().RecipeDBModified(), saved);
}

// Each instance is named after its case, e.g. DiscardingAChangeAsksWhetherToSave/ButtonJa.
INSTANTIATE_TEST_SUITE_P(Ways, DiscardJourney, ::testing::ValuesIn(DiscardCases),
                         [](const auto &info) { return std::string(info.param.Name); });
