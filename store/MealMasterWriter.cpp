/*
 * Appends one recipe to a list of text lines in the MEAL-MASTER layout: a header with program name
 * and version, title, categories and servings, then ingredients, an optional source section, steps
 * and a closing "MMMMM" line. writeGrouped orders the ingredients and the steps into sections and
 * hands index lists to writeIngredient or writeSteps, which format and wrap each item. Lines are
 * only appended, so several recipes can go into one list in turn.
 */
#include "MealMaster.h"

#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/Recipe.h"
#include "util/ProgramVersion.h"
#include "util/TextRoutines.h"

#include <cmath>
#include <functional>
#include <numeric>

namespace {

constexpr int UnitWidth = 2;
constexpr int FirstItemWidth = 27;
constexpr int ContinuedItemWidth = 26;
constexpr int StepWidth = 74;
// Continuation lines start with eleven spaces and a hyphen, twelve characters in all.
const QString ContinuationIndent = QString(11, QLatin1Char(' ')) + QLatin1Char('-');

QString sectionLine(const QString &name)
{
    // The name is padded on the left with hyphens to 30 characters, so "QUELLE" gives MMMMM, 24
    // hyphens, the name and 25 hyphens, 65 characters in all; a name over 30 characters is not cut
    // and lengthens the line.
    return QStringLiteral("MMMMM") + name.rightJustified(30, QLatin1Char('-')) + QString(25, QLatin1Char('-'));
}

// Words are kept whole where they fit; a word wider than a line is cut.
QStringList wrapWords(const QString &text, int firstWidth, int width)
{
    QStringList parts;
    QString line;
    for (QString word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        for (;;) {
            // Only the first output line may use firstWidth; once any part is emitted, every later
            // line uses width.
            const int limit = parts.isEmpty() ? firstWidth : width;
            const qsizetype needed = line.isEmpty() ? word.size() : line.size() + 1 + word.size();
            if (needed <= limit) {
                line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
                break;
            }
            // The word does not fit after the current text, so that line is closed and the word is
            // tried again on an empty one.
            if (!line.isEmpty()) {
                parts.append(line);
                line.clear();
                continue;
            }
            // Even alone the word is too long, so its first limit characters become a line and the
            // rest is tried again: with widths 27 and 26, a 30-letter word gives a 27-letter line
            // and starts the next with 3 letters.
            parts.append(word.left(limit));
            word.remove(0, limit);
            if (word.isEmpty())
                break;
        }
    }
    // Empty or all-space text still yields one empty part, so callers can take parts.first().
    if (!line.isEmpty() || parts.isEmpty())
        parts.append(line);
    return parts;
}

void writeIngredient(QStringList &lines, const TIngredient &ingredient)
{
    const TExchangeIngredientColumns columns = ExchangeIngredientColumns(ingredient, UnitWidth);
    const QStringList parts = wrapWords(columns.Item, FirstItemWidth, ContinuedItemWidth);
    lines.append(columns.Amount + QLatin1Char(' ') + columns.Unit.leftJustified(UnitWidth) + QLatin1Char(' ')
                 + parts.first());
    for (qsizetype i = 1; i < parts.size(); ++i)
        lines.append(ContinuationIndent + parts.at(i));
}

// The named groups in the order they first occur, then the ungrouped items
// under "_____" when there are named groups.
void writeGrouped(QStringList &lines, int count, bool grouped, const std::function<QString(int)> &groupOf,
                  const std::function<void(const QList<int> &)> &writeItems)
{
    QList<int> all(count);
    std::iota(all.begin(), all.end(), 0);
    if (!grouped) {
        writeItems(all);
        return;
    }
    QStringList names;
    QList<int> ungrouped;
    for (int i : all) {
        const QString name = groupOf(i);
        if (name.isEmpty())
            ungrouped.append(i);
        else if (!names.contains(name))
            names.append(name);
    }
    for (const QString &name : names) {
        lines.append(sectionLine(name));
        QList<int> members;
        for (int i : all) {
            // Members keep their original order, and names are matched by exact text.
            if (groupOf(i) == name)
                members.append(i);
        }
        writeItems(members);
    }
    if (!ungrouped.isEmpty()) {
        if (!names.isEmpty())
            lines.append(sectionLine(QStringLiteral("_____")));
        writeItems(ungrouped);
    }
}

void writeSteps(QStringList &lines, const TRecipe &recipe, const QList<int> &indexes)
{
    // Blank steps are dropped first so the loop below knows which written step is last and adds no
    // blank line after it.
    QList<int> written;
    for (int i : indexes) {
        if (!recipe.GetOperation(i)->Text().trimmed().isEmpty())
            written.append(i);
    }
    for (qsizetype n = 0; n < written.size(); ++n) {
        QString text = recipe.GetOperation(written.at(n))->Text().trimmed();
        // CRLF is replaced before lone CR and LF so one Windows line break becomes one space, not
        // two.
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        QStringList wrapped;
        WrapTextToList(text, wrapped, StepWidth);
        for (const QString &line : std::as_const(wrapped))
            lines.append(line.trimmed());
        if (n + 1 < written.size())
            lines.append(QString());
    }
}

}

void WriteMealMasterRecipe(QStringList &lines, const TRecipe &recipe, TExportSections sections)
{
    lines.append(QStringLiteral("MMMMM----- ") + ExchangeProgramName + QLatin1Char(' ')
                 + ProgramVersionText(VersionTextForm::ThreeNumbers) + QStringLiteral(" nach MEAL-MASTER"));
    lines.append(QString());
    lines.append(QStringLiteral("      Title: ") + recipe.Name());
    lines.append(QStringLiteral(" Categories: ") + recipe.GroupsText(5, QLatin1Char(',')).left(50));
    lines.append(QStringLiteral("   Servings: ") + QString::number(recipe.Portions()) + QStringLiteral(" Portionen"));
    lines.append(QString());

    // Group names are cut to 28 characters before comparing, so groups that agree in their first
    // 28 characters share one section.
    writeGrouped(
        lines, recipe.IngredientCount(), sections.testFlag(TExportSection::IngredientGroups),
        [&](int i) { return recipe.GetIngredient(i)->Group().left(28); },
        [&](const QList<int> &indexes) {
            for (int i : indexes)
                writeIngredient(lines, *recipe.GetIngredient(i));
        });

    // The source is written on one indented line and is not wrapped.
    if (!recipe.Source().isEmpty()) {
        lines.append(sectionLine(QStringLiteral("QUELLE")));
        lines.append(ContinuationIndent + recipe.Source());
    }

    bool anyStep = false;
    // The scan stops at the first non-blank step; with none, no separator line or step section
    // headers are written.
    for (int i = 0; i < recipe.OperationCount() && !anyStep; ++i)
        anyStep = !recipe.GetOperation(i)->Text().trimmed().isEmpty();
    if (anyStep) {
        lines.append(QString());
        // A step group whose steps are all blank still gets its header, since writeGrouped looks
        // only at group names.
        writeGrouped(
            lines, recipe.OperationCount(), sections.testFlag(TExportSection::StepGroups),
            [&](int i) { return recipe.GetOperation(i)->Group(); },
            [&](const QList<int> &indexes) { writeSteps(lines, recipe, indexes); });
    }
    lines.append(QStringLiteral("MMMMM"));
}
