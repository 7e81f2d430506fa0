/*
 * Checks the meal plan output of the HTML writer: the menu page laid out from a node tree of day
 * and entry rows, the week table, and the images the menu page links. The HtmlMealPlan fixture
 * fills the database's menu list with three entries. One entry's recipe is kept in a separate list
 * outside the database, so its row shows neither a group symbol nor a picture. Expected lines are
 * compared as whole strings, so the writer's tags, colours and German captions must match exactly.
 */
#include "HtmlFixture.h"

#include "model/MenuList.h"
#include "model/MenuListItem.h"
#include "platform/DateTimeValue.h"
#include "util/MealPlanRows.h"
#include "util/NodeData.h"

#include <QDate>

namespace {

// A plan for the week of Monday 29.12.2025: lentil soup for lunch on Monday,
// a dish whose recipe is gone for supper on Tuesday, pancakes for breakfast
// in the following week.
struct HtmlMealPlan : HtmlFixture {
    // Holds recipes that the database does not know, so a menu entry can point at a recipe missing
    // from it.
    TRecipeList otherRecipes;
    TMenuList &plan = data.MenuList();
    TRecipe *lentils = nullptr;
    TMenuListItem *lunch = nullptr;
    TMenuListItem *gone = nullptr;
    // A day number: adding 1 gives the next day and adding 7 the same weekday of the following
    // week, as the entries below use.
    const std::int32_t monday = std::int32_t(DateTimeValue::fromDate(QDate(2025, 12, 29)));

    void SetUp() override
    {
        HtmlFixture::SetUp();
        lentils = AddRecipe(QStringLiteral("Linsensuppe"), soups);
        lentils->SetCostPerPortion(2.5);
        // Identifiers are the clock plus the list's count: a count the
        // database does not reach keeps this recipe apart from its recipes.
        for (int i = 0; i < 5; ++i)
            otherRecipes.Add();
        TRecipe *goulash = otherRecipes.Add();
        goulash->SetName(QStringLiteral("Gulasch"));
        lunch = plan.Add(lentils, monday, TMeal::Lunch, TRecipeType::rtMainCourse);
        // Supper on Tuesday, pointing at the recipe outside the database.
        gone = plan.Add(goulash, monday + 1, TMeal::Supper, TRecipeType::rtMainCourse);
        plan.Add(AddRecipe(QStringLiteral("Pfannkuchen"), nullptr), monday + 7, TMeal::Breakfast,
                 TRecipeType::rtMainCourse);
        // Only the base name shows in the menu page title, which expects Speiseplan Woche 1
        // without folder or extension.
        data.SetMenuListFileName(QStringLiteral("/plaene/Woche 1.men"));
    }
};

TEST_F(HtmlMealPlan, MenuPageFollowsTheTreeWithDayRowsFullAndShortRows)
{
    // Makes entry rows show the price beneath the recipe name.
    Settings.MenuShow = TMenuShowItem::Cost;
    TNodeTreeModel tree;
    const QModelIndex day = tree.AddNode();
    NodeDataOf(day)->Kind = std::uint8_t(TMenuNodeKind::Day);
    NodeDataOf(day)->Texts[0] = QStringLiteral("Montag, 29.12.2025");
    for (const TMenuListItem *entry : {lunch, gone}) {
        const QModelIndex menu = tree.AddNode(day);
        NodeDataOf(menu)->Kind = std::uint8_t(TMenuNodeKind::Entry);
        // Entry nodes find their plan item through this ID.
        NodeDataOf(menu)->ID = entry->ID();
    }
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // The expected IMG tag says 120 x 90 for this 8 x 8 picture, so the size on the page does not
    // follow the picture's size.
    lentils->AddPicture(picture);
    QStringList lines;
    html.WriteMenuPage(plan, tree, settings, lines, 3);

    const QString font = QStringLiteral("<FONT FACE=\"Arial\" SIZE=\"3\">");
    EXPECT_TRUE(lines.contains(QStringLiteral("<TITLE>Speiseplan Woche 1</TITLE>")));
    const qsizetype table = lines.indexOf(QStringLiteral("<P><TABLE BORDER=\"0\">"));
    ASSERT_GE(table, 0);
    // First the day row, with the date symbol and the text spanning the other columns. Next the
    // lunch row, with group symbol, meal and type, name and price, and picture. Last the Gulasch
    // row, with the plain recipe symbol, only its name and an empty picture cell.
    EXPECT_EQ(lines.mid(table + 1, 4),
              QStringList({QStringLiteral("<TR><TD BGCOLOR=\"#DDDDDD\"><IMG width=\"16\" height=\"16\" border=\"0\" "
                                          "src=\"./Images/date.bmp\"></TD><TD COLSPAN=\"3\" BGCOLOR=\"#DDDDDD\">")
                               + font + QStringLiteral("Montag, 29.12.2025</FONT></TD></TR>"),
                           QStringLiteral("<TR><TD WIDTH=\"20\"><IMG width=\"16\" height=\"16\" border=\"0\" "
                                          "src=\"./Images/Suppen.bmp\"></TD><TD>")
                               + font + QStringLiteral("<b>Mittagessen:</b><br>Hauptspeise</FONT></TD><TD>") + font
                               + QStringLiteral("<b>Linsensuppe</b><br>Preis: 7,50 €</FONT></TD><TD><IMG width=\"120\" "
                                                "height=\"90\" border=\"0\" src=\"./Images/Linsensuppe.jpg\"></TD></TR>"),
                           QStringLiteral("<TR><TD WIDTH=\"20\"><IMG width=\"16\" height=\"16\" border=\"0\" "
                                          "src=\"./Images/recipe.bmp\"></TD><TD>")
                               + font + QStringLiteral("<b>Gulasch</b></FONT></TD><TD></TD></TR>"),
                           QStringLiteral("</TABLE></P>")}));

    // Only recipes with a picture get one written, so only they link one.
    const TMenuListItem *pancakes = plan.Items(plan.Count() - 1);
    // Confirms the last plan item is the pancakes before a row is added for it.
    ASSERT_EQ(pancakes->RecipeName(), QStringLiteral("Pfannkuchen"));
    // A third entry under the same day; its row becomes the last one before the table closes.
    const QModelIndex pancakeRow = tree.AddNode(day);
    NodeDataOf(pancakeRow)->Kind = std::uint8_t(TMenuNodeKind::Entry);
    NodeDataOf(pancakeRow)->ID = pancakes->ID();
    html.WriteMenuPage(plan, tree, settings, lines, 3);
    const QString row = lines.at(lines.indexOf(QStringLiteral("</TABLE></P>")) - 1);
    EXPECT_TRUE(row.contains(QStringLiteral("<b>Pfannkuchen</b>")));
    // An empty last cell, because the pancakes have no picture.
    EXPECT_TRUE(row.endsWith(QStringLiteral("</FONT></TD><TD></TD></TR>"))) << qPrintable(row);
}

TEST_F(HtmlMealPlan, WeekPageHasFiveDayColumnsAndRowsOnlyForMealsOfTheWeek)
{
    // With weekends left out, the header has five day columns, Monday to Friday.
    settings.IncludeWeekends = false;
    QStringList lines;
    // A time of day on Monday still selects that week; 29.12.2025 lies in the first calendar week
    // of 2026, as the title shows.
    html.WriteWeekPage(plan, lines, settings, monday + 0.75);

    EXPECT_TRUE(lines.contains(QStringLiteral("<TITLE>Speiseplan für die Woche 1/2026</TITLE>")));
    const qsizetype table = lines.indexOf(QStringLiteral("<P><TABLE BORDER=\"1\">"));
    ASSERT_GE(table, 0);
    const QString header = lines.at(table + 1);
    EXPECT_EQ(header.count(QStringLiteral("BGCOLOR=\"#DDDDDD\"")), 5);
    EXPECT_TRUE(header.startsWith(QStringLiteral("<TR><TD></TD><TD ALIGN=\"Center\" BGCOLOR=\"#DDDDDD\"><B><FONT FACE="
                                                 "\"Arial\" SIZE=\"6\">MONTAG</FONT><BR><FONT FACE=\"Arial\" "
                                                 "SIZE=\"3\">29.12.</FONT></B></TD>")));
    EXPECT_TRUE(header.contains(QStringLiteral("FREITAG")));
    EXPECT_FALSE(header.contains(QStringLiteral("SAMSTAG")));

    const QString cell = QStringLiteral("<TD ALIGN=\"Center\"><FONT FACE=\"Arial\" SIZE=\"3\">");
    const QString empty = cell + QStringLiteral("</FONT></TD>");
    // One row per meal that occurs in the week: lunch has the lentils under Monday and four empty
    // cells. There is no breakfast row, since the pancakes fall in the next week.
    EXPECT_EQ(lines.at(table + 2), QStringLiteral("<TR><TD ALIGN=\"Center\"><B><FONT FACE=\"Arial\" SIZE=\"3\">"
                                                  "Mittagessen</B></TD>")
                                       + cell + QStringLiteral("Linsensuppe<BR></FONT></TD>") + empty + empty + empty
                                       + empty + QStringLiteral("</TR>"));
    EXPECT_EQ(lines.at(table + 3), QStringLiteral("<TR><TD ALIGN=\"Center\"><B><FONT FACE=\"Arial\" SIZE=\"3\">"
                                                  "Abendessen</B></TD>")
                                       + empty + cell + QStringLiteral("Gulasch<BR></FONT></TD>") + empty + empty
                                       + empty + QStringLiteral("</TR>"));
    EXPECT_EQ(lines.at(table + 4), QStringLiteral("</TABLE></P>"));

    // Two weeks later no entry falls in the week, so the header is followed directly by the table
    // end.
    html.WriteWeekPage(plan, lines, settings, monday + 14);
    EXPECT_EQ(lines.at(lines.indexOf(QStringLiteral("<P><TABLE BORDER=\"1\">")) + 2), QStringLiteral("</TABLE></P>"));
}

TEST_F(HtmlMealPlan, MenuPicturesAreTheRecipePicturesAndWhiteBackedSymbols)
{
    lentils->AddPicture(Picture(60, 40, Qt::red));
    // The two 16 x 16 images become the date symbol and the plain recipe symbol.
    ASSERT_TRUE(html.WriteMenuImages(plan, Picture(16, 16, Qt::cyan), Picture(16, 16, Qt::gray), folder));
    const QImage symbol(FolderFile(QStringLiteral("Images/Suppen.bmp")));
    EXPECT_EQ(symbol.size(), QSize(16, 16));
    // The magenta lower left pixel of the group symbol is written as white.
    EXPECT_EQ(symbol.pixelColor(0, 15), QColor(Qt::white));
    EXPECT_EQ(symbol.pixelColor(5, 5), QColor(Qt::blue));
    // The recipe picture keeps its own size, unlike the fixed size in its IMG tag.
    EXPECT_EQ(QImage(FolderFile(QStringLiteral("Images/Linsensuppe.jpg"))).size(), lentils->MainPicture().size());
    EXPECT_EQ(QImage(FolderFile(QStringLiteral("Images/date.bmp"))).pixelColor(3, 3), QColor(Qt::cyan));
    EXPECT_FALSE(QImage(FolderFile(QStringLiteral("Images/recipe.bmp"))).isNull());
}

} // namespace
