/*
 * Shows a stock amount in a spin box beside three exclusive unit buttons and converts the number
 * when another button is pressed. m_shownUnit records the unit the number is in; unitPressed
 * converts from it to the pressed unit with ConvertAmount and the owner's weight per piece, while
 * SetStock sets button, unit and number directly. showIn is the one place that changes m_shownUnit
 * and the shown decimals.
 */
#include "foods/StockAmountEdit.h"

#include "controls/DialogButtons.h"
#include "controls/RangeSpinBox.h"
#include "model/FoodRoutines.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

// The button is checkable and joins the group; only an exclusive group keeps a single button down,
// which the stock edit sets on its own group.
QToolButton *MakeStockUnitButton(const QString &text, const QString &name, QButtonGroup &group)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setCheckable(true);
    button->setMinimumWidth(48);
    group.addButton(button);
    return button;
}

TStockAmountEdit::TStockAmountEdit(QWidget *parent)
    : QWidget(parent)
    , SEStock(new TRangeDoubleSpinBox(NumberRange::Stock))
    , m_buttons(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("stockAmount"));
    SEStock->setObjectName(QStringLiteral("seStock"));
    SEStock->SetShownDecimals(1);
    SEStock->setGroupSeparatorShown(true);
    m_buttons->setExclusive(true);
    SBStockGram = MakeStockUnitButton(QStringLiteral("g/ml"), QStringLiteral("sbStockGram"), *m_buttons);
    SBStockKilogram = MakeStockUnitButton(QStringLiteral("kg/l"), QStringLiteral("sbStockKilogram"), *m_buttons);
    SBStockPieces = MakeStockUnitButton(QStringLiteral("Stck."), QStringLiteral("sbStockPieces"), *m_buttons);
    // Matches the initial shown unit, Gram.
    SBStockGram->setChecked(true);
    ConnectCheckedCommand(*SBStockGram, *this, [this] { unitPressed(TStockUnit::Gram); });
    ConnectCheckedCommand(*SBStockKilogram, *this, [this] { unitPressed(TStockUnit::Kilogram); });
    ConnectCheckedCommand(*SBStockPieces, *this, [this] { unitPressed(TStockUnit::Pieces); });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(SEStock, 1);
    row->addWidget(SBStockGram);
    row->addWidget(SBStockKilogram);
    row->addWidget(SBStockPieces);
}

TStockUnit TStockAmountEdit::ButtonUnit() const
{
    if (SBStockKilogram->isChecked())
        return TStockUnit::Kilogram;
    if (SBStockPieces->isChecked())
        return TStockUnit::Pieces;
    return TStockUnit::Gram;
}

void TStockAmountEdit::SetStock(TStockUnit unit, double amount)
{
    // Milligrams have no button, so they are converted to grams, with no weight per piece, before
    // being shown.
    if (unit == TStockUnit::Milligram) {
        amount = ConvertAmount(unit, TStockUnit::Gram, amount, 0);
        unit = TStockUnit::Gram;
    }
    switch (unit) {
    case TStockUnit::Kilogram: SBStockKilogram->setChecked(true); break;
    case TStockUnit::Pieces: SBStockPieces->setChecked(true); break;
    default: SBStockGram->setChecked(true); break;
    }
    // The unit and its decimals are set before the value, so the new amount is taken with the new
    // unit's decimals.
    showIn(unit);
    SEStock->setValue(amount);
}

double TStockAmountEdit::Amount() const
{
    return SEStock->value();
}

void TStockAmountEdit::SetPiecesEnabled(bool enabled)
{
    SBStockPieces->setEnabled(enabled);
}

void TStockAmountEdit::unitPressed(TStockUnit unit)
{
    // Pressing the unit already shown leaves the amount untouched.
    if (unit == m_shownUnit)
        return;
    // Without a weight callback the weight per piece passed to ConvertAmount is 0.
    const double weight = m_weightPerPiece ? m_weightPerPiece() : 0.0;
    const double amount = ConvertAmount(m_shownUnit, unit, SEStock->value(), weight);
    showIn(unit);
    SEStock->setValue(amount);
}

void TStockAmountEdit::showIn(TStockUnit unit)
{
    m_shownUnit = unit;
    // Pieces are shown without decimals, every other unit with one.
    SEStock->SetShownDecimals(unit == TStockUnit::Pieces ? 0 : 1);
}
