/*
 * Lays out the frame shared by the bit-set dialogs: the caption label and check list stacked in
 * the grid's first column, the three-way action group across both columns below them, and OK and
 * Cancel in the frame's button box. Action and SetAction pass TSetAction values straight through
 * as the radio group's item index, so the enum's order has to follow the order of the three
 * captions.
 */
#include "recipes/RecipeSetDlg.h"

#include "controls/CheckListBox.h"
#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "controls/RadioGroup.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>

TRecipeSetDlg::TRecipeSetDlg(const QString &name, const QString &listCaption, const QString &actionCaption,
                             QWidget *opener)
    : TDialogFrame(name, opener)
    , Label16(new TPlainLabel(listCaption, Body()))
    , CheckList(new TCheckListBox(Body()))
    , RGAction(new TRadioGroup(actionCaption,
                               {QStringLiteral("Hi&nzuf\u00FCgen"), QStringLiteral("&Entfernen"),
                                QStringLiteral("Er&setzen")},
                               Body()))
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
    , m_grid(new QGridLayout(Body()))
{
    Label16->setObjectName(QStringLiteral("label16"));
    RGAction->setObjectName(QStringLiteral("rgAction"));
    // The dialog starts on the Add choice, cast directly to a button index.
    RGAction->SetItemIndex(int(TSetAction::Add));
    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnOK->setDefault(true);
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));

    m_grid->setContentsMargins(8, 8, 8, 0);
    m_grid->addWidget(Label16, 0, 0);
    m_grid->addWidget(CheckList, 1, 0);
    m_grid->addWidget(RGAction, 2, 0, 1, 2);
    // Row 1 and column 0 take all extra space, so the list grows with the dialog while column 1
    // keeps only the width of whatever subclasses put there.
    m_grid->setRowStretch(1, 1);
    m_grid->setColumnStretch(0, 1);
    resize(300, 360);

    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);
}

TRecipeSetDlg::~TRecipeSetDlg() = default;

TSetAction TRecipeSetDlg::Action() const
{
    return TSetAction(RGAction->ItemIndex());
}

void TRecipeSetDlg::SetAction(TSetAction action)
{
    RGAction->SetItemIndex(int(action));
}
