/*
 * Shows the food table as a tree, with a filter strip, a preview of the selected food and a status
 * bar, all built by the constructor around one TFoodTreeModel and its delegate. The group combo
 * box and the check boxes write the food filter in ComboGroupsChange, which then refills the tree
 * through FillFoodList. m_ready stays false until the first non-spontaneous show, so filter
 * changes made while building are ignored. m_searchMode swaps the filter row for a "Suchergebnis"
 * caption. The window registers itself in WindowServices().FoodTable while it exists and saves its
 * view settings and placement whenever it closes.
 */
#include "foods/FoodListDlg.h"

#include "controls/ColorRoutines.h"
#include "controls/DialogButtons.h"
#include "controls/OwnerDrawComboBox.h"
#include "controls/PlainText.h"
#include "controls/SideWindow.h"
#include "controls/WindowLifetime.h"
#include "controls/WindowPlacement.h"
#include "foods/FoodTreeDelegate.h"
#include "foods/FoodTreeView.h"
#include "model/FoodFilter.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "store/ListItemPainters.h"
#include "util/ProgramFolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The settings section under which the window's placement is saved on close and restored in the
// constructor.
const QString PlacementSection = QStringLiteral("FoodListDlg");

// Headings take the darkened button-face colour, as in every window.
void tint(QLabel &label, float amount)
{
    // The label is also set bold; the font and palette are changed on local copies and set back.
    QFont bold = label.font();
    bold.setBold(true);
    label.setFont(bold);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, toQColor(AdjustColorBrightness(clBtnFace, amount)));
    label.setPalette(palette);
}

// The columns' widths before the user changes them.
int designWidth(int column)
{
    // For example, columns 0, 11 and 13 get 150, columns 1 to 4 get 100, columns 5 to 7 and 10 get
    // 50, and every other column, such as 8, 9 or 12, gets 80.
    if (column == 0 || column == 11 || column == 13)
        return 150;
    if (column >= 1 && column <= 4)
        return 100;
    if (column == 10 || (column >= 5 && column <= 7))
        return 50;
    return 80;
}

} // namespace

// VTFoods is parented to the window, so Qt deletes it; m_tree is owned by the unique_ptr and is
// handed to the view later, at SetFoodTree.
TFoodListDlg::TFoodListDlg(TData &data, QWidget *parent)
    : QMainWindow(parent)
    , VTFoods(new TFoodTreeView(this))
    , m_data(data)
    , m_tree(std::make_unique<TFoodTreeModel>(data))
{
    MakeSideWindow(*this);
    setObjectName(QStringLiteral("foodListDlg"));
    setWindowTitle(QStringLiteral("Lebensmitteltabelle"));
    setMinimumSize(557, 295);
    resize(744, 427);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *top = new QWidget(central);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    // createFilterPanel adds its panel to top through parent->layout(), so topLayout has to exist
    // before this call.
    createFilterPanel(top);
    createPreviewPanel(top);
    // The tints come after both panels are made, because those calls create the labels.
    tint(*LblFilter, -0.7f);
    tint(*LblPreviewCaption, -0.7f);
    tint(*LblPreviewName, -0.9f);
    layout->addWidget(top);
    VTFoods->setObjectName(QStringLiteral("vtFoods"));
    VTFoods->setStatusTip(QStringLiteral("Die Lebensmittel der Lebensmitteltabelle"));
    VTFoods->SetFoodTree(m_tree.get());
    // The delegate is parented to the view and paints with the tree model and the dealers'
    // pictures.
    m_delegate = new TFoodTreeDelegate(*m_tree, m_data.ILDealers(), VTFoods);
    VTFoods->setItemDelegate(m_delegate);
    layout->addWidget(VTFoods, 1);
    setCentralWidget(central);
    createStatusBar();
    setUpHeader();
    setUpDragging();
    connect(VTFoods->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFoodListDlg::UpdateSelectionState);

    // The default pictures serve until the groups' symbols join them.
    m_listImages = m_data.ILDefault();
    m_tree->SetImages(m_listImages);
    // With images set and at least one group present, this replaces the default pictures with the
    // defaults followed by the group symbols.
    FillGroupCombo(m_data.Foods(), true);
    CreateActions();
    // Return and a double-click edit, Delete deletes: through the commands' door, as the toolbar's buttons do.
    // The edit works on the focused row, also while several are marked and its buttons are off.
    using A = TFoodListAction;
    // Emitting triggered directly, instead of calling trigger as the Delete connection below does,
    // is what lets the edit run while its action is disabled.
    connect(VTFoods, &TFoodTreeView::editRequested, this,
            [edit = m_actions[A::MItemLebBearbeiten]] { Q_EMIT edit->triggered(false); });
    connect(VTFoods, &TFoodTreeView::deleteRequested, m_actions[A::MItemLebLoeschen], &QAction::trigger);
    connect(VTFoods->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFoodListDlg::UpdateActions);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TFoodListDlg::UpdateActions);
    // focusChanged is reported for the whole application, so only focus moving into this window
    // refreshes the commands.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && now->window() == this)
            UpdateActions();
    });
    UpdateActions();
    RestoreWindowPlacement(*this, UserSettingsFile(), PlacementSection);
    WindowServices().FoodTable = this;
}

TFoodListDlg::~TFoodListDlg()
{
    // The registration is cleared only when it still points here, so a table registered later
    // keeps its entry.
    if (WindowServices().FoodTable == this)
        WindowServices().FoodTable = nullptr;
    // The view lets go of the model before the model goes.
    VTFoods->SetFoodTree(nullptr);
}

void TFoodListDlg::createFilterPanel(QWidget *parent)
{
    PanelFilter = new QWidget(parent);
    PanelFilter->setObjectName(QStringLiteral("panelFilter"));
    auto *layout = new QVBoxLayout(PanelFilter);
    layout->setContentsMargins(4, 4, 4, 4);
    LblFilter = new TPlainLabel(QStringLiteral("Filter:"), PanelFilter);
    LblFilter->setObjectName(QStringLiteral("lblFilter"));
    layout->addWidget(LblFilter);

    PanelFilter1 = new QWidget(PanelFilter);
    PanelFilter1->setObjectName(QStringLiteral("panelFilter1"));
    auto *row1 = new QHBoxLayout(PanelFilter1);
    row1->setContentsMargins(0, 0, 0, 0);
    auto *groupLabel = new TPlainLabel(QStringLiteral("&Gruppe:"), PanelFilter1);
    ComboGroups = new TOwnerDrawComboBox(PanelFilter1);
    ComboGroups->setObjectName(QStringLiteral("comboGroups"));
    ComboGroups->setStatusTip(QStringLiteral("Nur die Lebensmittel dieser Gruppe anzeigen"));
    ComboGroups->setMinimumWidth(180);
    groupLabel->setBuddy(ComboGroups);
    // The item data is the group's index in the group list, or -1 for "Alle", which is drawn
    // without a group.
    ComboGroups->SetDrawItem([this](QPainter &painter, const QRect &rect, int index, TOwnerDrawState state) {
        if (index < 0)
            return;
        const int groupIndex = ComboGroups->itemData(index).toInt();
        DrawFoodGroupItem(painter, rect, state, ComboGroups->itemText(index),
                          groupIndex >= 0 ? m_data.FoodGroups().Items(groupIndex) : nullptr);
    });
    CBShowLinkedFoods = new QCheckBox(QStringLiteral("Ve&rknüpfte Lebensmittel"), PanelFilter1);
    CBShowLinkedFoods->setObjectName(QStringLiteral("cbShowLinkedFoods"));
    CBShowLinkedFoods->setStatusTip(QStringLiteral("Lebensmittel anzeigen, die in Rezepten verwendet werden"));
    CBShowUnlinkedFoods = new QCheckBox(QStringLiteral("&Nicht verknüpfte Lebensmittel"), PanelFilter1);
    CBShowUnlinkedFoods->setObjectName(QStringLiteral("cbShowUnlinkedFoods"));
    CBShowUnlinkedFoods->setStatusTip(QStringLiteral("Lebensmittel anzeigen, die in keinem Rezept verwendet werden"));
    // Both boxes start checked; a click refilters through ComboGroupsChange, as a choice in the
    // combo box does.
    for (QCheckBox *box : {CBShowLinkedFoods, CBShowUnlinkedFoods}) {
        box->setChecked(true);
        connect(box, &QCheckBox::clicked, this, [this] { ComboGroupsChange(); });
    }
    connect(ComboGroups, &QComboBox::activated, this, [this] { ComboGroupsChange(); });
    row1->addWidget(groupLabel);
    row1->addWidget(ComboGroups);
    row1->addWidget(CBShowLinkedFoods);
    row1->addWidget(CBShowUnlinkedFoods);
    row1->addStretch();
    layout->addWidget(PanelFilter1);

    PanelFilter2 = new QWidget(PanelFilter);
    PanelFilter2->setObjectName(QStringLiteral("panelFilter2"));
    auto *row2 = new QHBoxLayout(PanelFilter2);
    row2->setContentsMargins(0, 0, 0, 0);
    SBResetFilter = new QToolButton(PanelFilter2);
    SBResetFilter->setObjectName(QStringLiteral("sbResetFilter"));
    SBResetFilter->setText(QStringLiteral("Zurücksetzen"));
    SBResetFilter->setStatusTip(QStringLiteral("Filter zurücksetzen"));
    // The reset starts disabled; ComboGroupsChange, SetSearchMode and ShowStockFoods enable it.
    SBResetFilter->setEnabled(false);
    ConnectCheckedCommand(*SBResetFilter, *this, [this] { MItemLstFilterZuruecksetzenClick(); });
    SBFilter = new QToolButton(PanelFilter2);
    SBFilter->setObjectName(QStringLiteral("sbFilter"));
    SBFilter->setText(QStringLiteral("Erweitert.."));
    SBFilter->setStatusTip(QStringLiteral("Erweiterten Lebensmittelfilter einstellen"));
    ConnectCheckedCommand(*SBFilter, *this, [this] { MItemLstFilterClick(); });
    CBGroupedList = new QCheckBox(QStringLiteral("Lebensmittel gr&uppiert anzeigen"), PanelFilter2);
    CBGroupedList->setObjectName(QStringLiteral("cbGroupedList"));
    CBGroupedList->setStatusTip(QStringLiteral("Die Lebensmittel nach Gruppe und Gattung gruppiert anzeigen"));
    CBGroupedList->setChecked(true);
    connect(CBGroupedList, &QCheckBox::clicked, this, &TFoodListDlg::CBGroupedListClick);
    row2->addWidget(SBResetFilter);
    row2->addWidget(SBFilter);
    row2->addWidget(CBGroupedList);
    row2->addStretch();
    layout->addWidget(PanelFilter2);
    layout->addStretch();
    // This assumes the parent has a horizontal layout; stretch 1 gives the filter panel the spare
    // width.
    static_cast<QHBoxLayout *>(parent->layout())->addWidget(PanelFilter, 1);
}

void TFoodListDlg::setUpHeader()
{
    QHeaderView *header = VTFoods->header();
    header->setSectionsMovable(true);
    header->setFirstSectionMovable(true);
    header->setStretchLastSection(false);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    header->setSortIndicator(0, Qt::AscendingOrder);
    // Each section gets its width from designWidth; restored view settings may change these later.
    for (int column = 0; column < FoodTableColumnCount; ++column)
        header->resizeSection(column, designWidth(column));
    // The group column stays where it is.
    connect(header, &QHeaderView::sectionMoved, this, [this, header](int column, int from, int) {
        // moveSection reports sectionMoved again, and m_movingColumns makes the handler ignore
        // that nested call. For example, if the group column is dragged from visual position 3 to
        // 5, it is moved from 5 back to 3 once.
        if (column != FoodGroupColumn || m_movingColumns)
            return;
        m_movingColumns = true;
        header->moveSection(header->visualIndex(column), from);
        m_movingColumns = false;
    });
    // Qt turns the header's sort before it reports the click: the click goes by the sort its press found.
    connect(header, &QHeaderView::sectionPressed, this,
            [this] { m_sortAtPress = {SortColumn(), SortAscending()}; });
    // With the sort on column 2 ascending at the press, a click on 2 sorts it descending. A click
    // on any other column, or on 2 while it was descending, sorts ascending.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        SetSort(column, !(column == m_sortAtPress.Column && m_sortAtPress.Ascending));
    });
}

void TFoodListDlg::EndDialogs()
{
    EndWindowDialogs(*this);
}

void TFoodListDlg::UpdateCaption()
{
    setWindowTitle(FoodTableCaption(Settings.Current_FileName, m_data.FoodTableModified()));
}

void TFoodListDlg::FillGroupCombo(const TFoodList &foods, bool images)
{
    ComboGroups->clear();
    const TFoodGroupList *groups = foods.Groups();
    const int count = groups ? groups->Count() : 0;
    for (int i = 0; i < count; ++i)
        ComboGroups->addItem(groups->Items(i)->Name(), i);
    ComboGroups->model()->sort(0);
    // "Alle" is inserted after the sort so that it stays first, with data -1.
    ComboGroups->insertItem(0, QStringLiteral("Alle"), -1);
    // The box keeps showing the group the list is filtered by.
    const QString group = foods.Filter().Group();
    // A group name the box lacks gives findText -1, which max turns into 0, "Alle".
    ComboGroups->setCurrentIndex(group.isEmpty() ? 0 : std::max(0, ComboGroups->findText(group)));
    if (images && count > 0) {
        m_listImages = m_data.ILDefault();
        // The symbols follow the defaults, so group i's picture sits at the default count plus i.
        for (int i = 0; i < count; ++i)
            m_listImages << FoodGroupSymbol(*groups->Items(i));
        m_tree->SetImages(m_listImages);
    }
}

void TFoodListDlg::ComboGroupsChange()
{
    // m_ready stays false until the first show, so the constructor's combo setup refills nothing.
    if (!m_ready)
        return;
    TFoodFilter &filter = m_data.Foods().Filter();
    {
        // The inactive state, the group and the cleared flags are set inside the bracket's scope,
        // which ends at the closing brace.
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        filter.SetActive(false);
        filter.SetGroup(ComboGroups->currentIndex() <= 0 ? QString() : ComboGroups->currentText());
        filter.SetFlags({});
    }
    // After the bracket, the filter is switched on only when a real group is chosen, that is, when
    // the index is above 0 ("Alle").
    if (!filter.Active() && ComboGroups->currentIndex() > 0)
        filter.SetActive(true);
    SBResetFilter->setEnabled(filter.Active() || m_searchMode);
    FillFoodList(false);
}

void TFoodListDlg::MItemLstFilterZuruecksetzenClick()
{
    TFoodFilter &filter = m_data.Foods().Filter();
    filter.Reset();
    // After the reset the box shows the filter's group, or "Alle" when findText finds nothing.
    ComboGroups->setCurrentIndex(std::max(0, ComboGroups->findText(filter.Group())));
    SBResetFilter->setEnabled(false);
    // Leaving search mode can already refill through ComboGroupsChange; the fill below then
    // refills again, keeping the focus.
    SetSearchMode(false);
    FillFoodList(true);
}

void TFoodListDlg::CBGroupedListClick()
{
    const bool grouped = CBGroupedList->isChecked();
    // Only the grouped view has expandable rows, and there the group column is hidden.
    VTFoods->setRootIsDecorated(grouped);
    VTFoods->setColumnHidden(FoodGroupColumn, grouped);
    m_tree->SetGrouped(grouped);
    // Switching the tree's grouping goes through the filter path, so the tree is refilled at once.
    ComboGroupsChange();
}

void TFoodListDlg::SetSearchMode(bool on)
{
    if (on == m_searchMode)
        return;
    m_searchMode = on;
    PanelFilter1->setVisible(!on);
    LblFilter->setText(on ? QStringLiteral("Suchergebnis") : QStringLiteral("Filter:"));
    // A search result skips the filter rebuild and fills without keeping the focus; leaving it
    // restores the filter from the combo box.
    if (on) {
        SBResetFilter->setEnabled(true);
        FillFoodList(false);
    } else {
        ComboGroupsChange();
    }
}

void TFoodListDlg::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Shows the window system reports by itself, such as after a restore, return at this point;
    // only shows the program asks for load the settings and refill.
    if (event->spontaneous())
        return;
    LoadViewSettings();
    // m_ready is set before CBGroupedListClick so that its ComboGroupsChange really refills.
    m_ready = true;
    CBGroupedListClick();
    UpdateCaption();
    m_data.ClipboardChange();
    UpdateSelectionState();
}

void TFoodListDlg::closeEvent(QCloseEvent *event)
{
    // The view settings and placement are saved before the base class handles the event.
    SaveViewSettings();
    SaveWindowPlacement(*this, UserSettingsFile(), PlacementSection);
    QMainWindow::closeEvent(event);
    // The table only hides; what its dialogs were doing ends with it.
    WindowClosed(*this);
}

// The controls leave Esc to the window, which hides.
void TFoodListDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Back in the window the user may have changed what the other windows and the settings
// offer, so the commands that follow them are set again.
void TFoodListDlg::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Only becoming active refreshes the commands; losing activation does not.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        UpdateActions();
}

bool TFoodListDlg::Grouped() const
{
    return CBGroupedList->isChecked();
}

void TFoodListDlg::SetGrouped(bool grouped)
{
    // setChecked does not emit clicked, so the tree is not updated by the box itself.
    CBGroupedList->setChecked(grouped);
    ApplyColumnVisibility();
    // A hidden window reads its view from the settings file at the next show.
    if (isVisible())
        CBGroupedListClick();
    else
        SaveViewSettings();
}

void TFoodListDlg::ShowStockFoods()
{
    // The reset also ends a search result, refilling without the focus.
    const TFood *focused = GetFocusedFood();
    // The reset refills the list, so the focused food is remembered first and focused again after
    // it.
    MItemLstFilterZuruecksetzenClick();
    FocusFood(focused);
    TFoodFilter &filter = m_data.Foods().Filter();
    filter.SetStockOnly(true);
    filter.SetActive(true);
    SBResetFilter->setEnabled(true);
    FillFoodList(true);
    // Level 0 expands every row.
    MItemLstDatAlleClick(0);
}
