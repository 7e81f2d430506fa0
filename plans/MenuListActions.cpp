#include "plans/MenuListDlg.h"

#include "controls/GradientToolbar.h"
#include "controls/HelpRouter.h"
#include "controls/MenuFilling.h"
#include "model/MenuList.h"
#include "store/Data.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <algorithm>

// The window's commands as actions, its menus and toolbar, and the rules that
// enable them.

QAction *TMenuListDlg::makeAction(const QString &name, const QString &text, const QString &hint)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    action->setStatusTip(hint);
    action->setToolTip(hint);
    return action;
}

void TMenuListDlg::createActions()
{
    SBCreate = makeAction(QStringLiteral("sbCreate"), QStringLiteral("Automatisch erstellen.."),
                          QStringLiteral("Einen Speiseplan aus Filtervorgaben zusammenstellen"));
    SBCreate->setIconText(QStringLiteral("Erstellen"));
    connect(SBCreate, &QAction::triggered, this, &TMenuListDlg::MItemPlnAutomatischErstellenClick);
    SBClear = makeAction(QStringLiteral("sbClear"), QStringLiteral("Neu"),
                         QStringLiteral("Einen neuen Speiseplan anlegen"));
    SBClear->setIconText(QStringLiteral("Neu"));
    connect(SBClear, &QAction::triggered, this, &TMenuListDlg::MItemPlnNeuClick);
    SBLoad = makeAction(QStringLiteral("sbLoad"), QStringLiteral("Öffnen.."),
                        QStringLiteral("Einen Speiseplan laden"));
    SBLoad->setIconText(QStringLiteral("Öffnen"));
    SBLoad->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(SBLoad, &QAction::triggered, this, &TMenuListDlg::MItemPlnOeffnenClick);
    SBSave = makeAction(QStringLiteral("sbSave"), QStringLiteral("Speichern.."),
                        QStringLiteral("Den Speiseplan speichern"));
    SBSave->setIconText(QStringLiteral("Speichern"));
    SBSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SBSave->setEnabled(false);
    connect(SBSave, &QAction::triggered, this, &TMenuListDlg::MItemPlnSpeichernClick);
    MItemPlnSpeichernAls = makeAction(QStringLiteral("mItemPlnSpeichernAls"), QStringLiteral("Speichern als.."),
                                      QStringLiteral("Den Speiseplan unter einem neuen Namen speichern"));
    connect(MItemPlnSpeichernAls, &QAction::triggered, this, &TMenuListDlg::MItemPlnSpeichernAlsClick);
    SBListPrint = makeAction(QStringLiteral("sbListPrint"), QStringLiteral("Drucken.."),
                             QStringLiteral("Den Speiseplan drucken"));
    SBListPrint->setIconText(QStringLiteral("Drucken"));
    SBListPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    SBListExport = makeAction(QStringLiteral("sbListExport"), QStringLiteral("Exportieren.."),
                              QStringLiteral("Den Speiseplan in eine Datei exportieren"));
    SBListExport->setIconText(QStringLiteral("Exportieren"));
    SBListExport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    MItemPlnAktualisieren = makeAction(QStringLiteral("mItemPlnAktualisieren"), QStringLiteral("Aktualisieren"),
                                       QStringLiteral("Den Speiseplan neu aufbauen"));
    connect(MItemPlnAktualisieren, &QAction::triggered, this, &TMenuListDlg::MItemPlnAktualisierenClick);
    MItemPlnAusTage = makeAction(QStringLiteral("mItemPlnAusTage"), QStringLiteral("Alle Tage"),
                                 QStringLiteral("Alle Tage markieren"));
    connect(MItemPlnAusTage, &QAction::triggered, this, [this] { SelectNodes(TSelectKind::Days); });
    MItemPlnAusMenues = makeAction(QStringLiteral("mItemPlnAusMenues"), QStringLiteral("Alle Menüs"),
                                   QStringLiteral("Alle Menüs markieren"));
    connect(MItemPlnAusMenues, &QAction::triggered, this, [this] { SelectNodes(TSelectKind::Menus); });
    MItemPlnAusAlles = makeAction(QStringLiteral("mItemPlnAusAlles"), QStringLiteral("Alles"),
                                  QStringLiteral("Alle Tage und Menüs markieren"));
    connect(MItemPlnAusAlles, &QAction::triggered, this, [this] { SelectNodes(TSelectKind::All); });
    SBClose = makeAction(QStringLiteral("sbClose"), QStringLiteral("Schließen"),
                         QStringLiteral("Das Fenster schließen"));
    SBClose->setIconText(QStringLiteral("Schließen"));
    connect(SBClose, &QAction::triggered, this, &QWidget::close);

    SBAdd = makeAction(QStringLiteral("sbAdd"), QStringLiteral("Neu.."),
                       QStringLiteral("Ein Menü zum Speiseplan hinzufügen"));
    SBAdd->setIconText(QStringLiteral("Hinzufügen"));
    SBAdd->setShortcut(QKeySequence(Qt::Key_Insert));
    connect(SBAdd, &QAction::triggered, this, &TMenuListDlg::MItemMenNeuClick);
    SBEdit = makeAction(QStringLiteral("sbEdit"), QStringLiteral("Bearbeiten.."),
                        QStringLiteral("Das markierte Menü oder das Datum des markierten Tages ändern"));
    SBEdit->setIconText(QStringLiteral("Bearbeiten"));
    connect(SBEdit, &QAction::triggered, this, &TMenuListDlg::MItemMenBearbeitenClick);
    SBDelete = makeAction(QStringLiteral("sbDelete"), QStringLiteral("Löschen"),
                          QStringLiteral("Die markierten Menüs aus dem Speiseplan löschen"));
    SBDelete->setIconText(QStringLiteral("Löschen"));
    SBDelete->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(SBDelete, &QAction::triggered, this, &TMenuListDlg::MItemMenLoeschenClick);
    MItemMenRezeptAnzeigen = makeAction(QStringLiteral("mItemMenRezeptAnzeigen"), QStringLiteral("Rezept anzeigen"),
                                        QStringLiteral("Das Rezept des Menüs in der Rezeptliste anzeigen"));
    connect(MItemMenRezeptAnzeigen, &QAction::triggered, this, &TMenuListDlg::MItemMenRezeptAnzeigenClick);
    SBAddToShoppingList = makeAction(QStringLiteral("sbAddToShoppingList"),
                                     QStringLiteral("Zur Einkaufsliste hinzufügen"),
                                     QStringLiteral("Die Zutaten der markierten Menüs zur Einkaufsliste hinzufügen"));
    SBAddToShoppingList->setIconText(QStringLiteral("Einkaufen"));
    SBAddToShoppingList->setShortcut(QKeySequence(Qt::Key_F5));
    MItemMenDrucken = makeAction(QStringLiteral("mItemMenDrucken"), QStringLiteral("Drucken.."),
                                 QStringLiteral("Die Rezepte der markierten Menüs drucken"));
    MItemMenDrucken->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    SBRecipeExport = makeAction(QStringLiteral("sbRecipeExport"), QStringLiteral("Exportieren.."),
                                QStringLiteral("Die Rezepte der markierten Menüs exportieren"));
    SBRecipeExport->setIconText(QStringLiteral("Rezepte exportieren"));
    SBRecipeExport->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    MItemBeaKopieren = makeAction(QStringLiteral("mItemBeaKopieren"), QStringLiteral("Kopieren"),
                                  QStringLiteral("Die Rezepte der markierten Menüs in die Zwischenablage kopieren"));
    MItemBeaKopieren->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    MItemBeaAusschneiden = makeAction(QStringLiteral("mItemBeaAusschneiden"), QStringLiteral("Ausschneiden"),
                                      QStringLiteral("Die Rezepte der markierten Menüs ausschneiden"));
    MItemBeaAusschneiden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    MItemBeaAusschneiden->setData(1);
    MItemBeaEinfuegen = makeAction(QStringLiteral("mItemBeaEinfuegen"), QStringLiteral("Einfügen"),
                                   QStringLiteral("Die Rezepte aus der Zwischenablage in den Speiseplan einfügen"));
    MItemBeaEinfuegen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));

    SBAnsRecipe = makeAction(QStringLiteral("sbAnsRecipe"), QStringLiteral("Rezept als Text"),
                             QStringLiteral("Das Rezept des markierten Menüs als Text anzeigen"));
    SBAnsRecipe->setIconText(QStringLiteral("Rezept"));
    SBAnsRecipe->setCheckable(true);
    connect(SBAnsRecipe, &QAction::triggered, this, [this] { MItemAnsRezeptClick(true); });
    SBAnsShoppingList = makeAction(QStringLiteral("sbAnsShoppingList"), QStringLiteral("Einkaufsliste.."),
                                   QStringLiteral("Die Einkaufsliste anzeigen"));
    SBAnsShoppingList->setIconText(QStringLiteral("Einkaufsliste"));
    SBAnsShoppingList->setCheckable(true);
    connect(SBAnsShoppingList, &QAction::triggered, this, [this] { MItemAnsEinkaufslisteClick(true); });
    const auto extraData = [this](const char *name, const QString &text, const QString &hint, TMenuShowItem item) {
        QAction *action = makeAction(QString::fromLatin1(name), text, hint);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, item](bool shown) { SetExtraData(item, shown); });
        return action;
    };
    MItemAnsZusBeilagen = extraData("mItemAnsZusBeilagen", QStringLiteral("Beilagen"),
                                    QStringLiteral("Die Beilagen der Rezepte anzeigen"), TMenuShowItem::Supplements);
    MItemAnsZusPreis = extraData("mItemAnsZusPreis", QStringLiteral("Preis"),
                                 QStringLiteral("Den Preis der Menüs anzeigen"), TMenuShowItem::Cost);
    MItemAnsZusBrennwert =
        extraData("mItemAnsZusBrennwert", QStringLiteral("Brennwert"),
                  QStringLiteral("Den Brennwert einer Portion anzeigen"), TMenuShowItem::CaloricValue);
    MItemAnsZusKommentar = extraData("mItemAnsZusKommentar", QStringLiteral("Kommentar"),
                                     QStringLiteral("Den Kommentar der Rezepte anzeigen"), TMenuShowItem::Comment);
    SBHelp = makeAction(QStringLiteral("sbHelp"), QStringLiteral("Hilfe zum Speiseplan.."),
                        QStringLiteral("Die Hilfe zum Speiseplan anzeigen"));
    SBHelp->setIconText(QStringLiteral("Hilfe"));
    SBHelp->setShortcut(QKeySequence(Qt::Key_F1));
    connect(SBHelp, &QAction::triggered, this, [] {
        if (HelpAvailable())
            HelpRouter().ShowTopic(QStringLiteral("Dlg_MenuList"));
    });
}

void TMenuListDlg::createToolbar()
{
    Toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction *action : {SBCreate, SBClear, SBLoad, SBSave, SBListPrint, SBListExport})
        Toolbar->addAction(action);
    Toolbar->addSeparator();
    for (QAction *action : {SBAdd, SBEdit, SBDelete, SBAddToShoppingList, SBRecipeExport})
        Toolbar->addAction(action);
    Toolbar->addSeparator();
    for (QAction *action : {SBAnsRecipe, SBAnsShoppingList, SBHelp, SBClose})
        Toolbar->addAction(action);
}

void TMenuListDlg::createMenus()
{
    const auto menu = [this](QMenu *parent, const char *name, const QString &title) {
        QMenu *created = parent ? parent->addMenu(title) : menuBar()->addMenu(title);
        created->setObjectName(QString::fromLatin1(name));
        return created;
    };
    MenuSpeiseplan = menu(nullptr, "menuSpeiseplan", QStringLiteral("&Speiseplan"));
    MenuSpeiseplan->addActions({SBCreate, SBClear, SBLoad});
    MItemPlnNeuOeffnen = menu(MenuSpeiseplan, "mItemPlnNeuOeffnen", QStringLiteral("Erneut öffnen"));
    MenuSpeiseplan->addActions({SBSave, MItemPlnSpeichernAls});
    MenuSpeiseplan->addSeparator();
    MenuSpeiseplan->addActions({SBListPrint, SBListExport});
    MenuSpeiseplan->addSeparator();
    MenuSpeiseplan->addAction(MItemPlnAktualisieren);
    menu(MenuSpeiseplan, "mItemPlnAuswahl", QStringLiteral("Auswahl"))
        ->addActions({MItemPlnAusTage, MItemPlnAusMenues, MItemPlnAusAlles});
    MenuSpeiseplan->addSeparator();
    MenuSpeiseplan->addAction(SBClose);
    connect(MenuSpeiseplan, &QMenu::aboutToShow, this, [this] {
        UpdateActions();
        rebuildHistoryMenu();
        showCaptions({{SBListPrint, QStringLiteral("Drucken..")}, {SBListExport, QStringLiteral("Exportieren..")}});
    });

    MenuBearbeiten = menu(nullptr, "menuBearbeiten", QStringLiteral("&Bearbeiten"));
    MenuBearbeiten->addActions({MItemBeaKopieren, MItemBeaAusschneiden, MItemBeaEinfuegen});
    connect(MenuBearbeiten, &QMenu::aboutToShow, this, &TMenuListDlg::UpdateActions);

    MenuMenue = menu(nullptr, "menuMenue", QStringLiteral("&Menü"));
    MenuMenue->addActions({SBAdd, SBEdit, SBDelete});
    MenuMenue->addSeparator();
    MenuMenue->addActions({MItemMenRezeptAnzeigen, SBAddToShoppingList});
    MenuMenue->addSeparator();
    MenuMenue->addActions({MItemMenDrucken, SBRecipeExport});
    connect(MenuMenue, &QMenu::aboutToShow, this, [this] {
        UpdateActions();
        showCaptions({{SBAdd, QStringLiteral("Neu..")},
                      {SBEdit, QStringLiteral("Bearbeiten..")},
                      {SBDelete, QStringLiteral("Löschen")},
                      {MItemMenDrucken, QStringLiteral("Drucken..")},
                      {SBRecipeExport, QStringLiteral("Exportieren..")}});
    });

    MenuTag = menu(nullptr, "menuTag", QStringLiteral("&Tag"));
    MenuTag->addActions({SBEdit, SBDelete});
    connect(MenuTag, &QMenu::aboutToShow, this, [this] {
        UpdateActions();
        showCaptions({{SBEdit, QStringLiteral("Datum ändern..")}, {SBDelete, QStringLiteral("Löschen")}});
    });

    MenuAnsicht = menu(nullptr, "menuAnsicht", QStringLiteral("&Ansicht"));
    MenuAnsicht->addActions({SBAnsRecipe, SBAnsShoppingList});
    MenuZusatzdaten = menu(MenuAnsicht, "mItemAnsZusatzdaten", QStringLiteral("Zusatzdaten"));
    MenuZusatzdaten->addActions({MItemAnsZusBeilagen, MItemAnsZusPreis, MItemAnsZusBrennwert, MItemAnsZusKommentar});
    connect(MenuAnsicht, &QMenu::aboutToShow, this, [this] {
        UpdateActions();
        showCaptions({{SBAnsShoppingList, QStringLiteral("Einkaufsliste..")}});
    });

    MenuHilfe = menu(nullptr, "menuHilfe", QStringLiteral("&Hilfe"));
    MenuHilfe->addAction(SBHelp);

    MenuListe = new QMenu(this);
    MenuListe->setObjectName(QStringLiteral("menuListe"));
    MenuListe->addActions({SBCreate, SBClear, SBLoad, SBSave});
    MenuListe->addSeparator();
    MenuListe->addActions({SBAdd, SBEdit, SBDelete, MItemMenRezeptAnzeigen, SBAddToShoppingList});
    MenuListe->addSeparator();
    MenuListe->addActions({MItemBeaKopieren, MItemBeaAusschneiden, MItemBeaEinfuegen});
    MenuListe->addSeparator();
    PopupDrucken = menu(MenuListe, "popupDrucken", QStringLiteral("Drucken"));
    PopupDrucken->addActions({SBListPrint, MItemMenDrucken});
    PopupExportieren = menu(MenuListe, "popupExportieren", QStringLiteral("Exportieren"));
    PopupExportieren->addActions({SBListExport, SBRecipeExport});
    MenuListe->addSeparator();
    MenuListe->addAction(SBAnsShoppingList);
    menu(MenuListe, "popupAuswahl", QStringLiteral("Auswahl"))
        ->addActions({MItemPlnAusTage, MItemPlnAusMenues, MItemPlnAusAlles});
    connect(MenuListe, &QMenu::aboutToShow, this, &TMenuListDlg::popupAboutToShow);
}

void TMenuListDlg::showCaptions(const TCaptions &captions)
{
    for (const auto &[action, caption] : captions)
        action->setText(caption);
}

void TMenuListDlg::popupAboutToShow()
{
    UpdateActions();
    const std::vector<QModelIndex> selected = nodes(true);
    const bool day = !selected.empty() && IsDayNode(selected.front());
    const QString recipes = selected.size() < 2 ? QStringLiteral("Rezept..") : QStringLiteral("Rezepte..");
    showCaptions({{SBAdd, QStringLiteral("Menü hinzufügen..")},
                  {SBEdit, day ? QStringLiteral("Datum ändern") : QStringLiteral("Menü bearbeiten")},
                  {SBDelete, day ? QStringLiteral("Tag löschen") : QStringLiteral("Menü löschen")},
                  {SBListPrint, QStringLiteral("Speiseplan..")},
                  {SBListExport, QStringLiteral("Speiseplan..")},
                  {MItemMenDrucken, recipes},
                  {SBRecipeExport, recipes},
                  {SBAnsShoppingList, QStringLiteral("Einkaufsliste anzeigen")}});
}

void TMenuListDlg::rebuildHistoryMenu()
{
    ApplyMenuEntries(*MItemPlnNeuOeffnen, m_data.BuildFileHistoryMenu(m_fileHistory),
                     [this](QAction *item) { MItemPlnNeuOeffnenClick(item->statusTip()); });
}

void TMenuListDlg::ConnectCommand(QAction *action, std::function<void()> handler)
{
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    m_commands.insert(action);
    UpdateActions();
}

void TMenuListDlg::enableCommand(QAction *action, bool rule)
{
    action->setEnabled(rule && m_commands.contains(action));
}

void TMenuListDlg::UpdateActions()
{
    const std::vector<QModelIndex> selected = nodes(true);
    const QModelIndex focused = focusedNode();
    const bool oneSelected = selected.size() == 1;
    const bool planHasMenus = m_data.MenuList().Count() > 0;
    const bool entrySelected = std::any_of(selected.begin(), selected.end(), IsEntryNode);
    const TWindowSlots &slots = WindowSlots();

    MenuTag->menuAction()->setVisible(IsDayNode(focused) && oneSelected);
    SBCreate->setEnabled(bool(slots.Recipes.RunRecipeFilterDialog));
    SBClear->setEnabled(planHasMenus);
    SBEdit->setEnabled(oneSelected);
    SBDelete->setEnabled(!selected.empty());
    MItemPlnAktualisieren->setEnabled(planHasMenus);
    MItemMenRezeptAnzeigen->setEnabled(oneSelected && bool(slots.Main.FocusRecipe));
    enableCommand(SBAddToShoppingList, IsEntryNode(focused));
    enableCommand(SBListPrint, m_tree->rowCount() > 0);
    enableCommand(SBListExport, planHasMenus);
    const bool hasEntries = CountEntryNodes(false) > 0;
    enableCommand(SBRecipeExport, hasEntries);
    enableCommand(MItemMenDrucken, hasEntries);
    enableCommand(MItemBeaKopieren, entrySelected);
    enableCommand(MItemBeaAusschneiden, entrySelected);
    enableCommand(MItemBeaEinfuegen, m_canPaste);
    PopupDrucken->menuAction()->setVisible(SBListPrint->isEnabled() || MItemMenDrucken->isEnabled());
    PopupExportieren->menuAction()->setVisible(SBListExport->isEnabled() || SBRecipeExport->isEnabled());

    // The toggle stays usable while down, so that the viewer can always be closed.
    SBAnsRecipe->setEnabled(bool(slots.Recipes.ShowRecipeText) && (oneSelected || SBAnsRecipe->isChecked()));
    SBAnsShoppingList->setEnabled(bool(slots.Plans.ShowShoppingList));
    const auto *shopping = dynamic_cast<const QWidget *>(WindowServices().ShoppingList);
    SBAnsShoppingList->setChecked(shopping && shopping->isVisible());
    MItemAnsZusBeilagen->setChecked(Settings.MenuShow.testFlag(TMenuShowItem::Supplements));
    MItemAnsZusPreis->setChecked(Settings.MenuShow.testFlag(TMenuShowItem::Cost));
    MItemAnsZusBrennwert->setChecked(Settings.MenuShow.testFlag(TMenuShowItem::CaloricValue));
    MItemAnsZusKommentar->setChecked(Settings.MenuShow.testFlag(TMenuShowItem::Comment));
    const bool help = HelpAvailable();
    SBHelp->setVisible(help);
    MenuHilfe->menuAction()->setVisible(help);
}
