#pragma once

#include "controls/DialogFrame.h"
#include "model/FoodTypes.h"

class QLabel;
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
    // The food's name; an unnamed food shows "[unbenannt]".
    void ShowFoodName(const QString &name);
    // The stock in the unit whose button is down.
    void SetStock(TStockUnit unit, double amount);
    [[nodiscard]] TStockUnit StockUnit() const;
    [[nodiscard]] double Amount() const;
    void SetMinStock(int amount);
    [[nodiscard]] int MinStock() const;
    void SetShopQuantity(int amount);
    [[nodiscard]] int ShopQuantity() const;

private:
    QLabel *LblFoodName;
    TStockAmountEdit *Stock;
    QSpinBox *SEMinStock;
    QSpinBox *SEShopQuantity;

    double m_weightPerUnit = 0;
};
