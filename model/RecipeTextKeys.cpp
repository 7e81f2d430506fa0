#include "model/RecipeTextKeys.h"

#include "model/FilterText.h"
#include "model/Ingredient.h"
#include "model/Recipe.h"
#include "util/CommaText.h"

#include <QStringList>

#include <limits>

namespace {

constexpr qsizetype KeyReach = std::numeric_limits<char16_t>::max();

// Below this many unused units the buffer is not worth copying together.
constexpr std::size_t LeastCompaction = 1 << 16;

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

void TRecipeKeyStore::Resize(std::size_t count)
{
    for (std::size_t i = count; i < m_entries.size(); ++i)
        release(m_entries[i]);
    m_entries.resize(count);
}

void TRecipeKeyStore::Erase(std::size_t position)
{
    release(m_entries[position]);
    m_entries.erase(m_entries.begin() + std::ptrdiff_t(position));
}

void TRecipeKeyStore::Clear()
{
    m_entries.clear();
    m_texts.clear();
    m_unused = 0;
}

void TRecipeKeyStore::Invalidate(std::size_t position)
{
    TEntry &entry = m_entries[position];
    release(entry);
    entry = TEntry();
}

std::size_t TRecipeKeyStore::blockSize(const TEntry &entry) const
{
    if (!entry.Complete)
        return 0;
    const std::size_t texts = std::size_t(TRecipeTextKeys::FixedTexts) + entry.PersonCount;
    return texts + 2 * std::size_t(entry.IngredientCount) + m_texts[entry.Start + texts - 1];
}

void TRecipeKeyStore::release(TEntry &entry)
{
    m_unused += blockSize(entry);
    entry.Complete = false;
}

void TRecipeKeyStore::Fold(std::size_t position, const TRecipe &recipe, TIngredientNameTable &names)
{
    TEntry &entry = m_entries[position];
    release(entry);
    entry.Recipe = &recipe;
    recipe.m_changeReported = false;

    QStringList texts{FilterFold(recipe.Name()), FilterFold(recipe.User()), FilterFold(recipe.Source())};
    const QString persons = recipe.Persons();
    if (!persons.isEmpty())
        texts.append(ParseCommaText(FilterFold(persons)));
    const int ingredients = recipe.IngredientCount();
    qsizetype length = 0;
    for (const QString &text : texts)
        length += text.size();
    if (length > KeyReach || texts.size() - TRecipeTextKeys::FixedTexts > KeyReach || ingredients > KeyReach)
        return;
    entry.Complete = true;
    entry.PersonCount = std::uint16_t(texts.size() - TRecipeTextKeys::FixedTexts);
    entry.IngredientCount = std::uint16_t(ingredients);
    entry.Start = m_texts.size();
    qsizetype end = 0;
    for (const QString &text : texts) {
        end += text.size();
        m_texts.push_back(char16_t(end));
    }
    for (int i = 0; i < ingredients; ++i) {
        const std::uint32_t number = names.Number(recipe.GetIngredient(i)->Name());
        m_texts.push_back(char16_t(number & 0xFFFF));
        m_texts.push_back(char16_t(number >> 16));
    }
    for (const QString &text : texts) {
        const auto *units = reinterpret_cast<const char16_t *>(text.constData());
        m_texts.insert(m_texts.end(), units, units + text.size());
    }
    if (m_unused >= LeastCompaction && m_unused > m_texts.size() / 2)
        compact();
}

void TRecipeKeyStore::compact()
{
    std::vector<char16_t> texts;
    texts.reserve(m_texts.size() - m_unused);
    for (TEntry &entry : m_entries) {
        const std::size_t size = blockSize(entry);
        if (size == 0)
            continue;
        const auto from = m_texts.begin() + std::ptrdiff_t(entry.Start);
        entry.Start = texts.size();
        texts.insert(texts.end(), from, from + std::ptrdiff_t(size));
    }
    m_texts = std::move(texts);
    m_unused = 0;
}
