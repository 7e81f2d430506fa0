#pragma once

#include "model/EventList.h"
#include "model/FileResult.h"
#include "model/Food.h"
#include "model/FoodTypes.h"

#include <QString>
#include <QStringList>

#include <memory>

class TDealerList;
class TFoodFilter;
class TFoodGroup;
class TFoodGroupList;

// The food table. Its foods announce empty and refilled stock through the list.
class TFoodList : public TModifiedList<TFoodList, TFood>
{
public:
    using FoodChangeEvent = ChangeEvent;
    using ProgressEvent = TEvent<TFoodList &, std::uint16_t>;

    TFoodList();
    ~TFoodList() override;

    [[nodiscard]] TCaloricScale CaloricScale() const { return m_caloricScale; }
    void SetCaloricScale(TCaloricScale value) { m_caloricScale = value; }
    [[nodiscard]] TDealerList *Dealers() const { return m_dealers; }
    void SetDealers(TDealerList *list);
    [[nodiscard]] TFoodFilter &Filter() const { return *m_filter; }
    void SetFilter(const TFoodFilter &filter);
    [[nodiscard]] TFoodGroupList *Groups() const { return m_groups; }
    void SetGroups(TFoodGroupList *list);
    [[nodiscard]] bool UsePNGImageFormat() const { return m_usePNGImageFormat; }
    void SetUsePNGImageFormat(bool value) { m_usePNGImageFormat = value; }

    [[nodiscard]] const NotifyEvent &OnFilter() const { return m_onFilter; }
    void SetOnFilter(NotifyEvent handler) { m_onFilter = std::move(handler); }
    [[nodiscard]] const ProgressEvent &OnProgress() const { return m_onProgress; }
    void SetOnProgress(ProgressEvent handler) { m_onProgress = std::move(handler); }
    [[nodiscard]] const FoodChangeEvent &OnStockEmpty() const { return m_onStockEmpty; }
    void SetOnStockEmpty(FoodChangeEvent handler) { m_onStockEmpty = std::move(handler); }
    [[nodiscard]] const FoodChangeEvent &OnStockEnough() const { return m_onStockEnough; }
    void SetOnStockEnough(FoodChangeEvent handler) { m_onStockEnough = std::move(handler); }

    TFood *Add();
    TFood *AddCopy(const TFood &source);
    void Delete(int index);
    void Clear();
    void DeleteByGroupID(TItemID groupID);
    void DeleteByGroupName(const QString &groupName);
    [[nodiscard]] int IndexOfID(TItemID id) const;
    [[nodiscard]] TFood *FindByID(TItemID id) const;
    [[nodiscard]] int IndexOfName(const QString &name) const;
    [[nodiscard]] TFood *FindByName(const QString &name) const;
    void GetNames(TNameList &names) const;
    void ShowAll();
    void DistinctValues(int fieldCode, QStringList &values) const;
    void SimilarNames(const QString &name, QStringList &names) const;
    void KindsOfGroup(const QString &groupName, QStringList &kinds) const;
    [[nodiscard]] QString HeaderText(const QString &separator) const;
    void ValidateGroupIDs();
    void ConvertOldGroupIndexes();
    void Progress(std::uint16_t percent);

    bool LoadFromStream(BinaryReader &reader, const QString &version);
    bool SaveToStream(BinaryWriter &writer);
    // The food table file ("Lebensmittel").
    [[nodiscard]] TFileResult LoadFromFile(const QString &fileName);
    [[nodiscard]] TFileResult SaveToFile(const QString &fileName);

private:
    TCaloricScale m_caloricScale = TCaloricScale::csJoule;
    TDealerList *m_dealers = nullptr;
    std::unique_ptr<TFoodFilter> m_filter;
    TFoodGroupList *m_groups = nullptr;
    bool m_usePNGImageFormat = false;
    NotifyEvent m_onFilter;
    ProgressEvent m_onProgress;
    FoodChangeEvent m_onStockEmpty;
    FoodChangeEvent m_onStockEnough;
};
