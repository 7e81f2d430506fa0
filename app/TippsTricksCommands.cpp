/*
 * Carries the file, editing and search commands of the tips dialog. Tip bodies live in one
 * rich-text block, m_textBlock, kept apart from the tree model of groups and tips. The editor
 * shows one body at a time and writes it back through storeShownBody or StoreBody before the shown
 * tip is switched, moved or saved. m_tracking is turned off while code fills or clears the editor,
 * so those changes do not mark the collection modified. Opening measures each tip, so a tip too
 * large to lay out shows as a notice, and saving warns about files or tips that the next opening
 * would leave out.
 */
#include "TippsTricksDlg.h"

#include "app/TipsTreeModel.h"
#include "app/TipsTreeView.h"
#include "controls/RichTextBox.h"
#include "model/WholeRead.h"
#include "platform/Clock.h"
#include "platform/PictureBudget.h"
#include "platform/RichTextMeasure.h"
#include "store/Data.h"
#include "store/TipsFile.h"
#include "store/TipsTextBlock.h"
#include "util/FileRoutines.h"
#include "util/PromptService.h"
#include "util/RecentFiles.h"
#include "util/Settings.h"
#include "util/WindowServices.h"

#include <QAction>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QTextEdit>

namespace {

const QString TipsFilter = QStringLiteral("Tipps und Tricks (*.tip)|*.tip|Alle Dateien (*.*)|*.*");
constexpr TMsgButtons YesNoCancel = TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel;

// The warning about pictures an opening left out, adding that a save writes the file without them.
QString picturesLeftOutText(int count)
{
    return PicturesLeftOutText(count, QStringLiteral("der Tipps und Tricks"))
           + QStringLiteral(" Beim Speichern fehlen sie in der Datei.");
}

// The tips an opening of a file of fileBytes would not show, and why: only
// the tip shown is laid out, so each is measured alone, within the bound of
// the file, each of its characters at least a byte of it.
QHash<QString, TRichTextExcess> tipsTooLarge(const TTipsTextBlock &block, qint64 fileBytes)
{
    QHash<QString, TRichTextExcess> tooLarge;
    for (const TTipsTextBlock::TBodyRange &range : block.BodyRanges()) {
        // Each tip's layout cost is measured alone, but its byte count is replaced by the whole
        // file's size: a 40-character tip in a 2 MB file is judged as 2 MB of bytes.
        TRichTextCost tip = MeasureDocument(block.Document(), range.Start, range.End);
        tip.Bytes = fileBytes;
        // Only tips with some excess are kept, keyed by the marker line of their body's range.
        if (const TRichTextExcess excess = tip.Excess(); excess != TRichTextExcess::None)
            tooLarge.insert(range.Marker, excess);
    }
    return tooLarge;
}

// What a save tells of the file it wrote that the next opening would not
// show whole; empty when it opens whole.
QString unopenedPartsText(const QString &fileName, const QByteArray &rtf, const TTipsTextBlock &block,
                          const std::vector<TTipRecord> &tips)
{
    // A file too large as a whole gets this single message and no per-tip list.
    if (const TRichTextExcess excess = MeasureRtf(rtf).Excess(); excess != TRichTextExcess::None) {
        return QStringLiteral("Die Datei \"%1\" ist gespeichert, wird beim nächsten Öffnen aber nicht geöffnet, weil %2. "
                              "Kürzen oder löschen Sie Tipps und speichern Sie erneut.")
            .arg(fileName, RichTextTooLargeReason(excess));
    }
    QStringList told;
    // The size of the bytes just written bounds each tip, just as it will on the next opening.
    const QHash<QString, TRichTextExcess> tooLarge = tipsTooLarge(block, rtf.size());
    // Messages follow the order of tips. A tip absent from tooLarge adds nothing.
    for (const TTipRecord &tip : tips) {
        if (const auto found = tooLarge.constFind(TipMarkerLine(tip.ID)); found != tooLarge.cend()) {
            told << QStringLiteral("Der Tipp \"%1\" ist gespeichert, wird beim nächsten Öffnen der Datei aber nicht "
                                   "angezeigt, weil %2. Kürzen Sie ihn und speichern Sie erneut.")
                        .arg(tip.Name, RichTextTooLargeReason(*found));
        }
    }
    // Messages are separated by blank lines. No messages yields the empty string, which means no
    // warning.
    return told.join(QStringLiteral("\n\n"));
}

}

TFileResult TTippsTricksDlg::LoadFromFile(const QString &fileName, QString *errorText)
{
    // Everything is read into locals first. The dialog's state changes only after the whole read
    // succeeds, so a failed open keeps the collection that is shown.
    TTipsFileContent content;
    auto textBlock = std::make_unique<TTipsTextBlock>();
    int picturesLeftOut = 0;
    bool outOfMemory = false;
    TRichTextExcess fileExcess = TRichTextExcess::None;
    QHash<QString, TRichTextExcess> unshownTips;
    // The first step that fails ends the read: an error from LoadTipsFile passes through as it is,
    // and a file too large gives ReadError.
    const TFileResult result = ReadWhole([&] {
        const TFileResult read = LoadTipsFile(fileName, content);
        if (read != TFileResult::Success)
            return read;
        // The whole text is measured before it is laid out, so a file over the bound is never
        // loaded into the block.
        fileExcess = MeasureRtf(content.Text).Excess();
        if (fileExcess != TRichTextExcess::None)
            return TFileResult::ReadError;
        if (!textBlock->LoadRtf(content.Text, &picturesLeftOut))
            return TFileResult::WriteError;
        // A tip too large to show opens as one that says so; the others open.
        unshownTips = tipsTooLarge(*textBlock, content.Text.size());
        return TFileResult::Success;
    }, &outOfMemory);
    // On failure, errorText gets the read error, plus the reason when the size check stopped the
    // read. fileExcess stays None for every other failure.
    if (result != TFileResult::Success) {
        if (errorText) {
            *errorText = ReadStoppedText(ReadErrorText(fileName), outOfMemory);
            if (fileExcess != TRichTextExcess::None)
                *errorText += QStringLiteral("\n\nDie Datei wird nicht geöffnet, weil %1.").arg(RichTextTooLargeReason(fileExcess));
        }
        return result;
    }

    // Tracking is off while the editor is cleared and the model is replaced, so none of this
    // counts as an edit.
    m_tracking = false;
    clearEditor();
    m_model->SetTips(content.Tips);
    // The new block replaces the old one only now, together with its table of unshown tips, which
    // is keyed by the same markers.
    m_textBlock = std::move(textBlock);
    m_unshownTips = std::move(unshownTips);
    m_tracking = true;
    // The tip last selected, from the settings or from earlier use, is selected again if this file
    // has it. A value of 0 means none, and SelectTip ignores ids it cannot find.
    if (m_lastSelectedTip != 0.0)
        SelectTip(m_lastSelectedTip);
    sortTree();
    // -1 means no search hit, which disables Weitersuchen.
    m_lastHit = -1;
    setModified(false);
    // The file name is kept only when pictures were left out, so saveTo asks before writing over
    // that same file.
    m_readInPart = picturesLeftOut > 0 ? fileName : QString();
    if (picturesLeftOut > 0)
        PromptService().ShowWarning(picturesLeftOutText(picturesLeftOut));
    return TFileResult::Success;
}

TFileResult TTippsTricksDlg::SaveToFile(const QString &fileName)
{
    // The shown body is stored even if it is unedited, so the text written is the editor's.
    // m_bodyChanged is cleared because the block and the editor now agree.
    if (m_shownTip != 0.0) {
        m_textBlock->StoreBody(m_shownTip, *REText->document());
        m_bodyChanged = false;
    }
    const std::vector<TTipRecord> tips = m_model->Tips();
    // The same bytes that are written are measured afterwards for the warning.
    const QByteArray rtf = m_textBlock->Rtf();
    const TFileResult result = SaveTipsFile(fileName, tips, rtf);
    // When the write fails, the collection stays modified and no size warning is given.
    if (result != TFileResult::Success)
        return result;
    setModified(false);
    // The file is written either way; the warning only names what the next opening would leave
    // out.
    if (const QString told = unopenedPartsText(fileName, rtf, *m_textBlock, tips); !told.isEmpty())
        PromptService().ShowWarning(told);
    return result;
}

void TTippsTricksDlg::storeShownBody()
{
    // Only an edited body of a shown tip is written back. m_shownTip is 0 when the editor shows
    // nothing or a notice.
    if (m_shownTip != 0.0 && m_bodyChanged)
        m_textBlock->StoreBody(m_shownTip, *REText->document());
    m_bodyChanged = false;
}

void TTippsTricksDlg::clearEditor()
{
    // The caller's tracking state is saved and restored. Clearing fires contentsChanged while
    // m_shownTip still names the tip, and with tracking on that would mark the collection
    // modified.
    const bool tracking = m_tracking;
    m_tracking = false;
    REText->clear();
    // The editor stays read-only until a tip is shown, so nothing typed lands outside a tip.
    REText->setReadOnly(true);
    m_shownTip = 0.0;
    m_bodyChanged = false;
    m_tracking = tracking;
}

void TTippsTricksDlg::focusChanged(const QModelIndex &current)
{
    // The outgoing tip's edits are stored before the editor is cleared; after that they would be
    // lost.
    storeShownBody();
    m_tracking = false;
    clearEditor();
    // Groups and invalid indexes get no notice and leave the editor empty and read-only.
    const QString notice = TTipsTreeModel::IsTip(current) ? unshownTipNotice(NodeDataOf(current)->ID) : QString();
    if (!notice.isEmpty()) {
        // Read only, and no body of it is stored from the editor.
        REText->setPlainText(notice);
        // The tip is remembered as last selected, but m_shownTip stays 0, so contentsChanged and
        // storeShownBody ignore the notice text.
        m_lastSelectedTip = NodeDataOf(current)->ID;
    } else if (TTipsTreeModel::IsTip(current)) {
        const double id = NodeDataOf(current)->ID;
        QTextCursor cursor(REText->document());
        // Loaded with tracking off, so filling the editor does not count as an edit.
        m_textBlock->CopyTipText(true, cursor, id);
        REText->setTextCursor(cursor);
        // Without this, undo would step back into the load itself or into the previous tip's text.
        REText->document()->clearUndoRedoStacks();
        REText->setReadOnly(false);
        m_shownTip = id;
        m_lastSelectedTip = id;
    }
    m_tracking = true;
    UpdateActions();
}

QString TTippsTricksDlg::unshownTipNotice(double id) const
{
    // The lookup uses the tip's marker line, as tipsTooLarge filled the table. A tip not listed
    // gives an empty string, meaning it is shown normally.
    const auto unshown = m_unshownTips.constFind(TipMarkerLine(id));
    if (unshown == m_unshownTips.cend())
        return {};
    return QStringLiteral("Dieser Tipp wird nicht angezeigt, weil %1. Die Datei behält ihn unverändert.")
        .arg(RichTextTooLargeReason(*unshown));
}

void TTippsTricksDlg::setCurrent(const QModelIndex &index)
{
    // ClearAndSelect with Rows makes the index the only selected row. A change of current index
    // reaches focusChanged through the currentChanged connection.
    VTTipps->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                          | QItemSelectionModel::Rows);
    VTTipps->scrollTo(index);
}

void TTippsTricksDlg::SelectTip(double id)
{
    // An id that is not found leaves the selection as it was.
    const QModelIndex tip = m_model->FindTip(id);
    if (tip.isValid())
        setCurrent(tip);
}

void TTippsTricksDlg::sortTree()
{
    // The header's sort arrow is kept in step with the model's order.
    m_model->SortNodes(m_sortColumn, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    VTTipps->header()->setSortIndicator(m_sortColumn, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TTippsTricksDlg::SortBy(int column, Qt::SortOrder order)
{
    // Any column other than 0 sorts by date: a click on column 2 becomes 1, the column the date
    // sort action uses.
    m_sortColumn = column == 0 ? 0 : 1;
    m_sortAscending = order == Qt::AscendingOrder;
    sortTree();
    // Refreshes the checked states of the sort actions.
    UpdateActions();
}

void TTippsTricksDlg::SelectAllTips()
{
    QItemSelection selection;
    for (const QModelIndex &tip : m_model->TipNodes())
        selection.select(tip, tip.siblingAtColumn(TTipsTreeModel::DateColumn));
    VTTipps->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

QString TTippsTricksDlg::CurrentChangesQuestion()
{
    return QStringLiteral("Möchten Sie die aktuellen Änderungen an den Tipps und Tricks zuerst speichern?");
}

bool TTippsTricksDlg::askToSave(const QString &question)
{
    // With nothing to lose, callers go on without a question.
    if (!m_modified)
        return true;
    switch (PromptService().Ask(question, YesNoCancel)) {
    case TModalResult::mrYes:
        // The caller goes on only if the save happened; a cancelled file dialog or a failed write
        // stops it.
        return SaveCollection();
    case TModalResult::mrNo:
        return true;
    default:
        // Cancel, or any other answer, stops the caller.
        return false;
    }
}

void TTippsTricksDlg::NewCollection()
{
    if (!askToSave(QStringLiteral("Möchten Sie die Änderungen an den Tipps und Tricks zuerst speichern?")))
        return;
    // Tracking is off, so clearing the editor does not mark the empty collection as modified.
    m_tracking = false;
    clearEditor();
    m_model->Clear();
    m_textBlock->Clear();
    // The table of unshown tips belonged to the old file.
    m_unshownTips.clear();
    m_tracking = true;
    m_lastHit = -1;
    m_readInPart.clear();
    // Without a file name, the next save asks for one.
    Settings.TippsTricks_FileName.clear();
    setModified(false);
}

void TTippsTricksDlg::loadChosenFile(const QString &fileName)
{
    QString error;
    // On failure, the file name and the recent list stay as they were.
    if (LoadFromFile(fileName, &error) != TFileResult::Success) {
        PromptService().ShowError(error);
        return;
    }
    Settings.TippsTricks_FileName = fileName;
    AddToMRUList(fileName, m_recentFiles, RecentFileCount);
    rebuildRecentMenu();
    updateCaption();
}

void TTippsTricksDlg::OpenCollection()
{
    if (!askToSave(CurrentChangesQuestion()))
        return;
    TFileDialogRequest &request = m_data.OpenDlg();
    request.FileName = FileName();
    // The dialog starts in the current file's folder, or in its own default when the collection is
    // unnamed.
    request.InitialDir = FileName().isEmpty() ? QString() : QFileInfo(FileName()).path();
    request.Filter = TipsFilter;
    request.FilterIndex = 1;
    request.DefaultExt.clear();
    request.Title = QStringLiteral("Tipps und Tricks laden");
    if (PromptService().OpenFileDialog(request))
        loadChosenFile(request.FileName);
}

void TTippsTricksDlg::OpenRecentFile(const QString &fileName)
{
    // A recent file that no longer exists is ignored without a message, before any save question
    // is asked.
    if (!QFileInfo(fileName).isFile())
        return;
    if (askToSave(CurrentChangesQuestion()))
        loadChosenFile(fileName);
}

bool TTippsTricksDlg::saveTo(const QString &fileName)
{
    // Writing over the very file whose pictures were left out would drop them; any other path
    // needs no question.
    const bool overReadInPart = !m_readInPart.isEmpty() && SameFilePath(fileName, m_readInPart);
    if (overReadInPart
        && PromptService().Ask(QStringLiteral("Beim Öffnen dieser Datei wurden Bilder ausgelassen. Wird sie jetzt "
                                              "gespeichert, fehlen diese Bilder darin.\n\nTrotzdem speichern?"))
               != TModalResult::mrYes)
        return false;
    if (SaveToFile(fileName) != TFileResult::Success) {
        PromptService().ShowError(WriteErrorText(fileName));
        return false;
    }
    // Once written over, that file no longer has the pictures, so later saves need not ask.
    if (overReadInPart)
        m_readInPart.clear();
    return true;
}

bool TTippsTricksDlg::SaveCollection()
{
    // An unnamed collection asks for a name first.
    if (FileName().isEmpty())
        return SaveCollectionAs();
    return saveTo(FileName());
}

bool TTippsTricksDlg::SaveCollectionAs()
{
    TFileDialogRequest &request = m_data.SaveDlg();
    request.FileName = FileName();
    request.InitialDir = FileName().isEmpty() ? QString() : QFileInfo(FileName()).path();
    request.Filter = TipsFilter;
    request.FilterIndex = 1;
    request.DefaultExt = QStringLiteral("tip");
    request.Title = QStringLiteral("Tipps und Tricks speichern");
    if (!PromptService().SaveFileDialog(request))
        return false;
    // The chosen name becomes the collection's before the write, so the caption and later saves
    // use it whether or not saveTo succeeds.
    Settings.TippsTricks_FileName = request.FileName;
    updateCaption();
    if (!saveTo(request.FileName))
        return false;
    // Only a successful save enters the recent list.
    AddToMRUList(request.FileName, m_recentFiles, RecentFileCount);
    rebuildRecentMenu();
    return true;
}

void TTippsTricksDlg::NewTip()
{
    // At MaxTipCount the command does nothing; UpdateActions also disables it there.
    if (m_model->TipCount() >= MaxTipCount)
        return;
    const TNodeData *focused = NodeDataOf(VTTipps->currentIndex());
    // A focused tip's first text is its group and a focused group's first text is its own name, so
    // the new tip defaults to the group in focus.
    QString group = focused ? focused->Texts[0] : QString();
    QString name;
    if (!m_nameDialog(QStringLiteral("Tipp hinzufügen"), m_model->GroupNames(), group, name))
        return;
    // The current clock value becomes the id. If a tip already has that id, the loop adds 1e-8
    // until an id is free.
    double id = Clock::now();
    // Two tips made within one clock step must not share the marker of their bodies.
    while (m_model->FindTip(id).isValid())
        id += 1e-8;
    // The tip is made current before sorting, so focusChanged shows its empty, editable body.
    // Sorting may move its row, so it is found again by id afterwards.
    const QModelIndex tip = m_model->AddTip({group, name, id, id});
    setCurrent(tip);
    sortTree();
    setCurrent(m_model->FindTip(id));
    setModified(true);
    // Focus goes to the editor so the body can be typed at once.
    REText->setFocus();
}

void TTippsTricksDlg::RenameNode()
{
    // Column 0 holds the node data, but the current index may sit in the date column.
    QModelIndex node = VTTipps->currentIndex().siblingAtColumn(0);
    TNodeData *data = NodeDataOf(node);
    if (!data)
        return;
    if (TTipsTreeModel::IsTip(node)) {
        QString group = data->Texts[0];
        QString name = data->Texts[1];
        // A name confirmed as it was is no change.
        if (!m_nameDialog(QStringLiteral("Tipp umbenennen"), m_model->GroupNames(), group, name)
            || (group == data->Texts[0] && name == data->Texts[1]))
            return;
        // The id survives the move and the sort; indexes and data pointers may not.
        const double id = data->ID;
        if (group != data->Texts[0]) {
            // The body is stored while the editor still shows this tip, before the move changes
            // its row.
            storeShownBody();
            // The moved tip's new index is used from here on, and its data is fetched again from
            // that index.
            node = m_model->MoveTipToGroup(node, group);
            setCurrent(node);
            data = NodeDataOf(node);
        }
        data->Texts[0] = group;
        data->Texts[1] = name;
        data->Values[0] = Clock::now();
        m_model->NodeChanged(node);
        sortTree();
        // Found again by id, because sorting may have moved the row.
        node = m_model->FindTip(id);
    } else {
        // A group's first text is its name.
        QString name = data->Texts[0];
        if (PromptService().InputCombo(QStringLiteral("Gruppe umbenennen"), QStringLiteral("Gruppenname:"), name, true,
                                       m_model->GroupNames())
                != TModalResult::mrOk
            || name == data->Texts[0])
            return;
        m_model->RenameGroup(node, name);
        sortTree();
    }
    // The parent group is expanded so the renamed tip stays in view. A top-level group has an
    // invalid parent, so nothing is expanded.
    if (node.parent().isValid())
        VTTipps->expand(node.parent());
    setModified(true);
}

void TTippsTricksDlg::DeleteNodes()
{
    const QModelIndexList rows = VTTipps->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // Tracking stays off through the removals and the editor clear, so they do not count as body
    // edits; modified is set once at the end.
    m_tracking = false;
    // Persistent indexes follow their rows as others go. A tip selected together with its group is
    // already gone with the group and then tests invalid below.
    std::vector<QPersistentModelIndex> doomed;
    for (const QModelIndex &row : rows) {
        doomed.emplace_back(row);
        if (TTipsTreeModel::IsTip(row)) {
            // Bodies are removed first, while NodeDataOf still reaches the rows.
            m_textBlock->RemoveBody(NodeDataOf(row)->ID);
        } else {
            // A removed group's tips lose their bodies as well.
            for (int child = 0; child < m_model->rowCount(row); ++child)
                m_textBlock->RemoveBody(NodeDataOf(m_model->index(child, 0, row))->ID);
        }
    }
    // The editor is cleared without storing, so edits to the shown tip are dropped rather than
    // written into a removed body.
    clearEditor();
    for (const QPersistentModelIndex &row : doomed) {
        if (row.isValid())
            m_model->RemoveNode(row);
    }
    // The focus moved to a neighbour while rows went; the editor follows it.
    m_tracking = true;
    // Called directly because tracking was off; it shows whichever row is current after the
    // removals.
    focusChanged(VTTipps->currentIndex());
    setModified(true);
}

bool TTippsTricksDlg::MayDropTips(const QModelIndex &target) const
{
    const QModelIndexList rows = VTTipps->selectionModel()->selectedRows();
    // Only a drag whose first selected row is a tip, dropped onto a group, qualifies.
    if (rows.isEmpty() || !TTipsTreeModel::IsTip(rows.first()) || !TTipsTreeModel::IsGroup(target))
        return false;
    // A group's first text is its name and a tip's first text is its group, so a drop onto the
    // first tip's own group is refused.
    return NodeDataOf(target.siblingAtColumn(0))->Texts[0] != NodeDataOf(rows.first())->Texts[0];
}

void TTippsTricksDlg::DropTips(const QModelIndex &target)
{
    if (!MayDropTips(target))
        return;
    const QString group = NodeDataOf(target.siblingAtColumn(0))->Texts[0];
    storeShownBody();
    // Ids are gathered first because the moves change the indexes. Group rows in the selection are
    // skipped.
    std::vector<double> ids;
    for (const QModelIndex &row : VTTipps->selectionModel()->selectedRows()) {
        if (TTipsTreeModel::IsTip(row))
            ids.push_back(NodeDataOf(row)->ID);
    }
    // The tip in the editor is remembered so it becomes current again after the moves and the
    // sort.
    const double shown = m_shownTip;
    for (const double id : ids)
        m_model->MoveTipToGroup(m_model->FindTip(id), group);
    sortTree();
    QItemSelection selection;
    for (const double id : ids) {
        const QModelIndex tip = m_model->FindTip(id);
        selection.select(tip, tip.siblingAtColumn(TTipsTreeModel::DateColumn));
    }
    const QModelIndex groupIndex = m_model->GroupIndex(group);
    VTTipps->expand(groupIndex);
    if (shown != 0.0 && m_model->FindTip(shown).isValid())
        setCurrent(m_model->FindTip(shown));
    // The selection is set after setCurrent, whose ClearAndSelect would otherwise reduce it to the
    // single current row.
    VTTipps->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    setModified(true);
}

void TTippsTricksDlg::showHit(double id, int offset)
{
    // Selecting the tip loads its body into the editor through focusChanged before the offsets are
    // applied.
    SelectTip(id);
    const int length = int(m_searchText.size());
    // characterCount includes the final paragraph separator, hence the -1. In a 12-character body,
    // end is 12, and a 4-character hit at offset 10 selects 10 to 12.
    const int end = REText->document()->characterCount() - 1;
    QTextCursor cursor(REText->document());
    cursor.setPosition(std::clamp(offset, 0, end));
    cursor.setPosition(std::clamp(offset + length, 0, end), QTextCursor::KeepAnchor);
    REText->setTextCursor(cursor);
}

void TTippsTricksDlg::Search()
{
    // A new search starts over. A cancelled or empty input leaves no search, so Weitersuchen is
    // disabled.
    m_lastHit = -1;
    m_searchText.clear();
    QString text;
    if (PromptService().InputText(QStringLiteral("Text suchen"), QStringLiteral("Gesuchter Text:"), text, false)
            == TModalResult::mrOk
        && !text.isEmpty()) {
        m_searchText = text;
        // The message keeps %1 so findFrom can fill in the searched text.
        findFrom(0, QStringLiteral("Der Text \"%1\" wurde nicht in den Tipps und Tricks gefunden."));
    }
    UpdateActions();
}

void TTippsTricksDlg::SearchAgain()
{
    // Starting one past the last hit finds the next occurrence rather than the same one again.
    if (m_lastHit >= 0 && !m_searchText.isEmpty())
        findFrom(m_lastHit + 1,
                 QStringLiteral("Der Text \"%1\" wurde nicht noch einmal in den Tipps und Tricks gefunden."));
    UpdateActions();
}

void TTippsTricksDlg::findFrom(int position, const QString &missText)
{
    // The block is searched from position. A hit carries its position in the block, the tip's id,
    // and the offset that showHit selects in that tip's body.
    const std::optional<TTipsTextBlock::THit> hit = m_textBlock->Find(m_searchText, position);
    if (!hit) {
        // A miss ends the chain of Weitersuchen.
        m_lastHit = -1;
        PromptService().ShowWarning(missText.arg(m_searchText));
        return;
    }
    m_lastHit = hit->Position;
    // A hit with no tip id advances m_lastHit without showing anything, so the next search
    // continues past it.
    if (hit->ID > 0.0)
        showHit(hit->ID, hit->Offset);
}
