#pragma once

#include "controls/DialogFrame.h"
#include "util/FileKinds.h"

#include <QStringList>

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class TCheckListBox;
class TDirectoryEdit;
class TFileNameEdit;

enum class TBackupMode : std::uint8_t { Backup = 0, Restore = 1, Export = 2 };

// The export's own kinds beside the file kinds.
inline constexpr std::uint16_t ExportPersonsKind = 512;
inline constexpr std::uint16_t ExportDealersKind = 1024;

// Backing up the data files, restoring them from an archive and exporting the
// database, one dialog in three modes. Each list entry carries its kind.
class TBackupRestoreDlg : public TDialogFrame {
    Q_OBJECT
public:
    TBackupRestoreDlg(TBackupMode mode, QWidget *opener);

    [[nodiscard]] TBackupMode Mode() const { return m_mode; }
    [[nodiscard]] QString HelpTopic() const override;

    // The backup or export entries; the tips and the diet calendar only while their files exist.
    void FillKindList();
    // One entry for each archive entry of a backup kind, unticked; a problem
    // with the archive is shown below it.
    void ListArchiveEntries(const QStringList &entryNames, const QString &problem = {});
    void SetCheckedKinds(std::uint32_t kinds);
    [[nodiscard]] std::uint32_t GetCheckedKinds() const;
    [[nodiscard]] bool IsKindChecked(std::uint32_t kind) const;
    [[nodiscard]] int CheckedCount() const;
    // The existing source files of the ticked backup entries.
    [[nodiscard]] QStringList GetBackupFiles() const;
    // The archive entry names of the ticked restore entries.
    [[nodiscard]] QStringList CheckedEntryNames() const;
    // The kinds of the ticked export entries, in list order.
    [[nodiscard]] QList<std::uint16_t> CheckedExportKinds() const;

    // The backup archive: written by a backup, read by a restore.
    [[nodiscard]] QString ArchiveName() const;
    void SetArchiveName(const QString &fileName);
    // The folder a restore or an export writes into, and whether it writes over files there.
    [[nodiscard]] QString TargetFolder() const;
    void SetTargetFolder(const QString &folder);
    [[nodiscard]] bool Overwrite() const;
    void SetOverwrite(bool overwrite);
    // The export's CSV separator; empty when the user cleared it.
    [[nodiscard]] QString Separator() const;
    void SetSeparator(QChar separator);
    // A restore opens the restored database afterwards.
    [[nodiscard]] bool OpenRestoredDatabase() const;

Q_SIGNALS:
    // The restore's archive name changed in the file edit.
    void ArchiveChanged();

private:
    QLabel *ImgBackup;
    QLabel *ImgExport;
    QWidget *PanelSource;
    QLabel *LblSourceDescr;
    QLabel *LblSourceFile;
    TFileNameEdit *FEBackupFile;
    QWidget *PanelTarget;
    QLabel *LblTarget;
    TDirectoryEdit *DERestoreFolder;
    QCheckBox *CBOverwrite;
    QCheckBox *CBOpenFile;
    QLabel *LblCSVSeparator;
    QLineEdit *EditCSVSeparator;
    QWidget *PanelFiles;
    QLabel *LblFiles;
    TCheckListBox *CLBData;
    QToolButton *SBUserdataAll;
    QToolButton *SBUserdataNone;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void showMode();
    void CLBDataClickCheck();
    void FEBackupFileChange();

    TBackupMode m_mode;
    QStringList m_entryNames; // per row in restore mode
};

// The file a backup takes for the kind; empty for kinds without one.
[[nodiscard]] QString BackupSourceFile(TFileKind kind);
// Where a restore writes the kind: the chosen folder for the database's own
// files, else the per-user data folder.
[[nodiscard]] QString RestoreTargetFolder(TFileKind kind, const QString &restoreFolder);
