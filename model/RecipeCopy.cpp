#include "model/FieldCodes.h"
#include "model/IngredientList.h"
#include "model/OperationList.h"
#include "model/Origin.h"
#include "model/PartList.h"
#include "model/Recipe.h"
#include "model/RecipeImageList.h"
#include "model/RecipeList.h"
#include "platform/Clock.h"

#include <functional>

void TRecipe::AssignFrom(const TRecipe &source, bool withOwner)
{
    if (&source == this)
        return;
    BeforeChange();
    m_notify = false;
    if (withOwner)
        m_owner = source.m_owner;
    if (!m_scaleUnits && source.m_scaleUnits)
        SetScaleUnits(source.m_scaleUnits);
    m_additionTime = source.m_additionTime;
    m_alcoholContent = source.m_alcoholContent;
    m_allergens = source.m_allergens;
    m_caloricValue = source.m_caloricValue;
    m_caloricScale = source.m_caloricScale;
    m_comment = source.m_comment;
    m_cookingTime = source.m_cookingTime;
    m_costPerPortion = source.m_costPerPortion;
    m_flags = source.m_flags;
    Values().AssignFrom(source.Values());
    m_groupIDs->Assign(*source.m_groupIDs);
    Images().AssignFrom(source.Images());
    m_ingredients->AssignUsingUnits(*source.m_ingredients, m_scaleUnits);
    m_groupKinds = source.m_groupKinds;
    m_lastUsed = source.m_lastUsed;
    m_usageDays = source.m_usageDays;
    m_link = source.m_link;
    m_portionCategory = source.m_portionCategory;
    m_name = source.m_name;
    m_portions = source.m_portions;
    m_operations->AssignFrom(*source.m_operations);
    m_originID = source.m_originID;
    m_persons = source.m_persons;
    m_preparationTime = source.m_preparationTime;
    m_public = source.m_public;
    m_rating = source.m_rating;
    m_skill = source.m_skill;
    m_source = source.m_source;
    Parts().AssignFrom(source.Parts());
    m_types = source.m_types;
    m_user = source.m_user;
    m_weightPerPortion = source.m_weightPerPortion;
    m_userFields = source.m_userFields;
    m_timestamp = Clock::now();
    m_notify = true;
    if (!withOwner)
        Changed();
}

void TRecipe::CopyFrom(const TRecipe &source, bool withOwner)
{
    if (&source == this)
        return;
    BeforeChange();
    m_notify = false;
    AssignFrom(source, withOwner);
    m_id = source.m_id;
    m_modified = source.m_modified;
    m_timestamp = source.m_timestamp;
    m_notify = true;
    if (!withOwner)
        Changed();
}

void TRecipe::JoinList(TRecipeList &owner, int position)
{
    const double now = Clock::now();
    m_owner = &owner;
    // What it told its former owner means nothing to the new one.
    m_changeReported = false;
    m_usePNGImageFormat = owner.UsePNGImageFormat();
    if (owner.ScaleUnits())
        SetScaleUnits(owner.ScaleUnits());
    m_id = NewIDAt(now, position);
    m_timestamp = now;
    m_modified = true;
    // Its places in the file it came from mean nothing in this list's file.
    m_filePosition = -1;
    m_pictureBlockPosition = -1;
    m_picturesLoaded = true;
}

namespace {

// One field of the completion: empty here and present there, and the taking.
struct TMergeField {
    std::function<bool(const TRecipe &, const TRecipe &)> canTake;
    std::function<void(TRecipe &, const TRecipe &)> take;
};

} // namespace

// The fields a duplicate can fill, with the emptiness rule of each kind.
class TRecipeMerge
{
public:
    template<typename Get, typename Set>
    static TMergeField number(Get get, Set set)
    {
        return {[get](const TRecipe &r, const TRecipe &o) { return get(r) == 0 && get(o) > 0; },
                [get, set](TRecipe &r, const TRecipe &o) { set(r, get(o)); }};
    }
    template<typename Get, typename Set>
    static TMergeField nonZero(Get get, Set set)
    {
        return {[get](const TRecipe &r, const TRecipe &o) { return get(r) == 0 && get(o) != 0; },
                [get, set](TRecipe &r, const TRecipe &o) { set(r, get(o)); }};
    }
    template<typename Get, typename Set>
    static TMergeField text(Get get, Set set)
    {
        return {[get](const TRecipe &r, const TRecipe &o) { return get(r).isEmpty() && !get(o).isEmpty(); },
                [get, set](TRecipe &r, const TRecipe &o) { set(r, get(o)); }};
    }

    static std::vector<TMergeField> fields()
    {
        std::vector<TMergeField> list{
            number([](const TRecipe &r) { return r.m_alcoholContent; },
                   [](TRecipe &r, double v) { r.m_alcoholContent = v; }),
            // Energy counts as empty when it is not above 0.
            {[](const TRecipe &r, const TRecipe &o) { return !(r.m_caloricValue > 0) && o.m_caloricValue > 0; },
             [](TRecipe &r, const TRecipe &o) { r.m_caloricValue = o.m_caloricValue; }},
            number([](const TRecipe &r) { return r.m_cookingTime; }, [](TRecipe &r, double v) { r.m_cookingTime = v; }),
            number([](const TRecipe &r) { return r.m_costPerPortion; },
                   [](TRecipe &r, double v) { r.m_costPerPortion = v; }),
            number([](const TRecipe &r) { return r.m_lastUsed; }, [](TRecipe &r, double v) { r.m_lastUsed = v; }),
            number([](const TRecipe &r) { return r.m_preparationTime; },
                   [](TRecipe &r, double v) { r.m_preparationTime = v; }),
            nonZero([](const TRecipe &r) { return r.m_allergens.bits(); },
                    [](TRecipe &r, std::uint16_t v) { r.m_allergens = TAllergens::fromBits(v); }),
            nonZero([](const TRecipe &r) { return r.m_flags.bits(); },
                    [](TRecipe &r, std::uint8_t v) { r.m_flags = TRecipeFlags::fromBits(v); }),
            nonZero([](const TRecipe &r) { return r.m_portionCategory; },
                    [](TRecipe &r, std::uint8_t v) { r.m_portionCategory = v; }),
            nonZero([](const TRecipe &r) { return r.m_rating; }, [](TRecipe &r, std::uint8_t v) { r.m_rating = v; }),
            nonZero([](const TRecipe &r) { return r.m_skill; }, [](TRecipe &r, std::uint8_t v) { r.m_skill = v; }),
            nonZero([](const TRecipe &r) { return r.m_types.bits(); },
                    [](TRecipe &r, std::uint8_t v) { r.m_types = TRecipeTypes::fromBits(v); }),
            nonZero([](const TRecipe &r) { return r.m_weightPerPortion; },
                    [](TRecipe &r, std::uint16_t v) { r.m_weightPerPortion = v; }),
            text([](const TRecipe &r) { return r.m_comment; }, [](TRecipe &r, const QString &v) { r.m_comment = v; }),
            text([](const TRecipe &r) { return r.m_link; }, [](TRecipe &r, const QString &v) { r.m_link = v; }),
            text([](const TRecipe &r) { return r.m_persons; }, [](TRecipe &r, const QString &v) { r.m_persons = v; }),
            text([](const TRecipe &r) { return r.m_source; }, [](TRecipe &r, const QString &v) { r.m_source = v; }),
            text([](const TRecipe &r) { return r.m_user; }, [](TRecipe &r, const QString &v) { r.m_user = v; }),
        };
        for (int i = 0; i < TRecipeUserFields::Count; ++i) {
            list.push_back(text([i](const TRecipe &r) { return r.m_userFields.At(i); },
                                [i](TRecipe &r, const QString &v) { r.m_userFields.Set(i, v); }));
        }
        for (int code = FieldCode::FirstNutrient; code <= FieldCode::LastNutrient; ++code) {
            list.push_back(number([code](const TRecipe &r) { return r.Values().GetValue(code); },
                                  [code](TRecipe &r, double v) { r.Values().SetValue(code, v); }));
        }
        return list;
    }

    static bool originKnown(const TRecipe &recipe, TItemID id)
    {
        const TOriginList *origins = recipe.m_owner ? recipe.m_owner->Origins() : nullptr;
        if (!origins)
            return false;
        for (int i = 0; i < origins->Count(); ++i) {
            if (SameID(origins->Items(i)->ID(), id))
                return true;
        }
        return false;
    }
};

bool TRecipe::CanComplete(const TRecipe &other) const
{
    for (const TMergeField &field : TRecipeMerge::fields()) {
        if (field.canTake(*this, other))
            return true;
    }
    if (m_groupKinds.isEmpty() && !other.m_groupKinds.isEmpty())
        return true;
    return m_originID == NoID && other.m_originID > 0;
}

bool TRecipe::MergeMissing(const TRecipe &other)
{
    bool taken = false;
    for (const TMergeField &field : TRecipeMerge::fields()) {
        if (field.canTake(*this, other)) {
            field.take(*this, other);
            taken = true;
        }
    }
    if (m_groupKinds.size() < other.m_groupKinds.size()) {
        m_groupKinds = other.m_groupKinds;
        taken = true;
    }
    if (m_originID == NoID && other.m_originID > 0 && TRecipeMerge::originKnown(*this, other.m_originID)) {
        m_originID = other.m_originID;
        taken = true;
    }
    if (taken)
        StampAndChange();
    return taken;
}
