/*
 * Opens the persons list, the person editor and the weight dialog on the sample database's
 * persons. It also provides a hook that picks a row once the list is shown. Each opener first
 * calls samplePerson, which loads the database and finds a person with at least two weighings.
 * When no such person exists, no window is built. The editor and the weight dialog take their
 * values from that person.
 */
#include "ControlLookup.h"
#include "PersonsGallery.h"

#include "diet/DBPersonDlg.h"
#include "diet/DBPersonsDlg.h"
#include "diet/WeightDlg.h"
#include "foods/FoodWindows.h"
#include "model/PersonList.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "util/WindowSlots.h"

#include <QListWidget>

namespace {

// The sample database's first person with weighings, none without the database.
TPerson *samplePerson(TGalleryContext &context)
{
    TData &data = context.Data;
    // This database read is the load step for all three openers. A failed read returns null before
    // any person is examined.
    if (data.OpenDatabase(context.SampleFile(QStringLiteral("rez")), data.Recipes(), false, true)
        != TFileResult::Success)
        return nullptr;
    for (int i = 0; i < data.PersonList().Count(); ++i) {
        // The first person in list order with two or more weighings wins, so later code can rely
        // on Weights(0) existing.
        if (data.PersonList().Items(i)->WeightCount() >= 2)
            return data.PersonList().Items(i);
    }
    return nullptr;
}

} // namespace

std::unique_ptr<QWidget> OpenPersonsDlg(TGalleryContext &context, bool editMode)
{
    if (!samplePerson(context))
        return nullptr;
    // The take-over box of the food windows.
    context.Registrations.Adopt(RegisterFoodWindows(WindowSlots()));
    auto dialog = std::make_unique<TDBPersonsDlg>(context.Data);
    dialog->SetEditMode(editMode);
    return dialog;
}

std::unique_ptr<QWidget> OpenPersonDlg(TGalleryContext &context)
{
    const TPerson *person = samplePerson(context);
    if (!person)
        return nullptr;
    auto editor = std::make_unique<TDBPersonDlg>(context.Data);
    // The person is assigned first and then shown, so the controls display the assigned values.
    editor->Person().Assign(*person);
    editor->ShowPerson();
    // count() - 1 is the last row, e.g. row 2 when three weighings are listed.
    ControlNamed<QListWidget>(*editor, "lbWeights")
        .setCurrentRow(ControlNamed<QListWidget>(*editor, "lbWeights").count() - 1);
    return editor;
}

std::unique_ptr<QWidget> OpenWeightDlg(TGalleryContext &context)
{
    const TPerson *person = samplePerson(context);
    if (!person)
        return nullptr;
    auto dialog = std::make_unique<TWeightDlg>();
    dialog->setWindowTitle(QStringLiteral("Gewicht bearbeiten"));
    dialog->SetPersonName(person->Name());
    dialog->SetMinDay(person->Birthday());
    // Weights(0) exists because samplePerson accepts only persons with at least two weighings.
    dialog->SetDay(person->Weights(0)->Date());
    dialog->SetGrams(person->Weights(0)->Weight());
    return dialog;
}

bool SelectFirstPerson(QWidget &window)
{
    auto *list = window.findChild<QListWidget *>(QStringLiteral("lbPersons"));
    // Acts only when the list exists, has rows and has no current item, so a selection already
    // made is kept. The hook reports true in every case.
    if (list && list->count() > 0 && !list->currentItem())
        list->setCurrentRow(0);
    return true;
}
