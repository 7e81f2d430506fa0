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
    // Equal names mostly share one block of text: its address finds the
    // number without hashing the text. A hit counts only while the table's own
    // copy holds that very block, so a block freed and reused for another text
    // is never taken for the old one.
    const auto cached = m_byBlock.constFind(name.constData());
    if (cached != m_byBlock.cend()) {
        const QString &known = m_names[*cached].first;
        if (known.data_ptr().isSharedWith(name.data_ptr()) && known.constData() == name.constData()
            && known.size() == name.size())
            return *cached;
    }
    std::uint32_t number = 0;
    if (const auto found = m_numbers.constFind(name); found != m_numbers.cend()) {
        number = *found;
    } else {
        number = std::uint32_t(m_names.size());
        // A text over a buffer the caller owns may change under the table: it keeps a copy.
        const QString owned = name.data_ptr().isMutable() ? name : QString(name.constData(), name.size());
        m_names.emplace_back(owned, FilterFold(owned));
        m_numbers.insert(owned, number);
    }
    if (name.data_ptr().isMutable()) {
        // The same text in another block: the table holds the newer one.
        m_names[number].first = name;
        m_byBlock.insert(name.constData(), number);
    }
    return number;
}

void TIngredientNameTable::Clear()
{
    m_numbers.clear();
    m_byBlock.clear();
    m_names.clear();
}

void TRecipeKeyStore::Resize(std::size_t count)
{
    for (std::size_t i = count; i < m_entries.size(); ++i)
        release(m_entries[i]);
    m_entries.resize(count);
}

void TRecipeKeyStore::ReserveFor(std::size_t count)
{
    // About what a recipe of three short texts and a dozen ingredients takes.
    constexpr std::size_t FirstGuess = 96;
    std::size_t folded = 0;
    for (const TEntry &entry : m_entries)
        folded += entry.Complete ? 1 : 0;
    const std::size_t used = m_texts.size() - m_unused;
    const std::size_t perRecipe = folded > 0 ? used / folded + 1 : FirstGuess;
    m_texts.reserve(m_texts.size() + count * perRecipe);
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

    const QString persons = recipe.Persons();
    const QStringList personTexts = persons.isEmpty() ? QStringList() : ParseCommaText(FilterFold(persons));
    const qsizetype textCount = TRecipeTextKeys::FixedTexts + personTexts.size();
    const int ingredients = recipe.IngredientCount();
    if (personTexts.size() > KeyReach || ingredients > KeyReach)
        return;
    // The ends and the ingredient numbers are filled in once the texts are
    // known to be within reach.
    const std::size_t start = m_texts.size();
    const std::size_t numbersAt = start + std::size_t(textCount);
    const std::size_t textsAt = numbersAt + 2 * std::size_t(ingredients);
    m_texts.resize(textsAt);
    std::size_t endAt = start;
    const auto append = [&](QStringView text) {
        AppendFilterFold(text, m_texts);
        m_texts[endAt++] = char16_t(m_texts.size() - textsAt);
    };
    append(recipe.Name());
    append(recipe.User());
    append(recipe.Source());
    for (const QString &person : personTexts) {
        const auto *units = reinterpret_cast<const char16_t *>(person.constData());
        m_texts.insert(m_texts.end(), units, units + person.size());
        m_texts[endAt++] = char16_t(m_texts.size() - textsAt);
    }
    if (m_texts.size() - textsAt > std::size_t(KeyReach)) {
        m_texts.resize(start);
        return;
    }
    for (int i = 0; i < ingredients; ++i) {
        const std::uint32_t number = names.Number(recipe.GetIngredient(i)->Name());
        m_texts[numbersAt + 2 * std::size_t(i)] = char16_t(number & 0xFFFF);
        m_texts[numbersAt + 2 * std::size_t(i) + 1] = char16_t(number >> 16);
    }
    entry.Complete = true;
    entry.PersonCount = std::uint16_t(personTexts.size());
    entry.IngredientCount = std::uint16_t(ingredients);
    entry.Start = start;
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
