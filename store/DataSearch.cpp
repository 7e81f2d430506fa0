/*
 * Runs find and replace over the recipes or the foods, one hit per call or all hits at once.
 * TTextSearch holds the terms and the chosen field codes, and the Find methods resume at
 * m_searchResult.ItemIndex + 1, write the last hit into m_searchResult and add each matching item
 * once to m_resultList. ResetSearch restores both, so the next search starts from the default
 * position. Recipe texts of ingredients and steps are walked by visitRecipeTexts, whose owner lets
 * find-all write a replacement back.
 */
#include "Data.h"

#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/ResultList.h"
#include "util/CommaText.h"
#include "util/ProgramUtilities.h"

#include <algorithm>
#include <vector>

namespace {

struct TMatch {
    // Counted from 1; 0 when no term was found.
    int Position = 0;
    // The matched term's length, used by ReplaceAt.
    qsizetype Length = 0;
};

// The terms of one search and the fields they are searched in.
class TTextSearch
{
public:
    TTextSearch(const TSearchOptions &options, QStringList terms, int firstField, int lastField)
        : m_options(options), m_terms(std::move(terms))
    {
        // Both bounds are inclusive; only codes whose flag is set are kept, in ascending order.
        for (int code = firstField; code <= lastField; ++code) {
            if (options.Fields[std::size_t(code)])
                m_fields.push_back(code);
        }
    }

    [[nodiscard]] const std::vector<int> &Fields() const { return m_fields; }

    // The first term found, tried in order; each from the start of the text.
    [[nodiscard]] TMatch Find(const QString &text) const
    {
        for (const QString &term : m_terms) {
            // The first term in list order wins, not the earliest position in the text.
            if (const int position = FindFirstMatch(term, text, m_options, 0); position > 0)
                return {position, term.size()};
        }
        return {};
    }

private:
    const TSearchOptions &m_options;
    QStringList m_terms;
    std::vector<int> m_fields;
};

// Several words are searched in ingredient names at once, unless they are to
// be replaced.
QStringList recipeTerms(const TSearchOptions &options)
{
    // Splitting happens only when the ingredient name is the only field, nothing is replaced and a
    // comma is present: "Mehl, Zucker" gives two terms, but with the title also selected it stays
    // one term.
    if (std::ranges::count(options.Fields, true) != 1 || !options.Fields[FieldCode::IngredientName] || options.Replace
        || !options.SearchText.contains(QLatin1Char(',')))
        return {options.SearchText};
    QStringList terms = ParseCommaText(options.SearchText);
    // An empty term would be found in every text.
    terms.removeAll(QString());
    return terms;
}

bool isIngredientField(int code)
{
    // Relies on the ingredient field codes lying next to each other from amount to unit.
    return code >= FieldCode::IngredientAmount && code <= FieldCode::IngredientUnit;
}

bool isStepField(int code)
{
    return code >= FieldCode::OperationSkill && code <= FieldCode::OperationTime;
}

// Where a replaced text of an ingredient or step goes; recipe fields keep theirs.
struct TTextOwner {
    TIngredient *Ingredient = nullptr;
    TOperation *Step = nullptr;

    void Store(int code, const QString &text) const
    {
        // An owner with neither pointer is a recipe field, so find-all replacements there are only
        // kept in ReplacedText.
        if (Ingredient)
            Ingredient->SetFieldText(code, text);
        else if (Step)
            Step->SetFieldText(code, text);
    }
};

// Every text of the recipe's field in order, as visit(text, subIndex, owner)
// takes it; false when visit stopped.
template<typename Visit>
bool visitRecipeTexts(TRecipe &recipe, int code, Visit &&visit)
{
    if (isIngredientField(code)) {
        for (int i = 0; i < recipe.IngredientCount(); ++i) {
            TIngredient *ingredient = recipe.GetIngredient(i);
            if (!visit(ingredient->GetFieldText(code), i, TTextOwner{ingredient, nullptr}))
                return false;
        }
        return true;
    }
    if (isStepField(code)) {
        for (int i = 0; i < recipe.OperationCount(); ++i) {
            TOperation *step = recipe.GetOperation(i);
            if (!visit(step->GetFieldText(code), i, TTextOwner{nullptr, step}))
                return false;
        }
        return true;
    }
    // A recipe field has one text, reported with subIndex 0.
    return visit(recipe.GetFieldText(code), 0, TTextOwner{});
}

}

void TData::ResetSearch()
{
    m_searchResult = TSearchResult{};
    m_resultList->Clear();
}

bool TData::FindNextRecipe()
{
    const TSearchOptions &options = m_searchOptions;
    TSearchResult &result = m_searchResult;
    if (options.FindAll)
        m_resultList->Clear();
    const TTextSearch search(options, recipeTerms(options), 0, SearchFieldCount - 1);
    bool found = false;
    // ItemIndex is set before the recipe is searched, so after a single hit the next call starts
    // with the following recipe and does not return to further hits in this one.
    for (int index = result.ItemIndex + 1; index < m_recipes->Count(); ++index) {
        result.ItemIndex = index;
        TRecipe &recipe = *m_recipes->Items(index);
        bool listed = false;
        for (const int code : search.Fields()) {
            const bool goOn = visitRecipeTexts(recipe, code, [&](const QString &text, int subIndex, const TTextOwner &owner) {
                const TMatch match = search.Find(text);
                if (match.Position == 0)
                    return true;
                found = true;
                // Find-all emptied the list, so the recipe cannot be in it yet.
                if (!listed && (options.FindAll || !m_resultList->Contains(&recipe)))
                    m_resultList->Add(&recipe);
                listed = true;
                if (options.Replace) {
                    // ReplacedText is the whole field text with the match replaced at its 1-based
                    // position.
                    result.ReplacedText = ReplaceAt(text, options.ReplaceText, match.Position, int(match.Length));
                    if (options.FindAll)
                        owner.Store(code, result.ReplacedText);
                }
                result.FoundID = recipe.ID();
                result.FieldCode = code;
                result.SubIndex = subIndex;
                result.TextPosition = match.Position;
                // Returning FindAll lets find-all visit every text, while a single search stops
                // the walk at its first hit.
                return options.FindAll;
            });
            if (!goOn)
                return true;
        }
    }
    // After a full scan ItemIndex ends at least at Count: with 5 recipes the loop leaves 4, raised
    // to 5, so later calls find nothing until the search is reset.
    result.ItemIndex = std::max(result.ItemIndex, m_recipes->Count());
    return found;
}

bool TData::FindNextFood()
{
    const TSearchOptions &options = m_searchOptions;
    TSearchResult &result = m_searchResult;
    if (options.FindAll)
        m_resultList->Clear();
    // Foods are searched for the whole text as one term, in the fields from Name to Timestamp.
    const TTextSearch search(options, {options.SearchText}, FieldCode::Name, FieldCode::Timestamp);
    bool found = false;
    for (int index = result.ItemIndex + 1; index < m_foods->Count(); ++index) {
        result.ItemIndex = index;
        TFood &food = *m_foods->Items(index);
        bool listed = false;
        for (const int code : search.Fields()) {
            const QString text = food.GetFieldText(code);
            const TMatch match = search.Find(text);
            if (match.Position == 0)
                continue;
            found = true;
            if (!listed && (options.FindAll || !m_resultList->Contains(&food)))
                m_resultList->Add(&food);
            listed = true;
            // Food replacements are never written back here, not even with find-all.
            if (options.Replace)
                result.ReplacedText = ReplaceAt(text, options.ReplaceText, match.Position, int(match.Length));
            result.FoundID = food.ID();
            result.FieldCode = code;
            result.SubIndex = 0;
            result.TextPosition = match.Position;
            if (!options.FindAll)
                return true;
        }
    }
    result.ItemIndex = std::max(result.ItemIndex, m_foods->Count());
    return found;
}
