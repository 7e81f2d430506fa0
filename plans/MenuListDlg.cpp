/*
 * Builds the meal-plan window: toolbars, portions spin box and tree view. It owns the tree model
 * and painter, and keeps the status panels, caption, save action and total price in step with
 * m_data's MenuList. FillList is the path that rebuilds: it hands a freshly filled model to
 * setTree, which reconnects the selection signals, then refreshes actions, caption, counts and
 * price. Selection changes flow through selectionChanged into level keeping, the target day, the
 * actions and the recipe viewer. Portions, column widths and file history load from the user
 * settings file during construction and are written back on close.
 */
#include "plans/MenuListDlg.h"

#include "controls/ColumnFit.h"
#include "controls/GradientToolbar.h"
#include "controls/OutOfMemoryGuard.h"
#include "controls/PlainText.h"
#include "controls/RangeSpinBox.h"
#include "controls/SideWindow.h"
#include "controls/WindowLifetime.h"
#include "controls/WindowPlacement.h"
#include "model/MenuList.h"
#include "plans/DocumentBuilder.h"
#include "plans/ListWindowParts.h"
#include "plans/MenuListDelegate.h"
#include "store/Data.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/RecentFiles.h"
#include "util/SlotToggle.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeView>

#include <algorithm>

namespace {

const QString MenuSection = QStringLiteral("MenuDlg");
const QString HistorySection = QStringLiteral("MenuFileHistory");
const QString PortionsKey = QStringLiteral("NumPortions");
const QString ColumnWidthKey = QStringLiteral("ListColumnWidth");
constexpr int DefaultPortions = 4;
// One default width per column index; the picture column keeps its width because it is fixed.
constexpr std::array<int, MenuColumnCount> DefaultColumnWidths{140, 150, 128};

} // namespace

TMenuListDlg::TMenuListDlg(TData &data, QWidget *parent)
    : QMainWindow(parent)
    , Toolbar(new TGradientToolbar(this))
    , PortionsBar(new TGradientToolbar(this))
    , VTMenus(new TMenuTreeView(this))
    , Label1(new TPlainLabel(QStringLiteral("Anzahl Portionen pro Menü:"), this))
    , SENumPortions(new TRangeSpinBox(NumberRange::RecipePortions, this))
    , m_data(data)
    , m_tree(std::make_unique<TMenuTreeModel>())
    , m_painter(data.MenuList())
{
    MakeSideWindow(*this);
    setObjectName(QStringLiteral("menuListDlg"));
    setWindowTitle(QStringLiteral("Speiseplan"));
    // The actions must exist before the controls and menus that use them.
    createActions();
    createControls();
    createMenus();
    m_panels = CreateListStatusPanels(*this);
    // Copy and cut share one handler; the flag selects cutting.
    ConnectCommand(Id::MItemBeaKopieren, [this] { MItemBeaKopierenClick(false); });
    ConnectCommand(Id::MItemBeaAusschneiden, [this] { MItemBeaKopierenClick(true); });
    ConnectCommand(Id::MItemBeaEinfuegen, [this] { MItemBeaEinfuegenClick(); });
    ConnectCommand(Id::SBAddToShoppingList, [this] { MItemMenZurEinkaufslisteClick(); });
    // The actions are refreshed whenever the clipboard content changes.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TMenuListDlg::UpdateActions);
    // Focus moves count only when the newly focused widget lies in this window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && now->window() == this)
            UpdateActions();
    });
    // The buttons for the viewer and the shopping list follow those windows' toggles.
    FollowSlotToggle(*m_actions[Id::SBAnsRecipe], RecipeSlots().RecipeTextToggle);
    FollowSlotToggle(*m_actions[Id::SBAnsShoppingList], PlanSlots().ShoppingListToggle);
    // Settings load after the controls exist, since they set the spin box and the column widths.
    LoadSettings();
    RestoreWindowPlacement(*this, UserSettingsFile(), MenuSection);
    // The window registers itself last, once it is fully built.
    WindowServices().MealPlan = this;
}

TMenuListDlg::~TMenuListDlg()
{
    // The box loses the focus as the window goes: that finishes no editing here.
    SENumPortions->blockSignals(true);
    // Only this window's own registration is cleared, so a newer one is kept.
    if (WindowServices().MealPlan == this)
        WindowServices().MealPlan = nullptr;
}

void TMenuListDlg::createControls()
{
    addToolBar(Qt::TopToolBarArea, Toolbar);
    createToolbar();
    Label1->setObjectName(QStringLiteral("label1"));
    SENumPortions->setObjectName(QStringLiteral("seNumPortions"));
    // This default is set before valueChanged is connected, so it reaches neither m_portions nor
    // the price.
    SENumPortions->setValue(DefaultPortions);
    // The plan counts with a number once it is confirmed: the digits on the way
    // to a refused text ("1" of "1 1/2") change nothing.
    SENumPortions->setKeyboardTracking(false);
    SENumPortions->setStatusTip(QStringLiteral("Anzahl Portionen für alle Menüs im Speiseplan"));
    addToolBarBreak();
    addToolBar(Qt::TopToolBarArea, PortionsBar);
    PortionsBar->setObjectName(QStringLiteral("portionsBar"));
    auto *portions = new QWidget(PortionsBar);
    auto *portionsLayout = new QHBoxLayout(portions);
    portionsLayout->setContentsMargins(8, 0, 8, 0);
    portionsLayout->addWidget(Label1);
    portionsLayout->addWidget(SENumPortions);
    PortionsBar->addWidget(portions);
    connect(SENumPortions, &QSpinBox::valueChanged, this, [this](int portions) {
        // A number beyond the range counts only once it is refused or corrected.
        if (portions < NumberRange::RecipePortions.Min || portions > NumberRange::RecipePortions.Max)
            return;
        // Every accepted value recomputes the price and repaints.
        m_portions = portions;
        portionsChanged();
    });
    // No OK holds a typed text back: a refused one gives the box the portions the plan counts with.
    SENumPortions->RefuseWhenLeft();

    VTMenus->setObjectName(QStringLiteral("vtMenus"));
    VTMenus->setStatusTip(QStringLiteral("Der Speiseplan"));
    VTMenus->setSelectionBehavior(QAbstractItemView::SelectRows);
    VTMenus->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VTMenus->setContextMenuPolicy(Qt::CustomContextMenu);
    VTMenus->setAllColumnsShowFocus(true);
    VTMenus->setAnimated(false);
    VTMenus->setItemDelegate(
        new TMenuListDelegate(m_painter, [this] { return PaintStyle(); }, VTMenus));
    VTMenus->PrepareDrag = [this] { return prepareDrag(); };
    VTMenus->MayDrop = [this](TMenuDragSource source, const QModelIndex &target) { return MayDrop(source, target); };
    VTMenus->Drop = [this](TMenuDragSource source, const QModelIndex &target) { DropOnMenus(source, target); };
    connect(VTMenus, &TMenuTreeView::EditRequested, this, [this] {
        // The edit request is ignored while the edit action is disabled.
        if (m_actions[Id::SBEdit]->isEnabled())
            MItemMenBearbeitenClick();
    });
    connect(VTMenus, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { MenuListe->popup(VTMenus->viewport()->mapToGlobal(position)); });
    // The view gets its first model here, which also connects the selection signals; the model
    // made in the member initializer is replaced.
    setTree(std::make_unique<TMenuTreeModel>());
    QHeaderView *header = VTMenus->header();
    header->setSectionsMovable(true);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(ColPicture, QHeaderView::Fixed);
    for (int column = 0; column < MenuColumnCount; ++column)
        header->resizeSection(column, DefaultColumnWidths[std::size_t(column)]);
    // The columns follow the plan they show, but for those the user sized.
    KeepColumnsFitted(*VTMenus, ColDish);
    setCentralWidget(VTMenus);
}

void TMenuListDlg::setTree(std::unique_ptr<TMenuTreeModel> tree)
{
    // setModel creates a new selection model and leaves the old one to the caller, so it is
    // deleted here.
    QItemSelectionModel *oldSelection = VTMenus->selectionModel();
    VTMenus->setModel(tree.get());
    delete oldSelection;
    // The old model is freed only after the view has moved to the new one.
    m_tree = std::move(tree);
    // The signals must be connected again, because the selection model is new each time.
    connect(VTMenus->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TMenuListDlg::selectionChanged);
    connect(VTMenus->selectionModel(), &QItemSelectionModel::currentChanged, this, &TMenuListDlg::UpdateActions);
}

void TMenuListDlg::FillList(const TMenuList &list)
{
    // A fresh model filled before the view sees it: one reset instead of a
    // layout pass per row.
    auto tree = std::make_unique<TMenuTreeModel>();
    tree->Fill(list, Settings.Current_FileName);
    setTree(std::move(tree));
    VTMenus->expandAll();
    // Pictures no longer used by the new tree are released from the painter.
    m_painter.DropUnusedPictures();
    UpdateActions();
    UpdateCaption();
    SetStatusText(0, MenuCountText(CountMenus(false), CountDays(false)));
    // The new tree may hold other recipes, so the price is recomputed.
    portionsChanged();
}

void TMenuListDlg::OpenPlanFile(const QString &fileName)
{
    // The file name is stored even when opening fails.
    Settings.Menulist_FileName = fileName;
    bool outOfMemory = false;
    const TFileResult result = m_data.OpenMenuPlanFile(fileName, &outOfMemory);
    // The list is refilled even after a failed read, so whatever the data module now holds is
    // shown.
    FillList(m_data.MenuList());
    if (result != TFileResult::Success) {
        PromptService().Message(TMsgKind::Error, ReadStoppedText(ReadErrorText(fileName), outOfMemory),
                                TMsgButton::OK);
        return;
    }
    // Only a file that opened without error enters the recent-files list.
    AddToMRUList(fileName, m_fileHistory, FileHistoryCount, true);
}

void TMenuListDlg::UpdateCaption()
{
    setWindowTitle(MealPlanCaption(m_data.MenuListFileName(), SaveEnabled()));
}

void TMenuListDlg::SetSaveEnabled(bool enabled)
{
    // The save action's enabled state doubles as the plan's modified flag, which the caption reads
    // back.
    m_actions[Id::SBSave]->setEnabled(enabled);
}

bool TMenuListDlg::SaveEnabled() const
{
    return m_actions[Id::SBSave]->isEnabled();
}

void TMenuListDlg::SetStatusText(int panel, const QString &text)
{
    // An out-of-range panel index is ignored; StatusText then returns an empty string.
    if (panel >= 0 && panel < StatusPanelCount)
        m_panels[std::size_t(panel)]->setText(text);
}

QString TMenuListDlg::StatusText(int panel) const
{
    return panel >= 0 && panel < StatusPanelCount ? m_panels[std::size_t(panel)]->text() : QString();
}

const QAbstractItemModel *TMenuListDlg::MenuTree() const
{
    return m_tree.get();
}

bool TMenuListDlg::hasSelection() const
{
    return VTMenus->selectionModel()->hasSelection();
}

std::vector<QModelIndex> TMenuListDlg::nodes(bool selectedOnly) const
{
    std::vector<QModelIndex> all = m_tree->AllNodes();
    if (selectedOnly) {
        const QItemSelectionModel &selection = *VTMenus->selectionModel();
        // A node counts as selected when its row is selected under its own parent, whichever
        // column was clicked.
        std::erase_if(all, [&selection](const QModelIndex &node) { return !selection.isRowSelected(node.row(), node.parent()); });
    }
    return all;
}

int TMenuListDlg::CollectRecipes(std::vector<TRecipe *> &list, bool selectedOnly) const
{
    // With nothing selected, selectedOnly is dropped and every node is collected.
    return ::CollectRecipes(nodes(selectedOnly && hasSelection()), m_data.MenuList(), list);
}

std::int32_t TMenuListDlg::GetSelectedDay() const
{
    const std::vector<QModelIndex> selected = nodes(true);
    // An empty selection yields NoDay.
    return selected.empty() ? NoDay : DayOfNode(selected.front());
}

QModelIndex TMenuListDlg::FindDayNode(std::int32_t day) const
{
    return m_tree->FindDayNode(day);
}

QModelIndex TMenuListDlg::FindEntryNode(const TMenuListItem &entry) const
{
    return m_tree->FindEntryNode(entry);
}

void TMenuListDlg::focusNode(const QModelIndex &node)
{
    // A node not found after a rebuild comes back invalid and leaves the selection unchanged.
    if (!node.isValid())
        return;
    VTMenus->selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    VTMenus->scrollTo(node);
}

void TMenuListDlg::FocusDay(std::int32_t day)
{
    focusNode(FindDayNode(day));
}

void TMenuListDlg::FocusEntry(const TMenuListItem &entry)
{
    focusNode(FindEntryNode(entry));
}

int TMenuListDlg::CountDays(bool selectedOnly) const
{
    return ::CountDays(nodes(selectedOnly));
}

int TMenuListDlg::CountMenus(bool selectedOnly) const
{
    return ::CountMenus(nodes(selectedOnly), m_data.MenuList());
}

int TMenuListDlg::CountEntryNodes(bool selectedOnly) const
{
    return ::CountEntryNodes(nodes(selectedOnly));
}

void TMenuListDlg::ComputeTotalPrice()
{
    m_priceKnown = true;
    // The price always covers all nodes, not the selection, for the current portions.
    m_totalPrice = ::TotalPrice(nodes(false), m_data.MenuList(), m_portions);
}

void TMenuListDlg::portionsChanged()
{
    // The price lines depend on the portions.
    VTMenus->viewport()->update();
    ComputeTotalPrice();
    SetStatusText(1, TotalPriceText(m_totalPrice));
}

TPlanSource TMenuListDlg::PlanSource()
{
    // TreeWidth is the viewport width at the moment of the call.
    return TPlanSource{
        .Tree = &Tree(), .Painter = &m_painter, .Style = PaintStyle(), .TreeWidth = VTMenus->viewport()->width()};
}

QFont TMenuListDlg::TreeFont() const
{
    return VTMenus->font();
}

QModelIndexList TMenuListDlg::SelectedRows() const
{
    return VTMenus->selectionModel()->selectedRows();
}

int TMenuListDlg::NumPortions() const
{
    return m_portions;
}

TMenuPaintStyle TMenuListDlg::PaintStyle() const
{
    // The style from the settings is completed with the view's font, focus, indentation and
    // current header widths.
    TMenuPaintStyle style = MenuPaintStyleFromSettings(m_portions);
    style.FontSize = VTMenus->font().pointSize();
    style.FontName = VTMenus->font().family();
    style.Focused = VTMenus->hasFocus();
    style.Indent = VTMenus->indentation();
    for (int column = 0; column < MenuColumnCount; ++column)
        style.ColumnWidths[std::size_t(column)] = VTMenus->header()->sectionSize(column);
    return style;
}

void TMenuListDlg::PaintDayBlock(const QModelIndex &day, QPainter &canvas, const QRect &rect, int fontSize,
                                 const QString &fontName)
{
    // Only the font is taken from the caller; everything else stays the window's current style.
    TMenuPaintStyle style = PaintStyle();
    style.FontSize = fontSize;
    style.FontName = fontName;
    m_painter.PaintDayBlock(*m_tree, day, canvas, rect, style);
}

void TMenuListDlg::selectionChanged()
{
    // The level is corrected first, so the later steps see the final selection.
    keepSelectionOnOneLevel();
    focusChanged();
    UpdateActions();
    followSelectionWithViewer();
}

void TMenuListDlg::keepSelectionOnOneLevel()
{
    // This is skipped while SelectNodes selects both levels at once.
    if (!m_selectingAll)
        m_selectionLevel.Keep(*VTMenus->selectionModel());
}

void TMenuListDlg::focusChanged()
{
    const std::vector<QModelIndex> selected = nodes(true);
    // The target day follows only a single selected node; a multiple selection keeps the earlier
    // day.
    if (selected.size() == 1)
        m_targetDay = DayOfNode(selected.front());
}

void TMenuListDlg::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A show coming from the window system rebuilds nothing; only a show requested by the program
    // refills the list.
    if (event->spontaneous())
        return;
    FillList(m_data.MenuList());
    // The save action starts out matching the plan's modified state.
    SetSaveEnabled(m_data.MenuList().Modified());
    UpdateCaption();
    if (!m_data.MenuListFileName().isEmpty())
        AddToMRUList(m_data.MenuListFileName(), m_fileHistory, FileHistoryCount, true);
    m_data.ClipboardChange();
}

void TMenuListDlg::closeEvent(QCloseEvent *event)
{
    // Unsaved plan changes stay in the data module; the main window asks about them at the end.
    WriteSettingsOnClose(*this, [this] { SaveSettings(); });
    // The close is never refused here.
    event->accept();
    WindowClosed(*this);
}

void TMenuListDlg::keyPressEvent(QKeyEvent *event)
{
    // The shared list-window keys come first; unhandled keys reach QMainWindow.
    if (!HandleListWindowKey(*this, *event, QStringLiteral("Dlg_MenuList")))
        QMainWindow::keyPressEvent(event);
}

bool TMenuListDlg::event(QEvent *event)
{
    // Activating the window refreshes the target day and the actions.
    if (event->type() == QEvent::WindowActivate) {
        focusChanged();
        // The shopping list and the recipe viewer may have come or gone meanwhile.
        UpdateActions();
    }
    return QMainWindow::event(event);
}

void TMenuListDlg::LoadSettings()
{
    TIniList ini;
    const QString file = UserSettingsFile();
    // A missing or unreadable settings file leaves the defaults as they are.
    if (!QFileInfo(file).isFile() || !ini.LoadFromFile(file))
        return;
    // The stored value is clamped in 64 bits before the int cast, so a stored 0, for example,
    // becomes RecipePortions.Min; setting it fires valueChanged and updates m_portions.
    SENumPortions->setValue(int(std::clamp<std::int64_t>(ini.ReadInteger(MenuSection, PortionsKey, DefaultPortions),
                                                         std::int64_t(NumberRange::RecipePortions.Min),
                                                         std::int64_t(NumberRange::RecipePortions.Max))));
    ReadUserColumnWidths(*VTMenus, ini, MenuSection, ColumnWidthKey);
    m_fileHistory = ReadFileHistory(ini, HistorySection, FileHistoryCount);
}

void TMenuListDlg::SaveSettings() const
{
    TIniList ini;
    const QString file = UserSettingsFile();
    // An existing file that cannot be read is left alone rather than overwritten with only this
    // window's keys; a missing file starts empty.
    if (QFileInfo(file).isFile() && !ini.LoadFromFile(file))
        return;
    ini.WriteInteger(MenuSection, PortionsKey, m_portions);
    WriteUserColumnWidths(*VTMenus, ini, MenuSection, ColumnWidthKey);
    SaveWindowPlacement(*this, ini, MenuSection);
    WriteFileHistory(ini, HistorySection, m_fileHistory);
    // The settings folder is created first, in case it does not exist yet.
    QDir().mkpath(QFileInfo(file).path());
    ini.SetUtf8(true);
    ini.SaveToFile(file);
}
