/*
 * Drives the recipe editor's menu and toolbar commands through a fixture that fills ingredient
 * rows, opens the editor and records prompts, slot calls and opened links. Each test sets up
 * recipe data or slot handlers, triggers an action or button, and then checks the form rows, the
 * modified flag and what FormToRecipe writes into a separate TRecipe. Modal dialogs are answered
 * by handlers registered with ModalTesting::whenShown before the command that opens them. Prompts
 * are reset with Clear so that each check counts only its own questions. Clearing a slot makes the
 * editor disable the command that needs it.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "RecipeListsFixture.h"
#include "TestEnvironment.h"
#include "TestSlots.h"
#include "tests/store/RecordingWindows.h"

#include "controls/EnhancedEdit.h"

#include "controls/QZDateEdit.h"
#include "model/FoodValues.h"
#include "model/IngredientList.h"
#include "recipes/AmountChangeDlg.h"
#include "recipes/UnitsReplaceDlg.h"
#include "store/DatabaseFileNames.h"
#include "util/RecipeLogEntry.h"
#include "util/Settings.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

using Rows = TRecipeRows;

// Fixture on RecipeListsFixture that turns on loaded scale units and short unit names. Unit checks
// then see known units, and rows show abbreviations such as "g" and "Pr." instead of the stored
// long names.
struct RecipeMenuCommands : RecipeListsFixture {
    void SetUp() override
    {
        RecipeListsFixture::SetUp();
        // Both settings feed the row texts checked below. For example, a stored "Prise" shows as
        // "Pr." and a stored "Gramm" shows as "g".
        ScaleUnitsLoaded = true;
        Settings.ShowShortUnitNames = true;
    }

    // Opens the editor and lets the activation settle; its questions are forgotten.
    void OpenQuietly()
    {
        Open();
        QApplication::processEvents();
        prompts.Clear();
    }
    // Takes the row found by name and reads the display text of another column in that same row.
    [[nodiscard]] QString Shown(const QString &name, int column) const
    {
        return Row(name).siblingAtColumn(column).data().toString();
    }
    // Walks the ingredient tree in display order and keeps only rows of the Item kind. Each row
    // becomes "amount unit name" built from the displayed texts, so units appear in their short
    // form, e.g. "1 Pr. Salz".
    [[nodiscard]] QStringList ShownRows() const
    {
        QStringList rows;
        for (const QModelIndex &node : Rows::TreeOrder(Ingredients())) {
            // Rows of any other kind add nothing to the list.
            if (RowKind(*NodeDataOf(node)) == TRecipeRowKind::Item)
                rows << QStringLiteral("%1 %2 %3")
                            .arg(node.siblingAtColumn(Rows::ColAmount).data().toString(),
                                 node.siblingAtColumn(Rows::ColUnit).data().toString(),
                                 node.siblingAtColumn(Rows::ColName).data().toString());
        }
        return rows;
    }
    // The replace dialog's mode and rows ("kind name unit"), cancelled.
    void ExpectDialog(int mode, const QStringList &entries)
    {
        // The check runs only when the dialog appears, so call this before the command that opens
        // it. Each row is "Einheit" or "Name", then the old name and unit. The text is trimmed, so
        // a row without a unit ends at its name, e.g. "Name Eier".
        ModalTesting::whenShown<TUnitsReplaceDlg>([mode, entries](TUnitsReplaceDlg &dialog) {
            EXPECT_EQ(dialog.Mode(), mode);
            QStringList rows;
            for (int i = 0; i < dialog.RowCount(); ++i) {
                const TReplaceEntry entry = dialog.Entry(i);
                rows << QStringLiteral("%1 %2 %3")
                            .arg(entry.Kind == TReplaceKind::Unit ? QStringLiteral("Einheit") : QStringLiteral("Name"),
                                 entry.OldName, entry.OldUnit)
                            .trimmed();
            }
            EXPECT_EQ(rows, entries);
            // Rejecting leaves the editor unchanged, so later checks can rely on Modified staying
            // false.
            dialog.reject();
        });
    }
};

TEST_F(RecipeMenuCommands, GroupDialogKeepsTheMainGroupFirstAndCheckedRowsInListOrder)
{
    // offered copies the pick before the handler overwrites Checked, so the asserts on it show
    // what the editor passed in.
    TRecipeGroupPick offered;
    bool accept = true;
    TestSlots().Fill(FoodSlots().PickRecipeGroups, [&](TRecipeGroupPick &pick, QWidget *) {
        offered = pick;
        // The user adds "Süßes" (position 2); the main group cannot be unticked.
        pick.Checked = {2, 1, 0};
        return accept;
    });
    editor = OpenEditor(soup);
    QApplication::processEvents();
    ASSERT_TRUE(editor->Action(TRecEditAction::MItemRezGruppen)->isEnabled());
    editor->Action(TRecEditAction::MItemRezGruppen)->trigger();
    EXPECT_EQ(offered.DatasetName, QStringLiteral("Linsensuppe"));
    EXPECT_EQ(offered.MainGroup, 1);
    // Only the two groups the recipe already belongs to come in ticked.
    EXPECT_EQ(offered.Checked, (std::vector<int>{0, 1}));
    QStringList kindGroups;
    for (int i = 0; i < ControlNamed<QComboBox>(*editor, "comboKindGroup").count(); ++i)
        kindGroups << ControlNamed<QComboBox>(*editor, "comboKindGroup").itemText(i);
    // The combo puts the main group "Schnell" first and the other ticked groups after it in list
    // order, even though the handler ticked them in the order 2, 1, 0.
    EXPECT_EQ(kindGroups, QStringList({QStringLiteral("Schnell"), QStringLiteral("Suppen"), QStringLiteral("Süßes")}));
    EXPECT_TRUE(editor->Modified());
    TRecipe stored(&data.Recipes());
    editor->FormToRecipe(&stored);
    EXPECT_EQ(stored.MainGroupName(), QStringLiteral("Schnell"));
    EXPECT_EQ(stored.GroupIDs().Count(), 3);
    // The third stored group ID is the group that was just ticked.
    EXPECT_EQ(stored.GroupIDs().Items(2), sweets->ID());

    // Cancel leaves the groups as they are.
    accept = false;
    // The group button runs with the handler returning false, and the combo still has its three
    // entries.
    ControlNamed<QToolButton>(*editor, "sbEditGroups").click();
    EXPECT_EQ(ControlNamed<QComboBox>(*editor, "comboKindGroup").count(), 3);

    // Without a main group, or without the group windows, there is nothing to assign.
    ControlNamed<QComboBox>(*editor, "comboGroup").setCurrentIndex(0);
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemRezGruppen)->isEnabled());
    ControlNamed<QComboBox>(*editor, "comboGroup").setCurrentIndex(2);
    // Once the slot is cleared, UpdateActions recomputes the enabled state, and the command turns
    // off even though a main group is set again.
    FoodSlots().PickRecipeGroups = nullptr;
    editor->UpdateActions();
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemRezGruppen)->isEnabled());
}

TEST_F(RecipeMenuCommands, GroupsConfirmedAsOfferedChangeNothing)
{
    // The handler accepts without touching the pick, so the editor gets back the same ticked
    // groups and Modified stays false.
    TestSlots().Fill(FoodSlots().PickRecipeGroups, [](TRecipeGroupPick &, QWidget *) { return true; });
    editor = OpenEditor(soup);
    QApplication::processEvents();
    ASSERT_TRUE(editor->Action(TRecEditAction::MItemRezGruppen)->isEnabled());
    editor->Action(TRecEditAction::MItemRezGruppen)->trigger();
    EXPECT_FALSE(editor->Modified());
}

TEST_F(RecipeMenuCommands, HistoryListsTheLoggedDaysAndTheLastUsedDay)
{
    const QString db = TestEnvironment::makeTempFolder(QStringLiteral("history")) + QStringLiteral("/db.rez");
    // The log lives next to the database file under a name derived from it, and the editor reads
    // it only while LogRecipes is on.
    const QString logFile = DatabaseUserFileName(db, QStringLiteral(".log"));
    Settings.Current_FileName = db;
    Settings.LogRecipes = true;
    recipe->SetName(QStringLiteral("Apfelkuchen"));
    // 15 and 16 March 2023 in the log, 20 March as last used.
    constexpr std::int32_t Day = 45000;
    QStringList lines;
    // The entries are written newest first, but the expected message lists the days in ascending
    // order.
    for (std::int32_t day : {Day + 1, Day}) {
        TLogEntry entry;
        entry.ID = recipe->ID();
        entry.Name = recipe->Name();
        entry.Day = day;
        lines << LogEntryToStr(entry);
    }
    QDir().mkpath(QFileInfo(logFile).path());
    ASSERT_TRUE(SaveListWithHeader(logFile, db, lines));
    OpenQuietly();
    // The history button starts disabled and is enabled once the kind and the last-used date are
    // filled in.
    ASSERT_FALSE(ControlNamed<QToolButton>(*editor, "sbHistory").isEnabled());
    ControlNamed<QComboBox>(*editor, "comboKind").setEditText(QStringLiteral("Kuchen"));
    // Day + 5 is not in the log, so it adds a third day to the two logged ones.
    ControlNamed<TQZDateEdit>(*editor, "deLastUsed").SetDate(Day + 5);
    ASSERT_TRUE(ControlNamed<QToolButton>(*editor, "sbHistory").isEnabled());

    // ShowKind puts the kind in front of the title, e.g. "Kuchen - Apfelkuchen".
    const struct {
        bool showKind;
        const char *title;
    } cases[] = {{false, "Apfelkuchen"}, {true, "Kuchen - Apfelkuchen"}};
    for (const auto &c : cases) {
        Settings.RecipeView.ShowKind = c.showKind;
        prompts.Clear();
        ControlNamed<QToolButton>(*editor, "sbHistory").click();
        ASSERT_EQ(prompts.Asked().size(), 1);
        EXPECT_EQ(prompts.Asked()[0].Kind, TMsgKind::Information);
        EXPECT_EQ(prompts.Asked()[0].Text,
                  QStringLiteral("Das Rezept \"%1\"\nwurde an folgenden Tagen zubereitet\n(Insgesamt 3 mal):\n\n"
                                 "15.03.2023\n16.03.2023\n20.03.2023")
                      .arg(QString::fromUtf8(c.title)));
    }
    // A last-used day that is logged counts once.
    ControlNamed<TQZDateEdit>(*editor, "deLastUsed").SetDate(Day + 1);
    prompts.Clear();
    // The menu action gives the same report as the button. Day + 1 is both logged and last used,
    // so the count drops from 3 to 2.
    editor->Action(TRecEditAction::MItemRezHistorie)->trigger();
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_TRUE(prompts.Asked()[0].Text.contains(QStringLiteral("(Insgesamt 2 mal):")));
    // Removing the log stops the file from carrying over into later runs.
    QFile::remove(logFile);
}

TEST_F(RecipeMenuCommands, LinkingFindsFoodsByNameAndKeepsSubRecipes)
{
    AddRow(QStringLiteral("Mehl"), 200, QStringLiteral("Gramm"));
    AddRow(QStringLiteral("Zucker"), 100, QStringLiteral("Gramm"));
    TIngredient *dough = recipe->AddIngredient();
    dough->SetRecipe(*bread);
    dough->SetAmount(1);
    OpenQuietly();
    ASSERT_TRUE(editor->Action(TRecEditAction::MItemRezZutatenVerknuepfen)->isEnabled());
    // Food adds a food named "mehl" in lower case, and the row "Mehl" still links to it.
    TFood *flour = Food(QStringLiteral("mehl"));
    editor->Action(TRecEditAction::MItemRezZutatenVerknuepfen)->trigger();
    EXPECT_EQ(NodeDataOf(Row(QStringLiteral("Mehl")))->Values[Rows::ValLinkID], flour->ID());
    EXPECT_EQ(NodeDataOf(Row(QStringLiteral("Zucker")))->Values[Rows::ValLinkID], NoID);
    // The row that holds a sub-recipe keeps the recipe's own ID as its link.
    EXPECT_EQ(NodeDataOf(Row(bread->Name()))->Values[Rows::ValLinkID], bread->ID());
    // The command stays enabled while "Zucker" has no food to link to.
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemRezZutatenVerknuepfen)->isEnabled());
    EXPECT_TRUE(editor->Modified());

    Food(QStringLiteral("Zucker"));
    editor->Action(TRecEditAction::MItemRezZutatenVerknuepfen)->trigger();
    EXPECT_NE(NodeDataOf(Row(QStringLiteral("Zucker")))->Values[Rows::ValLinkID], NoID);
    // After "Zucker" is added as a food, every row is linked and the command turns off.
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemRezZutatenVerknuepfen)->isEnabled());
}

TEST_F(RecipeMenuCommands, UnitCorrectionChangesEveryRowOfTheNameAndUnit)
{
    // A visible viewer is registered so the test can count how often the correction refreshes it.
    RecordingWindows windows;
    windows.Register({RecordingWindows::Viewer});
    windows.SetVisible(true);
    AddRow(QStringLiteral("Mehl"), 2, QStringLiteral("E.L."));
    AddRow(QStringLiteral("Zucker"), 1, QStringLiteral("E.L."));
    // The fourth argument puts this second "Mehl" row in the section "Teig".
    AddRow(QStringLiteral("Mehl"), 3, QStringLiteral("E.L."), QStringLiteral("Teig"));
    AddRow(QStringLiteral("Milch"), 1, QStringLiteral("Klecks"));
    AddRow(QStringLiteral("Salz"), 1, QStringLiteral("Prise"));
    OpenQuietly();
    // "E.L." and "Klecks" are unknown units, so the label shows and the command is enabled.
    ASSERT_FALSE(ControlNamed<QLabel>(*editor, "lblUnknownUnits").isHidden());
    ASSERT_TRUE(editor->Action(TRecEditAction::MItemRezEinheitenKorrigieren)->isEnabled());

    ModalTesting::whenShown<TUnitsReplaceDlg>([](TUnitsReplaceDlg &dialog) {
        EXPECT_EQ(dialog.Mode(), int(TUnitsReplaceDlg::Units));
        ASSERT_EQ(dialog.RowCount(), 4);
        EXPECT_EQ(dialog.Entry(0).NewUnit, QStringLiteral("Esslöffel"));
        // Grams for every "E.L." row, 15 of them for the first; only the first stays ticked.
        dialog.Rows().ChooseUnit(0, QStringLiteral("Gramm"), QStringLiteral("g"));
        dialog.Rows().TypeAmount(0, 15);
        EXPECT_TRUE(dialog.SetChecked(1, false));
        EXPECT_TRUE(dialog.SetChecked(2, false));
        // Klecks is no scale unit: its row cannot be ticked.
        EXPECT_FALSE(dialog.SetChecked(3, true));
        dialog.accept();
    });
    editor->Action(TRecEditAction::MItemRezEinheitenKorrigieren)->trigger();
    // Both "Mehl" rows, the one in "Teig" included, become 15 g. "Zucker", untick in the dialog,
    // keeps "E.L.". "Klecks" and "Prise" stay as they were.
    EXPECT_EQ(ShownRows(), QStringList({QStringLiteral("15 g Mehl"), QStringLiteral("15 g Mehl"),
                                        QStringLiteral("1 E.L. Zucker"), QStringLiteral("1 Klecks Milch"),
                                        QStringLiteral("1 Pr. Salz")}));
    EXPECT_TRUE(ControlNamed<QLabel>(*editor, "lblUnknownUnits").isHidden());
    EXPECT_TRUE(ControlNamed<QToolButton>(*editor, "sbCalcCaloricValue").isEnabled());
    // The visible viewer is refreshed exactly once for the whole correction.
    EXPECT_EQ(windows.CallsOf(QStringLiteral("Viewer.UpdateView")).size(), 1);
    EXPECT_TRUE(editor->Modified());
    TRecipe stored(&data.Recipes());
    editor->FormToRecipe(&stored);
    // The recipe stores the long unit name "Gramm" while the row shows the short "g".
    EXPECT_EQ(stored.Ingredients().Items(0)->Unit(), QStringLiteral("Gramm"));
    EXPECT_EQ(stored.Ingredients().Items(0)->Amount(), 15.0);
    // An ingredient whose dialog row was unticked keeps "E.L.".
    EXPECT_EQ(stored.Ingredients().Items(2)->Unit(), QStringLiteral("E.L."));
}

TEST_F(RecipeMenuCommands, ReplacementOffersNamesFromTheMenuAndUnitsFromTheButton)
{
    // "Salz" is a food and "Prise" is a known unit, so its row appears in none of the three
    // dialogs below.
    Food(QStringLiteral("Salz"));
    AddRow(QStringLiteral("Mehl"), 2, QStringLiteral("E.L."));
    AddRow(QStringLiteral("Milch"), 1, QStringLiteral("Klecks"));
    AddRow(QStringLiteral("Eier"), 3);
    AddRow(QStringLiteral("Salz"), 1, QStringLiteral("Prise"));
    OpenQuietly();

    // The menu lists every row not linked to a food by name, with its unit as plain text.
    ExpectDialog(TUnitsReplaceDlg::Names, {QStringLiteral("Name Mehl E.L."), QStringLiteral("Name Milch Klecks"),
                                           QStringLiteral("Name Eier")});
    editor->Action(TRecEditAction::MItemRezZutatenErsetzen)->trigger();
    // The button offers names and units together: rows with an unknown unit come as unit entries,
    // and "Eier", which has no unit, stays a name entry.
    ExpectDialog(TUnitsReplaceDlg::NamesAndUnits, {QStringLiteral("Einheit Mehl E.L."),
                                                   QStringLiteral("Einheit Milch Klecks"), QStringLiteral("Name Eier")});
    editor->Action(TRecEditAction::SBReplaceIngredients)->trigger();
    ExpectDialog(TUnitsReplaceDlg::Units, {QStringLiteral("Einheit Mehl E.L."), QStringLiteral("Einheit Milch Klecks")});
    // Units mode lists only the unknown units.
    editor->MItemRezEinheitenKorrigierenClick(true);
    // All three dialogs were rejected, so nothing was asked and nothing changed.
    EXPECT_TRUE(prompts.Asked().isEmpty());
    EXPECT_FALSE(editor->Modified());
}

TEST_F(RecipeMenuCommands, AReplacedNameOfARowWithoutUnitIsTaken)
{
    TFood *egg = Food(QStringLiteral("Ei"));
    AddRow(QStringLiteral("Eier"), 3);
    OpenQuietly();
    ModalTesting::whenShown<TUnitsReplaceDlg>([](TUnitsReplaceDlg &dialog) {
        ASSERT_EQ(dialog.RowCount(), 1);
        dialog.Rows().ChooseName(0, QStringLiteral("Ei"), false);
        // Ticking succeeds for a row without a unit.
        EXPECT_TRUE(dialog.SetChecked(0, true));
        dialog.accept();
    });
    editor->Action(TRecEditAction::MItemRezZutatenErsetzen)->trigger();
    // The row is now found under its new name, linked to the food. Its empty unit and its amount
    // of 3 are kept.
    const TNodeData &row = *NodeDataOf(Row(QStringLiteral("Ei")));
    EXPECT_EQ(row.Values[Rows::ValLinkID], egg->ID());
    EXPECT_EQ(row.Texts[Rows::ColUnit], QString());
    EXPECT_EQ(row.Values[Rows::ValAmount], 3.0);
    EXPECT_TRUE(editor->Modified());
}

// An amount is never negative: "-100" typed into the dialog is refused as the
// ingredient dialog refuses it, and the rows keep their amounts; 10 then takes
// every row of the unit along by its factor.
TEST_F(RecipeMenuCommands, UnitCorrectionRefusesANegativeAmount)
{
    AddRow(QStringLiteral("Mehl"), 200, QStringLiteral("gr"));
    AddRow(QStringLiteral("Zucker"), 400, QStringLiteral("gr"));
    OpenQuietly();
    ModalTesting::whenShown<TUnitsReplaceDlg>([this](TUnitsReplaceDlg &dialog) {
        ASSERT_EQ(dialog.RowCount(), 2);
        dialog.Rows().ChooseUnit(0, QStringLiteral("Gramm"), QStringLiteral("g"));
        // The in-place editor that EditCell shows for the amount cell.
        auto &amount = ControlNamed<TEnhancedEdit>(dialog, "editAmount");
        const struct {
            const char *typed;
            int told;
            double flour;
            double sugar;
        } cases[] = {{"-100", 1, 200, 400}, {"10", 0, 10, 20}};
        for (const auto &[typed, told, flour, sugar] : cases) {
            prompts.Clear();
            dialog.EditCell(0, 4);
            ASSERT_TRUE(amount.isVisible());
            amount.setText(QString::fromLatin1(typed));
            // Return commits the typed text.
            QTest::keyClick(&amount, Qt::Key_Return);
            // Processing events lets the refusal message appear before the count is checked.
            QCoreApplication::processEvents();
            ASSERT_EQ(prompts.Asked().size(), told) << typed;
            if (told) {
                EXPECT_EQ(prompts.Asked().first().Text, QStringLiteral("Bitte eine Zahl zwischen 0 und 999.999 eingeben."));
            }
            // A typed 10 against 200 gives the factor 0.05. The same factor applies to every row
            // of the unit, so 400 becomes 20.
            EXPECT_EQ(dialog.Entry(0).NewAmount, flour) << typed;
            EXPECT_EQ(dialog.Entry(1).NewAmount, sugar) << typed;
        }
        dialog.accept();
    });
    editor->Action(TRecEditAction::MItemRezEinheitenKorrigieren)->trigger();
    EXPECT_EQ(ShownRows(), QStringList({QStringLiteral("10 g Mehl"), QStringLiteral("20 g Zucker")}));
    // Saving writes the corrected amounts into the editor's recipe.
    editor->MItemRezSpeichernClick();
    EXPECT_EQ(editor->Recipe().GetIngredient(0)->Amount(), 10.0);
    EXPECT_EQ(editor->Recipe().GetIngredient(1)->Amount(), 20.0);
}

// A recipe used as an ingredient and replaced by a food becomes that food's
// row, and stays one once saved and opened again.
TEST_F(RecipeMenuCommands, ARecipeReplacedByAFoodBecomesAFoodRow)
{
    TFood *potatoes = Food(QStringLiteral("Kartoffeln"));
    TIngredient *mash = recipe->AddIngredient();
    mash->SetRecipe(*bread);
    mash->SetAmount(2);
    OpenQuietly();
    ModalTesting::whenShown<TUnitsReplaceDlg>([](TUnitsReplaceDlg &dialog) {
        ASSERT_EQ(dialog.RowCount(), 1);
        // The second argument to ChooseName differs from the food-row case above, where it was
        // false.
        dialog.Rows().ChooseName(0, QStringLiteral("Kartoffeln"), true);
        dialog.accept();
    });
    editor->Action(TRecEditAction::MItemRezZutatenErsetzen)->trigger();
    editor->MItemRezSpeichernClick();
    const TRecipe &saved = editor->Recipe();
    ASSERT_EQ(saved.IngredientCount(), 1);
    EXPECT_EQ(saved.GetIngredient(0)->Type(), TIngredientType::Food);
    EXPECT_EQ(saved.GetIngredient(0)->LinkID(), potatoes->ID());

    // The editor is opened again from the saved recipe to show that the food type survives a save.
    const auto reopened = OpenEditor(&saved);
    const QModelIndexList rows = Rows::TreeOrder(reopened->Rows().Ingredients());
    ASSERT_EQ(rows.size(), 1);
    const TNodeData &row = *NodeDataOf(rows.first());
    EXPECT_EQ(row.Texts[Rows::ColName], QStringLiteral("Kartoffeln"));
    // ExtraIndex holds the ingredient type, so the row is now a food row and no longer a recipe
    // row.
    EXPECT_EQ(row.ExtraIndex, int(TIngredientType::Food));
    EXPECT_EQ(row.ImageIndex, int(TSubstanceCharacter::chSolid));
    EXPECT_EQ(row.Values[Rows::ValLinkID], potatoes->ID());
}

TEST_F(RecipeMenuCommands, NothingToCorrectIsReportedOnlyToTheUser)
{
    // A unit's name, plural or abbreviation is a known unit.
    AddRow(QStringLiteral("Mehl"), 200, QStringLiteral("Gramm"));
    AddRow(QStringLiteral("Zucker"), 100, QStringLiteral("g"));
    AddRow(QStringLiteral("Milch"), 200, QStringLiteral("ml"));
    AddRow(QStringLiteral("Öl"), 2, QStringLiteral("EL"));
    AddRow(QStringLiteral("Salz"), 1, QStringLiteral("TL"));
    AddRow(QStringLiteral("Wasser"), 2, QStringLiteral("Tassen"));
    OpenQuietly();
    EXPECT_TRUE(ControlNamed<QLabel>(*editor, "lblUnknownUnits").isHidden());
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemRezEinheitenKorrigieren)->isEnabled());
    // The argument decides whether an empty result is reported: false asks nothing, true gives the
    // single message checked below.
    editor->MItemRezEinheitenKorrigierenClick(false);
    EXPECT_TRUE(prompts.Asked().isEmpty());
    editor->MItemRezEinheitenKorrigierenClick(true);
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked()[0].Text, QStringLiteral("Die Maßeinheiten aller Zutaten des Rezepts entsprechen dem "
                                                      "Standard, es ist keine Korrektur notwendig."));
}

TEST_F(RecipeMenuCommands, UnknownUnitsAreAskedAboutAtEveryActivationUntilCorrected)
{
    AddRow(QStringLiteral("Mehl"), 2, QStringLiteral("E.L."));
    const QString question = QStringLiteral("Die Zutatenliste des Rezepts enthält unbekannte Einheiten. Möchten Sie die "
                                            "Einheiten der Zutatenliste jetzt prüfen und korrigieren?");
    // The event posts the units question, and processing events lets it run.
    const auto activate = [this] {
        QEvent change(QEvent::ActivationChange);
        QApplication::sendEvent(editor.get(), &change);
        QApplication::processEvents();
    };
    prompts.Answer(TModalResult::mrNo);
    Open();
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    QApplication::processEvents();
    // A real activation may already have asked the question; if it did not, the event is sent by
    // hand.
    if (prompts.Asked().isEmpty())
        activate();
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked()[0].Text, question);
    EXPECT_EQ(prompts.Asked()[0].Buttons, TMsgButton::Yes | TMsgButton::No);

    // Two activations before the question runs ask once.
    prompts.Clear();
    prompts.Answer(TModalResult::mrNo);
    // Two activations are sent before the events run, yet only one question comes.
    QEvent change(QEvent::ActivationChange);
    QApplication::sendEvent(editor.get(), &change);
    activate();
    EXPECT_EQ(prompts.Asked().size(), 1);

    prompts.Clear();
    // Answering Yes opens the replace dialog in Units mode.
    prompts.Answer(TModalResult::mrYes);
    int mode = -1;
    ModalTesting::whenShown<TUnitsReplaceDlg>([&mode](TUnitsReplaceDlg &dialog) {
        mode = dialog.Mode();
        dialog.reject();
    });
    activate();
    (void)QTest::qWaitFor([&mode] { return mode == int(TUnitsReplaceDlg::Units); });
    EXPECT_EQ(mode, int(TUnitsReplaceDlg::Units));
    EXPECT_EQ(prompts.Asked().size(), 1);
}

TEST_F(RecipeMenuCommands, TheUnitsQuestionWaitsWhileASubDialogIsOpen)
{
    AddRow(QStringLiteral("Mehl"), 2, QStringLiteral("EL"));
    Open();
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    QApplication::processEvents();
    prompts.Clear();
    // The question is posted, then a sub-dialog opens before it runs.
    QEvent change(QEvent::ActivationChange);
    QApplication::sendEvent(editor.get(), &change);
    bool checked = false;
    // The handler runs while the sub-dialog is modal and processes pending events, so a posted
    // question would run here; the prompt list must stay empty.
    ModalTesting::whenShown<TAmountChangeDlg>([&](TAmountChangeDlg &dialog) {
        QApplication::processEvents();
        EXPECT_TRUE(prompts.Asked().isEmpty());
        checked = true;
        dialog.reject();
    });
    TAmountChangeDlg sub(editor.get());
    sub.exec();
    EXPECT_TRUE(checked);
}

TEST_F(RecipeMenuCommands, OnlySafeLinksAreOpened)
{
    // An executable local script is written so that a file link is tested against a program that
    // really exists and can run.
    const QString program = TestEnvironment::makeTempFolder(QStringLiteral("links")) + QStringLiteral("/rezept.sh");
    {
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    OpenQuietly();
    const struct {
        QString link;
        bool opened;
    } cases[] = {
        {QStringLiteral("javascript:alert(1)"), false},
        {QUrl::fromLocalFile(program).toString(), false},
        {QStringLiteral("https://example.org/rezept"), true},
    };
    for (const auto &c : cases) {
        prompts.Clear();
        ControlNamed<QLineEdit>(*editor, "editLink").setText(c.link);
        ASSERT_TRUE(ControlNamed<QToolButton>(*editor, "sbOpenLink").isEnabled());
        ControlNamed<QToolButton>(*editor, "sbOpenLink").click();
        // OpenedLinks holds only links handed on to be opened. Each refused link instead gives
        // exactly one message built by RefusedLinkText.
        EXPECT_EQ(prompts.OpenedLinks(), c.opened ? QStringList{c.link} : QStringList()) << c.link.toStdString();
        if (!c.opened) {
            ASSERT_EQ(prompts.Asked().size(), 1) << c.link.toStdString();
            EXPECT_EQ(prompts.Asked()[0].Text, RefusedLinkText(c.link));
        }
    }
    ControlNamed<QLineEdit>(*editor, "editLink").clear();
    // With the link field empty, the open command turns off.
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemRezLinkOeffnen)->isEnabled());
}

TEST_F(RecipeMenuCommands, NutrientDialogOkTakesItsValuesCancelNothing)
{
    // A starting value of 5000 lets the test tell whether the dialog's 7000 was taken.
    recipe->Values().SetValue(12, 5000);
    AddRow(QStringLiteral("Mehl"), 200, QStringLiteral("Gramm"));
    TFoodValuesRequest asked;
    bool accept = false;
    bool change = true;
    bool calculationOffered = false;
    // The handler edits the values passed in the request and returns accept. Until accept is true,
    // the recipe keeps 5000 and stays unmodified.
    TestSlots().Fill(FoodSlots().ShowFoodValues, [&](const TFoodValuesRequest &request, QWidget *) {
        asked = request;
        // Records whether the recalculation slot is filled while the dialog is showing.
        calculationOffered = bool(RecipeSlots().RecalculateRecipeNutrients);
        if (change)
            request.Values->SetValue(12, 7000);
        return accept;
    });
    OpenQuietly();
    editor->Action(TRecEditAction::MItemRezNaehrwerte)->trigger();
    EXPECT_EQ(asked.Description, QStringLiteral("Rezept:"));
    // The dataset name is the recipe's name from the fixture.
    EXPECT_EQ(asked.DatasetName, QStringLiteral("Kuchen"));
    EXPECT_TRUE(asked.CalculateVisible);
    EXPECT_TRUE(asked.CalculateEnabled);
    EXPECT_TRUE(calculationOffered);
    EXPECT_EQ(editor->Recipe().Values().GetValue(12), 5000.0);
    EXPECT_FALSE(editor->Modified());

    // OK on the values as shown changes nothing.
    accept = true;
    change = false;
    editor->Action(TRecEditAction::MItemRezNaehrwerte)->trigger();
    EXPECT_FALSE(editor->Modified());

    // Changed values that are accepted are written into the recipe and mark it modified.
    change = true;
    editor->Action(TRecEditAction::MItemRezNaehrwerte)->trigger();
    EXPECT_EQ(editor->Recipe().Values().GetValue(12), 7000.0);
    EXPECT_TRUE(editor->Modified());
}

TEST_F(RecipeMenuCommands, AllIngredientsGoToTheShoppingList)
{
    AddRow(QStringLiteral("Mehl"), 200, QStringLiteral("Gramm"));
    AddRow(QStringLiteral("Zucker"), 100, QStringLiteral("Gramm"));
    OpenQuietly();
    // Answering Yes to the follow-up question calls the ShowShoppingList slot.
    prompts.Answer(TModalResult::mrYes);
    editor->Action(TRecEditAction::MItemRezEinkaufsliste)->trigger();
    EXPECT_EQ(data.ShoppingList().Count(), 2);
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked()[0].Text, QStringLiteral("Alle Zutaten des Rezepts wurden zur Einkaufsliste hinzugefügt. "
                                                      "Soll die Einkaufsliste jetzt angezeigt werden?"));
    EXPECT_EQ(slotCalls, QStringList{QStringLiteral("ShowShoppingList()")});

    // An open list is rebuilt and nothing is asked.
    QAction shoppingList;
    // A checked toggle action stands for a shopping list that is already open.
    shoppingList.setCheckable(true);
    shoppingList.setChecked(true);
    TestSlots().Fill(PlanSlots().ShoppingListToggle, [&shoppingList] { return &shoppingList; });
    TestSlots().Fill(PlanSlots().FillShoppingList, [this] { slotCalls << QStringLiteral("FillShoppingList()"); });
    slotCalls.clear();
    prompts.Clear();
    editor->Action(TRecEditAction::MItemRezEinkaufsliste)->trigger();
    EXPECT_TRUE(prompts.Asked().isEmpty());
    EXPECT_EQ(slotCalls, QStringList{QStringLiteral("FillShoppingList()")});
    // The toggle slot returns the address of a local action that dies with this test, so the slot
    // is cleared before the test returns.
    PlanSlots().ShoppingListToggle = nullptr;
}

TEST_F(RecipeMenuCommands, CommandsOfMissingWindowsAreDisabled)
{
    OpenQuietly();
    // The buttons exist even while their commands have no window to go to.
    for (const char *button : {"sbFoodValues", "sbLinkIngredients", "sbReplaceIngredients", "sbFixUnits",
                               "sbAddToShoppingList", "sbPrint", "sbListExport"})
        EXPECT_TRUE(editor->findChild<QWidget *>(QString::fromLatin1(button))) << button;
    // With these slots empty, the three commands start disabled.
    for (QAction *item : {editor->Action(TRecEditAction::MItemRezNaehrwerte), editor->Action(TRecEditAction::MItemRezDrucken), editor->Action(TRecEditAction::MItemRezExportieren)})
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();

    QStringList printed;
    TestSlots().Fill(FoodSlots().ShowFoodValues, [](const TFoodValuesRequest &, QWidget *) { return false; });
    TestSlots().Fill(DocumentSlots().ShowRecipeDocument, [&](TRecipe *shown, const TRecipeGroup *, QWidget *opener) {
        // Print and export name the editor as the window that opened them.
        EXPECT_EQ(opener, editor.get());
        printed << QStringLiteral("Drucken(%1)").arg(shown->Name());
    });
    TestSlots().Fill(DocumentSlots().ExportRecipes, [&](const TRecipeExportRequest &request, QWidget *) {
        EXPECT_FALSE(request.ListMode);
        // Exporting from the editor covers a single recipe and is not in list mode.
        EXPECT_EQ(request.Total, 1);
        printed << QStringLiteral("Exportieren(%1)").arg(request.Recipe->Name());
    });
    // UpdateActions recomputes the enabled state after the slots are filled.
    editor->UpdateActions();
    for (QAction *item : {editor->Action(TRecEditAction::MItemRezNaehrwerte), editor->Action(TRecEditAction::MItemRezDrucken), editor->Action(TRecEditAction::MItemRezExportieren)})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    // The scratch copy carries what the form shows, unsaved.
    ControlNamed<QLineEdit>(*editor, "editName").setText(QStringLiteral("Marmorkuchen"));
    editor->Action(TRecEditAction::MItemRezDrucken)->trigger();
    editor->Action(TRecEditAction::MItemRezExportieren)->trigger();
    EXPECT_EQ(printed, QStringList({QStringLiteral("Drucken(Marmorkuchen)"),
                                    QStringLiteral("Exportieren(Marmorkuchen)")}));
    // The stored recipe keeps its name, because print and export got the form's unsaved text.
    EXPECT_EQ(recipe->Name(), QStringLiteral("Kuchen"));
}

}
