/*
 * Turns a food's fields into the texts that the food table and the CSV export show, and reads such
 * texts back into the food. CsvFieldCodes fixes the column order once, and GetFieldText formats
 * the value for each code. SetFieldText parses a code's text between BeforeChange and Changed.
 * ToText joins the name and every CSV column into one line. The helpers in the anonymous namespace
 * accept the shown forms, so a cell copied out of the table can be set again.
 */
#include "Food.h"

#include "model/Dealer.h"
#include "model/FieldCodes.h"
#include "model/FoodList.h"
#include "model/FoodRoutines.h"
#include "platform/GermanFormat.h"
#include "util/AmountText.h"
#include "util/CsvText.h"
#include "util/DateText.h"
#include "util/TextRoutines.h"

#include <QLocale>

namespace {

// Kilojoules per kilocalorie.
constexpr double JoulePerCalorie = 4.1868;

// Each flag gets its own case-insensitive substring test, so word order and other words don't
// matter: "Vegan, kosher" sets ffVegan and ffKosher and clears ffPork and ffVegetarian.
TFoodFlags flagsFromWords(const QString &text)
{
    const QString lower = text.toLower();
    TFoodFlags flags;
    flags.set(TFoodFlag::ffKosher, lower.contains(QLatin1String("kosher")));
    flags.set(TFoodFlag::ffPork, lower.contains(QLatin1String("pork")));
    flags.set(TFoodFlag::ffVegan, lower.contains(QLatin1String("vegan")));
    flags.set(TFoodFlag::ffVegetarian, lower.contains(QLatin1String("vegetarian")));
    return flags;
}

// The full names as the settings write them, or the short names the field
// text shows, so that a copied allergen cell reads back to the same set.
TAllergens allergensFromText(const QString &text)
{
    // The trimmed comma items are for the short names, which must equal a whole item. A full name
    // is found anywhere in the untrimmed text, and that search is case-sensitive.
    QStringList items = text.split(QLatin1Char(','));
    for (QString &item : items)
        item = item.trimmed();
    TAllergens allergens;
    for (int i = 0; i < AllergenCount; ++i) {
        const auto allergen = TAllergen(i);
        if (text.contains(AllergenName(allergen, false)) || items.contains(AllergenName(allergen, true)))
            allergens.include(allergen);
    }
    return allergens;
}

// The price as the user writes it or as the field text shows it ("2,50 €").
double priceFromText(const QString &text)
{
    // "2,50 €" loses its euro sign and, after the second trim, "2,50" parses to 2.5. Text that
    // does not parse gives 0.0 rather than an error.
    QString number = text.trimmed();
    if (number.endsWith(QChar(0x20AC)))
        number.chop(1);
    // Thousands points as the field text writes them are allowed here.
    static const QLocale german(QLocale::German, QLocale::Germany);
    bool ok = false;
    const double value = german.toDouble(number.trimmed(), &ok);
    return ok ? value : 0.0;
}

}

const std::vector<int> &TFood::CsvFieldCodes()
{
    // Built on the first call and shared after that. This order is the column order of ToText, so
    // a header line has to follow it.
    static const std::vector<int> codes = [] {
        std::vector<int> list{FieldCode::Flags, FieldCode::CaloricValue, FieldCode::AlcoholContent};
        for (int code = FieldCode::FirstNutrient; code <= FieldCode::Allergens; ++code)
            list.push_back(code);
        for (int code = FieldCode::Group; code <= FieldCode::Dealer; ++code)
            list.push_back(code);
        for (const int code : {FieldCode::CostPerUnit, FieldCode::WeightPerUnit, FieldCode::Stock, FieldCode::Comment,
                               FieldCode::Timestamp})
            list.push_back(code);
        return list;
    }();
    return codes;
}

QString TFood::GetFieldText(int fieldCode) const
{
    // Nutrient codes go to the value block. Any other code without a case below yields an empty
    // string.
    if (FieldCode::IsNutrient(fieldCode))
        return m_foodValues->ValueText(fieldCode, false);
    switch (fieldCode) {
    case FieldCode::Flags: return FlagsText();
    case FieldCode::CaloricValue:
        // m_caloricValue holds kilojoules, so on the calorie scale 1000 kJ becomes 1000 / 4.1868 ≈
        // 238.8, which is then grouped with no decimals.
        if (m_caloricScale == TCaloricScale::csCalories)
            return GermanFormat::numberGrouped(m_caloricValue / JoulePerCalorie, 0) + QStringLiteral(" kCal");
        return GermanFormat::numberGrouped(m_caloricValue, 0) + QStringLiteral(" kJ");
    case FieldCode::AlcoholContent: return GermanFormat::numberGrouped(m_alcoholContent, 1) + QStringLiteral(" %");
    case FieldCode::Allergens: return AllergenText(m_allergens, true);
    case FieldCode::Name: return m_name;
    case FieldCode::Group: return GroupName();
    case FieldCode::Kind: return m_kind;
    case FieldCode::BLS: return m_bls;
    case FieldCode::EAN: return m_ean;
    case FieldCode::Character: return SubstanceCharacterName(m_character);
    case FieldCode::Manufacturer: return m_manufacturer;
    case FieldCode::Trademark: return m_trademark;
    case FieldCode::Dealer: return DealerName();
    case FieldCode::CostPerUnit: return GermanFormat::numberGrouped(m_costPerUnit, 2) + QStringLiteral(" €");
    case FieldCode::WeightPerUnit:
        return AmountToStr(m_weightPerUnit, FixedForm(1, true)) + QStringLiteral(" g");
    case FieldCode::Stock: return FormatAmount(m_stockUnit, m_character, m_stock);
    case FieldCode::Comment: return m_comment;
    case FieldCode::Timestamp: return FormatDateTime(QStringLiteral("c"), m_modified);
    default: return {};
    }
}

void TFood::SetFieldText(int fieldCode, const QString &text)
{
    // Only nutrients, the CSV columns and the name are accepted. Any other code returns before
    // BeforeChange, so it neither changes nor announces anything. A known code with no case in the
    // switch below, such as CaloricValue, still passes through BeforeChange and Changed.
    const bool known = FieldCode::IsNutrient(fieldCode)
        || std::find(CsvFieldCodes().begin(), CsvFieldCodes().end(), fieldCode) != CsvFieldCodes().end()
        || fieldCode == FieldCode::Name;
    if (!known)
        return;
    BeforeChange();
    if (FieldCode::IsNutrient(fieldCode)) {
        // Announced here once, not again by the value block.
        const bool notify = m_notify;
        m_notify = false;
        m_foodValues->SetValueText(fieldCode, text);
        m_notify = notify;
    } else {
        switch (fieldCode) {
        case FieldCode::Flags: m_flags = flagsFromWords(text); break;
        case FieldCode::AlcoholContent: m_alcoholContent = TextToFloat(text, 2); break;
        case FieldCode::Allergens: m_allergens = allergensFromText(text); break;
        case FieldCode::Name: SetNameSilently(text); break;
        // Texts are cut to their stored lengths: 20 characters for BLS and EAN, and 255 for
        // manufacturer, trademark and comment.
        case FieldCode::BLS: m_bls = text.left(20); break;
        case FieldCode::EAN: m_ean = text.left(20); break;
        case FieldCode::Character:
            // The name is compared case-insensitively. A text that names no character leaves
            // m_character as it was.
            for (int i = 0; i < SubstanceCharacterCount; ++i) {
                if (SubstanceCharacterName(TSubstanceCharacter(i)).compare(text, Qt::CaseInsensitive) == 0) {
                    m_character = TSubstanceCharacter(i);
                    break;
                }
            }
            break;
        case FieldCode::Manufacturer: m_manufacturer = text.left(255); break;
        case FieldCode::Trademark: m_trademark = text.left(255); break;
        case FieldCode::Dealer:
            // Without an owner or a dealer list, the dealer stays unchanged. An unknown name sets
            // the dealer to NoID.
            if (m_owner && m_owner->Dealers()) {
                const TDealer *dealer = m_owner->Dealers()->FindByName(text);
                m_dealerID = dealer ? dealer->ID() : NoID;
            }
            break;
        case FieldCode::CostPerUnit: m_costPerUnit = priceFromText(text); break;
        case FieldCode::WeightPerUnit: m_weightPerUnit = TextToFloat(text, MostAmountDigits); break;
        case FieldCode::Stock: {
            const double stock = TextToFloat(text, MostAmountDigits);
            // Any negative stock is stored as -1.0, so "-5" becomes -1.0.
            m_stock = stock < 0 ? -1.0 : stock;
            break;
        }
        case FieldCode::Comment: m_comment = text.left(255); break;
        default: break; // shown, not settable
        }
    }
    Changed();
}

QString TFood::ToText(QChar separator) const
{
    // The name opens the line, followed by each CsvFieldCodes column in order. CsvField quotes
    // each field as needed, and every field is followed by the separator, so the line ends in one.
    QString line = CsvField(m_name, separator) + separator;
    for (const int code : CsvFieldCodes())
        line += CsvField(GetFieldText(code), separator) + separator;
    return line;
}
