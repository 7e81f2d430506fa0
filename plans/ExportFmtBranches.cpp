/*
 * Runs the export that the dialog's chosen format asks for, with one method per format. Each
 * method gathers its recipes through CollectExportRecipes, asks for a file or folder, writes, and
 * reports the outcome through PromptService. It returns true when the dialog may close, because
 * BtnStartClick and BtnOKClick accept only on true. Settings.Export_FileName is overwritten along
 * the way as the last export target. The HTML branches call StartExport on the shared THTML writer
 * before writing and read its PicturesLeftOut afterwards. The long loops run inside a
 * TExportProgress.
 */
#include "plans/ExportFmtDlg.h"

#include "controls/CommandDialog.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeImage.h"
#include "model/RecipeList.h"
#include "plans/ExchangeExportReport.h"
#include "plans/ExportDocDlg.h"
#include "plans/ExportListDlg.h"
#include "plans/FolderSelectDlg.h"
#include "platform/AtomicFile.h"
#include "store/BusyCursor.h"
#include "store/Data.h"
#include "store/ExchangeText.h"
#include "store/ExportFileNames.h"
#include "store/Html.h"
#include "store/HtmlText.h"
#include "store/RecipePictureExport.h"
#include "store/RecipeRoutines.h"
#include "util/ConstantTables.h"
#include "util/FileRoutines.h"
#include "util/ProgressScope.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/TextRoutines.h"
#include "util/WindowServices.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// Filters are pipe-separated description|pattern pairs, so this starts with a pipe to join onto a
// filter that ends in its pattern; "CSV-Dateien (*.csv)|*.csv" plus this gives two pairs.
const QString AllFiles = QStringLiteral("|Alle Dateien (*.*)|*.*");

// The name a recipe's files take when its cleaned name is empty.
QString fallbackName(const TRecipe &recipe)
{
    // Prefix followed by the recipe's ID text.
    return QStringLiteral("Rezept_") + recipe.IDText();
}

// The exchange server's folder: the setting while it names a server, else the built-in one.
QString exchangeServerPath()
{
    const QString &folder = Settings.ExchangeFolder;
    // An empty setting, or one starting with '/' (an absolute local path), gives
    // DefaultExchangeFolder; any other setting is used as it stands.
    return folder.isEmpty() || folder.startsWith(QLatin1Char('/')) ? DefaultExchangeFolder : folder;
}

// The progress box and the busy pointer of a long export, closed on every way out.
class TExportProgress
{
public:
    // Both members live exactly as long as this object, so a scope around the loop closes the box
    // and restores the pointer on return, break or exception.
    TExportProgress(const QString &caption, int max) : m_progress(caption, max) {}

    // Advances the bar by one; a null text keeps the label the previous step set. ProcessMessages
    // lets the box repaint and respond between steps of a loop that otherwise blocks.
    void Step(const QString &text)
    {
        TProgressBox &box = m_progress.Box();
        box.StepIt();
        if (!text.isNull())
            box.SetText(text);
        box.ProcessMessages();
    }
    [[nodiscard]] bool Cancelled() const { return m_progress.Box().Cancelled(); }

private:
    // Declared before m_progress, so the busy pointer is set before the box opens and, with
    // members destroyed in reverse order, is restored only after the box is gone.
    TBusyCursor m_cursor;
    TProgressScope m_progress;
};

} // namespace

// A single-recipe source opens the document dialog preset with Recipe and RecipeGroup; a list or
// meal plan opens the list dialog in export mode with the collected recipes. Both paths return
// true however the inner dialog ends, so the export dialog closes once either has run.
bool TExportFmtDlg::exportRtf()
{
    if (ExportSource != TExportSource::RecipeList && ExportSource != TExportSource::MealPlan) {
        TExportDocDlg dialog(m_data, TDocKind::Recipe, this);
        dialog.Builder().Recipe = Recipe;
        dialog.Builder().RecipeGroup = RecipeGroup;
        ExecInPlace(dialog);
        return true;
    }
    const std::vector<TRecipe *> recipes = CollectExportRecipes();
    TExportListDlg dialog(m_data, this);
    dialog.ListMode = TListMode::Export;
    dialog.AllRecipes = recipes;
    dialog.AllowRecipeBook(AllowBook);
    ExecInPlace(dialog);
    return true;
}

bool TExportFmtDlg::exportHtmlRecipe()
{
    // Only a single recipe is exported here; with no Recipe the dialog stays open.
    if (!Recipe)
        return false;
    TExportDocDlg dialog(m_data, TDocKind::RecipeHtml, this);
    dialog.Builder().Recipe = Recipe;
    dialog.Builder().RecipeGroup = RecipeGroup;
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return false;
    TFileDialogRequest request;
    request.Title = QStringLiteral("Rezeptdokument speichern");
    request.Filter = QStringLiteral("HTML-Dateien (*.htm;*.html)|*.htm;*.html") + AllFiles;
    request.DefaultExt = QStringLiteral("htm");
    // The proposed name is the cleaned recipe name, or fallbackName when cleaning leaves nothing.
    request.FileName = CleanExportName(Recipe->Name(), fallbackName(*Recipe)) + QStringLiteral(".htm");
    request.InitialDir = LastExportFolder();
    if (!PromptService().SaveFileDialog(request))
        return false;
    // Stored before writing, so it keeps the chosen path even when saving fails.
    Settings.Export_FileName = request.FileName;
    const QString name = QFileInfo(request.FileName).fileName();
    THTML &html = m_data.HTML();
    html.StartExport();
    const QString folder = QFileInfo(request.FileName).absolutePath();
    // Counts as written when images are not wanted; otherwise the images go into the folder of the
    // chosen file.
    bool written = !ExportSettings.Data.testFlag(TRecipeViewElement::Images) || html.WriteRecipeImages(*Recipe, folder);
    QStringList lines;
    html.WriteRecipePage(*Recipe, lines, false, false, ExportSettings);
    // SaveHtmlLines comes first in the && so the page is saved even after an image failure; the
    // reverse order would short-circuit and skip it.
    written = SaveHtmlLines(lines, request.FileName) && written;
    if (!written) {
        PromptService().ShowError(QStringLiteral("Das Dokument \"%1\" konnte nicht gespeichert werden.").arg(name));
        return false;
    }
    // A true result means pictures were left out and reported; the success prompt is then skipped
    // and false keeps the dialog open.
    if (ReportPicturesLeftOut(html.PicturesLeftOut(), QStringLiteral("Das Dokument \"%1\" wurde erstellt").arg(name)))
        return false;
    if (PromptService().Message(
            TMsgKind::Information,
            QStringLiteral("Das Dokument \"%1\" wurde erfolgreich erstellt. Soll die Datei jetzt geöffnet werden?")
                .arg(name),
            TMsgButton::Yes | TMsgButton::No)
        == TModalResult::mrYes)
        (void)PromptService().OpenLink(request.FileName);
    return true;
}

// Writes one page per recipe, optional group chapter pages and an optional Index.html into one
// chosen folder, registering each page with html.Pages() as it goes.
bool TExportFmtDlg::exportHtmlFolder()
{
    const std::vector<TRecipe *> recipes = CollectExportRecipes();
    bool contents = false;
    bool chapters = false;
    {
        TExportListDlg options(m_data, this);
        options.ListMode = TListMode::HtmlOptions;
        options.AllRecipes = recipes;
        if (ExecInCommand(options) != QDialog::Accepted)
            return false;
        contents = options.WithContents();
        chapters = options.WithChapterPages();
    }
    QString folder = LastExportFolder();
    if (!ChooseFolder(QStringLiteral("Ordner für Rezeptdokumente"), folder, this))
        return false;
    // Always points at Index.html, though that page is written and offered for opening only when
    // contents were chosen.
    Settings.Export_FileName = QDir(folder).filePath(QStringLiteral("Index.html"));
    const bool withPictures = ExportSettings.Data.testFlag(TRecipeViewElement::Images);
    THTML &html = m_data.HTML();
    html.StartExport();
    // Shared with the save lambda: once false, later saves short-circuit and the recipe loop
    // breaks at its next pass.
    bool written = true;
    {
        TExportProgress progress(QStringLiteral("Rezepte exportieren"), int(recipes.size()));
        const auto save = [&](const QStringList &lines, const QString &fileName) {
            const QString path = ExportFilePath(folder, fileName);
            // An empty path from ExportFilePath counts as a failure, the same as a failed save.
            written = written && !path.isEmpty() && SaveHtmlLines(lines, path);
        };
        QStringList lines;
        // Each main group is registered once, at its first recipe, so groups keep the order in
        // which their recipes first appear.
        QList<TRecipeGroup *> groups;
        // Recipe pages are numbered from 1 in export order; group pages get 0.
        int pageNumber = 1;
        for (TRecipe *recipe : recipes) {
            if (!written)
                break;
            TRecipeGroup *group = recipe->MainGroup();
            const QString groupName = group ? group->Name() : QString();
            // Recipes without a main group use index 0 and add no group page.
            const int groupIndex = group ? recipe->MainGroupIndex() : 0;
            if (group && !groups.contains(group)) {
                groups << group;
                html.Pages().Add(groupName, groupName, TPageKind::Group, NoID, 0, groupIndex);
            }
            if (withPictures)
                written = html.WriteRecipeImages(*recipe, folder) && written;
            html.WriteRecipePage(*recipe, lines, contents, chapters, ExportSettings);
            save(lines, html.RecipeFileName(*recipe) + QStringLiteral(".htm"));
            html.Pages().Add(RecipeDisplayName(*recipe, groupName), recipe->Name(), TPageKind::Recipe, recipe->ID(),
                             pageNumber++, groupIndex);
            progress.Step(recipe->Name());
        }
        // Chapter pages follow only after every recipe page was written.
        if (written && chapters)
            for (TRecipeGroup *group : std::as_const(groups)) {
                if (withPictures)
                    written = html.WriteGroupImage(*group, folder) && written;
                html.WriteGroupPage(*group, lines, contents, ExportSettings);
                save(lines, QStringLiteral("GRP_") + html.GroupFileName(*group) + QStringLiteral(".htm"));
            }
        if (written && contents) {
            // The title image is used only when it is set and names an existing regular file;
            // written is still true here, so assigning its result is the same as combining it.
            if (!ExportSettings.ImageFileName.isEmpty() && QFileInfo(ExportSettings.ImageFileName).isFile())
                written = html.WriteTitleImage(ExportSettings.ImageFileName, folder);
            // The writer lists the contents page itself.
            html.WriteIndexPage(lines, ExportSettings);
            save(lines, QStringLiteral("Index.html"));
        }
    }
    if (!written) {
        PromptService().ShowError(
            QStringLiteral("Beim Speichern der Dokumente in \"%1\" ist ein Fehler aufgetreten.").arg(folder));
        return false;
    }
    if (ReportPicturesLeftOut(html.PicturesLeftOut(),
                              QStringLiteral("Die Dokumente wurden in \"%1\" erstellt").arg(folder)))
        return false;
    const QString done = QStringLiteral("Die Dokumente wurden erfolgreich in \"%1\" erstellt.").arg(folder);
    // Without contents there is no index page to open, so only a plain notice is shown.
    if (!contents) {
        PromptService().ShowInformation(done);
        return true;
    }
    if (PromptService().Message(TMsgKind::Information,
                                done + QStringLiteral(" Soll das Inhaltsdokument jetzt geöffnet werden?"),
                                TMsgButton::Yes | TMsgButton::No)
        == TModalResult::mrYes)
        (void)PromptService().OpenLink(Settings.Export_FileName);
    return true;
}

bool TExportFmtDlg::exportCsv()
{
    const std::vector<TRecipe *> recipes = CollectExportRecipes();
    // The request is the shared save dialog held by m_data, so any field not set here keeps its
    // earlier value.
    TFileDialogRequest &request = m_data.SaveDlg();
    request.Title = QStringLiteral("Rezepte exportieren");
    request.FileName = Settings.CSV_FileName;
    request.Filter = QStringLiteral("CSV-Dateien (*.csv)|*.csv") + AllFiles;
    request.FilterIndex = 1;
    request.DefaultExt = QStringLiteral("csv");
    // The start folder is the last CSV path up to its last '/': "/a/b/r.csv" gives "/a/b", and a
    // name without a slash gives an empty folder.
    const qsizetype slash = Settings.CSV_FileName.lastIndexOf(QLatin1Char('/'));
    request.InitialDir = slash >= 0 ? Settings.CSV_FileName.left(slash) : QString();
    // Unlike the other branches, a cancelled choice counts as a failed export.
    if (!PromptService().SaveFileDialog(request)) {
        PromptService().ShowError(QStringLiteral("Fehler beim Export der Rezepte!"));
        return false;
    }
    // Stored before writing, so a failed write still remembers the chosen file.
    Settings.CSV_FileName = request.FileName;
    const QChar separator = Settings.CSVSeparator;
    // The header comes first, then one line per recipe, all using the same separator from
    // Settings.
    QStringList lines{m_data.Recipes().HeaderText(separator)};
    for (const TRecipe *recipe : recipes)
        lines.append(recipe->ToText(separator));
    if (!SaveExchangeLines(request.FileName, lines)) {
        PromptService().ShowError(
            MessageWithReason(QStringLiteral("Fehler beim Export der Rezepte!"), WriteErrorText(request.FileName)));
        return false;
    }
    if (PromptService().Ask(
            QStringLiteral("Die Rezepte wurden erfolgreich exportiert. Soll die CSV-Datei jetzt geöffnet werden?"))
        == TModalResult::mrYes)
        (void)PromptService().OpenLink(request.FileName);
    return true;
}

// Writes every collected recipe into one file of the given format, with the section options of the
// dialog.
bool TExportFmtDlg::exportText(TRecipeFormat format)
{
    const std::vector<TRecipe *> recipes = CollectExportRecipes();
    const TRecipeFormatName &kind = RecipeFormatName(format);
    TFileDialogRequest request;
    request.Title = QStringLiteral("Rezept im ") + kind.Name + QStringLiteral("-Format speichern");
    request.Filter = kind.Name + QStringLiteral("-Dateien (*") + kind.Extension + QStringLiteral(")|*")
                     + kind.Extension + AllFiles;
    // Extension carries its leading dot; a hypothetical ".xyz" gives "xyz" here and
    // "(*.xyz)|*.xyz" in the filter.
    request.DefaultExt = kind.Extension.mid(1);
    const QFileInfo last(Settings.Export_FileName);
    // Proposes the last export's base name with this format's extension; completeBaseName drops
    // only the last suffix, so "/x/Kuchen.neu.htm" proposes "Kuchen.neu" plus Extension.
    request.FileName = Settings.Export_FileName.isEmpty() ? QString() : last.completeBaseName() + kind.Extension;
    request.InitialDir = LastExportFolder();
    if (!PromptService().SaveFileDialog(request))
        return false;
    const QFileInfo chosen(request.FileName);
    // The remembered path always takes this format's extension, while the file itself is written
    // under the name exactly as chosen.
    Settings.Export_FileName = QDir(chosen.path()).filePath(chosen.completeBaseName() + kind.Extension);
    TExportSections sections;
    // Passed for every format, though RBTextClick enables these boxes only for Meal Master and
    // RezKonv.
    sections.setFlag(TExportSection::IngredientGroups, CBIngredientGroups->isChecked());
    sections.setFlag(TExportSection::StepGroups, CBOperationGroups->isChecked());
    const TFileResult result = m_data.ExportRecipesToFile(request.FileName, recipes, format, sections);
    if (result != TFileResult::Success) {
        PromptService().ShowError(
            QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.").arg(chosen.fileName()));
        return false;
    }
    if (ReportPicturesLeftOut(m_data.ExportPicturesLeftOut(),
                              QStringLiteral("Die Datei \"%1\" wurde erstellt").arg(chosen.fileName())))
        return false;
    PromptService().ShowInformation(QStringLiteral("Die Datei \"%1\" wurde erfolgreich erstellt.").arg(chosen.fileName()));
    return true;
}

// Writes one file per recipe, named by its ID text plus ".ref", into a chosen folder. Each file's
// write time is set to the recipe's timestamp, and a failure there is ignored.
bool TExportFmtDlg::exportExchangeFiles()
{
    QString folder = LastExportFolder();
    if (!ChooseFolder(QStringLiteral("Ordner für Austauschdateien"), folder, this))
        return false;
    const std::vector<TRecipe *> recipes = CollectExportRecipes();
    TExchangeOutcome outcome;
    for (TRecipe *recipe : recipes) {
        const QString path = QDir(folder).filePath(recipe->IDText() + QStringLiteral(".ref"));
        // Overwritten per recipe, so it ends as the last recipe's path.
        Settings.Export_FileName = path;
        if (m_data.SaveExchangeFile(path, *recipe) == TFileResult::Success) {
            (void)SetFileDateTime(path, FileTimeKind::LastWrite, recipe->Timestamp());
            outcome.Stored << recipe->Name();
        } else {
            outcome.Failures.append(
                {recipe->Name(), QStringLiteral("Fehler beim Schreiben der Datei \"%1\".").arg(path)});
        }
    }
    ReportExchange(outcome, qsizetype(recipes.size()));
    // True only when no recipe failed; with no recipes at all this is also true.
    return outcome.Failures.isEmpty();
}

namespace {

// Moves the written exchange file into the local exchange folder, replacing a
// file of that name only by a whole copy; why it could not, or empty.
QString storeInExchangeFolder(const QString &file, const QString &folder, const TRecipe &recipe)
{
    // Returns an empty string on success, otherwise the message to show; the temporary file stays
    // for the caller to remove.
    if (folder.isEmpty())
        return QStringLiteral("Es ist kein Austauschordner angegeben.");
    if (!QDir().mkpath(folder))
        return QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden.").arg(folder);
    // The copy keeps the temporary file's name, so it is the recipe's ID text plus ".ref".
    const QString path = QDir(folder).filePath(QFileInfo(file).fileName());
    if (!CopyFileAtomically(file, path))
        return QStringLiteral("Fehler beim Schreiben der Datei \"%1\".").arg(path);
    (void)SetFileDateTime(path, FileTimeKind::LastWrite, recipe.Timestamp());
    return {};
}

// Why a file on the server stays unchecked.
QString uncheckedReason(Net::NetError error, const QString &failure)
{
    // NetError::None means nothing failed, yet the size could not be compared; only errors other
    // than None and Cancelled pass on the failure text.
    switch (error) {
    case Net::NetError::None: return QStringLiteral("Der Server nennt keine Dateigrößen.");
    case Net::NetError::Cancelled: return QStringLiteral("Die Prüfung der Dateigröße wurde abgebrochen.");
    default: return failure;
    }
}

}

// Sends each recipe either into the local exchange folder or to the exchange server, via a file in
// a temporary folder that is removed after each recipe. The result is sorted into stored,
// unchecked and failed recipes. A stop by the user is reported through ReportStoppedExchange, and
// any other finish through ReportExchange.
bool TExportFmtDlg::exportToExchange()
{
    const std::vector<TRecipe *> recipes = CollectExportRecipes();
    TExchangeOutcome outcome;
    // Abbruch in the progress box or in the login prompt.
    bool cancelled = false;
    // Exchange files wait in a folder of their own that only this user can read.
    QTemporaryDir temporary;
    // Without a temporary folder nothing is attempted and every recipe is listed as failed with
    // the same reason.
    if (!temporary.isValid()) {
        for (const TRecipe *recipe : recipes)
            outcome.Failures.append(
                {recipe->Name(), QStringLiteral("Es konnte kein temporärer Ordner angelegt werden.")});
    } else {
        // A server that never answers is left with its Abbruch, which stops
        // the whole export, not just the recipe on its way.
        TExportProgress progress(QStringLiteral("Rezeptaustausch"), int(recipes.size()));
        const bool local = Settings.LocalRecipeExchange;
        // Set when the server cannot be reached: the recipes not yet sent stay here.
        bool stopped = false;
        for (TRecipe *recipe : recipes) {
            // After a connection failure the remaining recipes are listed without a reason of
            // their own, because CommonReason carries the shared one.
            if (stopped) {
                outcome.Failures.append({recipe->Name(), QString()});
                continue;
            }
            // Stepping before the check lets an Abbruch pressed during the previous upload be seen
            // before the next file is written.
            progress.Step(recipe->Name());
            if (progress.Cancelled()) {
                cancelled = true;
                break;
            }
            const QString file = temporary.filePath(recipe->IDText() + QStringLiteral(".ref"));
            if (m_data.SaveExchangeFile(file, *recipe) != TFileResult::Success) {
                outcome.Failures.append(
                    {recipe->Name(), QStringLiteral("Die Austauschdatei konnte nicht geschrieben werden.")});
            } else if (local) {
                const QString reason = storeInExchangeFolder(file, Settings.ExchangeFolder, *recipe);
                if (reason.isEmpty())
                    outcome.Stored << recipe->Name();
                else
                    outcome.Failures.append({recipe->Name(), reason});
            } else {
                // NetErrorKind is read right after the upload, so it describes this recipe's
                // upload.
                const Net::UploadHeld held =
                    m_data.UploadFileFTP(file, exchangeServerPath(), nullptr, recipe->Timestamp());
                const Net::NetError error = m_data.NetErrorKind();
                // Stored only where the server tells it holds the file whole; an
                // Abbruch that stopped only the setting of its time leaves it so.
                const bool whole = held == Net::UploadHeld::Whole
                                   && (error == Net::NetError::None || error == Net::NetError::Cancelled);
                // Example: a whole upload with no error while Abbruch was pressed leaves cancelled
                // false and stores the recipe, and the Cancelled check at the next recipe then
                // stops the loop.
                cancelled = error == Net::NetError::Cancelled || (!whole && progress.Cancelled());
                if (Net::isConnectFailure(error)) {
                    // Every further recipe would fail alike, once per recipe.
                    stopped = true;
                    outcome.CommonReason = m_data.NetErrorText();
                }
                if (whole)
                    outcome.Stored << recipe->Name();
                else if (held == Net::UploadHeld::Unchecked)
                    outcome.Unchecked.append({recipe->Name(), uncheckedReason(error, m_data.NetErrorText())});
                // An Abbruch that left nothing on the server has nothing to name.
                else if (!cancelled || held == Net::UploadHeld::PartLeft)
                    outcome.Failures.append({recipe->Name(), stopped ? QString() : m_data.NetErrorText()});
            }
            // Removed on every path, including failures, so the temporary folder never collects
            // files.
            QFile::remove(file);
            if (cancelled)
                break;
        }
    }
    if (cancelled)
        ReportStoppedExchange(outcome, qsizetype(recipes.size()));
    else
        ReportExchange(outcome, qsizetype(recipes.size()));
    // True when at least one recipe was stored, so the dialog closes even when others failed or
    // the export was stopped.
    return !outcome.Stored.isEmpty();
}

// Saves the recipes' pictures as JPEG files in a chosen folder, counting the files written.
// Failures and pictures left out are reported together at the end.
bool TExportFmtDlg::exportPictures()
{
    QString folder = LastExportFolder();
    if (!ChooseFolder(QStringLiteral("Ordner für Rezeptbilder"), folder, this))
        return false;
    // If the folder cannot be created, the method returns without a message.
    if (!QDir().mkpath(folder))
        return false;
    const std::vector<TRecipe *> recipes = CollectExportRecipes();
    const bool mainOnly = CBMainImagesOnly->isChecked();
    TExportFileNames names;
    int count = 0;
    bool failed = false;
    TPicturesLeftOut leftOut;
    {
        TExportProgress progress(QStringLiteral("Rezeptbilder exportieren"), int(recipes.size()));
        for (TRecipe *recipe : recipes) {
            // A recipe whose pictures are not complete is noted, but its available pictures are
            // still exported.
            if (!CompleteRecipePictures(*recipe))
                leftOut.Add(*recipe);
            const int pictures = recipe->ImageCount();
            const int mainIndex = recipe->MainImageIndex();
            // The base name is computed only for recipes that have pictures; one TExportFileNames
            // serves the whole export.
            const QString base =
                pictures > 0 ? names.NameFor(recipe->IDText(), recipe->Name(), fallbackName(*recipe)) : QString();
            for (int index = 0; index < pictures; ++index) {
                const bool main = index == mainIndex;
                if (mainOnly && !main)
                    continue;
                // A lone picture or the main one is "base.jpg"; others get a two-digit one-based
                // number, so index 2 becomes "base 03.jpg".
                const QString fileName =
                    pictures < 2 || main ? base + QStringLiteral(".jpg")
                                         : QStringLiteral("%1 %2.jpg").arg(base).arg(index + 1, 2, 10, QLatin1Char('0'));
                const QByteArray jpeg =
                    RecipePictureJpeg(*recipe, *recipe->GetImage(index), RecipePictureFileQuality, leftOut);
                // An empty result is skipped without counting as a failure; RecipePictureJpeg
                // receives leftOut for such cases.
                if (jpeg.isEmpty())
                    continue;
                const QString path = ExportFilePath(folder, fileName);
                if (!path.isEmpty() && WriteFileAtomically(path, jpeg) == FileWriteResult::Written)
                    ++count;
                else
                    failed = true;
            }
            // Recipes without pictures still advance the bar, keeping the previous label.
            progress.Step(pictures > 0 ? recipe->Name() : QString());
        }
    }
    // Only the folder's last component is named, for example "Bilder" for "/home/u/Bilder".
    QString text = QStringLiteral("%1 Bilder wurden im Ordner \"%2\" gespeichert.").arg(count).arg(QDir(folder).dirName());
    if (failed || !leftOut.IsEmpty()) {
        text += QStringLiteral(" Es konnten aber nicht alle Rezeptbilder exportiert werden.");
        if (!leftOut.IsEmpty())
            text += QStringLiteral("\n\n") + leftOut.Text();
        PromptService().ShowError(text);
        return false;
    }
    PromptService().ShowInformation(text);
    return true;
}
