/*
 * Writes one recipe as an HTML page: navigation links, name and picture, a table of descriptive
 * data, a table of supplements, times and allergens, the ingredients and steps arranged by their
 * groups, and the nutrient values. The export settings' Data flags choose which sections appear.
 * Picture links use the file names the picture writers use for the same recipe, origin, rating and
 * difficulty, so the pages and the Images folder agree. Ingredient and step groups are matched
 * without regard to case, so a step group follows the ingredient group of the same name.
 */
#include "store/Html.h"

#include "model/FoodRoutines.h"
#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/Origin.h"
#include "model/PersonEnergy.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "platform/GermanFormat.h"
#include "store/HtmlParts.h"
#include "store/HtmlText.h"
#include "util/ProgramUtilities.h"
#include "util/Settings.h"

using namespace HtmlParts;

namespace {

bool sameGroup(const QString &a, const QString &b)
{
    // Group names compare without case, so "Teig" and "teig" count as one group.
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// A row of the data tables; label and text are markup already.
QString dataRow(const TExportSettings &settings, const QString &label, const QString &text)
{
    // Both cells get the same font, while an image cell from imageRow gets none.
    const QString font = Font(settings, 3);
    return QStringLiteral("<TR><TD WIDTH=\"200\">") + font + label + QStringLiteral("</FONT></TD><TD>") + font + text
           + QStringLiteral("</FONT></TD></TR>");
}

QString imageRow(const TExportSettings &settings, const QString &label, const QString &cell)
{
    return QStringLiteral("<TR><TD WIDTH=\"200\">") + Font(settings, 3) + label + QStringLiteral("</FONT></TD><TD>")
           + cell + QStringLiteral("</TD></TR>");
}

// The rating or difficulty bar: the label with a colon, the bar's picture named by it.
QString barRow(const TExportSettings &settings, const QString &name, int width, const QString &fileName)
{
    // The caller gives the picture's width, 100 for ratings and 50 for difficulty, matching the
    // width the bars are drawn at.
    return imageRow(settings, name + QLatin1Char(':'),
                    QStringLiteral("<IMG ALT=\"") + name + QStringLiteral("\" WIDTH=\"%1\" HEIGHT=\"10\" BORDER=\"0\" SRC=\"").arg(width)
                        + ImageSource(fileName) + QStringLiteral("\">"));
}

// A unit never breaks across lines, as "geh. EL" could at its blank.
QString unbroken(QString markup)
{
    // Runs after HtmlText has escaped the unit, so the & of &nbsp; is not escaped again.
    return markup.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
}

QString energyText(double kilojoules)
{
    // Values are in kJ and are converted with KJToKCal when the global Settings choose calories.
    if (Settings.CaloricScale == std::uint8_t(TCaloricScale::csCalories))
        return GermanFormat::numberGrouped(KJToKCal(kilojoules), 0) + QStringLiteral(" kCal pro Portion");
    return GermanFormat::numberGrouped(kilojoules, 0) + QStringLiteral(" kJ pro Portion");
}

void writeIngredientBlock(const TRecipe &recipe, const QString &group, bool withHeading, QStringList &lines,
                          const TExportSettings &settings)
{
    // An empty group selects the ingredients without a group; a named group selects matching
    // ingredients regardless of case, in the recipe's ingredient order.
    QList<const TIngredient *> items;
    for (int i = 0; i < recipe.IngredientCount(); ++i) {
        const TIngredient *ingredient = recipe.GetIngredient(i);
        if (group.isEmpty() ? ingredient->Group().isEmpty() : sameGroup(ingredient->Group(), group))
            items << ingredient;
    }
    // When no ingredient matches, nothing is written, heading included.
    if (items.isEmpty())
        return;
    if (withHeading) {
        // 0 portions gives a plain heading, 1 gives the singular and any other count gives, for
        // example, "Zutaten für 4 Portion(en):".
        if (recipe.Portions() == 0)
            lines << QStringLiteral("<P><B>Zutaten:</B></P>");
        else if (recipe.Portions() == 1)
            lines << QStringLiteral("<P><B>Zutaten für 1 Portion:</B></P>");
        else
            lines << QStringLiteral("<P><B>Zutaten für %1 Portion(en):</B></P>").arg(recipe.Portions());
    }
    if (!group.isEmpty())
        lines << QStringLiteral("<P><B>") + HtmlText(group) + QStringLiteral("</B></P>");
    lines << QStringLiteral("<P><I><TABLE BORDER=\"0\" CELLSPACING=\"4\">");
    const QString font = Font(settings, 3);
    for (const TIngredient *ingredient : std::as_const(items)) {
        // Name and form read like "Zwiebeln, gehackt" and are escaped together further down.
        QString item = ingredient->Name();
        if (!ingredient->Form().isEmpty())
            item += QStringLiteral(", ") + ingredient->Form();
        // The columns are the amount formatted by AmountToStr, the unit (short or long by the
        // global setting) kept on one line, and the item.
        lines << QStringLiteral("<TR><TD>") + font + QStringLiteral("<I>") + AmountToStr(ingredient->Amount(), 1)
                     + QStringLiteral("</I></FONT></TD><TD>") + font + QStringLiteral("<I>")
                     + unbroken(HtmlText(ingredient->UnitText(Settings.ShowShortUnitNames)))
                     + QStringLiteral("</I></FONT></TD><TD>") + font + QStringLiteral("<I>") + HtmlText(item)
                     + QStringLiteral("</I></FONT></TD></TR>");
    }
    lines << QStringLiteral("</TABLE></I></P>");
}

void writeStepBlock(const TRecipe &recipe, const QString &group, bool withHeading, QStringList &lines)
{
    // Steps with empty text are dropped, and a group with no text left writes nothing.
    QStringList texts;
    for (int i = 0; i < recipe.OperationCount(); ++i) {
        const TOperation *step = recipe.GetOperation(i);
        const bool inGroup = group.isEmpty() ? step->Group().isEmpty() : sameGroup(step->Group(), group);
        if (inGroup && !step->Text().isEmpty())
            texts << step->Text();
    }
    if (texts.isEmpty())
        return;
    // Only the named groups after the Zubereitung heading carry their own title; a group written
    // under its ingredients does not repeat the title.
    if (withHeading && !group.isEmpty())
        lines << QStringLiteral("<P><B>") + HtmlText(group) + QStringLiteral("</B></P>");
    lines << QStringLiteral("<UL>");
    for (const QString &text : std::as_const(texts))
        lines << QStringLiteral("<LI>") + HtmlText(text) + QStringLiteral("</LI>");
    lines << QStringLiteral("</UL>");
}

} // namespace

void THTML::WriteRecipePage(const TRecipe &Recipe, QStringList &Lines, bool WithContentsLink, bool WithGroupLink,
                            const TExportSettings &Settings)
{
    Lines.clear();
    // The escaped name serves as title, heading and first keyword, and the ingredient names follow
    // as keywords.
    const QString name = HtmlText(Recipe.Name());
    QStringList ingredientNames;
    Recipe.GetIngredientNames(ingredientNames);
    BeginPage(Lines, QStringLiteral("Rezept für ") + name, name + QLatin1Char(',') + Keywords(ingredientNames), name);

    // One table row holds the contents link and the link to "GRP_" plus the main group's file
    // name, the same name the contents page links; a recipe without a main group gets no group
    // link.
    if (WithContentsLink || WithGroupLink) {
        QString row = QStringLiteral("<TR>");
        if (WithContentsLink)
            row += QStringLiteral("<TD>") + Font(Settings, 3)
                   + QStringLiteral("<A HREF=\"Index.html\">Seitenverzeichnis</FONT></TD><TD> </TD>");
        if (const TRecipeGroup *group = Recipe.MainGroup(); WithGroupLink && group)
            row += QStringLiteral("<TD>") + Font(Settings, 3) + QStringLiteral("<A HREF=\"")
                   + ExportLink(QStringLiteral("GRP_") + GroupFileName(*group) + QStringLiteral(".htm"))
                   + QStringLiteral("\">") + HtmlText(group->Name()) + QStringLiteral("</FONT></TD>");
        Lines << QStringLiteral("<P><TABLE BORDER=\"0\" CELLSPACING=\"4\">") << row + QStringLiteral("</TR>")
              << QStringLiteral("</TABLE></P>") << QString() << QStringLiteral("<HR>") << QString();
    }

    Lines << Font(Settings, 1) << QStringLiteral("<P><B>") + name + QStringLiteral("</B></P>") << QStringLiteral("</FONT>")
          << QString() << Font(Settings, 3) << QString();
    const bool images = Settings.Data.testFlag(TRecipeViewElement::Images);
    // The picture link is RecipeFileName plus .jpg, the file that WriteMainPicture writes.
    if (Recipe.ImageCount() > 0 && images)
        Lines << QStringLiteral("<P><IMG ALT=\"Rezeptbild\" BORDER=\"0\" SRC=\"")
                     + ImageSource(RecipeFileName(Recipe) + QStringLiteral(".jpg")) + QStringLiteral("\"></P>");
    WriteRecipeData(Recipe, Lines, Settings);

    Lines << QString() << QStringLiteral("<P><TABLE BORDER=\"0\">");
    // Each of these rows appears only when chosen and not empty, and times of 0 are left out.
    if (Settings.Data.testFlag(TRecipeViewElement::Supplements) && !Recipe.PartsText().isEmpty())
        Lines << dataRow(Settings, QStringLiteral("Beilagen:"), HtmlText(Recipe.PartsText()));
    if (Settings.Data.testFlag(TRecipeViewElement::Times)) {
        if (Recipe.PreparationTime() > 0)
            Lines << dataRow(Settings, QStringLiteral("Vorbereitung:"), DurationText(true, Recipe.PreparationTime()));
        if (Recipe.CookingTime() > 0)
            Lines << dataRow(Settings, QStringLiteral("Zubereitung:"), DurationText(true, Recipe.CookingTime()));
    }
    if (Settings.Data.testFlag(TRecipeViewElement::Allergens)) {
        if (const QString allergens = AllergenText(Recipe.Allergens(), true); !allergens.isEmpty())
            Lines << dataRow(Settings, QStringLiteral("Allergene:"), HtmlText(allergens));
    }
    Lines << QStringLiteral("</TABLE></P>");
    // When the divider flag is set, rules are placed before and after the ingredients and steps.
    const bool divider = Settings.Data.testFlag(TRecipeViewElement::Divider);
    if (divider)
        Lines << QString() << QStringLiteral("<HR>");
    Lines << QString();

    WriteIngredientsAndSteps(Recipe, Lines, Settings);
    if (divider)
        Lines << QString() << QStringLiteral("<HR>");

    QStringList nutrients;
    // Nutrient texts are fetched even when they are not shown; the section is written only when
    // chosen and when at least one text exists.
    Recipe.GetFoodValueTexts(nutrients);
    if (Settings.Data.testFlag(TRecipeViewElement::FoodValues) && !nutrients.isEmpty()) {
        Lines << QString() << QStringLiteral("<P><B>Nährwerte:</B></P>")
              << QStringLiteral("<P><TABLE BORDER=\"0\" CELLSPACING=\"4\">");
        const QString font = Font(Settings, 3);
        // Each row holds two texts, so five texts give rows 0-1, 2-3 and 4 with a blank second
        // cell.
        for (int i = 0; i < nutrients.size(); i += 2) {
            const QString second = i + 1 < nutrients.size() ? font + HtmlText(nutrients[i + 1]) + QStringLiteral("</FONT>")
                                                            : QStringLiteral(" ");
            Lines << QStringLiteral("<TR><TD>") + font + HtmlText(nutrients[i]) + QStringLiteral("</FONT></TD><TD> </TD><TD>")
                         + second + QStringLiteral("</TD></TR>");
        }
        Lines << QStringLiteral("</TABLE></P>");
    }
    Lines << QString() << QStringLiteral("</FONT>") << QString();
    EndPage(Lines);
}

void THTML::WriteRecipeData(const TRecipe &Recipe, QStringList &Lines, const TExportSettings &Settings)
{
    // Rows are collected first. With descriptions off and no rows the table is left out, while
    // with descriptions on it is written even when empty.
    const bool descriptions = Settings.Data.testFlag(TRecipeViewElement::Descriptions);
    const bool images = Settings.Data.testFlag(TRecipeViewElement::Images);
    QStringList rows;
    // With pictures, the origin shows its flag, the OriginFileName .jpg that WriteRecipeImages
    // writes, beside its name.
    if (const TOrigin *origin = Recipe.Origin(); descriptions && origin && !origin->Name().isEmpty()) {
        const QString originName = HtmlText(origin->Name());
        if (images)
            rows << imageRow(Settings, QStringLiteral("Herkunft:"),
                             QStringLiteral("<IMG ALT=\"") + originName
                                 + QStringLiteral("\" WIDTH=\"16\" HEIGHT=\"16\" BORDER=\"0\" SRC=\"")
                                 + ImageSource(OriginFileName(*origin) + QStringLiteral(".jpg")) + QStringLiteral("\"> ")
                                 + originName);
        else
            rows << dataRow(Settings, QStringLiteral("Herkunft:"), originName);
    }
    // Ratings and difficulties of 0 are left out. With pictures they show as bars, otherwise as
    // the number or as SkillToStr's text.
    if (const int rating = Recipe.Rating(); descriptions && rating != 0)
        rows << (images ? barRow(Settings, QStringLiteral("Bewertung"), 100, QStringLiteral("Rating%1.jpg").arg(rating))
                        : dataRow(Settings, QStringLiteral("Bewertung:"), QString::number(rating)));
    if (const int skill = Recipe.Skill(); descriptions && skill != 0)
        rows << (images ? barRow(Settings, QStringLiteral("Schwierigkeit"), 50, QStringLiteral("Skill%1.jpg").arg(skill))
                        : dataRow(Settings, QStringLiteral("Schwierigkeit:"), SkillToStr(skill)));
    // Weight, energy and price follow their own choices, as in the recipe's
    // preview, not only together with the descriptions.
    if (Settings.Data.testFlag(TRecipeViewElement::Weight) && Recipe.WeightPerPortion() != 0)
        rows << dataRow(Settings, QStringLiteral("Gewicht:"),
                        AmountToStr(Recipe.WeightPerPortion(), DecimalForm(0)) + QStringLiteral(" g pro Portion"));
    if (Settings.Data.testFlag(TRecipeViewElement::CaloricValue) && Recipe.CaloricValue() > 0)
        rows << dataRow(Settings, QStringLiteral("Brennwert:"), energyText(Recipe.CaloricValue()));
    if (Settings.Data.testFlag(TRecipeViewElement::Cost) && Recipe.CostPerPortion() > 0)
        rows << dataRow(Settings, QStringLiteral("Preis:"),
                        GermanFormat::numberGrouped(Recipe.CostPerPortion(), 2) + QStringLiteral(" € pro Portion"));
    // User fields appear only with descriptions on, and only when the owning list gives a caption
    // and the recipe gives a value; a recipe without an owner has no captions.
    for (int i = 0; descriptions && i < TRecipeList::UserFieldCount; ++i) {
        const QString title = Recipe.Owner() ? Recipe.Owner()->GetUserFieldCaption(i) : QString();
        const QString value = Recipe.GetUserField(i);
        if (!title.isEmpty() && !value.isEmpty())
            rows << dataRow(Settings, HtmlText(title) + QStringLiteral(": "), HtmlText(value));
    }
    if (!descriptions && rows.isEmpty())
        return;
    Lines << QStringLiteral("<P><TABLE BORDER=\"0\">") << rows << QStringLiteral("</TABLE></P>");
}

void THTML::WriteIngredientsAndSteps(const TRecipe &Recipe, QStringList &Lines, const TExportSettings &Settings)
{
    QStringList ingredientGroups;
    Recipe.GetIngredientGroups(ingredientGroups, true);
    QStringList stepGroups;
    // Step groups go into a list from which the matched groups are removed.
    Recipe.GetOperationGroups(stepGroups, true);
    // The portions heading goes to the first ingredient block call, so after any named group the
    // ungrouped block gets none.
    bool heading = true;
    for (const QString &group : std::as_const(ingredientGroups)) {
        writeIngredientBlock(Recipe, group, heading, Lines, Settings);
        heading = false;
        // The step group of the same name follows its ingredients and is removed so that it is not
        // written again after Zubereitung.
        for (qsizetype i = 0; i < stepGroups.size(); ++i) {
            if (sameGroup(stepGroups[i], group)) {
                writeStepBlock(Recipe, stepGroups[i], false, Lines);
                stepGroups.removeAt(i);
                break;
            }
        }
    }
    // Ungrouped ingredients come last, with the heading only when there were no named groups.
    writeIngredientBlock(Recipe, QString(), heading, Lines, Settings);

    if (!Recipe.Comment().isEmpty())
        Lines << QString() << QStringLiteral("<P>") + HtmlText(Recipe.Comment()) + QStringLiteral("</P>");
    // For example, with ingredient groups Teig and Füllung and step groups teig and Backen, the
    // order is Teig, its steps, Füllung, ungrouped ingredients, the comment, then Zubereitung with
    // Backen and the ungrouped steps.
    Lines << QString() << QStringLiteral("<P><B>Zubereitung:</B></P>");
    for (const QString &group : std::as_const(stepGroups))
        writeStepBlock(Recipe, group, true, Lines);
    writeStepBlock(Recipe, QString(), false, Lines);
}
