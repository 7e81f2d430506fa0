/*
 * Lets the master-data editors pick a picture file and read it into an image, make a 16 x 16
 * symbol from a picture, and save an image as a bitmap file. The data-module overloads only pass
 * on the module's own dialog request, so the chosen file name stays in that request for the next
 * call. Each failure is reported here; callers learn of it only through false or through nothing
 * being written.
 */
#include "foods/PictureFiles.h"

#include "model/PictureRoutines.h"
#include "platform/AtomicFile.h"
#include "store/Data.h"
#include "store/FileDialogPresets.h"
#include "store/DatabaseFileNames.h"
#include "util/FileRoutines.h"
#include "util/PromptService.h"

#include <QPainter>

bool OpenPictureFile(TData &data, QImage &picture, QSize box)
{
    // The module's request is passed by reference, so the file chosen here is the one its next
    // picture dialog starts from.
    return OpenPictureFile(data.OpenPicDlg(), picture, box);
}

bool OpenPictureFile(TFileDialogRequest &request, QImage &picture, QSize box)
{
    if (!PromptService().OpenFileDialog(request))
        return false;
    StartPictureOpenIn(request, request.FileName);
    const TPictureRead read = ReadPictureFile(request.FileName, box);
    // A null picture marks a failed read; the refusal gives the cause, and the caller's picture
    // stays as it was.
    if (read.Picture.isNull()) {
        PromptService().ShowError(PictureFileRefusalText(request.FileName, read.Refusal));
        return false;
    }
    picture = read.Picture;
    return true;
}

QImage SymbolOnWhite(const QImage &picture)
{
    // RGB32 has no alpha channel, so the white fill shows wherever the drawn picture is
    // transparent.
    QImage onWhite(picture.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter painter(&onWhite);
    painter.drawImage(0, 0, picture);
    painter.end();
    // Aspect ratio is ignored, so a 32 x 16 picture is squeezed to 16 x 16 rather than padded.
    return onWhite.scaled(PictureSymbolSize, PictureSymbolSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void SaveBitmapFile(TData &data, const QImage &image, const QString &name)
{
    SaveBitmapFile(data.SavePicDlg(), image, name);
}

void SaveBitmapFile(TFileDialogRequest &request, const QImage &image, const QString &name)
{
    // With an empty name the previous file name stays as the proposal.
    if (!name.isEmpty())
        request.FileName = ProposedPictureFile(request.FileName, name);
    if (!PromptService().SaveFileDialog(request))
        return;
    // A cancelled dialog returns without a message; only a write that is not Written is reported.
    if (WriteFileAtomically(request.FileName, EncodePicture(image, false)) != FileWriteResult::Written)
        PromptService().ShowError(FileSaveErrorText(request.FileName));
}

QString ProposedPictureFile(const QString &previousFile, const QString &name)
{
    // The folder keeps its trailing slash; "C:/Bilder/alt.bmp" with "Brot" gives
    // "C:/Bilder/Brot.bmp", and a previous name without '/' gives the bare name.
    const qsizetype slash = previousFile.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash >= 0 ? previousFile.left(slash + 1) : QString();
    return folder + ReplaceFileExtension(RemoveInvalidFileNameChars(name), QStringLiteral(".bmp"));
}

QString FileSaveErrorText(const QString &fileName)
{
    return QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.").arg(fileName);
}
