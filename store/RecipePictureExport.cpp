/*
 * Collects recipes whose pictures could not be exported and turns them into German messages, split
 * into unreadable pictures and out-of-memory cases. RecipePictureJpeg and WriteRecipePictureFile
 * record each failure in a TPicturesLeftOut. ReportPicturesLeftOut shows the collected text after
 * the export's own success message.
 */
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
const QString OutOfMemory = QStringLiteral("weil der Arbeitsspeicher dafür nicht ausreicht");

// The sentence for one recipe, or the count and the names of several and why.
QString leftOutSentence(const QStringList &names, const QString &one, const QString &why)
{
    // With one name, the caller's single-recipe sentence is used. Otherwise the sentence gives the
    // count, the reason and the quoted names shortened by ShortenedList.
    if (names.size() == 1)
        return one;
    QStringList quoted;
    for (const QString &name : names)
        quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
    return QStringLiteral("Die Bilder von %1 Rezepten konnten nicht exportiert werden, %2: %3")
        .arg(GermanFormat::numberGrouped(double(names.size()), 0), why, ShortenedList(quoted, QStringLiteral(", ")));
}

} // namespace

void TPicturesLeftOut::Add(const TRecipe &recipe, TPictureRefusal why)
{
    // A recipe is counted once by identifier; later refusals for it, even with another reason, are
    // dropped.
    if (m_recipes.contains(recipe.ID()))
        return;
    m_recipes.insert(recipe.ID());
    m_names.append(recipe.Name());
    if (why == TPictureRefusal::OutOfMemory)
        m_outOfMemory.append(recipe.Name());
}

QString PictureNotWrittenText(const QString &recipeName, TPictureRefusal why)
{
    if (why == TPictureRefusal::OutOfMemory)
        return QStringLiteral("Das Bild des Rezepts \"%1\" konnte nicht exportiert werden, %2.")
            .arg(recipeName, OutOfMemory);
    return QStringLiteral("Das Bild des Rezepts \"%1\" konnte nicht exportiert werden, weil es nicht gelesen werden "
                          "kann %2.")
        .arg(recipeName, Unreadable);
}

QString TPicturesLeftOut::Text() const
{
    // Unreadable names are all names minus the out-of-memory ones, with one occurrence removed per
    // out-of-memory entry. Each recorded recipe is therefore counted in just one of the two
    // sentences.
    QStringList unreadable = m_names;
    for (const QString &name : m_outOfMemory)
        unreadable.removeOne(name);
    QStringList sentences;
    if (!unreadable.isEmpty())
        sentences << leftOutSentence(unreadable, PictureNotWrittenText(unreadable.front()),
                                     QStringLiteral("weil sie nicht gelesen werden können ") + Unreadable);
    if (!m_outOfMemory.isEmpty())
        sentences << leftOutSentence(m_outOfMemory,
                                     PictureNotWrittenText(m_outOfMemory.front(), TPictureRefusal::OutOfMemory),
                                     OutOfMemory);
    return sentences.join(QStringLiteral("\n\n"));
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
    // Pictures not yet in memory are read from the current database file. True only when they are
    // already loaded or that read succeeds.
    return recipe.PicturesLoaded()
           || recipe.LoadFromRecipeFile(Settings.Current_FileName, TRecipe::ReadPictures) == TFileResult::Success;
}

QByteArray RecipePictureJpeg(const TRecipe &recipe, const TRecipeImage &picture, int quality,
                             TPicturesLeftOut &leftOut)
{
    TPictureRefusal whyNot = TPictureRefusal::None;
    QByteArray bytes = picture.JpegFileImage(quality, &whyNot);
    // An empty result is the refusal; whyNot is passed on so Text can say why.
    if (bytes.isEmpty())
        leftOut.Add(recipe, whyNot);
    return bytes;
}

bool WriteRecipePictureFile(const TRecipe &recipe, const TRecipeImage &picture, const QString &path,
                            TPicturesLeftOut &leftOut)
{
    if (path.isEmpty())
        return false;
    const QByteArray bytes = RecipePictureJpeg(recipe, picture, RecipePictureFileQuality, leftOut);
    // An unconvertible picture counts as done, since it is already recorded in leftOut. False only
    // for an empty path or a failed write.
    return bytes.isEmpty() || WriteFileAtomically(path, bytes) == FileWriteResult::Written;
}
