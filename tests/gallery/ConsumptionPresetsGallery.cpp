/*
 * Opens the consumption presets list, a preset editor and the activity dialog on presets loaded
 * from the sample diet file, all at a body weight of 70. Each opener loads through the one shared
 * static list. Each returns null when loading fails or yields no presets. SelectFirstPreset is a
 * separate step that works on the already shown list window.
 */
#include "ConsumptionPresetsGallery.h"
#include "ControlLookup.h"

#include "diet/ActivityDlg.h"
#include "diet/ConsumptionPresetDlg.h"
#include "diet/ConsumptionPresetsDlg.h"
#include "foods/FoodWindows.h"
#include "model/ConsumptionPreset.h"
#include "model/DietList.h"
#include "store/Data.h"
#include "util/WindowSlots.h"

#include <QListWidget>

namespace {

constexpr double Weight = 70.0;

// The presets outlive every dialog shown on them.
TPresetList *samplePresets(TGalleryContext &context)
{
    // Static, so the address handed to a dialog stays valid after this function returns. Every
    // call loads the file into this same list.
    static TPresetList presets;
    // The diet entries are thrown away; only the presets are kept.
    TDietList entries;
    const TFileResult result = context.Data.LoadDietFile(context.SampleFile(QStringLiteral("dlf")), entries, &presets);
    return result == TFileResult::Success && presets.Count() > 0 ? &presets : nullptr;
}

} // namespace

std::unique_ptr<QWidget> OpenConsumptionPresetsDlg(TGalleryContext &context)
{
    TPresetList *presets = samplePresets(context);
    if (!presets)
        return nullptr;
    // The take-over box of the food windows.
    context.Registrations.Adopt(RegisterFoodWindows(WindowSlots()));
    auto dialog = std::make_unique<TConsumptionPresetsDlg>(context.Data, *presets);
    dialog->SetWeight(Weight);
    return dialog;
}

std::unique_ptr<QWidget> OpenConsumptionPresetDlg(TGalleryContext &context)
{
    TPresetList *presets = samplePresets(context);
    if (!presets)
        return nullptr;
    auto editor = std::make_unique<TConsumptionPresetDlg>(context.Data);
    // The editor's preset takes the values of the first sample preset.
    editor->Preset().Assign(*presets->Items(0));
    editor->SetWeight(Weight);
    return editor;
}

std::unique_ptr<QWidget> OpenActivityDlg(TGalleryContext &context)
{
    TPresetList *presets = samplePresets(context);
    // The activity dialog needs an activity on the first preset; without one, no window is made.
    if (!presets || presets->Items(0)->ActivityCount() == 0)
        return nullptr;
    auto dialog = std::make_unique<TActivityDlg>(context.Data);
    dialog->ShowActivity(*presets->Items(0)->Activities(0));
    dialog->SetWeight(Weight);
    return dialog;
}

bool SelectFirstPreset(QWidget &window)
{
    ControlNamed<QListWidget>(window, "lbPresets").setCurrentRow(0);
    // Always reports success.
    return true;
}
