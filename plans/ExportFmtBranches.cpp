#include "plans/ExportFmtDlg.h"

#include "controls/CommandDialog.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeImage.h"
#include "model/RecipeList.h"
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

const QString AllFiles = QStringLiteral("|Alle Dateien (*.*)|*.*");

// The name a recipe's files take when its cleaned name is empty.
QString fallbackName(const TRecipe &recipe)
{
    return QStringLiteral("Rezept_") + recipe.IDText();
}

// The exchange server's folder: the setting while it names a server, else the built-in one.
QString exchangeServerPath()
{
    const QString &folder = Settings.ExchangeFolder;
    return folder.isEmpty() || folder.startsWith(QLatin1Char('/')) ? DefaultExchangeFolder : folder;
}

// The progress box and the busy pointer of a long export, closed on every way out.
class TExportProgress
{
public:
    TExportProgress(const QString &caption, int max) : m_progress(caption, max) {}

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
    TBusyCursor m_cursor;
    TProgressScope m_progress;
};

} // namespace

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
    request.FileName = CleanExportName(Recipe->Name(), fallbackName(*Recipe)) + QStringLiteral(".htm");
    request.InitialDir = LastExportFolder();
    if (!PromptService().SaveFileDialog(request))
        return false;
    Settings.Export_FileName = request.FileName;
    const QString name = QFileInfo(request.FileName).fileName();
    THTML &html = m_data.HTML();
    html.StartExport();
    const QString folder = QFileInfo(request.FileName).absolutePath();
    bool written = !ExportSettings.Data.testFlag(TRecipeViewElement::Images) || html.WriteRecipeImages(*Recipe, folder);
    QStringList lines;
    html.WriteRecipePage(*Recipe, lines, false, false, ExportSettings);
    written = SaveHtmlLines(lines, request.FileName) && written;
    if (!written) {
        PromptService().ShowError(QStringLiteral("Das Dokument \"%1\" konnte nicht gespeichert werden.").arg(name));
        return false;
    }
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
    Settings.Export_FileName = QDir(folder).filePath(QStringLiteral("Index.html"));
    const bool withPictures = ExportSettings.Data.testFlag(TRecipeViewElement::Images);
    THTML &html = m_data.HTML();
    html.StartExport();
    bool written = true;
    {
        TExportProgress progress(QStringLiteral("Rezepte exportieren"), int(recipes.size()));
        const auto save = [&](const QStringList &lines, const QString &fileName) {
            const QString path = ExportFilePath(folder, fileName);
            written = written && !path.isEmpty() && SaveHtmlLines(lines, path);
        };
        QStringList lines;
        QList<TRecipeGroup *> groups;
        int pageNumber = 1;
        for (TRecipe *recipe : recipes) {
            if (!written)
                break;
            TRecipeGroup *group = recipe->MainGroup();
            const QString groupName = group ? group->Name() : QString();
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
        if (written && chapters)
            for (TRecipeGroup *group : std::as_const(groups)) {
                if (withPictures)
                    written = html.WriteGroupImage(*group, folder) && written;
                html.WriteGroupPage(*group, lines, contents, ExportSettings);
                save(lines, QStringLiteral("GRP_") + html.GroupFileName(*group) + QStringLiteral(".htm"));
            }
        if (written && contents) {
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
    TFileDialogRequest &request = m_data.SaveDlg();
    request.Title = QStringLiteral("Rezepte exportieren");
    request.FileName = Settings.CSV_FileName;
    request.Filter = QStringLiteral("CSV-Dateien (*.csv)|*.csv") + AllFiles;
    request.FilterIndex = 1;
    request.DefaultExt = QStringLiteral("csv");
    const qsizetype slash = Settings.CSV_FileName.lastIndexOf(QLatin1Char('/'));
    request.InitialDir = slash >= 0 ? Settings.CSV_FileName.left(slash) : QString();
    // Unlike the other branches, a cancelled choice counts as a failed export.
    if (!PromptService().SaveFileDialog(request)) {
        PromptService().ShowError(QStringLiteral("Fehler beim Export der Rezepte!"));
        return false;
    }
    Settings.CSV_FileName = request.FileName;
    const QChar separator = Settings.CSVSeparator;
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

bool TExportFmtDlg::exportText(TRecipeFormat format)
{
    const std::vector<TRecipe *> recipes = CollectExportRecipes();
    const TRecipeFormatName &kind = RecipeFormatName(format);
    TFileDialogRequest request;
    request.Title = QStringLiteral("Rezept im ") + kind.Name + QStringLiteral("-Format speichern");
    request.Filter = kind.Name + QStringLiteral("-Dateien (*") + kind.Extension + QStringLiteral(")|*")
                     + kind.Extension + AllFiles;
    request.DefaultExt = kind.Extension.mid(1);
    const QFileInfo last(Settings.Export_FileName);
    request.FileName = Settings.Export_FileName.isEmpty() ? QString() : last.completeBaseName() + kind.Extension;
    request.InitialDir = LastExportFolder();
    if (!PromptService().SaveFileDialog(request))
        return false;
    const QFileInfo chosen(request.FileName);
    Settings.Export_FileName = QDir(chosen.path()).filePath(chosen.completeBaseName() + kind.Extension);
    TExportSections sections;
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

namespace {

QString exchangeFailureLine(const QString &name, const QString &reason)
{
    const QString line = QStringLiteral("Das Rezept \"%1\" konnte nicht gespeichert werden.").arg(name);
    return reason.isEmpty() ? line : line + QLatin1Char(' ') + reason;
}

}

void TExportFmtDlg::reportExchange(const std::vector<TRecipe *> &recipes, const QList<TExchangeFailure> &failures,
                                  const QString &commonReason)
{
    const qsizetype count = qsizetype(recipes.size());
    if (failures.isEmpty()) {
        PromptService().ShowInformation(
            count == 1
                ? QStringLiteral("Das Rezept \"%1\" wurde im Austauschordner gespeichert.").arg(recipes.front()->Name())
                : QStringLiteral("%1 Rezepte wurden im Austauschordner gespeichert.").arg(count));
        return;
    }
    if (count == 1) {
        const TExchangeFailure &failure = failures.front();
        PromptService().ShowError(MessageWithReason(
            QStringLiteral("Das Rezept \"%1\" konnte nicht im Austauschordner gespeichert werden.").arg(failure.Name),
            failure.Reason.isEmpty() ? commonReason : failure.Reason));
        return;
    }
    QStringList lines;
    QStringList unexplained;
    for (const TExchangeFailure &failure : failures) {
        if (failure.Reason.isEmpty() && !commonReason.isEmpty()) {
            unexplained << failure.Name;
            continue;
        }
        lines << exchangeFailureLine(failure.Name, failure.Reason);
    }
    const qsizetype stored = count - failures.size();
    QString text =
        stored == 0 ? QStringLiteral("Die Rezepte konnten nicht im Austauschordner gespeichert werden.")
                    : QStringLiteral("%1 von %2 Rezepten wurden im Austauschordner gespeichert.").arg(stored).arg(count);
    if (!lines.isEmpty())
        text += QStringLiteral("\n\n") + ShortenedList(lines, QStringLiteral("\n"));
    if (!unexplained.isEmpty())
        text += QStringLiteral("\n\n") + commonReason + QStringLiteral("\n\nNicht gespeichert: ")
                + ShortenedList(unexplained, QStringLiteral(", "));
    PromptService().ShowError(text);
}

void TExportFmtDlg::reportStoppedExchange(qsizetype count, const QStringList &stored,
                                         const QList<TExchangeFailure> &failures)
{
    // Stopped before anything was stored, the export ends as silently as it was asked to.
    if (stored.isEmpty())
        return;
    QString text = QStringLiteral("Der Export wurde abgebrochen. %1 von %2 Rezepten wurden bis dahin im "
                                  "Austauschordner gespeichert.\n\nGespeichert: ")
                       .arg(stored.size())
                       .arg(count)
                   + ShortenedList(stored, QStringLiteral(", "));
    if (failures.isEmpty()) {
        PromptService().ShowInformation(text);
        return;
    }
    QStringList lines;
    for (const TExchangeFailure &failure : failures)
        lines << exchangeFailureLine(failure.Name, failure.Reason);
    PromptService().ShowError(text + QStringLiteral("\n\n") + ShortenedList(lines, QStringLiteral("\n")));
}

bool TExportFmtDlg::exportExchangeFiles()
{
    QString folder = LastExportFolder();
    if (!ChooseFolder(QStringLiteral("Ordner für Austauschdateien"), folder, this))
        return false;
    const std::vector<TRecipe *> recipes = CollectExportRecipes();
    QList<TExchangeFailure> failures;
    for (TRecipe *recipe : recipes) {
        const QString path = QDir(folder).filePath(recipe->IDText() + QStringLiteral(".ref"));
        Settings.Export_FileName = path;
        if (m_data.SaveExchangeFile(path, *recipe) == TFileResult::Success)
            (void)SetFileDateTime(path, FileTimeKind::LastWrite, recipe->Timestamp());
        else
            failures.append({recipe->Name(), QStringLiteral("Fehler beim Schreiben der Datei \"%1\".").arg(path)});
    }
    reportExchange(recipes, failures);
    return failures.isEmpty();
}

bool TExportFmtDlg::exportToExchange()
{
    const std::vector<TRecipe *> recipes = CollectExportRecipes();
    QList<TExchangeFailure> failures;
    QStringList stored;
    QString commonReason;
    // Abbruch in the progress box or in the login prompt.
    bool cancelled = false;
    // Exchange files wait in a folder of their own that only this user can read.
    QTemporaryDir temporary;
    if (!temporary.isValid()) {
        for (const TRecipe *recipe : recipes)
            failures.append({recipe->Name(), QStringLiteral("Es konnte kein temporärer Ordner angelegt werden.")});
    } else {
        // A server that never answers is left with its Abbruch, which stops
        // the whole export, not just the recipe on its way.
        TExportProgress progress(QStringLiteral("Rezeptaustausch"), int(recipes.size()));
        const bool local = Settings.LocalRecipeExchange;
        const QString target = Settings.ExchangeFolder;
        // Set when the server cannot be reached: the recipes not yet sent stay here.
        bool stopped = false;
        for (TRecipe *recipe : recipes) {
            if (stopped) {
                failures.append({recipe->Name(), QString()});
                continue;
            }
            progress.Step(recipe->Name());
            if (progress.Cancelled()) {
                cancelled = true;
                break;
            }
            const QString name = recipe->IDText() + QStringLiteral(".ref");
            const QString file = temporary.filePath(name);
            bool saved = false;
            QString reason;
            if (m_data.SaveExchangeFile(file, *recipe) != TFileResult::Success) {
                reason = QStringLiteral("Die Austauschdatei konnte nicht geschrieben werden.");
            } else if (!local) {
                saved = m_data.UploadFileFTP(file, exchangeServerPath(), nullptr, recipe->Timestamp());
                const Net::NetError error = m_data.NetErrorKind();
                if (error == Net::NetError::Cancelled || (!saved && progress.Cancelled())) {
                    // A file the server took whole before the Abbruch stays there.
                    if (saved)
                        stored << recipe->Name();
                    cancelled = true;
                    break;
                }
                if (Net::isConnectFailure(error)) {
                    // Every further recipe would fail alike, once per recipe.
                    stopped = true;
                    commonReason = m_data.NetErrorText();
                } else {
                    reason = m_data.NetErrorText();
                }
            } else if (target.isEmpty()) {
                reason = QStringLiteral("Es ist kein Austauschordner angegeben.");
            } else if (!QDir().mkpath(target)) {
                reason = QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden.").arg(target);
            } else {
                // A file of the same name is replaced only by a whole copy.
                const QString path = QDir(target).filePath(name);
                saved = CopyFileAtomically(file, path);
                if (saved)
                    (void)SetFileDateTime(path, FileTimeKind::LastWrite, recipe->Timestamp());
                else
                    reason = QStringLiteral("Fehler beim Schreiben der Datei \"%1\".").arg(path);
            }
            QFile::remove(file);
            if (saved)
                stored << recipe->Name();
            else
                failures.append({recipe->Name(), reason});
        }
    }
    if (cancelled)
        reportStoppedExchange(qsizetype(recipes.size()), stored, failures);
    else
        reportExchange(recipes, failures, commonReason);
    return !stored.isEmpty();
}

bool TExportFmtDlg::exportPictures()
{
    QString folder = LastExportFolder();
    if (!ChooseFolder(QStringLiteral("Ordner für Rezeptbilder"), folder, this))
        return false;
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
            if (!CompleteRecipePictures(*recipe))
                leftOut.Add(*recipe);
            const int pictures = recipe->ImageCount();
            const int mainIndex = recipe->MainImageIndex();
            const QString base =
                pictures > 0 ? names.NameFor(recipe->IDText(), recipe->Name(), fallbackName(*recipe)) : QString();
            for (int index = 0; index < pictures; ++index) {
                const bool main = index == mainIndex;
                if (mainOnly && !main)
                    continue;
                const QString fileName =
                    pictures < 2 || main ? base + QStringLiteral(".jpg")
                                         : QStringLiteral("%1 %2.jpg").arg(base).arg(index + 1, 2, 10, QLatin1Char('0'));
                const QByteArray jpeg =
                    RecipePictureJpeg(*recipe, *recipe->GetImage(index), RecipePictureFileQuality, leftOut);
                if (jpeg.isEmpty())
                    continue;
                const QString path = ExportFilePath(folder, fileName);
                if (!path.isEmpty() && WriteFileAtomically(path, jpeg) == FileWriteResult::Written)
                    ++count;
                else
                    failed = true;
            }
            progress.Step(pictures > 0 ? recipe->Name() : QString());
        }
    }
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
