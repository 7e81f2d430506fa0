/*
 * Adds two ware amounts: the same unit text adds the magnitudes, other table units add through
 * grams of a consistency both share, and a negative sign on either carries over to the sum.
 */
#include "model/WareJoin.h"

#include "model/ScaleUnit.h"
#include "util/NumberBounds.h"

#include <cmath>

std::optional<double> JoinedWareAmount(const TWareAmount &held, const TWareAmount &added)
{
    const double heldMagnitude = std::fabs(held.Amount);
    const double addedMagnitude = std::fabs(added.Amount);
    double sum = 0.0;
    if (held.Unit == added.Unit) {
        sum = heldMagnitude + addedMagnitude;
    } else {
        if (!held.TableUnit || !added.TableUnit)
            return std::nullopt;
        const TSubstanceCharacter common = held.TableUnit->CommonCharacter(*added.TableUnit);
        if (common == TSubstanceCharacter::chUnknown)
            return std::nullopt;
        const double grams = held.TableUnit->ToGrams(common, heldMagnitude)
                             + added.TableUnit->ToGrams(common, addedMagnitude);
        // The common consistency gives both units a weight.
        sum = held.TableUnit->IsBaseUnit() ? grams : grams / std::fabs(held.TableUnit->GetWeight(common));
    }
    if (!IsHeldAmount(sum))
        return std::nullopt;
    // Example: held -2 and added 1 give -3.
    return held.Amount < 0.0 || added.Amount < 0.0 ? -sum : sum;
}
