/*
 * Keeps the single meal-plan window for the rest of the program. The constructor fills the plan
 * slots through m_slotScope, so other parts can open, toggle, refill or query the window without
 * knowing it. Opening builds a TMenuListDlg on demand, connects its export and print commands, and
 * shows it. m_window is a QPointer because the window deletes itself on close, so every slot
 * handler tests it first and falls back to doing nothing or to NoDay.
 */
#include "plans/MealPlanWindows.h"

#include "controls/CommandDialog.h"
#include "controls/KeptWindow.h"
#include "controls/QZDateEdit.h"
#include "controls/WindowLifetime.h"
#include "controls/WindowPlacement.h"
#include "model/MenuListItem.h"
#include "plans/MenuEditDlg.h"
#include "plans/MenuExport.h"
#include "plans/MenuListDlg.h"
#include "plans/MenuPrinting.h"
#include "plans/MenuRecipeCommands.h"
#include "store/Data.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/PlanSlots.h"

#include <QComboBox>
#include <QFileInfo>

#include <cmath>

TMealPlanWindows::TMealPlanWindows(TData &data)
    : m_data(data)
{
    m_viewToggle.setCheckable(true);
    // The getter lambda reads m_window each time it is called, so the toggle always sees the
    // current window, including one made later or one already gone.
    ConnectKeptToggle(m_viewToggle, [this] { return m_window.data(); }, [this] { ToggleShown(); });
    m_slotScope.Fill(PlanSlots().OpenMealPlan, [this](const QString &fileName) { OpenMealPlan(fileName); });
    m_slotScope.Fill(PlanSlots().MealPlanToggle, [this] { return &m_viewToggle; });
    m_slotScope.Fill(PlanSlots().FillMealPlan, [this] {
        if (m_window)
            m_window->FillList(m_data.MenuList());
    });
    m_slotScope.Fill(PlanSlots().NewMealPlan, [this] {
        if (m_window)
            m_window->MItemPlnNeuClick();
    });
    m_slotScope.Fill(PlanSlots().UpdateMealPlanCaption, [this] {
        if (m_window)
            m_window->UpdateCaption();
    });
    m_slotScope.Fill(PlanSlots().MealPlanTargetDay, [this] { return m_window ? m_window->TargetDay() : NoDay; });
    // The caller passes the proposed day and course in through choice and gets the chosen day,
    // meal and course back. On cancel it returns false before writing anything, so choice keeps
    // the caller's proposal.
    m_slotScope.Fill(PlanSlots().AskMenuEntry, [this](QWidget *opener, TRecipe *recipe, TMenuEntryChoice &choice) {
        TMenuEditDlg dialog(m_data.Recipes(), opener);
        dialog.setWindowTitle(QStringLiteral("Menü zum Speiseplan hinzufügen"));
        dialog.SetDay(choice.Day);
        dialog.SetRecipe(recipe);
        dialog.SetPreferredCourse(choice.Course);
        dialog.LockRecipe();
        if (ExecInCommand(dialog) != QDialog::Accepted)
            return false;
        choice.Day = dialog.Day();
        choice.Meal = dialog.Meal();
        choice.Course = dialog.GetCourse();
        return true;
    });
}

TMealPlanWindows::~TMealPlanWindows()
{
    // Deletes a window that is still open; when the window has already closed, the QPointer is
    // null and the delete does nothing.
    delete m_window.data();
}

TMenuListDlg *TMealPlanWindows::Window() const
{
    return m_window.data();
}

void TMealPlanWindows::OpenMealPlan(const QString &fileName)
{
    // A plan closed while its dialog ran goes once its command has returned.
    const auto make = [this] {
        auto *window = new TMenuListDlg(m_data);
        // The window frees itself when closed, and m_window then becomes null.
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Closing the main window ends the program even while the plan is open.
        window->setAttribute(Qt::WA_QuitOnClose, false);
        window->ConnectCommand(TMenuListAction::SBListExport, [this, window] { ExportMealPlan(m_data, *window); });
        window->ConnectCommand(TMenuListAction::SBListPrint, [this, window] { PrintMealPlan(m_data, *window); });
        // The export dialog fills its slot at start; without it the command stays disabled.
        if (DocumentSlots().ExportRecipes)
            window->ConnectCommand(TMenuListAction::SBRecipeExport,
                                   [this, window] { ExportPlannedRecipes(m_data, *window); });
        window->ConnectCommand(TMenuListAction::MItemMenDrucken,
                               [this, window] { PrintPlannedRecipes(m_data, *window); });
        return window;
    };
    (void)ShowKeptWindow(m_window, &m_viewToggle, make, [&fileName](TMenuListDlg &window, bool) {
        if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
            window.OpenPlanFile(fileName);
    });
}

void TMealPlanWindows::ToggleShown()
{
    // The window is held as a QPointer, so the check after close below copes with the window going
    // away.
    const QPointer<TMenuListDlg> window = OpenWindow(m_window);
    // A missing or hidden window is shown rather than closed.
    if (!window || !window->isVisible()) {
        OpenMealPlan(QString());
        return;
    }
    // Unsaved changes may keep it open.
    window->close();
    // The toggle ends up checked only if the window survived close and is still visible, so the
    // button matches the real outcome.
    m_viewToggle.setChecked(window && window->isVisible());
}
