/*
 * Prints the meal-plan window's plan. The print dialog runs first. Then a copy of the export
 * settings takes the tree's font, builds the plan-list document, and the data module prints it in
 * the chosen number of copies.
 */
#include "plans/MenuPrinting.h"

#include "controls/CommandDialog.h"
#include "controls/WindowLifetime.h"
#include "plans/DocumentBuilder.h"
#include "plans/ExportSettingsFile.h"
#include "plans/MenuListDlg.h"
#include "plans/PrintDlg.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QSpinBox>

void PrintMealPlan(TData &data, TMenuListDlg &window)
{
    TPrintDlg options(&window);
    // The window may close while the dialog runs, and the guard tells afterwards whether it is
    // still there before its plan is read.
    const TWindowGuard plan(&window);
    if (ExecInCommand(options) != QDialog::Accepted || !plan.Stays())
        return;
    if (ExportSettings.FontName.isEmpty())
        LoadExportSettings(ExportSettings);
    // A copy takes the tree's font, so the stored font cannot be left changed.
    TExportSettings settings = ExportSettings;
    const QFont font = window.TreeFont();
    settings.FontName = font.family();
    // QFont reports a point size of -1 for a font sized in pixels, and then the stored size is
    // kept.
    settings.FontSize = font.pointSize() > 0 ? font.pointSize() : settings.FontSize;
    TDocumentBuilder builder(data, settings);
    builder.DocKind = TDocKind::PlanListRtf;
    builder.Plan = window.PlanSource();
    builder.NumPortions = std::uint16_t(window.NumPortions());
    builder.BuildPlanListDocument();
    if (!data.PrintRichEdit(builder.Preview, QStringLiteral("Speiseplan"), options.Copies()))
        PromptService().ShowError(QStringLiteral("Das Dokument konnte nicht gedruckt werden."));
}
