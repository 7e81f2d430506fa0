#pragma once

// The numbers the program's records, windows and documents hold. A value
// beyond them, read from a file or computed, is no value: it is never shown
// as "inf" or "nan", nor written.

// The value, or none where it is no finite number.
[[nodiscard]] double FiniteOrNone(double value, double none = 0.0);

// From this on an amount is none in every text of it, and its record reads
// a larger one as none.
inline constexpr double AmountBound = 10000000.0;

// Whether an ingredient's amount holds the value: a finite number below
// AmountBound either way.
[[nodiscard]] bool IsHeldAmount(double value);
// The value as an ingredient's amount: none where it cannot hold it.
[[nodiscard]] double HeldAmount(double value);
