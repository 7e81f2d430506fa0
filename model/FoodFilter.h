#pragma once

#include "model/FilterTypes.h"
#include "model/FoodTypes.h"
#include "model/FoodValues.h"

#include <QString>

#include <cstdint>
#include <memory>

class TFood;
class TFoodFilterTexts;
class TFoodList;

// The criteria by which the food table shows foods. A filter owned by a food
// list announces each change through the list's OnFilter; one without a list
// is a working copy of a dialog. TFood::MatchesFilter applies it.
class TFoodFilter
{
public:
    explicit TFoodFilter(TFoodList *owner = nullptr);
    ~TFoodFilter();
    TFoodFilter(const TFoodFilter &) = delete;
    TFoodFilter &operator=(const TFoodFilter &) = delete;

    [[nodiscard]] TFoodList *Owner() const { return m_owner; }

    [[nodiscard]] bool Active() const { return m_active; }
    [[nodiscard]] TAllergens Allergens() const { return m_allergens; }
    [[nodiscard]] TFilterFlagStyle AllergenOption() const { return m_allergenOption; }
    [[nodiscard]] TSubstanceCharacter Character() const { return m_character; }
    [[nodiscard]] QString Dealer() const { return m_dealer; }
    [[nodiscard]] bool EmptyStockOnly() const { return m_emptyStockOnly; }
    [[nodiscard]] TFoodFlags Flags() const { return m_flags; }
    [[nodiscard]] TFilterFlagStyle FlagStyle() const { return m_flagStyle; }
    [[nodiscard]] std::int32_t FoodValueIndex() const { return m_foodValueIndex; }
    [[nodiscard]] TFilterFlagStyle FoodValueOption() const { return m_foodValueOption; }
    [[nodiscard]] QString Group() const { return m_group; }
    [[nodiscard]] QString Manufacturer() const { return m_manufacturer; }
    [[nodiscard]] double MaxAlcoholContent() const { return m_maxAlcoholContent; }
    [[nodiscard]] double MaxCost() const { return m_maxCost; }
    [[nodiscard]] double MaxFoodValue() const { return m_maxFoodValue; }
    [[nodiscard]] double MinAlcoholContent() const { return m_minAlcoholContent; }
    [[nodiscard]] double MinCost() const { return m_minCost; }
    [[nodiscard]] double MinFoodValue() const { return m_minFoodValue; }
    [[nodiscard]] QString Name() const { return m_name; }
    [[nodiscard]] TFilterOptions Options() const { return m_options; }
    [[nodiscard]] bool StockOnly() const { return m_stockOnly; }
    [[nodiscard]] QString Trademark() const { return m_trademark; }

    // Each stores a changed value and announces it; an equal value does nothing.
    void SetActive(bool value);
    void SetAllergens(TAllergens value);
    void SetAllergenOption(TFilterFlagStyle value);
    void SetCharacter(TSubstanceCharacter value);
    void SetDealer(const QString &value);
    void SetEmptyStockOnly(bool value);
    void SetFlags(TFoodFlags value);
    void SetFlagStyle(TFilterFlagStyle value);
    void SetFoodValueIndex(std::int32_t value);
    void SetFoodValueOption(TFilterFlagStyle value);
    void SetGroup(const QString &value);
    void SetManufacturer(const QString &value);
    void SetMaxAlcoholContent(double value);
    void SetMaxCost(double value);
    void SetMaxFoodValue(double value);
    void SetMinAlcoholContent(double value);
    void SetMinCost(double value);
    void SetMinFoodValue(double value);
    void SetName(const QString &value);
    void SetOptions(TFilterOptions value);
    void SetStockOnly(bool value);
    void SetTrademark(const QString &value);

    // The mark (1 chosen, 0 not) of a nutrient code 12 to 37; 0 for other codes.
    [[nodiscard]] double GetFoodValue(int code) const;
    void SetFoodValue(int code, double mark);
    [[nodiscard]] bool HasFoodValues() const;

    // Tells the owning list (OnFilter) that the criteria changed.
    void Changed();
    // Every criterion, Active included, and the marks; announced once.
    void AssignFrom(const TFoodFilter &other);
    // The same without the announcement, for the list that takes a filter over.
    void CopyCriteria(const TFoodFilter &other);
    // Inactive, every criterion neutral.
    void Reset();

    // Pattern in the text reduced to letters; exact asks for equality.
    [[nodiscard]] bool TextMatches(const QString &pattern, const QString &text, bool exact) const;
    [[nodiscard]] bool Matches(const TFood &food) const;

    // A section of a settings file, the marks in the shared section "FoodValues".
    bool LoadFromFile(const QString &fileName, const QString &section);
    bool SaveToFile(const QString &fileName, const QString &section) const;

private:
    template<typename T>
    void Store(T &field, const T &value);

    TFoodList *m_owner = nullptr;
    bool m_active = false;
    TAllergens m_allergens;
    TFilterFlagStyle m_allergenOption = TFilterFlagStyle::fsNone;
    TSubstanceCharacter m_character = TSubstanceCharacter::chUnknown;
    QString m_dealer;
    bool m_emptyStockOnly = false;
    TFoodFlags m_flags;
    TFilterFlagStyle m_flagStyle = TFilterFlagStyle::fsNone;
    std::int32_t m_foodValueIndex = 10;
    TFilterFlagStyle m_foodValueOption = TFilterFlagStyle::fsTrue;
    std::unique_ptr<TFoodValues> m_marks;
    QString m_group;
    QString m_manufacturer;
    double m_maxAlcoholContent = -1;
    double m_maxCost = -1;
    double m_maxFoodValue = -1;
    double m_minAlcoholContent = -1;
    double m_minCost = -1;
    double m_minFoodValue = -1;
    QString m_name;
    TFilterOptions m_options;
    bool m_stockOnly = false;
    QString m_trademark;
    // The compared forms of the texts seen, so testing a food makes none.
    std::unique_ptr<TFoodFilterTexts> m_texts;
};
