#include "PictureFolderScan.h"

#include "model/PictureRoutines.h"
#include "platform/BoundedPicture.h"
#include "recipes/RecLogFolderModel.h"
#include "util/FileRoutines.h"

#include <QFileInfo>

QStringList PictureFolderFiles(const QString &folder)
{
    QStringList pictures;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return pictures;
    QList<FolderSizeEntry> files;
    GetFolderSize(folder, QStringLiteral("*.*"), FolderSizeOption::ListFiles, files);
    for (const FolderSizeEntry &file : files) {
        if (PictureFileSuffixes().contains(QFileInfo(file.path).suffix().toLower()))
            pictures.append(file.path);
    }
    return pictures;
}

QImage LoadFolderThumbnail(const QString &fileName)
{
    constexpr int Height = TRecLogFolderModel::ThumbnailHeight;
    // Fitted while decoding where the format can, which keeps a folder of
    // camera pictures quick and small; a panorama wider than the box is
    // widened again below.
    const QImage fitted = ReadPictureFile(fileName, QSize(8 * Height, Height));
    const int width = TRecLogFolderModel::ThumbnailWidth(fitted.size());
    if (fitted.isNull() || width <= 0)
        return {};
    if (fitted.size() == QSize(width, Height))
        return fitted;
    return fitted.scaled(width, Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
