#pragma once

#include "util/NutrientTextParser.h"

#include <QString>

#include <array>

class BinaryReader;
class BinaryWriter;
class TIniList;

// Who holds a nutrient block and hears of its changes (a food or a recipe).
class TFoodValuesOwner
{
public:
    virtual void BeforeChange() = 0;
    virtual void Changed() = 0;

protected:
    ~TFoodValuesOwner() = default;
};

// The 26 nutrient values in milligrams per 100 g, in field-code order 12 to
// 37; 0 means no value given. Foods, recipes and the food filter hold one.
class TFoodValues : public FoodValueSetters
{
public:
    static constexpr int ValueCount = 26;

    explicit TFoodValues(TFoodValuesOwner *owner = nullptr);

    [[nodiscard]] TFoodValuesOwner *Owner() const { return m_owner; }

    void Clear();
    // The 26 values of other, announced to the owner; not the legacy alcohol.
    void AssignFrom(const TFoodValues &other);
    // Trades the 26 values with other, silently and without allocating.
    void SwapValues(TFoodValues &other) noexcept { m_values.swap(other.m_values); }
    void AddScaled(const TFoodValues &other, double factor);
    void Add(const TFoodValues &other) { AddScaled(other, 1.0); }
    void AddValue(const TFoodValues &other, int code, double factor);
    // Callers pass a divisor other than 0.
    void Divide(double divisor);
    // Values that are no number, infinite or below 0.001 become 0.
    void Normalize();
    // Values that a sum took past what a number holds become 0.
    void DropOverflows();
    [[nodiscard]] bool HasAnyValue() const;
    [[nodiscard]] bool SameValues(const TFoodValues &other) const { return m_values == other.m_values; }

    // 0 for codes outside 12 to 37.
    [[nodiscard]] double GetValue(int code) const;
    // Announces the coming change and stores; the caller announces the change
    // once it has finished.
    void SetValue(int code, double value);
    void SetValueText(int code, const QString &text);

    [[nodiscard]] double Carbohydrate() const { return GetValue(12); }
    [[nodiscard]] double Fat() const { return GetValue(13); }
    [[nodiscard]] double Protein() const { return GetValue(14); }
    [[nodiscard]] double Roughage() const { return GetValue(15); }
    [[nodiscard]] double Sugar() const { return GetValue(16); }
    [[nodiscard]] double VitaminA() const { return GetValue(17); }
    [[nodiscard]] double VitaminB1() const { return GetValue(18); }
    [[nodiscard]] double VitaminB2() const { return GetValue(19); }
    [[nodiscard]] double VitaminB6() const { return GetValue(20); }
    [[nodiscard]] double VitaminB12() const { return GetValue(21); }
    [[nodiscard]] double VitaminC() const { return GetValue(22); }
    [[nodiscard]] double VitaminD3() const { return GetValue(23); }
    [[nodiscard]] double VitaminE() const { return GetValue(24); }
    [[nodiscard]] double Calcium() const { return GetValue(25); }
    [[nodiscard]] double Chloride() const { return GetValue(26); }
    [[nodiscard]] double Copper() const { return GetValue(27); }
    [[nodiscard]] double Fluoride() const { return GetValue(28); }
    [[nodiscard]] double Iodine() const { return GetValue(29); }
    [[nodiscard]] double Iron() const { return GetValue(30); }
    [[nodiscard]] double Magnesium() const { return GetValue(31); }
    [[nodiscard]] double Mangan() const { return GetValue(32); }
    [[nodiscard]] double Phosphorus() const { return GetValue(33); }
    [[nodiscard]] double Potassium() const { return GetValue(34); }
    [[nodiscard]] double Sodium() const { return GetValue(35); }
    [[nodiscard]] double Sulphur() const { return GetValue(36); }
    [[nodiscard]] double Zinc() const { return GetValue(37); }

    // Each announces before and after storing a changed value; an equal value does nothing.
    void SetCarbohydrate(double value) override { SetNutrient(12, value); }
    void SetFat(double value) override { SetNutrient(13, value); }
    void SetProtein(double value) override { SetNutrient(14, value); }
    void SetRoughage(double value) override { SetNutrient(15, value); }
    void SetSugar(double value) override { SetNutrient(16, value); }
    void SetVitaminA(double value) override { SetNutrient(17, value); }
    void SetVitaminB1(double value) override { SetNutrient(18, value); }
    void SetVitaminB2(double value) override { SetNutrient(19, value); }
    void SetVitaminB6(double value) override { SetNutrient(20, value); }
    void SetVitaminB12(double value) override { SetNutrient(21, value); }
    void SetVitaminC(double value) override { SetNutrient(22, value); }
    void SetVitaminD3(double value) override { SetNutrient(23, value); }
    void SetVitaminE(double value) override { SetNutrient(24, value); }
    void SetCalcium(double value) { SetNutrient(25, value); }
    void SetChloride(double value) { SetNutrient(26, value); }
    void SetCopper(double value) { SetNutrient(27, value); }
    void SetFluoride(double value) { SetNutrient(28, value); }
    void SetIodine(double value) { SetNutrient(29, value); }
    void SetIron(double value) { SetNutrient(30, value); }
    void SetMagnesium(double value) { SetNutrient(31, value); }
    void SetMangan(double value) { SetNutrient(32, value); }
    void SetPhosphorus(double value) { SetNutrient(33, value); }
    void SetPotassium(double value) { SetNutrient(34, value); }
    void SetSodium(double value) override { SetNutrient(35, value); }
    void SetSulphur(double value) { SetNutrient(36, value); }
    void SetZinc(double value) { SetNutrient(37, value); }

    // Empty when skipZero and the value is 0 or less; else the milligram text.
    [[nodiscard]] QString ValueText(int code, bool skipZero) const;
    // One decimal with thousands points, in grams or milligrams.
    [[nodiscard]] QString ValueTextInUnit(int code, bool skipZero, bool inGrams, bool withUnit) const;

    void BeforeChange();
    void Changed();

    // The block as stored inside a food or recipe record; its length depends
    // on the version that wrote it.
    bool ReadFromStream(BinaryReader &reader, const QString &version);
    void WriteToStream(BinaryWriter &writer) const;
    // Alcohol in percent at the head of blocks older than 4.02.
    [[nodiscard]] double LegacyAlcoholContent() const { return m_legacyAlcoholContent; }

    // Section "FoodValues"; a missing key leaves its value as it is.
    void LoadFromIni(const TIniList &list);
    void SaveToIni(TIniList &list) const;
    // "Carbohydrate" ... "VitaminD3" ... "Zinc"; empty outside 12 to 37.
    [[nodiscard]] static QString SettingsKey(int code);

private:
    void SetNutrient(int code, double value);

    double m_legacyAlcoholContent = 0;
    std::array<double, ValueCount> m_values{};
    TFoodValuesOwner *m_owner = nullptr;
};
