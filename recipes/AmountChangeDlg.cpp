/*
 * A dialog that asks either for a factor to multiply the marked ingredient amounts by or, after
 * UsePortions, for a number of portions. Both inputs share one grid cell, and only one of them is
 * visible at a time. Callers read Factor or NumPortions according to the mode they chose.
 * showEvent moves the focus to whichever input is visible, so UsePortions has to run before the
 * dialog is shown.
 */
#include "recipes/AmountChangeDlg.h"

#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "controls/RangeSpinBox.h"
#include "controls/EnhancedEdit.h"
#include "controls/QZLabel.h"
#include "recipes/DialogParts.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QSpinBox>

TAmountChangeDlg::TAmountChangeDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("AmountChange"), opener)
    , LblDescr(new TPlainLabel(
          QStringLiteral("Die Mengen aller markierten Zutaten des Rezepts mit diesem Faktor multiplizieren:"), Body()))
    , LblRecipeName(NameLabel(Body(), QStringLiteral("lblRecipeName")))
    , EditFactor(new TEnhancedEdit(Body()))
    , SENumPortions(new TRangeSpinBox(NumberRange::RecipePortions, Body()))
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
{
    setWindowTitle(QStringLiteral("Menge(n) ändern"));
    LblDescr->setObjectName(QStringLiteral("lblDescr"));
    LblDescr->setWordWrap(true);
    EditFactor->setObjectName(QStringLiteral("editFactor"));
    EditFactor->SetInputFormat(TInputFormat::ifNumber);
    EditFactor->SetAlignment(TAlignment::taRightJustify);
    // With a factor of 1, confirming at once leaves the amounts unchanged.
    EditFactor->SetValue(1.0);
    CloseOnEnterAndEscape(*this, *EditFactor);
    SENumPortions->setObjectName(QStringLiteral("seNumPortions"));
    SENumPortions->setValue(1);
    SENumPortions->setAlignment(Qt::AlignRight);
    // The spin box stays hidden until UsePortions; it sits in the same cell as EditFactor.
    SENumPortions->hide();
    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnOK->setDefault(true);
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *grid = new QGridLayout(Body());
    grid->addWidget(new TPlainLabel(QStringLiteral("Rezept:"), Body()), 0, 0);
    grid->addWidget(LblRecipeName, 0, 1, 1, 2);
    grid->addWidget(LblDescr, 1, 0, 1, 3);
    grid->addWidget(EditFactor, 2, 2);
    grid->addWidget(SENumPortions, 2, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    resize(360, 170);

    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);
}

void TAmountChangeDlg::UsePortions(int portions)
{
    setWindowTitle(QStringLiteral("Anzahl Portionen ändern"));
    LblDescr->setText(QStringLiteral("Die Mengen aller Zutaten des Rezepts für diese Anzahl Portionen berechnen:"));
    // Swaps which of the two inputs fills the shared cell; the hidden edit keeps its factor of 1.
    EditFactor->hide();
    SENumPortions->show();
    SENumPortions->setValue(NumberRange::ShownPortions(portions));
}

double TAmountChangeDlg::Factor() const
{
    return EditFactor->Value();
}

int TAmountChangeDlg::NumPortions() const
{
    return SENumPortions->value();
}

void TAmountChangeDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    // Selecting all the text lets the first keystroke replace the preset factor.
    if (!EditFactor->isHidden()) {
        EditFactor->setFocus();
        EditFactor->selectAll();
    } else {
        SENumPortions->setFocus();
    }
}

void TAmountChangeDlg::ShowRecipeName(const QString &name, const QColor &color)
{
    ShowName(*LblRecipeName, name, color);
}
