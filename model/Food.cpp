/*
 * Holds one food of the food table and keeps its owning list informed of changes. Most setters
 * compare the new value with the stored one through store and, only when it differs, call Touch,
 * which stamps the change time and then announces through Changed. BeforeChange and Changed reach
 * the list only while m_notify is set and an owner exists. KeysChanged reports name and identifier
 * changes to the list whatever m_notify says. Bulk copies (AssignFrom, AssignWithID, MergeMissing)
 * switch m_notify off around inner changes so that the list hears one announcement for the whole
 * copy. Setters that change stock or its minimum also report when the stock turns empty or stops
 * being empty.
 */
#include "Food.h"

#include "model/Dealer.h"
#include "model/FoodFilter.h"
#include "model/FieldCodes.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/FoodRoutines.h"
#include "model/PictureRoutines.h"
#include "platform/Clock.h"
#include "platform/GermanFormat.h"

namespace {

constexpr int CodeLength = TFood::CodeLength;

// Stores a changed value; true when it differed.
template<typename T>
bool store(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

}

// A food made inside a list starts with the list's caloric scale. NewID is passed the list's
// current count, or 0 without a list, and the change time starts as the moment of creation.
TFood::TFood(TFoodList *owner)
    : m_caloricScale(owner ? owner->CaloricScale() : TCaloricScale::csJoule),
      m_foodValues(std::make_unique<TFoodValues>(this)),
      m_id(NewID(owner ? owner->Count() : 0)),
      m_owner(owner),
      m_modified(Clock::now())
{
}

TFood::~TFood() = default;

void TFood::BeforeChange()
{
    if (m_notify && m_owner)
        m_owner->FoodChanging(this);
}

void TFood::Changed()
{
    if (m_notify && m_owner)
        m_owner->ItemChanged(this);
}

void TFood::Touch()
{
    m_modified = Clock::now();
    Changed();
}

// Not gated by m_notify, so the list's look-ups follow name and identifier changes even during
// silent copies.
void TFood::KeysChanged()
{
    if (m_owner)
        m_owner->FoodKeysChanged(this);
}

// Cuts the name to 255 characters and tells the list of the key change, but neither stamps nor
// announces. SetName and MergeMissing add that themselves.
void TFood::SetNameSilently(const QString &value)
{
    const QString name = value.left(LongTextLength);
    if (name == m_name)
        return;
    m_name = name;
    KeysChanged();
}

// Mirrors what AssignFrom copies: the name is compared as AssignFrom cuts it, and the caloric
// scale counts only without a list, because only then is it copied.
bool TFood::HoldsContentOf(const TFood &source) const
{
    return m_alcoholContent == source.m_alcoholContent && m_allergens == source.m_allergens
           && m_bls == source.m_bls && m_caloricValue == source.m_caloricValue
           && m_character == source.m_character && m_comment == source.m_comment
           && m_costPerUnit == source.m_costPerUnit && m_dealerID == source.m_dealerID && m_ean == source.m_ean
           && m_sourceURL == source.m_sourceURL && m_flags == source.m_flags
           && m_foodValues->SameValues(*source.m_foodValues) && m_groupID == source.m_groupID
           && m_kind == source.m_kind && m_manufacturer == source.m_manufacturer
           && m_minStock == source.m_minStock && m_name == source.m_name.left(LongTextLength)
           && m_shopQuantity == source.m_shopQuantity && m_stock == source.m_stock
           && m_stockUnit == source.m_stockUnit && m_trademark == source.m_trademark
           && m_weightPerUnit == source.m_weightPerUnit && m_hasPicture == source.m_hasPicture
           && m_storedPicture.Bytes() == source.m_storedPicture.Bytes() && m_picture == source.m_picture
           && (m_owner || m_caloricScale == source.m_caloricScale);
}

void TFood::AssignFrom(const TFood &source)
{
    // A copy of what the food already holds is no change: it neither stamps nor announces.
    if (HoldsContentOf(source))
        return;
    // What may take memory comes first, the announcements last: the food
    // takes the content whole or not at all.
    const QString name = source.m_name.left(LongTextLength);
    // Decided before m_name is overwritten, so the list hears of a key change only when the cut
    // name differs.
    const bool keysChanged = name != m_name;
    const double now = Clock::now();
    BeforeChange();
    m_alcoholContent = source.m_alcoholContent;
    m_allergens = source.m_allergens;
    m_bls = source.m_bls;
    m_caloricValue = source.m_caloricValue;
    m_character = source.m_character;
    m_comment = source.m_comment;
    m_costPerUnit = source.m_costPerUnit;
    m_dealerID = source.m_dealerID;
    m_ean = source.m_ean;
    m_sourceURL = source.m_sourceURL;
    m_flags = source.m_flags;
    {
        // The values announce themselves; this copy announces once as a whole.
        const bool notify = m_notify;
        // The earlier flag is restored rather than set to true, so a copy that runs inside
        // AssignWithID stays silent.
        m_notify = false;
        m_foodValues->AssignFrom(*source.m_foodValues);
        m_notify = notify;
    }
    m_groupID = source.m_groupID;
    m_kind = source.m_kind;
    m_manufacturer = source.m_manufacturer;
    m_minStock = source.m_minStock;
    m_name = name;
    m_shopQuantity = source.m_shopQuantity;
    m_stock = source.m_stock;
    m_stockUnit = source.m_stockUnit;
    m_trademark = source.m_trademark;
    m_weightPerUnit = source.m_weightPerUnit;
    CopyPictureFrom(source);
    // A food in a list keeps its own scale.
    if (!m_owner)
        m_caloricScale = source.m_caloricScale;
    m_modified = now;
    if (keysChanged)
        KeysChanged();
    Changed();
}

void TFood::TakeEdit(const TFood &edited)
{
    // Emptiness is taken before the copy so that FireStockEvents can compare both states.
    const bool wasEmpty = IsStockEmpty();
    AssignFrom(edited);
    FireStockEvents(wasEmpty);
}

void TFood::AssignWithID(const TFood &source)
{
    // BeforeChange and the final announcements are made here, with m_notify off in between, so
    // AssignFrom's own announcements stay silent. The identifier and change time are then taken
    // over AssignFrom's stamp, even when the content already matched.
    BeforeChange();
    m_notify = false;
    AssignFrom(source);
    m_id = source.m_id;
    m_modified = source.m_modified;
    m_notify = true;
    KeysChanged();
    Changed();
}

bool TFood::MergeMissing(const TFood &source)
{
    // Fills only fields that are empty, zero, unknown or unset, so values this food already has
    // always win. Nutrient values are set with m_notify off, and a single Touch at the end covers
    // everything taken.
    bool taken = false;
    const auto takeText = [&taken](QString &field, const QString &other) {
        if (field.isEmpty() && !other.isEmpty()) {
            field = other;
            taken = true;
        }
    };
    const auto takeNumber = [&taken](double &field, double other) {
        // Only a positive source value is taken. With a field at 0 and a source of -1, nothing
        // changes.
        if (field == 0 && other > 0) {
            field = other;
            taken = true;
        }
    };
    if (m_allergens.isEmpty() && !source.m_allergens.isEmpty()) {
        m_allergens = source.m_allergens;
        taken = true;
    }
    if (m_character == TSubstanceCharacter::chUnknown && source.m_character != TSubstanceCharacter::chUnknown) {
        m_character = source.m_character;
        taken = true;
    }
    if (m_flags.isEmpty() && !source.m_flags.isEmpty()) {
        m_flags = source.m_flags;
        taken = true;
    }
    if (m_dealerID == NoID && source.m_dealerID != NoID) {
        m_dealerID = source.m_dealerID;
        taken = true;
    }
    takeText(m_bls, source.m_bls);
    takeText(m_ean, source.m_ean);
    takeText(m_comment, source.m_comment);
    takeText(m_kind, source.m_kind);
    takeText(m_manufacturer, source.m_manufacturer);
    if (m_name.isEmpty() && !source.m_name.isEmpty()) {
        SetNameSilently(source.m_name);
        taken = true;
    }
    takeText(m_trademark, source.m_trademark);
    // SetSourceURL cuts the address to 255 characters and stamps and announces on its own, before
    // the final Touch.
    if (m_sourceURL.isEmpty() && !source.m_sourceURL.isEmpty()) {
        SetSourceURL(source.m_sourceURL);
        taken = true;
    }
    takeNumber(m_caloricValue, source.m_caloricValue);
    takeNumber(m_costPerUnit, source.m_costPerUnit);
    takeNumber(m_weightPerUnit, source.m_weightPerUnit);
    takeNumber(m_alcoholContent, source.m_alcoholContent);
    // Both ends of the nutrient code range are included.
    for (int code = FieldCode::FirstNutrient; code <= FieldCode::LastNutrient; ++code) {
        if (m_foodValues->GetValue(code) == 0 && source.m_foodValues->GetValue(code) > 0) {
            const bool notify = m_notify;
            m_notify = false;
            m_foodValues->SetValue(code, source.m_foodValues->GetValue(code));
            m_notify = notify;
            taken = true;
        }
    }
    // The picture is taken whole, stored bytes included.
    if (!m_hasPicture && source.m_hasPicture) {
        CopyPictureFrom(source);
        taken = true;
    }
    if (taken)
        Touch();
    return taken;
}

void TFood::Delete()
{
    // By the food itself, not its identifier: a file may hold two foods with one identifier.
    if (m_owner)
        m_owner->Delete(m_owner->IndexOf(this));
}

void TFood::SetAlcoholContent(double value)
{
    if (store(m_alcoholContent, value))
        Touch();
}

void TFood::SetAllergens(TAllergens value)
{
    if (store(m_allergens, value))
        Touch();
}

void TFood::SetCaloricValue(double value)
{
    if (store(m_caloricValue, value))
        Touch();
}

void TFood::SetCharacter(TSubstanceCharacter value)
{
    if (store(m_character, value))
        Touch();
}

void TFood::SetComment(const QString &value)
{
    if (store(m_comment, value.left(LongTextLength)))
        Touch();
}

void TFood::SetCostPerUnit(double value)
{
    if (store(m_costPerUnit, value))
        Touch();
}

void TFood::SetDealer(const TDealer *dealer)
{
    if (dealer) {
        if (SameID(m_dealerID, dealer->ID()))
            return;
        m_dealerID = dealer->ID();
    } else {
        if (m_dealerID == NoID)
            return;
        m_dealerID = NoID;
    }
    Touch();
}

void TFood::SetEAN(const QString &value)
{
    if (store(m_ean, value.left(CodeLength)))
        Touch();
}

void TFood::SetFlags(TFoodFlags value)
{
    if (store(m_flags, value))
        Touch();
}

void TFood::SetGroup(const TFoodGroup *group)
{
    if (group) {
        if (SameID(m_groupID, group->ID()))
            return;
        m_groupID = group->ID();
    } else {
        if (m_groupID == NoID)
            return;
        m_groupID = NoID;
    }
    Touch();
}

void TFood::SetID(TItemID value)
{
    // IDs not above 0 are ignored. The change is reported to the list's look-ups but does not
    // stamp the food.
    if (!(value > 0))
        return;
    m_id = value;
    KeysChanged();
}

void TFood::SetKind(const QString &value)
{
    if (store(m_kind, value.left(LongTextLength)))
        Touch();
}

void TFood::SetManufacturer(const QString &value)
{
    if (store(m_manufacturer, value.left(LongTextLength)))
        Touch();
}

void TFood::SetName(const QString &value)
{
    // The value is compared after cutting, so a longer name whose first 255 characters equal the
    // current name changes nothing.
    if (value.left(LongTextLength) == m_name)
        return;
    SetNameSilently(value);
    Touch();
}

void TFood::SetShopQuantity(double value)
{
    if (store(m_shopQuantity, value))
        Touch();
}

void TFood::SetSourceURL(const QString &value)
{
    if (store(m_sourceURL, value.left(LongTextLength)))
        Touch();
}

void TFood::SetTrademark(const QString &value)
{
    if (store(m_trademark, value.left(LongTextLength)))
        Touch();
}

void TFood::SetWeightPerUnit(double value)
{
    if (store(m_weightPerUnit, value))
        Touch();
}

void TFood::FireStockEvents(bool wasEmpty)
{
    const bool empty = IsStockEmpty();
    // Reported only on a flip and only with a list; m_notify does not silence it.
    if (empty != wasEmpty && m_owner)
        m_owner->FireStockEvent(this, empty);
}

void TFood::SetMinStock(double value)
{
    // A negative value is ignored, so this setter cannot bring back the -1 that means no minimum.
    if (value < 0 || value == m_minStock)
        return;
    // Example: stock 3, minimum 0 raised to 5. The food was not empty, and 3 < 5 now makes it
    // empty, so a stock event fires before the stamp.
    const bool wasEmpty = IsStockEmpty();
    m_minStock = value;
    FireStockEvents(wasEmpty);
    Touch();
}

void TFood::SetStock(double value)
{
    // Every negative value becomes -1, the mark for a stock that is not kept. Setting -5 while the
    // stock is already -1 changes nothing.
    const double stock = value < 0 ? -1.0 : value;
    if (stock == m_stock)
        return;
    const bool wasEmpty = IsStockEmpty();
    m_stock = stock;
    FireStockEvents(wasEmpty);
    Touch();
}

void TFood::SetStockUnit(TStockUnit value)
{
    if (value == m_stockUnit)
        return;
    // Amounts are converted only while a positive stock is kept, so a stock of 0 or -1 just takes
    // the new unit.
    if (m_stock > 0) {
        m_stock = ConvertAmount(m_stockUnit, value, m_stock, m_weightPerUnit);
        // -1 says "no minimum" and is no amount to convert.
        if (m_minStock >= 0)
            m_minStock = ConvertAmount(m_stockUnit, value, m_minStock, m_weightPerUnit);
    }
    m_stockUnit = value;
    Touch();
}

void TFood::SetPicture(const QImage &picture)
{
    // A null picture only clears HasPicture. The kept image and stored bytes stay as they are.
    if (picture.isNull()) {
        if (store(m_hasPicture, false))
            Touch();
        return;
    }
    QImage fitted(PictureWidth, PictureHeight, QImage::Format_RGB32);
    CopyPictureFitted(picture, fitted);
    // The change is skipped only when the same fitted image is already shown from memory rather
    // than from stored bytes.
    if (m_hasPicture && m_storedPicture.IsEmpty() && m_picture == fitted)
        return;
    m_picture = fitted;
    // The stored bytes are dropped so that Picture shows, and the file gets, the new image.
    m_storedPicture = TStoredPicture();
    m_hasPicture = true;
    Touch();
}

void TFood::ClearPicture()
{
    if (!m_hasPicture && m_picture.isNull() && m_storedPicture.IsEmpty())
        return;
    m_picture = QImage();
    m_storedPicture = TStoredPicture();
    m_hasPicture = false;
    Touch();
}

void TFood::CopyPictureFrom(const TFood &source)
{
    m_picture = source.m_picture;
    m_storedPicture = source.m_storedPicture;
    m_hasPicture = source.m_hasPicture;
}

QImage TFood::Picture() const
{
    // Built once and shared by every food without a picture of its own.
    static const QImage blank = [] {
        QImage picture(PictureWidth, PictureHeight, QImage::Format_RGB32);
        picture.fill(Qt::black);
        return picture;
    }();
    // Stored bytes come before the in-memory image, since they are what the file holds.
    if (!m_storedPicture.IsEmpty())
        return m_storedPicture.Picture();
    return m_picture.isNull() ? blank : m_picture;
}

void TFood::ClearValue(int fieldCode)
{
    // Announces without stamping a new change time.
    m_foodValues->SetValue(fieldCode, 0);
    Changed();
}

void TFood::ClearValues()
{
    m_foodValues->Clear();
    Changed();
}

TDealer *TFood::Dealer() const
{
    // Needs both a list and that list's dealer table, and gives null otherwise.
    return m_owner && m_owner->Dealers() ? m_owner->Dealers()->FindByID(m_dealerID) : nullptr;
}

QString TFood::DealerName() const
{
    const TDealer *dealer = Dealer();
    return dealer ? dealer->Name() : QString();
}

TFoodGroup *TFood::Group() const
{
    return m_owner && m_owner->Groups() ? m_owner->Groups()->FindByID(m_groupID) : nullptr;
}

QString TFood::GroupName() const
{
    const TFoodGroup *group = Group();
    return group ? group->Name() : QString();
}

QColor TFood::GroupColor(const QColor &defaultColor) const
{
    const TFoodGroup *group = Group();
    return group ? group->Color() : defaultColor;
}

QString TFood::FlagsText() const
{
    QStringList names;
    // Flags are listed in their numeric order, joined by a comma and a space.
    for (int i = 0; i < FoodFlagCount; ++i) {
        if (m_flags.contains(TFoodFlag(i)))
            names.append(FoodFlagName(TFoodFlag(i)));
    }
    return names.join(QStringLiteral(", "));
}

QString TFood::HintText() const
{
    // The first of these that is present wins: comment, dealer name, then the alcohol content with
    // one decimal.
    if (!m_comment.isEmpty())
        return m_comment;
    if (const QString dealer = DealerName(); !dealer.isEmpty())
        return dealer;
    if (m_alcoholContent > 0)
        return QStringLiteral("enthält ") + GermanFormat::numberGrouped(m_alcoholContent, 1) + QStringLiteral(" % Alkohol");
    return {};
}

bool TFood::IsStockEmpty() const
{
    // With minimum 5, a stock of -1 is not empty and a stock of 4 is. Without a positive minimum,
    // only a stock of exactly 0 counts as empty.
    if (m_minStock > 0)
        return m_stock >= 0 && m_stock < m_minStock;
    return m_stock == 0;
}

double TFood::StockInGrams() const
{
    // Example: 2 kg gives 2000, and 3 pieces of 50 g give 150. Pieces without a weight, and
    // milligrams, give 0.
    switch (m_stockUnit) {
    case TStockUnit::Gram: return m_stock;
    case TStockUnit::Kilogram: return m_stock * 1000.0;
    case TStockUnit::Pieces: return m_weightPerUnit > 0 ? m_stock * m_weightPerUnit : 0.0;
    case TStockUnit::Milligram: break;
    }
    return 0.0;
}

bool TFood::MatchesListFilter() const
{
    return !m_owner || MatchesFilter(m_owner->Filter());
}
