/*
 * Opens the file information dialog on the sample database, plus the energy converter and the
 * calculator, each with a preset value. Only the file information opener needs the database, and
 * it returns null when the database fails to open.
 */
#include "ControlLookup.h"
#include "DatabaseGalleryWindows.h"

#include "app/FileInfoDlg.h"
#include "app/ScaleCalcDlg.h"
#include "controls/CalculatorDlg.h"
#include "controls/EnhancedEdit.h"
#include "model/RecipeList.h"
#include "store/Data.h"

std::unique_ptr<QWidget> OpenFileInfo(TGalleryContext &context, bool foodsOnly)
{
    TData &data = context.Data;
    if (data.OpenDatabase(context.SampleFile(QStringLiteral("rez")), data.Recipes(), false, true)
        != TFileResult::Success)
        return nullptr;
    auto dialog = std::make_unique<TFileInfoDlg>(data, nullptr);
    if (foodsOnly)
        ControlNamed<TFileInfoPanel>(*dialog, "panelRecFile").hide();
    return dialog;
}

std::unique_ptr<QWidget> OpenScaleCalc(TGalleryContext &)
{
    auto dialog = std::make_unique<TScaleCalcDlg>(nullptr);
    ControlNamed<TEnhancedEdit>(*dialog, "editCalories").SetValue(250);
    return dialog;
}

std::unique_ptr<QWidget> OpenCalculator(TGalleryContext &)
{
    return std::make_unique<TCalculatorDlg>(1046.7, nullptr);
}
