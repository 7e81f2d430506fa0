/*
 * Holds the 26 nutrient values of a food or recipe in an array indexed by field code minus the
 * first nutrient code, and can tell an optional owner about changes. The named setters go through
 * SetNutrient, which skips equal values and announces both before and after a change. SetValue
 * announces only the coming change, and the bulk arithmetic announces nothing. Values move in and
 * out as binary record blocks whose layout depends on the writing version, as an INI section keyed
 * by nutrient name, and as milligram text.
 */
#include "FoodValues.h"

#include "model/FieldCodes.h"
#include "model/FileHeader.h"
#include "model/FoodRoutines.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "util/AmountText.h"
#include "util/IniList.h"
#include "util/NumberBounds.h"
#include "util/TextRoutines.h"


namespace {

const QString Section = QStringLiteral("FoodValues");

// One key per slot in field-code order, so SettingsKey(12) is "Carbohydrate" and SettingsKey(37)
// is "Zinc"; the array's length ties it to ValueCount.
constexpr std::array<const char *, TFoodValues::ValueCount> SettingsKeys = {
    "Carbohydrate", "Fat",      "Protein",   "Roughage",  "Sugar",     "VitaminA", "VitaminB1",
    "VitaminB2",    "VitaminB6", "VitaminB12", "VitaminC", "VitaminD3", "VitaminE", "Calcium",
    "Chloride",     "Copper",   "Fluoride",  "Iodine",    "Iron",      "Magnesium", "Mangan",
    "Phosphorus",   "Potassium", "Sodium",   "Sulphur",   "Zinc",
};

constexpr int slot(int code)
{
    // No range check here; GetValue, SetValue and SettingsKey test IsNutrient first, while
    // SetNutrient and the stream reader pass codes 12 to 37 directly.
    return code - FieldCode::FirstNutrient;
}

}

TFoodValues::TFoodValues(TFoodValuesOwner *owner) : m_owner(owner) {}

void TFoodValues::Clear()
{
    // The owner hears nothing, and the legacy alcohol value stays as it is.
    m_values.fill(0.0);
}

void TFoodValues::AssignFrom(const TFoodValues &other)
{
    // The owner hears BeforeChange even when the values are already equal, and Changed after the
    // copy.
    BeforeChange();
    m_values = other.m_values;
    Changed();
}

void TFoodValues::AddScaled(const TFoodValues &other, double factor)
{
    // Slot by slot and unannounced: with factor 0.5, a stored 40 mg plus other's 100 mg becomes 90
    // mg.
    for (int i = 0; i < ValueCount; ++i)
        m_values[std::size_t(i)] += other.m_values[std::size_t(i)] * factor;
}

void TFoodValues::AddValue(const TFoodValues &other, int code, double factor)
{
    // Goes through SetValue, so the owner hears BeforeChange but not Changed.
    SetValue(code, GetValue(code) + other.GetValue(code) * factor);
}

void TFoodValues::Divide(double divisor)
{
    for (double &value : m_values)
        value /= divisor;
}

void TFoodValues::Normalize()
{
    for (double &value : m_values) {
        // The negated test also catches NaN, which fails every comparison; 0.0005 becomes 0 while
        // 0.001 stays.
        if (!(FiniteOrNone(value) >= 0.001))
            value = 0.0;
    }
}

void TFoodValues::DropOverflows()
{
    for (double &value : m_values)
        value = FiniteOrNone(value);
}

bool TFoodValues::HasAnyValue() const
{
    // Only values above 0 count, so a block of zeros or negatives has none.
    return std::any_of(m_values.begin(), m_values.end(), [](double value) { return value > 0.0; });
}

double TFoodValues::GetValue(int code) const
{
    return FieldCode::IsNutrient(code) ? m_values[std::size_t(slot(code))] : 0.0;
}

void TFoodValues::SetValue(int code, double value)
{
    // Announced even for a code outside 12 to 37, which then stores nothing.
    BeforeChange();
    if (FieldCode::IsNutrient(code))
        m_values[std::size_t(slot(code))] = value;
}

void TFoodValues::SetValueText(int code, const QString &text)
{
    // Reads the unit and the three decimals that ValueText writes ("999,500 mg",
    // "1,5 g"); a bare number is milligrams.
    SetValue(code, TextToFloat(text, 3) * NutrientUnitFactor(text));
}

void TFoodValues::SetNutrient(int code, double value)
{
    double &stored = m_values[std::size_t(slot(code))];
    if (stored == value)
        return;
    BeforeChange();
    stored = value;
    Changed();
}

QString TFoodValues::ValueText(int code, bool skipZero) const
{
    const double value = GetValue(code);
    if (skipZero && value <= 0.0)
        return {};
    return FormatMilligrams(value);
}

QString TFoodValues::ValueTextInUnit(int code, bool skipZero, bool inGrams, bool withUnit) const
{
    const double value = GetValue(code);
    if (skipZero && value <= 0.0)
        return {};
    // Grams divide by 1000, so 1500 mg shows as 1.5 in grams or as 1500.0 in milligrams, with
    // FixedForm's single decimal.
    QString text = AmountToStr(inGrams ? value / 1000.0 : value, FixedForm(1, true));
    if (withUnit)
        text += inGrams ? QStringLiteral(" g") : QStringLiteral(" mg");
    return text;
}

void TFoodValues::BeforeChange()
{
    if (m_owner)
        m_owner->BeforeChange();
}

void TFoodValues::Changed()
{
    if (m_owner)
        m_owner->Changed();
}

bool TFoodValues::ReadFromStream(BinaryReader &reader, const QString &version)
{
    Clear();
    // Reset so that a block from 4.02 on, which has no alcohol field, leaves 0.
    m_legacyAlcoholContent = 0.0;
    const auto readRange = [this, &reader](int first, int last) {
        for (int code = first; code <= last; ++code)
            m_values[std::size_t(slot(code))] = reader.readDouble();
    };
    // The oldest blocks start with the alcohol percentage, and those before 2.00 carry one more
    // double, which is read and thrown away.
    if (VersionBelow(version, QLatin1StringView("4.02")))
        m_legacyAlcoholContent = reader.readDouble();
    if (VersionBelow(version, QLatin1StringView("2.00")))
        reader.readDouble();
    // Up to 2.20 the block holds 12..15, sodium, then 16..24; after 2.20 up to 2.30 it has no
    // minerals; after 2.30 it holds 25..37 too. A current block thus reads as 26 doubles in slot
    // order, just as WriteToStream writes them.
    readRange(12, 15);
    // Up to 2.20 sodium was the only mineral and stood after the main nutrients.
    if (!VersionAfter(version, QLatin1StringView("2.20")))
        readRange(35, 35);
    readRange(16, 24);
    if (VersionAfter(version, QLatin1StringView("2.30")))
        readRange(25, 37);
    Normalize();
    m_legacyAlcoholContent = FiniteOrNone(m_legacyAlcoholContent);
    // The result reports the reader's state after the last read, so a cut block still leaves the
    // values read so far.
    return reader.ok();
}

void TFoodValues::WriteToStream(BinaryWriter &writer) const
{
    // Writes the 26 values only, never the legacy alcohol, so every written block has the newest
    // layout.
    for (const double value : m_values)
        writer.writeDouble(value);
}

void TFoodValues::LoadFromIni(const TIniList &list)
{
    for (int code = FieldCode::FirstNutrient; code <= FieldCode::LastNutrient; ++code) {
        double &value = m_values[std::size_t(slot(code))];
        // The current value serves as the default, so a missing key keeps it; the owner hears
        // nothing.
        value = list.ReadFloat(Section, SettingsKey(code), value);
    }
}

void TFoodValues::SaveToIni(TIniList &list) const
{
    for (int code = FieldCode::FirstNutrient; code <= FieldCode::LastNutrient; ++code)
        list.WriteFloat(Section, SettingsKey(code), GetValue(code));
}

QString TFoodValues::SettingsKey(int code)
{
    return FieldCode::IsNutrient(code) ? QString::fromLatin1(SettingsKeys[std::size_t(slot(code))]) : QString();
}
