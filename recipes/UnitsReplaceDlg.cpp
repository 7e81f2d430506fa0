#include "recipes/UnitsReplaceDlg.h"

#include "controls/EnhancedEdit.h"
#include "controls/QZLabel.h"
#include "model/FoodList.h"
#include "model/ScaleUnit.h"
#include "model/ScaleUnitList.h"
#include "store/Data.h"
#include "util/NameOrder.h"
#include "util/ProgramUtilities.h"
#include "util/Settings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace {

const QString NoUnit = QStringLiteral("[keine]");
constexpr std::array<int, 7> ColumnWidths{150, 80, 80, 150, 80, 80, 80};
enum Column { OldName, OldAmount, OldUnit, NewName, NewAmount, NewUnit, ShortUnit };
constexpr TColor Green = 0x00CC00;
constexpr TColor PaleRed = 0xDDDDFF;
const QColor PaleRedColor(255, 221, 221);
const QColor PaleYellow(255, 255, 170);

QString amountText(double amount)
{
    return amount == 0.0 ? QString() : AmountToStr(amount, 1);
}

} // namespace

TUnitsReplaceDlg::TUnitsReplaceDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("ScaleUnitsReplace"), opener)
    , LblRecipe(new TQZLabel(Body()))
    , LblState(new TQZLabel(Body()))
    , ImgUnits(new QLabel(Body()))
    , ImgNames(new QLabel(Body()))
    , VTIngredients(new QTreeWidget(Body()))
    , ComboFoods(new QComboBox)
    , EditAmount(new TEnhancedEdit)
    , ComboUnits(new QComboBox)
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
    , BtnFindNext(Buttons()->addButton(QStringLiteral("&Suchen [F7]"), QDialogButtonBox::ActionRole))
{
    LblRecipe->setObjectName(QStringLiteral("LblRecipe"));
    QFont bold = LblRecipe->font();
    bold.setBold(true);
    LblRecipe->setFont(bold);
    LblRecipe->setStatusTip(QStringLiteral("Maßeinheiten für diese Rezept prüfen und korrigieren"));
    LblState->setObjectName(QStringLiteral("LblState"));
    LblState->setMinimumHeight(22);
    ImgUnits->setObjectName(QStringLiteral("ImgUnits"));
    ImgNames->setObjectName(QStringLiteral("ImgNames"));
    ImgUnits->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32));
    ImgNames->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32));

    VTIngredients->setObjectName(QStringLiteral("VTIngredients"));
    VTIngredients->setColumnCount(int(ColumnWidths.size()));
    VTIngredients->setHeaderLabels({QStringLiteral("Zutat (alt)"), QStringLiteral("Menge (alt)"),
                                    QStringLiteral("Einheit (alt)"), QStringLiteral("Zutat (neu)"),
                                    QStringLiteral("Menge (neu)"), QStringLiteral("Einheit (neu)"),
                                    QStringLiteral("Einheit (kurz)")});
    VTIngredients->headerItem()->setTextAlignment(OldAmount, Qt::AlignRight | Qt::AlignVCenter);
    VTIngredients->headerItem()->setTextAlignment(NewAmount, Qt::AlignRight | Qt::AlignVCenter);
    VTIngredients->setRootIsDecorated(false);
    VTIngredients->setUniformRowHeights(true);
    VTIngredients->header()->setStretchLastSection(false);
    for (std::size_t i = 0; i < ColumnWidths.size(); ++i)
        VTIngredients->header()->resizeSection(int(i), ColumnWidths[i]);

    ComboFoods->setObjectName(QStringLiteral("ComboFoods"));
    ComboFoods->setStatusTip(QStringLiteral("Zutat aus der Lebensmitteltabelle auswählen"));
    EditAmount->setObjectName(QStringLiteral("EditAmount"));
    EditAmount->SetInputFormat(TInputFormat::ifNumber);
    EditAmount->SetDigits(1);
    EditAmount->SetAlignment(TAlignment::taRightJustify);
    EditAmount->setStatusTip(QStringLiteral("Menge eingeben"));
    ComboUnits->setObjectName(QStringLiteral("ComboUnits"));
    ComboUnits->setStatusTip(QStringLiteral("Maßeinheit auswählen"));
    for (QWidget *control : std::initializer_list<QWidget *>{ComboFoods, EditAmount, ComboUnits}) {
        control->setParent(VTIngredients->viewport());
        control->hide();
        control->installEventFilter(this);
    }

    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnOK->setEnabled(false);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnFindNext->setObjectName(QStringLiteral("BtnFindNext"));
    BtnFindNext->setStatusTip(QStringLiteral("Die nächste Zutat mit unbekannter Einheit auswählen"));
    BtnFindNext->setAutoDefault(false);

    auto *layout = new QGridLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *recipeLabel = new QLabel(QStringLiteral("Rezept:"), Body());
    recipeLabel->setObjectName(QStringLiteral("Label1"));
    auto *unitsLabel = new QLabel(QStringLiteral("Einheiten in den Zutaten:"), Body());
    unitsLabel->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(ImgUnits, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(ImgNames, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(recipeLabel, 0, 1);
    layout->addWidget(LblRecipe, 0, 2);
    layout->addWidget(unitsLabel, 1, 1, 1, 2);
    layout->addWidget(VTIngredients, 2, 0, 1, 3);
    layout->addWidget(LblState, 3, 0, 1, 3);
    layout->setColumnStretch(2, 1);

    fillUnitChoices();
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnFindNext, &QPushButton::clicked, this, &TUnitsReplaceDlg::FindNext);
    connect(VTIngredients, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int column) {
        EditCell(VTIngredients->indexOfTopLevelItem(item), column);
    });
    connect(VTIngredients, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        if (m_filling || column != OldName)
            return;
        const int row = VTIngredients->indexOfTopLevelItem(item);
        SetChecked(row, item->checkState(OldName) == Qt::Checked);
    });
    connect(ComboUnits, &QComboBox::activated, this, &TUnitsReplaceDlg::chooseUnit);
    connect(ComboFoods, &QComboBox::activated, this, &TUnitsReplaceDlg::chooseFood);
    connect(EditAmount, &QLineEdit::returnPressed, this, &TUnitsReplaceDlg::enterAmount);
    resize(720, 420);
}

TUnitsReplaceDlg::~TUnitsReplaceDlg() = default;

void TUnitsReplaceDlg::fillUnitChoices()
{
    TUnitSelection selection;
    selection.Origins = std::uint8_t(Settings.UnitOrigin.toInt());
    TNameList names;
    Data().ScaleUnits().GetNames(names, false, selection);
    QStringList texts;
    for (const TNameEntry &entry : names)
        texts.append(entry.Name);
    SortNames(texts);
    texts.prepend(NoUnit);
    ComboUnits->addItems(texts);
}

void TUnitsReplaceDlg::SetRecipeText(const QString &text)
{
    LblRecipe->SetCaption(text);
}

TReplaceEntry *TUnitsReplaceDlg::AddEntry(const QString &name, const QString &unitText, TReplaceKind kind,
                                          const TScaleUnit *scaleUnit, double amount)
{
    auto entry = std::make_unique<TReplaceEntry>();
    entry->OldName = entry->NewName = name;
    entry->OldUnit = unitText;
    entry->OldAmount = entry->NewAmount = amount;
    entry->Kind = kind;
    if (scaleUnit) {
        entry->NewUnit = scaleUnit->GetUnitName(amount);
        entry->ShortUnit = scaleUnit->GetAbbreviation();
    }
    entry->NameKnown = !(kind == TReplaceKind::Name && !name.isEmpty());
    entry->UnitKnown = kind == TReplaceKind::Unit && !unitText.isEmpty() ? !entry->NewUnit.isEmpty() : true;
    TReplaceEntry *added = entry.get();
    m_entries.push_back(std::move(entry));
    auto *item = new QTreeWidgetItem(VTIngredients);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    m_filling = true;
    item->setCheckState(OldName, Qt::Unchecked);
    m_filling = false;
    refreshRow(RowCount() - 1);
    updateState();
    return added;
}

TUnitsReplaceEntry *TUnitsReplaceDlg::AddEntry(const QString &ingredientName, const QString &unitText,
                                               int fieldCode, const TScaleUnit *scaleUnit, double amount)
{
    return AddEntry(ingredientName, unitText, TReplaceKind(fieldCode), scaleUnit, amount);
}

const TUnitsReplaceEntry *TUnitsReplaceDlg::FindEntryByUnit(const QString &unitText) const
{
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if ((*it)->Checked && (*it)->OldUnit == unitText)
            return it->get();
    }
    return nullptr;
}

bool TUnitsReplaceDlg::Execute()
{
    return exec() == QDialog::Accepted;
}

void TUnitsReplaceDlg::refreshRow(int row)
{
    const TReplaceEntry &entry = Entry(row);
    QTreeWidgetItem *item = VTIngredients->topLevelItem(row);
    m_filling = true;
    item->setText(OldName, entry.OldName);
    item->setText(OldAmount, amountText(entry.OldAmount));
    item->setText(OldUnit, entry.OldUnit);
    item->setText(NewName, entry.NewName);
    item->setText(NewAmount, amountText(entry.NewAmount));
    item->setText(NewUnit, entry.NewUnit);
    item->setText(ShortUnit, entry.ShortUnit);
    item->setTextAlignment(OldAmount, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(NewAmount, Qt::AlignRight | Qt::AlignVCenter);
    item->setCheckState(OldName, entry.Checked ? Qt::Checked : Qt::Unchecked);
    item->setBackground(NewName, entry.NameKnown ? QBrush() : QBrush(PaleYellow));
    for (int column : {int(NewUnit), int(ShortUnit)})
        item->setBackground(column, entry.UnitKnown ? QBrush() : QBrush(PaleRedColor));
    m_filling = false;
}

bool TUnitsReplaceDlg::SetChecked(int row, bool checked)
{
    if (row < 0 || row >= RowCount())
        return false;
    TReplaceEntry &entry = Entry(row);
    const bool allowed = !checked || entry.UnitKnown;
    if (allowed)
        entry.Checked = checked;
    refreshRow(row);
    updateState();
    return allowed;
}

void TUnitsReplaceDlg::updateState()
{
    const bool allKnown = std::all_of(m_entries.begin(), m_entries.end(),
                                      [](const auto &entry) { return entry->UnitKnown; });
    LblState->SetColor(allKnown ? Green : PaleRed);
    LblState->SetCaption(allKnown ? QStringLiteral("Allen Zutaten sind bekannte Einheiten zugewiesen.")
                                  : QStringLiteral("Es existieren noch Zutaten mit unbekannten Einheiten!"));
    BtnFindNext->setEnabled(!allKnown);
    BtnOK->setEnabled(std::any_of(m_entries.begin(), m_entries.end(),
                                  [](const auto &entry) { return entry->Checked; }));
}

void TUnitsReplaceDlg::ArrangeColumns()
{
    const bool detail = m_mode != Names;
    VTIngredients->setColumnHidden(NewName, m_mode == Units);
    for (int column : {int(OldAmount), int(OldUnit), int(NewAmount), int(NewUnit), int(ShortUnit)})
        VTIngredients->setColumnHidden(column, !detail);
    VTIngredients->headerItem()->setText(OldName, m_mode == Units ? QStringLiteral("Zutat")
                                                                  : QStringLiteral("Zutat (alt)"));
    int width = 20;
    for (std::size_t i = 0; i < ColumnWidths.size(); ++i) {
        if (!VTIngredients->isColumnHidden(int(i)))
            width += ColumnWidths[i];
    }
    VTIngredients->setFixedWidth(width);
    static const std::array<QString, 3> Captions{QStringLiteral("Maßeinheiten ersetzen"),
                                                 QStringLiteral("Zutaten ersetzen"),
                                                 QStringLiteral("Zutaten und Maßeinheiten ersetzen")};
    setWindowTitle(Captions.at(std::size_t(std::clamp(m_mode, 0, 2))));
    ImgUnits->setVisible(m_mode == Units);
    ImgNames->setVisible(m_mode != Units);
    layout()->activate();
    resize(VTIngredients->mapTo(this, QPoint(0, 0)).x() + width + 8, height());
}

void TUnitsReplaceDlg::showEvent(QShowEvent *event)
{
    ArrangeColumns();
    updateState();
    TDialogFrame::showEvent(event);
}

int TUnitsReplaceDlg::rowOf(const TReplaceEntry *entry) const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].get() == entry)
            return int(i);
    }
    return -1;
}

void TUnitsReplaceDlg::placeOverCell(QWidget *control, int row, int column, bool fullWidth)
{
    const QRect cell = VTIngredients->visualItemRect(VTIngredients->topLevelItem(row));
    const int left = VTIngredients->header()->sectionViewportPosition(column);
    const int width = VTIngredients->header()->sectionSize(column);
    control->setGeometry(left, cell.top(), fullWidth ? width : std::max(width, control->sizeHint().width()),
                         cell.height());
}

void TUnitsReplaceDlg::EditCell(int row, int column)
{
    if (row < 0 || row >= RowCount()) {
        EditAmount->hide();
        ComboUnits->hide();
        m_editNode = nullptr;
        return;
    }
    if (column != NewName && column != NewAmount)
        EditAmount->hide();
    if (column != NewUnit && column != ShortUnit)
        ComboUnits->hide();
    TReplaceEntry &entry = Entry(row);
    switch (column) {
    case NewName: {
        TNameList names;
        Data().Foods().SimilarNames(entry.OldName, names);
        QStringList texts;
        for (const TNameEntry &name : names)
            texts.append(name.Name);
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
        ComboFoods->setCurrentIndex(texts.indexOf(entry.NewName));
        placeOverCell(ComboFoods, row, column, false);
        m_editNode = &entry;
        ComboFoods->show();
        ComboFoods->setFocus();
        ComboFoods->showPopup();
        break;
    }
    case NewAmount:
        EditAmount->SetValue(entry.NewAmount);
        EditAmount->setText(AmountToStr(entry.NewAmount, 1));
        placeOverCell(EditAmount, row, column, true);
        m_editNode = &entry;
        EditAmount->show();
        EditAmount->setFocus();
        break;
    case NewUnit:
    case ShortUnit:
        ComboUnits->setCurrentIndex(ComboUnits->findText(entry.NewUnit));
        placeOverCell(ComboUnits, row, column, false);
        m_editNode = &entry;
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
    TReplaceEntry *entry = m_editNode;
    ComboUnits->hide();
    if (entry && index >= 0) {
        QString name;
        QString shortUnit;
        if (index == 0) {
            name = shortUnit = NoUnit;
        } else if (const TScaleUnit *unit = Data().ScaleUnits().FindByName(ComboUnits->itemText(index))) {
            name = unit->Name();
            shortUnit = unit->GetAbbreviation();
        }
        if (!name.isEmpty()) {
            for (const auto &row : m_entries) {
                if (row.get() != entry && row->OldUnit != entry->OldUnit)
                    continue;
                row->NewUnit = name;
                row->ShortUnit = shortUnit;
                row->UnitKnown = true;
                row->Checked = true;
                refreshRow(rowOf(row.get()));
            }
            updateState();
        }
    }
    m_editNode = nullptr;
    VTIngredients->setFocus();
}

void TUnitsReplaceDlg::chooseFood(int index)
{
    TReplaceEntry *entry = m_editNode;
    ComboFoods->hide();
    if (entry && index >= 0) {
        const bool oldName = m_foodsStartWithOldName && index == 0;
        entry->NewName = oldName ? entry->OldName : ComboFoods->itemText(index);
        entry->NameKnown = true;
        if (entry->UnitKnown && !oldName)
            entry->Checked = true;
        refreshRow(rowOf(entry));
        updateState();
    }
    m_editNode = nullptr;
    VTIngredients->setFocus();
}

void TUnitsReplaceDlg::enterAmount()
{
    TReplaceEntry *entry = m_editNode;
    EditAmount->hide();
    m_editNode = nullptr;
    if (!entry)
        return;
    const double typed = EditAmount->Value();
    if (typed != entry->OldAmount && typed != 0.0) {
        entry->NewAmount = typed;
        // A row without an old amount has no factor to scale the others by.
        if (entry->OldAmount != 0.0) {
            const double factor = typed / entry->OldAmount;
            for (const auto &row : m_entries) {
                if (row.get() != entry && row->OldUnit == entry->OldUnit && row->NewUnit == entry->NewUnit)
                    row->NewAmount = factor * row->OldAmount;
            }
        }
        for (int row = 0; row < RowCount(); ++row)
            refreshRow(row);
    }
    VTIngredients->setFocus();
}

void TUnitsReplaceDlg::FindNext()
{
    for (int row = RowCount() - 1; row >= 0; --row) {
        if (!Entry(row).UnitKnown) {
            QTreeWidgetItem *item = VTIngredients->topLevelItem(row);
            VTIngredients->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            VTIngredients->scrollToItem(item);
            return;
        }
    }
}

int TUnitsReplaceDlg::SelectedRow() const
{
    const QList<QTreeWidgetItem *> selected = VTIngredients->selectedItems();
    return selected.size() == 1 ? VTIngredients->indexOfTopLevelItem(selected.first()) : -1;
}

void TUnitsReplaceDlg::hideEditors()
{
    ComboFoods->hide();
    EditAmount->hide();
    ComboUnits->hide();
    m_editNode = nullptr;
}

bool TUnitsReplaceDlg::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (control && (control == ComboFoods || control == EditAmount || control == ComboUnits)) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            hideEditors();
            VTIngredients->setFocus();
            return true;
        }
        if (event->type() == QEvent::FocusOut
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason && control->isVisible())
            hideEditors();
    }
    return TDialogFrame::eventFilter(watched, event);
}

void TUnitsReplaceDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F7) {
        if (BtnFindNext->isEnabled())
            FindNext();
        return;
    }
    TDialogFrame::keyPressEvent(event);
}

std::unique_ptr<TUnitsReplaceDialog> CreateUnitsReplaceDialog()
{
    return std::make_unique<TUnitsReplaceDlg>();
}
