/*
 * Checks the painters for owner-drawn list entries of foods, dealers, food groups, recipe groups
 * and origins. Each test paints an entry into a 200 x 24 image with Paint. It then compares single
 * pixels, or the whole image, against one painted by hand with the steps the entry should take.
 * Colours come from the application palette, so the expected images follow whatever palette is
 * active. FoodTable builds a food list wired to its group and dealer lists, and RecipeReferences
 * builds a recipe group and an origin. Both use BlueSymbol, whose known colour and left-out corner
 * let pixel checks locate the symbol.
 */
#include "store/ListItemPainters.h"

#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Origin.h"
#include "model/RecipeGroup.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The expected images draw text with these flags, so they must equal the painters' own flags for
// whole-image comparisons to hold.
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
const QColor SymbolBlue(0, 0, 255);
const QColor GroupColor(200, 150, 100);

QColor Role(QPalette::ColorRole role)
{
    return QGuiApplication::palette().color(role);
}

QImage Paint(const std::function<void(QPainter &)> &draw)
{
    // Filled white first, so any pixel a painter leaves alone stays white and shows up in
    // comparisons.
    QImage image(200, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter);
    // Ending the painter before the image is returned finishes all drawing into it.
    painter.end();
    return image;
}

// A blue 16 x 16 symbol; its lower left pixel names the colour left out.
QImage BlueSymbol()
{
    QImage symbol(16, 16, QImage::Format_RGB32);
    symbol.fill(SymbolBlue);
    // Magenta differs from the blue and from every background the tests expect, so checks at this
    // spot see the background.
    symbol.setPixelColor(0, 15, QColor(255, 0, 255));
    return symbol;
}

// A food table with one coloured group, one food in it and one dealer.
struct FoodTable : ::testing::Test {
    TFoodGroupList groups;
    TDealerList dealers;
    TFoodList foods;
    TFoodGroup *group = nullptr;
    TFood *food = nullptr;
    TDealer *dealer = nullptr;

    void SetUp() override
    {
        // The food list is given its group and dealer lists before any food is added.
        foods.SetGroups(&groups);
        foods.SetDealers(&dealers);
        group = groups.Add();
        group->SetName(QStringLiteral("Obst"));
        group->SetColor(GroupColor);
        group->SetIcon(BlueSymbol());
        food = foods.Add();
        food->SetName(QStringLiteral("Apfel"));
        food->SetGroup(group);
        dealer = dealers.Add();
        dealer->SetName(QStringLiteral("Hofladen"));
    }
};

// One recipe group and one origin, both with the blue symbol.
struct RecipeReferences : ::testing::Test {
    static inline const QColor SoupColor{210, 180, 140};
    TRecipeGroupList groups;
    TOriginList origins;
    TRecipeGroup *soups = nullptr;
    TOrigin *origin = nullptr;

    void SetUp() override
    {
        soups = groups.Add();
        soups->SetName(QStringLiteral("Suppen"));
        soups->SetColor(SoupColor);
        soups->SetIcon(BlueSymbol());
        origin = origins.Add();
        origin->SetName(QStringLiteral("Italien"));
        origin->SetFlag(BlueSymbol());
    }
};

} // namespace

TEST_F(FoodTable, FoodBackgroundFollowsGroupAndSelection)
{
    struct Case {
        TOwnerDrawState state;
        bool focused;
        QColor back;
    };
    // Unselected entries take the group colour. Selected ones take the button colour when the list
    // lacks focus and the highlight colour when it has focus.
    const Case cases[] = {
        {{}, true, GroupColor},
        {TOwnerDrawStateFlag::odSelected, false, Role(QPalette::Button)},
        {TOwnerDrawStateFlag::odSelected, true, Role(QPalette::Highlight)},
    };
    for (const Case &c : cases) {
        const QImage image = Paint([&](QPainter &p) { DrawFoodItem(p, QRect(0, 0, 200, 24), c.state, false, food, {}, c.focused); });
        // Right and bottom edge pixels show the background across the whole entry.
        EXPECT_EQ(image.pixelColor(199, 0), c.back) << int(c.state) << c.focused;
        EXPECT_EQ(image.pixelColor(0, 23), c.back);
        // The symbol two pixels from the left and one below the top.
        EXPECT_EQ(image.pixelColor(2, 1), SymbolBlue);
        // The symbol's bottom right: 2 + 15 across and 1 + 15 down.
        EXPECT_EQ(image.pixelColor(17, 16), SymbolBlue);
        // Just right of the symbol, where the background shows again.
        EXPECT_EQ(image.pixelColor(18, 10), c.back);
        EXPECT_EQ(image.pixelColor(2, 16), c.back); // the symbol's left-out colour
    }
}

TEST_F(FoodTable, FoodWithoutGroupOrFoodIsOnTheWindowColour)
{
    TFood *loose = foods.Add();
    loose->SetName(QStringLiteral("Salz"));
    // The casts give both list members one type; the null case stands for no food at all.
    for (const TFood *shown : {static_cast<const TFood *>(loose), static_cast<const TFood *>(nullptr)}) {
        // In both cases the given text is drawn, not the food's name, at x 22 on the base colour
        // and without a symbol.
        const QImage image = Paint([&](QPainter &p) { DrawFoodItem(p, QRect(0, 0, 200, 24), {}, false, shown, QStringLiteral("Alle"), false); });
        const QImage expected = Paint([&](QPainter &p) {
            p.fillRect(QRect(0, 0, 200, 24), Role(QPalette::Base));
            p.setPen(Role(QPalette::Text));
            p.drawText(QRect(22, 0, 176, 24), TextFlags, QStringLiteral("Alle"));
        });
        EXPECT_EQ(image, expected) << (shown != nullptr);
    }
}

TEST_F(FoodTable, FoodNameAndStockText)
{
    struct Case {
        TStockUnit unit;
        TSubstanceCharacter character;
        double stock;
        double minStock;
        const char *stockText;
    };
    // A minimum stock once set cannot go back to none (-1), so those cases come first.
    const Case cases[] = {
        {TStockUnit::Gram, TSubstanceCharacter::chSolid, 0, -1, "0 g"},
        {TStockUnit::Kilogram, TSubstanceCharacter::chFluid, 2.5, -1, "2,5 l"},
        {TStockUnit::Gram, TSubstanceCharacter::chSolid, 1234.5, 500, "1.234,5 / 500 g"},
        {TStockUnit::Gram, TSubstanceCharacter::chSolid, 1500, 250.5, "1.500 / 250,5 g"},
        {TStockUnit::Kilogram, TSubstanceCharacter::chFluid, 3, 1.5, "3 / 1,5 l"},
        {TStockUnit::Pieces, TSubstanceCharacter::chSolid, 12, 4, "12 / 4"},
    };
    for (const Case &c : cases) {
        // Stock unit and character together pick the unit text: kilograms of a fluid show as l,
        // and pieces show no unit.
        food->SetStockUnit(c.unit);
        food->SetCharacter(c.character);
        food->SetStock(c.stock);
        food->SetMinStock(c.minStock);
        // With this flag set to true, the stock text is drawn right-aligned over the same
        // rectangle as the name.
        const QImage image = Paint([&](QPainter &p) { DrawFoodItem(p, QRect(0, 0, 200, 24), {}, true, food, {}, false); });
        const QImage expected = Paint([&](QPainter &p) {
            p.fillRect(QRect(0, 0, 200, 24), GroupColor);
            // The group symbol two pixels in and one down, as the pixel test above found.
            group->DrawIcon(p, 2, 1);
            p.setPen(Role(QPalette::Text));
            p.drawText(QRect(22, 0, 176, 24), TextFlags, QStringLiteral("Apfel"));
            p.drawText(QRect(22, 0, 176, 24), Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(c.stockText));
        });
        EXPECT_EQ(image, expected) << c.stockText;
    }
}

TEST_F(FoodTable, DealerDetailsFollowTheBoldName)
{
    struct Case {
        const char *street;
        const char *number;
        const char *city;
        const char *details; // nullptr: none shown
    };
    // Street and number are joined by a blank, and a comma comes before the city. An empty number
    // still leaves its blank, and a number alone shows no details.
    const Case cases[] = {
        {"", "", "Berlin", "(Berlin)"},
        {"Hauptstraße", "5", "", "(Hauptstraße 5)"},
        {"Hauptstraße", "", "Köln", "(Hauptstraße , Köln)"},
        {"Am Markt", "3a", "Bonn", "(Am Markt 3a, Bonn)"},
        {"", "7", "", nullptr},
    };
    for (const Case &c : cases) {
        dealer->SetStreet(QString::fromUtf8(c.street));
        dealer->SetHouseNumber(QString::fromUtf8(c.number));
        dealer->SetCity(QString::fromUtf8(c.city));
        const QImage image = Paint([&](QPainter &p) { DrawDealerItem(p, QRect(0, 0, 200, 24), {}, true, {}, dealer); });
        const QImage expected = Paint([&](QPainter &p) {
            p.fillRect(QRect(0, 0, 200, 24), Role(QPalette::Base));
            p.setPen(Role(QPalette::Text));
            QFont bold = p.font();
            bold.setBold(true);
            const QFont normal = p.font();
            p.setFont(bold);
            p.drawText(QRect(22, 2, 176, 20), TextFlags, QStringLiteral("Hofladen"));
            if (c.details) {
                // The details start after the width of the bold name plus one blank.
                const int left = 22 + QFontMetrics(bold, p.device()).horizontalAdvance(QStringLiteral("Hofladen "));
                p.setFont(normal);
                // The details end two pixels before the entry's right edge.
                p.drawText(QRect(left, 2, 198 - left, 20), TextFlags, QString::fromUtf8(c.details));
            }
        });
        EXPECT_EQ(image, expected) << c.street << '|' << c.city;
    }
}

TEST_F(FoodTable, DealerWithoutDetailsOrWithoutDealer)
{
    dealer->SetCity(QStringLiteral("Berlin"));
    dealer->SetLogo(BlueSymbol());
    // With false as the fourth argument only the name is drawn, and the text x is not used while a
    // dealer is given.
    const QImage plain = Paint([&](QPainter &p) { DrawDealerItem(p, QRect(0, 0, 200, 24), TOwnerDrawStateFlag::odSelected, false, QStringLiteral("x"), dealer); });
    const QImage expected = Paint([&](QPainter &p) {
        p.fillRect(QRect(0, 0, 200, 24), Role(QPalette::Highlight));
        dealer->DrawLogo(p, 2, 4); // 2 + (20 - 16) / 2
        p.setPen(Role(QPalette::HighlightedText));
        p.drawText(QRect(22, 2, 176, 20), TextFlags, QStringLiteral("Hofladen"));
    });
    EXPECT_EQ(plain, expected);

    // Without a dealer, the given text is drawn in bold where the name would stand, with no
    // details.
    const QImage none = Paint([](QPainter &p) { DrawDealerItem(p, QRect(0, 0, 200, 24), {}, true, QStringLiteral("(kein Händler)"), nullptr); });
    const QImage expectedNone = Paint([](QPainter &p) {
        p.fillRect(QRect(0, 0, 200, 24), Role(QPalette::Base));
        p.setPen(Role(QPalette::Text));
        QFont bold = p.font();
        bold.setBold(true);
        p.setFont(bold);
        p.drawText(QRect(22, 2, 176, 20), TextFlags, QStringLiteral("(kein Händler)"));
    });
    EXPECT_EQ(none, expectedNone);
}

TEST_F(FoodTable, SelectedFoodGroupShowsAFrameAroundItsColour)
{
    const QImage image = Paint([&](QPainter &p) { DrawFoodGroupItem(p, QRect(0, 0, 200, 24), TOwnerDrawStateFlag::odSelected, {}, group); });
    const QColor highlight = Role(QPalette::Highlight);
    // A two pixel highlight frame surrounds the group colour: rows 0 and 1 and column 198 belong
    // to the frame, while row 2 and column 197 lie inside it.
    EXPECT_EQ(image.pixelColor(190, 0), highlight);
    EXPECT_EQ(image.pixelColor(190, 1), highlight);
    EXPECT_EQ(image.pixelColor(190, 2), GroupColor);
    EXPECT_EQ(image.pixelColor(197, 12), GroupColor);
    EXPECT_EQ(image.pixelColor(198, 12), highlight);
    EXPECT_EQ(image.pixelColor(190, 22), highlight);
    // The symbol is centred in the whole entry, over the frame.
    EXPECT_EQ(image.pixelColor(0, 4), SymbolBlue);
    EXPECT_EQ(image.pixelColor(15, 19), SymbolBlue);
    // Just above the symbol, the group colour shows.
    EXPECT_EQ(image.pixelColor(8, 3), GroupColor);

    const QImage expected = Paint([&](QPainter &p) {
        p.fillRect(QRect(0, 0, 200, 24), GroupColor);
        group->DrawIcon(p, 0, 4);
        p.setPen(Qt::black);
        p.drawText(QRect(20, 0, 180, 24), TextFlags, QStringLiteral("Obst"));
    });
    // Unselected, the same entry has no frame and shows the group's name in black at x 20; the
    // given text x is not used when a group is given.
    EXPECT_EQ(Paint([&](QPainter &p) { DrawFoodGroupItem(p, QRect(0, 0, 200, 24), {}, QStringLiteral("x"), group); }), expected);
}

TEST(ItemPainters, EntryWithoutGroupShowsTheTextOnTheWindowColour)
{
    // Without a group, the given text is drawn on the base colour, still in black and at x 20.
    const QImage image = Paint([](QPainter &p) { DrawFoodGroupItem(p, QRect(0, 0, 200, 24), {}, QStringLiteral("Alle"), nullptr); });
    const QImage expected = Paint([](QPainter &p) {
        p.fillRect(QRect(0, 0, 200, 24), Role(QPalette::Base));
        p.setPen(Qt::black);
        p.drawText(QRect(20, 0, 180, 24), TextFlags, QStringLiteral("Alle"));
    });
    EXPECT_EQ(image, expected);
}

TEST(ItemPainters, PainterStateIsLeftAsFound)
{
    QImage image(50, 20, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setPen(QColor(1, 2, 3));
    QFont font = painter.font();
    font.setItalic(true);
    painter.setFont(font);
    // The selected dealer call draws bold text in the highlighted text colour. Afterwards the
    // caller's pen colour and italic font must be back, and bold must be off.
    DrawDealerItem(painter, QRect(0, 0, 50, 20), TOwnerDrawStateFlag::odSelected, true, QStringLiteral("x"), nullptr);
    DrawFoodGroupItem(painter, QRect(0, 0, 50, 20), {}, QStringLiteral("x"), nullptr);
    EXPECT_EQ(painter.pen().color(), QColor(1, 2, 3));
    EXPECT_TRUE(painter.font().italic());
    EXPECT_FALSE(painter.font().bold());
}

TEST_F(RecipeReferences, RecipeGroupLikeFoodGroup)
{
    // Same layout as a food group entry: symbol at (0, 4) and name in black at x 20 on the group
    // colour.
    const QImage image = Paint([&](QPainter &p) { DrawRecipeGroupItem(p, QRect(0, 0, 200, 24), {}, QStringLiteral("x"), soups); });
    const QImage expected = Paint([&](QPainter &p) {
        p.fillRect(QRect(0, 0, 200, 24), SoupColor);
        soups->DrawIcon(p, 0, 4);
        p.setPen(Qt::black);
        p.drawText(QRect(20, 0, 180, 24), TextFlags, QStringLiteral("Suppen"));
    });
    EXPECT_EQ(image, expected);

    const QImage selected = Paint([&](QPainter &p) { DrawRecipeGroupItem(p, QRect(0, 0, 200, 24), TOwnerDrawStateFlag::odSelected, {}, soups); });
    // When selected, the same two pixel frame appears around the group colour, with the symbol
    // still at (0, 4).
    EXPECT_EQ(selected.pixelColor(190, 1), Role(QPalette::Highlight));
    EXPECT_EQ(selected.pixelColor(190, 2), SoupColor);
    EXPECT_EQ(selected.pixelColor(0, 4), SymbolBlue);
}

TEST_F(RecipeReferences, OriginWithItsCentredFlag)
{
    struct Case {
        TOwnerDrawState state;
        const TOrigin *origin;
        QColor back;
        QColor fore;
        QString text;
    };
    // The origin's own name replaces the given text; a null origin shows the given text with no
    // flag.
    const Case cases[] = {
        {{}, origin, Role(QPalette::Base), Role(QPalette::Text), QStringLiteral("Italien")},
        {TOwnerDrawStateFlag::odSelected, origin, Role(QPalette::Highlight), Role(QPalette::HighlightedText), QStringLiteral("Italien")},
        {{}, nullptr, Role(QPalette::Base), Role(QPalette::Text), QStringLiteral("(ohne)")},
    };
    for (const Case &c : cases) {
        const QImage image = Paint([&](QPainter &p) { DrawOriginItem(p, QRect(0, 0, 200, 24), c.state, QStringLiteral("(ohne)"), c.origin); });
        const QImage expected = Paint([&](QPainter &p) {
            p.fillRect(QRect(0, 0, 200, 24), c.back);
            if (c.origin)
                c.origin->Draw(p, 2, 4);
            p.setPen(c.fore);
            p.drawText(QRect(22, 0, 176, 24), TextFlags, c.text);
        });
        EXPECT_EQ(image, expected) << c.text.toStdString();
    }
    const QImage flagged = Paint([&](QPainter &p) { DrawOriginItem(p, QRect(0, 0, 200, 24), {}, {}, origin); });
    // (2, 4) and (17, 18) lie on the flag, and (10, 3) lies just above it on the base colour.
    EXPECT_EQ(flagged.pixelColor(2, 4), SymbolBlue);
    EXPECT_EQ(flagged.pixelColor(17, 18), SymbolBlue);
    EXPECT_EQ(flagged.pixelColor(10, 3), Role(QPalette::Base));
}
