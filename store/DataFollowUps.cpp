#include "Data.h"

#include "model/ConsumptionPreset.h"
#include "model/DietList.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/IngredientWords.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "model/ScaleUnit.h"
#include "store/BusyCursor.h"
#include "store/RecipeRoutines.h"
#include "util/CommaText.h"
#include "util/PacedProgress.h"
#include "util/ProgressScope.h"
#include "util/PromptService.h"
#include "util/WindowServices.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

std::int32_t roundedEnergy(double kilojoules)
{
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (!std::isfinite(kilojoules))
        return 0;
    return std::int32_t(std::lround(std::clamp(kilojoules, lowest, highest)));
}

// A ticked row's amount was typed for the ingredient it was offered for; others
// of the same unit change by the same factor.
double correctedAmount(double amount, double rowAmount, double newAmount)
{
    if (amount == rowAmount || rowAmount == 0)
        return newAmount;
    return amount * newAmount / rowAmount;
}

// The scale unit an ingredient's unit text names, and whether the text is
// exactly its name or abbreviation (letter case counts).
struct TUnitMatch {
    const TScaleUnit *Unit = nullptr;
    bool Exact = false;
};

// Known is what the recipe editor counts as known: the unit's name, plural or abbreviation.
TUnitMatch matchUnit(const TIngredient &ingredient)
{
    return {ingredient.MatchScaleUnit(), ingredient.ScaleUnit() != nullptr};
}

}

std::optional<TFileResult> TData::AutoAddToDietCalendar(const TRecipeList &recipes)
{
    const QString fileName = Settings.AutoAddDietlist_FileName;
    // The program's own write is no other program's change, unless another
    // program changed the file before it.
    const bool unchangedSinceNoted = !m_documentStamps.ChangedOnDisk(fileName);
    TPresetList presets;
    if (QFileInfo::exists(fileName)) {
        if (LoadDietFile(fileName, *m_impDietList, &presets) != TFileResult::Success)
            return std::nullopt;
    } else {
        m_impDietList->Clear();
    }
    const QStringList persons = ParseCommaText(Settings.AutoAddDietlist_Persons);
    if (persons.isEmpty())
        return std::nullopt;

    // Usage days stay with the recipes for the whole run: an entry already in the
    // calendar is not added again by the next save.
    TRecipeEntryIndex known(*m_impDietList);
    std::vector<const TDietEntry *> added;
    for (int i = 0; i < recipes.Count(); ++i) {
        const TRecipe &recipe = *recipes.Items(i);
        if (!recipe.HasUsageDays() || !(recipe.LastUsed() > 0))
            continue;
        const QString description = RecipeListName(recipe, recipe.GetGroupName(0), Settings.RecipeView);
        const std::int32_t energy = roundedEnergy(recipe.CaloricValue());
        for (const QString &person : persons) {
            const QString name = person.left(TDietEntry::PersonNameWidth);
            for (const std::int32_t day : recipe.UsageDays()) {
                if (known.Contains(day, name, recipe.ID()))
                    continue;
                TDietEntry *entry = m_impDietList->Add();
                entry->SetKind(TDietEntryKind::Recipe);
                entry->SetDate(day);
                entry->SetDescription(description);
                entry->SetEnergy(energy);
                entry->SetLinkID(recipe.ID());
                entry->SetAmount(1);
                entry->SetAmountIsWeight(0);
                entry->SetPersonName(name);
                known.Add(day, name, recipe.ID());
                added.push_back(entry);
            }
        }
    }
    const TFileResult result = SaveDietFile(fileName, *m_impDietList, presets);
    if (result != TFileResult::Success)
        return result;
    if (unchangedSinceNoted)
        m_documentStamps.Note(fileName);
    // A calendar window holding the file takes the entries too, so that its
    // next save keeps them.
    if (TDietCalendarServices *calendar = WindowServices().DietCalendar)
        calendar->TakeEntriesWrittenTo(fileName, added);
    return result;
}

// A recipe ingredient keeps its recipe: turning it into a food would lose the link.
// A name that begins with an amount ("2-3 Zwiebeln") is a line whose amount
// was not read, not the name of a food.
void TData::AddMissingFoods(TRecipe &recipe)
{
    for (int i = 0; i < recipe.IngredientCount(); ++i) {
        TIngredient &ingredient = *recipe.GetIngredient(i);
        const QString name = ingredient.Name();
        if (ingredient.Type() == TIngredientType::Recipe || !NamesAFood(name, *m_scaleUnits))
            continue;
        if (TFood *food = ingredient.Food()) {
            if (food->Name() != name)
                food->SetName(name);
            continue;
        }
        if (m_foods->FindByName(name))
            continue;
        TFood *food = m_foods->Add();
        food->SetName(name);
        ingredient.SetFood(*food);
    }
}

void TData::DeleteShoppingItems(const QString &dealer, const std::optional<QString> &group)
{
    for (int i = m_shoppingList->Count() - 1; i >= 0; --i) {
        const TIngredient &item = *m_shoppingList->Items(i);
        if (SameItemName(item.Dealer(), dealer) && (!group || SameItemName(item.Group(), *group)))
            m_shoppingList->Delete(i);
    }
}

bool TData::CanCorrectRecipeUnits() const
{
    return bool(WindowServices().CreateUnitsReplaceDialog);
}

bool TData::CorrectRecipeUnits(const std::vector<TRecipe *> &recipes)
{
    const TUnitsReplaceDialogFactory &createDialog = WindowServices().CreateUnitsReplaceDialog;
    if (!createDialog)
        return false;
    std::unique_ptr<TUnitsReplaceDialog> dialog;
    // A collection uses few unit texts: each is matched against the scale units once.
    QHash<QString, TUnitMatch> matches;
    {
        TBusyCursor busy;
        dialog = createDialog();
        if (!dialog)
            return false;
        dialog->SetRecipeText(QString::number(recipes.size()) + QStringLiteral(" markierte Rezepte"));
        for (const TRecipe *recipe : recipes) {
            for (int i = 0; i < recipe->IngredientCount(); ++i) {
                const TIngredient &ingredient = *recipe->GetIngredient(i);
                const QString unit = ingredient.Unit();
                if (unit.isEmpty())
                    continue;
                auto match = matches.constFind(unit);
                if (match == matches.cend())
                    match = matches.insert(unit, matchUnit(ingredient));
                if (match->Exact)
                    continue;
                dialog->AddEntry(ingredient.Name(), unit, FieldCode::IngredientUnit, match->Unit, ingredient.Amount());
            }
        }
    }
    if (dialog->RowCount() == 0)
        return false;
    if (!dialog->Execute())
        return true;
    // The row chosen for each unit text; the dialog and its rows, which a large
    // collection makes many, go before the recipes change.
    QHash<QString, TUnitsReplaceEntry> chosen;
    for (auto match = matches.cbegin(); match != matches.cend(); ++match)
        if (const TUnitsReplaceEntry *row = dialog->FindEntryByUnit(match.key()))
            chosen.insert(match.key(), *row);
    dialog.reset();

    TBusyCursor busy;
    TUpdateBracket<TRecipeList> update(*m_recipes);
    TPromptService &prompts = PromptService();
    const TProgressScope progressScope(QStringLiteral("Einheiten korrigieren"), int(recipes.size()));
    TProgressBox &progress = progressScope.Box();
    TPacedProgress paced(&progress);
    for (TRecipe *recipe : recipes) {
        if (!prompts.Progress() || progress.Cancelled())
            break;
        // Thousands of recipes pass in a second: the box shows the count and
        // the current one a few times a second, which the eye can follow.
        if (paced.StepIt()) {
            progress.SetText(recipe->Name());
            progress.ProcessMessages();
        }
        for (int i = 0; i < recipe->IngredientCount(); ++i) {
            TIngredient &ingredient = *recipe->GetIngredient(i);
            const auto row = chosen.constFind(ingredient.Unit());
            if (row == chosen.cend())
                continue;
            ingredient.SetAmount(correctedAmount(ingredient.Amount(), row->OldAmount, row->NewAmount));
            ingredient.SetUnit(row->NewUnit == QStringLiteral("[keine]") ? QString() : row->NewUnit);
        }
    }
    if (prompts.Progress())
        paced.ShowAll();
    return true;
}
