/*
 * Builds a gallery entry that opens the backup, restore or export dialog in the given mode, with
 * each mode's controls prefilled. The captured mode is used when the gallery runs the lambda. The
 * lambda makes the sample recipe file the current database, creates the dialog and fills the
 * fields that mode shows. For restore, it first writes a real zip into a temporary folder, so the
 * entry list is read back from an archive that exists on disk.
 */
#include "ControlLookup.h"
#include "BackupRestoreGallery.h"

#include "TestEnvironment.h"

#include "app/BackupRestore.h"
#include "controls/FileNameEdit.h"
#include "store/Data.h"
#include "store/ZipArchive.h"
#include "util/Settings.h"

#include <QCheckBox>
#include <QLineEdit>

TGalleryWindow BackupRestoreGallery(TBackupMode mode, const QString &name)
{
    return {name, QSize(), [mode](TGalleryContext &context) -> std::unique_ptr<QWidget> {
                // Set before anything else, because the restore case below packs this same file
                // into the archive.
                Settings.Current_FileName = context.SampleFile(QStringLiteral("rez"));
                auto dialog = std::make_unique<TBackupRestoreDlg>(mode, nullptr);
                const QString archive = TestEnvironment::makeTempFolder(QStringLiteral("galerie-sicherung"))
                                        + QStringLiteral("/Sicherung.zip");
                switch (mode) {
                case TBackupMode::Backup:
                    ControlNamed<TFileNameEdit>(*dialog, "feBackupFile").SetText(archive);
                    dialog->SetCheckedKinds(0xFFFF);
                    break;
                case TBackupMode::Restore: {
                    TZipArchive &zip = context.Data.ZipMaster();
                    zip.SetArchiveName(archive);
                    (void)zip.AddFiles({Settings.Current_FileName, context.SampleFile(QStringLiteral("leb"))});
                    ControlNamed<TFileNameEdit>(*dialog, "feBackupFile").SetText(archive);
                    ControlNamed<TDirectoryEdit>(*dialog, "deRestoreFolder")
                        .SetText(QStringLiteral("/home/anna/Rezepte"));
                    // Only the restorable entries read back from the archive just written are
                    // listed, so the rows match real archive content.
                    dialog->ListArchiveEntries(ReadRestoreEntries(zip, archive).Restorable);
                    dialog->SetCheckedKinds(1);
                    break;
                }
                case TBackupMode::Export:
                    ControlNamed<TDirectoryEdit>(*dialog, "deRestoreFolder")
                        .SetText(QStringLiteral("/home/anna/Export"));
                    ControlNamed<QLineEdit>(*dialog, "editCSVSeparator").setText(QStringLiteral(";"));
                    ControlNamed<QCheckBox>(*dialog, "cbOverwrite").setChecked(true);
                    dialog->SetCheckedKinds(0xFFFF);
                    break;
                }
                return dialog;
            }};
}
