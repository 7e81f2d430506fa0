/*
 * Builds the price-factor dialog: one labelled edit limited to the price-factor range and to
 * number input, preset to 1, above OK and Cancel buttons. Factor reads that edit's numeric value.
 */
#include "foods/FoodCostDlg.h"

#include "controls/DialogButtons.h"
#include "controls/EnhancedEdit.h"
#include "controls/PlainText.h"

#include <QVBoxLayout>

TFoodCostDlg::TFoodCostDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("FoodCost"), opener)
    , EditFactor(new TEnhancedEdit)
{
    AddOkAndCancelButtons(*this);
    setObjectName(QStringLiteral("foodCostDlg"));
    SetPlacementSection(QStringLiteral("FoodCostDlg"));
    setWindowTitle(QStringLiteral("Preise anpassen"));
    EditFactor->setObjectName(QStringLiteral("editFactor"));
    EditFactor->SetRange(NumberRange::PriceFactor);
    EditFactor->SetInputFormat(TInputFormat::ifNumber);
    // Every character stays as typed ("1/2", "½"); a negative factor, which would
    // turn prices negative, is refused by the range on OK.
    EditFactor->setText(QStringLiteral("1"));

    auto *label = new TPlainLabel(QStringLiteral("Die Preise der Lebensmittel um diesen Faktor \u00E4ndern:"));
    label->setBuddy(EditFactor);
    auto *layout = new QVBoxLayout(Body());
    // Margins of 8 only on the left and top; right and bottom stay 0.
    layout->setContentsMargins(8, 8, 0, 0);
    layout->addWidget(label);
    layout->addWidget(EditFactor);
    // The stretch keeps the label and the edit at the top when the dialog grows.
    layout->addStretch(1);
}

TFoodCostDlg::~TFoodCostDlg() = default;

double TFoodCostDlg::Factor() const
{
    return EditFactor->Value();
}
