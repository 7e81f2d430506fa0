/*
 * Carries out the editor's row commands on a node tree: putting selected rows into a named
 * section, moving rows up or down, deleting rows and sections, and removing sections by name. Each
 * command first puts the view's selection into tree order with TRecipeRows::InTreeOrder. It then
 * turns the selection into persistent indexes, so rows moved or removed earlier in a loop don't
 * spoil the ones still waiting. After a change to the structure, DeleteEmptyGroupNodes runs once,
 * and the move commands reselect rows where they ended up. A false result means the command
 * stopped before changing the tree.
 */
#include "recipes/RecEditDlg.h"

#include "util/DialogRoutines.h"
#include "util/NameOrder.h"
#include "util/NodeData.h"
#include "util/PromptService.h"
#include "util/TreeRoutines.h"

#include <algorithm>
#include <iterator>

namespace {

// A QPersistentModelIndex follows its row through moves and removals in the model, and it turns
// invalid once its row is removed. The loops below check for that.
QList<QPersistentModelIndex> Persistent(const QModelIndexList &rows)
{
    QList<QPersistentModelIndex> kept;
    for (const QModelIndex &row : rows)
        kept << QPersistentModelIndex(row);
    return kept;
}

// Adds each row to the view's selection as a whole row and keeps whatever is already selected.
void Reselect(QTreeView &view, const QList<QPersistentModelIndex> &rows)
{
    for (const QPersistentModelIndex &row : rows)
        view.selectionModel()->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

// The section prompt is prefilled with the first selected row's section and offers every known
// section name, sorted. The command stops when the first selected row in tree order is not one of
// itemKinds, or when the prompt is not confirmed. Other kinds of row in the selection are skipped.
bool TRecEditDlg::AssignRowsToSection(TRecEditTreeView &view, TNodeTreeModel &tree,
                                      std::initializer_list<TRecipeRowKind> itemKinds)
{
    const QModelIndexList selected = TRecipeRows::InTreeOrder(tree, SelectedRows(view));
    if (selected.isEmpty() || !IsRowKind(selected.first(), itemKinds))
        return false;
    QString name = m_rows->GetSection(tree, selected.first());
    QStringList choices = m_rows->GetSectionNames();
    SortNames(choices);
    if (InputCombo(QStringLiteral("Rezeptabschnitt ändern"),
                   QStringLiteral("Geben Sie den Namen des Rezeptabschnitts ein:"), name, true, choices)
        != TModalResult::mrOk)
        return false;
    QModelIndexList items;
    std::copy_if(selected.begin(), selected.end(), std::back_inserter(items),
                 [itemKinds](const QModelIndex &row) { return IsRowKind(row, itemKinds); });
    QList<QPersistentModelIndex> rows = Persistent(items);
    // Out of their sections from the last, so that each lands before its own section.
    if (name.isEmpty())
        std::reverse(rows.begin(), rows.end());
    // Holds the position MoveToSection returned for the last row moved, so the view can open the
    // section that row ended in.
    QPersistentModelIndex last;
    for (const QPersistentModelIndex &row : rows) {
        // A row that an earlier move made invalid is skipped.
        if (row.isValid())
            last = m_rows->MoveToSection(tree, row, name);
    }
    DeleteEmptyGroupNodes(tree);
    // Only a row that landed inside a section has a valid parent; a row taken out to the top level
    // has nothing to expand.
    if (last.isValid() && last.parent().isValid())
        view.expand(last.parent());
    return true;
}

// Works through the rows top first, so a block of rows moves as one. Example: a section's rows 2
// and 3 become rows 1 and 2. The command refuses when the first selected row is the tree's first
// top-level row.
bool TRecEditDlg::MoveRowsUp(TRecEditTreeView &view, TNodeTreeModel &tree)
{
    const QModelIndexList selected = TRecipeRows::InTreeOrder(tree, SelectedRows(view));
    if (selected.isEmpty() || selected.first() == tree.index(0, 0))
        return false;
    QList<QPersistentModelIndex> moved;
    for (const QPersistentModelIndex &row : Persistent(selected)) {
        if (!row.isValid())
            continue;
        // A first row of a section goes to the top of the list.
        moved << (row.row() > 0 ? m_rows->MoveNode(tree, row, row.parent(), row.row() - 1)
                                : m_rows->MoveNode(tree, row, QModelIndex(), 0));
    }
    // Selects the positions MoveNode returned and adds them to whatever the view still has
    // selected.
    Reselect(view, moved);
    return true;
}

// Works from the last selected row upwards, so a row that moves down never passes a selected row
// that hasn't moved yet. The command refuses when the last selected row is the last row in tree
// order.
bool TRecEditDlg::MoveRowsDown(TRecEditTreeView &view, TNodeTreeModel &tree)
{
    const QModelIndexList selected = TRecipeRows::InTreeOrder(tree, SelectedRows(view));
    const QModelIndexList order = TRecipeRows::TreeOrder(tree);
    if (selected.isEmpty() || selected.last() == order.last())
        return false;
    QList<QPersistentModelIndex> rows = Persistent(selected);
    std::reverse(rows.begin(), rows.end());
    QList<QPersistentModelIndex> kept;
    for (const QPersistentModelIndex &row : rows) {
        if (!row.isValid())
            continue;
        // A last row of its section stays.
        if (row.row() + 1 < tree.rowCount(row.parent()))
            kept << m_rows->MoveNode(tree, row, row.parent(), row.row() + 2);
        else
            kept << row;
    }
    Reselect(view, kept);
    return true;
}

// Asks the question only when a section is selected; with no section selected, withRows stays
// true. Names are prepended while the loop walks backwards, so they come out in tree order.
// Example: with sections A then B selected, B is handled first and gives [B], then A gives [A, B].
QStringList TRecEditDlg::DeleteRows(TRecEditTreeView &view, TNodeTreeModel &tree, const QString &question,
                                    bool &withRows)
{
    const QModelIndexList selected = TRecipeRows::InTreeOrder(tree, SelectedRows(view));
    TModalResult answer = TModalResult::mrYes;
    if (std::any_of(selected.begin(), selected.end(),
                    [](const QModelIndex &row) { return IsRowKind(row, {TRecipeRowKind::Section}); }))
        answer = PromptService().Message(TMsgKind::Question, question,
                                         TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
    // Cancel only keeps the sections' rows, like No.
    withRows = answer == TModalResult::mrYes;
    QStringList sections;
    const QList<QPersistentModelIndex> rows = Persistent(selected);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (!row->isValid())
            continue;
        if (IsRowKind(*row, {TRecipeRowKind::Section})) {
            sections.prepend(m_rows->GetSection(tree, *row));
            if (!withRows) {
                // Without rows, only UngroupChildren runs on the section and the section row is
                // not removed here.
                m_rows->UngroupChildren(tree, *row);
                continue;
            }
        }
        tree.removeRows(row->row(), 1, row->parent());
    }
    DeleteEmptyGroupNodes(tree);
    return sections;
}

// Takes the names and withRows from DeleteRows and applies them to a tree by name; a name with no
// section node is skipped.
void TRecEditDlg::RemoveSections(TNodeTreeModel &tree, const QStringList &names, bool withRows)
{
    for (const QString &name : names) {
        const QModelIndex section = m_rows->FindSectionNode(tree, name);
        if (!section.isValid())
            continue;
        if (withRows)
            tree.removeRows(section.row(), 1, section.parent());
        else
            m_rows->UngroupChildren(tree, section);
    }
    DeleteEmptyGroupNodes(tree);
}
