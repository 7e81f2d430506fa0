#include "plans/ShoppingListDlg.h"

#include "controls/GradientToolbar.h"
#include "controls/MenuFilling.h"
#include "model/IngredientList.h"
#include "store/Data.h"
#include "util/Settings.h"
#include "util/WindowServices.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QTreeView>

#include <algorithm>

// The window's commands as actions, their menus and the rules that enable them.

QAction *TShoppingListDlg::makeAction(const QString &name, const QString &text, const QString &hint)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    action->setStatusTip(hint);
    action->setToolTip(hint);
    addAction(action);
    return action;
}

void TShoppingListDlg::createActions()
{
    SBClear = makeAction(QStringLiteral("sbClear"), QStringLiteral("Neu"),
                         QStringLiteral("Eine neue Einkaufsliste anlegen"));
    SBClear->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(SBClear, &QAction::triggered, this, &TShoppingListDlg::MItemLstNeuClick);
    SBLoad = makeAction(QStringLiteral("sbLoad"), QStringLiteral("Öffnen.."),
                        QStringLiteral("Eine Einkaufsliste laden"));
    SBLoad->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(SBLoad, &QAction::triggered, this, &TShoppingListDlg::MItemLstOeffnenClick);
    SBSave = makeAction(QStringLiteral("sbSave"), QStringLiteral("Speichern.."),
                        QStringLiteral("Die Einkaufsliste speichern"));
    SBSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SBSave->setEnabled(false);
    connect(SBSave, &QAction::triggered, this, &TShoppingListDlg::MItemLstSpeichernClick);
    MItemSpeichernAls = makeAction(QStringLiteral("mItemLstSpeichernAls"), QStringLiteral("Speichern als.."),
                                   QStringLiteral("Die Einkaufsliste unter einem neuen Namen speichern"));
    connect(MItemSpeichernAls, &QAction::triggered, this, &TShoppingListDlg::MItemLstSpeichernAlsClick);
    SBClose = makeAction(QStringLiteral("sbClose"), QStringLiteral("Schließen"),
                         QStringLiteral("Das Fenster schließen"));
    connect(SBClose, &QAction::triggered, this, &QWidget::close);

    SBAdd = makeAction(QStringLiteral("sbAdd"), QStringLiteral("Neu.."),
                       QStringLiteral("Eine Ware zur Einkaufsliste hinzufügen"));
    SBAdd->setShortcut(QKeySequence(Qt::Key_Insert));
    connect(SBAdd, &QAction::triggered, this, &TShoppingListDlg::MItemWareNeuClick);
    MItemAktuellesRezept = makeAction(QStringLiteral("mItemAktuellesRezept"), QStringLiteral("Aktuelles Rezept"),
                                      QStringLiteral("Die Zutaten des aktuellen Rezepts hinzufügen"));
    connect(MItemAktuellesRezept, &QAction::triggered, this, &TShoppingListDlg::MItemAktuellesRezeptClick);
    MItemMarkierteLebensmittel =
        makeAction(QStringLiteral("mItemMarkierteLebensmittel"), QStringLiteral("Markierte Lebensmittel"),
                   QStringLiteral("Die in der Lebensmitteltabelle markierten Lebensmittel hinzufügen"));
    connect(MItemMarkierteLebensmittel, &QAction::triggered, this,
            &TShoppingListDlg::MItemMarkierteLebensmittelClick);
    SBEdit = makeAction(QStringLiteral("sbEdit"), QStringLiteral("Bearbeiten"),
                        QStringLiteral("Die markierte Ware bearbeiten"));
    SBEdit->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    connect(SBEdit, &QAction::triggered, this, &TShoppingListDlg::MItemWareBearbeitenClick);
    SBDelete = makeAction(QStringLiteral("sbDelete"), QStringLiteral("Löschen"),
                          QStringLiteral("Die markierten Waren löschen"));
    SBDelete->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(SBDelete, &QAction::triggered, this, &TShoppingListDlg::MItemWareLoeschenClick);
    MItemMenge = makeAction(QStringLiteral("mItemMenge"), QStringLiteral("Menge.."),
                            QStringLiteral("Die Menge der markierten Waren ändern"));
    connect(MItemMenge, &QAction::triggered, this, &TShoppingListDlg::MItemMengeClick);
    MItemFehlendeVorraete = makeAction(QStringLiteral("mItemFehlendeVorraete"), QStringLiteral("Fehlende Vorräte.."),
                                       QStringLiteral("Die Lebensmittel mit leerem Vorrat hinzufügen"));
    connect(MItemFehlendeVorraete, &QAction::triggered, this, &TShoppingListDlg::MItemFehlendeVorraeteClick);
    MItemHaendler = makeAction(QStringLiteral("mItemHaendler"), QStringLiteral("Händler.."),
                               QStringLiteral("Den Händler der markierten Waren ändern"));
    connect(MItemHaendler, &QAction::triggered, this, &TShoppingListDlg::MItemHaendlerClick);
    MItemRezeptAnzeigen = makeAction(QStringLiteral("mItemRezeptAnzeigen"), QStringLiteral("Rezept anzeigen"),
                                     QStringLiteral("Das Rezept dieser Zutat im Hauptfenster anzeigen"));
    connect(MItemRezeptAnzeigen, &QAction::triggered, this, &TShoppingListDlg::MItemRezeptAnzeigenClick);
    MItemAlsFavorit = makeAction(QStringLiteral("mItemAlsFavorit"), QStringLiteral("Als Favorit speichern"),
                                 QStringLiteral("Die Ware zu den Einkaufs-Favoriten hinzufügen"));
    connect(MItemAlsFavorit, &QAction::triggered, this, &TShoppingListDlg::MItemAlsFavoritClick);
    SBFavorites = makeAction(QStringLiteral("sbFavorites"), QStringLiteral("Favoriten.."),
                             QStringLiteral("Die Einkaufs-Favoriten anzeigen"));
    SBFavorites->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(SBFavorites, &QAction::triggered, this, &TShoppingListDlg::MItemFavoritenClick);

    for (QAction *action : {SBClear, SBLoad, SBSave, SBAdd, SBEdit, SBDelete, SBFavorites, SBClose})
        Toolbar->addAction(action);
    connect(VTItems, &QTreeView::doubleClicked, this, [this] {
        if (SBEdit->isEnabled())
            MItemWareBearbeitenClick();
    });
}

void TShoppingListDlg::fillFileHistoryMenu()
{
    ApplyMenuEntries(*MItemNeuOeffnen, m_data.BuildFileHistoryMenu(m_fileHistory),
                     [this](QAction *item) { MItemLstNeuOeffnenClick(item->statusTip()); });
}

QModelIndexList TShoppingListDlg::SelectedNodes() const
{
    QModelIndexList nodes = VTItems->selectionModel()->selectedRows();
    QModelIndexList ordered;
    for (const QModelIndex &node : m_tree->AllNodes())
        if (nodes.contains(node))
            ordered.append(node);
    return ordered;
}

void TShoppingListDlg::UpdateActions()
{
    const QModelIndexList selected = SelectedNodes();
    const bool hasItems = m_data.ShoppingList().Count() > 0;
    SBClear->setEnabled(hasItems);
    SBSave->setEnabled(m_saveEnabled);
    SBDelete->setEnabled(!selected.isEmpty());
    SBEdit->setEnabled(selected.size() == 1 && IsShoppingItemNode(selected.first()));
    QString unit;
    MItemMenge->setEnabled(SBDelete->isEnabled() && GetSelectedAmount(unit) >= 0.0);
    for (QAction *action : {MItemRezeptAnzeigen, MItemAlsFavorit})
        action->setEnabled(SBEdit->isEnabled());
    MItemHaendler->setEnabled(SBDelete->isEnabled());
    const TWindowSlots &slots = WindowSlots();
    MItemFehlendeVorraete->setVisible(Settings.ManageFoodStocks);
    MItemFehlendeVorraete->setEnabled(bool(slots.ChooseEmptyStockFoods));
    SBFavorites->setEnabled(bool(slots.ShowFavorites));
    MItemAktuellesRezept->setEnabled(slots.GetFocusedRecipe && slots.GetFocusedRecipe());
    MItemMarkierteLebensmittel->setEnabled(bool(slots.CollectMarkedFoods));
}
