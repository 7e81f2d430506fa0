/*
 * Reads food values from lines copied off a product page with a small state machine: heading lines
 * switch the page state, and each state reads the lines that follow it. The product head gives the
 * name and the diet flags, the portion list gives a portion weight, and the nutrient table gives
 * label and value pairs. A table label's value sits on the next line, which the parser consumes at
 * once. Values are scaled to milligrams by NutrientUnitFactor, and salt is turned into sodium
 * before its setter runs. The HTML helpers cut a single value or link out of a raw source line by
 * byte position.
 */
#include "util/NutrientTextParser.h"

#include "platform/Cp1252.h"
#include "util/TextRoutines.h"

namespace {

// Outside passes lines over until a heading; End makes ParseNutrientText's loop stop before the
// next line.
enum class PageState { Outside, ProductHead, NutrientTable, PortionList, End };

// What a label of the nutrient table sets from its value line.
using NutrientSetter = void (FoodValueSetters::*)(double);

// A lower-case table label that must equal a whole trimmed, lower-cased line; salt marks the one
// value converted to sodium before it is set.
struct NutrientLabel
{
    const char16_t *label;
    NutrientSetter setter; // null for the energy, which has no unit factor
    bool salt = false;
};

// Lines are compared whole, so a longer table line such as one naming a kind of fat matches no
// entry, and it and its value line are passed over.
constexpr NutrientLabel nutrientLabels[] = {
    {u"brennwert", nullptr},
    {u"kohlenhydrate", &FoodValueSetters::SetCarbohydrate},
    {u"davon zucker", &FoodValueSetters::SetSugar},
    {u"protein", &FoodValueSetters::SetProtein},
    {u"fett", &FoodValueSetters::SetFat},
    {u"ballaststoffe", &FoodValueSetters::SetRoughage},
    {u"salz", &FoodValueSetters::SetSodium, true},
    {u"vitamin a", &FoodValueSetters::SetVitaminA},
    {u"vitamin b1", &FoodValueSetters::SetVitaminB1},
    {u"vitamin b2", &FoodValueSetters::SetVitaminB2},
    {u"vitamin b6", &FoodValueSetters::SetVitaminB6},
    {u"vitamin b12", &FoodValueSetters::SetVitaminB12},
    {u"vitamin c", &FoodValueSetters::SetVitaminC},
    {u"vitamin d", &FoodValueSetters::SetVitaminD3},
    {u"vitamin e", &FoodValueSetters::SetVitaminE},
};

// Linear search by exact equality; null for any other line, an empty one included.
const NutrientLabel *findLabel(const QString &line)
{
    for (const NutrientLabel &entry : nutrientLabels) {
        if (line == QStringView(entry.label))
            return &entry;
    }
    return nullptr;
}

}

bool ParseNutrientText(const QStringList &Lines, FoodValueSetters &Values, double &Energy, QString &Name,
                       double &PortionWeight, std::uint8_t &Flags)
{
    bool hasNutrientTable = false;
    PageState state = PageState::Outside;
    qsizetype index = 0;
    // Stops at the last line or once the state is End; the table case also advances index, so a
    // value line is never tested as a label.
    while (index < Lines.size() && state != PageState::End) {
        // The trimmed original keeps its case for the name, and the lowered copy is used only for
        // matching.
        const QString original = Lines[index++].trimmed();
        QString line = original.toLower();

        // A heading line counts as empty for the rest of its step.
        if (line == u"foto hochladen") {
            state = PageState::ProductHead;
            line.clear();
        } else if (line == u"abnehmen mit ern\u00E4hrungstagebuch") {
            state = PageState::PortionList;
            line.clear();
        } else if (line == u"n\u00E4hrwerte f\u00FCr 100 g" || line == u"n\u00E4hrwerte f\u00FCr 100 ml") {
            state = PageState::NutrientTable;
            hasNutrientTable = true;
            line.clear();
        } else if (line == u"mahlzeit w\u00E4hlen" && state != PageState::Outside) {
            state = PageState::End;
        }

        switch (state) {
        case PageState::ProductHead:
            // A review prompt closes the product head, and later lines are ignored until the next
            // heading.
            if (line == u"schreibe eine bewertung") {
                state = PageState::Outside;
                break;
            }
            // The first non-empty line after the heading becomes the name, in its original case; a
            // name given on entry is kept.
            if (Name.isEmpty() && !line.isEmpty())
                Name = original;
            // The two tests are independent, so a line holding both words sets both bits.
            if (line.contains(u"vegetarisch"))
                Flags |= NutrientTextVegetarianBit;
            if (line.contains(u"vegan"))
                Flags |= NutrientTextVeganBit;
            break;
        case PageState::PortionList:
            if (line == u"zu einer liste hinzuf\u00FCgen") {
                state = PageState::End;
                break;
            }
            // The per-100 g portion is skipped; any other line like "1 Stück (30 g)" sets
            // PortionWeight from the text after its first "(", and a later such line overwrites an
            // earlier one.
            if (line != u"100 g (100 g)" && line.contains(u" g)") && line.contains(u'('))
                PortionWeight = TextToFloat(line.sliced(line.indexOf(u'(') + 1), 0);
            break;
        case PageState::NutrientTable: {
            const NutrientLabel *label = findLabel(line);
            // A label on the last line has no value line and sets nothing.
            if (label == nullptr || index >= Lines.size())
                break;
            const QString &valueLine = Lines[index++];
            if (label->setter == nullptr) {
                // Energy takes the value line as it reads, without a unit factor.
                Energy = TextToFloat(valueLine, 0);
            } else {
                // A value line in grams is multiplied by 1000; for salt the product is then
                // divided by 2.5, so a line read as 1 in grams gives 1000 mg of salt, set as 400
                // mg of sodium.
                const double value = TextToFloat(valueLine, 1) * NutrientUnitFactor(valueLine);
                (Values.*(label->setter))(label->salt ? SodiumFromSalt(value) : value);
            }
            break;
        }
        case PageState::Outside:
        case PageState::End:
            break;
        }
    }
    // Only tells whether a table heading appeared: the name, flags and portion weight may have
    // changed even when this is false.
    return hasNutrientTable;
}

// Units are tested in this order and the first found wins, so a line holding both " mg" and " g"
// counts as milligrams; a line with no unit gives 1.
double NutrientUnitFactor(QStringView Line)
{
    if (Line.contains(u" mg"))
        return 1.0;
    if (Line.contains(u" \u00B5g") || Line.contains(u" \u03BCg"))
        return 0.001;
    if (Line.contains(u" g"))
        return 1000.0;
    return 1.0;
}

void ExtractHTMLValue(QByteArrayView Line, QByteArrayView Name, char Delimiter, QString &Value, bool Utf8)
{
    // Cleared first, so every early return leaves Value empty.
    Value.clear();
    QByteArrayView found;
    if (!Name.isEmpty()) {
        const qsizetype namePosition = Line.indexOf(Name);
        if (namePosition < 0)
            return;
        // Example: in content="abc" with Name content and Delimiter '"', the first quote is found
        // at 8, the next from 10 on at 12, giving the three bytes abc.
        const qsizetype first = Line.indexOf(Delimiter, namePosition + 2);
        if (first < 0)
            return;
        const qsizetype second = Line.indexOf(Delimiter, first + 2);
        found = second < 0 ? Line.sliced(first + 1) : Line.sliced(first + 1, second - first - 1);
    } else {
        // Without a name: for "<td>12</td>" the text between the first ">" and the next "<" is
        // "12"; a line with no ">" is taken whole.
        const qsizetype tagEnd = Line.indexOf('>');
        if (tagEnd < 0) {
            found = Line;
        } else {
            const qsizetype nextTag = Line.indexOf('<', tagEnd + 1);
            found = nextTag < 0 ? Line.sliced(tagEnd + 1) : Line.sliced(tagEnd + 1, nextTag - tagEnd - 1);
        }
    }
    found = found.trimmed();
    // Bytes are trimmed before decoding, so blanks around the value never reach Value.
    Value = Utf8 ? QString::fromUtf8(found) : DecodeHtmlEntities(Cp1252::decode(found));
}

QByteArray ExtractHRef(QByteArrayView Line)
{
    constexpr QByteArrayView opening("href=\"");
    const qsizetype start = Line.indexOf(opening);
    if (start < 0)
        return {};
    const qsizetype valueStart = start + opening.size();
    // Example: in <a href="x/y"> the value starts at 9 and the closing quote is at 12, giving
    // "x/y".
    const qsizetype closing = Line.indexOf('"', valueStart + 1);
    if (closing < 0)
        return {};
    return Line.sliced(valueStart, closing - valueStart).trimmed().toByteArray();
}
