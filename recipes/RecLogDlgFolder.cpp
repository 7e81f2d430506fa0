// The picture folder page of the recipe log window.
#include "RecLogDlg.h"

#include "controls/CheckBoxes.h"
#include "controls/CommandDialog.h"
#include "controls/DialogButtons.h"
#include "controls/FileNameEdit.h"
#include "controls/PlainText.h"
#include "controls/QZLabel.h"
#include "model/DataList.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/BinaryWriter.h"
#include "platform/CommandMessages.h"
#include "platform/PictureBudget.h"
#include "recipes/PictureFileNames.h"
#include "recipes/PictureFolderScan.h"
#include "recipes/RecImageDlg.h"
#include "recipes/RecLogFolderDelegate.h"
#include "recipes/RecLogFolderExport.h"
#include "recipes/RecLogFolderModel.h"
#include "recipes/RecSelectDlg.h"
#include "store/BusyCursor.h"
#include "store/Data.h"
#include "util/CommandEnd.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <vector>

namespace {

// Index of the folder tab in PCMain; CreateFolderPage appends it with addTab, so exactly one tab
// must already be there for FolderPageShown and ShowFolderPage to find it.
constexpr int FolderPage = 1;
// Used twice in ShowPicture: as the square bound the file is read at and as the size the picture
// is then scaled to.
constexpr int EnlargedPictureSize = 400;

// Strips every leading and every trailing double quote, not just one pair; quotes inside stay. For
// example `""Fotos"` becomes `Fotos`, and a text of quotes only becomes empty, which
// DEFolderChange treats as no folder.
QString withoutQuotes(QString text)
{
    while (text.startsWith(QLatin1Char('"')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char('"')))
        text.chop(1);
    return text;
}

// The export's font as the document exports keep it in the per-user settings.
std::pair<QString, int> exportFont()
{
    // The load result is ignored, so an unreadable or missing settings file leaves the fallbacks
    // "Arial" and 10 to ReadString and ReadInteger.
    TIniList ini;
    (void)ini.LoadFromFile(UserSettingsFile());
    const QString section = QStringLiteral("ExportSettings");
    return {ini.ReadString(section, QStringLiteral("FontName"), QStringLiteral("Arial")),
            int(ini.ReadInteger(section, QStringLiteral("FontSize"), 10))};
}

} // namespace

// The "Ordner" command is made checkable so that UpdateFolderActions can tick it whenever the
// folder tab is the current page.
void TRecLogDlg::CreateFolderActions()
{
    addCommand(TRecLogAction::MItemLogExportieren, QStringLiteral("Exportieren.."),
               QStringLiteral("Die Ordnerliste als RTF-Dokument speichern"), [this] { ExportFolder(); });
    addCommand(TRecLogAction::MItemLogHinMarkiert, QStringLiteral("Das markierte Rezept"),
               QStringLiteral("Das markierte Bild als Log-Eintrag hinzufügen"), [this] { AddFocusedPicture(); });
    addCommand(TRecLogAction::MItemLogHinAlle, QStringLiteral("Alle gefundenen Rezepte"),
               QStringLiteral("Alle Bilder, deren Rezept gefunden wird, als Log-Einträge hinzufügen"),
               [this] { AddAllPictures(); });
    addCommand(TRecLogAction::MItemLogDateinamen, QStringLiteral("Dateinamen.."),
               QStringLiteral("Das Format der Dateinamen für die Ordneransicht festlegen"),
               [this] { EditFileNameFormat(); });
    addCommand(TRecLogAction::MItemFltAnwenden, QStringLiteral("Filter anwenden"),
               QStringLiteral("Den Filter anwenden"), [this] { ApplyFolderFilter(); });
    addCommand(TRecLogAction::MItemFltLoeschen, QStringLiteral("Filter löschen"),
               QStringLiteral("Den Filter löschen"), [this] { ClearFolderFilter(); });
    addCommand(TRecLogAction::MItemAnsOrdner, QStringLiteral("Ordner"),
               QStringLiteral("Die Bilder des Ordners anzeigen"), [this] { ShowFolderPage(); })
        ->setCheckable(true);
    addCommand(TRecLogAction::MItemAnsTageMarkieren, QStringLiteral("Fehleinträge markieren"),
               QStringLiteral("Die Bilder markieren, zu denen kein Log-Eintrag besteht"),
               [this] { MarkMissingEntries(); });
    addCommand(TRecLogAction::MItemAnsBildGrossAnzeigen, QStringLiteral("Bild groß anzeigen"), QStringLiteral("Das markierte Bild vergrößert anzeigen"),
               [this] { ShowPicture(); });
}

// Builds the folder tab from top to bottom: folder edit, filter row, picture tree and progress
// row. It also creates m_folderModel, so UpdateFolderActions, ScanFolder and the filters depend on
// this having run first.
void TRecLogDlg::CreateFolderPage()
{
    auto *page = new QWidget(PCMain);
    page->setObjectName(QStringLiteral("tsFolder"));
    PCMain->addTab(page, QStringLiteral("Ordner"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    DEFolder = new TDirectoryEdit(page);
    DEFolder->setObjectName(QStringLiteral("deFolder"));
    DEFolder->SetDialogTitle(QStringLiteral("Ordner auswählen"));
    layout->addWidget(DEFolder);
    // Typing a path scans nothing until Enter or leaving the field.
    connect(DEFolder->Edit(), &QLineEdit::editingFinished, this, &TRecLogDlg::DEFolderChange);
    // After the browse dialog, DEFolderAfterDialog may rewrite the chosen name and scans at once,
    // without waiting for editingFinished.
    connect(DEFolder, &TBrowseEdit::OnAfterDialog, this, &TRecLogDlg::DEFolderAfterDialog);

    auto *filterRow = new QWidget(page);
    auto *filterLayout = new QHBoxLayout(filterRow);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    auto *filterLabel = new TPlainLabel(QStringLiteral("Filter:"), filterRow);
    EditFldrFilter = new QLineEdit(filterRow);
    EditFldrFilter->setObjectName(QStringLiteral("editFldrFilter"));
    EditFldrFilter->setStatusTip(QStringLiteral("Filter für die Ordnerliste"));
    filterLabel->setBuddy(EditFldrFilter);
    // Each button starts disabled; EditFldrFilterChange enables Anwenden, and ApplyFolderFilter
    // and ClearFolderFilter switch Löschen.
    const auto toolButton = [filterRow](const char *name, const QString &text, const QString &hint) {
        auto *button = new QToolButton(filterRow);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setStatusTip(hint);
        button->setToolTip(PlainToolTip(hint));
        button->setEnabled(false);
        return button;
    };
    SBFldrFilter = toolButton("sbFldrFilter", QStringLiteral("Anwenden"), QStringLiteral("Den Filter anwenden"));
    SBFldrClearFilter = toolButton("sbFldrClearFilter", QStringLiteral("Löschen"), QStringLiteral("Den Filter löschen"));
    const auto checkBox = [filterRow](const char *name, const QString &text, const QString &hint) {
        auto *box = new TEnhancedCheckBox(filterRow);
        box->setObjectName(QString::fromLatin1(name));
        box->SetCaption(text);
        box->setStatusTip(hint);
        box->SetGrouped(true);
        box->SetAllowAllUnchecked(true);
        // The check box offers a layout no size of its own.
        const QFontMetrics metrics = box->fontMetrics();
        // For example, a caption 150 pixels wide in a font 16 pixels high gets a minimum width of
        // 182, with a height of the line spacing plus 4.
        box->setMinimumSize(metrics.horizontalAdvance(text) + 2 * metrics.height(), metrics.lineSpacing() + 4);
        return box;
    };
    CBFldrFiltMarked = checkBox("cbFldrFiltMarked", QStringLiteral("Nur markierte Einträge"),
                                QStringLiteral("Nur markierte Einträge anzeigen"));
    CBFldrFiltUnMarked = checkBox("cbFldrFiltUnMarked", QStringLiteral("Nur unmarkierte Einträge"),
                                  QStringLiteral("Nur unmarkierte Einträge anzeigen"));
    filterLayout->addWidget(filterLabel);
    filterLayout->addWidget(EditFldrFilter, 1);
    filterLayout->addWidget(SBFldrFilter);
    filterLayout->addWidget(SBFldrClearFilter);
    filterLayout->addWidget(CBFldrFiltMarked);
    filterLayout->addWidget(CBFldrFiltUnMarked);
    layout->addWidget(filterRow);
    // Typing only re-checks which buttons are enabled; the filter itself runs on Return, on the
    // Anwenden button or on the menu command.
    connect(EditFldrFilter, &QLineEdit::textChanged, this, &TRecLogDlg::EditFldrFilterChange);
    connect(EditFldrFilter, &QLineEdit::returnPressed, this, &TRecLogDlg::ApplyFolderFilter);
    ConnectCheckedCommand(*SBFldrFilter, *this, [this] { ApplyFolderFilter(); });
    ConnectCheckedCommand(*SBFldrClearFilter, *this, [this] { ClearFolderFilter(); });
    // Ticking a box likewise only updates enablement; it does not refilter the tree.
    for (TEnhancedCheckBox *box : {CBFldrFiltMarked, CBFldrFiltUnMarked})
        connect(box, &TCheckBoxBase::OnChange, this, &TRecLogDlg::EditFldrFilterChange);

    // The model exists before the view is bound to it and lives as long as the dialog, beyond the
    // page's widgets.
    m_folderModel = std::make_unique<TRecLogFolderModel>();
    VTFolder = new QTreeView(page);
    VTFolder->setObjectName(QStringLiteral("vtFolder"));
    VTFolder->setStatusTip(QStringLiteral("Rezeptbilder im ausgewählten Ordner"));
    VTFolder->setModel(m_folderModel.get());
    VTFolder->setItemDelegate(new TRecLogFolderDelegate(m_data.ILGroups(), VTFolder));
    VTFolder->setSelectionBehavior(QAbstractItemView::SelectRows);
    VTFolder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VTFolder->setAnimated(false);
    // Mouse tracking delivers moves with no button held, so the cursor can change over thumbnails;
    // the dialog filters the viewport's mouse events.
    VTFolder->setMouseTracking(true);
    VTFolder->viewport()->installEventFilter(this);
    VTFolder->setContextMenuPolicy(Qt::CustomContextMenu);
    VTFolder->header()->setSortIndicatorShown(true);
    // Thumbnail column ascending is the starting order; ScanFolder re-sorts by whatever indicator
    // the header shows after every scan.
    VTFolder->header()->setSortIndicator(TRecLogFolderModel::ThumbnailColumn, Qt::AscendingOrder);
    VTFolder->header()->setSectionsClickable(true);
    VTFolder->header()->resizeSection(TRecLogFolderModel::ThumbnailColumn, 200);
    VTFolder->header()->resizeSection(TRecLogFolderModel::NameColumn, 300);
    connect(VTFolder->header(), &QHeaderView::sectionClicked, this, &TRecLogDlg::VTFolderHeaderClick);
    // A right click first focuses the row under the pointer, so the popup's commands act on it;
    // over empty space the old focus stays.
    connect(VTFolder, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const QModelIndex clicked = VTFolder->indexAt(at);
        if (clicked.isValid())
            VTFolder->setCurrentIndex(clicked);
        m_folderPopup->popup(VTFolder->viewport()->mapToGlobal(at));
    });
    // Each focus change updates the current recipe and the enabled state of the folder commands.
    connect(VTFolder->selectionModel(), &QItemSelectionModel::currentChanged, this, &TRecLogDlg::VTFolderChange);
    layout->addWidget(VTFolder, 1);

    auto *progressRow = new QWidget(page);
    auto *progressLayout = new QHBoxLayout(progressRow);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    Gauge = new QProgressBar(progressRow);
    Gauge->setObjectName(QStringLiteral("gauge"));
    Gauge->setTextVisible(false);
    Gauge->setMaximumHeight(16);
    Gauge->setValue(0);
    SBCancel = new QToolButton(progressRow);
    SBCancel->setObjectName(QStringLiteral("sbCancel"));
    SBCancel->setText(QStringLiteral("Abbrechen"));
    SBCancel->setStatusTip(QStringLiteral("Das Durchsuchen des Ordners abbrechen"));
    SBCancel->setEnabled(false);
    // Only sets a flag; the scan loop checks it before each picture, and events reach the button
    // because the loop processes them.
    connect(SBCancel, &QToolButton::clicked, this, &TRecLogDlg::CancelScan);
    progressLayout->addWidget(Gauge, 1);
    progressLayout->addWidget(SBCancel);
    layout->addWidget(progressRow);
}

// True only while PCMain shows the tab at FolderPage.
bool TRecLogDlg::FolderPageShown() const
{
    return PCMain->currentIndex() == FolderPage;
}

void TRecLogDlg::ShowFolderPage()
{
    PCMain->setCurrentIndex(FolderPage);
}

// Switches the menus between the two pages: the log file commands, the filter lists and sorting
// are hidden on the folder page, and the folder commands shown. Enablement follows whether the
// model has nodes and whether a row has focus.
void TRecLogDlg::UpdateFolderActions()
{
    const bool folderPage = FolderPageShown();
    const bool hasNodes = !m_folderModel->IsEmpty();
    const bool focused = FocusedFolderEntry() != nullptr;
    for (const TRecLogAction id :
         {TRecLogAction::MItemLogSpeichern, TRecLogAction::MItemLogLoeschen, TRecLogAction::MItemLogImportieren})
        Action(id)->setVisible(!folderPage);
    for (const TRecLogAction id : {TRecLogAction::MItemLogExportieren, TRecLogAction::MItemLogDateinamen,
                                   TRecLogAction::MItemFltAnwenden, TRecLogAction::MItemFltLoeschen,
                                   TRecLogAction::MItemAnsTageMarkieren, TRecLogAction::MItemAnsBildGrossAnzeigen})
        Action(id)->setVisible(folderPage);
    m_addMenu->menuAction()->setVisible(folderPage);
    m_addMenu->setEnabled(hasNodes);
    for (const TRecLogAction id : {TRecLogAction::MItemFltRezepte, TRecLogAction::MItemFltRezeptgruppen})
        Action(id)->setVisible(!folderPage);
    m_sortMenu->menuAction()->setVisible(!folderPage);
    Action(TRecLogAction::MItemLogExportieren)->setEnabled(hasNodes);
    Action(TRecLogAction::MItemFltAnwenden)->setEnabled(hasNodes);
    // Clearing needs filter text here; ticked mark boxes alone do not enable this command.
    Action(TRecLogAction::MItemFltLoeschen)->setEnabled(hasNodes && !EditFldrFilter->text().isEmpty());
    Action(TRecLogAction::MItemAnsTageMarkieren)->setEnabled(hasNodes);
    // Enlarging requires both the folder page and a focused row, while adding the focused picture
    // below needs only the focus.
    Action(TRecLogAction::MItemAnsBildGrossAnzeigen)->setEnabled(folderPage && focused);
    Action(TRecLogAction::MItemLogHinMarkiert)->setEnabled(focused);
    Action(TRecLogAction::MItemLogHinAlle)->setEnabled(hasNodes);
    Action(TRecLogAction::MItemAnsOrdner)->setChecked(folderPage);
}

// The scan happens only if the new text differs from the folder already listed, because
// DEFolderChange compares it with m_folder.
void TRecLogDlg::SetFolder(const QString &folder)
{
    DEFolder->SetText(folder);
    DEFolderChange();
}

// An empty field or the folder already listed scans nothing, so Enter followed by leaving the
// field triggers one scan, not two; m_folder itself is set inside ScanFolder.
void TRecLogDlg::DEFolderChange()
{
    const QString folder = withoutQuotes(DEFolder->Text());
    if (folder.isEmpty() || folder == m_folder)
        return;
    ScanFolder();
}

// Hands the unquoted name back to the edit and accepts it. m_folder is set before scanning, so a
// later editingFinished on the same text finds it equal and scans nothing.
void TRecLogDlg::DEFolderAfterDialog(QString &name, bool &accept)
{
    const QString folder = withoutQuotes(name);
    accept = true;
    name = folder;
    if (folder == m_folder)
        return;
    m_folder = folder;
    DEFolder->SetText(folder);
    ScanFolder();
}

// Works in two passes: first every file of the folder is parsed for a day without being decoded,
// then the dated ones are decoded into thumbnails one by one while events run. The end block
// restores the view whether the loop finished, stopped or was cancelled.
void TRecLogDlg::ScanFolder()
{
    // A scan lets the message loop run; a second one waits for no one.
    if (m_scanning)
        return;
    // m_scanning is cleared only by the end block, so a second scan started through the processed
    // events returns at once.
    m_scanning = true;
    m_folderScanned = true;
    // The folder the field shows is listed, also one typed without Enter.
    if (const QString typed = withoutQuotes(DEFolder->Text()); !typed.isEmpty())
        m_folder = typed;
    TBusyCursor busy;
    // Updates stay off while the model is cleared and refilled; the end block turns them back on
    // after sorting and expanding.
    VTFolder->setUpdatesEnabled(false);
    m_folderModel->Clear();
    Gauge->setValue(0);
    m_shownPictures = 0;
    // A picture without a day is not listed, so it need not be decoded.
    std::vector<TFolderEntry> dated;
    qint64 datedBytes = 0;
    for (const FolderSizeEntry &file : PictureFolderFiles(m_folder)) {
        const QFileInfo info(file.path);
        TPictureFileName parsed = ParseFileName(info.completeBaseName(), m_fileNameFormat);
        // A Day of zero or less counts as no day under m_fileNameFormat, and such files never
        // reach the model.
        if (parsed.Day <= 0)
            continue;
        TFolderEntry entry;
        entry.Name = parsed.Name;
        entry.File = file.path;
        entry.Day = parsed.Day;
        dated.push_back(std::move(entry));
        // Only dated files add to the budget, so skipped files do not enlarge the share the
        // decoded thumbnails may use.
        datedBytes += TPictureBudget::FileShare(file.size, file.heldBytes);
    }
    // Counts the pictures refused as too large; a single warning names the total after the view is
    // restored.
    int tooLarge = 0;
    // A scan stopped part-way shows what it found, as a cancelled one does.
    RunThenEnd(
        [&] {
            // With nothing dated, the end block still runs and re-enables updates on the now empty
            // tree.
            if (dated.empty())
                return;
            Gauge->setMaximum(int(dated.size()));
            SBCancel->setEnabled(true);
            // Reset here so that an earlier Cancel does not stop this scan before its first
            // picture.
            m_cancelScan = false;
            // The folder's pictures share one budget, as a file's do.
            const TPictureBudget pictures(datedBytes);
            for (TFolderEntry &entry : dated) {
                if (m_cancelScan)
                    break;
                bool refusedAsTooLarge = false;
                entry.Thumbnail = LoadFolderThumbnail(entry.File, &refusedAsTooLarge);
                // A file that cannot be decoded is left out; the scan goes on.
                tooLarge += refusedAsTooLarge ? 1 : 0;
                if (!entry.Thumbnail.isNull()) {
                    // Only pictures with a thumbnail enter the model and m_shownPictures; the
                    // moved-from entry is not used again.
                    m_folderModel->AddPicture(std::move(entry));
                    ++m_shownPictures;
                }
                // The gauge advances for every dated file, decoded or not, so it reaches the
                // maximum of dated.size().
                Gauge->setValue(Gauge->value() + 1);
                // The pause lasts only for this iteration's event processing and ends before the
                // next thumbnail is loaded.
                const TPictureBudgetPause windowsOwnPictures;
                // Lets repaints and the Cancel button's click through between pictures.
                RunCommandMessages([] { QCoreApplication::processEvents(); });
            }
        },
        [this] {
            SBCancel->setEnabled(false);
            Gauge->setValue(0);
            // Re-evaluates the Anwenden button against the new m_shownPictures and refreshes the
            // folder commands.
            EditFldrFilterChange();
            PCMainChange();
            // Sorting by the header's current indicator keeps the order the user chose across
            // rescans.
            m_folderModel->sort(VTFolder->header()->sortIndicatorSection(), VTFolder->header()->sortIndicatorOrder());
            VTFolder->expandAll();
            VTFolder->setUpdatesEnabled(true);
            m_scanning = false;
            UpdateActions();
        });
    // Raised after the end block, so the list is already complete when the warning appears.
    if (tooLarge > 0)
        PromptService().ShowWarning(FolderPicturesLeftOutText(tooLarge));
}

void TRecLogDlg::VTFolderHeaderClick()
{
    // The header has already moved its indicator: toggled on the sort column,
    // else the new column, which starts ascending.
    m_folderModel->sort(VTFolder->header()->sortIndicatorSection(), VTFolder->header()->sortIndicatorOrder());
}

// Callers treat null as no usable focused row.
TFolderEntry *TRecLogDlg::FocusedFolderEntry() const
{
    return m_folderModel->Entry(VTFolder->currentIndex());
}

// Only a picture row on the folder page sets a current recipe, found by the picture's name; day
// rows, the log page or an unknown name clear it to null.
void TRecLogDlg::VTFolderChange()
{
    const TFolderEntry *entry = FocusedFolderEntry();
    const bool picture = FolderPageShown() && entry && entry->Kind == TFolderEntry::TKind::Picture;
    setCurrentRecipe(picture ? m_data.Recipes().FindByName(entry->Name) : nullptr);
    UpdateFolderActions();
}

// Day rows never count; the pointer must be on a picture row's thumbnail cell.
bool TRecLogDlg::OverThumbnail(const QPoint &pos) const
{
    const QModelIndex index = VTFolder->indexAt(pos);
    const TFolderEntry *entry = m_folderModel->Entry(index);
    return entry && entry->Kind == TFolderEntry::TKind::Picture
           && index.column() == TRecLogFolderModel::ThumbnailColumn;
}

// Shows a hand cursor over thumbnails, and a left-button release on one focuses that row first, so
// ShowPicture opens the clicked picture and not the old focus.
void TRecLogDlg::VTFolderMouseEvent(QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        VTFolder->viewport()->setCursor(OverThumbnail(pos) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && OverThumbnail(mouse->position().toPoint())) {
            VTFolder->setCurrentIndex(VTFolder->indexAt(mouse->position().toPoint()));
            ShowPicture();
        }
    }
}

// Rereads the file rather than enlarging the thumbnail: it is read bounded to 400 by 400 and then
// scaled to 400. Day rows and an empty focus do nothing.
void TRecLogDlg::ShowPicture()
{
    const TFolderEntry *entry = FocusedFolderEntry();
    if (!entry || entry->Kind != TFolderEntry::TKind::Picture)
        return;
    const TPictureRead read = ReadPictureFile(entry->File, QSize(EnlargedPictureSize, EnlargedPictureSize));
    // The file may have changed since the scan.
    if (read.Picture.isNull()) {
        PromptService().ShowError(PictureFileRefusalText(entry->File, read.Refusal));
        return;
    }
    QImage scaled;
    CopyPictureScaled(read.Picture, scaled, EnlargedPictureSize);
    TRecImageDlg dialog(m_data, this);
    dialog.ShowRecipeName(entry->Name);
    dialog.SetPicture(scaled);
    // The dialog is modal; control returns here only after it is closed.
    ExecInPlace(dialog);
}

// Case-insensitive substring test against the texts of the day's log entries, so a picture named
// "Brot" counts as logged by a line "Brotsuppe".
bool TRecLogDlg::IsInLog(const TFolderEntry &entry) const
{
    const QString name = entry.Name.toUpper();
    for (const TLogDayEntry &line : m_stats.DayEntries(entry.Day, Settings.RecipeView.ShowKind)) {
        if (line.Text.toUpper().contains(name))
            return true;
    }
    return false;
}

// Sets Marked on every picture row that IsInLog does not find and clears it on the others; day
// rows are skipped. The filter is not reapplied, the model only repaints.
void TRecLogDlg::MarkMissingEntries()
{
    TBusyCursor busy;
    const std::vector<TFolderEntry *> entries = m_folderModel->AllEntries();
    // The maximum is at least 1, so an empty model still gives the gauge a valid range.
    Gauge->setMaximum(std::max(1, int(entries.size())));
    Gauge->setValue(0);
    for (TFolderEntry *entry : entries) {
        if (entry->Kind == TFolderEntry::TKind::Picture)
            entry->Marked = !IsInLog(*entry);
        Gauge->setValue(Gauge->value() + 1);
    }
    Gauge->setValue(0);
    m_folderModel->EntriesChanged();
}

// A picture whose name matches a recipe is added directly. A day row or an unknown name opens the
// selection dialog, offering names similar to the entry's; cancelling adds nothing.
void TRecLogDlg::AddFocusedPicture()
{
    TFolderEntry *entry = FocusedFolderEntry();
    if (!entry)
        return;
    TRecipe *recipe =
        entry->Kind == TFolderEntry::TKind::Picture ? m_data.Recipes().FindByName(entry->Name) : nullptr;
    if (!recipe) {
        TRecSelectDlg dialog(m_data.Recipes(), this);
        dialog.SetMode(TRecSelectMode::Suggestions);
        TNameList suggestions;
        m_data.Recipes().SimilarNames(entry->Name, suggestions);
        dialog.SetSuggestions(suggestions);
        if (ExecInCommand(dialog) == QDialog::Accepted && dialog.SelectedRecipe())
            recipe = dialog.SelectedRecipe();
        // Set even when the dialog was cancelled, so the current recipe becomes null.
        setCurrentRecipe(recipe);
    }
    if (!recipe)
        return;
    TBusyCursor busy;
    // The usage date is added before the log line. Marked is cleared even when AddLogEntry reports
    // the line already present.
    recipe->AddUsageDate(entry->Day);
    const bool added = m_data.AddLogEntry(*recipe, m_lines, entry->Day);
    entry->Marked = false;
    if (added)
        linesChanged();
    // Refilling the log page's lists took the current recipe away.
    setCurrentRecipe(recipe);
    m_folderModel->EntriesChanged();
}

// Adds only pictures whose name matches a recipe exactly and whose day has no line naming it;
// unknown names are skipped without asking. added counts only new lines.
void TRecLogDlg::AddAllPictures()
{
    int added = 0;
    {
        const TBusyCursor busy;
        TRecipeList &recipes = m_data.Recipes();
        // Stopped part-way, the log shows the lines that came in as changed.
        RunThenEnd(
            [&] {
                // The list's events stay off: an old photo books no stock and moves no
                // last-used date; the database is still marked modified.
                const TUpdateBracket bracket(recipes);
                const std::vector<TFolderEntry *> pictures = m_folderModel->Pictures();
                Gauge->setMaximum(std::max(1, int(pictures.size())));
                Gauge->setValue(0);
                for (TFolderEntry *entry : pictures) {
                    TRecipe *recipe = recipes.FindByName(entry->Name);
                    if (recipe && !IsInLog(*entry)) {
                        recipe->AddUsageDate(entry->Day);
                        // A second picture of the same recipe and day adds no second line.
                        if (m_data.AddLogEntry(*recipe, m_lines, entry->Day))
                            ++added;
                        entry->Marked = false;
                    }
                    Gauge->setValue(Gauge->value() + 1);
                    RunCommandMessages([] { QCoreApplication::processEvents(); });
                }
            },
            [&] {
                Gauge->setValue(0);
                // Lines and the filter are refreshed only when something was added, since cleared
                // marks can change what the mark boxes let through.
                if (added > 0) {
                    linesChanged();
                    if (CBFldrFiltMarked->Checked() || CBFldrFiltUnMarked->Checked())
                        ApplyFolderFilter();
                }
                // Restores the current recipe and the command states after linesChanged may have
                // changed them.
                VTFolderChange();
                m_folderModel->EntriesChanged();
            });
    }
    PromptService().ShowInformation(added > 0
                                        ? QStringLiteral("%1 Einträge wurden zum Logbuch hinzugefügt.").arg(added)
                                        : QStringLiteral("Es wurden keine Einträge zum Logbuch hinzugefügt."));
}

// Walks each day row and its pictures from the end. A picture stays visible when its name contains
// the filter text ignoring case and its mark fits the ticked boxes; with both boxes ticked none
// passes. A day with no visible picture is hidden, and m_shownPictures counts only visible
// pictures.
void TRecLogDlg::ApplyFolderFilter()
{
    const QString text = EditFldrFilter->text().toUpper();
    const bool onlyMarked = CBFldrFiltMarked->Checked();
    const bool onlyUnmarked = CBFldrFiltUnMarked->Checked();
    m_shownPictures = 0;
    const QModelIndex root;
    for (int day = m_folderModel->rowCount(root) - 1; day >= 0; --day) {
        const QModelIndex dayIndex = m_folderModel->index(day, 0);
        int visible = 0;
        for (int row = m_folderModel->rowCount(dayIndex) - 1; row >= 0; --row) {
            TFolderEntry *entry = m_folderModel->Entry(m_folderModel->index(row, 0, dayIndex));
            entry->Visible = (text.isEmpty() || entry->Name.toUpper().contains(text))
                             && (!onlyMarked || entry->Marked) && (!onlyUnmarked || !entry->Marked);
            VTFolder->setRowHidden(row, dayIndex, !entry->Visible);
            visible += entry->Visible ? 1 : 0;
        }
        m_shownPictures += visible;
        m_folderModel->Entry(dayIndex)->Visible = visible > 0;
        VTFolder->setRowHidden(day, root, visible == 0);
    }
    // Enabled after every apply, even an empty filter; ClearFolderFilter switches it off again
    // afterwards.
    SBFldrClearFilter->setEnabled(true);
    updateCount();
}

// The order matters: ApplyFolderFilter enables the clear button, so it is disabled only after the
// call.
void TRecLogDlg::ClearFolderFilter()
{
    EditFldrFilter->clear();
    CBFldrFiltMarked->SetChecked(false);
    CBFldrFiltUnMarked->SetChecked(false);
    ApplyFolderFilter();
    SBFldrClearFilter->setEnabled(false);
}

// Anwenden needs at least one shown picture and some criterion: filter text or a ticked mark box.
void TRecLogDlg::EditFldrFilterChange()
{
    SBFldrFilter->setEnabled(m_shownPictures > 0
                             && (!EditFldrFilter->text().isEmpty() || CBFldrFiltMarked->Checked()
                                 || CBFldrFiltUnMarked->Checked()));
    UpdateFolderActions();
}

// Cancelling keeps the old format; OK always rescans the current folder, even when the format is
// unchanged.
void TRecLogDlg::EditFileNameFormat()
{
    QString format = m_fileNameFormat;
    if (PromptService().InputText(QStringLiteral("Dateinamen-Format für Ordneransicht"),
                                  QStringLiteral("Format ($y$, $m$, $d$, $name$):"), format, false)
        != TModalResult::mrOk)
        return;
    m_fileNameFormat = format;
    ScanFolder();
}

// The chosen path is stored in Settings before writing, even if the write then fails. The RTF
// covers all model entries, hidden ones included, and is built inside a block so the busy cursor
// is gone before any message.
void TRecLogDlg::ExportFolder()
{
    TFileDialogRequest request;
    request.Title = QStringLiteral("Dokument speichern");
    request.FileName = Settings.Export_FileName;
    request.InitialDir = QFileInfo(Settings.Export_FileName).absolutePath();
    request.Filter = QStringLiteral("Rich Text Format-Dateien (*.rtf)|*.rtf|Alle Dateien (*.*)|*.*");
    request.DefaultExt = QStringLiteral("rtf");
    if (!PromptService().SaveFileDialog(request))
        return;
    Settings.Export_FileName = request.FileName;
    const QString shownName = QFileInfo(request.FileName).fileName();
    QByteArray rtf;
    {
        TBusyCursor busy;
        const auto [fontName, fontSize] = exportFont();
        rtf = FolderRtf(m_folder, m_folderModel->AllEntries(), fontName, fontSize);
    }
    if (!BinaryWriter::saveFile(request.FileName, rtf)) {
        PromptService().ShowError(QStringLiteral("Das Dokument \"%1\" konnte nicht gespeichert werden.").arg(shownName));
        return;
    }
    if (PromptService().Message(TMsgKind::Information,
                                QStringLiteral("Das Dokument \"%1\" wurde erfolgreich erstellt. Soll die Datei jetzt "
                                               "geöffnet werden?")
                                    .arg(shownName),
                                TMsgButton::Yes | TMsgButton::No)
        == TModalResult::mrYes)
        PromptService().OpenLink(request.FileName);
}
