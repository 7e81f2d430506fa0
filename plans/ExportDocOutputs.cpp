// The document dialog's outputs: save, print, copy and send.
#include "plans/ExportDocDlg.h"

#include "model/MenuList.h"
#include "model/Recipe.h"
#include "plans/PrintDlg.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/DateTimeValue.h"
#include "platform/DocumentText.h"
#include "platform/PictureClipboard.h"
#include "platform/QtOutOfMemory.h"
#include "platform/RtfClipboard.h"
#include "platform/RtfWriter.h"
#include "platform/net/MailText.h"
#include "store/Data.h"
#include "store/DatabaseFileNames.h"
#include "store/ExportFileNames.h"
#include "store/RecipePictureExport.h"
#include "util/DateText.h"
#include "util/ImageRoutines.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/TextRoutines.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/MainSlots.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <new>

namespace {

// Each description and its patterns are separated by '|', as are the pairs.
const QString RtfFilter = QStringLiteral("Rich Text Format-Dateien (*.rtf)|*.rtf|Alle Dateien (*.*)|*.*");

QString withExtension(const QString &fileName, const QString &extension)
{
    // An empty stored name stays empty, so the dialog gets no file name rather than a bare
    // extension.
    return fileName.isEmpty() ? QString() : ReplaceFileExtension(fileName, extension);
}

// A name from the data as the name of a mail attachment: nothing that leaves
// the folder, blanks as underscores.
QString attachmentName(const QString &name, const QString &fallback, const QString &extension)
{
    return CleanExportName(name, fallback).replace(QLatin1Char(' '), QLatin1Char('_')) + extension;
}

// A subject holds no line breaks or other control characters.
QString subjectLine(QString subject)
{
    // Characters are replaced one for one, so a CR LF pair becomes two blanks and the length stays
    // the same.
    for (QChar &c : subject)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return subject;
}

QByteArray pictureBytes(const QImage &picture, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null picture yields empty bytes, which writeBytes reports as a failed write.
    if (picture.isNull())
        return {};
    // Only memory refuses a picture to its encoder: the command ends with its message.
    if (!CallImageWriter(picture, [&] { return picture.save(&buffer, format, quality); }))
        throw std::bad_alloc();
    return bytes;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    // Empty bytes count as a failed write and leave the file untouched.
    return !bytes.isEmpty() && WriteFileAtomically(path, bytes) == FileWriteResult::Written;
}

QString dateText(double dateTime)
{
    return FormatDateTime(QStringLiteral("ddddd"), dateTime);
}

// Word names the document in the send prompt's title; Sent and Failed are the messages shown after
// the attempt.
struct TSendTexts {
    QString Word;
    QString Sent;
    QString Failed;
};

TSendTexts sendTexts(TDocKind kind)
{
    switch (kind) {
    case TDocKind::ShoppingList:
        return {QStringLiteral("Einkaufsliste"), QStringLiteral("Die Einkaufsliste wurde erfolgreich versandt"),
                QStringLiteral("Die Einkaufsliste konnte nicht versandt werden.")};
    case TDocKind::PlanListRtf:
    case TDocKind::PlanListPicture:
    case TDocKind::WeekRtf:
        return {QStringLiteral("Speiseplan"), QStringLiteral("Der Speiseplan wurde erfolgreich versandt"),
                QStringLiteral("Der Speiseplan konnte nicht versandt werden.")};
    case TDocKind::UnitTable:
        return {QStringLiteral("Masseinheiten"), QStringLiteral("Die Einheitentabelle wurde erfolgreich versandt"),
                QStringLiteral("Die Einheitentabelle konnte nicht versandt werden.")};
    // The recipe texts cover every kind not listed above.
    default:
        return {QStringLiteral("Rezept"), QStringLiteral("Das Rezept wurde erfolgreich versandt"),
                QStringLiteral("Das Rezept konnte nicht versandt werden.")};
    }
}

} // namespace

QByteArray TExportDocDlg::docLinesBytes() const
{
    QByteArray bytes;
    for (const QString &line : m_builder.DocLines)
        bytes += Cp1252::encode(line) + "\r\n";
    return bytes;
}

void TExportDocDlg::reportSaved(const QString &path, bool saved, bool asDocument)
{
    const QString name = QFileInfo(path).fileName();
    const QString what = asDocument ? QStringLiteral("Das Dokument") : QStringLiteral("Die Datei");
    if (!saved) {
        PromptService().ShowError(QStringLiteral("%1 \"%2\" konnte nicht gespeichert werden.").arg(what, name));
        return;
    }
    // When ReportPicturesLeftOut, given the success text, returns true, the question about opening
    // the file is skipped.
    if (ReportPicturesLeftOut(m_builder.PicturesLeftOut, QStringLiteral("%1 \"%2\" wurde erstellt").arg(what, name)))
        return;
    const QString question =
        QStringLiteral("%1 \"%2\" wurde erfolgreich erstellt. Soll die Datei jetzt geöffnet werden?").arg(what, name);
    if (PromptService().Message(TMsgKind::Information, question, TMsgButton::Yes | TMsgButton::No)
        == TModalResult::mrYes)
        (void)PromptService().OpenLink(path);
}

bool TExportDocDlg::saveRtfDocument()
{
    TFileDialogRequest request{.Title = QStringLiteral("Dokument speichern"),
                               .InitialDir = LastExportFolder(),
                               .Filter = RtfFilter};
    switch (Kind()) {
    case TDocKind::Recipe:
        // Without a recipe the dialog opens with no file name.
        if (m_builder.Recipe)
            request.FileName = CleanExportName(m_builder.Recipe->Name(), QStringLiteral("Rezept")) + QStringLiteral(".rtf");
        break;
    case TDocKind::PlanListRtf: request.FileName = withExtension(m_data.MenuListFileName(), QStringLiteral(".rtf")); break;
    case TDocKind::UnitTable:
        // The table's name is joined to the last export folder when there is one.
        request.FileName = LastExportFolder().isEmpty() ? QStringLiteral("Masseinheiten.rtf")
                                                        : LastExportFolder() + QStringLiteral("/Masseinheiten.rtf");
        break;
    // Tips and the week plan reuse the last exported name with its extension replaced.
    default: request.FileName = withExtension(Settings.Export_FileName, QStringLiteral(".rtf")); break;
    }
    if (!PromptService().SaveFileDialog(request))
        return false;
    // The chosen name is kept before writing, so even a failed save prefills the next dialog.
    Settings.Export_FileName = request.FileName;
    // The plan documents are saved as built, the others as the preview shows them.
    const bool saved = Kind() == TDocKind::PlanListRtf || Kind() == TDocKind::WeekRtf
                           ? writeBytes(request.FileName, docLinesBytes())
                           : RtfWriter::saveFile(request.FileName, m_builder.Preview);
    reportSaved(request.FileName, saved, true);
    return saved;
}

bool TExportDocDlg::saveShoppingText()
{
    TFileDialogRequest request{.Title = QStringLiteral("Einkaufsliste speichern"),
                               .FileName = withExtension(Settings.Export_FileName, QStringLiteral(".txt")),
                               .InitialDir = LastExportFolder(),
                               .Filter = QStringLiteral("Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*")};
    if (!PromptService().SaveFileDialog(request))
        return false;
    Settings.Export_FileName = request.FileName;
    // WriteFileAtomically is called directly, not through writeBytes, so an empty list still gives
    // an empty file.
    const bool saved = WriteFileAtomically(request.FileName, docLinesBytes()) == FileWriteResult::Written;
    reportSaved(request.FileName, saved, false);
    return saved;
}

bool TExportDocDlg::savePlanPicture()
{
    TFileDialogRequest request{
        .Title = QStringLiteral("Speiseplan speichern"),
        .FileName = withExtension(Settings.Export_FileName, QStringLiteral(".bmp")),
        .InitialDir = LastExportFolder(),
        .Filter = QStringLiteral(
            "Bitmap-Dateien (*.bmp)|*.bmp|JPEG-Dateien (*.jpg;*.jpeg)|*.jpg;*.jpeg|Alle Dateien (*.*)|*.*"),
        .DefaultExt = QStringLiteral("bmp")};
    if (!PromptService().SaveFileDialog(request))
        return false;
    Settings.Export_FileName = request.FileName;
    // The name's extension decides, whatever its case and the chosen filter.
    const QString extension = QFileInfo(request.FileName).suffix().toLower();
    const bool jpeg = extension == QLatin1String("jpg") || extension == QLatin1String("jpeg");
    // Any other extension, none or .png included, gets BMP bytes: "Plan.JPG" is saved as JPEG and
    // "Plan.png" as BMP.
    const bool saved = jpeg ? SaveAsJPEG(m_builder.PlanBitmap, request.FileName)
                            : writeBytes(request.FileName, pictureBytes(m_builder.PlanBitmap, "BMP", -1));
    reportSaved(request.FileName, saved, false);
    return saved;
}

void TExportDocDlg::BtnSaveClick()
{
    switch (Kind()) {
    case TDocKind::Recipe:
    case TDocKind::PlanListRtf:
    case TDocKind::WeekRtf:
    case TDocKind::UnitTable:
    case TDocKind::Tips: (void)saveRtfDocument(); break;
    case TDocKind::ShoppingList: (void)saveShoppingText(); break;
    case TDocKind::PlanListPicture: (void)savePlanPicture(); break;
    // Choosing kinds hide Save, so nothing is saved for them.
    default: break;
    }
}

QString TExportDocDlg::printTitle() const
{
    switch (Kind()) {
    case TDocKind::ShoppingList: return QStringLiteral("Einkaufsliste");
    case TDocKind::PlanListRtf:
    case TDocKind::PlanListPicture:
    case TDocKind::WeekRtf: return QStringLiteral("Speiseplan");
    case TDocKind::UnitTable: return QStringLiteral("Einheitentabelle");
    case TDocKind::Tips: return QStringLiteral("Tipps und Tricks");
    // Recipe kinds title the print job with the recipe's name, or with "Rezept" when there is no
    // recipe.
    default: return m_builder.Recipe ? m_builder.Recipe->Name() : QStringLiteral("Rezept");
    }
}

void TExportDocDlg::BtnPrintClick()
{
    TRecipe *recipe = Kind() == TDocKind::Recipe ? m_builder.Recipe : nullptr;
    TPrintRequest request;
    // Day numbers, not times, are compared: a recipe last used earlier today is not offered, one
    // used yesterday is. Only the Recipe kind has a recipe here.
    request.OfferLastUsed =
        recipe && DateTimeValue::dayNumber(recipe->LastUsed()) < DateTimeValue::dayNumber(Clock::now());
    if (!RunPrintDialog(request, this))
        return;
    if (!m_data.PrintRichEdit(m_builder.Preview, printTitle(), request.Copies)) {
        PromptService().ShowError(QStringLiteral("Das Dokument konnte nicht gedruckt werden."));
        return;
    }
    (void)ReportPicturesLeftOut(m_builder.PicturesLeftOut, QStringLiteral("Das Dokument wurde gedruckt"));
    // The date is set only after a print that succeeded; OfferLastUsed being true means recipe is
    // non-null.
    if (request.OfferLastUsed && request.SetLastUsed)
        recipe->SetLastUsed(Clock::now());
}

void TExportDocDlg::BtnCopyClick()
{
    switch (Kind()) {
    case TDocKind::ShoppingList:
        // The clipboard text joins lines with LF, unlike the CR LF of the saved text file.
        QGuiApplication::clipboard()->setText(m_builder.DocLines.join(QLatin1Char('\n')));
        break;
    case TDocKind::PlanListPicture: CopyPictureToClipboard(m_builder.PlanBitmap); break;
    default: RtfClipboard::copy(m_builder.Preview); break;
    }
    const QString copied = QStringLiteral("Das Dokument wurde in die Zwischenablage kopiert");
    if (!ReportPicturesLeftOut(m_builder.PicturesLeftOut, copied))
        PromptService().ShowInformation(copied + QLatin1Char('.'));
}

QString TExportDocDlg::writeAttachment(const QString &folder, bool &failed) const
{
    // failed starts false, so a kind without an attachment returns an empty name and still counts
    // as written.
    failed = false;
    QString name;
    QByteArray bytes;
    switch (Kind()) {
    case TDocKind::Recipe:
        // BtnSendClick returns before this for a Recipe kind without a recipe, so the pointer is
        // set here.
        name = attachmentName(m_builder.Recipe->Name(), QStringLiteral("Rezept"), QStringLiteral(".rtf"));
        bytes = RtfWriter::write(m_builder.Preview);
        break;
    case TDocKind::PlanListRtf:
    case TDocKind::WeekRtf:
        name = attachmentName(QFileInfo(m_data.MenuListFileName()).fileName(), QStringLiteral("Speiseplan"),
                              QStringLiteral(".rtf"));
        bytes = docLinesBytes();
        break;
    case TDocKind::PlanListPicture:
        name = attachmentName(QStringLiteral("Speiseplan_") + dateText(m_data.MenuList().FirstDate()),
                              QStringLiteral("Speiseplan"), QStringLiteral(".jpg"));
        // The mailed picture is always JPEG at quality 75, whatever format savePlanPicture last
        // wrote.
        bytes = pictureBytes(m_builder.PlanBitmap, "JPG", 75);
        break;
    case TDocKind::UnitTable:
        name = QStringLiteral("Masseinheiten.rtf");
        bytes = RtfWriter::write(m_builder.Preview);
        break;
    default: return {};
    }
    const QString path = ExportFilePath(folder, name);
    // An empty path from ExportFilePath and a refused write both mark the attachment failed; the
    // path is returned either way.
    failed = path.isEmpty() || !writeBytes(path, bytes);
    return path;
}

void TExportDocDlg::BtnSendClick()
{
    if (Kind() == TDocKind::Recipe && !m_builder.Recipe)
        return;
    const TSendTexts texts = sendTexts(Kind());
    QStringList recent;
    // Either recent-address slot may be unset; the prompt then offers no history, or the address
    // is not added.
    if (MainWindowSlots().ReadRecentEMails)
        MainWindowSlots().ReadRecentEMails(recent);
    QString address = Settings.EMail.Last_Recipient;
    if (PromptService().InputCombo(texts.Word + QStringLiteral(" versenden"), QStringLiteral("Empfängeradresse:"),
                                   address, true, recent)
        != TModalResult::mrOk)
        return;
    address = address.trimmed();
    // The trimmed address is remembered before it is checked, so even an unusable one prefills the
    // next prompt.
    Settings.EMail.Last_Recipient = address;
    if (!Net::MailText::isUsableAddress(address)) {
        PromptService().ShowError(texts.Failed);
        return;
    }

    QString subject;
    QString body;
    switch (Kind()) {
    case TDocKind::Recipe:
        subject = QStringLiteral("Rezept: ") + m_builder.Recipe->Name();
        body = DocumentPlainText(m_builder.Preview);
        break;
    case TDocKind::ShoppingList:
        subject = QStringLiteral("Einkaufsliste ") + FormatDateTime(QStringLiteral("ddddd tt"), Clock::now());
        body = m_builder.DocLines.join(QLatin1Char('\n'));
        break;
    case TDocKind::PlanListRtf:
    case TDocKind::WeekRtf:
        subject = QStringLiteral("Speiseplan: ") + QFileInfo(m_data.MenuListFileName()).completeBaseName();
        body = QStringLiteral("Siehe Anhang");
        break;
    case TDocKind::PlanListPicture:
        subject = QStringLiteral("Speiseplan vom %1 bis zum %2")
                      .arg(dateText(m_data.MenuList().FirstDate()), dateText(m_data.MenuList().LastDate()));
        body = subject;
        break;
    default:
        // Among the kinds with a visible, enabled Send button, only the unit table reaches this
        // default: Tips has the button disabled and the choosing kinds hide it.
        subject = QStringLiteral("Masseinheiten-Tabelle");
        body = DocumentPlainText(m_builder.Preview);
        break;
    }

    // The attachment lives in a folder of its own that only this user can read,
    // removed with everything in it once the mail is gone.
    QTemporaryDir folder;
    // An invalid temporary folder fails the send before any attachment is written or any mail is
    // tried.
    bool failed = !folder.isValid();
    const QString attachment = failed ? QString() : writeAttachment(folder.path(), failed);
    // The subject goes through subjectLine, so a name with line breaks still gives a one-line
    // subject.
    const bool sent = !failed && m_data.SendMail(address, subjectLine(subject), attachment, body);
    // The address joins the recent list whether or not the mail went out.
    if (MainWindowSlots().AddRecentEMail)
        MainWindowSlots().AddRecentEMail(recent, address);
    if (sent) {
        if (!ReportPicturesLeftOut(m_builder.PicturesLeftOut, QStringLiteral("Das Rezept wurde versandt")))
            PromptService().ShowInformation(texts.Sent);
        return;
    }
    // A sending the user stopped is no failure.
    if (failed)
        PromptService().ShowError(texts.Failed);
    else if (!m_data.MailCancelled())
        PromptService().ShowError(MessageWithReason(texts.Failed, m_data.NetErrorText()));
}
