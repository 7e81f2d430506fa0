/*
 * Lets the user pick foods from the food table in one of two modes. Both panels live in one
 * layout, and showEvent shows the one that fits the mode. The constructor takes the food names
 * once, sorted by name, and each entry keeps the food's position, which the rows carry and the row
 * delegates resolve. In single mode, the filter edit refills LBFoods and a selection enables OK.
 * In check mode, FillCheckList lists the foods that pass m_foodFilter, and the tick buttons and
 * checkbox clicks drive OK and "&Einkaufsliste" through UpdateTickedButtons.
 */
#include "foods/FoodSelectDlg.h"

#include "controls/CheckListBox.h"
#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "foods/DialogSymbols.h"
#include "foods/FoodRowDelegate.h"
#include "model/Food.h"
#include "model/FoodFilter.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "util/NameOrder.h"
#include "util/PromptService.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Fixed dialog size; the two row heights are passed to the single-list and check-list delegates.
constexpr QSize DialogSize{465, 337};
constexpr int SingleRowHeight = 18;
constexpr int CheckRowHeight = 16;

} // namespace

TFoodSelectDlg::TFoodSelectDlg(TData &data, QWidget *opener)
    : TDialogFrame(QStringLiteral("FoodSelect"), opener)
    , LblRecipeNameDescr(new TPlainLabel(QStringLiteral("Rezept:")))
    , LblRecipeName(new TPlainLabel)
    , LblFilterDescr(new TPlainLabel(QStringLiteral("Zutat:")))
    , EditFilter(new QLineEdit)
    , LBFoods(new QListWidget)
    , CLBFoods(new TCheckListBox)
    , SBCheckAll(MakeTickButton(TCheckListGlyph::CheckAll, QStringLiteral("sbCheckAll"),
                                QStringLiteral("Alle Eintr\u00E4ge in der Liste aktivieren")))
    , SBCheckSelected(MakeTickButton(TCheckListGlyph::CheckSelected, QStringLiteral("sbCheckSelected"),
                                     QStringLiteral("Nur die markierten Eintr\u00E4ge in der Liste aktivieren")))
    , SBUncheckSelected(MakeTickButton(TCheckListGlyph::UncheckSelected, QStringLiteral("sbUncheckSelected"),
                                       QStringLiteral("Nur die markierten Eintr\u00E4ge in der Liste deaktivieren")))
    , SBUncheckAll(MakeTickButton(TCheckListGlyph::UncheckAll, QStringLiteral("sbUncheckAll"), QString()))
    , BtnOK(AddOkButton(*this))
    , BtnCancel(AddCancelButton(*this))
    , BtnClose(AddCloseButton(*this, QDialog::Accepted))
    , BtnAdd(Buttons()->addButton(QStringLiteral("&Einkaufsliste"), QDialogButtonBox::YesRole))
    , m_data(data)
    , m_foodFilter(std::make_unique<TFoodFilter>())
{
    setObjectName(QStringLiteral("foodSelectDlg"));
    SetPlacementSection(QStringLiteral("FoodSelectDlg"));
    setWindowTitle(QStringLiteral("Lebensmittel ausw\u00E4hlen"));
    setFixedSize(DialogSize);
    // Close and Add start hidden; SetUpAsEmptyStocks shows them in place of OK and Cancel.
    BtnClose->hide();
    BtnAdd->setObjectName(QStringLiteral("btnAdd"));
    const QString addHint = QStringLiteral("Die markierten Lebensmittel zur Einkaufsliste hinzuf\u00FCgen");
    BtnAdd->setToolTip(PlainToolTip(addHint));
    BtnAdd->setStatusTip(addHint);
    BtnAdd->hide();
    connect(BtnAdd, &QPushButton::clicked, this, [this] { done(int(TModalResult::mrYes)); });

    // The names are read only here, so later changes to the food table do not reach the lists.
    m_data.Foods().GetNames(m_foodNames, QString(), false);
    SortByName(m_foodNames, [](const TNameEntry &entry) { return entry.Name; });
    m_foodFilter->SetActive(true);

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(8, 8, 0, 0);
    // Both panels are added now; showEvent hides the one the mode does not use.
    m_singlePanel = createSingleList();
    m_checkPanel = createCheckList();
    layout->addWidget(m_singlePanel);
    layout->addWidget(m_checkPanel);
}

TFoodSelectDlg::~TFoodSelectDlg() = default;

QWidget *TFoodSelectDlg::createSingleList()
{
    LblRecipeNameDescr->setObjectName(QStringLiteral("lblRecipeNameDescr"));
    LblRecipeName->setObjectName(QStringLiteral("lblRecipeName"));
    LblRecipeName->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    const QString recipeHint = QStringLiteral("Das Lebensmittel zu diesem Rezept hinzuf\u00FCgen");
    LblRecipeName->setToolTip(PlainToolTip(recipeHint));
    LblRecipeName->setStatusTip(recipeHint);
    LblFilterDescr->setObjectName(QStringLiteral("lblFilterDescr"));
    LblFilterDescr->setBuddy(EditFilter);
    EditFilter->setObjectName(QStringLiteral("editFilter"));
    const QString filterHint = QStringLiteral("Nur Lebensmittel auflisten, die diesen Text enthalten");
    EditFilter->setToolTip(PlainToolTip(filterHint));
    EditFilter->setStatusTip(filterHint);
    LBFoods->setObjectName(QStringLiteral("lbFoods"));
    LBFoods->setSelectionMode(QAbstractItemView::SingleSelection);
    LBFoods->setUniformItemSizes(true);
    // The single list paints without stock at height 18, while the check list shows stock at
    // height 16.
    LBFoods->setItemDelegate(new TFoodRowDelegate(m_data.Foods(), false, SingleRowHeight, LBFoods));
    const QString listHint = QStringLiteral("Das Lebensmittel aus der Liste ausw\u00E4hlen");
    LBFoods->setToolTip(PlainToolTip(listHint));
    LBFoods->setStatusTip(listHint);
    // Each edit of the filter text refills the list.
    connect(EditFilter, &QLineEdit::textChanged, this, &TFoodSelectDlg::FillList);
    connect(LBFoods, &QListWidget::itemSelectionChanged, this, &TFoodSelectDlg::SingleListSelect);
    connect(LBFoods, &QListWidget::itemDoubleClicked, this, &TFoodSelectDlg::SingleListDoubleClick);

    auto *panel = new QWidget;
    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LblRecipeNameDescr, 0, 0);
    layout->addWidget(LblRecipeName, 0, 1);
    layout->addWidget(LblFilterDescr, 1, 0);
    layout->addWidget(EditFilter, 1, 1);
    layout->addWidget(LBFoods, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);
    return panel;
}

QWidget *TFoodSelectDlg::createCheckList()
{
    CLBFoods->setObjectName(QStringLiteral("clbFoods"));
    CLBFoods->setSelectionMode(QAbstractItemView::SingleSelection);
    CLBFoods->setItemDelegate(new TFoodRowDelegate(m_data.Foods(), true, CheckRowHeight, CLBFoods));
    connect(CLBFoods, &TCheckListBox::OnClickCheck, this, &TFoodSelectDlg::UpdateTickedButtons);
    const std::pair<QToolButton *, TTickButton> buttons[] = {
        {SBCheckAll, TTickButton::CheckAll},
        {SBCheckSelected, TTickButton::CheckSelected},
        {SBUncheckSelected, TTickButton::UncheckSelected},
        {SBUncheckAll, TTickButton::UncheckAll},
    };
    auto *column = new QVBoxLayout;
    for (const auto &[button, tag] : buttons) {
        // The init-capture copies the binding's tag into the lambda, so each button applies its
        // own tag.
        ConnectCheckedCommand(*button, *this, [this, tag = tag] { ApplyTickButton(tag); });
        column->addWidget(button);
    }
    column->addStretch(1);

    auto *panel = new QWidget;
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CLBFoods, 1);
    layout->addLayout(column);
    return panel;
}

void TFoodSelectDlg::SetUpAsEmptyStocks()
{
    // Switches to check mode, swaps the buttons and limits the filter to empty stocks; it does not
    // fill the list.
    m_checkListMode = true;
    setWindowTitle(QStringLiteral("Leere Lebensmittel-Vorr\u00E4te"));
    BtnOK->hide();
    BtnCancel->hide();
    BtnClose->show();
    BtnAdd->show();
    m_foodFilter->SetEmptyStockOnly(true);
}

void TFoodSelectDlg::FillList()
{
    if (m_checkListMode)
        FillCheckList();
    else
        FillSingleList();
}

void TFoodSelectDlg::FillCheckList()
{
    CLBFoods->clear();
    const TFoodList &foods = m_data.Foods();
    for (const TNameEntry &entry : m_foodNames) {
        const TFood *food = foods.Items(entry.Index);
        // An entry whose stored position yields no food is skipped instead of listed.
        if (food && food->MatchesFilter(*m_foodFilter))
            CLBFoods->AddItem(entry.Name, entry.Index);
    }
    // OK and Add then follow the ticks of the new rows.
    UpdateTickedButtons();
}

// "Contains" after upper-casing both texts, so "milch" finds "MILCHREIS".
void TFoodSelectDlg::FillSingleList()
{
    LBFoods->clear();
    // An empty text lists every food. Matching uses the food's current Name(), not the name stored
    // in the entry.
    const QString part = EditFilter->text().toUpper();
    const TFoodList &foods = m_data.Foods();
    for (const TNameEntry &entry : m_foodNames) {
        const TFood *food = foods.Items(entry.Index);
        if (!food || (!part.isEmpty() && !food->Name().toUpper().contains(part)))
            continue;
        auto *item = new QListWidgetItem(entry.Name, LBFoods);
        item->setData(Qt::UserRole, entry.Index);
    }
    // Every refill drops the selection and disables OK, so a food must be chosen again.
    LBFoods->setCurrentRow(-1);
    BtnOK->setEnabled(false);
}

TFood *TFoodSelectDlg::GetSelectedFood() const
{
    const QList<QListWidgetItem *> selected = LBFoods->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    // Single selection allows at most one selected item.
    return m_data.Foods().Items(selected.first()->data(Qt::UserRole).toInt());
}

int TFoodSelectDlg::TickedRowCount() const
{
    return CLBFoods->CheckedCount();
}

int TFoodSelectDlg::ListedCount() const
{
    return CLBFoods->count();
}

std::vector<int> TFoodSelectDlg::TickedFoodIndexes() const
{
    std::vector<int> ticked;
    // The positions come out in row order, that is, sorted by name.
    for (int row = 0; row < CLBFoods->count(); ++row) {
        if (CLBFoods->Checked(row))
            ticked.push_back(CLBFoods->ItemObject(row));
    }
    return ticked;
}

void TFoodSelectDlg::ShowRecipeName(const QString &name, const QColor &color)
{
    LblRecipeName->setText(name);
    // An invalid colour, the default, keeps any background set by an earlier call.
    if (!color.isValid())
        return;
    QPalette palette = LblRecipeName->palette();
    palette.setColor(QPalette::Window, color);
    LblRecipeName->setAutoFillBackground(true);
    LblRecipeName->setPalette(palette);
}

void TFoodSelectDlg::ApplyTickButton(TTickButton button)
{
    const QList<QListWidgetItem *> selected = CLBFoods->selectedItems();
    // With no selection selectedRow is -1: CheckSelected then unticks every row, and
    // UncheckSelected changes nothing.
    const int selectedRow = selected.isEmpty() ? -1 : CLBFoods->row(selected.first());
    for (int row = 0; row < CLBFoods->count(); ++row) {
        switch (button) {
        case TTickButton::CheckAll: CLBFoods->SetChecked(row, true); break;
        case TTickButton::CheckSelected: CLBFoods->SetChecked(row, row == selectedRow); break;
        case TTickButton::UncheckSelected:
            if (row == selectedRow)
                CLBFoods->SetChecked(row, false);
            break;
        case TTickButton::UncheckAll: CLBFoods->SetChecked(row, false); break;
        }
    }
    // Ticks set here are followed by a refresh of OK and Add.
    UpdateTickedButtons();
}

void TFoodSelectDlg::UpdateTickedButtons()
{
    const bool ticked = TickedRowCount() > 0;
    BtnOK->setEnabled(ticked);
    BtnAdd->setEnabled(ticked);
}

void TFoodSelectDlg::SingleListSelect()
{
    BtnOK->setEnabled(!LBFoods->selectedItems().isEmpty());
}

void TFoodSelectDlg::SingleListDoubleClick()
{
    if (BtnOK->isEnabled())
        accept();
}

QString TFoodSelectDlg::HelpTopic() const
{
    // Help topic by mode: the check list and the single list each have their own page.
    return m_checkListMode ? QStringLiteral("Dlg_FoodsSelect") : QStringLiteral("Dlg_FoodSelect");
}

void TFoodSelectDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    // The panels are chosen on each show, so the mode must be set before the dialog is shown.
    m_singlePanel->setVisible(!m_checkListMode);
    m_checkPanel->setVisible(m_checkListMode);
    // The caller's choice of buttons decides which one Enter presses.
    const bool closing = !BtnClose->isHidden();
    BtnClose->setDefault(closing);
    BtnOK->setDefault(!closing);
    if (m_checkListMode) {
        CLBFoods->setFocus();
    } else {
        // Only the single list refills itself when shown; the check list relies on the caller's
        // FillList.
        FillList();
        EditFilter->setFocus();
    }
}

// Esc acts as "Schließen" while the caller shows it.
void TFoodSelectDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !BtnClose->isHidden()) {
        BtnClose->click();
        return;
    }
    // Every other key, Esc included when Close is hidden, goes to the frame.
    TDialogFrame::keyPressEvent(event);
}
