// The food table window's commands on foods, kinds and groups.
#include "foods/FoodListDlg.h"

#include "controls/CommandDialog.h"
#include "controls/OwnerDrawComboBox.h"
#include "foods/FoodBatchCommands.h"
#include "foods/FoodEditDlg.h"
#include "foods/FoodGroupDlg.h"
#include "foods/FoodTreeView.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/RecipeList.h"
#include "store/ClipboardList.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/slots/MainSlots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>

#include <memory>

void TFoodListDlg::addFoodFromEditor(TFoodEditDlg &editor, bool sortSiblings)
{
    // The edit is stored as OK closes the editor, into the other food of its
    // name the user agreed to give it to, or into a food made whole before the
    // list takes it: a store that fails adds nothing and leaves the editor open
    // with everything typed. A save repeated after the editor failed to close
    // takes it into the same new food.
    TItemID addedID = NoID;
    // Both IDs survive list changes while the editor is open. Afterwards the foods are looked up
    // again by ID instead of keeping pointers.
    TItemID existingID = NoID;
    editor.SetTakeOver([&] {
        TFoodList &foods = m_data.Foods();
        TFood *added = foods.FindByID(addedID);
        // When the editor's match is the food an earlier save in this session created, the edit
        // goes into that food again rather than treating it as another food.
        if (TFood *existing = editor.AssignToExisting(); existing && existing != added) {
            editor.StoreFood(*existing, false);
            existingID = existing->ID();
        } else if (added) {
            editor.StoreFood(*added, true);
        } else {
            auto made = std::make_unique<TFood>();
            editor.StoreFood(*made, true);
            added = foods.Adopt(std::move(made));
            addedID = added->ID();
            editor.SetStoredAsNew(*added);
        }
    });
    // What a save took stays, though the editor failed to close and was then cancelled.
    (void)ExecInPlace(editor);
    TFood *added = m_data.Foods().FindByID(addedID);
    TFood *existing = m_data.Foods().FindByID(existingID);
    // Storing into an existing food may move it in the tree, so the tree is refilled. A new food
    // only needs its node inserted, optionally sorted among its siblings, and the count updated.
    if (existing) {
        FillFoodList(false);
        FocusFood(existing);
    } else if (added) {
        const QModelIndex node = AddFoodNode(*added);
        if (sortSiblings)
            m_tree->SortChildren(node.parent(), SortColumn(), SortAscending());
        FocusFood(added);
        updateCountPanel();
    }
    // The main window is marked as modified only when a save actually took place.
    if (existing || added)
        UpdateMainModifiedState();
}

void TFoodListDlg::MItemLebNeuClick()
{
    TFoodEditDlg editor(m_data, this);
    editor.setWindowTitle(QStringLiteral("Lebensmittel hinzufügen"));
    const QModelIndexList rows = SelectedNodes();
    // The new food starts in the group and kind of the first selected row's ancestor nodes, looked
    // up by the name in their first text column.
    if (!rows.isEmpty()) {
        if (const QModelIndex group = GroupNodeOf(rows.first()); group.isValid())
            editor.ChooseGroup(m_tree->NodeOf(group)->Data.Texts[0]);
        if (const QModelIndex kind = KindNodeOf(rows.first()); kind.isValid())
            editor.ChooseKind(m_tree->NodeOf(kind)->Data.Texts[0]);
    }
    addFoodFromEditor(editor, true);
}

void TFoodListDlg::MItemLebBearbeitenClick()
{
    const QModelIndex node = focusedNode();
    if (!node.isValid())
        return;
    int updated = 0;
    // Only the food edit returns a number, which counts the recipes whose links moved to another
    // food. The message appears only when that number is positive.
    switch (m_tree->KindOf(node)) {
    case TFoodNodeKind::Group: editGroupNode(node); break;
    case TFoodNodeKind::Food: updated = editFoodNode(node); break;
    case TFoodNodeKind::Kind: renameKind(node); break;
    }
    VTFoods->viewport()->update();
    UpdateSelectionState();
    UpdateMainModifiedState();
    if (updated > 0)
        PromptService().Message(TMsgKind::Information, QStringLiteral("%1 Rezepte wurden aktualisiert.").arg(updated),
                                TMsgButton::OK);
}

void TFoodListDlg::editGroupNode(const QModelIndex &node)
{
    // The group is found by the name shown on its node, both before and after the dialog.
    const QString name = m_tree->NodeOf(node)->Data.Texts[0];
    const TFoodGroup *shown = m_data.FoodGroups().FindByName(name);
    if (!shown)
        return;
    TFoodGroupDlg dialog(m_data, this);
    dialog.FillFrom(*shown);
    if (ExecInPlace(dialog) != QDialog::Accepted)
        return;
    // The groups and the tree may have changed while the dialog was open.
    TFoodGroup *group = m_data.FoodGroups().FindByName(name);
    if (!group)
        return;
    dialog.WriteTo(*group);
    // The node's name and color are updated in place instead of refilling the tree.
    if (const QModelIndex row = m_tree->FindGroupNode(*group); row.isValid()) {
        TNodeData &record = m_tree->NodeOf(row)->Data;
        record.Texts[0] = group->Name();
        record.Color = group->Color();
        m_tree->NodesChanged();
    }
    if (dialog.SymbolChanged())
        FillGroupCombo(m_data.Foods(), true);
    // The group menus are always rebuilt, since their item texts come from the groups and the name
    // may have changed.
    m_batch->RebuildGroupMenus();
}

int TFoodListDlg::editFoodNode(const QModelIndex &node)
{
    const TFood *shown = m_tree->FoodOf(node);
    if (!shown)
        return 0;
    const TItemID id = shown->ID();
    // The node's check mark decides whether recipes follow the edit, either by moving their links
    // to the other food or by taking the new name.
    const bool linked = m_tree->Checked(node);
    TFoodEditDlg editor(m_data, this);
    editor.setWindowTitle(QStringLiteral("Lebensmittel bearbeiten"));
    editor.ShowFood(*shown, true);
    // The edit is stored as OK closes the editor: a store that fails leaves
    // the food as it was and the editor open with everything typed. The foods
    // are found again by identity afterwards, as the loop may have changed them.
    bool stored = false;
    TItemID otherID = NoID;
    const TFoodGroup *group = nullptr;
    QString kind;
    QString name;
    editor.SetTakeOver([&] {
        // The foods and the tree may have changed while the editor was open.
        TFood *food = m_data.Foods().FindByID(id);
        if (!food)
            return;
        if (TFood *other = editor.AssignToExisting(); other && other != food) {
            // The data goes to the other food, which takes over the recipes' links.
            editor.StoreFood(*other, false);
            otherID = other->ID();
        } else {
            // Group, kind and name are saved before the store so they can be compared with the new
            // values afterwards.
            group = food->Group();
            kind = food->Kind();
            name = food->Name();
            editor.StoreFood(*food, true);
        }
        stored = true;
    });
    // What a save took stays, though the editor failed to close and was then cancelled.
    (void)ExecInPlace(editor);
    if (!stored)
        return 0;
    TFood *food = m_data.Foods().FindByID(id);
    TFood *other = m_data.Foods().FindByID(otherID);
    if (!food)
        return 0;
    int updated = 0;
    bool refill = false;
    // When the data went to another food, recipe links move to it if the node was checked. The
    // edited food is then deleted and the tree refilled around the other food.
    if (other) {
        if (linked)
            updated = m_data.Recipes().UpdateFoodLinks(food, other->Name(), other->ID());
        food->Delete();
        food = nullptr;
        refill = true;
    } else {
        // A new group or kind moves the food to another branch, which needs a refill. Otherwise
        // only its node's data is refreshed.
        refill = food->Group() != group || food->Kind() != kind;
        if (linked && food->Name() != name)
            m_data.Recipes().UpdateFoodName(*food);
        if (const QModelIndex row = m_tree->FindFoodNode(*food); row.isValid()) {
            m_tree->FillFoodNodeData(m_tree->NodeOf(row)->Data, *food);
            m_tree->NodesChanged();
        }
    }
    if (refill) {
        FillFoodList(false);
        FocusFood(other ? other : food);
    }
    return updated;
}

// Every food that CollectFoods returns gets the typed kind, with no update bracket. The caller
// refreshes the modified state.
void TFoodListDlg::renameKind(const QModelIndex &node)
{
    std::vector<TFood *> foods;
    if (CollectFoods(foods) == 0)
        return;
    QString kind = m_tree->NodeOf(node)->Data.Texts[0];
    if (PromptService().InputText(QStringLiteral("Gattung umbenennen"), QStringLiteral("Gattung:"), kind, false,
                                  TFood::LongTextLength)
        != TModalResult::mrOk)
        return;
    for (TFood *food : foods)
        food->SetKind(kind);
    FillFoodList(false);
    FocusFood(foods.front());
}

void TFoodListDlg::MItemLebDuplizierenClick()
{
    const TFood *food = GetFocusedFood();
    if (!food)
        return;
    TFoodEditDlg editor(m_data, this);
    editor.setWindowTitle(QStringLiteral("Lebensmittel hinzufügen"));
    // The copy may not keep the original's name. Unlike a new food, its node is not sorted among
    // its siblings.
    editor.SetAllowExistingName(false);
    editor.ShowFoodAsNew(*food);
    addFoodFromEditor(editor, false);
}

void TFoodListDlg::deleteMarkedFoods(const std::vector<TFood *> &foods)
{
    std::vector<TItemID> ids;
    ids.reserve(foods.size());
    for (const TFood *food : foods)
        ids.push_back(food->ID());
    // Recipes drop their links while the foods still exist.
    m_data.Recipes().UnlinkFoods(std::move(ids));
    TFoodList &list = m_data.Foods();
    TUpdateBracket<TFoodList> bracket(list);
    for (TFood *food : foods) {
        // A food no longer found in the list gives -1 and is skipped.
        if (const int index = list.IndexOf(food); index >= 0)
            list.Delete(index);
    }
}

void TFoodListDlg::MItemLebLoeschenClick()
{
    const std::uint32_t mask = SelectedKindMask();
    if (mask == 0)
        return;
    // The mask has one bit per node kind. Only groups gives "Gruppen", only foods gives
    // "Lebensmittel", and any mix gives "Datensätze".
    const std::uint32_t groups = 1u << unsigned(TFoodNodeKind::Group);
    const std::uint32_t foodRows = 1u << unsigned(TFoodNodeKind::Food);
    const QString word = mask == groups     ? QStringLiteral("Gruppen")
                         : mask == foodRows ? QStringLiteral("Lebensmittel")
                                            : QStringLiteral("Datensätze");
    const QModelIndexList rows = SelectedNodes();
    // A single selected food is deleted without asking. Several rows, or a single group row, need
    // confirmation.
    const bool ask = rows.size() > 1 || m_tree->KindOf(rows.first()) == TFoodNodeKind::Group;
    if (ask
        && PromptService().Message(TMsgKind::Question,
                                   QStringLiteral("Möchten Sie wirklich alle markierten %1 löschen?").arg(word),
                                   TMsgButton::Yes | TMsgButton::No)
               != TModalResult::mrYes)
        return;
    // Group names are taken from the tree before any deletion and the refill that follows.
    QStringList groupNames;
    for (const QModelIndex &row : rows) {
        if (m_tree->KindOf(row) == TFoodNodeKind::Group)
            groupNames << m_tree->NodeOf(row)->Data.Texts[0];
    }
    std::vector<TFood *> foods;
    CollectFoods(foods);
    deleteMarkedFoods(foods);
    // Also the foods of these groups that the filter hides.
    for (const QString &name : groupNames)
        m_data.Foods().DeleteByGroupName(name);
    FillFoodList(false);
    UpdateMainModifiedState();
    m_batch->RebuildGroupMenus();
    FillGroupCombo(m_data.Foods(), true);
}

void TFoodListDlg::MItemLebGattungLoeschenClick()
{
    std::vector<TFood *> foods;
    if (CollectFoods(foods) == 0)
        return;
    for (TFood *food : foods)
        food->SetKind(QString());
    UpdateMainModifiedState();
    FillFoodList(false);
    FocusFood(foods.front());
}

void TFoodListDlg::MItemLebGruppeLoeschenClick()
{
    TFoodGroupList &groups = m_data.FoodGroups();
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        // Groups are matched by the ID held in their node, so a renamed group is still found.
        for (const QModelIndex &row : SelectedNodes()) {
            if (m_tree->KindOf(row) != TFoodNodeKind::Group)
                continue;
            if (const int index = groups.IndexOfID(m_tree->NodeOf(row)->Data.ID); index >= 0)
                groups.Delete(index);
        }
    }
    UpdateMainModifiedState();
    FillFoodList(false);
    // The combo and the menus must not offer a deleted group.
    FillGroupCombo(m_data.Foods(), true);
    m_batch->RebuildGroupMenus();
}

void TFoodListDlg::MitemLstNeuGruppeClick()
{
    TFoodGroupDlg dialog(m_data, this);
    if (ExecInPlace(dialog) != QDialog::Accepted)
        return;
    TFoodGroupList &groups = m_data.FoodGroups();
    // The limit is checked after the dialog, so when the list is full the input is dropped without
    // a message.
    if (groups.Count() >= TFoodGroupList::MaxCount)
        return;
    TFoodGroup *group = groups.Add();
    if (!group)
        return;
    dialog.WriteTo(*group);
    // The new group gets its symbol and can be chosen at once.
    FillGroupCombo(m_data.Foods(), true);
    m_batch->RebuildGroupMenus();
    FocusNode(m_tree->AddGroupNode(*group));
    UpdateMainModifiedState();
}

void TFoodListDlg::MitemLstNeuGattungClick()
{
    QString kind;
    if (PromptService().InputText(QStringLiteral("Lebensmittelgattung hinzufügen"),
                                  QStringLiteral("Name der Lebensmittelgattung:"), kind, false, TFood::LongTextLength)
        != TModalResult::mrOk)
        return;
    const TFoodGroup *group = GetCurrentGroup();
    // The new kind goes under the current group's node when the tree has one, otherwise at the top
    // level. No food changes until a food gets this kind.
    const QModelIndex groupNode = group ? m_tree->FindGroupNode(*group) : QModelIndex();
    FocusNode(m_tree->AddKindNode(groupNode, groupNode.isValid() ? group : nullptr, kind));
}

void TFoodListDlg::MItemBeaKopierenClick(bool cut)
{
    std::vector<TFood *> foods;
    if (CollectFoods(foods) == 0)
        return;
    // A copy or cut replaces the previous clipboard contents. A cut hides the foods instead of
    // deleting them.
    m_data.ClearClipboard();
    TClipboardList &clipboard = m_data.ProgramClipboard();
    for (TFood *food : foods) {
        if (cut)
            food->SetVisible(false);
        clipboard.AddFood(*food);
    }
    // Foods of an earlier cut show again, the new cut hides.
    UpdateNodeVisibility();
    m_data.ClipboardChange();
}

void TFoodListDlg::MItemBeaEinfuegenClick()
{
    std::vector<const TClipboardItem *> entries;
    if (m_data.ProgramClipboard().GetItemsOfKind(entries, TClipboardKind::Food) == 0)
        return;
    const QString kind = GetCurrentKind();
    TFoodGroup *group = GetCurrentGroup();
    TFoodList &list = m_data.Foods();
    TFood *last = nullptr;
    // Entries are taken in reverse order, and foods that are gone are skipped. A visible food
    // (from a copy) is duplicated, while a hidden one (from a cut) is moved itself. Each gets the
    // current kind and group, and the focus lands on the last one handled, which is the first
    // clipboard entry.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        TFood *food = list.FindByID((*entry)->OwnerID);
        if (!food)
            continue;
        if (food->Visible()) {
            TFood *copy = list.Add();
            copy->AssignFrom(*food);
            food = copy;
        }
        food->SetKind(kind);
        food->SetGroup(group);
        food->SetVisible(true);
        last = food;
    }
    FillFoodList(true);
    if (last)
        FocusFood(last);
    UpdateMainModifiedState();
}

void TFoodListDlg::MItemLstDatAlleClick(int level)
{
    // Children are handled before their parent, and rows without children are skipped. Level 0
    // expands every branch, level 1 expands only group nodes, and any other level collapses all
    // branches.
    const std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = m_tree->rowCount(parent) - 1; row >= 0; --row) {
            const QModelIndex node = m_tree->index(row, 0, parent);
            if (m_tree->rowCount(node) == 0)
                continue;
            walk(node);
            const bool expand = level == 0 || (level == 1 && m_tree->KindOf(node) == TFoodNodeKind::Group);
            VTFoods->setExpanded(node, expand);
        }
    };
    walk({});
}

void TFoodListDlg::MItemLstAusAllesClick(int which)
{
    if (which == 0) {
        VTFoods->selectAll();
        return;
    }
    // Top-level groups are expanded first so their food rows can be selected. The selection is
    // replaced by the food rows only.
    for (int row = m_tree->rowCount() - 1; row >= 0; --row) {
        const QModelIndex node = m_tree->index(row, 0);
        if (m_tree->KindOf(node) == TFoodNodeKind::Group)
            VTFoods->expand(node);
    }
    QItemSelection foods;
    m_tree->ForEachFoodNode([&foods](const QModelIndex &node, TFood *) { foods.select(node, node); });
    VTFoods->selectionModel()->select(foods, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TFoodListDlg::MItemDBSortClick(int column)
{
    SetSort(column, true);
}

void TFoodListDlg::MItemLstGruppiertAnzeigenClick()
{
    // The box is flipped and its handler run, just like a click on it.
    CBGroupedList->setChecked(!CBGroupedList->isChecked());
    CBGroupedListClick();
}

void TFoodListDlg::MItemLstSpaltenClick()
{
    if (MainWindowSlots().ShowSettingsDialog)
        MainWindowSlots().ShowSettingsDialog(QStringLiteral("Lebensmitteltabelle"));
}

void TFoodListDlg::MItemLstSpaltenpositionenClick()
{
    QHeaderView *header = VTFoods->header();
    m_movingColumns = true;
    // Each logical column is moved back to the visual position equal to its index. For example,
    // visual order 2,0,1 becomes 0,1,2. m_movingColumns is held true for the whole loop.
    for (int column = 0; column < header->count(); ++column)
        header->moveSection(header->visualIndex(column), column);
    m_movingColumns = false;
}
