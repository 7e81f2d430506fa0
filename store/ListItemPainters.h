#pragma once

#include <QColor>
#include <QFlags>
#include <QImage>
#include <QString>

#include <cstdint>

class QPainter;
class QRect;
class TDealer;
class TFood;
class TFoodGroup;
class TOrigin;
class TPerson;
class TRecipe;
class TRecipeGroup;

// Painters of one entry of an owner-drawn list, combo box or tree cell. Every
// list of the same kind of item calls the same painter, so all lists look alike:
// a 16 x 16 symbol at the left, the text 20 pixels further right on one line,
// vertically centred, in the painter's current font. The painters leave the
// painter's pen, brush and font as they found them.

// The owner-draw state of an entry; only the selection changes the painting.
enum class TOwnerDrawStateFlag : std::uint16_t {
    odSelected = 0x0001,
};
Q_DECLARE_FLAGS(TOwnerDrawState, TOwnerDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOwnerDrawState)

// A selected entry takes the highlight colours while its list has the focus and
// the button colours otherwise; an entry that is not selected keeps its colours.
void GetSelectionColors(QColor &Back, QColor &Fore, bool Selected, bool Focused);

// A dealer with its logo; with ShowDetails the name is bold and followed by the
// address in brackets. Without a dealer Text is shown.
void DrawDealerItem(QPainter &Canvas, const QRect &Rect, TOwnerDrawState State, bool ShowDetails, const QString &Text,
                    const TDealer *Dealer);
// A food on its group's colour with the group's symbol. Text replaces the
// food's name unless it is empty; ShowStock adds the stock and the minimum
// stock at the right, or the stock alone without a minimum stock.
void DrawFoodItem(QPainter &Canvas, const QRect &Rect, TOwnerDrawState State, bool ShowStock, const TFood *Food,
                  const QString &Text, bool Focused);
// A food group on its colour; a selected group shows a 2-pixel highlight frame.
void DrawFoodGroupItem(QPainter &Canvas, const QRect &Rect, TOwnerDrawState State, const QString &Text,
                       const TFoodGroup *Group);
// The food group's symbol with its transparent colour cut out, for image lists.
[[nodiscard]] QImage FoodGroupSymbol(const TFoodGroup &Group);
// A recipe group on its colour, like a food group.
void DrawRecipeGroupItem(QPainter &Canvas, const QRect &Rect, TOwnerDrawState State, const QString &Text,
                         const TRecipeGroup *Group);
// An origin with its flag; without an origin Text is shown.
void DrawOriginItem(QPainter &Canvas, const QRect &Rect, TOwnerDrawState State, const QString &Text,
                    const TOrigin *Origin);
// A person with the portrait shrunk to a symbol; a marked person is bold.
void DrawPersonItem(QPainter &Canvas, const QRect &Rect, TOwnerDrawState State, const TPerson *Person);
// A recipe on its main group's colour with that group's symbol, named as the
// recipe view's options ask (the kind may come first). Without a recipe Text
// is shown on the window colour.
void DrawRecipeItem(QPainter &Canvas, const QRect &Rect, TOwnerDrawState State, const TRecipe *Recipe,
                    const QString &Text, bool Focused);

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
