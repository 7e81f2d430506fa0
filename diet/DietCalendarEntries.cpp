/*
 * Each add command collects the chosen entries in the diet list first, then hands them to
 * addEntryRows, which puts them in the tree, expands and re-sums their days, and refreshes totals,
 * visibility and caption through entriesChanged. Editing looks up the entry by its identifier both
 * before and after the modal dialog, and applies the dialog's values through a copy so that only a
 * real change marks the calendar modified. Deleting marks the collected entries deleted, then
 * removes only the top-most selected rows. Tree changes run inside applyTree with m_ready false.
 */
#include "diet/DietCalendarDlg.h"

#include "controls/CommandDialog.h"
#include "controls/WindowLifetime.h"
#include "diet/ConsumptionDlg.h"
#include "diet/ConsumptionPresetsDlg.h"
#include "diet/DietCalendarModel.h"
#include "diet/DietEntryRules.h"
#include "diet/FeedDlg.h"
#include "model/ConsumptionPreset.h"
#include "model/DietEntry.h"
#include "model/DietList.h"
#include "model/Food.h"
#include "model/MenuList.h"
#include "model/Person.h"
#include "model/Recipe.h"
#include "platform/Clock.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/slots/MainSlots.h"

#include <QAction>
#include <QFileInfo>
#include <QShortcut>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <iterator>

// The calendar's entry commands: adding consumption and intake, editing,
// deleting, the presets and the energy converter.

namespace {

using A = TDietCalendarAction;

int today()
{
    // Clock::today() can carry a fraction of the day; floor makes it the whole day number used as
    // an entry date.
    return int(std::floor(Clock::today()));
}

// Consumption is stored with negative energy and the minutes as its amount, so a dialog energy of
// 300 becomes -300. MItemEinBearbeitenClick relies on that sign. The kind is left alone: adding
// sets Activity afterwards, and editing keeps the entry's kind.
void setConsumption(TDietEntry &entry, const TConsumptionDlg &dialog)
{
    entry.SetDescription(dialog.Description());
    entry.SetEnergy(-dialog.Energy());
    entry.SetAmount(dialog.Minutes());
    entry.SetAmountIsWeight(0);
}

// Kind, link and amount of an intake as the dialog chose it.
void setIntake(TDietEntry &entry, const TFeedDlg &dialog)
{
    entry.SetDescription(dialog.Description());
    entry.SetEnergy(dialog.Energy());
    // Kind, link, amount and weight flag are always set together, so no field from an earlier link
    // stays behind.
    const auto link = [&entry](TDietEntryKind kind, TItemID id, bool byWeight, int amount) {
        entry.SetKind(kind);
        entry.SetLinkID(id);
        entry.SetAmount(amount);
        entry.SetAmountIsWeight(byWeight ? 1 : 0);
    };
    // A value typed in links nothing.
    link(TDietEntryKind::Activity, NoID, false, 0);
    // A recipe wins over a food. A chosen kind without an item keeps that kind with NoID.
    if (dialog.RecipeChosen())
        link(TDietEntryKind::Recipe, dialog.Recipe() ? dialog.Recipe()->ID() : NoID, dialog.AmountByWeight(),
             dialog.ItemAmount());
    else if (dialog.FoodChosen())
        link(TDietEntryKind::Food, dialog.Food() ? dialog.Food()->ID() : NoID, dialog.AmountByWeight(),
             dialog.ItemAmount());
}

// The entry as a dialog leaves it, through a copy, so that an entry
// confirmed unchanged stays as it was; true when anything changed.
template<typename Dialog>
bool storeEdited(TDietEntry &entry, const Dialog &dialog, void (*store)(TDietEntry &, const Dialog &))
{
    // The copy starts as the stored entry, so fields the store function does not set keep their
    // values.
    TDietEntry edited;
    edited.Assign(entry);
    store(edited, dialog);
    return entry.Assign(edited);
}

} // namespace

void TDietCalendarDlg::createEntryActions()
{
    // Converts the UTF-8 literals so the umlauts in the captions survive.
    const auto T = [](const char *utf8) { return QString::fromUtf8(utf8); };
    makeAction(A::SBAddConsumption, {T("Verbrauch.."),
                                     T("Einen neuen Leistungsumsatz zum Kalender hinzufügen")},
                                    &TDietCalendarDlg::MItemEinHinVerbrauchClick);
    makeAction(A::RxSpeedButton3, {T("Verzehr.."),
                                   T("Einen individuellen Energiewert als Verzehr hinzufügen")},
                                  &TDietCalendarDlg::MItemEinHinVerzehrClick);
    makeAction(A::SBTabPresets, {T("Verbrauchsvorgaben.."),
                                 T("Die Vorgaben für den Leistungsumsatz bearbeiten")},
                                &TDietCalendarDlg::MItemKalVerbrauchsvorgabenClick);
    makeAction(A::MItemAnsBrennwertRechner,
               {T("Brennwert-Rechner.."),
                T("Brennwerte zwischen Kilojoule und Kilokalorien umrechnen")},
               [this] {
                   // When the main window has not set this slot, the command does nothing.
                   if (MainWindowSlots().ShowEnergyConverter)
                       MainWindowSlots().ShowEnergyConverter(this);
               });

    // Double-click and Enter follow the same enabled state as the edit command in the menus.
    const auto editEntry = [this] {
        if (m_actions[A::SBEinEdit]->isEnabled())
            MItemEinBearbeitenClick();
    };
    connect(VTCalendar, &QTreeView::doubleClicked, this, [this, editEntry](const QModelIndex &index) {
        // Only rows that are real entries open the editor; date and basal rows ignore the
        // double-click.
        if (const TDietRow *row = m_model->RowOf(index); row && row->IsRealEntry())
            editEntry();
    });
    // WidgetShortcut makes Return, Enter and Delete act only while the tree has the focus.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(key, VTCalendar, nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated, this,
                editEntry);
    connect(new QShortcut(QKeySequence::Delete, VTCalendar, nullptr, nullptr, Qt::WidgetShortcut),
            &QShortcut::activated, this, [this] {
                if (m_actions[A::SBEinDelete]->isEnabled())
                    MItemEinLoeschenClick();
            });
}

std::vector<TDietRow *> TDietCalendarDlg::selectedRows() const
{
    std::vector<TDietRow *> rows;
    const QItemSelectionModel &selection = *VTCalendar->selectionModel();
    // Visits every row in tree order and asks the selection model about each, so the result
    // follows tree order, not the order of clicking.
    m_rows.ForEach([&](TDietRow &row) {
        if (const QModelIndex index = m_model->IndexOf(row); selection.isRowSelected(index.row(), index.parent()))
            rows.push_back(&row);
    });
    return rows;
}

TDietRow *TDietCalendarDlg::LastSelectedNode() const
{
    // Builds the whole selection list just to take its last element.
    const std::vector<TDietRow *> rows = selectedRows();
    return rows.empty() ? nullptr : rows.back();
}

std::vector<TDietEntry *> TDietCalendarDlg::CollectEntries() const
{
    std::vector<TDietEntry *> entries;
    const auto collect = [&](const TDietRow &row) {
        if (!row.IsRealEntry())
            return;
        // The entry is looked up by identifier, so a row whose entry has left the list yields null
        // and is skipped.
        TDietEntry *entry = m_data.DietList().FindByID(row.Data.ID);
        // A selected entry below a selected day is reached twice; the check keeps it once.
        if (entry && std::find(entries.begin(), entries.end(), entry) == entries.end())
            entries.push_back(entry);
    };
    for (const TDietRow *selected : selectedRows()) {
        std::vector<const TDietRow *> open{selected};
        while (!open.empty()) {
            const TDietRow *row = open.back();
            open.pop_back();
            collect(*row);
            // Children are pushed in reverse so that the stack pops them in tree order.
            for (auto it = row->Children.rbegin(); it != row->Children.rend(); ++it)
                open.push_back(it->get());
        }
    }
    return entries;
}

void TDietCalendarDlg::addEntryRows(const std::vector<TDietEntry *> &entries, bool sort)
{
    // m_ready stays false while the rows change and is set back before entriesChanged refreshes
    // the totals.
    m_ready = false;
    applyTree([&] {
        for (const TDietEntry *entry : entries) {
            // AddEntryNode returns the new entry row; its parent is the day row, which is expanded
            // and re-summed.
            TDietRow *day = m_rows.AddEntryNode(*entry, false)->Parent;
            day->Expanded = true;
            m_rows.RecalcNode(*day);
        }
        // Intake passes true and consumption false.
        if (sort)
            m_rows.Sort();
    });
    m_ready = true;
    entriesChanged();
}

void TDietCalendarDlg::entriesChanged()
{
    UpdateTotal();
    UpdateSelectionTotal();
    UpdateVisibility();
    UpdateCaption();
}

void TDietCalendarDlg::MItemEinHinVerbrauchClick()
{
    const std::vector<TDietRow *> selected = selectedRows();
    // The range runs from the first to the last selected row, or covers today when nothing is
    // selected.
    const TDayRange range =
        SelectionDayRange(selected.empty() ? nullptr : selected.front(), LastSelectedNode(), today());
    TConsumptionDlg dialog(m_data, *m_presets, this);
    // Presets edited inside the dialog mark the calendar as modified.
    connect(&dialog, &TConsumptionDlg::PresetsModified, this, [this] { SetSaveEnabled(true); });
    dialog.setWindowTitle(QStringLiteral("Verbrauch hinzufügen"));
    dialog.SetRange(range.Start, range.End);
    if (m_person)
        dialog.SetWeight(m_person->WeightAt(range.Start));
    const TWindowGuard window(this);
    // The guard tells whether this window still exists after the modal dialog; if it was closed,
    // nothing is added.
    if (ExecInCommand(dialog) != QDialog::Accepted || !window.Stays())
        return;
    std::vector<TDietEntry *> added;
    // One entry per chosen day. The person name is set only when a person is chosen.
    for (const int day : dialog.Days()) {
        TDietEntry *entry = m_data.DietList().Add();
        entry->SetDate(day);
        setConsumption(*entry, dialog);
        entry->SetKind(TDietEntryKind::Activity);
        if (m_person)
            entry->SetPersonName(m_person->Name());
        added.push_back(entry);
    }
    addEntryRows(added, false);
}

void TDietCalendarDlg::MItemEinHinVerzehrClick()
{
    const std::vector<TDietRow *> selected = selectedRows();
    TFeedDlg dialog(m_data, this);
    // The day of the first selected row, or today.
    dialog.SetDay(selected.empty() ? today() : selected.front()->Day());
    const TWindowGuard window(this);
    if (ExecInCommand(dialog) != QDialog::Accepted || !window.Stays())
        return;
    const QString person = m_person ? m_person->Name() : QString();
    std::vector<TDietEntry *> added;
    if (dialog.MealPlanChosen()) {
        const QString fileName = dialog.MenuFileName();
        // A missing file or a failed load leaves added empty. addEntryRows still runs and only
        // refreshes the totals.
        if (!QFileInfo(fileName).isFile())
            PromptService().ShowError(QStringLiteral("Die Datei \"%1\" existiert nicht.").arg(fileName));
        else if (m_data.ImpMenuList().LoadFromFile(fileName) != TFileResult::Success)
            PromptService().ShowError(QStringLiteral("Der Speiseplan \"%1\" konnte nicht geladen werden.")
                                          .arg(QFileInfo(fileName).fileName()));
        else
            added = LayMealPlan(m_data.ImpMenuList(), dialog.StartDay(), person,
                                m_data.DietList());
    } else {
        for (const int day : dialog.Days()) {
            TDietEntry *entry = m_data.DietList().Add();
            entry->SetDate(day);
            setIntake(*entry, dialog);
            entry->SetPersonName(person);
            added.push_back(entry);
        }
    }
    addEntryRows(added, true);
}

void TDietCalendarDlg::MItemEinBearbeitenClick()
{
    const std::vector<TDietRow *> selected = selectedRows();
    if (selected.empty() || !selected.front()->IsRealEntry())
        return;
    const TDietEntry *entry = m_data.DietList().FindByID(selected.front()->Data.ID);
    if (!entry)
        return;
    // Negative energy opens the consumption dialog. Zero or positive opens the intake dialog, so
    // -250 is consumption and 0 is intake.
    if (entry->Energy() < 0)
        editConsumption(entry->ID());
    else
        editIntake(entry->ID());
}

void TDietCalendarDlg::editConsumption(TItemID id)
{
    // Used only to fill the dialog; after the dialog the entry is looked up again.
    const TDietEntry &shown = *m_data.DietList().FindByID(id);
    TConsumptionDlg dialog(m_data, *m_presets, this);
    connect(&dialog, &TConsumptionDlg::PresetsModified, this, [this] { SetSaveEnabled(true); });
    if (m_person)
        dialog.SetWeight(m_person->WeightAt(shown.Date()));
    // The stored negative energy is shown positive again.
    dialog.ShowEntry(shown.Date(), shown.Description(), -shown.Energy(), shown.Amount());
    const TWindowGuard window(this);
    if (ExecInCommand(dialog) != QDialog::Accepted || !window.Stays())
        return;
    TDietEntry *entry = m_data.DietList().FindByID(id);
    // Only a changed entry updates its row and marks the calendar modified.
    if (entry && storeEdited(*entry, dialog, setConsumption))
        updateEditedRow(*entry);
}

void TDietCalendarDlg::editIntake(TItemID id)
{
    const TDietEntry &shown = *m_data.DietList().FindByID(id);
    TFeedDlg dialog(m_data, this);
    dialog.ShowEntry(shown.Date(), shown.Kind(), shown.Description(), shown.Energy(), shown.LinkID(),
                     shown.Amount(), shown.AmountIsWeight());
    const TWindowGuard window(this);
    if (ExecInCommand(dialog) != QDialog::Accepted || !window.Stays())
        return;
    TDietEntry *entry = m_data.DietList().FindByID(id);
    if (entry && storeEdited(*entry, dialog, setIntake))
        updateEditedRow(*entry);
}

void TDietCalendarDlg::updateEditedRow(const TDietEntry &entry)
{
    // When the entry has no row, only the modified state and the totals are updated.
    if (TDietRow *row = m_rows.FindEntryNode(entry)) {
        TDietCalendarRows::UpdateEntryNode(*row, entry);
        // The day row's sum depends on its entries and is computed again.
        if (row->Parent)
            m_rows.RecalcNode(*row->Parent);
        m_model->RowsChanged();
    }
    SetSaveEnabled(true);
    entriesChanged();
}

void TDietCalendarDlg::MItemEinLoeschenClick()
{
    if (PromptService().Ask(QStringLiteral("Sollen wirklich alle markierten Einträge aus dem Ernährungskalender "
                                           "gelöscht werden?"),
                            TMsgButton::OK | TMsgButton::Cancel)
        != TModalResult::mrOk)
        return;
    // An empty result ends here, after the question was already answered.
    const std::vector<TDietEntry *> entries = CollectEntries();
    if (entries.empty())
        return;
    for (TDietEntry *entry : entries)
        entry->Delete();
    const std::vector<TDietRow *> selected = selectedRows();
    std::vector<TDietRow *> rows;
    // A row below a selected row goes with it.
    std::copy_if(selected.begin(), selected.end(), std::back_inserter(rows), [&selected](const TDietRow *row) {
        for (const TDietRow *parent = row->Parent; parent; parent = parent->Parent) {
            if (std::find(selected.begin(), selected.end(), parent) != selected.end())
                return false;
        }
        return true;
    });
    m_ready = false;
    applyTree([&] {
        for (TDietRow *row : rows)
            m_rows.DeleteRow(*row);
        // Days left without entries are unchecked, and all date sums are computed again.
        m_rows.UncheckEmptyDays();
        m_rows.RecalcAllDateNodes();
    });
    m_ready = true;
    entriesChanged();
}

void TDietCalendarDlg::MItemKalVerbrauchsvorgabenClick()
{
    TConsumptionPresetsDlg dialog(m_data, *m_presets, this);
    // The weight is divided by 1000 here, while the consumption dialogs take WeightAt undivided.
    if (m_person)
        dialog.SetWeight(m_person->WeightAt(today()) / 1000.0);
    const TWindowGuard window(this);
    ExecInPlace(dialog);
    if (!window.Stays())
        return;
    // The caption is updated whether or not the presets changed.
    if (dialog.Modified())
        SetSaveEnabled(true);
    UpdateCaption();
}
