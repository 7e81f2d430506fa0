#pragma once

#include "plans/MenuTree.h"
#include "util/Settings.h"

#include <QImage>
#include <QList>
#include <QString>

#include <array>
#include <unordered_map>

class QPainter;
class QRect;
class TMenuList;
class TRecipe;

// How the rows of the meal plan are painted: the tree's font, the view options
// of the plan and the window's state.
struct TMenuPaintStyle {
    int FontSize = 8;
    QString FontName = QStringLiteral("Arial");
    // Portions per menu; the price line shows the menu's price for them.
    int Portions = 4;
    TMenuShow Show = TMenuShowItem::Supplements;
    bool Kilocalories = false;
    // Recipe names with their kind in front.
    bool ShowKind = false;
    // The tree has the focus: selected rows take the highlight colours.
    bool Focused = false;
    // Column 0 of an entry row starts this much further right.
    int Indent = 0;
    std::array<int, MenuColumnCount> ColumnWidths{140, 150, 128};
};

// The style the program's settings give, for the portions per menu.
[[nodiscard]] TMenuPaintStyle MenuPaintStyleFromSettings(int portions);

// Paints the cells, rows and days of the meal-plan tree; the window's view and
// the documents made of the plan share it, so a printed day looks like the window.
class TMenuPainter {
public:
    static constexpr int PictureWidth = 120;
    static constexpr int PictureHeight = 90;

    explicit TMenuPainter(const TMenuList &plan);

    void PaintCell(QPainter &canvas, const QRect &rect, bool selected, const TMenuPaintStyle &style,
                   const TNodeData &node, int column);
    // How wide the date column must be to show the row's date, or its meal and course, uncut.
    [[nodiscard]] int DateCellWidth(const TMenuPaintStyle &style, const TNodeData &node) const;
    // The row's cells side by side over the column widths, never highlighted.
    void PaintRow(const TNodeData &node, QPainter &canvas, const QRect &rect, const TMenuPaintStyle &style);
    // The day row and its entry rows one below the other from the top of rect,
    // each as high as its row; every row of the tree for an invalid day.
    void PaintDayBlock(const TNodeTreeModel &tree, const QModelIndex &day, QPainter &canvas, const QRect &rect,
                       const TMenuPaintStyle &style);

    // Drops the fitted pictures of recipes that are no longer in the plan.
    void DropUnusedPictures();

    // The list's symbols: 0 the day, 1 the recipe, 16 x 16.
    [[nodiscard]] static const QList<QImage> &Images();

private:
    struct TFittedPicture {
        quint64 SourceKey = 0;
        QImage Picture;
    };

    void paintDate(QPainter &canvas, QRect rect, int height, const TNodeData &node, const TMenuListItem *entry,
                   const QFont &font);
    void paintDish(QPainter &canvas, const QRect &rect, int height, const TRecipe &recipe,
                   const TMenuPaintStyle &style, const QFont &font);
    // The recipe's main picture fitted into the picture box, made again only
    // when the picture changed.
    const QImage &fittedPicture(const TRecipe &recipe);

    const TMenuList &m_plan;
    std::unordered_map<const TRecipe *, TFittedPicture> m_pictures;
};

// The extra lines below a recipe's name: side dishes, price for the portions,
// energy per portion and comment, as the view options ask.
[[nodiscard]] QString MenuExtraText(const TRecipe &recipe, const TMenuPaintStyle &style);
