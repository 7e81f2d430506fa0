/*
 * Three dialog runners are put into the recipe section of the window slots by
 * RegisterRecipeFilterDialogs, and the returned scope holds those fillings. Each runner builds its
 * dialog on the stack and runs it through ExecInCommand. It writes results back into the caller's
 * references only in the cases described at each runner. The list filter and the search use
 * PromptOwner as parent, while the meal-plan run uses the opener's DialogOwner.
 */
#include "recipes/RecipeFilterDialogs.h"

#include "controls/CommandDialog.h"
#include "controls/DialogOwner.h"
#include "controls/DropdownCheckList.h"
#include "controls/QZDateEdit.h"
#include "controls/RadioGroup.h"
#include "model/FieldCodes.h"
#include "recipes/RecFilterDlg.h"
#include "recipes/SearchRecDlg.h"
#include "store/Data.h"
#include "util/WindowSlots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// The dialog edits its own copy of the filter, so Cancel leaves the caller's filter as it was.
bool editListFilter(TRecipeFilter &filter)
{
    TRecFilterDlg dialog(Data(), PromptOwner());
    dialog.Filter().Assign(filter);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return false;
    filter.Assign(dialog.Filter());
    return true;
}

// run.ProposalMode picks the dialog's mode and run.FirstDay its start day. Unlike editListFilter,
// the filter is copied back even on Cancel, but the fields of run are written only when the dialog
// is accepted.
bool runRecipeFilterDialog(TRecipeFilter &filter, TRecipeFilterRun &run, QWidget *opener)
{
    TRecFilterDlg dialog(Data(), DialogOwner(opener));
    dialog.SetMode(run.ProposalMode ? TRecFilterMode::Proposals : TRecFilterMode::MealPlan);
    dialog.Filter().Assign(filter);
    dialog.SetStartDay(run.FirstDay);
    const bool accepted = ExecInCommand(dialog) == QDialog::Accepted;
    // A filter file loaded or saved in the dialog changed its filter either way.
    filter.Assign(dialog.Filter());
    if (!accepted)
        return false;
    run.FirstDay = dialog.StartDay();
    run.LastDay = dialog.EndDay();
    run.Meals = dialog.GetMenuTypes();
    run.Courses = dialog.GetCourses();
    run.AllowDuplicates = dialog.AllowDuplicates();
    run.AdviceCount = dialog.AdviceCount();
    return true;
}

bool askSearch(bool replaceMode, TSearchOptions &options, bool &listStyle)
{
    // The histories of this program run, with texts no settings key can hold.
    static TSearchRecHistories histories;
    TSearchRecDlg dialog(Data().Recipes(), histories, PromptOwner());
    dialog.SetSearchMode(replaceMode ? TSearchRecMode::Replace : TSearchRecMode::Search);
    // The result-style choice is offered only for a search, not for a replace; options and
    // listStyle stay untouched on Cancel.
    dialog.OfferResultStyle(!replaceMode);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return false;
    dialog.TakeSearch(options);
    listStyle = dialog.ResultAsList();
    return true;
}

} // namespace

TWindowSlotScope RegisterRecipeFilterDialogs(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    scope.Fill(slots.Recipes.EditListFilter, editListFilter);
    scope.Fill(slots.Recipes.RunRecipeFilterDialog, runRecipeFilterDialog);
    scope.Fill(slots.Recipes.AskSearch, askSearch);
    return scope;
}
