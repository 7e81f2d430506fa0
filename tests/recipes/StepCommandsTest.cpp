/*
 * GoogleTest cases for the recipe editor's step tree "vtOperations", covering split, merge, delete
 * with sections, adding steps from another recipe, new step, section assignment, moves, and the
 * enabled state of menu actions. The StepCommands fixture adds TOperation rows to a recipe before
 * Open() loads them, and renders the Steps() tree model as a compact string so a whole tree can be
 * compared at once. Rows are selected and found by their first text, so texts in one test are kept
 * unique. Prompts are queued with prompts.Answer in the order they will be asked, and dialogs are
 * answered through ModalTesting::whenShown before the triggering action.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "RecipeListsFixture.h"

#include "model/OperationList.h"
#include "recipes/RecSelectDlg.h"
#include "recipes/RecipeRows.h"
#include "util/NodeData.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

using Rows = TRecipeRows;

// Helpers read the model and the tree of the currently opened editor, so they are valid only after
// Open().
struct StepCommands : RecipeListsFixture {
    TOperation *AddStep(const QString &text, const QString &section = {}, TRecipe *to = nullptr)
    {
        // Without a target recipe the step goes to the edited recipe. An empty section leaves the
        // step at top level, as the expected layouts show.
        TOperation *step = (to ? to : recipe)->AddOperation();
        step->SetText(text);
        step->SetGroup(section);
        return step;
    }

    // Steps as "text" with " | " between them, sections as "name{steps}".
    [[nodiscard]] QString Layout() const
    {
        // Walks only two levels: top rows, plus the children of Section rows. For example, a
        // section "Teig" holding "Rühren.", an empty step and "Gießen.", followed by "Servieren.",
        // gives "Teig{Rühren. |  | Gießen.} | Servieren."; an empty section gives "Ofen{}".
        const TNodeTreeModel &tree = Steps();
        const auto text = [](const QModelIndex &node) { return NodeDataOf(node)->Texts[0]; };
        QStringList top;
        for (int row = 0; row < tree.rowCount(); ++row) {
            const QModelIndex node = tree.index(row, 0);
            if (RowKind(*NodeDataOf(node)) != TRecipeRowKind::Section) {
                top << text(node);
                continue;
            }
            QStringList children;
            for (int child = 0; child < tree.rowCount(node); ++child)
                children << text(tree.index(child, 0, node));
            top << text(node) + QLatin1Char('{') + children.join(QStringLiteral(" | ")) + QLatin1Char('}');
        }
        return top.join(QStringLiteral(" | "));
    }

    // Selects every step row (sections too) with one of these texts.
    void Select(const QStringList &texts) const
    {
        // Clears the old selection first; every row whose first text matches is selected, so a
        // duplicate text would select several rows.
        QItemSelectionModel &selection = *ControlNamed<TRecEditTreeView>(*editor, "vtOperations").selectionModel();
        selection.clearSelection();
        // TreeOrder visits sections and their steps, so a section can be selected by its name; the
        // current index is left unchanged.
        for (const QModelIndex &node : Rows::TreeOrder(Steps())) {
            if (texts.contains(NodeDataOf(node)->Texts[0]))
                selection.select(node, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Returns the first matching row in tree order, or an invalid index when no text matches.
    [[nodiscard]] QModelIndex Step(const QString &text) const
    {
        for (const QModelIndex &node : Rows::TreeOrder(Steps())) {
            if (NodeDataOf(node)->Texts[0] == text)
                return node;
        }
        return {};
    }
};

// Each case gives a step text, whether Split is offered for it, and the expected layout
// afterwards. The pieces are trimmed and stay in section "Teig". Triggering Split on a case where
// it is not offered changes nothing and leaves the editor unmodified. "Fertig. " is offered and
// marks the editor modified, but still yields one step.
TEST_F(StepCommands, SplitCutsAfterEveryPeriodWhenOffered)
{
    const struct {
        const char *text;
        bool offered;
        const char *steps;
    } cases[] = {
        {"Zwiebeln schneiden. Anbraten. Ablöschen.", true,
         "Teig{Zwiebeln schneiden. | Anbraten. | Ablöschen.} | Danach."},
        {"  Teig kneten  ", true, "Teig{Teig kneten} | Danach."},
        {"Braten.", false, "Teig{Braten.} | Danach."},
        {"Mehl sieben.   Zucker dazu", true, "Teig{Mehl sieben. | Zucker dazu} | Danach."},
        {"Fertig. ", true, "Teig{Fertig.} | Danach."},
    };
    for (const auto &c : cases) {
        // Each case rebuilds the steps and reopens the editor, so no case sees the previous case's
        // changes.
        recipe->ClearOperations();
        AddStep(QString::fromUtf8(c.text), QStringLiteral("Teig"));
        AddStep(QStringLiteral("Danach."));
        Open();
        Select({QString::fromUtf8(c.text)});
        EXPECT_EQ(editor->Action(TRecEditAction::MItemArbAufteilen)->isEnabled(), c.offered) << c.text;
        editor->Action(TRecEditAction::MItemArbAufteilen)->trigger();
        EXPECT_EQ(Layout(), QString::fromUtf8(c.steps)) << c.text;
        EXPECT_EQ(editor->Modified(), c.offered) << c.text;
    }
    // Split is offered for one selected step only.
    Select({QStringLiteral("Fertig."), QStringLiteral("Danach.")});
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemArbAufteilen)->isEnabled());
    // The pieces are stored as steps of the section.
    recipe->ClearOperations();
    AddStep(QStringLiteral("Schneiden. Braten."), QStringLiteral("Teig"));
    Open();
    Select({QStringLiteral("Schneiden. Braten.")});
    editor->Action(TRecEditAction::MItemArbAufteilen)->trigger();
    // Writes the form into the editor's own recipe. The stored list is flat, so the second piece
    // is item 1 and keeps "Teig" as its group.
    editor->FormToRecipe(&editor->Recipe());
    const TOperationList &stored = editor->Recipe().Operations();
    ASSERT_EQ(stored.Count(), 2);
    EXPECT_EQ(stored.Items(1)->Text(), QStringLiteral("Braten."));
    EXPECT_EQ(stored.Items(1)->Group(), QStringLiteral("Teig"));
}

// The selected pieces are "A", " B. ", an empty text and "C". Each is trimmed and given a final
// period, and the empty one is dropped, which gives "A. B. C." at A's place; the unselected
// "Dazwischen" keeps its place after it.
TEST_F(StepCommands, MergeJoinsTheSelectedStepsAtTheFirstOnesPlace)
{
    AddStep(QStringLiteral("Vorher"));
    AddStep(QStringLiteral("A"));
    AddStep(QStringLiteral("Dazwischen"));
    AddStep(QStringLiteral(" B. "));
    AddStep(QString());
    AddStep(QStringLiteral("C"));
    Open();
    Select({QStringLiteral("A")});
    // A single selected step leaves nothing to merge.
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemArbZusammenfassen)->isEnabled());
    Select({QStringLiteral("A"), QStringLiteral(" B. "), QString(), QStringLiteral("C")});
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemArbZusammenfassen)->isEnabled());
    editor->Action(TRecEditAction::MItemArbZusammenfassen)->trigger();
    EXPECT_EQ(Layout(), QStringLiteral("Vorher | A. B. C. | Dazwischen"));
    EXPECT_TRUE(editor->Modified());

    // Selected sections give nothing and stay; the merged text ends at 255 characters.
    recipe->ClearOperations();
    // 250 'x' characters plus ". Kurz." make 257 characters, which the merge cuts to 255.
    const QString longText(250, QLatin1Char('x'));
    AddStep(longText);
    AddStep(QStringLiteral("Kurz"), QStringLiteral("Ofen"));
    Open();
    Select({longText, QStringLiteral("Ofen"), QStringLiteral("Kurz")});
    editor->Action(TRecEditAction::MItemArbZusammenfassen)->trigger();
    const QString merged = NodeDataOf(Steps().index(0, 0))->Texts[0];
    EXPECT_EQ(merged, (longText + QStringLiteral(". Kurz.")).left(255));
    EXPECT_EQ(merged.size(), 255);
    // "Kurz" was merged into the first step, so the selected section "Ofen" remains, now empty.
    EXPECT_EQ(Layout(), merged + QStringLiteral(" | Ofen{}"));
}

// "Teig" is a section in both the ingredients and the steps. Yes to the first prompt deletes the
// section's steps; Yes to the second removes the section from the ingredients, and "Mehl" goes
// with it.
TEST_F(StepCommands, DeletingASectionAskedJaTwiceAlsoDeletesTheIngredientSection)
{
    AddRow(QStringLiteral("Mehl"), 1, {}, QStringLiteral("Teig"));
    AddRow(QStringLiteral("Zucker"));
    AddStep(QStringLiteral("Kneten."), QStringLiteral("Teig"));
    AddStep(QStringLiteral("Ruhen lassen."), QStringLiteral("Teig"));
    AddStep(QStringLiteral("Backen."));
    AddStep(QStringLiteral("Servieren."));
    Open();
    const QString before = Layout();
    Select({QStringLiteral("Teig"), QStringLiteral("Backen.")});
    prompts.Answer(TModalResult::mrYes);
    prompts.Answer(TModalResult::mrYes);
    ControlNamed<QToolButton>(*editor, "sbDeleteOperation").click();
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked()[0].Text,
              QStringLiteral("Es sind auch Rezeptabschnitte markiert. Sollen alle Arbeitsschritte in den markierten "
                             "Abschnitten gelöscht werden? (\"Nein\" wählen, wenn nur die Zuordnung der "
                             "Arbeitsschritte aufgehoben werden soll.)"));
    EXPECT_EQ(prompts.Asked()[0].Buttons, TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
    EXPECT_EQ(prompts.Asked()[1].Text,
              QStringLiteral("Sollen die gelöschten Abschnitte auch aus den Zutaten entfernt werden?"));
    EXPECT_EQ(Layout(), QStringLiteral("Servieren."));
    EXPECT_EQ(TreeLayout(Ingredients()), QStringLiteral("Zucker"));
    EXPECT_TRUE(editor->Modified());

    // One undo restores both the step tree and the ingredient tree.
    EXPECT_EQ(editor->Action(TRecEditAction::MItemBeaRueckgaengig)->text(),
              QStringLiteral("Rückgängig: Arbeitsschritte löschen"));
    editor->Action(TRecEditAction::MItemBeaRueckgaengig)->trigger();
    EXPECT_EQ(Layout(), before);
    EXPECT_EQ(TreeLayout(Ingredients()), QStringLiteral("Teig{Mehl} Zucker"));

    // "Nein" first only ungroups, in the steps and then in the ingredients.
    Select({QStringLiteral("Teig")});
    prompts.Clear();
    prompts.Answer(TModalResult::mrNo);
    prompts.Answer(TModalResult::mrYes);
    editor->Action(TRecEditAction::MItemArbLoeschen)->trigger();
    EXPECT_EQ(Layout(), QStringLiteral("Kneten. | Ruhen lassen. | Backen. | Servieren."));
    EXPECT_EQ(TreeLayout(Ingredients()), QStringLiteral("Mehl Zucker"));

    // Steps without a section ask nothing.
    Select({QStringLiteral("Backen.")});
    prompts.Clear();
    editor->Action(TRecEditAction::MItemArbLoeschen)->trigger();
    EXPECT_TRUE(prompts.Asked().isEmpty());
    EXPECT_EQ(Layout(), QStringLiteral("Kneten. | Ruhen lassen. | Servieren."));
}

// The other recipe has steps in "Teig", at top level and in "Ofen", and its first step links its
// picture to that recipe's ID.
TEST_F(StepCommands, AddFromRecipeInsertsAfterTheSelectionOrAtTheEndOfEachSection)
{
    TRecipe *pizza = data.Recipes().Add();
    pizza->SetName(QStringLiteral("Pizza"));
    AddStep(QStringLiteral("Teig kneten."), QStringLiteral("Teig"), pizza)->SetImageID(pizza->ID());
    AddStep(QStringLiteral("Belegen."), {}, pizza);
    AddStep(QStringLiteral("Backen."), QStringLiteral("Ofen"), pizza);
    AddStep(QStringLiteral("Rühren."), QStringLiteral("Teig"));
    AddStep(QStringLiteral("Servieren."));
    Open();
    // "[Keiner]" and "Teig" are chosen, "Ofen" is not.
    const auto choose = [pizza] {
        ModalTesting::whenShown<TRecSelectDlg>([pizza](TRecSelectDlg &dialog) {
            EXPECT_EQ(dialog.Mode(), TRecSelectMode::StepSections);
            dialog.SelectRecipe(pizza->ID());
            for (int item = 0; item < ControlNamed<QListWidget>(dialog, "lbSections").count(); ++item)
                ControlNamed<QListWidget>(dialog, "lbSections")
                    .item(item)
                    ->setSelected(ControlNamed<QListWidget>(dialog, "lbSections").item(item)->text()
                                  != QStringLiteral("Ofen"));
            ControlNamed<QPushButton>(dialog, "btnOK").click();
        });
    };
    choose();
    editor->Action(TRecEditAction::MItemArbHinAusRezept)->trigger();
    // With no selection, the copied "Teig" step goes to the end of the existing "Teig" section and
    // the top-level step goes to the end of the top level.
    EXPECT_EQ(Layout(), QStringLiteral("Teig{Rühren. | Teig kneten.} | Servieren. | Belegen."));
    EXPECT_TRUE(editor->Modified());
    // The other recipe's picture link stays behind.
    EXPECT_EQ(NodeDataOf(Step(QStringLiteral("Teig kneten.")))->Values[3], NoID);

    // Reopening reloads the recipe, so the first insertion is gone. With "Servieren." selected,
    // the copied steps land after it at top level, and "Teig kneten." loses its section.
    Open();
    Select({QStringLiteral("Servieren.")});
    choose();
    editor->Action(TRecEditAction::MItemArbHinAusRezept)->trigger();
    EXPECT_EQ(Layout(), QStringLiteral("Teig{Rühren.} | Servieren. | Belegen. | Teig kneten."));
    EXPECT_FALSE(NodeDataOf(Step(QStringLiteral("Teig kneten.")))->HasParent);

    // Cancel adds nothing.
    Open();
    // Cancel inserts nothing and leaves the editor unmodified.
    ModalTesting::whenShown<TRecSelectDlg>(
        [](TRecSelectDlg &dialog) { ControlNamed<QPushButton>(dialog, "btnCancel").click(); });
    editor->Action(TRecEditAction::MItemArbHinAusRezept)->trigger();
    EXPECT_EQ(Layout(), QStringLiteral("Teig{Rühren.} | Servieren."));
    EXPECT_FALSE(editor->Modified());
}

// The new empty step goes right after the selected step, inside the same section, and becomes the
// current and only selected row with its cell editor open.
TEST_F(StepCommands, NewStepFollowsTheSelectionInItsSectionAndStartsEditing)
{
    AddStep(QStringLiteral("Rühren."), QStringLiteral("Teig"));
    AddStep(QStringLiteral("Gießen."), QStringLiteral("Teig"));
    AddStep(QStringLiteral("Servieren."));
    Open();
    Select({QStringLiteral("Rühren.")});
    ControlNamed<QToolButton>(*editor, "sbAddOperation").click();
    EXPECT_EQ(Layout(), QStringLiteral("Teig{Rühren. |  | Gießen.} | Servieren."));
    const QModelIndex added = Steps().index(1, 0, Steps().index(0, 0));
    EXPECT_EQ(ControlNamed<TRecEditTreeView>(*editor, "vtOperations").currentIndex(), added);
    EXPECT_EQ(ControlNamed<TRecEditTreeView>(*editor, "vtOperations").selectionModel()->selectedRows(),
              QModelIndexList{added});
    EXPECT_TRUE(ControlNamed<TRecEditTreeView>(*editor, "vtOperations").IsEditing());
    EXPECT_TRUE(editor->Modified());

    // With no selection the new step is appended at the end of the top level.
    Open();
    ControlNamed<TRecEditTreeView>(*editor, "vtOperations").selectionModel()->clearSelection();
    editor->Action(TRecEditAction::MItemArbNeu)->trigger();
    EXPECT_EQ(Layout(), QStringLiteral("Teig{Rühren. | Gießen.} | Servieren. | "));
}

// The ingredient section "Teig" exists so that the section prompt can offer it next to the step
// section "Schüssel".
TEST_F(StepCommands, SectionsAndMovesWorkAsForIngredients)
{
    AddRow(QStringLiteral("Mehl"), 1, {}, QStringLiteral("Teig"));
    AddStep(QStringLiteral("Vorheizen."));
    AddStep(QStringLiteral("Rühren."), QStringLiteral("Schüssel"));
    AddStep(QStringLiteral("Gießen."), QStringLiteral("Schüssel"));
    Open();
    // Cancel, and a move with nowhere to go, change nothing.
    Select({QStringLiteral("Gießen.")});
    // No answer is queued, so the section prompt is cancelled; moving down the last row of a
    // section does nothing, and the editor stays unmodified.
    editor->Action(TRecEditAction::MItemArbHinAbschnitt)->trigger();
    editor->Action(TRecEditAction::MItemArbNachUnten)->trigger();
    EXPECT_EQ(Layout(), QStringLiteral("Vorheizen. | Schüssel{Rühren. | Gießen.}"));
    EXPECT_FALSE(editor->Modified());
    // Clears the question left by the cancelled section prompt, so the size check below counts
    // only the next prompt.
    prompts.Clear();

    Select({QStringLiteral("Vorheizen."), QStringLiteral("Gießen.")});
    // The Ok answer names a new section "Ofen". Both selected steps move into it in tree order,
    // and "Schüssel" keeps only "Rühren.".
    prompts.Answer(TModalResult::mrOk, QStringLiteral("Ofen"));
    ControlNamed<QToolButton>(*editor, "sbSetGroupOperation").click();
    ASSERT_EQ(prompts.Asked().size(), 1);
    // The prompt offers the existing section names and starts with an empty value for this mixed
    // selection.
    EXPECT_EQ(prompts.Asked()[0].Caption, QStringLiteral("Rezeptabschnitt ändern"));
    EXPECT_EQ(prompts.Asked()[0].Value, QString());
    EXPECT_EQ(prompts.Asked()[0].Items, (QStringList{"Schüssel", "Teig"}));
    EXPECT_EQ(Layout(), QStringLiteral("Schüssel{Rühren.} | Ofen{Vorheizen. | Gießen.}"));

    // The last row of a section stays; the first row of a section goes to the top.
    Select({QStringLiteral("Gießen.")});
    ControlNamed<QToolButton>(*editor, "sbMoveDownOperation").click();
    EXPECT_EQ(Layout(), QStringLiteral("Schüssel{Rühren.} | Ofen{Vorheizen. | Gießen.}"));
    Select({QStringLiteral("Vorheizen.")});
    editor->Action(TRecEditAction::MItemArbNachUnten)->trigger();
    EXPECT_EQ(Layout(), QStringLiteral("Schüssel{Rühren.} | Ofen{Gießen. | Vorheizen.}"));
    Select({QStringLiteral("Gießen.")});
    // The item is off for a first row, yet the command itself takes it to the top.
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemArbNachOben)->isEnabled());
    // Enabling the action by hand bypasses the menu state, which shows that the command itself
    // moves a section's first row out of the section, before it.
    editor->Action(TRecEditAction::MItemArbNachOben)->setEnabled(true);
    editor->Action(TRecEditAction::MItemArbNachOben)->trigger();
    EXPECT_EQ(Layout(), QStringLiteral("Gießen. | Schüssel{Rühren.} | Ofen{Vorheizen.}"));
    EXPECT_FALSE(NodeDataOf(Step(QStringLiteral("Gießen.")))->HasParent);

    // The empty name moves a step out of its section, before it.
    Select({QStringLiteral("Rühren.")});
    // Ok with an empty name takes "Rühren." out of "Schüssel" and puts it where that section
    // stood; the emptied section vanishes from the layout.
    prompts.Answer(TModalResult::mrOk, QString());
    editor->Action(TRecEditAction::MItemArbHinAbschnitt)->trigger();
    EXPECT_EQ(Layout(), QStringLiteral("Gießen. | Rühren. | Ofen{Vorheizen.}"));
    EXPECT_TRUE(editor->Modified());
}

// Without a selection only New is on, and MItemOpHinAbschnitt is hidden. One selected step enables
// the listed commands except merge, and makes MItemOpHinAbschnitt visible.
TEST_F(StepCommands, MenuItemsFollowTheSelection)
{
    AddStep(QStringLiteral("Rühren."), QStringLiteral("Teig"));
    AddStep(QStringLiteral("Backen. Servieren."));
    AddStep(QStringLiteral("Ende."));
    Open();
    for (QAction *item :
         {editor->Action(TRecEditAction::MItemArbLoeschen), editor->Action(TRecEditAction::MItemArbBearbeiten),
          editor->Action(TRecEditAction::MItemArbNachOben), editor->Action(TRecEditAction::MItemArbNachUnten),
          editor->Action(TRecEditAction::MItemArbAufteilen), editor->Action(TRecEditAction::MItemArbZusammenfassen),
          editor->Action(TRecEditAction::MItemArbHinAbschnitt), editor->Action(TRecEditAction::MItemArbVerknuepfen)})
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemArbNeu)->isEnabled());
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemOpHinAbschnitt)->isVisible());

    Select({QStringLiteral("Backen. Servieren.")});
    for (QAction *item :
         {editor->Action(TRecEditAction::MItemArbLoeschen), editor->Action(TRecEditAction::MItemArbBearbeiten),
          editor->Action(TRecEditAction::MItemArbNachOben), editor->Action(TRecEditAction::MItemArbNachUnten),
          editor->Action(TRecEditAction::MItemArbAufteilen), editor->Action(TRecEditAction::MItemArbHinAbschnitt)})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemArbZusammenfassen)->isEnabled());
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemOpHinAbschnitt)->isVisible());

    // A section row offers no split; the first row of a section has no previous sibling.
    Select({QStringLiteral("Teig")});
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemArbAufteilen)->isEnabled());
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemArbBearbeiten)->isEnabled());
    Select({QStringLiteral("Rühren.")});
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemArbNachOben)->isEnabled());

    // Edit starts the cell editor on the focused row.
    Select({QStringLiteral("Ende.")});
    // Edit works on the current row, so the current index is set without changing the selection.
    ControlNamed<TRecEditTreeView>(*editor, "vtOperations")
        .selectionModel()
        ->setCurrentIndex(Step(QStringLiteral("Ende.")), QItemSelectionModel::NoUpdate);
    editor->Action(TRecEditAction::MItemArbBearbeiten)->trigger();
    EXPECT_TRUE(ControlNamed<TRecEditTreeView>(*editor, "vtOperations").IsEditing());
}

} // namespace
