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

constexpr qsizetype Reach = std::numeric_limits<char16_t>::max();

}

std::uint32_t TIngredientNameTable::Number(const QString &name)
{
    const auto found = m_numbers.constFind(name);
    if (found != m_numbers.cend())
        return *found;
    const auto number = std::uint32_t(m_names.size());
    m_names.emplace_back(name, FilterFold(name));
    m_numbers.insert(name, number);
    return number;
}

void TIngredientNameTable::Clear()
{
    m_numbers.clear();
    m_names.clear();
}

void TRecipeTextKeys::Fold(const TRecipe &recipe, TIngredientNameTable &names)
{
    m_recipe = &recipe;
    m_name = recipe.Name();
    m_user = recipe.User();
    m_source = recipe.Source();
    m_persons = recipe.Persons();
    m_revision = recipe.Revision();

    QStringList texts{FilterFold(m_name), FilterFold(m_user), FilterFold(m_source)};
    const QStringList persons = m_persons.isEmpty() ? QStringList() : ParseCommaText(FilterFold(m_persons));
    texts.append(persons);
    const int ingredients = recipe.IngredientCount();
    qsizetype length = 0;
    for (const QString &text : texts)
        length += text.size();
    m_complete = length <= Reach && persons.size() <= Reach && ingredients <= Reach;
    m_folded.clear();
    if (!m_complete) {
        m_folded.squeeze();
        return;
    }
    m_personCount = std::uint16_t(persons.size());
    m_ingredientCount = std::uint16_t(ingredients);
    m_folded.reserve(texts.size() + 2 * ingredients + length);
    qsizetype end = 0;
    for (const QString &text : texts) {
        end += text.size();
        m_folded.append(QChar(char16_t(end)));
    }
    for (int i = 0; i < ingredients; ++i) {
        const std::uint32_t number = names.Number(recipe.GetIngredient(i)->Name());
        m_folded.append(QChar(char16_t(number & 0xFFFF)));
        m_folded.append(QChar(char16_t(number >> 16)));
    }
    for (const QString &text : texts)
        m_folded.append(text);
}

bool TRecipeTextKeys::Current(const TRecipe &recipe, bool user, bool source, bool persons) const
{
    return m_recipe == &recipe && m_revision == recipe.Revision() && sameData(m_name, recipe.Name()) && (!user || sameData(m_user, recipe.User()))
        && (!source || sameData(m_source, recipe.Source())) && (!persons || sameData(m_persons, recipe.Persons()));
}

std::uint32_t TRecipeTextKeys::Ingredient(int index) const
{
    const char16_t *number = data() + textCount() + 2 * index;
    return std::uint32_t(number[0]) | (std::uint32_t(number[1]) << 16);
}

QStringView TRecipeTextKeys::text(int index) const
{
    const char16_t *ends = data();
    const qsizetype begin = index == 0 ? 0 : ends[index - 1];
    return QStringView(ends + textCount() + 2 * m_ingredientCount + begin, ends[index] - begin);
}
