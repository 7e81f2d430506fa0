#include "recipes/RecipeEditing.h"

#include "controls/CommandDialog.h"
#include "controls/DialogOwner.h"
#include "controls/WindowPlacement.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "recipes/RecEditDlg.h"
#include "recipes/RecipeCommandDialogs.h"
#include "recipes/RecipeFilterDialogs.h"
#include "recipes/UnitsReplaceDlg.h"
#include "store/Data.h"
#include "util/CommandEnd.h"
#include "util/Settings.h"
#include "util/WindowServices.h"
#include "util/WindowSlots.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace {

QPointer<TRecEditDlg> &openEditor()
{
    static QPointer<TRecEditDlg> editor;
    return editor;
}

bool raiseOpenEditor()
{
    TRecEditDlg *editor = openEditor().data();
    if (!editor)
        return false;
    ShowInFront(*editor);
    return true;
}

// The group names and the group-kind lines, to see whether an edit moved the recipe.
QString groupSignature(const TRecipe &recipe)
{
    TNameList names;
    recipe.GetGroupNames(names);
    QStringList parts;
    for (const TNameEntry &entry : names)
        parts << entry.Name;
    QStringList kinds;
    recipe.GetGroupKinds(kinds);
    return parts.join(QLatin1Char(',')) + QLatin1Char('|') + kinds.join(QLatin1Char(','));
}

// A recipe read without its pictures gets them first, so the copy the editor
// writes back does not drop them.
void completePictures(TRecipe &recipe)
{
    if (!recipe.PicturesLoaded() && !Settings.Current_FileName.isEmpty())
        (void)recipe.LoadFromRecipeFile(Settings.Current_FileName, TRecipe::ReadPictures);
}

// Runs the editor, which hands the recipe it saves to takeOver before it
// closes; true when takeOver took it. Else nothing of its recipe is taken, and
// the list's mark, which filling and editing the working copy set, says only
// what the editor changed in the database itself. A take-over that fails
// leaves the editor open with everything typed. The editor waits in place: a
// refusal in an event that is none of its commands is told at once and every
// way of saving still takes everything typed.
bool runEditor(TRecEditDlg &editor, TRecipeList &recipes, bool wasModified,
               const std::function<void(const TRecipe &)> &takeOver)
{
    bool taken = false;
    editor.SetTakeOver([&](const TRecipe &edited) {
        takeOver(edited);
        taken = true;
    });
    RunThenEnd([&] { (void)ExecInPlace(editor); },
               [&] {
                   if (!taken)
                       recipes.SetModified(wasModified || editor.ChangedDatabase());
               });
    return taken;
}

} // namespace

bool EditExisting(TRecipe *recipe, TRecipeGroup *presetGroup, QWidget *opener)
{
    if (!recipe || raiseOpenEditor())
        return false;
    TData &data = Data();
    TRecipeList &recipes = data.Recipes();
    completePictures(*recipe);
    const int lastUsedDay = DateTimeValue::dayNumber(recipe->LastUsed());
    const QString groupsBefore = groupSignature(*recipe);
    // Filling the working copy marks the list it belongs to modified.
    const bool wasModified = recipes.Modified();

    TRecEditDlg editor(data, DialogOwner(opener));
    openEditor() = &editor;
    editor.SetNewRecipe(false);
    editor.Recipe().CopyFrom(*recipe, false);
    editor.SetPresetGroup(presetGroup);
    // Nothing has changed yet.
    recipes.SetModified(wasModified);
    // The record takes the edited copy whole or not at all.
    if (!runEditor(editor, recipes, wasModified, [recipe](const TRecipe &edited) { recipe->CopyFrom(edited, false); }))
        return false;
    // The copy raises no last-used event of its own.
    if (DateTimeValue::dayNumber(recipe->LastUsed()) != lastUsedDay)
        recipes.OnLastUsedChanged()(recipes, recipe, TDataChange::dcEdit);
    // The main list places a recipe by its groups, whichever window asked for the edit.
    if (MainWindowSlots().FillRecipeList && groupSignature(*recipe) != groupsBefore)
        MainWindowSlots().FillRecipeList(true);
    return true;
}

TRecipe *CreateNew(TRecipeGroup *presetGroup, const QString &presetKind, TRecipe *copyFrom, QWidget *opener)
{
    if (raiseOpenEditor())
        return nullptr;
    TData &data = Data();
    TRecipeList &recipes = data.Recipes();
    const bool wasModified = recipes.Modified();

    TRecEditDlg editor(data, DialogOwner(opener));
    openEditor() = &editor;
    editor.SetNewRecipe(true);
    if (copyFrom) {
        completePictures(*copyFrom);
        editor.Recipe().AssignFrom(*copyFrom, false);
        editor.Recipe().SetAdditionTime(Clock::now());
    }
    editor.SetPresetGroup(presetGroup);
    editor.SetPresetKind(presetKind);
    // Made whole before the list takes it: a copy that fails adds nothing. A
    // save repeated after the editor failed to close takes it into the same recipe.
    TRecipe *added = nullptr;
    const auto addCopy = [&recipes, &added](const TRecipe &edited) {
        if (added) {
            added->AssignFrom(edited, false);
            return;
        }
        auto made = std::make_unique<TRecipe>();
        made->AssignFrom(edited, false);
        added = recipes.Adopt(std::move(made));
    };
    return runEditor(editor, recipes, wasModified, addCopy) ? added : nullptr;
}

TWindowSlotScope RegisterRecipeEditing(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    scope.Fill(slots.Recipes.EditExisting,
               [](TRecipe *recipe, TRecipeGroup *presetGroup) { return EditExisting(recipe, presetGroup); });
    scope.Fill(slots.Recipes.CreateNew, [](TRecipeGroup *presetGroup, const QString &presetKind, TRecipe *copyFrom) {
        return CreateNew(presetGroup, presetKind, copyFrom);
    });
    scope.Adopt(RegisterRecipeCommandDialogs(slots));
    scope.Adopt(RegisterRecipeFilterDialogs(slots));
    // The data module's unit correction after an import asks through the editor's dialog.
    scope.Fill(WindowServices().CreateUnitsReplaceDialog, CreateUnitsReplaceDialog);
    return scope;
}
