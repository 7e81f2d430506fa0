#include "plans/MealPlanWindows.h"

#include "model/MenuListItem.h"
#include "plans/DocumentBuilder.h"
#include "plans/ExportSettingsFile.h"
#include "plans/MenuEditDlg.h"
#include "plans/MenuExport.h"
#include "plans/MenuPrinting.h"
#include "plans/MenuRecipeCommands.h"
#include "plans/MenuListDlg.h"
#include "controls/QZDateEdit.h"
#include "store/Data.h"
#include "util/WindowServices.h"

#include <QComboBox>
#include <QFileInfo>

#include <cmath>

TMealPlanWindows::TMealPlanWindows(TData &data)
    : m_data(data)
{
    TWindowSlots &slots = WindowSlots();
    slots.OpenMealPlan = [this](const QString &fileName) { OpenMealPlan(fileName); };
    slots.FillMealPlan = [this] {
        if (m_window)
            m_window->FillList(m_data.MenuList());
    };
    slots.NewMealPlan = [this] {
        if (m_window)
            m_window->MItemPlnNeuClick();
    };
    slots.UpdateMealPlanCaption = [this] {
        if (m_window)
            m_window->UpdateCaption();
    };
    slots.MealPlanTargetDay = [this] { return m_window ? m_window->TargetDay() : NoDay; };
    // The viewer presses or releases the plan's "Rezept als Text" as it shows or closes.
    slots.SetMealPlanRecipeButton = [this](bool down) {
        if (m_window)
            m_window->SBAnsRecipe->setChecked(down);
    };
    slots.AskMenuEntry = [this](QWidget *opener, TRecipe *recipe, TMenuEntryChoice &choice) {
        TMenuEditDlg dialog(m_data.Recipes(), opener);
        dialog.setWindowTitle(QStringLiteral("Menü zum Speiseplan hinzufügen"));
        dialog.DEDate->SetDate(choice.Day);
        dialog.SetRecipe(recipe);
        dialog.SetPreferredCourse(choice.Course);
        dialog.ComboRecipe->setEnabled(false);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        choice.Day = std::int32_t(std::trunc(dialog.DEDate->Date()));
        choice.Meal = TMeal(dialog.ComboType->currentIndex() + 1);
        choice.Course = dialog.GetCourse();
        return true;
    };
    // Unshown builders take the settings as they stand, read once when no dialog did.
    const auto exportSettings = []() -> TExportSettings & {
        if (ExportSettings.FontName.isEmpty())
            LoadExportSettings(ExportSettings);
        return ExportSettings;
    };
    slots.BuildUnitTableDocument = [this, exportSettings](QTextDocument &target) {
        TDocumentBuilder builder(m_data, exportSettings());
        int pageCounter = -1;
        builder.BuildUnitTable(target, pageCounter);
    };
    slots.BuildTipsDocument = [this, exportSettings](QTextDocument &target) {
        TDocumentBuilder builder(m_data, exportSettings());
        builder.BuildTipsDocument(target);
    };
}

TMealPlanWindows::~TMealPlanWindows()
{
    delete m_window.data();
    TWindowSlots &slots = WindowSlots();
    slots.OpenMealPlan = nullptr;
    slots.FillMealPlan = nullptr;
    slots.NewMealPlan = nullptr;
    slots.UpdateMealPlanCaption = nullptr;
    slots.MealPlanTargetDay = nullptr;
    slots.SetMealPlanRecipeButton = nullptr;
    slots.AskMenuEntry = nullptr;
    slots.BuildUnitTableDocument = nullptr;
    slots.BuildTipsDocument = nullptr;
}

TMenuListDlg *TMealPlanWindows::Window() const
{
    return m_window.data();
}

void TMealPlanWindows::OpenMealPlan(const QString &fileName)
{
    if (!m_window) {
        m_window = new TMenuListDlg(m_data);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        // Closing the main window ends the program even while the plan is open.
        m_window->setAttribute(Qt::WA_QuitOnClose, false);
        TMenuListDlg *window = m_window;
        window->ConnectCommand(window->SBListExport, [this, window] { ExportMealPlan(m_data, *window); });
        window->ConnectCommand(window->SBListPrint, [this, window] { PrintMealPlan(m_data, *window); });
        // The export dialog fills its slot at start; without it the command stays disabled.
        if (WindowSlots().ExportRecipes)
            window->ConnectCommand(window->SBRecipeExport, [this, window] { ExportPlannedRecipes(m_data, *window); });
        window->ConnectCommand(window->MItemMenDrucken, [this, window] { PrintPlannedRecipes(m_data, *window); });
    }
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
        m_window->LoadPlanFile(fileName);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
