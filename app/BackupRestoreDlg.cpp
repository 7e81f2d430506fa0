/*
 * One dialog serves three modes, backup, restore and export, fixed at construction. The
 * constructor builds every widget and layout once, then showMode moves, hides and labels them for
 * the mode and fills the check list. Each list row carries a kind as its item object; in restore
 * mode the rows come from ListArchiveEntries, and m_entryNames holds each row's entry name at the
 * same index. Changes to the rows, the archive or the folder go through CLBDataClickCheck, which
 * decides whether OK is enabled. BackupSourceFile and RestoreTargetFolder map a kind to the file a
 * backup reads and the folder a restore writes.
 */
#include "app/BackupRestoreDlg.h"

#include "controls/CheckListBox.h"
#include "controls/DialogButtons.h"
#include "controls/FileNameEdit.h"
#include "controls/PlainText.h"
#include "controls/SpeedButton.h"
#include "store/DatabaseFileNames.h"
#include "util/ProgramFolders.h"
#include "util/Settings.h"
#include "util/slots/DocumentSlots.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Captions per kind: Backup is the backup row's text and the restore fallback, RestorePrefix
// precedes the entry name in the restore list, Export is the export row's text; a null text means
// the kind gets no such row.
struct TKindTexts {
    std::uint16_t Kind;
    const char *Backup;
    // Restore entries of the database's own files show this and the entry name.
    const char *RestorePrefix;
    const char *Export;
};

const TKindTexts KindTexts[] = {
    {1, "Rezepte (.rez)", "Rezepte: ", "Rezepte"},
    {2, "Lebensmittel (.leb)", "Lebensmittel: ", "Lebensmittel"},
    {4, "Tipps & Tricks (.tip)", "Tipps & Tricks: ", "Tipps & Tricks"},
    {8, "Ernährungskalender (.dlf)", "Ernährungskalender: ", nullptr},
    {16, "Maßeinheiten (.unt)", nullptr, "Maßeinheiten"},
    {32, "Leistungsumsätze (.cvf)", nullptr, nullptr},
    {64, "Rezeptansichten (.vsf)", nullptr, nullptr},
    {128, "Einkaufsfavoriten (.fav)", nullptr, nullptr},
    {256, "Rezept-Logbuch (.log)", nullptr, nullptr},
    {ExportPersonsKind, nullptr, nullptr, "Personen"},
    {ExportDealersKind, nullptr, nullptr, "Händler"},
};

// An unlisted kind gets the first table row, caption and kind included.
const TKindTexts &textsOf(std::uint16_t kind)
{
    for (const TKindTexts &texts : KindTexts) {
        if (texts.Kind == kind)
            return texts;
    }
    return KindTexts[0];
}

bool fileExists(const QString &fileName)
{
    // Empty names and folders both count as missing.
    return !fileName.isEmpty() && QFileInfo(fileName).isFile();
}

} // namespace

QString BackupSourceFile(TFileKind kind)
{
    // The food table and recipe log derive from the current database's name and are empty without
    // one; units and activities are looked up beside the program, the rest come from Settings or
    // their own lookups.
    const QString &database = Settings.Current_FileName;
    switch (kind) {
    case TFileKind::RecipeDatabase:
        return database;
    case TFileKind::FoodTable:
        return database.isEmpty() ? QString() : ReplaceFileExtension(database, QStringLiteral(".leb"));
    case TFileKind::Tips:
        return Settings.TippsTricks_FileName;
    case TFileKind::DietCalendar:
        return Settings.Dietlist_FileName;
    case TFileKind::ScaleUnits:
        return FindBesideProgram(QStringLiteral("kulinaro.unt"));
    case TFileKind::ActivityTable:
        return FindBesideProgram(QStringLiteral("kulinaro.cvf"));
    case TFileKind::SavedViews:
        return CurrentSavedViewsFile();
    case TFileKind::Favourites:
        return FavoritesFile();
    case TFileKind::RecipeLog:
        return database.isEmpty() ? QString() : DatabaseUserFileName(database, QStringLiteral(".log"));
    }
    return {};
}

QString RestoreTargetFolder(TFileKind kind, const QString &restoreFolder)
{
    // Kinds are compared as numbers, so every kind whose value is at most DietCalendar's goes to
    // restoreFolder and every larger one to UserDataFolder; extractRestored relies on this by
    // passing each pass's lowest kind.
    return std::uint16_t(kind) <= std::uint16_t(TFileKind::DietCalendar) ? restoreFolder : UserDataFolder();
}

TBackupRestoreDlg::TBackupRestoreDlg(TBackupMode mode, QWidget *opener)
    : TDialogFrame(QStringLiteral("BackupRestoreDlg"), opener)
    , ImgBackup(new TPlainLabel(Body()))
    , ImgExport(new TPlainLabel(Body()))
    , PanelSource(new QWidget(Body()))
    , LblSourceDescr(new TPlainLabel(PanelSource))
    , LblSourceFile(new TPlainLabel(PanelSource))
    , FEBackupFile(new TFileNameEdit(PanelSource))
    , PanelTarget(new QWidget(Body()))
    , LblTarget(new TPlainLabel(PanelTarget))
    , DERestoreFolder(new TDirectoryEdit(PanelTarget))
    , CBOverwrite(new QCheckBox(QStringLiteral("Existierende Dateien überschreiben"), PanelTarget))
    , CBOpenFile(new QCheckBox(QStringLiteral("Die wiederhergestellte Datei öffnen"), PanelTarget))
    , LblCSVSeparator(new TPlainLabel(QStringLiteral("Feld-Trennzeichen beim CSV-Export:"), PanelTarget))
    , EditCSVSeparator(new QLineEdit(PanelTarget))
    , PanelFiles(new QWidget(Body()))
    , LblFiles(new TPlainLabel(PanelFiles))
    , CLBData(new TCheckListBox(PanelFiles))
    , SBUserdataAll(MakeSpeedButton(QStringLiteral("sbUserdataAll"), QStringLiteral("Alle"),
                                    QStringLiteral("Alle Einträge auswählen")))
    , SBUserdataNone(MakeSpeedButton(QStringLiteral("sbUserdataNone"), QStringLiteral("Keine"),
                                     QStringLiteral("Keinen Eintrag auswählen")))
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
    , m_mode(mode)
{
    const std::pair<QObject *, const char *> names[] = {
        {ImgBackup, "imgBackup"},         {ImgExport, "imgExport"},
        {PanelSource, "panelSource"},     {LblSourceDescr, "lblSourceDescr"},
        {LblSourceFile, "lblSourceFile"}, {FEBackupFile, "feBackupFile"},
        {PanelTarget, "panelTarget"},     {LblTarget, "lblTarget"},
        {DERestoreFolder, "deRestoreFolder"}, {CBOverwrite, "cbOverwrite"},
        {CBOpenFile, "cbOpenFile"},       {LblCSVSeparator, "lblCSVSeparator"},
        {EditCSVSeparator, "editCSVSeparator"}, {PanelFiles, "panelFiles"},
        {LblFiles, "lblFiles"},           {CLBData, "clbData"},
        {BtnOK, "btnOK"},                 {BtnCancel, "btnCancel"},
    };
    for (const auto &[object, name] : names)
        object->setObjectName(QString::fromLatin1(name));
    ImgBackup->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32, 32));
    ImgExport->setPixmap(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32, 32));
    // One character at most, so Separator returns an empty or single-character string.
    EditCSVSeparator->setMaxLength(1);
    BtnOK->setDefault(true);
    // The speed buttons are made without a parent and moved into PanelFiles here, beside the list
    // they act on.
    SBUserdataAll->setParent(PanelFiles);
    SBUserdataNone->setParent(PanelFiles);

    auto *source = new QVBoxLayout(PanelSource);
    source->setContentsMargins(0, 0, 0, 0);
    source->addWidget(LblSourceDescr);
    source->addWidget(LblSourceFile);
    auto *target = new QGridLayout(PanelTarget);
    target->setContentsMargins(0, 0, 0, 0);
    // Row 1 of the target grid is left empty; showMode puts FEBackupFile there in backup mode,
    // where the archive is the target.
    target->addWidget(LblTarget, 0, 0, 1, 2);
    target->addWidget(DERestoreFolder, 2, 0, 1, 2);
    target->addWidget(CBOverwrite, 3, 0, 1, 2);
    target->addWidget(CBOpenFile, 4, 0, 1, 2);
    target->addWidget(LblCSVSeparator, 5, 0);
    target->addWidget(EditCSVSeparator, 5, 1);
    target->setColumnStretch(0, 1);
    auto *files = new QGridLayout(PanelFiles);
    files->setContentsMargins(0, 0, 0, 0);
    files->addWidget(LblFiles, 0, 0);
    files->addWidget(CLBData, 1, 0, 3, 1);
    files->addWidget(SBUserdataAll, 1, 1);
    files->addWidget(SBUserdataNone, 2, 1);
    files->setRowStretch(3, 1);
    auto *pictures = new QVBoxLayout;
    pictures->addWidget(ImgBackup);
    pictures->addWidget(ImgExport);
    pictures->addStretch();
    auto *panels = new QVBoxLayout;
    panels->addWidget(PanelSource);
    panels->addWidget(PanelTarget);
    panels->addWidget(PanelFiles, 1);
    auto *layout = new QHBoxLayout(Body());
    layout->addLayout(pictures);
    layout->addLayout(panels, 1);
    resize(420, 440);

    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);
    connect(CLBData, &TCheckListBox::OnClickCheck, this, [this] { CLBDataClickCheck(); });
    // Each button sets every row at once, then re-runs CLBDataClickCheck, since the checked count
    // and the open-file box depend on the rows.
    for (QToolButton *button : {SBUserdataAll, SBUserdataNone}) {
        ConnectCheckedCommand(*button, *this, [this, button] {
            CLBData->SetAllChecked(button == SBUserdataAll);
            CLBDataClickCheck();
        });
    }
    // A changed archive may need relisting and also changes the OK rule; a changed folder changes
    // only the OK rule.
    connect(FEBackupFile, &TBrowseEdit::OnChange, this, [this] { FEBackupFileChange(); });
    connect(DERestoreFolder, &TBrowseEdit::OnChange, this, [this] { CLBDataClickCheck(); });
    // showMode runs last because it moves and fills the widgets built above.
    showMode();
}

QString TBackupRestoreDlg::HelpTopic() const
{
    static const QString topics[] = {QStringLiteral("Dlg_Backup"), QStringLiteral("Dlg_Restore"),
                                     QStringLiteral("Dlg_Export")};
    // Indexed by the mode's integer value, like the arrays in showMode, so each array must follow
    // TBackupMode's order: backup, restore, export.
    return topics[int(m_mode)];
}

void TBackupRestoreDlg::showMode()
{
    const bool backup = m_mode == TBackupMode::Backup;
    const bool restore = m_mode == TBackupMode::Restore;
    const bool exporting = m_mode == TBackupMode::Export;
    static const char *captions[] = {"Dateien sichern", "Dateien wiederherstellen", "Datenbank exportieren"};
    setWindowTitle(QString::fromUtf8(captions[int(m_mode)]));
    ImgBackup->setVisible(!exporting);
    ImgExport->setVisible(exporting);
    LblSourceDescr->setText(restore ? QStringLiteral("Sicherungsdatei:") : QStringLiteral("Rezeptdatei:"));
    LblSourceFile->setVisible(!restore);
    LblSourceFile->setText(Settings.Current_FileName);
    auto *targetGrid = static_cast<QGridLayout *>(PanelTarget->layout());
    // The archive is the target of a backup but the source of a restore, so FEBackupFile moves
    // between the panels by mode; in export mode it goes to the source panel and is hidden below.
    if (backup) {
        targetGrid->addWidget(FEBackupFile, 1, 0, 1, 2);
    } else {
        PanelSource->layout()->addWidget(FEBackupFile);
    }
    if (restore) {
        // Below the archive: why it offers nothing to restore.
        PanelSource->layout()->removeWidget(LblSourceFile);
        PanelSource->layout()->addWidget(LblSourceFile);
        LblSourceFile->setWordWrap(true);
    }
    FEBackupFile->setVisible(!exporting);
    DERestoreFolder->setVisible(!backup);
    DERestoreFolder->setToolTip(restore ? QStringLiteral("Dateien in diesen Ordner wiederherstellen")
                                        : QStringLiteral("Daten in diesen Ordner exportieren"));
    static const char *fileLabels[] = {"Zu sichernde Dateien:", "Wiederherzustellende Dateien:",
                                       "Zu exportierende Daten:"};
    LblFiles->setText(QString::fromUtf8(fileLabels[int(m_mode)]));
    static const char *listHints[] = {"Dateien auswählen, die gesichert werden sollen",
                                      "Dateien auswählen, die wiederhergestellt werden sollen",
                                      "Daten auswählen, die exportiert werden sollen"};
    CLBData->setToolTip(PlainToolTip(QString::fromUtf8(listHints[int(m_mode)])));
    static const char *targets[] = {"Sicherungsdatei:", "Wiederherstellen nach:", "Exportordner:"};
    LblTarget->setText(QString::fromUtf8(targets[int(m_mode)]));
    if (backup) {
        FEBackupFile->SetDefaultExt(QStringLiteral(".zip"));
        FEBackupFile->SetDialogTitle(QStringLiteral("Dateien sichern"));
        FEBackupFile->SetFilter(QStringLiteral("Sicherungs-Dateien (*.zip)|*.zip|Alle Dateien (*.*)|*.*"));
    } else if (restore) {
        FEBackupFile->SetDefaultExt(QStringLiteral("rez"));
        FEBackupFile->SetDialogTitle(QStringLiteral("Rezeptdatei wiederherstellen"));
        FEBackupFile->SetFilter(QStringLiteral("Rezeptdatei (*.rez)|*.rez|Alle Dateien (*.*)|*.*"));
    }
    CBOverwrite->setVisible(!backup);
    // The open-file box starts hidden; CLBDataClickCheck shows it in restore mode once a recipe
    // entry is checked.
    CBOpenFile->setVisible(false);
    LblCSVSeparator->setVisible(exporting);
    EditCSVSeparator->setVisible(exporting);
    // The restore list is filled by ListArchiveEntries instead, once the archive has been read.
    if (!restore)
        FillKindList();
    CLBDataClickCheck();
}

void TBackupRestoreDlg::FillKindList()
{
    CLBData->clear();
    // In backup and export modes no row has an entry name, so CheckedEntryNames returns an empty
    // list there.
    m_entryNames.clear();
    const bool exporting = m_mode == TBackupMode::Export;
    // The row orders of both lists; each row's item object is its kind, which every check and read
    // method below uses.
    static const std::uint16_t backupOrder[] = {1, 2, 4, 8, 16, 32, 64, 128, 256};
    static const std::uint16_t exportOrder[] = {1, 2, ExportPersonsKind, ExportDealersKind, 16, 4};
    const auto add = [this, exporting](std::uint16_t kind) {
        // Tips and diet calendar rows appear only when their file exists, in both modes that fill
        // this list.
        if (kind == 4 && !fileExists(Settings.TippsTricks_FileName))
            return;
        if (kind == 8 && !fileExists(Settings.Dietlist_FileName))
            return;
        // The two documents need the document builders.
        if (exporting
            && ((kind == 4 && !DocumentSlots().BuildTipsDocument)
                || (kind == 16 && !DocumentSlots().BuildUnitTableDocument)))
            return;
        const TKindTexts &texts = textsOf(kind);
        CLBData->AddItem(QString::fromUtf8(exporting ? texts.Export : texts.Backup), kind);
    };
    if (exporting) {
        for (const std::uint16_t kind : exportOrder)
            add(kind);
    } else {
        for (const std::uint16_t kind : backupOrder)
            add(kind);
    }
}

void TBackupRestoreDlg::ListArchiveEntries(const QStringList &entryNames, const QString &problem)
{
    if (m_mode == TBackupMode::Restore) {
        LblSourceFile->setText(problem);
        LblSourceFile->setVisible(!problem.isEmpty());
    }
    CLBData->clear();
    m_entryNames.clear();
    for (const QString &name : entryNames) {
        const TFileKinds kinds = GetFileKind(name);
        // Names of no known kind get neither a row nor an entry name, which keeps m_entryNames
        // parallel to the rows.
        if (!kinds)
            continue;
        const TKindTexts &texts = textsOf(std::uint16_t(kinds.toInt()));
        // Entries of a kind with a prefix show it before their name, others only the kind's backup
        // caption; the row's kind is texts.Kind, the looked-up row's value.
        CLBData->AddItem(texts.RestorePrefix ? QString::fromUtf8(texts.RestorePrefix) + name
                                             : QString::fromUtf8(texts.Backup),
                         texts.Kind);
        m_entryNames.append(name);
    }
    CLBDataClickCheck();
}

void TBackupRestoreDlg::SetCheckedKinds(std::uint32_t kinds)
{
    for (int row = 0; row < CLBData->count(); ++row)
        CLBData->SetChecked(row, (std::uint32_t(CLBData->ItemObject(row)) & kinds) != 0);
    CLBDataClickCheck();
}

std::uint32_t TBackupRestoreDlg::GetCheckedKinds() const
{
    // ORs the kinds of checked rows, so two checked restore entries of one kind give a single bit.
    std::uint32_t kinds = 0;
    for (int row = 0; row < CLBData->count(); ++row) {
        if (CLBData->Checked(row))
            kinds |= std::uint32_t(CLBData->ItemObject(row));
    }
    return kinds;
}

bool TBackupRestoreDlg::IsKindChecked(std::uint32_t kind) const
{
    for (int row = 0; row < CLBData->count(); ++row) {
        // Compares for equality, not by bit, so only a row of exactly that kind counts.
        if (CLBData->Checked(row) && std::uint32_t(CLBData->ItemObject(row)) == kind)
            return true;
    }
    return false;
}

int TBackupRestoreDlg::CheckedCount() const
{
    return CLBData->CheckedCount();
}

QStringList TBackupRestoreDlg::GetBackupFiles() const
{
    QStringList files;
    for (int row = 0; row < CLBData->count(); ++row) {
        if (!CLBData->Checked(row))
            continue;
        // Unchecked rows, kinds without a source file and files that do not exist are left out, so
        // the list can be shorter than the checked count.
        const QString file = BackupSourceFile(TFileKind(CLBData->ItemObject(row)));
        if (fileExists(file))
            files.append(file);
    }
    return files;
}

QStringList TBackupRestoreDlg::CheckedEntryNames() const
{
    QStringList names;
    // Bounded by both counts, so where m_entryNames is empty the result is empty.
    for (int row = 0; row < CLBData->count() && row < m_entryNames.size(); ++row) {
        if (CLBData->Checked(row))
            names.append(m_entryNames.at(row));
    }
    return names;
}

QList<std::uint16_t> TBackupRestoreDlg::CheckedExportKinds() const
{
    QList<std::uint16_t> kinds;
    for (int row = 0; row < CLBData->count(); ++row) {
        if (CLBData->Checked(row))
            kinds.append(std::uint16_t(CLBData->ItemObject(row)));
    }
    return kinds;
}

QString TBackupRestoreDlg::ArchiveName() const
{
    return FEBackupFile->FileName();
}

void TBackupRestoreDlg::SetArchiveName(const QString &fileName)
{
    FEBackupFile->SetText(fileName);
}

QString TBackupRestoreDlg::TargetFolder() const
{
    return DERestoreFolder->Folder();
}

void TBackupRestoreDlg::SetTargetFolder(const QString &folder)
{
    DERestoreFolder->SetText(folder);
}

bool TBackupRestoreDlg::Overwrite() const
{
    return CBOverwrite->isChecked();
}

void TBackupRestoreDlg::SetOverwrite(bool overwrite)
{
    CBOverwrite->setChecked(overwrite);
}

QString TBackupRestoreDlg::Separator() const
{
    return EditCSVSeparator->text();
}

void TBackupRestoreDlg::SetSeparator(QChar separator)
{
    EditCSVSeparator->setText(QString(separator));
}

bool TBackupRestoreDlg::OpenRestoredDatabase() const
{
    // The box counts only while visible, so a tick left over after the recipe entry was unchecked
    // opens nothing.
    return CBOpenFile->isVisibleTo(this) && CBOpenFile->isChecked();
}

void TBackupRestoreDlg::CLBDataClickCheck()
{
    if (m_mode == TBackupMode::Restore)
        CBOpenFile->setVisible(IsKindChecked(std::uint32_t(TFileKind::RecipeDatabase)));
    // OK needs at least one checked row and, by mode, an archive name for a backup, an existing
    // archive file and a target folder for a restore, or a target folder for an export.
    const bool anyChecked = CheckedCount() > 0;
    bool enabled = false;
    switch (m_mode) {
    case TBackupMode::Backup:
        enabled = !FEBackupFile->Text().isEmpty() && anyChecked;
        break;
    case TBackupMode::Restore:
        enabled = fileExists(FEBackupFile->FileName()) && !DERestoreFolder->Text().isEmpty() && anyChecked;
        break;
    case TBackupMode::Export:
        enabled = !DERestoreFolder->Text().isEmpty() && anyChecked;
        break;
    }
    BtnOK->setEnabled(enabled);
}

void TBackupRestoreDlg::FEBackupFileChange()
{
    // Only the restore dialog signals, which RunRestoreCommand answers by re-reading the archive;
    // every mode then rechecks OK.
    if (m_mode == TBackupMode::Restore)
        Q_EMIT ArchiveChanged();
    CLBDataClickCheck();
}
