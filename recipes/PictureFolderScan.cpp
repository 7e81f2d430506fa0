#include "PictureFolderScan.h"

#include "recipes/RecLogFolderModel.h"
#include "util/FileRoutines.h"

#include <QFileInfo>
#include <QImageReader>
#include <QSet>

QStringList PictureFolderFiles(const QString &folder)
{
    QStringList pictures;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return pictures;
    QSet<QString> readable;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        readable.insert(QString::fromLatin1(format).toLower());
    QList<FolderSizeEntry> files;
    GetFolderSize(folder, QStringLiteral("*.*"), FolderSizeOption::ListFiles, files);
    for (const FolderSizeEntry &file : files) {
        if (readable.contains(QFileInfo(file.path).suffix().toLower()))
            pictures.append(file.path);
    }
    return pictures;
}

QImage LoadFolderThumbnail(const QString &fileName)
{
    QImageReader reader(fileName);
    const QSize size = reader.size();
    const int width = TRecLogFolderModel::ThumbnailWidth(size);
    if (width <= 0) {
        // A format that tells no size before decoding: the whole picture, then scaled.
        const QImage whole = reader.read();
        const int wholeWidth = TRecLogFolderModel::ThumbnailWidth(whole.size());
        if (whole.isNull() || wholeWidth <= 0)
            return {};
        return whole.scaled(wholeWidth, TRecLogFolderModel::ThumbnailHeight, Qt::IgnoreAspectRatio,
                            Qt::SmoothTransformation);
    }
    // Decoding at the small size keeps a folder of camera pictures quick and small.
    reader.setScaledSize(QSize(width, TRecLogFolderModel::ThumbnailHeight));
    return reader.read();
}
