#pragma once

#include "GalleryWindows.h"

#include "app/BackupRestoreDlg.h"

// The backup, restore and export dialog on the sample database.
TGalleryWindow BackupRestoreGallery(TBackupMode mode, const QString &name);
