#pragma once

#include "controls/DialogFrame.h"

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

// "Neuberechnung": which values per portion the recipe editor calculates
// again. The boxes keep their states in the per-user settings.
class TRecalcQueryDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TRecalcQueryDlg(QWidget *opener);

    // Asked by saving after the portions changed, or by the user's choice.
    void SetPortionsChanged(bool changed);

    void done(int result) override;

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

private:
    [[nodiscard]] std::array<QCheckBox *, 7> Boxes() const;
};
