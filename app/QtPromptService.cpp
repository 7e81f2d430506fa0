/*
 * Implements the prompt service with Qt widgets. It shows messages through QMessageBox with German
 * captions, text and choice input through TInputDlg, and file, folder and colour choosers, plus a
 * reused TMsgDlg as the progress box. Each modal dialog is owned by PromptOwner(), runs with a
 * TDialogRun held and goes through ExecInCommand. The progress box is created on the first
 * ShowProgress and reached through the TMsgDlgProgress adapter, whose QPointer turns every call
 * into a no-op once the box is gone and makes Cancelled read true. CloseProgress drops the adapter
 * and deletes the box, so the next ShowProgress builds both anew.
 */
#include "QtPromptService.h"

#include "app/GermanFileListModel.h"
#include "app/InputDlg.h"
#include "app/MsgDlg.h"
#include "controls/CheckBoxes.h"
#include "controls/ColumnFit.h"
#include "controls/CommandDialog.h"
#include "controls/DialogOwner.h"
#include "controls/LinkOpener.h"
#include "controls/QZLabel.h"
#include "controls/WindowLifetime.h"
#include "platform/MachineFaults.h"
#include "platform/CommandMessages.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QTreeView>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <memory>

// The box goes with the window it belongs to: a box whose window closed under
// it reads as cancelled, so the work it shows stops.
class TMsgDlgProgress : public TProgressBox {
public:
    // A QPointer, so the adapter notices when the box is destroyed together with its owner window.
    explicit TMsgDlgProgress(TMsgDlg &box)
        : m_box(&box)
    {
    }

    // Once the box is gone, each getter gives an empty string or 0 and each setter does nothing.
    QString Caption() const override { return m_box ? m_box->windowTitle() : QString(); }
    void SetCaption(const QString &caption) override
    {
        if (m_box)
            m_box->setWindowTitle(caption);
    }
    QString Text() const override { return m_box ? m_box->Text() : QString(); }
    void SetText(const QString &text) override
    {
        if (m_box)
            m_box->ShowText(text);
    }
    int Max() const override { return m_box ? m_box->ProgressMax() : 0; }
    void SetMax(int max) override
    {
        if (m_box)
            m_box->SetProgressMax(max);
    }
    int Position() const override { return m_box ? m_box->ProgressPosition() : 0; }
    void SetPosition(int position) override
    {
        if (m_box)
            m_box->SetProgressPosition(position);
    }
    // Handles pending events, such as a click on Abbruch, between steps of the work, with the
    // processing wrapped by RunCommandMessages.
    void ProcessMessages() override
    {
        RunCommandMessages([] { QCoreApplication::processEvents(); });
    }
    // A missing box counts as cancelled, so work whose window closed stops at its next poll.
    bool Cancelled() const override { return !m_box || m_box->Cancelled(); }
    // True only for the box's own native window, the box itself or a widget inside it; false for
    // everything once the box is gone.
    bool AcceptsInput(const QObject *receiver) const override
    {
        const auto *widget = qobject_cast<const QWidget *>(receiver);
        return m_box
               && (receiver == m_box->windowHandle() || (widget && (widget == m_box || m_box->isAncestorOf(widget))));
    }

private:
    QPointer<TMsgDlg> m_box;
};

namespace {

// Where a file or folder dialog opens: the first of the wanted folders that
// exists, else the user's documents, else the home folder. Never the folder the
// program was started from, where Qt's dialog falls back to for a missing one.
QString startFolder(const QStringList &wanted)
{
    // The wanted folders are tried in order, then documents, then home. Empty, relative or missing
    // entries are skipped. Example: an empty InitialDir followed by the absolute folder of a
    // proposed file opens that folder when it exists.
    QStringList candidates = wanted;
    candidates << QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) << QDir::homePath();
    for (const QString &folder : std::as_const(candidates))
        if (!folder.isEmpty() && QFileInfo(folder).isAbsolute() && QFileInfo(folder).isDir())
            return folder;
    return QDir::homePath();
}

} // namespace

TQtPromptService::TQtPromptService() = default;
// Deletes the progress box if it still exists; a null QPointer makes this a no-op.
TQtPromptService::~TQtPromptService()
{
    delete m_msgDlg.data();
}

// Kinds other than Warning, Error and Question, such as Waiting and Progress, get the information
// icon.
TModalResult TQtPromptService::Message(TMsgKind kind, const QString &text, TMsgButtons buttons)
{
    MessageFaults::CheckMessage();
    QMessageBox box(PromptOwner());
    box.setWindowTitle(MsgKindCaption(kind));
    // Names from files must never turn into markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (kind) {
    case TMsgKind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case TMsgKind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case TMsgKind::Question:
        box.setIcon(QMessageBox::Question);
        break;
    default:
        box.setIcon(QMessageBox::Information);
        break;
    }
    struct Choice {
        TMsgButton bit;
        const char *caption;
        QMessageBox::ButtonRole role;
        TModalResult result;
    };
    // Buttons are added in this order, and the first one added becomes the default: Ja in a
    // Ja/Nein box, OK in an OK/Abbruch box.
    static const Choice choices[] = {
        {TMsgButton::Yes, "&Ja", QMessageBox::YesRole, TModalResult::mrYes},
        {TMsgButton::OK, "&OK", QMessageBox::AcceptRole, TModalResult::mrOk},
        {TMsgButton::All, "A&lle", QMessageBox::YesRole, TModalResult::mrAll},
        {TMsgButton::No, "&Nein", QMessageBox::NoRole, TModalResult::mrNo},
        {TMsgButton::Cancel, "&Abbruch", QMessageBox::RejectRole, TModalResult::mrCancel},
    };
    // A set without any of these five buttons, for instance one asking only for Help, still gets
    // an OK button, so the box can be closed.
    if (!(buttons & (TMsgButton::Yes | TMsgButton::OK | TMsgButton::All | TMsgButton::No | TMsgButton::Cancel)))
        buttons |= TMsgButton::OK;
    QList<QPair<QAbstractButton *, TModalResult>> added;
    QAbstractButton *escape = nullptr;
    for (const Choice &choice : choices) {
        if (!buttons.testFlag(choice.bit))
            continue;
        QPushButton *button = box.addButton(QString::fromUtf8(choice.caption), choice.role);
        added.append({button, choice.result});
        if (added.size() == 1)
            box.setDefaultButton(button);
        // Escape answers Abbruch before Nein, and closes a box with one button.
        if (choice.bit == TMsgButton::Cancel || (choice.bit == TMsgButton::No && !escape))
            escape = button;
    }
    // Escape goes to Abbruch if present, else to Nein, else to the only button. With several
    // buttons and neither of those two, no escape button is set.
    box.setEscapeButton(escape ? escape : added.size() == 1 ? added.first().first : nullptr);
    const TDialogRun running(box);
    ExecInCommand(box);
    // The answer is the result paired with the clicked button. Example: Ja/Nein with Nein clicked
    // gives mrNo. A box closed without any matching button gives mrCancel.
    for (const auto &[button, result] : added)
        if (box.clickedButton() == button)
            return result;
    return TModalResult::mrCancel;
}

// value is both the starting text and the output, and it is written back only on mrOk. The return
// value is ExecInCommand's result read as a TModalResult.
TModalResult TQtPromptService::InputText(const QString &caption, const QString &prompt, QString &value,
                                         bool password, int width)
{
    TInputDlg box(PromptOwner());
    box.setWindowTitle(caption);
    box.AskText(prompt, value, password, width);
    const TDialogRun running(box);
    const auto result = TModalResult(ExecInCommand(box));
    if (result == TModalResult::mrOk)
        value = box.Text();
    return result;
}

// Works like InputText, with the chosen or typed entry written back only on mrOk.
TModalResult TQtPromptService::InputCombo(const QString &caption, const QString &prompt, QString &value,
                                          bool editable, const QStringList &items, int width)
{
    TInputDlg box(PromptOwner());
    box.setWindowTitle(caption);
    box.AskChoice(prompt, value, editable, items, width);
    const TDialogRun running(box);
    const auto result = TModalResult(ExecInCommand(box));
    if (result == TModalResult::mrOk)
        value = box.Choice();
    return result;
}

bool TQtPromptService::fileDialog(bool save, TFileDialogRequest &request)
{
    QFileDialog dialog(PromptOwner(), request.Title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The overwrite question appears only when the request asks for it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.OverwritePrompt);
    dialog.setLabelText(QFileDialog::Accept, save ? QStringLiteral("&Speichern") : QStringLiteral("&Öffnen"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("&Abbruch"));
    // Qt's dialog shows these labels' "&" as it stands.
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    // Qt's own dialog lists dates and sizes the German way and fits its
    // columns to them; a desktop's dialog speaks the desktop's language itself.
    dialog.setProxyModel(new TGermanFileListModel(&dialog));
    // Fitting applies only when the dialog has a child view named "treeView"; otherwise columns
    // are left as they are.
    if (auto *files = dialog.findChild<QTreeView *>(QStringLiteral("treeView")))
        KeepColumnsFitted(*files, 0);
    const QStringList filters = FileDialogNameFilters(request.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1 and is clamped into range. Example: three filters and
        // FilterIndex 5 clamp to 3 and select the third filter; 0 selects the first.
        dialog.selectNameFilter(filters.value(std::clamp(request.FilterIndex, 1, int(filters.size())) - 1));
    }
    if (!request.DefaultExt.isEmpty())
        dialog.setDefaultSuffix(request.DefaultExt);
    const QFileInfo proposed(request.FileName);
    // The start folder is InitialDir, else the proposed file's folder when its path is absolute,
    // else the fallbacks of startFolder.
    dialog.setDirectory(startFolder({request.InitialDir, proposed.isAbsolute() ? proposed.absolutePath() : QString()}));
    // Only the file name is preselected, since its folder already came through setDirectory.
    if (!request.FileName.isEmpty())
        dialog.selectFile(proposed.fileName());
    const TDialogRun running(dialog);
    // On cancel or an empty selection the request is left unchanged.
    if (ExecInCommand(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    request.FileName = dialog.selectedFiles().constFirst();
    if (!filters.isEmpty())
        request.FilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

bool TQtPromptService::OpenFileDialog(TFileDialogRequest &request)
{
    return fileDialog(false, request);
}

bool TQtPromptService::SaveFileDialog(TFileDialogRequest &request)
{
    return fileDialog(true, request);
}

// color is both the start value and the output. An invalid selection counts as a cancel and leaves
// color unchanged.
bool TQtPromptService::ChooseColor(QColor &color)
{
    QColorDialog dialog(color, PromptOwner());
    const TDialogRun running(dialog);
    if (ExecInCommand(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return false;
    color = dialog.selectedColor();
    return true;
}

bool TQtPromptService::SelectFolder(const QString &title, QString &folder)
{
    // Starts in folder when it exists, else in documents or home. folder is written only when the
    // dialog is accepted.
    QFileDialog dialog(PromptOwner(), title, startFolder({folder}));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Aus&wählen"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("&Abbruch"));
    const TDialogRun running(dialog);
    if (ExecInCommand(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    folder = dialog.selectedFiles().constFirst();
    return true;
}

TProgressBox *TQtPromptService::ShowProgress(const QString &caption, int max)
{
    // Each call sets kind, buttons and bar afresh, so one box serves successive progress runs
    // until CloseProgress deletes it.
    if (!m_msgDlg) {
        // In front of the window whose command runs, or of the dialog the user
        // works in: a box of the main window is blocked while that dialog runs,
        // and its Abbruch never takes the click.
        m_msgDlg = new TMsgDlg(PromptOwner());
        m_progress = std::make_unique<TMsgDlgProgress>(*m_msgDlg);
    }
    TMsgDlg &box = *m_msgDlg;
    // Modal for the window it belongs to, as that window's running dialog is:
    // a window manager raises a clicked modal dialog above every transient of
    // its window that is not modal, and the box with its Abbruch would go behind.
    box.setWindowModality(Qt::WindowModal);
    box.SetKind(TMsgKind::Progress);
    box.SetButtons(TMsgButton::Cancel);
    box.StartProgress(max);
    // show() doesn't block. Its showEvent runs FormShow, which lays out the box and sets the
    // kind's title; a non-empty caption then replaces that title, and an empty one keeps it.
    box.show();
    if (!caption.isEmpty())
        box.setWindowTitle(caption);
    // The adapter is owned by the service and stays valid until CloseProgress.
    return m_progress.get();
}

TProgressBox *TQtPromptService::Progress() const
{
    return m_progress.get();
}

TMsgDlg *TQtPromptService::MsgDlg() const
{
    return m_msgDlg.data();
}

void TQtPromptService::CloseProgress()
{
    // Callers must stop using the pointer ShowProgress or Progress gave them from here on. done
    // runs TMsgDlg::done, which re-enables the remembered control before the box is deleted and
    // the QPointer turns null.
    m_progress.reset();
    if (!m_msgDlg)
        return;
    m_msgDlg->done(int(TModalResult::mrNone));
    delete m_msgDlg.data();
}

bool TQtPromptService::OpenAllowedLink(const QUrl &url)
{
    return OpenOnDesktop(url);
}

void InstallQtPromptService()
{
    // One service for the program's lifetime, created on the first call. The link handler forwards
    // each target to the currently installed prompt service.
    static TQtPromptService service;
    SetPromptService(&service);
    LinkOpener::SetHandler([](const QString &target) { return PromptService().OpenLink(target); });
}
