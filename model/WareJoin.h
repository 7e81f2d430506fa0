#pragma once

#include <QString>

#include <optional>

class TScaleUnit;

// One of two wares of one name that may join: its amount, its unit text as
// stored, and the unit of the table that text names, if any.
struct TWareAmount {
    double Amount = 0.0;
    QString Unit;
    const TScaleUnit *TableUnit = nullptr;
};

// The one rule for when two wares of one name join into one, kept by the
// shopping list and asked by its window: the sum in the held ware's unit, or
// none where they stay apart. The same unit text adds up; two units of the
// table that share a consistency add up by weight; a sum no amount holds keeps
// them apart, so nothing is lost. A negative amount means "mehr als": joined
// with another, it is "mehr als" both magnitudes together.
[[nodiscard]] std::optional<double> JoinedWareAmount(const TWareAmount &held, const TWareAmount &added);
