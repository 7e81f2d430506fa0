#pragma once

#include <initializer_list>
#include <type_traits>

// A set of a small enumeration as the data files keep it: bit i stands for
// the value i, in an integer of the width the file gives the set.
template<typename Enum, typename Bits>
class EnumSet
{
    static_assert(std::is_unsigned_v<Bits>);

public:
    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<Enum> values)
    {
        for (const Enum value : values)
            m_bits = Bits(m_bits | bit(value));
    }

    [[nodiscard]] static constexpr EnumSet fromBits(Bits bits)
    {
        EnumSet set;
        set.m_bits = bits;
        return set;
    }

    [[nodiscard]] constexpr Bits bits() const { return m_bits; }
    [[nodiscard]] constexpr bool isEmpty() const { return m_bits == 0; }
    [[nodiscard]] constexpr bool contains(Enum value) const { return (m_bits & bit(value)) != 0; }

    constexpr void include(Enum value) { m_bits = Bits(m_bits | bit(value)); }
    constexpr void exclude(Enum value) { m_bits = Bits(m_bits & ~bit(value)); }
    constexpr void set(Enum value, bool on) { on ? include(value) : exclude(value); }

    [[nodiscard]] constexpr EnumSet operator|(EnumSet other) const { return fromBits(Bits(m_bits | other.m_bits)); }
    [[nodiscard]] constexpr EnumSet operator&(EnumSet other) const { return fromBits(Bits(m_bits & other.m_bits)); }
    constexpr bool operator==(const EnumSet &) const = default;

private:
    [[nodiscard]] static constexpr Bits bit(Enum value)
    {
        const auto index = static_cast<unsigned>(value);
        return index < sizeof(Bits) * 8 ? Bits(Bits(1) << index) : Bits(0);
    }

    Bits m_bits = 0;
};
