#pragma once

#include "controls/DialogFrame.h"
#include "util/Settings.h"

#include <QModelIndex>

#include <memory>
#include <vector>

class QToolButton;
class QPushButton;
class QTreeView;
class TData;
class TFavoritesTreeModel;

// "Einkaufs-Favoriten": the goods a household buys again and again, kept in the
// favourites file. The user adds, edits and deletes them and puts the selected
// ones on the data module's shopping list; closing saves the file.
class TFavoritesDlg : public TDialogFrame {
    Q_OBJECT
public:
    static constexpr int DefaultSortColumn = 2;

    TFavoritesDlg(TData &data, QWidget *opener);
    ~TFavoritesDlg() override;

    [[nodiscard]] TFavoritesTreeModel &Tree() const { return *m_tree; }
    [[nodiscard]] int FavoriteCount() const;

    // Replaces the rows by the favourites file's, sorted.
    void LoadFavorites();
    // Writes every row in row order to a new favourites file; a failed write
    // leaves the old file.
    void SaveFavorites();
    QModelIndex AddItem(const TShoppingItem &item);
    void UpdateItem(const QModelIndex &node, const TShoppingItem &item);

    [[nodiscard]] int SortColumn() const { return m_sortColumn; }
    [[nodiscard]] bool SortAscending() const { return m_sortAscending; }
    void SortBy(int column, bool ascending);
    void SortFavorites();

    // The selected rows in row order.
    [[nodiscard]] std::vector<QModelIndex> SelectedNodes() const;
    void UpdateActions();

    void AddFavorite();
    void EditFavorite();
    void DeleteFavorites();
    void ClearFavorites();
    void AddToShoppingList();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTreeView *VTFavorites;
    QToolButton *SBAdd;
    QToolButton *SBEdit;
    QToolButton *SBDelete;
    QToolButton *SBClear;
    QToolButton *SBAddToShoppingList;
    QPushButton *BtnClose;

    void createControls();
    void createLayout();
    void headerClicked(int column);
    [[nodiscard]] QList<QImage> listImages(int &dealerImages) const;

    TData &m_data;
    std::unique_ptr<TFavoritesTreeModel> m_tree;
    int m_sortColumn = DefaultSortColumn;
    bool m_sortAscending = true;
};
