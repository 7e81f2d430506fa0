#include "plans/ShoppingListDlg.h"

#include "controls/GradientToolbar.h"
#include "controls/HelpRouter.h"
#include "controls/MenuFilling.h"
#include "model/IngredientList.h"
#include "plans/ListWindowParts.h"
#include "store/ClipboardList.h"
#include "store/Data.h"
#include "util/Settings.h"
#include "util/WindowServices.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/MainSlots.h"
#include "util/slots/PlanSlots.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QTreeView>

#include <algorithm>

// The window's commands as actions, their menus and the rules that enable them.

namespace {

QString shoppingText(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

void TShoppingListDlg::createActions()
{
    using W = TShoppingListDlg;
    const auto make = [this](const TActionLook &look, auto command) { return MakeListWindowAction(this, look, command); };
    const auto T = shoppingText;
    SBClear = make({"SBClear", T("Neu"), T("Eine neue Einkaufsliste anlegen"), QKeySequence(Qt::CTRL | Qt::Key_N)},
                   &W::MItemLstNeuClick);
    SBLoad = make({"SBLoad", T("Öffnen.."), T("Eine Einkaufsliste laden"), QKeySequence(Qt::CTRL | Qt::Key_O)},
                  &W::MItemLstOeffnenClick);
    SBSave = make({"SBSave", T("Speichern.."), T("Die Einkaufsliste speichern"), QKeySequence(Qt::CTRL | Qt::Key_S)},
                  &W::MItemLstSpeichernClick);
    SBSave->setEnabled(false);
    MItemSpeichernAls =
        make({"MItemLstSpeichernAls", T("Speichern als.."), T("Die Einkaufsliste unter einem neuen Namen speichern")},
             &W::MItemLstSpeichernAlsClick);
    SBClose = make({"SBClose", T("Schließen"), T("Das Fenster schließen")}, &QWidget::close);

    SBAdd = make({"SBAdd", T("Neu.."), T("Eine Ware zur Einkaufsliste hinzufügen"), QKeySequence(Qt::Key_Insert)},
                 &W::MItemWareNeuClick);
    MItemAktuellesRezept =
        make({"MItemAktuellesRezept", T("Aktuelles Rezept"), T("Die Zutaten des aktuellen Rezepts hinzufügen")},
             &W::MItemAktuellesRezeptClick);
    MItemMarkierteLebensmittel =
        make({"MItemMarkierteLebensmittel", T("Markierte Lebensmittel"),
              T("Die in der Lebensmitteltabelle markierten Lebensmittel hinzufügen")},
             &W::MItemMarkierteLebensmittelClick);
    SBEdit = make({"SBEdit", T("Bearbeiten"), T("Die markierte Ware bearbeiten"), QKeySequence(Qt::Key_Return)},
                  &W::MItemWareBearbeitenClick);
    SBEdit->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    SBDelete = make({"SBDelete", T("Löschen"), T("Die markierten Waren löschen"), QKeySequence(Qt::Key_Delete)},
                    &W::MItemWareLoeschenClick);
    MItemMenge = make({"MItemMenge", T("Menge.."), T("Die Menge der markierten Waren ändern")}, &W::MItemMengeClick);
    MItemFehlendeVorraete =
        make({"MItemFehlendeVorraete", T("Fehlende Vorräte.."), T("Die Lebensmittel mit leerem Vorrat hinzufügen")},
             &W::MItemFehlendeVorraeteClick);
    MItemHaendler =
        make({"MItemHaendler", T("Händler.."), T("Den Händler der markierten Waren ändern")}, &W::MItemHaendlerClick);
    MItemRezeptAnzeigen =
        make({"MItemRezeptAnzeigen", T("Rezept anzeigen"), T("Das Rezept dieser Zutat im Hauptfenster anzeigen")},
             &W::MItemRezeptAnzeigenClick);
    MItemAlsFavorit =
        make({"MItemAlsFavorit", T("Als Favorit speichern"), T("Die Ware zu den Einkaufs-Favoriten hinzufügen")},
             &W::MItemAlsFavoritClick);
    SBFavorites = make({"SBFavorites", T("Favoriten.."), T("Die Einkaufs-Favoriten anzeigen"),
                        QKeySequence(Qt::CTRL | Qt::Key_F)},
                       &W::MItemFavoritenClick);
    MItemVorrat = make({"MItemVorrat", T("Zum Vorrat hinzufügen"),
                        T("Die markierten Waren zum Lebensmittel-Vorrat hinzufügen")},
                       &W::AddToStock);
    MItemKopieren = make({"MItemKopieren", T("Kopieren"), T("Die markierten Waren in die Zwischenablage kopieren"),
                          QKeySequence(Qt::CTRL | Qt::Key_C)},
                         [this] { CopyItems(false); });
    MItemAusschneiden = make({"MItemAusschneiden", T("Ausschneiden"), T("Die markierten Waren ausschneiden"),
                              QKeySequence(Qt::CTRL | Qt::Key_X)},
                             [this] { CopyItems(true); });
    MItemEinfuegen = make({"MItemEinfuegen", T("Einfügen"), T("Die Waren der Zwischenablage einfügen"),
                           QKeySequence(Qt::CTRL | Qt::Key_V)},
                          &W::PasteItems);
    SBPrint = make({"SBPrint", T("Drucken/Exportieren.."), T("Die Einkaufsliste drucken oder exportieren"),
                    QKeySequence(Qt::CTRL | Qt::Key_D)},
                   &W::MItemDruckenClick);
    SBPrint->setEnabled(false);
    SBDBDealers = make({"SBDBDealers", T("Händler.."), T("Die Händler bearbeiten")}, &W::MItemHaendlerListeClick);
    MItemAlles = make({"MItemAlles", T("Alles"), T("Alle Zeilen markieren")}, [this] { SelectRows(false); });
    MItemAlleWaren = make({"MItemAlleWaren", T("Alle Waren"), T("Alle Waren markieren")}, [this] { SelectRows(true); });
    MItemInLebensmitteltabelle =
        make({"MItemInLebensmitteltabelle", T("In Lebensmitteltabelle anzeigen"),
              T("Die Lebensmittel der markierten Waren in der Lebensmitteltabelle anzeigen")},
             &W::MItemInLebensmitteltabelleClick);
    MItemLebensmitteltabelle = make({"MItemLebensmitteltabelle", T("Lebensmitteltabelle.."),
                                     T("Die Lebensmitteltabelle anzeigen oder schließen"),
                                     QKeySequence(Qt::ALT | Qt::Key_T)},
                                    [] {
                                        if (FoodSlots().ShowFoodTable)
                                            FoodSlots().ShowFoodTable();
                                    });
    MItemLebensmitteltabelle->setCheckable(true);
    MItemLebensmittelvorraete = make({"MItemLebensmittelvorraete", T("Lebensmittelvorräte.."),
                                      T("Die Lebensmittel mit Vorratshaltung anzeigen"), QKeySequence(Qt::ALT | Qt::Key_V)},
                                     [] {
                                         if (FoodSlots().ShowFoodStocks)
                                             FoodSlots().ShowFoodStocks();
                                     });
    MItemKuerzel = make({"MItemKuerzel", T("Maßeinheiten-Kürzel"), T("Die Maßeinheiten abgekürzt anzeigen")},
                        &W::MItemKuerzelClick);
    MItemKuerzel->setCheckable(true);

    SBHelp = make({"SBHelp", T("Hilfe zur Einkaufsliste.."), T("Die Hilfe zur Einkaufsliste anzeigen"),
                   QKeySequence(Qt::Key_F1)},
                  [] {
                      if (HelpAvailable())
                          HelpRouter().ShowTopic(QStringLiteral("Dlg_ShoppingList"));
                  });
    SBHelp->setIconText(T("Hilfe"));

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
    MItemFehlendeVorraete->setVisible(Settings.ManageFoodStocks);
    MItemFehlendeVorraete->setEnabled(bool(FoodSlots().ChooseEmptyStockFoods));
    SBFavorites->setEnabled(bool(PlanSlots().ShowFavorites));
    SBDBDealers->setEnabled(bool(FoodSlots().EditDealers));
    MItemInLebensmitteltabelle->setEnabled(SBDelete->isEnabled() && bool(FoodSlots().ShowFoodSearchResult));
    MItemLebensmitteltabelle->setEnabled(bool(FoodSlots().ShowFoodTable));
    MItemLebensmitteltabelle->setChecked(WindowServices().FoodTable && WindowServices().FoodTable->IsVisible());
    MItemLebensmittelvorraete->setVisible(Settings.ManageFoodStocks);
    MItemLebensmittelvorraete->setEnabled(bool(FoodSlots().ShowFoodStocks));
    MItemKuerzel->setEnabled(UnitsLoaded);
    MItemKuerzel->setChecked(UnitsLoaded && Settings.ShowShortUnitNames);
    MItemAktuellesRezept->setEnabled(MainWindowSlots().GetFocusedRecipe && MainWindowSlots().GetFocusedRecipe());
    std::vector<TFood *> marked;
    MItemMarkierteLebensmittel->setEnabled(FoodSlots().CollectMarkedFoods
                                           && FoodSlots().CollectMarkedFoods(marked) > 0);
}
