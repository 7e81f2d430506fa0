#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class TRecipe;

// The distinct ingredient names of a recipe list, each folded once; recipes
// keep numbers into it, so a filter pass tests each distinct name only once.
class TIngredientNameTable
{
public:
    [[nodiscard]] std::uint32_t Number(const QString &name);
    [[nodiscard]] int Count() const { return int(m_names.size()); }
    [[nodiscard]] const QString &Name(std::uint32_t number) const { return m_names[number].first; }
    [[nodiscard]] const QString &Folded(std::uint32_t number) const { return m_names[number].second; }
    void Clear();

private:
    QHash<QString, std::uint32_t> m_numbers;
    // The numbers by the address of a name's text, tried before m_numbers.
    QHash<const QChar *, std::uint32_t> m_byBlock;
    std::vector<std::pair<QString, QString>> m_names;
};

// The folded texts of one recipe as a filter compares them: its name, user
// and source, the items of its persons and the numbers of its ingredient names.
// Valid until the store they come from changes.
class TRecipeTextKeys
{
public:
    TRecipeTextKeys(const char16_t *block, int personCount, int ingredientCount)
        : m_block(block)
        , m_personCount(personCount)
        , m_ingredientCount(ingredientCount)
    {
    }

    [[nodiscard]] QStringView Name() const { return text(0); }
    [[nodiscard]] QStringView User() const { return text(1); }
    [[nodiscard]] QStringView Source() const { return text(2); }
    [[nodiscard]] int PersonCount() const { return m_personCount; }
    [[nodiscard]] QStringView Person(int index) const { return text(FixedTexts + index); }
    [[nodiscard]] int IngredientCount() const { return m_ingredientCount; }
    // The ingredient's number in the list's name table.
    [[nodiscard]] std::uint32_t Ingredient(int index) const
    {
        const char16_t *number = m_block + textCount() + 2 * index;
        return std::uint32_t(number[0]) | (std::uint32_t(number[1]) << 16);
    }

    static constexpr int FixedTexts = 3;

private:
    [[nodiscard]] int textCount() const { return FixedTexts + m_personCount; }
    [[nodiscard]] QStringView text(int index) const
    {
        const qsizetype begin = index == 0 ? 0 : m_block[index - 1];
        return QStringView(m_block + textCount() + 2 * m_ingredientCount + begin, m_block[index] - begin);
    }

    // The end of each text, counted after the ends and the ingredient numbers
    // (two units each), then the texts.
    const char16_t *m_block;
    int m_personCount;
    int m_ingredientCount;
};

// The keys of every recipe of a list, folded once when a recipe is new or
// changed instead of on every filter pass, in list order. All folded texts lie
// in one buffer, so a pass reads memory in order and never the recipes
// themselves: a recipe reports its first change after a fold (see
// TRecipe::Revise), and the list invalidates its keys then.
class TRecipeKeyStore
{
public:
    [[nodiscard]] std::size_t Size() const { return m_entries.size(); }
    // Positions added hold no keys.
    void Resize(std::size_t count);
    // Room for the keys of count more recipes, guessed from those folded.
    void ReserveFor(std::size_t count);
    void Erase(std::size_t position);
    void Clear();
    // The next look folds the keys at position again.
    void Invalidate(std::size_t position);
    [[nodiscard]] bool FoldedFrom(std::size_t position, const TRecipe *recipe) const
    {
        return m_entries[position].Recipe == recipe;
    }
    // From now on the recipe's next change is reported again.
    void Fold(std::size_t position, const TRecipe &recipe, TIngredientNameTable &names);
    // All texts were within the buffer's reach when folded.
    [[nodiscard]] bool Complete(std::size_t position) const { return m_entries[position].Complete; }
    // Of a complete position.
    [[nodiscard]] TRecipeTextKeys Keys(std::size_t position) const
    {
        const TEntry &entry = m_entries[position];
        return {m_texts.data() + entry.Start, entry.PersonCount, entry.IngredientCount};
    }

private:
    struct TEntry {
        const TRecipe *Recipe = nullptr;
        std::size_t Start = 0;
        std::uint16_t PersonCount = 0;
        std::uint16_t IngredientCount = 0;
        bool Complete = false;
    };

    // Drops the entry's texts from the buffer's count of used units.
    void release(TEntry &entry);
    [[nodiscard]] std::size_t blockSize(const TEntry &entry) const;
    // Copies the texts in use together, in list order.
    void compact();

    std::vector<TEntry> m_entries;
    std::vector<char16_t> m_texts;
    // Units of m_texts no entry uses any more.
    std::size_t m_unused = 0;
};
