#include "model/FieldCodes.h"
#include "model/IngredientList.h"
#include "model/OperationList.h"
#include "model/Origin.h"
#include "model/PartList.h"
#include "model/Recipe.h"
#include "model/RecipeImageList.h"
#include "model/RecipeList.h"
#include "platform/Clock.h"
#include "platform/MachineFaults.h"

#include <QScopeGuard>

#include <functional>

void TRecipe::AssignFrom(const TRecipe &source, bool withOwner)
{
    if (&source == this)
        return;
    // Everything that takes memory is made in a recipe of its own first, and
    // the blocks that receive it here: a copy that fails leaves this recipe as
    // it was, and one that got so far is taken over at once, whole.
    TRecipe made;
    made.makeContentOf(source, *this);
    if (made.m_values)
        (void)Values();
    (void)Images();
    (void)Parts();
    const double now = Clock::now();
    BeforeChange();
    if (withOwner)
        m_owner = source.m_owner;
    takeContentOf(source, made);
    m_timestamp = now;
    m_modified = true;
    reportContentTaken();
    // Counted again once done: the owner may have looked at the recipe meanwhile.
    Revise();
    if (!withOwner)
        Changed();
}

void TRecipe::makeContentOf(const TRecipe &source, const TRecipe &target)
{
    SaveFaults::Check(SaveFaults::TStep::CopyStart);
    m_usePNGImageFormat = target.m_usePNGImageFormat;
    SetScaleUnits(target.m_scaleUnits ? target.m_scaleUnits : source.m_scaleUnits);
    // Values, pictures and parts are made only where there are any: copying
    // thousands of recipes that have none must not make them on either side.
    if (target.m_values || source.m_values) {
        static const TFoodValues noValues;
        Values().AssignFrom(source.m_values ? *source.m_values : noValues);
    }
    m_groupIDs.Assign(source.m_groupIDs);
    static const TRecipeImageList noImages;
    Images().AssignFrom(source.m_images ? *source.m_images : noImages);
    m_ingredients.AssignUsingUnits(source.m_ingredients, m_scaleUnits);
    SaveFaults::Check(SaveFaults::TStep::CopyMiddle);
    // The rare fields all at once, but for the group position of an old file,
    // which stays the target's own.
    if (target.m_rare || source.m_rare) {
        TRecipeRareFields &rare = RareForWrite();
        rare = source.Rare();
        rare.OldGroupIndex = target.Rare().OldGroupIndex;
    }
    m_operations.AssignFrom(source.m_operations);
    static const TPartList noParts;
    Parts().AssignFrom(source.m_parts ? *source.m_parts : noParts);
}

void TRecipe::takeContentOf(const TRecipe &source, TRecipe &made) noexcept
{
    m_scaleUnits = made.m_scaleUnits;
    m_additionTime = source.m_additionTime;
    m_caloricScale = source.m_caloricScale;
    m_cookingTime = source.m_cookingTime;
    m_flags = source.m_flags;
    if (made.m_values)
        m_values->SwapValues(*made.m_values);
    m_groupIDs.Swap(made.m_groupIDs);
    m_images->SwapItems(*made.m_images);
    m_ingredients.SwapItems(made.m_ingredients);
    m_rare.swap(made.m_rare);
    m_portionCategory = source.m_portionCategory;
    m_name = source.m_name;
    m_portions = source.m_portions;
    m_operations.SwapItems(made.m_operations);
    m_originID = source.m_originID;
    m_preparationTime = source.m_preparationTime;
    m_public = source.m_public;
    m_rating = source.m_rating;
    m_skill = source.m_skill;
    m_source = source.m_source;
    m_parts->SwapItems(*made.m_parts);
    m_types = source.m_types;
}

void TRecipe::reportContentTaken()
{
    // The lists tell their windows and the recipe list as a copy into them
    // does; the recipe's own owner hears of it once, after them.
    m_notify = false;
    const auto notifyAgain = qScopeGuard([this] { m_notify = true; });
    m_images->Changed();
    m_ingredients.Changed();
    m_operations.RecipeChanged();
}

void TRecipe::CopyFrom(const TRecipe &source, bool withOwner)
{
    if (&source == this)
        return;
    BeforeChange();
    {
        // A copy that fails leaves the recipe reporting as before.
        m_notify = false;
        const auto notifyAgain = qScopeGuard([this] { m_notify = true; });
        AssignFrom(source, withOwner);
    }
    m_id = source.m_id;
    m_modified = source.m_modified;
    m_timestamp = source.m_timestamp;
    Revise();
    if (!withOwner)
        Changed();
}

void TRecipe::JoinList(TRecipeList &owner, int position)
{
    const double now = Clock::now();
    m_owner = &owner;
    // What it told its former owner means nothing to the new one.
    m_changeReported = false;
    m_lookupWatched = false;
    m_usePNGImageFormat = owner.UsePNGImageFormat();
    // Its pictures are stored as the new list stores pictures.
    if (m_images)
        m_images->SetUsePNG(m_usePNGImageFormat);
    if (owner.ScaleUnits())
        SetScaleUnits(owner.ScaleUnits());
    // Its ingredients find their foods in the new list's food table.
    m_ingredients.SetFoodList(owner.FoodList());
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

    // A rare field read, and written where the block is made first.
    template<typename T>
    static auto rareGet(T TRecipeRareFields::*field)
    {
        return [field](const TRecipe &r) { return r.Rare().*field; };
    }
    template<typename T>
    static auto rareSet(T TRecipeRareFields::*field)
    {
        return [field](TRecipe &r, const T &v) { r.RareForWrite().*field = v; };
    }

    static std::vector<TMergeField> fields()
    {
        std::vector<TMergeField> list{
            number(rareGet(&TRecipeRareFields::AlcoholContent), rareSet(&TRecipeRareFields::AlcoholContent)),
            // Energy counts as empty when it is not above 0.
            {[](const TRecipe &r, const TRecipe &o) {
                 return !(r.CaloricValue() > 0) && o.CaloricValue() > 0;
             },
             [](TRecipe &r, const TRecipe &o) { r.RareForWrite().CaloricValue = o.CaloricValue(); }},
            number([](const TRecipe &r) { return r.m_cookingTime; }, [](TRecipe &r, double v) { r.m_cookingTime = v; }),
            number(rareGet(&TRecipeRareFields::CostPerPortion), rareSet(&TRecipeRareFields::CostPerPortion)),
            number(rareGet(&TRecipeRareFields::LastUsed), rareSet(&TRecipeRareFields::LastUsed)),
            number([](const TRecipe &r) { return r.m_preparationTime; },
                   [](TRecipe &r, double v) { r.m_preparationTime = v; }),
            nonZero([](const TRecipe &r) { return r.Allergens().bits(); },
                    [](TRecipe &r, std::uint16_t v) { r.RareForWrite().Allergens = TAllergens::fromBits(v); }),
            nonZero([](const TRecipe &r) { return r.m_flags.bits(); },
                    [](TRecipe &r, std::uint8_t v) { r.m_flags = TRecipeFlags::fromBits(v); }),
            nonZero([](const TRecipe &r) { return r.m_portionCategory; },
                    [](TRecipe &r, std::uint8_t v) { r.m_portionCategory = v; }),
            nonZero([](const TRecipe &r) { return r.m_rating; }, [](TRecipe &r, std::uint8_t v) { r.m_rating = v; }),
            nonZero([](const TRecipe &r) { return r.m_skill; }, [](TRecipe &r, std::uint8_t v) { r.m_skill = v; }),
            nonZero([](const TRecipe &r) { return r.m_types.bits(); },
                    [](TRecipe &r, std::uint8_t v) { r.m_types = TRecipeTypes::fromBits(v); }),
            nonZero(rareGet(&TRecipeRareFields::WeightPerPortion), rareSet(&TRecipeRareFields::WeightPerPortion)),
            text(rareGet(&TRecipeRareFields::Comment), rareSet(&TRecipeRareFields::Comment)),
            text(rareGet(&TRecipeRareFields::Link), rareSet(&TRecipeRareFields::Link)),
            text(rareGet(&TRecipeRareFields::Persons), rareSet(&TRecipeRareFields::Persons)),
            text([](const TRecipe &r) { return r.m_source; }, [](TRecipe &r, const QString &v) { r.m_source = v; }),
            text(rareGet(&TRecipeRareFields::User), rareSet(&TRecipeRareFields::User)),
        };
        for (int i = 0; i < TRecipeUserFields::Count; ++i) {
            list.push_back(text([i](const TRecipe &r) { return r.GetUserField(i); },
                                [i](TRecipe &r, const QString &v) { r.RareForWrite().UserFields.Set(i, v); }));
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
    if (GroupKinds().isEmpty() && !other.GroupKinds().isEmpty())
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
    if (GroupKinds().size() < other.GroupKinds().size()) {
        RareForWrite().GroupKinds = other.GroupKinds();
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
