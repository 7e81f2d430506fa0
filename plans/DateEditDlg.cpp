/*
 * A dialog for a single date, with a "Heute" button that fills in the current date. OK stays
 * enabled only while the edit holds a real date. SetDay fills the edit, and Day reads it back
 * without its time fraction.
 */
#include "plans/DateEditDlg.h"

#include "controls/DialogButtons.h"
#include "controls/QZDateEdit.h"
#include "platform/Clock.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

bool HoldsRealDate(const TQZDateEdit &edit)
{
    const double date = edit.Date();
    return date != TQZDateEdit::NoDate && std::trunc(date) != 0.0;
}

TDateEditDlg::TDateEditDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("DateEdit"), opener)
    , DEDate(new TQZDateEdit(Body()))
    , SBNow(new QToolButton(Body()))
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
{
    setWindowTitle(QStringLiteral("Datum ändern"));
    DEDate->setObjectName(QStringLiteral("deDate"));
    SBNow->setObjectName(QStringLiteral("sbNow"));
    SBNow->setText(QStringLiteral("Heute"));
    SBNow->setStatusTip(QStringLiteral("Das aktuelle Systemdatum auswählen"));
    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnOK->setDefault(true);
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *row = new QHBoxLayout;
    row->addWidget(DEDate, 1);
    row->addWidget(SBNow);
    auto *form = new QFormLayout(Body());
    form->addRow(QStringLiteral("Datum eingeben:"), row);

    // OK and Abbruch run the dialog's commands, and Heute sets the current time as the date.
    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);
    ConnectCheckedCommand(*SBNow, *this, [this] { DEDate->SetDate(Clock::now()); });
    connect(DEDate, &TQZDateEdit::OnChange, this, &TDateEditDlg::DEDateChange);
    // Called once here so OK already matches the initial edit, before any OnChange arrives.
    DEDateChange();
}

void TDateEditDlg::DEDateChange()
{
    BtnOK->setEnabled(HoldsRealDate(*DEDate));
}

void TDateEditDlg::SetDay(double day)
{
    DEDate->SetDate(day);
}

std::int32_t TDateEditDlg::Day() const
{
    // trunc drops the time fraction toward zero, so 45000.9 gives day 45000.
    return std::int32_t(std::trunc(DEDate->Date()));
}
