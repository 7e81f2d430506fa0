/*
 * Implements the shopping item and favourite dialog by building its controls and filling four
 * boxes from the data. Names come from the food table, units from the recipes' ingredient units,
 * and dealers and groups are sorted behind a first "none" entry whose item data is -1, while every
 * other entry holds its list position. The caller sets name, form, dealer, group, amount and
 * price, shows the dialog and reads them back. The dealer buttons edit the dealer list through the
 * food slots, then refill the dealer box and select the dealer again. Favourite mode is applied
 * only in showEvent, by hiding the amount panel and refitting the height.
 */
#include "plans/ItemEditDlg.h"
#include "controls/NamedControl.h"

#include "controls/DialogButtons.h"
#include "controls/EnhancedEdit.h"
#include "controls/OwnerDrawComboBox.h"
#include "controls/PlainText.h"
#include "controls/ReturnCompletion.h"
#include "controls/SpeedButton.h"
#include "controls/TypedTextLimit.h"
#include "model/Dealer.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "store/ListItemPainters.h"
#include "util/NameOrder.h"
#include "util/WindowServices.h"
#include "util/slots/FoodSlots.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// Texts of the first entry of the dealer and group boxes; nameOfEntry turns that entry into an
// empty name, so these texts never reach Item().
const QString NoDealerEntry = QStringLiteral("[keiner]");
const QString NoGroupEntry = QStringLiteral("[Keine]");

// Shared setup of the amount and price edits, as numbers with two digits, right-aligned; each
// caller adds its own range.
TEnhancedEdit *numberEdit(const char *name, const QString &hint)
{
    auto *edit = namedWithTip(new TEnhancedEdit, name, hint);
    edit->SetInputFormat(TInputFormat::ifNumber);
    edit->SetFloatFormat(TFloatFormat::ffNumber);
    edit->SetDigits(2);
    edit->SetAlignment(TAlignment::taRightJustify);
    return edit;
}

// Empty names are dropped and duplicates removed before sorting; removeDuplicates compares with
// case, so "Salz" and "salz" both stay.
QStringList sortedNames(const TNameList &values)
{
    QStringList names;
    for (const TNameEntry &entry : values) {
        if (!entry.Name.isEmpty())
            names << entry.Name;
    }
    names.removeDuplicates();
    SortNames(names);
    return names;
}

// The entry for none first, then the list's names sorted, each with its position.
void fillSortedList(QComboBox &box, const QString &none, int count, const std::function<QString(int)> &nameOf)
{
    // Each name keeps its list position through the sort; dealers [B, A] give the entries none→-1,
    // A→1, B→0.
    QList<std::pair<QString, int>> entries;
    for (int i = 0; i < count; ++i)
        entries.append({nameOf(i), i});
    SortByName(entries, [](const auto &entry) { return entry.first; });
    box.clear();
    box.addItem(none, -1);
    for (const auto &[name, index] : entries)
        box.addItem(name, index);
    // A refill always starts at the none entry, so callers that want another selection must set it
    // afterwards.
    box.setCurrentIndex(0);
}

// The entry of the name after the first one, without regard to case; the first
// entry for an empty name, none for a name the box does not hold.
int entryOfName(const QComboBox &box, const QString &name)
{
    if (name.isEmpty())
        return 0;
    // The search starts after the none entry, so its own text, such as "[keiner]", gives -1 and
    // clears the selection; with duplicate names the first match wins.
    for (int i = 1; i < box.count(); ++i) {
        if (QString::compare(box.itemText(i), name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString nameOfEntry(const QComboBox &box)
{
    // Both the none entry (0) and no selection (-1) give an empty name.
    return box.currentIndex() > 0 ? box.currentText() : QString();
}

} // namespace

TItemEditDlg::TItemEditDlg(TData &data, QWidget *opener)
    : TDialogFrame(QStringLiteral("ItemEdit"), opener)
    , m_data(data)
{
    // It offers the food table's dealers, which the main window can empty meanwhile.
    BlockAllWindows();
    SetPlacementSection(QStringLiteral("ItemEditDlg"));
    setWindowTitle(QStringLiteral("Ware zur Einkaufsliste hinzufügen"));
    createControls();
    createLayout();
    fillNames();
    fillDealers();
    fillGroups();
    fillUnits();

    ConnectCheckedCommand(*BtnOK, *this, [this] {
        if (TypedValuesInRange(*this))
            accept();
    });
    ConnectCancelCommand(*BtnCancel, *this);
    // Only a chosen or entered name that the food table knows fills dealer, group and price; other
    // names leave them as they are.
    connect(ComboName, &QComboBox::textActivated, this, [this](const QString &name) {
        if (m_data.Foods().FindByName(name))
            GetFoodData();
    });
    ConnectCheckedCommand(*SBGetFoodData, *this, [this] { GetFoodData(); });
    connect(ComboDealer, &QComboBox::currentIndexChanged, this, &TItemEditDlg::ComboDealerChange);
    ConnectCheckedCommand(*SBEditDealer, *this, [this] { EditDealer(); });
    ConnectCheckedCommand(*SBEditDealers, *this, [this] { EditDealers(); });
    // The signal was connected after fillDealers selected the none entry, so this call sets the
    // "..." button's initial disabled state.
    ComboDealerChange();
}

void TItemEditDlg::createControls()
{
    ComboName = namedWithTip(new QComboBox, "comboName", QStringLiteral("Der Name der Ware"));
    ComboName->setEditable(true);
    ComboName->setInsertPolicy(QComboBox::NoInsert);
    LimitTypedText(*ComboName->lineEdit(), TIngredient::TextWidth);
    ComboName->setMinimumWidth(220);
    SBGetFoodData = MakeSpeedButton(QStringLiteral("sbGetFoodData"), QStringLiteral("Daten"),
                                    QStringLiteral("Händler, Gruppe und Preis aus der Lebensmitteltabelle übernehmen"));
    EditForm = namedWithTip(new QLineEdit, "editForm", QStringLiteral("Die Form der Ware"));
    LimitTypedText(*EditForm, TIngredient::TextWidth);
    ComboDealer = namedWithTip(new TOwnerDrawComboBox, "comboDealer", QStringLiteral("Der Händler der Ware"));
    ComboDealer->SetDrawItem([this](QPainter &painter, const QRect &rect, int index, TOwnerDrawState state) {
        if (index < 0)
            return;
        // Dealer entries are drawn from the dealer at the entry's list position; the none entry is
        // painted by hand with the palette, its text indented like the others.
        if (index > 0) {
            const int dealer = ComboDealer->itemData(index).toInt();
            DrawDealerItem(painter, rect, state, false, QStringLiteral("keiner"), m_data.Dealers().Items(dealer));
            return;
        }
        QColor back = ComboDealer->palette().color(QPalette::Base);
        QColor fore = ComboDealer->palette().color(QPalette::Text);
        if (state.testFlag(TOwnerDrawStateFlag::odSelected)) {
            back = ComboDealer->palette().color(QPalette::Highlight);
            fore = ComboDealer->palette().color(QPalette::HighlightedText);
        }
        painter.save();
        painter.fillRect(rect, back);
        painter.setPen(fore);
        painter.drawText(rect.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         ComboDealer->itemText(index));
        painter.restore();
    });
    SBEditDealer = MakeSpeedButton(QStringLiteral("sbEditDealer"), QStringLiteral("..."),
                                   QStringLiteral("Den gewählten Händler bearbeiten"));
    SBEditDealers = MakeSpeedButton(QStringLiteral("sbEditDealers"), QStringLiteral("Liste.."),
                                    QStringLiteral("Die Liste der Händler bearbeiten"));
    ComboGroup = namedWithTip(new TOwnerDrawComboBox, "comboGroup", QStringLiteral("Die Warengruppe"));
    ComboGroup->SetDrawItem([this](QPainter &painter, const QRect &rect, int index, TOwnerDrawState state) {
        if (index < 0)
            return;
        if (index == 0) {
            DrawFoodGroupItem(painter, rect, state, QStringLiteral("Keine"), nullptr);
            return;
        }
        // The item data is the group's position in the food group list, which the draw call
        // receives along with the entry's text.
        const TFoodGroup *group = m_data.FoodGroups().Items(ComboGroup->itemData(index).toInt());
        DrawFoodGroupItem(painter, rect, state, ComboGroup->itemText(index), group);
    });
    PanelAmount = namedWithTip(new QWidget, "panelAmount");
    EditAmount = numberEdit("editAmount", QStringLiteral("Die Menge der Ware"));
    EditAmount->SetRange(NumberRange::ShoppingAmount);
    ComboUnit = namedWithTip(new QComboBox, "comboUnit", QStringLiteral("Die Einheit der Menge"));
    ComboUnit->setEditable(true);
    ComboUnit->setInsertPolicy(QComboBox::NoInsert);
    ReturnTakesTheCompletion(*ComboName);
    ReturnTakesTheCompletion(*ComboUnit);
    LimitTypedText(*ComboUnit->lineEdit(), TIngredient::UnitWidth);
    EditCost = numberEdit("editCost", QStringLiteral("Der Preis pro Kilogramm, Liter oder Stück"));
    EditCost->SetRange(NumberRange::Price);
    BtnOK = namedWithTip(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole), "btnOK",
                  QStringLiteral("Änderungen übernehmen und Dialogfenster schließen"));
    BtnOK->setDefault(true);
    BtnCancel = namedWithTip(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole), "btnCancel",
                      QStringLiteral("Änderungen nicht übernehmen und Dialogfenster schließen"));
    BtnCancel->setAutoDefault(false);
    HelpButton()->setStatusTip(QStringLiteral("Die Hilfeseite zu diesem Dialogfenster aufrufen"));
}

void TItemEditDlg::createLayout()
{
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(8, 8, 8, 0);
    auto *names = new QFormLayout;
    names->setContentsMargins(0, 0, 0, 0);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(ComboName, 1);
    nameRow->addWidget(SBGetFoodData);
    auto *nameLabel = new TPlainLabel(QStringLiteral("&Name:"));
    nameLabel->setBuddy(ComboName);
    names->addRow(nameLabel, nameRow);
    names->addRow(QStringLiteral("&Form:"), EditForm);
    auto *dealerRow = new QHBoxLayout;
    dealerRow->addWidget(ComboDealer, 1);
    dealerRow->addWidget(SBEditDealer);
    dealerRow->addWidget(SBEditDealers);
    auto *dealerLabel = new TPlainLabel(QStringLiteral("&Händler:"));
    dealerLabel->setBuddy(ComboDealer);
    names->addRow(dealerLabel, dealerRow);
    names->addRow(QStringLiteral("&Gruppe:"), ComboGroup);
    layout->addLayout(names);

    auto *amounts = new QFormLayout(PanelAmount);
    amounts->setContentsMargins(0, 0, 0, 0);
    amounts->addRow(QStringLiteral("&Menge:"), EditAmount);
    amounts->addRow(QStringLiteral("&Einheit:"), ComboUnit);
    auto *costRow = new QHBoxLayout;
    costRow->addWidget(EditCost, 1);
    costRow->addWidget(new TPlainLabel(QStringLiteral("€")));
    auto *costLabel = new TPlainLabel(QStringLiteral("&Preis pro kg/l/Stck.:"));
    costLabel->setBuddy(EditCost);
    amounts->addRow(costLabel, costRow);
    layout->addWidget(PanelAmount);
    layout->addStretch(1);
}

QString TItemEditDlg::HelpTopic() const
{
    // Item and favourite have separate help pages, chosen by the mode at the time help is asked
    // for.
    return m_favoriteMode ? QStringLiteral("Dlg_Favorite") : QStringLiteral("Dlg_ItemEdit");
}

void TItemEditDlg::showEvent(QShowEvent *event)
{
    // The mode is read here and not in SetFavoriteMode, so it must be set before the dialog is
    // shown.
    PanelAmount->setVisible(!m_favoriteMode);
    // The window takes the height its controls need, so without the amount
    // panel it is shorter by it.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    // The bounds of an earlier fixed height are lifted before the layout is activated, so the
    // height can change between item and favourite use; setFixedHeight then stops vertical
    // resizing.
    layout()->activate();
    setFixedHeight(sizeHint().height());
    ComboDealerChange();
    TDialogFrame::showEvent(event);
}

void TItemEditDlg::fillNames()
{
    TNameList values;
    // The current index -1 leaves the name edit empty until SetItem sets a text.
    m_data.Foods().DistinctValues(FieldCode::Name, values);
    ComboName->addItems(sortedNames(values));
    ComboName->setCurrentIndex(-1);
}

void TItemEditDlg::fillDealers()
{
    const TDealerList &dealers = m_data.Dealers();
    fillSortedList(*ComboDealer, NoDealerEntry, dealers.Count(), [&dealers](int i) { return dealers.Items(i)->Name(); });
}

void TItemEditDlg::fillGroups()
{
    const TFoodGroupList &groups = m_data.FoodGroups();
    fillSortedList(*ComboGroup, NoGroupEntry, groups.Count(), [&groups](int i) { return groups.Items(i)->Name(); });
}

void TItemEditDlg::fillUnits()
{
    TNameList values;
    // Units are offered from the recipes' ingredients, not from the food table.
    m_data.Recipes().DistinctValues(FieldCode::IngredientUnit, values);
    ComboUnit->addItems(sortedNames(values));
    ComboUnit->setCurrentIndex(-1);
}

void TItemEditDlg::SetItem(const TShoppingItem &item)
{
    // The editable name box shows any text, but the dealer and group boxes are not editable, so an
    // unknown dealer or group ends with no selection.
    ComboName->setEditText(item.Name);
    EditForm->setText(item.Form);
    SelectDealerName(item.Dealer);
    SelectGroupName(item.Group);
}

TShoppingItem TItemEditDlg::Item() const
{
    // A dealer or group that SetItem could not find comes back empty here.
    return {ComboName->currentText(), SelectedGroupName(), SelectedDealerName(), EditForm->text()};
}

void TItemEditDlg::SelectDealerName(const QString &name)
{
    ComboDealer->setCurrentIndex(entryOfName(*ComboDealer, name));
}

void TItemEditDlg::SelectGroupName(const QString &name)
{
    ComboGroup->setCurrentIndex(entryOfName(*ComboGroup, name));
}

QString TItemEditDlg::SelectedDealerName() const
{
    return nameOfEntry(*ComboDealer);
}

QString TItemEditDlg::SelectedGroupName() const
{
    return nameOfEntry(*ComboGroup);
}

// The dealer is found by list position, not by name, so it is still found after a rename moved its
// entry in the sorted order. A null dealer, a negative position or one missing from the box leaves
// the none entry selected.
void TItemEditDlg::SelectDealer(const TDealer *dealer)
{
    ComboDealer->setCurrentIndex(0);
    const int position = dealer ? dealer->ListIndex() : -1;
    if (position < 0)
        return;
    for (int i = 1; i < ComboDealer->count(); ++i) {
        if (ComboDealer->itemData(i).toInt() == position) {
            ComboDealer->setCurrentIndex(i);
            return;
        }
    }
}

TDealer *TItemEditDlg::selectedDealer() const
{
    const int entry = ComboDealer->currentIndex();
    // Only real entries map to a dealer; none and no selection give null.
    return entry > 0 ? m_data.Dealers().Items(ComboDealer->itemData(entry).toInt()) : nullptr;
}

void TItemEditDlg::GetFoodData()
{
    // The lookup uses the current text, typed or chosen; an unknown name changes nothing.
    const TFood *food = m_data.Foods().FindByName(ComboName->currentText());
    if (!food)
        return;
    SelectDealerName(food->DealerName());
    SelectGroupName(food->GroupName());
    // A price of zero or less clears the edit instead of showing 0.
    if (food->CostPerUnit() > 0)
        EditCost->SetValue(food->CostPerUnit());
    else
        EditCost->Clear();
}

void TItemEditDlg::ComboDealerChange()
{
    // Only a real dealer can be edited, so the button is off for none and for no selection.
    SBEditDealer->setEnabled(ComboDealer->currentIndex() > 0);
}

void TItemEditDlg::EditDealer()
{
    TDealer *dealer = selectedDealer();
    // Nothing is refilled when no dealer is selected, when no EditDealer slot is set or when the
    // slot returns false.
    if (!dealer || !FoodSlots().EditDealer || !FoodSlots().EditDealer(*dealer, this))
        return;
    // The entry takes the new name and moves to its place in the order.
    fillDealers();
    SelectDealer(dealer);
    ComboDealer->update();
}

void TItemEditDlg::EditDealers()
{
    // The name is kept rather than the position, because the list can gain or lose dealers and
    // shift positions. None is tracked on its own because entryOfName never matches the none
    // entry's text. A deleted or renamed dealer, or an earlier index of -1, ends with no
    // selection.
    const QString current = ComboDealer->currentIndex() >= 0 ? ComboDealer->currentText() : QString();
    const bool wasNone = ComboDealer->currentIndex() == 0;
    // The box is refilled even when no slot is set, which reselects as above.
    if (FoodSlots().EditDealers)
        FoodSlots().EditDealers(this);
    fillDealers();
    if (wasNone)
        ComboDealer->setCurrentIndex(0);
    else
        ComboDealer->setCurrentIndex(current.isEmpty() ? -1 : entryOfName(*ComboDealer, current));
}

void TItemEditDlg::SetAmount(double amount, const QString &unit)
{
    // The shown amount is kept so that Amount() can return it unrounded while the two-digit text
    // is left unchanged; 0.125, shown with two digits, comes back as 0.125.
    m_shownAmount = amount;
    EditAmount->SetValue(amount);
    ComboUnit->setEditText(unit);
}

double TItemEditDlg::Amount() const
{
    return EditAmount->KeptOrTypedValue(m_shownAmount);
}

QString TItemEditDlg::Unit() const
{
    return ComboUnit->currentText();
}

void TItemEditDlg::SetCost(double cost)
{
    // Kept for Cost() in the same way as the amount, so an unchanged price is returned to the last
    // digit.
    m_shownCost = cost;
    EditCost->SetValue(cost);
}

double TItemEditDlg::Cost() const
{
    return EditCost->KeptOrTypedValue(m_shownCost);
}
