#pragma once

#include "util/ListEntryPainting.h"

#include <QImage>
#include <QString>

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
