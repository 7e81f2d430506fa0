// The food table window's actions: one per command, shared by the toolbar, the
// main menu and the popup on the tree.
#include "foods/FoodListDlg.h"

#include "foods/FoodBatchCommands.h"
#include "foods/FoodHandOffCommands.h"
#include "foods/FoodTreeView.h"
#include "store/Data.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

using A = TFoodListAction;

// Adds a titled sub-menu to parent and gives it an object name from the Latin-1 name.
QMenu *subMenu(QMenu &parent, const QString &title, const char *name)
{
    QMenu *menu = parent.addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// Collects the table's actions in the order of ids, ready for addActions.
QList<QAction *> actionsOf(const TActionTable<A> &actions, std::initializer_list<A> ids)
{
    QList<QAction *> list;
    for (A id : ids)
        list << actions[id];
    return list;
}

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// The popup shows no shortcuts but the one of its export sub-menu.
void hideShortcuts(QMenu &menu, const QAction *keep)
{
    // Sub-menus are walked recursively. Every other entry except keep has its shortcut hidden in
    // context menus, while the shortcut itself stays active.
    for (QAction *item : menu.actions()) {
        if (item->menu())
            hideShortcuts(*item->menu(), keep);
        else if (item != keep)
            item->setShortcutVisibleInContextMenu(false);
    }
}

} // namespace

// Builds every action of the window, then the two helper command objects, then the menus, toolbar
// and popup that place them. The order matters: the toolbar and menus index m_actions and the
// command objects, so all of them must exist before createMenus runs.
void TFoodListDlg::CreateActions()
{
    // make forwards to makeAction; a command is either a member function of the window or a
    // lambda.
    const auto make = [this](A id, const TActionLook &look, auto command) { return makeAction(id, look, command); };
    using W = TFoodListDlg;
    make(A::MItemTabGruppen,
         {utf8("Lebensmittelgruppen.."), utf8("Lebensmittelgruppen bearbeiten")},
         &W::MItemTabGruppenClick);
    make(A::MItemTabHaendler, {utf8("Händler.."), utf8("Händler bearbeiten")},
         &W::MItemTabHaendlerClick);
    make(A::MItemTabSchliessen, {utf8("Fenster schließen"), utf8("Das Fenster schließen")},
         &QWidget::close);

    make(A::MItemLstNeuGruppe, {utf8("Gruppe.."), utf8("Eine neue Lebensmittelgruppe hinzufügen")},
         &W::MitemLstNeuGruppeClick);
    make(A::MItemLstNeuGattung,
         {utf8("Gattung.."), utf8("Eine neue Lebensmittelgattung hinzufügen")},
         &W::MitemLstNeuGattungClick);
    // The "Neu" sub-menus offer the new food under their own caption.
    make(A::MItemLstNeuLebensmittel,
         {utf8("Lebensmittel.."), utf8("Ein neues Lebensmittel zur Tabelle hinzufügen")},
         &W::MItemLebNeuClick);
    make(A::MItemLstGruppiertAnzeigen,
         {utf8("Gruppiert anzeigen"),
          utf8("Die Lebensmittel nach Gruppe und Gattung gruppiert anzeigen"), QKeySequence(Qt::CTRL | Qt::Key_G)},
         &W::MItemLstGruppiertAnzeigenClick)
        ->setCheckable(true);
    make(A::MItemLstSpalten,
         {utf8("Sichtbare Spalten.."), utf8("Die angezeigten Spalten auswählen")},
         &W::MItemLstSpaltenClick);
    make(A::MItemLstSpaltenpositionen,
         {utf8("Spaltenpositionen zurücksetzen"),
          utf8("Die Spalten wieder in ihre ursprüngliche Reihenfolge bringen")},
         &W::MItemLstSpaltenpositionenClick);
    // The three level entries share MItemLstDatAlleClick and pass 0, 1 and 2 in caption order:
    // Alles, Gattungen, Gruppen.
    make(A::MItemLstDatAlle, {utf8("Alles"), {}, Qt::Key_F4}, [this] { MItemLstDatAlleClick(0); });
    make(A::MItemLstDatGattungen, {utf8("Gattungen"), {}, QKeySequence(Qt::SHIFT | Qt::Key_F4)},
         [this] { MItemLstDatAlleClick(1); });
    make(A::MItemLstDatGruppen,
         {utf8("Gruppen"), {}, QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F4)},
         [this] { MItemLstDatAlleClick(2); });
    // The selection entries pass 0 for everything and 1 for foods only; the popup's shorter entry
    // below passes 1 as well.
    make(A::MItemLstAusAlles, {utf8("Alles")}, [this] { MItemLstAusAllesClick(0); });
    make(A::MItemLstAusLebensmittel, {utf8("Alle Lebensmittel")},
         [this] { MItemLstAusAllesClick(1); });
    // The popup's "Auswahl" names the same selection shorter.
    make(A::MItemLstAusNurLebensmittel, {utf8("Lebensmittel")},
         [this] { MItemLstAusAllesClick(1); });

    // MItemLebNeu and MItemLstNeuLebensmittel run the same handler.
    make(A::MItemLebNeu, {utf8("Neu"), utf8("Ein neues Lebensmittel zur Tabelle hinzufügen")},
         &W::MItemLebNeuClick);
    make(A::MItemLebBearbeiten,
         {utf8("Bearbeiten.."), utf8("Das ausgewählte Lebensmittel umbenennen"), Qt::Key_F2},
         &W::MItemLebBearbeitenClick);
    make(A::MItemLebLoeschen,
         {utf8("Löschen"), utf8("Die markierten Lebensmittel aus der Tabelle löschen")},
         &W::MItemLebLoeschenClick);
    make(A::MItemLebDuplizieren,
         {utf8("Duplizieren"), utf8("Eine Kopie des ausgewählten Lebensmittels hinzufügen")},
         &W::MItemLebDuplizierenClick);
    make(A::MItemLebGattungLoeschen,
         {utf8("Gattung löschen"), utf8("Die Gattung der markierten Lebensmittel löschen")},
         &W::MItemLebGattungLoeschenClick);
    make(A::MItemLebGruppeLoeschen,
         {utf8("Gruppe löschen"), utf8("Die markierten Gruppen löschen")},
         &W::MItemLebGruppeLoeschenClick);
    // Copy and cut share one handler, whose argument is true for cutting.
    make(A::MItemBeaKopieren,
         {utf8("Kopieren"), utf8("Den ausgewählten Datensatz in die Zwischenablage kopieren"),
          QKeySequence::Copy},
         [this] { MItemBeaKopierenClick(false); });
    make(A::MItemBeaAusschneiden,
         {utf8("Ausschneiden"), utf8("Die ausgewählten Lebensmittel ausschneiden"),
          QKeySequence::Cut},
         [this] { MItemBeaKopierenClick(true); });
    make(A::MItemBeaEinfuegen,
         {utf8("Einfügen.."), utf8("Den Inhalt der Zwischenablage in die Datenbank einfügen"),
          QKeySequence::Paste},
         &W::MItemBeaEinfuegenClick);
    // The Liste twins used in the popup repeat the edit, copy, cut and paste commands without
    // shortcuts, so each key sequence belongs to only one action.
    make(A::MItemListeBearbeiten, {utf8("Bearbeiten"), utf8("Das ausgewählte Lebensmittel umbenennen")},
         &W::MItemLebBearbeitenClick);
    make(A::MItemListeKopieren,
         {utf8("Kopieren"), utf8("Den ausgewählten Datensatz in die Zwischenablage kopieren")},
         [this] { MItemBeaKopierenClick(false); });
    make(A::MItemListeAusschneiden,
         {utf8("Ausschneiden"), utf8("Die ausgewählten Lebensmittel ausschneiden")},
         [this] { MItemBeaKopierenClick(true); });
    make(A::MItemListeEinfuegen,
         {utf8("Einfügen.."), utf8("Den Inhalt der Zwischenablage in die Datenbank einfügen")},
         &W::MItemBeaEinfuegenClick);
    make(A::MItemBeaSuchen,
         {utf8("Suchen.."), utf8("Ein Lebensmittel in der Datenbank suchen"),
          QKeySequence(Qt::CTRL | Qt::Key_F)},
         &W::MItemBeaSuchenClick);
    // This action is created disabled.
    make(A::MItemBeaWeitersuchen,
         {utf8("Weitersuchen"), utf8("Das nächste passende Lebensmittel in der Datenbank suchen"),
          Qt::Key_F3},
         &W::MItemBeaWeitersuchenClick)
        ->setEnabled(false);
    make(A::MItemBeaErsetzen,
         {utf8("Ersetzen.."),
          utf8("Einen Text in den Lebensmitteln suchen und durch einen anderen Text ersetzen"),
          QKeySequence(Qt::CTRL | Qt::Key_R)},
         &W::MItemBeaErsetzenClick);
    make(A::MItemHlfHilfe,
         {utf8("Hilfe zur Lebensmitteltabelle.."), utf8("Die Hilfeseite zu diesem Dialogfenster aufrufen")},
         &W::MItemHlfHilfeClick);

    // The menu "Lebensmitteltabelle", the exports and the filter.
    make(A::MItemTabNeu, {utf8("Neu"), {}, QKeySequence(Qt::CTRL | Qt::Key_N)}, &W::MItemTabNeuClick);
    make(A::MItemTabZutatenVerknuepfen, {utf8("Rezeptzutaten neu verknüpfen")},
         &W::MItemTabZutatenVerknuepfenClick);
    make(A::MItemTabRezUebernehmen, {utf8("Aus Rezepten übernehmen")},
         &W::MItemTabRezUebernehmenClick);
    make(A::MItemTabNamenUebernehmen, {utf8("Namen in Rezepte übernehmen")},
         &W::MItemTabNamenUebernehmenClick);
    make(A::MItemTabEigenschaften, {utf8("Eigenschaften..")}, &W::MItemTabEigenschaftenClick);
    // The export entries share MItemLstExpAlleClick and pass 0 for all foods, 1 for the displayed
    // ones and 2 for the selected ones.
    make(A::MItemLstExpAlle, {utf8("Alle.."), {}, QKeySequence(Qt::CTRL | Qt::Key_E)},
         [this] { MItemLstExpAlleClick(0); });
    make(A::MItemLstExpAngezeigte, {utf8("Angezeigte..")}, [this] { MItemLstExpAlleClick(1); });
    make(A::MItemLstExpAusgewaehlte, {utf8("Ausgewählte..")},
         [this] { MItemLstExpAlleClick(2); });
    make(A::MItemLstFilter, {utf8("Filter..")}, &W::MItemLstFilterClick);
    make(A::MItemLstFilterZuruecksetzen, {utf8("Filter zurücksetzen")},
         &W::MItemLstFilterZuruecksetzenClick);
    createWebAndViewActions();
    // Both command objects take this window, so they are made after its own actions and before any
    // menu lists their actions.
    m_batch = new TFoodBatchCommands(*this, m_data);
    m_handOffs = new TFoodHandOffCommands(*this, m_data);

    createMenus();
    createToolBar();
    createPopup();
    // Web addresses dropped anywhere on the window.
    setAcceptDrops(true);
    BuildDynamicMenus();
}

// Builds a fixed, text-only toolbar from a table of actions, object names and short texts.
void TFoodListDlg::createToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("Werkzeugleiste"));
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Short button texts, so that the whole bar fits the window; the hints say the rest.
    struct Button {
        QAction *Action;
        const char *Name;
        const char *Text;
    };
    using H = TFoodHandOffCommands::Id;
    const auto handOff = [this](H id) { return m_handOffs->Action(id); };
    // A null action marks a separator in the table.
    QAction *const Separator = nullptr;
    // The array size must equal the number of entries. There are 26 entries now; with fewer, the
    // rest would be null actions and would add separators.
    const std::array<Button, 26> buttons{{
        {m_actions[A::MItemTabGruppen], "sbDBGroups", "Gruppen"},
        {m_actions[A::MItemTabHaendler], "sbDBDealers", "Händler"},
        {m_actions[A::MItemTabSchliessen], "sbQuit", "Schließen"},
        {Separator, nullptr, nullptr},
        {m_actions[A::MItemLebNeu], "sbAdd", "Neu"},
        {m_actions[A::MItemLebBearbeiten], "sbEdit", "Bearbeiten"},
        {m_actions[A::MItemLebLoeschen], "sbDelete", "Löschen"},
        {handOff(H::MItemLebRezept), "sbAddToRecipe", "Rezept"},
        {handOff(H::MItemLebEinkaufsliste), "sbAddToShoppingList", "Einkauf"},
        {Separator, nullptr, nullptr},
        {m_actions[A::MItemLebOnlineNaehrwerte], "sbSite1", "Nährwerte"},
        {m_actions[A::MItemLebOnlineSupermarkt], "sbSite2", "Supermarkt"},
        {m_actions[A::MItemLebOnlineFrischemarkt], "sbSite3", "Frischemarkt"},
        {m_actions[A::MItemLebOnlinePreisvergleich], "sbSite4", "Preise"},
        {Separator, nullptr, nullptr},
        {m_actions[A::MItemBeaKopieren], "sbCopy", "Kopieren"},
        {m_actions[A::MItemBeaEinfuegen], "sbPaste", "Einfügen"},
        {m_actions[A::MItemBeaSuchen], "sbSearch", "Suchen"},
        {m_actions[A::MItemBeaWeitersuchen], "sbSearchAgain", "Weiter"},
        {m_actions[A::MItemBeaErsetzen], "sbReplace", "Ersetzen"},
        {Separator, nullptr, nullptr},
        {handOff(H::MItemLebRezepte), "sbShowRecipes", "Rezepte"},
        {handOff(H::MItemAnsEinkaufsliste), "sbShowShoppingList", "Einkaufsliste"},
        {handOff(H::MItemAnsErnaehrungsKalender), "sbAnsKalender", "Kalender"},
        {handOff(H::MItemAnsBrennwertRechner), "sbAnsBrennwertRechner", "Brennwert"},
        {m_actions[A::MItemHlfHilfe], "sbHelp", "Hilfe"},
    }};
    for (const Button &button : buttons) {
        if (button.Action == Separator) {
            bar->addSeparator();
            continue;
        }
        QAction *item = button.Action;
        // setIconText changes only the text a tool button shows, so the menus keep the actions'
        // full captions.
        item->setIconText(QString::fromUtf8(button.Text));
        bar->addAction(item);
        // widgetForAction returns the tool button just created for the action, which then gets the
        // table's object name.
        bar->widgetForAction(item)->setObjectName(QString::fromLatin1(button.Name));
    }
}

// The hand-offs and the look-up, alike in the "Lebensmittel" menu and the popup
// but for the entry that adds to the recipe.
void TFoodListDlg::addHandOffEntries(QMenu &menu, QAction *toRecipe)
{
    using H = TFoodHandOffCommands::Id;
    // The recipe entry comes first, then the shopping list, favourite and recipe-list entries,
    // with the look-up last.
    menu.addAction(toRecipe);
    for (H id : {H::MItemLebEinkaufsliste, H::MItemLebAlsFavorit, H::MItemLebRezepte})
        menu.addAction(m_handOffs->Action(id));
    menu.addAction(m_actions[A::MItemLebNachschlagen]);
}

// Builds the menu bar's six menus. Sub-menus that the main menu and the popup both have are kept
// in two-slot arrays: index 0 for the menu bar and 1 for the popup.
void TFoodListDlg::createMenus()
{
    const auto items = [this](std::initializer_list<A> ids) { return actionsOf(m_actions, ids); };
    QMenuBar *bar = menuBar();
    QMenu *table = bar->addMenu(QStringLiteral("&Lebensmitteltabelle"));
    table->setObjectName(QStringLiteral("menuTable"));
    table->addAction(m_actions[A::MItemTabNeu]);
    table->addSeparator();
    table->addActions(items({A::MItemTabGruppen, A::MItemTabHaendler, A::MItemTabZutatenVerknuepfen,
                             A::MItemTabRezUebernehmen, A::MItemTabNamenUebernehmen}));
    table->addSeparator();
    table->addActions(items({A::MItemTabEigenschaften, A::MItemTabSchliessen}));

    QMenu *list = bar->addMenu(QStringLiteral("L&iste"));
    list->setObjectName(QStringLiteral("menuList"));
    QMenu *listNew = subMenu(*list, QStringLiteral("Neu"), "menuListNew");
    listNew->addActions(items({A::MItemLstNeuGruppe, A::MItemLstNeuGattung, A::MItemLstNeuLebensmittel}));
    m_exportMenus[0] = subMenu(*list, QStringLiteral("Exportieren"), "menuListExport");
    m_exportMenus[0]->addActions(items({A::MItemLstExpAlle, A::MItemLstExpAngezeigte, A::MItemLstExpAusgewaehlte}));
    list->addSeparator();
    list->addActions(items({A::MItemLstFilter, A::MItemLstFilterZuruecksetzen}));
    m_similarMenus[0] = subMenu(*list, utf8("Ähnliche Lebensmittel"), "menuListSimilar");
    list->addSeparator();
    m_sortMenus[0] = subMenu(*list, QStringLiteral("Sortieren"), "menuListSort");
    list->addActions(items({A::MItemLstGruppiertAnzeigen, A::MItemLstSpalten, A::MItemLstSpaltenpositionen}));
    list->addSeparator();
    QMenu *level = subMenu(*list, QStringLiteral("Ebene"), "menuListLevel");
    level->addActions(items({A::MItemLstDatAlle, A::MItemLstDatGattungen, A::MItemLstDatGruppen}));
    QMenu *selection = subMenu(*list, QStringLiteral("Auswahl"), "menuListSelection");
    selection->addActions(items({A::MItemLstAusAlles, A::MItemLstAusLebensmittel}));
    // The sort sub-menu is handed to MItemLstSortierenClick each time it is about to show.
    connect(m_sortMenus[0], &QMenu::aboutToShow, this, [this] { MItemLstSortierenClick(*m_sortMenus[0]); });

    QMenu *foods = bar->addMenu(QStringLiteral("Lebens&mittel"));
    foods->setObjectName(QStringLiteral("menuFood"));
    foods->addActions(items({A::MItemLebNeu, A::MItemLebBearbeiten, A::MItemLebLoeschen, A::MItemLebDuplizieren,
                             A::MItemLebGattungLoeschen, A::MItemLebGruppeLoeschen}));
    foods->addSeparator();
    m_batch->AddEntries(*foods, TFoodBatchCommands::Place::MainMenu, "menuFood");
    foods->addSeparator();
    // The main menu's recipe entry is the action with F6.
    addHandOffEntries(*foods, m_handOffs->Action(TFoodHandOffCommands::Id::MItemLebRezept));
    foods->addSeparator();
    foods->addAction(m_actions[A::MItemLebImportieren]);
    QMenu *online = subMenu(*foods, QStringLiteral("Online suchen"), "menuFoodOnline");
    online->addActions(items({A::MItemLebOnlineNaehrwerte, A::MItemLebOnlineSupermarkt, A::MItemLebOnlineFrischemarkt,
                              A::MItemLebOnlinePreisvergleich}));

    QMenu *edit = bar->addMenu(QStringLiteral("&Bearbeiten"));
    edit->setObjectName(QStringLiteral("menuEdit"));
    edit->addActions(items({A::MItemBeaKopieren, A::MItemBeaAusschneiden, A::MItemBeaEinfuegen}));
    edit->addSeparator();
    edit->addActions(items({A::MItemBeaSuchen, A::MItemBeaWeitersuchen, A::MItemBeaErsetzen}));

    QMenu *view = bar->addMenu(QStringLiteral("&Ansicht"));
    view->setObjectName(QStringLiteral("menuView"));
    using H = TFoodHandOffCommands::Id;
    for (H id : {H::MItemAnsEinkaufsliste, H::MItemAnsLeereVorraete, H::MItemAnsErnaehrungsKalender})
        view->addAction(m_handOffs->Action(id));
    view->addSeparator();
    for (H id : {H::MItemAnsBrennwertRechner, H::MItemAnsBrennwertUmrechner})
        view->addAction(m_handOffs->Action(id));
    QMenu *unit = subMenu(*view, utf8("Einheit für Brennwert"), "menuViewEnergyUnit");
    // A QActionGroup is exclusive by default, so checking Joule or Kalorien unchecks the other;
    // the group is owned by the sub-menu.
    auto *units = new QActionGroup(unit);
    unit->addAction(units->addAction(m_actions[A::MItemAnsBrnJoule]));
    unit->addAction(units->addAction(m_actions[A::MItemAnsBrnKalorien]));
    view->addAction(m_actions[A::MItemAnsEinheitenKuerzel]);

    QMenu *help = bar->addMenu(QStringLiteral("&Hilfe"));
    help->setObjectName(QStringLiteral("menuHelp"));
    help->addAction(m_actions[A::MItemHlfHilfe]);
}

// Builds the tree's context menu from the same actions as the main menu, using the popup's Liste
// twins and a shorter selection entry. All entries are added before hideShortcuts runs, so its
// walk reaches every sub-menu.
void TFoodListDlg::createPopup()
{
    const auto items = [this](std::initializer_list<A> ids) { return actionsOf(m_actions, ids); };
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("menuListe"));
    using H = TFoodHandOffCommands::Id;
    QMenu *popupNew = subMenu(*m_popup, QStringLiteral("Neu"), "popupNew");
    popupNew->addActions(items({A::MItemLstNeuGruppe, A::MItemLstNeuGattung, A::MItemLstNeuLebensmittel}));
    m_popup->addActions(items({A::MItemListeBearbeiten, A::MItemLebLoeschen, A::MItemLebDuplizieren,
                               A::MItemLebGattungLoeschen, A::MItemLebGruppeLoeschen}));
    m_popup->addSeparator();
    m_batch->AddEntries(*m_popup, TFoodBatchCommands::Place::Popup, "popup");
    m_popup->addSeparator();
    m_exportMenus[1] = subMenu(*m_popup, QStringLiteral("Exportieren.."), "popupExport");
    m_exportMenus[1]->addActions(items({A::MItemLstExpAlle, A::MItemLstExpAngezeigte, A::MItemLstExpAusgewaehlte}));
    // The popup's recipe entry is MItemListeRezept, the twin without F6.
    addHandOffEntries(*m_popup, m_handOffs->Action(H::MItemListeRezept));
    m_popup->addSeparator();
    m_popup->addActions(items({A::MItemListeKopieren, A::MItemListeAusschneiden, A::MItemListeEinfuegen}));
    m_popup->addSeparator();
    m_similarMenus[1] = subMenu(*m_popup, utf8("Ähnliche Lebensmittel"), "popupSimilar");
    m_sortMenus[1] = subMenu(*m_popup, QStringLiteral("Sortieren"), "popupSort");
    QMenu *level = subMenu(*m_popup, QStringLiteral("Ebene"), "popupLevel");
    level->addActions(items({A::MItemLstDatAlle, A::MItemLstDatGattungen, A::MItemLstDatGruppen}));
    QMenu *selection = subMenu(*m_popup, QStringLiteral("Auswahl"), "popupSelection");
    selection->addActions(items({A::MItemLstAusAlles, A::MItemLstAusNurLebensmittel}));
    hideShortcuts(*m_popup, m_actions[A::MItemLstExpAlle]);
    // The batch edits take the popup's narrower rule while it is open.
    connect(m_popup, &QMenu::aboutToShow, this, [this] {
        // m_popupOpen is set before UpdateActions, so that refresh already sees the popup as open;
        // aboutToHide clears the flag and refreshes again.
        m_popupOpen = true;
        UpdateActions();
    });
    connect(m_popup, &QMenu::aboutToHide, this, [this] {
        m_popupOpen = false;
        UpdateActions();
    });
    // The popup's sort sub-menu, at index 1, is passed to the same handler as the menu bar's.
    connect(m_sortMenus[1], &QMenu::aboutToShow, this, [this] { MItemLstSortierenClick(*m_sortMenus[1]); });
    // A custom context-menu policy makes the tree emit customContextMenuRequested instead of
    // showing a menu itself.
    VTFoods->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested point is in viewport coordinates, so it is mapped from the viewport to global
    // coordinates for popup.
    connect(VTFoods, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popup->popup(VTFoods->viewport()->mapToGlobal(at)); });
}
