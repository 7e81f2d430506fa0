#include "Data.h"

#include "model/FileHeader.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/RecipeGroup.h"
#include "model/RecipeImageList.h"
#include "model/RecipeList.h"
#include "model/WholeRead.h"
#include "platform/BinaryReader.h"
#include "platform/PictureBudget.h"
#include "platform/QtOutOfMemory.h"
#include "platform/WholeFileCaps.h"
#include "platform/BinaryWriter.h"
#include "store/BusyCursor.h"

#include <QFileInfo>

#include <new>
#include <optional>
#include <type_traits>
#include <vector>

namespace {

// Every group name of the file: a length byte and 80 bytes.
constexpr int GroupNameWidth = 80;
// The counts of the file are 16-bit.
constexpr std::size_t MaxEntries = 0xFFFF;

// The recipes the recipe's ingredients link to, in ingredient order, once per ingredient.
std::vector<TRecipe *> usedRecipes(const TRecipe &recipe)
{
    std::vector<TRecipe *> recipes;
    for (int i = 0; i < recipe.IngredientCount(); ++i) {
        if (TRecipe *used = recipe.GetIngredient(i)->Recipe())
            recipes.push_back(used);
    }
    return recipes;
}

void addLinkedFoods(const TRecipe &recipe, std::vector<const TFood *> &foods)
{
    for (int i = 0; i < recipe.IngredientCount(); ++i) {
        if (const TFood *food = recipe.GetIngredient(i)->Food())
            foods.push_back(food);
    }
}

// The group of that name in the list, made when absent while there is room;
// none for an empty name or a full list.
template<typename GroupList>
auto *namedGroup(GroupList *groups, const QString &name)
{
    using Group = std::remove_pointer_t<decltype(groups->Add())>;
    const QString cut = name.left(GroupNameWidth);
    Group *group = nullptr;
    if (groups && !cut.isEmpty()) {
        group = groups->FindByName(cut);
        if (!group) {
            group = groups->Add();
            if (group)
                group->SetName(cut);
        }
    }
    return group;
}

// A recipe of the file keeps none of the sender's groups: only the one the
// import asks for, and the import's source.
void takeRecipe(TRecipe &recipe, const QString &storedGroup, const TExchangeFileImport &import)
{
    recipe.ClearGroups();
    if (import.Options.testFlag(TImportOption::RecipeGroups)) {
        const QString name = import.RecipeGroupName.isEmpty() ? storedGroup : import.RecipeGroupName;
        if (const TRecipeGroup *group = namedGroup(recipe.Owner()->Groups(), name))
            recipe.AddGroup(group);
    }
    if (!import.Source.isEmpty())
        recipe.SetSource(import.Source);
}

// The recipes the main recipe uses, those the list holds by identifier or name
// skipped. A new one is read again into the list's recipe, which so keeps
// every identifier of the file (its ingredients' and steps' too) like the main
// recipe. False when a record or its group name cannot be read: the loop
// stops there, since what follows could not be found.
bool readUsedRecipes(BinaryReader &reader, const QString &version, const TExchangeFileImport &import,
                     TRecipeList &recipes)
{
    const std::uint16_t count = reader.readUInt16();
    for (std::uint16_t i = 0; i < count && reader.ok(); ++i) {
        const qint64 start = reader.pos();
        TRecipe read;
        if (!read.ReadFromStream(reader, version, TRecipe::ReadAll))
            return false;
        const QString groupName = reader.readShortString(GroupNameWidth);
        if (!reader.ok())
            return false;
        if (recipes.IndexOfID(read.ID()) >= 0 || recipes.IndexOfName(read.Name()) >= 0)
            continue;
        const qint64 next = reader.pos();
        TRecipe &recipe = *recipes.Add();
        if (!reader.seek(start) || !recipe.ReadFromStream(reader, version, TRecipe::ReadAll) || !reader.seek(next))
            return false;
        takeRecipe(recipe, groupName, import);
    }
    return reader.ok();
}

// The foods of the file not yet in the list, with their identifiers. Any
// failure ends the loop with the foods read so far.
void readFoods(BinaryReader &reader, const QString &version, const TExchangeFileImport &import, TFoodList &foods)
{
    const std::uint16_t count = reader.readUInt16();
    for (std::uint16_t i = 0; i < count && reader.ok(); ++i) {
        TFood read;
        if (!read.ReadFromStream(reader, version))
            return;
        const QString storedGroup = reader.readShortString(GroupNameWidth);
        if (!reader.ok())
            return;
        if (foods.FindByID(read.ID()))
            continue;
        TFood &food = *foods.Add();
        food.AssignWithID(read);
        if (import.Options.testFlag(TImportOption::FoodGroups))
            food.SetGroup(namedGroup(foods.Groups(),
                                     import.FoodGroupName.isEmpty() ? storedGroup : import.FoodGroupName));
    }
}

TFileResult readExchangeFile(const QString &fileName, const TExchangeFileImport &import, TRecipeList &recipes,
                             TFoodList &foods, QString &recipeName, bool &outOfMemory)
{
    recipeName.clear();
    outOfMemory = false;
    if (!QFileInfo(fileName).isFile())
        return TFileResult::Missing;
    TBusyCursor busy;
    try {
        // Read whole: the file is small, and what another program does to it
        // meanwhile cannot reach what is being read.
        const std::optional<QByteArray> bytes = ReadFileBytes(fileName, WholeFileCaps::SingleRecipe);
        if (!bytes)
            return TFileResult::ReadError;
        const TPictureBudget pictures(bytes->size());
        BinaryReader reader(*bytes);
        const QByteArray header = reader.readBytes(FileHeaderSize);
        if (!reader.ok())
            return TFileResult::ReadError;
        if (!IsSingleRecipeHeader(header))
            return TFileResult::WrongKind;
        const QString version = HeaderVersion(header, FileKind::SingleRecipe).left(6);

        TRecipe &recipe = *recipes.Add();
        if (!recipe.ReadFromStream(reader, version, TRecipe::ReadAll))
            return TFileResult::SectionUnreadable;
        const QString groupName = reader.readShortString(GroupNameWidth);
        if (!reader.ok())
            return TFileResult::ReadError;
        recipeName = recipe.Name();
        takeRecipe(recipe, groupName, import);

        if (!readUsedRecipes(reader, version, import, recipes))
            return TFileResult::ReadError;
        if (import.Options.testFlag(TImportOption::Foods))
            readFoods(reader, version, import, foods);
        return TFileResult::Success;
    } catch (const std::bad_alloc &) {
        outOfMemory = true;
        return TFileResult::ReadError;
    }
}

}

TFileResult TData::SaveExchangeFile(const QString &fileName, TRecipe &recipe)
{
    TBusyCursor busy;
    const std::vector<TRecipe *> used = usedRecipes(recipe);
    if (!CompleteRecipePictures(recipe))
        return TFileResult::DependentNotWritten;
    for (TRecipe *usedRecipe : used) {
        if (!CompleteRecipePictures(*usedRecipe))
            return TFileResult::DependentNotWritten;
    }

    BinaryWriter writer;
    std::vector<const TFood *> foods;
    bool written = true;
    // A picture its encoder refuses fails this file; out of memory inside Qt's
    // writer goes on to end the export, whose next file would call there again.
    try {
        writer.writeBytes(MakeFileHeader(ProgramFileVersion(), FileKind::SingleRecipe));
        written = recipe.WriteToStream(writer);
        writer.writeShortString(recipe.MainGroupName(), GroupNameWidth);
        addLinkedFoods(recipe, foods);
        writer.writeUInt16(std::uint16_t(used.size()));
        for (TRecipe *usedRecipe : used) {
            written = usedRecipe->WriteToStream(writer) && written;
            writer.writeShortString(usedRecipe->MainGroupName(), GroupNameWidth);
            addLinkedFoods(*usedRecipe, foods);
        }
        writer.writeUInt16(std::uint16_t(foods.size()));
        for (const TFood *food : foods) {
            food->WriteToStream(writer, true);
            writer.writeShortString(food->GroupName(), GroupNameWidth);
        }
    } catch (const QtOutOfMemory &) {
        throw;
    } catch (const std::bad_alloc &) {
        return TFileResult::WriteError;
    }
    if (!written || used.size() > MaxEntries || foods.size() > MaxEntries)
        return TFileResult::WriteError;
    return SaveDataFile(fileName, writer.bytes());
}

TFileResult TData::LoadExchangeFile(const QString &fileName, const TExchangeFileImport &import, QString &recipeName,
                                    bool *outOfMemory)
{
    bool stopped = false;
    const TFileResult result = readExchangeFile(fileName, import, *m_impRecipes, *m_impFoods, recipeName, stopped);
    if (outOfMemory)
        *outOfMemory = stopped;
    return result;
}

QString TData::GetExchangeFileRecipeName(const QString &fileName)
{
    TRecipeList recipes;
    TFoodList foods;
    QString name;
    bool outOfMemory = false;
    return readExchangeFile(fileName, TExchangeFileImport(), recipes, foods, name, outOfMemory)
                   == TFileResult::Success
               ? name
               : QString();
}
