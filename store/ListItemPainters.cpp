/*
 * Paints one entry of an owner-drawn list for dealers, foods, food and recipe groups, origins,
 * persons and recipes. Each Draw function saves the painter state through PainterStateGuard and
 * fills the rectangle with window, highlight or group colours. It then draws a 16-pixel symbol at
 * the left and one line of text TextIndent pixels further right. Foods and recipes share
 * DrawGroupedEntry, which leaves the final colours to GetSelectionColors with the selection and
 * focus state. The two group painters share DrawGroupEntry. FoodGroupSymbol turns an icon's
 * transparent colour into real alpha.
 */
#include "store/ListItemPainters.h"

#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodRoutines.h"
#include "model/Origin.h"
#include "model/Person.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "store/RecipeRoutines.h"
#include "util/AmountText.h"
#include "util/Settings.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QRect>

#include <algorithm>

namespace {

constexpr int SymbolSize = 16;
// With the 16-pixel symbol this leaves a 4-pixel gap before the text.
constexpr int TextIndent = 20;
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

// Puts the painter back as the caller left it when a painter ends.
class PainterStateGuard
{
public:
    // The guard must be a named local: a temporary would restore the painter at once.
    explicit PainterStateGuard(QPainter &painter) : m_painter(painter) { m_painter.save(); }
    ~PainterStateGuard() { m_painter.restore(); }
    PainterStateGuard(const PainterStateGuard &) = delete;
    PainterStateGuard &operator=(const PainterStateGuard &) = delete;

private:
    QPainter &m_painter;
};

[[nodiscard]] bool IsSelected(TOwnerDrawState state)
{
    return state.testFlag(TOwnerDrawStateFlag::odSelected);
}

[[nodiscard]] QColor PaletteColor(QPalette::ColorRole role)
{
    return QGuiApplication::palette().color(role);
}

// The top of a 16-pixel symbol centred in rect.
[[nodiscard]] int CentredSymbolTop(const QRect &rect)
{
    // A rect at top 100 with height 20 puts the symbol at 102; a 14-pixel rect gives top - 1, so
    // the symbol reaches above it.
    return rect.top() + (rect.height() - SymbolSize) / 2;
}

// Window colours, or the highlight colours for a selected entry.
void SetEntryColors(TOwnerDrawState state, QColor &back, QColor &fore)
{
    const bool selected = IsSelected(state);
    back = PaletteColor(selected ? QPalette::Highlight : QPalette::Base);
    fore = PaletteColor(selected ? QPalette::HighlightedText : QPalette::Text);
}

void SetBold(QPainter &canvas, bool bold)
{
    QFont font = canvas.font();
    font.setBold(bold);
    canvas.setFont(font);
}

// The stock figure in the food's unit: whole pieces and whole numbers without
// decimals, anything else with one. A food without a minimum stock (below 0)
// shows its stock alone.
[[nodiscard]] QString StockText(const TFood &food)
{
    const double stock = food.Stock();
    if (food.MinStock() < 0)
        return FormatAmount(food.StockUnit(), food.Character(), stock);
    // Only the stock figure gets a fixed digit count here; the minimum goes through FormatAmount
    // with the unit and the food's character.
    const int digits = food.StockUnit() == TStockUnit::Pieces ? 0 : 1;
    return AmountToStr(stock, DecimalForm(digits, true)) + QStringLiteral(" / ") +
           FormatAmount(food.StockUnit(), food.Character(), food.MinStock());
}

// Food groups and recipe groups look alike: the highlight as a frame around
// the group's colour, the symbol, the name.
template <typename Group>
void DrawGroupEntry(QPainter &canvas, const QRect &rect, TOwnerDrawState state, const QString &text, const Group *group)
{
    PainterStateGuard guard(canvas);
    canvas.setPen(QColor(Qt::black));
    QRect inner = rect;
    // The whole rect takes the highlight and the group colour fills it 2 pixels in, which leaves a
    // highlight frame.
    if (IsSelected(state)) {
        canvas.fillRect(rect, PaletteColor(QPalette::Highlight));
        inner.adjust(2, 2, -2, -2);
    }
    canvas.fillRect(inner, group ? group->Color() : PaletteColor(QPalette::Base));
    if (group)
        group->DrawIcon(canvas, rect.left(), CentredSymbolTop(rect));
    // The text is drawn in black whether or not the entry is selected, and it is indented from the
    // outer rect, not from the frame.
    canvas.drawText(rect.adjusted(TextIndent, 0, 0, 0), TextFlags, group ? group->Name() : text);
}

} // namespace

void DrawDealerItem(QPainter &Canvas, const QRect &Rect, TOwnerDrawState State, bool ShowDetails, const QString &Text,
                    const TDealer *Dealer)
{
    PainterStateGuard guard(Canvas);
    QColor back;
    QColor fore;
    SetEntryColors(State, back, fore);
    Canvas.fillRect(Rect, back);
    Canvas.setPen(fore);
    // Inset by 2 pixels on every side, so both the logo and the text sit inside the highlight.
    QRect rect = Rect.adjusted(2, 2, -2, -2);
    if (Dealer && Dealer->HasLogo())
        Dealer->DrawLogo(Canvas, rect.left(), CentredSymbolTop(rect));
    // Set before the name is drawn, so the width measured below uses the same bold or normal font.
    SetBold(Canvas, ShowDetails);
    rect.setLeft(rect.left() + TextIndent);
    const QString name = Dealer ? Dealer->Name() : Text;
    Canvas.drawText(rect, TextFlags, name);
    if (!ShowDetails || !Dealer || (Dealer->Street().isEmpty() && Dealer->City().isEmpty()))
        return;
    // Moves the left edge past the name and one space in the current font, so the address follows
    // the name on the same line.
    rect.setLeft(rect.left() + QFontMetrics(Canvas.font(), Canvas.device()).horizontalAdvance(name + QLatin1Char(' ')));
    QString address;
    // Street "Main", number "5" and city "X" give "Main 5, X"; a street with an empty number
    // leaves a trailing space, which trimmed() drops.
    if (!Dealer->Street().isEmpty())
        address = Dealer->Street() + QLatin1Char(' ') + Dealer->HouseNumber();
    if (!Dealer->Street().isEmpty() && !Dealer->City().isEmpty())
        address += QStringLiteral(", ");
    address += Dealer->City();
    SetBold(Canvas, false);
    Canvas.drawText(rect, TextFlags, QLatin1Char('(') + address.trimmed() + QLatin1Char(')'));
}

// Foods and recipes: the entry on its group's colour, or the selection
// colours, the group's symbol one pixel below the top.
template <typename Group>
void DrawGroupedEntry(QPainter &canvas, const QRect &rect, TOwnerDrawState state, bool focused, const QString &text,
                      const Group *group)
{
    QColor back = group ? group->Color() : PaletteColor(QPalette::Base);
    QColor fore = PaletteColor(QPalette::Text);
    // Has no guard of its own; DrawFoodItem and DrawRecipeItem hold one around this call.
    GetSelectionColors(back, fore, IsSelected(state), focused);
    canvas.fillRect(rect, back);
    canvas.setPen(fore);
    QRect textRect = rect.adjusted(2, 0, -2, 0);
    // Unlike the other painters, the symbol is not centred but placed one pixel below the top.
    if (group)
        group->DrawIcon(canvas, textRect.left(), textRect.top() + 1);
    textRect.setLeft(textRect.left() + TextIndent);
    canvas.drawText(textRect, TextFlags, text);
}

void DrawFoodItem(QPainter &Canvas, const QRect &Rect, TOwnerDrawState State, bool ShowStock, const TFood *Food,
                  const QString &Text, bool Focused)
{
    PainterStateGuard guard(Canvas);
    // A non-empty Text wins over the food's name; the name is used only when Text is empty and a
    // food is given.
    const QString text = Text.isEmpty() && Food ? Food->Name() : Text;
    DrawGroupedEntry(Canvas, Rect, State, Focused, text, Food ? Food->Group() : nullptr);
    // Right-aligned in the same row with the pen DrawGroupedEntry left, so a long name and the
    // stock can overlap.
    if (ShowStock && Food)
        Canvas.drawText(Rect.adjusted(2 + TextIndent, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                        StockText(*Food));
}

void DrawFoodGroupItem(QPainter &Canvas, const QRect &Rect, TOwnerDrawState State, const QString &Text,
                       const TFoodGroup *Group)
{
    DrawGroupEntry(Canvas, Rect, State, Text, Group);
}

void DrawRecipeGroupItem(QPainter &Canvas, const QRect &Rect, TOwnerDrawState State, const QString &Text,
                         const TRecipeGroup *Group)
{
    DrawGroupEntry(Canvas, Rect, State, Text, Group);
}

void DrawOriginItem(QPainter &Canvas, const QRect &Rect, TOwnerDrawState State, const QString &Text,
                    const TOrigin *Origin)
{
    PainterStateGuard guard(Canvas);
    QColor back;
    QColor fore;
    SetEntryColors(State, back, fore);
    Canvas.fillRect(Rect, back);
    Canvas.setPen(fore);
    QRect rect = Rect.adjusted(2, 0, -2, 0);
    if (Origin)
        Origin->Draw(Canvas, rect.left(), CentredSymbolTop(rect));
    rect.setLeft(rect.left() + TextIndent);
    Canvas.drawText(rect, TextFlags, Origin ? Origin->Name() : Text);
}

void DrawPersonItem(QPainter &Canvas, const QRect &Rect, TOwnerDrawState State, const TPerson *Person)
{
    PainterStateGuard guard(Canvas);
    QColor back;
    QColor fore;
    SetEntryColors(State, back, fore);
    Canvas.setPen(fore);
    // The font is set before the fill; filling does not use it, and the guard restores it
    // afterwards.
    SetBold(Canvas, Person && (Person->Flags() & TPerson::MarkedFlag) != 0);
    Canvas.fillRect(Rect, back);
    // The portrait squeezed to 12 x 16 pixels where other lists show a symbol.
    if (Person && Person->HasPicture())
        Person->DrawPicture(Canvas, QRect(Rect.left() + 2, CentredSymbolTop(Rect), 12, SymbolSize));
    Canvas.drawText(Rect.adjusted(TextIndent, 0, 0, 0), TextFlags, Person ? Person->Name() : QString());
}

void DrawRecipeItem(QPainter &Canvas, const QRect &Rect, TOwnerDrawState State, const TRecipe *Recipe,
                    const QString &Text, bool Focused)
{
    PainterStateGuard guard(Canvas);
    if (!Recipe) {
        // The group type must be given explicitly because nullptr alone cannot deduce it.
        DrawGroupedEntry<TRecipeGroup>(Canvas, Rect, State, Focused, Text, nullptr);
        return;
    }
    const TRecipeGroup *group = Recipe->MainGroup();
    const QString text = RecipeListName(*Recipe, group ? group->Name() : QString(), Settings.RecipeView);
    DrawGroupedEntry(Canvas, Rect, State, Focused, text, group);
}

QImage FoodGroupSymbol(const TFoodGroup &Group)
{
    // ARGB32 is needed so that every scan line can be read as an array of QRgb.
    QImage icon = Group.Icon().convertToFormat(QImage::Format_ARGB32);
    const QColor transparent = Group.TransparentColor();
    // An invalid colour means the icon has no transparent colour and is returned only converted.
    if (!transparent.isValid())
        return icon;
    // Both the key and each pixel get full alpha before comparing, so only RGB counts: key
    // 0x00FF00 also matches a pixel 0x8000FF00.
    const QRgb key = transparent.rgb() | 0xFF000000U;
    for (int y = 0; y < icon.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(icon.scanLine(y));
        for (int x = 0; x < icon.width(); ++x) {
            if ((line[x] | 0xFF000000U) == key)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return icon;
}
