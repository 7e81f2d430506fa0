/*
 * Copies a recipe into the edit dialog's controls and back, and fills the choice lists and
 * user-field labels those controls need. While RecipeToForm fills the form, FEventsOn is false, so
 * change handlers such as ComboGroupChange and TakeTypedValue refresh the display without writing
 * back into the dialog's state. The dialog keeps the group state in FGroupIDs and FGroupKinds, and
 * FormToRecipe writes both into the recipe. Weight, cost and energy are kept per portion in
 * members and are shown either per portion or for all portions, depending on CBByPortion.
 */
#include "recipes/RecEditDlg.h"

#include "controls/NumberRange.h"
#include "controls/DropdownCheckList.h"
#include "controls/EnhancedEdit.h"
#include "controls/QZDateEdit.h"
#include "controls/TypedTextLimit.h"
#include "model/FieldCodes.h"
#include "model/FoodRoutines.h"
#include "model/IngredientList.h"
#include "model/OperationList.h"
#include "model/Origin.h"
#include "model/PartList.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "model/RecipeList.h"
#include "model/RecipePart.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "platform/GermanFormat.h"
#include "recipes/GroupKindLines.h"
#include "recipes/RecipeRows.h"
#include "recipes/SideDishList.h"
#include "store/Data.h"
#include "util/NodeData.h"
#include "util/ProgramUtilities.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/PlanSlots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>
#include <optional>

namespace {

// Supplement titles are cut to this many characters in the list, so FormToRecipe stores the
// shortened title.
constexpr int TitleLength = 80;
// Types and flags are each held as 8 bits, and check item i stands for bit i of either set.
constexpr int TypeItemCount = 8;
// Allergens are held as 16 bits, with one check item per bit.
constexpr int AllergenItemCount = 16;

// Turns a stored date-time number into the German date text shown in the date labels.
QString dateText(double value)
{
    return GermanFormat::date(DateTimeValue::toDate(value));
}

// List items of supplements keep their recipe ID under this role, and FormToRecipe reads it back
// to find the part's recipe.
constexpr int PartIDRole = SideDishRecipeIDRole;

} // namespace

// Choice lists and user fields

void TRecEditDlg::FillChoiceLists()
{
    // The blocker keeps the clear and refill from firing ComboGroupChange, which would rewrite
    // FGroupIDs.
    const QSignalBlocker groupBlocker(ComboGroup);
    ComboGroup->clear();
    // Index 0 is the "none" entry, so group i sits at combo index i + 1; SelectedGroup and
    // RecipeToForm both rely on this offset.
    ComboGroup->addItem(QStringLiteral("Keine"), -1);
    const TRecipeGroupList &groups = m_data.RecipeGroups();
    for (int i = 0; i < groups.Count(); ++i)
        ComboGroup->addItem(groups.Items(i)->Name(), i);

    ComboOrigin->clear();
    // Index 0 means no origin, and FormToRecipe treats any index of 0 or less as no origin.
    ComboOrigin->addItem(QStringLiteral("Kein"));
    const TOriginList &origins = m_data.Origins();
    for (int i = 0; i < origins.Count(); ++i)
        ComboOrigin->addItem(origins.Items(i)->Name());

    ComboRating->clear();
    // The combo index equals the rating from 0 to 9, and RecipeToForm shows any higher stored
    // rating as 0.
    for (int rating = 0; rating <= 9; ++rating)
        ComboRating->addItem(QString::number(rating));
    ComboSkill->clear();
    // As with rating, the index is the skill value 0 to 3.
    for (int skill = 0; skill <= 3; ++skill)
        ComboSkill->addItem(SkillToStr(skill));

    QStringList types;
    // Items follow enum order, so check item i matches bit i of the recipe's set.
    for (int i = 0; i < RecipeTypeCount; ++i)
        types << RecipeTypeName(TRecipeType(i));
    CLTypes->SetItems(types);
    QStringList flags;
    for (int i = 0; i < RecipeFlagCount; ++i)
        flags << RecipeFlagName(TRecipeFlag(i));
    CLFlags->SetItems(flags);
    QStringList allergens;
    for (int i = 0; i < AllergenCount; ++i)
        allergens << AllergenName(TAllergen(i));
    CLAllergens->SetItems(allergens);
    TNameList persons;
    // The persons offered are the distinct values already found in all recipes.
    m_data.Recipes().DistinctValues(FieldCode::Persons, persons);
    QStringList personNames;
    for (const TNameEntry &person : persons)
        personNames << person.Name;
    CLPersons->SetItems(personNames);
    // Loaded is called only after all four lists have their items.
    for (TDropdownCheckList *list : {CLTypes, CLFlags, CLAllergens, CLPersons})
        list->Loaded();
}

// The recipe list's caption decides each field: an empty caption hides the field and its label.
// m_userFieldShown records this, so RecipeToForm fills and FormToRecipe stores only the fields
// that are shown.
void TRecEditDlg::SetupUserFields()
{
    bool anyShown = false;
    for (int i = 0; i < 6; ++i) {
        const QString caption = m_data.Recipes().GetUserFieldCaption(i);
        const bool shown = !caption.isEmpty();
        m_userFieldShown[std::size_t(i)] = shown;
        EditUserField[std::size_t(i)]->setVisible(shown);
        EditUserField[std::size_t(i)]->setStatusTip(caption);
        LblUserField[std::size_t(i)]->setText(caption + QLatin1Char(':'));
        LblUserField[std::size_t(i)]->setVisible(shown);
        anyShown = anyShown || shown;
    }
    // The whole panel is hidden when none of the six fields has a caption.
    PanelRecUser->setVisible(anyShown);
}

// Groups and kinds

TRecipeGroup *TRecEditDlg::SelectedGroup() const
{
    const int index = ComboGroup->currentIndex();
    // Index 0 is "none" and -1 is no selection, and both give nullptr. Otherwise index 3, for
    // example, gives group 2 of the list.
    return index > 0 ? m_data.RecipeGroups().Items(index - 1) : nullptr;
}

// Offers the recipe's own groups, from FGroupIDs, for choosing a kind, with each item's data
// holding the group's position in the group list.
void TRecEditDlg::FillGroupNames()
{
    // Blocked so the clear fires no ComboKindGroupChange; callers run it once themselves after
    // choosing an entry.
    const QSignalBlocker blocker(ComboKindGroup);
    ComboKindGroup->clear();
    // Groups deleted meanwhile are left out.
    const TRecipeGroupList &groups = m_data.RecipeGroups();
    for (int i = 0; i < FGroupIDs.Count(); ++i) {
        const int position = groups.IndexOfID(FGroupIDs.Items(i));
        if (position >= 0)
            ComboKindGroup->addItem(groups.Items(position)->Name(), position);
    }
}

void TRecEditDlg::ComboGroupChange()
{
    const int index = ComboGroup->currentIndex();
    // The group list to pick from belongs to the food windows.
    SBEditGroups->setEnabled(index > 0 && bool(FoodSlots().PickRecipeGroups));
    // With events off, as while RecipeToForm runs, the loaded group IDs stay as they are. With
    // events on, "none" drops every group, and any other choice makes that group the main one.
    if (FEventsOn) {
        if (index < 1)
            FGroupIDs.Clear();
        else
            MakeMainGroup(FGroupIDs, SelectedGroup()->ID());
    }
    FillGroupNames();
    {
        const QSignalBlocker blocker(ComboKindGroup);
        ComboKindGroup->setCurrentIndex(ComboKindGroup->count() > 0 ? 0 : -1);
    }
    ComboKindGroupChange();
    EditNameChange();
}

void TRecEditDlg::ComboKindGroupChange()
{
    // With no kind group chosen, the empty name is used for the look-up.
    const QString groupName = ComboKindGroup->currentIndex() >= 0 ? ComboKindGroup->currentText() : QString();
    QStringList kinds;
    m_data.Recipes().KindsOfGroup(groupName, true, kinds);
    const TRecipeGroup *selected = SelectedGroup();
    // If no kind is stored for this group, the text after ';' in the first stored entry is used.
    // For example, "A;B" gives "B".
    QString kind = GetGroupKind(FGroupKinds, groupName, selected ? selected->Name() : QString());
    if (kind.isEmpty() && !FGroupKinds.isEmpty()) {
        const QString &first = FGroupKinds.first();
        const qsizetype separator = first.indexOf(QLatin1Char(';'));
        if (separator >= 0)
            kind = first.mid(separator + 1);
    }
    // Blocked so filling the combo does not run ComboKindChange, which would write the half-filled
    // text into FGroupKinds.
    const QSignalBlocker blocker(ComboKind);
    ComboKind->clear();
    ComboKind->addItems(kinds);
    ShowKind(kind);
}

void TRecEditDlg::ShowKind(const QString &kind)
{
    // The typed-length limit is set from the kind width and this kind before the text goes in.
    LimitTypedText(*ComboKind->lineEdit(), InputWidth(TRecipe::KindWidth, kind));
    ComboKind->setEditText(kind);
}

void TRecEditDlg::ComboKindChange()
{
    const QString groupName = ComboKindGroup->currentIndex() >= 0 ? ComboKindGroup->currentText() : QString();
    const TRecipeGroup *selected = SelectedGroup();
    // Stores the edited kind for the chosen kind group in FGroupKinds, which FormToRecipe later
    // writes to the recipe.
    SetGroupKind(FGroupKinds, groupName, ComboKind->currentText(), selected ? selected->Name() : QString());
    EditNameChange();
}

// Values per portion

double TRecEditDlg::ShownFactor() const
{
    // Per portion the factor is 1; otherwise it is FPortions, so the whole recipe is shown. For
    // example, 250 g per portion and 4 portions shows 1000 g.
    return CBByPortion->isChecked() ? 1.0 : double(FPortions);
}

void TRecEditDlg::ShowPerPortionValues()
{
    const double factor = ShownFactor();
    // FWeight holds the shown weight rounded to whole grams.
    FWeight = int(std::lround(m_weightPerPortion * factor));
    LblWeight->setText(AmountToStr(FWeight, DecimalForm(0)));
    // The blockers stop SetValue from reaching the edit handlers, which would divide the shown
    // value back into the per-portion members.
    const QSignalBlocker costBlocker(EditCost);
    EditCost->SetValue(m_costPerPortion * factor);
    const QSignalBlocker energyBlocker(EditCaloricValue);
    EditCaloricValue->SetValue(m_energyPerPortion * factor);
}

void TRecEditDlg::CBByPortionClick()
{
    // The earlier state is restored rather than set to true, so a click during loading leaves
    // events off.
    const bool eventsOn = FEventsOn;
    FEventsOn = false;
    ShowPerPortionValues();
    FEventsOn = eventsOn;
}

void TRecEditDlg::TakeTypedValue(const TEnhancedEdit &edit, double &perPortion)
{
    if (!FEventsOn)
        return;
    const double factor = ShownFactor();
    // Turns the typed total back into a per-portion value; for example, 12 typed with 4 portions
    // shown gives 3. If FPortions is 0, the factor is 0 and the typed value is taken as it is.
    perPortion = factor > 0 ? edit.Value() / factor : edit.Value();
    EditNameChange();
}

int TRecEditDlg::PortionDivisor() const
{
    // A spin value of 0 gives 1, so divisions by the portions never divide by zero.
    return SENumPortions->value() == 0 ? 1 : SENumPortions->value();
}

// The binding

void TRecEditDlg::ClearForm()
{
    ShowKind(QString());
    EditName->clear();
    ComboUser->setEditText(QString());
    EditSource->clear();
    EditComment->clear();
    LblWeight->clear();
    EditCost->clear();
    EditCaloricValue->clear();
    EditAlcoholContent->clear();
    DELastUsed->SetDate(TQZDateEdit::NoDate);
    for (QLineEdit *edit : EditUserField)
        edit->clear();
    // No entry is chosen, so SelectedGroup returns nullptr.
    ComboGroup->setCurrentIndex(-1);
    ComboRating->setCurrentIndex(0);
    ComboSkill->setCurrentIndex(0);
    ComboOrigin->setCurrentIndex(0);
    LBSupplements->clear();
    LBSupplementsClick();
    FWeight = 0;
    // The per-portion members are cleared too, so a later ShowPerPortionValues shows zeros.
    m_weightPerPortion = m_costPerPortion = m_energyPerPortion = 0;
    for (TDropdownCheckList *list : {CLTypes, CLFlags, CLAllergens, CLPersons})
        list->UncheckAll();
    EditPreparationTime->SetValue(0);
    EditCookingTime->SetValue(0);
    CBPublic->setChecked(true);
    ImgImage->hide();
    for (QToolButton *button : {SBImageMain, SBImageLink, SBImageClear})
        button->setEnabled(false);
    FImages->Clear();
    // -1 marks that no image is shown.
    FImageIndex = -1;
    m_ingredientModel->Clear();
    m_operationModel->Clear();
}

void TRecEditDlg::RecipeToForm(TRecipe *recipe)
{
    FEventsOn = false;
    std::optional<TUpdateBracket<TRecipe>> bracket;
    if (recipe)
        bracket.emplace(*recipe);
    SaveUndo(QString());
    if (!recipe) {
        ClearForm();
    } else {
        FUnitsKnown = recipe->AllUnitsKnown();
        FGroupIDs.Assign(recipe->GroupIDs());

        const TRecipeGroupList &groups = m_data.RecipeGroups();
        int mainGroup = recipe->MainGroupIndexIn(&groups);
        // If the recipe has no main group, the preset group becomes the main group when it is in
        // the list, and its ID is added to FGroupIDs.
        if (mainGroup < 0 && FPresetGroup) {
            mainGroup = groups.IndexOf(FPresetGroup);
            if (mainGroup >= 0)
                FGroupIDs.Add(FPresetGroup->ID());
        }
        {
            const QSignalBlocker blocker(ComboGroup);
            // The +1 skips "none", so a missing main group (-1) shows "none".
            ComboGroup->setCurrentIndex(mainGroup + 1);
        }
        // Called directly because the signal was blocked. With events off, it only refreshes the
        // button and the kind combos.
        ComboGroupChange();

        // The group kinds are loaded after ComboGroupChange has filled the kind combos from the
        // previous kinds, so the kind combos are filled again here.
        recipe->GetGroupKinds(FGroupKinds);
        FillGroupNames();
        {
            const QSignalBlocker blocker(ComboKindGroup);
            // The preset group's name is preferred as the kind group; otherwise the first entry is
            // used.
            const int preset = FPresetGroup ? ComboKindGroup->findText(FPresetGroup->Name()) : -1;
            ComboKindGroup->setCurrentIndex(preset >= 0 ? preset : (ComboKindGroup->count() > 0 ? 0 : -1));
        }
        ComboKindGroupChange();

        EditName->setText(recipe->Name());
        SENumPortions->setValue(NumberRange::ShownPortions(recipe->Portions()));
        // FPortions is read back from the spin box, so it matches the number shown, not the raw
        // stored value.
        FPortions = SENumPortions->value();

        m_rows->SetUnitsKnown(FUnitsKnown);
        m_rows->FillIngredientTree(*recipe);
        // Keeps the loaded ingredients as the base from which MItemRezBerMengenClick rescales
        // amounts.
        FOrigIngredients->AssignUsingUnits(recipe->Ingredients(), &m_data.ScaleUnits());
        m_rows->SetStepTextMetrics(StepTextMetrics());
        m_rows->FillStepTree(*recipe);

        ComboRating->setCurrentIndex(recipe->Rating() <= 9 ? recipe->Rating() : 0);
        ComboSkill->setCurrentIndex(recipe->Skill() <= 3 ? recipe->Skill() : 0);

        m_weightPerPortion = recipe->WeightPerPortion();
        m_costPerPortion = recipe->CostPerPortion();
        m_energyPerPortion = recipe->CaloricValue();
        ShowPerPortionValues();

        const int origin = ComboOrigin->findText(recipe->OriginNameIn(&m_data.Origins()), Qt::MatchExactly);
        // An origin that is not found (-1) shows as "none", like index 0.
        ComboOrigin->setCurrentIndex(origin > 0 ? origin : 0);
        EditAlcoholContent->SetValue(recipe->AlcoholContent());
        EditSource->setText(recipe->Source());

        LBSupplements->clear();
        for (int i = 0; i < recipe->PartCount(); ++i) {
            const TRecipePart *part = recipe->GetPart(i);
            auto *item = new QListWidgetItem(part->GetTitle().left(TitleLength), LBSupplements);
            item->setData(PartIDRole, part->RecipeID());
        }
        LBSupplementsClick();

        ComboUser->setEditText(recipe->User());
        for (int i = 0; i < TypeItemCount; ++i)
            CLTypes->SetChecked(i, (recipe->Types().bits() >> i) & 1);
        for (int i = 0; i < TypeItemCount; ++i)
            CLFlags->SetChecked(i, (recipe->Flags().bits() >> i) & 1);
        for (int i = 0; i < AllergenItemCount; ++i)
            CLAllergens->SetChecked(i, (recipe->Allergens().bits() >> i) & 1);
        FPortionCategory = recipe->PortionCategory();
        CBPublic->setChecked(recipe->Public());

        // Times are stored in seconds and shown in days.
        EditPreparationTime->SetValue(SecondsToDays(recipe->PreparationTime()));
        SBHistory->setEnabled(recipe->LastUsed() > 0);
        EditCookingTime->SetValue(SecondsToDays(recipe->CookingTime()));
        CLPersons->SetCheckedText(recipe->Persons());
        DELastUsed->SetDate(recipe->LastUsed() > 0 ? recipe->LastUsed() : TQZDateEdit::NoDate);

        LblModifiedDate->setText(dateText(recipe->Timestamp()));
        // A missing addition time is set to now in the recipe itself. The negated comparison also
        // catches a NaN value.
        if (!(recipe->AdditionTime() > 0))
            recipe->SetAdditionTime(Clock::now());
        LblAdditionDate->setText(dateText(recipe->AdditionTime()));
        LblID->setText(recipe->IDText());
        EditLink->setText(recipe->Link());
        EditComment->setPlainText(recipe->Comment());

        FImages->AssignFrom(recipe->Images());
        ShowImage(recipe->MainImageIndex());
        for (int i = 0; i < 6; ++i) {
            if (m_userFieldShown[std::size_t(i)])
                EditUserField[std::size_t(i)]->setText(recipe->GetUserField(i));
        }
    }
    bracket.reset();
    FEventsOn = true;
    UpdateActions();
}

// Writes the form into any recipe, whether the working recipe FRecipe or a scratch or undo copy.
// For a copy, the owner list's modified flag is put back afterwards.
void TRecEditDlg::FormToRecipe(TRecipe *recipe)
{
    if (!recipe)
        return;
    // Inside the bracket a working copy's new date fires no last-used event.
    TRecipeList *owner = recipe->Owner();
    // The scratch and undo copies belong to the list for their look-ups only:
    // a print, an export or a copy of the form changes nothing of the database.
    const bool listModified = owner && owner->Modified();
    std::optional<TUpdateBracket<TRecipeList>> bracket;
    if (owner)
        bracket.emplace(*owner);
    recipe->SetName(EditName->text());

    recipe->ClearGroups();
    const TRecipeGroupList &groups = m_data.RecipeGroups();
    // Groups are rebuilt from FGroupIDs. IDs whose group is gone are skipped, and HasGroup keeps
    // duplicates out.
    for (int i = 0; i < FGroupIDs.Count(); ++i) {
        const TRecipeGroup *group = groups.FindByID(FGroupIDs.Items(i));
        if (group && !recipe->HasGroup(group))
            recipe->AddGroup(group);
    }
    recipe->SetGroupKinds(FGroupKinds);
    // With no selection (-1), the value stored is 0.
    recipe->SetRating(std::uint8_t(std::max(0, ComboRating->currentIndex())));
    recipe->SetSkill(std::uint8_t(std::max(0, ComboSkill->currentIndex())));

    // The rounded weight is held to the 16-bit range: 70000 becomes 65535 and -3 becomes 0.
    recipe->SetWeightPerPortion(std::uint16_t(std::clamp<long>(std::lround(m_weightPerPortion), 0, 65535)));
    recipe->SetCostPerPortion(m_costPerPortion);
    recipe->SetCaloricValue(m_energyPerPortion);

    const int origin = ComboOrigin->currentIndex();
    // The origin is looked up by its shown name.
    recipe->SetOrigin(origin <= 0 ? nullptr : m_data.Origins().FindByName(ComboOrigin->currentText()));
    recipe->SetAlcoholContent(EditAlcoholContent->Value());
    recipe->SetSource(EditSource->text());

    // Parts are rebuilt in list order, with each part's recipe found through the ID kept under
    // PartIDRole.
    recipe->ClearParts();
    for (int i = 0; i < LBSupplements->count(); ++i) {
        const QListWidgetItem *item = LBSupplements->item(i);
        TRecipePart *part = recipe->AddPart();
        part->SetTitle(item->text());
        part->SetRecipe(m_data.Recipes().FindByID(item->data(PartIDRole).toDouble()));
    }

    recipe->SetUser(ComboUser->currentText());
    std::uint8_t types = 0;
    std::uint8_t flags = 0;
    for (int i = 0; i < TypeItemCount; ++i) {
        // Bit i is set for each checked item; for example, items 0 and 2 checked give 5.
        types |= std::uint8_t(CLTypes->GetChecked(i) ? 1u << i : 0u);
        flags |= std::uint8_t(CLFlags->GetChecked(i) ? 1u << i : 0u);
    }
    std::uint16_t allergens = 0;
    for (int i = 0; i < AllergenItemCount; ++i)
        allergens |= std::uint16_t(CLAllergens->GetChecked(i) ? 1u << i : 0u);
    recipe->SetTypes(TRecipeTypes::fromBits(types));
    recipe->SetFlags(TRecipeFlags::fromBits(flags));
    recipe->SetAllergens(TAllergens::fromBits(allergens));
    recipe->SetPortionCategory(FPortionCategory);
    recipe->SetPublic(CBPublic->isChecked());

    recipe->SetPreparationTime(DaysToSeconds(EditPreparationTime->Value()));
    recipe->SetCookingTime(DaysToSeconds(EditCookingTime->Value()));
    recipe->SetPersons(CLPersons->GetCheckedText());
    // The field shows days: the stored time of day stays while the day does.
    const double lastUsed = DELastUsed->Date() > 0 ? DELastUsed->Date() : 0.0;
    // The comparison is always with the working recipe FRecipe. A date on the same day keeps its
    // stored time; another day takes the field's date; no date stores 0.
    const bool sameDay = lastUsed > 0 && FRecipe->LastUsed() > 0
                         && DateTimeValue::dayNumber(lastUsed) == DateTimeValue::dayNumber(FRecipe->LastUsed());
    recipe->SetLastUsed(sameDay ? FRecipe->LastUsed() : lastUsed);
    recipe->SetLink(EditLink->text());
    recipe->SetComment(EditComment->toPlainText());

    for (int i = 0; i < FImages->Count(); ++i)
        FImages->Items(i)->SetCaption(recipe->Name());
    recipe->SetImages(*FImages);

    // PortionDivisor makes 0 portions stored as 1.
    recipe->SetPortions(std::uint8_t(PortionDivisor()));
    m_rows->StoreIngredients(*recipe);
    m_rows->StoreSteps(*recipe);
    // Only the save into the working recipe updates the food table, never a scratch or undo copy.
    if (recipe == FRecipe.get() && Settings.AutoSaveFoods)
        m_rows->UpdateFoodsFromIngredients(*recipe, {}, false);

    for (int i = 0; i < 6; ++i) {
        // Hidden user fields keep the values already in the recipe.
        if (m_userFieldShown[std::size_t(i)])
            recipe->SetUserField(i, EditUserField[std::size_t(i)]->text());
    }
    bracket.reset();
    // The flag is restored only for copies, so writing into the working recipe keeps the list
    // marked as changed.
    if (owner && recipe != FRecipe.get())
        owner->SetModified(listModified);
}
