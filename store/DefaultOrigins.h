#pragma once

#include <QImage>
#include <QList>
#include <QStringList>

// The countries and regions the origin lists offer before a database has its
// own, each with its flag.

inline constexpr int DefaultOriginCount = 207;

// "Afghanistan" to "Zypern", in the order of the offer.
[[nodiscard]] QStringList DefaultOriginNames();
// One 16 x 16 flag per name, by position; a name without a flag of its own
// gets the globe of a new origin.
[[nodiscard]] QList<QImage> DefaultOriginFlags();
