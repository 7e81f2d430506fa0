#include "model/RecipeTextKeys.h"

#include "model/FilterText.h"
#include "model/Ingredient.h"
#include "model/Recipe.h"
#include "util/CommaText.h"

#include <limits>

namespace {

bool sameData(const QString &a, const QString &b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

}

void TRecipeTextKeys::Fold(const TRecipe &recipe)
{
    m_recipe = &recipe;
    m_name = recipe.Name();
    m_user = recipe.User();
    m_source = recipe.Source();
    m_persons = recipe.Persons();
    ChangedSinceFold = false;

    QStringList texts{FilterFold(m_name), FilterFold(m_user), FilterFold(m_source)};
    const QStringList persons = m_persons.isEmpty() ? QStringList() : ParseCommaText(FilterFold(m_persons));
    texts.append(persons);
    const int ingredients = recipe.IngredientCount();
    for (int i = 0; i < ingredients; ++i)
        texts.append(FilterFold(recipe.GetIngredient(i)->Name()));

    qsizetype length = 0;
    for (const QString &text : texts)
        length += text.size();
    constexpr qsizetype Reach = std::numeric_limits<char16_t>::max();
    m_complete = length <= Reach && persons.size() <= Reach && ingredients <= Reach;
    m_folded.clear();
    if (!m_complete) {
        m_folded.squeeze();
        return;
    }
    m_personCount = std::uint16_t(persons.size());
    m_ingredientCount = std::uint16_t(ingredients);
    m_folded.reserve(texts.size() + length);
    qsizetype end = 0;
    for (const QString &text : texts) {
        end += text.size();
        m_folded.append(QChar(char16_t(end)));
    }
    for (const QString &text : texts)
        m_folded.append(text);
}

bool TRecipeTextKeys::Current(const TRecipe &recipe, bool user, bool source, bool persons) const
{
    return sameData(m_name, recipe.Name()) && (!user || sameData(m_user, recipe.User()))
        && (!source || sameData(m_source, recipe.Source())) && (!persons || sameData(m_persons, recipe.Persons()));
}

QStringView TRecipeTextKeys::text(int index) const
{
    const qsizetype count = FixedTexts + m_personCount + m_ingredientCount;
    const auto *ends = reinterpret_cast<const char16_t *>(m_folded.constData());
    const qsizetype begin = index == 0 ? 0 : ends[index - 1];
    return QStringView(ends + count + begin, ends[index] - begin);
}
