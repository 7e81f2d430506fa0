/*
 * Dialog for editing one activity entry. The user either picks a category and an activity from the
 * loaded table, or chooses the first category entry to type a description and an hourly rate. The
 * hourly rate kept in m_hourlyRate and the duration give m_activityEnergy, which is shown per kg
 * and, through the calculator, for the weight entered. Category changes refill the activity list,
 * which feeds activityChanged and then energyChanged. ShowActivity loads an entry into the
 * controls, and StoreActivity writes them back.
 */
#include "diet/ActivityDlg.h"

#include "controls/TypedTextLimit.h"
#include "controls/DialogButtons.h"
#include "controls/NumberRange.h"
#include "controls/PlainText.h"
#include "diet/ConsumptionArithmetic.h"
#include "diet/ConsumptionControls.h"
#include "store/Data.h"
#include "util/NameOrder.h"
#include "util/Settings.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TActivityDlg::TActivityDlg(TData &data, QWidget *opener, const QString &tableFile)
    : TDialogFrame(QStringLiteral("Activity"), opener)
    , ComboCategory(new QComboBox)
    , ComboActivity(new QComboBox)
    , LblDescription(new TPlainLabel(QStringLiteral("&Beschreibung:")))
    , EditDescription(new QLineEdit)
    , SEIndividualValue(MakeDecimalEdit(QStringLiteral("seIndividualValue"), 10))
    , LblScaleUnitHour(new TPlainLabel)
    , SETime(MakeAmountEdit(QStringLiteral("seTime"), 1, NumberRange::MinutesOfADay))
    , LblConsumption(MakeValueLabel(QStringLiteral("lblConsumption"),
                                QStringLiteral("Energieverbrauch durch die ausgewählte Tätigkeit pro kg Körpergewicht")))
    , LblScaleUnitTotal(new TPlainLabel)
    , Calculator(new TCalculatorBox(true))
    , SEWeight(Calculator->WeightEdit())
    , LblCalcConsumption(Calculator->ConsumptionLabel())
    , LblScaleUnitCalc(Calculator->UnitLabel())
    , MenuScaleUnit(new TEnergyUnitMenu(data, this))
    , BtnOK(AddOkButton(*this))
    , BtnCancel(AddCancelButton(*this))
    , m_data(data)
    , m_table(std::make_unique<TActivityList>())
{
    setObjectName(QStringLiteral("activityDlg"));
    SetPlacementSection(QStringLiteral("ActivityDlg"));
    setWindowTitle(QStringLiteral("Tätigkeit bearbeiten"));
    ComboCategory->setObjectName(QStringLiteral("comboCategory"));
    ComboCategory->setStatusTip(QStringLiteral("Die Kategorie der Tätigkeit auswählen"));
    ComboActivity->setObjectName(QStringLiteral("comboActivity"));
    ComboActivity->setStatusTip(QStringLiteral("Die Tätigkeit auswählen"));
    LblDescription->setObjectName(QStringLiteral("lblDescription"));
    LblDescription->setBuddy(EditDescription);
    EditDescription->setObjectName(QStringLiteral("editDescription"));
    LimitTypedText(*EditDescription, TActivity::TextWidth);
    SEIndividualValue->setStatusTip(
        QStringLiteral("Energieverbrauch durch die ausgewählte Tätigkeit pro Stunde und kg Körpergewicht"));
    SETime->setStatusTip(QStringLiteral("Dauer der ausgewählten Tätigkeit"));
    LblScaleUnitHour->setObjectName(QStringLiteral("lblScaleUnitHour"));
    LblScaleUnitTotal->setObjectName(QStringLiteral("lblScaleUnitTotal"));
    MenuScaleUnit->OpenOnClick(LblConsumption);
    MenuScaleUnit->OpenOnClick(LblCalcConsumption);
    // OK stays disabled until energyChanged sees a positive energy.
    BtnOK->setEnabled(false);
    buildLayout();

    connect(ComboCategory, &QComboBox::currentIndexChanged, this, &TActivityDlg::categoryChanged);
    connect(ComboActivity, &QComboBox::currentIndexChanged, this, &TActivityDlg::activityChanged);
    connect(SEIndividualValue, &QDoubleSpinBox::valueChanged, this, &TActivityDlg::individualValueChanged);
    connect(SETime, &QSpinBox::valueChanged, this, &TActivityDlg::energyChanged);
    connect(SEWeight, &QDoubleSpinBox::valueChanged, this, &TActivityDlg::energyChanged);
    connect(&data, &TData::EnergyUnitChanged, this, &TActivityDlg::unitChanged);

    // A missing table leaves only the individual choice.
    LoadActivityTable(*m_table, tableFile);
    // Sets the unit labels before any category exists. activityChanged then finds an empty
    // activity list and leaves the rate at zero.
    unitChanged();
    fillCategories();
}

TActivityDlg::~TActivityDlg() = default;

void TActivityDlg::buildLayout()
{
    m_form = new QFormLayout;
    m_form->addRow(QStringLiteral("&Kategorie:"), ComboCategory);
    m_form->addRow(QStringLiteral("&Tätigkeit:"), ComboActivity);
    m_form->addRow(LblDescription, EditDescription);
    m_form->addRow(QStringLiteral("Energieverbr./Std:"), WithUnit(SEIndividualValue, LblScaleUnitHour));
    m_form->addRow(QStringLiteral("&Dauer:"), WithUnit(SETime, new TPlainLabel(QStringLiteral("Minuten"))));
    m_form->addRow(QStringLiteral("Energieverbrauch:"), WithUnit(LblConsumption, LblScaleUnitTotal));
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(8, 8, 0, 0);
    layout->addLayout(m_form);
    layout->addWidget(Calculator);
    layout->addStretch(1);
    ComboCategory->setMinimumWidth(240);
}

bool TActivityDlg::IsIndividual() const
{
    // fillCategories always puts the Individual entry at index 0.
    return ComboCategory->currentIndex() == 0;
}

double TActivityDlg::Weight() const
{
    return SEWeight->value();
}

void TActivityDlg::SetWeight(double kilograms)
{
    SEWeight->setValue(kilograms);
}

void TActivityDlg::fillCategories()
{
    const QStringList categories = ActivityCategories(*m_table);
    // Signals are blocked while the list is rebuilt, so categoryChanged runs only once, by the
    // explicit call at the end.
    const QSignalBlocker blocker(ComboCategory);
    ComboCategory->clear();
    ComboCategory->addItem(Individual);
    ComboCategory->addItems(categories);
    ComboCategory->setCurrentIndex(0);
    categoryChanged();
}

void TActivityDlg::categoryChanged()
{
    const bool individual = IsIndividual();
    m_form->setRowVisible(EditDescription, individual);
    SEIndividualValue->setEnabled(individual);
    // A typed value is read in the current scale and converted back into the rate kept internally.
    if (individual)
        m_hourlyRate = EnergyFromScale(SEIndividualValue->value(), Settings.CaloricScale);
    // With no category selected, the activity list is emptied and the rate set to zero, so the OK
    // button gets disabled.
    if (ComboCategory->currentIndex() < 0) {
        const QSignalBlocker blocker(ComboActivity);
        ComboActivity->clear();
        m_hourlyRate = 0.0;
        energyChanged();
        return;
    }
    fillActivities();
}

void TActivityDlg::fillActivities()
{
    // Each name keeps its table index, which survives the sort as item data and is what
    // activityChanged looks up.
    struct Entry {
        QString Name;
        int Index;
    };
    std::vector<Entry> entries;
    if (!IsIndividual()) {
        const QString category = ComboCategory->currentText();
        for (int i = 0; i < m_table->Count(); ++i) {
            if (m_table->Items(i)->Category() == category)
                entries.push_back({m_table->Items(i)->Name(), i});
        }
        SortByName(entries, [](const Entry &entry) { return entry.Name; });
    } else {
        entries.push_back({Individual, -1});
    }
    {
        const QSignalBlocker blocker(ComboActivity);
        ComboActivity->clear();
        for (const Entry &entry : entries)
            ComboActivity->addItem(entry.Name, entry.Index);
        ComboActivity->setCurrentIndex(0);
    }
    // Called directly because the blocked combo sent no signal.
    activityChanged();
}

void TActivityDlg::activityChanged()
{
    if (!IsIndividual()) {
        const TActivity *chosen = m_table->Items(ComboActivity->currentData().toInt());
        // An empty activity list or a missing table entry gives rate zero; otherwise the rate
        // comes from the table.
        if (ComboActivity->currentIndex() < 0 || !chosen)
            m_hourlyRate = 0.0;
        else
            setShownRate(chosen->Energy());
    }
    energyChanged();
}

void TActivityDlg::setShownRate(double kilojoulesPerHour)
{
    m_hourlyRate = kilojoulesPerHour;
    // Stops individualValueChanged from reading the converted, spin-box-rounded value back into
    // m_hourlyRate, so a table rate stays exact.
    m_settingRate = true;
    SEIndividualValue->setValue(EnergyInScale(kilojoulesPerHour, Settings.CaloricScale));
    m_settingRate = false;
}

void TActivityDlg::individualValueChanged()
{
    if (m_settingRate)
        return;
    m_hourlyRate = EnergyFromScale(SEIndividualValue->value(), Settings.CaloricScale);
    energyChanged();
}

void TActivityDlg::energyChanged()
{
    // Uses the duration in minutes and the hourly rate. A zero duration or rate gives no energy
    // and leaves OK disabled.
    m_activityEnergy = ::ActivityEnergy(SETime->value(), m_hourlyRate);
    LblConsumption->setText(EnergyText(m_activityEnergy, Settings.CaloricScale));
    LblCalcConsumption->setText(CalculatorText(SEWeight->value(), m_activityEnergy, Settings.CaloricScale));
    BtnOK->setEnabled(m_activityEnergy > 0);
}

void TActivityDlg::unitChanged()
{
    LblScaleUnitHour->setText(EnergyUnitText + QStringLiteral("/h/kg"));
    LblScaleUnitTotal->setText(EnergyUnitText + QStringLiteral("/kg"));
    LblScaleUnitCalc->setText(EnergyUnitText);
    // A table activity shows its rate in the new unit; a typed value stays as
    // typed and counts in the new unit.
    if (IsIndividual())
        m_hourlyRate = EnergyFromScale(SEIndividualValue->value(), Settings.CaloricScale);
    // For a table activity this re-shows the table rate in the new unit; every path then
    // recomputes the energy.
    activityChanged();
}

void TActivityDlg::ShowActivity(const TActivity &activity)
{
    // An empty category selects Individual. A category not in the list gives -1, which clears the
    // selection: categoryChanged then empties the activities and zeroes the rate, and only the
    // duration gets set.
    const int category = activity.Category().isEmpty() ? 0 : ComboCategory->findText(activity.Category());
    ComboCategory->setCurrentIndex(category);
    if (category == 0) {
        EditDescription->setText(activity.Name());
        // The stored total energy is turned back into an hourly rate using the stored duration.
        setShownRate(HourlyRate(activity.Energy(), activity.Duration()));
    } else if (category > 0) {
        // Setting the category has already refilled the activity list through categoryChanged, so
        // the name can be looked up here.
        ComboActivity->setCurrentIndex(ComboActivity->findText(activity.Name()));
    }
    SETime->setValue(activity.Duration());
    energyChanged();
}

void TActivityDlg::StoreActivity(TActivity &activity) const
{
    // Index 0, and -1 when nothing is selected, both store an individual entry with no category
    // and the typed description as its name.
    if (ComboCategory->currentIndex() > 0) {
        activity.SetCategory(ComboCategory->currentText());
        activity.SetName(ComboActivity->currentText());
    } else {
        activity.SetCategory(QString());
        activity.SetName(EditDescription->text());
    }
    // The computed total energy is stored, not the hourly rate; ShowActivity derives the rate
    // again from energy and duration.
    activity.SetEnergy(m_activityEnergy);
    activity.SetDuration(std::uint16_t(SETime->value()));
}
