/*
 * Opens the consumption and feed dialogs over the sample data on fixed days of one month, so each
 * picture shows the same range.
 */
#include "IntakeDialogsGallery.h"
#include "RecipeEditorGallery.h"

#include "diet/ConsumptionDlg.h"
#include "diet/FeedDlg.h"
#include "model/ConsumptionPreset.h"
#include "model/DietList.h"
#include "model/Person.h"
#include "model/PersonList.h"
#include "platform/DateTimeValue.h"
#include "store/Data.h"

#include <QDate>

namespace {

// Persons are scanned in list order, and the first one with any weight gives the weight at its
// highest index. With no such person the result is 0.
int sampleWeight(const TData &data)
{
    const TPersonList &persons = data.PersonList();
    for (int i = 0; i < persons.Count(); ++i)
        if (const TPerson *person = persons.Items(i); person->WeightCount() > 0)
            return person->Weights(person->WeightCount() - 1)->Weight();
    return 0;
}

// day(6) to day(10) span five days of the same month.
int day(int dayOfMonth)
{
    return int(DateTimeValue::fromDate(QDate(2025, 6, dayOfMonth)));
}

} // namespace

std::unique_ptr<QWidget> OpenConsumptionDlg(TGalleryContext &context)
{
    // The presets outlive the dialog.
    static TPresetList presets;
    TDietList entries;
    // The presets are static and cleared before each load, so a second opening does not add to the
    // first's presets; the diet entries are loaded alongside and dropped.
    presets.Clear();
    (void)context.Data.LoadDietFile(context.SampleFile(QStringLiteral("dlf")), entries, &presets);
    auto dialog = std::make_unique<TConsumptionDlg>(context.Data, presets);
    dialog->SetRange(day(6), day(10));
    dialog->SetWeight(sampleWeight(context.Data));
    return dialog;
}

std::unique_ptr<QWidget> OpenFeedDlg(TGalleryContext &context)
{
    // The recipe and food boxes list the sample's recipes and foods.
    if (!OpenSampleRecipes(context))
        return nullptr;
    auto dialog = std::make_unique<TFeedDlg>(context.Data);
    dialog->SetDay(day(6));
    return dialog;
}
