#pragma once

#include <QString>

#include <array>
#include <memory>

// The free text fields of a recipe, made when one is first set: most recipes
// leave them empty, and a large collection then saves their room.
class TRecipeUserFields
{
public:
    static constexpr int Count = 6;

    TRecipeUserFields() = default;
    TRecipeUserFields(const TRecipeUserFields &other) { *this = other; }
    TRecipeUserFields &operator=(const TRecipeUserFields &other)
    {
        if (this != &other)
            m_fields = other.m_fields ? std::make_unique<TFields>(*other.m_fields) : nullptr;
        return *this;
    }

    [[nodiscard]] QString At(int index) const { return m_fields ? (*m_fields)[std::size_t(index)] : QString(); }
    // False when the field held that text already.
    bool Set(int index, const QString &text)
    {
        if (At(index) == text)
            return false;
        if (!m_fields)
            m_fields = std::make_unique<TFields>();
        (*m_fields)[std::size_t(index)] = text;
        return true;
    }

private:
    using TFields = std::array<QString, Count>;
    std::unique_ptr<TFields> m_fields;
};
