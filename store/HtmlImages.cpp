/*
 * Writes the pictures that the HTML pages link to into the Images sub-folder of the export folder:
 * recipe main pictures, origin flags, rating and difficulty bars, group pictures and symbols, the
 * plan's date and recipe symbols, and the fitted title picture. Each writer first makes the folder
 * through ImagesFolder and returns false when it cannot. File names come from the same THTML name
 * methods the page writers use, so links and files agree. Several writers combine their results
 * with &=, so one failed file makes the result false while the remaining files are still written.
 */
#include "store/Html.h"

#include "model/MenuList.h"
#include "model/Origin.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeImage.h"
#include "model/RecipeGroup.h"
#include "platform/BinaryWriter.h"
#include "store/HtmlParts.h"
#include "util/ImageRoutines.h"
#include "util/ListEntryPainting.h"

#include <QFileInfo>
#include <QPainter>

using namespace HtmlParts;

namespace {

// This size serves both as the size hint for reading the title picture and as the exact canvas
// size of Titelbild.jpg.
constexpr QSize TitlePictureBox{400, 300};

// A white bar picture of the given size painted by draw.
template<typename Draw>
QImage barPicture(int width, int height, Draw &&draw)
{
    // RGB888 has no alpha, so the white fill becomes the bar's background in the JPEG.
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    draw(painter, QRect(0, 0, width, height));
    return picture;
}

bool writeJpegWhenMissing(const QImage &picture, const QString &path)
{
    // An existing file counts as written and is not replaced, so a shared bar or flag is made once
    // per folder, even by an earlier export.
    return QFileInfo::exists(path) || SaveAsJPEG(picture, path);
}

bool writeBitmap(const QImage &picture, const QString &path)
{
    return BinaryWriter::saveFile(path, EncodePicture(picture, false));
}

QString pathIn(const QString &images, const QString &fileName)
{
    return ExportFilePath(images, fileName);
}

} // namespace

bool THTML::WriteMainPicture(TRecipe &Recipe, const QString &Images)
{
    // A picture that cannot be completed is listed as left out but does not fail the export, hence
    // true. A recipe without a main picture also returns true.
    if (!CompleteRecipePictures(Recipe)) {
        m_picturesLeftOut.Add(Recipe);
        return true;
    }
    const TRecipeImage *picture = Recipe.MainImage();
    return !picture
           || WriteRecipePictureFile(Recipe, *picture, pathIn(Images, RecipeFileName(Recipe) + QStringLiteral(".jpg")),
                                     m_picturesLeftOut);
}

bool THTML::WriteRecipeImages(TRecipe &Recipe, const QString &Folder)
{
    const QString images = ImagesFolder(Folder);
    if (images.isEmpty())
        return false;
    bool ok = WriteMainPicture(Recipe, images);
    // The flag takes the origin's file name, the same file that WriteRecipeData links as a 16 by
    // 16 image.
    if (const TOrigin *origin = Recipe.Origin(); origin && !origin->Flag().isNull())
        ok &= writeJpegWhenMissing(origin->Flag(), pathIn(images, OriginFileName(*origin) + QStringLiteral(".jpg")));
    // A rating of 0 gets no bar. Rating 7 writes Rating7.jpg at 100 by 10, the width barRow gives
    // rating images, and skills use 50 by 10.
    if (const int rating = Recipe.Rating(); rating != 0)
        ok &= writeJpegWhenMissing(
            barPicture(100, 10, [rating](QPainter &p, const QRect &r) { DrawRating(p, r, rating, 0); }),
            pathIn(images, QStringLiteral("Rating%1.jpg").arg(rating)));
    if (const int skill = Recipe.Skill(); skill != 0)
        ok &= writeJpegWhenMissing(
            barPicture(50, 10, [skill](QPainter &p, const QRect &r) { DrawSkill(p, r, skill, 0); }),
            pathIn(images, QStringLiteral("Skill%1.jpg").arg(skill)));
    return ok;
}

bool THTML::WriteGroupImage(const TRecipeGroup &Group, const QString &Folder)
{
    if (!Group.HasPicture())
        return true;
    const QString images = ImagesFolder(Folder);
    return !images.isEmpty()
           && SaveAsJPEG(Group.Picture(),
                         pathIn(images, QStringLiteral("GRP_") + GroupFileName(Group) + QStringLiteral(".jpg")));
}

bool THTML::WriteMenuImages(const TMenuList &MenuList, const QImage &DateSymbol, const QImage &RecipeSymbol,
                            const QString &Folder)
{
    const QString images = ImagesFolder(Folder);
    if (images.isEmpty())
        return false;
    bool ok = true;
    for (int i = 0; i < MenuList.Count(); ++i) {
        TRecipe *recipe = MenuList.Items(i)->Recipe();
        if (!recipe)
            continue;
        ok &= WriteMainPicture(*recipe, images);
        const TRecipeGroup *group = recipe->MainGroup();
        const QString symbolPath = group ? pathIn(images, GroupFileName(*group) + QStringLiteral(".bmp")) : QString();
        // A group shared by several plan entries has its symbol written once, because the
        // existence check skips later entries. The icon is first made opaque RGB32 with a white
        // background.
        if (group && !group->Icon().isNull() && !QFileInfo::exists(symbolPath)) {
            QImage symbol = group->Icon().convertToFormat(QImage::Format_RGB32);
            ReplaceBackgroundColor(symbol, Qt::white);
            ok &= writeBitmap(symbol, symbolPath);
        }
    }
    // Null symbols are skipped, and symbols that are given are rewritten on each call.
    if (!DateSymbol.isNull())
        ok &= writeBitmap(DateSymbol, pathIn(images, QStringLiteral("date.bmp")));
    if (!RecipeSymbol.isNull())
        ok &= writeBitmap(RecipeSymbol, pathIn(images, QStringLiteral("recipe.bmp")));
    return ok;
}

bool THTML::WriteTitleImage(const QString &PictureFile, const QString &Folder)
{
    const QString images = ImagesFolder(Folder);
    if (images.isEmpty())
        return false;
    const QImage source = ReadPictureFile(PictureFile, TitlePictureBox).Picture;
    if (source.isNull())
        return false;
    // CopyPictureFitted places the read picture onto the fixed 400 by 300 canvas.
    QImage fitted(TitlePictureBox, QImage::Format_RGB32);
    CopyPictureFitted(source, fitted);
    return SaveAsJPEG(fitted, pathIn(images, QStringLiteral("Titelbild.jpg")));
}
