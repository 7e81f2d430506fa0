#include "Data.h"

#include "model/FileHeader.h"
#include "model/FoodList.h"
#include "model/Origin.h"
#include "model/PersonList.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "model/ScaleUnitList.h"
#include "platform/BinaryReader.h"
#include "platform/AtomicFile.h"
#include "platform/BinaryWriter.h"
#include "platform/MappedFile.h"
#include "store/BusyCursor.h"
#include "store/DatabaseFileNames.h"
#include "util/WindowServices.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <new>

namespace {

constexpr int FoodTableNameWidth = 255;
const QString FoodTableExtension = QStringLiteral(".leb");
// Bytes gathered before they go to the file.
constexpr qint64 WriteChunk = 4 << 20;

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

// The picture block a recipe read without its pictures has in the file, size
// field included; empty when the file does not hold one there.
QByteArrayView storedPictureBlock(const QByteArray &file, const TRecipe &recipe)
{
    const qint64 position = recipe.PictureBlockPosition();
    BinaryReader reader(file);
    if (position < FileHeaderSize || !reader.seek(position))
        return {};
    const std::int32_t size = reader.readInt32();
    if (!reader.ok() || size < 0 || size > reader.remaining())
        return {};
    return QByteArrayView(file.constData() + position, 4 + qsizetype(size));
}

bool samePath(const QString &first, const QString &second)
{
    const QString canonical = QFileInfo(first).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(second).canonicalFilePath();
}

// The previous database as "<file>.old"; false when no copy could be made.
bool copyBackup(const QString &fileName)
{
    const QString backup = fileName + QStringLiteral(".old");
    QFile::remove(backup);
    return QFile::copy(fileName, backup);
}

}

TFileResult TData::LoadRecipeFile(const QString &fileName, TRecipeList &recipes, TPersonList *persons,
                                  const QString &groupName, const QString &source, TImportOptions options,
                                  TDatabaseReadFlags flags)
{
    if (!QFileInfo(fileName).isFile())
        return TFileResult::Missing;
    TBusyCursor busy;
    TProgressShown progress;
    try {
        const MappedFile file(fileName);
        if (!file.isOpen())
            return TFileResult::ReadError;
        BinaryReader reader(file.bytes());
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
        if (!recipes.LoadFromStream(reader, readFlags, version))
            return TFileResult::SectionUnreadable;

        // Events stay off for the sections after the recipes, however the reading ends.
        TUpdateBracket bracket(recipes);
        if (options.testFlag(TImportOption::RecipeGroups) && recipes.Groups() && sectionFollows(reader)) {
            if (!recipes.Groups()->LoadFromStream(reader, version))
                return TFileResult::SectionUnreadable;
        } else {
            if (sectionFollows(reader)) {
                TRecipeGroupList dropped;
                dropped.LoadFromStream(reader, version);
            }
            replaceGroups(recipes, groupName, source);
        }
        if (recipes.Origins() && sectionFollows(reader) && !recipes.Origins()->LoadFromStream(reader, version))
            return TFileResult::SectionUnreadable;
        if (VersionAtLeast(version, QLatin1StringView("4.00")) && persons
            && !persons->LoadFromStream(reader, version))
            return TFileResult::SectionUnreadable;
        if (recipes.ScaleUnits() && sectionFollows(reader) && flags.testFlag(TDatabaseRead::ScaleUnits)
            && !recipes.ScaleUnits()->LoadFromStream(reader, version))
            return TFileResult::SectionUnreadable;
        if (VersionBelow(version, QLatin1StringView("1.30")))
            recipes.ConvertOldGroupIndexes();
        return TFileResult::Success;
    } catch (const std::bad_alloc &) {
        return TFileResult::ReadError;
    }
}

TFileResult TData::OpenDatabase(const QString &fileName, TRecipeList &recipes, bool unitsFromFile, bool refresh)
{
    TDatabaseReadFlags flags;
    if (unitsFromFile)
        flags |= TDatabaseRead::ScaleUnits;
    if (Settings.AutoLoadImages)
        flags |= TDatabaseRead::Pictures;
    const TFileResult result = LoadRecipeFile(fileName, recipes, m_personList.get(), QString(), QString(),
                                              TImportOption::RecipeGroups, flags);
    if (!refresh)
        return result;

    if (result == TFileResult::Success || result == TFileResult::SectionUnreadable) {
        m_recipeDBModified = false;
        Settings.Current_FileName = fileName;
        RecipesAdd();
        const QString foodTable = ReplaceFileExtension(fileName, FoodTableExtension);
        if (QFileInfo::exists(foodTable))
            LoadFoodTable(foodTable, *m_foods, true);
        const QString log = DatabaseUserFileName(fileName, QStringLiteral(".log"));
        if (QFileInfo::exists(ProgramWideLogFileName()) && !QFileInfo::exists(log))
            MigrateRecipeLog(log);
    } else {
        Settings.Current_FileName.clear();
    }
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
    for (int i = 0; i < m_recipes->Count(); ++i) {
        TRecipe &recipe = *m_recipes->Items(i);
        if (!recipe.PicturesLoaded() && int(recipe.LoadFromRecipeFile(fileName, TRecipe::ReadPictures)) > 3)
            result = false;
        if (main)
            main->SetProgressPosition(i);
    }
    return result;
}

TFileResult TData::SaveDatabase(const QString &fileName, TRecipeList &recipes, bool withUnits, bool keepModified,
                                bool backup)
{
    // Without its copy the previous database would be lost, so nothing is written.
    if (backup && QFileInfo::exists(fileName) && !copyBackup(fileName))
        return TFileResult::CannotCreate;
    TBusyCursor busy;
    TProgressShown progress;

    // Pictures never loaded are taken as the current file stores them; that
    // file stays as it is until the new one replaces it.
    const QString current = Settings.Current_FileName;
    const MappedFile previous(current);
    QHash<const TRecipe *, QByteArrayView> storedBlocks;
    for (int i = 0; i < m_recipes->Count(); ++i) {
        const TRecipe *recipe = m_recipes->Items(i);
        if (recipe->PicturesLoaded())
            continue;
        const QByteArrayView block = previous.isOpen() && IsRecipeFileHeader(previous.bytes().left(FileHeaderSize))
                                         ? storedPictureBlock(previous.bytes(), *recipe)
                                         : QByteArrayView();
        if (block.isEmpty())
            return TFileResult::DependentNotWritten;
        storedBlocks.insert(recipe, block);
    }

    // Written in pieces, so that a large database is never whole in memory.
    AtomicFile file(fileName);
    TFileResult result = TFileResult::CannotCreate;
    const bool wasModified = m_recipes->Modified();
    std::vector<TRecipeList::TRecordPlace> places;
    if (file.open()) {
        BinaryWriter writer;
        writer.reserve(2 * WriteChunk);
        qint64 handedOn = 0;
        const auto flush = [&file, &handedOn](BinaryWriter &pending) {
            if (pending.size() >= WriteChunk) {
                file.write(pending.bytes());
                handedOn += pending.size();
                pending = BinaryWriter();
                pending.reserve(2 * WriteChunk);
            }
            return handedOn;
        };
        writer.writeBytes(MakeFileHeader(ProgramFileVersion(), FileKind::Recipes));
        writer.writeShortString(ReplaceFileExtension(current, FoodTableExtension), FoodTableNameWidth);
        const TRecipeList::TSectionOutput output{
            [&storedBlocks](const TRecipe &recipe) { return storedBlocks.value(&recipe); }, flush};
        bool written = m_recipes->SaveToStream(writer, output, places);
        if (m_recipes->Groups())
            written = m_recipes->Groups()->SaveToStream(writer) && written;
        if (m_recipes->Origins())
            written = m_recipes->Origins()->SaveToStream(writer) && written;
        m_personList->SaveToStream(writer);
        if (withUnits && m_recipes->ScaleUnits())
            written = m_recipes->ScaleUnits()->SaveToStream(writer) && written;
        written = written && file.write(writer.bytes());
        result = written && file.commit() ? TFileResult::Success : TFileResult::WriteError;
    }
    const bool replaced = result == TFileResult::Success;

    if (result == TFileResult::Success && !keepModified) {
        SetRecipesModified(false);
    } else {
        // Nothing was saved when the write failed.
        m_recipes->SetModified(wasModified);
    }
    if (Settings.LogRecipes && result == TFileResult::Success)
        SaveRecipeLog(fileName, true);
    if (!Settings.AutoAddDietlist_FileName.isEmpty() && result == TFileResult::Success)
        AutoAddToDietCalendar(recipes);
    if (SaveFoodTable(ReplaceFileExtension(fileName, FoodTableExtension), *m_foods, keepModified, backup)
        != TFileResult::Success)
        result = TFileResult::DependentNotWritten;

    // The records now lie in the new file. Recipes still without their pictures
    // fetch them from the current database: after a Save-as the new file becomes
    // current only when everything was written.
    if (replaced && (result == TFileResult::Success || samePath(fileName, current))) {
        for (int i = 0; i < m_recipes->Count(); ++i)
            m_recipes->Items(i)->SetFilePlace(places[std::size_t(i)].Record, places[std::size_t(i)].PictureBlock);
    }
    return result;
}
