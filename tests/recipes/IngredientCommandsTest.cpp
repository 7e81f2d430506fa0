/*
 * Exercises the recipe editor's ingredient commands: splitting names, deleting and assigning
 * sections, moving rows, adding rows, recipes and foods, changing amounts, and the links to the
 * encyclopedia, the food table and the shopping list. Each test fills the recipe, calls Open,
 * selects rows by name and then triggers an action or clicks its button. Questions go through the
 * fixture's prompts, which take queued answers in order and record every question asked; modal
 * dialogs are driven by handlers set with ModalTesting::whenShown before the action runs; calls to
 * other windows go through slots filled with TestSlots. Results are read as layout strings of the
 * tree and as row values.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "RecipeListsFixture.h"
#include "TestSlots.h"

#include "controls/EnhancedEdit.h"
#include "controls/OwnerDrawComboBox.h"
#include "model/IngredientList.h"
#include "model/ScaleUnit.h"
#include "model/ScaleUnitList.h"
#include "recipes/AmountChangeDlg.h"
#include "recipes/IngredientDlg.h"
#include "recipes/RecSelectDlg.h"
#include "recipes/RecipeRows.h"
#include "store/ResultList.h"
#include "util/NodeData.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/PlanSlots.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

using Rows = TRecipeRows;

// Every test fills the recipe before calling Open, so the editor shows the rows added.
struct IngredientCommands : RecipeListsFixture {
    // Sections "Teig" and "Belag" and a top-level row, as the tree orders them.
    void AddCake()
    {
        // Rows given a section name are grouped under it and Zucker stays at the top level, giving
        // the layout "Teig{Butter,Ei} Belag{Kirschen,Sahne} Zucker".
        AddRow(QStringLiteral("Butter"), 1, {}, QStringLiteral("Teig"));
        AddRow(QStringLiteral("Ei"), 1, {}, QStringLiteral("Teig"));
        AddRow(QStringLiteral("Kirschen"), 1, {}, QStringLiteral("Belag"));
        AddRow(QStringLiteral("Sahne"), 1, {}, QStringLiteral("Belag"));
        AddRow(QStringLiteral("Zucker"));
    }

    // Selects every row of these names.
    void Select(const QStringList &names) const
    {
        QItemSelectionModel &selection = *ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").selectionModel();
        // Clearing first makes the selection exactly the named rows, not an addition to what the
        // last command left selected.
        selection.clearSelection();
        // Every row whose name matches is selected, section rows included, so a name shared by two
        // rows selects both, as the food table test checks.
        for (const QModelIndex &node : TRecipeRows::TreeOrder(Ingredients())) {
            if (names.contains(NodeDataOf(node)->Texts[Rows::ColName]))
                selection.select(node, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // An empty selection means no row had any of the names; the failed ASSERT returns from
        // this helper only.
        ASSERT_FALSE(selection.selectedRows().isEmpty());
    }
    // Top-level rows are joined by spaces and a section is written as its name with its rows in
    // braces, so an empty-named row shows as ",," inside them.
    [[nodiscard]] QString Layout() const { return TreeLayout(Ingredients()); }
};

// Salz and Pfeffer exist as foods and Muskat does not, which the link checks after the loop rely
// on.
TEST_F(IngredientCommands, SplitDropsAWholeUndAndRelinksEveryPart)
{
    TFood *salt = Food(QStringLiteral("Salz"));
    TFood *pepper = Food(QStringLiteral("Pfeffer"));
    const struct {
        const char *name;
        const char *rows;
    } cases[] = {
        {"Salz, Pfeffer, Muskat", "Salz Muskat Pfeffer"},
        {"Salz, Pfeffer und Muskat", "Salz Pfeffer und Muskat"},
        {"Salz und Pfeffer", "Salz Pfeffer"},
        {"Zucker", "Zucker"},
    };
    for (const auto &c : cases) {
        // Each case clears the recipe and reopens the editor, so a split never sees the rows of
        // the case before.
        recipe->ClearIngredients();
        AddRow(QString::fromUtf8(c.name), 2, QStringLiteral("Prise"));
        Open();
        Select({QString::fromUtf8(c.name)});
        EXPECT_EQ(editor->Action(TRecEditAction::MItemZutAufteilen)->isEnabled(),
                  QString::fromUtf8(c.name).contains(QLatin1Char(' ')));
        editor->Action(TRecEditAction::MItemZutAufteilen)->trigger();
        // Only top-level names are read; none of these cases has a section.
        QStringList names;
        for (int row = 0; row < Ingredients().rowCount(); ++row)
            names << NodeDataOf(Ingredients().index(row, 0))->Texts[Rows::ColName];
        // In the first case the parts come out as Salz, Muskat, Pfeffer, not in the typed order.
        EXPECT_EQ(names.join(QLatin1Char(' ')), QString::fromUtf8(c.rows)) << c.name;
        // Modified follows the row count: only a split that gave more than one row marks the
        // editor changed.
        EXPECT_EQ(editor->Modified(), names.size() > 1) << c.name;
    }
    // The rows of the first case: each part is linked by its own name, the copy keeps the amount.
    recipe->ClearIngredients();
    // This time the row sits in section "Würze", so the parts can be checked for staying inside
    // it.
    AddRow(QStringLiteral("Salz, Pfeffer, Muskat"), 2, QStringLiteral("Prise"), QStringLiteral("Würze"));
    Open();
    Select({QStringLiteral("Salz, Pfeffer, Muskat")});
    editor->Action(TRecEditAction::MItemZutAufteilen)->trigger();
    EXPECT_EQ(Layout(), QStringLiteral("Würze{Salz,Muskat,Pfeffer}"));
    EXPECT_EQ(NodeDataOf(Row(QStringLiteral("Salz")))->Values[Rows::ValLinkID], salt->ID());
    EXPECT_EQ(NodeDataOf(Row(QStringLiteral("Pfeffer")))->Values[Rows::ValLinkID], pepper->ID());
    const TNodeData &nutmeg = *NodeDataOf(Row(QStringLiteral("Muskat")));
    EXPECT_EQ(nutmeg.Values[Rows::ValLinkID], NoID);
    // stNoFood is one bit in the status value, so it is tested with & instead of compared.
    EXPECT_TRUE(int(nutmeg.Values[Rows::ValStatus]) & Rows::stNoFood);
    EXPECT_EQ(nutmeg.Values[Rows::ValAmount], 2.0);
    EXPECT_TRUE(nutmeg.HasParent);
}

TEST_F(IngredientCommands, DeletingASectionAskedAbbruchUngroupsItAndUndoRestoresAll)
{
    AddCake();
    // Both steps are grouped under Teig, so deleting that section can reach the steps too.
    for (const char *text : {"Kneten.", "Backen."}) {
        TOperation *step = recipe->AddOperation();
        step->SetText(QString::fromUtf8(text));
        step->SetGroup(QStringLiteral("Teig"));
    }
    Open();
    const QString before = Layout();
    ASSERT_EQ(before, QStringLiteral("Teig{Butter,Ei} Belag{Kirschen,Sahne} Zucker"));
    Select({QStringLiteral("Teig"), QStringLiteral("Zucker")});
    // Answers are taken in the order the questions come: Cancel goes to the question about the
    // marked sections, Yes to the one about the steps.
    prompts.Answer(TModalResult::mrCancel);
    prompts.Answer(TModalResult::mrYes);
    ControlNamed<QToolButton>(*editor, "sbDeleteIngredient").click();
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked()[0].Buttons, TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
    EXPECT_TRUE(prompts.Asked()[0].Text.startsWith(QStringLiteral("Es sind auch Rezeptabschnitte markiert.")));
    EXPECT_EQ(prompts.Asked()[1].Text,
              QStringLiteral("Sollen die gelöschten Abschnitte auch aus den Arbeitsschritten entfernt werden?"));
    // Cancel kept Teig's rows and removed only the section, while Zucker was deleted.
    EXPECT_EQ(Layout(), QStringLiteral("Butter Ei Belag{Kirschen,Sahne}"));
    // The steps remain but have lost the Teig group, as the second answer asked.
    EXPECT_EQ(TreeLayout(Steps(), 0), QStringLiteral("Kneten. Backen."));
    EXPECT_TRUE(editor->Modified());

    // The undo item is named after the last command.
    EXPECT_EQ(editor->Action(TRecEditAction::MItemBeaRueckgaengig)->text(),
              QStringLiteral("Rückgängig: Zutaten löschen"));
    editor->Action(TRecEditAction::MItemBeaRueckgaengig)->trigger();
    // One undo restores both trees, including the steps' group.
    EXPECT_EQ(Layout(), before);
    EXPECT_EQ(TreeLayout(Steps(), 0), QStringLiteral("Teig{Kneten.,Backen.}"));

    // "Ja" first deletes the section's rows, and then its steps too.
    Select({QStringLiteral("Teig")});
    prompts.Clear();
    // Two Yes answers: the first deletes Teig's rows, the second its steps, leaving the step tree
    // empty.
    prompts.Answer(TModalResult::mrYes);
    prompts.Answer(TModalResult::mrYes);
    editor->Action(TRecEditAction::MItemZutLoeschen)->trigger();
    EXPECT_EQ(Layout(), QStringLiteral("Belag{Kirschen,Sahne} Zucker"));
    EXPECT_EQ(TreeLayout(Steps(), 0), QString());

    // Rows without a section ask nothing.
    Select({QStringLiteral("Zucker")});
    prompts.Clear();
    editor->Action(TRecEditAction::MItemZutLoeschen)->trigger();
    // Nothing was queued and nothing was asked.
    EXPECT_TRUE(prompts.Asked().isEmpty());
    EXPECT_EQ(Layout(), QStringLiteral("Belag{Kirschen,Sahne}"));
}

TEST_F(IngredientCommands, AssigningSectionsMovesRowsAndDropsEmptySections)
{
    AddCake();
    // The step's group "Backen" exists only in the step tree, so it shows whether the offered
    // names come from both trees.
    TOperation *step = recipe->AddOperation();
    step->SetGroup(QStringLiteral("Backen"));
    Open();
    Select({QStringLiteral("Ei"), QStringLiteral("Kirschen")});
    // An empty name confirmed with OK takes the rows out of their sections.
    prompts.Answer(TModalResult::mrOk, QString());
    ControlNamed<QToolButton>(*editor, "sbSetGroupIngredient").click();
    ASSERT_EQ(prompts.Asked().size(), 1);
    const TPromptRecord &asked = prompts.Asked().first();
    EXPECT_EQ(asked.What, TPromptKind::InputCombo);
    EXPECT_EQ(asked.Caption, QStringLiteral("Rezeptabschnitt ändern"));
    EXPECT_EQ(asked.Text, QStringLiteral("Geben Sie den Namen des Rezeptabschnitts ein:"));
    // The offered value is the section of Ei, the first selected row.
    EXPECT_EQ(asked.Value, QStringLiteral("Teig"));
    EXPECT_TRUE(asked.Editable);
    // Section names of both trees, sorted.
    EXPECT_EQ(asked.Items, (QStringList{"Backen", "Belag", "Teig"}));
    // Each row leaves its section and stands at the top level just before it; Teig and Belag keep
    // their other rows.
    EXPECT_EQ(Layout(), QStringLiteral("Ei Teig{Butter} Kirschen Belag{Sahne} Zucker"));
    EXPECT_TRUE(editor->Modified());

    // A name moves the rows in their order to the end of that section, made when missing.
    Select({QStringLiteral("Butter"), QStringLiteral("Sahne"), QStringLiteral("Zucker")});
    // Füllung does not exist yet, so it is made; Teig and Belag lose their last rows and vanish.
    prompts.Answer(TModalResult::mrOk, QStringLiteral("Füllung"));
    editor->Action(TRecEditAction::MItemZutHinAbschnitt)->trigger();
    EXPECT_EQ(Layout(), QStringLiteral("Ei Kirschen Füllung{Butter,Sahne,Zucker}"));
    // Cancel changes nothing.
    Select({QStringLiteral("Ei")});
    editor->Action(TRecEditAction::MItemZutHinAbschnitt)->trigger();
    EXPECT_EQ(Layout(), QStringLiteral("Ei Kirschen Füllung{Butter,Sahne,Zucker}"));
}

TEST_F(IngredientCommands, MovingDownStopsAtASectionsEndAndMovingUpLeavesIt)
{
    AddCake();
    Open();
    Select({QStringLiteral("Ei"), QStringLiteral("Kirschen")});
    // Ei is already last in Teig and stays there, while Kirschen swaps with Sahne.
    ControlNamed<QToolButton>(*editor, "sbMoveDownIngredient").click();
    EXPECT_EQ(Layout(), QStringLiteral("Teig{Butter,Ei} Belag{Sahne,Kirschen} Zucker"));

    // The first row of a section goes to the top of the list.
    Select({QStringLiteral("Ei"), QStringLiteral("Sahne")});
    ControlNamed<QToolButton>(*editor, "sbMoveUpIngredient").click();
    // Ei swaps with Butter inside Teig; Sahne was first in Belag and ends before Teig, at index 0.
    EXPECT_EQ(Layout(), QStringLiteral("Sahne Teig{Ei,Butter} Belag{Kirschen} Zucker"));
    EXPECT_FALSE(NodeDataOf(Row(QStringLiteral("Sahne")))->HasParent);
    // The moved row stays selected; the first row of the list goes nowhere.
    EXPECT_FALSE(ControlNamed<QToolButton>(*editor, "sbMoveUpIngredient").isEnabled());
    // Triggering the action anyway leaves the layout as it was.
    editor->Action(TRecEditAction::MItemZutNachOben)->trigger();
    EXPECT_EQ(Layout(), QStringLiteral("Sahne Teig{Ei,Butter} Belag{Kirschen} Zucker"));

    // A section moves with its rows.
    Select({QStringLiteral("Teig")});
    editor->Action(TRecEditAction::MItemZutNachUnten)->trigger();
    // Teig and its two rows pass Belag as one block.
    EXPECT_EQ(Layout(), QStringLiteral("Sahne Belag{Kirschen} Teig{Ei,Butter} Zucker"));
    EXPECT_TRUE(editor->Modified());
}

TEST_F(IngredientCommands, NewRowsGoAfterTheFirstSelectedRowInItsSection)
{
    AddCake();
    Open();
    // Butter is the first selected row, so the new row goes right after it inside Teig, and Zucker
    // has no effect.
    Select({QStringLiteral("Butter"), QStringLiteral("Zucker")});
    ControlNamed<QToolButton>(*editor, "sbAddIngredient").click();
    // The new row has an empty name, shown as ",," between Butter and Ei.
    EXPECT_EQ(Layout(), QStringLiteral("Teig{Butter,,Ei} Belag{Kirschen,Sahne} Zucker"));
    // The new row is the second child of Teig.
    const QModelIndex added = Ingredients().index(1, 0, Row(QStringLiteral("Teig")));
    EXPECT_EQ(ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").currentIndex(), added);
    EXPECT_TRUE(ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").IsEditing());
    EXPECT_TRUE(NodeDataOf(added)->HasParent);
    QApplication::processEvents();

    // A text element after the selected row, at most 255 characters, also by the button above the list.
    Select({QStringLiteral("Zucker")});
    // The answer has 300 characters; the check below expects 255 kept.
    prompts.Answer(TModalResult::mrOk, QString(300, QLatin1Char('x')));
    ASSERT_NE(&ControlNamed<QToolButton>(*editor, "sbAddText"), nullptr);
    EXPECT_EQ(ControlNamed<QToolButton>(*editor, "sbAddText").parentWidget()->objectName(),
              QStringLiteral("panelIngredientButtons"));
    ControlNamed<QToolButton>(*editor, "sbAddText").click();
    ASSERT_EQ(prompts.Asked().last().Caption, QStringLiteral("Textelement einfügen"));
    // Zucker is the last top-level row, so the text element placed after it is now the last one.
    const QModelIndex text = Ingredients().index(Ingredients().rowCount() - 1, 0);
    EXPECT_EQ(RowKind(*NodeDataOf(text)), TRecipeRowKind::Text);
    EXPECT_EQ(NodeDataOf(text)->Texts[Rows::ColName].size(), 255);
    // Afterwards only the new text row is selected.
    EXPECT_EQ(ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").selectionModel()->selectedRows(),
              QModelIndexList{text});
    EXPECT_TRUE(editor->Modified());
}

TEST_F(IngredientCommands, ARecipeAddedAnsweredJaBecomesASectionAndNeinOneRow)
{
    AddRow(QStringLiteral("Zucker"));
    TRecipe *dough = data.Recipes().Add();
    dough->SetName(QStringLiteral("Mürbeteig"));
    for (const char *name : {"Mehl", "Butter"})
        dough->AddIngredient()->SetName(QString::fromUtf8(name));
    Open();
    // Each call sets up the dialog handler and the prompt answer first and triggers the action
    // last, so both are ready when the action needs them.
    const auto addDough = [this](TModalResult answer) {
        ModalTesting::whenShown<TIngredientDlg>([](TIngredientDlg &dialog) {
            ControlNamed<TOwnerDrawComboBox>(dialog, "comboRecipe")
                .setCurrentIndex(
                    ControlNamed<TOwnerDrawComboBox>(dialog, "comboRecipe").findText(QStringLiteral("Mürbeteig")));
            // Enter in the amount closes with OK.
            QTest::keyClick(&ControlNamed<TEnhancedEdit>(dialog, "editAmount"), Qt::Key_Return);
        });
        prompts.Answer(answer);
        editor->Action(TRecEditAction::MItemZutHinRezept)->trigger();
    };
    addDough(TModalResult::mrYes);
    ASSERT_FALSE(prompts.Asked().isEmpty());
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("Soll das Rezept \"Mürbeteig\" als neuer Rezeptabschnitt hinzugefügt werden?\n\n"
                             "[Ja] - Als Rezeptabschnitt hinzufügen\n[Nein] - Als einzelne Zutat hinzufügen"));
    // Yes adds the recipe's rows under a new section named after it, placed after Zucker.
    EXPECT_EQ(Layout(), QStringLiteral("Zucker Mürbeteig{Mehl,Butter}"));
    Select({QStringLiteral("Zucker")});
    addDough(TModalResult::mrNo);
    // No adds one row after the selected Zucker, ahead of the section from the first call.
    EXPECT_EQ(Layout(), QStringLiteral("Zucker Mürbeteig Mürbeteig{Mehl,Butter}"));
    const TNodeData &row = *NodeDataOf(Ingredients().index(1, 0));
    // The single row is of recipe type and linked to the recipe by its ID.
    EXPECT_EQ(row.ExtraIndex, int(TIngredientType::Recipe));
    EXPECT_EQ(row.Values[Rows::ValLinkID], dough->ID());
    addDough(TModalResult::mrCancel);
    // Three top-level rows: Zucker, the single row and the section; Cancel added none.
    EXPECT_EQ(Ingredients().rowCount(), 3);
    EXPECT_TRUE(editor->Modified());
}

TEST_F(IngredientCommands, FoodsAndIngredientsOfOtherRecipesAreAdded)
{
    AddRow(QStringLiteral("Zucker"));
    TFood *milk = Food(QStringLiteral("Milch"));
    TRecipe *pie = data.Recipes().Add();
    pie->SetName(QStringLiteral("Obstkuchen"));
    for (const auto &[name, section] :
         {std::pair{"Mehl", "Teig"}, std::pair{"Äpfel", "Belag"}, std::pair{"Salz", ""}}) {
        TIngredient *item = pie->AddIngredient();
        item->SetName(QString::fromUtf8(name));
        item->SetGroup(QString::fromUtf8(section));
    }
    Open();
    ModalTesting::whenShown<TIngredientDlg>([](TIngredientDlg &dialog) {
        ControlNamed<TOwnerDrawComboBox>(dialog, "comboFood")
            .setCurrentIndex(ControlNamed<TOwnerDrawComboBox>(dialog, "comboFood").findText(QStringLiteral("Milch")));
        // The amount is set and the dialog's change handler is run before OK closes it.
        ControlNamed<TEnhancedEdit>(dialog, "editAmount").SetValue(250);
        dialog.EditAmountChange();
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    editor->Action(TRecEditAction::MItemZutHinLebensmittel)->trigger();
    EXPECT_EQ(Layout(), QStringLiteral("Zucker Milch"));
    EXPECT_EQ(NodeDataOf(Row(QStringLiteral("Milch")))->Values[Rows::ValLinkID], milk->ID());

    ModalTesting::whenShown<TRecSelectDlg>([pie](TRecSelectDlg &dialog) {
        dialog.SelectRecipe(pie->ID());
        // The first entry is selected along with Teig; by the expected layout it brings Salz, the
        // row without a section, while Belag's Äpfel stays out.
        ControlNamed<QListWidget>(dialog, "lbSections").item(0)->setSelected(true);
        for (int item = 1; item < ControlNamed<QListWidget>(dialog, "lbSections").count(); ++item)
            ControlNamed<QListWidget>(dialog, "lbSections")
                .item(item)
                ->setSelected(ControlNamed<QListWidget>(dialog, "lbSections").item(item)->text()
                              == QStringLiteral("Teig"));
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    editor->Action(TRecEditAction::MItemZutHinAusRezept)->trigger();
    EXPECT_EQ(Layout(), QStringLiteral("Zucker Milch Teig{Mehl} Salz"));
}

TEST_F(IngredientCommands, ChangingAmountsMultipliesAndRecomputesThePrice)
{
    TFood *oil = Food(QStringLiteral("Öl"), 10.0);
    oil->SetCharacter(TSubstanceCharacter::chFluid);
    // "2 EL": the unit's abbreviation is not looked up for a row's grams.
    TIngredient *item = AddRow(QStringLiteral("Öl"), 2, QStringLiteral("Esslöffel"));
    item->SetFood(*oil);
    AddRow(QStringLiteral("Salz"));
    Open();
    const QModelIndex row = Row(QStringLiteral("Öl"));
    // The price is read after Open, as the editor computed it for this row.
    const double price = NodeDataOf(row)->Values[Rows::ValPrice];
    ASSERT_GT(price, 0);
    Select({QStringLiteral("Öl")});
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemZutMengeAendern)->isEnabled());
    // The factor 1 as offered changes nothing.
    const QString shown = NodeDataOf(row)->Texts[Rows::ColAmount];
    // The handler only presses OK, so the offered factor is used as it stands.
    ModalTesting::whenShown<TAmountChangeDlg>(
        [](TAmountChangeDlg &dialog) { ControlNamed<QPushButton>(dialog, "btnOK").click(); });
    editor->Action(TRecEditAction::MItemZutMengeAendern)->trigger();
    EXPECT_EQ(NodeDataOf(row)->Texts[Rows::ColAmount], shown);
    EXPECT_FALSE(editor->Modified());
    ModalTesting::whenShown<TAmountChangeDlg>([](TAmountChangeDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Menge(n) ändern"));
        EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblDescr").text(),
                  QStringLiteral("Die Mengen aller markierten Zutaten des Rezepts mit diesem Faktor multiplizieren:"));
        ControlNamed<TEnhancedEdit>(dialog, "editFactor").SetValue(1.5);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    editor->Action(TRecEditAction::MItemZutMengeAendern)->trigger();
    const TNodeData &changed = *NodeDataOf(row);
    // The amount text uses a decimal comma: 2 × 1.5 = 3 is shown as "3,0".
    EXPECT_EQ(changed.Texts[Rows::ColAmount], QStringLiteral("3,0"));
    EXPECT_DOUBLE_EQ(changed.Values[Rows::ValAmount], 3.0);
    // The price scales with the amount, by the same factor 1.5.
    EXPECT_DOUBLE_EQ(changed.Values[Rows::ValPrice], 1.5 * price);
    // Salz was not selected and keeps its amount of 1.
    EXPECT_EQ(NodeDataOf(Row(QStringLiteral("Salz")))->Values[Rows::ValAmount], 1.0);
    EXPECT_TRUE(editor->Modified());

    // An amount the factor makes small keeps the digits that show it.
    Select({QStringLiteral("Salz")});
    ModalTesting::whenShown<TAmountChangeDlg>([](TAmountChangeDlg &dialog) {
        ControlNamed<TEnhancedEdit>(dialog, "editFactor").SetValue(0.003);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    editor->Action(TRecEditAction::MItemZutMengeAendern)->trigger();
    // 1 × 0.003 = 0.003 is shown with all three decimals, "0,003", not rounded away.
    EXPECT_EQ(NodeDataOf(Row(QStringLiteral("Salz")))->Texts[Rows::ColAmount], QStringLiteral("0,003"));
}

TEST_F(IngredientCommands, TheEncyclopediaOpensTheRowsNameAsOneSegment)
{
    AddRow(QStringLiteral("Apfel (grün) 50%/Bio?"));
    Open();
    Select({QStringLiteral("Apfel (grün) 50%/Bio?")});
    ASSERT_TRUE(editor->Action(TRecEditAction::MItemZutWikipedia)->isEnabled());
    editor->Action(TRecEditAction::MItemZutWikipedia)->trigger();
    ASSERT_EQ(prompts.OpenedLinks().size(), 1);
    // The whole name is one path segment after the search page: spaces become underscores and "/",
    // "?", "%" and the brackets are percent-encoded, so none of them splits the path or starts a
    // query.
    EXPECT_EQ(QUrl(prompts.OpenedLinks().first()).toString(QUrl::FullyEncoded),
              QStringLiteral("https://de.wikipedia.org/wiki/Spezial:Suche/Apfel_%28gr%C3%BCn%29_50%25%2FBio%3F"));
    // Without a host there is nothing to open.
    Settings.WebSites.Encyclopedia.clear();
    // Action states are worked out in UpdateActions, so it must run after the setting changes for
    // the check to see it.
    editor->UpdateActions();
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemZutWikipedia)->isEnabled());
}

TEST_F(IngredientCommands, ShowingInTheFoodTableListsEachFoodOnceAndOffersToStoreMissingOnes)
{
    TFood *flour = Food(QStringLiteral("Mehl"));
    // Both rows take the food's name when the editor opens.
    for (const char *name : {"Mehl", "Weizenmehl"})
        AddRow(QString::fromUtf8(name))->SetFood(*flour);
    AddRow(QStringLiteral("Hefe"));
    Open();
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemZutLebensmittelAnzeigen)->isEnabled()) << "no selection";
    Select({QStringLiteral("Mehl")});
    // Both rows now carry the name Mehl, so Select marks two.
    ASSERT_EQ(ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").selectionModel()->selectedRows().size(), 2);
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemZutLebensmittelAnzeigen)->isEnabled()) << "no food table window";
    int shown = 0;
    // Filling the slot stands for an open food table window; the action becomes enabled only after
    // UpdateActions.
    TestSlots().Fill(FoodSlots().ShowFoodSearchResult, [&shown] { ++shown; });
    editor->UpdateActions();
    ASSERT_TRUE(editor->Action(TRecEditAction::MItemZutLebensmittelAnzeigen)->isEnabled());
    editor->Action(TRecEditAction::MItemZutLebensmittelAnzeigen)->trigger();
    // All selected rows are linked to foods, so nothing is asked.
    EXPECT_TRUE(prompts.Asked().isEmpty());
    // Two rows link the same food, yet the result list holds it once.
    EXPECT_EQ(data.ResultList().Foods(), std::vector<TFood *>{flour});
    EXPECT_EQ(shown, 1);

    Select({QStringLiteral("Mehl"), QStringLiteral("Hefe")});
    prompts.Answer(TModalResult::mrYes);
    editor->Action(TRecEditAction::MItemZutLebensmittelAnzeigen)->trigger();
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Text,
              QStringLiteral("Mindestens eine Zutat ist bisher nicht in der Lebensmitteltabelle gespeichert. Sollen "
                             "diese jetzt gespeichert werden?"));
    // Yes stored Hefe as a new food under the row's name.
    TFood *yeast = data.Foods().FindByName(QStringLiteral("Hefe"));
    ASSERT_NE(yeast, nullptr);
    EXPECT_EQ(NodeDataOf(Row(QStringLiteral("Hefe")))->Values[Rows::ValLinkID], yeast->ID());
    // The list keeps the order of the rows: Mehl, then Hefe.
    EXPECT_EQ(data.ResultList().Foods(), (std::vector<TFood *>{flour, yeast}));
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(editor->Modified());
}

TEST_F(IngredientCommands, ReplacingByFoodLinksTheRowUnlessTheChoiceIsCancelled)
{
    Food(QStringLiteral("Apfelmus"));
    TFood *apple = Food(QStringLiteral("Apfel, roh"));
    AddRow(QStringLiteral("Apfel"), 2);
    Open();
    Select({QStringLiteral("Apfel")});
    QStringList chooser;
    // The slot records the name it gets and returns -1; after it the row is still unlinked and the
    // editor unmodified.
    TestSlots().Fill(FoodSlots().ChooseFood, [&chooser](const QString &recipeName, const QColor &, QWidget *) {
        chooser << recipeName;
        return -1;
    });
    ASSERT_TRUE(
        ControlNamed<QMenu>(*editor, "mItemZutAusLebensmittelErsetzen").menuAction()->isEnabled());
    // The entries follow the food table; the sub-menu builds them when it opens.
    Q_EMIT ControlNamed<QMenu>(*editor, "mItemZutAusLebensmittelErsetzen").aboutToShow();
    const QList<QAction *> entries
        = ControlNamed<QMenu>(*editor, "mItemZutAusLebensmittelErsetzen").actions();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("Auswählen.."));
    EXPECT_EQ(entries[2]->text(), QStringLiteral("Apfel, roh"));
    entries[0]->trigger();
    // The chooser gets the recipe's name, "Kuchen" here.
    EXPECT_EQ(chooser, QStringList{"Kuchen"});
    EXPECT_EQ(NodeDataOf(Row(QStringLiteral("Apfel")))->Values[Rows::ValLinkID], NoID);
    EXPECT_FALSE(editor->Modified());

    entries[2]->trigger();
    const TNodeData &row = *NodeDataOf(Ingredients().index(0, 0));
    // Taking a food renames the row to the food's name and links it, while the amount 2 stays.
    EXPECT_EQ(row.Texts[Rows::ColName], QStringLiteral("Apfel, roh"));
    EXPECT_EQ(row.Values[Rows::ValLinkID], apple->ID());
    EXPECT_EQ(row.ExtraIndex, int(TIngredientType::Food));
    EXPECT_EQ(row.Values[Rows::ValAmount], 2.0);
    EXPECT_TRUE(editor->Modified());
}

TEST_F(IngredientCommands, ToTheShoppingListAsksToShowTheClosedWindow)
{
    AddRow(QStringLiteral("Mehl"), 500, QStringLiteral("g"));
    AddRow(QStringLiteral("Zucker"), 100, QStringLiteral("g"));
    Open();
    Select({QStringLiteral("Zucker")});
    prompts.Answer(TModalResult::mrYes);
    ControlNamed<QToolButton>(*editor, "sbShoppingListIngredient").click();
    // Only the selected Zucker goes to the shopping list.
    ASSERT_EQ(data.ShoppingList().Count(), 1);
    EXPECT_EQ(data.ShoppingList().Items(0)->Name(), QStringLiteral("Zucker"));
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Text,
              QStringLiteral("Die markierten Zutaten wurden zur Einkaufsliste hinzugefügt. Soll die Einkaufsliste "
                             "jetzt angezeigt werden?"));
    // Yes called the slot that shows the list, recorded by the fixture in slotCalls.
    EXPECT_EQ(slotCalls, QStringList{"ShowShoppingList()"});
    // "Nein" only adds.
    prompts.Answer(TModalResult::mrNo);
    editor->Action(TRecEditAction::MItemZutEinkaufsliste)->trigger();
    // No added to the list but showed nothing.
    EXPECT_EQ(slotCalls.size(), 1);

    // The shown window is refilled and nothing is asked.
    QAction shoppingList;
    shoppingList.setCheckable(true);
    shoppingList.setChecked(true);
    TestSlots().Fill(PlanSlots().ShoppingListToggle, [&shoppingList] { return &shoppingList; });
    TestSlots().Fill(PlanSlots().FillShoppingList, [this] { slotCalls << QStringLiteral("FillShoppingList()"); });
    slotCalls.clear();
    prompts.Clear();
    Select({QStringLiteral("Mehl")});
    editor->Action(TRecEditAction::MItemZutEinkaufsliste)->trigger();
    // After Zucker was sent twice and Mehl once, the count is 2.
    EXPECT_EQ(data.ShoppingList().Count(), 2);
    EXPECT_TRUE(prompts.Asked().isEmpty());
    EXPECT_EQ(slotCalls, QStringList{QStringLiteral("FillShoppingList()")});
    // The slot captured a local action that ends with this test, so it is reset before the test
    // returns.
    PlanSlots().ShoppingListToggle = nullptr;
}

TEST_F(IngredientCommands, MenuItemsFollowTheSelectionAndTheOtherWindows)
{
    TFood *flour = Food(QStringLiteral("Mehl"));
    AddRow(QStringLiteral("Mehl"))->SetFood(*flour);
    AddRow(QStringLiteral("Hefe"));
    Open();
    // With nothing selected, every command that works on a row is disabled.
    for (QAction *item :
         {editor->Action(TRecEditAction::MItemZutLoeschen), editor->Action(TRecEditAction::MItemZutBearbeiten),
          editor->Action(TRecEditAction::MItemZutMengeAendern),
          editor->Action(TRecEditAction::MItemZutZuLebensmittelnHinzufuegen),
          editor->Action(TRecEditAction::MItemZutLebensmittelBearbeiten),
          editor->Action(TRecEditAction::MItemZutEinkaufsliste), editor->Action(TRecEditAction::MItemZutWikipedia)})
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    // Adding a row needs no selection.
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemZutNeu)->isEnabled());
    EXPECT_FALSE(
        ControlNamed<QMenu>(*editor, "mItemZutAusLebensmittelErsetzen").menuAction()->isEnabled());

    Select({QStringLiteral("Mehl")});
    // No EditFood slot is filled yet, so editing the food is disabled.
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemZutLebensmittelBearbeiten)->isEnabled()) << "no food editor";
    // Mehl is already linked, so adding it to the foods is disabled.
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemZutZuLebensmittelnHinzufuegen)->isEnabled()) << "linked";
    QStringList edited;
    // Returning false reports no change, so the row and the Modified flag stay as they were.
    TestSlots().Fill(FoodSlots().EditFood, [&edited](TFood &food, QWidget *) {
        edited << food.Name();
        return false;
    });
    editor->UpdateActions();
    ASSERT_TRUE(editor->Action(TRecEditAction::MItemZutLebensmittelBearbeiten)->isEnabled());
    editor->Action(TRecEditAction::MItemZutLebensmittelBearbeiten)->trigger();
    EXPECT_EQ(edited, QStringList{"Mehl"});
    EXPECT_FALSE(editor->Modified());
    // A renamed food renames its row (the food table is the slot's to refresh).
    TestSlots().Fill(FoodSlots().EditFood, [](TFood &food, QWidget *) {
        food.SetName(QStringLiteral("Dinkelmehl"));
        return true;
    });
    editor->Action(TRecEditAction::MItemZutLebensmittelBearbeiten)->trigger();
    EXPECT_EQ(NodeDataOf(Ingredients().index(0, 0))->Texts[Rows::ColName], QStringLiteral("Dinkelmehl"));
    EXPECT_TRUE(editor->Modified());

    Select({QStringLiteral("Hefe")});
    // Hefe has no food, so it can be added to the foods.
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemZutZuLebensmittelnHinzufuegen)->isEnabled());
    editor->Action(TRecEditAction::MItemZutZuLebensmittelnHinzufuegen)->trigger();
    const TFood *yeast = data.Foods().FindByName(QStringLiteral("Hefe"));
    ASSERT_NE(yeast, nullptr);
    EXPECT_EQ(NodeDataOf(Row(QStringLiteral("Hefe")))->Values[Rows::ValLinkID], yeast->ID());

    // The popup shares the menu's items but leaves out new and delete.
    EXPECT_FALSE(ControlNamed<QMenu>(*editor, "menuIngredients")
                     .actions()
                     .contains(editor->Action(TRecEditAction::MItemZutLoeschen)));
    EXPECT_TRUE(ControlNamed<QMenu>(*editor, "menuIngredients")
                    .actions()
                    .contains(editor->Action(TRecEditAction::MItemZutWikipedia)));
}

} // namespace
