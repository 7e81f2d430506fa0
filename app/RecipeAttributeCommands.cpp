// The commands that change one attribute of all marked recipes.
#include "app/RecipeCommands.h"

#include "app/RecMainForm.h"
#include "app/RecipeListView.h"
#include "model/FoodTypes.h"
#include "model/Origin.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "model/RecipeTypes.h"
#include "model/SetAction.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/slots/DietSlots.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>

#include <algorithm>

namespace {

// The first non-empty text among the recipes.
template<typename Read>
QString firstText(const std::vector<TRecipe *> &recipes, Read read)
{
    // If the list is empty or every text is empty, the result is an empty QString.
    for (const TRecipe *recipe : recipes)
        if (const QString text = read(*recipe); !text.isEmpty())
            return text;
    return {};
}

} // namespace

void TRecipeCommands::MItemGruppeClick(QAction *item)
{
    // A negative tag means clearing all groups. A non-negative tag that finds no group aborts
    // without changing anything.
    const int tag = item->data().toInt();
    TRecipeGroup *group = tag < 0 ? nullptr : m_data.RecipeGroups().Items(tag);
    if (tag >= 0 && !group)
        return;
    // The action's checked state decides direction: checked adds the group to each marked recipe,
    // unchecked removes it.
    const bool add = item->isChecked();
    const bool changed = changeMarked(
        [group, add](TRecipe &recipe) {
            if (!group)
                recipe.ClearGroups();
            else if (add)
                recipe.AddGroup(group);
            else
                recipe.RemoveGroup(group);
        },
        false);
    // The recipe list is refilled only when changeMarked reports a change.
    if (changed)
        m_window.FillRecipeList(true);
}

void TRecipeCommands::MItemRezGattungClick()
{
    const std::vector<TRecipe *> recipes = markedRecipes();
    if (recipes.empty())
        return;
    const QString groupName = currentGroupName();
    // The prompt is prefilled with the kind of the first marked recipe that has one in the current
    // group.
    QString kind = firstText(recipes, [&groupName](const TRecipe &r) { return r.GroupKind(groupName, true); });
    // Every kind some recipe has in any of its groups.
    QStringList kinds;
    // Each line's text between the first and second ';' becomes a candidate, so "a;b;c" gives "b".
    // Empty results and duplicates are skipped, and the list is sorted case-insensitively.
    for (int i = 0; i < m_data.Recipes().Count(); ++i)
        for (const QString &line : m_data.Recipes().Items(i)->GroupKinds())
            if (const QString found = line.section(QLatin1Char(';'), 1); !found.isEmpty() && !kinds.contains(found))
                kinds << found;
    kinds.sort(Qt::CaseInsensitive);
    if (PromptService().InputCombo(QStringLiteral("Rezeptgattung ändern"), QStringLiteral("Gattung:"), kind, false,
                                   kinds, TRecipe::KindWidth)
        != TModalResult::mrOk)
        return;
    // The kind as it stands after the prompt is written to every marked recipe under the current
    // group name.
    if (changeMarked([&](TRecipe &recipe) { recipe.SetGroupKind(groupName, kind); }, false))
        m_window.FillRecipeList(true);
}

void TRecipeCommands::MItemLandClick(QAction *item)
{
    const int tag = item->data().toInt();
    // A negative tag passes a null origin, which each marked recipe receives through SetOrigin.
    const TOrigin *origin = tag < 0 ? nullptr : m_data.Origins().Items(tag);
    changeMarked([origin](TRecipe &recipe) { recipe.SetOrigin(origin); }, true);
}

void TRecipeCommands::MItemBewertungClick(QAction *item)
{
    const auto rating = std::uint8_t(item->data().toInt());
    changeMarked([rating](TRecipe &recipe) { recipe.SetRating(rating); }, true);
}

void TRecipeCommands::MItemSchwierigkeitClick(QAction *item)
{
    const auto skill = std::uint8_t(item->data().toInt());
    changeMarked([skill](TRecipe &recipe) { recipe.SetSkill(skill); }, true);
}

// Edits any text attribute through the given member-function pointers. The prompt starts from the
// first non-empty value among the marked recipes, and on OK the same text is written to all of
// them.
void TRecipeCommands::changeText(const QString &title, const QString &label, QString (TRecipe::*read)() const,
                                 void (TRecipe::*write)(const QString &), int width, bool refreshViewer)
{
    const std::vector<TRecipe *> recipes = markedRecipes();
    if (recipes.empty())
        return;
    QString text = firstText(recipes, [read](const TRecipe &r) { return (r.*read)(); });
    if (PromptService().InputText(title, label, text, false, width) == TModalResult::mrOk)
        changeMarked([&text, write](TRecipe &recipe) { (recipe.*write)(text); }, refreshViewer);
}

void TRecipeCommands::MItemRezQuelleClick()
{
    changeText(QStringLiteral("Rezeptquelle ändern"), QStringLiteral("Quelle:"), &TRecipe::Source, &TRecipe::SetSource,
               TRecipe::ShortTextWidth, true);
}

void TRecipeCommands::MItemRezBenutzerClick()
{
    changeText(QStringLiteral("Benutzer ändern"), QStringLiteral("Benutzer:"), &TRecipe::User, &TRecipe::SetUser,
               TRecipe::ShortTextWidth, false);
}

void TRecipeCommands::MItemRezRezeptbuchClick()
{
    auto *item = qobject_cast<QAction *>(sender());
    // Without a sending action the state falls back to false, so every marked recipe gets
    // SetPublic(false).
    const bool marked = item ? item->isChecked() : false;
    changeMarked([marked](TRecipe &recipe) { recipe.SetPublic(marked); }, false);
}

// The dialog may change both Bits and Action. On success, each marked recipe's own Flags or Types
// set is combined with the chosen bits under that action, so results can differ per recipe.
void TRecipeCommands::editSet(std::function<bool(TRecipeSetRequest &, QWidget *)> &slot, bool flags)
{
    const std::vector<TRecipe *> recipes = markedRecipes();
    if (!slot || recipes.empty())
        return;
    // The dialog opens with the last marked recipe's set, to be replaced.
    TRecipeSetRequest request;
    request.Action = TSetAction::Replace;
    request.Bits = flags ? recipes.back()->Flags().bits() : recipes.back()->Types().bits();
    if (!slot(request, &m_window))
        return;
    const TSetAction action = request.Action;
    changeMarked(
        [&](TRecipe &recipe) {
            if (flags)
                recipe.SetFlags(ApplySetAction(recipe.Flags(), TRecipeFlags::fromBits(request.Bits), action));
            else
                recipe.SetTypes(ApplySetAction(recipe.Types(), TRecipeTypes::fromBits(request.Bits), action));
        },
        false);
}

void TRecipeCommands::MItemRezTypenClick()
{
    editSet(RecipeSlots().EditRecipeTypes, false);
}

void TRecipeCommands::MItemRezEigManuellClick()
{
    editSet(RecipeSlots().EditRecipeFlags, true);
}

void TRecipeCommands::MItemRezEigAnzeigenClick()
{
    const TRecipe *recipe = firstMarkedRecipe();
    if (!RecipeSlots().EditRecipeFlags || !recipe)
        return;
    // Shows the flags of the first marked recipe with the third field set to true. The return
    // value is discarded and nothing is written back.
    TRecipeSetRequest request{recipe->Flags().bits(), TSetAction::Replace, true};
    (void)RecipeSlots().EditRecipeFlags(request, &m_window);
}

void TRecipeCommands::MItemRezAllAnzeigenClick()
{
    const TRecipe *recipe = firstMarkedRecipe();
    if (!FoodSlots().EditAllergens || !recipe)
        return;
    // The allergens are shown view-only for the first marked recipe, and nothing is written back
    // whatever the dialog returns.
    TAllergensRequest request;
    request.ViewOnly = true;
    request.Allergens = recipe->Allergens().bits();
    request.Action = TSetAction::Replace;
    (void)FoodSlots().EditAllergens(request, &m_window);
}

void TRecipeCommands::MItemRezAllManuellClick()
{
    const std::vector<TRecipe *> recipes = markedRecipes();
    if (!FoodSlots().EditAllergens || recipes.empty())
        return;
    // The dialog starts from the last marked recipe's allergens. After OK, each marked recipe's
    // own allergens are combined with the chosen set under the returned action.
    TAllergensRequest request;
    request.Action = TSetAction::Replace;
    request.Allergens = recipes.back()->Allergens().bits();
    if (!FoodSlots().EditAllergens(request, &m_window))
        return;
    const TSetAction action = request.Action;
    const TAllergens chosen = TAllergens::fromBits(request.Allergens);
    changeMarked([&](TRecipe &recipe) { recipe.SetAllergens(ApplySetAction(recipe.Allergens(), chosen, action)); },
                 false);
}

void TRecipeCommands::MItemRezPersHinzufuegenClick()
{
    QString person;
    // Nothing changes unless there is a slot, the chooser returns true and the chosen name is
    // non-empty.
    if (!DietSlots().ChoosePerson || !DietSlots().ChoosePerson(person, &m_window) || person.isEmpty())
        return;
    changeMarked([&person](TRecipe &recipe) { recipe.AddPerson(person); }, true);
}

void TRecipeCommands::MItemRezPersEntfernenClick()
{
    const std::vector<TRecipe *> recipes = markedRecipes();
    if (!DietSlots().ChoosePerson || recipes.empty())
        return;
    // GetPersons fills a throwaway list and returns the count. One recipe with a person is enough
    // to go on.
    const bool anyPerson = std::any_of(recipes.begin(), recipes.end(), [](const TRecipe *recipe) {
        QStringList names;
        return recipe->GetPersons(names) > 0;
    });
    // When no marked recipe has a person, an error is shown instead of opening the chooser.
    if (!anyPerson) {
        PromptService().ShowError(QStringLiteral("Keinem der ausgewählten Rezepte ist eine Person zugewiesen."));
        return;
    }
    QString person;
    if (!DietSlots().ChoosePerson(person, &m_window) || person.isEmpty())
        return;
    changeMarked([&person](TRecipe &recipe) { recipe.RemovePerson(person); }, true);
}
