/*
 * Edits a stock amount and its unit. A spin box limited to NumberRange::Stock holds the amount,
 * and three tool buttons in an exclusive group hold the unit. StockUnit reads the unit back from
 * whichever button is down, and SetStockUnit presses the matching button. Milligrams have no
 * button of their own and share the gram button. Amount and unit are read and set separately, and
 * the caller combines them.
 */
#include "foods/FoodStockDlg.h"

#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "controls/RangeSpinBox.h"
#include "foods/StockAmountEdit.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

TFoodStockDlg::TFoodStockDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("FoodStock"), opener)
    , LblStockDescr(new TPlainLabel(QStringLiteral("Aktueller Vorrat:")))
    , SEStock(new TRangeDoubleSpinBox(NumberRange::Stock))
{
    AddOkAndCancelButtons(*this);
    setObjectName(QStringLiteral("foodStockDlg"));
    SetPlacementSection(QStringLiteral("FoodStockDlg"));
    setWindowTitle(QStringLiteral("Menge \u00E4ndern"));
    LblStockDescr->setObjectName(QStringLiteral("lblStockDescr"));
    LblStockDescr->setBuddy(SEStock);
    SEStock->setObjectName(QStringLiteral("seStock"));
    // Decimals only where the stock has them: 0,6 kg stays 0,6 kg.
    SEStock->SetShownDecimals(0);
    SEStock->setGroupSeparatorShown(true);

    auto *units = new QButtonGroup(this);
    // Exclusive, so pressing one unit button releases the one that was down.
    units->setExclusive(true);
    SBStockGram = MakeStockUnitButton(QStringLiteral("g/ml"), QStringLiteral("sbStockGram"), *units);
    SBStockKilogram = MakeStockUnitButton(QStringLiteral("kg/l"), QStringLiteral("sbStockKilogram"), *units);
    SBStockPieces = MakeStockUnitButton(QStringLiteral("Stck."), QStringLiteral("sbStockPieces"), *units);
    // Grams are down until SetStockUnit chooses another unit.
    SBStockGram->setChecked(true);

    auto *row = new QHBoxLayout;
    row->addWidget(SEStock, 1);
    row->addWidget(SBStockGram);
    row->addWidget(SBStockKilogram);
    row->addWidget(SBStockPieces);
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(8, 8, 0, 0);
    layout->addWidget(LblStockDescr);
    layout->addLayout(row);
    layout->addStretch(1);
}

TFoodStockDlg::~TFoodStockDlg() = default;

TStockUnit TFoodStockDlg::StockUnit() const
{
    if (SBStockKilogram->isChecked())
        return TStockUnit::Kilogram;
    if (SBStockPieces->isChecked())
        return TStockUnit::Pieces;
    // Grams are the result whenever neither kilograms nor pieces is down.
    return TStockUnit::Gram;
}

void TFoodStockDlg::SetStockUnit(TStockUnit unit)
{
    switch (unit) {
    case TStockUnit::Kilogram: SBStockKilogram->setChecked(true); break;
    case TStockUnit::Pieces: SBStockPieces->setChecked(true); break;
    // Milligrams fall through to the gram button, so a later StockUnit returns Gram rather than
    // Milligram.
    case TStockUnit::Milligram:
    case TStockUnit::Gram: SBStockGram->setChecked(true); break;
    }
}

double TFoodStockDlg::Amount() const
{
    // The amount is returned as shown, in the unit of the pressed button.
    return SEStock->value();
}

void TFoodStockDlg::SetAmount(double amount)
{
    SEStock->setValue(amount);
}
