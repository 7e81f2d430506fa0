/*
 * Sends the shown recipe out: to the printer, to RTF or picture files, to the general recipe
 * export, and to the clipboard as RTF, text or a picture. Document outputs use the rendered text
 * view, so they match what is on screen, scaled portions included. Picture commands read the
 * display copy's images. The ingredient and step copies refer to the original recipe's items.
 * After a document output, ReportPicturesLeftOut tells the user about pictures the rendering could
 * not include; when it reports something, the offer to open the file is skipped.
 */
#include "recipes/RecTextDlg.h"

#include "controls/CommandDialog.h"
#include "controls/WindowLifetime.h"
#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeImage.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "platform/PictureClipboard.h"
#include "platform/QtOutOfMemory.h"
#include "platform/RtfClipboard.h"
#include "platform/RtfWriter.h"
#include "recipes/RecImageDlg.h"
#include "recipes/RecipePictureFiles.h"
#include "store/ClipboardList.h"
#include "store/Data.h"
#include "store/ExchangeText.h"
#include "store/ExportFileNames.h"
#include "store/RecipePictureExport.h"
#include "store/RecipeRoutines.h"
#include "store/ResultList.h"
#include "util/ConstantTables.h"
#include "util/ImageRoutines.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/MainSlots.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QBuffer>

#include <new>

namespace {

// Used when the recipe gives no usable file name.
const QString FallbackExportName = QStringLiteral("Rezept");

TRecipeGroup *currentOutputGroup()
{
    return MainWindowSlots().CurrentGroup ? MainWindowSlots().CurrentGroup() : nullptr;
}

// The folder of the last exported document, where the next export starts.
QString lastDocumentFolder()
{
    // Empty until the first export, so file dialogs then start in their own default folder.
    return Settings.Export_FileName.isEmpty() ? QString() : QFileInfo(Settings.Export_FileName).absolutePath();
}

// Encodes the image as BMP in memory, then writes the bytes in one step. A null image or a buffer
// that cannot open gives false, and nothing is written.
bool saveBitmap(const QImage &image, const QString &fileName)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly))
        return false;
    // Only memory refuses a picture to its encoder: the command ends with its message.
    if (!CallImageWriter(image, [&] { return image.save(&buffer, "BMP"); }))
        throw std::bad_alloc();
    // Returns whether the file write succeeded.
    return BinaryWriter::saveFile(fileName, bytes);
}

QString createdQuestion(const QString &created, const QString &open)
{
    // The two messages are separated by one blank line.
    return created + QStringLiteral("\n\n") + open;
}

} // namespace

// Printing.

void TRecTextDlg::MItemDruckenClick()
{
    if (!m_recipe || !DocumentSlots().AskPrint)
        return;
    TPrintRequest request;
    request.OfferExcludeImage = true;
    // Setting the last-used date is offered only when the recipe was last cooked before today.
    request.OfferLastUsed = DateTimeValue::dayNumber(m_recipe->LastUsed()) < DateTimeValue::dayNumber(Clock::today());
    const TWindowGuard viewer(this);
    if (!DocumentSlots().AskPrint(request, this) || !viewer.Stays() || !m_recipe)
        return;
    TRecipeViewElements &elements = Settings.RecipeView.Data;
    // Pictures are left out only when the user asked and the view shows them. The Images bit is
    // cleared just for the print, then restored and rendered again.
    const bool leaveOutImage = request.ExcludeImage && elements.testFlag(TRecipeViewElement::Images);
    if (leaveOutImage) {
        elements &= ~TRecipeViewElements(TRecipeViewElement::Images);
        RenderView(m_imageIndex);
    }
    const bool printed = m_data.PrintRichEdit(*RERecipe->document(), m_recipe->Name(), request.Copies);
    // The left-out pictures are taken from the print rendering, before the re-render to the normal
    // view.
    const TPicturesLeftOut leftOut = m_picturesLeftOut;
    if (leaveOutImage) {
        elements |= TRecipeViewElement::Images;
        RenderView(m_imageIndex);
    }
    if (!printed) {
        PromptService().ShowError(QStringLiteral("Das Rezept \"%1\" konnte nicht gedruckt werden.").arg(m_recipe->Name()));
        return;
    }
    (void)ReportPicturesLeftOut(leftOut, QStringLiteral("Das Rezept \"%1\" wurde gedruckt").arg(m_recipe->Name()));
    // The date goes to both recipes, so the view updates without recopying the scaled copy.
    if (request.OfferLastUsed && request.SetLastUsed) {
        const double now = Clock::now();
        m_recipe->SetLastUsed(now);
        m_viewRecipe->SetLastUsed(now);
        UpdateView();
    }
}

// Exports.

QString TRecTextDlg::ProposedExportFile(const QString &extension) const
{
    const TRecipeGroup *group = currentOutputGroup();
    // The name is the recipe's list name with the current group, from the copy with the current
    // view settings, cleaned by CleanExportName.
    QString name = CleanExportName(RecipeListName(*m_viewRecipe, group ? group->Name() : QString(),
                                                  Settings.RecipeView),
                                   FallbackExportName);
    // A leading dot would hide the file or name the folder above.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.isEmpty())
        name = FallbackExportName;
    const QString folder = lastDocumentFolder();
    // For example, with a last export in folder F this gives "F/Kuchen.rtf"; with no export yet,
    // just "Kuchen.rtf".
    return (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + name + extension;
}

void TRecTextDlg::MItemSpeichernTextClick()
{
    if (!m_recipe)
        return;
    TFileDialogRequest request;
    request.Title = QStringLiteral("Rezeptdokument speichern");
    request.FileName = ProposedExportFile(QStringLiteral(".rtf"));
    request.InitialDir = lastDocumentFolder();
    request.Filter = QStringLiteral("Rich Text Format-Dateien (*.rtf)|*.rtf|Alle Dateien (*.*)|*.*");
    request.DefaultExt = QStringLiteral("rtf");
    if (!PromptService().SaveFileDialog(request))
        return;
    // The chosen path is kept even if the write fails, so the next proposal starts in the same
    // folder.
    Settings.Export_FileName = request.FileName;
    const QString name = QFileInfo(request.FileName).fileName();
    if (!RtfWriter::saveFile(request.FileName, *RERecipe->document())) {
        PromptService().ShowError(QStringLiteral("Das Dokument \"%1\" konnte nicht gespeichert werden.").arg(name));
        return;
    }
    if (ReportPicturesLeftOut(m_picturesLeftOut, QStringLiteral("Das Dokument \"%1\" wurde erstellt").arg(name)))
        return;
    if (PromptService().Ask(createdQuestion(QStringLiteral("Das Dokument \"%1\" wurde erfolgreich erstellt.").arg(name),
                                            QStringLiteral("Soll das Dokument jetzt geöffnet werden?")))
        == TModalResult::mrYes)
        (void)PromptService().OpenLink(request.FileName);
}

void TRecTextDlg::MItemSpeichernBildClick()
{
    if (!m_recipe)
        return;
    // The picture is rendered before the dialog, from the text view as it is then.
    const QImage image = RichEditToBitmap(*RERecipe);
    TFileDialogRequest request;
    request.Title = QStringLiteral("Rezeptdokument speichern");
    request.FileName = ProposedExportFile(QStringLiteral(".bmp"));
    request.InitialDir = lastDocumentFolder();
    request.Filter = QStringLiteral("Windows Bitmap (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg|Alle Dateien (*.*)|*.*");
    request.DefaultExt = QStringLiteral("bmp");
    if (!PromptService().SaveFileDialog(request))
        return;
    Settings.Export_FileName = request.FileName;
    QString fileName = request.FileName;
    bool saved = false;
    // The suffix check ignores case, so "X.JPG" is saved as JPEG.
    if (QFileInfo(fileName).suffix().toLower() == QLatin1String("jpg")) {
        saved = SaveAsJPEG(image, fileName);
    } else {
        const QFileInfo chosen(fileName);
        // Any other choice is saved as BMP with its extension replaced: "Rezept.png" becomes
        // "Rezept.bmp". completeBaseName keeps inner dots, so "a.b.png" becomes "a.b.bmp".
        fileName = chosen.path() + QLatin1Char('/') + chosen.completeBaseName() + QStringLiteral(".bmp");
        saved = saveBitmap(image, fileName);
    }
    const QString name = QFileInfo(fileName).fileName();
    if (!saved) {
        PromptService().ShowError(QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.").arg(name));
        return;
    }
    if (ReportPicturesLeftOut(m_picturesLeftOut, QStringLiteral("Die Datei \"%1\" wurde erstellt").arg(name)))
        return;
    if (PromptService().Ask(createdQuestion(QStringLiteral("Die Datei \"%1\" wurde erfolgreich erstellt.").arg(name),
                                            QStringLiteral("Soll diese jetzt geöffnet werden?")))
        == TModalResult::mrYes)
        (void)PromptService().OpenLink(fileName);
}

void TRecTextDlg::MItemSpeichernAndereClick()
{
    if (!m_recipe || !DocumentSlots().ExportRecipes)
        return;
    TRecipeExportRequest request;
    // Hands this one recipe to the general export with a total and marked count of 1.
    request.Recipe = m_recipe;
    request.Group = currentOutputGroup();
    request.Total = 1;
    request.Marked = 1;
    DocumentSlots().ExportRecipes(request, this);
}

// Pictures.

void TRecTextDlg::MItemBildExportierenClick()
{
    if (m_imageIndex < 0 || m_imageIndex >= ImageCount())
        return;
    TPictureRefusal whyNot = TPictureRefusal::None;
    // The picture comes from the display copy. JpegFileImage fills whyNot when it cannot produce
    // data, and ExportRecipePicture receives both.
    const QByteArray jpeg = m_viewRecipe->GetImage(m_imageIndex)->JpegFileImage(RecipePictureFileQuality, &whyNot);
    const QString written = ExportRecipePicture(m_data, jpeg, whyNot, m_viewRecipe->Name());
    // An empty path means nothing was written, so no offer to open is made.
    if (!written.isEmpty()
        && PromptService().Ask(QStringLiteral("Soll die Datei \"%1\" jetzt geöffnet werden?").arg(written))
               == TModalResult::mrYes)
        (void)PromptService().OpenLink(written);
}

void TRecTextDlg::MItemBildGrossClick()
{
    // The enlarged view shows the original recipe's pictures, starting at the current index, so
    // the index is checked against the original's count.
    if (!m_recipe || m_imageIndex < 0 || m_imageIndex >= m_recipe->ImageCount())
        return;
    TRecImageDlg dialog(m_data, this);
    dialog.SetRecipe(m_recipe);
    dialog.SetCurrentIndex(m_imageIndex);
    ExecInPlace(dialog);
}

// Copies.

void TRecTextDlg::MItemKopBildClick()
{
    // Out-of-range indexes, including -1 with no picture shown, copy nothing.
    if (m_imageIndex >= 0 && m_imageIndex < ImageCount())
        CopyPictureToClipboard(m_viewRecipe->GetImage(m_imageIndex)->Picture());
}

void TRecTextDlg::MItemKopZutatenClick()
{
    if (!m_recipe)
        return;
    TClipboardList &clipboard = m_data.ProgramClipboard();
    clipboard.Clear();
    // The program clipboard holds references to the original's ingredients by ID, so it gets their
    // stored amounts, not the scaled ones.
    for (int i = 0; i < m_recipe->IngredientCount(); ++i)
        clipboard.AddRecipeItem(m_recipe, TClipboardKind::Ingredient, m_recipe->GetIngredient(i)->ID());
    // The program clipboard refers to the recipe's own ingredients.
    if (m_viewRecipe->Portions() != m_recipe->Portions())
        PromptService().ShowInformation(QStringLiteral("Es wurden die Zutaten-Mengen des Originalrezepts kopiert."));
}

void TRecTextDlg::MItemKopArbeitsschritteClick()
{
    if (!m_recipe)
        return;
    TClipboardList &clipboard = m_data.ProgramClipboard();
    clipboard.Clear();
    // Steps are likewise added by reference to the original recipe, one entry per operation.
    for (int i = 0; i < m_recipe->OperationCount(); ++i)
        clipboard.AddRecipeItem(m_recipe, TClipboardKind::Operation, m_recipe->GetOperation(i)->ID());
}

void TRecTextDlg::MItemKopRTFClick()
{
    // Copies the whole rendered document, with its current formatting and scaled amounts.
    RtfClipboard::copy(*RERecipe->document());
    (void)ReportPicturesLeftOut(m_picturesLeftOut, QStringLiteral("Das Rezept wurde in die Zwischenablage kopiert"));
}

void TRecTextDlg::MItemKopRezKonvClick()
{
    if (!m_recipe)
        return;
    // The result list is set to this recipe alone before the text export runs.
    m_data.ResultList().Clear();
    m_data.ResultList().Add(m_recipe);
    QStringList lines;
    // RezKonv text with ingredient and step groups. On failure the clipboard is left unchanged.
    if (!m_data.ExportRecipesToText(lines, {m_recipe}, TRecipeFormat::RezKonv,
                                    TExportSection::IngredientGroups | TExportSection::StepGroups)) {
        PromptService().ShowError(QStringLiteral("Das Rezept konnte nicht in die Zwischenablage kopiert werden."));
        return;
    }
    // The lines are joined with single newlines.
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void TRecTextDlg::MItemKopAlsBildClick()
{
    // Renders the text view as a picture and puts it on the clipboard.
    CopyPictureToClipboard(RichEditToBitmap(*RERecipe));
    (void)ReportPicturesLeftOut(m_picturesLeftOut, QStringLiteral("Das Rezept wurde in die Zwischenablage kopiert"));
}
