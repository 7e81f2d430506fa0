/*
 * Drives the recipe editor's Edit menu actions against a recipe opened by the fixture. The actions
 * cover copying, cutting and pasting ingredient and step rows through the program clipboard,
 * pasting system clipboard text as rows, steps or a whole recipe, undo, and the enabled state of
 * the menu items. Tests add rows, call Open, select ingredient rows by name and trigger actions
 * through editor->Action. Results are read back as the tree layout, the rows not hidden, or the
 * names left after saving. Prompt answers and whenShown dialog handlers are queued before the
 * action that raises them.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "RecipeListsFixture.h"
#include "TestSlots.h"
#include "WindowTyping.h"

#include "model/IngredientList.h"
#include "model/OperationList.h"
#include "platform/RtfClipboard.h"
#include "recipes/IngredientDlg.h"
#include "recipes/RecipeRows.h"
#include "recipes/UnitsReplaceDlg.h"
#include "store/ClipboardList.h"
#include "util/ExchangeFormatDetection.h"
#include "util/NodeData.h"
#include "util/WindowServices.h"
#include "util/slots/DocumentSlots.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>

namespace {

using Rows = TRecipeRows;

// A viewer that only remembers what it was given.
struct TViewerStandIn : TRecipeViewerServices {
    // The last recipe passed to ShowRecipe; it is also what ShownRecipe returns.
    TRecipe *Shown = nullptr;
    void ShowRecipe(TRecipe *recipe) override { Shown = recipe; }
    void UpdateView() override {}
    [[nodiscard]] const TRecipe *ShownRecipe() const override { return Shown; }
    [[nodiscard]] bool IsVisible() const override { return true; }
    void ForgetRecipe(const TRecipe *) override {}
};

struct EditMenuCommands : RecipeListsFixture {
    // Every test here calls it before Open.
    void AddRows(const QStringList &names)
    {
        for (const QString &name : names)
            AddRow(name);
    }
    void Select(const QStringList &names) const
    {
        // Replaces any earlier selection and selects each row whose name column matches, in tree
        // order, so rows with the same name are all selected.
        QItemSelectionModel &selection = *ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").selectionModel();
        selection.clearSelection();
        for (const QModelIndex &node : TRecipeRows::TreeOrder(Ingredients())) {
            if (names.contains(NodeDataOf(node)->Texts[Rows::ColName]))
                selection.select(node, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // The shown rows; cut ones are hidden.
    [[nodiscard]] QString Shown() const
    {
        QStringList names;
        for (const QModelIndex &node : TRecipeRows::TreeOrder(Ingredients())) {
            // Hidden state in a tree view is kept per parent, so the node's row and parent are
            // both passed.
            if (!ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").isRowHidden(node.row(), node.parent()))
                names << NodeDataOf(node)->Texts[Rows::ColName];
        }
        // Single-space joining gives the same form as Layout(), which the tests compare it with.
        return names.join(QLatin1Char(' '));
    }
    [[nodiscard]] QString Layout() const { return TreeLayout(Ingredients()); }
    [[nodiscard]] QStringList SavedNames() const
    {
        // Saves first, so the names come from the recipe's stored ingredients, not the tree; rows
        // hidden by a cut are left out.
        editor->MItemRezSpeichernClick();
        QStringList names;
        for (int i = 0; i < editor->Recipe().Ingredients().Count(); ++i)
            names << editor->Recipe().Ingredients().Items(i)->Name();
        return names;
    }
    // Writes to the system clipboard, which the text paste actions read.
    static void PutText(const QString &text) { QGuiApplication::clipboard()->setText(text); }
};

TEST_F(EditMenuCommands, UndoRestoresTheFormBeforeTheDeletionOnce)
{
    AddRows({QStringLiteral("Mehl"), QStringLiteral("Zucker")});
    Open();
    ControlNamed<QLineEdit>(*editor, "editName").setText(QStringLiteral("Rührkuchen"));
    Select({QStringLiteral("Mehl")});
    // The deletion asks for confirmation, and Yes is queued before the trigger.
    prompts.Answer(TModalResult::mrYes);
    editor->Action(TRecEditAction::MItemZutLoeschen)->trigger();
    // The name is changed after the deletion, so the check below shows the undo restores the whole
    // form as it was at the deletion, not just the rows.
    ControlNamed<QLineEdit>(*editor, "editName").setText(QStringLiteral("Später"));
    ASSERT_EQ(Layout(), QStringLiteral("Zucker"));

    editor->Action(TRecEditAction::MItemBeaRueckgaengig)->trigger();
    EXPECT_EQ(Layout(), QStringLiteral("Mehl Zucker"));
    EXPECT_EQ(ControlNamed<QLineEdit>(*editor, "editName").text(), QStringLiteral("Rührkuchen"));
    // There is only one undo step: afterwards the item shows its plain caption and both undo
    // actions are disabled.
    EXPECT_EQ(editor->Action(TRecEditAction::MItemBeaRueckgaengig)->text(), QStringLiteral("Rückgängig"));
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemBeaRueckgaengig)->isEnabled());
    EXPECT_FALSE(editor->Action(TRecEditAction::SBUndo)->isEnabled());
}

TEST_F(EditMenuCommands, CtrlZInTheNameUndoesTheTypingOnly)
{
    AddRows({QStringLiteral("Mehl")});
    Open();
    // An undo point is saved before typing, so Ctrl+Z can be shown to undo only the typed text
    // while that point and its caption stay.
    editor->SaveUndo(QStringLiteral("Zutaten löschen"));
    editor->activateWindow();
    ControlNamed<QLineEdit>(*editor, "editName").setFocus();
    QTest::keyClicks(&ControlNamed<QLineEdit>(*editor, "editName"), QStringLiteral("xy"));
    ASSERT_EQ(ControlNamed<QLineEdit>(*editor, "editName").text(), QStringLiteral("Kuchenxy"));
    // Ctrl+Z goes to the focused line edit, which removes "xy" without touching the rows.
    QTest::keyClick(&ControlNamed<QLineEdit>(*editor, "editName"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ControlNamed<QLineEdit>(*editor, "editName").text(), QStringLiteral("Kuchen"));
    EXPECT_EQ(Layout(), QStringLiteral("Mehl"));
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemBeaRueckgaengig)->isEnabled());
    EXPECT_EQ(editor->Action(TRecEditAction::MItemBeaRueckgaengig)->text(),
              QStringLiteral("Rückgängig: Zutaten löschen"));
}

TEST_F(EditMenuCommands, CopyingIngredientsEmptiesTheProgramClipboard)
{
    AddRows({QStringLiteral("Mehl"), QStringLiteral("Zucker")});
    Open();
    // A food is held first, to show that copying ingredients replaces everything held and leaves
    // only the copied row.
    data.ProgramClipboard().AddFood(*lentils);
    Select({QStringLiteral("Zucker")});
    editor->Action(TRecEditAction::MItemBeaKopZutat)->trigger();
    const TClipboardList &clipboard = data.ProgramClipboard();
    EXPECT_EQ(clipboard.CountOfKind(TClipboardKind::Food), 0);
    ASSERT_EQ(clipboard.CountOfKind(TClipboardKind::Ingredient), 1);
    std::vector<TIngredient *> held;
    clipboard.GetIngredients(held);
    EXPECT_EQ(held.front()->Name(), QStringLiteral("Zucker"));
    // Copying neither hides the row nor marks the recipe as modified.
    EXPECT_EQ(Shown(), QStringLiteral("Mehl Zucker"));
    EXPECT_FALSE(editor->Modified());
}

TEST_F(EditMenuCommands, CutRowsHideUntilTheNextCopyAndAreNotSaved)
{
    AddRows({QStringLiteral("Mehl"), QStringLiteral("Zucker"), QStringLiteral("Ei")});
    Open();
    Select({QStringLiteral("Mehl"), QStringLiteral("Zucker")});
    // This toolbar button hides the selected rows and marks the recipe modified, as a cut does.
    ControlNamed<QToolButton>(*editor, "sbCopyIngredient").click();
    EXPECT_EQ(Shown(), QStringLiteral("Ei"));
    EXPECT_TRUE(editor->Modified());

    Select({QStringLiteral("Ei")});
    // A new copy replaces the held rows, so the rows hidden earlier are shown again.
    editor->Action(TRecEditAction::MItemBeaKopZutat)->trigger();
    EXPECT_EQ(Shown(), QStringLiteral("Mehl Zucker Ei"));

    Select({QStringLiteral("Mehl"), QStringLiteral("Zucker")});
    editor->Action(TRecEditAction::MItemBeaAusZutat)->trigger();
    // Rows hidden by the cut are not saved.
    EXPECT_EQ(SavedNames(), QStringList{QStringLiteral("Ei")});
}

TEST_F(EditMenuCommands, CutAndPasteMovesTheRows)
{
    AddRows({QStringLiteral("Mehl"), QStringLiteral("Zucker"), QStringLiteral("Ei"), QStringLiteral("Milch")});
    Open();
    Select({QStringLiteral("Mehl"), QStringLiteral("Zucker")});
    editor->Action(TRecEditAction::MItemBeaAusZutat)->trigger();
    Select({QStringLiteral("Milch")});
    // Pasting after Milch inserts the held rows reversed, Zucker then Mehl, and removes the cut
    // originals, so four rows remain.
    editor->Action(TRecEditAction::MItemBeaEinZutaten)->trigger();
    EXPECT_EQ(Layout(), QStringLiteral("Ei Milch Zucker Mehl"));
    EXPECT_EQ(Shown(), Layout());
    EXPECT_EQ(SavedNames().size(), 4);
}

TEST_F(EditMenuCommands, HeldIngredientsPasteAfterTheSelectionReversedOrAtTheEndInOrder)
{
    AddRows({QStringLiteral("Mehl"), QStringLiteral("Zucker"), QStringLiteral("Ei")});
    Open();
    Select({QStringLiteral("Mehl"), QStringLiteral("Zucker")});
    editor->Action(TRecEditAction::MItemBeaKopZutat)->trigger();

    Select({QStringLiteral("Mehl")});
    editor->Action(TRecEditAction::SBPaste)->setEnabled(true);
    editor->Action(TRecEditAction::SBPaste)->trigger();
    // After the selected Mehl the held pair lands reversed, Zucker then Mehl, which gives Mehl
    // Zucker Mehl Zucker Ei.
    EXPECT_EQ(Layout(), QStringLiteral("Mehl Zucker Mehl Zucker Ei"));
    EXPECT_TRUE(editor->Modified());

    ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").clearSelection();
    // With nothing selected, the pair is appended at the end in its held order.
    editor->Action(TRecEditAction::MItemBeaEinZutaten)->trigger();
    EXPECT_EQ(Layout(), QStringLiteral("Mehl Zucker Mehl Zucker Ei Mehl Zucker"));
}

TEST_F(EditMenuCommands, HeldStepsPasteIntoTheSelectedSection)
{
    for (const char *text : {"Kneten.", "Backen."})
        recipe->AddOperation()->SetText(QString::fromUtf8(text));
    TOperation *rest = recipe->AddOperation();
    rest->SetText(QStringLiteral("Ruhen."));
    rest->SetGroup(QStringLiteral("Teig"));
    Open();
    QItemSelectionModel &selection = *ControlNamed<TRecEditTreeView>(*editor, "vtOperations").selectionModel();
    // Copies the first step, Kneten., which sits at the top level.
    selection.select(Steps().index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    editor->Action(TRecEditAction::MItemBeaKopArbeitsschritt)->trigger();
    // Row 2 of the step tree is the Teig section formed by the grouped step; selecting its first
    // child makes the paste land in that section after Ruhen.
    const QModelIndex section = Steps().index(2, 0);
    selection.clearSelection();
    selection.select(Steps().index(0, 0, section), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    editor->Action(TRecEditAction::MItemBeaEinArbeitsschritte)->trigger();
    EXPECT_EQ(TreeLayout(Steps(), 0), QStringLiteral("Kneten. Backen. Teig{Ruhen.,Kneten.}"));
}

TEST_F(EditMenuCommands, CutRowsShowAgainWhenAnotherWindowEmptiesTheClipboard)
{
    AddRows({QStringLiteral("Mehl"), QStringLiteral("Zucker"), QStringLiteral("Ei")});
    Open();
    Select({QStringLiteral("Mehl"), QStringLiteral("Zucker")});
    editor->Action(TRecEditAction::MItemBeaAusZutat)->trigger();
    ASSERT_EQ(Shown(), QStringLiteral("Ei"));

    // The main window copies recipes.
    data.ClearClipboard();
    // After the program clipboard is emptied and a recipe is held, as another window would do, the
    // cut rows show again and are saved as well.
    data.ProgramClipboard().AddRecipeItem(soup, TClipboardKind::Recipe, 0);
    EXPECT_EQ(Shown(), QStringLiteral("Mehl Zucker Ei"));
    EXPECT_EQ(SavedNames(), (QStringList{QStringLiteral("Mehl"), QStringLiteral("Zucker"), QStringLiteral("Ei")}));
}

TEST_F(EditMenuCommands, IngredientTextBecomesRows)
{
    Open();
    // Both \n and \r\n end a line and the empty line is dropped. A line with a single word after
    // its amount keeps its whole text as the name, while ½ TL reads as 0.5 with the unit written
    // out.
    PutText(QStringLiteral("2 EL Öl\nSalz\n\n2 Eier\r\n½ TL Zimt"));
    editor->Action(TRecEditAction::MItemBeaEinZutatenText)->trigger();
    const struct {
        const char *amount, *unit, *name;
    } expected[] = {{"2", "Esslöffel", "Öl"}, {"", "", "Salz"}, {"", "", "2 Eier"}, {"0,5", "Teelöffel", "Zimt"}};
    ASSERT_EQ(Ingredients().rowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const TNodeData &row = *NodeDataOf(Ingredients().index(i, 0));
        EXPECT_EQ(row.Texts[Rows::ColAmount], QString::fromUtf8(expected[i].amount)) << i;
        EXPECT_EQ(row.Texts[Rows::ColUnit], QString::fromUtf8(expected[i].unit)) << i;
        EXPECT_EQ(row.Texts[Rows::ColName], QString::fromUtf8(expected[i].name)) << i;
    }
    EXPECT_DOUBLE_EQ(NodeDataOf(Ingredients().index(3, 0))->Values[Rows::ValAmount], 0.5);
    EXPECT_TRUE(editor->Modified());
}

// A pasted line's amount is read as the text import reads it: a mixed number
// or fraction sign is one amount, a range is none and keeps its whole line as
// the name, never glued into one number ("2-3" as 23).
TEST_F(EditMenuCommands, PastedAmountsAreReadAsMeant)
{
    const struct {
        const char *line, *amount, *unit, *name;
        double value;
    } cases[] = {
        {"2-3 Eier", "", "", "2-3 Eier", 0},
        {"2-3 EL Öl", "", "", "2-3 EL Öl", 0},
        {"10-12 g Hefe", "", "", "10-12 g Hefe", 0},
        {"1 1/2 EL Zucker", "1,5", "Esslöffel", "Zucker", 1.5},
        // An amount and one word keep the whole line as the name, as "2 Eier" does.
        {"1 1/2 Zitronen", "", "", "1 1/2 Zitronen", 0},
        {"½ TL Salz", "0,5", "Teelöffel", "Salz", 0.5},
        {"3 / 4 l Milch", "0,8", "Liter", "Milch", 0.75},
        {"250 g Mehl", "250", "Gramm", "Mehl", 250},
    };
    Open();
    QStringList lines;
    for (const auto &c : cases)
        lines << QString::fromUtf8(c.line);
    PutText(lines.join(QLatin1Char('\n')));
    // A fraction cut off as a unit ("1/2") would ask for units unknown.
    ModalTesting::whenShown<TUnitsReplaceDlg>([](TUnitsReplaceDlg &dialog) { dialog.reject(); });
    editor->Action(TRecEditAction::MItemBeaEinZutatenText)->trigger();
    // One row per pasted line, in order, so each row index matches its case.
    ASSERT_EQ(Ingredients().rowCount(), int(std::size(cases)));
    for (int i = 0; i < Ingredients().rowCount(); ++i) {
        SCOPED_TRACE(cases[i].line);
        const TNodeData &row = *NodeDataOf(Ingredients().index(i, 0));
        EXPECT_EQ(row.Texts[Rows::ColAmount], QString::fromUtf8(cases[i].amount));
        EXPECT_EQ(row.Texts[Rows::ColUnit], QString::fromUtf8(cases[i].unit));
        EXPECT_EQ(row.Texts[Rows::ColName], QString::fromUtf8(cases[i].name));
        // A range keeps the value 0; 3 / 4 is stored as 0.75 even though it is shown rounded to
        // 0,8.
        EXPECT_DOUBLE_EQ(row.Values[Rows::ValAmount], cases[i].value);
    }
}

// A pasted small amount shows the digits that keep it, and its cell opened
// and confirmed unchanged keeps it too.
TEST_F(EditMenuCommands, APastedSmallAmountKeepsItsDigits)
{
    Open();
    // 0,003 is shown with all its digits, while 1,25 is shown as 1,3 with one decimal.
    PutText(QStringLiteral("0,003 kg Salz\n1,25 kg Mehl"));
    editor->Action(TRecEditAction::MItemBeaEinZutatenText)->trigger();
    ASSERT_EQ(Ingredients().rowCount(), 2);
    const QModelIndex amount = Ingredients().index(0, Rows::ColAmount);
    EXPECT_EQ(NodeDataOf(amount)->Texts[Rows::ColAmount], QStringLiteral("0,003"));
    EXPECT_EQ(NodeDataOf(Ingredients().index(1, 0))->Texts[Rows::ColAmount], QStringLiteral("1,3"));

    TRecEditTreeView &view = ControlNamed<TRecEditTreeView>(*editor, "vtIngredients");
    view.setCurrentIndex(amount);
    view.edit(amount);
    // Opening the cell and confirming unchanged does not write the shown text back: the second row
    // stays 1.25 rather than becoming 1.3.
    KeyThroughWindow(view, Qt::Key_Return);
    // Lets the cell edit commit before the value is read.
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(NodeDataOf(amount)->Values[Rows::ValAmount], 0.003);
    const QModelIndex second = Ingredients().index(1, Rows::ColAmount);
    view.setCurrentIndex(second);
    view.edit(second);
    KeyThroughWindow(view, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(NodeDataOf(second)->Values[Rows::ValAmount], 1.25);
    editor->MItemRezSpeichernClick();
    // The saved ingredient keeps the full 0.003.
    EXPECT_DOUBLE_EQ(editor->Recipe().Ingredients().Items(0)->Amount(), 0.003);
}

TEST_F(EditMenuCommands, AnUnknownPastedUnitOffersNamesAndUnits)
{
    Open();
    // The unit Hände is unknown, so the replacement dialog opens in names-and-units mode.
    PutText(QStringLiteral("3 Hände Mehl"));
    int mode = -1;
    ModalTesting::whenShown<TUnitsReplaceDlg>([&mode](TUnitsReplaceDlg &dialog) {
        mode = dialog.Mode();
        dialog.reject();
    });
    editor->Action(TRecEditAction::MItemBeaEinZutatenText)->trigger();
    (void)QTest::qWaitFor([&mode] { return mode == int(TUnitsReplaceDlg::NamesAndUnits); });
    EXPECT_EQ(mode, int(TUnitsReplaceDlg::NamesAndUnits));
    // Rejecting the dialog leaves one row named Mehl.
    EXPECT_EQ(Layout(), QStringLiteral("Mehl"));
}

TEST_F(EditMenuCommands, StepTextIsCutAtEverySentence)
{
    Open();
    // Each sentence becomes one step, and the trailing fragment gets a closing period.
    PutText(QStringLiteral("Wasser kochen. Nudeln dazu"));
    editor->Action(TRecEditAction::MItemBeaEinArbeitsschritteText)->trigger();
    EXPECT_EQ(TreeLayout(Steps(), 0), QStringLiteral("Wasser kochen. Nudeln dazu."));
}

TEST_F(EditMenuCommands, TextPastesWithoutTextShowTheError)
{
    Open();
    // An empty system clipboard turns all three text paste items off.
    QGuiApplication::clipboard()->clear();
    // The items are off without text; their commands still refuse on their own.
    for (QAction *item : {editor->Action(TRecEditAction::MItemBeaEinZutatenText),
                          editor->Action(TRecEditAction::MItemBeaEinArbeitsschritteText),
                          editor->Action(TRecEditAction::MItemBeaEinRezeptText)}) {
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
        prompts.Clear();
        // Enabled by hand so that the command itself is reached; it then shows exactly one message
        // and changes nothing.
        item->setEnabled(true);
        item->trigger();
        ASSERT_EQ(prompts.Asked().size(), 1) << item->objectName().toStdString();
        EXPECT_EQ(prompts.Asked()[0].Text, QStringLiteral("Die Zwischenablage enthält keinen Text."));
    }
    EXPECT_EQ(Ingredients().rowCount(), 0);
    EXPECT_FALSE(editor->Modified());
}

TEST_F(EditMenuCommands, AMealMasterRecipeFillsTheFormWithoutAddingToTheDatabase)
{
    Open();
    const int before = data.Recipes().Count();
    // A text in a recognised recipe format is read directly into the form, so the import slot
    // filled below must not be called.
    PutText(QStringLiteral("MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                           "\n"
                           "      Title: Nudelsalat\n"
                           " Categories: Salate\n"
                           "      Yield: 4 servings\n"
                           "\n"
                           "    250 g  Nudeln\n"
                           "\n"
                           "  Nudeln kochen.\n"
                           "\n"
                           "MMMMM\n"));
    bool textImport = false;
    // The slot only records that it was called and returns no recipe.
    TestSlots().Fill(DocumentSlots().ImportRecipeTextForEditor, [&textImport](QWidget *) {
        textImport = true;
        return std::unique_ptr<TRecipe>();
    });
    // "Nudeln" is no food of the table: the replacement offers it.
    int mode = -1;
    ModalTesting::whenShown<TUnitsReplaceDlg>([&mode](TUnitsReplaceDlg &dialog) {
        mode = dialog.Mode();
        dialog.reject();
    });
    editor->Action(TRecEditAction::MItemBeaEinRezeptText)->trigger();
    // The mode comes from the handler, which rejects the dialog after recording it.
    EXPECT_EQ(mode, int(TUnitsReplaceDlg::NamesAndUnits));
    EXPECT_FALSE(textImport);
    EXPECT_EQ(ControlNamed<QLineEdit>(*editor, "editName").text(), QStringLiteral("Nudelsalat"));
    EXPECT_EQ(Layout(), QStringLiteral("Nudeln"));
    // The recipe fills only the editor's form; the database count stays the same.
    EXPECT_EQ(data.Recipes().Count(), before);
    EXPECT_TRUE(editor->Modified());
}

TEST_F(EditMenuCommands, AnUndetectableTextGoesToTheTextImport)
{
    Open();
    const int before = data.Recipes().Count();
    PutText(QStringLiteral("Einfach irgendein Text"));
    // First the import returns nothing, which leaves the name and the modified flag unchanged;
    // then it returns a recipe named Markiert, which fills the form.
    for (const bool ok : {false, true}) {
        TestSlots().Fill(DocumentSlots().ImportRecipeTextForEditor, [this, ok](QWidget *) {
            if (!ok)
                return std::unique_ptr<TRecipe>();
            // Constructed with the recipe list passed in, yet the count checked below is unchanged
            // after the paste.
            auto built = std::make_unique<TRecipe>(&data.Recipes());
            built->SetName(QStringLiteral("Markiert"));
            return built;
        });
        editor->Action(TRecEditAction::MItemBeaEinRezeptText)->trigger();
        EXPECT_EQ(ControlNamed<QLineEdit>(*editor, "editName").text(),
                  ok ? QStringLiteral("Markiert") : QStringLiteral("Kuchen"));
        EXPECT_EQ(editor->Modified(), ok);
        EXPECT_EQ(data.Recipes().Count(), before);
    }
}

TEST_F(EditMenuCommands, PastingARecipeAsksWhenSeveralAreHeld)
{
    Open();
    data.ProgramClipboard().AddRecipeItem(soup, TClipboardKind::Recipe, 0);
    data.ProgramClipboard().AddRecipeItem(bread, TClipboardKind::Recipe, 0);
    // With two recipes held, the paste asks once with OK and Cancel; Cancel leaves the form as it
    // was.
    prompts.Answer(TModalResult::mrCancel);
    editor->Action(TRecEditAction::MItemBeaEinRezept)->trigger();
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked()[0].Buttons, TMsgButton::OK | TMsgButton::Cancel);
    EXPECT_EQ(ControlNamed<QLineEdit>(*editor, "editName").text(), QStringLiteral("Kuchen"));

    prompts.Answer(TModalResult::mrOk);
    editor->Action(TRecEditAction::MItemBeaEinRezept)->trigger();
    // OK fills the form from soup, the recipe held first, including its single ingredient.
    EXPECT_EQ(ControlNamed<QLineEdit>(*editor, "editName").text(), QStringLiteral("Linsensuppe"));
    EXPECT_EQ(Layout(), QStringLiteral("Linsen"));
    EXPECT_TRUE(editor->Modified());
}

TEST_F(EditMenuCommands, CopyRecipeAsRezKonvAndAsRtf)
{
    Open();
    // The copied text is checked by passing its lines back through format detection.
    editor->Action(TRecEditAction::MItemBeaKopAlsTextRezKonv)->trigger();
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    EXPECT_EQ(DetectRecipeTextFormat(lines), TRecipeFormat::RezKonv);

    TViewerStandIn viewer;
    viewer.Shown = soup;
    // The RTF copy is made with this viewer installed in the window services; it is removed right
    // after, and the viewer's shown recipe is still soup.
    WindowServices().RecipeViewer = &viewer;
    editor->Action(TRecEditAction::MItemBeaKopAlsTextRTF)->trigger();
    WindowServices().RecipeViewer = nullptr;
    EXPECT_EQ(viewer.Shown, soup);
    // The RTF is put on the clipboard under its own MIME type and contains the recipe name Kuchen.
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(QString::fromLatin1(RtfClipboard::MimeType)));
    EXPECT_TRUE(QString::fromLatin1(RtfClipboard::rtf()).contains(QStringLiteral("Kuchen")));
}

TEST_F(EditMenuCommands, MenuStatesFollowTheClipboardsAndTheSelection)
{
    AddRows({QStringLiteral("Mehl")});
    Open();
    // With both clipboards empty the paste items are off; one held recipe plus some text turns
    // them on.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemBeaEinRezept)->isEnabled());
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemBeaEinZutaten)->isEnabled());
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemBeaEinZutatenText)->isEnabled());
    data.ProgramClipboard().AddRecipeItem(soup, TClipboardKind::Recipe, 0);
    PutText(QStringLiteral("Salz"));
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemBeaEinRezept)->isEnabled());
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemBeaEinZutaten)->isEnabled());
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemBeaEinArbeitsschritte)->isEnabled());
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemBeaEinZutatenText)->isEnabled());
    EXPECT_TRUE(editor->Action(TRecEditAction::SBPaste)->isEnabled());

    ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").clearSelection();
    // Copying rows needs a selected ingredient row.
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemBeaKopZutat)->isEnabled());
    Select({QStringLiteral("Mehl")});
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemBeaKopZutat)->isEnabled());
    Q_EMIT ControlNamed<QMenu>(*editor, "mItemBeaKopieren").aboutToHide();
}

TEST_F(EditMenuCommands, StatesFollowTheClipboardsWithoutAMenuOpening)
{
    AddRows({QStringLiteral("Mehl")});
    Open();
    QGuiApplication::clipboard()->clear();
    // No menu is opened here, so the states have to update on clipboard and selection changes
    // alone.
    data.ClearClipboard();
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemBeaEinRezept)->isEnabled());
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemBeaEinZutatenText)->isEnabled());
    data.ProgramClipboard().AddRecipeItem(soup, TClipboardKind::Recipe, 0);
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemBeaEinRezept)->isEnabled());
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemBeaEinZutaten)->isEnabled());
    PutText(QStringLiteral("Salz"));
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemBeaEinZutatenText)->isEnabled());
    Select({QStringLiteral("Mehl")});
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemBeaKopZutat)->isEnabled());
    ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").clearSelection();
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemBeaKopZutat)->isEnabled());
}

TEST_F(EditMenuCommands, MarkedTextAndTheDataPopup)
{
    Open();
    editor->activateWindow();
    ControlNamed<QLineEdit>(*editor, "editName").setFocus();
    // Marks the first four characters of the focused name, which the cut moves to the system
    // clipboard.
    ControlNamed<QLineEdit>(*editor, "editName").setSelection(0, 4);
    editor->Action(TRecEditAction::MItemBeaAusMarkiertenText)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Kuch"));
    EXPECT_EQ(ControlNamed<QLineEdit>(*editor, "editName").text(), QStringLiteral("en"));
    EXPECT_TRUE(editor->Modified());

    // With no marked text, the data copy is off and paste is on; pasting puts Kuch back in front
    // of en.
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemDatKopieren)->isEnabled());
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemDatEinfuegen)->isEnabled());
    editor->Action(TRecEditAction::MItemDatEinfuegen)->trigger();
    EXPECT_EQ(ControlNamed<QLineEdit>(*editor, "editName").text(), QStringLiteral("Kuchen"));
}

TEST_F(EditMenuCommands, ControlKeysInTheListCopyAndPasteRowsNotTheRecipe)
{
    AddRows({QStringLiteral("Mehl"), QStringLiteral("Zucker")});
    Open();
    editor->activateWindow();
    ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").setFocus();
    Select({QStringLiteral("Zucker")});
    // Ctrl+C in the focused ingredient list copies the selected row into the program clipboard,
    // not the recipe.
    QTest::keyClick(&ControlNamed<TRecEditTreeView>(*editor, "vtIngredients"), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(data.ProgramClipboard().CountOfKind(TClipboardKind::Recipe), 0);
    EXPECT_EQ(data.ProgramClipboard().CountOfKind(TClipboardKind::Ingredient), 1);
    // Ctrl+V pastes the row after the still selected Zucker.
    QTest::keyClick(&ControlNamed<TRecEditTreeView>(*editor, "vtIngredients"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Layout(), QStringLiteral("Mehl Zucker Zucker"));

    // Ctrl+A selects all three rows.
    QTest::keyClick(&ControlNamed<TRecEditTreeView>(*editor, "vtIngredients"), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").selectionModel()->selectedRows().size(), 3);
}

TEST_F(EditMenuCommands, HeldRecipesPasteAsSectionsWithTheirStepsOrAsSingleRows)
{
    Open();
    data.ProgramClipboard().AddRecipeItem(soup, TClipboardKind::Recipe, 0);
    // Each held recipe's amount is asked for.
    const auto confirmAmount = [] {
        ModalTesting::whenShown<TIngredientDlg>([](TIngredientDlg &dialog) { dialog.accept(); });
    };
    confirmAmount();
    // Answering No to the first question pastes one row named after the recipe, and no second
    // question follows.
    prompts.Answer(TModalResult::mrNo);
    editor->Action(TRecEditAction::MItemBeaEinZutaten)->trigger();
    EXPECT_EQ(Layout(), QStringLiteral("Linsensuppe"));
    EXPECT_EQ(prompts.Asked().size(), 1);

    prompts.Clear();
    prompts.Answer(TModalResult::mrYes);
    prompts.Answer(TModalResult::mrYes);
    ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").clearSelection();
    confirmAmount();
    editor->Action(TRecEditAction::MItemBeaEinZutaten)->trigger();
    // Two Yes answers: the second question is about steps, so the recipe's steps are added along
    // with its ingredients.
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked()[1].Text,
              QStringLiteral("Sollen auch die Arbeitsschritte der eingefügten Rezepte hinzugefügt werden?"));
    EXPECT_TRUE(Layout().contains(QStringLiteral("Linsen")));
    EXPECT_TRUE(TreeLayout(Steps(), 0).contains(QStringLiteral("Linsen weich kochen.")));
    EXPECT_TRUE(editor->Modified());
}

} // namespace
