/*
 * Holds the criteria that decide which foods pass, tests a food against them and keeps them in a
 * settings file. Every setter goes through Store, which writes and announces a value only when it
 * changed. Changed reaches the owning list's OnFilter while that list's events are on. Matches
 * runs the criteria one after another and rejects the food at the first that fails, using m_texts
 * so the compared forms of texts are not rebuilt for each food. SaveToFile and LoadFromFile map
 * each criterion to a key in one section, and the nutrient marks go through TFoodValues.
 */
#include "FoodFilter.h"

#include "model/Food.h"
#include "model/FieldCodes.h"
#include "model/FilterText.h"
#include "model/FoodGroup.h"
#include "model/FoodFilterTexts.h"
#include "model/FoodList.h"
#include "model/FoodRoutines.h"
#include "util/IniList.h"

#include <QFileInfo>

#include <array>

namespace {

// A key's position is the TFoodFlag value it stands for, and OptionKeys relates to TFilterOption
// the same way, so both orders must follow their enumerations. The saved files name the keys, not
// the numbers.
constexpr std::array<const char *, FoodFlagCount> FlagKeys = {"ffPork", "ffVegetarian", "ffVegan", "ffKosher"};
constexpr std::array<const char *, 3> OptionKeys = {"foLiteral", "foCaseSensitive", "foExcludeFlags"};

// Stored values outside 0 to 2 read as fsNone, so a number such as 7 switches the test off instead
// of becoming an unknown style.
TFilterFlagStyle flagStyle(std::int64_t value)
{
    return value >= 0 && value <= 2 ? TFilterFlagStyle(value) : TFilterFlagStyle::fsNone;
}

// fsTrue: every chosen item present; fsFalse: none of them.
template<typename Set, typename Enum>
bool setMatches(Set chosen, Set present, TFilterFlagStyle style, int count)
{
    // Items that were not chosen are never tested. With chosen {ffVegan} and fsFalse, a vegan food
    // fails; with fsTrue, a food lacking any chosen item fails.
    for (int i = 0; i < count; ++i) {
        const auto item = Enum(i);
        if (chosen.contains(item) && present.contains(item) != (style == TFilterFlagStyle::fsTrue))
            return false;
    }
    return true;
}

// A bound is on when the minimum is not negative, the maximum when it lies above the minimum.
bool inRange(double value, double minimum, double maximum)
{
    // With minimum -1 and maximum 5, a value of 3 passes and -2 fails. With minimum 2 and maximum
    // 2 the maximum is off, so 10 passes.
    if (minimum >= 0 && value < minimum)
        return false;
    return !(maximum > minimum) || (value >= 0 && value <= maximum);
}

}

TFoodFilter::TFoodFilter(TFoodList *owner)
    : m_owner(owner)
    , m_marks(std::make_unique<TFoodValues>())
    , m_texts(std::make_unique<TFoodFilterTexts>())
{
}

TFoodFilter::~TFoodFilter() = default;

template<typename T>
void TFoodFilter::Store(T &field, const T &value)
{
    // Setting a field to the value it already holds does not reach OnFilter.
    if (field == value)
        return;
    field = value;
    Changed();
}

void TFoodFilter::SetActive(bool value) { Store(m_active, value); }
void TFoodFilter::SetAllergens(TAllergens value) { Store(m_allergens, value); }
void TFoodFilter::SetAllergenOption(TFilterFlagStyle value) { Store(m_allergenOption, value); }
void TFoodFilter::SetCharacter(TSubstanceCharacter value) { Store(m_character, value); }
void TFoodFilter::SetDealer(const QString &value) { Store(m_dealer, value); }
void TFoodFilter::SetEmptyStockOnly(bool value) { Store(m_emptyStockOnly, value); }
void TFoodFilter::SetFlags(TFoodFlags value) { Store(m_flags, value); }
void TFoodFilter::SetFlagStyle(TFilterFlagStyle value) { Store(m_flagStyle, value); }
void TFoodFilter::SetFoodValueIndex(std::int32_t value) { Store(m_foodValueIndex, value); }
void TFoodFilter::SetFoodValueOption(TFilterFlagStyle value) { Store(m_foodValueOption, value); }
void TFoodFilter::SetGroup(const QString &value) { Store(m_group, value); }
void TFoodFilter::SetManufacturer(const QString &value) { Store(m_manufacturer, value); }
void TFoodFilter::SetMaxAlcoholContent(double value) { Store(m_maxAlcoholContent, value); }
void TFoodFilter::SetMaxCost(double value) { Store(m_maxCost, value); }
void TFoodFilter::SetMaxFoodValue(double value) { Store(m_maxFoodValue, value); }
void TFoodFilter::SetMinAlcoholContent(double value) { Store(m_minAlcoholContent, value); }
void TFoodFilter::SetMinCost(double value) { Store(m_minCost, value); }
void TFoodFilter::SetMinFoodValue(double value) { Store(m_minFoodValue, value); }
void TFoodFilter::SetName(const QString &value) { Store(m_name, value); }
void TFoodFilter::SetOptions(TFilterOptions value) { Store(m_options, value); }
void TFoodFilter::SetStockOnly(bool value) { Store(m_stockOnly, value); }
void TFoodFilter::SetTrademark(const QString &value) { Store(m_trademark, value); }

double TFoodFilter::GetFoodValue(int code) const
{
    return m_marks->GetValue(code);
}

void TFoodFilter::SetFoodValue(int code, double mark)
{
    // Codes outside the nutrients are ignored. A nutrient mark is stored and announced even when
    // it equals the old one.
    if (!FieldCode::IsNutrient(code))
        return;
    m_marks->SetValue(code, mark);
    Changed();
}

bool TFoodFilter::HasFoodValues() const
{
    return m_marks->HasAnyValue();
}

void TFoodFilter::Changed()
{
    // A filter with no owner, or one whose owner has events off, announces nothing.
    if (m_owner && m_owner->EventsEnabled())
        m_owner->OnFilter()(*m_owner);
}

void TFoodFilter::CopyCriteria(const TFoodFilter &other)
{
    // m_owner and the m_texts cache are kept, so the filter still reports to its own list. The
    // marks are copied into the existing value block.
    m_active = other.m_active;
    m_allergens = other.m_allergens;
    m_allergenOption = other.m_allergenOption;
    m_character = other.m_character;
    m_dealer = other.m_dealer;
    m_emptyStockOnly = other.m_emptyStockOnly;
    m_flags = other.m_flags;
    m_flagStyle = other.m_flagStyle;
    m_foodValueIndex = other.m_foodValueIndex;
    m_foodValueOption = other.m_foodValueOption;
    m_marks->AssignFrom(*other.m_marks);
    m_group = other.m_group;
    m_manufacturer = other.m_manufacturer;
    m_maxAlcoholContent = other.m_maxAlcoholContent;
    m_maxCost = other.m_maxCost;
    m_maxFoodValue = other.m_maxFoodValue;
    m_minAlcoholContent = other.m_minAlcoholContent;
    m_minCost = other.m_minCost;
    m_minFoodValue = other.m_minFoodValue;
    m_name = other.m_name;
    m_options = other.m_options;
    m_stockOnly = other.m_stockOnly;
    m_trademark = other.m_trademark;
}

void TFoodFilter::AssignFrom(const TFoodFilter &other)
{
    CopyCriteria(other);
    Changed();
}

void TFoodFilter::Reset()
{
    // SetActive announces only if the filter was active, and the Changed at the end announces the
    // rest of the reset, so an active filter reports the reset twice.
    SetActive(false);
    m_allergens = {};
    m_allergenOption = TFilterFlagStyle::fsTrue;
    m_character = TSubstanceCharacter::chUnknown;
    m_dealer.clear();
    m_group.clear();
    m_manufacturer.clear();
    m_name.clear();
    m_trademark.clear();
    m_emptyStockOnly = false;
    m_stockOnly = false;
    m_flags = {};
    m_flagStyle = TFilterFlagStyle::fsNone;
    // The bounds go back to -1, which inRange and Matches read as switched off, and the food value
    // test points at the energy again.
    m_foodValueIndex = FieldCode::CaloricValue;
    m_foodValueOption = TFilterFlagStyle::fsTrue;
    m_marks->Clear();
    m_minAlcoholContent = m_maxAlcoholContent = -1;
    m_minCost = m_maxCost = -1;
    m_minFoodValue = m_maxFoodValue = -1;
    m_options = {};
    Changed();
}

bool TFoodFilter::TextMatches(const QString &pattern, const QString &text, bool exact) const
{
    using TForm = TFoodFilterTexts::TForm;
    // When the comparison is case-sensitive, the text is reduced to its letters and the pattern is
    // taken as written. Otherwise the text is reduced to letters and upper-folded, and the pattern
    // is upper-folded. m_texts is reached through a pointer, so this const method can fill its
    // cache. Each view is replaced only by its own kind of call, so the text's view survives the
    // UpperPattern call.
    const bool caseSensitive = m_options.contains(TFilterOption::foCaseSensitive);
    const QStringView reduced = m_texts->Form(text, caseSensitive ? TForm::Letters : TForm::UpperLetters);
    const QStringView wanted = caseSensitive ? QStringView(pattern) : m_texts->UpperPattern(pattern);
    // When not exact, an empty pattern matches any text. Exact matching needs the reduced text to
    // equal the pattern.
    return exact ? reduced == wanted : wanted.isEmpty() || TextOccurs(wanted, reduced);
}

bool TFoodFilter::Matches(const TFood &food) const
{
    // An inactive filter lets every food through.
    if (!m_active)
        return true;
    if (!m_group.isEmpty()) {
        const TFoodGroup *group = food.Group();
        using TForm = TFoodFilterTexts::TForm;
        // The group is compared whole in its upper-case form, not as a part of the name. A food
        // without a group fails any group criterion.
        if (!group || m_texts->Form(group->Name(), TForm::Upper) != m_texts->UpperPattern(m_group))
            return false;
    }
    if (!m_name.isEmpty() && !TextMatches(m_name, food.Name(), false))
        return false;
    if (m_character != TSubstanceCharacter::chUnknown && food.Character() != m_character)
        return false;
    if (!m_dealer.isEmpty() && !TextMatches(m_dealer, food.DealerName(), false))
        return false;
    if (!m_manufacturer.isEmpty() && !TextMatches(m_manufacturer, food.Manufacturer(), false))
        return false;
    if (!m_trademark.isEmpty() && !TextMatches(m_trademark, food.Trademark(), false))
        return false;
    // Only codes from CaloricValue to LastNutrient are tested. The energy comes from the food
    // itself, and every other value from its value block.
    if (m_foodValueIndex >= FieldCode::CaloricValue && m_foodValueIndex <= FieldCode::LastNutrient) {
        const bool energy = m_foodValueIndex == FieldCode::CaloricValue;
        const double value = energy ? food.CaloricValue() : food.FoodValues().GetValue(m_foodValueIndex);
        // Unlike inRange, the minimum counts only when above 0, and the maximum only when above
        // the minimum: with minimum 100 and maximum 50, only the minimum is tested. An energy
        // below 0 fails an active maximum.
        if (m_minFoodValue > 0 && value < m_minFoodValue)
            return false;
        if (m_maxFoodValue > m_minFoodValue && (value > m_maxFoodValue || (energy && value < 0)))
            return false;
    }
    if (!inRange(food.CostPerUnit(), m_minCost, m_maxCost))
        return false;
    if (!inRange(food.AlcoholContent(), m_minAlcoholContent, m_maxAlcoholContent))
        return false;
    // The test is written as !(Stock >= 0) so that -1, which SetFieldText stores for any negative
    // stock, also fails.
    if (m_stockOnly && !(food.Stock() >= 0))
        return false;
    if (m_emptyStockOnly && !food.IsStockEmpty())
        return false;
    if (!m_flags.isEmpty() && m_flagStyle != TFilterFlagStyle::fsNone
        && !setMatches<TFoodFlags, TFoodFlag>(m_flags, food.Flags(), m_flagStyle, FoodFlagCount))
        return false;
    if (!m_allergens.isEmpty() && m_allergenOption != TFilterFlagStyle::fsNone
        && !setMatches<TAllergens, TAllergen>(m_allergens, food.Allergens(), m_allergenOption, AllergenCount))
        return false;
    // Each marked nutrient (mark above 0) must be present (value above 0) under fsTrue and absent
    // under fsFalse. Unmarked nutrients are not looked at.
    if (HasFoodValues() && m_foodValueOption != TFilterFlagStyle::fsNone) {
        for (int code = FieldCode::FirstNutrient; code <= FieldCode::LastNutrient; ++code) {
            if (m_marks->GetValue(code) > 0
                && (food.FoodValues().GetValue(code) > 0) != (m_foodValueOption == TFilterFlagStyle::fsTrue))
                return false;
        }
    }
    return true;
}

bool TFood::MatchesFilter(const TFoodFilter &filter) const
{
    // Matches does the work.
    return filter.Matches(*this);
}

bool TFoodFilter::SaveToFile(const QString &fileName, const QString &section) const
{
    TIniList ini;
    // An existing file is read first so that its other sections survive the rewrite. A file that
    // exists but cannot be read ends the call without writing.
    if (QFileInfo::exists(fileName) && !ini.LoadFromFile(fileName))
        return false;
    QStringList allergens;
    for (int i = 0; i < AllergenCount; ++i) {
        // Allergens are saved by their full names, which LoadFromFile looks for as parts of the
        // joined text.
        if (m_allergens.contains(TAllergen(i)))
            allergens.append(AllergenName(TAllergen(i), false));
    }
    QStringList flags;
    for (int i = 0; i < FoodFlagCount; ++i) {
        if (m_flags.contains(TFoodFlag(i)))
            flags.append(QLatin1String(FlagKeys[std::size_t(i)]));
    }
    // Every option that is set, so a reloaded filter tests as this one does.
    QStringList options;
    for (std::size_t i = 0; i < OptionKeys.size(); ++i) {
        if (m_options.contains(TFilterOption(i)))
            options.append(QLatin1String(OptionKeys[i]));
    }
    const QString separator = QStringLiteral(", ");
    ini.WriteBool(section, QStringLiteral("Active"), m_active);
    ini.WriteString(section, QStringLiteral("Allergens"), allergens.join(separator));
    ini.WriteInteger(section, QStringLiteral("AllergenOption"), int(m_allergenOption));
    ini.WriteInteger(section, QStringLiteral("Character"), int(m_character));
    ini.WriteString(section, QStringLiteral("Dealer"), m_dealer);
    ini.WriteBool(section, QStringLiteral("EmptyStockOnly"), m_emptyStockOnly);
    ini.WriteString(section, QStringLiteral("Flags"), flags.join(separator));
    ini.WriteInteger(section, QStringLiteral("FlagStyle"), int(m_flagStyle));
    ini.WriteString(section, QStringLiteral("Group"), m_group);
    ini.WriteInteger(section, QStringLiteral("FoodValueIndex"), m_foodValueIndex);
    ini.WriteInteger(section, QStringLiteral("FoodValueOption"), int(m_foodValueOption));
    ini.WriteString(section, QStringLiteral("Manufacturer"), m_manufacturer);
    ini.WriteFloat(section, QStringLiteral("MaxAlcoholContent"), m_maxAlcoholContent);
    ini.WriteFloat(section, QStringLiteral("MaxCost"), m_maxCost);
    ini.WriteFloat(section, QStringLiteral("MaxFoodValue"), m_maxFoodValue);
    ini.WriteFloat(section, QStringLiteral("MinAlcoholContent"), m_minAlcoholContent);
    ini.WriteFloat(section, QStringLiteral("MinCost"), m_minCost);
    ini.WriteFloat(section, QStringLiteral("MinFoodValue"), m_minFoodValue);
    ini.WriteString(section, QStringLiteral("Name"), m_name);
    ini.WriteString(section, QStringLiteral("Options"), options.join(separator));
    ini.WriteBool(section, QStringLiteral("StockOnly"), m_stockOnly);
    ini.WriteString(section, QStringLiteral("Trademark"), m_trademark);
    m_marks->SaveToIni(ini);
    // Returns the success of the write itself; the filter in memory stays the same either way.
    return ini.SaveToFile(fileName);
}

bool TFoodFilter::LoadFromFile(const QString &fileName, const QString &section)
{
    TIniList ini;
    // A missing or unreadable file leaves every criterion as it was, announces nothing and returns
    // false.
    const bool loaded = QFileInfo::exists(fileName) && ini.LoadFromFile(fileName);
    if (loaded) {
        // Missing keys fall back to neutral values: empty texts, false, and -1 for bounds, which
        // switches them off.
        const auto text = [&](const char *key) { return ini.ReadString(section, QLatin1String(key), QString()); };
        const auto flag = [&](const char *key) { return ini.ReadBool(section, QLatin1String(key), false); };
        const auto bound = [&](const char *key) { return ini.ReadFloat(section, QLatin1String(key), -1); };
        m_active = flag("Active");
        const QString allergens = text("Allergens");
        m_allergens = {};
        for (int i = 0; i < AllergenCount; ++i) {
            // These are substring tests, so the order and separators of the saved list don't
            // matter.
            if (allergens.contains(AllergenName(TAllergen(i), false)))
                m_allergens.include(TAllergen(i));
        }
        m_allergenOption = flagStyle(ini.ReadInteger(section, QStringLiteral("AllergenOption"), 0));
        const std::int64_t character = ini.ReadInteger(section, QStringLiteral("Character"), 0);
        // A stored character outside the enumeration reads as chUnknown, which Matches skips.
        m_character = character >= 0 && character < SubstanceCharacterCount ? TSubstanceCharacter(character)
                                                                           : TSubstanceCharacter::chUnknown;
        m_dealer = text("Dealer");
        m_emptyStockOnly = flag("EmptyStockOnly");
        const QString flags = text("Flags");
        m_flags = {};
        for (int i = 0; i < FoodFlagCount; ++i) {
            if (flags.contains(QLatin1String(FlagKeys[std::size_t(i)])))
                m_flags.include(TFoodFlag(i));
        }
        m_flagStyle = flagStyle(ini.ReadInteger(section, QStringLiteral("FlagStyle"), 0));
        m_group = text("Group");
        // Without the key, the food value test points at code 10, the same value the member starts
        // with.
        m_foodValueIndex = std::int32_t(ini.ReadInteger(section, QStringLiteral("FoodValueIndex"), 10));
        m_foodValueOption = flagStyle(ini.ReadInteger(section, QStringLiteral("FoodValueOption"), 0));
        m_manufacturer = text("Manufacturer");
        m_maxAlcoholContent = bound("MaxAlcoholContent");
        m_maxCost = bound("MaxCost");
        m_maxFoodValue = bound("MaxFoodValue");
        m_minAlcoholContent = bound("MinAlcoholContent");
        m_minCost = bound("MinCost");
        m_minFoodValue = bound("MinFoodValue");
        m_name = text("Name");
        const QString options = text("Options");
        m_options = {};
        for (std::size_t i = 0; i < OptionKeys.size(); ++i) {
            if (options.contains(QLatin1String(OptionKeys[i])))
                m_options.include(TFilterOption(i));
        }
        m_stockOnly = flag("StockOnly");
        m_trademark = text("Trademark");
        // Fields are assigned directly rather than through the setters, so the whole load is
        // announced once here, before the marks are read below.
        Changed();
    }
    // Runs whether or not the file loaded, and after the announcement.
    m_marks->LoadFromIni(ini);
    return loaded;
}
