/*
 * Turns a field code into its stored-file key and its German title by indexing a 94-entry table
 * with the code. Codes outside 0 to 93 get empty texts, except that the user fields 100 to 105 get
 * generated keys. The short and group titles come from splitting the title at its first dash.
 */
#include "FieldCodes.h"

#include <array>

namespace {

// Both texts are UTF-8 literals, converted with QString::fromUtf8 when asked for.
struct FieldText {
    const char *key;
    const char *title;
};

// Keys exist for codes 0 to 78, titles for 0 to 93. Some texts look odd
// ("Zutaten-Guppe") but stored files and column headers depend on them.
constexpr std::array<FieldText, 94> FieldTexts = {{
    {"Flags", "Eigenschaften"},
    {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""},
    {"CaloricValue", "Brennwert"},
    {"AlcoholContent", "Nährwert-Alkohol"},
    {"FoodValue.Carbohydrate", "Nährwert-Kohlenhydrate"},
    {"FoodValue.Fat", "Nährwert-Fett"},
    {"FoodValue.Protein", "Nährwert-Eiweiß"},
    {"FoodValue.Roughage", "Nährwert-Ballaststoffe"},
    {"FoodValue.Sugar", "Nährwert-Zucker"},
    {"FoodValue.VitaminA", "Vitamine-Vitamin A"},
    {"FoodValue.VitaminB1", "Vitamine-Vitamin B1"},
    {"FoodValue.VitaminB2", "Vitamine-Vitamin B2"},
    {"FoodValue.VitaminB6", "Vitamine-Vitamin B6"},
    {"FoodValue.VitaminB12", "Vitamine-Vitamin B12"},
    {"FoodValue.VitaminC", "Vitamine-Vitamin C"},
    {"FoodValue.VitaminD", "Vitamine-Vitamin D"},
    {"FoodValue.VitaminE", "Vitamine-Vitamin E"},
    {"FoodValue.Calcium", "Mineralstoffe-Kalzium"},
    {"FoodValue.Chloride", "Mineralstoffe-Chlorid"},
    {"FoodValue.Copper", "Mineralstoffe-Kupfer"},
    {"FoodValue.Fluoride", "Mineralstoffe-Fluorid"},
    {"FoodValue.Iodine", "Mineralstoffe-Jod"},
    {"FoodValue.Iron", "Mineralstoffe-Eisen"},
    {"FoodValue.Magnesium", "Mineralstoffe-Magnesium"},
    {"FoodValue.Mangan", "Mineralstoffe-Mangan"},
    {"FoodValue.Phosphorus", "Mineralstoffe-Phosphor"},
    {"FoodValue.Potassium", "Mineralstoffe-Kalium"},
    {"FoodValue.Sodium", "Mineralstoffe-Natrium"},
    {"FoodValue.Sulphur", "Mineralstoffe-Sulfat"},
    {"FoodValue.Zinc", "Mineralstoffe-Zink"},
    {"Allergens", "Allergene"},
    {"", ""},
    {"Ingredients.Amount", "Zutaten-Menge"},
    {"Ingredients.Form", "Zutaten-Form"},
    {"Ingredients.Group", "Zutaten-Guppe"},
    {"Ingredients.Name", "Zutaten-Name"},
    {"Ingredients.Type", "Zutaten-Typ"},
    {"Ingredients.Unit", "Zutaten-Einheit"},
    {"Operations.Skill", "Zubereitung-Schwierigkeit"},
    {"Operations.Text", "Zubereitung-Text"},
    {"Operations.Time", "Zubereitung-Dauer"},
    {"", ""},
    {"Name", "Name"},
    {"Group", "Gruppe"},
    {"Kind", "Gattung"},
    {"BLS", "BLS"},
    {"EAN", "EAN"},
    {"Character", "Konsistenz"},
    {"Manufacturer", "Hersteller"},
    {"Trademark", "Handelsmarke"},
    {"Dealer", "Händler"},
    {"CostPerPortion", "Preis pro Portion"},
    {"CostPerUnit", "Preis pro Einheit"},
    {"WeightPerUnit", "Gewicht pro Stück"},
    {"Portions", "Portionen"},
    {"Origin", "Land/Region"},
    {"Rating", "Bewertung"},
    {"Skill", "Schwierigkeit"},
    {"Source", "Quelle"},
    {"Stock", "Vorrat"},
    {"Supplements", "Beilagen"},
    {"Type", "Typ"},
    {"", ""},
    {"Persons", "Personen"},
    {"User", "Benutzer"},
    {"Comment", "Kommentar"},
    {"CookingTime", "Zubereitungszeit"},
    {"PreparationTime", "Vorbereitungszeit"},
    {"LastUsed", "Zuletzt benutzt"},
    {"AdditionTime", "Erstellungsdatum"},
    {"Timestamp", "Änderungsdatum"},
    {"", ""},
    {"", "Ort"},
    {"", "E-Mail"},
    {"", "Hausnummer"},
    {"", "Öffnungszeiten"},
    {"", "Telefon"},
    {"", "PLZ"},
    {"", "Adresse"},
    {"", "URL"},
    {"", ""}, {"", ""},
    {"", "Geburtstag"},
    {"", "Geschlecht"},
    {"", "Größe"},
    {"", "Gewichte"},
}};

const FieldText *fieldText(int code)
{
    // Any code below 0 or above 93, such as Picture (201), gets no table entry.
    return code >= 0 && code < int(FieldTexts.size()) ? &FieldTexts[std::size_t(code)] : nullptr;
}

}

QString FieldCodeKey(int code)
{
    // User fields lie outside the table, so they are handled first: code 100 gives "UserData1" and
    // 105 gives "UserData6".
    if (FieldCode::IsUserField(code))
        return QStringLiteral("UserData%1").arg(FieldCode::UserFieldIndex(code) + 1);
    const FieldText *text = fieldText(code);
    return text ? QString::fromUtf8(text->key) : QString();
}

QString FieldCodeTitle(int code)
{
    // There is no table entry for user fields, so for them the title is empty.
    const FieldText *text = fieldText(code);
    return text ? QString::fromUtf8(text->title) : QString();
}

QString FieldCodeShortTitle(int code)
{
    const QString title = FieldCodeTitle(code);
    // Only the first dash counts: "Vitamine-Vitamin A" gives "Vitamin A".
    const qsizetype dash = title.indexOf(QLatin1Char('-'));
    // "Nährwert-Fett" has its dash at position 8, so mid(9) gives "Fett"; a title without a dash,
    // such as "Name", is returned whole.
    return dash < 0 ? title : title.mid(dash + 1);
}

QString FieldCodeGroupTitle(int code)
{
    const QString title = FieldCodeTitle(code);
    const qsizetype dash = title.indexOf(QLatin1Char('-'));
    // "Zutaten-Menge" has its dash at position 7, so left(7) gives "Zutaten"; a title without a
    // dash has no group and gives an empty string.
    return dash < 0 ? QString() : title.left(dash);
}
