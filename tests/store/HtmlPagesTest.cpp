/*
 * Checks the recipe, chapter and contents pages of the HTML export. Three of them are compared
 * byte for byte against golden files, and the rest by looking for exact lines in the generated
 * list. The HtmlPages fixture adds FullRecipe, a recipe that fills every row the recipe page can
 * show, ExpectGolden for the file comparison, and LineIndex. The tests pin down several rules:
 * which data rows the settings choose, where the portions heading and grouped steps go, how
 * amounts and units stay whole, the blank cells after an odd number of nutrients, and how data
 * text is escaped.
 */
#include "HtmlFixture.h"

#include "model/FieldCodes.h"
#include "model/FoodValues.h"
#include "model/RecipePart.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {

struct HtmlPages : HtmlFixture {
    // The recipe the golden recipe page shows: every data row, two
    // ingredient groups, a step group named like one of them, a picture.
    TRecipe *FullRecipe()
    {
        TRecipe *recipe = AddRecipe(QStringLiteral("Linsensuppe"), soups);
        recipe->SetPortions(4);
        recipe->SetOrigin(italy);
        recipe->SetRating(3);
        recipe->SetSkill(2);
        recipe->SetWeightPerPortion(350);
        recipe->SetCaloricValue(1500);
        // Large enough to need a thousands separator; the golden test looks for 1.234,50 in the
        // saved page.
        recipe->SetCostPerPortion(1234.5);
        data.Recipes().SetUserFieldCaption(0, QStringLiteral("Quelle"));
        // Angle brackets in a user field, so the golden page also fixes how they are escaped.
        recipe->SetUserField(0, QStringLiteral("Oma <Erna>"));
        recipe->AddPart()->SetTitle(QStringLiteral("Brot"));
        recipe->SetPreparationTime(600);
        recipe->SetCookingTime(1800);
        recipe->SetComment(QStringLiteral("Schmeckt auch kalt & am nächsten Tag."));
        recipe->AddPicture(Picture(60, 40, Qt::red));
        // Two ingredient groups plus one ungrouped ingredient. Below, the step group Einlage
        // shares a name with one of them, Kochen matches none, and the last step has no group.
        AddIngredient(*recipe, 200, QStringLiteral("g"), QStringLiteral("Linsen"), QStringLiteral("Suppe"),
                      QStringLiteral("rot"));
        AddIngredient(*recipe, 1.5, QStringLiteral("l"), QStringLiteral("Wasser"), QStringLiteral("Suppe"));
        AddIngredient(*recipe, 4, QStringLiteral("Scheiben"), QStringLiteral("Speck"), QStringLiteral("Einlage"));
        AddIngredient(*recipe, 1, QStringLiteral("Prise"), QStringLiteral("Salz"));
        AddStep(*recipe, QStringLiteral("Speck anbraten."), QStringLiteral("Einlage"));
        AddStep(*recipe, QStringLiteral("Linsen waschen und kochen."), QStringLiteral("Kochen"));
        AddStep(*recipe, QStringLiteral("Abschmecken."));
        // Three nutrient values from the first nutrient code on, which gives the page a nutrient
        // table.
        recipe->Values().SetValue(FieldCode::FirstNutrient, 20);
        recipe->Values().SetValue(FieldCode::FirstNutrient + 1, 5);
        recipe->Values().SetValue(FieldCode::FirstNutrient + 2, 3);
        return recipe;
    }

    // Compares the saved page with the golden file; a differing page is kept
    // in the system's temporary folder for a look.
    void ExpectGolden(const QString &fileName)
    {
        const QByteArray actual = FileBytes(FolderFile(fileName));
        const QByteArray expected = FileBytes(TestEnvironment::dataFile(QStringLiteral("html/") + fileName));
        // An empty golden file never passes, so a missing golden file cannot match an empty page.
        if (actual == expected && !expected.isEmpty())
            return;
        const QString kept = QDir::tempPath() + QStringLiteral("/kulinaro-html-actual");
        QDir().mkpath(kept);
        // QFile::copy does not overwrite an existing file, so a page kept from an earlier run is
        // removed first.
        QFile::remove(kept + QLatin1Char('/') + fileName);
        QFile::copy(FolderFile(fileName), kept + QLatin1Char('/') + fileName);
        ADD_FAILURE() << fileName.toStdString() << " differs from its golden file; the page is kept in "
                      << kept.toStdString();
    }

    // Returns -1 when the line is absent, as QStringList::indexOf does.
    static qsizetype LineIndex(const QStringList &lines, const QString &line)
    {
        return lines.indexOf(line);
    }
};

TEST_F(HtmlPages, RecipeGroupAndContentsPagesMatchTheirGoldenFiles)
{
    TRecipe *lentils = FullRecipe();
    TRecipe *tomato = AddRecipe(QStringLiteral("Tomatensuppe"), soups);
    AddStep(*tomato, QStringLiteral("Tomaten pürieren."));
    // Set before the export, so the golden pages are made with this image file name.
    settings.ImageFileName = QStringLiteral("titel.png");
    ExportBook({lentils, tomato});

    ExpectGolden(QStringLiteral("Linsensuppe.htm"));
    ExpectGolden(QStringLiteral("GRP_Suppen.htm"));
    ExpectGolden(QStringLiteral("Index.html"));
    const QByteArray page = FileBytes(FolderFile(QStringLiteral("Linsensuppe.htm")));
    // Checked in the saved file's bytes rather than in the line list.
    EXPECT_TRUE(page.contains("1.234,50 \x80 pro Portion"));
}

TEST_F(HtmlPages, ContentsPageNestsTheGroupsRecipesAndAnotherExportListsOnlyItsOwn)
{
    TRecipe *lentils = AddRecipe(QStringLiteral("Linsensuppe"), soups);
    TRecipe *tomato = AddRecipe(QStringLiteral("Tomatensuppe"), soups);
    ExportBook({lentils, tomato});
    QStringList lines;
    html.WriteIndexPage(lines, settings);
    // The chapter line opens a nested list that holds its recipes in export order.
    const qsizetype group = LineIndex(lines, QStringLiteral("<P><LI><A HREF=\"GRP_Suppen.htm\"><B>Suppen</A></B></LI>"));
    ASSERT_GE(group, 0);
    EXPECT_EQ(lines.mid(group + 1, 4),
              QStringList({QStringLiteral("<UL>"), QStringLiteral("<LI><A HREF=\"Linsensuppe.htm\">Linsensuppe</A></LI>"),
                           QStringLiteral("<LI><A HREF=\"Tomatensuppe.htm\">Tomatensuppe</A></LI>"),
                           QStringLiteral("</UL></P>")}));

    TRecipe *other = AddRecipe(QStringLiteral("Erbsensuppe"), soups);
    // A second export of one recipe from the same group.
    ExportBook({other});
    html.WriteIndexPage(lines, settings);
    const QString text = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Erbsensuppe.htm")));
    // The earlier export's recipes are gone from the new contents page. The chapter is listed once
    // although it was added in both exports.
    EXPECT_FALSE(text.contains(QStringLiteral("Linsensuppe")));
    EXPECT_EQ(text.count(QStringLiteral("GRP_Suppen.htm")), 1);
}

// Weight, energy and price show as chosen, with or without the descriptions;
// no chosen row gives no data table.
TEST_F(HtmlPages, ValueRowsFollowTheirOwnChoice)
{
    TRecipe *recipe = FullRecipe();
    using enum TRecipeViewElement;
    // Each case sets the chosen rows and names the labels that must and must not appear.
    const struct {
        TRecipeViewElements data;
        QStringList shown;
        QStringList left;
    } cases[] = {
        {Weight, {u"Gewicht:"_s}, {u"Herkunft:"_s, u"Brennwert:"_s, u"Quelle: "_s}},
        {CaloricValue | Cost, {u"Brennwert:"_s, u"Preis:"_s}, {u"Gewicht:"_s, u"Bewertung:"_s}},
        {Descriptions, {u"Herkunft:"_s, u"Bewertung:"_s, u"Quelle: "_s}, {u"Gewicht:"_s}},
    };
    QStringList lines;
    for (const auto &c : cases) {
        // Puts the case's choice, as a number, into any failure message.
        SCOPED_TRACE(c.data.toInt());
        settings.Data = c.data;
        html.WriteRecipePage(*recipe, lines, false, false, settings);
        const QString page = lines.join(QLatin1Char('\n'));
        for (const QString &label : c.shown)
            EXPECT_TRUE(page.contains(label + u"</FONT>"_s)) << label.toStdString();
        for (const QString &label : c.left)
            EXPECT_FALSE(page.contains(label + u"</FONT>"_s)) << label.toStdString();
    }
    // With nothing chosen no data table is written; the one remaining table with border 0 holds
    // the times.
    settings.Data = {};
    html.WriteRecipePage(*recipe, lines, false, false, settings);
    EXPECT_EQ(lines.count(u"<P><TABLE BORDER=\"0\">"_s), 1) << "only the times' table";
}

TEST_F(HtmlPages, PortionsHeadingStandsAboveTheFirstIngredientTableOnly)
{
    // The recipe's 2 portions appear in the heading text.
    const QString heading = QStringLiteral("<P><B>Zutaten für 2 Portion(en):</B></P>");
    TRecipe *plain = AddRecipe(QStringLiteral("Brot"), nullptr);
    plain->SetPortions(2);
    AddIngredient(*plain, 500, QStringLiteral("g"), QStringLiteral("Mehl"));
    QStringList lines;
    html.WriteRecipePage(*plain, lines, false, false, settings);
    EXPECT_EQ(lines.count(heading), 1);
    // Without groups, all ingredients sit in a single table.
    EXPECT_EQ(lines.count(QStringLiteral("<P><I><TABLE BORDER=\"0\" CELLSPACING=\"4\">")), 1);

    TRecipe *grouped = AddRecipe(QStringLiteral("Kuchen"), nullptr);
    grouped->SetPortions(2);
    AddIngredient(*grouped, 200, QStringLiteral("g"), QStringLiteral("Mehl"), QStringLiteral("Teig"));
    AddIngredient(*grouped, 100, QStringLiteral("g"), QStringLiteral("Zucker"), QStringLiteral("Guss"));
    html.WriteRecipePage(*grouped, lines, false, false, settings);
    // With two groups the heading is still written once, directly above the first group's title,
    // and the second group follows later.
    EXPECT_EQ(lines.count(heading), 1);
    const qsizetype first = LineIndex(lines, heading);
    EXPECT_EQ(lines.at(first + 1), QStringLiteral("<P><B>Teig</B></P>"));
    EXPECT_GT(LineIndex(lines, QStringLiteral("<P><B>Guss</B></P>")), first);
}

TEST_F(HtmlPages, StepGroupNamedLikeAnIngredientGroupFollowsItsTableOnce)
{
    TRecipe *recipe = AddRecipe(QStringLiteral("Kuchen"), nullptr);
    AddIngredient(*recipe, 200, QStringLiteral("g"), QStringLiteral("Mehl"), QStringLiteral("Teig"));
    // Lower case teig still matches the ingredient group Teig, so the match ignores case.
    AddStep(*recipe, QStringLiteral("Kneten."), QStringLiteral("teig"));
    AddStep(*recipe, QStringLiteral("Backen."), QStringLiteral("Ofen"));
    QStringList lines;
    html.WriteRecipePage(*recipe, lines, false, false, settings);
    const qsizetype table = LineIndex(lines, QStringLiteral("</TABLE></I></P>"));
    // The matching steps are listed right after that group's ingredient table, without a title of
    // their own.
    EXPECT_EQ(lines.mid(table + 1, 3), QStringList({QStringLiteral("<UL>"), QStringLiteral("<LI>Kneten.</LI>"),
                                                    QStringLiteral("</UL>")}));
    // Those steps are not repeated under the preparation heading.
    EXPECT_EQ(lines.count(QStringLiteral("<LI>Kneten.</LI>")), 1);
    EXPECT_EQ(lines.count(QStringLiteral("<P><B>teig</B></P>")), 0);
    const qsizetype steps = LineIndex(lines, QStringLiteral("<P><B>Zubereitung:</B></P>"));
    // The preparation part starts with the step group that matched no ingredient group.
    EXPECT_EQ(lines.at(steps + 1), QStringLiteral("<P><B>Ofen</B></P>"));
}

// A small amount shows its digits, and neither it nor its unit breaks at a blank.
TEST_F(HtmlPages, IngredientRowsKeepAmountAndUnitWhole)
{
    TRecipe *recipe = AddRecipe(QStringLiteral("Brot"), nullptr);
    // 0.003 comes out as 0,003, with all its digits and a German decimal comma.
    AddIngredient(*recipe, 0.003, QStringLiteral("kg"), QStringLiteral("Kümmel"));
    AddIngredient(*recipe, 1.5, QStringLiteral("geh. EL"), QStringLiteral("Zucker"));
    QStringList lines;
    html.WriteRecipePage(*recipe, lines, false, false, settings);
    const QString font = QStringLiteral("<FONT FACE=\"Arial\" SIZE=\"4\">");
    // Builds the expected row: amount, unit and name, each in its own italic cell with the recipe
    // font.
    const auto row = [&font](const QString &amount, const QString &unit, const QString &item) {
        return QStringLiteral("<TR><TD>") + font + QStringLiteral("<I>") + amount + QStringLiteral("</I></FONT></TD><TD>")
               + font + QStringLiteral("<I>") + unit + QStringLiteral("</I></FONT></TD><TD>") + font
               + QStringLiteral("<I>") + item + QStringLiteral("</I></FONT></TD></TR>");
    };
    EXPECT_EQ(lines.count(row(QStringLiteral("0,003"), QStringLiteral("kg"), QStringLiteral("Kümmel"))), 1)
        << lines.join(QLatin1Char('\n')).toStdString();
    // The blank inside the unit becomes a non-breaking space, so the unit stays on one line.
    EXPECT_EQ(lines.count(row(QStringLiteral("1,5"), QStringLiteral("geh.&nbsp;EL"), QStringLiteral("Zucker"))), 1);
}

TEST_F(HtmlPages, OddNutrientLineEndsWithTwoBlankCells)
{
    TRecipe *recipe = AddRecipe(QStringLiteral("Kuchen"), nullptr);
    for (int i = 0; i < 3; ++i)
        recipe->Values().SetValue(FieldCode::FirstNutrient + i, 10 + i);
    QStringList nutrients;
    // The expected cells use the recipe's own nutrient texts, so the test does not depend on their
    // wording.
    recipe->GetFoodValueTexts(nutrients);
    ASSERT_EQ(nutrients.size(), 3);
    QStringList lines;
    html.WriteRecipePage(*recipe, lines, false, false, settings);
    const QString font = QStringLiteral("<FONT FACE=\"Arial\" SIZE=\"4\">");
    // The line after the Nährwerte heading opens the table; its rows follow at the next offsets.
    const qsizetype table = LineIndex(lines, QStringLiteral("<P><B>Nährwerte:</B></P>")) + 1;
    // Nutrients go two to a row, with a blank cell between them.
    EXPECT_EQ(lines.at(table + 1), QStringLiteral("<TR><TD>") + font + nutrients[0]
                                       + QStringLiteral("</FONT></TD><TD> </TD><TD>") + font + nutrients[1]
                                       + QStringLiteral("</FONT></TD></TR>"));
    // The third nutrient leaves the row's spacer and its second cell blank.
    EXPECT_EQ(lines.at(table + 2), QStringLiteral("<TR><TD>") + font + nutrients[2]
                                       + QStringLiteral("</FONT></TD><TD> </TD><TD> </TD></TR>"));
    EXPECT_EQ(lines.at(table + 3), QStringLiteral("</TABLE></P>"));
}

TEST_F(HtmlPages, DataTextsAreEscapedAndCharactersOutsideTheCodePageReferenced)
{
    TRecipe *recipe = AddRecipe(QStringLiteral("Borschtsch \"Борщ\" & <b>"), nullptr);
    AddStep(*recipe, QStringLiteral("<img src=x onerror=alert(1)>"));
    QStringList lines;
    html.WriteRecipePage(*recipe, lines, false, false, settings);
    // Quotes, ampersand and angle brackets become named entities, and the Cyrillic letters become
    // numeric references.
    const QString name = QStringLiteral("Borschtsch &quot;&#1041;&#1086;&#1088;&#1097;&quot; &amp; &lt;b&gt;");
    EXPECT_TRUE(lines.contains(QStringLiteral("<TITLE>") + name + QStringLiteral("</TITLE>")));
    // Markup in a step's text comes out as plain text.
    EXPECT_TRUE(lines.contains(QStringLiteral("<LI>&lt;img src=x onerror=alert(1)&gt;</LI>")));
    // Umlauts and the euro sign stay as they are. A character outside the basic plane becomes one
    // reference to its code point rather than one per UTF-16 half.
    EXPECT_EQ(HtmlText(QStringLiteral("Grüße 😀 €")), QStringLiteral("Grüße &#128512; €"));
}

} // namespace
