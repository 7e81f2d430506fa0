/*
 * Implements the dialog that checks and replaces a recipe's ingredient names and units. Callers
 * add rows with AddEntry into a TUnitsReplaceModel and then call Execute; showEvent calls
 * ShowAdded, lays out the columns for the mode and refreshes the state line. Clicking a cell
 * floats one of three editors (food combo, amount edit, unit combo) over it inside the table's
 * viewport. m_editRow holds the row being edited until a choice is activated, Enter is pressed or
 * focus leaves, and only then is the model changed. The model's CountsChanged signal drives
 * updateState, which enables OK and Find Next and colours the state line.
 */
#include "recipes/UnitsReplaceDlg.h"

#include "controls/CommandDialog.h"
#include "controls/DialogOwner.h"

#include "controls/DialogButtons.h"
#include "controls/EnhancedEdit.h"
#include "controls/PlainText.h"
#include "controls/QZLabel.h"
#include "controls/RefusalNotice.h"
#include "model/FoodList.h"
#include "model/ScaleUnit.h"
#include "model/ScaleUnitList.h"
#include "store/Data.h"
#include "util/ListEntryPainting.h"
#include "util/NameOrder.h"
#include "util/ProgramUtilities.h"
#include "util/Settings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

namespace {

// Always item 0 of the unit combo; chooseUnit maps index 0 to this text for both unit and
// abbreviation.
const QString NoUnit = QStringLiteral("[keine]");
// Designed widths in model column order; the constructor widens each to fit its title, and
// ArrangeColumns sums the visible ones.
constexpr std::array<int, TUnitsReplaceModel::ColumnCount> ColumnWidths{150, 80, 80, 150, 80, 80, 80};
using Column = TUnitsReplaceModel::TColumn;
constexpr TColor Green = 0x00CC00;
constexpr TColor PaleRed = 0xDDDDFF;

} // namespace

TUnitsReplaceDlg::TUnitsReplaceDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("ScaleUnitsReplace"), opener)
    , LblRecipe(new TQZLabel(Body()))
    , LblState(new TQZLabel(Body()))
    , ImgUnits(new TPlainLabel(Body()))
    , ImgNames(new TPlainLabel(Body()))
    , VTIngredients(new QTableView(Body()))
    , ComboFoods(new QComboBox)
    , EditAmount(new TEnhancedEdit)
    , ComboUnits(new QComboBox)
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
    , BtnFindNext(Buttons()->addButton(QStringLiteral("&Suchen [F7]"), QDialogButtonBox::ActionRole))
    , m_rows(new TUnitsReplaceModel(this))
{
    LblRecipe->setObjectName(QStringLiteral("lblRecipe"));
    QFont bold = LblRecipe->font();
    bold.setBold(true);
    LblRecipe->setFont(bold);
    LblRecipe->setStatusTip(QStringLiteral("Maßeinheiten für diese Rezept prüfen und korrigieren"));
    LblState->setObjectName(QStringLiteral("lblState"));
    LblState->setMinimumHeight(22);
    ImgUnits->setObjectName(QStringLiteral("imgUnits"));
    ImgNames->setObjectName(QStringLiteral("imgNames"));
    ImgUnits->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32));
    ImgNames->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32));

    VTIngredients->setObjectName(QStringLiteral("vTIngredients"));
    VTIngredients->setModel(m_rows);
    // A table keeps nothing per row but its height, where a tree view keeps an
    // entry for each of the hundreds of thousands of rows an import offers.
    VTIngredients->setShowGrid(false);
    VTIngredients->setWordWrap(false);
    VTIngredients->setCornerButtonEnabled(false);
    VTIngredients->setTabKeyNavigation(false);
    VTIngredients->setSelectionMode(QAbstractItemView::SingleSelection);
    VTIngredients->setSelectionBehavior(QAbstractItemView::SelectRows);
    VTIngredients->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView *rowHeader = VTIngredients->verticalHeader();
    rowHeader->hide();
    rowHeader->setSectionResizeMode(QHeaderView::Fixed);
    // Rows as close as a list's lines.
    rowHeader->setMinimumSectionSize(1);
    rowHeader->setDefaultSectionSize(CompactRowHeight(VTIngredients->font()));
    QHeaderView *header = VTIngredients->horizontalHeader();
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionsClickable(true);
    // No column is narrower than its title.
    for (std::size_t i = 0; i < ColumnWidths.size(); ++i)
        header->resizeSection(int(i), std::max(ColumnWidths[i], header->sectionSizeHint(int(i))));

    ComboFoods->setObjectName(QStringLiteral("comboFoods"));
    ComboFoods->setStatusTip(QStringLiteral("Zutat aus der Lebensmitteltabelle auswählen"));
    EditAmount->setObjectName(QStringLiteral("editAmount"));
    EditAmount->SetInputFormat(TInputFormat::ifNumber);
    EditAmount->SetDigits(1);
    EditAmount->SetAlignment(TAlignment::taRightJustify);
    EditAmount->setStatusTip(QStringLiteral("Menge eingeben"));
    ComboUnits->setObjectName(QStringLiteral("comboUnits"));
    ComboUnits->setStatusTip(QStringLiteral("Maßeinheit auswählen"));
    // As viewport children, the editors share the coordinates visualRect returns, and the event
    // filter gives them Escape, Enter and focus-loss handling.
    for (QWidget *control : std::initializer_list<QWidget *>{ComboFoods, EditAmount, ComboUnits}) {
        control->setParent(VTIngredients->viewport());
        control->hide();
        control->installEventFilter(this);
    }

    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnOK->setDefault(true);
    // OK starts disabled; updateState enables it once at least one row is ticked.
    BtnOK->setEnabled(false);
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));
    BtnFindNext->setObjectName(QStringLiteral("btnFindNext"));
    BtnFindNext->setStatusTip(QStringLiteral("Die nächste Zutat mit unbekannter Einheit auswählen"));
    // Not auto-default, so Enter pressed while it has focus goes to the default OK button rather
    // than starting a search.
    BtnFindNext->setAutoDefault(false);

    auto *layout = new QGridLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *recipeLabel = new TPlainLabel(QStringLiteral("Rezept:"), Body());
    recipeLabel->setObjectName(QStringLiteral("label1"));
    auto *unitsLabel = new TPlainLabel(QStringLiteral("Einheiten in den Zutaten:"), Body());
    unitsLabel->setObjectName(QStringLiteral("label2"));
    layout->addWidget(ImgUnits, 0, 0, 2, 1, Qt::AlignTop);
    // Both icons share one cell; ArrangeColumns makes exactly one of them visible for the mode.
    layout->addWidget(ImgNames, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(recipeLabel, 0, 1);
    layout->addWidget(LblRecipe, 0, 2);
    layout->addWidget(unitsLabel, 1, 1, 1, 2);
    layout->addWidget(VTIngredients, 2, 0, 1, 3);
    layout->addWidget(LblState, 3, 0, 1, 3);
    layout->setColumnStretch(2, 1);

    fillUnitChoices();
    updateState();
    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);
    // F7 reaches FindNext through keyPressEvent as well, but only while this button is enabled.
    ConnectCheckedCommand(*BtnFindNext, *this, [this] { FindNext(); });
    connect(m_rows, &TUnitsReplaceModel::CountsChanged, this, &TUnitsReplaceDlg::updateState);
    connect(VTIngredients, &QTableView::clicked, this,
            [this](const QModelIndex &cell) { EditCell(m_rows->EntryAt(cell.row()), cell.column()); });
    // A pending amount is taken and the editors hidden before sorting, because the edited row
    // moves to another place in the view.
    connect(header, &QHeaderView::sectionClicked, this, [this, header](int column) {
        takeAmount();
        hideEditors();
        m_rows->SortBy(column);
        header->setSortIndicator(column, Qt::AscendingOrder);
        header->setSortIndicatorShown(true);
    });
    connect(ComboUnits, &QComboBox::activated, this, &TUnitsReplaceDlg::chooseUnit);
    connect(ComboFoods, &QComboBox::activated, this, &TUnitsReplaceDlg::chooseFood);
    resize(720, 420);
}

TUnitsReplaceDlg::~TUnitsReplaceDlg() = default;

void TUnitsReplaceDlg::fillUnitChoices()
{
    TUnitSelection selection;
    // Only units from the origins stored in the settings are offered.
    selection.Origins = std::uint8_t(Settings.UnitOrigin.toInt());
    TNameList names;
    Data().ScaleUnits().GetNames(names, false, selection);
    QStringList texts;
    for (const TNameEntry &entry : names)
        texts.append(entry.Name);
    SortNames(texts);
    // NoUnit is prepended after sorting so it stays at index 0 whatever the sort order.
    texts.prepend(NoUnit);
    ComboUnits->addItems(texts);
}

void TUnitsReplaceDlg::SetRecipeText(const QString &text)
{
    LblRecipe->SetCaption(text);
}

int TUnitsReplaceDlg::AddEntry(const QString &name, const QString &unitText, TReplaceKind kind,
                               const TScaleUnit *scaleUnit, double amount)
{
    TReplaceEntry entry;
    // Old and new values start equal, so a row that is never edited carries its original name and
    // amount.
    entry.OldName = entry.NewName = name;
    entry.OldUnit = unitText;
    entry.OldAmount = entry.NewAmount = amount;
    entry.Kind = kind;
    if (scaleUnit) {
        entry.NewUnit = scaleUnit->GetUnitName(amount);
        entry.ShortUnit = scaleUnit->GetAbbreviation();
    }
    // Only a Name row with a non-empty name starts unknown; for example kind Name with "Mehl"
    // gives false, while any Unit row gives true here.
    entry.NameKnown = !(kind == TReplaceKind::Name && !name.isEmpty());
    const bool unitRow = kind == TReplaceKind::Unit && !unitText.isEmpty();
    // A Unit row with unit text counts as known only when the scale unit gave a non-empty NewUnit;
    // with no scale unit NewUnit stays empty, so the row is unknown.
    entry.UnitKnown = unitRow ? !entry.NewUnit.isEmpty() : true;
    // A unit text that is a variant of a scale unit's names is offered ticked:
    // the state line calls it assigned, so OK takes it, and the recipe then
    // counts it known. Unticked, the editor would ask about it at every opening.
    entry.Checked = unitRow && scaleUnit;
    return m_rows->Add(entry);
}

TUnitsReplaceEntry *TUnitsReplaceDlg::AddEntry(const QString &ingredientName, const QString &unitText,
                                               int fieldCode, const TScaleUnit *scaleUnit, double amount)
{
    AddEntry(ingredientName, unitText, TReplaceKind(fieldCode), scaleUnit, amount);
    return nullptr;
}

const TUnitsReplaceEntry *TUnitsReplaceDlg::FindEntryByUnit(const QString &unitText) const
{
    // Takes the last ticked row carrying this unit text. The pointer refers to m_found, which the
    // next call overwrites; it is null when no ticked row has the text.
    const int row = m_rows->LastCheckedWithUnit(unitText);
    if (row < 0)
        return nullptr;
    m_found = m_rows->Replacement(row);
    return &m_found;
}

bool TUnitsReplaceDlg::Execute()
{
    return ExecInCommand(*this) == QDialog::Accepted;
}

bool TUnitsReplaceDlg::SetChecked(int row, bool checked)
{
    return m_rows->SetChecked(row, checked);
}

void TUnitsReplaceDlg::updateState()
{
    // The pair is (no unknown rows left, at least one row ticked); when it matches what is already
    // shown, the label and buttons are left untouched.
    const std::pair<bool, bool> state{m_rows->UnknownCount() == 0, m_rows->CheckedCount() > 0};
    if (state == m_shownState)
        return;
    m_shownState = state;
    const bool allKnown = state.first;
    LblState->SetColor(allKnown ? Green : PaleRed);
    LblState->SetCaption(allKnown ? QStringLiteral("Allen Zutaten sind bekannte Einheiten zugewiesen.")
                                  : QStringLiteral("Es existieren noch Zutaten mit unbekannten Einheiten!"));
    // Find Next stays usable while unknowns remain, and OK is enabled by any ticked row even if
    // unknowns are left.
    BtnFindNext->setEnabled(!allKnown);
    BtnOK->setEnabled(state.second);
}

void TUnitsReplaceDlg::ArrangeColumns()
{
    // Names mode hides the amount and unit columns, Units mode hides the new-name column, and any
    // other mode shows all of them.
    const bool detail = m_mode != Names;
    VTIngredients->setColumnHidden(Column::NewName, m_mode == Units);
    for (int column : {Column::OldAmount, Column::OldUnit, Column::NewAmount, Column::NewUnit, Column::ShortUnit})
        VTIngredients->setColumnHidden(column, !detail);
    m_rows->SetNameTitle(m_mode == Units ? QStringLiteral("Zutat") : QStringLiteral("Zutat (alt)"));
    // The designed width, or more where the columns are wider than designed
    // for their titles, so the last ones are not cut off behind a scroll bar.
    const QHeaderView &header = *VTIngredients->horizontalHeader();
    // designed starts at 20 pixels of margin, while needed counts the frame on both sides plus a
    // vertical scroll bar. For example, visible designed widths of 500 give 520; sections
    // measuring 510 with a 2-pixel frame and a 16-pixel bar give 530, so 530 is used.
    int designed = 20;
    int needed = 2 * VTIngredients->frameWidth()
        + VTIngredients->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, VTIngredients);
    for (std::size_t i = 0; i < ColumnWidths.size(); ++i) {
        if (VTIngredients->isColumnHidden(int(i)))
            continue;
        designed += ColumnWidths[i];
        needed += header.sectionSize(int(i));
    }
    const int width = std::max(designed, needed);
    VTIngredients->setFixedWidth(width);
    static const std::array<QString, 3> Captions{QStringLiteral("Maßeinheiten ersetzen"),
                                                 QStringLiteral("Zutaten ersetzen"),
                                                 QStringLiteral("Zutaten und Maßeinheiten ersetzen")};
    // Clamping keeps any mode value within the three captions.
    setWindowTitle(Captions.at(std::size_t(std::clamp(m_mode, 0, 2))));
    ImgUnits->setVisible(m_mode == Units);
    ImgNames->setVisible(m_mode != Units);
    // Activating the layout first makes mapTo report the table's final left offset; the dialog is
    // then that offset plus the table width plus 8 pixels wide.
    layout()->activate();
    resize(VTIngredients->mapTo(this, QPoint(0, 0)).x() + width + 8, height());
}

void TUnitsReplaceDlg::showEvent(QShowEvent *event)
{
    // Rows added since the last show are made visible before the columns and the state line are
    // computed from them.
    m_rows->ShowAdded();
    ArrangeColumns();
    updateState();
    TDialogFrame::showEvent(event);
}

void TUnitsReplaceDlg::placeOverCell(QWidget *control, int row, int column, bool fullWidth)
{
    // RowOf maps an entry index to its current view row after sorting. fullWidth makes the amount
    // edit exactly the column width, while the combos widen to their size hint when the column is
    // narrower.
    const QRect cell = VTIngredients->visualRect(m_rows->index(m_rows->RowOf(row), column));
    const int width = VTIngredients->horizontalHeader()->sectionSize(column);
    control->setGeometry(cell.left(), cell.top(), fullWidth ? width : std::max(width, control->sizeHint().width()),
                         cell.height());
}

void TUnitsReplaceDlg::EditCell(int row, int column)
{
    // A row outside the entries hides the amount and unit editors and clears m_editRow. Otherwise
    // only the editors belonging to other columns are hidden.
    m_rows->ShowAdded();
    if (row < 0 || row >= RowCount()) {
        EditAmount->hide();
        ComboUnits->hide();
        m_editRow = -1;
        return;
    }
    if (column != Column::NewName && column != Column::NewAmount)
        EditAmount->hide();
    if (column != Column::NewUnit && column != Column::ShortUnit)
        ComboUnits->hide();
    const TReplaceEntry entry = Entry(row);
    switch (column) {
    case Column::NewName: {
        TNameList names;
        Data().Foods().SimilarNames(entry.OldName, names);
        QStringList texts;
        for (const TNameEntry &name : names)
            texts.append(name.Name);
        // Similar food names are offered first. Only when there are none are all food names
        // offered, with duplicates removed, and in that case no bracketed entry is added.
        m_foodsStartWithOldName = !texts.isEmpty();
        if (texts.isEmpty()) {
            Data().Foods().GetNames(names, QString(), false);
            for (const TNameEntry &name : names)
                texts.append(name.Name);
            texts.removeDuplicates();
        }
        SortNames(texts);
        if (m_foodsStartWithOldName)
            texts.prepend(QLatin1Char('[') + entry.OldName + QLatin1Char(']'));
        ComboFoods->clear();
        ComboFoods->addItems(texts);
        // indexOf gives -1 when NewName is not among the texts, which leaves the combo with no
        // current item.
        ComboFoods->setCurrentIndex(texts.indexOf(entry.NewName));
        placeOverCell(ComboFoods, row, column, false);
        m_editRow = row;
        ComboFoods->show();
        ComboFoods->setFocus();
        ComboFoods->showPopup();
        break;
    }
    case Column::NewAmount:
        EditAmount->SetValue(entry.NewAmount);
        EditAmount->setText(AmountToStr(entry.NewAmount, 1));
        placeOverCell(EditAmount, row, column, true);
        m_editRow = row;
        EditAmount->show();
        EditAmount->setFocus();
        break;
    case Column::NewUnit:
    case Column::ShortUnit:
        // An unknown NewUnit gives -1 from findText, so no unit is preselected.
        ComboUnits->setCurrentIndex(ComboUnits->findText(entry.NewUnit));
        placeOverCell(ComboUnits, row, column, false);
        m_editRow = row;
        ComboUnits->show();
        ComboUnits->setFocus();
        ComboUnits->showPopup();
        break;
    default:
        break;
    }
}

void TUnitsReplaceDlg::chooseUnit(int index)
{
    // m_editRow is cleared first, so any later call for the same edit finds -1 and writes nothing.
    const int row = std::exchange(m_editRow, -1);
    ComboUnits->hide();
    if (row >= 0 && index >= 0) {
        if (index == 0) {
            m_rows->ChooseUnit(row, NoUnit, NoUnit);
        } else if (const TScaleUnit *unit = Data().ScaleUnits().FindByName(ComboUnits->itemText(index))) {
            m_rows->ChooseUnit(row, unit->Name(), unit->GetAbbreviation());
        }
    }
    VTIngredients->setFocus();
}

void TUnitsReplaceDlg::chooseFood(int index)
{
    const int row = std::exchange(m_editRow, -1);
    ComboFoods->hide();
    if (row >= 0 && index >= 0) {
        // With the bracketed entry first, index 0 passes the row's real OldName rather than the
        // bracketed text.
        const bool oldName = m_foodsStartWithOldName && index == 0;
        m_rows->ChooseName(row, oldName ? Entry(row).OldName : ComboFoods->itemText(index), !oldName);
    }
    VTIngredients->setFocus();
}

void TUnitsReplaceDlg::enterAmount()
{
    if (takeAmount())
        VTIngredients->setFocus();
}

// Returns true only when a number was written to the row. A hidden editor, a cleared m_editRow or
// unreadable text returns false, and the editor is hidden in each case except the first.
bool TUnitsReplaceDlg::takeAmount()
{
    if (EditAmount->isHidden())
        return false;
    const int row = std::exchange(m_editRow, -1);
    EditAmount->hide();
    if (row < 0)
        return false;
    // A text that holds no number keeps the row's amount, with the message every number field gives.
    if (!EditAmount->CheckTypedValue())
        return false;
    m_rows->TypeAmount(row, EditAmount->Value());
    return true;
}

void TUnitsReplaceDlg::FindNext()
{
    m_rows->ShowAdded();
    // LastUnknown returns an entry index, or -1 when none is left; RowOf maps it to the view row
    // so the whole row can be selected and scrolled into view.
    const int row = m_rows->LastUnknown();
    if (row < 0)
        return;
    const QModelIndex cell = m_rows->index(m_rows->RowOf(row), 0);
    VTIngredients->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect
                                                               | QItemSelectionModel::Rows);
    VTIngredients->scrollTo(cell);
}

int TUnitsReplaceDlg::SelectedRow() const
{
    const QModelIndexList selected = VTIngredients->selectionModel()->selectedRows();
    // EntryAt maps the view row back to an entry index; anything other than exactly one selected
    // row gives -1.
    return selected.size() == 1 ? m_rows->EntryAt(selected.first().row()) : -1;
}

void TUnitsReplaceDlg::hideEditors()
{
    ComboFoods->hide();
    EditAmount->hide();
    ComboUnits->hide();
    m_editRow = -1;
}

bool TUnitsReplaceDlg::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    // Only the three floating editors are handled here; all other events go straight to the base
    // filter.
    if (control && (control == ComboFoods || control == EditAmount || control == ComboUnits)) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            hideEditors();
            VTIngredients->setFocus();
            // Escape is consumed so it does not reach the dialog; a typed amount is dropped
            // together with the editor.
            return true;
        }
        // Enter takes the amount into its row and leaves the dialog open.
        if (control == EditAmount && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                enterAmount();
                return true;
            }
        }
        // Leaving the amount takes what was typed, as every cell does, so OK and the other buttons find it;
        // left for Abbruch, whose click decides, a slip goes with the dialog without a word.
        if (event->type() == QEvent::FocusOut && !FocusLossKeepsCellOpen(control, *event)
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason && control->isVisible()) {
            if (control == EditAmount)
                takeAmount();
            hideEditors();
        }
    }
    return TDialogFrame::eventFilter(watched, event);
}

void TUnitsReplaceDlg::keyPressEvent(QKeyEvent *event)
{
    // F7 is always consumed, even while Find Next is disabled.
    if (event->key() == Qt::Key_F7) {
        if (BtnFindNext->isEnabled())
            FindNext();
        return;
    }
    TDialogFrame::keyPressEvent(event);
}

std::unique_ptr<TUnitsReplaceDialog> CreateUnitsReplaceDialog()
{
    // The dialog is parented to PromptOwner() and handed out through the TUnitsReplaceDialog
    // interface.
    return std::make_unique<TUnitsReplaceDlg>(PromptOwner());
}
