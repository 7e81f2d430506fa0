/*
 * Shows the data module's scale units in a table, filtered by two origin boxes of which at least
 * one always stays checked. Selecting a row that has a weight opens a calculator. It converts an
 * amount of that unit into a chosen target unit through their weights per substance character: row
 * selection leads to sourceChanged, which leads to convert. Importing reads a CSV file into a
 * separate list, loads it into the data module's unit list, refills the table and saves the units.
 * Exporting is left to a document slot and is offered only when that slot is filled.
 */
#include "foods/ScaleUnitsDlg.h"

#include "controls/PlainText.h"
#include "controls/RangeSpinBox.h"
#include "controls/ColumnFit.h"
#include "controls/DialogButtons.h"
#include "model/FileHeader.h"
#include "model/ScaleUnitList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "store/Data.h"
#include "util/AmountText.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/slots/DocumentSlots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

using enum TSubstanceCharacter;

// Each row keeps its unit's ID in column 0, so SelectedUnit finds the unit whatever rows the
// filter left and however the columns were moved.
constexpr int IdRole = Qt::UserRole;
// The weight columns start here: the column is 3 plus the character's offset from chGas, matching
// the gas, fluid and solid titles at 3, 4 and 5.
constexpr int WeightColumn = 3;

// Below one with up to 15 decimals, as small results need them; else one.
QString amountText(double value)
{
    // Only the magnitude is shown; below one, up to 15 digits with trailing zeros trimmed, so
    // 0.0625 keeps four decimals while 2.345 gets one.
    const double magnitude = std::fabs(value);
    if (magnitude < 1) {
        return AmountToStr(magnitude, {.Digits = 15, .Fractions = TAmountFractions::None,
                                       .Decimals = TAmountDecimals::Trimmed, .Grouped = true});
    }
    return AmountToStr(magnitude, DecimalForm(1, true));
}

QPushButton *addButton(TDialogFrame &dialog, const QString &text, const QString &name, const QString &hint)
{
    // An action-role button in the dialog's button box, with the hint as both plain tool tip and
    // status tip.
    QPushButton *button = dialog.Buttons()->addButton(text, QDialogButtonBox::ActionRole);
    button->setObjectName(name);
    button->setToolTip(PlainToolTip(hint));
    button->setStatusTip(hint);
    return button;
}

QCheckBox *originBox(const QString &text, const QString &name, const QString &hint)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(name);
    box->setToolTip(PlainToolTip(hint));
    box->setStatusTip(hint);
    // Both origins start checked; SetShownOrigins can change them before the dialog is shown.
    box->setChecked(true);
    return box;
}

QLabel *framedLabel(const QString &name, bool bold)
{
    auto *label = new TPlainLabel;
    label->setObjectName(name);
    label->setFrameShape(QFrame::StyledPanel);
    // At least 120 pixels wide; the bold variant holds the target amount.
    label->setMinimumWidth(120);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

bool hasWeight(const TScaleUnit &unit)
{
    // Decides whether the calculator appears: any nonzero gas, fluid or solid weight counts.
    for (const auto character : {chGas, chFluid, chSolid}) {
        if (unit.GetWeight(character) != 0.0)
            return true;
    }
    return false;
}

} // namespace

QString UnitConversionText(const TScaleUnit &source, const TScaleUnit &target, double amount)
{
    // Solid is used only when both units define a solid weight, else fluid; source weight 250 and
    // target weight 1 turn amount 2 into 500.
    const bool bothSolid = source.DefinedWeights().contains(chSolid) && target.DefinedWeights().contains(chSolid);
    const TSubstanceCharacter character = bothSolid ? chSolid : chFluid;
    const double targetWeight = target.GetWeight(character);
    // "-" when the target lacks that weight or it is zero, so no division by zero takes place.
    if (!target.DefinedWeights().contains(character) || targetWeight == 0.0)
        return QStringLiteral("-");
    const double result = amount * source.GetWeight(character) / targetWeight;
    // A negative result gets "ca. " before its magnitude.
    return (result < 0 ? QStringLiteral("ca. ") : QString()) + amountText(result);
}

TScaleUnitsDlg::TScaleUnitsDlg(TData &data, QWidget *opener)
    : TDialogFrame(QStringLiteral("ScaleUnits"), opener)
    , VTUnits(new QTreeWidget)
    , GBUnitOrigins(new QGroupBox(QStringLiteral(" Erlaubte Ma\u00DFeinheiten: ")))
    , CBUnitOriginEurope(originBox(QStringLiteral("&deutsch/europ\u00E4isch"), QStringLiteral("cbUnitOriginEurope"),
                                   QStringLiteral("Deutsche bzw. europ\u00E4ische Ma\u00DFeinheiten erlauben")))
    , CBUnitOriginUSA(originBox(QStringLiteral("&englisch/amerikanisch"), QStringLiteral("cbUnitOriginUSA"),
                                QStringLiteral("Angloamerikanische Ma\u00DFeinheiten erlauben")))
    , GBCalculator(new QGroupBox(QStringLiteral(" Markierte Einheit umrechnen: ")))
    , SESrcAmount(new TRangeSpinBox(TNumberRange{0, 100000}))
    , LblSrcUnit(framedLabel(QStringLiteral("lblSrcUnit"), false))
    , LblTgtAmount(framedLabel(QStringLiteral("lblTgtAmount"), true))
    , ComboTgtUnit(new QComboBox)
    , BtnClose(AddCloseButton(*this, QDialog::Rejected))
    , BtnExport(addButton(*this, QStringLiteral("E&xportieren.."), QStringLiteral("btnExport"),
                          QStringLiteral("Die Ma\u00DFeinheiten-Tabelle exportieren oder drucken")))
    , BtnImport(addButton(*this, QStringLiteral("I&mportieren.."), QStringLiteral("btnImport"),
                          QStringLiteral("Ma\u00DFeinheiten aus einer CSV-Datei importieren")))
    , m_data(data)
{
    setObjectName(QStringLiteral("scaleUnitsDlg"));
    SetPlacementSection(QStringLiteral("ScaleUnitsDlg"));
    setWindowTitle(QStringLiteral("Ma\u00DFeinheiten"));
    // Close rejects and is the default button, so Enter closes the dialog.
    BtnClose->setDefault(true);

    VTUnits->setObjectName(QStringLiteral("vtUnits"));
    const QString tableHint = QStringLiteral("Die Tabelle der verf\u00FCgbaren Ma\u00DFeinheiten");
    VTUnits->setToolTip(PlainToolTip(tableHint));
    VTUnits->setStatusTip(tableHint);
    VTUnits->setRootIsDecorated(false);
    VTUnits->setUniformRowHeights(true);
    VTUnits->setSortingEnabled(false);
    VTUnits->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VTUnits->setSelectionMode(QAbstractItemView::SingleSelection);
    VTUnits->setHeaderLabels({QStringLiteral("Langbezeichner"), QStringLiteral("Kurzbez."),
                              QStringLiteral("Englisch"), QStringLiteral("gasf\u00F6rmig"),
                              QStringLiteral("fl\u00FCssig"), QStringLiteral("fest")});
    QHeaderView *header = VTUnits->header();
    header->setSectionsMovable(true);
    header->setStretchLastSection(false);
    // Narrow columns of fixed pixels cut their titles and weights at today's fonts.
    KeepColumnsFitted(*VTUnits, 0);
    // The weight column titles are right-aligned like the weights below them.
    for (int column = WeightColumn; column < 6; ++column)
        VTUnits->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);

    GBUnitOrigins->setObjectName(QStringLiteral("gbUnitOrigins"));
    auto *origins = new QHBoxLayout(GBUnitOrigins);
    origins->addWidget(CBUnitOriginEurope);
    origins->addWidget(CBUnitOriginUSA);
    origins->addStretch(1);

    GBCalculator->setObjectName(QStringLiteral("gbCalculator"));
    SESrcAmount->setObjectName(QStringLiteral("seSrcAmount"));
    SESrcAmount->RefuseWhenLeft();
    // The calculator starts at an amount of 1.
    SESrcAmount->setValue(1);
    ComboTgtUnit->setObjectName(QStringLiteral("comboTgtUnit"));
    ComboTgtUnit->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboTgtUnit->setMinimumContentsLength(10);
    auto *equals = new TPlainLabel(QStringLiteral("="));
    QFont bold = equals->font();
    bold.setBold(true);
    equals->setFont(bold);
    auto *calculator = new QHBoxLayout(GBCalculator);
    auto *amountLabel = new TPlainLabel(QStringLiteral("Menge:"));
    amountLabel->setBuddy(SESrcAmount);
    auto *targetLabel = new TPlainLabel(QStringLiteral("Zieleinheit:"));
    targetLabel->setBuddy(ComboTgtUnit);
    calculator->addWidget(amountLabel);
    calculator->addWidget(SESrcAmount);
    calculator->addWidget(LblSrcUnit, 1);
    calculator->addWidget(equals);
    calculator->addWidget(LblTgtAmount, 1);
    calculator->addWidget(targetLabel);
    calculator->addWidget(ComboTgtUnit, 1);
    // The calculator stays hidden until rowSelected finds a unit with a weight.
    GBCalculator->hide();

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(8, 8, 0, 0);
    layout->addWidget(VTUnits, 1);
    layout->addWidget(GBUnitOrigins);
    layout->addWidget(GBCalculator);

    // clicked fires only for user clicks, so the setChecked calls in SetShownOrigins and
    // OriginClicked do not refill the table again.
    connect(CBUnitOriginEurope, &QCheckBox::clicked, this, [this] { OriginClicked(CBUnitOriginEurope); });
    connect(CBUnitOriginUSA, &QCheckBox::clicked, this, [this] { OriginClicked(CBUnitOriginUSA); });
    connect(VTUnits, &QTreeWidget::itemSelectionChanged, this, &TScaleUnitsDlg::rowSelected);
    connect(SESrcAmount, &QSpinBox::valueChanged, this, &TScaleUnitsDlg::sourceChanged);
    connect(ComboTgtUnit, &QComboBox::currentIndexChanged, this, &TScaleUnitsDlg::convert);
    ConnectCheckedCommand(*BtnImport, *this, [this] { ImportUnits(); });
    // Shown only when the slot is filled; the command checks again because the slot may be emptied
    // while the dialog is open.
    BtnExport->setVisible(bool(DocumentSlots().ShowUnitTableDocument));
    ConnectCheckedCommand(*BtnExport, *this, [this] {
        if (DocumentSlots().ShowUnitTableDocument)
            DocumentSlots().ShowUnitTableDocument(this);
    });
    resize(549, 405);
}

TScaleUnitsDlg::~TScaleUnitsDlg() = default;

void TScaleUnitsDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    // The first fill happens here, with the origins the caller set; passing the Europe box also
    // checks USA when both were set off.
    OriginClicked(CBUnitOriginEurope);
}

void TScaleUnitsDlg::OriginClicked(QCheckBox *clicked)
{
    QCheckBox *other = clicked == CBUnitOriginEurope ? CBUnitOriginUSA : CBUnitOriginEurope;
    // Unchecking the last checked origin checks the other: with only Europe checked, unchecking
    // Europe checks USA.
    if (!clicked->isChecked() && !other->isChecked())
        other->setChecked(true);
    fillTable();
}

void TScaleUnitsDlg::SetShownOrigins(bool european, bool american)
{
    CBUnitOriginEurope->setChecked(european);
    CBUnitOriginUSA->setChecked(american);
}

bool TScaleUnitsDlg::ShowsEuropean() const
{
    return CBUnitOriginEurope->isChecked();
}

bool TScaleUnitsDlg::ShowsAmerican() const
{
    return CBUnitOriginUSA->isChecked();
}

void TScaleUnitsDlg::fillTable()
{
    VTUnits->clear();
    const QColor window = palette().color(QPalette::Base);
    const QColor buttonFace = palette().color(QPalette::Button);
    // Static, so the flag icons are loaded once and shared by every instance of the dialog.
    static const QIcon europe(QStringLiteral(":/flags/de.png"));
    static const QIcon angloAmerican(QStringLiteral(":/flags/gb.png"));
    const TScaleUnitList &units = m_data.ScaleUnits();
    for (int i = 0; i < units.Count(); ++i) {
        const TScaleUnit &unit = *units.Items(i);
        // A European unit follows the Europe box; every other unit follows the USA box.
        if (!(unit.European() ? CBUnitOriginEurope : CBUnitOriginUSA)->isChecked())
            continue;
        auto *row = new QTreeWidgetItem(VTUnits);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        row->setData(0, IdRole, QVariant::fromValue(unit.ID()));
        // The plural is added only when it is set and differs, as in "Tasse/Tassen".
        const bool plural = !unit.Plural().isEmpty() && unit.Plural() != unit.Name();
        row->setText(0, plural ? unit.Name() + QLatin1Char('/') + unit.Plural() : unit.Name());
        row->setIcon(0, unit.European() ? europe : angloAmerican);
        // The check marks piece units; the flags lack ItemIsUserCheckable, so the user cannot
        // toggle it.
        row->setCheckState(0, unit.IsPieceUnit() ? Qt::Checked : Qt::Unchecked);
        row->setText(1, unit.Abbreviation());
        row->setText(2, unit.EnglishAbbreviation());
        for (const auto character : {chGas, chFluid, chSolid}) {
            const int column = WeightColumn + int(character) - int(chGas);
            row->setText(column, unit.GetWeightText(character));
            row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
            // Weights that are not defined stand on the button-face colour.
            row->setBackground(column, unit.DefinedWeights().contains(character) ? window : buttonFace);
        }
    }
}

const TScaleUnit *TScaleUnitsDlg::SelectedUnit() const
{
    const QList<QTreeWidgetItem *> selected = VTUnits->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    // Selection is single, so the first selected row is the selected unit, found by its stored ID.
    return m_data.ScaleUnits().FindByID(selected.first()->data(0, IdRole).toDouble());
}

void TScaleUnitsDlg::rowSelected()
{
    const TScaleUnit *unit = SelectedUnit();
    // After showing or hiding the calculator, sourceChanged refills it for the new unit.
    GBCalculator->setVisible(unit && hasWeight(*unit));
    sourceChanged();
}

void TScaleUnitsDlg::sourceChanged()
{
    const TScaleUnit *source = SelectedUnit();
    // When there is no calculator or no unit, the labels keep their last text.
    if (GBCalculator->isHidden() || !source)
        return;
    const int amount = SESrcAmount->value();
    LblSrcUnit->setText(source->GetUnitName(amount));

    TUnitSelection selection;
    // Only characters with a defined, nonzero source weight narrow the target units offered.
    for (const auto character : {chGas, chFluid, chSolid}) {
        if (source->DefinedWeights().contains(character) && source->GetWeight(character) != 0.0)
            selection.Characters.include(character);
    }
    TNameList names;
    m_data.ScaleUnits().GetNames(names, false, selection);
    // The earlier target is kept when still offered; else Gramm, else Milliliter, else the first
    // entry, else none.
    const QString remembered = ComboTgtUnit->currentText();
    {
        // Blocking stops convert from running on each clear and add; it runs once after the list
        // is complete.
        const QSignalBlocker quiet(ComboTgtUnit);
        ComboTgtUnit->clear();
        for (const TNameEntry &entry : names)
            ComboTgtUnit->addItem(entry.Name, entry.Index);
        int index = -1;
        for (const QString &choice : {remembered, QStringLiteral("Gramm"), QStringLiteral("Milliliter")}) {
            index = choice.isEmpty() ? -1 : ComboTgtUnit->findText(choice);
            if (index >= 0)
                break;
        }
        ComboTgtUnit->setCurrentIndex(index >= 0 ? index : (ComboTgtUnit->count() > 0 ? 0 : -1));
    }
    convert();
}

void TScaleUnitsDlg::convert()
{
    const TScaleUnit *source = SelectedUnit();
    // The item data is the unit's list index; with no current item it converts to 0, so the
    // currentIndex check below guards that case.
    const TScaleUnit *target = m_data.ScaleUnits().Items(ComboTgtUnit->currentData().toInt());
    if (GBCalculator->isHidden() || !source || ComboTgtUnit->currentIndex() < 0 || !target)
        return;
    LblTgtAmount->setText(UnitConversionText(*source, *target, SESrcAmount->value()));
}

void TScaleUnitsDlg::ImportUnits()
{
    TFileDialogRequest &request = m_data.OpenDlg();
    // The module's shared open request is cleared, so no earlier file is proposed.
    request.FileName.clear();
    request.Filter = QStringLiteral("CSV-Dateien (*.csv)|*.csv|Alle Dateien (*.*)|*.*");
    request.Title = QStringLiteral("Ma\u00DFeinheiten importieren");
    if (!PromptService().OpenFileDialog(request))
        return;
    // Read apart first, so that a file without units leaves the table and its file alone.
    TScaleUnitList imported;
    // A failed read or a file without units shows the import's own error text first, when it has
    // one, and leaves the data module's units as they were.
    if (imported.ImportFromCSV(request.FileName, 2) != TFileResult::Success || imported.Count() == 0) {
        const QString &reason = imported.ImportErrorText();
        PromptService().Message(
            TMsgKind::Error,
            (reason.isEmpty() ? QString() : reason + QStringLiteral("\n\n"))
                + QStringLiteral("Aus der angegebenen Datei konnten keine Ma\u00DFeinheiten importiert werden."),
            TMsgButton::OK);
        return;
    }
    BinaryWriter writer;
    imported.SaveToStream(writer);
    // The imported units pass through a stream into the data module's existing list object, read
    // with the program's file version.
    BinaryReader reader(writer.bytes());
    TScaleUnitList &units = m_data.ScaleUnits();
    units.LoadFromStream(reader, ProgramFileVersion());
    units.SetModified(true);
    // The refill drops the selected row, so the calculator is hidden with it.
    GBCalculator->hide();
    fillTable();
    // Only a successful save sets both loaded flags; otherwise the message says the units go into
    // the recipe file instead.
    if (m_data.SaveScaleUnits()) {
        ScaleUnitsLoaded = true;
        UnitsLoaded = true;
    } else {
        PromptService().Message(TMsgKind::Error,
                                QStringLiteral("Die importierten Ma\u00DFeinheiten konnten nicht gespeichert werden. "
                                               "Sie werden statt dessen in der Rezeptdatei gespeichert."),
                                TMsgButton::OK);
    }
}
