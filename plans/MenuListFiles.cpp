/*
 * Carries out the meal-plan window's plan commands on the plan that the data module holds. Each
 * command changes or saves that plan, then brings the window's save button, caption or tree back
 * in line with it. New, Open and Reopen first pass through askToSavePlan, which runs the ordinary
 * save and lets the command go on only when no unsaved change is left. The automatic plan hands a
 * filter and a day range to the recipe filter dialog's slot, then has the data module generate the
 * menus.
 */
#include "plans/MenuListDlg.h"

#include "controls/WindowLifetime.h"
#include "model/MenuList.h"
#include "model/RecipeFilter.h"
#include "model/RecipeList.h"
#include "platform/Clock.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/RecentFiles.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QFileInfo>

#include <cmath>

// The plan commands: new, open, reopen, save, save as, refresh and the
// automatic plan.

bool TMenuListDlg::askToSavePlan()
{
    // Nothing to save, or any answer but Ja, lets the caller go on without saving.
    if (!SaveEnabled()
        || PromptService().Ask(QStringLiteral("Möchten Sie die Änderungen am aktuellen Speiseplan zuerst speichern?"))
               != TModalResult::mrYes)
        return true;
    // Ja runs the same save as the Save command, which leaves the save button following the plan's
    // changed mark. A plan still marked as changed (a failed or cancelled save) therefore makes
    // the caller stop.
    MItemPlnSpeichernClick();
    return !SaveEnabled();
}

void TMenuListDlg::MItemPlnNeuClick()
{
    if (!askToSavePlan())
        return;
    // The plan is cleared only after the save question, so a kept plan is never lost here.
    m_data.MenuList().Clear();
    // An empty plan keeps its mark through Clear; a new plan starts unmodified all the same.
    m_data.MenuList().SetModified(false);
    // The file name is dropped so the new plan is not tied to the previous plan's file.
    m_data.SetMenuListFileName(QString());
    SetSaveEnabled(false);
    FillList(m_data.MenuList());
}

void TMenuListDlg::MItemPlnOeffnenClick()
{
    TFileDialogRequest &request = m_data.OpenDlg();
    // The data module's shared request is reset first, so nothing from an earlier dialog carries
    // over.
    request = TFileDialogRequest();
    request.Title = QStringLiteral("Speiseplan laden");
    request.FileName = Settings.Menulist_FileName;
    if (!Settings.Menulist_FileName.isEmpty())
        request.InitialDir = QFileInfo(Settings.Menulist_FileName).absolutePath();
    request.Filter = QStringLiteral("Speiseplandateien (*.men)|*.men|Alle Dateien (*.*)|*.*");
    if (!PromptService().OpenFileDialog(request))
        return;
    // The name is copied out of the shared request before askToSavePlan can run a save of its own.
    const QString fileName = request.FileName;
    // The file dialog comes before the save question, so cancelling the dialog asks nothing and
    // changes nothing.
    if (askToSavePlan())
        OpenPlanFile(fileName);
}

void TMenuListDlg::MItemPlnNeuOeffnenClick(const QString &fileName)
{
    // A history entry whose file is gone ends the command before the save question.
    if (QFileInfo(fileName).isFile() && askToSavePlan())
        OpenPlanFile(fileName);
}

void TMenuListDlg::MItemPlnSpeichernClick()
{
    const QString before = m_data.MenuListFileName();
    // Only a save that gave the plan another file name changes the history. Saving again under the
    // same name leaves the history's order alone.
    if (m_data.SaveMenuPlan(false) && m_data.MenuListFileName() != before)
        AddToMRUList(m_data.MenuListFileName(), m_fileHistory, FileHistoryCount, true);
    // The save button follows the plan's changed mark, so it stays on after a failed or cancelled
    // save.
    SetSaveEnabled(m_data.MenuList().Modified());
    UpdateCaption();
}

void TMenuListDlg::MItemPlnSpeichernAlsClick()
{
    // Every successful Save As enters the file into the history, even under the name it already
    // had.
    if (m_data.SaveMenuPlan(true))
        AddToMRUList(m_data.MenuListFileName(), m_fileHistory, FileHistoryCount, true);
    SetSaveEnabled(m_data.MenuList().Modified());
    UpdateCaption();
}

void TMenuListDlg::MItemPlnAktualisierenClick()
{
    FillList(m_data.MenuList());
}

void TMenuListDlg::MItemPlnAutomatischErstellenClick()
{
    // Without a connected filter dialog the command does nothing.
    if (!RecipeSlots().RunRecipeFilterDialog)
        return;
    if (m_tree->rowCount() > 0) {
        const TModalResult answer =
            PromptService().Ask(QStringLiteral("Der aktuelle Speiseplan enthält bereits Menüs. "
                                               "Soll der Speiseplan zuerst gelöscht werden?"),
                                TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
        if (answer == TModalResult::mrCancel)
            return;
        if (answer == TModalResult::mrYes) {
            // Ja runs New, including its own save question.
            MItemPlnNeuClick();
            // A failed save kept the plan: the new menus are not to mix with it.
            if (m_data.MenuList().Count() > 0)
                return;
        }
    }
    TRecipeFilter filter;
    filter.Assign(*m_data.Recipes().Filter());
    TRecipeFilterRun run;
    // The range starts the day after the clock's whole day: a clock value of 45000.6 gives 45001
    // as first and last day, which the dialog may then change.
    run.FirstDay = std::int32_t(std::floor(Clock::now())) + 1;
    run.LastDay = run.FirstDay;
    // The plan may have closed while the filter dialog ran.
    const TWindowGuard window(this);
    if (!RecipeSlots().RunRecipeFilterDialog(filter, run, this) || !window.Stays())
        return;
    // Meals and courses come back from the dialog as bits and are turned into their typed sets
    // here.
    m_data.GenerateMenuPlan(filter, run.FirstDay, run.LastDay, TMeals::fromBits(run.Meals),
                            TRecipeTypes::fromBits(run.Courses));
    FillList(m_data.MenuList());
}
