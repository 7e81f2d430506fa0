#pragma once

#include "util/FileRoutines.h"

#include <QImage>
#include <QString>
#include <QList>

// The files of a folder and all its sub-folders of the picture kinds the
// program reads (platform/BoundedPicture.h), judged by extension; names
// beginning with "." are left out, and the folder walk's rules hold: no
// symbolic link is followed and a file is listed once (util/FileRoutines.h).
[[nodiscard]] QList<FolderSizeEntry> PictureFolderFiles(const QString &folder);

// The picture decoded at thumbnail size, 96 pixels high; a null image when the
// file cannot be decoded, which tooLarge tells where it is too large.
[[nodiscard]] QImage LoadFolderThumbnail(const QString &fileName, bool *tooLarge = nullptr);

// "<count> Bilder des Ordners werden nicht angezeigt, weil sie zu groß sind
// (…) oder …": the pictures of a folder left out as too large, alone or together.
[[nodiscard]] QString FolderPicturesLeftOutText(int count);
