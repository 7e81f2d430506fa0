/*
 * Opens the used-date, flags and types dialogs for the sample database's first recipe.
 * firstSampleRecipe loads the sample and returns its first recipe, or null; on null each opener
 * returns null. usageDate turns a calendar date into the day number and the display text that the
 * used-date dialog lists.
 */
#include "RecipeSetsGallery.h"
#include "RecipeEditorGallery.h"

#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/DateTimeValue.h"
#include "recipes/DateUsedDlg.h"
#include "recipes/RecFlagsDlg.h"
#include "recipes/RecTypesDlg.h"
#include "store/Data.h"
#include "util/DateText.h"

namespace {

const TRecipe *firstSampleRecipe(TGalleryContext &context)
{
    // Both failures give null: an unreadable sample and an empty recipe list.
    if (!OpenSampleRecipes(context) || context.Data.Recipes().Count() == 0)
        return nullptr;
    return context.Data.Recipes().Items(0);
}

TUsageDate usageDate(const QDate &date)
{
    // The date-time value is cast to a 32-bit integer, the day number stored beside its text.
    const auto day = std::int32_t(DateTimeValue::fromDate(date));
    // The same day number feeds both the formatted text and the entry, so the two always agree.
    return {FormatDateTime(QStringLiteral("dd.mm.yyyy"), day), day};
}

} // namespace

std::unique_ptr<QWidget> OpenDateUsedDlg(TGalleryContext &context)
{
    const TRecipe *recipe = firstSampleRecipe(context);
    if (!recipe)
        return nullptr;
    auto dialog = std::make_unique<TDateUsedDlg>(nullptr);
    dialog->SetHistoryMode(true);
    dialog->SetNumPortions(recipe->Portions());
    // Three past uses in ascending order, all earlier than the date the dialog is set to.
    dialog->SetUsageDates({usageDate(QDate(2026, 3, 14)), usageDate(QDate(2026, 6, 2)),
                           usageDate(QDate(2026, 11, 29))});
    // A fixed date rather than today, so the picture does not depend on when the gallery runs.
    dialog->SetDate(DateTimeValue::fromDate(QDate(2026, 12, 12)));
    return dialog;
}

std::unique_ptr<QWidget> OpenRecFlagsDlg(TGalleryContext &context)
{
    const TRecipe *recipe = firstSampleRecipe(context);
    if (!recipe)
        return nullptr;
    auto dialog = std::make_unique<TRecFlagsDlg>(nullptr);
    dialog->SetMode(TRecFlagsMode::Change);
    dialog->SetFlags(recipe->Flags());
    // The dialog shows the first recipe's own flags with the replace action selected.
    dialog->SetAction(TSetAction::Replace);
    return dialog;
}

std::unique_ptr<QWidget> OpenRecTypesDlg(TGalleryContext &context)
{
    const TRecipe *recipe = firstSampleRecipe(context);
    if (!recipe)
        return nullptr;
    auto dialog = std::make_unique<TRecTypesDlg>(nullptr);
    dialog->SetTypes(recipe->Types());
    // As with the flags, the recipe's own types are shown under the replace action.
    dialog->SetAction(TSetAction::Replace);
    return dialog;
}
