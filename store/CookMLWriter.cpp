#include "CookML.h"

#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Operation.h"
#include "model/Origin.h"
#include "model/Recipe.h"
#include "platform/GermanFormat.h"
#include "store/ExchangeText.h"
#include "util/PictureText.h"
#include "util/ProgramUtilities.h"
#include "util/ProgramVersion.h"

#include <cmath>

namespace {

constexpr int JpegQuality = 80;

void appendAttribute(QString &line, const char *name, const QString &value)
{
    line += QLatin1Char(' ');
    line += QLatin1String(name);
    line += QLatin1String("=\"");
    line += EscapeXml(value);
    line += QLatin1Char('"');
}

QString element(const char *name, const QString &text)
{
    const QLatin1String tag(name);
    const QString escaped = EscapeXml(text);
    QString line;
    line.reserve(escaped.size() + 2 * tag.size() + 11);
    line += QLatin1String("      <");
    line += tag;
    line += QLatin1Char('>');
    line += escaped;
    line += QLatin1String("</");
    line += tag;
    line += QLatin1Char('>');
    return line;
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
    QString head;
    head.reserve(256);
    head += QLatin1String("    <head");
    appendAttribute(head, "title", recipe.Name());
    appendAttribute(head, "rid", GeneralFloatText(recipe.ID()));
    appendAttribute(head, "servingqty", QString::number(recipe.Portions()));
    appendAttribute(head, "servingtype", QStringLiteral("Portionen"));
    appendAttribute(head, "createdate", FormatISODateTime(recipe.AdditionTime()));
    appendAttribute(head, "changedate", FormatISODateTime(recipe.Timestamp()));
    const double preparation = recipe.PreparationTime();
    const double cooking = recipe.CookingTime();
    if (preparation > 0)
        appendAttribute(head, "timeprpqty", minutesText(preparation));
    if (cooking > 0)
        appendAttribute(head, "timecookqty", minutesText(cooking));
    if (preparation > 0 || cooking > 0)
        appendAttribute(head, "timeallqty", minutesText(preparation + cooking));
    if (const TOrigin *origin = recipe.Origin())
        appendAttribute(head, "country", origin->Name());
    if (recipe.CostPerPortion() > 0)
        appendAttribute(head, "costs", GermanFormat::numberGrouped(recipe.CostPerPortion(), 2) + QStringLiteral(" €"));
    head += QLatin1Char('>');
    lines.append(head);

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
        QString line;
        line.reserve(96);
        line += QLatin1String("      <ingredient");
        if (ingredient.Amount() > 0)
            appendAttribute(line, "qty", quantityText(ingredient.Amount()));
        if (!ingredient.Unit().isEmpty())
            appendAttribute(line, "unit", ingredient.Unit());
        appendAttribute(line, "item", itemText(ingredient));
        line += QLatin1String("/>");
        items.append(line);
    }
    if (items.isEmpty())
        return;
    QString part = QStringLiteral("    <part");
    if (!group.isEmpty())
        appendAttribute(part, "title", group);
    lines.append(part + QLatin1Char('>'));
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
    QString root = QStringLiteral("<cookml");
    appendAttribute(root, "version", QStringLiteral("1.0.11"));
    appendAttribute(root, "prog", ExchangeProgramName);
    appendAttribute(root, "progver", ProgramVersionText(VersionTextForm::ThreeNumbers));
    lines.append(root + QLatin1Char('>'));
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
