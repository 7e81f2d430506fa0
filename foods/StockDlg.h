#pragma once

#include "controls/DialogFrame.h"
#include "model/FoodTypes.h"

class QLabel;
class QPushButton;
class QSpinBox;
class TStockAmountEdit;

// "Vorrat bearbeiten": the food editor's stock in detail, with the minimum
// stock and the shopping quantity. The unit buttons convert the amount with
// the weight per piece the editor sets; the minimum stock and the shopping
// quantity keep their numbers.
class TStockDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TStockDlg(QWidget *opener = nullptr);
    ~TStockDlg() override;

    [[nodiscard]] double WeightPerUnit() const { return m_weightPerUnit; }
    // Without a weight per piece there are no pieces to count in.
    void SetWeightPerUnit(double grams);

    QLabel *LblFoodName;
    TStockAmountEdit *Stock;
    QSpinBox *SEMinStock;
    QSpinBox *SEShopQuantity;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

private:
    double m_weightPerUnit = 0;
};
