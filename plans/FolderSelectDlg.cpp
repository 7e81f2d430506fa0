/*
 * Folder chooser built on a QFileSystemModel that lists only directories and drives below "/". The
 * tree's current index is where the choice lives. SelectedPath reads it, showPath shows it
 * shortened in the bold label, TVFolderChange also switches OK on or off, and done copies it into
 * Folder. Folder is applied to the tree only on the first show, so callers set it between
 * construction and exec, as ChooseFolder does.
 */
#include "plans/FolderSelectDlg.h"
#include "controls/CommandDialog.h"
#include "controls/NamedControl.h"

#include "controls/DialogButtons.h"
#include "controls/MinimizeName.h"
#include "controls/PlainText.h"
#include "util/PromptService.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// A single name for a folder inside the selected one, never a path.
bool validFolderName(const QString &name)
{
    // "a/b" would make a nested path, while "." and ".." name folders that already exist. The
    // caller rejects an empty name before this check.
    return !name.contains(QLatin1Char('/')) && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

TFolderSelectDlg::TFolderSelectDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("FolderSelectDlg"), opener)
    , TVFolder(named(new QTreeView(Body()), "tvFolder", QStringLiteral("Einen Ordner auswählen")))
    , LblDirectory(named(new TPlainLabel(Body()), "lblDirectory", QStringLiteral("Der aktuell gewählte Ordner")))
    , m_model(new QFileSystemModel(this))
{
    setWindowTitle(QStringLiteral("Ordner wählen"));
    SetPlacementSection(QStringLiteral("TargetFolderDlg"));
    setSizeGripEnabled(true);
    setMinimumSize(317, 181);

    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QStringLiteral("/"));
    TVFolder->setModel(m_model);
    TVFolder->setRootIndex(m_model->index(QStringLiteral("/")));
    // Only the name column stays visible. The model's size, type and date columns are hidden.
    for (int column = 1; column < m_model->columnCount(); ++column)
        TVFolder->hideColumn(column);
    TVFolder->header()->hide();
    TVFolder->setSelectionMode(QAbstractItemView::SingleSelection);
    TVFolder->setUniformRowHeights(true);
    TVFolder->setAnimated(false);

    auto *pathPanel = new QWidget(Body());
    pathPanel->setObjectName(QStringLiteral("pathPanel"));
    pathPanel->setAutoFillBackground(true);
    QPalette grey = pathPanel->palette();
    grey.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    pathPanel->setPalette(grey);
    auto *pathRow = new QHBoxLayout(pathPanel);
    auto *symbol = new TPlainLabel(pathPanel);
    symbol->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(16, 16));
    pathRow->addWidget(symbol);
    QFont bold = LblDirectory->font();
    bold.setBold(true);
    LblDirectory->setFont(bold);
    // A minimum width of 1 lets the layout shrink the label below its text's width. showPath then
    // shortens the text to fit.
    LblDirectory->setMinimumWidth(1);
    pathRow->addWidget(LblDirectory, 1);

    auto *column = new QVBoxLayout(Body());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(pathPanel);
    column->addWidget(TVFolder, 1);

    BtnCreateFolder = named(Buttons()->addButton(QStringLiteral("&Neu.."), QDialogButtonBox::ActionRole),
                            "btnCreateFolder", QStringLiteral("Einen neuen Unterordner im gewählten Ordner erstellen"));
    BtnOK = named(Buttons()->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), "btnOK");
    BtnCancel = named(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole), "btnCancel");
    // Without this, Enter with the focus on "Neu.." would create a folder instead of pressing OK.
    BtnCreateFolder->setAutoDefault(false);
    BtnOK->setDefault(true);
    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);
    ConnectCheckedCommand(*BtnCreateFolder, *this, [this] { BtnCreateFolderClick(); });
    connect(TVFolder->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFolderSelectDlg::TVFolderChange);
    // The tree fills in the background; the selection is shown once its folder's rows are there.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this](const QString &loaded) {
        // directoryLoaded passes the loaded folder's path. Comparing it with the selection's
        // parent scrolls once the rows next to the selection exist.
        if (QFileInfo(SelectedPath()).path() == loaded)
            TVFolder->scrollTo(TVFolder->currentIndex());
    });
    // The home folder is the start selection. showEvent replaces it with Folder when Folder names
    // an existing folder.
    TVFolder->setCurrentIndex(m_model->index(QDir::homePath()));
    resize(420, 460);
}

QString TFolderSelectDlg::SelectedPath() const
{
    const QModelIndex current = TVFolder->currentIndex();
    return current.isValid() ? m_model->filePath(current) : QString();
}

bool TFolderSelectDlg::SelectFolder(const QString &path)
{
    // An empty path or one that is not a directory returns false and leaves the tree as it was.
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    // The model is indexed by absolute paths, so a relative path is first resolved against the
    // working folder.
    const QModelIndex index = m_model->index(QFileInfo(path).absoluteFilePath());
    if (!index.isValid())
        return false;
    TVFolder->setCurrentIndex(index);
    TVFolder->scrollTo(index);
    return true;
}

void TFolderSelectDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    // showEvent comes again after the dialog has been hidden. Folder is applied only the first
    // time, so showing again keeps the user's selection.
    if (m_shown)
        return;
    m_shown = true;
    SelectFolder(Folder);
    // This is called directly because currentChanged fires only when the index changes. When
    // Folder was not selectable, the home folder's label and OK state still have to be set.
    TVFolderChange();
}

void TFolderSelectDlg::resizeEvent(QResizeEvent *event)
{
    TDialogFrame::resizeEvent(event);
    // The shortened text depends on the label's width, so it is rebuilt on every resize.
    showPath();
}

void TFolderSelectDlg::showPath()
{
    const QString path = SelectedPath();
    LblDirectory->setToolTip(PlainToolTip(path));
    // Before the first layout the label may be narrower than 40 pixels, so the text is shortened
    // to at least 40.
    LblDirectory->setText(MinimizeName(path, LblDirectory->fontMetrics(), std::max(40, LblDirectory->width())));
}

void TFolderSelectDlg::TVFolderChange()
{
    showPath();
    const QString path = SelectedPath();
    BtnOK->setEnabled(!path.isEmpty() && QFileInfo(path).isDir());
}

void TFolderSelectDlg::BtnCreateFolderClick()
{
    QString name;
    // Cancelling the prompt or entering an empty name ends quietly.
    if (PromptService().InputText(QStringLiteral("Neuer Ordner"), QStringLiteral("Name des Ordners:"), name, false)
            != TModalResult::mrOk
        || name.isEmpty())
        return;
    const QString parent = SelectedPath();
    const QString path = QDir(parent).filePath(name);
    // One message covers a missing selection, a name with "/" or dots, and a failed mkdir.
    // QDir::mkdir also fails when the folder already exists.
    if (parent.isEmpty() || !validFolderName(name) || !QDir(parent).mkdir(name)) {
        PromptService().ShowError(QStringLiteral("Der Ordner \"%1\" konnte nicht erstellt werden.").arg(name));
        return;
    }
    // TVFolderChange follows because the label and OK state must show the new folder even if the
    // selection did not move.
    SelectFolder(path);
    TVFolderChange();
}

void TFolderSelectDlg::done(int result)
{
    Folder = SelectedPath();
    TDialogFrame::done(result);
}

bool ChooseFolder(const QString &caption, QString &folder, QWidget *opener)
{
    TFolderSelectDlg dialog(opener);
    dialog.setWindowTitle(caption);
    dialog.Folder = folder;
    // On anything but Accepted the caller's folder is left unchanged, even though the dialog's
    // Folder was updated.
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return false;
    folder = dialog.Folder;
    return true;
}
