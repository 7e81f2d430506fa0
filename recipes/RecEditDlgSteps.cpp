/*
 * Builds the step list's menu items, submenus and right-click menu, and handles them: adding
 * steps, copying steps from another recipe, assigning sections, deleting, editing, moving,
 * splitting and merging. Most items and the step list's tool buttons are connected to the same
 * handlers, and MItemArbeitsschrittClick copies each button's enabled state onto its item when a
 * menu opens, so VTOperationsChange must have set the buttons first. Each handler changes
 * m_operationModel through m_rows or the tree helpers, then calls VTOperationsChange and
 * EditNameChange. The order of the selected rows comes from SelectedSteps.
 */
#include "recipes/RecEditDlg.h"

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
#include <QMenu>
#include <QToolButton>

namespace {

// True only for a row whose node data exists and has Kind 1, so an invalid index gives false
// instead of being dereferenced.
bool IsStep(const QModelIndex &row)
{
    const TNodeData *data = NodeDataOf(row);
    return data && data->Kind == 1;
}

// A step's text cut after each ".", every piece trimmed; a rest of blanks makes no piece.
QStringList StepPieces(const QString &text)
{
    QStringList pieces;
    QString rest = text;
    // Example: "Mix. Bake. " gives "Mix." with the rest " Bake. ", then "Bake." with the rest " ",
    // and the loop stops. Because the body runs at least once, even an empty text yields one
    // (empty) piece, so callers may take first().
    do {
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        // The dot stays at the end of its piece, since left(dot + 1) includes it.
        pieces << (dot < 0 ? rest : rest.left(dot + 1)).trimmed();
        rest = dot < 0 ? QString() : rest.mid(dot + 1);
    } while (!rest.trimmed().isEmpty());
    return pieces;
}

// Splitting makes sense unless the first "." ends the text.
bool SplitOffered(const QString &text)
{
    // Examples: "Mix." has its dot at 3 == size - 1 and gives false; "Mix. Bake." has its first
    // dot at 3, not 9, and gives true; a text with no dot gives true.
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 || dot != text.size() - 1;
}

} // namespace

// Needs CreateListButtons to have run and MItemArbeitsschritt to exist, because it reads
// SBLinkOperation's status tip and connects the SB*Operation buttons.
void TRecEditDlg::CreateStepCommands()
{
    using THandler = void (TRecEditDlg::*)();
    // The object name is the given name with its first letter lowered, e.g. "MItemArbNeu" becomes
    // "mItemArbNeu"; a null handler leaves the action unconnected so the caller can attach its own
    // slot.
    const auto item = [this](const QString &name, const QString &text, const QString &tip, THandler handler) {
        auto *action = new QAction(text, this);
        action->setObjectName(name.left(1).toLower() + name.mid(1));
        action->setStatusTip(tip);
        if (handler)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };
    const auto subMenu = [this](const QString &name, const QString &title) {
        auto *menu = new QMenu(title, this);
        menu->setObjectName(name.left(1).toLower() + name.mid(1));
        return menu;
    };
    MItemArbNeu = item(QStringLiteral("MItemArbNeu"), QStringLiteral("Neu.."),
                       QStringLiteral("Einen neuen Arbeitsschritt hinzufügen"), &TRecEditDlg::MItemArbNeuClick);
    MItemArbHinAusRezept = item(QStringLiteral("MItemArbHinAusRezept"), QStringLiteral("Aus Rezept.."),
                                QStringLiteral("Arbeitsschritte aus einem anderen Rezept übernehmen"),
                                &TRecEditDlg::MItemArbHinAusRezeptClick);
    const QString sectionTip = QStringLiteral("Die markierten Arbeitsschritte einem Rezeptabschnitt zuordnen");
    MItemArbHinAbschnitt = item(QStringLiteral("MItemArbHinAbschnitt"), QStringLiteral("Abschnitt.."), sectionTip,
                                &TRecEditDlg::MItemArbHinAbschnittClick);
    // A second action with the same tip and handler lets the popup hide its copy (see
    // MItemArbeitsschrittClick) while the main menu's item stays visible.
    MItemOpHinAbschnitt = item(QStringLiteral("MItemOpHinAbschnitt"), QStringLiteral("Abschnitt.."), sectionTip,
                               &TRecEditDlg::MItemArbHinAbschnittClick);
    MItemArbLoeschen = item(QStringLiteral("MItemArbLoeschen"), QStringLiteral("Löschen"),
                            QStringLiteral("Die markierten Arbeitsschritte löschen"),
                            &TRecEditDlg::MItemArbLoeschenClick);
    MItemArbBearbeiten = item(QStringLiteral("MItemArbBearbeiten"), QStringLiteral("Bearbeiten"),
                              QStringLiteral("Den markierten Arbeitsschritt bearbeiten"),
                              &TRecEditDlg::MItemArbBearbeitenClick);
    // The picture commands own the link; the item only presses their button.
    MItemArbVerknuepfen = item(QStringLiteral("MItemArbVerknuepfen"), QStringLiteral("Mit Bild verknüpfen"),
                               SBLinkOperation->statusTip(), nullptr);
    // Checkable so that it can mirror the link button's checked state when a menu opens.
    MItemArbVerknuepfen->setCheckable(true);
    connect(MItemArbVerknuepfen, &QAction::triggered, this, [this] {
        // The button's own click handling does the linking, and a disabled button is not pressed.
        if (SBLinkOperation->isEnabled())
            SBLinkOperation->click();
    });
    MItemArbNachOben = item(QStringLiteral("MItemArbNachOben"), QStringLiteral("Nach oben"),
                            QStringLiteral("Die markierten Arbeitsschritte nach oben verschieben"),
                            &TRecEditDlg::MItemArbNachObenClick);
    MItemArbNachUnten = item(QStringLiteral("MItemArbNachUnten"), QStringLiteral("Nach unten"),
                             QStringLiteral("Die markierten Arbeitsschritte nach unten verschieben"),
                             &TRecEditDlg::MItemArbNachUntenClick);
    MItemArbAufteilen = item(QStringLiteral("MItemArbAufteilen"), QStringLiteral("Aufteilen"),
                             QStringLiteral("Den Arbeitsschritt an jedem Punkt in mehrere Arbeitsschritte aufteilen"),
                             &TRecEditDlg::MItemArbAufteilenClick);
    MItemArbZusammenfassen = item(QStringLiteral("MItemArbZusammenfassen"), QStringLiteral("Zusammenfassen"),
                                  QStringLiteral("Die markierten Arbeitsschritte zu einem zusammenfassen"),
                                  &TRecEditDlg::MItemArbZusammenfassenClick);

    // The two submenus share MItemArbHinAusRezept but each has its own section item.
    MItemArbHinzufuegen = subMenu(QStringLiteral("MItemArbHinzufuegen"), QStringLiteral("Hinzufügen"));
    MItemArbHinzufuegen->addActions({MItemArbHinAusRezept, MItemArbHinAbschnitt});
    MItemOpHinzufuegen = subMenu(QStringLiteral("MItemOpHinzufuegen"), QStringLiteral("Hinzufügen"));
    MItemOpHinzufuegen->addActions({MItemArbHinAusRezept, MItemOpHinAbschnitt});
    // Shown only as the tree's popup, so it gets no title.
    MenuOperations = subMenu(QStringLiteral("MenuOperations"), QString());
    // The popup leaves out the items its list's keys and buttons give.
    for (QMenu *menu : {MItemArbeitsschritt, MenuOperations}) {
        const bool main = menu == MItemArbeitsschritt;
        if (main)
            menu->addAction(MItemArbNeu);
        menu->addMenu(main ? MItemArbHinzufuegen : MItemOpHinzufuegen);
        menu->addSeparator();
        if (main)
            menu->addAction(MItemArbLoeschen);
        menu->addActions({MItemArbBearbeiten, MItemArbVerknuepfen});
        menu->addSeparator();
        menu->addActions({MItemArbNachOben, MItemArbNachUnten});
        menu->addSeparator();
        menu->addActions({MItemArbAufteilen, MItemArbZusammenfassen});
        // Enabled states are worked out afresh from the buttons each time either menu opens.
        connect(menu, &QMenu::aboutToShow, this, &TRecEditDlg::MItemArbeitsschrittClick);
    }

    VTOperations->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested point is in viewport coordinates, so it is mapped to global coordinates for
    // popup.
    connect(VTOperations, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &point) { MenuOperations->popup(VTOperations->viewport()->mapToGlobal(point)); });
    // Each tool button runs the same handler as its menu item; SBCopyOperation and SBLinkOperation
    // are not connected here.
    const std::pair<QToolButton *, void (TRecEditDlg::*)()> buttons[] = {
        {SBAddOperation, &TRecEditDlg::MItemArbNeuClick},
        {SBSetGroupOperation, &TRecEditDlg::MItemArbHinAbschnittClick},
        {SBDeleteOperation, &TRecEditDlg::MItemArbLoeschenClick},
        {SBMoveUpOperation, &TRecEditDlg::MItemArbNachObenClick},
        {SBMoveDownOperation, &TRecEditDlg::MItemArbNachUntenClick},
        {SBEditOperation, &TRecEditDlg::MItemArbBearbeitenClick},
    };
    for (const auto &[button, handler] : buttons)
        connect(button, &QToolButton::clicked, this, handler);
}

void TRecEditDlg::MItemArbeitsschrittClick()
{
    const QModelIndexList selected = SelectedSteps();
    // The edit button is enabled for exactly one selected row, so this stands for a single
    // selection.
    const bool single = SBEditOperation->isEnabled();
    MItemArbNeu->setEnabled(SBAddOperation->isEnabled());
    MItemArbLoeschen->setEnabled(SBDeleteOperation->isEnabled());
    MItemArbBearbeiten->setEnabled(single);
    MItemArbNachOben->setEnabled(SBMoveUpOperation->isEnabled());
    MItemArbNachUnten->setEnabled(SBMoveDownOperation->isEnabled());
    MItemArbVerknuepfen->setEnabled(SBLinkOperation->isEnabled());
    MItemArbVerknuepfen->setChecked(SBLinkOperation->isChecked());
    // value(0) gives an invalid index on an empty selection, so IsStep fails and the && stops
    // before selected.first(), which would need a non-empty list.
    MItemArbAufteilen->setEnabled(single && IsStep(selected.value(0))
                                  && SplitOffered(NodeDataOf(selected.first())->Texts[0]));
    // Merging needs at least two selected rows, section rows included.
    MItemArbZusammenfassen->setEnabled(selected.size() > 1);
    MItemArbHinAbschnitt->setEnabled(SBDeleteOperation->isEnabled());
    // In the popup the section item is hidden rather than disabled when nothing is selected.
    MItemOpHinAbschnitt->setVisible(SBDeleteOperation->isEnabled());
}

QModelIndexList TRecEditDlg::SelectedSteps() const
{
    // The selected column-0 rows passed through TRecipeRows::InTreeOrder; handlers use element 0
    // as their anchor.
    return TRecipeRows::InTreeOrder(*m_operationModel, SelectedRows(*VTOperations));
}

void TRecEditDlg::SelectNewStep(const QModelIndex &row)
{
    // Expanding the parent makes the new row visible before it is selected.
    if (row.parent().isValid())
        VTOperations->expand(row.parent());
    VTOperations->setFocus();
    SelectOnlyNode(*VTOperations, row);
    // NoUpdate moves the current cell to column 0 without changing the selection that
    // SelectOnlyNode just made; MItemArbNeuClick then edits this current cell.
    VTOperations->selectionModel()->setCurrentIndex(row.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
    VTOperations->scrollTo(row);
}

// Adding steps

void TRecEditDlg::MItemArbNeuClick()
{
    // With nothing selected, value(0) yields an invalid index and no error.
    const QModelIndex anchor = SelectedSteps().value(0);
    // The new step is placed in the section that GetSection reports for the anchor.
    const QModelIndex row = m_rows->AddStepRow(nullptr, m_rows->GetSection(*m_operationModel, anchor), anchor);
    SelectNewStep(row);
    VTOperations->EditCell(VTOperations->currentIndex());
    VTOperationsChange();
    EditNameChange();
}

void TRecEditDlg::MItemArbHinAusRezeptClick()
{
    TRecSelectDlg dialog(m_data.Recipes(), this);
    dialog.SetMode(TRecSelectMode::StepSections);
    // A cancelled dialog, or one with no recipe chosen, leaves the list unchanged.
    const TRecipe *recipe = dialog.exec() == QDialog::Accepted ? dialog.SelectedRecipe() : nullptr;
    if (!recipe)
        return;
    // With a selected row every step goes directly after it, so they stand there in reverse order.
    const QPersistentModelIndex anchor(SelectedSteps().value(0));
    // Repaints are held back while many rows are inserted and turned on again below; nothing
    // between returns early.
    VTOperations->setUpdatesEnabled(false);
    const TOperationList &steps = recipe->Operations();
    for (int i = 0; i < steps.Count(); ++i) {
        const TOperation &step = *steps.Items(i);
        // Only steps of the sections chosen in the StepSections dialog are copied.
        if (!dialog.IsSectionChosen(step.Group()))
            continue;
        // The copy is inserted, so the other recipe's step stays unchanged.
        TOperation copy;
        copy.AssignFrom(step);
        // The other recipe's pictures do not come along.
        copy.SetImageID(NoID);
        // The step's own group is passed as its section; the persistent anchor stays valid while
        // rows are inserted.
        const QModelIndex row = m_rows->AddStepRow(&copy, step.Group(), anchor);
        // After the selected row the step stands in that row's section, whatever its own.
        NodeDataOf(row)->HasParent = row.parent().isValid();
        if (row.parent().isValid())
            VTOperations->expand(row.parent());
    }
    // A section made for a step that went elsewhere stays empty.
    DeleteEmptyGroupNodes(*m_operationModel);
    VTOperations->setUpdatesEnabled(true);
    VTOperationsChange();
    EditNameChange();
}

// Sections and deleting

void TRecEditDlg::MItemArbHinAbschnittClick()
{
    // The list and buttons are refreshed only when AssignRowsToSection returns true.
    if (!AssignRowsToSection(*VTOperations, *m_operationModel, {1}))
        return;
    VTOperationsChange();
    EditNameChange();
}

void TRecEditDlg::MItemArbLoeschenClick()
{
    // With no selection, no undo point is saved and nothing is deleted.
    if (SelectedSteps().isEmpty())
        return;
    // The undo point is saved before any row is removed.
    SaveUndo(QStringLiteral("Arbeitsschritte löschen"));
    // DeleteRows takes withRows by reference, and the value it holds afterwards is passed on to
    // RemoveSections, so the ingredient list gets the same choice.
    bool withRows = true;
    const QStringList sections = DeleteRows(
        *VTOperations, *m_operationModel,
        QStringLiteral("Es sind auch Rezeptabschnitte markiert. Sollen alle Arbeitsschritte in den markierten "
                       "Abschnitten gelöscht werden? (\"Nein\" wählen, wenn nur die Zuordnung der Arbeitsschritte "
                       "aufgehoben werden soll.)"),
        withRows);
    VTOperationsChange();
    EditNameChange();
    // The question is asked only when sections were deleted, and only a Yes answer removes them
    // from the ingredients.
    if (sections.isEmpty()
        || PromptService().Ask(
               QStringLiteral("Sollen die gelöschten Abschnitte auch aus den Zutaten entfernt werden?"))
               != TModalResult::mrYes)
        return;
    RemoveSections(*m_ingredientModel, sections, withRows);
    VTIngredientsChange();
    VTIngredients->viewport()->update();
}

// Editing and moving

void TRecEditDlg::MItemArbBearbeitenClick()
{
    // Focus first, so that the editor opens in the focused tree; with no current cell nothing is
    // edited.
    VTOperations->setFocus();
    if (const QModelIndex current = VTOperations->currentIndex(); current.isValid())
        VTOperations->EditCell(current);
}

void TRecEditDlg::MItemArbNachObenClick()
{
    // No refresh when MoveRowsUp reports that nothing moved.
    if (!MoveRowsUp(*VTOperations, *m_operationModel))
        return;
    VTOperationsChange();
    EditNameChange();
}

void TRecEditDlg::MItemArbNachUntenClick()
{
    // No refresh when MoveRowsDown reports that nothing moved.
    if (!MoveRowsDown(*VTOperations, *m_operationModel))
        return;
    VTOperationsChange();
    EditNameChange();
}

// Splitting and merging

void TRecEditDlg::MItemArbAufteilenClick()
{
    const QModelIndexList selected = SelectedSteps();
    // The same tests as the menu item's enabling, repeated so the handler does nothing on a
    // selection it cannot split.
    if (selected.isEmpty() || !IsStep(selected.first()) || !SplitOffered(NodeDataOf(selected.first())->Texts[0]))
        return;
    QModelIndex row = selected.first();
    const QString section = m_rows->GetSection(*m_operationModel, row);
    // Never empty (see StepPieces). Example: "Mix. Bake." gives "Mix." and "Bake.".
    const QStringList pieces = StepPieces(NodeDataOf(row)->Texts[0]);
    // The first piece replaces the original text. Each later piece is added after the row made
    // before it, so the pieces keep their order within the section.
    m_rows->SetStepText(row, pieces.first());
    for (const QString &piece : pieces.mid(1)) {
        row = m_rows->AddStepRow(nullptr, section, row);
        m_rows->SetStepText(row, piece);
    }
    VTOperationsChange();
    EditNameChange();
}

void TRecEditDlg::MItemArbZusammenfassenClick()
{
    const QModelIndexList selected = SelectedSteps();
    // The merged text goes into the first selected row, which must be a step.
    if (selected.isEmpty() || !IsStep(selected.first()))
        return;
    // Persistent indexes, because removeRows shifts the row numbers of the rows after it.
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
        // An empty text adds nothing, but its row is still removed.
        QString text = NodeDataOf(*row)->Texts[0].trimmed();
        if (!text.isEmpty()) {
            if (!text.endsWith(QLatin1Char('.')))
                text += QLatin1Char('.');
            // Example: "Mix" and "Bake." read from the last give "Bake. " and then "Mix. Bake. ",
            // which is trimmed to "Mix. Bake.".
            collected = text + QLatin1Char(' ') + collected;
        }
        // Every step row except the first is removed.
        if (*row != first)
            m_operationModel->removeRows(row->row(), 1, row->parent());
    }
    // The joined text is cut to TOperation::TextWidth characters.
    m_rows->SetStepText(first, collected.trimmed().left(TOperation::TextWidth));
    VTOperationsChange();
    EditNameChange();
}
