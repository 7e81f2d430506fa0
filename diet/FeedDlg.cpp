/*
 * Dialog for adding or editing a consumption on the diet calendar: an individual energy value with
 * a description, a meal plan file, a recipe by portions or grams, or a food by units or grams. The
 * four mode buttons call modeChanged, which enables the matching controls and hands on to
 * menuStep, recipeStep or foodStep. Each of these sets m_energy and the chosen ID, and each path
 * ends in resultStep, which fills the result labels and decides whether OK is enabled. The day
 * range box reports to daysChanged, which allows a meal plan only for a single day and never while
 * editing. Callers read the choice back through the public accessors.
 */
#include "diet/FeedDlg.h"

#include "controls/TypedTextLimit.h"
#include "controls/DialogButtons.h"
#include "controls/FileNameEdit.h"
#include "controls/PaintedRowDelegate.h"
#include "controls/PlainText.h"
#include "controls/QZCalendar.h"
#include "diet/ConsumptionControls.h"
#include "diet/DayRangeBox.h"
#include "diet/IntakeArithmetic.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/MenuList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "store/ListItemPainters.h"
#include "store/RecipeRoutines.h"
#include "util/FileRoutines.h"
#include "util/Settings.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Row heights in pixels for the painted rows of the recipe and food drop-down lists.
constexpr int RecipeRowHeight = 18;
constexpr int FoodRowHeight = 16;

// The amount radio buttons of a recipe or a food, in a panel of their own so
// they exclude only each other.
QWidget *makeAmountPanel(const QString &name, QRadioButton *byCount, QSpinBox *count, const QString &countUnit,
                         QRadioButton *byWeight, QSpinBox *weight)
{
    auto *panel = new QWidget;
    panel->setObjectName(name);
    auto *layout = new QGridLayout(panel);
    // The left margin of 20 indents the amounts under their mode button; the empty stretching
    // column 3 keeps the three used columns at the left.
    layout->setContentsMargins(20, 0, 0, 0);
    layout->addWidget(byCount, 0, 0);
    layout->addWidget(count, 0, 1);
    layout->addWidget(new TPlainLabel(countUnit), 0, 2);
    layout->addWidget(byWeight, 1, 0);
    layout->addWidget(weight, 1, 1);
    layout->addWidget(new TPlainLabel(QStringLiteral("Gramm")), 1, 2);
    layout->setColumnStretch(3, 1);
    return panel;
}

// A chosen amount of 0 starts at one unit.
void enableAmount(QRadioButton *byCount, QSpinBox *count, QRadioButton *byWeight, QSpinBox *weight)
{
    // Only the amount box of the checked button can be typed in.
    count->setEnabled(byCount->isChecked());
    weight->setEnabled(byWeight->isChecked());
    // recipeStep and foodStep call this while computing energy and are connected to these boxes'
    // valueChanged; blocking keeps the defaults below from calling them again in the middle.
    const QSignalBlocker countBlocker(count);
    const QSignalBlocker weightBlocker(weight);
    // Only the checked box is raised: a count of 0 becomes 1, and a weight of 0 becomes 100 grams.
    if (byCount->isChecked() && count->value() == 0)
        count->setValue(1);
    if (byWeight->isChecked() && weight->value() == 0)
        weight->setValue(100);
}

} // namespace

TFeedDlg::TFeedDlg(TData &data, QWidget *opener)
    : TDialogFrame(QStringLiteral("AddFeed"), opener)
    , Range(new TDayRangeBox)
    , RBIndividualValue(MakeRadioButton(QStringLiteral("rbIndividualValue"), QStringLiteral("&Individueller Energiewert:"),
                                  QStringLiteral("Einen individuellen Energiewert hinzufügen")))
    , SEIndividualValue(MakeAmountEdit(QStringLiteral("seIndividualValue"), 10))
    , LblScaleUnit(new TPlainLabel)
    , EditDescription(new QLineEdit)
    , RBMenu(MakeRadioButton(QStringLiteral("rbMenu"), QStringLiteral("Speise&plan:"),
                       QStringLiteral("Einen Speiseplan hinzufügen")))
    , FEMenu(new TFileNameEdit)
    , LblMenuDuration(new TPlainLabel)
    , RBRecipe(MakeRadioButton(QStringLiteral("rbRecipe"), QStringLiteral("&Rezept:"),
                         QStringLiteral("Ein Rezept hinzufügen")))
    , ComboRecipe(new QComboBox)
    , RBRecipePortions(MakeRadioButton(QStringLiteral("rbRecipePortions"), QString()))
    , SERecipePortions(MakeAmountEdit(QStringLiteral("seRecipePortions"), 1))
    , RBRecipeWeight(MakeRadioButton(QStringLiteral("rbRecipeWeight"), QString()))
    , SERecipeWeight(MakeAmountEdit(QStringLiteral("seRecipeWeight"), 100))
    , RBFood(MakeRadioButton(QStringLiteral("rbFood"), QStringLiteral("&Lebensmittel:"),
                       QStringLiteral("Ein Lebensmittel hinzufügen")))
    , ComboFood(new QComboBox)
    , RBFoodUnits(MakeRadioButton(QStringLiteral("rbFoodUnits"), QString()))
    , SEFoodUnits(MakeAmountEdit(QStringLiteral("seFoodUnits"), 1))
    , RBFoodWeight(MakeRadioButton(QStringLiteral("rbFoodWeight"), QString()))
    , SEFoodWeight(MakeAmountEdit(QStringLiteral("seFoodWeight"), 100))
    , LblFeedDescr(new TPlainLabel(QStringLiteral("Verzehr:")))
    , LblFeed(new TPlainLabel)
    , LblScaleUnitTotal(new TPlainLabel)
    , LblDescription(new TPlainLabel)
    , BtnOK(AddOkButton(*this))
    , BtnCancel(AddCancelButton(*this))
    , m_data(data)
{
    // It offers the database's recipes and foods, which the main window can
    // empty or change meanwhile.
    BlockAllWindows();
    setWindowTitle(QStringLiteral("Verzehr hinzufügen"));
    PanelRecipeAmount = makeAmountPanel(QStringLiteral("panelRecipeAmount"), RBRecipePortions, SERecipePortions,
                                        QStringLiteral("Portionen"), RBRecipeWeight, SERecipeWeight);
    PanelFoodAmount = makeAmountPanel(QStringLiteral("panelFoodAmount"), RBFoodUnits, SEFoodUnits,
                                      QStringLiteral("Einheiten"), RBFoodWeight, SEFoodWeight);
    // Portions and units are the preset amounts, and an individual value is the preset mode.
    RBRecipePortions->setChecked(true);
    RBFoodUnits->setChecked(true);
    RBIndividualValue->setChecked(true);
    SEIndividualValue->setStatusTip(QStringLiteral("Diesen Energiewert hinzufügen"));
    EditDescription->setObjectName(QStringLiteral("editDescription"));
    // The description the calendar shows is kept to at most 80 typed characters.
    LimitTypedText(*EditDescription, 80);
    EditDescription->setStatusTip(QStringLiteral("Bezeichnung im Ernährungskalender"));
    FEMenu->setObjectName(QStringLiteral("feMenu"));
    FEMenu->SetFilter(QStringLiteral("Speiseplandateien (*.men)|*.men|Alle Dateien (*.*)|*.*"));
    LblMenuDuration->setObjectName(QStringLiteral("lblMenuDuration"));
    ComboRecipe->setObjectName(QStringLiteral("comboRecipe"));
    ComboRecipe->setItemDelegate(new TPaintedRowDelegate(
        RecipeRowHeight,
        [this](QPainter &painter, const QRect &rect, TOwnerDrawState state, int row) {
            // Each row's item data holds the recipe ID as a number, and the recipe is looked up
            // afresh for every painted row; a recipe the list no longer holds reaches
            // DrawRecipeItem as a null pointer.
            const TRecipe *recipe = m_data.Recipes().FindByID(ComboRecipe->itemData(row).toDouble());
            DrawRecipeItem(painter, rect, state, recipe, ComboRecipe->itemText(row), ComboRecipe->view()->hasFocus());
        },
        this));
    ComboFood->setObjectName(QStringLiteral("comboFood"));
    ComboFood->setItemDelegate(new TPaintedRowDelegate(
        FoodRowHeight,
        [this](QPainter &painter, const QRect &rect, TOwnerDrawState state, int row) {
            const TFood *food = m_data.Foods().FindByID(ComboFood->itemData(row).toDouble());
            DrawFoodItem(painter, rect, state, false, food, ComboFood->itemText(row), ComboFood->view()->hasFocus());
        },
        this));
    // Both lists get the same minimum width, so the two drop-downs line up in the column.
    for (QComboBox *combo : {ComboRecipe, ComboFood})
        combo->setMinimumWidth(260);
    LblScaleUnit->setObjectName(QStringLiteral("lblScaleUnit"));
    LblScaleUnitTotal->setObjectName(QStringLiteral("lblScaleUnitTotal"));
    LblFeed->setObjectName(QStringLiteral("lblFeed"));
    LblFeed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblDescription->setObjectName(QStringLiteral("lblDescription"));
    QFont bold = LblDescription->font();
    bold.setBold(true);
    LblDescription->setFont(bold);
    LblFeed->setFont(bold);
    // OK stays off until resultStep finds an entry that can be confirmed.
    BtnOK->setEnabled(false);
    // The group makes the four mode buttons exclusive although they sit in different places of the
    // layout.
    auto *modes = new QButtonGroup(this);
    for (QRadioButton *button : {RBIndividualValue, RBMenu, RBRecipe, RBFood}) {
        modes->addButton(button);
        // Connected to clicked, so a setChecked in code does not call modeChanged; daysChanged
        // therefore calls it itself after switching the mode.
        connect(button, &QRadioButton::clicked, this, &TFeedDlg::modeChanged);
    }
    buildLayout();

    // A new individual value goes through modeChanged, which recomputes m_energy from it; a new
    // description only changes the text, so resultStep is enough.
    connect(SEIndividualValue, &QSpinBox::valueChanged, this, &TFeedDlg::modeChanged);
    connect(EditDescription, &QLineEdit::textChanged, this, &TFeedDlg::resultStep);
    connect(FEMenu, &TBrowseEdit::OnChange, this, &TFeedDlg::menuStep);
    connect(ComboRecipe, &QComboBox::currentIndexChanged, this, &TFeedDlg::recipeStep);
    for (QRadioButton *button : {RBRecipePortions, RBRecipeWeight})
        connect(button, &QRadioButton::clicked, this, &TFeedDlg::recipeStep);
    for (QSpinBox *edit : {SERecipePortions, SERecipeWeight})
        connect(edit, &QSpinBox::valueChanged, this, &TFeedDlg::recipeStep);
    connect(ComboFood, &QComboBox::currentIndexChanged, this, &TFeedDlg::foodStep);
    for (QRadioButton *button : {RBFoodUnits, RBFoodWeight})
        connect(button, &QRadioButton::clicked, this, &TFeedDlg::foodStep);
    for (QSpinBox *edit : {SEFoodUnits, SEFoodWeight})
        connect(edit, &QSpinBox::valueChanged, this, &TFeedDlg::foodStep);
    connect(Range, &TDayRangeBox::DaysChanged, this, &TFeedDlg::daysChanged);

    // Both lists are filled with signals blocked and nothing chosen; modeChanged then computes the
    // first result and sets which controls are enabled.
    fillRecipeList();
    fillFoodList();
    modeChanged();
}

TFeedDlg::~TFeedDlg() = default;

void TFeedDlg::buildLayout()
{
    auto *value = new QHBoxLayout;
    value->addWidget(SEIndividualValue);
    value->addWidget(LblScaleUnit);
    value->addStretch(1);
    auto *description = new QFormLayout;
    description->setContentsMargins(20, 0, 0, 0);
    description->addRow(QStringLiteral("&Bezeichnung:"), EditDescription);
    auto *menu = new QHBoxLayout;
    menu->addWidget(FEMenu, 1);
    menu->addWidget(LblMenuDuration);
    auto *result = new QHBoxLayout;
    result->addWidget(LblFeedDescr);
    result->addStretch(1);
    result->addWidget(LblFeed);
    result->addWidget(LblScaleUnitTotal);

    auto *choice = new QVBoxLayout;
    choice->addWidget(RBIndividualValue);
    choice->addLayout(value);
    choice->addLayout(description);
    choice->addWidget(RBMenu);
    choice->addLayout(menu);
    choice->addWidget(RBRecipe);
    choice->addWidget(ComboRecipe);
    choice->addWidget(PanelRecipeAmount);
    choice->addWidget(RBFood);
    choice->addWidget(ComboFood);
    choice->addWidget(PanelFoodAmount);
    choice->addStretch(1);
    choice->addLayout(result);
    choice->addWidget(LblDescription);

    // The day range box sits on the left, and the choice column takes the spare width: each mode
    // button followed by its controls, then the energy line and the bold description at the
    // bottom.
    auto *layout = new QHBoxLayout(Body());
    layout->setContentsMargins(8, 8, 0, 0);
    layout->addWidget(Range);
    layout->addLayout(choice, 1);
}

void TFeedDlg::fillRecipeList()
{
    // The whole list, whatever its filter lets through.
    const TRecipeList &recipes = m_data.Recipes();
    const QSignalBlocker blocker(ComboRecipe);
    for (int i = 0; i < recipes.Count(); ++i) {
        const TRecipe *recipe = recipes.Items(i);
        // Only recipes with an energy above 0 are offered, the same ones LayMealPlan accepts; the
        // ID is stored as item data for the lookups.
        if (recipe->CaloricValue() > 0)
            ComboRecipe->addItem(RecipeListName(*recipe, recipe->MainGroupName(), ExportSettings), recipe->ID());
    }
    // The list is sorted by its text, and index -1 leaves nothing chosen, so recipeStep gives
    // energy 0 until a recipe is picked.
    ComboRecipe->model()->sort(0);
    ComboRecipe->setCurrentIndex(-1);
}

void TFeedDlg::fillFoodList()
{
    const TFoodList &foods = m_data.Foods();
    const QSignalBlocker blocker(ComboFood);
    for (int i = 0; i < foods.Count(); ++i) {
        const TFood *food = foods.Items(i);
        // As with recipes, foods with an energy of 0 or less are left out; the list is then sorted
        // and left with nothing chosen.
        if (food->CaloricValue() > 0)
            ComboFood->addItem(food->Name(), food->ID());
    }
    ComboFood->model()->sort(0);
    ComboFood->setCurrentIndex(-1);
}

void TFeedDlg::SetDay(int day)
{
    Range->ShowDay(day);
}

const std::vector<int> &TFeedDlg::Days() const
{
    return Range->Days();
}

QString TFeedDlg::Description() const
{
    // This is the text resultStep last put in the bold label, not the edit field, so it also holds
    // the recipe or food name or the plan's file title.
    return LblDescription->text();
}

QString TFeedDlg::MenuFileName() const
{
    return FEMenu->FileName();
}

bool TFeedDlg::MealPlanChosen() const
{
    return RBMenu->isChecked();
}

int TFeedDlg::StartDay() const
{
    // The first day of the chooser's range, which is where a meal plan begins.
    return Range->Chooser().StartDay();
}

bool TFeedDlg::RecipeChosen() const
{
    return RBRecipe->isChecked();
}

bool TFeedDlg::FoodChosen() const
{
    return RBFood->isChecked();
}

bool TFeedDlg::AmountByWeight() const
{
    // When neither a recipe nor a food is chosen, the answer comes from the food buttons.
    return RecipeChosen() ? !RBRecipePortions->isChecked() : !RBFoodUnits->isChecked();
}

int TFeedDlg::ItemAmount() const
{
    // Example: a recipe with the weight button checked and 250 in the weight box gives 250; the
    // individual value and meal-plan modes give 0.
    if (RecipeChosen())
        return (AmountByWeight() ? SERecipeWeight : SERecipePortions)->value();
    if (FoodChosen())
        return (AmountByWeight() ? SEFoodWeight : SEFoodUnits)->value();
    return 0;
}

TRecipe *TFeedDlg::Recipe() const
{
    // recipeStep sets the ID and modeChanged clears it; the lookup is made again on each call, so
    // a recipe the list no longer holds gives null.
    return m_recipeID != NoID ? m_data.Recipes().FindByID(m_recipeID) : nullptr;
}

TFood *TFeedDlg::Food() const
{
    return m_foodID != NoID ? m_data.Foods().FindByID(m_foodID) : nullptr;
}

void TFeedDlg::SelectRecipeByID(TItemID id)
{
    // Clearing first leaves nothing chosen when no row carries the ID; rows are matched through
    // SameID on the item data read as a double.
    ComboRecipe->setCurrentIndex(-1);
    for (int row = 0; row < ComboRecipe->count(); ++row) {
        if (SameID(ComboRecipe->itemData(row).toDouble(), id)) {
            ComboRecipe->setCurrentIndex(row);
            return;
        }
    }
}

void TFeedDlg::SelectFoodByID(TItemID id)
{
    ComboFood->setCurrentIndex(-1);
    for (int row = 0; row < ComboFood->count(); ++row) {
        if (SameID(ComboFood->itemData(row).toDouble(), id)) {
            ComboFood->setCurrentIndex(row);
            return;
        }
    }
}

void TFeedDlg::ShowEntry(int day, TDietEntryKind kind, const QString &description, int energy, TItemID linkID, int amount,
                         int amountUnit)
{
    // m_editing keeps daysChanged from enabling the meal plan again while the entry is edited.
    m_editing = true;
    setWindowTitle(QStringLiteral("Verzehr bearbeiten"));
    SetDay(day);
    // An edited entry keeps its single day.
    Range->SetDayFixed(true);
    // Editing with a meal plan would store -1 kJ.
    RBMenu->setEnabled(false);
    // The stored energy is converted to the user's scale and set whatever the entry's kind, so
    // switching to an individual value starts from it.
    SEIndividualValue->setValue(IndividualValueOf(energy, Settings.CaloricScale));
    if (kind == TDietEntryKind::Recipe) {
        // An amountUnit of 1 selects the weight button and box; any other value selects portions
        // for a recipe or units for a food.
        RBRecipe->setChecked(true);
        SelectRecipeByID(linkID);
        (amountUnit == 1 ? RBRecipeWeight : RBRecipePortions)->setChecked(true);
        (amountUnit == 1 ? SERecipeWeight : SERecipePortions)->setValue(amount);
    } else if (kind == TDietEntryKind::Food) {
        RBFood->setChecked(true);
        SelectFoodByID(linkID);
        (amountUnit == 1 ? RBFoodWeight : RBFoodUnits)->setChecked(true);
        (amountUnit == 1 ? SEFoodWeight : SEFoodUnits)->setValue(amount);
    } else {
        // Every other kind is shown as an individual value with its description.
        RBIndividualValue->setChecked(true);
        EditDescription->setText(description);
    }
}

void TFeedDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    LblScaleUnit->setText(EnergyUnitText);
    LblScaleUnitTotal->setText(EnergyUnitText);
    // On each show the range is reset to the current day, and the unit labels take the current
    // energy unit text before modeChanged recomputes the result.
    const int day = Range->Chooser().CurrentDay();
    Range->Chooser().SetRange(day, day, true);
    Range->UpdateDays(true);
    modeChanged();
}

void TFeedDlg::daysChanged()
{
    // Example: a range from day 3 to day 5 makes oneDay false, which disables the meal-plan button
    // and, if it was checked, falls back to the individual value.
    const bool oneDay = !m_editing && Range->Chooser().StartDay() == Range->Chooser().EndDay();
    RBMenu->setEnabled(oneDay);
    if (RBMenu->isChecked() && !oneDay) {
        RBIndividualValue->setChecked(true);
        modeChanged();
        return;
    }
    resultStep();
}

void TFeedDlg::modeChanged()
{
    SEIndividualValue->setEnabled(RBIndividualValue->isChecked());
    EditDescription->setEnabled(RBIndividualValue->isChecked());
    FEMenu->setEnabled(RBMenu->isChecked());
    ComboRecipe->setEnabled(RBRecipe->isChecked());
    PanelRecipeAmount->setEnabled(RBRecipe->isChecked());
    ComboFood->setEnabled(RBFood->isChecked());
    PanelFoodAmount->setEnabled(RBFood->isChecked());
    // Clearing the IDs of modes not chosen keeps Recipe() and Food() from returning an earlier
    // choice.
    if (!RBRecipe->isChecked())
        m_recipeID = NoID;
    if (!RBFood->isChecked())
        m_foodID = NoID;
    if (RBIndividualValue->isChecked()) {
        m_energy = IndividualEnergy(SEIndividualValue->value(), Settings.CaloricScale);
        resultStep();
    } else if (RBMenu->isChecked()) {
        // A meal plan starts on a single day: the range is narrowed to the current day with the
        // box's signals blocked, so daysChanged does not run in the middle of the switch.
        const int day = Range->Chooser().CurrentDay();
        {
            const QSignalBlocker blocker(Range);
            Range->Chooser().SetRange(day, day, false);
            Range->UpdateDays(false);
        }
        menuStep();
    } else if (RBRecipe->isChecked()) {
        recipeStep();
    } else {
        foodStep();
    }
}

void TFeedDlg::recipeStep()
{
    // The ID is cleared first, so it stays NoID while recipe mode is off or the current row has no
    // recipe in the list; m_energy is reset only in recipe mode.
    m_recipeID = NoID;
    if (!RBRecipe->isChecked())
        return;
    m_energy = 0;
    if (const TRecipe *recipe = m_data.Recipes().FindByID(ComboRecipe->currentData().toDouble())) {
        m_recipeID = recipe->ID();
        // Weighing a recipe needs a weight per portion; without one the weight button is disabled
        // and portions are forced on.
        const bool byWeight = recipe->WeightPerPortion() > 0;
        RBRecipeWeight->setEnabled(byWeight);
        if (!byWeight)
            RBRecipePortions->setChecked(true);
        enableAmount(RBRecipePortions, SERecipePortions, RBRecipeWeight, SERecipeWeight);
        m_energy = RBRecipePortions->isChecked()
                       ? RecipePortionsEnergy(SERecipePortions->value(), recipe->CaloricValue())
                       : RecipeGramsEnergy(SERecipeWeight->value(), recipe->WeightPerPortion(),
                                           recipe->CaloricValue());
    }
    resultStep();
}

void TFeedDlg::foodStep()
{
    m_foodID = NoID;
    if (!RBFood->isChecked())
        return;
    m_energy = 0;
    if (const TFood *food = m_data.Foods().FindByID(ComboFood->currentData().toDouble())) {
        m_foodID = food->ID();
        // Counting units needs a weight per unit; without one the units button is disabled and
        // weight is forced on.
        const bool byPiece = food->WeightPerUnit() > 0;
        RBFoodUnits->setEnabled(byPiece);
        if (!byPiece)
            RBFoodWeight->setChecked(true);
        enableAmount(RBFoodUnits, SEFoodUnits, RBFoodWeight, SEFoodWeight);
        m_energy = RBFoodUnits->isChecked()
                       ? FoodPiecesEnergy(SEFoodUnits->value(), food->WeightPerUnit(), food->CaloricValue())
                       : FoodGramsEnergy(SEFoodWeight->value(), food->CaloricValue());
    }
    resultStep();
}

void TFeedDlg::menuStep()
{
    if (!RBMenu->isChecked())
        return;
    const QString fileName = MenuFileName();
    // The duration label is cleared and the energy set to 0 until an existing file is named.
    LblMenuDuration->clear();
    m_energy = 0;
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile()) {
        // For an existing file the energy becomes -1, standing for the plan instead of one energy
        // value; it stays -1 whether or not loading succeeds, and the duration in days is shown
        // only after a successful load.
        m_energy = -1;
        TMenuList &plan = m_data.ImpMenuList();
        if (plan.LoadFromFile(fileName) == TFileResult::Success)
            LblMenuDuration->setText(QStringLiteral("(Dauer: ") + QString::number(plan.DaySpan())
                                     + QStringLiteral(" Tage)"));
    }
    resultStep();
}

void TFeedDlg::resultStep()
{
    const bool menu = RBMenu->isChecked();
    // The energy line is hidden for a meal plan, whose m_energy of -1 is no amount.
    LblFeedDescr->setVisible(!menu);
    LblFeed->setVisible(!menu);
    LblScaleUnitTotal->setVisible(!menu);
    LblFeed->setText(EntryEnergyText(m_energy, Settings.CaloricScale));
    QString description;
    // An empty meal-plan file name gives an empty description, otherwise the file's title.
    if (RBIndividualValue->isChecked())
        description = EditDescription->text();
    else if (menu)
        description = MenuFileName().isEmpty() ? QString() : ExtractFileTitle(MenuFileName());
    else if (RBRecipe->isChecked())
        description = ComboRecipe->currentText();
    else if (m_foodID != NoID)
        description = ComboFood->currentText();
    LblDescription->setText(description);
    // EntryCanBeConfirmed decides from the description, the energy and the number of chosen days
    // whether OK is enabled.
    BtnOK->setEnabled(EntryCanBeConfirmed(description, m_energy, int(Days().size())));
}
