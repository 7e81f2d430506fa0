/*
 * Draws the meal-plan tree's rows. A day row shows a calendar symbol and its bold date on silver.
 * A menu row shows date and course, the recipe's name with optional extra lines, and a fitted
 * picture. PaintCell draws one cell. PaintRow lays cells side by side by the style's column
 * widths, and PaintDayBlock stacks a day and its menus, or every day, top to bottom. The painter
 * finds entries by node ID in the plan it was built with. It keeps one fitted picture per recipe,
 * reused while the main picture's key is unchanged, and DropUnusedPictures trims that cache to the
 * plan's recipes.
 */
#include "plans/MenuPainter.h"

#include "model/MenuList.h"
#include "model/PersonEnergy.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeImage.h"
#include "model/RecipeTypes.h"
#include "platform/GermanFormat.h"
#include "store/ListItemPainters.h"
#include "store/RecipeRoutines.h"
#include "store/SharedImages.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <unordered_set>

namespace {

// The symbols' height; paintDate centres symbols in the row by it.
constexpr int ImageListHeight = 16;
// The room kept for the symbol before a date cell's text.
constexpr int SymbolGap = 20;
// The space between a dish's name and its extra lines.
constexpr int NameGap = 4;
const QColor Silver(0xC0, 0xC0, 0xC0);

// A white box with a red band at the top and three rows of three dashes below it.
QImage daySymbol()
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(200, 40, 40));
    for (int y = 8; y <= 12; y += 2) {
        for (int x = 3; x <= 11; x += 3)
            p.fillRect(x, y, 2, 1, QColor(90, 90, 90));
    }
    return image;
}

// The point size is kept at 1 or more, so a zero or negative style size still gives a usable font.
QFont cellFont(const TMenuPaintStyle &style, bool bold)
{
    QFont font(style.FontName);
    font.setPointSize(std::max(1, style.FontSize));
    font.setBold(bold);
    return font;
}

// The height of the text wrapped to the width, with 100000 as an unbounded height. Empty text
// takes no room.
int wrappedHeight(QPainter &canvas, const QFont &font, int width, const QString &text)
{
    if (text.isEmpty())
        return 0;
    canvas.setFont(font);
    return canvas.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
}

} // namespace

TMenuPaintStyle MenuPaintStyleFromSettings(int portions)
{
    TMenuPaintStyle style;
    style.Portions = portions;
    style.Show = Settings.MenuShow;
    // A CaloricScale of 1 selects kilocalories; any other value gives kilojoules.
    style.Kilocalories = Settings.CaloricScale == 1;
    style.ShowKind = Settings.RecipeView.ShowKind;
    return style;
}

QString MenuExtraText(const TRecipe &recipe, const TMenuPaintStyle &style)
{
    QString text;
    const auto add = [&text](const QString &line) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += line;
    };
    if (style.Show.testFlag(TMenuShowItem::Supplements))
        add(recipe.PartsText());
    if (style.Show.testFlag(TMenuShowItem::Cost) && recipe.CostPerPortion() > 0)
        add(QStringLiteral("Preis: ") + GermanFormat::numberGrouped(style.Portions * recipe.CostPerPortion(), 2) +
            QStringLiteral(" €"));
    if (style.Show.testFlag(TMenuShowItem::CaloricValue) && recipe.CaloricValue() > 0) {
        add(style.Kilocalories ? QStringLiteral("Brennwert: ") +
                                     GermanFormat::numberGrouped(KJToKCal(recipe.CaloricValue()), 0) +
                                     QStringLiteral(" kCal / Portion")
                               : QStringLiteral("Brennwert: ") + GermanFormat::numberGrouped(recipe.CaloricValue(), 0) +
                                     QStringLiteral(" kJ / Portion"));
    }
    if (style.Show.testFlag(TMenuShowItem::Comment) && !recipe.Comment().isEmpty())
        add(recipe.Comment());
    return text;
}

TMenuPainter::TMenuPainter(const TMenuList &plan)
    : m_plan(plan)
{
}

const QList<QImage> &TMenuPainter::Images()
{
    // Built on first use. Index 0 is the day symbol and index 1 is the fourth default node image,
    // or a null image when there is none.
    static const QList<QImage> images{daySymbol(), DefaultNodeImages().value(3)};
    return images;
}

void TMenuPainter::PaintCell(QPainter &canvas, const QRect &rect, bool selected, const TMenuPaintStyle &style,
                             const TNodeData &node, int column)
{
    const bool day = MenuNodeKind(node) == TMenuNodeKind::Day;
    // Only menu rows look up an entry; an ID the plan does not know gives no entry and no recipe.
    const TMenuListItem *entry = day ? nullptr : m_plan.FindByID(node.ID);
    const TRecipe *recipe = entry ? entry->Recipe() : nullptr;

    QColor back = day ? Silver : QGuiApplication::palette().color(QPalette::Base);
    QColor fore = day ? QColor(Qt::black) : QGuiApplication::palette().color(QPalette::Text);
    // A selected cell may have both colours replaced.
    GetSelectionColors(back, fore, selected, style.Focused);

    // Saving and restoring keeps font, pen and brush changes off the caller's painter.
    canvas.save();
    canvas.fillRect(rect, back);
    canvas.setPen(fore);
    canvas.setBrush(Qt::NoBrush);
    const int height = rect.height();
    QRect inner = rect;
    // Only menu rows are indented in the date column, so they sit below their day.
    if (column == ColDate && !day)
        inner.setLeft(inner.left() + style.Indent);
    inner.adjust(2, 2, -2, -2);
    const QFont font = cellFont(style, false);

    if (column == ColDate) {
        paintDate(canvas, inner, height, node, entry, font);
    } else if (column == ColDish) {
        if (recipe) {
            paintDish(canvas, inner, height, *recipe, style, font);
        } else {
            // A menu without recipe shows the dish column's stored text on one line.
            canvas.setFont(font);
            canvas.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, node.Texts[ColDish]);
        }
    } else if (column == ColPicture && recipe) {
        const QImage &picture = fittedPicture(*recipe);
        if (!picture.isNull()) {
            // The picture box is centred in the cell, the fitted picture in the box.
            const int x = rect.left() + (rect.width() - PictureWidth) / 2 + (PictureWidth - picture.width()) / 2;
            const int y = rect.top() + (height - PictureHeight) / 2 + (PictureHeight - picture.height()) / 2;
            canvas.drawImage(x, y, picture);
        }
    }
    canvas.restore();
}

// The date cell width a row needs. Days need their bold date. Menus need the wider of the bold
// date with its colon and the course name in the normal font. For a text of 60 this gives 4 + 20 +
// 60 + 1 = 85.
int TMenuPainter::DateCellWidth(const TMenuPaintStyle &style, const TNodeData &node) const
{
    const QFont font = cellFont(style, false);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    int text = 0;
    if (MenuNodeKind(node) == TMenuNodeKind::Day) {
        text = boldMetrics.horizontalAdvance(node.Texts[ColDate]);
    } else {
        text = boldMetrics.horizontalAdvance(node.Texts[ColDate] + QLatin1Char(':'));
        if (const TMenuListItem *entry = m_plan.FindByID(node.ID))
            text = std::max(text, QFontMetrics(font).horizontalAdvance(RecipeTypeName(entry->Course())));
    }
    // The cell's inner margins on both sides, the symbol and a pixel of air.
    return 2 * 2 + SymbolGap + text + 1;
}

void TMenuPainter::paintDate(QPainter &canvas, QRect rect, int height, const TNodeData &node,
                             const TMenuListItem *entry, const QFont &font)
{
    // The row's full height centres the symbol, measured from the inner rect's top. A row 40 high
    // gives 12, so the symbol's top is 11 below the inner top.
    const int half = (height - ImageListHeight) / 2;
    const int symbolTop = rect.top() + half - 1;
    const TRecipe *recipe = entry ? entry->Recipe() : nullptr;
    if (MenuNodeKind(node) == TMenuNodeKind::Day) {
        canvas.drawImage(rect.left(), symbolTop, Images().at(0));
    } else if (const TRecipeGroup *group = recipe ? recipe->MainGroup() : nullptr) {
        group->DrawIcon(canvas, rect.left(), symbolTop);
    }
    rect.setLeft(rect.left() + SymbolGap);
    QFont bold = font;
    bold.setBold(true);
    if (MenuNodeKind(node) == TMenuNodeKind::Day) {
        canvas.setFont(bold);
        canvas.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, node.Texts[ColDate]);
        return;
    }
    // The menu's date cell is split in halves. The date with its colon sits at the bottom of the
    // upper half, and the course at the top of the lower half, so they meet in the middle.
    QRect upper = rect;
    upper.setHeight(rect.height() / 2);
    canvas.setFont(bold);
    canvas.drawText(upper, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, node.Texts[ColDate] + QLatin1Char(':'));
    if (entry) {
        canvas.setFont(font);
        canvas.drawText(upper.translated(0, upper.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                        RecipeTypeName(entry->Course()));
    }
}

void TMenuPainter::paintDish(QPainter &canvas, const QRect &rect, int height, const TRecipe &recipe,
                             const TMenuPaintStyle &style, const QFont &font)
{
    TExportSettings nameOptions;
    nameOptions.ShowKind = style.ShowKind;
    const QString name = RecipeListName(recipe, QString(), nameOptions);
    QFont bold = font;
    bold.setBold(true);
    const int nameHeight = wrappedHeight(canvas, bold, rect.width(), name);
    // The extra lines are built only when any of them is switched on.
    const bool anyOption = style.Show != TMenuShow();
    const QString extra = anyOption ? MenuExtraText(recipe, style) : QString();
    const int extraHeight = wrappedHeight(canvas, font, rect.width(), extra);
    const int offset = anyOption ? (height - nameHeight - extraHeight) / 2 : (height - nameHeight) / 2;

    canvas.setFont(bold);
    canvas.drawText(rect.translated(0, offset), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, name);
    if (!extra.isEmpty()) {
        canvas.setFont(font);
        canvas.drawText(rect.translated(0, offset + nameHeight + NameGap),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, extra);
    }
}

const QImage &TMenuPainter::fittedPicture(const TRecipe &recipe)
{
    // A picture read from a file is decoded each time it is asked for, so it
    // is asked for only when it is another one.
    const TRecipeImage *main = recipe.GetImage(recipe.MainImageIndex());
    const quint64 key = main ? main->PictureKey() : 0;
    // A recipe's first use adds its cache entry. The picture is read and fitted again only when
    // the main picture's key differs from the stored one.
    TFittedPicture &fitted = m_pictures[&recipe];
    if (fitted.SourceKey != key) {
        fitted.SourceKey = key;
        fitted.Picture = QImage();
        if (const QImage source = main ? main->Picture() : QImage(); !source.isNull()) {
            // The source is fitted into a picture box of fixed size. A recipe without readable
            // picture keeps an empty picture and PaintCell draws nothing.
            fitted.Picture = QImage(PictureWidth, PictureHeight, QImage::Format_RGB888);
            CopyPictureFitted(source, fitted.Picture);
        }
    }
    return fitted.Picture;
}

// Cache entries are keyed by recipe pointer. Each one whose recipe no entry of the plan uses is
// dropped.
void TMenuPainter::DropUnusedPictures()
{
    std::unordered_set<const TRecipe *> used;
    for (int i = 0; i < m_plan.Count(); ++i)
        used.insert(m_plan.Items(i)->Recipe());
    std::erase_if(m_pictures, [&used](const auto &entry) { return !used.contains(entry.first); });
}

// Rows painted for documents are never drawn as selected. Each cell starts where the previous
// column's width ends.
void TMenuPainter::PaintRow(const TNodeData &node, QPainter &canvas, const QRect &rect, const TMenuPaintStyle &style)
{
    int left = rect.left();
    for (int column = 0; column < MenuColumnCount; ++column) {
        const int width = style.ColumnWidths[std::size_t(column)];
        PaintCell(canvas, QRect(left, rect.top(), width, rect.height()), false, style, node, column);
        left += width;
    }
}

void TMenuPainter::PaintDayBlock(const TNodeTreeModel &tree, const QModelIndex &day, QPainter &canvas,
                                 const QRect &rect, const TMenuPaintStyle &style)
{
    int top = rect.top();
    const auto paintNode = [&](const QModelIndex &node) {
        // Each row takes the tree's own node height, so the block's rows match the window's and
        // top moves down by each height.
        const int height = tree.NodeHeight(node);
        PaintRow(*NodeDataOf(node), canvas, QRect(rect.left(), top, rect.width(), height), style);
        top += height;
    };
    const auto paintDay = [&](const QModelIndex &node) {
        paintNode(node);
        for (int row = 0; row < tree.rowCount(node); ++row)
            paintNode(tree.index(row, 0, node));
    };
    if (day.isValid()) {
        paintDay(day);
        return;
    }
    // An invalid day paints every day with its menus, one after another.
    for (int row = 0; row < tree.rowCount(); ++row)
        paintDay(tree.index(row, 0));
}
