/*
 * Builds the shopping list window's actions, places a chosen set on the toolbar, fills the file
 * history submenu and decides which actions are enabled and shown. createActions stores each
 * action in m_actions under its Id, and the menus and UpdateActions later look them up by the same
 * Ids. UpdateActions recomputes every state from the selection, the shopping list, the program
 * clipboard, the settings and the callbacks other windows provide. It runs on selection,
 * current-row, focus, clipboard and activation changes.
 */
#include "plans/ShoppingListDlg.h"

#include "controls/GradientToolbar.h"
#include "controls/HelpRouter.h"
#include "controls/MenuFilling.h"
#include "controls/PropertyEditLink.h"
#include "model/IngredientList.h"
#include "plans/ListWindowParts.h"
#include "store/ClipboardList.h"
#include "store/Data.h"
#include "util/Settings.h"
#include "util/SlotToggle.h"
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

// QString::fromUtf8 reads the literal as UTF-8, which the umlauts in the captions and hints need.
QString shoppingText(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

void TShoppingListDlg::createActions()
{
    using W = TShoppingListDlg;
    // Creates the action, stores it in m_actions and wires it to its command. It returns the
    // action so a caller can chain a setting such as setEnabled or setCheckable. The command is a
    // member pointer or a lambda, hence the generic parameter.
    const auto make = [this](Id id, const TActionLook &look, auto command) {
        QAction *action = MakeListWindowAction(m_actions, this, id, look);
        ConnectActionCommand(action, this, command);
        return action;
    };
    const auto T = shoppingText;
    make(Id::SBClear, {T("Neu"), T("Eine neue Einkaufsliste anlegen"), QKeySequence(Qt::CTRL | Qt::Key_N)},
         &W::MItemLstNeuClick);
    make(Id::SBLoad, {T("Öffnen.."), T("Eine Einkaufsliste laden"), QKeySequence(Qt::CTRL | Qt::Key_O)},
         &W::MItemLstOeffnenClick);
    // Save starts disabled; UpdateActions and SetSaveEnabled later enable it from m_saveEnabled.
    make(Id::SBSave, {T("Speichern.."), T("Die Einkaufsliste speichern"), QKeySequence(Qt::CTRL | Qt::Key_S)},
         &W::MItemLstSpeichernClick)
        ->setEnabled(false);
    make(Id::MItemLstSpeichernAls,
         {T("Speichern als.."), T("Die Einkaufsliste unter einem neuen Namen speichern")},
         &W::MItemLstSpeichernAlsClick);
    make(Id::SBClose, {T("Schließen"), T("Das Fenster schließen")}, &QWidget::close);
    LeaveCellEditsToTheClose(*m_actions[Id::SBClose]);

    make(Id::SBAdd, {T("Neu.."), T("Eine Ware zur Einkaufsliste hinzufügen"), QKeySequence(Qt::Key_Insert)},
         &W::MItemWareNeuClick);
    make(Id::MItemAktuellesRezept,
         {T("Aktuelles Rezept"), T("Die Zutaten des aktuellen Rezepts hinzufügen")},
         &W::MItemAktuellesRezeptClick);
    make(Id::MItemMarkierteLebensmittel,
         {T("Markierte Lebensmittel"),
          T("Die in der Lebensmitteltabelle markierten Lebensmittel hinzufügen")},
         &W::MItemMarkierteLebensmittelClick);
    // setShortcuts replaces the single sequence from the look with both Return and keypad Enter.
    // While a cell editor is open it claims these keys, so they end the cell edit instead of
    // running this command.
    make(Id::SBEdit, {T("Bearbeiten"), T("Die markierte Ware bearbeiten"), QKeySequence(Qt::Key_Return)},
         &W::MItemWareBearbeitenClick)
        ->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // Delete and Ins are bare keys, so the cell editor must claim them too, or typing in a cell
    // would delete or add items.
    make(Id::SBDelete, {T("Löschen"), T("Die markierten Waren löschen"), QKeySequence(Qt::Key_Delete)},
         &W::MItemWareLoeschenClick);
    make(Id::MItemMenge, {T("Menge.."), T("Die Menge der markierten Waren ändern")}, &W::MItemMengeClick);
    make(Id::MItemFehlendeVorraete,
         {T("Fehlende Vorräte.."), T("Die Lebensmittel mit leerem Vorrat hinzufügen")},
         &W::MItemFehlendeVorraeteClick);
    make(Id::MItemHaendler, {T("Händler.."), T("Den Händler der markierten Waren ändern")},
         &W::MItemHaendlerClick);
    make(Id::MItemRezeptAnzeigen,
         {T("Rezept anzeigen"), T("Das Rezept dieser Zutat im Hauptfenster anzeigen")},
         &W::MItemRezeptAnzeigenClick);
    make(Id::MItemAlsFavorit,
         {T("Als Favorit speichern"), T("Die Ware zu den Einkaufs-Favoriten hinzufügen")},
         &W::MItemAlsFavoritClick);
    make(Id::SBFavorites,
         {T("Favoriten.."), T("Die Einkaufs-Favoriten anzeigen"), QKeySequence(Qt::CTRL | Qt::Key_F)},
         &W::MItemFavoritenClick);
    // Books the selected item rows into their foods' stocks; UpdateActions hides it unless food
    // stocks are managed.
    make(Id::MItemVorrat,
         {T("Zum Vorrat hinzufügen"), T("Die markierten Waren zum Lebensmittel-Vorrat hinzufügen")},
         &W::AddToStock);
    // Copy and Cut share CopyItems; the flag decides whether the copied items are hidden
    // afterwards.
    make(Id::MItemKopieren,
         {T("Kopieren"), T("Die markierten Waren in die Zwischenablage kopieren"),
          QKeySequence(Qt::CTRL | Qt::Key_C)},
         [this] { CopyItems(false); });
    make(Id::MItemAusschneiden,
         {T("Ausschneiden"), T("Die markierten Waren ausschneiden"),
          QKeySequence(Qt::CTRL | Qt::Key_X)},
         [this] { CopyItems(true); });
    make(Id::MItemEinfuegen,
         {T("Einfügen"), T("Die Waren der Zwischenablage einfügen"), QKeySequence(Qt::CTRL | Qt::Key_V)},
         &W::PasteItems);
    make(Id::SBPrint,
         {T("Drucken/Exportieren.."), T("Die Einkaufsliste drucken oder exportieren"),
          QKeySequence(Qt::CTRL | Qt::Key_D)},
         &W::MItemDruckenClick)
        ->setEnabled(false);
    make(Id::SBDBDealers, {T("Händler.."), T("Die Händler bearbeiten")}, &W::MItemHaendlerListeClick);
    // The two select commands differ only in the flag they pass to SelectRows.
    make(Id::MItemAlles, {T("Alles"), T("Alle Zeilen markieren")}, [this] { SelectRows(false); });
    make(Id::MItemAlleWaren, {T("Alle Waren"), T("Alle Waren markieren")},
         [this] { SelectRows(true); });
    make(Id::MItemInLebensmitteltabelle,
         {T("In Lebensmitteltabelle anzeigen"),
          T("Die Lebensmittel der markierten Waren in der Lebensmitteltabelle anzeigen")},
         &W::MItemInLebensmitteltabelleClick);
    // The action is checkable so its checked state can mirror the food table's toggle, which
    // FollowSlotToggle keeps in step.
    make(Id::MItemLebensmitteltabelle,
         {T("Lebensmitteltabelle.."), T("Die Lebensmitteltabelle anzeigen oder schließen"),
          QKeySequence(Qt::ALT | Qt::Key_T)},
         [] { TriggerSlotToggle(FoodSlots().FoodTableToggle); })
        ->setCheckable(true);
    // The food table's button follows the table's own toggle.
    FollowSlotToggle(*m_actions[Id::MItemLebensmitteltabelle], FoodSlots().FoodTableToggle);
    make(Id::MItemLebensmittelvorraete,
         {T("Lebensmittelvorräte.."), T("Die Lebensmittel mit Vorratshaltung anzeigen"),
          QKeySequence(Qt::ALT | Qt::Key_V)},
         [] {
             // The slot is tested before the call because it can be unset; UpdateActions also
             // disables the action in that case.
             if (FoodSlots().ShowFoodStocks)
                 FoodSlots().ShowFoodStocks();
         });
    make(Id::MItemKuerzel, {T("Maßeinheiten-Kürzel"), T("Die Maßeinheiten abgekürzt anzeigen")},
         &W::MItemKuerzelClick)
        ->setCheckable(true);

    make(Id::SBHelp,
         {T("Hilfe zur Einkaufsliste.."), T("Die Hilfe zur Einkaufsliste anzeigen"), QKeySequence(Qt::Key_F1)},
         [] {
             // F1 does nothing when no help is available; UpdateActions hides the button and the
             // help menu then.
             if (HelpAvailable())
                 HelpRouter().ShowTopic(QStringLiteral("Dlg_ShoppingList"));
         })
        ->setIconText(T("Hilfe"));

    // The menus tell the two "Neu" apart by their menu; the toolbar by caption.
    m_actions[Id::SBClear]->setIconText(QStringLiteral("Neue Liste"));
    m_actions[Id::SBAdd]->setIconText(QStringLiteral("Neue Ware"));
    // The toolbar shows these actions in this order, left to right.
    Toolbar->addActions(actionList({Id::SBClear, Id::SBLoad, Id::SBSave, Id::SBPrint, Id::SBDBDealers, Id::SBAdd,
                                    Id::SBEdit, Id::SBDelete, Id::SBFavorites, Id::SBHelp, Id::SBClose}));
    // A double click edits only while Edit is enabled, which UpdateActions allows just for a
    // single selected item row. On dealer or group rows it does nothing beyond the view's own
    // expand or collapse.
    connect(VTItems, &QTreeView::doubleClicked, this, [this] {
        if (m_actions[Id::SBEdit]->isEnabled())
            MItemWareBearbeitenClick();
    });
}

// Keeps the order of the ids, which becomes the menu or toolbar order.
QList<QAction *> TShoppingListDlg::actionList(std::initializer_list<Id> ids) const
{
    QList<QAction *> list;
    for (const Id id : ids)
        list.append(m_actions[id]);
    return list;
}

// Rebuilt each time the list menu is about to show, so it reflects the current history. Each
// entry's status tip is what is handed to MItemLstNeuOeffnenClick.
void TShoppingListDlg::fillFileHistoryMenu()
{
    ApplyMenuEntries(*MItemNeuOeffnen, m_data.BuildFileHistoryMenu(m_fileHistory),
                     [this](QAction *item) { MItemLstNeuOeffnenClick(item->statusTip()); });
}

// selectedRows follows selection order, not tree order. Walking AllNodes and keeping the selected
// nodes gives them top to bottom, so the first entry is the topmost selected row, which
// GetSelectedDealerAndGroup uses. The cost grows with nodes times selected rows.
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
    const auto enable = [this](Id id, bool enabled) { m_actions[id]->setEnabled(enabled); };
    const auto show = [this](Id id, bool visible) { m_actions[id]->setVisible(visible); };
    const QModelIndexList selected = SelectedNodes();
    // Counts the data module's list rather than the tree, so New and Print stay enabled even when
    // every row is hidden by a cut.
    const bool hasItems = m_data.ShoppingList().Count() > 0;
    // A single selected dealer or group row does not count; only one item row enables edit,
    // show-recipe and favourite.
    const bool oneItem = selected.size() == 1 && IsShoppingItemNode(selected.first());
    enable(Id::SBClear, hasItems);
    enable(Id::SBPrint, hasItems);
    enable(Id::SBSave, m_saveEnabled);
    enable(Id::SBDelete, !selected.isEmpty());
    enable(Id::SBEdit, oneItem);
    QString unit;
    // Amount is offered only when GetSelectedAmount finds a value for the selection; the unit it
    // reports is not used here.
    enable(Id::MItemMenge, !selected.isEmpty() && GetSelectedAmount(unit).has_value());
    enable(Id::MItemRezeptAnzeigen, oneItem);
    enable(Id::MItemAlsFavorit, oneItem);
    enable(Id::MItemHaendler, !selected.isEmpty());
    enable(Id::MItemVorrat, !selected.isEmpty());
    show(Id::MItemVorrat, Settings.ManageFoodStocks);
    // A selected dealer or group row counts when list items belong to it, since
    // CollectSelectedItems expands it to those items.
    const bool anyItems = !selected.isEmpty() && !CollectSelectedItems().empty();
    enable(Id::MItemKopieren, anyItems);
    enable(Id::MItemAusschneiden, anyItems);
    // Paste needs a selected row, because the pasted items take their dealer and group from it,
    // and at least one ingredient in the program clipboard.
    enable(Id::MItemEinfuegen,
           !selected.isEmpty() && m_data.ProgramClipboard().CountOfKind(TClipboardKind::Ingredient) > 0);
    show(Id::MItemFehlendeVorraete, Settings.ManageFoodStocks);
    // Actions that open another window's view are enabled only while that window's callback is
    // set.
    enable(Id::MItemFehlendeVorraete, bool(FoodSlots().ChooseEmptyStockFoods));
    enable(Id::SBFavorites, bool(PlanSlots().ShowFavorites));
    enable(Id::SBDBDealers, bool(FoodSlots().EditDealers));
    enable(Id::MItemInLebensmitteltabelle, !selected.isEmpty() && bool(FoodSlots().ShowFoodSearchResult));
    enable(Id::MItemLebensmitteltabelle, bool(FoodSlots().FoodTableToggle));
    show(Id::MItemLebensmittelvorraete, Settings.ManageFoodStocks);
    enable(Id::MItemLebensmittelvorraete, bool(FoodSlots().ShowFoodStocks));
    // The abbreviation toggle works only once units are loaded; it is shown checked only when both
    // that and the setting hold.
    enable(Id::MItemKuerzel, UnitsLoaded);
    m_actions[Id::MItemKuerzel]->setChecked(UnitsLoaded && Settings.ShowShortUnitNames);
    // The && keeps an unset callback from being called; the action is enabled only when a recipe
    // is focused.
    enable(Id::MItemAktuellesRezept, MainWindowSlots().GetFocusedRecipe && MainWindowSlots().GetFocusedRecipe());
    std::vector<TFood *> marked;
    // The marked foods are collected only to count them; the vector is then discarded.
    enable(Id::MItemMarkierteLebensmittel, FoodSlots().CollectMarkedFoods && FoodSlots().CollectMarkedFoods(marked) > 0);
    const bool help = HelpAvailable();
    show(Id::SBHelp, help);
    // The help menu is hidden along with the help button, since it holds only that action.
    MenuHilfe->menuAction()->setVisible(help);
}
