#pragma once

#include "model/EventList.h"
#include "model/FileResult.h"
#include "model/FoodTypes.h"
#include "model/Recipe.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class TFoodList;
class TOriginList;
class TPersonList;
class TRecipeFilter;
class TRecipeGroup;
class TRecipeGroupList;
class TScaleUnitList;

// The recipe database: it owns its recipes, keeps the ones that pass its
// filter as the filtered view, and links the reference lists its recipes
// resolve their identifiers against.
class TRecipeList : public TModifiedList<TRecipeList, TRecipe>
{
public:
    using RecipeChangeEvent = ChangeEvent;
    using ProgressEvent = TEvent<TRecipeList &, std::uint16_t>;

    TRecipeList();
    ~TRecipeList() override;

    // Published properties
    [[nodiscard]] TCaloricScale CaloricScale() const { return m_caloricScale; }
    void SetCaloricScale(TCaloricScale value) { m_caloricScale = value; }
    [[nodiscard]] TRecipeFilter &Filter() const { return *m_filter; }
    [[nodiscard]] TFoodList *FoodList() const { return m_foodList; }
    void SetFoodList(TFoodList *list);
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
    [[nodiscard]] int IndexOfID(TItemID id) const;
    [[nodiscard]] TRecipe *FindByID(TItemID id) const;
    [[nodiscard]] TRecipe *FindByIDText(const QString &text) const;
    [[nodiscard]] int IndexOfName(const QString &name) const;
    [[nodiscard]] TRecipe *FindByName(const QString &name) const;
    void GetNames(TNameList &names, const TRecipeGroup *group, const QString &kindPrefix) const;
    [[nodiscard]] TRecipe *GetRandomRecipe() const;
    void DeleteByMainGroupName(const QString &groupName);
    void ClearValuesSetFlags();

    // The filtered view
    [[nodiscard]] const std::vector<TRecipe *> &FilteredRecipes() const { return m_filteredRecipes; }
    void ShowAll();

    // Values over all recipes
    void DistinctValues(int fieldCode, QStringList &values) const;
    void SimilarNames(const QString &name, QStringList &names) const;
    void KindsOfGroup(const QString &groupName, bool fallbackToFirst, QStringList &kinds) const;

    // User fields and field texts
    [[nodiscard]] QString GetUserFieldCaption(int index) const;
    void SetUserFieldCaption(int index, const QString &caption);
    [[nodiscard]] QString GetFieldTitle(int fieldCode) const;
    [[nodiscard]] QString GetFieldKey(int fieldCode) const;
    [[nodiscard]] QString HeaderText(const QString &separator) const;

    // Persons, foods and links pushed into the recipes
    void AddPerson(const QString &name);
    void RemovePerson(const QString &name);
    void RenamePerson(const QString &oldName, const QString &newName);
    void SetPersonNames(const QStringList &names);
    [[nodiscard]] bool UsesFood(TItemID foodID) const;
    void UnlinkFood(TItemID foodID);
    void UpdateFoodLinks();
    void UpdateFoodName(TItemID foodID, const QString &name);
    void ValidateGroupIDs();
    void ValidateOriginIDs();
    void ConvertOldGroupIndexes();

    // The recipe list section of the database file
    bool LoadFromStream(BinaryReader &reader, const QString &version);
    bool SaveToStream(BinaryWriter &writer);
    [[nodiscard]] TFileResult LoadFromFile(const QString &fileName);

private:
    TCaloricScale m_caloricScale = TCaloricScale::csJoule;
    std::unique_ptr<TRecipeFilter> m_filter;
    std::vector<TRecipe *> m_filteredRecipes;
    TFoodList *m_foodList = nullptr;
    TRecipeGroupList *m_groups = nullptr;
    TOriginList *m_origins = nullptr;
    TPersonList *m_persons = nullptr;
    TScaleUnitList *m_scaleUnits = nullptr;
    bool m_usePNGImageFormat = false;
    std::array<QString, 6> m_userFieldCaptions;
    NotifyEvent m_onFilter;
    NotifyEvent m_onImageChange;
    NotifyEvent m_onIngredientChange;
    RecipeChangeEvent m_onLastUsedChanged;
    NotifyEvent m_onOperationChange;
    ProgressEvent m_onProgress;
};
