/*
 * Finds the picture files of a folder tree and decodes them as thumbnails for the folder view.
 * PictureFolderFiles keeps only the folder walk's files whose lower-cased extension is a readable
 * picture kind. LoadFolderThumbnail decodes each picture into a box of thumbnail height and up to
 * eight times as wide, then brings it to the width the folder model derives.
 * FolderPicturesLeftOutText words how many pictures were left out.
 */
#include "PictureFolderScan.h"

#include "model/PictureRoutines.h"
#include "platform/BoundedPicture.h"
#include "platform/PictureBudget.h"
#include "recipes/RecLogFolderModel.h"
#include "util/FileRoutines.h"

#include <QFileInfo>

QList<FolderSizeEntry> PictureFolderFiles(const QString &folder)
{
    QList<FolderSizeEntry> pictures;
    // An empty path or one that is not a folder gives an empty list without walking anything.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return pictures;
    QList<FolderSizeEntry> files;
    GetFolderSize(folder, QStringLiteral("*.*"), FolderSizeOption::ListFiles, files);
    for (const FolderSizeEntry &file : files) {
        // Extensions are lower-cased before the lookup, so "JPG" and "jpg" count alike.
        if (PictureFileSuffixes().contains(QFileInfo(file.path).suffix().toLower()))
            pictures.append(file);
    }
    return pictures;
}

QString FolderPicturesLeftOutText(int count)
{
    // Allowance >> 20 turns the byte allowance into whole megabytes, rounding down: 268435456
    // bytes give 256.
    return QStringLiteral("%1 Bilder des Ordners werden nicht angezeigt, weil sie zu groß sind (%2) oder die Bilder "
                          "des Ordners zusammen mehr Arbeitsspeicher bräuchten als das Achtfache ihrer Dateien und "
                          "%3 MB.")
        .arg(count)
        .arg(PictureSizeLimitText())
        .arg(TPictureBudget::Allowance >> 20);
}

QImage LoadFolderThumbnail(const QString &fileName, bool *tooLarge)
{
    constexpr int Height = TRecLogFolderModel::ThumbnailHeight;
    // Fitted while decoding where the format can, which keeps a folder of
    // camera pictures quick and small; a panorama wider than the box is
    // widened again below.
    const TPictureRead read = ReadPictureFile(fileName, QSize(8 * Height, Height));
    // tooLarge is optional; when given it is always written, and it is true only when the refusal
    // was TooLarge.
    if (tooLarge)
        *tooLarge = read.Refusal == TPictureRefusal::TooLarge;
    const QImage &fitted = read.Picture;
    const int width = TRecLogFolderModel::ThumbnailWidth(fitted.size());
    // A failed decode, or a size for which the model gives no positive width, yields a null image.
    if (fitted.isNull() || width <= 0)
        return {};
    // Already at the exact target size, so no second scaling is done.
    if (fitted.size() == QSize(width, Height))
        return fitted;
    // The aspect ratio is ignored because the target width already comes from the fitted size.
    return fitted.scaled(width, Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
