// The food table window's actions: one per command, shared by the toolbar, the
// main menu and the popup on the tree. Commands that other parts of the window
// still have to bring stay disabled until they connect their action.
#include "foods/FoodListDlg.h"

#include "foods/FoodTreeView.h"
#include "store/Data.h"
#include "util/WindowServices.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

QMenu *subMenu(QMenu &parent, const QString &title, const char *name)
{
    QMenu *menu = parent.addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

QAction *TFoodListDlg::createAction(const char *name, const QString &text, const QString &hint,
                                    const QKeySequence &shortcut)
{
    auto *item = new QAction(text, this);
    item->setObjectName(QString::fromLatin1(name));
    item->setStatusTip(hint);
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::WindowShortcut);
    item->setEnabled(false);
    QWidget::addAction(item);
    return item;
}

QAction *TFoodListDlg::addCommand(const char *name, const QString &text, const QString &hint,
                                 void (TFoodListDlg::*command)(), const QKeySequence &shortcut)
{
    QAction *item = createAction(name, text, hint, shortcut);
    item->setEnabled(true);
    connect(item, &QAction::triggered, this, command);
    return item;
}

QAction *TFoodListDlg::action(const char *name) const
{
    return findChild<QAction *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void TFoodListDlg::CreateActions()
{
    createAction("actionFoodGroups", QStringLiteral("Lebensmittelgruppen.."),
                     QStringLiteral("Lebensmittelgruppen bearbeiten"));
    createAction("actionDealers", QStringLiteral("Händler.."), QStringLiteral("Händler bearbeiten"));
    QAction *closeItem = createAction("actionClose", QStringLiteral("Fenster schließen"),
                                          QStringLiteral("Das Fenster schließen"));
    closeItem->setEnabled(true);
    connect(closeItem, &QAction::triggered, this, &QWidget::close);
    addCommand("actionNewFood", QStringLiteral("Neu"), QStringLiteral("Ein neues Lebensmittel zur Tabelle hinzufügen"),
              &TFoodListDlg::MItemLebNeuClick);
    addCommand("actionEditFood", QStringLiteral("Bearbeiten.."), QStringLiteral("Das ausgewählte Lebensmittel umbenennen"),
              &TFoodListDlg::MItemLebBearbeitenClick, Qt::Key_F2);
    addCommand("actionDeleteFood", QStringLiteral("Löschen"),
              QStringLiteral("Die markierten Lebensmittel aus der Tabelle löschen"), &TFoodListDlg::MItemLebLoeschenClick);
    createAction("actionAddToRecipe", QStringLiteral("Zum Rezept hinzufügen"),
                     QStringLiteral("Die ausgewählten Lebensmittel zum aktuellen Rezept hinzufügen"), Qt::Key_F6);
    createAction("actionAddToShoppingList", QStringLiteral("Zur Einkaufsliste hinzufügen"),
                     QStringLiteral("Die ausgewählten Lebensmittel zur Einkaufsliste hinzufügen"), Qt::Key_F5);
    createAction("actionOpenNutrientDatabase", QStringLiteral("Nährwert-Datenbank"),
                     QStringLiteral("Die Nährwert-Datenbank im Web-Browser öffnen"));
    createAction("actionOpenFirstShop", QStringLiteral("Online-Supermarkt"),
                     QStringLiteral("Den Online-Supermarkt im Web-Browser öffnen"));
    createAction("actionOpenSecondShop", QStringLiteral("Online-Frischemarkt"),
                     QStringLiteral("Den Online-Frischemarkt im Web-Browser öffnen"));
    createAction("actionOpenPriceComparison", QStringLiteral("Preisvergleich"),
                     QStringLiteral("Die Preisvergleichs-Seite im Web-Browser öffnen"));
    QAction *copy = createAction("actionCopy", QStringLiteral("Kopieren"),
                                     QStringLiteral("Den ausgewählten Datensatz in die Zwischenablage kopieren"),
                                     QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, [this] { MItemBeaKopierenClick(false); });
    QAction *cut = createAction("actionCut", QStringLiteral("Ausschneiden"),
                                    QStringLiteral("Die ausgewählten Lebensmittel ausschneiden"), QKeySequence::Cut);
    connect(cut, &QAction::triggered, this, [this] { MItemBeaKopierenClick(true); });
    addCommand("actionPaste", QStringLiteral("Einfügen.."),
              QStringLiteral("Den Inhalt der Zwischenablage in die Datenbank einfügen"),
              &TFoodListDlg::MItemBeaEinfuegenClick, QKeySequence::Paste)
        ->setEnabled(false);
    addCommand("actionSearch", QStringLiteral("Suchen.."), QStringLiteral("Ein Lebensmittel in der Datenbank suchen"),
               &TFoodListDlg::MItemBeaSuchenClick, QKeySequence(Qt::CTRL | Qt::Key_F));
    addCommand("actionSearchAgain", QStringLiteral("Weitersuchen"),
               QStringLiteral("Das nächste passende Lebensmittel in der Datenbank suchen"),
               &TFoodListDlg::MItemBeaWeitersuchenClick, Qt::Key_F3)
        ->setEnabled(false);
    addCommand("actionReplace", QStringLiteral("Ersetzen.."),
               QStringLiteral("Einen Text in den Lebensmitteln suchen und durch einen anderen Text ersetzen"),
               &TFoodListDlg::MItemBeaErsetzenClick, QKeySequence(Qt::CTRL | Qt::Key_R));
    createAction("actionShowRecipes", QStringLiteral("Rezepte anzeigen"),
                     QStringLiteral("Alle Rezepte auflisten, die dieses Lebensmittel enthalten"),
                     QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R));
    createAction("actionShowShoppingList", QStringLiteral("Einkaufsliste.."),
                     QStringLiteral("Die aktuelle Einkaufsliste anzeigen"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E))
        ->setCheckable(true);
    createAction("actionDietCalendar", QStringLiteral("Ernährungs-Kalender.."),
                     QStringLiteral("Den Ernährungs-Kalender einer ausgewählten Person anzeigen"),
                     QKeySequence(Qt::ALT | Qt::Key_K))
        ->setCheckable(true);
    createAction("actionCalValCalc", QStringLiteral("Brennwert-Rechner.."),
                     QStringLiteral("Berechnung des Brennwerts einer Liste von Lebensmitteln"))
        ->setCheckable(true);
    createAction("actionHelp", QStringLiteral("Hilfe zur Lebensmitteltabelle.."),
                     QStringLiteral("Die Hilfeseite zu diesem Dialogfenster aufrufen"))
        ->setVisible(false);

    addCommand("actionNewGroup", QStringLiteral("Gruppe.."), QStringLiteral("Eine neue Lebensmittelgruppe hinzufügen"),
              &TFoodListDlg::MitemLstNeuGruppeClick);
    addCommand("actionNewKind", QStringLiteral("Gattung.."), QStringLiteral("Eine neue Lebensmittelgattung hinzufügen"),
              &TFoodListDlg::MitemLstNeuGattungClick);
    addCommand("actionDuplicateFood", QStringLiteral("Duplizieren"),
              QStringLiteral("Eine Kopie des ausgewählten Lebensmittels hinzufügen"),
              &TFoodListDlg::MItemLebDuplizierenClick);
    addCommand("actionDeleteKind", QStringLiteral("Gattung löschen"),
              QStringLiteral("Die Gattung der markierten Lebensmittel löschen"),
              &TFoodListDlg::MItemLebGattungLoeschenClick);
    addCommand("actionDeleteGroup", QStringLiteral("Gruppe löschen"), QStringLiteral("Die markierten Gruppen löschen"),
              &TFoodListDlg::MItemLebGruppeLoeschenClick);
    QAction *grouped = addCommand("actionGroupedView", QStringLiteral("Gruppiert anzeigen"),
                                 QStringLiteral("Die Lebensmittel nach Gruppe und Gattung gruppiert anzeigen"),
                                 &TFoodListDlg::MItemLstGruppiertAnzeigenClick, QKeySequence(Qt::CTRL | Qt::Key_G));
    grouped->setCheckable(true);
    addCommand("actionVisibleColumns", QStringLiteral("Sichtbare Spalten.."),
               QStringLiteral("Die angezeigten Spalten auswählen"), &TFoodListDlg::MItemLstSpaltenClick)
        ->setEnabled(bool(WindowSlots().Main.ShowSettingsDialog));
    addCommand("actionResetColumnPositions", QStringLiteral("Spaltenpositionen zurücksetzen"),
              QStringLiteral("Die Spalten wieder in ihre ursprüngliche Reihenfolge bringen"),
              &TFoodListDlg::MItemLstSpaltenpositionenClick);
    const std::array<std::pair<const char *, QString>, 3> levels{{{"actionLevelAll", QStringLiteral("Alles")},
                                                                   {"actionLevelKinds", QStringLiteral("Gattungen")},
                                                                   {"actionLevelGroups", QStringLiteral("Gruppen")}}};
    const std::array<QKeySequence, 3> levelKeys{QKeySequence(Qt::Key_F4), QKeySequence(Qt::SHIFT | Qt::Key_F4),
                                                QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F4)};
    for (int level = 0; level < 3; ++level) {
        QAction *item = createAction(levels[std::size_t(level)].first, levels[std::size_t(level)].second, {},
                                         levelKeys[std::size_t(level)]);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, level] { MItemLstDatAlleClick(level); });
    }
    QAction *selectAll = createAction("actionSelectAll", QStringLiteral("Alles"));
    QAction *selectFoods = createAction("actionSelectAllFoods", QStringLiteral("Alle Lebensmittel"));
    selectAll->setEnabled(true);
    selectFoods->setEnabled(true);
    connect(selectAll, &QAction::triggered, this, [this] { MItemLstAusAllesClick(0); });
    connect(selectFoods, &QAction::triggered, this, [this] { MItemLstAusAllesClick(1); });

    // The menu "Lebensmitteltabelle", the batch edits, the exports and the views of other windows.
    createAction("actionNewTable", QStringLiteral("Neu"), {}, QKeySequence(Qt::CTRL | Qt::Key_N));
    createAction("actionRelinkIngredients", QStringLiteral("Rezeptzutaten neu verknüpfen"));
    createAction("actionTakeOverIngredients", QStringLiteral("Aus Rezepten übernehmen"));
    createAction("actionNamesIntoRecipes", QStringLiteral("Namen in Rezepte übernehmen"));
    createAction("actionTableProperties", QStringLiteral("Eigenschaften.."));
    createAction("actionExportAll", QStringLiteral("Alle.."), {}, QKeySequence(Qt::CTRL | Qt::Key_E));
    createAction("actionExportShown", QStringLiteral("Angezeigte.."));
    createAction("actionExportSelected", QStringLiteral("Ausgewählte.."));
    addCommand("actionFilter", QStringLiteral("Filter.."), {}, &TFoodListDlg::MItemLstFilterClick);
    addCommand("actionResetFilter", QStringLiteral("Filter zurücksetzen"), {},
               &TFoodListDlg::MItemLstFilterZuruecksetzenClick);
    addCommand("actionSetKind", QStringLiteral("Gattung.."), {}, &TFoodListDlg::MItemLebGattungClick);
    addCommand("actionSetManufacturer", QStringLiteral("Hersteller.."), {}, &TFoodListDlg::MItemLebHerstellerClick);
    addCommand("actionSetBrand", QStringLiteral("Handelsmarke.."), {}, &TFoodListDlg::MItemLebMarkeClick);
    addCommand("actionEditDealer", QStringLiteral("Händler bearbeiten.."), {},
               &TFoodListDlg::MItemLebHaendlerBearbeitenClick);
    addCommand("actionAdjustPrice", QStringLiteral("Preis anpassen.."), {}, &TFoodListDlg::MItemLebPreisClick);
    addCommand("actionEditCaloricValue", QStringLiteral("bearbeiten.."), {},
               &TFoodListDlg::MItemLebBrennwertBearbeitenClick);
    addCommand("actionCaloricAndNutrients", QStringLiteral("Brenn- und Nährwerte angeben"), {},
               &TFoodListDlg::MItemLebBrennwertVorhandenClick)
        ->setCheckable(true);
    addCommand("actionShowNutrients", QStringLiteral("Anzeigen.."), {}, &TFoodListDlg::MItemLebNaehrAnzeigenClick);
    addCommand("actionFoodProperties", QStringLiteral("Eigenschaften.."), {}, &TFoodListDlg::MItemLebEigenschaftenClick);
    addCommand("actionAllergens", QStringLiteral("Allergene.."), {}, &TFoodListDlg::MItemLebAllergeneClick);
    addCommand("actionManageStock", QStringLiteral("Verwalten"), {}, &TFoodListDlg::MItemLebVorVerwaltenClick)
        ->setCheckable(true);
    addCommand("actionStockAmount", QStringLiteral("Menge.."), {}, &TFoodListDlg::MItemLebVorMengeClick);
    createAction("actionSaveAsFavourite", QStringLiteral("Als Favorit speichern"));
    createAction("actionLookUp", QStringLiteral("Im Lexikon nachschlagen"), {}, Qt::Key_F1);
    createAction("actionImport", QStringLiteral("Importieren.."), {}, QKeySequence(Qt::CTRL | Qt::Key_I));
    createAction("actionEmptyStocks", QStringLiteral("Leere Vorräte.."), {}, QKeySequence(Qt::ALT | Qt::Key_V));
    createAction("actionCalValConverter", QStringLiteral("Brennwert-Umrechner.."));
    createAction("actionEnergyJoule", QStringLiteral("Joule (kJ)"))->setCheckable(true);
    createAction("actionEnergyCalories", QStringLiteral("Kalorien (kCal)"))->setCheckable(true);
    createAction("actionShortUnitNames", QStringLiteral("Maßeinheiten-Kürzel"))->setCheckable(true);
    for (int character = 0; character < 4; ++character) {
        static const std::array<const char *, 4> names{"actionCharacterUnknown", "actionCharacterGaseous",
                                                       "actionCharacterLiquid", "actionCharacterSolid"};
        static const std::array<QString, 4> texts{QStringLiteral("unbekannt"), QStringLiteral("gasförmig"),
                                                  QStringLiteral("flüssig"), QStringLiteral("fest")};
        QAction *item = createAction(names[std::size_t(character)], texts[std::size_t(character)]);
        item->setCheckable(true);
        item->setData(character);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, character] { MItemLebKonUnbekanntClick(character); });
    }
    createMenus();
    createToolBar();
    createPopup();
    connectHandOffs();
    BuildDynamicMenus();
}

void TFoodListDlg::createToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("Werkzeugleiste"));
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Short button texts, so that the whole bar fits the window; the hints say the rest.
    struct Button {
        const char *Action;
        const char *Name;
        const char *Text;
    };
    const std::array<Button, 26> buttons{{
        {"actionFoodGroups", "sbDBGroups", "Gruppen"},
        {"actionDealers", "sbDBDealers", "Händler"},
        {"actionClose", "sbQuit", "Schließen"},
        {nullptr, nullptr, nullptr},
        {"actionNewFood", "sbAdd", "Neu"},
        {"actionEditFood", "sbEdit", "Bearbeiten"},
        {"actionDeleteFood", "sbDelete", "Löschen"},
        {"actionAddToRecipe", "sbAddToRecipe", "Rezept"},
        {"actionAddToShoppingList", "sbAddToShoppingList", "Einkauf"},
        {nullptr, nullptr, nullptr},
        {"actionOpenNutrientDatabase", "sbSite1", "Nährwerte"},
        {"actionOpenFirstShop", "sbSite2", "Supermarkt"},
        {"actionOpenSecondShop", "sbSite3", "Frischemarkt"},
        {"actionOpenPriceComparison", "sbSite4", "Preise"},
        {nullptr, nullptr, nullptr},
        {"actionCopy", "sbCopy", "Kopieren"},
        {"actionPaste", "sbPaste", "Einfügen"},
        {"actionSearch", "sbSearch", "Suchen"},
        {"actionSearchAgain", "sbSearchAgain", "Weiter"},
        {"actionReplace", "sbReplace", "Ersetzen"},
        {nullptr, nullptr, nullptr},
        {"actionShowRecipes", "sbShowRecipes", "Rezepte"},
        {"actionShowShoppingList", "sbShowShoppingList", "Einkaufsliste"},
        {"actionDietCalendar", "sbAnsKalender", "Kalender"},
        {"actionCalValCalc", "sbAnsBrennwertRechner", "Brennwert"},
        {"actionHelp", "sbHelp", "Hilfe"},
    }};
    for (const Button &button : buttons) {
        if (!button.Action) {
            bar->addSeparator();
            continue;
        }
        QAction *item = action(button.Action);
        item->setIconText(QString::fromUtf8(button.Text));
        bar->addAction(item);
        bar->widgetForAction(item)->setObjectName(QString::fromLatin1(button.Name));
    }
}

void TFoodListDlg::createMenus()
{
    QMenuBar *bar = menuBar();
    QMenu *table = bar->addMenu(QStringLiteral("&Lebensmitteltabelle"));
    table->setObjectName(QStringLiteral("menuTable"));
    table->addAction(action("actionNewTable"));
    table->addSeparator();
    table->addActions({action("actionFoodGroups"), action("actionDealers"), action("actionRelinkIngredients"),
                       action("actionTakeOverIngredients"), action("actionNamesIntoRecipes")});
    table->addSeparator();
    table->addActions({action("actionTableProperties"), action("actionClose")});

    QMenu *list = bar->addMenu(QStringLiteral("L&iste"));
    list->setObjectName(QStringLiteral("menuList"));
    QMenu *listNew = subMenu(*list, QStringLiteral("Neu"), "menuListNew");
    listNew->addActions({action("actionNewGroup"), action("actionNewKind")});
    listNew->addAction(QStringLiteral("Lebensmittel.."), action("actionNewFood"), &QAction::trigger);
    QMenu *exports = subMenu(*list, QStringLiteral("Exportieren"), "menuListExport");
    exports->addActions({action("actionExportAll"), action("actionExportShown"), action("actionExportSelected")});
    list->addSeparator();
    list->addActions({action("actionFilter"), action("actionResetFilter")});
    m_similarMenus[0] = subMenu(*list, QStringLiteral("Ähnliche Lebensmittel"), "menuListSimilar");
    list->addSeparator();
    m_sortMenus[0] = subMenu(*list, QStringLiteral("Sortieren"), "menuListSort");
    list->addActions({action("actionGroupedView"), action("actionVisibleColumns"), action("actionResetColumnPositions")});
    list->addSeparator();
    QMenu *level = subMenu(*list, QStringLiteral("Ebene"), "menuListLevel");
    level->addActions({action("actionLevelAll"), action("actionLevelKinds"), action("actionLevelGroups")});
    QMenu *selection = subMenu(*list, QStringLiteral("Auswahl"), "menuListSelection");
    selection->addActions({action("actionSelectAll"), action("actionSelectAllFoods")});
    connect(list, &QMenu::aboutToShow, this, &TFoodListDlg::MItemListeClick);
    connect(m_sortMenus[0], &QMenu::aboutToShow, this, [this] { MItemLstSortierenClick(*m_sortMenus[0]); });

    QMenu *foods = bar->addMenu(QStringLiteral("Lebens&mittel"));
    foods->setObjectName(QStringLiteral("menuFood"));
    foods->addActions({action("actionNewFood"), action("actionEditFood"), action("actionDeleteFood"),
                       action("actionDuplicateFood"), action("actionDeleteKind"), action("actionDeleteGroup")});
    foods->addSeparator();
    m_groupMenus[0] = subMenu(*foods, QStringLiteral("Gruppe"), "menuFoodGroup");
    connect(m_groupMenus[0], &QMenu::aboutToShow, this, [this] { MItemLebGruppeClick(*m_groupMenus[0]); });
    foods->addActions({action("actionSetKind"), action("actionSetManufacturer"), action("actionSetBrand")});
    m_dealerMenus[0] = subMenu(*foods, QStringLiteral("Händler"), "menuFoodDealer");
    connect(m_dealerMenus[0], &QMenu::aboutToShow, this, [this] { MItemLebHaendlerClick(*m_dealerMenus[0]); });
    foods->addActions({action("actionEditDealer"), action("actionAdjustPrice")});
    QMenu *character = subMenu(*foods, QStringLiteral("Konsistenz"), "menuFoodCharacter");
    connect(character, &QMenu::aboutToShow, this, &TFoodListDlg::MItemLebKonsistenzClick);
    auto *characters = new QActionGroup(character);
    for (const char *name : {"actionCharacterUnknown", "actionCharacterGaseous", "actionCharacterLiquid",
                             "actionCharacterSolid"})
        character->addAction(characters->addAction(action(name)));
    QMenu *energy = subMenu(*foods, QStringLiteral("Brennwert"), "menuFoodEnergy");
    connect(energy, &QMenu::aboutToShow, this, &TFoodListDlg::MItemLebBrennwertClick);
    energy->addActions({action("actionEditCaloricValue"), action("actionCaloricAndNutrients")});
    QMenu *nutrients = subMenu(*foods, QStringLiteral("Nährwerte"), "menuFoodNutrients");
    connect(nutrients, &QMenu::aboutToShow, this, &TFoodListDlg::MItemLebNaehrwerteClick);
    nutrients->addAction(action("actionShowNutrients"));
    m_nutrientDeleteMenus[0] = subMenu(*nutrients, QStringLiteral("Löschen"), "menuFoodNutrientsDelete");
    foods->addActions({action("actionFoodProperties"), action("actionAllergens")});
    QMenu *stock = subMenu(*foods, QStringLiteral("Vorrat"), "menuFoodStock");
    connect(stock, &QMenu::aboutToShow, this, &TFoodListDlg::MItemLebVorratClick);
    stock->addActions({action("actionManageStock"), action("actionStockAmount")});
    foods->addSeparator();
    foods->addActions({action("actionAddToRecipe"), action("actionAddToShoppingList"), action("actionSaveAsFavourite"),
                       action("actionShowRecipes"), action("actionLookUp")});
    foods->addSeparator();
    foods->addAction(action("actionImport"));
    QMenu *online = subMenu(*foods, QStringLiteral("Online suchen"), "menuFoodOnline");
    online->addActions({action("actionOpenNutrientDatabase"), action("actionOpenFirstShop"),
                        action("actionOpenSecondShop"), action("actionOpenPriceComparison")});
    connect(foods, &QMenu::aboutToShow, this, &TFoodListDlg::MItemLebensmittelClick);

    QMenu *edit = bar->addMenu(QStringLiteral("&Bearbeiten"));
    edit->setObjectName(QStringLiteral("menuEdit"));
    edit->addActions({action("actionCopy"), action("actionCut"), action("actionPaste")});
    edit->addSeparator();
    edit->addActions({action("actionSearch"), action("actionSearchAgain"), action("actionReplace")});
    connect(edit, &QMenu::aboutToShow, this, &TFoodListDlg::MItemBearbeitenClick);

    QMenu *view = bar->addMenu(QStringLiteral("&Ansicht"));
    view->setObjectName(QStringLiteral("menuView"));
    view->addActions({action("actionShowShoppingList"), action("actionEmptyStocks"), action("actionDietCalendar")});
    view->addSeparator();
    view->addActions({action("actionCalValCalc"), action("actionCalValConverter")});
    QMenu *unit = subMenu(*view, QStringLiteral("Einheit für Brennwert"), "menuViewEnergyUnit");
    auto *units = new QActionGroup(unit);
    unit->addAction(units->addAction(action("actionEnergyJoule")));
    unit->addAction(units->addAction(action("actionEnergyCalories")));
    view->addAction(action("actionShortUnitNames"));

    QMenu *help = bar->addMenu(QStringLiteral("&Hilfe"));
    help->setObjectName(QStringLiteral("menuHelp"));
    help->addAction(action("actionHelp"));
}

void TFoodListDlg::createPopup()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("menuListe"));
    QMenu *popupNew = subMenu(*m_popup, QStringLiteral("Neu"), "popupNew");
    popupNew->addActions({action("actionNewGroup"), action("actionNewKind")});
    popupNew->addAction(QStringLiteral("Lebensmittel.."), action("actionNewFood"), &QAction::trigger);
    m_popup->addActions({action("actionEditFood"), action("actionDeleteFood"), action("actionDuplicateFood"),
                         action("actionDeleteKind"), action("actionDeleteGroup")});
    m_popup->addSeparator();
    m_groupMenus[1] = subMenu(*m_popup, QStringLiteral("Gruppe"), "popupGroup");
    connect(m_groupMenus[1], &QMenu::aboutToShow, this, [this] { MItemLebGruppeClick(*m_groupMenus[1]); });
    m_popup->addActions({action("actionSetKind"), action("actionSetManufacturer"), action("actionSetBrand")});
    m_dealerMenus[1] = subMenu(*m_popup, QStringLiteral("Händler"), "popupDealer");
    connect(m_dealerMenus[1], &QMenu::aboutToShow, this, [this] { MItemLebHaendlerClick(*m_dealerMenus[1]); });
    m_popup->addActions({action("actionEditDealer"), action("actionAdjustPrice")});
    QMenu *character = subMenu(*m_popup, QStringLiteral("Konsistenz"), "popupCharacter");
    connect(character, &QMenu::aboutToShow, this, &TFoodListDlg::MItemLebKonsistenzClick);
    character->addActions({action("actionCharacterUnknown"), action("actionCharacterGaseous"),
                           action("actionCharacterLiquid"), action("actionCharacterSolid")});
    QMenu *energy = subMenu(*m_popup, QStringLiteral("Brennwert"), "popupEnergy");
    connect(energy, &QMenu::aboutToShow, this, &TFoodListDlg::MItemLebBrennwertClick);
    energy->addActions({action("actionEditCaloricValue"), action("actionCaloricAndNutrients")});
    QMenu *nutrients = subMenu(*m_popup, QStringLiteral("Nährwerte"), "popupNutrients");
    connect(nutrients, &QMenu::aboutToShow, this, &TFoodListDlg::MItemLebNaehrwerteClick);
    nutrients->addAction(action("actionShowNutrients"));
    m_nutrientDeleteMenus[1] = subMenu(*nutrients, QStringLiteral("Löschen"), "popupNutrientsDelete");
    m_popup->addActions({action("actionFoodProperties"), action("actionAllergens")});
    QMenu *stock = subMenu(*m_popup, QStringLiteral("Vorrat"), "popupStock");
    connect(stock, &QMenu::aboutToShow, this, &TFoodListDlg::MItemLebVorratClick);
    stock->addActions({action("actionManageStock"), action("actionStockAmount")});
    m_popup->addSeparator();
    QMenu *exports = subMenu(*m_popup, QStringLiteral("Exportieren.."), "popupExport");
    exports->addActions({action("actionExportAll"), action("actionExportShown"), action("actionExportSelected")});
    m_popup->addActions({action("actionAddToRecipe"), action("actionAddToShoppingList"),
                         action("actionSaveAsFavourite"), action("actionShowRecipes"), action("actionLookUp")});
    m_popup->addSeparator();
    m_popup->addActions({action("actionCopy"), action("actionCut"), action("actionPaste")});
    m_popup->addSeparator();
    m_similarMenus[1] = subMenu(*m_popup, QStringLiteral("Ähnliche Lebensmittel"), "popupSimilar");
    m_sortMenus[1] = subMenu(*m_popup, QStringLiteral("Sortieren"), "popupSort");
    QMenu *level = subMenu(*m_popup, QStringLiteral("Ebene"), "popupLevel");
    level->addActions({action("actionLevelAll"), action("actionLevelKinds"), action("actionLevelGroups")});
    QMenu *selection = subMenu(*m_popup, QStringLiteral("Auswahl"), "popupSelection");
    selection->addAction(action("actionSelectAll"));
    selection->addAction(QStringLiteral("Lebensmittel"), action("actionSelectAllFoods"), &QAction::trigger);
    connect(m_popup, &QMenu::aboutToShow, this, &TFoodListDlg::MenuListePopup);
    connect(m_popup, &QMenu::aboutToHide, this, &TFoodListDlg::UpdateSelectionState);
    connect(m_sortMenus[1], &QMenu::aboutToShow, this, [this] { MItemLstSortierenClick(*m_sortMenus[1]); });
    VTFoods->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(VTFoods, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popup->popup(VTFoods->viewport()->mapToGlobal(at)); });
}
