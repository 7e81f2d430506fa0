#include "Program.h"

#include "app/FileInfoDlg.h"
#include "app/InfoWindows.h"
#include "app/RecMainForm.h"
#include "app/TippsTricksDlg.h"
#include "controls/HelpRouter.h"
#include "controls/StatusHints.h"
#include "controls/TextPasteGuard.h"
#include "diet/DBPersonsDlg.h"
#include "diet/DietCalendarDlg.h"
#include "foods/FoodTableWindow.h"
#include "foods/FoodWindows.h"
#include "plans/DocumentWindows.h"
#include "plans/FavoritesWindows.h"
#include "plans/ImportRecDlg.h"
#include "plans/ImportTextDlg.h"
#include "plans/MealPlanWindows.h"
#include "plans/ShoppingListWindows.h"
#include "recipes/RecLogDlg.h"
#include "recipes/RecipeEditing.h"
#include "recipes/RecipeViewerWindows.h"
#include "store/Data.h"
#include "store/HelpPages.h"
#include "util/PromptService.h"
#include "util/WindowSlots.h"

#include <QApplication>
#include <QPointer>

// Declared in the order they are made; they go in reverse, the main window first
// and the data module last.
struct TProgram::Parts {
    explicit Parts(TPromptService &prompts) : PromptScope(prompts) {}

    TScopedPromptService PromptScope;
    TData Data;
    // The plain functions' registrations; the windows below hold their own.
    TWindowSlotScope Registrations;
    std::unique_ptr<TMealPlanWindows> MealPlanWindows;
    std::unique_ptr<TRecipeViewerWindows> RecipeViewerWindows;
    std::unique_ptr<TShoppingListWindows> ShoppingListWindows;
    std::unique_ptr<TFoodTableWindow> FoodTableWindow;
    std::unique_ptr<TRecMainForm> MainForm;
    std::unique_ptr<TInfoWindows> InfoWindows;
};

TProgram::TProgram(TPromptService &prompts, const QStringList &arguments) : m_parts(std::make_unique<Parts>(prompts))
{
    HelpRouter() = {HelpExists, ShowHelpTopic};
    TStatusHints::Install();
    TTextPasteGuard::Install();
    TWindowSlots &slots = WindowSlots();
    TWindowSlotScope &registrations = m_parts->Registrations;
    registrations.Adopt(RegisterFoodWindows(slots));
    registrations.Adopt(RegisterTextImport(slots));
    registrations.Adopt(RegisterDietCalendar(slots));
    registrations.Adopt(RegisterPersonWindows(slots));

    TData &data = m_parts->Data;
    SetData(&data);
    registrations.Adopt(RegisterTipsWindow(slots));
    registrations.Adopt(RegisterFileInfoDialogs(slots));
    registrations.Adopt(RegisterDocumentWindows(slots));
    registrations.Adopt(RegisterFavoritesWindows(slots));
    m_parts->MealPlanWindows = std::make_unique<TMealPlanWindows>(data);
    m_parts->RecipeViewerWindows = std::make_unique<TRecipeViewerWindows>(data);
    registrations.Adopt(RegisterRecipeEditing(slots));
    registrations.Adopt(RegisterRecipeLog(slots));
    registrations.Adopt(RegisterRecipeImport(slots));
    m_parts->ShoppingListWindows = std::make_unique<TShoppingListWindows>(data);
    m_parts->FoodTableWindow = std::make_unique<TFoodTableWindow>(data);
    m_parts->MainForm = std::make_unique<TRecMainForm>(data, arguments);
    m_parts->InfoWindows = std::make_unique<TInfoWindows>(data, *m_parts->MainForm);
}

TProgram::~TProgram()
{
    m_parts->InfoWindows.reset();
    m_parts->MainForm.reset();
    m_parts->FoodTableWindow.reset();
    m_parts->ShoppingListWindows.reset();
    m_parts->RecipeViewerWindows.reset();
    m_parts->MealPlanWindows.reset();
    // The windows that free themselves when closed and were left open (the
    // diet calendar) go before the data module they show.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const QList<QPointer<QWidget>> open(windows.begin(), windows.end());
    for (const QPointer<QWidget> &window : open)
        if (window && !window->parentWidget() && window->testAttribute(Qt::WA_DeleteOnClose))
            delete window.data();
    m_parts->Registrations.Empty();
    HelpRouter() = {};
    SetData(nullptr);
}

TData &TProgram::Data() const
{
    return m_parts->Data;
}

TRecMainForm &TProgram::MainForm() const
{
    return *m_parts->MainForm;
}

int TProgram::Exec()
{
    // exit(), not quit(): quit() first closes every window and gives up when one
    // refuses, as a progress box does while its work runs, which left the program
    // running without its main window. The windows beside it close with it anyway.
    QObject::connect(
        m_parts->MainForm.get(), &TRecMainForm::Closed, QCoreApplication::instance(),
        [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    m_parts->MainForm->show();
    return QApplication::exec();
}
