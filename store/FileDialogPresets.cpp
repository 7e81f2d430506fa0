#include "FileDialogPresets.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The user's pictures folder, else the home folder; never the folder the program was started from.
QString picturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

const QString &recipeFileFilter()
{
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
            .InitialDir = picturesFolder(),
            .Filter = QStringLiteral("Bilder (*.jpg;*.jpeg;*.png;*.bmp;*.gif;*.tif;*.tiff;*.tga)|"
                                     "*.jpg;*.jpeg;*.png;*.bmp;*.gif;*.tif;*.tiff;*.tga|Alle Dateien (*.*)|*.*"),
            .OverwritePrompt = false};
}

TFileDialogRequest SavePictureDialogPreset()
{
    return {.Title = QStringLiteral("Bild speichern"),
            .Filter = QStringLiteral("JPEG-Bilder (*.jpg)|*.jpg|PNG-Bilder (*.png)|*.png|Bitmaps (*.bmp)|*.bmp"),
            .DefaultExt = QStringLiteral("jpg"),
            .OverwritePrompt = true};
}

void StartPictureOpenBesideSaved(TFileDialogRequest &open, const QString &savedPicture)
{
    // A proposal the user never confirmed has no folder of its own.
    if (QFileInfo(savedPicture).isAbsolute())
        open.InitialDir = QFileInfo(savedPicture).absolutePath();
}

void RememberPictureFolder(TFileDialogRequest &open)
{
    if (QFileInfo(open.FileName).isAbsolute())
        open.InitialDir = QFileInfo(open.FileName).absolutePath();
}
