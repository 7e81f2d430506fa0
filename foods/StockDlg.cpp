/*
 * Builds the stock dialog: a bold food-name label above a form with the current stock, the minimum
 * stock and the shopping quantity, and passes values between the caller and those three editors.
 * The stock editor gets the weight per piece through a callback that reads the dialog's field each
 * time it is called, so a later SetWeightPerUnit takes effect without touching the editor. The two
 * integer boxes are plain spin boxes limited to the stock number range.
 */
#include "foods/StockDlg.h"

#include "controls/PlainText.h"
#include "controls/RangeSpinBox.h"
#include "controls/DialogButtons.h"
#include "foods/StockAmountEdit.h"

#include <QFormLayout>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Both integer fields share this setup; only their object names tell them apart.
QSpinBox *makeQuantityEdit(const char *name)
{
    auto *edit = new TRangeSpinBox(NumberRange::Stock);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGroupSeparatorShown(true);
    return edit;
}

} // namespace

TStockDlg::TStockDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("FoodStock"), opener)
    , LblFoodName(new TPlainLabel)
    , Stock(new TStockAmountEdit)
    , SEMinStock(makeQuantityEdit("seMinStock"))
    , SEShopQuantity(makeQuantityEdit("seShopQuantity"))
{
    AddOkAndCancelButtons(*this);
    setObjectName(QStringLiteral("stockDlg"));
    SetPlacementSection(QStringLiteral("StockDlg"));
    setWindowTitle(QStringLiteral("Vorrat bearbeiten"));
    LblFoodName->setObjectName(QStringLiteral("lblFoodName"));
    QFont bold = LblFoodName->font();
    bold.setBold(true);
    LblFoodName->setFont(bold);
    // The lambda reads m_weightPerUnit when called, not when set up, so the editor always converts
    // with the value SetWeightPerUnit last stored.
    Stock->SetWeightPerPiece([this] { return m_weightPerUnit; });

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Aktueller Vorrat:"), Stock);
    form->addRow(QStringLiteral("Mindestvorrat:"), SEMinStock);
    form->addRow(QStringLiteral("Einkaufsmenge:"), SEShopQuantity);
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addWidget(LblFoodName);
    layout->addLayout(form);
    layout->addStretch(1);
}

TStockDlg::~TStockDlg() = default;

void TStockDlg::SetWeightPerUnit(double grams)
{
    m_weightPerUnit = grams;
    // A weight of 0 or less turns counting in pieces off, since pieces cannot be converted to
    // grams without it; for example 0 for a food with no known piece weight.
    Stock->SetPiecesEnabled(grams > 0);
}

void TStockDlg::ShowFoodName(const QString &name)
{
    LblFoodName->setText(name.isEmpty() ? QStringLiteral("[unbenannt]") : name);
}

void TStockDlg::SetStock(TStockUnit unit, double amount)
{
    Stock->SetStock(unit, amount);
}

TStockUnit TStockDlg::StockUnit() const
{
    // Read StockUnit and Amount together: the amount is in the unit whose button is down, which
    // the user may have changed.
    return Stock->ButtonUnit();
}

double TStockDlg::Amount() const
{
    return Stock->Amount();
}

void TStockDlg::SetMinStock(int amount)
{
    SEMinStock->setValue(amount);
}

int TStockDlg::MinStock() const
{
    return SEMinStock->value();
}

void TStockDlg::SetShopQuantity(int amount)
{
    SEShopQuantity->setValue(amount);
}

int TStockDlg::ShopQuantity() const
{
    return SEShopQuantity->value();
}
