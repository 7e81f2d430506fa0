/*
 * Builds a small converter dialog with two whole-number edits, one for kilojoules and one for
 * kilocalories, each with a calculator button beside it. Editing either edit converts its value
 * with KJToKCal or KCalToKJ and writes the truncated result into the other edit. While that write
 * happens, m_linked is off, so a change reported by the written edit finds it off and does not
 * write back. A gradient strip runs along the left edge, and resizeEvent keeps it there.
 */
#include "app/ScaleCalcDlg.h"

#include "app/FileInfoDlg.h"
#include "controls/CalculatorDlg.h"
#include "controls/DialogButtons.h"
#include "controls/EnhancedEdit.h"
#include "controls/PlainText.h"
#include "controls/QZGradient.h"
#include "model/PersonEnergy.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The gradient strip's width in pixels; the content's left margin is this width plus 8, so the
// controls start to the right of the strip.
constexpr int StripWidth = 24;

// Every edit made here shows no decimals and starts at 0, so both fields always hold whole
// numbers.
TEnhancedEdit *numberEdit(QWidget *parent, const char *name)
{
    auto *edit = new TEnhancedEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetInputFormat(TInputFormat::ifNumber);
    edit->SetFloatFormat(TFloatFormat::ffNumber);
    edit->SetDigits(0);
    edit->SetAlignment(TAlignment::taRightJustify);
    edit->SetOptions(TEditOption::eoAcceptChars);
    edit->SetValue(0);
    return edit;
}

QToolButton *calculatorButton(QWidget *parent, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("…"));
    button->setStatusTip(QStringLiteral("Den Rechner öffnen"));
    return button;
}

} // namespace

TScaleCalcDlg::TScaleCalcDlg(QWidget *opener)
    : QDialog(opener)
    , GradVerlauf(new TQZGradient(this))
    , EditJoule(numberEdit(this, "editJoule"))
    , EditCalories(numberEdit(this, "editCalories"))
    , SBCalcJoule(calculatorButton(this, "sbCalcJoule"))
    , SBCalcCalories(calculatorButton(this, "sbCalcCalories"))
    , BtnClose(new QPushButton(QStringLiteral("&Schließen"), this))
{
    SetUpSmallDialog(*this, QStringLiteral("ScaleCalc"), QStringLiteral("Umrechner"), *GradVerlauf, *BtnClose);
    BtnClose->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(new TPlainLabel(QStringLiteral("Kilojoule (kJ):"), this), 0, 0);
    grid->addWidget(EditJoule, 0, 1);
    grid->addWidget(SBCalcJoule, 0, 2);
    grid->addWidget(new TPlainLabel(QStringLiteral("Kilokalorien (kcal):"), this), 1, 0);
    grid->addWidget(EditCalories, 1, 1);
    grid->addWidget(SBCalcCalories, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnClose);
    auto *content = new QVBoxLayout(this);
    content->setContentsMargins(StripWidth + 8, 8, 8, 8);
    content->addLayout(grid);
    content->addLayout(buttons);

    connect(EditJoule, &TEnhancedEdit::OnChange, this, &TScaleCalcDlg::EditJouleChange);
    connect(EditCalories, &TEnhancedEdit::OnChange, this, &TScaleCalcDlg::EditCaloriesChange);
    ConnectCheckedCommand(*SBCalcJoule, *this, [this] { calculate(EditJoule); });
    ConnectCheckedCommand(*SBCalcCalories, *this, [this] { calculate(EditCalories); });
    ConnectCancelCommand(*BtnClose, *this);
    // Set last, after the connections exist; until then showConverted ignores every call.
    m_linked = true;
}

void TScaleCalcDlg::EditJouleChange()
{
    showConverted(EditCalories, KJToKCal(EditJoule->Value()));
}

void TScaleCalcDlg::EditCaloriesChange()
{
    showConverted(EditJoule, KCalToKJ(EditCalories->Value()));
}

// Example: 1000 kJ that converts to 239.0… kcal is shown as 239. std::trunc cuts toward zero, so
// -2.7 becomes -2, not -3.
void TScaleCalcDlg::showConverted(TEnhancedEdit *target, double value)
{
    if (!m_linked)
        return;
    m_linked = false;
    target->SetValue(std::trunc(value));
    m_linked = true;
}

// The calculator starts from the edit's current value. The edit is only written when RunCalculator
// returns true, so a cancelled calculation leaves it unchanged.
void TScaleCalcDlg::calculate(TEnhancedEdit *edit)
{
    double value = edit->Value();
    if (RunCalculator(this, value))
        edit->SetValue(value);
}

// The strip is stretched to the dialog's full height on every resize.
void TScaleCalcDlg::resizeEvent(QResizeEvent *event)
{
    GradVerlauf->setGeometry(0, 0, StripWidth, height());
    QDialog::resizeEvent(event);
}
