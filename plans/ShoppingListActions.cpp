#include "plans/ShoppingListDlg.h"

#include "controls/GradientToolbar.h"
#include "controls/HelpRouter.h"
#include "controls/MenuFilling.h"
#include "model/IngredientList.h"
#include "store/ClipboardList.h"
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
    MItemVorrat = makeAction(QStringLiteral("mItemVorrat"), QStringLiteral("Zum Vorrat hinzufügen"),
                             QStringLiteral("Die markierten Waren zum Lebensmittel-Vorrat hinzufügen"));
    connect(MItemVorrat, &QAction::triggered, this, &TShoppingListDlg::AddToStock);
    MItemKopieren = makeAction(QStringLiteral("mItemKopieren"), QStringLiteral("Kopieren"),
                               QStringLiteral("Die markierten Waren in die Zwischenablage kopieren"));
    MItemKopieren->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(MItemKopieren, &QAction::triggered, this, [this] { CopyItems(false); });
    MItemAusschneiden = makeAction(QStringLiteral("mItemAusschneiden"), QStringLiteral("Ausschneiden"),
                                   QStringLiteral("Die markierten Waren ausschneiden"));
    MItemAusschneiden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(MItemAusschneiden, &QAction::triggered, this, [this] { CopyItems(true); });
    MItemEinfuegen = makeAction(QStringLiteral("mItemEinfuegen"), QStringLiteral("Einfügen"),
                                QStringLiteral("Die Waren der Zwischenablage einfügen"));
    MItemEinfuegen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    connect(MItemEinfuegen, &QAction::triggered, this, &TShoppingListDlg::PasteItems);
    SBPrint = makeAction(QStringLiteral("sbPrint"), QStringLiteral("Drucken/Exportieren.."),
                         QStringLiteral("Die Einkaufsliste drucken oder exportieren"));
    SBPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    SBPrint->setEnabled(false);
    connect(SBPrint, &QAction::triggered, this, &TShoppingListDlg::MItemDruckenClick);
    SBDBDealers = makeAction(QStringLiteral("sbDBDealers"), QStringLiteral("Händler.."),
                             QStringLiteral("Die Händler bearbeiten"));
    connect(SBDBDealers, &QAction::triggered, this, &TShoppingListDlg::MItemHaendlerListeClick);
    MItemAlles = makeAction(QStringLiteral("mItemAlles"), QStringLiteral("Alles"), QStringLiteral("Alle Zeilen markieren"));
    connect(MItemAlles, &QAction::triggered, this, [this] { SelectRows(false); });
    MItemAlleWaren = makeAction(QStringLiteral("mItemAlleWaren"), QStringLiteral("Alle Waren"),
                                QStringLiteral("Alle Waren markieren"));
    connect(MItemAlleWaren, &QAction::triggered, this, [this] { SelectRows(true); });
    MItemInLebensmitteltabelle =
        makeAction(QStringLiteral("mItemInLebensmitteltabelle"), QStringLiteral("In Lebensmitteltabelle anzeigen"),
                   QStringLiteral("Die Lebensmittel der markierten Waren in der Lebensmitteltabelle anzeigen"));
    connect(MItemInLebensmitteltabelle, &QAction::triggered, this,
            &TShoppingListDlg::MItemInLebensmitteltabelleClick);
    MItemLebensmitteltabelle = makeAction(QStringLiteral("mItemLebensmitteltabelle"),
                                          QStringLiteral("Lebensmitteltabelle.."),
                                          QStringLiteral("Die Lebensmitteltabelle anzeigen oder schließen"));
    MItemLebensmitteltabelle->setShortcut(QKeySequence(Qt::ALT | Qt::Key_T));
    MItemLebensmitteltabelle->setCheckable(true);
    connect(MItemLebensmitteltabelle, &QAction::triggered, this, [] {
        if (WindowSlots().Foods.ShowFoodTable)
            WindowSlots().Foods.ShowFoodTable();
    });
    MItemLebensmittelvorraete = makeAction(QStringLiteral("mItemLebensmittelvorraete"),
                                           QStringLiteral("Lebensmittelvorräte.."),
                                           QStringLiteral("Die Lebensmittel mit Vorratshaltung anzeigen"));
    MItemLebensmittelvorraete->setShortcut(QKeySequence(Qt::ALT | Qt::Key_V));
    connect(MItemLebensmittelvorraete, &QAction::triggered, this, [] {
        if (WindowSlots().Foods.ShowFoodStocks)
            WindowSlots().Foods.ShowFoodStocks();
    });
    MItemKuerzel = makeAction(QStringLiteral("mItemKuerzel"), QStringLiteral("Maßeinheiten-Kürzel"),
                              QStringLiteral("Die Maßeinheiten abgekürzt anzeigen"));
    MItemKuerzel->setCheckable(true);
    connect(MItemKuerzel, &QAction::triggered, this, &TShoppingListDlg::MItemKuerzelClick);

    SBHelp = makeAction(QStringLiteral("sbHelp"), QStringLiteral("Hilfe zur Einkaufsliste.."),
                        QStringLiteral("Die Hilfe zur Einkaufsliste anzeigen"));
    SBHelp->setIconText(QStringLiteral("Hilfe"));
    SBHelp->setShortcut(QKeySequence(Qt::Key_F1));
    connect(SBHelp, &QAction::triggered, this, [] {
        if (HelpAvailable())
            HelpRouter().ShowTopic(QStringLiteral("Dlg_ShoppingList"));
    });

    // The menus tell the two "Neu" apart by their menu; the toolbar by caption.
    SBClear->setIconText(QStringLiteral("Neue Liste"));
    SBAdd->setIconText(QStringLiteral("Neue Ware"));
    for (QAction *action : {SBClear, SBLoad, SBSave, SBPrint, SBDBDealers, SBAdd, SBEdit, SBDelete, SBFavorites,
                            SBHelp, SBClose})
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
    SBPrint->setEnabled(hasItems);
    SBSave->setEnabled(m_saveEnabled);
    SBDelete->setEnabled(!selected.isEmpty());
    SBEdit->setEnabled(selected.size() == 1 && IsShoppingItemNode(selected.first()));
    QString unit;
    MItemMenge->setEnabled(SBDelete->isEnabled() && GetSelectedAmount(unit) >= 0.0);
    for (QAction *action : {MItemRezeptAnzeigen, MItemAlsFavorit})
        action->setEnabled(SBEdit->isEnabled());
    MItemHaendler->setEnabled(SBDelete->isEnabled());
    MItemVorrat->setEnabled(SBDelete->isEnabled());
    MItemVorrat->setVisible(Settings.ManageFoodStocks);
    const bool anyItems = !selected.isEmpty() && !CollectSelectedItems().empty();
    MItemKopieren->setEnabled(anyItems);
    MItemAusschneiden->setEnabled(anyItems);
    MItemEinfuegen->setEnabled(!selected.isEmpty()
                               && m_data.ProgramClipboard().CountOfKind(TClipboardKind::Ingredient) > 0);
    const TWindowSlots &slots = WindowSlots();
    MItemFehlendeVorraete->setVisible(Settings.ManageFoodStocks);
    MItemFehlendeVorraete->setEnabled(bool(slots.Foods.ChooseEmptyStockFoods));
    SBFavorites->setEnabled(bool(slots.Plans.ShowFavorites));
    SBDBDealers->setEnabled(bool(slots.Foods.EditDealers));
    MItemInLebensmitteltabelle->setEnabled(SBDelete->isEnabled() && bool(slots.Foods.ShowFoodSearchResult));
    MItemLebensmitteltabelle->setEnabled(bool(slots.Foods.ShowFoodTable));
    MItemLebensmitteltabelle->setChecked(WindowServices().FoodTable && WindowServices().FoodTable->IsVisible());
    MItemLebensmittelvorraete->setVisible(Settings.ManageFoodStocks);
    MItemLebensmittelvorraete->setEnabled(bool(slots.Foods.ShowFoodStocks));
    MItemKuerzel->setEnabled(UnitsLoaded);
    MItemKuerzel->setChecked(Settings.ShowShortUnitNames);
    MItemAktuellesRezept->setEnabled(slots.Main.GetFocusedRecipe && slots.Main.GetFocusedRecipe());
    std::vector<TFood *> marked;
    MItemMarkierteLebensmittel->setEnabled(slots.Foods.CollectMarkedFoods
                                           && slots.Foods.CollectMarkedFoods(marked) > 0);
}
