/*
 * Holds the full list of gallery windows that the test runs one by one. It also holds the openers
 * for the main window, message box, text import, diet calendar, diet import and units replacement
 * dialogs. Each entry gives a test name, a size, an opener that takes the session context, and
 * optionally a check that is polled until the window has settled. An invalid size keeps the
 * window's own size. GalleryWindows builds a new list on each call; the test instantiation and
 * FindGalleryWindow each build their own.
 */
#include "ControlLookup.h"
#include "GalleryWindows.h"
#include "BackupRestoreGallery.h"
#include "CalValCalcGallery.h"
#include "ConsumptionPresetsGallery.h"
#include "ControlLookup.h"
#include "DatabaseGalleryWindows.h"
#include "DealerGallery.h"
#include "DocumentGallery.h"
#include "ExportFmtGallery.h"
#include "FavoritesGallery.h"
#include "FoodChoiceGallery.h"
#include "FoodEditGallery.h"
#include "FoodFilterGallery.h"
#include "FoodGalleryWindows.h"
#include "FoodTableGallery.h"
#include "GalleryFilterPane.h"
#include "GalleryInfoWindows.h"
#include "GalleryRecipePreview.h"
#include "GallerySettingsDlg.h"
#include "ImportGallery.h"
#include "IntakeDialogsGallery.h"
#include "MealPlanGallery.h"
#include "OriginFoodGroupGallery.h"
#include "PersonsGallery.h"
#include "RecipeDialogsGallery.h"
#include "RecipeEditorGallery.h"
#include "RecipeFilterGallery.h"
#include "RecipeGroupGallery.h"
#include "RecipeImageGallery.h"
#include "RecipeListGallery.h"
#include "RecipeLogGallery.h"
#include "RecipeSetsGallery.h"
#include "RecipeViewerGallery.h"
#include "ShoppingCommandsGallery.h"
#include "ShoppingListGallery.h"
#include "UnitAndFieldGallery.h"

#include "app/InputDlg.h"
#include "app/MsgDlg.h"
#include "app/RecMainForm.h"
#include "app/RecipeListView.h"
#include "app/TippNameDlg.h"
#include "app/TippsTricksDlg.h"
#include "app/TipsTreeView.h"
#include "controls/QZLabel.h"
#include "recipes/UnitsReplaceDlg.h"
#include "model/ScaleUnitList.h"
#include "util/Settings.h"

#include "TestEnvironment.h"
#include "plans/ImportTextDlg.h"
#include "controls/QZDateEdit.h"
#include "controls/QZLabel.h"
#include "diet/DietCalendarDlg.h"
#include "diet/ImportDietDlg.h"
#include "model/PersonList.h"
#include "platform/DateTimeValue.h"
#include "store/Data.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

namespace {


std::unique_ptr<QWidget> openMainWindow(TGalleryContext &context, bool grouped)
{
    // Every main window gets the sample recipe database as its file to open and an empty updater
    // file name.
    auto window = std::make_unique<TRecMainForm>(context.Data, QStringList{context.SampleFile(QStringLiteral("rez"))});
    window->SetUpdaterFile(QString());
    ControlNamed<QCheckBox>(*window, "cbGroupedList").setChecked(grouped);
    return window;
}

bool mainWindowStarted(QWidget &window)
{
    auto &main = static_cast<TRecMainForm &>(window);
    // Polled until the window reports that it has started, since only then is the recipe list
    // built and can be expanded.
    if (!main.Started())
        return false;
    // The grouping box was set before the start; the start applies it.
    main.RecipeList().expandAll();
    return true;
}

// The message box as a question about a recipe of the sample, and as the
// progress box of a long operation.
std::unique_ptr<QWidget> openMessageBox(TMsgKind kind, const QString &text, TMsgButtons buttons)
{
    auto box = std::make_unique<TMsgDlg>();
    box->SetKind(kind);
    box->SetButtons(buttons);
    box->ShowText(text);
    // ArrangeControls runs last, once kind, buttons and text are all set.
    box->ArrangeControls();
    return box;
}

// The text import on a pasted recipe, its name and ingredients assigned.
std::unique_ptr<QWidget> openImportText(TGalleryContext &context)
{
    auto dialog = std::make_unique<TImportTextDlg>(context.Data, TTextImportTarget::Database);
    ControlNamed<QTextEdit>(*dialog, "rEText")
        .setPlainText(QStringLiteral(
            "Linseneintopf mit Würstchen\n\n250 g Linsen\n2 Möhren\n1 Zwiebel, gewürfelt\n4 Wiener Würstchen\n\n"
            "Die Linsen über Nacht einweichen.\nMit dem Gemüse 40 Minuten köcheln lassen.\n"
            "Die Würstchen in Scheiben schneiden und darin erwärmen."));
    // Selects the given character range in the text, then clicks that field's button, so the
    // selection is assigned to the field.
    const auto assign = [&dialog](int field, int start, int length) {
        QTextCursor cursor = ControlNamed<QTextEdit>(*dialog, "rEText").textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        ControlNamed<QTextEdit>(*dialog, "rEText").setTextCursor(cursor);
        dialog->FieldButton(field)->click();
    };
    // The first 27 characters are exactly the title line "Linseneintopf mit Würstchen". The second
    // range starts at 29, past the two line breaks. Its 61 characters cover the four ingredient
    // lines (12, 8, 20 and 18 characters plus three breaks) and stop before the blank line.
    assign(0, 0, 27);
    assign(10, 29, 61);
    // Moving the cursor to the start drops the last selection, so the text shows from the top
    // without highlight.
    ControlNamed<QTextEdit>(*dialog, "rEText").moveCursor(QTextCursor::Start);
    return dialog;
}

// The diet calendar of the sample's persons over the sample's two weeks.
std::unique_ptr<QWidget> openDietCalendar(TGalleryContext &context)
{
    // The read result is not checked, so the calendar opens either way; the persons are read into
    // the data's person list together with the recipes.
    context.Data.LoadRecipeFile(context.SampleFile(QStringLiteral("rez")), context.Data.Recipes(),
                                &context.Data.PersonList(), QString(), QString(), TImportOptions());
    // The calendar file name goes into the global settings before the dialog is built.
    Settings.Dietlist_FileName = context.SampleFile(QStringLiteral("dlf"));
    auto window = std::make_unique<TDietCalendarDlg>(context.Data);
    ControlNamed<TQZDateEdit>(*window, "dEStartDate").SetDate(DateTimeValue::fromDate(QDate(2026, 3, 1)));
    ControlNamed<TQZDateEdit>(*window, "dEEndDate").SetDate(DateTimeValue::fromDate(QDate(2026, 3, 14)));
    return window;
}

// The take-over dialog offering the entries of the sample calendar.
std::unique_ptr<QWidget> openImportDiet(TGalleryContext &context)
{
    // The read result is not checked; the entries land in the data's import diet list, which the
    // dialog is built on.
    context.Data.LoadDietFile(context.SampleFile(QStringLiteral("dlf")), context.Data.ImpDietList(), nullptr);
    return std::make_unique<TImportDietDlg>(context.Data);
}

// The units and names of an imported recipe to correct: four rows, two of them unknown.
std::unique_ptr<QWidget> openUnitsReplace(TGalleryContext &context)
{
    // Units are loaded first because FindUnit searches them below. FindUnit may give null, and the
    // last two entries pass null directly, so those rows have no known unit.
    context.Data.LoadScaleUnits();
    auto dialog = std::make_unique<TUnitsReplaceDlg>();
    dialog->SetMode(TUnitsReplaceDlg::NamesAndUnits);
    dialog->SetRecipeText(QStringLiteral("Linseneintopf mit Würstchen"));
    const TScaleUnitList &units = context.Data.ScaleUnits();
    dialog->AddEntry(QStringLiteral("Linsen"), QStringLiteral("Gr."), TReplaceKind::Unit, units.FindUnit(QStringLiteral("g")), 250);
    dialog->AddEntry(QStringLiteral("Möhren"), QStringLiteral("Stk"), TReplaceKind::Unit, units.FindUnit(QStringLiteral("Stück")), 2);
    dialog->AddEntry(QStringLiteral("Brühe"), QStringLiteral("Becher"), TReplaceKind::Unit, nullptr, 1);
    dialog->AddEntry(QStringLiteral("Wiener"), QStringLiteral("Paar"), TReplaceKind::Unit, nullptr, 2);
    // Only the first of the four rows is ticked.
    dialog->SetChecked(0, true);
    return dialog;
}

} // namespace

std::vector<TGalleryWindow> GalleryWindows()
{
    // Entries come in three forms. One is a brace list of name, size, opener and optional check.
    // Another is a helper such as SettingsDlgPage that returns a whole entry. The third is openers
    // from the other gallery files. Main windows take MainWindowSize, a few entries give a fixed
    // size, and the rest pass QSize() to keep their own. Each name becomes both the test parameter
    // name and the picture file name. So names must be unique and hold only letters and digits.
    return {
        {QStringLiteral("MainWindowGrouped"), MainWindowSize,
         [](TGalleryContext &context) { return openMainWindow(context, true); }, mainWindowStarted},
        {QStringLiteral("MainWindowPlain"), MainWindowSize,
         [](TGalleryContext &context) { return openMainWindow(context, false); }, mainWindowStarted},
        {QStringLiteral("MsgDlgQuestion"), QSize(),
         [](TGalleryContext &) {
             // The four buttons combine into one set through the bitwise or operator.
             return openMessageBox(TMsgKind::Question,
                                   QStringLiteral("Das Rezept \"Linseneintopf\" existiert bereits. Trotzdem importieren?"),
                                   TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel | TMsgButton::All);
         }},
        {QStringLiteral("MsgDlgProgress"), QSize(),
         [](TGalleryContext &) {
             // The progress box shows a cancel button only.
             auto box = openMessageBox(TMsgKind::Progress, QStringLiteral("Rezepte werden gespeichert..."),
                                       TMsgButton::Cancel);
             // openMessageBox returns a plain QWidget pointer, so the cast is needed to reach the
             // progress setter.
             static_cast<TMsgDlg &>(*box).SetProgressPosition(40);
             return box;
         }},
        {QStringLiteral("InputDlg"), QSize(),
         [](TGalleryContext &) {
             auto box = std::make_unique<TInputDlg>();
             box->setWindowTitle(QStringLiteral("Neue Gruppe"));
             box->AskText(QStringLiteral("Name der neuen Rezeptgruppe:"), QStringLiteral("Eintöpfe"), false);
             // Converted explicitly so that this lambda returns the base pointer type.
             return std::unique_ptr<QWidget>(std::move(box));
         }},
        {QStringLiteral("InfoDlg"), QSize(), [](TGalleryContext &) { return OpenInfoBox(false); }},
        {QStringLiteral("InfoDlgSplash"), QSize(), [](TGalleryContext &) { return OpenInfoBox(true); }},
        {QStringLiteral("ProxyDlg"), QSize(), [](TGalleryContext &) { return OpenProxyDialog(); }},
        {QStringLiteral("TippsTricksDlg"), QSize(),
         [](TGalleryContext &context) {
             // The tips file comes from the test data and is put into the global settings before
             // the dialog is built.
             Settings.TippsTricks_FileName = TestEnvironment::dataFile(QStringLiteral("tips/Tipps.tip"));
             auto window = std::make_unique<TTippsTricksDlg>(context.Data, nullptr);
             // The tree is expanded before a tip is selected, so the selected tip is visible.
             ControlNamed<TTipsTreeView>(*window, "vtTipps").expandAll();
             window->SelectTip(45000.5);
             return window;
         }},
        {QStringLiteral("TippNameDlg"), QSize(),
         [](TGalleryContext &) {
             // Offers two categories with the second preselected and an empty name.
             return std::make_unique<TTippNameDlg>(QStringLiteral("Tipp hinzufügen"),
                                                   QStringList{QStringLiteral("Garten"), QStringLiteral("Küche")},
                                                   QStringLiteral("Küche"), QString(), nullptr);
         }},
        {QStringLiteral("FoodValueDlgEdit"), QSize(),
         [](TGalleryContext &context) { return OpenFoodValueDlg(context, false); }},
        {QStringLiteral("FoodValueDlgViewOnly"), QSize(),
         [](TGalleryContext &context) { return OpenFoodValueDlg(context, true); }},
        {QStringLiteral("MealPlanWindow"), MainWindowSize, OpenMealPlanWindow},
        {QStringLiteral("MenuEditDialog"), QSize(), OpenMenuEditDialog},
        {QStringLiteral("DateEditDialog"), QSize(), OpenDateEditDialog},
        {QStringLiteral("ExportMenuDialog"), QSize(), OpenExportMenuDialog},
        MainWindowFilterSet(),
        MainWindowSearchResult(),
        {QStringLiteral("ImportTextDlg"), QSize(), openImportText},
        {QStringLiteral("UnitsReplaceDlg"), QSize(), openUnitsReplace},
        {QStringLiteral("DietCalendar"), QSize(900, 600), openDietCalendar,
         [](QWidget &window) {
             // Every date row open, so the picture shows the entries.
             ControlNamed<QAction>(window, "sBDBDealers").trigger();
             // The check returns true on its first call, so the action is triggered once.
             return true;
         }},
        {QStringLiteral("ImportDietDlg"), QSize(), openImportDiet},
        {QStringLiteral("RecipeEditor"), QSize(), OpenRecipeEditor},
        AllergensRecipesGallery(),
        AllergensDetermineGallery(),
        AllergensViewOnlyGallery(),
        FoodFlagsGallery(),
        FoodCostGallery(),
        FoodStockGallery(),
        FoodSelectSingleGallery(),
        FoodSelectEmptyStocksGallery(),
        ShoppingListWindow(true),
        ShoppingListWindow(false),
        {QStringLiteral("FileInfoDlg"), QSize(), [](TGalleryContext &context) { return OpenFileInfo(context, false); }},
        {QStringLiteral("FileInfoDlgFoods"), QSize(), [](TGalleryContext &context) { return OpenFileInfo(context, true); }},
        {QStringLiteral("ScaleCalcDlg"), QSize(), OpenScaleCalc},
        {QStringLiteral("CalculatorDlg"), QSize(), OpenCalculator},
        MainWindowRecipePreview(),
        MainWindowGroupPreview(),
        SettingsDlgPage(QStringLiteral("Programm")),
        SettingsDlgPage(QStringLiteral("Rezeptliste")),
        SettingsDlgPage(QStringLiteral("Rezeptansicht")),
        SettingsDlgPage(QStringLiteral("Rezeptaustausch")),
        SettingsDlgPage(QStringLiteral("Lebensmitteltabelle")),
        SettingsDlgPage(QStringLiteral("Speisepläne")),
        SettingsDlgPage(QStringLiteral("Ernährungskalender")),
        SettingsDlgPage(QStringLiteral("Einheiten und Maße")),
        SettingsDlgPage(QStringLiteral("E-Mail")),
        SettingsDlgPage(QStringLiteral("HTTP")),
        SettingsDlgPage(QStringLiteral("FTP")),
        {QStringLiteral("IngredientDlg"), QSize(), OpenIngredientDlg},
        {QStringLiteral("RecSelectDlg"), QSize(), OpenRecSelectDlg},
        {QStringLiteral("SupplementDlg"), QSize(), OpenSupplementDlg},
        {QStringLiteral("AmountChangeDlg"), QSize(), OpenAmountChangeDlg},
        {QStringLiteral("DBGroupsDlgEdit"), QSize(), [](TGalleryContext &c) { return OpenDBGroupsDlg(c, true); }},
        {QStringLiteral("DBGroupsDlgPick"), QSize(), [](TGalleryContext &c) { return OpenDBGroupsDlg(c, false); }},
        {QStringLiteral("DBGroupDlg"), QSize(), OpenDBGroupDlg},
        {QStringLiteral("ImportDlgFoods"), QSize(), [](TGalleryContext &c) { return OpenImportDlg(c, 0); }},
        {QStringLiteral("ImportDlgRecipeGroups"), QSize(), [](TGalleryContext &c) { return OpenImportDlg(c, 2); }},
        {QStringLiteral("ImportDlgPresets"), QSize(), [](TGalleryContext &c) { return OpenImportDlg(c, 6); }},
        {QStringLiteral("DateUsedDlg"), QSize(), OpenDateUsedDlg},
        {QStringLiteral("RecFlagsDlg"), QSize(), OpenRecFlagsDlg},
        {QStringLiteral("RecTypesDlg"), QSize(), OpenRecTypesDlg},
        FoodTableWindow(true),
        FoodTableWindow(false),
        {QStringLiteral("RecalcQueryDlg"), QSize(), OpenRecalcQueryDlg},
        RecipeFilterGallery(false),
        RecipeFilterGallery(true),
        RecipeSearchGallery(false),
        RecipeSearchGallery(true),
        {QStringLiteral("ConsumptionPresetsDlg"), QSize(), OpenConsumptionPresetsDlg, SelectFirstPreset},
        {QStringLiteral("ConsumptionPresetDlg"), QSize(), OpenConsumptionPresetDlg},
        {QStringLiteral("ActivityDlg"), QSize(), OpenActivityDlg},
        DocumentDialogGallery(TDocKind::Recipe, QStringLiteral("ExportDocDlgRecipe")),
        DocumentDialogGallery(TDocKind::ShoppingList, QStringLiteral("ExportDocDlgShoppingList")),
        DocumentDialogGallery(TDocKind::PlanListRtf, QStringLiteral("ExportDocDlgPlanList")),
        DocumentDialogGallery(TDocKind::WeekRtf, QStringLiteral("ExportDocDlgWeek")),
        DocumentDialogGallery(TDocKind::UnitTable, QStringLiteral("ExportDocDlgUnitTable")),
        PrintOptionsGallery(),
        RecipeLogWindow(0),
        RecipeLogWindow(1),
        RecipeLogFolder(),
        {QStringLiteral("RecipeEditorMarked"), QSize(), OpenRecipeEditorMarked},
        {QStringLiteral("DealersDlg"), QSize(), OpenDealersDlg},
        {QStringLiteral("DealerDlg"), QSize(), OpenDealerDlg},
        {QStringLiteral("ItemEditDlg"), QSize(), [](TGalleryContext &c) { return OpenItemEditDlg(c, false); }},
        {QStringLiteral("ItemEditDlgFavorite"), QSize(), [](TGalleryContext &c) { return OpenItemEditDlg(c, true); }},
        {QStringLiteral("FavoritesDlg"), QSize(), OpenFavoritesDlg},
        {QStringLiteral("AmountDlg"), QSize(), OpenAmountDlg},
        {QStringLiteral("DBPersonsDlgEdit"), QSize(), [](TGalleryContext &c) { return OpenPersonsDlg(c, true); },
         SelectFirstPerson},
        {QStringLiteral("DBPersonsDlgPick"), QSize(), [](TGalleryContext &c) { return OpenPersonsDlg(c, false); }},
        {QStringLiteral("DBPersonDlg"), QSize(), OpenPersonDlg},
        {QStringLiteral("WeightDlg"), QSize(), OpenWeightDlg},
        {QStringLiteral("DBOriginsDlg"), QSize(), OpenDBOriginsDlg},
        {QStringLiteral("DBOriginDlg"), QSize(), OpenDBOriginDlg},
        {QStringLiteral("FoodGroupsDlg"), QSize(), OpenFoodGroupsDlg},
        {QStringLiteral("FoodGroupDlg"), QSize(), OpenFoodGroupDlg},
        BackupRestoreGallery(TBackupMode::Backup, QStringLiteral("BackupRestoreDlgBackup")),
        BackupRestoreGallery(TBackupMode::Restore, QStringLiteral("BackupRestoreDlgRestore")),
        BackupRestoreGallery(TBackupMode::Export, QStringLiteral("BackupRestoreDlgExport")),
        ImportRecipesGallery(),
        ImportSelectionGallery(),
        {QStringLiteral("ConsumptionDlg"), QSize(), OpenConsumptionDlg},
        {QStringLiteral("FeedDlg"), QSize(), OpenFeedDlg},
        ScaleUnitsGallery(),
        DBUserFieldsGallery(),
        RecipeLogHint(),
        FoodEditGallery(true),
        FoodEditGallery(false),
        StockDlgGallery(),
        RecipeImageGallery(),
        CalValCalcGallery(),
        RecipeListGallery(0),
        RecipeListGallery(2),
        FoodFilterGallery(),
        SearchFoodGallery(false),
        SearchFoodGallery(true),
        RecipeViewerGallery(),
        ViewSelectGallery(),
        ExportFmtGallery(false),
        ExportFmtGallery(true),
        FolderSelectGallery(),
    };
}
