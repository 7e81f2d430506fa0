/*
 * Writes recipes as CookML XML text through a TXmlTextWriter. A caller calls WriteCookMLStart
 * once, WriteCookMLRecipe for each recipe, then WriteCookMLEnd, which closes the root element that
 * the start opened. Each recipe becomes a head with its title, ids, times, categories, notes and
 * an optional JPEG picture. The head is followed by one part per ingredient group, then all
 * preparation steps in one text element. Indentation is written by hand as fixed leading spaces,
 * and the leftOut object is only handed on to the picture export.
 */
#include "CookML.h"

#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Operation.h"
#include "model/Origin.h"
#include "model/Recipe.h"
#include "model/RecipeImage.h"
#include "platform/GermanFormat.h"
#include "store/ExchangeText.h"
#include "store/RecipePictureExport.h"
#include "store/XmlTextWriter.h"
#include "util/AmountText.h"
#include "util/Base64.h"
#include "util/ProgramUtilities.h"
#include "util/ProgramVersion.h"

#include <cmath>

namespace {

constexpr int JpegQuality = 80;

// Truncates the seconds to a whole number, then divides by 60 in integers, so any remainder is
// dropped: 5430.7 gives 5430 and then 90, and 150 gives 2.
QString minutesText(double seconds)
{
    return QString::number(qint64(std::trunc(seconds)) / 60);
}

// A whole amount without decimals, any other with two, more where two would show 0.
QString quantityText(double amount)
{
    return AmountToStr(amount, DecimalForm(2));
}

// Puts the name and, when the form is not empty, the form in parentheses into one item attribute,
// so name Butter with form weich gives item="Butter (weich)".
void writeItem(TXmlTextWriter &text, const TIngredient &ingredient)
{
    text.Markup(QLatin1StringView(" item=\""));
    text.Escaped(ingredient.Name());
    if (!ingredient.Form().isEmpty()) {
        text.Markup(QLatin1StringView(" ("));
        text.Escaped(ingredient.Form());
        text.Markup(QLatin1StringView(")"));
    }
    text.Markup(QLatin1StringView("\""));
}

void writeHead(TXmlTextWriter &text, const TRecipe &recipe, TPicturesLeftOut &leftOut)
{
    text.Markup(QLatin1StringView("    <head"));
    text.Attribute("title", recipe.Name());
    text.Attribute("rid", GeneralFloatText(recipe.ID()));
    text.Attribute("servingqty", QString::number(recipe.Portions()));
    text.Attribute("servingtype", u"Portionen");
    text.Attribute("createdate", FormatISODateTime(recipe.AdditionTime()));
    text.Attribute("changedate", FormatISODateTime(recipe.Timestamp()));
    // Each time field is written only when its time is positive. The total is converted from the
    // untruncated sum, so it can exceed the two parts shown: 90 s and 90 s give 1 and 1 minute,
    // but a total of 3.
    const double preparation = recipe.PreparationTime();
    const double cooking = recipe.CookingTime();
    // Other programs read "timeprepqty"; our older readers "timeprpqty".
    if (preparation > 0) {
        text.Attribute("timeprepqty", minutesText(preparation));
        text.Attribute("timeprpqty", minutesText(preparation));
    }
    if (cooking > 0)
        text.Attribute("timecookqty", minutesText(cooking));
    if (preparation > 0 || cooking > 0)
        text.Attribute("timeallqty", minutesText(preparation + cooking));
    if (const TOrigin *origin = recipe.Origin())
        text.Attribute("country", origin->Name());
    // The cost per portion gets two decimals and grouped digits, followed by the euro sign; zero
    // or negative costs write no attribute.
    if (recipe.CostPerPortion() > 0)
        text.Attribute("costs", GermanFormat::numberGrouped(recipe.CostPerPortion(), 2) + QStringLiteral(" €"));
    text.Markup(QLatin1StringView(">"));
    text.EndLine();

    // Each group name that is not empty becomes a cat element; empty names are skipped.
    for (int i = 0; i < recipe.GroupCount(); ++i) {
        if (const QString name = recipe.GetGroupName(i); !name.isEmpty())
            text.Element(6, "cat", name);
    }
    if (!recipe.Comment().isEmpty())
        text.Element(6, "hint", recipe.Comment());
    if (!recipe.Source().isEmpty())
        text.Element(6, "sourceline", recipe.Source());
    if (const TRecipeImage *picture = recipe.MainImage()) {
        // An empty JPEG from the picture export writes no picbin element; otherwise the bytes go
        // in as Base64 text.
        if (const QByteArray jpeg = RecipePictureJpeg(recipe, *picture, JpegQuality, leftOut); !jpeg.isEmpty()) {
            text.Markup(QLatin1StringView("      <picbin format=\"JPEG\">"));
            text.Escaped(Base64EncodeText(jpeg));
            text.Markup(QLatin1StringView("</picbin>"));
            text.EndLine();
        }
    }
    text.Markup(QLatin1StringView("    </head>"));
    text.EndLine();
}

// Compares without case, so an empty group matches only ingredients whose own group is empty.
bool inGroup(const TIngredient &ingredient, const QString &group)
{
    return ingredient.Group().compare(group, Qt::CaseInsensitive) == 0;
}

void writePart(TXmlTextWriter &text, const TIngredientList &ingredients, const QString &group)
{
    // The part element opens at the first matching ingredient, so a group without ingredients
    // writes nothing, and the closing tag is written only when opened is set.
    bool opened = false;
    for (int i = 0; i < ingredients.Count(); ++i) {
        const TIngredient &ingredient = *ingredients.Items(i);
        if (!inGroup(ingredient, group))
            continue;
        if (!opened) {
            text.Markup(QLatin1StringView("    <part"));
            if (!group.isEmpty())
                text.Attribute("title", group);
            text.Markup(QLatin1StringView(">"));
            text.EndLine();
            opened = true;
        }
        text.Markup(QLatin1StringView("      <ingredient"));
        // qty is written only when IsAmount accepts the amount, and unit only when it is not
        // empty.
        if (IsAmount(ingredient.Amount()))
            text.Attribute("qty", quantityText(ingredient.Amount()));
        if (!ingredient.Unit().isEmpty())
            text.Attribute("unit", ingredient.Unit());
        writeItem(text, ingredient);
        text.Markup(QLatin1StringView("/>"));
        text.EndLine();
    }
    if (opened) {
        text.Markup(QLatin1StringView("    </part>"));
        text.EndLine();
    }
}

void writeParts(TXmlTextWriter &text, const TRecipe &recipe)
{
    QStringList groups;
    recipe.Ingredients().GetGroupNames(groups);
    // The empty name added last puts the ingredients without a group after all named groups, in a
    // part without a title.
    groups.append(QString());
    for (const QString &group : groups)
        writePart(text, recipe.Ingredients(), group);
}

// Writes nothing for a recipe without operations; otherwise each operation's text, followed by a
// line end, goes into a single text element.
void writePreparation(TXmlTextWriter &text, const TRecipe &recipe)
{
    if (recipe.OperationCount() == 0)
        return;
    text.Markup(QLatin1StringView("    <preparation>"));
    text.EndLine();
    text.Markup(QLatin1StringView("      <text>"));
    for (int i = 0; i < recipe.OperationCount(); ++i) {
        text.Escaped(recipe.GetOperation(i)->Text());
        text.EndLine();
    }
    text.Markup(QLatin1StringView("      </text>"));
    text.EndLine();
    text.Markup(QLatin1StringView("    </preparation>"));
    text.EndLine();
}

}

// Writes the declaration, DTD and stylesheet lines with CR LF ends, then the cookml root tag with
// the format version, program name and program version. The root element stays open until
// WriteCookMLEnd.
void WriteCookMLStart(TXmlTextWriter &text)
{
    text.Markup(QLatin1StringView("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
                                  "<!DOCTYPE cookml SYSTEM \"cookml.dtd\">\r\n"
                                  "<?xml-stylesheet href=\"cookml.xsl\" type=\"text/xsl\"?>\r\n"
                                  "<cookml"));
    text.Attribute("version", u"1.0.11");
    text.Attribute("prog", ExchangeProgramName);
    text.Attribute("progver", ProgramVersionText(VersionTextForm::ThreeNumbers));
    text.Markup(QLatin1StringView(">"));
    text.EndLine();
}

void WriteCookMLRecipe(TXmlTextWriter &text, const TRecipe &recipe, TPicturesLeftOut &leftOut)
{
    text.Markup(QLatin1StringView("  <recipe lang=\"DE\">"));
    text.EndLine();
    // Head, parts and preparation must come in this order inside the recipe element.
    writeHead(text, recipe, leftOut);
    writeParts(text, recipe);
    writePreparation(text, recipe);
    text.Markup(QLatin1StringView("  </recipe>"));
    text.EndLine();
}

void WriteCookMLEnd(TXmlTextWriter &text)
{
    text.Markup(QLatin1StringView("</cookml>"));
    text.EndLine();
}
