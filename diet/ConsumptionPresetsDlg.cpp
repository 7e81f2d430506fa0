/*
 * Manages the presets of the open diet calendar through the shared m_presets, whose entries match
 * the list rows by index. The row delegate draws each preset's total energy scaled by the
 * calculator weight. Add, Edit and Duplicate open a TConsumptionPresetDlg on a working copy, and
 * only after OK is that copy appended or assigned back. The weight travels both ways. Take-over
 * merges presets read from another diet file. Each change sets m_modified, which each showing
 * resets, so it tells whether this showing changed the calendar.
 */
#include "diet/ConsumptionPresetsDlg.h"

#include "controls/CommandDialog.h"
#include "controls/DialogButtons.h"
#include "controls/RadioGroup.h"
#include "diet/ConsumptionArithmetic.h"
#include "diet/ConsumptionControls.h"
#include "diet/ConsumptionPresetDlg.h"
#include "diet/TakeOverMerge.h"
#include "model/ConsumptionPreset.h"
#include "model/DietList.h"
#include "store/BusyCursor.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/WindowServices.h"
#include "util/slots/FoodSlots.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TConsumptionPresetsDlg::TConsumptionPresetsDlg(TData &data, TPresetList &presets, QWidget *opener)
    : TDialogFrame(QStringLiteral("ConsumptionPresets"), opener)
    , LBPresets(new QListWidget)
    , Calculator(new TCalculatorBox(false))
    , SEWeight(Calculator->WeightEdit())
    , RGScaleUnit(new TRadioGroup(QStringLiteral(" Einheit: "),
                                  {QStringLiteral("&Joule (kJ)"), QStringLiteral("&Kalorien (kCal)")}))
    , BtnClose(AddCloseButton(*this, QDialog::Rejected))
    , m_data(data)
    , m_presets(presets)
{
    // It works on the calendar's presets, which the main window's "Datenbank"
    // commands replace with the calendar.
    BlockAllWindows();
    setObjectName(QStringLiteral("consumptionPresetsDlg"));
    SetPlacementSection(QStringLiteral("ConsumptionPresetsDlg"));
    setWindowTitle(QStringLiteral("Verbrauchsvorgaben bearbeiten"));
    LBPresets->setObjectName(QStringLiteral("lbPresets"));
    LBPresets->setStatusTip(QStringLiteral("Verfügbare Verbrauchsvorgaben"));
    // Extended selection lets Delete remove several presets; Edit and Duplicate act only on
    // exactly one selected row.
    LBPresets->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LBPresets->setUniformItemSizes(true);
    LBPresets->setMinimumSize(380, 200);
    LBPresets->setItemDelegate(new TConsumptionRowDelegate(
        [this](QPainter &painter, const QRect &rect, int row) {
            // The row text depends on Weight(), which is why a weight change repaints the viewport
            // further down.
            if (const TConsumptionPreset *preset = m_presets.Items(row))
                DrawPresetRow(painter, rect, preset->Name(),
                              PresetRowTexts(preset->TotalEnergy(), Weight(), Settings.CaloricScale, EnergyUnitText),
                              EnergyUnitText);
        },
        LBPresets));
    LBPresets->installEventFilter(this);
    SBAdd = MakeListButton(this, QStringLiteral("sbAdd"), QStringLiteral("Hi&nzufügen.."),
                       QStringLiteral("Eine Verbrauchsvorgabe hinzufügen"), &TConsumptionPresetsDlg::Add);
    SBEdit = MakeListButton(this, QStringLiteral("sbEdit"), QStringLiteral("&Bearbeiten.."),
                        QStringLiteral("Die markierte Verbrauchsvorgabe bearbeiten"), &TConsumptionPresetsDlg::Edit);
    SBDuplicate = MakeListButton(this, QStringLiteral("sbDuplicate"), QStringLiteral("Dupli&zieren.."),
                             QStringLiteral("Eine Kopie der markierten Verbrauchsvorgabe hinzufügen"),
                             &TConsumptionPresetsDlg::Duplicate);
    SBDelete = MakeListButton(this, QStringLiteral("sbDelete"), QStringLiteral("&Löschen"),
                          QStringLiteral("Die markierten Verbrauchsvorgaben löschen"), &TConsumptionPresetsDlg::Delete);
    SBClear = MakeListButton(this, QStringLiteral("sbClear"), QStringLiteral("&Alle löschen"),
                         QStringLiteral("Alle Verbrauchsvorgaben löschen"), &TConsumptionPresetsDlg::Clear);
    SBImport = MakeListButton(this, QStringLiteral("sbImport"), QStringLiteral("Überneh&men.."),
                          QStringLiteral("Vorgaben aus einem anderen Ernährungskalender übernehmen"),
                          &TConsumptionPresetsDlg::TakeOver);
    RGScaleUnit->setObjectName(QStringLiteral("rgScaleUnit"));
    // Button 0 stands for joules and button 1 for calories, matching the handlers connected below.
    RGScaleUnit->SetItemIndex(Settings.CaloricScale);
    buildLayout();

    connect(LBPresets, &QListWidget::itemSelectionChanged, this, &TConsumptionPresetsDlg::updateButtons);
    connect(LBPresets, &QListWidget::itemDoubleClicked, this, [this] {
        if (SBEdit->isEnabled())
            Edit();
    });
    connect(SEWeight, &QDoubleSpinBox::valueChanged, LBPresets->viewport(), qOverload<>(&QWidget::update));
    // A click only sets the unit on the data. The EnergyUnitChanged signal then calls unitChanged,
    // which syncs the radio group and repaints the rows, the same path a change from elsewhere
    // takes.
    connect(RGScaleUnit->Button(0), &QRadioButton::clicked, this,
            [this] { m_data.SetEnergyUnit(TCaloricScale::csJoule); });
    connect(RGScaleUnit->Button(1), &QRadioButton::clicked, this,
            [this] { m_data.SetEnergyUnit(TCaloricScale::csCalories); });
    connect(&data, &TData::EnergyUnitChanged, this, &TConsumptionPresetsDlg::unitChanged);
    // The rows are filled once here and refilled on every show, because the presets may be
    // replaced while the dialog is hidden.
    fillRows();
}

TConsumptionPresetsDlg::~TConsumptionPresetsDlg() = default;

void TConsumptionPresetsDlg::buildLayout()
{
    auto *commands = new QVBoxLayout;
    commands->setSpacing(2);
    for (QToolButton *button : {SBAdd, SBEdit, SBDuplicate, SBDelete, SBClear, SBImport})
        commands->addWidget(button);
    commands->addStretch(1);
    auto *options = new QHBoxLayout;
    options->addWidget(Calculator, 1);
    options->addWidget(RGScaleUnit);
    auto *list = new QVBoxLayout;
    list->addWidget(LBPresets, 1);
    list->addLayout(options);
    auto *layout = new QHBoxLayout(Body());
    layout->setContentsMargins(8, 8, 0, 0);
    layout->addLayout(list, 1);
    layout->addLayout(commands);
}

double TConsumptionPresetsDlg::Weight() const
{
    return SEWeight->value();
}

void TConsumptionPresetsDlg::SetWeight(double kilograms)
{
    SEWeight->setValue(kilograms);
}

void TConsumptionPresetsDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    fillRows();
    // Resetting after the refill makes m_modified cover only changes made during this showing.
    m_modified = false;
}

void TConsumptionPresetsDlg::fillRows()
{
    LBPresets->clear();
    for (int i = 0; i < m_presets.Count(); ++i)
        LBPresets->addItem(m_presets.Items(i)->Name());
    updateButtons();
}

std::vector<int> TConsumptionPresetsDlg::selectedRows() const
{
    std::vector<int> rows;
    // Rows are collected in ascending order; Delete depends on this order.
    for (int row = 0; row < LBPresets->count(); ++row) {
        if (LBPresets->item(row)->isSelected())
            rows.push_back(row);
    }
    return rows;
}

void TConsumptionPresetsDlg::updateButtons()
{
    // Delete accepts any number of selected rows, but Edit and Duplicate need exactly one. For
    // example, with two rows selected only Delete and Clear are enabled.
    const std::size_t selected = selectedRows().size();
    SBDelete->setEnabled(selected >= 1);
    SBEdit->setEnabled(selected == 1);
    SBDuplicate->setEnabled(selected == 1);
    SBClear->setEnabled(LBPresets->count() > 0);
    // Without the take-over box there is nothing to take over with.
    SBImport->setEnabled(bool(FoodSlots().AskTakeOverFile));
}

bool TConsumptionPresetsDlg::runEditor(TConsumptionPresetDlg &editor)
{
    editor.SetWeight(Weight());
    if (ExecInPlace(editor) != QDialog::Accepted)
        return false;
    // The weight is taken back only after OK, so a weight set in a cancelled editor is dropped.
    SetWeight(editor.Weight());
    return true;
}

void TConsumptionPresetsDlg::appendPreset(const TConsumptionPresetDlg &editor)
{
    // The editor is a local of the caller, so its preset is copied into the list before the editor
    // goes away.
    m_presets.AddCopy(editor.Preset());
    m_modified = true;
    LBPresets->addItem(editor.Preset().Name());
    // ClearAndSelect leaves only the new row selected, so Edit and Duplicate are enabled for it.
    LBPresets->setCurrentRow(LBPresets->count() - 1, QItemSelectionModel::ClearAndSelect);
    updateButtons();
}

void TConsumptionPresetsDlg::Add()
{
    TConsumptionPresetDlg editor(m_data, this);
    editor.setWindowTitle(QStringLiteral("Verbrauchsvorgabe hinzufügen"));
    if (runEditor(editor))
        appendPreset(editor);
}

void TConsumptionPresetsDlg::Edit()
{
    const std::vector<int> rows = selectedRows();
    // With a selection of zero or several rows, Edit does nothing, the same as when the index has
    // no preset.
    TConsumptionPreset *preset = rows.size() == 1 ? m_presets.Items(rows.front()) : nullptr;
    if (!preset)
        return;
    const int row = rows.front();
    TConsumptionPresetDlg editor(m_data, this);
    editor.setWindowTitle(QStringLiteral("Verbrauchsvorgabe bearbeiten"));
    // The editor works on a copy, so the calendar's preset changes only through the Assign after
    // OK.
    editor.Preset().Assign(*preset);
    // A preset confirmed unchanged is no change of the calendar.
    if (!runEditor(editor) || !preset->Assign(editor.Preset()))
        return;
    m_modified = true;
    LBPresets->item(row)->setText(preset->Name());
    // The energy text comes from the preset and not from the item, so the row is repainted as well
    // as renamed.
    LBPresets->viewport()->update();
}

void TConsumptionPresetsDlg::Duplicate()
{
    const std::vector<int> rows = selectedRows();
    const TConsumptionPreset *preset = rows.size() == 1 ? m_presets.Items(rows.front()) : nullptr;
    if (!preset)
        return;
    TConsumptionPresetDlg editor(m_data, this);
    editor.setWindowTitle(QStringLiteral("Verbrauchsvorgabe hinzufügen"));
    // The copy is appended as a new preset, and the original row stays unchanged even after OK.
    editor.Preset().Assign(*preset);
    if (runEditor(editor))
        appendPreset(editor);
}

void TConsumptionPresetsDlg::Delete()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    // A single preset is deleted without asking; deleting two or more needs a yes.
    if (rows.size() >= 2
        && PromptService().Ask(QStringLiteral("Möchten Sie wirklich alle markierten Verbrauchsvorgaben löschen?"))
               != TModalResult::mrYes)
        return;
    // Deleting from the highest row down keeps the lower indexes valid. With rows 1 and 3
    // selected, row 3 goes first; deleting row 1 first would move the old row 3 to index 2.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        m_presets.Delete(*row);
    m_modified = true;
    fillRows();
}

void TConsumptionPresetsDlg::Clear()
{
    // Clearing always asks, whatever is selected.
    if (PromptService().Ask(QStringLiteral("Möchten Sie wirklich alle Verbrauchsvorgaben löschen?"))
        != TModalResult::mrYes)
        return;
    m_presets.Clear();
    m_modified = true;
    fillRows();
}

void TConsumptionPresetsDlg::TakeOver()
{
    QString fileName;
    bool overwrite = false;
    const auto &ask = FoodSlots().AskTakeOverFile;
    // The callback fills in the file name and the overwrite choice; false means the take-over was
    // cancelled.
    if (!ask || !ask(TTakeOverKind::Presets, fileName, overwrite, this))
        return;
    TDietList entries;
    TPresetList loaded;
    TFileResult result = TFileResult::ReadError;
    bool outOfMemory = false;
    int count = 0;
    {
        TBusyCursor busy;
        // The other file's diet entries are read into entries but not used; only its presets are
        // merged.
        result = m_data.LoadDietFile(fileName, entries, &loaded, &outOfMemory);
        if (result == TFileResult::Success)
            count = MergeTakenOver(m_presets, loaded, overwrite,
                                   [](TConsumptionPreset &existing, const TConsumptionPreset &preset) {
                                       existing.Assign(preset);
                                   });
    }
    if (result != TFileResult::Success) {
        PromptService().ShowError(ReadStoppedText(ReadErrorText(fileName), outOfMemory));
        return;
    }
    fillRows();
    // A take-over that adds nothing leaves m_modified as it was.
    m_modified = m_modified || count > 0;
    PromptService().ShowInformation(
        TakeOverReport(count, overwrite, QStringLiteral("Vorgaben"), QStringLiteral("Vorgabe(n)")));
}

void TConsumptionPresetsDlg::unitChanged()
{
    // This runs for unit changes made here and elsewhere, keeping the radio group in step with
    // Settings.
    RGScaleUnit->SetItemIndex(Settings.CaloricScale);
    LBPresets->viewport()->update();
}

bool TConsumptionPresetsDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LBPresets && PressButtonForListKey(*event, SBAdd, SBEdit, SBDelete))
        return true;
    return TDialogFrame::eventFilter(watched, event);
}
