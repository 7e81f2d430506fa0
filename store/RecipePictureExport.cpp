#include "store/RecipePictureExport.h"

#include "model/Recipe.h"
#include "model/RecipeImage.h"
#include "platform/AtomicFile.h"
#include "platform/GermanFormat.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/TextRoutines.h"

namespace {

const QString Unreadable = QStringLiteral("(zu groß, beschädigt oder in einem unbekannten Format)");

} // namespace

void TPicturesLeftOut::Add(const TRecipe &recipe)
{
    if (m_recipes.contains(recipe.ID()))
        return;
    m_recipes.insert(recipe.ID());
    m_names.append(recipe.Name());
}

QString PictureNotWrittenText(const QString &recipeName)
{
    return QStringLiteral("Das Bild des Rezepts \"%1\" konnte nicht exportiert werden, weil es nicht gelesen werden "
                          "kann %2.")
        .arg(recipeName, Unreadable);
}

QString TPicturesLeftOut::Text() const
{
    if (m_names.size() == 1)
        return PictureNotWrittenText(m_names.front());
    QStringList quoted;
    for (const QString &name : m_names)
        quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
    return QStringLiteral("Die Bilder von %1 Rezepten konnten nicht exportiert werden, weil sie nicht gelesen werden "
                          "können %2: %3")
        .arg(GermanFormat::numberGrouped(double(m_names.size()), 0))
        .arg(Unreadable, ShortenedList(quoted, QStringLiteral(", ")));
}

QString TPicturesLeftOut::MessageAfter(const QString &made) const
{
    return made + QStringLiteral(", aber nicht mit allen Bildern.\n\n") + Text();
}

bool ReportPicturesLeftOut(const TPicturesLeftOut &leftOut, const QString &made)
{
    if (leftOut.IsEmpty())
        return false;
    PromptService().ShowError(leftOut.MessageAfter(made));
    return true;
}

bool CompleteRecipePictures(TRecipe &recipe)
{
    return recipe.PicturesLoaded()
           || recipe.LoadFromRecipeFile(Settings.Current_FileName, TRecipe::ReadPictures) == TFileResult::Success;
}

QByteArray RecipePictureJpeg(const TRecipe &recipe, const TRecipeImage &picture, int quality,
                             TPicturesLeftOut &leftOut)
{
    QByteArray bytes = picture.JpegFileImage(quality);
    if (bytes.isEmpty())
        leftOut.Add(recipe);
    return bytes;
}

bool WriteRecipePictureFile(const TRecipe &recipe, const TRecipeImage &picture, const QString &path,
                            TPicturesLeftOut &leftOut)
{
    if (path.isEmpty())
        return false;
    const QByteArray bytes = RecipePictureJpeg(recipe, picture, RecipePictureFileQuality, leftOut);
    return bytes.isEmpty() || WriteFileAtomically(path, bytes) == FileWriteResult::Written;
}
