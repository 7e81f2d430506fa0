#pragma once

#include "model/FoodTypes.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class TAmountSpinBox;
template<typename Box>
class TRangeBox;
class QToolButton;

// A stock amount with its unit buttons "g/ml", "kg/l" and "Stck.", of which
// exactly one is down. Pressing a button converts the shown amount from the
// unit it was shown in into the new one, with the weight per piece the owner
// gives; pieces are whole numbers.
class TStockAmountEdit : public QWidget {
    Q_OBJECT
public:
    explicit TStockAmountEdit(QWidget *parent = nullptr);

    void SetWeightPerPiece(std::function<double()> weightPerPiece) { m_weightPerPiece = std::move(weightPerPiece); }

    // The unit of the button that is down.
    [[nodiscard]] TStockUnit ButtonUnit() const;
    // The unit the amount is shown in.
    [[nodiscard]] TStockUnit ShownStockUnit() const { return m_shownUnit; }
    // Puts the button of the unit down and shows the amount in it, without
    // converting; milligrams are shown as grams.
    void SetStock(TStockUnit unit, double amount);
    [[nodiscard]] double Amount() const;
    // Pieces need a weight per piece to convert from and to.
    void SetPiecesEnabled(bool enabled);

private:
    TRangeBox<TAmountSpinBox> *SEStock;
    QToolButton *SBStockGram;
    QToolButton *SBStockKilogram;
    QToolButton *SBStockPieces;

    void unitPressed(TStockUnit unit);
    void showIn(TStockUnit unit);

    QButtonGroup *m_buttons;
    TStockUnit m_shownUnit = TStockUnit::Gram;
    std::function<double()> m_weightPerPiece;
};

// One of the exclusive unit buttons, named and captioned as the stock dialogs show them.
[[nodiscard]] QToolButton *MakeStockUnitButton(const QString &text, const QString &name, QButtonGroup &group);
