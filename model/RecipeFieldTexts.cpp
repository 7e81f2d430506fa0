/*
 * Turns a recipe's fields into text by field code and parses text back into them, for display,
 * editing and CSV export. CsvFieldCodes fixes the CSV column order that both a recipe's line and
 * the list's header use. GetFieldText and SetFieldText dispatch on the same codes: nutrient and
 * user-field codes are handled first, and the rest go through a switch. Ingredient and operation
 * codes are passed on to the item found by key and group. ToText walks CsvFieldCodes and mostly
 * reads through GetFieldText.
 */
#include "model/FieldCodes.h"
#include "model/FoodRoutines.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Operation.h"
#include "model/OperationList.h"
#include "model/Origin.h"
#include "model/PartList.h"
#include "model/PersonEnergy.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "model/RecipePart.h"
#include "platform/GermanFormat.h"
#include "util/AmountText.h"
#include "util/CsvText.h"
#include "util/DateRoutines.h"
#include "util/DateText.h"
#include "util/TextRoutines.h"

#include <optional>

namespace {

// A user field counts only when the owning list gives it a non-empty caption, and never when there
// is no owner. Because of this, hidden fields read as empty text and writes to them are dropped.
bool userFieldShown(const TRecipeList *owner, int fieldCode)
{
    return owner && !owner->GetUserFieldCaption(FieldCode::UserFieldIndex(fieldCode)).isEmpty();
}

// Trims the text, parses it as an integer and accepts it only inside the inclusive range. For
// example, " 7 " with 0..9 gives 7, while "12" or "x" gives nullopt.
std::optional<int> wholeNumber(const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

// The columns of a recipe's CSV line and of the recipe list's header line, so
// the two cannot drift apart: the name first, then the exported codes in order.
std::vector<int> TRecipe::CsvFieldCodes()
{
    std::vector<int> codes{FieldCode::Name, FieldCode::Flags, FieldCode::CaloricValue};
    // Codes 11 to 37 follow in ascending order as 27 consecutive columns, between the energy
    // column and the named codes.
    for (int code = 11; code <= 37; ++code)
        codes.push_back(code);
    codes.insert(codes.end(), {
        FieldCode::Allergens, FieldCode::IngredientAmount, FieldCode::OperationSkill, FieldCode::Group,
        FieldCode::Kind, FieldCode::CostPerPortion, FieldCode::WeightPerUnit, FieldCode::Portions,
        FieldCode::Origin, FieldCode::Rating, FieldCode::Skill, FieldCode::Source, FieldCode::Supplements,
        FieldCode::Type, FieldCode::Persons, FieldCode::User, FieldCode::Comment, FieldCode::CookingTime,
        FieldCode::PreparationTime, FieldCode::LastUsed, FieldCode::AdditionTime, FieldCode::Timestamp,
    });
    return codes;
}

QString TRecipe::GetFieldText(int fieldCode, const QString &key, const QString &group) const
{
    // Nutrient and user-field codes are tested before the switch, so they never reach it.
    if (FieldCode::IsNutrient(fieldCode))
        return Values().ValueText(fieldCode, false);
    if (FieldCode::IsUserField(fieldCode))
        return userFieldShown(m_owner, fieldCode) ? GetUserField(FieldCode::UserFieldIndex(fieldCode)) : QString();
    switch (fieldCode) {
    case FieldCode::Flags:
        return FlagsText();
    case FieldCode::CaloricValue:
        // Under the calorie scale the stored value goes through KJToKCal before display. Otherwise
        // it is shown as stored, labelled kJ. Both are rounded to whole numbers.
        if (m_caloricScale == TCaloricScale::csCalories)
            return GermanFormat::numberGrouped(KJToKCal(CaloricValue()), 0) + QStringLiteral(" kCal");
        return GermanFormat::numberGrouped(CaloricValue(), 0) + QStringLiteral(" kJ");
    case FieldCode::AlcoholContent:
        return GermanFormat::numberGrouped(AlcoholContent(), 1) + QStringLiteral(" %");
    case FieldCode::Allergens:
        return AllergenText(Allergens(), true);
    case FieldCode::IngredientAmount:
    case FieldCode::IngredientForm:
    case FieldCode::IngredientGroup:
    case FieldCode::IngredientName:
    case FieldCode::IngredientType:
    case FieldCode::IngredientUnit: {
        // An ingredient column needs a key. An empty key, or a key that matches nothing in the
        // group, gives empty text.
        const TIngredient *item = key.isEmpty() ? nullptr : FindIngredient(key, group);
        return item ? item->GetFieldText(fieldCode) : QString();
    }
    case FieldCode::OperationSkill:
    case FieldCode::OperationText:
    case FieldCode::OperationTime: {
        const TOperation *step = key.isEmpty() ? nullptr : FindOperation(key, group);
        return step ? step->GetFieldText(fieldCode) : QString();
    }
    case FieldCode::Name:
        return m_name;
    case FieldCode::Group:
        return MainGroupName();
    case FieldCode::Kind:
        return GroupKind(group, true);
    case FieldCode::CostPerPortion:
        return GermanFormat::numberGrouped(CostPerPortion(), 2) + QStringLiteral(" €");
    case FieldCode::WeightPerUnit:
        return AmountToStr(WeightPerPortion(), DecimalForm(0)) + QStringLiteral(" g");
    case FieldCode::Portions:
        return QString::number(m_portions);
    case FieldCode::Origin:
        return OriginName();
    case FieldCode::Rating:
        return QString::number(m_rating);
    case FieldCode::Skill:
        return SkillName(m_skill);
    case FieldCode::Source:
        return m_source;
    case FieldCode::Supplements:
        return PartsText();
    case FieldCode::Type:
        return TypesText();
    case FieldCode::Link:
        return Link();
    case FieldCode::Persons:
        return Persons();
    case FieldCode::User:
        return User();
    case FieldCode::Comment:
        return Comment();
    case FieldCode::CookingTime:
        return DurationText(true, m_cookingTime);
    case FieldCode::PreparationTime:
        return DurationText(true, m_preparationTime);
    case FieldCode::LastUsed:
        // A LastUsed of 0 or below counts as never used and shows nothing, while the addition time
        // is always formatted.
        return LastUsed() > 0 ? FormatDateTime(QStringLiteral("ddddd"), LastUsed()) : QString();
    case FieldCode::AdditionTime:
        return FormatDateTime(QStringLiteral("ddddd"), m_additionTime);
    case FieldCode::Timestamp:
        return FormatDateTime(QStringLiteral("ddddd tt"), m_timestamp);
    case FieldCode::TotalTime:
        return DurationText(true, m_preparationTime + m_cookingTime);
    default:
        return {};
    }
}

void TRecipe::SetFieldText(int fieldCode, const QString &key, const QString &text, const QString &group)
{
    // The change is bracketed by BeforeChange here and Changed at the end for every code. This
    // holds even when nothing is written, such as an unknown code, a hidden user field or an
    // origin list that is missing.
    BeforeChange();
    if (FieldCode::IsNutrient(fieldCode)) {
        Values().SetValueText(fieldCode, text);
    } else if (FieldCode::IsUserField(fieldCode)) {
        if (userFieldShown(m_owner, fieldCode))
            RareForWrite().UserFields.Set(FieldCode::UserFieldIndex(fieldCode), text.left(255));
    } else {
        switch (fieldCode) {
        case FieldCode::CaloricValue:
            // Energy and cost fall back to 0 on unreadable text, so bad input clears them rather
            // than leaving the old value.
            PutRare(&TRecipeRareFields::CaloricValue, TextToFloatDef(text, 0));
            break;
        case FieldCode::AlcoholContent:
            PutRare(&TRecipeRareFields::AlcoholContent, TextToFloat(text, 2));
            break;
        case FieldCode::Allergens: {
            TAllergens allergens;
            // The allergen set is rebuilt from nothing. Each allergen whose name appears anywhere
            // in the text is included and all others are dropped, so empty text clears them all.
            for (int a = 0; a < AllergenCount; ++a) {
                if (text.contains(AllergenName(TAllergen(a), false)))
                    allergens.include(TAllergen(a));
            }
            PutRare(&TRecipeRareFields::Allergens, allergens);
            break;
        }
        case FieldCode::IngredientAmount:
        case FieldCode::IngredientForm:
        case FieldCode::IngredientGroup:
        case FieldCode::IngredientName:
        case FieldCode::IngredientType:
        case FieldCode::IngredientUnit:
            if (TIngredient *item = key.isEmpty() ? nullptr : FindIngredient(key, group))
                item->SetFieldText(fieldCode, text);
            break;
        case FieldCode::OperationSkill:
        case FieldCode::OperationText:
        case FieldCode::OperationTime:
            if (TOperation *step = key.isEmpty() ? nullptr : FindOperation(key, group))
                step->SetFieldText(fieldCode, text);
            break;
        case FieldCode::Name:
            m_name = text.left(255);
            break;
        case FieldCode::Kind:
            SetGroupKind(group, text);
            break;
        case FieldCode::CostPerPortion:
            PutRare(&TRecipeRareFields::CostPerPortion, TextToFloatDef(text, 0));
            break;
        case FieldCode::Portions:
            // Unlike rating and skill, bad or out-of-range text resets portions to 0. For example,
            // "300" stores 0.
            m_portions = std::uint8_t(wholeNumber(text, 0, 255).value_or(0));
            break;
        case FieldCode::Origin:
            // Takes the first origin whose name matches by SameItemName. If none matches,
            // SetOrigin receives nullptr. Without an owner or origin list the origin is left as it
            // was.
            if (const TOriginList *origins = m_owner ? m_owner->Origins() : nullptr) {
                const TOrigin *found = nullptr;
                for (int i = 0; i < origins->Count() && !found; ++i) {
                    if (SameItemName(origins->Items(i)->Name(), text))
                        found = origins->Items(i);
                }
                SetOrigin(found);
            }
            break;
        case FieldCode::Rating:
            // Rating must lie within 0..9 and skill within 0..3. Any other text leaves the stored
            // value untouched.
            if (const auto rating = wholeNumber(text, 0, 9))
                m_rating = std::uint8_t(*rating);
            break;
        case FieldCode::Skill:
            if (const auto skill = wholeNumber(text, 0, 3))
                m_skill = std::uint8_t(*skill);
            break;
        case FieldCode::Source:
            m_source = text.left(80);
            break;
        case FieldCode::Supplements:
            // The key names the part, and only its title is written. An unknown key changes
            // nothing.
            if (TRecipePart *part = FindPart(key))
                part->SetTitle(text);
            break;
        case FieldCode::Link:
            PutRare(&TRecipeRareFields::Link, text.left(255));
            break;
        case FieldCode::Persons:
            PutRare(&TRecipeRareFields::Persons, text.left(255));
            break;
        case FieldCode::User:
            PutRare(&TRecipeRareFields::User, text.left(80));
            break;
        case FieldCode::Comment:
            PutRare(&TRecipeRareFields::Comment, text.left(255));
            break;
        case FieldCode::CookingTime:
            // The parsed time is scaled by 86400 before storing, so a result of 0.5 is kept as
            // 43200.
            m_cookingTime = TextToTime(text) * 86400.0;
            break;
        case FieldCode::PreparationTime:
            m_preparationTime = TextToTime(text) * 86400.0;
            break;
        case FieldCode::LastUsed:
            PutRare(&TRecipeRareFields::LastUsed, TextToDate(text));
            break;
        case FieldCode::AdditionTime:
            m_additionTime = TextToDate(text);
            break;
        default:
            break;
        }
    }
    Changed();
}

QString TRecipe::ToText(QChar separator) const
{
    const QString mainGroup = MainGroupName();
    QString line;
    // Uses the same column list as the header line, so each field lands under its caption.
    for (const int code : CsvFieldCodes()) {
        QString field;
        // These two columns hold the whole ingredient list and operation list as text, not one
        // item's field, because no key picks an item here.
        if (code == FieldCode::IngredientAmount)
            field = m_ingredients.Text();
        else if (code == FieldCode::OperationSkill)
            field = m_operations.Text();
        else
            field = GetFieldText(code, {}, mainGroup);
        // Each field is quoted by CsvField and followed by the separator. TrimChar then drops the
        // separator left after the last field.
        line += CsvField(field, separator) + separator;
    }
    return TrimChar(separator, line);
}
