#include "Data.h"

#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/BusyCursor.h"
#include "store/CookML.h"
#include "store/ExchangeImport.h"
#include "store/MealMaster.h"
#include "store/RezKonv.h"
#include "store/XmlTextWriter.h"
#include "platform/BinaryReader.h"
#include "platform/WholeFileCaps.h"
#include "platform/BinaryWriter.h"
#include "util/ConstantTables.h"
#include "util/ProgressScope.h"
#include "util/PromptService.h"
#include "util/WindowServices.h"

#include <QFile>
#include <QFileInfo>

#include <new>
#include <optional>

namespace {

bool isRezKonv(TRecipeFormat kind)
{
    return kind == TRecipeFormat::RezKonv || kind == TRecipeFormat::RezKonvEnglish;
}

bool hasReader(TRecipeFormat kind)
{
    return kind == TRecipeFormat::CookML || kind == TRecipeFormat::MealMaster || isRezKonv(kind);
}

// The frame around every reader: busy pointer, one update bracket, and the
// database's recipe groups in the target list, so that group names of the text
// find the existing groups. Read answers false when it refused the text. An
// import stopped at a cap or by a failed allocation is a read error, with the
// reason in errorText, and leaves none of its recipes in the target.
template<typename Read>
TFileResult runReader(TExchangeImport &import, const TRecipeGroupList &databaseGroups, TProgressBox *progressBar,
                      QString &errorText, int &droppedPictures, Read read)
{
    droppedPictures = 0;
    TBusyCursor busy;
    TRecipeList &target = import.Target();
    TUpdateBracket<TRecipeList> bracket(target);
    if (TRecipeGroupList *groups = target.Groups(); groups && groups != &databaseGroups)
        groups->Assign(databaseGroups);
    if (progressBar)
        progressBar->ProcessMessages();
    const int before = target.Count();
    bool complete = false;
    try {
        complete = read();
        import.ReadDone();
    } catch (const std::bad_alloc &) {
        import.Stop(ReadOutOfMemorySentence());
    }
    if (!import.Stopped()) {
        droppedPictures = import.DroppedPictures();
        return complete ? TFileResult::Success : TFileResult::ReadError;
    }
    errorText = import.StopText();
    while (target.Count() > before)
        target.Delete(target.Count() - 1);
    return TFileResult::ReadError;
}

// An import of a file that gave no recipe says why.
TFileResult noteNothingFound(TFileResult result, const TExchangeImport &import, int before, TRecipeFormat kind,
                             QString &errorText)
{
    if (result != TFileResult::Success || import.Target().Count() > before || !errorText.isEmpty())
        return result;
    // Both RezKonv readers are named as the one format.
    const TRecipeFormat named = isRezKonv(kind) ? TRecipeFormat::RezKonv : kind;
    errorText = QStringLiteral("In der Datei wurde kein Rezept im Format %1 gefunden.")
                    .arg(RecipeFormatName(named).Name);
    return result;
}

}

namespace {

// Hands each recipe to write, with a progress box for more than one; false
// when the user cancelled.
template<typename Write>
bool writeEach(const std::vector<TRecipe *> &recipes, Write write)
{
    std::optional<TProgressScope> progress;
    if (recipes.size() > 1)
        progress.emplace(QStringLiteral("Rezepte exportieren"), int(recipes.size()));
    for (TRecipe *recipe : recipes) {
        write(*recipe);
        if (!progress)
            continue;
        TProgressBox &box = progress->Box();
        box.StepIt();
        box.SetText(recipe->Name());
        box.ProcessMessages();
        if (box.Cancelled())
            return false;
    }
    return true;
}

// A CookML document is written as UTF-8 bytes straight away: a large export
// never holds its text a second time as lines.
bool writeCookML(TXmlTextWriter &text, const std::vector<TRecipe *> &recipes, TPicturesLeftOut &leftOut)
{
    WriteCookMLStart(text);
    const bool complete = writeEach(recipes, [&text, &leftOut](TRecipe &recipe) {
        if (!CompleteRecipePictures(recipe))
            leftOut.Add(recipe);
        WriteCookMLRecipe(text, recipe, leftOut);
    });
    WriteCookMLEnd(text);
    return complete;
}

// Room for a typical recipe without pictures, so the buffer rarely grows.
constexpr qsizetype ExpectedCookMLBytesPerRecipe = 1536;

}

bool TData::ExportRecipesToText(QStringList &Lines, const std::vector<TRecipe *> &Recipes, TRecipeFormat Kind,
                                TExportSections Sections)
{
    Lines.clear();
    m_exportPicturesLeftOut.Clear();
    if (Kind == TRecipeFormat::CookML) {
        TXmlTextWriter text;
        const bool complete = writeCookML(text, Recipes, m_exportPicturesLeftOut);
        Lines = QString::fromUtf8(text.Bytes()).split(QStringLiteral("\r\n"));
        Lines.removeLast();
        return complete;
    }
    return writeEach(Recipes, [&](const TRecipe &recipe) {
        if (Kind == TRecipeFormat::MealMaster)
            WriteMealMasterRecipe(Lines, recipe, Sections);
        else if (Kind == TRecipeFormat::RezKonv)
            WriteRezKonvRecipe(Lines, recipe, Sections);
    });
}

TFileResult TData::ExportRecipesToFile(const QString &FileName, const std::vector<TRecipe *> &Recipes,
                                       TRecipeFormat Kind, TExportSections Sections)
{
    if (Kind == TRecipeFormat::CookML) {
        m_exportPicturesLeftOut.Clear();
        TXmlTextWriter text(qsizetype(Recipes.size()) * ExpectedCookMLBytesPerRecipe);
        if (!writeCookML(text, Recipes, m_exportPicturesLeftOut))
            return TFileResult::CannotCreate;
        return BinaryWriter::saveFile(FileName, text.Bytes()) ? TFileResult::Success : TFileResult::WriteError;
    }
    QStringList lines;
    if (!ExportRecipesToText(lines, Recipes, Kind, Sections))
        return TFileResult::CannotCreate;
    return SaveExchangeLines(FileName, lines) ? TFileResult::Success
                                                                             : TFileResult::WriteError;
}

TFileResult TData::ImportRecipesFromText(const QStringList &Lines, TRecipeFormat Kind, TRecipeList &Target,
                                         const QString &RecipeGroupName, const QString &Source,
                                         TImportOptions Options, TProgressBox *ProgressBar)
{
    if (Lines.isEmpty() || !hasReader(Kind))
        return TFileResult::WrongKind;
    qint64 textSize = 0;
    for (const QString &line : Lines)
        textSize += line.size() + 1;
    TExchangeImport import(Target, RecipeGroupName, Source, Options, ProgressBar, textSize);
    m_importErrorText.clear();
    return runReader(import, RecipeGroups(), ProgressBar, m_importErrorText, m_importDroppedPictures, [&] {
        if (Kind == TRecipeFormat::MealMaster)
            ReadMealMasterText(Lines, import);
        else if (isRezKonv(Kind))
            ReadRezKonvText(Lines, Kind == TRecipeFormat::RezKonvEnglish, import);
        else
            m_importErrorText = ReadCookMLText(Lines, import);
        return m_importErrorText.isEmpty();
    });
}

TFileResult TData::ImportRecipesFromFile(const QString &FileName, TRecipeFormat Kind, TProgressBox *ProgressBar,
                                         TImportOptions Options, const QString &Source,
                                         const QString &RecipeGroupName, TRecipeList &Target)
{
    m_importErrorText.clear();
    if (!QFileInfo(FileName).isFile())
        return TFileResult::Missing;
    if (Kind == TRecipeFormat::MealMaster || isRezKonv(Kind))
        return importLineFile(FileName, Kind, ProgressBar, Options, Source, RecipeGroupName, Target);
    const std::optional<QByteArray> read = BinaryReader::readFile(FileName, WholeFileCaps::RecipeCollection);
    if (!read)
        return TFileResult::ReadError;
    const QByteArray &bytes = *read;
    // Counting the lines of a large file is a pass of its own, made only for the progress box.
    if (ProgressBar)
        ProgressBar->SetMax(int(ExchangeLineCount(bytes) / 10));
    if (bytes.isEmpty() || !hasReader(Kind))
        return TFileResult::WrongKind;
    TExchangeImport import(Target, RecipeGroupName, Source, Options, ProgressBar, bytes.size());
    const int before = Target.Count();
    // A CookML document is read in its declared encoding.
    const TFileResult result =
        runReader(import, RecipeGroups(), ProgressBar, m_importErrorText, m_importDroppedPictures, [&] {
        m_importErrorText = ReadCookMLFile(bytes, import);
        return m_importErrorText.isEmpty();
    });
    return noteNothingFound(result, import, before, Kind, m_importErrorText);
}

// Read in pieces: a large collection's file is never held whole.
TFileResult TData::importLineFile(const QString &FileName, TRecipeFormat Kind, TProgressBox *ProgressBar,
                                  TImportOptions Options, const QString &Source, const QString &RecipeGroupName,
                                  TRecipeList &Target)
{
    QFile file;
    if (!BinaryReader::openRegularFile(file, FileName))
        return TFileResult::ReadError;
    TExchangeLineSource lines(file);
    if (lines.ReadFailed())
        return TFileResult::ReadError;
    if (ProgressBar)
        ProgressBar->SetMax(int(lines.Count() / 10));
    if (lines.IsEmpty())
        return TFileResult::WrongKind;
    TExchangeImport import(Target, RecipeGroupName, Source, Options, ProgressBar, file.size());
    const int before = Target.Count();
    const TFileResult result =
        runReader(import, RecipeGroups(), ProgressBar, m_importErrorText, m_importDroppedPictures, [&] {
        if (isRezKonv(Kind))
            ReadRezKonvText(lines, Kind == TRecipeFormat::RezKonvEnglish, import);
        else
            ReadMealMasterText(lines, import);
        return !lines.ReadFailed();
    });
    return noteNothingFound(result, import, before, Kind, m_importErrorText);
}
