/*
 * Writes one recipe as RezKonv lines: a German header and head, ingredients in fixed columns with
 * dash continuation lines, an optional QUELLE section, steps wrapped at blanks, a German ":"
 * footer and a closing "=====". writeGrouped emits section lines for ingredient and step groups
 * when the export sections ask for them. The layout matches what RezKonvReader.cpp reads back: its
 * header test, its end line, and its blank-line and column rules.
 */
#include "RezKonv.h"

#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Operation.h"
#include "model/Origin.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "platform/DateTimeValue.h"
#include "platform/GermanFormat.h"
#include "util/ProgramVersion.h"

namespace {

constexpr int UnitWidth = 10;
constexpr int ItemWidth = 27;
constexpr int ContinuationWidth = 26;
constexpr int StepWidth = 74;
constexpr int GroupNameWidth = 28;
constexpr int WholeName = -1;
constexpr int CategoriesWidth = 50;
// Eleven blanks and a dash; the reader joins such lines to the ingredient above after removing the
// dash and the blanks.
const QString Continuation = QStringLiteral("           -");
const QString Ungrouped = QStringLiteral("_____");

QString sectionLine(const QString &name)
{
    // "QUELLE" gives 29 "=", the name and 25 "=", 60 characters in all; rightJustified does not
    // shorten a name longer than 35.
    return name.rightJustified(35, QLatin1Char('=')) + QString(25, QLatin1Char('='));
}

// Lines of at most width characters, broken at blanks only, so that joining
// them with one blank gives the text back; a longer word stands alone.
QStringList wrapAtBlanks(const QString &text, int firstWidth, int width)
{
    QStringList lines;
    QString line;
    // SkipEmptyParts collapses runs of blanks. Example with both widths 5: "a bb ccc" gives "a bb"
    // and "ccc", since adding "ccc" would make 4 + 1 + 3 = 8.
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // firstWidth applies only while no line has been completed, that is to the first line.
        const int limit = lines.isEmpty() ? firstWidth : width;
        if (!line.isEmpty() && line.size() + 1 + word.size() > limit) {
            lines.append(line);
            line.clear();
        }
        if (!line.isEmpty())
            line += QLatin1Char(' ');
        line += word;
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

void writeIngredient(QStringList &lines, const TIngredient &ingredient)
{
    const TExchangeIngredientColumns columns = ExchangeIngredientColumns(ingredient, UnitWidth);
    const QStringList parts = wrapAtBlanks(columns.Item, ItemWidth, ContinuationWidth);
    // parts.value(0) gives an empty text when the item text is empty, so the amount and unit
    // columns are still written.
    lines.append(columns.Amount + QLatin1Char(' ') + columns.Unit.rightJustified(UnitWidth) + QLatin1Char(' ')
                 + parts.value(0));
    for (qsizetype i = 1; i < parts.size(); ++i)
        lines.append(Continuation + parts.at(i));
}

// Named groups in order of their first use, then the items without group,
// introduced by the line for "_____" only when a named group exists.
template<typename Item, typename Write>
void writeGrouped(QStringList &lines, const QList<const Item *> &items, const QStringList &groups, int nameWidth,
                  Write write)
{
    QStringList order = groups;
    // The empty group is appended so ingredients without group come last; groups are matched
    // without regard to case.
    order.append(QString());
    for (const QString &group : order) {
        bool first = true;
        for (const Item *item : items) {
            if (item->Group().compare(group, Qt::CaseInsensitive) != 0)
                continue;
            // A section line precedes only the first item of a group, so a group without items
            // gets none; items without group get "_____", which the reader maps to no group.
            if (first && !groups.isEmpty())
                lines.append(sectionLine(group.isEmpty() ? Ungrouped : group.left(nameWidth)));
            write(*item, first);
            first = false;
        }
    }
}

void writeIngredients(QStringList &lines, const TRecipe &recipe, bool grouped)
{
    QList<const TIngredient *> items;
    for (int i = 0; i < recipe.IngredientCount(); ++i)
        items.append(recipe.GetIngredient(i));
    QStringList groups;
    if (grouped)
        recipe.GetIngredientGroups(groups, true);
    // Ingredients need no separator, so the first-item flag is ignored.
    const auto write = [&lines](const TIngredient &ingredient, bool) { writeIngredient(lines, ingredient); };
    if (grouped)
        writeGrouped(lines, items, groups, GroupNameWidth, write);
    else
        for (const TIngredient *ingredient : items)
            write(*ingredient, false);
}

void writeSteps(QStringList &lines, const TRecipe &recipe, bool grouped)
{
    QList<const TOperation *> steps;
    for (int i = 0; i < recipe.OperationCount(); ++i) {
        // Steps of only blanks are skipped so that they write no empty paragraphs.
        if (!recipe.GetOperation(i)->Text().trimmed().isEmpty())
            steps.append(recipe.GetOperation(i));
    }
    if (steps.isEmpty())
        return;
    // This blank line lets the reader, seeing a line out of ingredient columns after a blank,
    // switch to the directions.
    lines.append(QString());
    // An empty line between two steps of a group.
    const auto write = [&lines](const TOperation &step, bool first) {
        // The reader ends a paragraph at a blank line, so each step reads back as a paragraph of
        // its own.
        if (!first)
            lines.append(QString());
        lines.append(wrapAtBlanks(step.Text(), StepWidth, StepWidth));
    };
    QStringList groups;
    if (grouped)
        recipe.GetOperationGroups(groups, true);
    if (grouped) {
        writeGrouped(lines, steps, groups, WholeName, write);
    } else {
        bool first = true;
        for (const TOperation *step : steps) {
            write(*step, first);
            first = false;
        }
    }
}

void writeFooter(QStringList &lines, const TRecipe &recipe)
{
    const auto add = [&lines](const char *key, const QString &value) {
        // Keys with an empty value are left out.
        if (!value.isEmpty())
            lines.append(QLatin1String(key) + value);
    };
    if (const TOrigin *origin = recipe.Origin())
        add(":Herkunft          : ", origin->Name());
    if (recipe.PreparationTime() > 0)
        add(":Vorbereitungszeit : ", DurationText(true, recipe.PreparationTime()));
    if (recipe.CookingTime() > 0)
        add(":Zubereitungszeit  : ", DurationText(true, recipe.CookingTime()));
    add(":Quelle            : ", recipe.Source());
    add(":Stichworte        : ", recipe.FlagsText());
    if (recipe.AdditionTime() > 0)
        add(":Erstellt am       : ", GermanFormat::date(DateTimeValue::toDate(recipe.AdditionTime())));
}

}

void WriteRezKonvRecipe(QStringList &lines, const TRecipe &recipe, TExportSections sections)
{
    // The run of "=" and the word "REZKONV" let the reader's header test with the German mark
    // match this line.
    lines.append(QStringLiteral("========== ") + ExchangeProgramName + QLatin1Char(' ')
                 + ProgramVersionText(VersionTextForm::ThreeNumbers) + QStringLiteral(" nach REZKONV"));
    lines.append(QString());
    // The keywords are padded; the reader trims each line and matches the keyword as a prefix.
    lines.append(QStringLiteral("      Titel: ") + recipe.Name());
    lines.append(QStringLiteral(" Kategorien: ") + recipe.GroupsText(5, QLatin1Char(',')).left(CategoriesWidth));
    lines.append(QStringLiteral("      Menge: ") + QString::number(recipe.Portions()) + QStringLiteral(" Portionen"));
    lines.append(QString());
    writeIngredients(lines, recipe, sections.testFlag(TExportSection::IngredientGroups));
    if (!recipe.Source().isEmpty()) {
        lines.append(sectionLine(QStringLiteral("QUELLE")));
        // The source goes on one continuation line without wrapping; the reader removes the
        // leading blanks and dash.
        lines.append(Continuation + recipe.Source());
    }
    writeSteps(lines, recipe, sections.testFlag(TExportSection::StepGroups));
    // The blank line ends the last step paragraph before the footer lines.
    lines.append(QString());
    writeFooter(lines, recipe);
    lines.append(QString());
    // Five "=" alone form the reader's end line.
    lines.append(QStringLiteral("====="));
}
