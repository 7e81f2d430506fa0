#pragma once

#include <QDateTime>

// The moment the model tests set the clock to, so that stamps are known.
inline const QDateTime FixedTime{QDate(2024, 3, 12), QTime(12, 0)};
