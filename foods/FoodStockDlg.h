#pragma once

#include "controls/DialogFrame.h"
#include "model/FoodTypes.h"

class QLabel;
class TAmountSpinBox;
template<typename Box>
class TRangeBox;
class QToolButton;

// "Menge ändern": a stock amount and its unit, of which exactly one of
// "g/ml", "kg/l" and "Stck." is down.
class TFoodStockDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TFoodStockDlg(QWidget *opener = nullptr);
    ~TFoodStockDlg() override;

    // The unit of the button that is down: grams, kilograms or pieces.
    [[nodiscard]] TStockUnit StockUnit() const;
    // Milligrams have no button and take "g/ml".
    void SetStockUnit(TStockUnit unit);
    // The amount in the stock unit.
    [[nodiscard]] double Amount() const;
    void SetAmount(double amount);

private:
    QLabel *LblStockDescr;
    TRangeBox<TAmountSpinBox> *SEStock;
    QToolButton *SBStockGram;
    QToolButton *SBStockKilogram;
    QToolButton *SBStockPieces;
};
