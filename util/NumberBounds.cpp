/*
 * Turns non-finite doubles into a chosen none, and amounts at or beyond AmountBound into 0.
 */
#include "util/NumberBounds.h"

#include <cmath>

double FiniteOrNone(double value, double none)
{
    return std::isfinite(value) ? value : none;
}

bool IsHeldAmount(double value)
{
    return std::fabs(value) < AmountBound;
}

double HeldAmount(double value)
{
    return IsHeldAmount(value) ? value : 0.0;
}
