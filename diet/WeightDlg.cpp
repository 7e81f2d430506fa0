/*
 * A dialog for one dated body weight. The caller fills it through SetPersonName, SetMinDay, SetDay
 * and SetGrams, shows it, and reads Day and Grams after OK. The date starts at today, and accept
 * refuses to close while the date is empty. Grams are shown in the spin box as kilograms.
 */
#include "diet/WeightDlg.h"

#include "controls/DialogButtons.h"
#include "controls/NumberRange.h"
#include "controls/PlainText.h"
#include "controls/QZDateEdit.h"
#include "diet/ConsumptionControls.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "util/PromptService.h"

#include <QDoubleSpinBox>
#include <QFormLayout>

#include <cmath>

TWeightDlg::TWeightDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("Weight"), opener)
    , LblPerson(new TPlainLabel)
    , DEDate(new TQZDateEdit)
    , SEWeight(MakeDecimalEdit(QStringLiteral("seWeight"), 0.1, NumberRange::BodyWeight))
    , BtnOK(AddOkButton(*this))
    , BtnCancel(AddCancelButton(*this))
{
    setObjectName(QStringLiteral("weightDlg"));
    setWindowTitle(QStringLiteral("Gewicht hinzufügen"));
    LblPerson->setObjectName(QStringLiteral("lblPerson"));
    DEDate->setObjectName(QStringLiteral("deDate"));
    DEDate->setStatusTip(QStringLiteral("Gewicht für dieses Datum eingeben"));
    // Clearing the minimum first lets any date be chosen until SetMinDay narrows it.
    DEDate->SetMinDate(TQZDateEdit::NoDate);
    DEDate->SetMaxDate(100000);
    // A weighing is mostly today's.
    DEDate->SetDate(DateTimeValue::dayNumber(Clock::today()));
    SEWeight->setStatusTip(QStringLiteral("das Körpergewicht am gewählten Datum eingeben"));
    auto *form = new QFormLayout(Body());
    form->addRow(QStringLiteral("Person:"), LblPerson);
    form->addRow(QStringLiteral("&Datum:"), DEDate);
    form->addRow(QStringLiteral("&Gewicht:"), WithUnit(SEWeight, new TPlainLabel(QStringLiteral("kg"))));
}

// An empty date would be filed under the earliest date allowed, the birthday.
void TWeightDlg::accept()
{
    // The dialog stays open and the date field gets the focus, so the user can enter a date at
    // once.
    if (DEDate->IsEmpty()) {
        PromptService().ShowError(QStringLiteral("Bitte ein Datum für das Gewicht eingeben."));
        DEDate->setFocus(Qt::OtherFocusReason);
        return;
    }
    TDialogFrame::accept();
}

void TWeightDlg::SetPersonName(const QString &name)
{
    LblPerson->setText(name);
}

void TWeightDlg::SetMinDay(double day)
{
    // The double goes straight to the date edit. Passing -50000 removes the lower limit again.
    DEDate->SetMinDate(day);
}

void TWeightDlg::SetDay(std::int32_t day)
{
    DEDate->SetDate(day);
}

std::int32_t TWeightDlg::Day() const
{
    // Converts the edit's date back to a day number, the same scale SetDay takes.
    return DateTimeValue::dayNumber(DEDate->Date());
}

void TWeightDlg::SetGrams(std::int32_t grams)
{
    // Kilograms in the spin box, e.g. 81500 grams shows as 81.5.
    SEWeight->setValue(grams / 1000.0);
}

std::int32_t TWeightDlg::Grams() const
{
    // Rounded to whole grams, e.g. 81.55 kg gives 81550. The rounding avoids cutting off a gram
    // lost in the floating-point product.
    return std::int32_t(std::lround(SEWeight->value() * 1000.0));
}
