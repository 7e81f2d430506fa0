/*
 * Dialog that adds or edits one consumption entry of the diet calendar, from one of three kinds
 * chosen by radio buttons: an individual energy value, a single activity from the activity table
 * with its minutes, or a consumption preset. Changes flow kindChanged → categoryChanged →
 * activityChanged → recompute → updateResult. Each step enables the controls its kind needs, and
 * the last steps compute the energy and the description and decide whether OK is enabled.
 * ShowEntry loads an existing entry and records its choice in m_shownEntry, so while the controls
 * still match it, the stored energy and minutes are returned unchanged. The weight, held in grams,
 * scales activity and preset energies, and editPresets runs the preset editor and refills the
 * preset combo.
 */
#include "diet/ConsumptionDlg.h"

#include "controls/TypedTextLimit.h"
#include "controls/CommandDialog.h"
#include "controls/DialogButtons.h"
#include "controls/NumberRange.h"
#include "controls/PlainText.h"
#include "controls/QZCalendar.h"
#include "controls/SpeedButton.h"
#include "diet/ConsumptionArithmetic.h"
#include "diet/ConsumptionControls.h"
#include "diet/ConsumptionPresetsDlg.h"
#include "diet/DayRangeBox.h"
#include "diet/IntakeArithmetic.h"
#include "model/ConsumptionPreset.h"
#include "platform/GermanFormat.h"
#include "util/AmountText.h"
#include "util/NameOrder.h"
#include "util/Settings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

QComboBox *makeRowCombo(const QString &name)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    // This is the common minimum width of the three combos whose rows are owner-drawn with a value
    // column.
    combo->setMinimumWidth(260);
    return combo;
}

} // namespace

TConsumptionDlg::TConsumptionDlg(TData &data, TPresetList &presets, QWidget *opener, const QString &tableFile)
    : TDialogFrame(QStringLiteral("AddConsumption"), opener)
    , EditDescription(new QLineEdit)
    , RBIndividualValue(MakeRadioButton(QStringLiteral("rbIndividualValue"),
                                       QStringLiteral("&Individueller Energiewert:")))
    , RBActivity(MakeRadioButton(QStringLiteral("rbActivity"), QStringLiteral("Einzelne &Tätigkeit:")))
    , RBPreset(MakeRadioButton(QStringLiteral("rbPreset"), QStringLiteral("&Vorgabe für Leistungsumsatz:")))
    , SEIndividualValue(MakeAmountEdit(QStringLiteral("seIndividualValue"), 10))
    , LblScaleUnit(new TPlainLabel)
    , ComboCategory(makeRowCombo(QStringLiteral("comboCategory")))
    , ComboActivity(makeRowCombo(QStringLiteral("comboActivity")))
    , ComboPreset(makeRowCombo(QStringLiteral("comboPreset")))
    , SETime(MakeAmountEdit(QStringLiteral("seTime"), 1, NumberRange::MinutesOfADay))
    , SBEditPresets(MakeSpeedButton(QStringLiteral("sbEditPresets"), QStringLiteral("..."),
                                    QStringLiteral("Die vorgegebenen Energieverbrauchswerte bearbeiten")))
    , Range(new TDayRangeBox)
    , LblWeight(new TPlainLabel)
    , LblConsumption(new TPlainLabel)
    , LblScaleUnitTotal(new TPlainLabel)
    , LblDescription(new TPlainLabel)
    , BtnOK(AddOkButton(*this))
    , BtnCancel(AddCancelButton(*this))
    , m_data(data)
    , m_presets(presets)
    , m_activities(std::make_unique<TActivityList>())
{
    // It works on the calendar's presets, which the main window's "Datenbank"
    // commands replace with the calendar.
    BlockAllWindows();
    setWindowTitle(QStringLiteral("Verbrauch hinzufügen"));
    EditDescription->setObjectName(QStringLiteral("editDescription"));
    LimitTypedText(*EditDescription, 80);
    EditDescription->setStatusTip(QStringLiteral("Bezeichnung im Ernährungskalender"));
    // The individual value is the starting kind; kindChanged at the end of the constructor enables
    // the controls to match it.
    RBIndividualValue->setChecked(true);
    LblScaleUnit->setObjectName(QStringLiteral("lblScaleUnit"));
    LblScaleUnitTotal->setObjectName(QStringLiteral("lblScaleUnitTotal"));
    LblWeight->setObjectName(QStringLiteral("lblWeight"));
    LblWeight->setAutoFillBackground(true);
    LblConsumption->setObjectName(QStringLiteral("lblConsumption"));
    LblConsumption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblDescription->setObjectName(QStringLiteral("lblDescription"));
    QFont bold = LblDescription->font();
    bold.setBold(true);
    LblDescription->setFont(bold);
    LblConsumption->setFont(bold);
    ComboActivity->setItemDelegate(new TConsumptionRowDelegate(
        [this](QPainter &painter, const QRect &rect, int row) { drawActivityRow(painter, rect, row); }, this));
    ComboPreset->setItemDelegate(new TConsumptionRowDelegate(
        [this](QPainter &painter, const QRect &rect, int row) { drawPresetRow(painter, rect, row); }, this));
    // OK starts disabled; updateResult enables it once the description, energy and day count pass
    // EntryCanBeConfirmed.
    BtnOK->setEnabled(false);
    buildLayout();

    // The buttons are connected through clicked, not toggled, so only a user click runs
    // kindChanged. ShowEntry's setChecked calls therefore need their own kindChanged afterwards.
    for (QRadioButton *button : {RBIndividualValue, RBActivity, RBPreset})
        connect(button, &QRadioButton::clicked, this, &TConsumptionDlg::kindChanged);
    connect(SEIndividualValue, &QSpinBox::valueChanged, this, &TConsumptionDlg::recompute);
    connect(ComboCategory, &QComboBox::currentIndexChanged, this, &TConsumptionDlg::categoryChanged);
    connect(ComboActivity, &QComboBox::currentIndexChanged, this, &TConsumptionDlg::activityChanged);
    connect(SETime, &QSpinBox::valueChanged, this, &TConsumptionDlg::recompute);
    connect(ComboPreset, &QComboBox::currentIndexChanged, this, &TConsumptionDlg::recompute);
    // The description does not affect the energy, so typing in it only refreshes the result line
    // and OK.
    connect(EditDescription, &QLineEdit::textChanged, this, &TConsumptionDlg::updateResult);
    ConnectCheckedCommand(*SBEditPresets, *this, [this] { editPresets(); });
    // A change of the day range can change the day count that OK depends on, so it refreshes the
    // result as well.
    connect(Range, &TDayRangeBox::DaysChanged, this, &TConsumptionDlg::updateResult);

    // Without the table only the value and the presets are there.
    LoadActivityTable(*m_activities, tableFile);
    // The order matters: categories and presets must be filled before kindChanged reads their
    // current indexes.
    fillCategories();
    fillPresets();
    kindChanged();
}

TConsumptionDlg::~TConsumptionDlg() = default;

void TConsumptionDlg::buildLayout()
{
    auto *value = new QHBoxLayout;
    value->addWidget(SEIndividualValue);
    value->addWidget(LblScaleUnit);
    value->addStretch(1);
    auto *time = new QHBoxLayout;
    time->addWidget(SETime);
    time->addWidget(new TPlainLabel(QStringLiteral("Minuten")));
    time->addStretch(1);
    auto *preset = new QHBoxLayout;
    preset->addWidget(ComboPreset, 1);
    preset->addWidget(SBEditPresets);
    auto *result = new QHBoxLayout;
    result->addWidget(new TPlainLabel(QStringLiteral("Gewicht (kg):")));
    result->addWidget(LblWeight);
    result->addStretch(1);
    result->addWidget(new TPlainLabel(QStringLiteral("Verbrauch:")));
    result->addWidget(LblConsumption);
    result->addWidget(LblScaleUnitTotal);

    auto *choice = new QVBoxLayout;
    auto *description = new QFormLayout;
    description->addRow(QStringLiteral("&Bezeichnung:"), EditDescription);
    choice->addLayout(description);
    choice->addWidget(RBIndividualValue);
    choice->addLayout(value);
    choice->addWidget(RBActivity);
    choice->addWidget(ComboCategory);
    choice->addWidget(ComboActivity);
    choice->addLayout(time);
    choice->addWidget(RBPreset);
    choice->addLayout(preset);
    choice->addStretch(1);
    choice->addLayout(result);
    choice->addWidget(LblDescription);

    auto *layout = new QHBoxLayout(Body());
    layout->setContentsMargins(8, 8, 0, 0);
    layout->addLayout(choice, 1);
    layout->addWidget(Range);
}

void TConsumptionDlg::SetWeight(int grams)
{
    // Negative grams are clamped to 0, which showWeight marks with a light red background.
    m_weight = std::max(grams, 0);
    showWeight();
    recompute();
}

void TConsumptionDlg::SetRange(int startDay, int endDay)
{
    Range->Chooser().SetRange(startDay, endDay, true);
    Range->UpdateDays(true);
}

int TConsumptionDlg::StartDay() const
{
    return Range->Chooser().StartDay();
}

int TConsumptionDlg::EndDay() const
{
    return Range->Chooser().EndDay();
}

const std::vector<int> &TConsumptionDlg::Days() const
{
    return Range->Days();
}

QString TConsumptionDlg::Description() const
{
    return LblDescription->text();
}

int TConsumptionDlg::PresetIndex() const
{
    return ComboPreset->currentIndex();
}

std::int32_t TConsumptionDlg::Minutes() const
{
    // An entry left as shown keeps its stored minutes, whatever its kind would derive now.
    if (leftAsShown())
        return m_shownEntry->Minutes;
    if (RBActivity->isChecked())
        return SETime->value();
    const TConsumptionPreset *preset = m_presets.Items(PresetIndex());
    // A preset's total duration is a 64-bit sum, so it is capped at the largest int32 before being
    // returned.
    if (RBPreset->isChecked() && preset)
        return std::int32_t(std::min<std::int64_t>(preset->TotalDuration(), std::numeric_limits<std::int32_t>::max()));
    // The individual kind, and the preset kind with no preset chosen, give no duration.
    return 0;
}

void TConsumptionDlg::ShowEntry(int day, const QString &description, int energy, std::int32_t minutes)
{
    // With m_resetOnShow false, the next showEvent does not rerun kindChanged. A rerun would
    // rebuild the activity list and lose the activity chosen here.
    m_editing = true;
    m_resetOnShow = false;
    setWindowTitle(QStringLiteral("Verbrauch bearbeiten"));
    Range->ShowDay(day);
    Range->SetDayFixed(true);
    EditDescription->setText(description);
    SEIndividualValue->setValue(IndividualValueOf(energy, Settings.CaloricScale));
    SETime->setValue(minutes);
    // The description alone decides the kind: an activity name wins over a preset with the same
    // name, and matching neither makes the entry individual.
    const TActivity *activity = m_activities->FindByName(description);
    const int preset = m_presets.IndexOfName(description);
    if (activity) {
        RBActivity->setChecked(true);
        // Setting the category emits currentIndexChanged, so categoryChanged rebuilds the
        // activities of that category right here.
        ComboCategory->setCurrentIndex(ComboCategory->findText(activity->Category()));
    } else if (preset >= 0) {
        RBPreset->setChecked(true);
        ComboPreset->setCurrentIndex(preset);
    } else {
        RBIndividualValue->setChecked(true);
    }
    // This runs after the radio button is set, because setChecked does not emit clicked.
    kindChanged();
    if (activity) {
        // The activity combo holds table indexes as item data, so the entry's activity is found
        // with findData on its table index, not by row.
        ComboActivity->setCurrentIndex(ComboActivity->findData(m_activities->IndexOfName(description)));
        // An entry without minutes gets those its energy takes at the weight of its day.
        if (const int found = ActivityMinutes(energy, m_weight, activity->Energy()); minutes <= 0 && found > 0)
            SETime->setValue(found);
    }
    // The snapshot is taken after every control is set, so leftAsShown stays true until the user
    // changes something.
    m_shownEntry = TShownEntry{currentChoice(), energy, minutes};
    recompute();
    SEIndividualValue->setFocus();
}

// A snapshot of every control that affects the entry. Two snapshots are equal only when the kind,
// value, category, activity, minutes, preset, weight where it matters, and description all match.
TConsumptionDlg::TChoice TConsumptionDlg::currentChoice() const
{
    // The weight counts only where it scales the energy.
    return {RBIndividualValue->isChecked(),
            RBActivity->isChecked(),
            SEIndividualValue->value(),
            ComboCategory->currentIndex(),
            ComboActivity->currentIndex(),
            SETime->value(),
            ComboPreset->currentIndex(),
            RBIndividualValue->isChecked() ? 0 : m_weight,
            EditDescription->text()};
}

bool TConsumptionDlg::leftAsShown() const
{
    // False while adding, since no entry was shown.
    return m_shownEntry && currentChoice() == m_shownEntry->Choice;
}

void TConsumptionDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    // The unit labels are set again on every show, because the energy unit may have changed while
    // the dialog was hidden.
    LblScaleUnit->setText(EnergyUnitText);
    LblScaleUnitTotal->setText(EnergyUnitText);
    showWeight();
    Range->UpdateDays(true);
    // Skipped once after ShowEntry; any later show rebuilds the controls that depend on the kind.
    if (m_resetOnShow)
        kindChanged();
    m_resetOnShow = true;
}

void TConsumptionDlg::showWeight()
{
    // Grams are divided by 1000, so 72500 is shown as 72,5 kilograms.
    LblWeight->setText(AmountToStr(m_weight / 1000.0, FixedForm(1, true)));
    QPalette palette = LblWeight->palette();
    // A weight of 0 is marked with a light red background; any other weight uses the palette's
    // button colour.
    palette.setColor(QPalette::Window, m_weight != 0 ? palette.color(QPalette::Button) : QColor(255, 221, 221));
    LblWeight->setPalette(palette);
}

void TConsumptionDlg::kindChanged()
{
    SEIndividualValue->setEnabled(RBIndividualValue->isChecked());
    ComboCategory->setEnabled(RBActivity->isChecked());
    ComboPreset->setEnabled(RBPreset->isChecked());
    // The activity kind goes through categoryChanged, which rebuilds the activity list and then
    // calls activityChanged itself.
    if (RBActivity->isChecked()) {
        categoryChanged();
        return;
    }
    // Switching to presets with nothing chosen selects the first preset, so the kind yields an
    // energy at once.
    if (RBPreset->isChecked() && ComboPreset->currentIndex() < 0 && ComboPreset->count() > 0)
        ComboPreset->setCurrentIndex(0);
    // The other kinds skip rebuilding the activities and go straight to the time edit's state and
    // the energy.
    activityChanged();
}

void TConsumptionDlg::fillCategories()
{
    const QStringList categories = ActivityCategories(*m_activities);
    // Signals are blocked, so clearing and refilling does not run categoryChanged once per step;
    // kindChanged or ShowEntry bring the activity list in line afterwards.
    const QSignalBlocker blocker(ComboCategory);
    ComboCategory->clear();
    ComboCategory->addItems(categories);
    ComboCategory->setCurrentIndex(categories.isEmpty() ? -1 : 0);
}

void TConsumptionDlg::categoryChanged()
{
    {
        // The blocker covers only the rebuild, so activityChanged below runs once instead of once
        // per added item.
        const QSignalBlocker blocker(ComboActivity);
        ComboActivity->clear();
        if (ComboCategory->currentIndex() >= 0) {
            const QString category = ComboCategory->currentText();
            std::vector<int> rows;
            for (int i = 0; i < m_activities->Count(); ++i)
                if (m_activities->Items(i)->Category() == category)
                    rows.push_back(i);
            // The rows hold table indexes sorted by activity name. Each index is stored as item
            // data, so chosenActivity still finds the right activity after the sorting.
            SortByName(rows, [this](int index) { return m_activities->Items(index)->Name(); });
            for (const int index : rows)
                ComboActivity->addItem(m_activities->Items(index)->Name(), index);
            ComboActivity->setCurrentIndex(rows.empty() ? -1 : 0);
        }
    }
    // The activity combo is usable only while the category combo is enabled and has something
    // chosen.
    ComboActivity->setEnabled(ComboCategory->isEnabled() && ComboCategory->currentIndex() >= 0);
    activityChanged();
}

void TConsumptionDlg::activityChanged()
{
    SETime->setEnabled(ComboActivity->isEnabled() && ComboActivity->currentIndex() >= 0);
    recompute();
}

const TActivity *TConsumptionDlg::chosenActivity() const
{
    if (ComboActivity->currentIndex() < 0)
        return nullptr;
    // The table is reached through the stored index, not the combo row.
    return m_activities->Items(ComboActivity->currentData().toInt());
}

void TConsumptionDlg::fillPresets()
{
    const QSignalBlocker blocker(ComboPreset);
    ComboPreset->clear();
    for (int i = 0; i < m_presets.Count(); ++i)
        ComboPreset->addItem(m_presets.Items(i)->Name());
    // After a refill no preset is chosen; kindChanged, ShowEntry or editPresets choose one.
    ComboPreset->setCurrentIndex(-1);
}

void TConsumptionDlg::recompute()
{
    // The energy is reset first, so a kind without a valid choice, such as an activity kind with
    // no activity or a disabled activity combo, yields 0.
    m_energy = 0;
    if (RBIndividualValue->isChecked()) {
        m_energy = IndividualEnergy(SEIndividualValue->value(), Settings.CaloricScale);
    } else if (RBActivity->isChecked()) {
        const TActivity *activity = chosenActivity();
        if (ComboActivity->isEnabled() && activity != nullptr)
            m_energy = ActivityDayEnergy(SETime->value(), m_weight, activity->Energy());
    } else if (ComboPreset->currentIndex() >= 0) {
        // This branch is reached for the preset kind, the only one left, and only when a preset is
        // chosen.
        m_energy = PresetDayEnergy(m_presets.Items(ComboPreset->currentIndex())->TotalEnergy(), m_weight);
    }
    // An entry left as shown keeps its energy, which the controls may show rounded.
    if (leftAsShown())
        m_energy = m_shownEntry->Energy;
    updateResult();
}

void TConsumptionDlg::updateResult()
{
    LblConsumption->setText(EntryEnergyText(m_energy, Settings.CaloricScale));
    QString description;
    if (RBIndividualValue->isChecked())
        description = EditDescription->text();
    else if (RBActivity->isChecked() && chosenActivity() != nullptr)
        description = chosenActivity()->Name();
    else if (RBPreset->isChecked() && ComboPreset->currentIndex() >= 0)
        description = ComboPreset->currentText();
    LblDescription->setText(description);
    // An edited entry keeps its day: the range does not decide.
    const int dayCount = m_editing ? 1 : int(Days().size());
    BtnOK->setEnabled(EntryCanBeConfirmed(description, m_energy, dayCount));
}

void TConsumptionDlg::editPresets()
{
    // The name is remembered because fillPresets rebuilds the combo. The preset is found again by
    // name afterwards, or the index becomes -1 if it was renamed or deleted.
    const QString chosen = ComboPreset->currentText();
    TConsumptionPresetsDlg presetsDlg(m_data, m_presets, this);
    presetsDlg.SetWeight(m_weight / 1000.0);
    ExecInPlace(presetsDlg);
    // The weight comes back in kilograms and is truncated to whole kilograms before the conversion
    // to grams, so 72,5 kg returns as 72000 g.
    m_weight = int(presetsDlg.Weight()) * 1000;
    showWeight();
    if (presetsDlg.Modified()) {
        // The preset of the entry may hold other activities now.
        if (RBPreset->isChecked())
            m_shownEntry.reset();
        Q_EMIT PresetsModified();
    }
    fillPresets();
    {
        const QSignalBlocker blocker(ComboPreset);
        // Signals are blocked so that recompute runs once below, after both m_weight and the
        // preset are in place.
        ComboPreset->setCurrentIndex(m_presets.IndexOfName(chosen));
    }
    recompute();
}

void TConsumptionDlg::drawActivityRow(QPainter &painter, const QRect &rect, int row) const
{
    // row is the combo row; its item data holds the table index.
    const TActivity *activity = m_activities->Items(ComboActivity->itemData(row).toInt());
    if (activity == nullptr)
        return;
    const QString unit = EnergyUnitText + QStringLiteral("/Std.");
    // The activity's rate in the unit shown is multiplied by the weight in kilograms: 4,5 per hour
    // and kg at 70000 g gives 315,0.
    const double perHour = EnergyInScale(activity->Energy(), Settings.CaloricScale) * m_weight / 1000.0;
    DrawNameValueRow(painter, rect, activity->Name(),
                     GermanFormat::numberGrouped(perHour, 1) + QLatin1Char(' ') + unit,
                     QStringLiteral("888 ") + unit, 2, 0);
}

void TConsumptionDlg::drawPresetRow(QPainter &painter, const QRect &rect, int row) const
{
    const TConsumptionPreset *preset = m_presets.Items(row);
    if (preset == nullptr)
        return;
    QString value;
    // Without a weight the value stays empty, but the column keeps the width of its sample, so the
    // names line up.
    if (m_weight > 0) {
        const double energy = EnergyInScale(preset->TotalEnergy(), Settings.CaloricScale) * m_weight / 1000.0;
        value = GermanFormat::numberGrouped(RoundedEnergy(energy), 0) + QLatin1Char(' ') + EnergyUnitText;
    }
    DrawNameValueRow(painter, rect, preset->Name(), value, QStringLiteral("88.888 ") + EnergyUnitText, 4, 2);
}
