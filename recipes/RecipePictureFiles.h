#pragma once

#include "platform/BoundedPicture.h"

#include <QByteArray>
#include <QString>

class TData;

// Recipe pictures read from and written to files by the recipe editor and the
// recipe picture dialog, through the data module's picture dialogs.

// The folder pictures were last opened from: that of the picture-open dialog's
// file, else the folder it starts in.
[[nodiscard]] QString PictureFolder(TData &data);
// The file a recipe picture is proposed to be exported as: the folder, then the
// recipe name without the characters a file name may not hold, control
// characters and leading dots ("Rezeptbild" when nothing is left), then ".jpg".
// The name never leads out of the folder.
[[nodiscard]] QString ProposedPictureExport(const QString &folder, const QString &recipeName);
// Asks for the file with the proposal and writes the picture's JPEG file
// image there (TRecipeImage::JpegFileImage of RecipePictureFileQuality); an
// empty one is reported with whyNot, the cause JpegFileImage told, and so is
// a failed write. The written file, or empty when there was no picture, the
// user cancelled or writing failed.
QString ExportRecipePicture(TData &data, const QByteArray &jpeg, TPictureRefusal whyNot, const QString &recipeName);
