/*
 * Turns passages marked in a text into recipe data and records where those passages lie in a
 * template. A fixed table pairs each of the TextFieldCount field slots with a field code and a
 * marking colour; TextFieldCode and TextFieldColor index it, and ReadTextTemplate uses them to
 * refill every slot. FieldPassage cuts a field's passage out of the pane text and normalises its
 * line breaks, and ApplyTextField hands it to the recipe, reading ingredient and step passages
 * line by line through ReadIngredientLines and ReadStepLines. WriteTextTemplate and
 * ReadTextTemplate store and restore each field's start and length under a section named by its
 * code.
 */
#include "plans/TextImportRules.h"

#include "model/FieldCodes.h"
#include "model/Ingredient.h"
#include "model/IngredientWords.h"
#include "model/Operation.h"
#include "model/Recipe.h"
#include "model/RecipePart.h"
#include "model/ScaleUnitList.h"
#include "util/IniList.h"
#include "util/LeadingAmount.h"
#include "util/TextRoutines.h"

#include <algorithm>

namespace {

// The codes the whole ingredient list and the whole list of steps stand under.
constexpr int IngredientsField = FieldCode::IngredientAmount;
// These two codes stand for whole passages, not for one field: ApplyTextField's switch catches
// them before its default branch, and they also name the template sections of those passages.
constexpr int StepsField = FieldCode::OperationSkill;

struct TFieldKind {
    int Code;
    QColor Color;
};

// A row's position here is the field index that TextFieldCode and TextFieldColor take; .at throws
// std::out_of_range for any index outside 0 to TextFieldCount - 1.
const std::array<TFieldKind, TextFieldCount> &fieldKinds()
{
    static const std::array<TFieldKind, TextFieldCount> kinds{{
        {FieldCode::Name, QColor(128, 0, 0)},
        {FieldCode::Comment, QColor(0, 128, 0)},
        {FieldCode::CookingTime, QColor(128, 128, 0)},
        {FieldCode::PreparationTime, QColor(0, 0, 128)},
        {FieldCode::Supplements, QColor(128, 0, 128)},
        {FieldCode::FirstUserField, QColor(0, 128, 128)},
        {FieldCode::FirstUserField + 1, QColor(255, 0, 0)},
        {FieldCode::FirstUserField + 2, QColor(0, 255, 0)},
        {FieldCode::FirstUserField + 3, QColor(0, 204, 0)},
        {FieldCode::FirstUserField + 4, QColor(0, 0, 255)},
        {IngredientsField, QColor(255, 0, 255)},
        {StepsField, QColor(255, 85, 1)},
        {FieldCode::Picture, QColor(128, 128, 128)},
    }};
    return kinds;
}

// The text up to the first blank (the whole text without one) and what follows
// that blank.
std::pair<QString, QString> splitFirstWord(const QString &text)
{
    // After the amount "200 g Mehl" leaves "g Mehl", split into "g" and "Mehl"; a rest that starts
    // with a blank gives an empty first word, so no unit is found.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {text, QString()};
    return {text.left(blank), text.mid(blank + 1)};
}

QStringList nonBlankLines(const QString &passage)
{
    QStringList lines;
    // Only '\n' splits lines; FieldPassage has already turned the other breaks and "|" into it.
    for (const QString &line : passage.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
    return lines;
}

bool isLineBreak(QChar c)
{
    // '\r' counts too, so "\r\n" becomes two line breaks and the empty line between them is
    // dropped by nonBlankLines.
    return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator
           || c == QLatin1Char('\r');
}

} // namespace

int TextFieldCode(int index)
{
    return fieldKinds().at(std::size_t(index)).Code;
}

QColor TextFieldColor(int index)
{
    return fieldKinds().at(std::size_t(index)).Color;
}

std::vector<TTextIngredient> ReadIngredientLines(const QString &passage, const TScaleUnitList *units)
{
    std::vector<TTextIngredient> result;
    for (const QString &line : nonBlankLines(passage)) {
        TTextIngredient ingredient;
        // A line without a leading amount keeps amount 0 and an empty unit.
        if (const std::optional<TAmountLine> amount = CutLeadingAmount(line)) {
            ingredient.Amount = amount->Amount;
            // The blank after the amount parts it from the unit; a second one leaves the unit empty.
            const QString &afterFirst = amount->Rest;
            const auto [unit, rest] = splitFirstWord(afterFirst);
            // When the first word is no unit, the whole rest is the name: "2 Eier" gives amount 2,
            // no unit, name "Eier".
            if (IsUnitWord(unit.trimmed(), units)) {
                ingredient.Unit = unit.trimmed();
                ingredient.Name = rest.trimmed();
            } else {
                ingredient.Name = afterFirst.trimmed();
            }
        } else {
            ingredient.Name = line;
        }
        // "1 EL Salz, Pfeffer" gives two ingredients, "Salz" and "Pfeffer", each 1 EL; fewer than
        // two pieces keeps the ingredient as read.
        QStringList names;
        SplitList(ingredient.Name, names, QStringLiteral(","));
        if (names.size() < 2) {
            result.push_back(ingredient);
            continue;
        }
        for (const QString &name : names) {
            ingredient.Name = name.trimmed();
            result.push_back(ingredient);
        }
    }
    return result;
}

QStringList ReadStepLines(const QString &passage)
{
    return nonBlankLines(passage);
}

QString FieldPassage(const QString &paneText, int startPos, int length)
{
    // mid gives an empty passage for a start beyond the text and stops at its end for a length
    // that runs past it.
    QString passage = paneText.mid(startPos, length);
    // A picture in the text stands there as one character; it is no text.
    passage.remove(QChar::ObjectReplacementCharacter);
    for (QChar &c : passage) {
        if (isLineBreak(c) || c == QLatin1Char('|'))
            c = QLatin1Char('\n');
        else if (c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    return passage;
}

void ApplyTextField(TRecipe &recipe, int fieldCode, const QString &passage)
{
    switch (fieldCode) {
    case IngredientsField:
        // The recipe's own units decide which first word counts as a unit.
        for (const TTextIngredient &line : ReadIngredientLines(passage, recipe.ScaleUnits())) {
            // Named in its list, so that it links the food of its name as a typed line does.
            TIngredient *ingredient = recipe.AddIngredient();
            ingredient->SetAmount(line.Amount);
            ingredient->SetUnit(line.Unit);
            ingredient->SetName(line.Name);
        }
        break;
    case StepsField:
        for (const QString &line : ReadStepLines(passage))
            recipe.AddOperation()->SetText(line);
        break;
    case FieldCode::Name:
        // The title is trimmed and then capitalised word by word.
        recipe.SetFieldText(FieldCode::Name, CapitalizeWords(passage.trimmed()));
        break;
    case FieldCode::Supplements:
        // Side dishes are a list of titles; setting the field by text would find
        // no side dish to name and drop the passage.
        for (const QString &line : nonBlankLines(passage))
            recipe.AddPart()->SetTitle(line);
        break;
    case FieldCode::Picture:
        break;
    default:
        // User fields are set by their index among the user fields; any other code, such as the
        // comment or the times, by its field text.
        if (FieldCode::IsUserField(fieldCode))
            recipe.SetUserField(FieldCode::UserFieldIndex(fieldCode), passage.trimmed());
        else
            recipe.SetFieldText(fieldCode, passage.trimmed());
        break;
    }
}

void WriteTextTemplate(const std::array<TTextField, TextFieldCount> &fields, TIniList &ini)
{
    ini.SetTitle(QStringLiteral("NoTitle"));
    for (const TTextField &field : fields) {
        // Sections are keyed by code, not slot, so ReadTextTemplate finds each field's values
        // whatever order the array is in.
        const QString section = QString::number(field.FieldCode);
        ini.WriteInteger(section, QStringLiteral("StartPos"), field.StartPos);
        ini.WriteInteger(section, QStringLiteral("Length"), field.Length);
    }
}

void ReadTextTemplate(const TIniList &ini, int textLength, std::array<TTextField, TextFieldCount> &fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        TTextField &field = fields[i];
        // Code and colour always come from the table, so a template file cannot change them.
        field.FieldCode = TextFieldCode(int(i));
        field.Color = TextFieldColor(int(i));
        const QString section = QString::number(field.FieldCode);
        const qint64 start = ini.ReadInteger(section, QStringLiteral("StartPos"), 0);
        const qint64 length = ini.ReadInteger(section, QStringLiteral("Length"), 0);
        // Missing keys read as 0 and so leave the field unassigned, as does a start at or past the
        // text's end.
        if (start < 0 || length <= 0 || start >= textLength) {
            field.StartPos = 0;
            field.Length = 0;
            continue;
        }
        field.StartPos = int(start);
        // With a text of 100 characters, start 90 and length 30 give length 10; the result fits an
        // int because it is at most textLength.
        field.Length = int(std::min<qint64>(length, textLength - start));
    }
}
