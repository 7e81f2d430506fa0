/*
 * Runs the export of the meal plan. An options dialog picks the document kind, and a document
 * dialog sets up its TDocumentBuilder. For the HTML list, HTML week and CSV week kinds, a save
 * dialog follows and WriteMealPlanFile writes and reports the file. Plan day values are day counts
 * from DayZero, converted to and from QDate here. The TWindowGuard is checked after every modal
 * step, so the export stops once the plan window no longer stays.
 */
#include "plans/MenuExport.h"

#include "controls/CommandDialog.h"
#include "controls/QZDateEdit.h"
#include "controls/WindowLifetime.h"
#include "model/MenuList.h"
#include "plans/DocumentBuilder.h"
#include "plans/ExportDocDlg.h"
#include "plans/ExportMenuDlg.h"
#include "plans/MenuListDlg.h"
#include "platform/DateTimeValue.h"
#include "store/Data.h"
#include "store/ExportFileNames.h"
#include "store/Html.h"
#include "store/HtmlText.h"
#include "store/RecipePictureExport.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QSpinBox>
#include <QStyle>

#include <cstdint>


namespace {

const QDate DayZero(1899, 12, 30);

QDate mondayOnOrBefore(std::int32_t day)
{
    // Qt numbers Monday 1 to Sunday 7, so stepping back dayOfWeek - 1 days lands on Monday. A
    // Wednesday (3) goes back 2 days, and a Monday stays.
    const QDate date = DayZero.addDays(day);
    return date.addDays(1 - date.dayOfWeek());
}

double dayValue(const QDate &date)
{
    // The inverse of DayZero.addDays: DayZero is 0 and the next day is 1.
    return double(DayZero.daysTo(date));
}

QString withExtension(const QString &fileName, const QString &extension)
{
    const QFileInfo file(fileName);
    const QString name = file.completeBaseName() + extension;
    // The folder is kept only when the name contains a slash. For example, "out/plan.txt" with
    // ".csv" gives "out/plan.csv", while "plan.txt" gives "plan.csv".
    return fileName.contains(u'/') ? file.path() + u'/' + name : name;
}

// The symbols of the day and menu rows on the exported list page.
QImage rowSymbol(QStyle::StandardPixmap pixmap)
{
    // The symbols come from the application's current style at 16 by 16 pixels.
    return QApplication::style()->standardIcon(pixmap).pixmap(16, 16).toImage();
}

bool isFileKind(TDocKind kind)
{
    // Only these kinds end in a file written here; other kinds, such as the week RTF, stop after
    // the document dialog.
    return kind == TDocKind::PlanListHtml || kind == TDocKind::WeekHtml || kind == TDocKind::WeekCsv;
}

// The save dialog of the file kinds, proposing a name beside the last export.
TFileDialogRequest saveRequest(const TData &data, TDocKind kind)
{
    TFileDialogRequest request;
    request.Title = QStringLiteral("Speiseplan-Dokument speichern");
    request.InitialDir = LastExportFolder();
    // CSV proposes the last export name with ".csv". The HTML list takes the plan file's name, and
    // the HTML week takes the last export name.
    if (kind == TDocKind::WeekCsv) {
        request.Filter = QStringLiteral("CSV-Dateien (*.csv)|*.csv|Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*");
        request.FileName = withExtension(Settings.Export_FileName, QStringLiteral(".csv"));
        request.DefaultExt = QStringLiteral("csv");
        return request;
    }
    request.Filter = QStringLiteral("HTML-Dateien (*.htm;*.html)|*.htm;*.html|Alle Dateien (*.*)|*.*");
    request.DefaultExt = QStringLiteral("htm");
    request.FileName = kind == TDocKind::PlanListHtml
        ? withExtension(QFileInfo(data.MenuListFileName()).fileName(), QStringLiteral(".htm"))
        : withExtension(Settings.Export_FileName, QStringLiteral(".htm"));
    return request;
}

void reportOutcome(const QString &fileName, bool saved, const TPicturesLeftOut &leftOut)
{
    const QString name = QFileInfo(fileName).fileName();
    // A failed save shows only the error.
    if (!saved) {
        PromptService().ShowError(QStringLiteral("Das Dokument \"%1\" konnte nicht gespeichert werden.").arg(name));
        return;
    }
    // A true result here skips the question whether to open the file.
    if (ReportPicturesLeftOut(leftOut, QStringLiteral("Das Dokument \"%1\" wurde erstellt").arg(name)))
        return;
    if (PromptService().Message(
            TMsgKind::Information,
            QStringLiteral("Das Dokument \"%1\" wurde erfolgreich erstellt. Soll die Datei jetzt geöffnet werden?")
                .arg(name),
            TMsgButton::Yes | TMsgButton::No)
        == TModalResult::mrYes)
        PromptService().OpenLink(fileName);
}

} // namespace

TWeekStartRange WeekStartRange(const TMenuList &plan)
{
    // Default QDates are invalid.
    if (plan.Count() == 0)
        return {};
    return {mondayOnOrBefore(plan.FirstDate()), mondayOnOrBefore(plan.LastDate())};
}

bool WriteMealPlanFile(TData &data, TMenuListDlg &window, TExportDocDlg &document, const QString &fileName)
{
    QStringList lines;
    bool saved = false;
    THTML html(data);
    html.StartExport();
    switch (document.Kind()) {
    case TDocKind::PlanListHtml:
        // A picture that cannot be written fails the export; those written before stay.
        saved = html.WriteMenuImages(data.MenuList(), rowSymbol(QStyle::SP_FileDialogInfoView),
                                     rowSymbol(QStyle::SP_FileIcon), QFileInfo(fileName).absolutePath());
        // The page is written only when every picture was saved.
        if (saved)
            html.WriteMenuPage(data.MenuList(), window.Tree(), ExportSettings, lines, window.NumPortions());
        break;
    case TDocKind::WeekHtml:
        html.WriteWeekPage(data.MenuList(), lines, ExportSettings,
                           dayValue(DateTimeValue::toDate(document.ChosenWeekStart())));
        saved = true;
        break;
    case TDocKind::WeekCsv:
        // The CSV builder takes the week start as a QDate.
        document.Builder().WeekStart = DateTimeValue::toDate(document.ChosenWeekStart());
        document.Builder().BuildWeekCSV(lines);
        saved = true;
        break;
    default:
        return false;
    }
    // Windows-1252 with CR LF through a temporary file, as every exported page.
    saved = saved && SaveHtmlLines(lines, fileName);
    reportOutcome(fileName, saved, html.PicturesLeftOut());
    // True only when the file was saved and no picture was left out, so a file saved with missing
    // pictures still returns false.
    return saved && html.PicturesLeftOut().IsEmpty();
}

void ExportMealPlan(TData &data, TMenuListDlg &window)
{
    TExportMenuDlg options(&window);
    options.ShowFormatChoice();
    const TWindowGuard plan(&window);
    // The plan window may close while a dialog runs, so the guard is checked again after each one.
    if (ExecInCommand(options) != QDialog::Accepted || !plan.Stays())
        return;
    const TDocKind kind = options.DocKind();
    TExportDocDlg document(data, kind, &window);
    TDocumentBuilder &builder = document.Builder();
    builder.Plan = window.PlanSource();
    builder.NumPortions = std::uint16_t(window.NumPortions());
    // Kinds from WeekRtf onward in the enum order are week documents. They get a choice of Monday
    // within the plan, defaulting to the first one.
    if (kind >= TDocKind::WeekRtf) {
        const TWeekStartRange weeks = WeekStartRange(data.MenuList());
        document.OfferWeekStarts(dayValue(weeks.First), dayValue(weeks.Last));
        builder.WeekStart = weeks.First;
    }
    if (ExecInCommand(document) != QDialog::Accepted || !plan.Stays() || !isFileKind(kind))
        return;
    TFileDialogRequest request = saveRequest(data, kind);
    if (!PromptService().SaveFileDialog(request) || !plan.Stays())
        return;
    // The name is remembered before writing, so the next export proposes it even if this write
    // fails.
    Settings.Export_FileName = request.FileName;
    WriteMealPlanFile(data, window, document, request.FileName);
}
