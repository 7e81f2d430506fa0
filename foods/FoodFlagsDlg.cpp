/*
 * Dialog for changing food properties in bulk. A check list holds one item per food flag, and a
 * radio group chooses whether the ticked flags are added to, removed from or replace the foods'
 * own. Callers set the flags and the action before showing it and read them back afterwards
 * through GetFlags and Action, which translate between the list's ticks and a flag bitmask.
 */
#include "foods/FoodFlagsDlg.h"

#include "controls/ActionMaker.h"
#include "controls/CheckListBox.h"
#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "controls/RadioGroup.h"
#include "model/FoodRoutines.h"

#include <QAction>
#include <QVBoxLayout>

TFoodFlagsDlg::TFoodFlagsDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("FoodFlags"), opener)
    , LblListCaption(new TPlainLabel(QStringLiteral("Lebensmitteleigenschaften:")))
    , CLFlags(new TCheckListBox)
    , RGAction(new TRadioGroup(QStringLiteral(" Diese Eigenschaften.. "),
                               {QStringLiteral("Hi&nzuf\u00FCgen"), QStringLiteral("&Entfernen"),
                                QStringLiteral("Er&setzen")}))
{
    AddOkAndCancelButtons(*this);
    setObjectName(QStringLiteral("foodFlagsDlg"));
    SetPlacementSection(QStringLiteral("FoodFlagsDlg"));
    setWindowTitle(QStringLiteral("Eigenschaften \u00E4ndern"));
    LblListCaption->setObjectName(QStringLiteral("lblListCaption"));
    CLFlags->setObjectName(QStringLiteral("clFlags"));
    // Each item's data is its own index, so item i stands for flag bit i when the ticks are read
    // or written as bits.
    for (int i = 0; i < FoodFlagCount; ++i)
        CLFlags->AddItem(FoodFlagName(TFoodFlag(i)), i);
    // The context-menu action unticks every item; it can only be reached because the list's
    // context-menu policy below shows its actions.
    CLFlags->addAction(MakeAction(this, "ActUncheckAll", {QStringLiteral("Alles l\u00F6schen")},
                                  [this] { CLFlags->SetAllChecked(false); }));
    CLFlags->setContextMenuPolicy(Qt::ActionsContextMenu);
    RGAction->setObjectName(QStringLiteral("rgAction"));
    // Index 0 selects the first caption, adding, as the starting action.
    RGAction->SetItemIndex(0);
    const QString actionHint = QStringLiteral(
        "Die gew\u00E4hlten Eigenschaften zu den Lebensmitteln hinzuf\u00FCgen, daraus entfernen oder darin ersetzen");
    RGAction->setToolTip(PlainToolTip(actionHint));
    RGAction->setStatusTip(actionHint);

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(8, 8, 0, 0);
    layout->addWidget(LblListCaption);
    layout->addWidget(CLFlags, 1);
    layout->addWidget(RGAction);
    resize(320, 340);
}

TFoodFlagsDlg::~TFoodFlagsDlg() = default;

void TFoodFlagsDlg::SetFlags(TFoodFlags flags)
{
    CLFlags->SetCheckedBits(flags.bits());
}

TFoodFlags TFoodFlagsDlg::GetFlags() const
{
    // The ticked bits are narrowed to std::uint8_t, which keeps only their low eight bits, before
    // they become TFoodFlags.
    return TFoodFlags::fromBits(std::uint8_t(CLFlags->CheckedBits()));
}

TSetAction TFoodFlagsDlg::Action() const
{
    // The radio index is cast straight to TSetAction, so the caption order (add, remove, replace
    // at 0, 1, 2) must match the enum's order; SetAction relies on the same mapping in reverse.
    return TSetAction(RGAction->ItemIndex());
}

void TFoodFlagsDlg::SetAction(TSetAction action)
{
    RGAction->SetItemIndex(int(action));
}
