/*
 * Shows the shopping favourites in a sortable, multi-select tree view over a TFavoritesTreeModel
 * that the dialog owns, with command buttons beside it. The caller fills the model through
 * LoadFavorites or AddItem. Adding and editing go through TItemEditDlg in favourite mode, and done
 * writes the whole list back to the favourites file on every close. UpdateActions sets the buttons
 * from the selection and the row count, so it has to run after each change to either. Selected
 * favourites can be copied into the shopping list, whose window is refilled when it is visible.
 */
#include "plans/FavoritesDlg.h"

#include "controls/CommandDialog.h"
#include "controls/DialogButtons.h"
#include "controls/SpeedButton.h"
#include "model/FoodGroup.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "plans/FavoritesFile.h"
#include "plans/FavoritesTree.h"
#include "plans/ItemEditDlg.h"
#include "store/Data.h"
#include "store/ListItemPainters.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/WindowServices.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// Starting widths of the favourite columns, in the model's column order.
constexpr std::array<int, FavoriteColumnCount> ColumnWidths{100, 100, 150, 100};

} // namespace

TFavoritesDlg::TFavoritesDlg(TData &data, QWidget *opener)
    : TDialogFrame(QStringLiteral("Favorites"), opener)
    , m_data(data)
    , m_tree(std::make_unique<TFavoritesTreeModel>(data.Dealers(), data.FoodGroups()))
{
    SetPlacementSection(QStringLiteral("FavoritesDlg"));
    setWindowTitle(QStringLiteral("Einkaufs-Favoriten"));
    int dealerImages = 0;
    // The list holds the dealer images first, then one symbol per food group. The count passed
    // along tells the model where the group symbols begin.
    const QList<QImage> images = listImages(dealerImages);
    m_tree->SetImages(images, dealerImages);
    createControls();
    createLayout();
    UpdateActions();
}

TFavoritesDlg::~TFavoritesDlg()
{
    // The view lets go of the model before the model goes.
    VTFavorites->setModel(nullptr);
}

void TFavoritesDlg::createControls()
{
    VTFavorites = new QTreeView;
    VTFavorites->setObjectName(QStringLiteral("vtFavorites"));
    // The selection model exists only once a model is set, so this call has to come before the
    // selectionChanged connection below.
    VTFavorites->setModel(m_tree.get());
    VTFavorites->setRootIsDecorated(false);
    VTFavorites->setUniformRowHeights(true);
    VTFavorites->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VTFavorites->setSelectionBehavior(QAbstractItemView::SelectRows);
    VTFavorites->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VTFavorites->setIconSize(QSize(16, 16));
    VTFavorites->setMinimumSize(470, 240);
    QHeaderView *header = VTFavorites->header();
    header->setSectionsClickable(true);
    header->setSectionsMovable(true);
    header->setSortIndicatorShown(true);
    header->setStretchLastSection(false);
    for (int column = 0; column < FavoriteColumnCount; ++column)
        header->resizeSection(column, ColumnWidths[std::size_t(column)]);
    connect(header, &QHeaderView::sectionClicked, this, &TFavoritesDlg::headerClicked);
    connect(VTFavorites->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFavoritesDlg::UpdateActions);
    // A double-click edits only when exactly one row is selected, the same rule that enables
    // SBEdit.
    connect(VTFavorites, &QAbstractItemView::doubleClicked, this, [this] {
        if (SBEdit->isEnabled())
            EditFavorite();
    });

    const auto button = [this](const char *name, const QString &text, const QString &hint, void (TFavoritesDlg::*command)()) {
        QToolButton *made = MakeSpeedButton(QString::fromLatin1(name), text, hint);
        // Each button calls the member function passed as command on this dialog.
        ConnectCheckedCommand(*made, *this, [this, command] { (this->*command)(); });
        return made;
    };
    SBAdd = button("sbAdd", QStringLiteral("Hi&nzufügen.."), QStringLiteral("Einen neuen Favoriten hinzufügen"),
                   &TFavoritesDlg::AddFavorite);
    SBEdit = button("sbEdit", QStringLiteral("&Bearbeiten.."), QStringLiteral("Den markierten Favoriten bearbeiten"),
                    &TFavoritesDlg::EditFavorite);
    SBDelete = button("sbDelete", QStringLiteral("&Löschen"), QStringLiteral("Die markierten Favoriten löschen"),
                      &TFavoritesDlg::DeleteFavorites);
    SBClear = button("sbClear", QStringLiteral("&Alle löschen"), QStringLiteral("Alle Favoriten löschen"),
                     &TFavoritesDlg::ClearFavorites);
    SBAddToShoppingList = button("sbAddToShoppingList", QStringLiteral("Zur Einkaufsliste"),
                                 QStringLiteral("Die markierten Favoriten zur Einkaufsliste hinzufügen"),
                                 &TFavoritesDlg::AddToShoppingList);
    BtnClose = Buttons()->addButton(QStringLiteral("S&chließen"), QDialogButtonBox::RejectRole);
    BtnClose->setObjectName(QStringLiteral("btnClose"));
    BtnClose->setStatusTip(QStringLiteral("Das Dialogfenster schließen"));
    // Close does not become the default button, and Return and Enter are handled in keyPressEvent
    // instead.
    BtnClose->setAutoDefault(false);
    ConnectCancelCommand(*BtnClose, *this);
    HelpButton()->setStatusTip(QStringLiteral("Die Hilfeseite zu diesem Dialogfenster aufrufen"));
}

void TFavoritesDlg::createLayout()
{
    auto *commands = new QVBoxLayout;
    for (QToolButton *command : {SBAdd, SBEdit, SBDelete, SBClear}) {
        command->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        commands->addWidget(command);
    }
    commands->addStretch(1);
    SBAddToShoppingList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    commands->addWidget(SBAddToShoppingList);
    auto *layout = new QHBoxLayout(Body());
    layout->setContentsMargins(8, 8, 0, 0);
    layout->addWidget(VTFavorites, 1);
    layout->addLayout(commands);
}

QList<QImage> TFavoritesDlg::listImages(int &dealerImages) const
{
    QList<QImage> images = m_data.ILDealers();
    dealerImages = int(images.size());
    const TFoodGroupList &groups = m_data.FoodGroups();
    for (int i = 0; i < groups.Count(); ++i)
        images.append(FoodGroupSymbol(*groups.Items(i)));
    return images;
}

int TFavoritesDlg::FavoriteCount() const
{
    return m_tree->rowCount();
}

void TFavoritesDlg::LoadFavorites()
{
    // The model is cleared first, so loading twice does not duplicate the favourites.
    m_tree->Clear();
    for (const TShoppingItem &favorite : LoadFavoritesFile(FavoritesFile()))
        m_tree->AddItem(favorite);
    SortFavorites();
    UpdateActions();
}

void TFavoritesDlg::SaveFavorites()
{
    // As ever, a favourites file that cannot be written is not reported.
    SaveFavoritesFile(FavoritesFile(), m_tree->Items());
}

QModelIndex TFavoritesDlg::AddItem(const TShoppingItem &item)
{
    const QModelIndex node = m_tree->AddItem(item);
    UpdateActions();
    return node;
}

void TFavoritesDlg::UpdateItem(const QModelIndex &node, const TShoppingItem &item)
{
    m_tree->UpdateItem(node, item);
}

void TFavoritesDlg::SortBy(int column, bool ascending)
{
    // An out-of-range column is ignored and the current order kept.
    if (column < 0 || column >= FavoriteColumnCount)
        return;
    m_sortColumn = column;
    m_sortAscending = ascending;
    SortFavorites();
}

void TFavoritesDlg::SortFavorites()
{
    m_tree->Sort(m_sortColumn, m_sortAscending);
    // The header's sort arrow is kept in step with the model's order.
    VTFavorites->header()->setSortIndicator(m_sortColumn, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TFavoritesDlg::headerClicked(int column)
{
    // Clicking the current sort column reverses the order; any other column starts ascending.
    // Sorted by column 2 ascending, a click on 2 gives descending, and a click on 0 gives
    // ascending by 0.
    SortBy(column, column == m_sortColumn ? !m_sortAscending : true);
}

std::vector<QModelIndex> TFavoritesDlg::SelectedNodes() const
{
    QModelIndexList rows = VTFavorites->selectionModel()->selectedRows();
    // The rows are ordered by row number, so DeleteFavorites can remove them from the bottom up.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    return {rows.begin(), rows.end()};
}

void TFavoritesDlg::UpdateActions()
{
    const std::size_t selected = SelectedNodes().size();
    SBDelete->setEnabled(selected > 0);
    SBEdit->setEnabled(selected == 1);
    SBClear->setEnabled(FavoriteCount() > 0);
    SBAddToShoppingList->setEnabled(selected > 0);
}

void TFavoritesDlg::AddFavorite()
{
    TItemEditDlg dialog(m_data, this);
    dialog.setWindowTitle(QStringLiteral("Favorit hinzufügen"));
    dialog.SetFavoriteMode(true);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return;
    // AddItem already updates the buttons; the sort then moves the new favourite into its place.
    AddItem(dialog.Item());
    SortFavorites();
}

void TFavoritesDlg::EditFavorite()
{
    const std::vector<QModelIndex> selected = SelectedNodes();
    if (selected.empty())
        return;
    // Only the first selected row is edited, although the button is enabled for one row only.
    const QModelIndex node = selected.front();
    TItemEditDlg dialog(m_data, this);
    dialog.setWindowTitle(QStringLiteral("Favorit bearbeiten"));
    dialog.SetFavoriteMode(true);
    dialog.SetItem(m_tree->Item(node));
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return;
    UpdateItem(node, dialog.Item());
    SortFavorites();
}

void TFavoritesDlg::DeleteFavorites()
{
    const std::vector<QModelIndex> selected = SelectedNodes();
    if (selected.empty())
        return;
    // Deleting a single favourite is not confirmed; deleting more than one is.
    if (selected.size() > 1
        && PromptService().Ask(QStringLiteral("Möchten Sie wirklich alle markierten Favoriten löschen?"))
               != TModalResult::mrYes)
        return;
    // Removing from the highest row down keeps the lower row numbers valid. With rows 2 and 5
    // selected, row 5 goes first, then row 2; in ascending order the second removal would hit the
    // wrong row.
    for (auto node = selected.rbegin(); node != selected.rend(); ++node)
        m_tree->removeRows(node->row(), 1);
    UpdateActions();
}

void TFavoritesDlg::ClearFavorites()
{
    if (PromptService().Ask(QStringLiteral("Möchten Sie wirklich alle Favoriten löschen?")) != TModalResult::mrYes)
        return;
    // Clearing always asks first; the button is enabled only while favourites exist.
    m_tree->Clear();
    UpdateActions();
}

void TFavoritesDlg::AddToShoppingList()
{
    for (const QModelIndex &node : SelectedNodes()) {
        const TShoppingItem favorite = m_tree->Item(node);
        // Each selected favourite becomes a new shopping list entry with its dealer, group, name
        // and form. Entries already on the list are not checked for duplicates.
        TIngredient *item = m_data.ShoppingList().Add();
        item->SetDealer(favorite.Dealer);
        item->SetGroup(favorite.Group);
        item->SetName(favorite.Name);
        item->SetForm(favorite.Form);
    }
    // The shopping list window is refilled only when it exists and is visible.
    if (TShoppingListServices *shoppingList = WindowServices().ShoppingList; shoppingList && shoppingList->IsVisible())
        shoppingList->FillList(m_data.ShoppingList());
}

void TFavoritesDlg::showEvent(QShowEvent *event)
{
    // Sorting and button states are refreshed on each show, after the caller may have filled the
    // model.
    SortFavorites();
    UpdateActions();
    TDialogFrame::showEvent(event);
}

void TFavoritesDlg::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    // Enter alone, or Ctrl+Enter with exactly one row selected, adds to the shopping list, and
    // only when that button is enabled. Ctrl+Enter with any other selection falls through to the
    // base class.
    if (enter && (!control || SelectedNodes().size() == 1)) {
        if (SBAddToShoppingList->isEnabled())
            AddToShoppingList();
        return;
    }
    // Insert and Delete act only without modifier keys; with modifiers they go to the base class.
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        AddFavorite();
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        if (SBDelete->isEnabled())
            DeleteFavorites();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        VTFavorites->selectAll();
        return;
    }
    TDialogFrame::keyPressEvent(event);
}

void TFavoritesDlg::done(int result)
{
    // The favourites are saved on every close, whatever the result.
    SaveFavorites();
    TDialogFrame::done(result);
}
