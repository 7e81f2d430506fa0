#include "CookML.h"

#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Operation.h"
#include "model/Recipe.h"
#include "platform/GermanFormat.h"
#include "store/ExchangeText.h"
#include "util/PictureText.h"
#include "util/ProgramUtilities.h"
#include "util/ProgramVersion.h"

#include <cmath>

namespace {

constexpr int JpegQuality = 80;

QString attribute(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + EscapeXml(value) + QLatin1Char('"');
}

QString element(const char *name, const QString &text)
{
    const QLatin1String tag(name);
    return QStringLiteral("      <") + tag + QLatin1Char('>') + EscapeXml(text) + QStringLiteral("</") + tag
           + QLatin1Char('>');
}

QString minutesText(double seconds)
{
    return QString::number(qint64(std::trunc(seconds)) / 60);
}

QString quantityText(double amount)
{
    if (amount == std::floor(amount) && std::abs(amount) < 1e15)
        return QString::number(qint64(amount));
    return GermanFormat::number(amount, 2);
}

QString itemText(const TIngredient &ingredient)
{
    return ingredient.Form().isEmpty() ? ingredient.Name()
                                       : ingredient.Name() + QStringLiteral(" (") + ingredient.Form() + QLatin1Char(')');
}

void writeHead(QStringList &lines, const TRecipe &recipe)
{
    QString head = QStringLiteral("    <head") + attribute("title", recipe.Name())
                   + attribute("rid", GeneralFloatText(recipe.ID()))
                   + attribute("servingqty", QString::number(recipe.Portions()))
                   + attribute("servingtype", QStringLiteral("Portionen"))
                   + attribute("createdate", FormatISODateTime(recipe.AdditionTime()))
                   + attribute("changedate", FormatISODateTime(recipe.Timestamp()));
    const double preparation = recipe.PreparationTime();
    const double cooking = recipe.CookingTime();
    if (preparation > 0)
        head += attribute("timeprpqty", minutesText(preparation));
    if (cooking > 0)
        head += attribute("timecookqty", minutesText(cooking));
    if (preparation > 0 || cooking > 0)
        head += attribute("timeallqty", minutesText(preparation + cooking));
    if (recipe.Origin())
        head += attribute("country", recipe.OriginName());
    if (recipe.CostPerPortion() > 0)
        head += attribute("costs", GermanFormat::numberGrouped(recipe.CostPerPortion(), 2) + QStringLiteral(" €"));
    lines.append(head + QLatin1Char('>'));

    for (int i = 0; i < recipe.GroupCount(); ++i) {
        if (const QString name = recipe.GetGroupName(i); !name.isEmpty())
            lines.append(element("cat", name));
    }
    if (!recipe.Comment().isEmpty())
        lines.append(element("hint", recipe.Comment()));
    if (!recipe.Source().isEmpty())
        lines.append(element("sourceline", recipe.Source()));
    if (const QImage picture = recipe.MainPicture(); !picture.isNull()) {
        QString base64;
        GraphicToBase64(picture, GraphicKind::Jpeg, JpegQuality, base64);
        if (!base64.isEmpty())
            lines.append(QStringLiteral("      <picbin format=\"JPEG\">") + base64 + QStringLiteral("</picbin>"));
    }
    lines.append(QStringLiteral("    </head>"));
}

void writePart(QStringList &lines, const TIngredientList &ingredients, const QString &group)
{
    QStringList items;
    for (int i = 0; i < ingredients.Count(); ++i) {
        const TIngredient &ingredient = *ingredients.Items(i);
        if (ingredient.Group().compare(group, Qt::CaseInsensitive) != 0)
            continue;
        QString line = QStringLiteral("      <ingredient");
        if (ingredient.Amount() > 0)
            line += attribute("qty", quantityText(ingredient.Amount()));
        if (!ingredient.Unit().isEmpty())
            line += attribute("unit", ingredient.Unit());
        items.append(line + attribute("item", itemText(ingredient)) + QStringLiteral("/>"));
    }
    if (items.isEmpty())
        return;
    lines.append(group.isEmpty() ? QStringLiteral("    <part>")
                                 : QStringLiteral("    <part") + attribute("title", group) + QLatin1Char('>'));
    lines.append(items);
    lines.append(QStringLiteral("    </part>"));
}

void writeParts(QStringList &lines, const TRecipe &recipe)
{
    QStringList groups;
    recipe.Ingredients().GetGroupNames(groups);
    groups.append(QString());
    for (const QString &group : groups)
        writePart(lines, recipe.Ingredients(), group);
}

void writePreparation(QStringList &lines, const TRecipe &recipe)
{
    if (recipe.OperationCount() == 0)
        return;
    lines.append(QStringLiteral("    <preparation>"));
    for (int i = 0; i < recipe.OperationCount(); ++i) {
        const QString text = EscapeXml(recipe.GetOperation(i)->Text());
        lines.append(i == 0 ? QStringLiteral("      <text>") + text : text);
    }
    lines.append(QStringLiteral("      </text>"));
    lines.append(QStringLiteral("    </preparation>"));
}

}

void WriteCookMLStart(QStringList &lines)
{
    lines.append(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"));
    lines.append(QStringLiteral("<!DOCTYPE cookml SYSTEM \"cookml.dtd\">"));
    lines.append(QStringLiteral("<?xml-stylesheet href=\"cookml.xsl\" type=\"text/xsl\"?>"));
    lines.append(QStringLiteral("<cookml") + attribute("version", QStringLiteral("1.0.11"))
                 + attribute("prog", ExchangeProgramName)
                 + attribute("progver", ProgramVersionText(VersionTextForm::ThreeNumbers)) + QLatin1Char('>'));
}

void WriteCookMLRecipe(QStringList &lines, const TRecipe &recipe)
{
    lines.append(QStringLiteral("  <recipe lang=\"DE\">"));
    writeHead(lines, recipe);
    writeParts(lines, recipe);
    writePreparation(lines, recipe);
    lines.append(QStringLiteral("  </recipe>"));
}

void WriteCookMLEnd(QStringList &lines)
{
    lines.append(QStringLiteral("</cookml>"));
}
