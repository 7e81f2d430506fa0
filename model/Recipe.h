#pragma once

#include "model/ComputeResult.h"
#include "model/DataList.h"
#include "model/FileResult.h"
#include "model/FoodTypes.h"
#include "model/FoodValues.h"
#include "model/Identifier.h"
#include "model/IngredientList.h"
#include "model/ItemPool.h"
#include "model/OperationList.h"
#include "model/RecipeRareFields.h"
#include "model/RecipeTypes.h"

#include <QByteArrayView>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class BinaryReader;
class BinaryWriter;
class TFoodList;
class TIngredient;
class TOperation;
class TOrigin;
class TOriginList;
class TPartList;
class TRecipeGroup;
class TRecipeGroupList;
class TRecipeImage;
class TRecipeImageList;
class TStoredPicture;
class TRecipeList;
class TRecipePart;
class TScaleUnitList;

// One recipe of the recipe database with its stored totals, groups and kinds,
// persons, usage days and its own lists of ingredients, steps, parts and
// pictures. Made without a list it is a buffer and fires no list events.
class TRecipe final : public TFoodValuesOwner
{
public:
    // The most characters the record's texts hold: name, comment, link,
    // persons and user fields the long, source and user the short.
    static constexpr int LongTextWidth = 255;
    static constexpr int ShortTextWidth = 80;
    // A kind is stored on one long line after its group's name (at most the
    // short width) and ";": this many characters fit beside any group's name.
    static constexpr int KindWidth = LongTextWidth - ShortTextWidth - 1;

    explicit TRecipe(TRecipeList *owner = nullptr);
    ~TRecipe();
    // A large collection holds tens of thousands of recipes: from slabs, like their items.
    static void *operator new(std::size_t size) { return NewPooledItem<TRecipe>(size); }
    static void operator delete(void *block, std::size_t size) { DeletePooledItem<TRecipe>(block, size); }
    TRecipe(const TRecipe &) = delete;
    TRecipe &operator=(const TRecipe &) = delete;

    // Life cycle and notification
    void BeforeChange() override;
    void Changed() override;
    // An amount or unit changed: reported like any change, but the filter keys,
    // which hold neither, are not folded again.
    void QuantityChanged();
    void BeginUpdate();
    void EndUpdate();
    void Delete();
    // The content of source; the recipe keeps its identity.
    void AssignFrom(const TRecipe &source, bool withOwner);
    // AssignFrom and the identity and change state too.
    void CopyFrom(const TRecipe &source, bool withOwner);
    // Called by a list that takes this recipe over from another list: a new
    // identity there and the list's settings, as a copy made there would get.
    void JoinList(TRecipeList &owner, int position);
    // Called by the owner's look-ups once they hold the recipe's name and
    // identifier as they stand: its next change is told to them.
    void WatchLookupKeys() const { m_lookupWatched = true; }
    // Whether MergeMissing would fill at least one empty field from other.
    [[nodiscard]] bool CanComplete(const TRecipe &other) const;
    // Fills the empty fields from a duplicate; true when anything was taken.
    bool MergeMissing(const TRecipe &other);

    // Fields
    [[nodiscard]] double AlcoholContent() const { return Rare().AlcoholContent; }
    [[nodiscard]] TAllergens Allergens() const { return Rare().Allergens; }
    [[nodiscard]] double AdditionTime() const { return m_additionTime; }
    [[nodiscard]] TCaloricScale CaloricScale() const { return m_caloricScale; }
    [[nodiscard]] double CaloricValue() const { return Rare().CaloricValue; }
    [[nodiscard]] bool ValuesSet() const { return m_valuesSet; }
    void SetValuesSet(bool value) { m_valuesSet = value; }
    [[nodiscard]] QString Comment() const { return Rare().Comment; }
    [[nodiscard]] double CookingTime() const { return m_cookingTime; }
    [[nodiscard]] double CostPerPortion() const { return Rare().CostPerPortion; }
    [[nodiscard]] bool Notify() const { return m_notify; }
    [[nodiscard]] TRecipeFlags Flags() const { return m_flags; }
    // Made when first asked for: most recipes of an import carry no values.
    [[nodiscard]] TFoodValues &Values() const;
    [[nodiscard]] std::int32_t OldGroupIndex() const { return Rare().OldGroupIndex; }
    [[nodiscard]] TIDList &GroupIDs() const { return m_groupIDs; }
    [[nodiscard]] TItemID ID() const { return m_id; }
    // Made when first asked for, like the parts: most recipes have neither.
    [[nodiscard]] TRecipeImageList &Images() const;
    [[nodiscard]] bool PicturesLoaded() const { return m_picturesLoaded; }
    void SetPicturesLoaded(bool value) { m_picturesLoaded = value; }
    [[nodiscard]] TIngredientList &Ingredients() const { return m_ingredients; }
    [[nodiscard]] const QStringList &GroupKinds() const { return Rare().GroupKinds; }
    [[nodiscard]] double LastUsed() const { return Rare().LastUsed; }
    [[nodiscard]] const std::vector<std::int32_t> &UsageDays() const { return Rare().UsageDays; }
    [[nodiscard]] QString Link() const { return Rare().Link; }
    [[nodiscard]] TRecipeList *Owner() const { return m_owner; }
    [[nodiscard]] std::uint8_t PortionCategory() const { return m_portionCategory; }
    [[nodiscard]] bool Modified() const { return m_modified; }
    // Counts every change, reported or not, so that what is kept about the
    // recipe elsewhere can tell it is stale.
    [[nodiscard]] std::uint32_t Revision() const { return m_revision; }
    [[nodiscard]] QString Name() const { return m_name; }
    [[nodiscard]] std::uint8_t Portions() const { return m_portions; }
    [[nodiscard]] TOperationList &Operations() const { return m_operations; }
    [[nodiscard]] TItemID OriginID() const { return m_originID; }
    [[nodiscard]] QString Persons() const { return Rare().Persons; }
    [[nodiscard]] double PreparationTime() const { return m_preparationTime; }
    [[nodiscard]] bool Public() const { return m_public; }
    [[nodiscard]] std::uint8_t Rating() const { return m_rating; }
    [[nodiscard]] TScaleUnitList *ScaleUnits() const { return m_scaleUnits; }
    [[nodiscard]] std::uint8_t Skill() const { return m_skill; }
    [[nodiscard]] QString Source() const { return m_source; }
    [[nodiscard]] std::int64_t FilePosition() const { return m_filePosition; }
    // Where the size of the record's picture block stands in the file, for a
    // recipe read without its pictures; -1 otherwise.
    [[nodiscard]] std::int64_t PictureBlockPosition() const { return m_pictureBlockPosition; }
    [[nodiscard]] TPartList &Parts() const;
    [[nodiscard]] double Timestamp() const { return m_timestamp; }
    [[nodiscard]] TRecipeTypes Types() const { return m_types; }
    [[nodiscard]] bool UsePNGImageFormat() const { return m_usePNGImageFormat; }
    [[nodiscard]] QString User() const { return Rare().User; }
    [[nodiscard]] QString GetUserField(int index) const;
    [[nodiscard]] bool Visible() const { return m_visible; }
    void SetVisible(bool value) { m_visible = value; }
    [[nodiscard]] std::uint16_t WeightPerPortion() const { return Rare().WeightPerPortion; }

    // Setters: store a changed value, stamp the recipe and report the change.
    void SetAlcoholContent(double value);
    void SetAllergens(TAllergens value);
    void SetCaloricValue(double value);
    void SetCostPerPortion(double value);
    void SetComment(const QString &value);
    void SetCookingTime(double seconds);
    void SetFlags(TRecipeFlags value);
    void SetLink(const QString &value);
    void SetName(const QString &value);
    void SetPersons(const QString &value);
    void SetPortionCategory(std::uint8_t value);
    void SetPortions(std::uint8_t value);
    void SetPreparationTime(double seconds);
    void SetPublic(bool value);
    void SetRating(std::uint8_t value);
    void SetSkill(std::uint8_t value);
    void SetSource(const QString &value);
    void SetTypes(TRecipeTypes value);
    void SetUser(const QString &value);
    void SetWeightPerPortion(std::uint16_t value);
    void SetUserField(int index, const QString &value);
    void SetOrigin(const TOrigin *origin);
    void SetLastUsed(double dateTime);
    // The identifier the recipe had in the database it came from; the caller
    // sees that no other recipe of the list has it.
    void SetID(TItemID id);
    // Stamps and reports a change no setter saw, such as new rows or steps.
    void StampAndChange();
    // Without a change report.
    void SetAdditionTime(double dateTime);
    void SetGroupIDs(const TIDList &ids);
    void SetGroupKinds(const QStringList &lines);
    void SetScaleUnits(TScaleUnitList *units);
    void SetFilePosition(std::int64_t position) { m_filePosition = position; }
    // After the record was written to a new database file that replaced the old one.
    void SetFilePlace(std::int64_t record, std::int64_t pictureBlock)
    {
        m_filePosition = record;
        m_pictureBlockPosition = pictureBlock;
    }

    // Usage dates
    void AddUsageDate(double date);
    [[nodiscard]] bool HasUsageDays() const { return !Rare().UsageDays.empty(); }

    // Groups
    [[nodiscard]] int GroupCount() const;
    [[nodiscard]] TItemID GetGroupID(int index) const;
    [[nodiscard]] TRecipeGroup *GetGroup(int index) const;
    [[nodiscard]] QString GetGroupName(int index) const;
    [[nodiscard]] int IndexOfGroup(const TRecipeGroup *group) const;
    [[nodiscard]] int IndexOfGroupName(const QString &name) const;
    [[nodiscard]] bool HasGroup(const TRecipeGroup *group) const;
    void AddGroup(const TRecipeGroup *group);
    void DeleteGroup(int index);
    void RemoveGroup(const TRecipeGroup *group);
    void ClearGroups();
    void SetMainGroup(const TRecipeGroup *group);
    [[nodiscard]] TRecipeGroup *MainGroup() const;
    [[nodiscard]] int MainGroupIndex() const;
    [[nodiscard]] int MainGroupIndexIn(const TRecipeGroupList *groups) const;
    [[nodiscard]] QString MainGroupName() const;
    [[nodiscard]] QColor MainGroupColor(const QColor &defaultColor) const;
    // The names of the groups found, each with its position in GroupIDs.
    void GetGroupNames(TNameList &names) const;
    [[nodiscard]] QString GroupsText(int maxCount, QChar separator) const;

    // Group kinds: lines of group name, ";" and the kind
    [[nodiscard]] int IndexOfGroupKind(const QString &groupName, bool fallback) const;
    [[nodiscard]] QString GroupKind(const QString &groupName, bool fallback) const;
    [[nodiscard]] QString KindText() const;
    int AddGroupKind(const QString &groupName, const QString &kind);
    void SetGroupKind(const QString &groupName, const QString &kind);
    void UpdateGroupKind(int index, const QString &kind);
    void DeleteGroupKind(const QString &groupName);
    void GetGroupKinds(QStringList &lines) const;
    [[nodiscard]] QString GroupKindsText(int maxCount, QChar separator) const;

    // Persons and origin
    void AddPerson(const QString &name);
    void RemovePerson(const QString &name);
    int GetPersons(QStringList &names) const;
    void SetPersonList(const QStringList &names);
    [[nodiscard]] TOrigin *Origin() const;
    [[nodiscard]] QString OriginName() const;
    [[nodiscard]] QString OriginNameIn(const TOriginList *origins) const;

    // Owned lists
    TIngredient *AddIngredient();
    TIngredient *AddIngredient(double amount, const QString &unit, const QString &name, const QString &form,
                               const QString &group);
    TIngredient *AddIngredientCopy(const TIngredient &ingredient);
    [[nodiscard]] TIngredient *GetIngredient(int index) const;
    [[nodiscard]] TIngredient *FindIngredient(const QString &name, const QString &group) const;
    [[nodiscard]] TIngredient *FindIngredientByID(TItemID id) const;
    [[nodiscard]] int IngredientCount() const;
    void GetIngredientNames(QStringList &names) const;
    void GetIngredientGroups(QStringList &groups, bool clear) const;
    void ClearIngredients();
    TOperation *AddOperation();
    TOperation *AddOperation(QStringView text, const QString &group, double madeAt);
    TOperation *AddOperationCopy(const TOperation &step);
    [[nodiscard]] TOperation *GetOperation(int index) const;
    [[nodiscard]] TOperation *FindOperation(const QString &text, const QString &group) const;
    [[nodiscard]] TOperation *FindOperationByID(TItemID id) const;
    [[nodiscard]] int OperationCount() const;
    void GetOperationGroups(QStringList &groups, bool clear) const;
    void ClearOperations();
    [[nodiscard]] int OperationImageCount() const;
    TRecipePart *AddPart();
    [[nodiscard]] TRecipePart *GetPart(int index) const;
    [[nodiscard]] TRecipePart *FindPart(const QString &title) const;
    [[nodiscard]] int PartCount() const;
    [[nodiscard]] QString PartsText() const;
    void ClearParts();
    TRecipeImage *AddImage();
    TRecipeImage *AddPicture(const QImage &picture);
    [[nodiscard]] TRecipeImage *GetImage(int index) const;
    [[nodiscard]] int ImageCount() const;
    [[nodiscard]] int IndexOfImage(TItemID id) const;
    [[nodiscard]] int MainImageIndex() const;
    [[nodiscard]] QImage MainPicture() const;
    // The main picture's item; none without pictures.
    [[nodiscard]] const TRecipeImage *MainImage() const;
    void SetImages(const TRecipeImageList &images);
    void GetImages(TRecipeImageList &images) const;
    // The picture fitted into PictureBox.
    void SetPicture(const QImage &picture);
    // The same for a picture from outside kept as its bytes
    // (TStoredPicture::FromOutside with PictureBox); nothing for an empty one.
    void SetPicture(TStoredPicture picture);
    static constexpr QSize PictureBox{400, 300};

    // Foods
    [[nodiscard]] bool UsesFood(TItemID foodID) const;
    void UnlinkFood(TItemID foodID);
    void RelinkFoodsIn(const TFoodList *foods);
    void RelinkFoods();

    // Texts
    [[nodiscard]] TRecipeType MainType() const;
    [[nodiscard]] QString FlagsText() const;
    [[nodiscard]] QString TypesText() const;
    [[nodiscard]] QString IDText() const;
    // key and group name the ingredient or step for their codes, group the
    // recipe group for the kind.
    [[nodiscard]] QString GetFieldText(int fieldCode, const QString &key = {}, const QString &group = {}) const;
    void SetFieldText(int fieldCode, const QString &key, const QString &text, const QString &group = {});
    void SetFieldText(int fieldCode, const QString &text) { SetFieldText(fieldCode, {}, text); }
    // The columns of the CSV line in order: the name, then every code up to
    // 78 that has a title; the header line takes its titles from the same list.
    [[nodiscard]] static std::vector<int> CsvFieldCodes();
    // One CSV line; the header is TRecipeList::HeaderText.
    [[nodiscard]] QString ToText(QChar separator) const;
    void GetFoodValueTexts(QStringList &lines) const;
    // Opens the link through the prompt service, which refuses anything but web
    // and mail addresses and existing local files that are not programs.
    void OpenLink() const;

    // Nutrient values and computations. The flags and allergens are
    // Complete only when they changed.
    void ClearFoodValue(int fieldCode);
    void ClearFoodValues();
    TComputeResult ComputeFoodValues(TFoodValues &values, int fieldCode, bool perPortion) const;
    TComputeResult ComputeAllFoodValues(TFoodValues &values, bool perPortion) const;
    TComputeResult ComputeCost(double &value, bool perPortion) const;
    TComputeResult ComputeCaloricValue(double &value, bool perPortion) const;
    TComputeResult ComputeAlcoholContent(double &value) const;
    // An empty set asks for all four food-derived flags, or all allergens.
    TComputeResult ComputeFlags(TRecipeFlags chosen);
    TComputeResult ComputeAllergens(TAllergens chosen);
    TComputeResult TotalWeight(double &grams, bool perPortion) const;
    [[nodiscard]] bool AllUnitsKnown() const;
    [[nodiscard]] double CostPerKilogram() const;
    // A stored per-portion value as used per 100 g of this recipe as an
    // ingredient; as stored while the portion weight is unknown.
    [[nodiscard]] double Per100Grams(double perPortion) const;
    [[nodiscard]] bool MatchesFilter() const;
    bool ConsumeStock(int portions);

    // Record of the recipe database file. Read flags: ReadData takes the
    // record's fields, ReadPictures its pictures.
    static constexpr std::uint8_t ReadData = 1;
    static constexpr std::uint8_t ReadPictures = 2;
    static constexpr std::uint8_t ReadAll = ReadData | ReadPictures;
    // Size of the fixed part without group kind lines.
    static constexpr int FixedRecordSize = 2821;
    bool ReadFromStream(BinaryReader &reader, const QString &version, std::uint8_t flags = ReadAll);
    // The whole record is built in memory before it reaches the writer.
    bool WriteToStream(BinaryWriter &writer);
    // The record for a database file. A recipe whose pictures were never loaded
    // gets storedPictures in their place: its picture block (size and bytes) as
    // the old file holds it. Where the picture block begins in the writer; -1
    // when nothing was written.
    qint64 WriteDatabaseRecord(BinaryWriter &writer, QByteArrayView storedPictures);
    // Re-reads the record at FilePosition from a recipe database file; with
    // ReadPictures alone it completes the pictures of a lazily loaded recipe.
    [[nodiscard]] TFileResult LoadFromRecipeFile(const QString &fileName, std::uint8_t flags);

private:
    friend class TRecipeRecord;
    friend class TRecipeComputation;
    friend class TRecipeMerge;
    friend class TRecipeKeyStore;

    // Counts a change; the first since the owner last folded the recipe's
    // filter keys tells the owner, so a filter pass need not look at the recipe.
    void Revise(bool keysTouched = true);
    void changed(bool keysTouched);
    [[nodiscard]] TRecipeGroupList *GroupList() const;
    [[nodiscard]] TRecipeGroup *FindGroup(TItemID id) const;
    void TakePicturesFrom(TRecipe &source);
    // The parts of AssignFrom: what source holds, made in this fresh recipe
    // as target would hold it; taken into target without allocating; told.
    void makeContentOf(const TRecipe &source, const TRecipe &target);
    void takeContentOf(const TRecipe &source, TRecipe &made) noexcept;
    void reportContentTaken();

    // The rare fields as they stand, the empty block when the recipe has none.
    [[nodiscard]] const TRecipeRareFields &Rare() const
    {
        return m_rare ? *m_rare : TRecipeRareFields::Empty();
    }
    // The recipe's own block, made when first asked for.
    [[nodiscard]] TRecipeRareFields &RareForWrite();
    // Stores value; without a block of its own an empty value needs none.
    template<typename T>
    void PutRare(T TRecipeRareFields::*field, const T &value)
    {
        if (m_rare || !(value == T{}))
            RareForWrite().*field = value;
    }
    // False, and no block made, when the field held that value already.
    template<typename T>
    bool StoreRare(T TRecipeRareFields::*field, const T &value)
    {
        if (Rare().*field == value)
            return false;
        RareForWrite().*field = value;
        return true;
    }

    // Largest first, so that the object has no holes.
    TRecipeList *m_owner = nullptr;
    TScaleUnitList *m_scaleUnits = nullptr;
    std::unique_ptr<TRecipeRareFields> m_rare;
    mutable std::unique_ptr<TFoodValues> m_values;
    mutable std::unique_ptr<TRecipeImageList> m_images;
    mutable std::unique_ptr<TPartList> m_parts;
    QString m_name;
    QString m_source;
    TItemID m_id = NoID;
    TItemID m_originID = NoID;
    double m_additionTime = 0;
    double m_cookingTime = 0;
    double m_preparationTime = 0;
    double m_timestamp = 0;
    std::int64_t m_filePosition = -1;
    std::int64_t m_pictureBlockPosition = -1;
    std::uint32_t m_revision = 0;
    std::uint32_t m_revisionAtBeginUpdate = 0;
    TCaloricScale m_caloricScale = TCaloricScale::csJoule;
    TRecipeFlags m_flags;
    TRecipeTypes m_types;
    std::uint8_t m_portionCategory = 0;
    std::uint8_t m_portions = 0;
    std::uint8_t m_rating = 0;
    std::uint8_t m_skill = 0;
    bool m_valuesSet = false;
    bool m_notify = true;
    bool m_picturesLoaded = true;
    bool m_modified = true;
    bool m_public = true;
    bool m_usePNGImageFormat = false;
    bool m_visible = true;
    bool m_modifiedAtBeginUpdate = false;
    // Bits, so that the recipe keeps its size.
    mutable bool m_changeReported : 1 = false;
    // The owner's look-ups hold the name and identifier as they stood.
    mutable bool m_lookupWatched : 1 = false;
    // Held in the recipe itself: every recipe has them. Last, so that they go
    // first, while the recipe they report to is still whole.
    mutable TIDList m_groupIDs;
    mutable TIngredientList m_ingredients;
    mutable TOperationList m_operations;
};
