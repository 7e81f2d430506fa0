/*
 * Runs the meal-plan window's commands: adding, editing and deleting entries and days, showing the
 * chosen entry's recipe, the viewer and shopping-list toggles, display flags, selecting whole
 * levels, and drag and drop. Each editing command reads what it needs before running a modal
 * dialog. After the dialog it goes on only if the dialog was accepted and TWindowGuard reports the
 * window still standing. It then changes m_data's MenuList, rebuilds the tree with FillList and
 * focuses the changed row again. FillList replaces the model, so no QModelIndex taken before it is
 * used afterwards. The selection is read through nodes(true), so "first selected" means first in
 * the order AllNodes gives, not first clicked.
 */
#include "plans/MenuListDlg.h"

#include "controls/CommandDialog.h"
#include "controls/WindowLifetime.h"
#include "model/MenuList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "plans/DateEditDlg.h"
#include "plans/MenuEditDlg.h"
#include "platform/Clock.h"
#include "store/Data.h"
#include "store/ResultList.h"
#include "util/Settings.h"
#include "util/SlotToggle.h"
#include "util/WindowServices.h"
#include "util/slots/MainSlots.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QItemSelection>
#include <QMimeData>

// The menu and day commands, the views of the recipe and the shopping list,
// the extra data, selection and drag and drop.

TMenuListItem *TMenuListDlg::firstSelectedEntry() const
{
    // With nothing selected the result is null; otherwise only the first selected node counts,
    // whatever EntryOfNode makes of it.
    const std::vector<QModelIndex> selected = nodes(true);
    return selected.empty() ? nullptr : EntryOfNode(selected.front(), m_data.MenuList());
}

QModelIndex TMenuListDlg::focusedNode() const
{
    const QModelIndex current = VTMenus->currentIndex();
    // The current row counts only while it is also selected, so a current row left behind after
    // the selection was cleared yields an invalid index and the commands act on nothing.
    return VTMenus->selectionModel()->isSelected(current) ? current : QModelIndex();
}

void TMenuListDlg::MItemMenNeuClick()
{
    TMenuList &plan = m_data.MenuList();
    TMenuEditDlg dialog(m_data.Recipes(), this);
    dialog.setWindowTitle(QStringLiteral("Menü zum Speiseplan hinzufügen"));
    // The proposed day is the focused row's day, or today for an empty plan, or otherwise the day
    // after the plan's last date.
    const QModelIndex focused = focusedNode();
    if (focused.isValid())
        dialog.SetDay(DayOfNode(focused));
    else if (plan.Count() == 0)
        dialog.SetDay(Clock::now());
    else
        dialog.SetDay(plan.LastDate() + 1);
    const TWindowGuard window(this);
    // Nothing is touched after a refused dialog or once the guard reports the window gone.
    if (ExecInCommand(dialog) != QDialog::Accepted || !window.Stays())
        return;
    const TRecipe *recipe = dialog.GetRecipe();
    if (!recipe)
        return;
    // The new entry is found again by pointer, because FillList rebuilds every node.
    const TMenuListItem *entry = plan.Add(recipe, dialog.Day(), dialog.Meal(), dialog.GetCourse());
    FillList(plan);
    FocusEntry(*entry);
}

void TMenuListDlg::MItemMenBearbeitenClick()
{
    const QModelIndex focused = focusedNode();
    // A day row opens the date dialog; any other row is edited only when EntryOfNode gives a
    // non-null entry.
    if (IsDayNode(focused))
        editDay(focused);
    else if (TMenuListItem *entry = EntryOfNode(focused, m_data.MenuList()))
        editEntry(*entry);
}

void TMenuListDlg::editDay(const QModelIndex &day)
{
    TDateEditDlg dialog(this);
    dialog.SetDay(DayOfNode(day));
    // The rows are read before the dialog runs; their entries are looked up again afterwards.
    std::vector<double> ids;
    for (int row = 0; row < m_tree->rowCount(day); ++row)
        ids.push_back(NodeDataOf(m_tree->index(row, 0, day))->ID);
    const TWindowGuard window(this);
    if (ExecInCommand(dialog) != QDialog::Accepted || !window.Stays())
        return;
    const std::int32_t newDay = dialog.Day();
    // Entries deleted while the dialog was open return null and are skipped; the rest move to the
    // new day.
    for (const double id : ids) {
        if (TMenuListItem *entry = m_data.MenuList().FindByID(id))
            entry->SetDate(newDay);
    }
    FillList(m_data.MenuList());
    FocusDay(newDay);
}

void TMenuListDlg::editEntry(TMenuListItem &entry)
{
    TMenuEditDlg dialog(m_data.Recipes(), this);
    dialog.setWindowTitle(QStringLiteral("Menü bearbeiten"));
    dialog.SetDay(entry.Date());
    dialog.SetMeal(entry.Meal());
    dialog.SetCourse(entry.Course());
    const TRecipe *recipe = entry.Recipe();
    // An entry without a recipe preselects index -1.
    dialog.SelectRecipeIndex(recipe ? m_data.Recipes().IndexOfID(recipe->ID()) : -1);
    // Only the ID is kept across the dialog, since the entry reference may no longer be valid
    // afterwards.
    const double id = entry.ID();
    const TWindowGuard window(this);
    if (ExecInCommand(dialog) != QDialog::Accepted || !window.Stays())
        return;
    // The plan may have changed while the dialog was open.
    TMenuListItem *edited = m_data.MenuList().FindByID(id);
    const TRecipe *chosen = dialog.GetRecipe();
    // Without a chosen recipe the whole edit is dropped, including the date, meal and course.
    if (!edited || !chosen)
        return;
    edited->SetDate(dialog.Day());
    edited->SetMeal(dialog.Meal());
    edited->SetCourse(dialog.GetCourse());
    edited->SetRecipe(chosen);
    FillList(m_data.MenuList());
    FocusEntry(*edited);
}

void TMenuListDlg::MItemMenLoeschenClick()
{
    // Every selected node is deleted, then the tree is rebuilt from the changed plan.
    DeleteMenuNodes(nodes(true), m_data.MenuList());
    FillList(m_data.MenuList());
}

void TMenuListDlg::MItemMenRezeptAnzeigenClick()
{
    // The result list is cleared even when no recipe is found to focus.
    m_data.ResultList().Clear();
    const TMenuListItem *entry = firstSelectedEntry();
    const TRecipe *recipe = entry ? entry->Recipe() : nullptr;
    if (recipe && MainWindowSlots().FocusRecipe)
        MainWindowSlots().FocusRecipe(recipe);
}

void TMenuListDlg::MItemAnsRezeptClick(bool byUser)
{
    // The user's click closes a shown viewer, or presses the toggle for the
    // entry chosen now or next.
    if (byUser)
        TriggerSlotToggle(RecipeSlots().RecipeTextToggle);
    // The toggle's state after any press decides: unchecked closes an open viewer and stops here.
    if (!SlotToggleChecked(RecipeSlots().RecipeTextToggle)) {
        if (RecipeViewerShown() && RecipeSlots().CloseRecipeText)
            RecipeSlots().CloseRecipeText();
        UpdateActions();
        return;
    }
    const TMenuListItem *entry = firstSelectedEntry();
    if (TRecipe *recipe = entry ? entry->Recipe() : nullptr; recipe && RecipeSlots().ShowRecipeText)
        RecipeSlots().ShowRecipeText(recipe);
}

void TMenuListDlg::followSelectionWithViewer()
{
    // The viewer stays only for exactly one selected node whose entry has a recipe while the
    // toggle is on; selecting two rows, for example, closes it.
    const TMenuListItem *entry = nodes(true).size() == 1 ? firstSelectedEntry() : nullptr;
    if (entry && entry->Recipe() && SlotToggleChecked(RecipeSlots().RecipeTextToggle)) {
        MItemAnsRezeptClick(false);
        return;
    }
    if (RecipeViewerShown() && RecipeSlots().CloseRecipeText)
        RecipeSlots().CloseRecipeText();
}

void TMenuListDlg::MItemAnsEinkaufslisteClick(bool byUser)
{
    // A user click works the toggle; a call from code shows the list directly and leaves the
    // toggle alone.
    if (byUser)
        TriggerSlotToggle(PlanSlots().ShoppingListToggle);
    else if (PlanSlots().ShowShoppingList)
        PlanSlots().ShowShoppingList();
    UpdateActions();
}

void TMenuListDlg::SetExtraData(TMenuShowItem item, bool shown)
{
    Settings.MenuShow.setFlag(item, shown);
    UpdateActions();
    // The extra data is drawn by the delegate, so the viewport must repaint.
    VTMenus->viewport()->update();
}

void TMenuListDlg::SelectNodes(TSelectKind kind)
{
    QItemSelection selection;
    QModelIndex first;
    for (const QModelIndex &node : m_tree->AllNodes()) {
        // All takes every node, Days only day nodes, and any other kind only the non-day nodes.
        const bool wanted = kind == TSelectKind::All || (kind == TSelectKind::Days) == IsDayNode(node);
        if (!wanted)
            continue;
        selection.select(node, node);
        if (!first.isValid())
            first = node;
    }
    QItemSelectionModel &model = *VTMenus->selectionModel();
    // The rows of one level stay together while the current row is among them;
    // "Alles" is the one selection over both levels.
    m_selectingAll = kind == TSelectKind::All;
    if (first.isValid())
        model.setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    model.select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_selectingAll = false;
}

bool TMenuListDlg::MayDrop(TMenuDragSource source, const QModelIndex &target) const
{
    return MayDropOnMenus(source, GetSelectedDay(), target);
}

void TMenuListDlg::DropOnMenus(TMenuDragSource source, const QModelIndex &target)
{
    if (!MayDrop(source, target))
        return;
    if (source == TMenuDragSource::OwnTree) {
        // A drag inside this tree moves the selected nodes to the target's day without a rebuild,
        // so only the counts are refreshed.
        MoveMenusToDay(*m_tree, m_data.MenuList(), nodes(true), target);
        SetStatusText(0, MenuCountText(CountMenus(false), CountDays(false)));
        UpdateActions();
        return;
    }
    // A drop on no row keeps the earlier target day.
    if (target.isValid())
        m_targetDay = DayOfNode(target);
    if (MainWindowSlots().AddMarkedToMealPlan)
        MainWindowSlots().AddMarkedToMealPlan();
    m_tree->SortByDayAndMeal();
}

std::unique_ptr<QMimeData> TMenuListDlg::prepareDrag() const
{
    const std::vector<QModelIndex> selected = nodes(true);
    if (selected.empty())
        return nullptr;
    // The kind of drag follows only the first selected node.
    DragContentKind = IsEntryNode(selected.front()) ? TDragContent::Recipes : TDragContent::Nothing;
    return MenuDragData(selected, m_data.MenuList());
}
