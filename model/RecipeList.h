#pragma once

#include "model/EventList.h"
#include "model/FileResult.h"
#include "model/FoodTypes.h"
#include "model/Recipe.h"
#include "model/RecipeBuckets.h"
#include "model/RecipeTextKeys.h"
#include "platform/FileStamp.h"

#include <QHash>
#include <QMultiHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TFood;
class TFoodList;
class TOriginList;
class TPersonList;
class TRecipeFilter;
class TRecipeFilterPass;
class TRecipeGroup;
class TRecipeGroupList;
class TScaleUnitList;

// The recipe database: it owns its recipes, keeps the ones that pass its
// filter as the filtered view, and links the reference lists its recipes
// resolve their identifiers against.
//
// The look-ups by name and identifier are a cache that searches, though const,
// bring up to date; hence their mutable fields. They keep one invariant with
// TRecipe: before a search, every recipe below m_indexed stands under the keys
// it has now, or it is in m_revisedRecipes. An indexed recipe carries a watch
// bit (TRecipe::WatchLookupKeys); its first revision after that clears the bit
// and reports it (LookupKeysRevised), and the next search indexes it again.
// Anything that moves or drops recipes wholesale marks positions and the
// identifier texts stale or rebuilds the look-ups from the list.
class TRecipeList : public TModifiedList<TRecipeList, TRecipe>
{
public:
    using RecipeChangeEvent = ChangeEvent;
    using ProgressEvent = TEvent<TRecipeList &, std::uint16_t>;

    static constexpr int UserFieldCount = 6;
    static constexpr int CaptionWidth = 255;

    TRecipeList();
    ~TRecipeList() override;

    // Published properties
    [[nodiscard]] TCaloricScale CaloricScale() const { return m_caloricScale; }
    void SetCaloricScale(TCaloricScale value) { m_caloricScale = value; }
    // The list's own filter unless another was handed in; none only after SetFilter(nullptr).
    [[nodiscard]] TRecipeFilter *Filter() const { return m_filter; }
    // The list does not take ownership of a filter handed in.
    void SetFilter(TRecipeFilter *filter);
    [[nodiscard]] TFoodList *FoodList() const { return m_foodList; }
    void SetFoodList(TFoodList *list) { m_foodList = list; }
    [[nodiscard]] TRecipeGroupList *Groups() const { return m_groups; }
    void SetGroups(TRecipeGroupList *list);
    [[nodiscard]] TOriginList *Origins() const { return m_origins; }
    void SetOrigins(TOriginList *list);
    [[nodiscard]] TPersonList *Persons() const { return m_persons; }
    void SetPersons(TPersonList *list);
    [[nodiscard]] TScaleUnitList *ScaleUnits() const { return m_scaleUnits; }
    void SetScaleUnits(TScaleUnitList *list);
    [[nodiscard]] bool UsePNGImageFormat() const { return m_usePNGImageFormat; }
    void SetUsePNGImageFormat(bool value) { m_usePNGImageFormat = value; }

    // Events besides those of every modified list
    [[nodiscard]] const NotifyEvent &OnFilter() const { return m_onFilter; }
    void SetOnFilter(NotifyEvent handler) { m_onFilter = std::move(handler); }
    [[nodiscard]] const NotifyEvent &OnImageChange() const { return m_onImageChange; }
    void SetOnImageChange(NotifyEvent handler) { m_onImageChange = std::move(handler); }
    [[nodiscard]] const NotifyEvent &OnIngredientChange() const { return m_onIngredientChange; }
    void SetOnIngredientChange(NotifyEvent handler) { m_onIngredientChange = std::move(handler); }
    [[nodiscard]] const RecipeChangeEvent &OnLastUsedChanged() const { return m_onLastUsedChanged; }
    void SetOnLastUsedChanged(RecipeChangeEvent handler) { m_onLastUsedChanged = std::move(handler); }
    [[nodiscard]] const NotifyEvent &OnOperationChange() const { return m_onOperationChange; }
    void SetOnOperationChange(NotifyEvent handler) { m_onOperationChange = std::move(handler); }
    [[nodiscard]] const ProgressEvent &OnProgress() const { return m_onProgress; }
    void SetOnProgress(ProgressEvent handler) { m_onProgress = std::move(handler); }

    // Items
    TRecipe *Add();
    void Delete(int index);
    void Clear();
    // Clear, handing the recipes to the caller in list order instead of freeing them.
    [[nodiscard]] std::vector<std::unique_ptr<TRecipe>> TakeAll();
    // The recipes TakeAll handed out that the caller did not keep come back in
    // their order, skipping the places left empty, quietly: into a list left
    // empty since without allocating, so a walk a refused allocation ends gives
    // them back as it unwinds.
    void GiveBack(std::vector<std::unique_ptr<TRecipe>> &taken);
    // A recipe of another list joins this one as a new recipe, as Add would
    // make it, keeping its contents.
    TRecipe *Adopt(std::unique_ptr<TRecipe> recipe);
    // The change a recipe reports about itself; keeps the look-ups in step.
    void ItemChanged(TRecipe *recipe);
    // A recipe's first change, reported or not, since its filter keys were folded.
    void RecipeRevised(const TRecipe &recipe);
    // The first change of a recipe since the look-ups took its keys.
    void LookupKeysRevised(TRecipe &recipe);
    // A recipe's own update bracket closed after changes, reported or not.
    void RecipeEditDone(const TRecipe &recipe);
    // The list the filter pane filters folds the filter keys of changed
    // recipes when an update bracket closes, so the next pass need not.
    void SetFoldsKeysAfterUpdate(bool value) { m_foldsKeysAfterUpdate = value; }
    // Such a list folds the keys of a recipe now, while its texts are at
    // hand, instead of when the bracket closes; a later change folds again.
    void FoldKeysNow(const TRecipe &recipe);
    void EndUpdate();

    // Searches from the first recipe to the last, through an index kept in step
    // with the list; recipes added since the last search join it first.
    [[nodiscard]] int IndexOfID(TItemID id) const;
    [[nodiscard]] TRecipe *FindByID(TItemID id) const;
    [[nodiscard]] int IndexOfIDText(const QString &text) const;
    [[nodiscard]] TRecipe *FindByIDText(const QString &text) const;
    [[nodiscard]] int IndexOfName(const QString &name) const;
    [[nodiscard]] TRecipe *FindByName(const QString &name) const;

    // Lists for windows
    // The recipes of the group named groupName (all for an empty name); with
    // withKind the group's kind stands before the name.
    void GetNames(TNameList &names, const QString &groupName, bool withKind) const;
    void KindsOfGroup(const QString &groupName, bool fallbackToFirst, QStringList &kinds) const;
    // Names that sound like the query (Soundex) or contain it, each once.
    void SimilarNames(const QString &query, TNameList &names) const;
    void DistinctValues(int fieldCode, TNameList &values) const;
    [[nodiscard]] QString GetFieldTitle(int fieldCode) const;
    [[nodiscard]] QString GetFieldKey(int fieldCode) const;
    [[nodiscard]] QString GetUserFieldCaption(int index) const;
    void SetUserFieldCaption(int index, const QString &caption);
    [[nodiscard]] QString HeaderText(QChar separator) const;
    // A recipe of the filtered view picked with the program's random numbers.
    [[nodiscard]] TRecipe *GetRandomRecipe() const;

    // The filtered view
    void ApplyFilter();
    [[nodiscard]] const std::vector<TRecipe *> &FilteredRecipes() const { return m_filteredRecipes; }

    // Calls from the linked lists and from recipes
    void AddPerson(const QString &name);
    void RenamePerson(const QString &oldName, const QString &newName);
    void RemovePerson(const QString &name);
    void ValidateGroupIDs();
    void ValidateOriginIDs();

    // Bulk operations
    void DeleteByMainGroup(int groupIndex);
    void DeleteByMainGroupName(const QString &groupName);
    [[nodiscard]] bool UsesFood(TItemID foodID) const;
    void UnlinkFood(TItemID foodID);
    // Every ingredient linked to one of the foods loses its link, in one pass.
    void UnlinkFoods(std::vector<TItemID> foodIDs);
    // Relinks ingredients to a food (or unlinks every food ingredient without
    // one); the number of ingredients whose link changed.
    int UpdateFoodLinks(const TFood *food, const QString &newName, TItemID foodID);
    void UpdateFoodName(const TFood &food);
    // UpdateFoodLinks without new name for each food in one pass: ingredients
    // without a link named exactly like one of the foods get linked to the first
    // such food. The number of ingredients linked.
    int RelinkFoods(const std::vector<const TFood *> &foods);
    // UpdateFoodName for each food in one pass over the ingredients.
    void UpdateFoodNames(const std::vector<const TFood *> &foods);
    void ClearValuesSetFlags();
    void ShowAll();
    void ConvertOldGroupIndexes();
    void Progress(std::uint16_t percent);

    // The recipe list section of the database file; readFlags as the recipe
    // record takes them.
    bool LoadFromStream(BinaryReader &reader, std::uint8_t readFlags, const QString &version);
    bool SaveToStream(BinaryWriter &writer);
    // Where a record was written: its start and its picture block's.
    struct TRecordPlace {
        qint64 Record = -1;
        qint64 PictureBlock = -1;
    };
    // What the database file asks of the section while it is written.
    struct TSectionOutput {
        // The picture block, as the old file holds it, of a recipe whose
        // pictures were never loaded.
        std::function<QByteArrayView(const TRecipe &)> StoredPictures;
        // Called before each record: may hand the writer's bytes on to the file
        // and empty it. Gives the file position of the writer's first byte.
        std::function<qint64(BinaryWriter &)> Flush;
    };
    // The section of a database file; places receives each record's place in
    // the file, in list order.
    bool SaveToStream(BinaryWriter &writer, const TSectionOutput &output, std::vector<TRecordPlace> &places);
    // A whole recipe database file into this list and its linked group and
    // origin lists.
    [[nodiscard]] TFileResult LoadFromFile(const QString &fileName, std::uint8_t readFlags);
    // The file the recipes' file places lie in, as it was when they were read
    // or written; a recipe reads nothing from another version of it.
    [[nodiscard]] const std::optional<FileStamp> &SourceStamp() const { return m_sourceStamp; }
    void SetSourceStamp(const std::optional<FileStamp> &stamp) { m_sourceStamp = stamp; }

private:
    struct TIndexedKeys {
        TItemID ID = NoID;
        QString Name;
        int Position = -1;
    };

    TRecipe *appendSilently(double now);
    template<typename Empty> void emptyWith(Empty empty);
    void indexRecipe(TRecipe *recipe, int position) const;
    void unindexRecipe(const TRecipe *recipe) const;
    // Adds the recipes that joined the list since the index last grew.
    void indexNewRecipes() const;
    // Empties the index; the next search builds it again from the list.
    void rebuildIndex() const;
    void refreshPositions() const;
    // An indexed recipe under its keys as they stand.
    void reindexRecipe(TRecipe *recipe) const;
    // Before a search: adds the new recipes and re-indexes those revised
    // since they were indexed.
    void updateIndex() const;
    [[nodiscard]] int positionOf(const TRecipe *recipe) const;
    void readPersonNames(const QString &commaText);
    void distinctPersonNames(TNameList &names) const;
    void dropFiltered(const TRecipe *recipe);
    [[nodiscard]] bool passesFilter(const TRecipeFilterPass &pass, int position);
    void foldChangedKeys();

    TCaloricScale m_caloricScale = TCaloricScale::csJoule;
    std::unique_ptr<TRecipeFilter> m_ownFilter;
    TRecipeFilter *m_filter = nullptr;
    std::vector<TRecipe *> m_filteredRecipes;
    // The folded texts of each recipe, in list order; an entry of another
    // recipe or one changed since is folded again by the next filter pass.
    TRecipeKeyStore m_textKeys;
    // Recipes that reported a change since the last pass.
    std::vector<const TRecipe *> m_changedRecipes;
    // The keys were dropped for a list's worth of changes.
    bool m_allKeysStale = false;
    bool m_foldsKeysAfterUpdate = false;
    TIngredientNameTable m_ingredientNames;
    TFoodList *m_foodList = nullptr;
    TRecipeGroupList *m_groups = nullptr;
    TOriginList *m_origins = nullptr;
    TPersonList *m_persons = nullptr;
    TScaleUnitList *m_scaleUnits = nullptr;
    std::optional<FileStamp> m_sourceStamp;
    bool m_usePNGImageFormat = false;
    std::array<QString, UserFieldCount> m_userFieldCaptions;
    NotifyEvent m_onFilter;
    NotifyEvent m_onImageChange;
    NotifyEvent m_onIngredientChange;
    RecipeChangeEvent m_onLastUsedChanged;
    NotifyEvent m_onOperationChange;
    ProgressEvent m_onProgress;

    // Look-ups: identifiers by a span of 1e-9 days around them, names by the
    // hash of their upper-cased form, and each recipe's keys and position. A
    // recipe may change its keys without a report (copies, record reads), but
    // every change revises it, and its first since it was indexed lands in
    // m_revisedRecipes: a search looks again only at those, never at the
    // whole list. Recipes join the index when it is next searched, not
    // when they are added: a list read from a file is mostly never searched,
    // and its recipes change many times while read.
    mutable TRecipeBuckets<double> m_byID;
    mutable TRecipeBuckets<std::size_t> m_byName;
    mutable QHash<const TRecipe *, TIndexedKeys> m_keys;
    // The recipes before this position are in the index.
    mutable int m_indexed = 0;
    // Indexed recipes changed since, each once until it is indexed again.
    // Only looked up, never followed: a recipe may be gone since.
    mutable std::vector<TRecipe *> m_revisedRecipes;
    // The keys ItemChanged looked up last: a recipe reports each of its many
    // changes while it is filled. Forgotten whenever m_keys changes.
    mutable const TRecipe *m_checkedRecipe = nullptr;
    mutable const TIndexedKeys *m_checkedKeys = nullptr;
    mutable bool m_positionsValid = true;
    mutable QMultiHash<QString, int> m_byIDText;
    mutable bool m_idTextValid = false;
};

// American Soundex of length 4 ("K250" for Kuchen and Kochen).
[[nodiscard]] QString Soundex(const QString &text);
