// The food editor's filling, storing and OK checks.

#include "foods/FoodEditDlg.h"

#include "controls/CheckListBox.h"
#include "controls/EnhancedEdit.h"
#include "controls/OwnerDrawComboBox.h"
#include "foods/FoodValueGrid.h"
#include "foods/StockAmountEdit.h"
#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/PersonEnergy.h"
#include "platform/MachineFaults.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QToolButton>

double TFoodEditDlg::shownEnergy(double kilojoules) const
{
    // With CaloricScale 1 the edit shows kilocalories; with any other setting it shows the stored
    // kilojoules unchanged.
    return Settings.CaloricScale == 1 ? KJToKCal(kilojoules) : kilojoules;
}

double TFoodEditDlg::storedEnergy(double shown) const
{
    // The reverse of shownEnergy, turning the shown number back into the stored kilojoules.
    return Settings.CaloricScale == 1 ? KCalToKJ(shown) : shown;
}

void TFoodEditDlg::ShowFood(const TFood &food, bool withGroupAndKind)
{
    // The remembered identifier lets nameTaken skip this food when it checks for duplicate names.
    m_shownID = food.ID();
    showFood(food, withGroupAndKind);
}

void TFoodEditDlg::SetStoredAsNew(const TFood &food)
{
    m_shownID = food.ID();
}

void TFoodEditDlg::ShowFoodAsNew(const TFood &food)
{
    // With no identifier, every food counts in the name check, including the one copied from;
    // m_newFromShown makes even an unchanged name a conflict in OKClick.
    m_shownID = NoID;
    m_newFromShown = true;
    showFood(food, true);
}

void TFoodEditDlg::showFood(const TFood &food, bool withGroupAndKind)
{
    // The working copy takes the whole food, identifier included, and holds the fields the
    // controls do not show, such as the nutrient values and the minimum stock.
    m_workFood->AssignWithID(food);
    ComboName->setEditText(food.Name());
    if (withGroupAndKind) {
        // Held copies have no list, so the group and the dealer are found by identifier.
        const int index = food.GroupID() != NoID ? m_data.FoodGroups().IndexOfID(food.GroupID()) : -1;
        ComboGroup->setCurrentIndex(index >= 0 ? ComboGroup->findData(index) : -1);
        ComboGroupChange();
        ComboKind->setEditText(food.Kind());
    }
    EditCost->SetValue(food.CostPerUnit());
    EditManufacturer->setText(food.Manufacturer());
    EditTrademark->setText(food.Trademark());
    selectDealer(food.DealerID() != NoID ? m_data.Dealers().FindByID(food.DealerID()) : nullptr);
    EditWeightPerUnit->SetValue(food.WeightPerUnit());
    // A negative caloric value means the food has no nutrient values.
    const bool values = food.CaloricValue() >= 0;
    (values ? RBFoodValues : RBNoFoodValues)->setChecked(true);
    EditAlcoholContent->SetValue(food.AlcoholContent());
    CBManageStock->setChecked(food.Stock() >= 0);
    // A food without managed stock shows an amount of 0. The unit and amount are kept in
    // m_stockShown so fillEdited can tell whether they were changed.
    Stock->SetStock(food.StockUnit(), food.Stock() >= 0 ? food.Stock() : 0.0);
    m_stockShown = {Stock->ButtonUnit(), Stock->Amount()};
    m_sourceURL = food.SourceURL();
    showSourceMark();
    if (values)
        EditCaloricValue->SetValue(shownEnergy(food.CaloricValue()));
    else
        EditCaloricValue->Clear();
    ComboCharacter->setCurrentIndex(int(food.Character()));
    // A freshly shown picture counts as unchanged, so storing leaves the food's picture alone.
    m_pictureReplaced = false;
    if (food.HasPicture())
        displayPicture(food.Picture());
    else
        ImgImage->hide();
    CLFlags->SetCheckedBits(food.Flags().bits());
    CLAllergens->SetCheckedBits(food.Allergens().bits());
    EditEAN->setText(food.EAN());
    EditComment->setText(food.Comment());
    GridValues->FillValueGrid();
}

void TFoodEditDlg::StoreFood(TFood &food, bool withGroupAndKind) const
{
    // Made whole on a food of its own first: the food takes it at once or not at all.
    TFood edited;
    // The food's own group and kind are passed on and used when withGroupAndKind is false.
    fillEdited(edited, food.Group(), food.Kind(), withGroupAndKind);
    food.TakeEdit(edited);
}

void TFoodEditDlg::fillEdited(TFood &food, const TFoodGroup *group, const QString &kind, bool withGroupAndKind) const
{
    SaveFaults::Check(SaveFaults::TStep::CopyStart);
    food.AssignFrom(*m_workFood);
    SaveFaults::Check(SaveFaults::TStep::CopyMiddle);
    food.SetName(ComboName->currentText());
    if (withGroupAndKind) {
        const int entry = ComboGroup->currentIndex();
        // Same mapping as the dealer: entry 0 is no group, the other entries carry an index into
        // the group list.
        const int index = entry > 0 ? ComboGroup->itemData(entry).toInt() : -1;
        food.SetGroup(index >= 0 ? m_data.FoodGroups().Items(index) : nullptr);
        food.SetKind(ComboKind->currentText());
    } else {
        food.SetGroup(group);
        food.SetKind(kind);
    }
    food.SetManufacturer(EditManufacturer->text());
    food.SetTrademark(EditTrademark->text());
    const int dealerEntry = ComboDealer->currentIndex();
    const int dealer = dealerEntry > 0 ? ComboDealer->itemData(dealerEntry).toInt() : -1;
    food.SetDealer(dealer >= 0 ? m_data.Dealers().Items(dealer) : nullptr);
    const TFood &work = *m_workFood;
    food.SetCostPerUnit(EditCost->KeptOrTypedValue(work.CostPerUnit()));
    food.SetWeightPerUnit(EditWeightPerUnit->KeptOrTypedValue(work.WeightPerUnit()));
    // No values stores -1. Otherwise the edit is read only when the working copy had no energy or
    // the edit no longer shows its converted value, so an untouched edit keeps the stored
    // kilojoules exactly.
    if (RBNoFoodValues->isChecked())
        food.SetCaloricValue(-1.0);
    else if (work.CaloricValue() < 0 || !EditCaloricValue->ShowsValue(shownEnergy(work.CaloricValue())))
        food.SetCaloricValue(storedEnergy(EditCaloricValue->Value()));
    food.SetAlcoholContent(EditAlcoholContent->KeptOrTypedValue(work.AlcoholContent()));
    // The stock is rewritten only when the unit or amount differs from the snapshot taken by
    // showFood, or when stock was not managed before; an untouched stock keeps the working copy's
    // amount and unit.
    const bool stockAsShown = std::pair(Stock->ButtonUnit(), Stock->Amount()) == m_stockShown;
    if (!CBManageStock->isChecked()) {
        food.SetStock(-1);
    } else if (!stockAsShown || work.Stock() < 0) {
        // The amount counts in the unit of the button that is down.
        food.SetStockUnit(Stock->ButtonUnit());
        food.SetStock(Stock->Amount());
    }
    // A selection of -1 is stored as consistency 0.
    food.SetCharacter(TSubstanceCharacter(std::max(0, ComboCharacter->currentIndex())));
    // The working copy gave the food its own picture above.
    if (m_pictureReplaced && HasPicture())
        food.SetPicture(m_pictureBuffer);
    else if (m_pictureReplaced)
        food.ClearPicture();
    food.SetFlags(TFoodFlags::fromBits(std::uint8_t(CLFlags->CheckedBits())));
    food.SetAllergens(TAllergens::fromBits(std::uint16_t(CLAllergens->CheckedBits())));
    food.SetEAN(EditEAN->text());
    food.SetComment(EditComment->text());
    food.SetSourceURL(m_sourceURL);
}

// Names are compared without regard to case, the shown food is skipped, and the first match is
// returned in other.
bool TFoodEditDlg::nameTaken(const QString &name, TFood *&other) const
{
    other = nullptr;
    const TFoodList &foods = m_data.Foods();
    for (int i = 0; i < foods.Count(); ++i) {
        TFood *food = foods.Items(i);
        if (m_shownID != NoID && food->ID() == m_shownID)
            continue;
        if (food->Name().compare(name, Qt::CaseInsensitive) == 0) {
            other = food;
            return true;
        }
    }
    return false;
}

TFood *TFoodEditDlg::AssignToExisting() const
{
    return m_assignToID != NoID ? m_data.Foods().FindByID(m_assignToID) : nullptr;
}

void TFoodEditDlg::OKClick()
{
    // Cleared first, so an OK that does not close the dialog leaves no food to assign to.
    m_assignToID = NoID;
    if (!TypedValuesInRange(*this) || !GridValues->ValuesInRange())
        return;
    const bool energy = RBFoodValues->isChecked() && EditCaloricValue->Value() > 0;
    // Price or energy without a consistency (selection 0 or -1) brings a warning; any answer but
    // No keeps the dialog open with focus on the consistency.
    if ((EditCost->Value() > 0 || energy) && ComboCharacter->currentIndex() <= 0) {
        ComboCharacter->setFocus();
        if (PromptService().Message(TMsgKind::Warning,
                                    QStringLiteral("Preis und Brennwert von Rezepten können nur berechnet werden, "
                                                   "wenn für die Lebensmittel auch eine Konsistenz angegeben ist. "
                                                   "Soll die Konsistenz des Lebensmittels jetzt noch eingegeben "
                                                   "werden?"),
                                    TMsgButton::Yes | TMsgButton::No)
            != TModalResult::mrNo)
            return;
    }
    const QString name = ComboName->currentText();
    TFood *other = nullptr;
    // The dialog closes when the name is free, or when an existing food keeps exactly the name it
    // was shown with, even if another food has it in other case.
    if (!nameTaken(name, other) || (name == m_nameAtShow && !m_newFromShown)) {
        accept();
        return;
    }
    ComboName->setFocus();
    if (!m_allowExistingName) {
        PromptService().ShowError(ExistingFoodError(name));
        return;
    }
    // Only the identifier is kept; AssignToExisting looks the food up again and gives null if it
    // has gone.
    const TItemID otherID = other->ID();
    if (PromptService().Message(TMsgKind::Question, ExistingFoodQuestion(name), TMsgButton::OK | TMsgButton::Cancel)
        != TModalResult::mrOk)
        return;
    m_assignToID = otherID;
    accept();
}
