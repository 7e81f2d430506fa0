/*
 * A small dialog for changing a ware's amount. ShowItem shows the name, amount and unit and
 * remembers the amount; Amount reads back the edit's KeptOrTypedValue, given that remembered
 * amount.
 */
#include "plans/AmountDlg.h"

#include "controls/DialogButtons.h"
#include "controls/EnhancedEdit.h"
#include "controls/PlainText.h"
#include "controls/QZLabel.h"

#include <QGridLayout>
#include <QPushButton>

TAmountDlg::TAmountDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("Amount"), opener)
    , LblItemName(new TQZLabel(Body()))
    , EditAmount(new TEnhancedEdit(Body()))
    , LblUnit(new TPlainLabel(Body()))
    , BtnOK(AddOkButton(*this))
    , BtnCancel(AddCancelButton(*this))
{
    setWindowTitle(QStringLiteral("Menge ändern"));
    LblItemName->setObjectName(QStringLiteral("lblItemName"));
    LblItemName->setMinimumSize(220, 20);
    EditAmount->setObjectName(QStringLiteral("editAmount"));
    EditAmount->setStatusTip(QStringLiteral("Die neue Menge"));
    EditAmount->SetInputFormat(TInputFormat::ifNumber);
    EditAmount->SetFloatFormat(TFloatFormat::ffNumber);
    EditAmount->SetDigits(2);
    EditAmount->SetAlignment(TAlignment::taRightJustify);
    EditAmount->SetRange(NumberRange::ShoppingAmount);
    // Starts at 0 until ShowItem sets the ware's amount.
    EditAmount->SetValue(0.0);
    LblUnit->setObjectName(QStringLiteral("lblUnit"));

    auto *grid = new QGridLayout(Body());
    grid->addWidget(new TPlainLabel(QStringLiteral("Ware:"), Body()), 0, 0, 1, 3);
    grid->addWidget(LblItemName, 1, 0, 1, 3);
    auto *amountLabel = new TPlainLabel(QStringLiteral("&Menge:"), Body());
    // The buddy makes the label's M mnemonic move focus to the amount field.
    amountLabel->setBuddy(EditAmount);
    grid->addWidget(amountLabel, 2, 0);
    grid->addWidget(EditAmount, 2, 1);
    grid->addWidget(LblUnit, 2, 2);
    // The unit column takes the spare width.
    grid->setColumnStretch(2, 1);
}

void TAmountDlg::ShowItem(const QString &name, double amount, const QString &unit)
{
    LblItemName->SetCaption(name);
    // Kept so that Amount can pass it to KeptOrTypedValue.
    m_shownAmount = amount;
    EditAmount->SetValue(amount);
    LblUnit->setText(unit);
}

double TAmountDlg::Amount() const
{
    return EditAmount->KeptOrTypedValue(m_shownAmount);
}
