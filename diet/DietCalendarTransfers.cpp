/*
 * Moves diet entries through the program clipboard and by drag and drop, and turns foods, recipes
 * and web addresses dropped from other windows into new entries. Copy puts the selected entries on
 * the clipboard; cut also hides them. A paste then copies visible entries but moves hidden ones to
 * the target day, and SetCanPaste shows hidden entries the clipboard no longer holds. The tree's
 * own drag is off: an event filter on the viewport starts a drag carrying only a marker format,
 * and a drop acts on the current selection. A second filter on the tree sends copy, cut and paste
 * keys to the window's actions.
 */
#include "diet/DietCalendarDlg.h"
#include "controls/DragOver.h"

#include "diet/DietCalendarModel.h"
#include "model/DietEntry.h"
#include "model/DietList.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Person.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/ClipboardList.h"
#include "store/Data.h"
#include "store/OnlineSites.h"
#include "store/RecipeRoutines.h"
#include "util/RecipeDragData.h"
#include "util/Settings.h"

#include <QAction>
#include <QDrag>
#include <QDragMoveEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeView>

#include <algorithm>
#include <cmath>

// The program clipboard, drags inside the calendar and foods, recipes and web
// addresses dropped from other windows.

namespace {

using A = TDietCalendarAction;

// The rows from the top down to the index, which orders indexes as the tree shows them.
QList<int> treePath(QModelIndex index)
{
    // Walks up to the root, putting each row number in front. A row 2 under row 0 of year 1 gives
    // [1, 0, 2]. QList compares element by element, so [1, 0] sorts before its child [1, 0, 2],
    // which sorts before [1, 1].
    QList<int> path;
    for (; index.isValid(); index = index.parent())
        path.prepend(index.row());
    return path;
}

// Food energies are per 100 g; one piece counts its weight when it has one.
std::int32_t pieceEnergy(const TFood &food)
{
    // With 250 per 100 g and 40 g per piece the piece counts 100; with 333 and 33 g, 109.89 is cut
    // to 109. Without a piece weight, the value per 100 g is used as it is.
    const double per100 = food.CaloricValue();
    if (food.WeightPerUnit() > 0)
        return std::int32_t(std::trunc(per100 / 100.0 * food.WeightPerUnit()));
    return std::int32_t(std::trunc(per100));
}

// The calendar's own entries; the drag carries nothing, the selection is dragged.
const QString DietEntryMimeType = QStringLiteral("application/x-kulinaro-diet-entries");
// In pixels, measured as the Manhattan length from the press.
constexpr int DragDistance = 2;

template<typename Item, typename List>
std::vector<const Item *> itemsOf(const std::vector<double> &ids, const List &list)
{
    // IDs missing from the list are left out and the order is kept, so the result may be shorter
    // than the IDs.
    std::vector<const Item *> items;
    for (const double id : ids) {
        if (const Item *item = list.FindByID(id))
            items.push_back(item);
    }
    return items;
}

// A web address unless the drag is one of the program's own.
QString webAddressOf(const QMimeData &data)
{
    // The program's own formats are never read as a web address, even if the drag also carries
    // text.
    if (data.hasFormat(DietEntryMimeType) || data.hasFormat(FoodMimeType) || data.hasFormat(RecipeMimeType))
        return {};
    return DroppedWebAddress(data);
}

} // namespace

void TDietCalendarDlg::createTransferActions()
{
    const auto T = [](const char *utf8) { return QString::fromUtf8(utf8); };
    makeAction(A::MItemBeaKopieren, {T("&Kopieren"),
                                     T("Die markierten Einträge in die Zwischenablage kopieren"), QKeySequence::Copy},
                                    [this] { MItemBeaKopierenClick(false); });
    makeAction(A::MItemBeaAusschneiden, {T("&Ausschneiden"),
                                         T("Die markierten Einträge ausschneiden"), QKeySequence::Cut},
                                        [this] { MItemBeaKopierenClick(true); });
    makeAction(A::MItemBeaEinfuegen,
               {T("&Einfügen"), T("Die Einträge der Zwischenablage am markierten Tag einfügen"),
                QKeySequence::Paste},
               &TDietCalendarDlg::MItemBeaEinfuegenClick);
    // Paste stays disabled until SetCanPaste allows it and a day is selected.
    m_actions[A::MItemBeaEinfuegen]->setEnabled(false);
    // The view's own drag would carry model rows; the window drags entries itself.
    VTCalendar->setDragEnabled(false);
    // The viewport gets the mouse and drag events and the tree gets the keys, so both are
    // filtered.
    VTCalendar->viewport()->setAcceptDrops(true);
    VTCalendar->viewport()->installEventFilter(this);
    VTCalendar->installEventFilter(this);
}

void TDietCalendarDlg::SetCanPaste(bool canPaste)
{
    // Shows again each hidden entry that no held clipboard item names as its owner. An entry cut
    // earlier reappears once the clipboard holds something else. Visibility is recomputed only
    // when an entry was shown.
    m_canPaste = canPaste;
    UpdateActions();
    std::vector<const TClipboardItem *> held;
    m_data.ProgramClipboard().GetItemsOfKind(held, TClipboardKind::DietEntry);
    bool shown = false;
    const TDietList &entries = m_data.DietList();
    for (int i = 0; i < entries.Count(); ++i) {
        TDietEntry &entry = *entries.Items(i);
        if (entry.Visible())
            continue;
        const bool cut = std::any_of(held.begin(), held.end(),
                                     [&entry](const TClipboardItem *item) { return item->OwnerID == entry.ID(); });
        if (!cut) {
            entry.SetVisible(true);
            shown = true;
        }
    }
    if (shown)
        UpdateVisibility();
}

void TDietCalendarDlg::updateClipboardActions()
{
    const bool entries = SelectedEntryCount() > 0;
    m_actions[A::MItemBeaKopieren]->setEnabled(entries);
    m_actions[A::MItemBeaAusschneiden]->setEnabled(entries);
    // The selection's order is the order of selecting, so the row first in tree order is searched
    // for. Paste is enabled only when that row is a day.
    const QModelIndexList selected = VTCalendar->selectionModel()->selectedRows();
    const auto inTreeOrder = [](const QModelIndex &a, const QModelIndex &b) { return treePath(a) < treePath(b); };
    const auto first = std::min_element(selected.begin(), selected.end(), inTreeOrder);
    const TDietRow *day = first == selected.end() ? nullptr : m_model->RowOf(*first);
    m_actions[A::MItemBeaEinfuegen]->setEnabled(m_canPaste && day && day->IsDay());
}

void TDietCalendarDlg::MItemBeaKopierenClick(bool cut)
{
    const std::vector<TDietEntry *> entries = CollectEntries();
    if (entries.empty())
        return;
    // Clearing first leaves only the new entries held. Cut entries are hidden at once; they stay
    // in the diet list until pasted.
    m_data.ClearClipboard();
    for (TDietEntry *entry : entries) {
        if (cut)
            entry->SetVisible(false);
        m_data.ProgramClipboard().AddDietEntry(*entry);
    }
    if (cut)
        UpdateVisibility();
}

void TDietCalendarDlg::MItemBeaEinfuegenClick()
{
    // The target is the current row. It is checked again here, since the key or menu may fire
    // while it is no day.
    TDietRow *day = m_model->RowOf(VTCalendar->currentIndex());
    if (!day || !day->IsDay() || !m_canPaste)
        return;
    PasteEntries(*day);
    VTCalendar->expand(m_model->IndexOf(*day));
}

void TDietCalendarDlg::moveEntryRow(const TDietEntry &entry)
{
    // Removes the entry's old row and recomputes its old day, then adds a row under the entry's
    // present date. An entry without a row only gets the new row.
    if (TDietRow *row = m_rows.FindEntryNode(entry)) {
        TDietRow *oldDay = row->Parent;
        m_rows.DeleteRow(*row);
        if (oldDay)
            m_rows.RecalcNode(*oldDay);
    }
    m_rows.AddEntryNode(entry, false);
}

void TDietCalendarDlg::PasteEntries(TDietRow &day)
{
    // Walks the clipboard from last to first. A visible entry is copied to the day. A hidden one,
    // that is a cut entry, is moved and shown again, so pasting the same clipboard a second time
    // copies it. Recipes and foods make new entries. Afterwards last names the first clipboard
    // item that gave an entry, and that row gets the focus.
    m_ready = false;
    const int date = day.Day();
    TDietList &list = m_data.DietList();
    const TClipboardList &clipboard = m_data.ProgramClipboard();
    TItemID last = NoID;
    bool moved = false;
    const auto adopt = [this, date](TDietEntry &entry) {
        entry.SetDate(date);
        if (m_person)
            entry.SetPersonName(m_person->Name());
    };
    applyTree([&] {
        for (int i = clipboard.Count() - 1; i >= 0; --i) {
            const TClipboardItem &item = *clipboard.GetItem(i);
            if (item.Kind == TClipboardKind::DietEntry) {
                TDietEntry *entry = list.FindByID(item.OwnerID);
                if (!entry)
                    continue;
                if (entry->Visible()) {
                    TDietEntry *copy = list.Add();
                    copy->Assign(*entry);
                    adopt(*copy);
                    m_rows.AddEntryNode(*copy, false);
                    last = copy->ID();
                } else {
                    adopt(*entry);
                    entry->SetVisible(true);
                    moveEntryRow(*entry);
                    moved = true;
                    last = entry->ID();
                }
            } else if (item.Kind == TClipboardKind::Recipe) {
                if (const TRecipe *recipe = m_data.Recipes().FindByID(item.OwnerID))
                    last = m_rows.AddEntryNode(*addRecipeEntry(date, *recipe), false)->Data.ID;
            } else if (item.Kind == TClipboardKind::Food) {
                if (const TFood *food = m_data.Foods().FindByID(item.OwnerID))
                    last = m_rows.AddEntryNode(*addFoodEntry(date, *food), false)->Data.ID;
            }
        }
        // Recomputing every date row also updates the months and years of days whose entries were
        // moved away.
        m_rows.Sort();
        day.Expanded = true;
        m_rows.RecalcAllDateNodes();
    });
    if (moved)
        SetSaveEnabled(true);
    entriesChanged();
    if (const TDietEntry *entry = list.FindByID(last))
        if (const TDietRow *row = m_rows.FindEntryNode(*entry))
            FocusNode(*row);
    m_ready = true;
}

TDietEntry *TDietCalendarDlg::addFoodEntry(int day, const TFood &food)
{
    TDietEntry *entry = m_data.DietList().Add();
    entry->SetDescription(food.Name());
    entry->SetDate(day);
    // A food not found in the foods list becomes an activity entry without a link; a known food
    // links by its ID. Either counts one piece.
    const bool known = m_data.Foods().FindByID(food.ID()) != nullptr;
    entry->SetKind(known ? TDietEntryKind::Food : TDietEntryKind::Activity);
    entry->SetLinkID(known ? food.ID() : NoID);
    entry->SetAmount(1);
    entry->SetAmountIsWeight(0);
    entry->SetEnergy(pieceEnergy(food));
    if (m_person)
        entry->SetPersonName(m_person->Name());
    return entry;
}

TDietEntry *TDietCalendarDlg::addRecipeEntry(int day, const TRecipe &recipe)
{
    TDietEntry *entry = m_data.DietList().Add();
    entry->SetDescription(RecipeListName(recipe, recipe.MainGroupName(), ExportSettings));
    entry->SetDate(day);
    entry->SetKind(TDietEntryKind::Recipe);
    entry->SetLinkID(recipe.ID());
    entry->SetAmount(1);
    entry->SetAmountIsWeight(0);
    // Truncated: a recipe of 349.7 counts 349 here.
    entry->SetEnergy(std::int32_t(std::trunc(recipe.CaloricValue())));
    if (m_person)
        entry->SetPersonName(m_person->Name());
    return entry;
}

// The row may be a day or an entry. The entry takes that row's day value, and the given row is
// recomputed; dropItems then recomputes all date rows.
TDietRow *TDietCalendarDlg::AddFoodEntry(TDietRow &row, const TFood &food, bool expand)
{
    TDietRow *added = nullptr;
    applyTree([&] {
        added = m_rows.AddEntryNode(*addFoodEntry(row.Day(), food), expand);
        m_rows.RecalcNode(row);
    });
    return added;
}

TDietRow *TDietCalendarDlg::AddRecipeEntry(TDietRow &row, const TRecipe &recipe, bool expand)
{
    TDietRow *added = nullptr;
    applyTree([&] {
        added = m_rows.AddEntryNode(*addRecipeEntry(row.Day(), recipe), expand);
        m_rows.RecalcNode(row);
    });
    return added;
}

bool TDietCalendarDlg::MayDropEntries(const TDietRow *target) const
{
    // Entries land only on a day other than that of the first selected row, and only when that row
    // is a real entry, not a basal rate.
    if (!target || !target->IsDay())
        return false;
    const std::vector<TDietRow *> selected = selectedRows();
    return !selected.empty() && selected.front()->IsRealEntry() && selected.front()->Day() != target->Day();
}

void TDietCalendarDlg::DropEntries(TDietRow &target, bool copy)
{
    // Goes through the collected entries in reverse. A copy is a new entry on the target day. A
    // move changes the date in place, shows the entry again if it was cut, and moves its row.
    const std::vector<TDietEntry *> entries = CollectEntries();
    if (entries.empty())
        return;
    m_ready = false;
    const int date = target.Day();
    bool moved = false;
    applyTree([&] {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            TDietEntry *entry = *it;
            if (copy) {
                entry = m_data.DietList().Add();
                entry->Assign(**it);
            }
            entry->SetDate(date);
            if (m_person)
                entry->SetPersonName(m_person->Name());
            if (copy) {
                m_rows.AddEntryNode(*entry, false);
            } else {
                entry->SetVisible(true);
                moveEntryRow(*entry);
                moved = true;
            }
        }
        target.Expanded = true;
        m_rows.Sort();
        m_rows.RecalcAllDateNodes();
    });
    if (moved)
        SetSaveEnabled(true);
    m_ready = true;
    entriesChanged();
}

void TDietCalendarDlg::DropFoods(TDietRow &target, const std::vector<const TFood *> &foods)
{
    dropItems(target, foods, [this](TDietRow &row, const TFood &food) { return AddFoodEntry(row, food, false); });
}

void TDietCalendarDlg::DropRecipes(TDietRow &target, const std::vector<const TRecipe *> &recipes)
{
    dropItems(target, recipes,
              [this](TDietRow &row, const TRecipe &recipe) { return AddRecipeEntry(row, recipe, false); });
}

template<typename Item, typename Add>
void TDietCalendarDlg::dropItems(TDietRow &target, const std::vector<const Item *> &items, Add add)
{
    // Accepts any date row or a real entry as target, although MayDrop lets foods and recipes
    // through only on days. Each item's add recomputes its row. When exactly one item was added,
    // its row is focused and its edit command opened.
    if (items.empty() || (!target.IsDateRow() && !target.IsRealEntry()))
        return;
    m_ready = false;
    TDietRow *last = nullptr;
    for (const Item *item : items)
        last = add(target, *item);
    applyTree([&] {
        target.Expanded = true;
        m_rows.Sort();
        m_rows.RecalcAllDateNodes();
    });
    m_ready = true;
    entriesChanged();
    if (items.size() == 1 && last) {
        FocusNode(*last);
        MItemEinBearbeitenClick();
    }
}

bool TDietCalendarDlg::MayDrop(const QMimeData &data, const TDietRow *target) const
{
    if (!target)
        return false;
    // Web addresses may land on a day or a real entry; anything else needs a day. A drag without
    // food data is read as recipes, which needs at least one recipe ID.
    if (!webAddressOf(data).isEmpty())
        return target->IsDay() || target->IsRealEntry();
    if (!target->IsDay())
        return false;
    if (data.hasFormat(DietEntryMimeType))
        return MayDropEntries(target);
    if (data.hasFormat(FoodMimeType))
        return !FoodIDsOf(data).empty();
    return !RecipeIDsOf(data).empty();
}

void TDietCalendarDlg::ApplyDrop(const QMimeData &data, TDietRow &target, bool copy)
{
    // Checks formats in the same order as MayDrop, so the same reading is applied. Food and recipe
    // IDs not found in their lists are left out.
    if (const QString address = webAddressOf(data); !address.isEmpty())
        DropWebAddress(target, address);
    else if (data.hasFormat(DietEntryMimeType))
        DropEntries(target, copy);
    else if (data.hasFormat(FoodMimeType))
        DropFoods(target, itemsOf<TFood>(FoodIDsOf(data), m_data.Foods()));
    else
        DropRecipes(target, itemsOf<TRecipe>(RecipeIDsOf(data), m_data.Recipes()));
}

bool TDietCalendarDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Each source has its own filter. Events they don't finish go on to the window's base filter.
    if (watched == VTCalendar->viewport() && dragEvent(event))
        return true;
    if (watched == VTCalendar && clipboardKey(event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// The tree would copy its current cell text to the system clipboard; its keys
// are the calendar's commands.
bool TDietCalendarDlg::clipboardKey(QEvent *event)
{
    // ShortcutOverride is accepted so the key comes back as a KeyPress instead of firing some
    // other shortcut. The action runs only on KeyPress and only when enabled. A disabled key is
    // still taken, so the tree never copies its cell text.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto &key = static_cast<QKeyEvent &>(*event);
    QAction *command = key.matches(QKeySequence::Copy)    ? m_actions[A::MItemBeaKopieren]
                       : key.matches(QKeySequence::Cut)   ? m_actions[A::MItemBeaAusschneiden]
                       : key.matches(QKeySequence::Paste) ? m_actions[A::MItemBeaEinfuegen]
                                                          : nullptr;
    if (!command)
        return false;
    key.accept();
    if (event->type() == QEvent::KeyPress && command->isEnabled())
        command->trigger();
    return true;
}

// True when the event was the drag's and is done with.
bool TDietCalendarDlg::dragEvent(QEvent *event)
{
    // A press only notes where a drag may start and returns false, so the tree still selects the
    // row. A move of at least two pixels with the left button held starts the drag once and
    // forgets the start.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto &press = static_cast<const QMouseEvent &>(*event);
        m_dragStart.reset();
        // A drag can start only from a left press on a real entry.
        const TDietRow *row = m_model->RowOf(VTCalendar->indexAt(press.position().toPoint()));
        if (press.button() == Qt::LeftButton && row && row->IsRealEntry())
            m_dragStart = press.position().toPoint();
        return false;
    }
    case QEvent::MouseMove: {
        const auto &move = static_cast<const QMouseEvent &>(*event);
        if (!m_dragStart || !(move.buttons() & Qt::LeftButton)
            || (move.position().toPoint() - *m_dragStart).manhattanLength() < DragDistance)
            return false;
        m_dragStart.reset();
        const std::vector<TDietRow *> selected = selectedRows();
        // The selection is what is dragged, so its first row must be a real entry too.
        if (selected.empty() || !selected.front()->IsRealEntry())
            return false;
        auto *drag = new QDrag(VTCalendar);
        auto *data = new QMimeData;
        data->setData(DietEntryMimeType, QByteArray());
        drag->setMimeData(data);
        // Offers move or copy, moving by default; exec returns only when the drag ends.
        drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto &over = static_cast<QDragMoveEvent &>(*event);
        const QMimeData &data = *over.mimeData();
        // The entry format counts only when the drag comes from this tree. Foreign drags must
        // carry a food, a recipe or a web address.
        const bool own = data.hasFormat(DietEntryMimeType);
        const bool known =
            own ? over.source() == VTCalendar
                : data.hasFormat(FoodMimeType) || data.hasFormat(RecipeMimeType) || !webAddressOf(data).isEmpty();
        // When AnswerDragOver returns false, the event is finished without setting an action.
        if (!AnswerDragOver(over, known, [&] {
                return MayDrop(data, m_model->RowOf(VTCalendar->indexAt(over.position().toPoint())));
            }))
            return true;
        // Own drags keep the proposed move or copy; drops from elsewhere always copy.
        if (own)
            over.acceptProposedAction();
        else {
            over.setDropAction(Qt::CopyAction);
            over.accept();
        }
        return true;
    }
    case QEvent::Drop: {
        auto &drop = static_cast<QDropEvent &>(*event);
        TDietRow *target = m_model->RowOf(VTCalendar->indexAt(drop.position().toPoint()));
        if (!target || !MayDrop(*drop.mimeData(), target)) {
            drop.ignore();
            return true;
        }
        // Only entry drops read the copy flag; foods, recipes and web addresses always add new
        // entries.
        const bool copy = drop.dropAction() == Qt::CopyAction;
        drop.acceptProposedAction();
        ApplyDrop(*drop.mimeData(), *target, copy);
        return true;
    }
    default:
        return false;
    }
}
