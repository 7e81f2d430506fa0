/*
 * Free helpers for the food model. They turn stock amounts and milligram values into German
 * display text and convert amounts between stock units. They map allergen, food-property and
 * consistency enums to German names through tables indexed by the enum's value, returning an empty
 * string past a table's end, so each table must keep its enum's order. They also rebuild allergen
 * and property sets read from older record layouts, and filter text down to a fixed set of
 * letters.
 */
#include "FoodRoutines.h"

#include "platform/GermanFormat.h"
#include "util/AmountText.h"

#include <array>
#include <cmath>

namespace {

// Indexed by TAllergen's value, so position 12 belongs to alSaddlery; the short form of
// AllergenName cuts each entry at its bracket, giving for example "Fruktose".
constexpr std::array<const char *, AllergenCount> AllergenNames = {
    "Krustentiere", "Eier", "Fisch", "Fruktose (Fruchtzucker)", "Gluten (Klebereiweiß)",
    "Laktose (Milchzucker)", "Lupinin", "Weichtiere", "Senf", "Schalenfrüchte (Nüsse)",
    "Erdnüsse", "Milcheiweiß", "Sellerie", "Sesam", "Soja", "Sulfite",
};

constexpr std::array<const char *, FoodFlagCount> FoodFlagNames = {
    "enthält Schweinefleisch", "vegetarisch", "vegan", "koscher",
};

// Entry 0 is empty so that chUnknown shows no text.
constexpr std::array<const char *, SubstanceCharacterCount> CharacterNames = {
    "", "gasförmig", "flüssig", "fest",
};

bool hasFraction(double value)
{
    // Compares with the value cut toward zero, so 2.0 has no fraction while 2.5 and -2.5 have one.
    return value != std::trunc(value);
}

bool isVolume(TSubstanceCharacter character)
{
    return character == TSubstanceCharacter::chGas || character == TSubstanceCharacter::chFluid;
}

}

QString FormatAmount(TStockUnit stockUnit, TSubstanceCharacter character, double amount)
{
    const bool volume = isVolume(character);
    QString unit;
    switch (stockUnit) {
    // Gas and fluid take the volume unit of the same scale, so a fluid kept in grams reads " ml".
    case TStockUnit::Milligram: unit = volume ? QStringLiteral(" µl") : QStringLiteral(" mg"); break;
    case TStockUnit::Gram: unit = volume ? QStringLiteral(" ml") : QStringLiteral(" g"); break;
    case TStockUnit::Kilogram: unit = volume ? QStringLiteral(" l") : QStringLiteral(" kg"); break;
    case TStockUnit::Pieces: break;
    }
    // One decimal digit for weights and volumes, none for pieces, whose unit string stays empty.
    const int digits = stockUnit != TStockUnit::Pieces ? 1 : 0;
    return AmountToStr(amount, DecimalForm(digits, true)) + unit;
}

double ConvertAmount(TStockUnit fromUnit, TStockUnit toUnit, double amount, double weightPerPiece)
{
    // Grams per unit of each stock unit; pieces weigh what one piece weighs.
    const auto grams = [weightPerPiece](TStockUnit unit) -> double {
        switch (unit) {
        case TStockUnit::Milligram: return 0.001;
        case TStockUnit::Gram: return 1.0;
        case TStockUnit::Kilogram: return 1000.0;
        case TStockUnit::Pieces: return weightPerPiece;
        }
        return 0.0;
    };
    const auto from = static_cast<std::uint8_t>(fromUnit);
    const auto to = static_cast<std::uint8_t>(toUnit);
    // Unit values outside the four known ones, or a conversion to the same unit, give the amount
    // back untouched.
    if (from > 3 || to > 3 || from == to)
        return amount;
    // Between milligram, gram and kilogram each step is a factor of 1000: 2500 mg to kilograms
    // divides by 1000 squared, giving 0.0025.
    const bool withPieces = fromUnit == TStockUnit::Pieces || toUnit == TStockUnit::Pieces;
    // The negated test makes a weight of 0, below 0 or NaN refuse the conversion alike.
    if (withPieces && !(weightPerPiece > 0.0))
        return amount;
    // Whole factors where the table has them, so that 1 kg is exactly 1000 g.
    if (!withPieces)
        return to > from ? amount / std::pow(1000.0, to - from) : amount * std::pow(1000.0, from - to);
    // Only conversions with pieces reach this line: 3 pieces of 50 g to kilograms give 3 * 50 /
    // 1000 = 0.15, and 400 g to pieces of 80 g give 400 * 1 / 80 = 5.
    return amount * grams(fromUnit) / grams(toUnit);
}

QString FormatMilligrams(double value)
{
    // From 1000 mg on the value is shown in grams: 1500 becomes 1.5 with one decimal, 2000 becomes
    // 2 with none, and 999.5 stays in milligrams with three decimals.
    const bool inGrams = value >= 1000.0;
    const double shown = inGrams ? value / 1000.0 : value;
    const int decimals = hasFraction(shown) ? (inGrams ? 1 : 3) : 0;
    return GermanFormat::numberGrouped(shown, decimals) + (inGrams ? QStringLiteral(" g") : QStringLiteral(" mg"));
}

QString AllergenName(TAllergen allergen, bool shortForm)
{
    const auto index = static_cast<std::size_t>(allergen);
    // Values past the table give an empty string instead of reading beyond it.
    if (index >= AllergenNames.size())
        return {};
    const QString name = QString::fromUtf8(AllergenNames[index]);
    if (!shortForm)
        return name;
    // The short form drops the bracketed note and the blank before it, so "Laktose (Milchzucker)"
    // becomes "Laktose"; a name without a bracket comes back whole.
    const qsizetype bracket = name.indexOf(QLatin1Char('('));
    return (bracket < 0 ? name : name.left(bracket)).trimmed();
}

QString AllergenText(TAllergens allergens, bool shortForm)
{
    QStringList names;
    // Walks the enum values in order, so the text follows value order, not the order of insertion;
    // an empty set gives an empty string.
    for (int i = 0; i < AllergenCount; ++i) {
        if (allergens.contains(TAllergen(i)))
            names.append(AllergenName(TAllergen(i), shortForm));
    }
    return names.join(QStringLiteral(", "));
}

QString FoodFlagName(TFoodFlag flag)
{
    const auto index = static_cast<std::size_t>(flag);
    return index < FoodFlagNames.size() ? QString::fromUtf8(FoodFlagNames[index]) : QString();
}

QString SubstanceCharacterName(TSubstanceCharacter character)
{
    const auto index = static_cast<std::size_t>(character);
    return index < CharacterNames.size() ? QString::fromUtf8(CharacterNames[index]) : QString();
}

TAllergens ConvertOldAllergens(std::uint16_t old)
{
    // Bits 0 to 11 kept their meaning; celery was added in between.
    TAllergens result = TAllergens::fromBits(std::uint16_t(old & 0x0FFF));
    // Old bits 12 to 14 move up one place to sesame, soya and sulfite, so alSaddlery is never set
    // from an old set and old bit 15 is dropped.
    if (old & (1u << 12))
        result.include(TAllergen::alSesame);
    if (old & (1u << 13))
        result.include(TAllergen::alSoya);
    if (old & (1u << 14))
        result.include(TAllergen::alSulfite);
    return result;
}

TFoodFlags ConvertOldFoodFlags(std::uint8_t old)
{
    TFoodFlags result;
    // The old byte has its own bit order: 2 is kosher, 4 pork, 8 vegan, 16 vegetarian; bit 0 and
    // the bits above 16 are ignored.
    if (old & 2)
        result.include(TFoodFlag::ffKosher);
    if (old & 4)
        result.include(TFoodFlag::ffPork);
    if (old & 8)
        result.include(TFoodFlag::ffVegan);
    if (old & 16)
        result.include(TFoodFlag::ffVegetarian);
    return result;
}

TFoodFlags ConvertFoodFlagsV430(std::uint8_t old)
{
    // This layout already uses the current bit order, so only the low four bits, one per
    // TFoodFlag, are kept.
    return TFoodFlags::fromBits(std::uint8_t(old & 0x0F));
}

QString LettersOnly(const QString &text)
{
    // Umlauts and sharp s are matched one by one; digits, punctuation and every other character
    // are dropped, so "Öl, 2x" becomes "Öl x".
    static const QString umlauts = QStringLiteral("ÄÖÜßäöü");
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ' || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || umlauts.contains(c))
            result.append(c);
    }
    return result;
}
