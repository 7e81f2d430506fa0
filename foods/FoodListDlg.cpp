#include "foods/FoodListDlg.h"

#include "controls/OwnerDrawComboBox.h"
#include "controls/WindowPlacement.h"
#include "foods/FoodTreeView.h"
#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodFilter.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "store/ListItemPainters.h"
#include "store/ResultList.h"
#include "util/ProgramFolders.h"
#include "util/Settings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString PlacementSection = QStringLiteral("FoodListDlg");

// The columns' widths before the user changes them.
int FoodTableColumnWidth(int column)
{
    if (column == 0 || column == 11 || column == 13)
        return 150;
    if (column >= 1 && column <= 4)
        return 100;
    if (column == 10 || (column >= 5 && column <= 7))
        return 50;
    return 80;
}

} // namespace

TFoodListDlg::TFoodListDlg(TData &data, QWidget *parent)
    : QMainWindow(parent)
    , VTFoods(new TFoodTreeView(this))
    , m_data(data)
{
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
    createFilterPanel(top);
    createPreviewPanel(top);
    layout->addWidget(top);
    VTFoods->setObjectName(QStringLiteral("vtFoods"));
    VTFoods->setStatusTip(QStringLiteral("Die Lebensmittel der Lebensmitteltabelle"));
    layout->addWidget(VTFoods, 1);
    setCentralWidget(central);
    createStatusBar();

    QHeaderView *header = VTFoods->header();
    header->setSectionsMovable(true);
    header->setStretchLastSection(false);
    header->setSectionsClickable(true);
    header->setFirstSectionMovable(true);
    connect(header, &QHeaderView::sectionClicked, this, [this, header](int column) {
        const bool ascending =
            !(column == header->sortIndicatorSection() && header->sortIndicatorOrder() == Qt::AscendingOrder);
        header->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        m_tree->SortByColumn(column, ascending);
    });
    // A double click on a column's border fits it to its texts.
    connect(header, &QHeaderView::sectionHandleDoubleClicked, VTFoods, &QTreeView::resizeColumnToContents);
    VTFoods->CanDrag = [this] {
        const QModelIndex first = VTFoods->currentIndex();
        return m_tree->Grouped() && first.isValid() && m_tree->KindOf(first) != TFoodNodeKind::Group;
    };
    VTFoods->CanDrop = [this](const QModelIndex &target) { return CanDropOn(target); };
    VTFoods->Drop = [this](const QModelIndex &target) {
        std::vector<TFood *> foods;
        if (CollectFoods(foods) > 0)
            moveFoods(foods, target);
    };

    m_tree = std::make_unique<TFoodTreeModel>(m_data);
    attachModel(std::make_unique<TFoodTreeModel>(m_data));
    for (int column = 0; column < FoodTableColumnCount; ++column)
        header->resizeSection(column, FoodTableColumnWidth(column));
    header->setSortIndicator(0, Qt::AscendingOrder);
    FillGroupCombo(m_data.Foods(), true);
    RestoreWindowPlacement(*this, UserSettingsFile(), PlacementSection);
    WindowServices().FoodTable = this;
}

TFoodListDlg::~TFoodListDlg()
{
    if (WindowServices().FoodTable == this)
        WindowServices().FoodTable = nullptr;
    // The view lets go of the model before the model goes.
    VTFoods->setModel(nullptr);
}

void TFoodListDlg::createFilterPanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("panelFilter"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    LblFilter = new QLabel(QStringLiteral("Filter:"), panel);
    LblFilter->setObjectName(QStringLiteral("lblFilter"));
    layout->addWidget(LblFilter);

    PanelFilter1 = new QWidget(panel);
    PanelFilter1->setObjectName(QStringLiteral("panelFilter1"));
    auto *row1 = new QHBoxLayout(PanelFilter1);
    row1->setContentsMargins(0, 0, 0, 0);
    auto *groupLabel = new QLabel(QStringLiteral("&Gruppe:"), PanelFilter1);
    ComboGroups = new TOwnerDrawComboBox(PanelFilter1);
    ComboGroups->setObjectName(QStringLiteral("comboGroups"));
    ComboGroups->setStatusTip(QStringLiteral("Nur die Lebensmittel dieser Gruppe anzeigen"));
    ComboGroups->setMinimumWidth(180);
    groupLabel->setBuddy(ComboGroups);
    ComboGroups->SetDrawItem([this](QPainter &painter, const QRect &rect, int index, TOwnerDrawState state) {
        if (index < 0)
            return;
        const int groupIndex = ComboGroups->itemData(index).toInt();
        DrawFoodGroupItem(painter, rect, state, ComboGroups->itemText(index),
                          groupIndex >= 0 ? m_data.FoodGroups().Items(groupIndex) : nullptr);
    });
    CBShowLinkedFoods = new QCheckBox(QStringLiteral("&Verknüpfte Lebensmittel"), PanelFilter1);
    CBShowLinkedFoods->setObjectName(QStringLiteral("cbShowLinkedFoods"));
    CBShowLinkedFoods->setStatusTip(QStringLiteral("Lebensmittel anzeigen, die in Rezepten verwendet werden"));
    CBShowUnlinkedFoods = new QCheckBox(QStringLiteral("&Nicht verknüpfte Lebensmittel"), PanelFilter1);
    CBShowUnlinkedFoods->setObjectName(QStringLiteral("cbShowUnlinkedFoods"));
    CBShowUnlinkedFoods->setStatusTip(QStringLiteral("Lebensmittel anzeigen, die in keinem Rezept verwendet werden"));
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

    auto *row2Panel = new QWidget(panel);
    auto *row2 = new QHBoxLayout(row2Panel);
    row2->setContentsMargins(0, 0, 0, 0);
    SBResetFilter = new QToolButton(row2Panel);
    SBResetFilter->setObjectName(QStringLiteral("sbResetFilter"));
    SBResetFilter->setText(QStringLiteral("Zurücksetzen"));
    SBResetFilter->setStatusTip(QStringLiteral("Filter zurücksetzen"));
    SBResetFilter->setEnabled(false);
    connect(SBResetFilter, &QToolButton::clicked, this, &TFoodListDlg::MItemLstFilterZuruecksetzenClick);
    SBFilter = new QToolButton(row2Panel);
    SBFilter->setObjectName(QStringLiteral("sbFilter"));
    SBFilter->setText(QStringLiteral("Erweitert.."));
    SBFilter->setStatusTip(QStringLiteral("Erweiterten Lebensmittelfilter einstellen"));
    // The filter dialog is not there yet.
    SBFilter->setEnabled(false);
    CBGroupedList = new QCheckBox(QStringLiteral("Lebensmittel gr&uppiert anzeigen"), row2Panel);
    CBGroupedList->setObjectName(QStringLiteral("cbGroupedList"));
    CBGroupedList->setStatusTip(QStringLiteral("Die Lebensmittel nach Gruppe und Gattung gruppiert anzeigen"));
    CBGroupedList->setChecked(true);
    connect(CBGroupedList, &QCheckBox::clicked, this, &TFoodListDlg::CBGroupedListClick);
    row2->addWidget(SBResetFilter);
    row2->addWidget(SBFilter);
    row2->addWidget(CBGroupedList);
    row2->addStretch();
    layout->addWidget(row2Panel);
    layout->addStretch();
    static_cast<QHBoxLayout *>(parent->layout())->addWidget(panel, 1);
}

void TFoodListDlg::attachModel(std::unique_ptr<TFoodTreeModel> tree)
{
    // The header keeps widths, order and hidden columns across the new model.
    const QByteArray headerState = VTFoods->header()->saveState();
    VTFoods->setModel(tree.get());
    VTFoods->header()->restoreState(headerState);
    m_tree = std::move(tree);
    connect(VTFoods->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { updatePreview(); });
    connect(VTFoods->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { updatePreview(); });
}

void TFoodListDlg::UpdateCaption()
{
    setWindowTitle(FoodTableCaption(Settings.Current_FileName, m_data.FoodTableModified()));
}

void TFoodListDlg::UpdateDealerImages()
{
    m_tree->ForEachFoodNode([this](const QModelIndex &node, const TFood *food) {
        const TDealer *dealer = food ? food->Dealer() : nullptr;
        NodeDataOf(node)->ExtraIndex = dealer ? m_data.Dealers().IndexOf(dealer) : -1;
    });
}

void TFoodListDlg::FillGroupCombo(const TFoodList &foods, bool images)
{
    ComboGroups->clear();
    const TFoodGroupList *groups = foods.Groups();
    const int count = groups ? groups->Count() : 0;
    for (int i = 0; i < count; ++i)
        ComboGroups->addItem(groups->Items(i)->Name(), i);
    ComboGroups->model()->sort(0);
    ComboGroups->insertItem(0, QStringLiteral("Alle"), -1);
    ComboGroups->setCurrentIndex(0);
    if (images && count > 0) {
        m_listImages = m_data.ILDefault();
        for (int i = 0; i < count; ++i)
            m_listImages << FoodGroupSymbol(*groups->Items(i));
        m_tree->SetImages(m_listImages);
    }
}

void TFoodListDlg::ComboGroupsChange()
{
    if (!m_ready)
        return;
    TFoodFilter &filter = m_data.Foods().Filter();
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        filter.SetActive(false);
        filter.SetGroup(ComboGroups->currentIndex() <= 0 ? QString() : ComboGroups->currentText());
        filter.SetFlags({});
    }
    if (!filter.Active() && ComboGroups->currentIndex() > 0)
        filter.SetActive(true);
    SBResetFilter->setEnabled(filter.Active() || m_searchMode);
    FillFoodList(false);
}

void TFoodListDlg::MItemLstFilterZuruecksetzenClick()
{
    ComboGroups->setCurrentIndex(0);
    TFoodFilter &filter = m_data.Foods().Filter();
    filter.Reset();
    ComboGroups->setCurrentIndex(std::max(0, ComboGroups->findText(filter.Group())));
    SBResetFilter->setEnabled(false);
    SetSearchMode(false);
    FillFoodList(true);
}

void TFoodListDlg::CBGroupedListClick()
{
    const bool grouped = CBGroupedList->isChecked();
    VTFoods->setRootIsDecorated(grouped);
    VTFoods->setColumnHidden(FoodGroupColumn, grouped);
    ComboGroupsChange();
}

void TFoodListDlg::SetSearchMode(bool on)
{
    if (on == m_searchMode)
        return;
    m_searchMode = on;
    PanelFilter1->setVisible(!on);
    LblFilter->setText(on ? QStringLiteral("Suchergebnis") : QStringLiteral("Filter:"));
    if (on) {
        SBResetFilter->setEnabled(true);
        FillFoodList(false);
    } else {
        ComboGroupsChange();
    }
}

void TFoodListDlg::ClearList()
{
    m_tree->ClearNodes();
    m_shownCount = 0;
}

void TFoodListDlg::FillFoodList(bool keepFocus)
{
    TFoodList &foods = m_data.Foods();
    const TFood *focus = keepFocus ? GetFocusedFood() : nullptr;
    // The new tree is built away from the view, so the view takes it at once.
    auto tree = std::make_unique<TFoodTreeModel>(m_data);
    tree->SetGrouped(CBGroupedList->isChecked());
    tree->SetImages(m_listImages);
    tree->CollectLinkedFoods();
    std::vector<QModelIndex> hidden;
    int shown = 0;
    auto add = [&](TFood &food) {
        const QModelIndex node = tree->AddFoodNode(food);
        if (!food.Visible())
            hidden.push_back(node);
        ++shown;
    };
    if (m_searchMode) {
        const std::vector<TFood *> found = m_data.ResultList().Foods();
        std::vector<TFood *> listed;
        for (TFood *food : found) {
            // The result list may hold foods of other lists or deleted ones.
            if (foods.IndexOf(food) >= 0)
                listed.push_back(food);
        }
        for (TFood *food : listed)
            add(*food);
        if (listed.size() == 1)
            focus = listed.front();
    } else {
        const bool linked = CBShowLinkedFoods->isChecked();
        const bool unlinked = CBShowUnlinkedFoods->isChecked();
        for (int i = 0; i < foods.Count(); ++i) {
            TFood &food = *foods.Items(i);
            if (!(linked && unlinked)) {
                const bool isLinked = tree->IsLinked(food);
                if (!((isLinked && linked) || (!isLinked && unlinked)))
                    continue;
            }
            if (food.MatchesListFilter())
                add(food);
        }
    }
    const QHeaderView *header = VTFoods->header();
    tree->SortByColumn(header->sortIndicatorSection(), header->sortIndicatorOrder() == Qt::AscendingOrder);
    std::vector<QPersistentModelIndex> hiddenNodes(hidden.begin(), hidden.end());
    attachModel(std::move(tree));
    for (const QPersistentModelIndex &node : hiddenNodes)
        VTFoods->setRowHidden(node.row(), node.parent(), true);
    m_shownCount = shown;
    if (focus)
        FocusFood(focus);
    else
        updatePreview();
    updateCountPanel();
}

int TFoodListDlg::CollectFoods(std::vector<TFood *> &list) const
{
    list.clear();
    const QItemSelectionModel *selection = VTFoods->selectionModel();
    QSet<const TFood *> taken;
    std::function<void(const QModelIndex &, bool)> walk = [&](const QModelIndex &parent, bool below) {
        for (int row = 0; row < m_tree->rowCount(parent); ++row) {
            const QModelIndex child = m_tree->index(row, 0, parent);
            const bool chosen = below || selection->isSelected(child);
            if (m_tree->KindOf(child) == TFoodNodeKind::Food) {
                TFood *food = m_tree->FoodOf(child);
                if (chosen && food && !taken.contains(food)) {
                    taken.insert(food);
                    list.push_back(food);
                }
            } else {
                walk(child, chosen);
            }
        }
    };
    walk({}, false);
    return int(list.size());
}

QModelIndexList TFoodListDlg::SelectedNodes() const
{
    QModelIndexList rows = VTFoods->selectionModel()->selectedRows(0);
    std::sort(rows.begin(), rows.end(), [this](const QModelIndex &a, const QModelIndex &b) {
        return VTFoods->visualRect(a).top() < VTFoods->visualRect(b).top();
    });
    return rows;
}

TFood *TFoodListDlg::GetFocusedFood() const
{
    const QModelIndexList rows = SelectedNodes();
    return rows.isEmpty() ? nullptr : m_tree->FoodOf(rows.first());
}

TFoodGroup *TFoodListDlg::GetCurrentGroup() const
{
    const QModelIndexList rows = SelectedNodes();
    if (rows.isEmpty())
        return nullptr;
    QModelIndex node = rows.first();
    TFoodGroupList &groups = m_data.FoodGroups();
    if (m_tree->KindOf(node) == TFoodNodeKind::Food) {
        if (!m_tree->Grouped()) {
            const TFood *food = m_tree->FoodOf(node);
            return food ? food->Group() : nullptr;
        }
        node = node.parent();
        if (!node.isValid())
            return nullptr;
    }
    const TNodeData &data = *NodeDataOf(node);
    return m_tree->KindOf(node) == TFoodNodeKind::Group ? groups.FindByID(data.ID) : groups.FindByName(data.Texts[1]);
}

QString TFoodListDlg::GetCurrentKind() const
{
    const QModelIndexList rows = SelectedNodes();
    if (rows.isEmpty())
        return {};
    const QModelIndex node = rows.first();
    if (m_tree->KindOf(node) == TFoodNodeKind::Kind)
        return NodeDataOf(node)->Texts[0];
    const TFood *food = m_tree->FoodOf(node);
    return food ? food->Kind() : QString();
}

void TFoodListDlg::FocusNode(const QModelIndex &node)
{
    VTFoods->selectionModel()->clearSelection();
    if (node.isValid()) {
        VTFoods->selectionModel()->setCurrentIndex(
            node, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        VTFoods->scrollTo(node);
    }
    updatePreview();
}

void TFoodListDlg::FocusFood(const TFood *food)
{
    FocusNode(food ? m_tree->FindFoodNode(*food) : QModelIndex());
}

void TFoodListDlg::UpdateNodeVisibility()
{
    m_tree->ForEachFoodNode([this](const QModelIndex &node, const TFood *food) {
        VTFoods->setRowHidden(node.row(), node.parent(), food && !food->Visible());
    });
    VTFoods->viewport()->update();
}

void TFoodListDlg::RepaintFoodTree()
{
    VTFoods->viewport()->update();
}

void TFoodListDlg::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    LoadViewSettings();
    m_ready = true;
    CBGroupedListClick();
    UpdateCaption();
    m_data.ClipboardChange();
    updatePreview();
    Q_EMIT shownChanged(true);
}

void TFoodListDlg::closeEvent(QCloseEvent *event)
{
    SaveViewSettings();
    SaveWindowPlacement(*this, UserSettingsFile(), PlacementSection);
    QMainWindow::closeEvent(event);
}

void TFoodListDlg::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    if (!event->spontaneous())
        Q_EMIT shownChanged(false);
}

void TFoodListDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}
