/*
 * Fills the data's ImpDietList with diet entries to offer to the current calendar, then shows the
 * take-over dialog and adds the entries checked there to the diet list and the calendar rows. The
 * offer holds either copies of another person's entries or entries built from recipe log lines.
 * createTakeOverMenu builds the menu once. The person submenu is refilled each time the take-over
 * menu is about to show, and each of its items carries the person's index as its data.
 * TakeOverEntries changes rows only inside applyTree, with m_ready false meanwhile, and does its
 * closing work in the second function given to RunThenEnd.
 */
#include "diet/DietCalendarDlg.h"

#include "controls/CommandDialog.h"
#include "controls/MenuFilling.h"
#include "controls/WindowLifetime.h"
#include "diet/ImportDietDlg.h"
#include "model/DietEntry.h"
#include "model/DietList.h"
#include "model/Person.h"
#include "model/PersonList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/MachineFaults.h"
#include "store/BusyCursor.h"
#include "store/Data.h"
#include "store/RecipeRoutines.h"
#include "util/CommandEnd.h"
#include "util/DateText.h"
#include "util/ProgressScope.h"
#include "util/PromptService.h"
#include "util/RecipeLogEntry.h"
#include "util/Settings.h"

#include <QAction>
#include <QMenu>

#include <cmath>

// Taking entries over from another person, another calendar file or the
// recipe log through the take-over dialog.

namespace {

using A = TDietCalendarAction;

// Heading of the progress box shown while the checked entries are taken over.
const QString TakeOverCaption = QStringLiteral("Ernährungskalender-Einträge übernehmen");

QString duplicateQuestion(const TDietEntry &entry)
{
    // The entry's description and its date, formatted with the "ddddd" pattern, go into the
    // question.
    return QStringLiteral("Der Eintrag \"%1\" existiert am %2 bereits im Ernährungskalender. "
                          "Möchten Sie ihn trotzdem übernehmen?")
        .arg(entry.Description(), FormatDateTime(QStringLiteral("ddddd"), entry.Date()));
}

} // namespace

// Offers a copy of each entry whose person name equals the chosen person's name; an index outside
// the persons list offers nothing and shows no dialog. The offer list is cleared first, so nothing
// from an earlier offer remains.
void TDietCalendarDlg::MItemEinUebPersonClick(int personIndex)
{
    const TPersonList &persons = m_data.PersonList();
    if (personIndex < 0 || personIndex >= persons.Count())
        return;
    const QString name = persons.Items(personIndex)->Name();
    TDietList &offered = m_data.ImpDietList();
    offered.Clear();
    const TDietList &entries = m_data.DietList();
    for (int i = 0; i < entries.Count(); ++i) {
        if (entries.Items(i)->PersonName() == name)
            offered.AddCopy(*entries.Items(i));
    }
    showTakeOverDialog();
}

// Builds one recipe entry per log line, looking the recipe up first by the logged ID and then by
// the logged name. Lines whose recipe is found by neither are skipped. Each entry counts one
// serving, not a weight, with the recipe's energy rounded to the nearest whole number.
void TDietCalendarDlg::MItemEinUebLogbuchClick()
{
    TDietList &offered = m_data.ImpDietList();
    offered.Clear();
    QStringList lines;
    m_data.LoadRecipeLog(lines, true);
    for (const QString &line : lines) {
        TLogEntry logged;
        StrToLogEntry(line, CurrentLogLayout, logged);
        const TRecipe *recipe = m_data.Recipes().FindByID(logged.ID);
        if (!recipe)
            recipe = m_data.Recipes().FindByName(logged.Name);
        if (!recipe)
            continue;
        TDietEntry *entry = offered.Add();
        entry->SetKind(TDietEntryKind::Recipe);
        entry->SetDate(logged.Day);
        entry->SetDescription(RecipeListName(*recipe, recipe->MainGroupName(), ExportSettings));
        entry->SetEnergy(std::int32_t(std::lround(recipe->CaloricValue())));
        entry->SetLinkID(recipe->ID());
        entry->SetAmount(1);
        entry->SetAmountIsWeight(0);
        // Without a chosen person the entry keeps an empty person name.
        if (m_person)
            entry->SetPersonName(m_person->Name());
    }
    showTakeOverDialog();
}

void TDietCalendarDlg::showTakeOverDialog()
{
    TImportDietDlg dialog(m_data, this);
    // Entries are taken over only when the dialog was accepted and the guard reports that this
    // window still stays after the modal run.
    const TWindowGuard window(this);
    if (ExecInCommand(dialog) == QDialog::Accepted && window.Stays())
        TakeOverEntries(dialog);
}

void TDietCalendarDlg::TakeOverEntries(const TImportDietDlg &dialog)
{
    // m_ready stays false until the closing step sets it again. An empty selection returns at
    // once, still runs the closing step and ends with the "nothing added" message.
    m_ready = false;
    TBusyCursor busy;
    const std::vector<TItemID> ids = dialog.CheckedEntryIDs();
    int count = 0;
    TDietList &list = m_data.DietList();
    RunThenEnd(
        [&] {
            if (ids.empty())
                return;
            // The list's changes are bracketed for as long as this object lives.
            const TUpdateBracket bracket(list);
            const QString person = m_person ? m_person->Name() : QString();
            const TProgressScope progressScope(TakeOverCaption, int(ids.size()));
            TProgressBox &progress = progressScope.Box();
            // Starts at mrYes. An answer of All is kept, so later duplicates are taken without
            // asking. Cancel is seen at the top of the next pass and ends the loop: for example,
            // with three duplicates, All at the first means all three are taken, while Cancel at
            // the second leaves only the first taken.
            TModalResult answer = TModalResult::mrYes;
            applyTree([&] {
                for (const TItemID id : ids) {
                    if (answer == TModalResult::mrCancel || progress.Cancelled())
                        break;
                    // An ID no longer found in the offer is skipped without stepping the progress.
                    const TDietEntry *entry = m_data.ImpDietList().FindByID(id);
                    if (!entry)
                        continue;
                    progress.StepIt();
                    progress.SetText(entry->Description());
                    progress.ProcessMessages();
                    // Duplicates are searched for only when a person is chosen, matching person
                    // name, date and description. When the dialog's option to ask is off, a
                    // duplicate is skipped silently.
                    if (m_person && list.FindEntry(person, entry->Date(), entry->Description())) {
                        if (!dialog.AskBeforeOverwrite())
                            continue;
                        if (answer != TModalResult::mrAll) {
                            answer = PromptService().Ask(duplicateQuestion(*entry),
                                                         TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel
                                                             | TMsgButton::All);
                            // No skips only this entry; Cancel skips it and stops the loop before
                            // the next one.
                            if (answer != TModalResult::mrYes && answer != TModalResult::mrAll)
                                continue;
                        }
                    }
                    ++count;
                    TDietEntry *taken = list.Add();
                    taken->Assign(*entry);
                    if (m_person)
                        taken->SetPersonName(person);
                    // The new row goes below its day, so that day's sum is recomputed right away
                    // and the rows are sorted once after the loop.
                    TDietRow *row = m_rows.AddEntryNode(*taken, true);
                    m_rows.RecalcNode(*row->Parent);
                    TakeOverFaults::CheckTaken();
                }
                if (count > 0)
                    m_rows.Sort();
            });
        },
        [&] {
            // Stopped part-way, the calendar shows what was taken as changed.
            if (count > 0) {
                SetSaveEnabled(true);
                entriesChanged();
            }
            m_ready = true;
        });
    // The count includes entries taken before a cancel, so a stopped take-over still reports them.
    if (count == 0)
        PromptService().ShowInformation(QStringLiteral("Es wurden keine Einträge hinzugefügt oder ergänzt."));
    else
        PromptService().ShowInformation(
            QStringLiteral("%1 Einträge wurden zum Ernährungskalender hinzugefügt oder ergänzt.").arg(count));
}

void TDietCalendarDlg::createTakeOverMenu(QMenu &entryMenu)
{
    // The person submenu starts empty; its items are made when the parent menu opens.
    m_takeOverMenu = entryMenu.addMenu(QStringLiteral("Ü&bernehmen"));
    m_takeOverMenu->setObjectName(QStringLiteral("menuUebernehmen"));
    m_personMenu = m_takeOverMenu->addMenu(QStringLiteral("von anderer &Person"));
    m_personMenu->setObjectName(QStringLiteral("menuUebPerson"));
    m_actions.Make(this, A::MItemEinUebDatei, {QString::fromUtf8("aus &Ernährungskalender.."),
                    QString::fromUtf8("Einträge aus einem anderen Ernährungskalender übernehmen")},
                   &TDietCalendarDlg::MItemEinUebDateiClick);
    m_actions.Make(this, A::MItemEinUebLogbuch, {QString::fromUtf8("aus &Rezept-Logbuch.."),
                    QString::fromUtf8("Die gekochten Rezepte aus dem Rezept-Logbuch übernehmen")},
                   &TDietCalendarDlg::MItemEinUebLogbuchClick);
    m_takeOverMenu->addActions({m_actions[A::MItemEinUebDatei], m_actions[A::MItemEinUebLogbuch]});
    // Refilling on each opening keeps the person list current, since it may change while the
    // window is open.
    connect(m_takeOverMenu, &QMenu::aboutToShow, this, &TDietCalendarDlg::rebuildPersonMenu);
}

void TDietCalendarDlg::rebuildPersonMenu()
{
    // The current person's name goes to the menu builder. The chosen item's data is read back as
    // the person index.
    ApplyMenuEntries(*m_personMenu, m_data.BuildPersonMenu(m_person ? m_person->Name() : QString()),
                     [this](QAction *item) { MItemEinUebPersonClick(item->data().toInt()); });
}
