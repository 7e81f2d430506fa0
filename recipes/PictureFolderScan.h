#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The files of a folder and all its sub-folders of the picture kinds the
// program reads (platform/BoundedPicture.h), judged by extension; names
// beginning with "." are left out.
[[nodiscard]] QStringList PictureFolderFiles(const QString &folder);

// The picture decoded at thumbnail size, 96 pixels high; a null image when the
// file cannot be decoded.
[[nodiscard]] QImage LoadFolderThumbnail(const QString &fileName);
