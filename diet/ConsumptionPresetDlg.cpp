/*
 * Edits one consumption preset held in m_preset: its name, its activities and the totals of
 * duration and energy per kg of body weight. A calculator shows the energy for a chosen weight.
 * The list rows and m_preset's activities are kept at the same indexes. Each change goes to
 * m_preset first, then to the row, and then to updateButtons and UpdateTotals. UpdateTotals ends
 * in nameChanged, which decides whether OK is enabled. showEvent loads the controls from the
 * preset that the caller put into Preset(), and the activity dialog passes the weight in both
 * directions.
 */
#include "diet/ConsumptionPresetDlg.h"

#include "controls/TypedTextLimit.h"
#include "controls/CommandDialog.h"
#include "controls/DialogButtons.h"
#include "controls/FormFill.h"
#include "controls/PlainText.h"
#include "diet/ActivityDlg.h"
#include "diet/ConsumptionArithmetic.h"
#include "diet/ConsumptionControls.h"
#include "model/ConsumptionPreset.h"
#include "store/Data.h"
#include "util/Settings.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor OverlongDay(255, 221, 221);

} // namespace

// SEWeight, LblCalcConsumption and LblScaleUnitCalc are taken from Calculator in the initializer
// list, so Calculator must stay declared before them in the header, because members are
// initialized in declaration order.
TConsumptionPresetDlg::TConsumptionPresetDlg(TData &data, QWidget *opener)
    : TDialogFrame(QStringLiteral("ConsumptionPreset"), opener)
    , EditName(new QLineEdit)
    , LBActivities(new QListWidget)
    , LblTime(MakeValueLabel(QStringLiteral("lblTime"),
                         QStringLiteral("Gesamtdauer der Tätigkeiten (muss 24 Stunden ergeben)")))
    , LblConsumption(MakeValueLabel(QStringLiteral("lblConsumption"),
                                QStringLiteral("Gesamter Energieverbrauch durch die Tätigkeiten pro kg Körpergewicht")))
    , LblScaleUnit(new TPlainLabel)
    , Calculator(new TCalculatorBox(true))
    , SEWeight(Calculator->WeightEdit())
    , LblCalcConsumption(Calculator->ConsumptionLabel())
    , LblScaleUnitCalc(Calculator->UnitLabel())
    , MenuScaleUnit(new TEnergyUnitMenu(data, this))
    , BtnOK(AddOkButton(*this))
    , BtnCancel(AddCancelButton(*this))
    , m_data(data)
    , m_preset(std::make_unique<TConsumptionPreset>())
{
    setObjectName(QStringLiteral("consumptionPresetDlg"));
    SetPlacementSection(QStringLiteral("ConsumptionPresetDlg"));
    setWindowTitle(QStringLiteral("Verbrauchsvorgabe bearbeiten"));
    EditName->setObjectName(QStringLiteral("editName"));
    LimitTypedText(*EditName, 80);
    EditName->setStatusTip(QStringLiteral("Bezeichnung für die Verbrauchsvorgabe"));
    LBActivities->setObjectName(QStringLiteral("lbActivities"));
    LBActivities->setUniformItemSizes(true);
    LBActivities->setMinimumSize(340, 180);
    LBActivities->setItemDelegate(new TConsumptionRowDelegate(
        [this](QPainter &painter, const QRect &rect, int row) {
            // Rows are drawn from m_preset by index and not from the item text, so duration and
            // energy show the preset's current values. A row without a matching activity stays
            // blank.
            if (const TActivity *activity = m_preset->Activities(row))
                DrawActivityRow(painter, rect, activity->Duration(), activity->Name(),
                                PerKgText(activity->Energy(), Settings.CaloricScale, EnergyUnitText),
                                EnergyUnitText);
        },
        LBActivities));
    // The list's key presses reach eventFilter, which can turn them into presses of the Add, Edit
    // or Delete button.
    LBActivities->installEventFilter(this);
    SBAdd = MakeListButton(this, QStringLiteral("sbAdd"), QStringLiteral("Hi&nzufügen.."),
                       QStringLiteral("Eine Tätigkeit hinzufügen"), &TConsumptionPresetDlg::AddActivity);
    SBEdit = MakeListButton(this, QStringLiteral("sbEdit"), QStringLiteral("&Bearbeiten.."),
                        QStringLiteral("Die markierte Tätigkeit bearbeiten"), &TConsumptionPresetDlg::EditActivity);
    SBDelete = MakeListButton(this, QStringLiteral("sbDelete"), QStringLiteral("&Löschen"),
                          QStringLiteral("Die markierten Tätigkeiten löschen"),
                          &TConsumptionPresetDlg::DeleteActivity);
    SBClear = MakeListButton(this, QStringLiteral("sbClear"), QStringLiteral("&Alle löschen"),
                         QStringLiteral("Alle Tätigkeiten löschen"), &TConsumptionPresetDlg::ClearActivities);
    LblTime->setAutoFillBackground(true);
    LblScaleUnit->setObjectName(QStringLiteral("lblScaleUnit"));
    LblScaleUnit->setMinimumWidth(50);
    MenuScaleUnit->OpenOnClick(LblConsumption);
    MenuScaleUnit->OpenOnClick(LblCalcConsumption);
    // OK stays disabled until nameChanged finds the name and the total duration acceptable.
    BtnOK->setEnabled(false);
    buildLayout();

    connect(EditName, &QLineEdit::textChanged, this, &TConsumptionPresetDlg::nameChanged);
    connect(LBActivities, &QListWidget::itemSelectionChanged, this, &TConsumptionPresetDlg::updateButtons);
    connect(LBActivities, &QListWidget::itemDoubleClicked, this, [this] {
        // Double-clicking edits only when Edit is enabled, which needs a selected row, the same
        // rule the button follows.
        if (SBEdit->isEnabled())
            EditActivity();
    });
    // The calculator result depends on the weight, so a new weight recomputes the totals.
    connect(SEWeight, &QDoubleSpinBox::valueChanged, this, &TConsumptionPresetDlg::UpdateTotals);
    connect(&data, &TData::EnergyUnitChanged, this, &TConsumptionPresetDlg::unitChanged);
    updateButtons();
}

TConsumptionPresetDlg::~TConsumptionPresetDlg() = default;

void TConsumptionPresetDlg::buildLayout()
{
    auto *name = new QFormLayout;
    name->addRow(QStringLiteral("&Bezeichnung:"), EditName);
    auto *commands = new QVBoxLayout;
    commands->setSpacing(2);
    for (QToolButton *button : {SBAdd, SBEdit, SBDelete, SBClear})
        commands->addWidget(button);
    commands->addStretch(1);
    auto *list = new QHBoxLayout;
    list->addWidget(LBActivities, 1);
    list->addLayout(commands);
    auto *totals = new QFormLayout;
    totals->addRow(QStringLiteral("Gesamtdauer:"), WithUnit(LblTime, new TPlainLabel(QStringLiteral("Std."))));
    totals->addRow(QStringLiteral("Energieverbrauch:"), WithUnit(LblConsumption, LblScaleUnit));
    auto *bottom = new QHBoxLayout;
    bottom->addLayout(totals, 1);
    bottom->addWidget(Calculator, 1);
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(8, 8, 0, 0);
    layout->addLayout(name);
    layout->addLayout(list, 1);
    layout->addLayout(bottom);
}

double TConsumptionPresetDlg::Weight() const
{
    return SEWeight->value();
}

void TConsumptionPresetDlg::SetWeight(double kilograms)
{
    SEWeight->setValue(kilograms);
}

void TConsumptionPresetDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    (void)FillFormAsShown(*this, [this] {
        EditName->setText(m_preset->Name());
        // unitChanged also runs UpdateTotals, and fillRows runs it again once the rows exist.
        unitChanged();
        fillRows();
    });
}

void TConsumptionPresetDlg::fillRows()
{
    LBActivities->clear();
    for (int i = 0; i < m_preset->ActivityCount(); ++i)
        LBActivities->addItem(m_preset->Activities(i)->Name());
    updateButtons();
    UpdateTotals();
}

void TConsumptionPresetDlg::updateButtons()
{
    const bool selected = !LBActivities->selectedItems().isEmpty();
    SBEdit->setEnabled(selected);
    SBDelete->setEnabled(selected);
    SBClear->setEnabled(LBActivities->count() > 0);
}

void TConsumptionPresetDlg::UpdateTotals()
{
    // Minutes are summed as 64-bit, so many long activities cannot overflow before PresetFitsDay
    // checks them.
    const std::int64_t minutes = m_preset->TotalDuration();
    const double energy = m_preset->TotalEnergy();
    LblTime->setText(DurationHoursText(minutes));
    QPalette palette = LblTime->palette();
    // A preset longer than a day gets a background of its own on the duration label; otherwise the
    // label takes the dialog's button colour.
    palette.setColor(QPalette::Window, PresetFitsDay(minutes) ? this->palette().color(QPalette::Button)
                                                              : OverlongDay);
    LblTime->setPalette(palette);
    LblConsumption->setText(EnergyText(energy, Settings.CaloricScale));
    LblCalcConsumption->setText(CalculatorText(SEWeight->value(), energy, Settings.CaloricScale));
    // The duration may have changed, and OK depends on it, so the OK rule is checked again here.
    nameChanged();
}

void TConsumptionPresetDlg::nameChanged()
{
    // The name is written only while the dialog is visible. If UpdateTotals runs before showing,
    // the still-empty edit cannot overwrite the preset's name.
    if (isVisible())
        m_preset->SetName(EditName->text());
    BtnOK->setEnabled(PresetCanBeConfirmed(EditName->text(), m_preset->TotalDuration()));
}

void TConsumptionPresetDlg::unitChanged()
{
    LblScaleUnit->setText(EnergyUnitText + QStringLiteral("/kg"));
    LblScaleUnitCalc->setText(EnergyUnitText);
    UpdateTotals();
    // The row delegate formats energy with EnergyUnitText, so a unit change must repaint the rows.
    LBActivities->viewport()->update();
}

bool TConsumptionPresetDlg::runActivityDialog(TActivity &activity, bool editing)
{
    TActivityDlg dialog(m_data, this);
    if (editing)
        dialog.ShowActivity(activity);
    // The weight goes in before the dialog runs and is read back only after OK, so the calculator
    // follows a weight changed in the activity dialog.
    dialog.SetWeight(Weight());
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return false;
    // The activity is written only after OK, so Cancel leaves an edited activity as it was.
    dialog.StoreActivity(activity);
    SetWeight(dialog.Weight());
    return true;
}

void TConsumptionPresetDlg::AddActivity()
{
    TActivity added;
    if (!runActivityDialog(added, false))
        return;
    // The copy is appended at the end, and so is the row, which keeps the indexes matched; the new
    // row becomes current so it can be edited at once.
    m_preset->ActivityList().AddCopy(added);
    LBActivities->addItem(added.Name());
    LBActivities->setCurrentRow(LBActivities->count() - 1);
    updateButtons();
    UpdateTotals();
}

void TConsumptionPresetDlg::EditActivity()
{
    const int row = LBActivities->currentRow();
    TActivity *activity = m_preset->Activities(row);
    // The preset's activity is checked before item(row) is touched. The current row must also be
    // selected, because a list can have a current row without a selection.
    if (!activity || !LBActivities->item(row)->isSelected() || !runActivityDialog(*activity, true))
        return;
    LBActivities->item(row)->setText(activity->Name());
    updateButtons();
    UpdateTotals();
}

void TConsumptionPresetDlg::DeleteActivity()
{
    const int row = LBActivities->currentRow();
    if (!m_preset->Activities(row) || !LBActivities->item(row)->isSelected())
        return;
    // Removing the activity and the row at the same index keeps both lists matched; takeItem hands
    // the item over, so it is deleted here.
    m_preset->ActivityList().Delete(row);
    delete LBActivities->takeItem(row);
    updateButtons();
    UpdateTotals();
}

void TConsumptionPresetDlg::ClearActivities()
{
    m_preset->ActivityList().Clear();
    LBActivities->clear();
    updateButtons();
    UpdateTotals();
}

bool TConsumptionPresetDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Keys that match a list command are consumed here; all other events go to the frame.
    if (watched == LBActivities && PressButtonForListKey(*event, SBAdd, SBEdit, SBDelete))
        return true;
    return TDialogFrame::eventFilter(watched, event);
}
