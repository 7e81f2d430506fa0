/*
 * Builds the tips and tricks window: a tree of groups and tips beside a rich-text editor, with a
 * menu bar, toolbar and two context menus all driven by one table of actions, plus a status bar
 * with the tip count. The constructor connects tree, editor, clipboard and model signals to
 * focusChanged, UpdateActions and the modified flag. It then reads layout, sort and recent files
 * from the user settings file and opens the remembered file. The window registers itself in
 * s_instance so the window slots can list and copy tips for printing and export. Closing asks to
 * save and writes the settings back.
 */
#include "TippsTricksDlg.h"

#include "app/TipsTreeModel.h"
#include "app/TipsTreeView.h"
#include "controls/ColorRoutines.h"
#include "controls/ColumnFit.h"
#include "controls/CommandDialog.h"
#include "controls/CompactRowDelegate.h"
#include "controls/DialogOwner.h"
#include "controls/GradientToolbar.h"
#include "controls/HelpRouter.h"
#include "controls/MenuFilling.h"
#include "controls/OutOfMemoryGuard.h"
#include "controls/PlainText.h"
#include "controls/QZGradient.h"
#include "controls/RichTextBox.h"
#include "controls/StatusHints.h"
#include "controls/WindowPlacement.h"
#include "store/Data.h"
#include "store/TipsTextBlock.h"
#include "util/FileReadState.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/RecentFiles.h"
#include "util/Settings.h"
#include "util/WindowServices.h"
#include "util/WindowSlots.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The open window, or null. It is set last in the constructor and cleared only by the window that
// set it.
TTippsTricksDlg *s_instance = nullptr;

const QString SettingsSection = QStringLiteral("TippsTricksDlg");
const QString HistorySection = QStringLiteral("TippsFileHistory");
// The tree width used when the settings hold none; showEvent may then widen it.
constexpr int DesignedTreeWidth = 260;
// The date column is wider than the classic 80 pixels: Linux fonts run wider.
constexpr int MinimumTreeWidth = 50;


}

TTippsTricksDlg::TTippsTricksDlg(TData &data, QWidget *opener)
    : QDialog(opener)
    , Toolbar(new TGradientToolbar(this))
    , Splitter(new QSplitter(this))
    , VTTipps(new TTipsTreeView(Splitter))
    , REText(new TRichTextBox(Splitter))
    , StatusPanel(new TPlainLabel(this))
    , m_data(data)
    , m_model(std::make_unique<TTipsTreeModel>())
    , m_textBlock(std::make_unique<TTipsTextBlock>())
    , m_nameDialog(TippNameDialogOn(this))
{
    setObjectName(QStringLiteral("tippsTricksDlg"));
    setWindowModality(Qt::WindowModal);
    setSizeGripEnabled(true);
    resize(880, 540);

    VTTipps->setObjectName(QStringLiteral("vtTipps"));
    VTTipps->setModel(m_model.get());
    // Extended row selection lets many tips be deleted, dragged or selected at once.
    VTTipps->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VTTipps->setSelectionBehavior(QAbstractItemView::SelectRows);
    VTTipps->setUniformRowHeights(true);
    VTTipps->setItemDelegate(new TCompactRowDelegate(VTTipps));
    VTTipps->setAnimated(false);
    // Names change only through the rename command, never by editing in place.
    VTTipps->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VTTipps->header()->setSectionsClickable(true);
    VTTipps->header()->setSortIndicatorShown(true);
    VTTipps->header()->setStretchLastSection(false);
    VTTipps->setMinimumWidth(MinimumTreeWidth);
    // The names and dates show whole, but for a column the user sized.
    KeepColumnsFitted(*VTTipps, 0);
    // A drag starts only when the first selected row is a tip.
    VTTipps->MayStartDrag = [this] {
        const QModelIndexList rows = VTTipps->selectionModel()->selectedRows();
        return !rows.isEmpty() && TTipsTreeModel::IsTip(rows.first());
    };
    VTTipps->MayDrop = [this](const QModelIndex &target) { return MayDropTips(target); };
    VTTipps->Drop = [this](const QModelIndex &target) { DropTips(target); };

    REText->setObjectName(QStringLiteral("reText"));
    REText->setAcceptRichText(true);
    REText->setReadOnly(true);

    Splitter->setObjectName(QStringLiteral("splitter"));
    Splitter->setChildrenCollapsible(false);
    // The editor takes any extra width when the window grows.
    Splitter->setStretchFactor(1, 1);
    Splitter->handle(1)->setStatusTip(QStringLiteral("Trenner mit der Maus verschieben"));

    auto *statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->setSizeGripEnabled(false);
    StatusPanel->setObjectName(QStringLiteral("statusPanel0"));
    StatusPanel->setMinimumWidth(120);
    statusBar->addWidget(StatusPanel);
    auto *hintPanel = new TPlainLabel(statusBar);
    hintPanel->setObjectName(QStringLiteral("statusPanel1"));
    statusBar->addWidget(hintPanel, 1);

    // Actions come first because the menus and the toolbar look them up in m_actions.
    CreateActions();
    QMenuBar *menuBar = CreateMenus();
    CreateToolbar();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(Toolbar);
    layout->addWidget(Splitter, 1);
    layout->addWidget(statusBar);

    // Every change of the current row goes through focusChanged, which stores the outgoing body
    // and loads the next one.
    connect(VTTipps->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { focusChanged(current); });
    connect(VTTipps->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TTippsTricksDlg::UpdateActions);
    // A double click renames only where the command is enabled, that is, with exactly one row
    // selected.
    connect(VTTipps, &QTreeView::doubleClicked, this, [this] {
        if (Action(TTipsAction::MItemTippUmbenennen)->isEnabled())
            RenameNode();
    });
    connect(VTTipps->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Clicking the sorted column flips its direction, and another column starts ascending.
        // Sorted by date ascending, a click on the date header gives descending, while a click on
        // the name header gives ascending.
        const bool ascending = column == m_sortColumn ? !m_sortAscending : true;
        SortBy(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    });
    const auto expandSiblings = [this](const QModelIndex &index, bool expand) {
        // With Shift held, opening or closing a group does the same to all its sibling groups.
        // m_expanding stops the setExpanded calls below from repeating this for each sibling.
        if (m_expanding || !(QApplication::keyboardModifiers() & Qt::ShiftModifier))
            return;
        m_expanding = true;
        for (int row = 0; row < m_model->rowCount(index.parent()); ++row) {
            const QModelIndex sibling = m_model->index(row, 0, index.parent());
            if (TTipsTreeModel::IsGroup(sibling))
                VTTipps->setExpanded(sibling, expand);
        }
        m_expanding = false;
    };
    connect(VTTipps, &QTreeView::expanded, this, [expandSiblings](const QModelIndex &i) { expandSiblings(i, true); });
    connect(VTTipps, &QTreeView::collapsed, this, [expandSiblings](const QModelIndex &i) { expandSiblings(i, false); });
    // Only user edits of a shown tip count: code that fills or clears the editor turns m_tracking
    // off, and notices leave m_shownTip at 0.
    connect(REText->document(), &QTextDocument::contentsChanged, this, [this] {
        if (!m_tracking || m_shownTip == 0.0)
            return;
        m_bodyChanged = true;
        setModified(true);
    });
    connect(REText, &QTextEdit::copyAvailable, this, &TTippsTricksDlg::UpdateActions);
    connect(REText, &QTextEdit::currentCharFormatChanged, this, &TTippsTricksDlg::updateFormatButtons);
    // The paste command follows the clipboard's content.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TTippsTricksDlg::UpdateActions);
    // Adding or removing rows updates the tip count and the commands.
    connect(m_model.get(), &QAbstractItemModel::rowsInserted, this, &TTippsTricksDlg::UpdateActions);
    connect(m_model.get(), &QAbstractItemModel::rowsRemoved, this, &TTippsTricksDlg::UpdateActions);
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, &TTippsTricksDlg::UpdateActions);

    // Settings are read before the load, which uses the stored sort order and the last selected
    // tip.
    readSettings();
    const QString remembered = Settings.TippsTricks_FileName;
    // A remembered file that no longer exists is skipped silently.
    if (!remembered.isEmpty() && QFileInfo(remembered).isFile()) {
        QString error;
        if (LoadFromFile(remembered, &error) == TFileResult::Success) {
            // A file opened at start joins the recent list like any other.
            AddToMRUList(remembered, m_recentFiles, RecentFileCount);
        } else {
            // The collection shown is not that file: unnamed, a save asks for
            // a name instead of writing over it.
            Settings.TippsTricks_FileName.clear();
            PromptService().ShowError(error);
        }
    }
    rebuildRecentMenu();
    updateCaption();
    UpdateActions();
    TStatusHints::Register(this, hintPanel);
    // The window registers only once it is fully built.
    s_instance = this;
}

TTippsTricksDlg::~TTippsTricksDlg()
{
    if (s_instance == this)
        s_instance = nullptr;
}

TTippsTricksDlg *TTippsTricksDlg::Instance()
{
    return s_instance;
}

// The collection's file name is the one held in Settings; an empty name means unnamed.
QString TTippsTricksDlg::FileName() const
{
    return Settings.TippsTricks_FileName;
}

// An empty command makes the action without connecting a trigger handler. The format actions
// connect their own handler, which takes the checked state.
QAction *TTippsTricksDlg::addCommand(TTipsAction id, const TActionLook &look, std::function<void()> command)
{
    QAction *action = m_actions.Make(this, id, look);
    if (command)
        ConnectActionCommand(action, this, std::move(command));
    return action;
}

void TTippsTricksDlg::CreateActions()
{
    addCommand(TTipsAction::MItemDateiNeu, {QStringLiteral("Neu"), {}, QKeySequence(Qt::CTRL | Qt::Key_N)},
               [this] { NewCollection(); });
    addCommand(TTipsAction::MItemDateiOeffnen,
               {QStringLiteral("Öffnen.."), {}, QKeySequence(Qt::CTRL | Qt::Key_O)},
               [this] { OpenCollection(); });
    addCommand(TTipsAction::MItemDateiSpeichern,
               {QStringLiteral("Speichern.."), {}, QKeySequence(Qt::CTRL | Qt::Key_S)},
               [this] { SaveCollection(); });
    addCommand(TTipsAction::MItemDateiSpeichernAls, {QStringLiteral("Speichern als..")},
               [this] { SaveCollectionAs(); });
    addCommand(TTipsAction::MItemDateiDrucken,
               {QStringLiteral("Drucken/Exportieren.."), {}, QKeySequence(Qt::CTRL | Qt::Key_D)},
               [this] {
                   // Printing goes through a slot that may be unset, in which case the command
                   // does nothing.
                   if (DocumentSlots().ShowTipsDocument)
                       DocumentSlots().ShowTipsDocument(this);
               });
    addCommand(TTipsAction::MItemDateiSchliessen,
               {QStringLiteral("Schließen"), QStringLiteral("Das Dialogfenster schließen")},
               [this] { close(); });

    // Each group makes its actions exclusive: one sort column and one direction.
    auto *sortColumns = new QActionGroup(this);
    auto *sortDirections = new QActionGroup(this);
    const auto sortCommand
        = [&](TTipsAction id, const TActionLook &look, QActionGroup *group, std::function<void()> command) {
              QAction *action = addCommand(id, look, std::move(command));
              action->setCheckable(true);
              group->addAction(action);
          };
    // Choosing a column keeps the current direction.
    sortCommand(
        TTipsAction::MItemSortName,
        {QStringLiteral("nach &Name"), QStringLiteral("Die Tipps und Tricks nach Namen sortieren")},
        sortColumns, [this] { SortBy(0, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder); });
    sortCommand(
        TTipsAction::MItemSortDatum,
        {QStringLiteral("nach &Datum"), QStringLiteral("Die Tipps und Tricks nach Datum sortieren")},
        sortColumns, [this] { SortBy(1, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder); });
    // Choosing a direction keeps the current column.
    sortCommand(
        TTipsAction::MItemSortAufwaerts,
        {QStringLiteral("aufwärts"), QStringLiteral("Die Tipps und Tricks aufwärts sortieren")},
        sortDirections, [this] { SortBy(m_sortColumn, Qt::AscendingOrder); });
    sortCommand(
        TTipsAction::MItemSortAbwaerts,
        {QStringLiteral("abwärts"), QStringLiteral("Die Tipps und Tricks abwärts sortieren")},
        sortDirections, [this] { SortBy(m_sortColumn, Qt::DescendingOrder); });
    addCommand(TTipsAction::MItemAuswahlAlles, {QStringLiteral("Alles")},
               [this] { VTTipps->selectAll(); });
    addCommand(TTipsAction::MItemAuswahlTipps, {QStringLiteral("Alle Tipps")},
               [this] { SelectAllTips(); });

    addCommand(TTipsAction::MItemTippNeu, {QStringLiteral("Neu.."), QStringLiteral("Einen Tipp hinzufügen")},
               [this] { NewTip(); });
    addCommand(TTipsAction::MItemTippUmbenennen,
               {QStringLiteral("Umbenennen.."), QStringLiteral("Den markierten Tipp umbenennen"),
                QKeySequence(Qt::Key_F2)},
               [this] { RenameNode(); });
    addCommand(TTipsAction::MItemTippLoeschen,
               {QStringLiteral("Löschen"), QStringLiteral("Die markierten Tipps löschen")},
               [this] { DeleteNodes(); });

    const auto formatCommand = [&](TTipsAction id, const TActionLook &look) {
        QAction *action = addCommand(id, look, {});
        action->setCheckable(true);
        // The handler receives the new checked state, so the same handler turns the format on or
        // off.
        ConnectActionCommand(action, this, [this, id](bool on) { setFormat(id, on); });
    };
    formatCommand(TTipsAction::MItemFormatFett,
                  {QStringLiteral("Fett"), QStringLiteral("Den markierten Text fett formatieren")});
    formatCommand(
        TTipsAction::MItemFormatKursiv,
        {QStringLiteral("Kursiv"), QStringLiteral("Den markierten Text kursiv formatieren")});
    formatCommand(TTipsAction::MItemFormatUnterstrichen,
                  {QStringLiteral("Unterstrichen"),
                   QStringLiteral("Den markierten Text unterstreichen")});
    addCommand(TTipsAction::MItemBeaKopieren,
               {QStringLiteral("Kopieren"),
                QStringLiteral("Den markierten Text in die Zwischenablage kopieren"),
                QKeySequence(Qt::CTRL | Qt::Key_C)},
               [this] { REText->copy(); });
    addCommand(TTipsAction::MItemBeaAusschneiden,
               {QStringLiteral("Ausschneiden"),
                QStringLiteral("Den markierten Text in die Zwischenablage verschieben"),
                QKeySequence(Qt::CTRL | Qt::Key_X)},
               [this] { REText->cut(); });
    addCommand(TTipsAction::MItemBeaEinfuegen,
               {QStringLiteral("Einfügen"), QStringLiteral("Text aus der Zwischenablage einfügen"),
                QKeySequence(Qt::CTRL | Qt::Key_V)},
               [this] { REText->paste(); });
    addCommand(TTipsAction::MItemBeaSuchen,
               {QStringLiteral("Suchen.."),
                QStringLiteral("Einen Text in den Tipps und Tricks suchen"), QKeySequence(Qt::CTRL | Qt::Key_F)},
               [this] { Search(); });
    addCommand(TTipsAction::MItemBeaWeitersuchen,
               {QStringLiteral("Weitersuchen"),
                QStringLiteral("Den nächsten gefundenen Text suchen"), QKeySequence(Qt::Key_F3)},
               [this] { SearchAgain(); });
    addCommand(TTipsAction::MItemHilfe,
               {QStringLiteral("Hilfe zu Tipps && Tricks.."),
                QStringLiteral("Die Hilfeseite zu den Tipps und Tricks anzeigen"), QKeySequence(Qt::Key_F1)},
               [] {
                   // Without help the command does nothing, and UpdateActions also hides it.
                   if (HelpAvailable())
                       HelpRouter().ShowTopic(QStringLiteral("Dlg_TippsTricks"));
               });
    // The shortcuts work in the whole window, the editor's own keys aside.
    for (const TTipsAction id : {TTipsAction::MItemBeaKopieren, TTipsAction::MItemBeaAusschneiden, TTipsAction::MItemBeaEinfuegen})
        m_actions[id]->setShortcutContext(Qt::WidgetShortcut);
}

QMenuBar *TTippsTricksDlg::CreateMenus()
{
    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // Makes a top-level menu when parent is null and a submenu otherwise, and sets its object
    // name.
    const auto menu = [menuBar](QMenu *parent, const char *name, const QString &title) {
        QMenu *result = parent ? parent->addMenu(title) : menuBar->addMenu(title);
        result->setObjectName(QString::fromLatin1(name));
        return result;
    };
    // Separator stands for a line between the commands.
    using T = TTipsAction;
    // Count lies past every real action, so it can mark separators in the lists below.
    constexpr T Separator = T::Count;
    const auto add = [this](QMenu *target, std::initializer_list<TTipsAction> ids) {
        for (const TTipsAction id : ids) {
            if (id == Separator)
                target->addSeparator();
            else
                target->addAction(m_actions[id]);
        }
    };
    const auto sortMenu = [&](QMenu *parent, const char *name) {
        QMenu *sort = menu(parent, name, QStringLiteral("Sortierung"));
        add(sort, {T::MItemSortName, T::MItemSortDatum, Separator, T::MItemSortAufwaerts, T::MItemSortAbwaerts});
    };
    const auto selectMenu = [&](QMenu *parent, const char *name) {
        add(menu(parent, name, QStringLiteral("Auswahl")), {T::MItemAuswahlAlles, T::MItemAuswahlTipps});
    };
    QMenu *file = menu(nullptr, "mItemDatei", QStringLiteral("Tipps und Tricks"));
    add(file, {T::MItemDateiNeu, T::MItemDateiOeffnen});
    // Filled by rebuildRecentMenu, which runs again each time the file menu opens.
    m_recentMenu = menu(file, "mItemDateiNeuOeffnen", QStringLiteral("Neu öffnen"));
    add(file, {Separator, T::MItemDateiSpeichern, T::MItemDateiSpeichernAls, Separator, T::MItemDateiDrucken, Separator});
    sortMenu(file, "mItemDateiSortierung");
    selectMenu(file, "mItemDateiAuswahl");
    add(file, {Separator, T::MItemDateiSchliessen});
    connect(file, &QMenu::aboutToShow, this, &TTippsTricksDlg::rebuildRecentMenu);

    add(menu(nullptr, "mItemTipp", QStringLiteral("Tipp")), {T::MItemTippNeu, T::MItemTippUmbenennen, T::MItemTippLoeschen});
    QMenu *edit = menu(nullptr, "mItemBea", QStringLiteral("Bearbeiten"));
    QMenu *format = menu(edit, "mItemBeaFormat", QStringLiteral("Format"));
    add(format, {T::MItemFormatFett, T::MItemFormatKursiv, T::MItemFormatUnterstrichen});
    add(edit,
        {Separator, T::MItemBeaKopieren, T::MItemBeaAusschneiden, T::MItemBeaEinfuegen, Separator, T::MItemBeaSuchen, T::MItemBeaWeitersuchen});
    m_helpMenu = menu(nullptr, "mItemHilfeMenu", QStringLiteral("Hilfe"));
    add(m_helpMenu, {T::MItemHilfe});

    m_treePopup = new QMenu(this);
    m_treePopup->setObjectName(QStringLiteral("popupTipps"));
    add(m_treePopup, {T::MItemTippNeu, T::MItemTippUmbenennen, T::MItemTippLoeschen, Separator, T::MItemDateiDrucken, Separator});
    sortMenu(m_treePopup, "mItemPopSortierung");
    selectMenu(m_treePopup, "mItemPopAuswahl");
    VTTipps->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(VTTipps, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // Actions are refreshed before the popup shows, so its enabled entries match the current
        // state.
        UpdateActions();
        m_treePopup->popup(VTTipps->viewport()->mapToGlobal(at));
    });

    m_editorPopup = new QMenu(this);
    m_editorPopup->setObjectName(QStringLiteral("popupText"));
    add(m_editorPopup,
        {T::MItemFormatFett, T::MItemFormatKursiv, T::MItemFormatUnterstrichen, Separator, T::MItemBeaKopieren, T::MItemBeaAusschneiden,
         T::MItemBeaEinfuegen});
    REText->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(REText, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        UpdateActions();
        m_editorPopup->popup(REText->viewport()->mapToGlobal(at));
    });
    return menuBar;
}

void TTippsTricksDlg::CreateToolbar()
{
    Toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Toolbar->Gradient()->SetStartColor(clWhite);
    using T = TTipsAction;
    // An entry of "-" marks a separator; its action is never used.
    const std::pair<const char *, T> buttons[] = {
        {"sbNeu", T::MItemDateiNeu},
        {"sbOeffnen", T::MItemDateiOeffnen},
        {"sbSpeichern", T::MItemDateiSpeichern},
        {"sbDrucken", T::MItemDateiDrucken},
        {"-", T::Count},
        {"sbTippNeu", T::MItemTippNeu},
        {"sbUmbenennen", T::MItemTippUmbenennen},
        {"sbLoeschen", T::MItemTippLoeschen},
        {"-", T::Count},
        {"sbFett", T::MItemFormatFett},
        {"sbKursiv", T::MItemFormatKursiv},
        {"sbUnterstrichen", T::MItemFormatUnterstrichen},
        {"-", T::Count},
        {"sbHilfe", T::MItemHilfe},
        {"sbSchliessen", T::MItemDateiSchliessen},
    };
    for (const auto &[button, action] : buttons) {
        if (*button == '-') {
            Toolbar->addSeparator();
            continue;
        }
        AddToolButton(*Toolbar, m_actions[action], button);
    }
}

void TTippsTricksDlg::readSettings()
{
    TIniList ini;
    // -1 means no stored width, as when the settings file is missing or lacks the key.
    int treeWidth = -1;
    if (ini.LoadFromFile(UserSettingsFile())) {
        treeWidth = int(ini.ReadInteger(SettingsSection, QStringLiteral("SplitterPosistion"), -1));
        ReadUserColumnWidths(*VTTipps, ini, SettingsSection, QStringLiteral("ListColumnWidth"));
        // Any stored column other than 0 means 1, and the default of 1 sorts by date.
        m_sortColumn = ini.ReadInteger(SettingsSection, QStringLiteral("SortColumn"), 1) == 0 ? 0 : 1;
        m_sortAscending = ini.ReadBool(SettingsSection, QStringLiteral("SortAscending"), true);
        m_lastSelectedTip = ini.ReadFloat(SettingsSection, QStringLiteral("LastSelectedTipp"), 0.0);
        QStringList keys;
        ini.ReadSection(HistorySection, keys);
        // A recent file is kept only if it still exists and is not a case-insensitive duplicate,
        // up to RecentFileCount files.
        for (const QString &key : keys) {
            const QString file = ini.ReadString(HistorySection, key, QString());
            if (!file.isEmpty() && QFileInfo(file).isFile() && !m_recentFiles.contains(file, Qt::CaseInsensitive)
                && m_recentFiles.size() < RecentFileCount)
                m_recentFiles.append(file);
        }
        RestoreWindowPlacement(*this, ini, SettingsSection);
    }
    // Tells showEvent that the width is the designed one.
    m_treeWidthDesigned = treeWidth < 0;
    if (m_treeWidthDesigned)
        treeWidth = DesignedTreeWidth;
    // With the designed 260 and an 880-pixel window, the splitter gets 260 and 620. The tree never
    // gets less than MinimumTreeWidth and the editor never less than 100.
    Splitter->setSizes({std::max(MinimumTreeWidth, treeWidth), std::max(100, width() - treeWidth)});
    // The header arrow shows the restored order before any sort runs.
    VTTipps->header()->setSortIndicator(m_sortColumn, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TTippsTricksDlg::widenTreeToColumns()
{
    const QList<int> sizes = Splitter->sizes();
    const int both = sizes.value(0) + sizes.value(1);
    // The tree grows to fit its columns but never shrinks and never takes more than half. Sizes
    // 260 and 620 with a fitted width of 300 give 300 and 580; a fitted width of 500 is cut to
    // 440.
    const int tree = std::clamp(FittedColumnsWidth(*VTTipps), sizes.value(0), std::max(sizes.value(0), both / 2));
    Splitter->setSizes({tree, both - tree});
}

void TTippsTricksDlg::showEvent(QShowEvent *event)
{
    // std::exchange clears the flag, so the widening happens on the first show only.
    QDialog::showEvent(event);
    // The designed width is the classic font's: a larger one would cut the dates.
    if (std::exchange(m_treeWidthDesigned, false))
        widenTreeToColumns();
}

void TTippsTricksDlg::writeSettings() const
{
    // Errors are ignored: the settings are not worth a message here.
    UpdateIniFile(UserSettingsFile(), [&](TIniList &ini) {
        // The key is spelled exactly as readSettings reads it.
        ini.WriteInteger(SettingsSection, QStringLiteral("SplitterPosistion"), Splitter->sizes().value(0));
        WriteUserColumnWidths(*VTTipps, ini, SettingsSection, QStringLiteral("ListColumnWidth"));
        ini.WriteInteger(SettingsSection, QStringLiteral("SortColumn"), m_sortColumn);
        ini.WriteBool(SettingsSection, QStringLiteral("SortAscending"), m_sortAscending);
        ini.WriteFloat(SettingsSection, QStringLiteral("LastSelectedTipp"), m_lastSelectedTip);
        SaveWindowPlacement(*this, ini, SettingsSection);
        // The history section is erased first, so entries from a longer old list do not remain;
        // the current list is rewritten under keys 0, 1, 2 and so on.
        ini.EraseSection(HistorySection);
        for (int i = 0; i < m_recentFiles.size(); ++i)
            ini.WriteString(HistorySection, QString::number(i), m_recentFiles.at(i));
    });
}

void TTippsTricksDlg::rebuildRecentMenu()
{
    // Each entry's status tip carries the path that OpenRecentFile opens.
    ApplyMenuEntries(*m_recentMenu, m_data.BuildFileHistoryMenu(m_recentFiles), [this](QAction *item) {
        OpenRecentFile(item->statusTip());
    });
}

void TTippsTricksDlg::UpdateActions()
{
    const QModelIndexList selected = VTTipps->selectionModel()->selectedRows();
    const int tipCount = m_model->TipCount();
    // Formatting and cutting need a selection in an editable editor. Copying below needs only a
    // selection, so notice text can still be copied.
    const bool hasSelection = REText->textCursor().hasSelection() && !REText->isReadOnly();
    using T = TTipsAction;
    const auto enable = [this](T id, bool on) { m_actions[id]->setEnabled(on); };
    // Renaming needs exactly one selected row.
    enable(T::MItemTippUmbenennen, selected.size() == 1);
    enable(T::MItemTippLoeschen, !selected.isEmpty());
    enable(T::MItemTippNeu, tipCount < MaxTipCount);
    enable(T::MItemDateiDrucken, tipCount > 0 && bool(DocumentSlots().ShowTipsDocument));
    enable(T::MItemDateiSpeichern, m_modified);
    enable(T::MItemFormatFett, hasSelection);
    enable(T::MItemFormatKursiv, hasSelection);
    enable(T::MItemFormatUnterstrichen, hasSelection);
    enable(T::MItemBeaKopieren, REText->textCursor().hasSelection());
    enable(T::MItemBeaAusschneiden, hasSelection);
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    enable(T::MItemBeaEinfuegen, !REText->isReadOnly() && clipboard && clipboard->hasText());
    // Searching needs at least one top-level row.
    enable(T::MItemBeaSuchen, m_model->rowCount() > 0);
    enable(T::MItemBeaWeitersuchen, m_lastHit >= 0 && !m_searchText.isEmpty());
    // Help is hidden, not just disabled, when none is available.
    m_actions[TTipsAction::MItemHilfe]->setVisible(HelpAvailable());
    m_helpMenu->menuAction()->setVisible(HelpAvailable());
    // The checks of the sort actions follow the stored state, however it was changed.
    m_actions[TTipsAction::MItemSortName]->setChecked(m_sortColumn == 0);
    m_actions[TTipsAction::MItemSortDatum]->setChecked(m_sortColumn == 1);
    m_actions[TTipsAction::MItemSortAufwaerts]->setChecked(m_sortAscending);
    m_actions[TTipsAction::MItemSortAbwaerts]->setChecked(!m_sortAscending);
    m_recentMenu->menuAction()->setEnabled(!m_recentFiles.isEmpty());
    // The status shows the same count that limits NewTip.
    StatusPanel->setText(QStringLiteral("%1 Tipps").arg(tipCount));
}

void TTippsTricksDlg::updateCaption()
{
    const QString file = FileName();
    // For example "Tipps und Tricks - tips.tip *" for a modified file, or [unbenannt] when the
    // collection is unnamed.
    setWindowTitle(QStringLiteral("Tipps und Tricks - ")
                   + (file.isEmpty() ? QStringLiteral("[unbenannt]") : QFileInfo(file).fileName())
                   + (m_modified ? QStringLiteral(" *") : QString()));
}

void TTippsTricksDlg::setModified(bool modified)
{
    // Every change of the flag refreshes the caption's star and the save command.
    m_modified = modified;
    updateCaption();
    UpdateActions();
}

void TTippsTricksDlg::updateFormatButtons()
{
    const QTextCharFormat format = REText->currentCharFormat();
    // Any weight from QFont::Bold up checks the bold action.
    m_actions[TTipsAction::MItemFormatFett]->setChecked(format.fontWeight() >= QFont::Bold);
    m_actions[TTipsAction::MItemFormatKursiv]->setChecked(format.fontItalic());
    m_actions[TTipsAction::MItemFormatUnterstrichen]->setChecked(format.fontUnderline());
}

void TTippsTricksDlg::setFormat(TTipsAction action, bool on)
{
    // Only the one property is set, so merging leaves the selection's other formatting alone.
    // Turning it off sets normal weight or clears italic or underline.
    QTextCharFormat format;
    if (action == TTipsAction::MItemFormatFett)
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    else if (action == TTipsAction::MItemFormatKursiv)
        format.setFontItalic(on);
    else
        format.setFontUnderline(on);
    REText->mergeCurrentCharFormat(format);
}

void TTippsTricksDlg::closeEvent(QCloseEvent *event)
{
    // Cancel keeps the window open.
    if (!askToSave(CurrentChangesQuestion())) {
        event->ignore();
        return;
    }
    // Settings are written only when the close goes ahead.
    WriteSettingsOnClose(*this, [this] { writeSettings(); });
    event->accept();
    // The base reject ends the modal run; the overridden reject would call close again.
    QDialog::reject();
}

void TTippsTricksDlg::reject()
{
    // Escape and other rejects go through close, so unsaved changes are asked about there.
    close();
}

std::vector<TTipRow> TTippsTricksDlg::TipRows() const
{
    // Each row holds a tip's group, name and id, in the order the model returns them.
    std::vector<TTipRow> rows;
    for (const TTipRecord &tip : m_model->Tips())
        rows.push_back({tip.Group, tip.Name, tip.ID});
    return rows;
}

void TTippsTricksDlg::CopyTipText(bool replace, QTextCursor &target, double id) const
{
    // A tip listed as unshown gives its notice instead of its body.
    const QString notice = unshownTipNotice(id);
    if (notice.isEmpty()) {
        m_textBlock->CopyTipText(replace, target, id);
        return;
    }
    // A printed or exported collection lays the tip out as the editor would.
    if (replace) {
        // Replacing clears the target first and leaves the cursor at the start; appending leaves
        // it at the end.
        target.document()->clear();
        target.insertText(notice);
        target.movePosition(QTextCursor::Start);
    } else {
        target.insertText(notice);
        target.movePosition(QTextCursor::End);
    }
}

TWindowSlotScope RegisterTipsWindow(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    // The window lives on the stack for as long as ExecInPlace runs it.
    scope.Fill(slots.Main.ShowTipsAndTricks, [] {
        TTippsTricksDlg window(Data(), PromptOwner());
        ExecInPlace(window);
    });
    scope.Fill(slots.Main.TipRows, [] {
        // Without an open window there are no rows, and nothing is copied.
        const TTippsTricksDlg *window = TTippsTricksDlg::Instance();
        return window ? window->TipRows() : std::vector<TTipRow>();
    });
    scope.Fill(slots.Main.CopyTipText, [](bool replace, QTextCursor &target, double id) {
        if (const TTippsTricksDlg *window = TTippsTricksDlg::Instance())
            window->CopyTipText(replace, target, id);
    });
    return scope;
}
