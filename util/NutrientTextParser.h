#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>

// The nutrient values a pasted nutrient table fills, in milligrams per 100 g.
// The nutrient block of a food implements it with its own setters, which tell
// the owning food about the change.
class FoodValueSetters
{
public:
    virtual ~FoodValueSetters() = default;

    virtual void SetCarbohydrate(double Value) = 0;
    virtual void SetFat(double Value) = 0;
    virtual void SetProtein(double Value) = 0;
    virtual void SetRoughage(double Value) = 0;
    virtual void SetSugar(double Value) = 0;
    virtual void SetVitaminA(double Value) = 0;
    virtual void SetVitaminB1(double Value) = 0;
    virtual void SetVitaminB2(double Value) = 0;
    virtual void SetVitaminB6(double Value) = 0;
    virtual void SetVitaminB12(double Value) = 0;
    virtual void SetVitaminC(double Value) = 0;
    virtual void SetVitaminD3(double Value) = 0;
    virtual void SetVitaminE(double Value) = 0;
    virtual void SetSodium(double Value) = 0;
};

// Labels and product pages give salt, the food keeps sodium: by the EU
// labelling rule salt is sodium times 2.5.
[[nodiscard]] constexpr double SodiumFromSalt(double salt)
{
    return salt / 2.5;
}

// The food-flag bits the parser adds: bit 1 vegetarian, bit 2 vegan.
inline constexpr std::uint8_t NutrientTextVegetarianBit = 1u << 1;
inline constexpr std::uint8_t NutrientTextVeganBit = 1u << 2;

// Reads the text a user copied from a product page of a nutrient database web
// site. Values the page does not show stay as they were; Name is filled only
// when it is empty on entry; bits are only added to Flags. True when the text
// holds the heading of the nutrient table.
bool ParseNutrientText(const QStringList &Lines, FoodValueSetters &Values, double &Energy, QString &Name,
                       double &PortionWeight, std::uint8_t &Flags);

// The factor that turns the number of a value line into milligrams, by the unit
// after a blank: " mg" 1, " µg" 0.001 (micro sign or Greek mu), " g" 1000, else 1.
[[nodiscard]] double NutrientUnitFactor(QStringView Line);

// A value out of a line of HTML source. With a Name: the text between the first
// Delimiter from the name's third character on and the next Delimiter at least
// two characters after it (or the rest of the line). Without one: the text
// between the first ">" and the next "<". Utf8 decodes the bytes as UTF-8,
// otherwise as the Western code page with HTML entities decoded.
void ExtractHTMLValue(QByteArrayView Line, QByteArrayView Name, char Delimiter, QString &Value, bool Utf8);

// The address of the first href="..." attribute of the line, empty when there is none.
[[nodiscard]] QByteArray ExtractHRef(QByteArrayView Line);
