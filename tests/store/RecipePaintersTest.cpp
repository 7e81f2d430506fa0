/*
 * Paints recipe list entries with DrawRecipeItem into a white image and compares them with images
 * painted by hand. An entry is a fill in the recipe's first group colour or a palette colour, the
 * group icon at (2, 1), and the text from x 22 onwards. The recipe view options are copied before
 * each test and restored after it.
 */
#include "RecipeFixture.h"

#include "store/ListItemPainters.h"

#include "util/Settings.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <functional>

namespace {

constexpr int RecipeTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
const QRect RecipeEntry(0, 0, 200, 24);

QColor RecipeRole(QPalette::ColorRole role)
{
    return QGuiApplication::palette().color(role);
}

// Unpainted pixels stay white, and painter.end() finishes drawing before the image is returned.
QImage PaintRecipe(const std::function<void(QPainter &)> &draw)
{
    QImage image(RecipeEntry.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter);
    painter.end();
    return image;
}

// The recipe view's options are program-wide; each test sets what it needs.
struct RecipePainters : RecipeFixture {
    // Copied when the fixture is built, before the test changes it.
    TExportSettings savedView = Settings.RecipeView;
    void TearDown() override { Settings.RecipeView = savedView; }
};

} // namespace

// With a recipe, its name is drawn rather than the label "x", and ShowKind prefixes the kind of
// its first group, joined by " - ". The text rect runs from x 22 to 198, 2 pixels short of the
// right edge.
TEST_F(RecipePainters, RecipeIsNamedAsTheRecipeViewAsks)
{
    for (bool showKind : {true, false}) {
        Settings.RecipeView.ShowKind = showKind;
        const QImage image = PaintRecipe([&](QPainter &p) { DrawRecipeItem(p, RecipeEntry, {}, recipe, QStringLiteral("x"), true); });
        const QImage expected = PaintRecipe([&](QPainter &p) {
            p.fillRect(RecipeEntry, SoupColor);
            soups->DrawIcon(p, 2, 1);
            p.setPen(RecipeRole(QPalette::Text));
            p.drawText(QRect(22, 0, 176, 24), RecipeTextFlags,
                       showKind ? QStringLiteral("Eintopf - Linsensuppe") : QStringLiteral("Linsensuppe"));
        });
        EXPECT_EQ(image, expected) << showKind;
        // (9, 8) lies inside the icon drawn at (2, 1), so it must show the icon's blue.
        EXPECT_EQ(image.pixelColor(9, 8), SymbolBlue);
    }
}

// The background fills the whole entry, corners included. It is the first group's colour normally,
// Highlight when selected and focused, Button when selected without focus, and Base for a recipe
// without a group or for no recipe at all.
TEST_F(RecipePainters, RecipeBackgroundFollowsMainGroupAndSelection)
{
    TRecipe *loose = recipes.Add();
    loose->SetName(QStringLiteral("Brot"));
    struct Case {
        const TRecipe *recipe;
        TOwnerDrawState state;
        bool focused;
        QColor back;
    };
    const Case cases[] = {
        {recipe, {}, false, SoupColor},
        {recipe, TOwnerDrawStateFlag::odSelected, true, RecipeRole(QPalette::Highlight)},
        {recipe, TOwnerDrawStateFlag::odSelected, false, RecipeRole(QPalette::Button)},
        {loose, {}, true, RecipeRole(QPalette::Base)},
        {nullptr, {}, true, RecipeRole(QPalette::Base)},
    };
    for (const Case &c : cases) {
        const QImage image = PaintRecipe([&](QPainter &p) { DrawRecipeItem(p, RecipeEntry, c.state, c.recipe, QStringLiteral("Alle"), c.focused); });
        EXPECT_EQ(image.pixelColor(199, 23), c.back);
        EXPECT_EQ(image.pixelColor(0, 0), c.back);
    }
    // With no recipe, the label is drawn at the same place, with no icon.
    const QImage none = PaintRecipe([](QPainter &p) { DrawRecipeItem(p, RecipeEntry, {}, nullptr, QStringLiteral("Alle"), false); });
    const QImage expected = PaintRecipe([](QPainter &p) {
        p.fillRect(RecipeEntry, RecipeRole(QPalette::Base));
        p.setPen(RecipeRole(QPalette::Text));
        p.drawText(QRect(22, 0, 176, 24), RecipeTextFlags, QStringLiteral("Alle"));
    });
    EXPECT_EQ(none, expected);
}
