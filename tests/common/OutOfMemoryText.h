#pragma once

#include <QString>

// What a command that ran out of memory ends with.
inline const QString OutOfMemory =
    QStringLiteral("Der Arbeitsspeicher reicht für diesen Befehl nicht aus; er wurde abgebrochen.");
