// The recipe-list dialog's outputs: save, print and copy.
#include "plans/ExportListDlg.h"

#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "plans/PrintDlg.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "platform/RtfClipboard.h"
#include "platform/RtfWriter.h"
#include "store/BusyCursor.h"
#include "store/Data.h"
#include "store/DatabaseFileNames.h"
#include "store/RecipePictureExport.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/slots/DocumentSlots.h"

#include <QFileInfo>
#include <QTextDocument>

// Asks for the file first, proposing the last export name with its extension set to ".rtf", and
// stores the chosen name in the settings before building, so it is kept even when the build is
// then cancelled. A cancelled file dialog or build leaves without a message.
void TExportListDlg::BtnSaveClick()
{
    const QString proposed = Settings.Export_FileName;
    TFileDialogRequest request{
        .Title = QStringLiteral("Rezeptdokument speichern"),
        .FileName = proposed.isEmpty() ? QString() : ReplaceFileExtension(proposed, QStringLiteral(".rtf")),
        .InitialDir = proposed.isEmpty() ? QString() : QFileInfo(proposed).absolutePath(),
        .Filter = QStringLiteral("Rich Text Format-Dateien (*.rtf)|*.rtf|Alle Dateien (*.*)|*.*")};
    if (!PromptService().SaveFileDialog(request))
        return;
    Settings.Export_FileName = request.FileName;
    QTextDocument document;
    if (!BuildDocument(document))
        return;
    bool saved = false;
    {
        // The busy cursor lives only in this block, so it is gone before any message box below
        // appears.
        const TBusyCursor busy;
        saved = RtfWriter::saveFile(request.FileName, document);
    }
    const QString name = QFileInfo(request.FileName).fileName();
    if (!saved) {
        PromptService().ShowError(QStringLiteral("Das Dokument \"%1\" konnte nicht gespeichert werden.").arg(name));
        return;
    }
    // The offer to open the file comes only when ReportPicturesLeftOut returns false.
    if (ReportPicturesLeftOut(m_picturesLeftOut, QStringLiteral("Das Dokument \"%1\" wurde erstellt").arg(name)))
        return;
    if (PromptService().Ask(
            QStringLiteral("Das Dokument \"%1\" wurde erfolgreich erstellt. Soll es jetzt geöffnet werden?").arg(name))
        == TModalResult::mrYes)
        (void)PromptService().OpenLink(request.FileName);
}

void TExportListDlg::BtnPrintClick()
{
    // Only the single-pages form offers leaving out pictures and setting the last-used date. Every
    // other form builds with pictures and never touches the dates.
    const bool singlePages = Form() == TRecipeListOutput::SinglePages;
    TPrintRequest request;
    request.OfferExcludeImage = singlePages;
    request.OfferLastUsed = singlePages;
    if (!RunPrintDialog(request, this))
        return;
    QTextDocument document;
    if (!BuildDocument(document, singlePages && request.ExcludeImage))
        return;
    const QString title = singlePages ? QStringLiteral("Rezepte") : QStringLiteral("Rezeptbuch");
    if (!m_data.PrintRichEdit(document, title, request.Copies)) {
        PromptService().ShowError(QStringLiteral("Das Dokument konnte nicht gedruckt werden."));
        return;
    }
    (void)ReportPicturesLeftOut(m_picturesLeftOut, QStringLiteral("Das Dokument wurde gedruckt"));
    if (!singlePages || !request.SetLastUsed)
        return;
    // Each recipe in Source() whose last use was on an earlier day gets the current time. Recipes
    // already used today keep theirs, so a second print on the same day changes nothing.
    const double now = Clock::now();
    const std::int32_t today = DateTimeValue::dayNumber(now);
    // The update bracket is held over the whole loop of date changes.
    TUpdateBracket<TRecipeList> bracket(m_data.Recipes());
    for (TRecipe *recipe : Source())
        if (DateTimeValue::dayNumber(recipe->LastUsed()) < today)
            recipe->SetLastUsed(now);
}

void TExportListDlg::BtnCopyClick()
{
    QTextDocument document;
    if (!BuildDocument(document))
        return;
    RtfClipboard::copy(document);
    const QString copied = QStringLiteral("Das Dokument wurde in die Zwischenablage kopiert");
    // The plain confirmation appears only when ReportPicturesLeftOut returns false.
    if (!ReportPicturesLeftOut(m_picturesLeftOut, copied))
        PromptService().ShowInformation(copied + QLatin1Char('.'));
}
