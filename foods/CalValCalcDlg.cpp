/*
 * A calorie calculator window: a list of food rows with amount, unit, food, weight and energy,
 * plus a sum that can be scaled to a chosen amount. InsertRow fills a row, UpdateRowValues derives
 * its weight and energy, and UpdateTotals adds up the rows with values into FTotalWeight and
 * FTotalEnergy, which SEAmountChange scales. The list's modified state is the Save button's
 * enabled state, and the caption follows it. The last file is read from the user settings file on
 * the first show and written back on close. Buttons, pop-up entries and keys all lead to the same
 * commands.
 */
#include "foods/CalValCalcDlg.h"

#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "controls/RangeSpinBox.h"
#include "model/ModelPickLists.h"
#include "controls/PropertyEditLink.h"
#include "controls/RadioGroup.h"
#include "foods/CalValCalcRows.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/ScaleUnitList.h"
#include "store/Data.h"
#include "util/FileReadState.h"
#include "util/IniList.h"
#include "util/NodeData.h"
#include "util/ProgramFolders.h"
#include "util/ProgramUtilities.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Used both as the frame's section name and as the section in the user settings file.
const QString SettingsSection = QStringLiteral("CalValCalcDlg");
const QString LastFileNameKey = QStringLiteral("LastFileName");
constexpr QSize MinimumSize{660, 412};
// Step of the "Brennwert für" amount spin box.
constexpr int AmountStep = 100;

// What a row's food is: one with values counts in the sums, one stored without
// values shows "-" as its energy, a row without food weighs nothing.
enum TRowKind : std::uint8_t { FoodRow = 1, NoValuesRow = 2, NoFoodRow = 3 };

// The rows with fixed column titles; the unit column shows a scale unit's
// display text for the row's amount.
class TCalcRowModel : public TNodeTreeModel {
public:
    // m_units is a reference, so the scale unit list must outlive the model.
    TCalcRowModel(const TScaleUnitList &units, QObject *parent)
        : TNodeTreeModel(TCalValCalcDlg::ColumnCount, parent)
        , m_units(units)
    {
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Looked up by section index, so their order must match the column numbers.
        static const QStringList titles = {QStringLiteral("Menge"), QStringLiteral("Einheit"),
                                           QStringLiteral("Lebensmittel"), QStringLiteral("Gewicht"),
                                           QStringLiteral("Brennwert")};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < titles.size())
            return titles.at(section);
        return TNodeTreeModel::headerData(section, orientation, role);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const int column = index.column();
        // Every column except unit and name, which are text, is right-aligned.
        if (role == Qt::TextAlignmentRole && column != TCalValCalcDlg::ColUnit && column != TCalValCalcDlg::ColName)
            return QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
        // The unit column stores the unit's name but shows its display text for the row's amount
        // and the short-name setting. A name not in the list falls back to the stored text.
        if (role == Qt::DisplayRole && column == TCalValCalcDlg::ColUnit) {
            if (const TNodeData *row = NodeDataOf(index)) {
                if (const TScaleUnit *unit = m_units.FindByName(row->Texts[TCalValCalcDlg::ColUnit]))
                    return unit->GetDisplayText(Settings.ShowShortUnitNames, row->Values[TCalValCalcDlg::ColAmount]);
            }
        }
        return TNodeTreeModel::data(index, role);
    }

private:
    const TScaleUnitList &m_units;
};

QPushButton *button(const QString &text, const char *name)
{
    auto *result = new QPushButton(text);
    result->setObjectName(QString::fromLatin1(name));
    // Enter in the list edits the row instead of pressing a button.
    result->setAutoDefault(false);
    return result;
}

// A sum the window keeps in whole units; rows of absurd sizes cannot overflow it.
int wholeTotal(double sum)
{
    // NaN gives 0. Other values are clamped and then cut to whole units, e.g. 3e9 gives INT_MAX
    // and 12.9 gives 12.
    if (std::isnan(sum))
        return 0;
    return int(std::clamp(sum, double(INT_MIN), double(INT_MAX)));
}

} // namespace

// m_rows is created before the body runs, which createControls needs for the view's model.
// UpdateButtons comes after createPopupMenu so the actions follow the buttons from the start.
TCalValCalcDlg::TCalValCalcDlg(TData &data, QWidget *opener)
    : TDialogFrame(SettingsSection, opener)
    , VTIngredients(new QTreeView)
    , BtnAdd(button(QStringLiteral("Hi&nzufügen.."), "btnAdd"))
    , BtnFromRecipe(button(QStringLiteral("Aus &Rezept.."), "btnFromRecipe"))
    , BtnDelete(button(QStringLiteral("&Löschen"), "btnDelete"))
    , BtnEdit(button(QStringLiteral("&Bearbeiten.."), "btnEdit"))
    , BtnRowValues(button(QStringLiteral("Nährwerte.."), "btnRowValues"))
    , BtnClear(button(QStringLiteral("&Alle löschen"), "btnClear"))
    , SEAmount(new TRangeSpinBox(NumberRange::Stock))
    , LblSumValue(new TPlainLabel)
    , BtnListValues(button(QStringLiteral("Nährwerte.."), "btnListValues"))
    , RGScaleUnit(new TRadioGroup(QStringLiteral(" Einheit: "),
                                  {QStringLiteral("&Joule (kJ)"), QStringLiteral("&Kalorien (kCal)")}))
    , BtnLoad(button(QStringLiteral("&Laden.."), "btnLoad"))
    , BtnSave(button(QStringLiteral("&Speichern.."), "btnSave"))
    , BtnClose(button(QStringLiteral("S&chließen"), "btnClose"))
    , m_data(data)
    , m_rows(new TCalcRowModel(data.ScaleUnits(), this))
{
    setWindowTitle(QStringLiteral("Brennwertrechner"));
    setMinimumSize(MinimumSize);
    setSizeGripEnabled(true);
    createControls();
    createPopupMenu();
    UpdateButtons();
    UpdateCaption();
}

TCalValCalcDlg::~TCalValCalcDlg() = default;

void TCalValCalcDlg::createControls()
{
    VTIngredients->setObjectName(QStringLiteral("vtIngredients"));
    VTIngredients->setModel(m_rows);
    VTIngredients->setRootIsDecorated(false);
    VTIngredients->setUniformRowHeights(true);
    // Several rows can be selected for deleting. Edit and the row values need exactly one.
    VTIngredients->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VTIngredients->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells open for editing only by clicking a selected cell or the edit key, so a double click
    // stays free for BtnEditClick.
    VTIngredients->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    const QString listHint = QStringLiteral("Lebensmittelliste, für die ein Brennwert berechnet werden soll");
    VTIngredients->setToolTip(PlainToolTip(listHint));
    VTIngredients->setStatusTip(listHint);
    QHeaderView *header = VTIngredients->header();
    // Widths per column in column order; the food name column takes up whatever space is left.
    header->setStretchLastSection(false);
    const int widths[] = {80, 80, 170, 80, 80};
    for (int column = 0; column < ColumnCount; ++column)
        header->resizeSection(column, widths[column]);
    header->setSectionResizeMode(ColName, QHeaderView::Stretch);
    // Lets eventFilter catch the list's command keys before the tree view handles them.
    VTIngredients->installEventFilter(this);

    // Gives the cell editor its pick lists of scale units and foods, with short names and unit
    // origins taken from the settings.
    m_pickLists = std::make_unique<TModelPickLists>(&m_data.ScaleUnits(), &m_data.Foods(), nullptr);
    m_pickLists->SetShortUnitNames(Settings.ShowShortUnitNames);
    m_pickLists->SetUnitOrigins(std::uint8_t(Settings.UnitOrigin.toInt()));
    auto *cells = new TPropertyEditLink(VTIngredients, m_pickLists.get());
    VTIngredients->setItemDelegate(cells);
    connect(cells, &TPropertyEditLink::OnEdited, this, &TCalValCalcDlg::RowEdited);
    // The typing offer reads and sets the list's modified state through Modified and SetModified,
    // and Watch ties it to the cell editor.
    m_cellTyping = new TCellTypingOffer(this, [this] { return Modified(); }, [this](bool offered) { SetModified(offered); });
    m_cellTyping->Watch(*cells);

    SEAmount->setObjectName(QStringLiteral("seAmount"));
    SEAmount->RefuseWhenLeft();
    SEAmount->setSingleStep(AmountStep);
    SEAmount->setAlignment(Qt::AlignRight);
    LblSumValue->setObjectName(QStringLiteral("lblSumValue"));
    LblSumValue->setMinimumWidth(100);
    RGScaleUnit->setObjectName(QStringLiteral("rgScaleUnit"));
    Buttons()->addButton(BtnLoad, QDialogButtonBox::ActionRole);
    Buttons()->addButton(BtnSave, QDialogButtonBox::ActionRole);
    Buttons()->addButton(BtnClose, QDialogButtonBox::RejectRole);

    auto *rowButtons = new QVBoxLayout;
    for (QPushButton *rowButton : {BtnAdd, BtnFromRecipe, BtnDelete, BtnEdit, BtnRowValues})
        rowButtons->addWidget(rowButton);
    rowButtons->addStretch(1);
    rowButtons->addWidget(BtnClear);
    auto *list = new QHBoxLayout;
    list->addWidget(VTIngredients, 1);
    list->addLayout(rowButtons);

    auto *lblAmount = new TPlainLabel(QStringLiteral("Brennwert für"));
    lblAmount->setBuddy(SEAmount);
    auto *sum = new QHBoxLayout;
    sum->addWidget(lblAmount);
    sum->addWidget(SEAmount);
    sum->addWidget(new TPlainLabel(QStringLiteral("g/ml:")));
    sum->addWidget(LblSumValue);
    sum->addWidget(BtnListValues);
    sum->addStretch(1);
    sum->addWidget(RGScaleUnit);

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addLayout(list, 1);
    layout->addLayout(sum);

    // The buttons take the focus, which ends an open cell edit: a slip found so stops their command.
    const auto command = [this](QPushButton *button, auto run) {
        // The void cast discards BtnSaveClick's bool, so one helper serves commands returning void
        // and bool alike.
        ConnectCheckedCommand(*button, *this, [this, run] { (void)(this->*run)(); });
    };
    command(BtnAdd, &TCalValCalcDlg::BtnAddClick);
    command(BtnFromRecipe, &TCalValCalcDlg::BtnFromRecipeClick);
    command(BtnDelete, &TCalValCalcDlg::BtnDeleteClick);
    command(BtnEdit, &TCalValCalcDlg::BtnEditClick);
    command(BtnRowValues, &TCalValCalcDlg::BtnRowValuesClick);
    command(BtnClear, &TCalValCalcDlg::BtnClearClick);
    command(BtnListValues, &TCalValCalcDlg::BtnListValuesClick);
    command(BtnLoad, &TCalValCalcDlg::BtnLoadClick);
    command(BtnSave, &TCalValCalcDlg::BtnSaveClick);
    ConnectCancelCommand(*BtnClose, *this);
    connect(SEAmount, &QSpinBox::valueChanged, this, &TCalValCalcDlg::SEAmountChange);
    // Only the button switched on reacts, so changing the unit runs RGScaleUnitClick once, not
    // once per button.
    for (int item = 0; item < 2; ++item) {
        connect(RGScaleUnit->Button(item), &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                RGScaleUnitClick();
        });
    }
    // A double click edits the row through the same command as the Edit button.
    connect(VTIngredients, &QTreeView::doubleClicked, this, &TCalValCalcDlg::BtnEditClick);
    connect(VTIngredients->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TCalValCalcDlg::UpdateButtons);
    // Row count and selection decide which buttons are enabled, so every insert, remove, reset and
    // selection change refreshes them.
    connect(m_rows, &QAbstractItemModel::rowsInserted, this, &TCalValCalcDlg::UpdateButtons);
    connect(m_rows, &QAbstractItemModel::rowsRemoved, this, &TCalValCalcDlg::UpdateButtons);
    connect(m_rows, &QAbstractItemModel::modelReset, this, &TCalValCalcDlg::UpdateButtons);
}

void TCalValCalcDlg::createPopupMenu()
{
    auto *popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("popupMenu"));
    using A = TCalValCalcAction;
    // The pop-up opens over the edited row without ending its edit; the buttons take the focus, which ends it.
    const auto add = [this, popup](A id, const QString &text, void (TCalValCalcDlg::*command)()) {
        QAction *action = m_actions.Make(this, id, {text});
        ConnectActionCommand(action, this, command);
        popup->addAction(action);
    };
    add(A::ActAdd, QStringLiteral("Hinzufügen..."), &TCalValCalcDlg::BtnAddClick);
    add(A::ActFromRecipe, QStringLiteral("Aus Rezept.."), &TCalValCalcDlg::BtnFromRecipeClick);
    add(A::ActDelete, QStringLiteral("Löschen"), &TCalValCalcDlg::BtnDeleteClick);
    add(A::ActEdit, QStringLiteral("Bearbeiten.."), &TCalValCalcDlg::BtnEditClick);
    add(A::ActRowValues, QStringLiteral("Nährwerte.."), &TCalValCalcDlg::BtnRowValuesClick);
    popup->addSeparator();
    add(A::ActClear, QStringLiteral("Alle löschen"), &TCalValCalcDlg::BtnClearClick);
    VTIngredients->setContextMenuPolicy(Qt::CustomContextMenu);
    // customContextMenuRequested on a scroll area gives viewport coordinates, so the point is
    // mapped from the viewport to the screen.
    connect(VTIngredients, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint &position) {
        popup->popup(VTIngredients->viewport()->mapToGlobal(position));
    });
}

QString TCalValCalcDlg::HelpTopic() const
{
    return QStringLiteral("Dlg_CalCalculator");
}

void TCalValCalcDlg::keyPressEvent(QKeyEvent *event)
{
    // Ignoring F1 lets the event go on to the parent widget instead of the frame's own key
    // handling.
    if (event->key() == Qt::Key_F1) {
        event->ignore();
        return;
    }
    TDialogFrame::keyPressEvent(event);
}

bool TCalValCalcDlg::eventFilter(QObject *object, QEvent *event)
{
    // Keys reach the list itself only while no cell is edited.
    if (object != VTIngredients || event->type() != QEvent::KeyPress)
        return TDialogFrame::eventFilter(object, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // The keypad flag is masked out so the keypad's Enter counts like Return.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier && key->key() == Qt::Key_Insert) {
        if (BtnAdd->isEnabled())
            BtnAddClick();
        // The key is consumed even when the command is disabled, so the tree view never sees it.
        return true;
    }
    if (modifiers == Qt::ControlModifier && key->key() == Qt::Key_Delete) {
        if (BtnDelete->isEnabled())
            BtnDeleteClick();
        return true;
    }
    if (modifiers == Qt::NoModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        if (BtnEdit->isEnabled())
            BtnEditClick();
        return true;
    }
    return TDialogFrame::eventFilter(object, event);
}

// Showing and closing

void TCalValCalcDlg::showEvent(QShowEvent *event)
{
    // FormShow runs only on the first show; a window shown again keeps its list.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
    TDialogFrame::showEvent(event);
}

void TCalValCalcDlg::FormShow()
{
    FTotalEnergy = 0;
    FTotalsValid = false;
    // A CaloricScale of 1 picks the kCal item; any other value picks kJ.
    RGScaleUnit->SetItemIndex(Settings.CaloricScale == 1 ? 1 : 0);
    LblSumValue->setText(CalculatorSumText(0, FShowKCal));
    TIniList ini;
    (void)ini.LoadFromFile(UserSettingsFile());
    const QString lastFile = ini.ReadString(SettingsSection, LastFileNameKey, QString());
    if (!lastFile.isEmpty() && QFileInfo(lastFile).isFile()) {
        FFileName = lastFile;
        // A list that no longer loads is simply not there.
        (void)LoadFromFile(lastFile);
    }
    // Rows given before the window showed count as well.
    if (m_rows->rowCount() > 0)
        UpdateTotals();
    // Loading is not a change, so the list starts unmodified whatever was loaded.
    SetModified(false);
    UpdateButtons();
}

void TCalValCalcDlg::done(int result)
{
    // The close box and Escape close through here: what a cell holds counts,
    // and a slip there is told before the question; saving stops at it.
    const bool taken = EndOpenCellEdits(*this);
    if (Modified()) {
        switch (PromptService().Ask(
            QStringLiteral("Sollen die Änderungen an der aktuellen Lebensmittelliste gespeichert werden?"),
            TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel)) {
        case TModalResult::mrYes:
            // Saving stops the close when a cell held a slip or when the save fails or is
            // cancelled. No closes without saving, and any other answer keeps the window open.
            if (!taken || !BtnSaveClick())
                return;
            break;
        case TModalResult::mrNo:
            break;
        default:
            return;
        }
    }
    // A settings file that cannot be written is no reason to keep the window open.
    UpdateIniFile(UserSettingsFile(), [&](TIniList &ini) {
        // Written even when empty, so a closed unnamed list clears the remembered file.
        ini.WriteString(SettingsSection, LastFileNameKey, FFileName);
    });
    TDialogFrame::done(result);
}

// Rows

TFood *TCalValCalcDlg::RowFood(const TNodeData &row) const
{
    // Rows refer to their food by ID only; a food whose ID is no longer found makes the row count
    // as without food.
    return m_data.Foods().FindByID(row.ID);
}

QModelIndex TCalValCalcDlg::AddRow(const QModelIndex &after, const TIngredient &ingredient, const TFood *food)
{
    // InsertRow is the bare insert; this adds the sum and the modified mark for one row added by
    // the user.
    const QModelIndex node = InsertRow(after, ingredient, food);
    UpdateTotals();
    SetModified(true);
    return node;
}

QModelIndex TCalValCalcDlg::InsertRow(const QModelIndex &after, const TIngredient &ingredient, const TFood *food)
{
    // An insert after row 2 lands at row 3; an invalid index appends.
    const int position = after.isValid() ? after.row() + 1 : m_rows->rowCount();
    const QModelIndex node = m_rows->InsertNode(QModelIndex(), position);
    TNodeData &row = *NodeDataOf(node);
    // Infinite and NaN amounts become 0, so the row's number and text stay usable.
    const double amount = std::isfinite(ingredient.Amount()) ? ingredient.Amount() : 0.0;
    row.Values[ColAmount] = amount;
    row.Texts[ColAmount] = AmountToStr(amount, 1);
    row.Texts[ColUnit] = ingredient.Unit();
    // A recipe's unit text may be a plural or a name of another case.
    if (UnitsLoaded && ingredient.ScaleUnits()) {
        if (const TScaleUnit *unit = ingredient.ScaleUnits()->FindByName(ingredient.Unit()))
            row.Texts[ColUnit] = unit->Name();
    }
    row.Texts[ColName] = ingredient.Name();
    // Rows without a food get NoID and count as no-food rows in UpdateRowValues.
    row.ID = food ? food->ID() : NoID;
    // Only amount and unit cells get an editor kind. The unit cell's field code chooses the unit
    // pick list.
    row.EditKinds[ColAmount] = std::uint8_t(TCellEditKind::Number);
    row.EditKinds[ColUnit] = std::uint8_t(TCellEditKind::FixedList);
    row.FieldCodes[ColUnit] = UnitFieldCode;
    UpdateRowValues(row);
    m_rows->NodeChanged(node);
    return node;
}

void TCalValCalcDlg::UpdateRowValues(TNodeData &row) const
{
    const TFood *food = RowFood(row);
    // A row without food weighs nothing and shows no weight or energy, so UpdateTotals skips it.
    if (!food) {
        row.Kind = NoFoodRow;
        row.Values[ColWeight] = 0;
        row.Values[ColEnergy] = 0;
        row.Texts[ColWeight].clear();
        row.Texts[ColEnergy].clear();
        return;
    }
    // Foods that do not count still get a weight, but their energy shows as "-" and they stay out
    // of the sums.
    row.Kind = CalculatorFoodCounts(food) ? FoodRow : NoValuesRow;
    const double grams =
        CalculatorRowWeight(row.Values[ColAmount], row.Texts[ColUnit], food, m_data.ScaleUnits());
    row.Values[ColWeight] = grams;
    row.Texts[ColWeight] = WeightToStr(grams, 0);
    row.Values[ColEnergy] = CalculatorRowEnergy(grams, food);
    UpdateEnergyText(row);
}

void TCalValCalcDlg::UpdateEnergyText(TNodeData &row) const
{
    // Kept apart from UpdateRowValues so switching between kJ and kCal only rewrites texts,
    // without recomputing weights.
    switch (row.Kind) {
    case FoodRow:
        row.Texts[ColEnergy] = CalculatorEnergyText(row.Values[ColEnergy], FShowKCal);
        break;
    case NoValuesRow:
        row.Texts[ColEnergy] = QStringLiteral("-");
        break;
    default:
        row.Texts[ColEnergy].clear();
        break;
    }
}

void TCalValCalcDlg::RowEdited(const QModelIndex &index)
{
    TNodeData *row = NodeDataOf(index);
    // Acts only on rows whose Tag is set, and clears it so the same edit is handled once.
    if (!row || row->Tag == 0)
        return;
    row->Tag = 0;
    m_cellTyping->Changed();
    // The amount text is rebuilt from the edited value with one decimal before the weight and
    // energy are recomputed.
    row->Texts[ColAmount] = AmountToStr(row->Values[ColAmount], 1);
    UpdateRowValues(*row);
    m_rows->NodeChanged(index);
    SetModified(true);
    UpdateTotals();
}

QModelIndexList TCalValCalcDlg::SelectedRows() const
{
    // selectedRows gives no row order, so the list is sorted ascending; BtnAddClick and
    // BtnDeleteClick rely on that.
    QModelIndexList rows = VTIngredients->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    return rows;
}

void TCalValCalcDlg::SelectOnly(const QModelIndex &row)
{
    // ClearAndSelect with Rows selects the whole row alone and makes it current.
    VTIngredients->selectionModel()->setCurrentIndex(
        row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Totals

void TCalValCalcDlg::UpdateTotals()
{
    // Cleared while summing because SEAmount->setValue below emits valueChanged, and
    // SEAmountChange must not scale half-updated totals.
    FTotalsValid = false;
    double weight = 0;
    double energy = 0;
    for (int i = 0; i < m_rows->rowCount(); ++i) {
        const TNodeData &row = *NodeDataOf(m_rows->index(i, 0));
        if (row.Kind != FoodRow)
            continue;
        // Each row is cut to whole units before adding, e.g. 12.7 g and 3.6 g sum to 15, not 16.
        weight += std::trunc(row.Values[ColWeight]);
        energy += std::trunc(row.Values[ColEnergy]);
    }
    FTotalWeight = wholeTotal(weight);
    FTotalEnergy = wholeTotal(energy);
    // The amount box starts at the list's whole weight, never below 0, and the label shows the
    // energy of the whole list.
    SEAmount->setValue(std::max(FTotalWeight, 0));
    LblSumValue->setText(CalculatorSumText(FTotalEnergy, FShowKCal));
    FTotalsValid = true;
}

void TCalValCalcDlg::SEAmountChange()
{
    if (!FTotalsValid)
        return;
    // Scales the total energy from FTotalWeight to the amount in the spin box.
    LblSumValue->setText(CalculatorAmountEnergyText(FTotalEnergy, FTotalWeight, SEAmount->value(), FShowKCal));
}

void TCalValCalcDlg::RGScaleUnitClick()
{
    // Item 1 is kCal. Each energy text is rewritten in the new unit, then the sum label.
    FShowKCal = RGScaleUnit->ItemIndex() == 1;
    for (int i = 0; i < m_rows->rowCount(); ++i) {
        const QModelIndex node = m_rows->index(i, 0);
        UpdateEnergyText(*NodeDataOf(node));
        m_rows->NodeChanged(node);
    }
    SEAmountChange();
}

// State

bool TCalValCalcDlg::Modified() const
{
    // The Save button's enabled state is the only record of changes, so it must be set through
    // SetModified, which also refreshes the caption.
    return BtnSave->isEnabled();
}

void TCalValCalcDlg::SetModified(bool modified)
{
    BtnSave->setEnabled(modified);
    UpdateCaption();
}

QString TCalValCalcDlg::ListFileTitle() const
{
    if (FFileName.isEmpty())
        return QStringLiteral("[unbenannt]");
    // The base name up to the last dot plus ".flf", e.g. "/x/menu.old.txt" gives "menu.old.flf".
    // Without a file name the title is "[unbenannt]".
    return QFileInfo(FFileName).completeBaseName() + QStringLiteral(".flf");
}

void TCalValCalcDlg::UpdateCaption()
{
    // A trailing " *" marks unsaved changes.
    setWindowTitle(QStringLiteral("Brennwertrechner - ") + ListFileTitle()
                   + (Modified() ? QStringLiteral(" *") : QString()));
}

void TCalValCalcDlg::UpdateButtons()
{
    // Add and From Recipe need their prompts to be set. Delete needs one or more selected rows,
    // Edit and the row values need exactly one, and the list values need at least one row. Clear
    // is left enabled.
    const auto selected = VTIngredients->selectionModel()->selectedRows().size();
    BtnAdd->setEnabled(bool(RecipeSlots().AskCalculatorIngredient));
    BtnFromRecipe->setEnabled(bool(RecipeSlots().PickRecipe));
    BtnDelete->setEnabled(selected > 0);
    BtnEdit->setEnabled(selected == 1 && bool(RecipeSlots().AskCalculatorIngredient));
    BtnRowValues->setEnabled(selected == 1 && bool(FoodSlots().ShowFoodValues));
    BtnListValues->setEnabled(m_rows->rowCount() > 0 && bool(FoodSlots().ShowFoodValues));
    using A = TCalValCalcAction;
    const std::pair<QAction *, QPushButton *> follows[] = {
        {m_actions[A::ActAdd], BtnAdd},   {m_actions[A::ActFromRecipe], BtnFromRecipe},
        {m_actions[A::ActDelete], BtnDelete}, {m_actions[A::ActEdit], BtnEdit},
        {m_actions[A::ActRowValues], BtnRowValues}, {m_actions[A::ActClear], BtnClear},
    };
    // Each pop-up entry copies its button's state; a missing action is skipped.
    for (const auto &[action, follow] : follows) {
        if (action)
            action->setEnabled(follow->isEnabled());
    }
}
