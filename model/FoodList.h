#pragma once

#include "model/EventList.h"
#include "model/FileResult.h"
#include "model/Food.h"
#include "model/FoodIndex.h"
#include "model/FoodTypes.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <memory>

class TDealerList;
class TFoodFilter;
class TFoodGroup;
class TFoodGroupList;

// The food table. Its foods announce empty and refilled stock through the list;
// its file ("Lebensmittel") also holds the linked food groups and dealers.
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
    // Takes over the criteria; OnFilter fires when that switches the filter on or off.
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
    // A food made outside any list joins this one as a new food, as Add would
    // make it, keeping its contents: made whole first, it is added whole or not at all.
    TFood *Adopt(std::unique_ptr<TFood> food);
    // A new food of that name, added whole or not at all.
    TFood *AddNamed(const QString &name);
    // The food with the source's identifier when there is one, else a copy that keeps it.
    TFood *AddCopy(const TFood &source);
    void Delete(int index);
    void Clear();
    // The foods with their groups and dealers gone, unmodified: what a read
    // that stopped for want of memory leaves, so no earlier table's foods stay.
    void ClearWithGroupsAndDealers();
    void DeleteByGroupID(TItemID groupID);
    void DeleteByGroupName(const QString &groupName);
    void ShowAll();

    [[nodiscard]] int IndexOfID(TItemID id) const;
    [[nodiscard]] TFood *FindByID(TItemID id) const;
    // Without regard to case; the first of several foods of that name.
    [[nodiscard]] int IndexOfName(const QString &name) const;
    [[nodiscard]] TFood *FindByName(const QString &name) const;
    // Each name once: those that sound like the text or contain it.
    void SimilarNames(const QString &text, TNameList &names) const;

    // Every food, or those of the named group; with the kind in front when asked.
    void GetNames(TNameList &names, const QString &groupName, bool withKind) const;
    // The distinct non-empty texts of a field, each with its first food's position.
    void DistinctValues(int fieldCode, TNameList &values) const;
    // The distinct kinds of the foods of a group, or of the foods without group.
    void KindsOfGroup(const TFoodGroup *group, QStringList &kinds) const;
    [[nodiscard]] static QString HeaderText(QChar separator);

    // Foods whose group went lose it, without food events.
    void ValidateGroupIDs();
    // Files before groups had identifiers kept each food's group position.
    void ConvertOldGroupIndexes();
    void Progress(std::uint16_t percent);

    // The food section: Int32 count and the records. A record that fails
    // empties the list; a section that ends early counts as read.
    bool LoadFromStream(BinaryReader &reader, const QString &version);
    void SaveToStream(BinaryWriter &writer);
    // Out of memory anywhere in the read (outOfMemory then set) the list is
    // emptied with ClearWithGroupsAndDealers().
    [[nodiscard]] TFileResult LoadFromFile(const QString &fileName, bool *outOfMemory = nullptr);
    [[nodiscard]] TFileResult SaveToFile(const QString &fileName);

private:
    friend class TFood;

    void FoodChanging(TFood *food);
    void FoodKeysChanged(TFood *food);
    void FireStockEvent(TFood *food, bool empty);

    TCaloricScale m_caloricScale = TCaloricScale::csJoule;
    TDealerList *m_dealers = nullptr;
    std::unique_ptr<TFoodFilter> m_filter;
    TFoodGroupList *m_groups = nullptr;
    bool m_usePNGImageFormat = false;
    NotifyEvent m_onFilter;
    ProgressEvent m_onProgress;
    FoodChangeEvent m_onStockEmpty;
    FoodChangeEvent m_onStockEnough;
    // Look-ups run in const getters; the index is a cache of the items.
    mutable TFoodIndex m_index;
};
