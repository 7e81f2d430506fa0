#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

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
    std::vector<std::pair<QString, QString>> m_names;
};

// The texts of one recipe the filter compares, folded once when the recipe is
// new or changed instead of on every filter pass: its name, user and source,
// the items of its persons and the numbers of its ingredient names, in one buffer.
class TRecipeTextKeys
{
public:
    void Fold(const TRecipe &recipe, TIngredientNameTable &names);
    // The next pass folds again.
    void Invalidate() { m_recipe = nullptr; }
    // Asks for the memory the next look at these keys reads.
    void Prefetch() const
    {
        __builtin_prefetch(m_name.constData());
        __builtin_prefetch(m_folded.constData());
    }
    // Folded from this recipe, all texts within the buffer's reach.
    [[nodiscard]] bool FoldedFrom(const TRecipe *recipe) const { return m_recipe == recipe && m_complete; }
    [[nodiscard]] const TRecipe *Recipe() const { return m_recipe; }
    // Folded from this recipe with no change since, and its texts still those
    // folded (the name always, the others when asked): a text replaced without
    // a report fails it.
    [[nodiscard]] bool Current(const TRecipe &recipe, bool user, bool source, bool persons) const;

    // The texts as taken, for the criteria that count case.
    [[nodiscard]] const QString &RawName() const { return m_name; }
    [[nodiscard]] const QString &RawUser() const { return m_user; }
    [[nodiscard]] const QString &RawSource() const { return m_source; }
    [[nodiscard]] QStringView Name() const { return text(0); }
    [[nodiscard]] QStringView User() const { return text(1); }
    [[nodiscard]] QStringView Source() const { return text(2); }
    [[nodiscard]] int PersonCount() const { return m_personCount; }
    [[nodiscard]] QStringView Person(int index) const { return text(FixedTexts + index); }
    [[nodiscard]] int IngredientCount() const { return m_ingredientCount; }
    // The ingredient's number in the list's name table.
    [[nodiscard]] std::uint32_t Ingredient(int index) const;

private:
    static constexpr int FixedTexts = 3;

    [[nodiscard]] int textCount() const { return FixedTexts + m_personCount; }
    [[nodiscard]] const char16_t *data() const { return reinterpret_cast<const char16_t *>(m_folded.constData()); }
    [[nodiscard]] QStringView text(int index) const;

    const TRecipe *m_recipe = nullptr;
    std::uint32_t m_revision = 0;
    // Shared copies of the texts as folded: a replaced text has other data.
    QString m_name;
    QString m_user;
    QString m_source;
    QString m_persons;
    // The end of each text, counted after the ends and the ingredient numbers
    // (two units each), then the texts.
    QString m_folded;
    std::uint16_t m_personCount = 0;
    std::uint16_t m_ingredientCount = 0;
    bool m_complete = false;
};
