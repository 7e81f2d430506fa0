#pragma once

#include "model/FoodTypes.h"
#include "model/FoodValues.h"
#include "model/Identifier.h"
#include "model/StoredPicture.h"

#include <QChar>
#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class BinaryReader;
class BinaryWriter;
class TDealer;
class TFoodFilter;
class TFoodGroup;
class TFoodList;

// One food of the food table: energy, alcohol and 26 nutrient values per
// 100 g, allergens, flags, dealer, price and stock.
class TFood final : public TFoodValuesOwner
{
public:
    // The box a food's picture is fitted into.
    static constexpr int PictureWidth = 200;
    static constexpr int PictureHeight = 150;
    // The longest name, comment, kind, maker, trademark or source address a food keeps.
    static constexpr int LongTextLength = 255;
    // The longest EAN or BLS code a food keeps.
    static constexpr int CodeLength = 20;

    explicit TFood(TFoodList *owner = nullptr);
    ~TFood();
    TFood(const TFood &) = delete;
    TFood &operator=(const TFood &) = delete;

    void BeforeChange() override;
    void Changed() override;
    // Content without the identifier; AssignWithID also takes it and the change time.
    // AssignFrom of content the food already holds neither stamps nor announces.
    void AssignFrom(const TFood &source);
    void AssignWithID(const TFood &source);
    // AssignFrom of an edited copy, which the food takes whole or not at all;
    // a stock that became empty, or enough, is told as SetStock tells it.
    void TakeEdit(const TFood &edited);
    // Takes the source's values where this food has none; true when anything was taken.
    bool MergeMissing(const TFood &source);
    // Removes the food from its list, which frees it.
    void Delete();

    [[nodiscard]] double AlcoholContent() const { return m_alcoholContent; }
    [[nodiscard]] TAllergens Allergens() const { return m_allergens; }
    [[nodiscard]] QString BLS() const { return m_bls; }
    [[nodiscard]] TCaloricScale CaloricScale() const { return m_caloricScale; }
    void SetCaloricScale(TCaloricScale value) { m_caloricScale = value; }
    [[nodiscard]] double CaloricValue() const { return m_caloricValue; }
    [[nodiscard]] TSubstanceCharacter Character() const { return m_character; }
    [[nodiscard]] QString Comment() const { return m_comment; }
    [[nodiscard]] double CostPerUnit() const { return m_costPerUnit; }
    [[nodiscard]] TItemID DealerID() const { return m_dealerID; }
    [[nodiscard]] bool Notify() const { return m_notify; }
    void SetNotify(bool value) { m_notify = value; }
    [[nodiscard]] QString EAN() const { return m_ean; }
    [[nodiscard]] QString SourceURL() const { return m_sourceURL; }
    [[nodiscard]] TFoodFlags Flags() const { return m_flags; }
    [[nodiscard]] TFoodValues &FoodValues() const { return *m_foodValues; }
    [[nodiscard]] TItemID GroupID() const { return m_groupID; }
    [[nodiscard]] std::int32_t OldGroupIndex() const { return m_oldGroupIndex; }
    [[nodiscard]] bool HasPicture() const { return m_hasPicture; }
    [[nodiscard]] TItemID ID() const { return m_id; }
    // A black 200 x 150 picture while the food has none of its own; null for
    // one read from a file that cannot be shown (TStoredPicture), which is
    // kept as it is stored all the same.
    [[nodiscard]] QImage Picture() const;
    [[nodiscard]] QString Kind() const { return m_kind; }
    [[nodiscard]] TFoodList *Owner() const { return m_owner; }
    [[nodiscard]] QString Manufacturer() const { return m_manufacturer; }
    [[nodiscard]] double MinStock() const { return m_minStock; }
    [[nodiscard]] QString Name() const { return m_name; }
    [[nodiscard]] double ShopQuantity() const { return m_shopQuantity; }
    [[nodiscard]] double Stock() const { return m_stock; }
    [[nodiscard]] TStockUnit StockUnit() const { return m_stockUnit; }
    [[nodiscard]] QString Trademark() const { return m_trademark; }
    [[nodiscard]] double Modified() const { return m_modified; }
    [[nodiscard]] bool Visible() const { return m_visible; }
    void SetVisible(bool value) { m_visible = value; }
    // Marks a stock-list copy that has not been reported as used up yet; never
    // stored and never copied.
    [[nodiscard]] bool NewlyEmpty() const { return m_newlyEmpty; }
    void SetNewlyEmpty(bool value) { m_newlyEmpty = value; }
    [[nodiscard]] double WeightPerUnit() const { return m_weightPerUnit; }

    void SetAlcoholContent(double value);
    void SetAllergens(TAllergens value);
    void SetCaloricValue(double value);
    void SetCharacter(TSubstanceCharacter value);
    void SetComment(const QString &value);
    void SetCostPerUnit(double value);
    // Nothing clears the dealer.
    void SetDealer(const TDealer *dealer);
    void SetEAN(const QString &value);
    void SetFlags(TFoodFlags value);
    // Nothing clears the group.
    void SetGroup(const TFoodGroup *group);
    // Only values above 0; neither stamps nor announces.
    void SetID(TItemID value);
    void SetKind(const QString &value);
    void SetManufacturer(const QString &value);
    void SetMinStock(double value);
    void SetName(const QString &value);
    // Fits the picture into the 200 x 150 box; a null picture only clears HasPicture.
    // Both stamp and announce a change of the picture.
    void SetPicture(const QImage &picture);
    void ClearPicture();
    // The source's picture as it is kept, stored bytes and all.
    void CopyPictureFrom(const TFood &source);
    void SetShopQuantity(double value);
    void SetSourceURL(const QString &value);
    void SetStock(double value);
    void SetStockUnit(TStockUnit value);
    void SetTrademark(const QString &value);
    void SetWeightPerUnit(double value);
    void ClearValue(int fieldCode);
    void ClearValues();

    [[nodiscard]] TDealer *Dealer() const;
    [[nodiscard]] QString DealerName() const;
    [[nodiscard]] TFoodGroup *Group() const;
    [[nodiscard]] QString GroupName() const;
    [[nodiscard]] QColor GroupColor(const QColor &defaultColor) const;
    [[nodiscard]] QString FlagsText() const;
    [[nodiscard]] QString HintText() const;
    // A food whose stock is not kept is never empty.
    [[nodiscard]] bool IsStockEmpty() const;
    // 0 when the stock unit cannot be turned into grams.
    [[nodiscard]] double StockInGrams() const;
    [[nodiscard]] bool MatchesFilter(const TFoodFilter &filter) const;
    // True without list; the list's filter decides otherwise.
    [[nodiscard]] bool MatchesListFilter() const;

    [[nodiscard]] QString GetFieldText(int fieldCode) const;
    void SetFieldText(int fieldCode, const QString &text);
    // The CSV columns after the name, in order; the header is TFoodList::HeaderText.
    [[nodiscard]] static const std::vector<int> &CsvFieldCodes();
    // The name and every column, each followed by the separator.
    [[nodiscard]] QString ToText(QChar separator) const;

    // The food record of the food table file and the single-recipe file; false
    // when the value block or the picture cannot be read.
    bool ReadFromStream(BinaryReader &reader, const QString &version);
    void WriteToStream(BinaryWriter &writer, bool asPng) const;

private:
    friend class TFoodList;

    // Every setter's tail: stamp, then announce.
    void Touch();
    void FireStockEvents(bool wasEmpty);
    // Tells the list that the name or the identifier changed, for its look-ups.
    void KeysChanged();
    void SetNameSilently(const QString &value);
    [[nodiscard]] bool HoldsContentOf(const TFood &source) const;
    void ReadPictureRow(BinaryReader &reader, bool &ok);
    void ReadDealerName(const QString &name);
    void NormalizeStock();
    // The list's maintenance after loading and after groups went.
    void SetGroupID(TItemID value) { m_groupID = value; }

    double m_alcoholContent = 0;
    TAllergens m_allergens;
    QString m_bls;
    TCaloricScale m_caloricScale = TCaloricScale::csJoule;
    double m_caloricValue = 0;
    TSubstanceCharacter m_character = TSubstanceCharacter::chUnknown;
    QString m_comment;
    double m_costPerUnit = 0;
    TItemID m_dealerID = NoID;
    bool m_notify = true;
    QString m_ean;
    QString m_sourceURL;
    TFoodFlags m_flags;
    std::unique_ptr<TFoodValues> m_foodValues;
    TItemID m_groupID = NoID;
    std::int32_t m_oldGroupIndex = -1;
    bool m_hasPicture = false;
    TItemID m_id = NoID;
    // Null until the food gets a picture: a table of many foods keeps no blank bitmaps.
    QImage m_picture;
    // A picture read from a file, all that is kept of it until it changes;
    // written back as it is stored.
    TStoredPicture m_storedPicture;
    QString m_kind;
    TFoodList *m_owner = nullptr;
    QString m_manufacturer;
    double m_minStock = -1;
    QString m_name;
    double m_shopQuantity = 0;
    double m_stock = -1;
    TStockUnit m_stockUnit = TStockUnit::Gram;
    QString m_trademark;
    double m_modified = 0;
    bool m_visible = true;
    bool m_newlyEmpty = false;
    double m_weightPerUnit = 0;
};
