/*
 * Builds the starting requests for the program's open and save dialogs for recipe files and
 * pictures; each preset function returns a fresh request, and StartPictureOpenIn moves a picture
 * dialog's starting folder.
 */
#include "FileDialogPresets.h"

#include "platform/BoundedPicture.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString &recipeFileFilter()
{
    // Description and pattern alternate between the '|' separators; the open and save presets
    // share this filter and differ in title and overwrite prompt.
    static const QString filter = QStringLiteral("Rezeptdateien (*.rez)|*.rez|Alle Dateien (*.*)|*.*");
    return filter;
}

}

TFileDialogRequest OpenDialogPreset()
{
    return {.Title = QStringLiteral("Rezeptdatei öffnen"), .Filter = recipeFileFilter(), .OverwritePrompt = false};
}

TFileDialogRequest SaveDialogPreset()
{
    return {.Title = QStringLiteral("Rezeptdatei speichern"), .Filter = recipeFileFilter(), .OverwritePrompt = true};
}

TFileDialogRequest OpenPictureDialogPreset()
{
    return {.Title = QStringLiteral("Bild laden"),
            // The file dialog starts at home where this folder is missing.
            .InitialDir = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
            .Filter = PictureFilesFilter() + QStringLiteral("|Alle Dateien (*.*)|*.*"),
            .OverwritePrompt = false};
}

TFileDialogRequest SavePictureDialogPreset()
{
    return {.Title = QStringLiteral("Bild speichern"),
            .Filter = QStringLiteral("JPEG-Bilder (*.jpg)|*.jpg|PNG-Bilder (*.png)|*.png|Bitmaps (*.bmp)|*.bmp"),
            .DefaultExt = QStringLiteral("jpg"),
            .OverwritePrompt = true};
}

void StartPictureOpenIn(TFileDialogRequest &open, const QString &picture)
{
    // A proposal the user never confirmed has no folder of its own.
    if (QFileInfo(picture).isAbsolute())
        open.InitialDir = QFileInfo(picture).absolutePath();
}
