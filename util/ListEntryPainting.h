#pragma once

#include <QColor>
#include <QFlags>
#include <QString>

#include <cstdint>

class QFont;
class QPainter;
class QRect;

// The parts of list painting that know no data: the owner-draw state, the
// selection colours, the rating and difficulty squares and padding a text to a
// column. The owner-drawn controls and the data painters both build on them.

// The height of a compact list row for the font: one text line centred in the
// row with room for the dots of a capital umlaut, which many fonts draw above
// their ascent. A list whose rows have a fixed height keeps it as the least.
[[nodiscard]] int CompactRowHeight(const QFont &font, int atLeast = 0);

// The owner-draw state of an entry; only the selection changes the painting.
enum class TOwnerDrawStateFlag : std::uint16_t {
    odSelected = 0x0001,
};
Q_DECLARE_FLAGS(TOwnerDrawState, TOwnerDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOwnerDrawState)

// A selected entry takes the highlight colours while its list has the focus and
// the button colours otherwise; an entry that is not selected keeps its colours.
void GetSelectionColors(QColor &Back, QColor &Fore, bool Selected, bool Focused);

// Nine squares side by side, the first Count filled lime, the rest silver, all
// outlined grey. A Size of 0 or less fits the squares into Rect.
void DrawRating(QPainter &Canvas, const QRect &Rect, int Count, int Size);
// The same with three red squares for the difficulty; a fitted size is at most
// 10 pixels.
void DrawSkill(QPainter &Canvas, const QRect &Rect, int Count, int Size);

// Sets the painter's font to Arial, 10 points, and gives in Result the Text
// followed by as many FillChar as it takes to be at least Width pixels wide in
// that font. The painter keeps the font, so the caller draws in it.
void PadToWidth(const QString &Text, QChar FillChar, std::uint16_t Width, QString &Result, QPainter &Canvas);
