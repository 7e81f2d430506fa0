/*
 * Tests the menu painter, which draws a day row with its menu rows into a QPainter, and the
 * builder of a menu's extra text. Images are first filled with a marker colour, so pixels the
 * painter never touched stay recognisable. Day rows come out silver and menu rows in the palette's
 * Base colour. The probe points imply an 18-pixel day row and a 94-pixel menu row. Each test fills
 * its own tree from the plan that the MealPlanTest data holds.
 */
#include "MealPlanTestSupport.h"

#include "plans/MenuPainter.h"
#include "plans/MenuTree.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace {

// Expected fill of a day row.
const QColor Silver(192, 192, 192);
// Pre-fill for images, so pixels left unpainted keep this colour.
const QColor Untouched(255, 0, 255);

struct MenuPainterTest : MealPlanTest {
    TMenuTreeModel tree;
    TMenuPainter painter{data.MenuList()};

    [[nodiscard]] static QColor window() { return QGuiApplication::palette().color(QPalette::Base); }
    // A one-colour picture, so any pixel of its fitted copy shows that colour.
    static QImage picture(const QColor &color)
    {
        QImage image(240, 180, QImage::Format_RGB32);
        image.fill(color);
        return image;
    }
    // Paints one day block, or, with an invalid index as the second call of the first test shows,
    // every day one below the other, into a 600-wide image.
    QImage paintDay(const QModelIndex &day, int height)
    {
        QImage image(600, height, QImage::Format_RGB32);
        image.fill(Untouched);
        QPainter canvas(&image);
        painter.PaintDayBlock(tree, day, canvas, image.rect(), TMenuPaintStyle());
        return image;
    }
};

struct ExtraTextCase {
    const char *Name;
    TMenuShow Show;
    bool Kilocalories;
    const char *Expected;
};

} // namespace

TEST_F(MenuPainterTest, DayBlockPaintsTheDayRowAndItsMenusOneBelowTheOther)
{
    TRecipe *withPicture = addRecipe(QStringLiteral("Auflauf"));
    withPicture->SetPicture(picture(Qt::red));
    const TRecipe *without = addRecipe(QStringLiteral("Suppe"));
    addEntry(withPicture, day(2025, 3, 5), TMeal::Lunch);
    addEntry(without, day(2025, 3, 5), TMeal::Supper);
    addEntry(without, day(2025, 3, 6), TMeal::Supper);
    tree.Fill(data.MenuList(), QString());

    // Height 206 = 18 for the day row + 2 × 94 for its two menus.
    const QImage image = paintDay(tree.index(0, 0), 206);
    // Column 2 (from 290) holds nothing in a day row and the picture in a menu row.
    EXPECT_EQ(image.pixelColor(400, 0), Silver);
    // The day row covers y 0 to 17, and the first menu row starts at 18.
    EXPECT_EQ(image.pixelColor(400, 17), Silver);
    EXPECT_EQ(image.pixelColor(400, 18), window());
    // 18 + 47 is the vertical middle of the first 94-pixel menu row, and x 354 lies in the picture
    // column.
    EXPECT_EQ(image.pixelColor(354, 18 + 47), QColor(Qt::red)) << "the picture centred in its cell";
    EXPECT_EQ(image.pixelColor(400, 111), window());
    EXPECT_EQ(image.pixelColor(354, 112 + 47), window()) << "the second menu has no picture";
    EXPECT_EQ(image.pixelColor(400, 205), window());
    // Nothing is painted at x 500, so the last column ends before it.
    EXPECT_EQ(image.pixelColor(500, 100), Untouched) << "the row ends after the last column";

    // Two day rows and three menu rows: 2 × 18 + 3 × 94 = 318. The second day row starts at 18 + 2
    // × 94 = 206.
    const QImage all = paintDay(QModelIndex(), 2 * 18 + 3 * 94);
    EXPECT_EQ(all.pixelColor(400, 206), Silver) << "the second day follows the first";
    EXPECT_EQ(all.pixelColor(400, 206 + 18), window());
}

TEST_F(MenuPainterTest, ChangedPictureIsFittedAgain)
{
    TRecipe *recipe = addRecipe(QStringLiteral("Auflauf"));
    recipe->SetPicture(picture(Qt::red));
    addEntry(recipe, day(2025, 3, 5), TMeal::Lunch);
    tree.Fill(data.MenuList(), QString());
    const QModelIndex day = tree.index(0, 0);
    // 112 = 18 + 94. Painting twice with the same picture must show it both times, and after
    // SetPicture the new colour must appear, so the fitted copy is not reused once the picture
    // changes.
    EXPECT_EQ(paintDay(day, 112).pixelColor(354, 65), QColor(Qt::red));
    EXPECT_EQ(paintDay(day, 112).pixelColor(354, 65), QColor(Qt::red));
    recipe->SetPicture(picture(Qt::blue));
    EXPECT_EQ(paintDay(day, 112).pixelColor(354, 65), QColor(Qt::blue));
}

TEST_F(MenuPainterTest, SelectedRowsTakeTheSelectionColours)
{
    addEntry(addRecipe(QStringLiteral("Suppe")), day(2025, 3, 5), TMeal::Lunch);
    tree.Fill(data.MenuList(), QString());
    QImage image(100, 18, QImage::Format_RGB32);
    QPainter canvas(&image);
    TMenuPaintStyle style;
    // A selected cell is filled with Highlight while the view has focus and with Button when it
    // has none.
    for (const bool focused : {true, false}) {
        style.Focused = focused;
        painter.PaintCell(canvas, image.rect(), true, style, *NodeDataOf(tree.index(0, 0)), ColPicture);
        EXPECT_EQ(image.pixelColor(50, 9),
                  QGuiApplication::palette().color(focused ? QPalette::Highlight : QPalette::Button));
    }
}

TEST_F(MenuPainterTest, ExtraTextHoldsTheLinesTheOptionsAsk)
{
    // Worked: 2.5 × 3 portions gives "7,50 €". The energy is shown per portion, not for three:
    // 4186.8 kJ rounds to "4.187 kJ", and 4186.8 / 4.1868 gives "1.000 kCal". Numbers use the
    // German separators.
    TRecipe *recipe = addRecipe(QStringLiteral("Auflauf"), 2.5, 4186.8);
    recipe->SetComment(QStringLiteral("Am Vortag vorbereiten"));
    const ExtraTextCase cases[] = {
        {"price for three portions", TMenuShowItem::Cost, false, "Preis: 7,50 €"},
        {"energy in kcal", TMenuShowItem::CaloricValue, true, "Brennwert: 1.000 kCal / Portion"},
        {"energy in kJ", TMenuShowItem::CaloricValue, false, "Brennwert: 4.187 kJ / Portion"},
        {"lines in order", TMenuShowItem::Comment | TMenuShowItem::Cost, false,
         "Preis: 7,50 €\nAm Vortag vorbereiten"},
        {"empty side dishes add no line", TMenuShowItem::Supplements | TMenuShowItem::Cost, false, "Preis: 7,50 €"},
        {"nothing asked", TMenuShow(), false, ""},
    };
    for (const ExtraTextCase &c : cases) {
        TMenuPaintStyle style;
        style.Portions = 3;
        style.Show = c.Show;
        style.Kilocalories = c.Kilocalories;
        EXPECT_EQ(MenuExtraText(*recipe, style), QString::fromUtf8(c.Expected)) << c.Name;
    }
    // A recipe without cost or energy yields empty text even when both are asked for.
    TMenuPaintStyle style;
    style.Show = TMenuShowItem::Cost | TMenuShowItem::CaloricValue;
    EXPECT_EQ(MenuExtraText(*addRecipe(QStringLiteral("Wasser")), style), QString()) << "no cost, no energy";
}
