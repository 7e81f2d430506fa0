/*
 * Wires the recipe editor's step commands: each action is made by the editor, tied to a Click
 * method, then placed in the main step menu, the list's popup and the list's tool buttons. The
 * constructor's order matters, because BuildMenus and ConnectButtons look the actions up by id
 * after CreateActions made them. UpdateActions sets enabled, checked and visible states from the
 * editor's step selection and picture link. The commands read rows through SelectedSteps in tree
 * order, change them through the editor's row helper, and end with RowsChanged, which calls the
 * editor's list and name change handlers.
 */
#include "recipes/RecipeStepCommands.h"

#include "controls/ActionMaker.h"
#include "controls/CommandDialog.h"
#include "recipes/RecEditDlg.h"
#include "recipes/RecipePictureCommands.h"

#include "model/Operation.h"
#include "model/OperationList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "recipes/RecSelectDlg.h"
#include "store/Data.h"
#include "util/NodeData.h"
#include "util/PromptService.h"
#include "util/TreeRoutines.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QToolButton>

using A = TRecEditAction;

namespace {

// True only for a row that has node data of item kind; section rows and rows without node data
// give false.
bool IsStep(const QModelIndex &row)
{
    const TNodeData *data = NodeDataOf(row);
    return data && RowKind(*data) == TRecipeRowKind::Item;
}

// A step's text cut after each ".", every piece trimmed; a rest of blanks makes no piece.
QStringList StepPieces(const QString &text)
{
    // Example: "Mix. Bake 20 min.  " gives "Mix." and "Bake 20 min.", and the trailing blanks end
    // the loop. Text with no dot gives one piece, the whole text trimmed; an empty text still
    // gives one empty piece, because the loop body runs once.
    QStringList pieces;
    QString rest = text;
    do {
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        pieces << (dot < 0 ? rest : rest.left(dot + 1)).trimmed();
        rest = dot < 0 ? QString() : rest.mid(dot + 1);
    } while (!rest.trimmed().isEmpty());
    return pieces;
}

// Splitting makes sense unless the first "." ends the text.
bool SplitOffered(const QString &text)
{
    // Example: "Stir." returns false; "Stir. Serve." returns true, and so does text with no dot at
    // all, for which StepPieces yields a single piece.
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 || dot != text.size() - 1;
}

} // namespace

// Only a lookup, so menus, buttons and UpdateActions all get the same action for an id.
QAction *TRecipeStepCommands::Action(TRecEditAction id) const
{
    return m_editor.Action(id);
}

TRecipeStepCommands::TRecipeStepCommands(TRecEditDlg &editor, TData &data, TRecipePictureCommands &pictures)
    : QObject(&editor)
    , m_editor(editor)
    , m_data(data)
    , m_pictures(pictures)
    , m_tree(*editor.VTOperations)
{
    CreateActions();
    BuildMenus();
    ConnectButtons();
}

void TRecipeStepCommands::CreateActions()
{
    // The editor makes each action under its id, and a member-function pointer connects it to its
    // Click method.
    const auto item = [this](TRecEditAction id, const TActionLook &look, void (TRecipeStepCommands::*command)()) {
        QAction *action = m_editor.MakeCommand(id, look);
        ConnectActionCommand(action, this, [this, command] { (this->*command)(); });
        return action;
    };
    using C = TRecipeStepCommands;
    item(A::MItemArbNeu,
         {QStringLiteral("Neu.."), QStringLiteral("Einen neuen Arbeitsschritt hinzufügen")},
         &C::MItemArbNeuClick);
    item(A::MItemArbHinAusRezept,
         {QStringLiteral("Aus Rezept.."),
          QStringLiteral("Arbeitsschritte aus einem anderen Rezept übernehmen")},
         &C::MItemArbHinAusRezeptClick);
    const QString sectionTip = QStringLiteral("Die markierten Arbeitsschritte einem Rezeptabschnitt zuordnen");
    item(A::MItemArbHinAbschnitt, {QStringLiteral("Abschnitt.."), sectionTip},
         &C::MItemArbHinAbschnittClick);
    // A second action with the same text and handler serves the popup, so UpdateActions can hide
    // it there rather than disable it.
    item(A::MItemOpHinAbschnitt, {QStringLiteral("Abschnitt.."), sectionTip},
         &C::MItemArbHinAbschnittClick);
    item(A::MItemArbLoeschen,
         {QStringLiteral("Löschen"), QStringLiteral("Die markierten Arbeitsschritte löschen")},
         &C::MItemArbLoeschenClick);
    item(A::MItemArbBearbeiten,
         {QStringLiteral("Bearbeiten"),
          QStringLiteral("Den markierten Arbeitsschritt bearbeiten")},
         &C::MItemArbBearbeitenClick);
    // Made outside the helper because it must be checkable. Without a step side the handler runs
    // UpdateActions, which puts the check mark back to the link's real state.
    m_editor.MakeCommand(
        A::MItemArbVerknuepfen,
        {QStringLiteral("Mit Bild verknüpfen"), m_editor.SBLinkOperation->statusTip()});
    Action(A::MItemArbVerknuepfen)->setCheckable(true);
    ConnectActionCommand(Action(A::MItemArbVerknuepfen), this, [this] {
        if (m_editor.PictureLink().StepSide)
            m_pictures.ToggleStepLink();
        else
            UpdateActions();
    });
    item(A::MItemArbNachOben,
         {QStringLiteral("Nach oben"),
          QStringLiteral("Die markierten Arbeitsschritte nach oben verschieben")},
         &C::MItemArbNachObenClick);
    item(A::MItemArbNachUnten,
         {QStringLiteral("Nach unten"),
          QStringLiteral("Die markierten Arbeitsschritte nach unten verschieben")},
         &C::MItemArbNachUntenClick);
    item(A::MItemArbAufteilen,
         {QStringLiteral("Aufteilen"),
          QStringLiteral("Den Arbeitsschritt an jedem Punkt in mehrere Arbeitsschritte aufteilen")},
         &C::MItemArbAufteilenClick);
    item(A::MItemArbZusammenfassen,
         {QStringLiteral("Zusammenfassen"),
          QStringLiteral("Die markierten Arbeitsschritte zu einem zusammenfassen")},
         &C::MItemArbZusammenfassenClick);
}

void TRecipeStepCommands::BuildMenus()
{
    const auto subMenu = [this](const QString &name, const QString &title) {
        auto *menu = new QMenu(title, &m_editor);
        menu->setObjectName(name);
        return menu;
    };
    MItemArbHinzufuegen = subMenu(QStringLiteral("mItemArbHinzufuegen"), QStringLiteral("Hinzufügen"));
    MItemArbHinzufuegen->addActions({Action(A::MItemArbHinAusRezept), Action(A::MItemArbHinAbschnitt)});
    MItemOpHinzufuegen = subMenu(QStringLiteral("mItemOpHinzufuegen"), QStringLiteral("Hinzufügen"));
    MItemOpHinzufuegen->addActions({Action(A::MItemArbHinAusRezept), Action(A::MItemOpHinAbschnitt)});
    MenuOperations = subMenu(QStringLiteral("menuOperations"), QString());
    // The popup leaves out the items its list's keys and buttons give.
    for (QMenu *menu : {m_editor.MItemArbeitsschritt, MenuOperations}) {
        // Both menus are filled by the same sequence; each gets its own Add submenu, so the popup
        // carries the section item that can be hidden.
        const bool main = menu == m_editor.MItemArbeitsschritt;
        if (main)
            menu->addAction(Action(A::MItemArbNeu));
        menu->addMenu(main ? MItemArbHinzufuegen : MItemOpHinzufuegen);
        menu->addSeparator();
        if (main)
            menu->addAction(Action(A::MItemArbLoeschen));
        menu->addActions({Action(A::MItemArbBearbeiten), Action(A::MItemArbVerknuepfen)});
        menu->addSeparator();
        menu->addActions({Action(A::MItemArbNachOben), Action(A::MItemArbNachUnten)});
        menu->addSeparator();
        menu->addActions({Action(A::MItemArbAufteilen), Action(A::MItemArbZusammenfassen)});
    }

    // The point is mapped from the viewport, because a scroll area reports
    // customContextMenuRequested positions in viewport coordinates.
    m_tree.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &point) { MenuOperations->popup(m_tree.viewport()->mapToGlobal(point)); });
}

void TRecipeStepCommands::ConnectButtons()
{
    // Each button only triggers its action, so it runs the same Click method as the menu item.
    const std::pair<QToolButton *, QAction *> buttons[] = {
        {m_editor.SBAddOperation, Action(A::MItemArbNeu)},
        {m_editor.SBSetGroupOperation, Action(A::MItemArbHinAbschnitt)},
        {m_editor.SBDeleteOperation, Action(A::MItemArbLoeschen)},
        {m_editor.SBMoveUpOperation, Action(A::MItemArbNachOben)},
        {m_editor.SBMoveDownOperation, Action(A::MItemArbNachUnten)},
        {m_editor.SBEditOperation, Action(A::MItemArbBearbeiten)},
    };
    for (const auto &[button, action] : buttons)
        connect(button, &QToolButton::clicked, action, &QAction::trigger);
}

void TRecipeStepCommands::UpdateActions()
{
    // The checks are ordered so that first() is reached only after value(0), which is invalid on
    // an empty list, has passed IsStep.
    const TRowSelection state = m_editor.StepSelection();
    const QModelIndexList selected = SelectedSteps();
    const TPictureLink link = m_editor.PictureLink();
    Action(A::MItemArbLoeschen)->setEnabled(state.Any);
    Action(A::MItemArbBearbeiten)->setEnabled(state.Single);
    Action(A::MItemArbNachOben)->setEnabled(state.FirstHasPrevious);
    Action(A::MItemArbNachUnten)->setEnabled(state.LastHasNext);
    Action(A::MItemArbVerknuepfen)->setEnabled(link.StepSide);
    Action(A::MItemArbVerknuepfen)->setChecked(link.Linked);
    Action(A::MItemArbAufteilen)
        ->setEnabled(state.Single && IsStep(selected.value(0)) && SplitOffered(NodeDataOf(selected.first())->Texts[0]));
    // Counts every selected row, section rows included.
    Action(A::MItemArbZusammenfassen)->setEnabled(selected.size() > 1);
    Action(A::MItemArbHinAbschnitt)->setEnabled(state.Any);
    Action(A::MItemOpHinAbschnitt)->setVisible(state.Any);
}

void TRecipeStepCommands::RowsChanged()
{
    m_editor.VTOperationsChange();
    m_editor.EditNameChange();
}

QModelIndexList TRecipeStepCommands::SelectedSteps() const
{
    // Rows come back in tree order, not click order; splitting and merging keep the topmost row.
    return TRecipeRows::InTreeOrder(m_editor.StepModel(), m_editor.SelectedRows(m_tree));
}

void TRecipeStepCommands::SelectNewStep(const QModelIndex &row)
{
    // A row under a section shows only once that section is expanded, so expanding comes before
    // selecting and scrolling.
    if (row.parent().isValid())
        m_tree.expand(row.parent());
    m_tree.setFocus();
    SelectOnlyNode(m_tree, row);
    // NoUpdate moves the current index without touching the selection SelectOnlyNode made, and
    // column 0 is where EditCell starts for a new row.
    m_tree.selectionModel()->setCurrentIndex(row.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
    m_tree.scrollTo(row);
}

// Adding steps

void TRecipeStepCommands::MItemArbNeuClick()
{
    // The first selected row, or an invalid index when none is selected, anchors the new row and
    // gives its section.
    const QModelIndex anchor = SelectedSteps().value(0);
    const QString section = m_editor.Rows().GetSection(m_editor.StepModel(), anchor);
    const QModelIndex row = m_editor.Rows().AddStepRow(nullptr, section, anchor);
    SelectNewStep(row);
    m_tree.EditCell(m_tree.currentIndex());
    RowsChanged();
}

void TRecipeStepCommands::MItemArbHinAusRezeptClick()
{
    TRecSelectDlg dialog(m_data.Recipes(), &m_editor);
    dialog.SetMode(TRecSelectMode::StepSections);
    const TRecipe *recipe = ExecInCommand(dialog) == QDialog::Accepted ? dialog.SelectedRecipe() : nullptr;
    if (!recipe)
        return;
    // With a selected row every step goes directly after it, so they stand there in reverse order.
    const QPersistentModelIndex anchor(SelectedSteps().value(0));
    // Painting is held off for the whole batch of inserts.
    m_tree.setUpdatesEnabled(false);
    const TOperationList &steps = recipe->Operations();
    for (int i = 0; i < steps.Count(); ++i) {
        const TOperation &step = *steps.Items(i);
        // Only steps in the sections ticked in the dialog are copied, in the source recipe's
        // order.
        if (!dialog.IsSectionChosen(step.Group()))
            continue;
        TOperation copy;
        copy.AssignFrom(step);
        // The other recipe's pictures do not come along.
        copy.SetImageID(NoID);
        const QModelIndex row = m_editor.Rows().AddStepRow(&copy, step.Group(), anchor);
        // After the selected row the step stands in that row's section, whatever its own.
        NodeDataOf(row)->HasParent = row.parent().isValid();
        if (row.parent().isValid())
            m_tree.expand(row.parent());
    }
    // A section made for a step that went elsewhere stays empty.
    DeleteEmptyGroupNodes(m_editor.StepModel());
    m_tree.setUpdatesEnabled(true);
    RowsChanged();
}

// Sections and deleting

void TRecipeStepCommands::MItemArbHinAbschnittClick()
{
    // The editor does the reassigning and reports whether anything changed; only then does
    // RowsChanged run.
    if (!m_editor.AssignRowsToSection(m_tree, m_editor.StepModel(), {TRecipeRowKind::Item}))
        return;
    RowsChanged();
}

void TRecipeStepCommands::MItemArbLoeschenClick()
{
    if (SelectedSteps().isEmpty())
        return;
    m_editor.SaveUndo(QStringLiteral("Arbeitsschritte löschen"));
    // The same variable that goes to DeleteRows later decides how RemoveSections treats the
    // ingredient rows.
    bool withRows = true;
    const QStringList sections = m_editor.DeleteRows(
        m_tree, m_editor.StepModel(),
        QStringLiteral("Es sind auch Rezeptabschnitte markiert. Sollen alle Arbeitsschritte in den markierten "
                       "Abschnitten gelöscht werden? (\"Nein\" wählen, wenn nur die Zuordnung der Arbeitsschritte "
                       "aufgehoben werden soll.)"),
        withRows);
    RowsChanged();
    // The question about ingredients comes only when section rows were deleted; any answer but yes
    // leaves the ingredients unchanged.
    if (sections.isEmpty()
        || PromptService().Ask(
               QStringLiteral("Sollen die gelöschten Abschnitte auch aus den Zutaten entfernt werden?"))
               != TModalResult::mrYes)
        return;
    m_editor.RemoveSections(m_editor.IngredientModel(), sections, withRows);
    m_editor.VTIngredientsChange();
    m_editor.VTIngredients->viewport()->update();
}

// Editing and moving

void TRecipeStepCommands::MItemArbBearbeitenClick()
{
    m_tree.setFocus();
    if (const QModelIndex current = m_tree.currentIndex(); current.isValid())
        m_tree.EditCell(current);
}

void TRecipeStepCommands::MItemArbNachObenClick()
{
    // False means nothing moved, and then RowsChanged is skipped.
    if (!m_editor.MoveRowsUp(m_tree, m_editor.StepModel()))
        return;
    RowsChanged();
}

void TRecipeStepCommands::MItemArbNachUntenClick()
{
    if (!m_editor.MoveRowsDown(m_tree, m_editor.StepModel()))
        return;
    RowsChanged();
}

// Splitting and merging

void TRecipeStepCommands::MItemArbAufteilenClick()
{
    // Repeats the checks UpdateActions uses before any row is touched.
    const QModelIndexList selected = SelectedSteps();
    if (selected.isEmpty() || !IsStep(selected.first()) || !SplitOffered(NodeDataOf(selected.first())->Texts[0]))
        return;
    QModelIndex row = selected.first();
    const QString section = m_editor.Rows().GetSection(m_editor.StepModel(), row);
    const QStringList pieces = StepPieces(NodeDataOf(row)->Texts[0]);
    // The first piece replaces the row's own text, and each further piece goes into a new row
    // after the previous one in the same section. Example: "Mix. Bake." keeps "Mix." in place and
    // adds "Bake." below it.
    m_editor.Rows().SetStepText(row, pieces.first());
    for (const QString &piece : pieces.mid(1)) {
        row = m_editor.Rows().AddStepRow(nullptr, section, row);
        m_editor.Rows().SetStepText(row, piece);
    }
    RowsChanged();
}

void TRecipeStepCommands::MItemArbZusammenfassenClick()
{
    const QModelIndexList selected = SelectedSteps();
    if (selected.isEmpty() || !IsStep(selected.first()))
        return;
    // Persistent indexes follow their rows while other rows are removed, so row() is read again
    // for each removal.
    QList<QPersistentModelIndex> rows;
    for (const QModelIndex &row : selected)
        rows << QPersistentModelIndex(row);
    const QPersistentModelIndex first = rows.first();
    QString collected;
    // From the last, so that each text goes in front of the ones after it.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        // Section rows give nothing and stay.
        if (!IsStep(*row))
            continue;
        // A missing closing dot is added, and empty texts add nothing. Example: "Mix" followed by
        // "Bake." becomes "Mix. Bake.".
        QString text = NodeDataOf(*row)->Texts[0].trimmed();
        if (!text.isEmpty()) {
            if (!text.endsWith(QLatin1Char('.')))
                text += QLatin1Char('.');
            collected = text + QLatin1Char(' ') + collected;
        }
        // The first row is kept and receives the merged text; every other step row is removed.
        if (*row != first)
            m_editor.StepModel().removeRows(row->row(), 1, row->parent());
    }
    // The merged text is cut to TOperation::TextWidth characters.
    m_editor.Rows().SetStepText(first, collected.trimmed().left(TOperation::TextWidth));
    RowsChanged();
}
