#pragma once

#include "controls/DialogFrame.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

// The values the recipe editor can calculate again, in the order of the dialog's boxes.
enum class TRecalcValue : std::uint8_t { Weight, Cost, CaloricValue, AlcoholContent, Flags, FoodValues, Allergens };

// "Neuberechnung": which values per portion the recipe editor calculates
// again. The boxes keep their states in the per-user settings.
class TRecalcQueryDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TRecalcQueryDlg(QWidget *opener);

    // Asked by saving after the portions changed, or by the user's choice.
    void SetPortionsChanged(bool changed);
    // The value is ticked to be calculated again.
    [[nodiscard]] bool Chosen(TRecalcValue value) const;

    void done(int result) override;

private:
    QLabel *LblDecsription;
    QCheckBox *CBWeight;
    QCheckBox *CBCost;
    QCheckBox *CBCaloricValue;
    QCheckBox *CBAlcoholContent;
    QCheckBox *CBFLags;
    QCheckBox *CBFoodValues;
    QCheckBox *CBAllergens;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    [[nodiscard]] std::array<QCheckBox *, 7> Boxes() const;
};
