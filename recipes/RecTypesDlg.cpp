/*
 * Fills the check list of the shared recipe-set dialog with one item per recipe type, in enum
 * order with the type's index as the item's value. The dialog's type set is read from the list's
 * checked bits and written back to them.
 */
#include "recipes/RecTypesDlg.h"

#include "controls/CheckListBox.h"

TRecTypesDlg::TRecTypesDlg(QWidget *opener)
    : TRecipeSetDlg(QStringLiteral("RecipeTypes"), QStringLiteral("Rezepttyp:"), QStringLiteral(" Diese Typen.. "),
                    opener)
    , CLTypes(CheckList)
{
    setObjectName(QStringLiteral("recTypesDlg"));
    SetPlacementSection(QStringLiteral("RecTypesDlg"));
    setWindowTitle(QStringLiteral("Rezepttyp \u00E4ndern"));
    CLTypes->setObjectName(QStringLiteral("clTypes"));
    for (int i = 0; i < RecipeTypeCount; ++i)
        CLTypes->AddItem(RecipeTypeName(TRecipeType(i)), i);
}

TRecipeTypes TRecTypesDlg::GetTypes() const
{
    return TRecipeTypes::fromBits(std::uint8_t(CLTypes->CheckedBits()));
}

void TRecTypesDlg::SetTypes(TRecipeTypes types)
{
    CLTypes->SetCheckedBits(types.bits());
}
