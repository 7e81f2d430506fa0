#pragma once

#include <QString>

// What a command that ran out of memory ends with.
inline const QString OutOfMemory =
    QStringLiteral("Der Arbeitsspeicher reicht für diesen Befehl nicht aus; er wurde abgebrochen.");

// What a window that waits in place and goes on says of a step refused memory:
// its drawing, a key or click, any other event.
inline const QString DrawingOutOfMemory = QStringLiteral(
    "Der Arbeitsspeicher reicht nicht aus, um das Fenster vollständig anzuzeigen. Alles Eingegebene bleibt erhalten.");
inline const QString InputOutOfMemory =
    QStringLiteral("Der Arbeitsspeicher reicht für die letzte Eingabe (Taste oder Mausklick) nicht aus; sie wurde "
                   "nicht ausgeführt. Alles andere Eingegebene bleibt erhalten.");
inline const QString StepOutOfMemory =
    QStringLiteral("Der Arbeitsspeicher reicht für einen Schritt im Hintergrund nicht aus; er wurde ausgelassen. Alles "
                   "Eingegebene bleibt erhalten.");

// Whether the text is one of the memory messages, a command's or a step's.
inline bool IsMemoryMessage(const QString &text)
{
    return text == OutOfMemory || text == DrawingOutOfMemory || text == InputOutOfMemory || text == StepOutOfMemory;
}
