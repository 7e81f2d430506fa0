#pragma once

#include "model/EnumSet.h"
#include "util/SetAction.h"

// Add gives T and S, Remove T without S, Replace S.
template<typename Enum, typename Bits>
[[nodiscard]] constexpr EnumSet<Enum, Bits> ApplySetAction(EnumSet<Enum, Bits> items, EnumSet<Enum, Bits> chosen,
                                                           TSetAction action)
{
    switch (action) {
    case TSetAction::Add: return items | chosen;
    case TSetAction::Remove: return EnumSet<Enum, Bits>::fromBits(Bits(items.bits() & ~chosen.bits()));
    case TSetAction::Replace: return chosen;
    }
    return items;
}
