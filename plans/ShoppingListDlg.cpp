/*
 * Builds and runs the shopping list window: a toolbar with a grouping checkbox, a tree view over a
 * TShoppingTreeModel, menus, status panels and saved settings. FillList never refills the model in
 * place. Instead it builds a fresh model from the data module's shopping list and setTree swaps it
 * into the view, reconnecting the selection signals each time. Sort column, direction, grouping,
 * column widths and file history are read from the user settings file at construction and written
 * on close. Each program-initiated show rebuilds the list, and the window registers itself in
 * WindowServices for as long as it exists.
 */
#include "plans/ShoppingListDlg.h"

#include "controls/ColumnFit.h"
#include "controls/GradientToolbar.h"
#include "model/ModelPickLists.h"
#include "controls/OutOfMemoryGuard.h"
#include "controls/SideWindow.h"
#include "controls/WindowLifetime.h"
#include "controls/WindowPlacement.h"
#include "model/FoodGroup.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "plans/ListWindowParts.h"
#include "plans/MenuTree.h"
#include "plans/ShoppingCellEditor.h"
#include "store/Data.h"
#include "store/ListItemPainters.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/RecentFiles.h"
#include "util/Settings.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QTreeView>

#include <algorithm>

namespace {

// Section and key names in the user settings file; renaming one loses the value stored under the
// old name.
const QString SettingsSection = QStringLiteral("ShoppingListDlg");
const QString ShoppingHistorySection = QStringLiteral("ShoppingFileHistory");
const QString ShoppingColumnWidthKey = QStringLiteral("ListColumnWidth");
const QString SortColumnKey = QStringLiteral("SortColumn");
const QString SortAscendingKey = QStringLiteral("SortAscending");
const QString GroupedKey = QStringLiteral("Grouped_List");
// The price column keeps the tree's default width.
constexpr std::array<int, ShoppingColumnCount> DefaultShoppingColumnWidths{100, 100, 150, 100, 80, 80, 100, 80};
// Printed item lines reach this width before their prices.
constexpr std::uint16_t PriceColumnPixels = 240;

} // namespace

// The order of steps matters. createControls installs the real model that createMenus reads column
// captions from. createMenus makes the sort actions that LoadSettings checks through
// updateSortMenus. m_tree starts from empty sources until createControls replaces it.
TShoppingListDlg::TShoppingListDlg(TData &data, QWidget *parent)
    : QMainWindow(parent)
    , Toolbar(new TGradientToolbar(this))
    , CBGroupedList(new QCheckBox(QStringLiteral("&Waren gruppiert anzeigen"), this))
    , VTItems(new QTreeView(this))
    , MItemSortierung(new QMenu(QStringLiteral("Sortierung"), this))
    , MenuListe(new QMenu(this))
    , m_data(data)
    , m_tree(std::make_unique<TShoppingTreeModel>(TShoppingSources{}))
    , m_sortGroup(new QActionGroup(this))
{
    MakeSideWindow(*this);
    setObjectName(QStringLiteral("shoppingListDlg"));
    setWindowTitle(QStringLiteral("Einkaufsliste"));
    createControls();
    createMenus();
    // A system clipboard change re-runs UpdateActions.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TShoppingListDlg::UpdateActions);
    // Focus moving to any widget inside this window refreshes the actions; focus elsewhere is
    // ignored.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && now->window() == this)
            UpdateActions();
    });
    m_panels = CreateListStatusPanels(*this);
    LoadSettings();
    RestoreWindowPlacement(*this, UserSettingsFile(), SettingsSection);
    // The window registers itself only after it is fully set up.
    WindowServices().ShoppingList = this;
}

TShoppingListDlg::~TShoppingListDlg()
{
    // The entry is cleared only if it still names this window, so a newer registration is not
    // wiped.
    if (WindowServices().ShoppingList == this)
        WindowServices().ShoppingList = nullptr;
}

void TShoppingListDlg::createControls()
{
    addToolBar(Qt::TopToolBarArea, Toolbar);
    CBGroupedList->setObjectName(QStringLiteral("cbGroupedList"));
    CBGroupedList->setChecked(true);
    CBGroupedList->setStatusTip(QStringLiteral("Die Waren nach Händler und Warengruppe gruppiert anzeigen"));
    Toolbar->addWidget(CBGroupedList);
    connect(CBGroupedList, &QCheckBox::clicked, this, &TShoppingListDlg::CBGroupedListClick);

    VTItems->setObjectName(QStringLiteral("vtItems"));
    VTItems->setStatusTip(QStringLiteral("Die Waren der Einkaufsliste"));
    VTItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    VTItems->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Editing starts by clicking an already selected cell or pressing the platform's edit key; a
    // double click runs the Edit command instead.
    VTItems->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    m_pickLists = std::make_unique<TModelPickLists>(&m_data.ScaleUnits(), &m_data.Foods(), nullptr);
    m_pickLists->SetShortUnitNames(Settings.ShowShortUnitNames);
    // The delegate is parented to the view and draws its pick lists from m_pickLists, which the
    // window owns.
    auto *cells = new TShoppingCellEditor(VTItems, m_pickLists.get());
    cells->SetValuesFromFoods(true);
    cells->SetColumnRange(ColAmount, NumberRange::ShoppingAmount);
    // The unit column limits text to TIngredient::UnitWidth; every other editable column uses
    // TextWidth.
    cells->SetTextWidths([](const QModelIndex &cell) {
        return cell.column() == ColUnit ? TIngredient::UnitWidth : TIngredient::TextWidth;
    });
    VTItems->setItemDelegate(cells);
    connect(cells, &TPropertyEditLink::OnEdited, this, &TShoppingListDlg::ItemCellEdited);
    m_cellTyping = new TCellTypingOffer(this, [this] { return SaveEnabled(); }, [this](bool offered) { SetSaveEnabled(offered); });
    m_cellTyping->Watch(*cells);
    VTItems->setContextMenuPolicy(Qt::CustomContextMenu);
    VTItems->setAllColumnsShowFocus(true);
    VTItems->setUniformRowHeights(true);
    VTItems->setAnimated(false);
    // Replaces the model made from empty sources with one that sees the data module's foods,
    // dealers and units.
    setTree(std::make_unique<TShoppingTreeModel>(sources()));
    QHeaderView *header = VTItems->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setStretchLastSection(false);
    // Column indexes match the entries of DefaultShoppingColumnWidths one to one, up to
    // ShoppingColumnCount.
    for (int column = 0; column < ShoppingColumnCount; ++column)
        header->resizeSection(column, DefaultShoppingColumnWidths[std::size_t(column)]);
    // The columns follow the goods they show, but for those the user sized.
    KeepColumnsFitted(*VTItems, ColName);
    connect(header, &QHeaderView::sectionClicked, this, &TShoppingListDlg::headerClicked);
    VTItems->setAcceptDrops(true);
    VTItems->viewport()->setAcceptDrops(true);
    // The window's own event filter receives the viewport's events, among them those of drag and
    // drop.
    VTItems->viewport()->installEventFilter(this);
    // Expanding or collapsing a row with Shift held applies the same to its sibling rows.
    connect(VTItems, &QTreeView::expanded, this, [this](const QModelIndex &node) { expandSiblings(node, true); });
    connect(VTItems, &QTreeView::collapsed, this, [this](const QModelIndex &node) { expandSiblings(node, false); });
    connect(VTItems, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { MenuListe->popup(VTItems->viewport()->mapToGlobal(position)); });
    setCentralWidget(VTItems);
}

void TShoppingListDlg::createMenus()
{
    MItemSortierung->setObjectName(QStringLiteral("mItemSortierung"));
    MenuListe->setObjectName(QStringLiteral("menuListe"));
    m_sortGroup->setExclusive(true);
    // One checkable sort action per column in an exclusive group. The column number in its data
    // lets updateSortMenus check the active one.
    for (int column = 0; column < ShoppingColumnCount; ++column) {
        auto *action = new QAction(m_tree->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), m_sortGroup);
        action->setObjectName(QStringLiteral("mItemSort%1").arg(column));
        action->setCheckable(true);
        action->setData(column);
        action->setStatusTip(QStringLiteral("Die Liste nach dieser Spalte sortieren"));
        // Choosing a column from the menu always sorts ascending; only the header toggles the
        // direction.
        ConnectActionCommand(action, this, [this, column] { SortBy(column, true); });
        MItemSortierung->addAction(action);
    }
    createActions();
    QMenu *listMenu = menuBar()->addMenu(QStringLiteral("&Einkaufsliste"));
    listMenu->setObjectName(QStringLiteral("mItemEinkaufsliste"));
    listMenu->addActions(actionList({Id::SBClear, Id::SBLoad}));
    MItemNeuOeffnen = listMenu->addMenu(QStringLiteral("Neu öffnen"));
    MItemNeuOeffnen->setObjectName(QStringLiteral("mItemNeuOeffnen"));
    listMenu->addActions(actionList({Id::SBSave, Id::MItemLstSpeichernAls}));
    listMenu->addSeparator();
    listMenu->addActions(actionList({Id::SBPrint, Id::SBDBDealers}));
    listMenu->addMenu(MItemSortierung);
    QMenu *selectMenu = listMenu->addMenu(QStringLiteral("Auswahl"));
    selectMenu->setObjectName(QStringLiteral("mItemAuswahl"));
    const QList<QAction *> selectCommands = actionList({Id::MItemAlles, Id::MItemAlleWaren});
    selectMenu->addActions(selectCommands);
    listMenu->addSeparator();
    listMenu->addAction(m_actions[Id::SBClose]);
    // The history submenu is rebuilt each time the list menu opens.
    connect(listMenu, &QMenu::aboutToShow, this, &TShoppingListDlg::fillFileHistoryMenu);
    // "Ware" and the pop-up offer the same item commands.
    const QList<QAction *> itemCommands =
        actionList({Id::SBEdit, Id::SBDelete, Id::MItemMenge, Id::MItemHaendler, Id::MItemVorrat,
                    Id::MItemRezeptAnzeigen, Id::MItemInLebensmitteltabelle, Id::MItemAlsFavorit, Id::SBFavorites});
    const QList<QAction *> clipboardCommands = actionList({Id::MItemKopieren, Id::MItemAusschneiden, Id::MItemEinfuegen});
    QMenu *itemMenu = menuBar()->addMenu(QStringLiteral("&Ware"));
    itemMenu->setObjectName(QStringLiteral("mItemWare"));
    itemMenu->addAction(m_actions[Id::SBAdd]);
    QMenu *addMenu = itemMenu->addMenu(QStringLiteral("Hinzufügen"));
    addMenu->setObjectName(QStringLiteral("mItemHinzufuegen"));
    addMenu->addActions(
        actionList({Id::MItemAktuellesRezept, Id::MItemMarkierteLebensmittel, Id::MItemFehlendeVorraete}));
    itemMenu->addActions(itemCommands);
    QMenu *editMenu = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    editMenu->setObjectName(QStringLiteral("mItemBearbeiten"));
    editMenu->addActions(clipboardCommands);
    QMenu *viewMenu = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    viewMenu->setObjectName(QStringLiteral("mItemAnsicht"));
    viewMenu->addActions(actionList({Id::MItemLebensmitteltabelle, Id::MItemLebensmittelvorraete, Id::MItemKuerzel}));
    MenuHilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    MenuHilfe->setObjectName(QStringLiteral("mItemHilfe"));
    MenuHilfe->addAction(m_actions[Id::SBHelp]);
    // The pop-up holds the same QAction objects as the menu bar, so UpdateActions governs both at
    // once.
    MenuListe->addAction(m_actions[Id::SBAdd]);
    QMenu *popupAdd = MenuListe->addMenu(QStringLiteral("Hinzufügen"));
    popupAdd->setObjectName(QStringLiteral("mItemPopupHinzufuegen"));
    // The popup names the foods as the food table's current ones.
    popupAdd->addActions({m_actions[Id::MItemAktuellesRezept],
                          MakeCaptionTwin(*m_actions[Id::MItemMarkierteLebensmittel], "MItemListeAktuellesLebensmittel",
                                          QStringLiteral("Aktuelles Lebensmittel")),
                          m_actions[Id::MItemFehlendeVorraete]});
    MenuListe->addActions(itemCommands);
    MenuListe->addSeparator();
    MenuListe->addActions(clipboardCommands);
    MenuListe->addSeparator();
    MenuListe->addAction(m_actions[Id::SBPrint]);
    QMenu *popupSelect = MenuListe->addMenu(QStringLiteral("Auswahl"));
    popupSelect->setObjectName(QStringLiteral("mItemPopupAuswahl"));
    popupSelect->addActions(selectCommands);
    QMenu *popupSort = MenuListe->addMenu(QStringLiteral("Sortierung"));
    popupSort->setObjectName(QStringLiteral("mItemPopupSortierung"));
    popupSort->addActions(m_sortGroup->actions());
}

TShoppingSources TShoppingListDlg::sources() const
{
    TShoppingSources result;
    result.Foods = &m_data.Foods();
    result.Dealers = &m_data.Dealers();
    result.ScaleUnits = &m_data.ScaleUnits();
    result.UnitsLoaded = UnitsLoaded;
    result.ShortUnitNames = Settings.ShowShortUnitNames;
    // listImages puts the default images first and the food group symbols after them, so group
    // images start at this count.
    result.DefaultImageCount = int(m_data.ILDefault().size());
    result.InfoBackground = QApplication::palette().color(QPalette::ToolTipBase);
    return result;
}

QList<QImage> TShoppingListDlg::listImages() const
{
    QList<QImage> images = m_data.ILDefault();
    const TFoodGroupList &groups = m_data.FoodGroups();
    for (int i = 0; i < groups.Count(); ++i)
        images.append(FoodGroupSymbol(*groups.Items(i)));
    return images;
}

void TShoppingListDlg::setTree(std::unique_ptr<TShoppingTreeModel> tree)
{
    // setModel creates a new selection model and does not delete the old one, hence the explicit
    // delete.
    QItemSelectionModel *oldSelection = VTItems->selectionModel();
    VTItems->setModel(tree.get());
    delete oldSelection;
    // The old model is freed only after the view points to the new one, so the view never holds a
    // destroyed model.
    m_tree = std::move(tree);
    // Every swap brings a new selection model; the old connections went with the deleted one, so
    // they are made again here.
    connect(VTItems->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TShoppingListDlg::UpdateActions);
    connect(VTItems->selectionModel(), &QItemSelectionModel::currentChanged, this, &TShoppingListDlg::UpdateActions);
}

void TShoppingListDlg::FillList(const TIngredientList &items)
{
    // A fresh model filled before the view sees it: one reset instead of a
    // layout pass per row.
    auto tree = std::make_unique<TShoppingTreeModel>(sources());
    tree->SetGrouped(CBGroupedList->isChecked());
    tree->SetImages(listImages());
    tree->Fill(items);
    // Sorting happens before the swap, so the view shows the sorted order in its first layout.
    tree->Sort(m_sortColumn, m_sortAscending);
    setTree(std::move(tree));
    // A fresh model comes collapsed, so every branch is opened again.
    VTItems->expandAll();
    ComputeTotal();
    UpdateActions();
}

QModelIndex TShoppingListDlg::AddItemNode(const TIngredient &item)
{
    const QModelIndex node = m_tree->AddItemNode(item);
    // Every ancestor is expanded so the new item is visible even under a collapsed dealer or
    // group.
    for (QModelIndex parent = node.parent(); parent.isValid(); parent = parent.parent())
        VTItems->expand(parent);
    ComputeTotal();
    return node;
}

void TShoppingListDlg::FocusItem(const TIngredient &item)
{
    const QModelIndex node = m_tree->FindItemNode(item);
    if (!node.isValid())
        return;
    // ClearAndSelect replaces the selection with this row, so several calls leave only the last
    // item selected.
    VTItems->selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    VTItems->scrollTo(node);
}

void TShoppingListDlg::ComputeTotal()
{
    m_tree->ComputeTotal();
    SetStatusText(0, ShoppingCountText(m_tree->ItemCount()));
    SetStatusText(1, TotalPriceText(m_tree->Total()));
}

void TShoppingListDlg::GetListText(QStringList &lines, bool onlyMarked, bool withPrices) const
{
    // A 1×1 image gives PadToWidth a painter whose font metrics measure text. Each line is padded
    // with spaces to PriceColumnPixels before its price.
    QImage canvasImage(1, 1, QImage::Format_RGB32);
    QPainter canvas(&canvasImage);
    lines = m_tree->ListText(onlyMarked, withPrices, [&canvas](const QString &line) {
        QString padded;
        PadToWidth(line, QLatin1Char(' '), PriceColumnPixels, padded, canvas);
        return padded;
    });
}

void TShoppingListDlg::CBGroupedListClick()
{
    // The view settings change before the refill, so the new model is shown with the matching
    // columns and decoration.
    applyView();
    FillList(m_data.ShoppingList());
}

void TShoppingListDlg::applyView()
{
    const bool grouped = CBGroupedList->isChecked();
    VTItems->setRootIsDecorated(grouped);
    VTItems->setItemsExpandable(grouped);
    // The grouped tree shows dealer and group as branches, so their columns are hidden. The flat
    // list shows them as columns and puts the tree decoration on the dealer column.
    VTItems->setColumnHidden(ColDealer, grouped);
    VTItems->setColumnHidden(ColGroup, grouped);
    VTItems->setTreePosition(grouped ? ColName : ColDealer);
}

void TShoppingListDlg::SetSaveEnabled(bool enabled)
{
    m_saveEnabled = enabled;
    m_actions[Id::SBSave]->setEnabled(enabled);
}

void TShoppingListDlg::RepaintItems()
{
    VTItems->viewport()->update();
}

void TShoppingListDlg::UpdateCaption()
{
    setWindowTitle(ShoppingListCaption(m_data.ShoppingListFileName(), m_saveEnabled));
}

void TShoppingListDlg::SetStatusText(int panel, const QString &text)
{
    // Panel numbers outside the panel count are ignored here and read as an empty text by
    // StatusText.
    if (panel >= 0 && panel < StatusPanelCount)
        m_panels[std::size_t(panel)]->setText(text);
}

QString TShoppingListDlg::StatusText(int panel) const
{
    return panel >= 0 && panel < StatusPanelCount ? m_panels[std::size_t(panel)]->text() : QString();
}

void TShoppingListDlg::SortBy(int column, bool ascending)
{
    m_sortColumn = column;
    m_sortAscending = ascending;
    m_tree->Sort(m_sortColumn, m_sortAscending);
    updateSortMenus();
}

void TShoppingListDlg::headerClicked(int column)
{
    // Clicking the sorted column flips its direction; any other column starts ascending.
    SortBy(column, column == m_sortColumn ? !m_sortAscending : true);
}

void TShoppingListDlg::updateSortMenus()
{
    // Keeps the header indicator and the checked sort action in step with the stored sort. A
    // column of -1 leaves every menu entry unchecked.
    VTItems->header()->setSortIndicator(m_sortColumn, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    for (QAction *action : m_sortGroup->actions())
        action->setChecked(action->data().toInt() == m_sortColumn);
}

void TShoppingListDlg::expandSiblings(const QModelIndex &node, bool expand)
{
    // Setting a sibling's expansion emits expanded or collapsed again, which re-enters this slot.
    // The flag stops that recursion. Only Shift triggers it, and item rows are ignored.
    if (m_expandingSiblings || !(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) || IsShoppingItemNode(node))
        return;
    m_expandingSiblings = true;
    const QModelIndex parent = node.parent();
    for (int row = 0; row < m_tree->rowCount(parent); ++row) {
        const QModelIndex sibling = m_tree->index(row, 0, parent);
        if (!IsShoppingItemNode(sibling))
            VTItems->setExpanded(sibling, expand);
    }
    m_expandingSiblings = false;
}

void TShoppingListDlg::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore from minimized, and
    // leave the list as it is. Only a show the program asks for rebuilds it.
    if (event->spontaneous())
        return;
    CBGroupedListClick();
    // Save starts enabled exactly when the data module's list has unsaved changes.
    SetSaveEnabled(m_data.ShoppingList().Modified());
    UpdateCaption();
    // The open list's file moves to the top of the history, which keeps at most FileHistoryCount
    // entries.
    if (!m_data.ShoppingListFileName().isEmpty())
        AddToMRUList(m_data.ShoppingListFileName(), m_fileHistory, FileHistoryCount, true);
    m_data.ClipboardChange();
}

void TShoppingListDlg::closeEvent(QCloseEvent *event)
{
    // Unsaved changes stay in the data module; the main window asks about them at the end.
    EndOpenCellEdit(*VTItems);
    WriteSettingsOnClose(*this, [this] { SaveSettings(); });
    event->accept();
    WindowClosed(*this);
}

void TShoppingListDlg::keyPressEvent(QKeyEvent *event)
{
    // Keys HandleListWindowKey leaves unhandled go on to the main window's default handling.
    if (!HandleListWindowKey(*this, *event, QStringLiteral("Dlg_ShoppingList")))
        QMainWindow::keyPressEvent(event);
}

// The recipe, the food table and the settings may have changed while the user was elsewhere.
void TShoppingListDlg::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Only becoming active refreshes the actions; losing activation does not.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        UpdateActions();
}

void TShoppingListDlg::LoadSettings()
{
    TIniList ini;
    const QString file = UserSettingsFile();
    // With no settings file, or one that fails to load, the defaults stay. The sort menus are
    // synced either way.
    if (QFileInfo(file).isFile() && ini.LoadFromFile(file)) {
        ReadUserColumnWidths(*VTItems, ini, SettingsSection, ShoppingColumnWidthKey);
        const auto column = ini.ReadInteger(SettingsSection, SortColumnKey, DefaultSortColumn);
        // A stored column outside the range is pulled in. With 8 columns, 12 becomes 7 and -5
        // becomes -1, which means no sort column.
        m_sortColumn = int(std::clamp<std::int64_t>(column, -1, ShoppingColumnCount - 1));
        m_sortAscending = ini.ReadBool(SettingsSection, SortAscendingKey, true);
        CBGroupedList->setChecked(ini.ReadBool(SettingsSection, GroupedKey, true));
        m_fileHistory = ReadFileHistory(ini, ShoppingHistorySection, FileHistoryCount);
    }
    updateSortMenus();
}

void TShoppingListDlg::SaveSettings() const
{
    TIniList ini;
    const QString file = UserSettingsFile();
    // An existing file that fails to load is not overwritten, so the other windows' sections in it
    // are kept; a missing file starts empty.
    if (QFileInfo(file).isFile() && !ini.LoadFromFile(file))
        return;
    WriteUserColumnWidths(*VTItems, ini, SettingsSection, ShoppingColumnWidthKey);
    ini.WriteInteger(SettingsSection, SortColumnKey, m_sortColumn);
    ini.WriteBool(SettingsSection, SortAscendingKey, m_sortAscending);
    ini.WriteBool(SettingsSection, GroupedKey, CBGroupedList->isChecked());
    SaveWindowPlacement(*this, ini, SettingsSection);
    WriteFileHistory(ini, ShoppingHistorySection, m_fileHistory);
    // The settings folder is created if needed, so saving works on a first run.
    QDir().mkpath(QFileInfo(file).path());
    ini.SetUtf8(true);
    ini.SaveToFile(file);
}
