#include "Data.h"

#include "model/FileHeader.h"
#include "model/FoodList.h"
#include "model/Origin.h"
#include "model/PersonList.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "model/ScaleUnitList.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundFileWriter.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/FileLink.h"
#include "platform/FileRanges.h"
#include "platform/PictureBudget.h"
#include "platform/QtOutOfMemory.h"
#include "store/BusyCursor.h"
#include "store/DatabaseFileNames.h"
#include "util/FileRoutines.h"
#include "util/WindowServices.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <new>
#include <optional>

namespace {

constexpr int FoodTableNameWidth = 255;
const QString FoodTableExtension = QStringLiteral(".leb");
// Bytes gathered before they go to the file.
constexpr qint64 WriteChunk = 1 << 20;

// The main window's progress bar, shown while the object lives.
class TProgressShown
{
public:
    TProgressShown()
    {
        if (TMainWindowServices *main = WindowServices().MainWindow)
            main->SetProgressVisible(true);
    }
    ~TProgressShown()
    {
        if (TMainWindowServices *main = WindowServices().MainWindow)
            main->SetProgressVisible(false);
    }
    TProgressShown(const TProgressShown &) = delete;
    TProgressShown &operator=(const TProgressShown &) = delete;
};

// A section after the recipes is read only when at least two bytes remain.
bool sectionFollows(const BinaryReader &reader)
{
    return reader.pos() < reader.size() - 1;
}

// The file's groups are dropped: every recipe gets the named group, or none
// when no name is given or the list has no room for another group.
void replaceGroups(TRecipeList &recipes, const QString &groupName, const QString &source)
{
    TRecipeGroup *group = nullptr;
    if (!groupName.isEmpty() && recipes.Groups()) {
        group = recipes.Groups()->Add();
        if (group)
            group->SetName(groupName);
    }
    for (int i = 0; i < recipes.Count(); ++i) {
        TRecipe &recipe = *recipes.Items(i);
        if (group)
            recipe.AddGroup(group);
        else
            recipe.ClearGroups();
        if (!source.isEmpty())
            recipe.SetSource(source);
    }
}

// The size, size field included, of the picture block a recipe read without
// its pictures has in the file; none when the file does not hold one there.
std::optional<qint64> storedPictureBlockSize(FileRanges &file, const TRecipe &recipe)
{
    const qint64 position = recipe.PictureBlockPosition();
    if (position < FileHeaderSize)
        return std::nullopt;
    const std::optional<std::int32_t> size = file.readInt32(position);
    if (!size || *size < 0 || *size > file.size() - position - 4)
        return std::nullopt;
    return 4 + qint64(*size);
}

bool samePath(const QString &first, const QString &second)
{
    const QString canonical = QFileInfo(first).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(second).canonicalFilePath();
}

// The previous database as "<file>.old"; false when no copy could be made, an
// older copy then staying as it was. A save only ever replaces the database,
// so a second name keeps its bytes without copying them; a copy where the
// file system refuses links.
bool copyBackup(const QString &fileName)
{
    const QString backup = fileName + QStringLiteral(".old");
    return LinkFileAtomically(fileName, backup) || CopyFileAtomically(fileName, backup);
}

}

TFileResult TData::LoadRecipeFile(const QString &fileName, TRecipeList &recipes, TPersonList *persons,
                                  const QString &groupName, const QString &source, TImportOptions options,
                                  TDatabaseReadFlags flags)
{
    m_readOutOfMemory = false;
    m_listsEmptiedForMemory = false;
    if (!QFileInfo(fileName).isFile())
        return TFileResult::Missing;
    TBusyCursor busy;
    TProgressShown progress;
    m_unreadSections.clear();
    // The lists the file's sections replace keep nothing of an earlier
    // database, also when the file does not give their section.
    bool groupsRead = false;
    bool originsRead = false;
    bool personsRead = false;
    const auto emptyUnreadLists = [&] {
        if (!groupsRead && options.testFlag(TImportOption::RecipeGroups) && recipes.Groups())
            recipes.Groups()->Clear();
        if (!originsRead && recipes.Origins())
            recipes.Origins()->Clear();
        if (!personsRead && persons)
            persons->Clear();
    };
    // A section that cannot be read costs it and every section after it.
    const auto lost = [this, &emptyUnreadLists](const char *sections) {
        emptyUnreadLists();
        m_unreadSections = QString::fromUtf8(sections);
        return TFileResult::SectionUnreadable;
    };
    // Until the recipes are read, a failure leaves every list as it was.
    bool listsChanged = false;
    try {
        // Taken before the read: a file replaced meanwhile then differs from it.
        const std::optional<FileStamp> stamp = FileStampOf(fileName);
        // Read forward in pieces with ordinary reads, the next one on a worker
        // meanwhile, never whole in memory: a file another program cuts short
        // meanwhile reads short, which the sections report.
        std::optional<BinaryReader> file = BinaryReader::openFile(fileName);
        if (!file)
            return TFileResult::ReadError;
        BinaryReader &reader = *file;
        const TPictureBudget pictures(QFileInfo(fileName).size());
        const QByteArray header = reader.readBytes(FileHeaderSize);
        if (!reader.ok())
            return TFileResult::ReadError;
        if (!IsRecipeFileHeader(header))
            return TFileResult::WrongKind;
        const QString version = HeaderVersion(header, FileKind::Recipes).left(6);
        // The name of the food table the database was saved with.
        if (VersionAtLeast(version, QLatin1StringView("1.45")) && !reader.skip(FoodTableNameWidth + 1))
            return TFileResult::ReadError;
        // Recipes read without their pictures fetch them from the current
        // database file later, so only that list may be read so.
        const bool withPictures = flags.testFlag(TDatabaseRead::Pictures) || &recipes != m_recipes.get();
        const std::uint8_t readFlags = TRecipe::ReadData | (withPictures ? TRecipe::ReadPictures : 0);
        listsChanged = true;
        const bool recipesRead = recipes.LoadFromStream(reader, readFlags, version);
        recipes.SetSourceStamp(stamp);
        // Before 4.00 the persons are named in the recipe section.
        personsRead = VersionBelow(version, QLatin1StringView("4.00"));

        // Events stay off for the sections after the recipes, however the reading ends.
        TUpdateBracket bracket(recipes);
        if (!recipesRead)
            return lost("die Rezepte nach den gelesenen, die Rezeptgruppen, die Herkunftsländer und die Personen");
        if (options.testFlag(TImportOption::RecipeGroups) && recipes.Groups() && sectionFollows(reader)) {
            if (!recipes.Groups()->LoadFromStream(reader, version))
                return lost("die Rezeptgruppen, die Herkunftsländer und die Personen");
            groupsRead = true;
        } else {
            if (sectionFollows(reader)) {
                TRecipeGroupList dropped;
                dropped.LoadFromStream(reader, version);
            }
            replaceGroups(recipes, groupName, source);
        }
        if (recipes.Origins() && sectionFollows(reader)) {
            if (!recipes.Origins()->LoadFromStream(reader, version))
                return lost("die Herkunftsländer und die Personen");
            originsRead = true;
        }
        if (!personsRead && persons) {
            if (!persons->LoadFromStream(reader, version))
                return lost("die Personen");
            personsRead = true;
        }
        emptyUnreadLists();
        if (recipes.ScaleUnits() && sectionFollows(reader) && flags.testFlag(TDatabaseRead::ScaleUnits)
            && !recipes.ScaleUnits()->LoadFromStream(reader, version))
            return lost("die Maßeinheiten");
        if (VersionBelow(version, QLatin1StringView("1.30")))
            recipes.ConvertOldGroupIndexes();
        if (pictures.Exceeded()) {
            m_unreadSections = QStringLiteral("Bilder, weil ") + PicturesOverBudgetText();
            return TFileResult::SectionUnreadable;
        }
        return TFileResult::Success;
    } catch (const std::bad_alloc &) {
        // Out of memory the file is not damaged, and nothing of it is taken:
        // the lists the read had begun to replace are emptied.
        m_readOutOfMemory = true;
        if (listsChanged) {
            groupsRead = originsRead = personsRead = false;
            recipes.Clear();
            emptyUnreadLists();
            m_listsEmptiedForMemory = true;
        }
        return TFileResult::ReadError;
    }
}

void TData::SetDatabaseFileName(const QString &fileName)
{
    Settings.Current_FileName = fileName;
    if (TMainWindowServices *main = WindowServices().MainWindow)
        main->UpdateCaption();
    if (TFoodTableServices *foodTable = WindowServices().FoodTable)
        foodTable->UpdateCaption();
}

TFileResult TData::OpenDatabase(const QString &fileName, TRecipeList &recipes, bool unitsFromFile, bool refresh)
{
    // Another database read beside the open one keeps what lies outside its
    // recipes to itself: the open database's persons and units stay.
    const bool current = &recipes == m_recipes.get();
    TDatabaseReadFlags flags;
    if (unitsFromFile && current)
        flags |= TDatabaseRead::ScaleUnits;
    if (Settings.AutoLoadImages)
        flags |= TDatabaseRead::Pictures;
    const TFileResult result = LoadRecipeFile(fileName, recipes, current ? m_personList.get() : m_impPersonList.get(),
                                              QString(), QString(), TImportOption::RecipeGroups, flags);
    // A file that is no readable database is turned away before any list
    // changes, so the open database stays as it was: name, content and state.
    // One that ran out of memory part-way leaves an empty, unnamed database.
    const bool taken = result == TFileResult::Success || result == TFileResult::SectionUnreadable;
    if (!refresh || (!taken && !m_listsEmptiedForMemory))
        return result;

    // The food table's dialogs worked on the database that goes.
    if (TFoodTableServices *foodTable = WindowServices().FoodTable)
        foodTable->EndDialogs();
    SetRecipesModified(false);
    SetDatabaseFileName(taken ? fileName : QString());
    if (taken)
        m_documentStamps.Note(fileName, recipes.SourceStamp());
    // What could not be read would be gone with the first save: the file as it
    // is goes beside it first.
    m_damagedDatabase = result == TFileResult::SectionUnreadable ? fileName : QString();
    m_keptOriginal.clear();
    RecipesAdd();
    if (taken)
        openDatabaseFoodTable(ReplaceFileExtension(fileName, FoodTableExtension));
    const QString log = DatabaseUserFileName(fileName, QStringLiteral(".log"));
    if (taken && QFileInfo::exists(ProgramWideLogFileName()) && !QFileInfo::exists(log))
        MigrateRecipeLog(log);
    if (TMainWindowServices *main = WindowServices().MainWindow) {
        main->UpdateCaption();
        main->UpdateListColumns();
        main->RepaintStatusBar();
        main->FillFilterLists();
        RebuildAttributeMenus();
        if (main->SearchMode())
            main->SetSearchMode(false);
        else
            main->ComboFiltGroupChange();
        main->UpdateModifiedState();
    }
    return result;
}

bool TData::LoadAllRecipeDetails(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return true;
    TMainWindowServices *main = WindowServices().MainWindow;
    if (main)
        main->SetProgressMax(m_recipes->Count());
    bool result = true;
    const TPictureBudget pictures(QFileInfo(fileName).size());
    for (int i = 0; i < m_recipes->Count(); ++i) {
        TRecipe &recipe = *m_recipes->Items(i);
        if (!recipe.PicturesLoaded() && int(recipe.LoadFromRecipeFile(fileName, TRecipe::ReadPictures)) > 3)
            result = false;
        if (main)
            main->SetProgressPosition(i);
    }
    return result && !pictures.Exceeded();
}

TFileResult TData::SaveDatabase(const QString &fileName, TRecipeList &recipes, bool withUnits, bool keepModified,
                                bool backup)
{
    m_foodTableFailedAlone = false;
    // Without its copy the previous database would be lost, so nothing is written.
    // A damaged database is kept as it was read, whatever the backup setting,
    // and later saves leave that copy alone.
    const bool damaged = !m_damagedDatabase.isEmpty() && SameFilePath(fileName, m_damagedDatabase);
    const bool originalKept = !m_keptOriginal.isEmpty() && SameFilePath(fileName, m_keptOriginal);
    if ((damaged || (backup && !originalKept)) && QFileInfo::exists(fileName) && !copyBackup(fileName))
        return TFileResult::CannotCreate;
    if (damaged) {
        m_keptOriginal = m_damagedDatabase;
        m_damagedDatabase.clear();
    }
    TBusyCursor busy;
    TProgressShown progress;

    // Pictures never loaded are taken as the current file stores them; that
    // file stays as it is until the new one replaces it. Each block is read as
    // its record is written; one the file no longer holds fails the write.
    const QString current = Settings.Current_FileName;
    FileRanges previous(current);
    const std::optional<QByteArray> previousHeader = previous.read(0, FileHeaderSize);
    // Another version of the file holds other bytes at the recipes' places.
    const bool previousIsDatabase = previousHeader && IsRecipeFileHeader(*previousHeader)
                                    && (!m_recipes->SourceStamp() || previous.stamp() == m_recipes->SourceStamp());
    QHash<const TRecipe *, qint64> storedBlocks;
    for (int i = 0; i < m_recipes->Count(); ++i) {
        const TRecipe *recipe = m_recipes->Items(i);
        if (recipe->PicturesLoaded())
            continue;
        const std::optional<qint64> size =
            previousIsDatabase ? storedPictureBlockSize(previous, *recipe) : std::nullopt;
        if (!size)
            return TFileResult::DependentNotWritten;
        storedBlocks.insert(recipe, *size);
    }
    QByteArray storedBlock;

    // Written in pieces, so that a large database is never whole in memory,
    // each piece while the next is made.
    BackgroundFileWriter file(fileName);
    TFileResult result = TFileResult::CannotCreate;
    bool qtMayHang = false;
    const bool wasModified = m_recipes->Modified();
    const bool unitsWereModified = m_scaleUnits->Modified();
    std::vector<TRecipeList::TRecordPlace> places;
    if (file.open()) try {
        BinaryWriter writer;
        writer.reserve(2 * WriteChunk);
        qint64 handedOn = 0;
        const auto flush = [&file, &handedOn](BinaryWriter &pending) {
            if (pending.size() >= WriteChunk) {
                handedOn += pending.size();
                // The memory of a written piece again: fresh memory costs a page fault each 4 KiB.
                pending.reuse(file.write(pending.take()));
                pending.reserve(2 * WriteChunk);
            }
            return handedOn;
        };
        writer.writeBytes(MakeFileHeader(ProgramFileVersion(), FileKind::Recipes));
        writer.writeShortString(ReplaceFileExtension(current, FoodTableExtension), FoodTableNameWidth);
        const TRecipeList::TSectionOutput output{
            [&](const TRecipe &recipe) {
                const qint64 size = storedBlocks.value(&recipe, 0);
                // An empty block is its size field alone, which was just read.
                static constexpr char EmptyBlock[4] = {};
                if (size == qint64(sizeof(EmptyBlock)))
                    return QByteArrayView(EmptyBlock, sizeof(EmptyBlock));
                storedBlock = previous.read(recipe.PictureBlockPosition(), size).value_or(QByteArray());
                // A block whose size field changed meanwhile is not the one that was checked.
                if (storedBlock.size() < 4 || qFromLittleEndian<std::int32_t>(storedBlock.constData()) != size - 4)
                    storedBlock.clear();
                return QByteArrayView(storedBlock);
            },
            flush};
        bool written = m_recipes->SaveToStream(writer, output, places);
        if (m_recipes->Groups())
            m_recipes->Groups()->SaveToStream(writer);
        if (m_recipes->Origins())
            written = m_recipes->Origins()->SaveToStream(writer) && written;
        m_personList->SaveToStream(writer);
        if (withUnits && m_recipes->ScaleUnits())
            written = m_recipes->ScaleUnits()->SaveToStream(writer) && written;
        if (written)
            file.write(writer.take());
        result = written && file.commit() ? TFileResult::Success : TFileResult::WriteError;
    } catch (const QtOutOfMemory &) {
        result = TFileResult::WriteError;
        qtMayHang = true;
    } catch (const std::bad_alloc &) {
        // Out of memory before the commit: the write is cancelled, the old file stays whole.
        result = TFileResult::WriteError;
    }
    // A replaced file's pages are freed at its last close, which takes long
    // for a large one and need not be waited for.
    previous.closeInBackground();
    const bool replaced = result == TFileResult::Success;

    if (result == TFileResult::Success && !keepModified) {
        SetRecipesModified(false);
    } else {
        // Nothing was saved when the write failed.
        m_scaleUnits->SetModified(unitsWereModified);
        m_recipes->SetModified(wasModified);
    }
    // A log that could not be written says so itself and leaves the database
    // marked, its days kept for the next save: the database file is written.
    if (Settings.LogRecipes && result == TFileResult::Success)
        (void)SaveRecipeLog(fileName, true);
    if (!Settings.AutoAddDietlist_FileName.isEmpty() && result == TFileResult::Success)
        AutoAddToDietCalendar(recipes);
    // The food table's pictures would go through Qt's image writer again,
    // which may wait for ever on a lock the failed encoding left taken.
    if (qtMayHang)
        return result;
    // A food table kept because it could not be read is no failure of the
    // database; saving it tells the user.
    const QString foodTable = ReplaceFileExtension(fileName, FoodTableExtension);
    const bool foodTableKept = FoodTableKept(foodTable, *m_foods);
    if (SaveFoodTable(foodTable, *m_foods, keepModified, backup) != TFileResult::Success && !foodTableKept) {
        m_foodTableFailedAlone = result == TFileResult::Success;
        result = TFileResult::DependentNotWritten;
    }

    // The records now lie in the new file. Recipes still without their pictures
    // fetch them from the current database: after a Save-as the new file becomes
    // current only when everything was written.
    if (replaced && (result == TFileResult::Success || samePath(fileName, current))) {
        for (int i = 0; i < m_recipes->Count(); ++i)
            m_recipes->Items(i)->SetFilePlace(places[std::size_t(i)].Record, places[std::size_t(i)].PictureBlock);
        // Of the file written, not of whatever another program put there since.
        m_recipes->SetSourceStamp(file.committedStamp());
    }
    if (replaced)
        m_documentStamps.Note(fileName, file.committedStamp());
    return result;
}

QString TData::DatabaseReadErrorText(const QString &fileName) const
{
    return ReadStoppedText(ReadErrorText(fileName), m_readOutOfMemory);
}

QString TData::UnreadSectionsText(const QString &fileName) const
{
    return ReadErrorText(fileName)
           + QStringLiteral("\n\nNicht gelesen werden konnten %1. Das Übrige ist geöffnet. Bevor die Datei "
                            "gespeichert wird, bleibt sie, wie sie war, als \"%2.old\" erhalten.")
                 .arg(m_unreadSections.isEmpty() ? QStringLiteral("Teile der Datenbank") : m_unreadSections, fileName);
}
