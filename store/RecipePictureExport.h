#pragma once

#include "model/Identifier.h"
#include "platform/BoundedPicture.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

class TRecipe;
class TRecipeImage;

// Every export that writes recipe pictures (exchange texts, HTML pages'
// pictures, the picture export) takes them through here: a picture kept as
// JPEG bytes as it is, any other decoded alone within its own bound and
// encoded, one at a time (TRecipeImage::JpegFileImage). A picture that cannot
// be written is named in the export's message, never passed over as written.

// The recipes whose picture an export could not write, each once, and why:
// the machine had not the memory to read or encode it (OutOfMemory; only
// memory refuses a picture to its encoder), or it cannot be read.
class TPicturesLeftOut
{
public:
    void Add(const TRecipe &recipe, TPictureRefusal why = TPictureRefusal::Unreadable);
    void Clear()
    {
        m_names.clear();
        m_outOfMemory.clear();
        m_recipes.clear();
    }
    [[nodiscard]] bool IsEmpty() const { return m_names.isEmpty(); }
    [[nodiscard]] const QStringList &Names() const { return m_names; }
    // "Das Bild des Rezepts "…" konnte nicht exportiert werden, weil …", or
    // for several "Die Bilder von 12 Rezepten …: "…", "…" ... und 2 weitere",
    // a sentence for each cause.
    [[nodiscard]] QString Text() const;
    // The export's message: made ("Die Datei "…" wurde erstellt") and that
    // not with all pictures, then Text().
    [[nodiscard]] QString MessageAfter(const QString &made) const;

private:
    QStringList m_names;
    // Those of m_names the machine had not the memory for.
    QStringList m_outOfMemory;
    QSet<TItemID> m_recipes;
};

// Ends an output that left pictures out: made and the names as an error.
// False, and nothing shown, when every picture is in.
bool ReportPicturesLeftOut(const TPicturesLeftOut &leftOut, const QString &made);

// The quality of a recipe's picture written as a file of its own.
inline constexpr int RecipePictureFileQuality = 100;

// "Das Bild des Rezepts "…" konnte nicht exportiert werden, weil der
// Arbeitsspeicher dafür nicht ausreicht." where why is OutOfMemory, else
// "…, weil es nicht gelesen werden kann (…)."
[[nodiscard]] QString PictureNotWrittenText(const QString &recipeName,
                                            TPictureRefusal why = TPictureRefusal::Unreadable);

// Pictures still waiting in the open database file are read first, so that
// an export carries them; false when they cannot be.
[[nodiscard]] bool CompleteRecipePictures(TRecipe &recipe);

// The picture of the recipe as a JPEG file image of quality; empty, and the
// recipe named in leftOut with the cause, when it cannot be written.
[[nodiscard]] QByteArray RecipePictureJpeg(const TRecipe &recipe, const TRecipeImage &picture, int quality,
                                           TPicturesLeftOut &leftOut);

// Writes the picture of the recipe into the JPEG file at path
// through a temporary file; false when the file cannot be written. A picture
// that cannot be made is named in leftOut, and no file is written for it.
[[nodiscard]] bool WriteRecipePictureFile(const TRecipe &recipe, const TRecipeImage &picture, const QString &path,
                                          TPicturesLeftOut &leftOut);
