#include "app/FileInfoDlg.h"
#include "app/InfoWindows.h"
#include "app/QtPromptService.h"
#include "app/RecMainForm.h"
#include "app/TippsTricksDlg.h"
#include "controls/HelpRouter.h"
#include "controls/StatusHints.h"
#include "foods/FoodTableWindow.h"
#include "foods/FoodWindows.h"
#include "plans/DocumentWindows.h"
#include "plans/FavoritesWindows.h"
#include "plans/MealPlanWindows.h"
#include "plans/ShoppingListWindows.h"
#include "plans/ImportTextDlg.h"
#include "diet/DBPersonsDlg.h"
#include "plans/ImportRecDlg.h"
#include "platform/HeapTuning.h"
#include "diet/DietCalendarDlg.h"
#include "recipes/RecLogDlg.h"
#include "recipes/RecipeEditing.h"
#include "recipes/RecipeViewerWindows.h"
#include "store/Data.h"
#include "store/HelpPages.h"
#include "util/PromptService.h"
#include "util/WindowServices.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char **argv)
{
    TuneHeapForLargeCollections();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication::setOrganizationName(QStringLiteral("Tarvos"));
    QApplication::setApplicationName(QStringLiteral("Kulinaro"));
    QApplication application(argc, argv);
    // No display name: the window titles name the program themselves, and the
    // desktop would add it a second time.
    // Qt's own dialogs and buttons in German.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    TQtPromptService prompts;
    SetPromptService(&prompts);
    HelpRouter() = {HelpExists, ShowHelpTopic};
    TStatusHints::Install();
    RegisterFoodWindows();
    RegisterTextImport(WindowSlots());
    RegisterDietCalendar(WindowSlots());
    RegisterPersonWindows(WindowSlots());

    TData data;
    SetData(&data);
    RegisterTipsWindow(data);
    RegisterFileInfoDialogs(data);
    RegisterDocumentWindows(WindowSlots());
    RegisterFavoritesWindows(WindowSlots());
    TMealPlanWindows mealPlanWindows(data);
    TRecipeViewerWindows recipeViewerWindows(data);
    RegisterRecipeEditing(WindowServices(), WindowSlots());
    RegisterRecipeLog(data);
    RegisterRecipeImport(WindowSlots());
    TShoppingListWindows shoppingListWindows(data);
    TFoodTableWindow foodTableWindow(data);
    int result = 0;
    {
        TRecMainForm mainForm(data, QApplication::arguments().mid(1));
        TInfoWindows infoWindows(data, mainForm);
        mainForm.show();
        result = QApplication::exec();
    }
    SetData(nullptr);
    SetPromptService(nullptr);
    return result;
}
