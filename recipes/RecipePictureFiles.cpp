/*
 * Picks the folder and file name for exporting a recipe picture and writes the picture there,
 * reporting errors through the prompt service. The folder comes from the picture-open dialog, the
 * proposed name from the recipe name, and the file is written atomically after the save dialog
 * confirms it.
 */
#include "recipes/RecipePictureFiles.h"

#include "platform/AtomicFile.h"
#include "store/Data.h"
#include "store/ExportFileNames.h"
#include "store/RecipePictureExport.h"
#include "util/PromptService.h"

#include <QFileInfo>

namespace {

const QString DefaultPictureName = QStringLiteral("Rezeptbild");

} // namespace

QString PictureFolder(TData &data)
{
    const TFileDialogRequest &open = data.OpenPicDlg();
    if (!open.FileName.isEmpty())
        return QFileInfo(open.FileName).absolutePath();
    return open.InitialDir;
}

QString ProposedPictureExport(const QString &folder, const QString &recipeName)
{
    QString name = CleanExportName(recipeName, QString());
    // A name of dots only would name the folder itself or the one above it.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.isEmpty())
        name = DefaultPictureName;
    name += QStringLiteral(".jpg");
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

QString ExportRecipePicture(TData &data, const QByteArray &jpeg, TPictureRefusal whyNot, const QString &recipeName)
{
    if (jpeg.isEmpty()) {
        PromptService().ShowError(PictureNotWrittenText(recipeName, whyNot));
        return {};
    }
    const QString folder = PictureFolder(data);
    TFileDialogRequest &request = data.SavePicDlg();
    // The save dialog starts where pictures were last opened from, not where the last one was
    // saved.
    request.InitialDir = folder;
    request.FileName = ProposedPictureExport(folder, recipeName);
    if (!PromptService().SaveFileDialog(request))
        return {};
    // Any result other than Written counts as a failure and yields an empty name.
    if (WriteFileAtomically(request.FileName, jpeg) != FileWriteResult::Written) {
        PromptService().ShowError(QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.")
                                      .arg(request.FileName));
        return {};
    }
    return request.FileName;
}
